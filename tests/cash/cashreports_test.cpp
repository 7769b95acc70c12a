// The cash and bank reports without windows: the types and ranges of the eight kinds, the
// defaults of the criteria, and the printout through the recorder (70 rows a page, one document
// a page, running totals, wide amounts printed whole).
#include "cashreportsfixture.h"

#include "cash/cashreports.h"

using namespace melvork;
using namespace melvork::cash;
using namespace melvork::test;

namespace {

// The `eno` of the rows of a report, in its order.
QStringList reportedNumbers(Database &company, const CashReport &r)
{
    // Runs the report's own query afresh, so a test can set the rows and their order against the
    // count and total that the report carries. A report without rows gives an empty list.
    QStringList out;
    auto rs = company.openQuery(r.query);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out << rs->text("eno");
    return out;
}

RangeCriteria cashRange(const char *first, const char *last, const QDate &from, const QDate &to)
{
    // A named variable, because completeRange() writes the defaults for empty texts back into it.
    // The result is dereferenced at once, so callers pass only texts that make a valid range.
    RangeTexts t{QString::fromLatin1(first), QString::fromLatin1(last), dateText(from), dateText(to)};
    return *completeRange(t, QDate::currentDate());
}

// The right end of the amount column.
constexpr double kAmountEnd = 8550 + 1500;

} // namespace

using CashReportBuilder = CashReportsTest;

TEST_F(CashReportBuilder, EachKindListsItsTypesAndOnlyCollectionsAndPaymentsTakeTheRange)
{
    // The whole year, so that the collection "OLD" of 31 December before it and the rows of 2001
    // and 2002 stay out of the sums below.
    const QDate from(thisYear(), 1, 1), to(thisYear(), 12, 31);
    // The numbers are the fixture's `eno`: 1 to 8 are cash rows, 9 to 11 bank rows. Kind 3 adds
    // 100 + 10 + 2500 + 1 + 7 = 2618: row 3 belongs to "200" and rows 2 and 4 have no account, yet
    // "100" to "100" drops none of them. Kind 7 gives 300 + 30 for a code that no account has.
    struct Case
    {
        int kind;
        const char *first, *last;
        QStringList numbers;
        double total;
    } cases[] = {
        {1, "", "", {"1", "8"}, 107},                 // the whole range lists "A1" too
        {1, "100", "200", {"1"}, 100},                // "A1" sorts after "200"
        {2, "100", "200", {"5"}, 40},
        {3, "100", "100", {"1", "2", "3", "4", "8"}, 2618}, // no range for income, whatever the boxes hold
        {4, "100", "100", {"5", "6", "7"}, 65},
        {5, "", "", {"9"}, 300},
        {6, "", "", {"11"}, 60},
        {7, "300", "300", {"9", "10"}, 330},
        {8, "", "", {"11"}, 60},
        {1, "200", "100", {}, 0}, // a first code after the last
    };
    for (const Case &c : cases) {
        const CashReport r = raporhazirla(db(), c.kind, cashRange(c.first, c.last, from, to));
        // Holds for the reversed codes too: a range that matches nothing is an empty report, not
        // an error.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(reportedNumbers(db(), r), c.numbers) << c.kind << c.first;
        EXPECT_EQ(r.count, c.numbers.size()) << c.kind << c.first;
        EXPECT_DOUBLE_EQ(r.total.value(), c.total) << c.kind << c.first;
    }
}

TEST_F(CashReportBuilder, EmptyDatesMeanTheClocksYearAndBothEndsAreIncluded)
{
    RangeTexts t;
    const std::optional<RangeCriteria> range = completeRange(t, QDate::currentDate());
    ASSERT_TRUE(range);
    EXPECT_EQ(t.firstCode, allCodesFirst());
    EXPECT_EQ(range->firstDate, QDate(thisYear(), 1, 1));
    EXPECT_EQ(range->lastDate, QDate(thisYear(), 12, 31));
    // "OLD" is dated the day before the range begins, so this also checks its first edge.
    EXPECT_EQ(reportedNumbers(db(), raporhazirla(db(), 1, *range)), QStringList({"1", "8"}))
        << "last year's collection stays out";

    // Row "P3" is dated 3 January, so the numbers listed show which days were taken.
    const CashReport ends = raporhazirla(db(), 3, cashRange("", "", QDate(2001, 1, 3), QDate(2001, 1, 5)));
    EXPECT_EQ(reportedNumbers(db(), ends), QStringList({"P3", "P4", "P5"}));
    // Reversed dates are not swapped; they match nothing.
    const CashReport backwards = raporhazirla(db(), 3, cashRange("", "", QDate(2001, 1, 5), QDate(2001, 1, 3)));
    EXPECT_EQ(backwards.count, 0);
    EXPECT_EQ(formatAmount(backwards.total), ".00");
}

using CashReportPrint = CashReportsTest;

TEST_F(CashReportPrint, PagesOfSeventyRowsWithRunningTotals)
{
    // Rows stand 200 apart from y 1300, the rule 200 below the last row and the total 200 below
    // that. With 71 rows, page 2 holds P71 at 1300, the rule at 1500 and the total at 1700; with
    // 70 it has no row, and both move up by 200.
    struct Case
    {
        int rows;
        int documents;
        double lastRuleY, lastTotalY;
    } cases[] = {
        {1, 1, 1500, 1700},
        {70, 2, 1300, 1500}, // page 2: its header, the rule and the grand total alone
        {71, 2, 1500, 1700},
    };
    for (const Case &c : cases) {
        recorder.clear();
        // Both ends count, hence the minus one: 70 rows run from 1 January to 11 March.
        const CashReport r = raporhazirla(db(), 3, cashRange("", "", QDate(2001, 1, 1), QDate(2001, 1, 1).addDays(c.rows - 1)));
        ASSERT_EQ(r.count, c.rows);
        ASSERT_TRUE(raporbas(recorder, db(), 3, r.query, allCodes2001Header()));
        ASSERT_EQ(recorder.jobCount(), c.documents) << c.rows;
        const PrintedDocument &first = recorder.documents().first();
        const PrintedDocument &last = recorder.documents().last();
        EXPECT_EQ(printedText(first, "P1")->y, 1300);
        EXPECT_EQ(printedText(first, "P1")->x, 1000);
        EXPECT_NE(printedText(last, QStringLiteral("Sayfa: %1").arg(c.documents)), nullptr);
        const PrintedItem *rule = printedAt(last, 1000, c.lastRuleY);
        ASSERT_NE(rule, nullptr) << c.rows;
        EXPECT_EQ(rule->text, QString(10, u'-'));
        // Amounts are right-aligned and begin at different places, so the total is sought just
        // inside the column's right end.
        const PrintedItem *total = printedAt(last, kAmountEnd - 10, c.lastTotalY);
        ASSERT_NE(total, nullptr) << c.rows;
        // The amounts are 1, 2, 3 and so on, so n rows add up to n(n+1)/2: 2,485 for 70 and 2,556
        // for 71.
        EXPECT_EQ(total->text, formatAmount(c.rows * (c.rows + 1) / 2.0)) << c.rows;
        if (c.rows == 70) {
            EXPECT_EQ(printedText(first, "P70")->y, 1300 + 69 * 200);
            EXPECT_EQ(printedAt(first, kAmountEnd - 10, 1700 + 69 * 200)->text, "2,485.00");
        }
    }
    // The recorder is cleared only at the start of a pass, so it still holds the 71-row print.
    const PrintedDocument &d = recorder.documents().first();
    const PrintedItem *title = printedAt(d, 1001, 250);
    ASSERT_NE(title, nullptr);
    // The dates come from the header passed in, not from the query, which ends on 12 March here.
    EXPECT_EQ(title->text, "01.01.2001 - 31.12.2001 TARİHLERİ ARASINDAKİ KASA GELİR HAREKETLERİ RAPORU");
    EXPECT_EQ(title->fontSize, 10);
    EXPECT_EQ(printedText(d, "İlk Cari:0000000000-TAMAMI")->y, 450);
    EXPECT_EQ(printedText(d, "Son Cari:9999999999-TAMAMI")->y, 650);
    EXPECT_EQ(printedText(d, "Açıklama")->y, 900);
    EXPECT_EQ(printedText(d, "P1")->fontSize, 9);
}

TEST_F(CashReportPrint, ThreePagesCarryTheTotalAndWideAmountsPrintWhole)
{
    const CashReport r = raporhazirla(db(), 3, cashRange("", "", QDate(2001, 1, 1), QDate(2001, 12, 31)));
    ASSERT_EQ(r.count, 141);
    ASSERT_TRUE(raporbas(recorder, db(), 3, r.query, allCodes2001Header()));
    ASSERT_EQ(recorder.jobCount(), 3);
    // Each page's foot carries the sum from the first row on, not the page's own: 2,485, then
    // 9,870, then 10,011.
    const double sums[] = {70 * 71 / 2.0, 140 * 141 / 2.0, 141 * 142 / 2.0};
    const double footY[] = {1700 + 69 * 200, 1700 + 69 * 200, 1700};
    for (int p = 0; p < 3; ++p) {
        const PrintedItem *total = printedAt(recorder.documents().at(p), kAmountEnd - 10, footY[p]);
        ASSERT_NE(total, nullptr) << p;
        EXPECT_EQ(total->text, formatAmount(sums[p])) << p;
    }

    recorder.clear();
    // 2002 has a single row, so the row and the grand total print the same text; their y tells
    // them apart.
    const CashReport big = raporhazirla(db(), 1, cashRange("", "", QDate(2002, 1, 1), QDate(2002, 12, 31)));
    ASSERT_TRUE(raporbas(recorder, db(), 1, big.query, allCodes2001Header()));
    const PrintedDocument &d = recorder.documents().first();
    const PrintedItem *row = printedText(d, "1,000,000,000.00");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->y, 1300);
    const PrintedItem *total = printedAt(d, kAmountEnd - 10, 1700);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, "1,000,000,000.00");
    EXPECT_NEAR(row->x + row->width, total->x + total->width, 1) << "right-aligned, reaching further left";
    // The amount is wider than its column and begins left of the column's start instead of being
    // cut.
    EXPECT_LT(row->x, 8550);
}

TEST_F(CashReportPrint, PrinterFailureEndsThePrint)
{
    const CashReport r = raporhazirla(db(), 3, cashRange("", "", QDate(2001, 1, 1), QDate(2001, 12, 31)));
    recorder.failNextEnd(QStringLiteral("Yazıcıya ulaşılamadı."));
    const PrintResult p = raporbas(recorder, db(), 3, r.query, allCodes2001Header());
    EXPECT_FALSE(p);
    EXPECT_EQ(p.message, "Yazıcıya ulaşılamadı.");
    // The failed page is kept among the documents but not counted as a job. These rows fill three
    // pages, so a single document shows that printing stopped at the first.
    EXPECT_EQ(recorder.jobCount(), 0) << "no page after the failed one";
    EXPECT_EQ(recorder.documents().size(), 1);
}
