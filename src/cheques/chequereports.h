#pragma once
// The cheque reports as plain code: the bordro lists of the three bordro files (`listcek`) and
// the general cheque reports in seven kinds (`cgenrap`), each with its printout. A list is one
// query per criteria set, its counts and total one aggregate of the same query. Account codes
// reach the query as bound values. These reports write nothing.
#include "data/codes.h"
#include "data/decimalform.h"
#include "data/query.h"
#include "data/tables.h"
#include "platform/printsurface.h"
#include "ui/reportwindow.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

// A number's plain text form: a leading blank when it is not negative ("Sayfa: " + " 2").
QString plainNumberText(qint64 n);

// ---- Bordro lists --------------------------------------------------------------------------

namespace bordrolist {

// What a bordro list kind (1 received, 2 endorsed, 3 given for clearing) reads and shows;
// kinds outside 1 to 3 are taken as 1.
struct KindInfo
{
    QString caption;      // the window's caption
    QString dateHeading;  // the heading of the date column
    QString countLabel;   // the label of the bordro count
    QString codeHeading;  // the heading of the code column
    QString printTitle;   // the title after the dates on every printed page
    const ChequeBordroInfo *bordro;
};
const KindInfo &kind(int kind);

// The bordros of the kind for the code range (through the collation; every code when the
// range is the whole one) and the dates, both days included, in date order.
Query query(int kind, const RangeCriteria &range);

struct Result
{
    bool ok = true;
    QString error;
    Query query{tables::cekbor};
    qint64 bordros = 0;
    qint64 cheques = 0; // the sum of `csay`
    CardSum total;      // the sum of `tut` on whole units; a bordro without an amount adds nothing
};

// `listele`: the list's query, its bordro count, cheque count and total in one aggregate.
Result listele(Database &company, int kind, const RangeCriteria &range);

// `raporbas`: the rows of `query`, 70 bordros a page, every page a print document of its own
// with the running counts and total at its foot. The header shows the criteria as the list's
// display boxes hold them.
PrintResult raporbas(PrintSurface &surface, Database &company, int kind, const Query &query,
                     const RangePrintHeader &header);

} // namespace bordrolist

// ---- General cheque reports ----------------------------------------------------------------

namespace chequereport {

// The account a kind asks for: none, the account a cheque came from (`ckod`) or the one it
// went to (`ckod1`).
enum class AccountField { None, Giver, Receiver };

// A report kind (1 to 7); kinds outside are taken as 1.
struct KindInfo
{
    QString caption;
    ChequeKind cheques;    // the cheques it lists
    AccountField account;
    QString dateField;     // empty: no date criterion
    QString printTitle;    // after the dates (kinds with dates) or alone
};
const KindInfo &kind(int kind);

// The six status options of every criteria frame: "Tamamı" (no filter), then one status each.
struct StatusOption
{
    QString caption;
    std::optional<ChequeStatus> status;
    QString printLine;
};
std::span<const StatusOption> statusOptions();

struct Criteria
{
    int kind = 1;
    int status = 0;   // index into statusOptions()
    QString code;     // kinds 3 to 5, trimmed
    QDate first, last; // kinds 3 to 7
};

// The cheques of the criteria, in due-date order.
Query query(const Criteria &c);

struct Result
{
    bool ok = true;
    QString error;
    Query query{tables::cekhar};
    qint64 count = 0;
    CardSum total; // on whole units; a cheque without an amount counts but adds nothing
};

// `listele`: the report's query, its count and total in one aggregate.
Result listele(Database &company, const Criteria &c);

// What the printed header shows: the kind's criteria copies and the status option.
struct PrintHeader
{
    QString code, name, firstDate, lastDate;
    int status = 0;
};

// `raporbas`: the cheques of `query` in landscape, 45 a page, every page a print document of
// its own with the running count and total at its foot.
PrintResult raporbas(PrintSurface &surface, Database &company, int kind, const Query &query,
                     const PrintHeader &header);

} // namespace chequereport

} // namespace melvork::cheques
