#pragma once
// What the two bordro windows share as plain code: the grid of 50 cheque rows held as the texts
// the window shows, the bordro totals with the weighted average due date, the number proposal
// and reading a stored bordro with its cheques.
#include "data/codes.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace melvork {

class Database;

namespace cheques {

inline constexpr int kGridRows = 50;

// The grid columns; the cheque-out bordro adds the cheque's `ref` in column 7.
enum Column { ColD = 0, ColDrawer, ColEndorser, ColBank, ColNumber, ColDue, ColAmount, ColRef, kColumns };
inline constexpr int kChequeColumns = 7; // columns 0 to 6: what a row dialog writes and prints

// One grid row as its cell texts. A row counts as filled when its column "D" is not empty.
struct ChequeLine
{
    std::array<QString, kColumns> cells;

    QString &operator[](int column) { return cells[column]; }
    const QString &operator[](int column) const { return cells[column]; }
    bool filled() const { return !cells[ColD].isEmpty(); }
    void clear() { cells = {}; }
};
using BordroGrid = std::array<ChequeLine, kGridRows>;

// Removes row `row` and moves every row below it up by one; the last row ends empty.
void removeRow(BordroGrid &grid, int row);
// The number of filled rows.
int filledRows(const BordroGrid &grid);

// The four total boxes: count, average days, average due date, total in display form.
struct BordroTotals
{
    QString count, days, dueDate, total;
    bool empty() const { return count.isEmpty(); }
};

// One cheque as the totals weigh it.
struct WeightedCheque
{
    QDate due;
    double amount = 0;
};

// Count, total and the weighted average due date of the cheques against the reference date.
// No cheques: every box empty. A total of 0, no valid reference date or a cheque without a valid
// due date: the count and the total as usual, the days "0" and the due date empty.
BordroTotals weightedTotals(const QDate &reference, const std::vector<WeightedCheque> &cheques);
// The same over the filled rows of a grid (`AltToplam`): the due date from the first 10
// characters of column 5, the amount read back from column 6.
BordroTotals bordroTotals(const QString &referenceDate, const BordroGrid &grid);

// The number proposed for the next bordro of a kind: the numerically highest stored `bno` plus
// one (texts that are no numbers are passed over), the kind's first number when none is stored.
// Throws DbError.
QString proposeBordroNumber(Database &company, const ChequeBordroInfo &bordro);

// A cheque row of `cekhar` as the grid shows it.
ChequeLine chequeLine(const QString &drm, const QString &asl, const QString &cir, const QString &bnk,
                      const QString &cekn, double vad, double tut);

// A stored cheque-in bordro as the window loads it.
struct StoredBordro
{
    QString number;      // `bno`
    QString date;        // `tar` as date text
    QString project;     // `PrjK`
    QString customer;    // `ckod`
    QString customerName; // `adi` of the card; empty when the card is missing
    BordroTotals totals; // as stored in the header
    double total = 0;    // `tut`
    BordroGrid grid;
    int chequeCount = 0; // cheque rows of the bordro, also those beyond the grid
    // A cheque has left the portfolio, or the bordro holds more cheques than the grid shows:
    // no change, save or cancel.
    bool locked = false;
};

// Reads the header of `number` from `cekbor` and its cheques in `bno` order; nothing when no
// header has that number. Throws DbError.
std::optional<StoredBordro> loadChequeInBordro(Database &company, const QString &number);

} // namespace cheques
} // namespace melvork
