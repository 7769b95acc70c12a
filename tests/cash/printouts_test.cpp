// The cash and bank printouts on rows at their widest, read back from their PDF files: the
// reports of both books and the collection and payment receipts.
#include "cash/cashreports.h"
#include "cash/receipt.h"
#include "common/reportcompany.h"
#include "common/widerows.h"
#include "company/companies.h"
#include "core/genel.h"

using namespace melvork;
using namespace melvork::cash;
using namespace melvork::test;

// A company whose every text is at its field's full width (account codes of 10 characters and
// names of 40 in capitals, receipt numbers of 9, descriptions of 30), with movements of every
// type in both books whose amounts have nine digits, and a company card at its widest.
class WideCashPrintoutsTest : public ReportCompanyTest
{
protected:
    static constexpr int kAccounts = 2;

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        const int y = thisYear();
        const RowFill fill = positiveWideFill(y);
        fillWideAccounts(db(), kAccounts, fill);
        const QStringList types = {"TH", "FT", "CT", "DT", "TD", "FO", "DO"};
        for (const char *table : {"kasahar", "bankahar"})
            fillRows(db(), QString::fromLatin1(table), 4 * int(types.size()), fill, [&](int i, RowValues &r) {
                r["eno"] = QString::number(900000001 + i);
                r["tip"] = types[i % types.size()];
                r["ckod"] = wideAccountCode(i % kAccounts);
                r[table == QLatin1String("kasahar") ? "kkod" : "bkod"] = QStringLiteral("K01");
            });
        // The company card the receipts print their header from.
        ASSERT_TRUE(firmadosyaolustur(g().dataRoot).isEmpty());
        auto list = openFirmaDb(g().dataRoot);
        fillRows(*list, firmaTable(), 1, fill, [](int, RowValues &r) {
            r["kod"] = g().companyCode.trimmed();
            r["adi"] = wideName(40, 0);
            r["unv"] = wideName(40, 1);
        });
    }
};

// Every cash and bank printout on the widest rows: no text of a line runs into another or
// stands closer than a blank to it, and the widest amounts are printed whole.
TEST_F(WideCashPrintoutsTest, NoTextRunsIntoAnother)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    struct Case
    {
        QString printout;
        std::function<PrintResult(PrintSurface &)> print;
        QStringList whole;
    };
    std::vector<Case> cases;
    const RangeCriteria year = widestYear(kAccounts);
    for (int kind = 1; kind <= 8; ++kind)
        cases.push_back({cashReportKind(kind).caption,
                         [=, this](PrintSurface &s) { return raporbas(s, db(), kind, cashReportQuery(kind, year), widestHeader(kAccounts)); },
                         {}});
    for (const auto &[kind, side] : {std::pair{1, kIncome}, {2, kExpense}}) {
        const ReceiptContent content{side, wideAccountCode(0), QString::number(900000001), wideName(40, 0),
                                     dateText(QDate(thisYear(), 12, 31)), fullText(kWideWords, 30, 0),
                                     formatAmount(wideAmount(0))};
        cases.push_back({side + QStringLiteral(" makbuzu"), [=](PrintSurface &s) { return makbuzbas(s, kind, content); },
                         {formatAmount(wideAmount(0)), wideName(40, 0)}});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printout.toStdString());
        expectNothingRunsTogether(printToPdf(c.print), c.whole);
    }
}
