// The report pages: lines a page, totals under the last line, new pages as documents of their
// own or within one document, the orientation of every document, right-aligned fields that
// reach left instead of being cut, page numbers past 255.
#include "platform/printrecorder.h"
#include "platform/reportpage.h"

#include <gtest/gtest.h>

using namespace melvork;

namespace {

ReportPageLayout layout(int lines, bool perPage)
{
    ReportPageLayout l;
    l.linesPerPage = lines;
    l.documentPerPage = perPage;
    l.setup.orientation = PageOrientation::Landscape;
    return l;
}

// Prints `rows` lines; the header prints "P<page>", the totals "T<lines>" at totalsY().
void printRows(PrintRecorder &rec, int rows, int linesPerPage, bool perPage)
{
    ReportPage page(
        rec, layout(linesPerPage, perPage),
        [](ReportPage &p) { p.text(0, 0, QStringLiteral("P%1").arg(p.page())); },
        [](ReportPage &p) { p.text(0, p.totalsY(), QStringLiteral("T%1").arg(p.line())); });
    page.begin();
    for (int i = 0; i < rows; ++i) {
        page.text(100, page.nextLine(), QString::number(i + 1));
        if (page.full())
            page.breakPage();
    }
    page.finish();
    EXPECT_TRUE(page.result().ok);
}

} // namespace

TEST(ReportPage, FullPagesEndWithTotalsAndAnEmptyLastPage)
{
    PrintRecorder rec;
    printRows(rec, 4, 2, true);
    // Two full pages, then a page holding only its header and totals at line 0.
    ASSERT_EQ(rec.jobCount(), 3);
    for (const PrintedDocument &d : rec.documents())
        EXPECT_EQ(d.setup.orientation, PageOrientation::Landscape);
    const auto &last = rec.documents().at(2).pages.at(0);
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last.at(0).text, QStringLiteral("P3"));
    EXPECT_EQ(last.at(1).text, QStringLiteral("T0"));
    EXPECT_EQ(last.at(1).y, 1350);
    const PrintedItem *t2 = rec.findText(QStringLiteral("T2"));
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->y, 1350 + 2 * 200); // one step under line 2
    EXPECT_EQ(rec.findText(QStringLiteral("2"))->y, 1550);
}

TEST(ReportPage, NewPagesInOneDocumentAndPageNumbersPast255)
{
    PrintRecorder rec;
    printRows(rec, 300, 1, false);
    ASSERT_EQ(rec.jobCount(), 1);
    EXPECT_EQ(rec.documents().at(0).pages.size(), 301);
    EXPECT_NE(rec.findText(QStringLiteral("P301")), nullptr);
}

TEST(ReportPage, RightFieldsAlignAndNeverCut)
{
    PrintRecorder rec;
    ReportPage page(rec, layout(10, true), {}, {});
    page.begin();
    page.right(1000, 0, 10, QStringLiteral(".00"));
    page.right(1000, 200, 10, QStringLiteral("1,000,000.00"));
    page.cell(ReportColumn{2000, QString(), 0, 0}, 400, QStringLiteral("left"));
    page.finish();
    const PrintedItem *small = rec.findText(QStringLiteral(".00"));
    const PrintedItem *big = rec.findText(QStringLiteral("1,000,000.00"));
    ASSERT_TRUE(small && big);
    rec.setFont(QStringLiteral("Courier New Tur"), 9);
    const double edge = 1000 + rec.textWidth(QStringLiteral("          "));
    EXPECT_NEAR(small->x + small->width, edge, 0.01);
    EXPECT_NEAR(big->x + big->width, edge, 0.01);
    EXPECT_LT(big->x, 1000); // reaches left of the field
    EXPECT_EQ(rec.findText(QStringLiteral("left"))->x, 2000);
    EXPECT_EQ(ReportPage::cut(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(ReportPage::cut(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
}
