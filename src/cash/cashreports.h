#pragma once
// The cash and bank reports as plain code: the eight kinds of `listnak` (collections, payments,
// income and expense movements of the cash boxes or of the bank accounts), the list of one
// criteria set as one query with its count and total from one aggregate, and the printout
// `raporbas`: 70 rows a page, every page a print document of its own, the running total under
// each page. These reports write nothing.
#include "data/codes.h"
#include "data/query.h"
#include "data/tables.h"
#include "platform/printsurface.h"
#include "ui/reportwindow.h"

#include <QStringList>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cash {

// What a CashReportKind (1 to 8) lists.
struct CashReportKindInfo
{
    QString caption;       // window caption
    int book;              // 1 cash boxes, 2 bank accounts
    QStringList types;     // the `tip` codes listed
    bool accountRange;     // the account range limits the list (collections and payments)
    QString amountCaption; // Label2(5)
    QString countCaption;  // Label2(7)
    QString printTitle;    // after the two dates on the printout
};
// Kinds outside 1 to 8 are taken as 1.
const CashReportKindInfo &cashReportKind(int kind);

// The kind's movements between the dates (both days included), for collections and payments
// also within the account range (through the collation; every code for the whole range), in
// date order.
Query cashReportQuery(int kind, const RangeCriteria &range);

struct CashReport
{
    bool ok = true;
    QString error;
    Query query{tables::kasahar};
    qint64 count = 0;
    CardSum total; // summed on whole units
};

// `raporhazirla`: the list's query, its row count and the sum of its amounts.
CashReport raporhazirla(Database &company, int kind, const RangeCriteria &range);

// `raporbas`: every row of `query` in its order.
PrintResult raporbas(PrintSurface &surface, Database &company, int kind, const Query &query,
                     const RangePrintHeader &header);

} // namespace melvork::cash
