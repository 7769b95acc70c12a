#pragma once
// The cheque picker's plain side: the list of each ChequeOutMode, marking portfolio cheques for
// a cheque-out bordro ("P" <-> "X", each mark written at once), the totals of the marks and
// the hand-over of the marked cheques to the cheque-out window's grid.
//
// A picker keeps the `ref`s of the marks it made itself: its totals, its hand-over and its
// close act on those alone, so marks made at another workstation stay theirs. Marks left by a
// program that ended without closing its picker are returned to "P" when a picker opens while
// no other running program has the company open.
#include "cheques/bordro.h"
#include "data/query.h"

#include <QString>

#include <memory>
#include <set>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

// What the cheque-out window offers the picker of modes "1" and "2".
class ChequeOutGrid
{
public:
    virtual ~ChequeOutGrid() = default;
    // The grid row the window stood on when it opened the picker (CurrentRow).
    virtual int currentRow() const = 0;
    virtual const BordroGrid &rows() const = 0;
    // Writes a row (columns 0 to 7, the cheque's `ref` in 7).
    virtual void setRow(int row, const ChequeLine &line) = 0;
    // The bordro date (the reference date of the totals) and AltToplam.
    virtual QString bordroDate() const = 0;
    virtual void altToplam() = 0;
};

struct PickerMode
{
    QString code;    // ChequeOutMode "1" .. "5"
    QString caption; // the window's caption
    bool marking;    // modes "1" and "2": marks, totals, hand-over of the marks
};
// The mode of a ChequeOutMode; nullptr for any other text.
const PickerMode *pickerMode(const QString &code);

// The list of a mode: the states it shows, in due-date order; with `number`, only the cheques
// carrying it (a typed number that stands on several cheques the caller could take).
Query pickerQuery(const PickerMode &mode, const QString &number = QString());

enum class HandOver {
    Done,     // the marks are in the grid, their states "C" or "B"
    Nothing,  // no mark of this picker
    NoRoom,   // the cheques do not fit the empty rows from CurrentRow on
};

class ChequePicker
{
public:
    // Returns stranded marks to "P" first when no other running program has the company of
    // `companyFolder` open (an empty folder skips that). Throws DbError.
    ChequePicker(std::shared_ptr<Database> company, const PickerMode &mode, const QString &companyFolder);
    ~ChequePicker();

    const PickerMode &mode() const { return mode_; }
    const std::set<qint64> &ownMarks() const { return marks_; }

    // Toggles the mark of the cheque `ref` as the file holds it now: "P" becomes "X" (a mark of
    // this picker), an "X" of this picker becomes "P"; anything else writes nothing. Returns
    // whether it wrote. Throws DbError.
    bool toggle(qint64 ref);
    // The totals of this picker's marks still in "X" against the bordro date.
    BordroTotals totals(const QString &referenceDate);
    // Hands this picker's marks still in "X" to the grid, in due-date order from CurrentRow on,
    // when they fit rows CurrentRow to 49 and each of those rows is empty. Throws DbError.
    HandOver handOver(ChequeOutGrid &grid);
    // Returns this picker's marks still in "X" to "P" and forgets them. Throws DbError.
    void release();

private:
    struct Marked
    {
        qint64 ref;
        double vad;
        ChequeLine line;
    };
    std::vector<Marked> markedCheques();

    std::shared_ptr<Database> db_;
    PickerMode mode_;
    std::set<qint64> marks_;
};

// Every "X" of the file back to "P" (no program holds a picker open). Throws DbError.
void releaseAllMarks(Database &company);

} // namespace melvork::cheques
