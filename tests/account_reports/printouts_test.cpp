// The printouts through the recorder: pages and documents, totals under the last line, page
// breaks by the sort key with page numbers running on, amounts printed whole, cut texts.
#include "reportsfixture.h"

using namespace melvork;
using namespace melvork::test;

namespace {

int countText(const PrintedDocument &d, const QString &text)
{
    int n = 0;
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page)
            n += i.text == text;
    return n;
}

RangePrintHeader header()
{
    return {QStringLiteral("P"), QString(), QStringLiteral("P"), QString(), QStringLiteral("01.01.2001"),
            QStringLiteral("31.12.2001")};
}

} // namespace

using MovementPrintTest = ReportsTest;

TEST_F(MovementPrintTest, SixtyFiveAndSixtySixRows)
{
    struct Case
    {
        QDate last;
        int jobs;
        double lastTotalsY; // "TOPLAM" of the last document
        QString lastDebit;
    };
    // 65 rows: a full page, then a document with only the header and the totals at line 0.
    const Case cases[] = {{QDate(2001, 12, 30), 2, 1550, QStringLiteral("1,000,064.00")},
                          {QDate(2001, 12, 31), 2, 1750, QStringLiteral("1,000,065.00")}};
    for (const Case &c : cases) {
        recorder.clear();
        const RangeCriteria r = range(QStringLiteral("P"), QStringLiteral("P"), QDate(2001, 1, 1), c.last);
        ASSERT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, header()));
        ASSERT_EQ(recorder.jobCount(), c.jobs);
        const PrintedDocument &first = recorder.documents().at(0);
        EXPECT_EQ(printedText(first, QStringLiteral("TOPLAM"))->y, 64 * 200 + 1750);
        const PrintedDocument &last = recorder.documents().last();
        EXPECT_NE(printedText(last, QStringLiteral("Sayfa:  2")), nullptr);
        EXPECT_EQ(printedText(last, QStringLiteral("TOPLAM"))->y, c.lastTotalsY);
        EXPECT_NE(printedText(last, c.lastDebit), nullptr); // the sums run on, whole
    }
    // The million is printed whole, right-aligned on the column's edge; the description cut.
    const PrintedItem *million = recorder.findText(QStringLiteral("1,000,000.00"));
    ASSERT_NE(million, nullptr);
    EXPECT_LT(million->x, 7450);
    EXPECT_NE(recorder.findText(QStringLiteral("Yirmi beş harften uzun bi")), nullptr);
}

TEST_F(MovementPrintTest, PageBreakByDateRunsThePageNumbersOn)
{
    const RangeCriteria r = range(QStringLiteral("P"), QStringLiteral("P"), QDate(2001, 1, 1), QDate(2001, 12, 31));
    ASSERT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, true, header()));
    // 2 rows of 1 February, 63 of 2 February, 1 of 31 December: three documents, pages 1 to 3.
    ASSERT_EQ(recorder.jobCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_NE(printedText(recorder.documents().at(p), QStringLiteral("Sayfa:  %1").arg(p + 1)), nullptr);
    // Each group's totals are its own.
    EXPECT_NE(printedText(recorder.documents().at(1), QStringLiteral("63.00")), nullptr);
    EXPECT_EQ(countText(recorder.documents().at(2), QStringLiteral("1.00")), 4); // debit, bak, total, balance
}

using StatusPrintTest = ReportsTest;

TEST_F(StatusPrintTest, SixtyAndSixtyOneAccounts)
{
    StatusCriteria sixty;
    sixty.formMode = 4;
    sixty.byGroup = true;
    sixty.group = {QStringLiteral("S60"), QStringLiteral("gr1")};
    StatusCriteria all;
    all.formMode = 4;
    const QDate today(2026, 12, 14);

    ASSERT_TRUE(genelyaz(recorder, db(), statusQuery(sixty), 4, BalanceOption::All, today));
    ASSERT_EQ(recorder.jobCount(), 2);
    const PrintedDocument &second = recorder.documents().at(1);
    EXPECT_NE(printedText(second, QStringLiteral("Sayfa : 2")), nullptr);
    EXPECT_NE(printedText(second, QStringLiteral("TAMAMI")), nullptr);
    // Page 2 holds the header, the rules at 1300 and the same totals at 1500: 1 + ... + 60.
    const PrintedItem *t = printedText(second, QStringLiteral("1,830"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->y, 1500);
    EXPECT_NE(printedText(recorder.documents().at(0), QStringLiteral("Rapor Tarihi: 14.12.2026")), nullptr);

    recorder.clear();
    ASSERT_TRUE(genelyaz(recorder, db(), statusQuery(all), 4, BalanceOption::All, today));
    ASSERT_EQ(recorder.jobCount(), 2);
    EXPECT_EQ(printedText(recorder.documents().at(0), QStringLiteral("1,830"))->y, 1300 + 60 * 200 + 200);
    EXPECT_EQ(printedText(recorder.documents().at(1), QStringLiteral("1,891"))->y, 1700);
    // Lines print two decimals, totals the shortest text.
    EXPECT_NE(printedText(recorder.documents().at(1), QStringLiteral("61.00")), nullptr);
}

using DetailPrintTest = ReportsTest;

TEST_F(DetailPrintTest, BreaksAfterTheFortyFifthLineInOneLandscapeDocument)
{
    DetailCriteria c;
    c.range = range(QStringLiteral("P"), QStringLiteral("P"), QDate(2001, 1, 1), QDate(2001, 12, 31));
    const DetailReport r = detaylistele(db(), c);
    ASSERT_EQ(r.movements, 66);
    ASSERT_TRUE(detayyaz(recorder, &db(), r, {"01.01.2001", "31.12.2001", "P", "", "P", ""}));
    ASSERT_EQ(recorder.jobCount(), 1);
    const PrintedDocument &d = recorder.documents().at(0);
    EXPECT_EQ(d.setup.orientation, PageOrientation::Landscape);
    ASSERT_EQ(d.pages.size(), 2);
    // Page 1: 46 lines, then the totals block one step under the 46th.
    const PrintedItem *first = nullptr;
    for (const PrintedItem &i : d.pages[0])
        if (i.text == QStringLiteral(" Dönemsel Toplam:"))
            first = &i;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 45 * 200 + 1950);
    // Page 2 starts at Y 1350 with the 47th movement.
    bool at1350 = false;
    for (const PrintedItem &i : d.pages[1])
        at1350 |= i.y == 1350 && i.text == QStringLiteral("E1046");
    EXPECT_TRUE(at1350);
    EXPECT_NE(recorder.findText(QStringLiteral("1,000,000.00")), nullptr);
    EXPECT_NE(recorder.findText(QStringLiteral("1,000,065.00")), nullptr); // summed from the values
}
