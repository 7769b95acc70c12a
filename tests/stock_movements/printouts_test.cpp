// The stock printouts on rows at their widest, read back from their PDF files.
#include "common/tempcompany.h"
#include "common/widerows.h"
#include "core/genel.h"
#include "stock_movements/stockreports.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace melvork;
using namespace melvork::test;

namespace {

// A quantity of nine digits, every other one negative.
double wideQuantity(int i)
{
    return std::trunc(wideAmount(i));
}

} // namespace

// A company whose every text is at its field's full width (stock codes of 15 characters, names
// of 50 and 40 in capitals, descriptions of 30, document numbers of 10), whose quantities and
// card totals have nine digits and prices nine digits and two decimals, with a minus sign.
class WideStockPrintoutsTest : public ::testing::Test
{
protected:
    static constexpr int kStocks = 3;
    static constexpr int kMovements = 8;
    static inline TempCompany *company = nullptr;
    static Database &db() { return *company->db; }

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        const RowFill fill{wideAmount, [](int i) { return wideDay(2015, i); }};
        fillRows(db(), QStringLiteral("stok"), kStocks, fill, [](int i, RowValues &r) {
            r["kod"] = wideStockCode(i);
            r["adi"] = wideName(50, i);
            r["kdv"] = 18;
            r["brc"] = wideQuantity(i);
            r["alc"] = wideQuantity(i + 1);
            r["bak"] = wideQuantity(i) - wideQuantity(i + 1);
        });
        fillWideAccounts(db(), 2, fill);
        fillRows(db(), QStringLiteral("stokhar"), kStocks * kMovements, fill, [](int i, RowValues &r) {
            r["eno"] = QString::number(7000000001LL + i);
            r["skod"] = wideStockCode(i / kMovements);
            r["ckod"] = wideAccountCode(i % 2);
            r["tip"] = i % 2 ? QStringLiteral("ST") : QStringLiteral("AL");
            r["brc"] = i % 2 ? 0.0 : std::abs(wideQuantity(i));
            r["alc"] = i % 2 ? std::abs(wideQuantity(i)) : 0.0;
            r["bfiy"] = wideAmount(i);
        });
    }
    static void TearDownTestSuite()
    {
        delete company;
        company = nullptr;
    }

    static StockReportCriteria criteria(StockReportKind kind)
    {
        StockReportCriteria c;
        c.kind = kind;
        c.stocks = {wideStockCode(0), wideStockCode(kStocks - 1), false};
        c.accounts = {wideAccountCode(0), wideAccountCode(1), false};
        c.firstDate = QDate(2015, 1, 1);
        c.lastDate = QDate(2015, 12, 31);
        return c;
    }
};

// Every stock printout on the widest rows: no text of a line runs into another or stands
// closer than a blank to it, and the widest quantities
// and prices are printed whole, their minus sign included.
TEST_F(WideStockPrintoutsTest, NoTextRunsIntoAnother)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const auto movements = [&](StockReportKind kind, StockPrintOptions o) {
        return [=](PrintSurface &s) {
            const StockReportCriteria c = criteria(kind);
            return raporyaz(s, db(), stockReportQuery(c), o, stockReportHeader(db(), c));
        };
    };
    const QString price = formatAmount(wideAmount(1)); // -888,888,888.88
    const struct
    {
        const char *printout;
        std::function<PrintResult(PrintSurface &)> print;
        QStringList whole;
    } cases[] = {
        {"stok hareket raporu", movements(StockReportKind::Movement, {}), {price}},
        {"stok hareket raporu, stok adı yazsın", movements(StockReportKind::Movement, {StockSort::Date, true, false}),
         {price}},
        {"stok hareket raporu, stok değişince yeni sayfa",
         movements(StockReportKind::Movement, {StockSort::Stock, false, true}), {price}},
        {"stok cari hareket raporu", movements(StockReportKind::Customer, {StockSort::Account, true, false}), {price}},
        {"stok genel durum raporu",
         [&](PrintSurface &s) {
             return sgenyaz(s, db(), stockStatusQuery(StockStatus::All), StockStatus::All, QDate(2015, 12, 31));
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printout);
        expectNothingRunsTogether(printToPdf(c.print), c.whole);
    }
}
