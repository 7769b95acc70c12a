// The document list printout through the recorder: 45 documents a page, every page a print
// document with the running totals, a trailing page when the list fills its pages exactly,
// wide totals printed whole, the order lists' titles.
#include "docreportsfixture.h"


using namespace melvork;
using namespace melvork::test;

using DocumentPrintTest = DocReportsTest;

TEST_F(DocumentPrintTest, FortyFiveAndFortySixDocuments)
{
    struct Case
    {
        QDate last;
        double lastRuleY, lastTotalsY;
        QString grandTotal, base;
    };
    // 45: page 1 full, then a page of the header, the rule at line 1 and the same totals;
    // 46: the 46th line on page 2 with the totals of all.
    const Case cases[] = {{QDate(2001, 12, 30), 1300, 1500, QStringLiteral("999,999,999.00"), QStringLiteral("45.00")},
                          {QDate(2001, 12, 31), 1500, 1700, QStringLiteral("1,000,000,000.00"), QStringLiteral("46.00")}};
    for (const Case &c : cases) {
        recorder.clear();
        const Query q = documentListQuery(1, range(QStringLiteral("P"), QStringLiteral("P"), QDate(2001, 1, 1), c.last));
        ASSERT_TRUE(raporyaz(recorder, db(), 1, q, allCodes2001Header()));
        ASSERT_EQ(recorder.jobCount(), 2);
        const PrintedDocument &first = recorder.documents().at(0);
        const PrintedDocument &second = recorder.documents().at(1);
        EXPECT_EQ(first.setup.orientation, PageOrientation::Landscape);
        EXPECT_EQ(second.setup.orientation, PageOrientation::Landscape);
        // Page 1: 45 lines, the rule and the totals of those 45 under them.
        EXPECT_EQ(printedText(first, QStringLiteral("P144"))->y, 1300 + 44 * 200);
        EXPECT_NE(printedText(first, QStringLiteral("Sayfa: 1")), nullptr);
        const PrintedItem *pageTotal = printedAt(first, 11200 + 1550, 1300 + 46 * 200);
        ASSERT_NE(pageTotal, nullptr);
        EXPECT_EQ(pageTotal->text, QStringLiteral("999,999,999.00"));
        // Page 2: its own header and the running totals.
        EXPECT_NE(printedText(second, QStringLiteral("Sayfa: 2")), nullptr);
        EXPECT_NE(printedText(second, QStringLiteral("İlk Cari:0000000000-TAMAMI")), nullptr);
        EXPECT_NE(printedText(second, QStringLiteral("Son Cari:9999999999-TAMAMI")), nullptr);
        const PrintedItem *rule = printedAt(second, 11200 + 1550, c.lastRuleY);
        ASSERT_NE(rule, nullptr);
        // The total column as wide as its widest total, its rule too.
        EXPECT_EQ(rule->text, QString(std::max(15, int(c.grandTotal.size())), u'-'));
        const PrintedItem *total = printedAt(second, 11200 + 1550, c.lastTotalsY);
        ASSERT_NE(total, nullptr);
        // Printed whole: a 16-character total in its widened column, ending where the others end.
        EXPECT_EQ(total->text, c.grandTotal);
        EXPECT_NEAR(total->x + total->width, pageTotal->x + pageTotal->width, 1);
        // The base total, its column a character left of its place when the total column widened.
        const PrintedItem *base = printedAt(second, 7700 + 1400, c.lastTotalsY);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->text, c.base);
    }
    // A zero amount prints as .00 at the right end of its field; the title with the dates.
    const PrintedDocument &first = recorder.documents().at(0);
    const PrintedItem *zero = printedAt(first, 9450 + 1450, 1300);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->text, QStringLiteral(".00"));
    const PrintedItem *title = printedAt(first, 501, 250);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, QStringLiteral("01.01.2001 - 31.12.2001 TARİHLERİ ARASINDAKİ SATIŞ FATURALARI RAPORU"));
    EXPECT_EQ(title->fontSize, 10);
    EXPECT_EQ(printedText(first, QStringLiteral("01.02.2001"))->fontSize, 9);
}

// The order lists once printed no title and no period: nothing on the page said it listed
// orders, or which. Each now prints its period and names its list, as the invoice lists do.
TEST_F(DocumentPrintTest, AnOrderListPrintsATitleNamingTheListAndItsPeriod)
{
    const struct
    {
        int kind;
        const char *title;
        QStringList numbers;
    } cases[] = {
        {7, "01.01.2001 - 31.12.2001 TARİHLERİ ARASINDAKİ SİPARİŞLER RAPORU", {"9", "1", "5"}},
        {8, "01.01.2001 - 31.12.2001 TARİHLERİ ARASINDAKİ TESLİM EDİLEN SİPARİŞLER", {"1"}},
        {9, "01.01.2001 - 31.12.2001 TARİHLERİ ARASINDAKİ TESLİM EDİLMEYEN SİPARİŞLER", {"9", "5"}},
    };
    for (const auto &c : cases) {
        recorder.clear();
        const Query q = documentListQuery(c.kind, wholeYear(thisYear()));
        ASSERT_TRUE(raporyaz(recorder, db(), c.kind, q, allCodes2001Header())) << c.kind;
        ASSERT_EQ(recorder.jobCount(), 1) << c.kind;
        const PrintedDocument &d = recorder.documents().at(0);
        const PrintedItem *title = printedAt(d, 501, 250);
        ASSERT_NE(title, nullptr) << c.kind;
        EXPECT_EQ(title->text, QString::fromUtf8(c.title));
        EXPECT_EQ(title->fontSize, 10);
        // The header's other lines and the rows stand where the other lists have them.
        EXPECT_NE(printedText(d, QStringLiteral("İlk Cari:0000000000-TAMAMI")), nullptr) << c.kind;
        for (qsizetype i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(printedText(d, c.numbers[i])->y, 1300 + 200 * i) << c.kind;
    }
    EXPECT_EQ(printedAt(recorder.documents().at(0), 11200 + 1550, 1900)->text, QStringLiteral("12.00"));
}
