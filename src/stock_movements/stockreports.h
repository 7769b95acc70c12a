#pragma once
// The stock reports as plain code: the stock movement report and the stock-customer movement
// report (`stokhar`, one window for both kinds) and the stock status report (`sgenrap`), with
// their printouts. A report's rows come from one query per criteria set and its totals from
// one aggregate of the same query; the printouts read the same rows again and sum their values.
#include "data/decimalform.h"
#include "data/query.h"
#include "data/tables.h"
#include "platform/printsurface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace melvork {

class Database;

// ---- Stock movement reports ----------------------------------------------------------------

// The report kind the menu hands over in PickerCaller.
enum class StockReportKind { Movement = 4, Customer = 21 };

// The five orders: "Tarih Sıralı", "Evrak No Sıralı", "Stok Kodu Sıralı", "Cari Kod Sıralı",
// "Açıklama Sıralı".
enum class StockSort { Date, DocumentNo, Stock, Account, Description };
QString stockSortField(StockSort sort); // "tar", "eno", "skod", "ckod", "ack"

// The criteria boxes as typed: stock codes, dates, and (stock-customer report) account codes.
struct StockReportTexts
{
    QString firstStock, lastStock, firstDate, lastDate, firstAccount, lastAccount;
};

struct CodeRange
{
    QString first, last; // trimmed
    bool all = false;    // a defaulted range: every code, letters included
};

struct StockReportCriteria
{
    StockReportKind kind = StockReportKind::Movement;
    CodeRange stocks;
    CodeRange accounts; // the stock-customer report only
    QDate firstDate, lastDate;
    StockSort sort = StockSort::Date;
};

// The texts a defaulted range shows.
QString allStocksFirst();   // "000000000000000"
QString allStocksLast();    // "999999999999999"
QString allAccountsFirst(); // "0000000000"
QString allAccountsLast();  // "9999999999"

// Completes the texts with the kind's defaults and checks them: both dates empty become
// "01.01" and "31.12" of the year of `today`; in the stock-customer report an empty account
// box puts the whole range into both account boxes, then an empty stock box the whole range
// into both stock boxes. Gives the criteria, or nothing when a box is still empty or a date is
// not valid. The defaults written stay in `texts` in either case.
std::optional<StockReportCriteria> completeStockCriteria(StockReportTexts &texts, StockReportKind kind,
                                                         StockSort sort, const QDate &today);

// The movements of the criteria in the chosen order; codes compared through the collation,
// both limits included; dates as whole days.
Query stockReportQuery(const StockReportCriteria &c);

struct StockReport
{
    bool ok = true;
    QString error;
    Query query{tables::stokhar};
    CardSum in, out; // quantities, on whole thousandths
    double inAmount = 0, outAmount = 0; // quantity x price, as doubles
};

// `raporsorgu`: the query and its totals in one aggregate.
StockReport raporsorgu(Database &company, const StockReportCriteria &c);

// The six total boxes: quantity in and out (grouped), the balance on the larger side, amount
// in and out ("#,###.00#").
QStringList stockReportTotalTexts(const StockReport &r);

// A stock card's code as stored and its name.
struct StockCardEnd
{
    QString code, name;
};
// The stock card of a code (trimmed, sought through the collation), or nothing when it has no
// card; stockName its name. Accounts: accountName (accounts/accountcard.h).
std::optional<StockCardEnd> stockCard(Database &company, const QString &code);
std::optional<QString> stockName(Database &company, const QString &code);
// The first and the last stock card by code; nothing when there is none.
std::optional<std::pair<StockCardEnd, StockCardEnd>> firstAndLastStock(Database &company);

// The header of a run: the codes as shown and their names looked up again (a code typed or
// picked without Enter shows its own name; a defaulted range shows its texts and no name).
struct StockReportHeader
{
    QString firstStock, firstStockName, lastStock, lastStockName;
    QString firstDate, lastDate;
    QString firstAccount, firstAccountName, lastAccount, lastAccountName; // stock-customer only
};
StockReportHeader stockReportHeader(Database &company, const StockReportCriteria &c);

struct StockPrintOptions
{
    StockSort sort = StockSort::Date;
    bool stockName = false; // "Stok Adı Yazsın": the name column, landscape, 45 lines
    bool newPageOnKey = false; // "Sayfa Başı": a new page and new totals when the key changes
};

// `raporyaz`: the rows of `query`, 65 lines a portrait page (45 landscape with the stock
// name), each page a print document of its own, with the in and out totals and the balance
// under every page. A printer failure ends the print and is returned.
PrintResult raporyaz(PrintSurface &surface, Database &company, const Query &query, const StockPrintOptions &o,
                     const StockReportHeader &header);

// ---- Stock status report -------------------------------------------------------------------

// In the order of BalanceState (ui/reportwindow.h), whose conditions they take.
enum class StockStatus { All, InStock, Negative, SoldOut, NeverMoved };

QString stockStatusCaption(StockStatus s); // "Tamamı" ...
QString stockStatusTitle(StockStatus s);   // "TAMAMI" ...
Query stockStatusQuery(StockStatus s);

struct StockStatusReport
{
    bool ok = true;
    QString error;
    Query query{tables::stok};
    CardSum in, out, remaining; // on whole thousandths
};

// `stokgetir`: the cards of the option in code order and their sums.
StockStatusReport stokgetir(Database &company, StockStatus s);
// The three total boxes, each with its sign as the rows show theirs, grouped ("0" for an
// empty list).
QStringList stockStatusTotalTexts(const StockStatusReport &r);

// Prints the cards, 60 a page, each page a print document of its own.
PrintResult sgenyaz(PrintSurface &surface, Database &company, const Query &query, StockStatus s, const QDate &today);

} // namespace melvork
