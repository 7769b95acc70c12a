#pragma once
// The instalment reports as plain code: the sales list (`listtsat`) with its printout, the
// note lists in their four kinds (`listtak`) with their printout, and the notes of one sale
// (`sentah`). Every list is one query per criteria set, its count and totals one aggregate
// of the same query, and the names of its customers one query on the cards of its code range.
// These reports write nothing.
#include "data/decimalform.h"
#include "data/query.h"
#include "data/tables.h"
#include "data/value.h"
#include "platform/printsurface.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

// ---- Criteria ----------------------------------------------------------------------------

// A customer range (both codes given, trimmed; compared through the collation, as text) and a
// date range, both ends included.
struct InstalmentCriteria
{
    QString firstCode, lastCode;
    QDate firstDate, lastDate;
};

// The date range of two date boxes: either box empty gives 01.01.2000 to 31.12.3000; else
// both must hold a valid date, or nothing.
std::optional<std::pair<QDate, QDate>> criteriaDates(const QString &first, const QString &last);

// The names of the cards in the range, by code as cards store it: `adi`, or with
// `withPhone` `adi`, "-" and `tel`, the phone also on its own. One query.
struct AccountNames
{
    QHash<QString, QString> names;
    QHash<QString, QString> phones;
};
std::shared_ptr<const AccountNames> rangeNames(Database &company, const QString &firstCode, const QString &lastCode,
                                               bool withPhone = false);
// A row's customer name (with the phone where the names hold one): empty when the code has no
// card.
QString nameOf(const AccountNames &names, const QString &code);
// A row's customer phone, where the names hold one.
QString phoneOf(const AccountNames &names, const QString &code);

// A count as the totals show and print it: a blank and the digits.
QString countText(qint64 n);

// ---- Sales list ----------------------------------------------------------------------------

// "Peşin" for no instalments, else "Taksit-", a blank and the count.
QString saleKindText(const Value &tsay);

Query salesListQuery(const InstalmentCriteria &c);

struct SalesList
{
    bool ok = true;
    QString error;
    Query query{tables::taksat};
    qint64 count = 0;
    CardSum instalmentTotal, cashTotal; // on whole units
    std::shared_ptr<const AccountNames> names;
};

// `listele`: the sales of the range in date order, counted and totalled.
SalesList salesList(Database &company, const InstalmentCriteria &c);

// One row as the grid shows it (seven cells), with the values the printout adds up.
struct SalesRow
{
    QStringList cells;
    double amount = 0;
    bool instalment = false;
};
std::vector<SalesRow> salesRows(Database &company, const SalesList &list);

// The criteria the printout repeats on every page, as the list's result boxes hold them.
struct SalesPrintHeader
{
    QString firstCode, firstName, lastCode, lastName, firstDate, lastDate;
};

// `raporbas`: 50 rows a page, the running counts and totals under every page, one job.
PrintResult raporbas(PrintSurface &surface, const std::vector<SalesRow> &rows, const SalesPrintHeader &header);

// ---- Note lists ----------------------------------------------------------------------------

// FormMode 1 to 4 (others are taken as 1): every note, waiting, collected, unpaid.
struct NoteListKind
{
    QString caption;
    QString printTitle;
};
const NoteListKind &noteListKind(int kind);
int noteKind(int formMode);

// "Portföy" (open, due today or later), "Ödenmemiş" (open, overdue), "Tahsil" (paid in
// full), or nothing.
QString noteStateText(const QString &drm, const Value &vad, const QDate &today);

Query noteListQuery(int kind, const InstalmentCriteria &c, const QDate &today);

struct NoteTotals
{
    qint64 waitingCount = 0, collectedCount = 0, unpaidCount = 0;
    CardSum waiting, collected, unpaid; // on whole units
    // Notes paid in part among the waiting and the unpaid ones, with their paid amounts.
    qint64 waitingPartialCount = 0, unpaidPartialCount = 0;
    CardSum waitingPartial, unpaidPartial;
};

struct NoteList
{
    bool ok = true;
    QString error;
    int kind = 1;
    QDate today;
    Query query{tables::takhar};
    qint64 count = 0;
    NoteTotals totals;
    std::shared_ptr<const AccountNames> names;
};

// `listele`: the notes of the kind in due-date order, counted and totalled in one aggregate.
NoteList noteList(Database &company, int kind, const InstalmentCriteria &c, const QDate &today);

// The 14 totals boxes `Text3(0..13)` the kind writes; the others empty.
std::array<QString, 14> noteTotalsTexts(const NoteList &list);

// One note as the grid shows it (eight cells), with the values the printout adds up; in the
// unpaid list the phone its name cell ends with, which the printout keeps whole.
struct ListedNote
{
    QStringList cells;
    double tut = 0, odenen = 0;
    QString phone;
};
// The row of the note a cursor stands on.
ListedNote noteRow(const NoteList &list, const Value &vad, const Value &senn, const Value &tut, const Value &odenen,
                const Value &bno, const Value &ckod, const Value &drm);
std::vector<ListedNote> noteRows(Database &company, const NoteList &list);

// The heading boxes `Text2(0..6)`.
struct NotePrintHeader
{
    QString firstCode, firstName, lastCode, lastName, firstDate, lastDate, reportDate;
};

// `taksityaz`: landscape, 30 notes a page, the running totals under every page, one job.
PrintResult taksityaz(PrintSurface &surface, int kind, const std::vector<ListedNote> &rows, const NotePrintHeader &header);

// ---- Notes of one sale ---------------------------------------------------------------------

struct SaleNotes
{
    bool found = false; // the note set of the number
    QString date, customer, name, description;
    std::vector<QStringList> waiting, collected; // number, due date, amount
};

// The note set of `number` (trimmed) and its notes by state, in stored order. An unknown
// number gives an empty header and the notes that carry the number, if any.
SaleNotes saleNotes(Database &company, const QString &number);

} // namespace melvork::instalments
