// The report pages: lines a page, totals under the last line, new pages as documents of their
// own or within one document, the orientation of every document, right-aligned fields that
// reach left instead of being cut, page numbers past 255.
#include "platform/printfonts.h"
#include "platform/printrecorder.h"
#include "platform/reportpage.h"

#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(printCut(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(printCut(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
}

// The one cut of every printed name and description: it ends with its last whole word, at the
// blank before the word the room ends in, so no part of a word, a number, a code or a date
// prints; a first word longer than the room leaves nothing where it holds a digit, else what
// the room holds.
TEST(PrintCut, ANameOrDescriptionEndsWithAWholeWord)
{
    const struct
    {
        const char *what;
        const char *text;
        int room;
        const char *kept;
    } cases[] = {
        {"a date at the cut: before its word", "Tahsilat ->1003->15.09.2026", 25, "Tahsilat"},
        {"a number at the cut: before its word", "Sevk İrsaliyesi 1234567890123", 27, "Sevk İrsaliyesi"},
        {"the room ending at a number's end keeps it", "100000005 Nolu Faturamız", 9, "100000005"},
        {"a plain word at the cut: before its word", "1234500005 Nolu Karş.Çek", 12, "1234500005"},
        {"a name inside its third word", "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ", 16, "ÖZGÜR ÇAĞDAŞ"},
        {"a name whose room ends at a blank", "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ", 13, "ÖZGÜR ÇAĞDAŞ"},
        {"a name whose room ends at a word's end", "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ", 12, "ÖZGÜR ÇAĞDAŞ"},
        {"a comma in the name", "İstanbul Gıda Pazarı, Şişli", 23, "İstanbul Gıda Pazarı,"},
        {"a description inside a word", "Şubat Ödemesi Güncel Hesap", 17, "Şubat Ödemesi"},
        {"a text that fits: whole", "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ", 26, "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ"},
        {"a code that fits: whole", "ENo:299999999", 13, "ENo:299999999"},
        {"a first word longer than the room: what the room holds", "ÖZGÜRÇAĞDAŞ MAKİNA", 5, "ÖZGÜR"},
        {"a first word with digits longer than the room: nothing", "100000005 Nolu Faturamız", 7, ""},
        {"a code with digits alone: nothing", "MÜŞTERİ008/ÖZGÜR MAKİNA", 5, ""},
        {"no room: nothing", "ÖZGÜR", 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printCut(QString::fromUtf8(c.text), c.room), QString::fromUtf8(c.kept)) << c.what;
}

// What a column's texts print of a room decides whether a report keeps its portrait page: taken
// row by row, it is for every room the most that printCut keeps of any of them, trailing blanks
// aside, and a whole text where the cut keeps nothing of it (a first word with a digit longer
// than the room: only the room of the whole text prints it). Beyond the longest text every room
// prints it whole.
TEST(WidestTexts, WhatTheTextsPrintOfEachRoomIsWhatTheCutKeeps)
{
    const QStringList texts = {QStringLiteral("Tahsilat ->1003->15.09.2026"), QStringLiteral("Satış Faturası  "),
                               QStringLiteral("100000005 Nolu Faturamız"), QStringLiteral("ÖZGÜRÇAĞDAŞ MAKİNA"),
                               QStringLiteral(" Kasa"), QStringLiteral("FT2025/0001234567-12.05.2026")};
    const auto printed = [](const QString &t, int room) {
        QString kept = printCut(t, room);
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        if (kept.isEmpty() && !t.trimmed().isEmpty()) {
            kept = t;
            while (kept.back().isSpace())
                kept.chop(1);
        }
        return int(kept.size());
    };
    WidestTexts one(texts.size()), all(1);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        one.takeText(i, texts[i]);
        all.takeText(0, texts[i]);
    }
    EXPECT_EQ(all.chars().at(0), 28);
    EXPECT_EQ(one.chars().at(1), 14) << "trailing blanks are no room";
    for (int room = 0; room <= 32; ++room) {
        int most = 0;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const int expected = printed(texts[i], std::min(room, int(texts[i].size())));
            EXPECT_EQ(one.printedOf(i, room), expected) << texts[i].toStdString() << " in " << room;
            most = std::max(most, expected);
        }
        EXPECT_EQ(all.printedOf(0, room), most) << room;
    }
    EXPECT_EQ(all.printedOf(0, 25), 28) << "a first word with digits past 25 asks for its whole text";
    EXPECT_EQ(one.printedOf(0, 25), 8) << "\"Tahsilat\" of the collection in 25";
}

// The layout kept its own copy of the cut: where a first word of surrogate pairs (no digit) is
// longer than the room, the print keeps what the room holds without cutting a pair in two,
// while the layout counted one character more, so that what was laid out and what was printed
// parted. The layout asks the print's cut (printCut) for every room: the two agree on every
// text and room, leading blanks, tabs and a word with digits included.
TEST(WidestTexts, TheLayoutsOwnCopyOfTheCutPartedFromThePrintAtASurrogatePair)
{
    const QStringList texts = {QStringLiteral("\U0001D538\U0001D539\U0001D53A Yazı"), QStringLiteral(" \tKasa  Fişi  "),
                               QStringLiteral("Tahsilat ->1003->15.09.2026"), QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE"),
                               QStringLiteral("   ")};
    for (const QString &t : texts) {
        WidestTexts widest(1);
        widest.takeText(0, t);
        QString whole = t;
        while (!whole.isEmpty() && whole.back().isSpace())
            whole.chop(1);
        for (int room = 0; room <= int(t.size()) + 2; ++room) {
            QString kept = printCut(t, room);
            while (!kept.isEmpty() && kept.back().isSpace())
                kept.chop(1);
            const int printed = int((kept.trimmed().isEmpty() ? whole : kept).size());
            EXPECT_EQ(widest.printedOf(0, room), printed) << t.toStdString() << " in " << room;
        }
    }
}

// The account movement report's fault: the collection's description printed its date's first
// eight characters ("15.09.20") in a column of cut texts, and a column narrowed by wide figures
// printed a document number's first digits.
TEST(ReportPage, ACutColumnPrintsNoPartOfADate)
{
    PrintRecorder rec;
    ReportPage page(rec, layout(10, true), {}, {});
    page.begin();
    rec.setFont(QStringLiteral("Courier New Tur"), 9);
    const double blank = rec.textWidth(QStringLiteral(" "));
    // Each line's next item a blank after the room of 25, and of 7, characters.
    page.cell(ReportColumn{4600, QString(), 25, 0, ColumnText::Cut}, 0, QStringLiteral("Tahsilat ->1003->15.09.2026"));
    page.text(4600 + 26 * blank, 0, QStringLiteral("A"));
    page.cell(ReportColumn{4600, QString(), 7, 0, ColumnText::Cut}, 200, QStringLiteral("100000005 Nolu Faturamız"));
    page.text(4600 + 8 * blank, 200, QStringLiteral("B"));
    page.textBefore(300, 300 + 8 * blank, 400, QStringLiteral("ENo:299999999"));
    page.finish();
    ASSERT_EQ(rec.documents().size(), 1);
    QStringList printed;
    for (const PrintedItem &i : rec.documents().at(0).pages.at(0))
        if (!i.text.isEmpty())
            printed << i.text;
    printed.sort();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Tahsilat")}));
}

// The account status report printed "İstanbul Gıda Pazarı, Ş" (its rule of 25 characters cut
// inside a word), and then, measured up to each line's next text, a name whole beside a small
// figure, across the rule of the figure column after it, and shorter beside a wide one. A name
// prints in the room its column is laid out with (what the report's widest figures leave
// before the next column): whole where that room holds it, else its words that end there, the
// same on every line (beside a small figure, a wide one or none), ending a blank before the
// next column's rule.
TEST(ReportPage, ANamePrintsTheSameOnEveryLineInTheRoomTheWidestFiguresLeave)
{
    const QString name = QStringLiteral("İstanbul Gıda Pazarı, Şişli");
    const ReportPageLayout l = layout(10, true);
    const double blank = printTextWidth(l.fontName, l.fontSize, QStringLiteral(" "));
    // The debit field of 15 characters ending at the printable width, the name's rule of 30
    // ending a blank before it.
    const double debitX = commonPrintableSize(l.setup).width() - 15 * blank;
    const QList<ReportColumn> design = {{debitX - 31 * blank, QString(), 30, 0, ColumnText::Cut},
                                        {debitX, QString(), 15, 15}};
    const struct
    {
        const char *what;
        QString widest; // the report's widest debit
        QString printed;
    } cases[] = {
        {"small figures: whole", QStringLiteral("150.00"), name},
        {"a figure six characters wider than its field: the words that end before it",
         QStringLiteral("99,999,999,999,999.99"), QStringLiteral("İstanbul Gıda Pazarı,")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ReportColumn> cols = ReportPage::laidOut(l, design, {0, int(c.widest.size())});
        PrintRecorder rec;
        ReportPage page(rec, l, {}, {});
        page.begin();
        for (const QString &amount : {QStringLiteral("150.00"), c.widest, QString()}) {
            const double y = page.nextLine();
            page.cell(cols[0], y, name);
            page.cell(cols[1], y, amount);
        }
        page.finish();
        int lines = 0;
        for (const PrintedItem &i : rec.documents().at(0).pages.at(0))
            if (i.x == cols[0].x) {
                ++lines;
                EXPECT_EQ(i.text, c.printed) << "line at " << i.y;
                EXPECT_LE(i.x + i.width + blank, cols[1].x + 0.5) << "runs into the debit column's rule";
            }
        EXPECT_EQ(lines, 3);
    }
}

// Figures wider than their fields took a name's room on the portrait page: the account status
// report printed its name in 19 characters of its 25. Laid out on its page, a portrait report
// keeps its page where its widest figures leave every name the room the page gives it beside
// figures that fit their fields (its design's rule at most); where they would leave one less, it
// prints on the landscape page of the same paper, 45 lines a page for 65, the columns after the
// name keeping their places from the page's right edge, the name its design's rule. Texts that
// need less than the room (`needed`) keep the portrait page.
TEST(ReportPage, WideFiguresTurnThePageLandscapeRatherThanShortenAName)
{
    ReportPageLayout portrait = layout(65, true);
    portrait.setup.orientation = PageOrientation::Portrait;
    const double blank = printTextWidth(portrait.fontName, portrait.fontSize, QStringLiteral(" "));
    const double width = commonPrintableSize(portrait.setup).width();
    const double gained = commonPrintableSize(layout(65, true).setup).width() - width;
    // The debit field of 15 characters ending at the printable width, 30 characters' room before
    // it for the name.
    const double debitX = width - 15 * blank;
    const auto design = [&](int rule) {
        return QList<ReportColumn>{{debitX - 31 * blank, QString(), rule, 0, ColumnText::Cut}, {debitX, QString(), 15, 15}};
    };
    const struct
    {
        const char *what;
        int rule;    // the name's design
        int widest;  // debit
        int needed;  // what the names print of their rule (-1: not told)
        bool turned;
        int room;    // the name's rule as laid out
    } cases[] = {
        {"figures that fit", 30, 15, -1, false, 30},
        {"a figure two characters wider than its field", 30, 17, -1, true, 30},
        {"a design the page never gave its rule, figures that fit", 35, 15, -1, false, 30},
        {"a design the page never gave its rule, a wider figure", 35, 16, -1, true, 35},
        {"a wider figure beside names that print less than the room it leaves", 30, 17, 20, false, 28},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TextRooms rooms;
        if (c.needed >= 0)
            rooms.printed = [&](qsizetype, int) { return c.needed; };
        const LaidOutReport r = ReportPage::laidOutOnItsPage(portrait, design(c.rule), {0, c.widest}, 0, rooms);
        EXPECT_EQ(r.cols[0].rule, c.room);
        EXPECT_EQ(r.cols[0].x, debitX - 31 * blank) << "the name keeps its place";
        const double right = r.cols[1].x + r.cols[1].width * blank; // the debit's right edge
        if (c.turned) {
            EXPECT_EQ(r.layout.setup.orientation, PageOrientation::Landscape);
            EXPECT_EQ(r.layout.linesPerPage, 45);
            EXPECT_DOUBLE_EQ(r.moved, gained);
            EXPECT_NEAR(right, width + gained, 0.5);
        } else {
            EXPECT_EQ(r.layout.setup.orientation, PageOrientation::Portrait);
            EXPECT_EQ(r.layout.linesPerPage, 65);
            EXPECT_EQ(r.moved, 0);
            EXPECT_NEAR(right, width, 0.5);
        }
    }
}

// Every page of a report printed a document a page reached the queue as "Müşteri Hareket
// Raporu": page 1 could not be told from page 2. Each job is named with its page; a report of
// one document names it as it is.
TEST(ReportPage, EachPageOfAReportPrintedAPageAtATimeIsAJobNamedWithItsPage)
{
    const PrintJobName job(QStringLiteral("Müşteri Hareket Raporu"));
    for (const bool perPage : {true, false}) {
        SCOPED_TRACE(perPage);
        PrintRecorder rec;
        printRows(rec, 3, 2, perPage);
        QStringList names;
        for (const PrintedDocument &d : rec.documents())
            names << d.jobName;
        const QStringList expected = perPage ? QStringList{QStringLiteral("Müşteri Hareket Raporu - Sayfa 1"),
                                                           QStringLiteral("Müşteri Hareket Raporu - Sayfa 2")}
                                             : QStringList{QStringLiteral("Müşteri Hareket Raporu")};
        EXPECT_EQ(names, expected);
    }
}

// The one layout of every report's columns, case by case on a portrait A4 page: a code wider
// than its rule keeps whole and the columns after it give way; a widened figure keeps its right
// edge and the whole column before it moves left with it, never left of the first column (the
// figure then gives way to the right); a name the figures would leave less than its rule (a
// kept name: its widest text) keeps it where the line has room further right, the figures
// moving right, and else is cut a blank before the next column; a line past the printable width
// takes the room back from its name.
TEST(ReportPage, LaidOutColumnsKeepEveryCodeWholeAndApart)
{
    PrintRecorder rec;
    ReportPageLayout portrait;
    portrait.fontSize = 9;
    ReportPage page(rec, portrait, {}, {});
    const double b = printTextWidth(QStringLiteral("Courier New Tur"), 9, QStringLiteral(" "));
    const double pageWidth = commonPrintableSize(portrait.setup).width();
    const ColumnText cut = ColumnText::Cut, kept = ColumnText::Kept, toEdge = ColumnText::ToEdge;
    // A line half a blank wider than the page, its columns a blank apart after the name.
    const double tight = pageWidth - 53.5 * b;
    const struct
    {
        const char *name;
        QList<ReportColumn> cols;
        QList<int> chars;
        QList<double> x;  // every column's left edge after the layout
        QList<int> rules; // every column's rule
    } cases[] = {
        {"a whole code pushes the column after it",
         {{1000, "Kod", 10, 0}, {2200, "Tarih", 10, 0}},
         {15, 0},
         {1000, 1000 + 15 * b + b},
         {15, 10}},
        {"a widened figure takes the code before it left",
         {{500, "No", 5, 0}, {1700, "Kod", 10, 0}, {2900, "Tutar", 10, 10}},
         {0, 0, 12},
         {500, 2900 + 10 * b - 12 * b - b - 10 * b, 2900 + 10 * b - 12 * b},
         {5, 10, 12}},
        {"never left of the first column: the figure gives way right",
         {{1000, "Kod", 10, 0}, {2300, "Tutar", 10, 10}},
         {0, 12},
         {1000, 1000 + 10 * b + b},
         {10, 12}},
        {"a name keeps its room: the widened figure moves right, where the line has room",
         {{500, "Kod", 10, 0}, {1700, "Adı", 30, 0, cut}, {4000, "Tutar", 15, 15}},
         {0, 40, 17},
         {500, 1700, 1700 + 31 * b},
         {10, 30, 17}},
        {"at the page's edge the name is cut a blank before the widened figure",
         {{500, "Kod", 10, 0}, {6500, "Adı", 30, 0, cut}, {pageWidth - 15 * b, "Tutar", 15, 15}},
         {0, 40, 17},
         {500, 6500, pageWidth - 17 * b},
         {10, int((pageWidth - 17 * b - b - 6500) / b), 17}},
        {"the figures move right as far as the page's edge, the name cut a blank before them",
         {{500, "Kod", 10, 0}, {6500, "Adı", 30, 0, cut}, {pageWidth - 16 * b, "Tutar", 15, 15}},
         {0, 40, 20},
         {500, 6500, pageWidth - 20 * b},
         {10, int((pageWidth - 20 * b - b - 6500) / b), 20}},
        {"a figure between two names: both move right, where the line has room",
         {{500, "Adı", 20, 0, cut}, {2900, "Tutar", 10, 10}, {4200, "Not", 20, 0, cut}},
         {30, 14, 30},
         {500, 500 + 21 * b, 4200 + (500 + 21 * b - (2900 + 10 * b - 14 * b))},
         {20, 14, 20}},
        {"a last name that needs its room to the page's edge: the first name is cut",
         {{500, "Adı", 20, 0, cut}, {2900, "Tutar", 10, 10}, {pageWidth - 21 * b, "Not", 20, 0, cut}},
         {30, 14, 30},
         {500, 2900 + 10 * b - 14 * b, pageWidth - 21 * b},
         {int((2900 + 10 * b - 14 * b - b - 500) / b), 14, 20}},
        {"past the page's width a figure moves left into the room before it, the name keeping its own",
         {{250, "Açıklama", 27, 0, cut}, {6000, "Kod", 10, 0}, {9580, "Fiyat", 15, 15}},
         {30, 15, 15},
         {250, 6000, pageWidth - 15 * b},
         {27, 15, 15}},
        {"past the page's width with no room between the columns the name gives the room back",
         {{tight, "Açıklama", 27, 0, cut}, {tight + 28 * b, "Kod", 10, 0}, {tight + 39 * b, "Fiyat", 15, 15}},
         {30, 10, 15},
         {tight, tight + 27.5 * b, pageWidth - 15 * b},
         {26, 10, 15}},
        {"a name that keeps its room takes the widened figure after it right",
         {{500, "Kod", 10, 0}, {1700, "Adı", 30, 0, kept}, {4000, "Tutar", 15, 15}},
         {0, 0, 17},
         {500, 1700, 1700 + 31 * b},
         {10, 30, 17}},
        {"a name that keeps its room asks for a word with a digit at its end",
         {{500, "Kod", 10, 0}, {1700, "Adı", 30, 0, kept}, {4000, "Tutar", 15, 15}},
         {0, 33, 15},
         {500, 1700, 1700 + 34 * b},
         {10, 33, 15}},
        {"a last column to the page's edge keeps its place where the figures fit, its rule the room to the edge",
         {{500, "Kod", 10, 0}, {1700, "Adı", 30, 0, cut}, {5200, "Tutar", 10, 10}, {6400, "Not", 50, 0, toEdge}},
         {0, 40, 10, 0},
         {500, 1700, 5200, 6400},
         {10, 30, 10, int(std::floor((pageWidth - 6400) / b))}},
        // The same line with a last column of cut texts leaves the name less: that column asks for
        // its 40 characters.
        {"a last column to the page's edge yields its room: the name keeps its own, the figure moves right",
         {{500, "Kod", 10, 0}, {1700, "Adı", 30, 0, cut}, {4000, "Tutar", 15, 15}, {6000, "Not", 40, 0, toEdge}},
         {0, 40, 17, 0},
         {500, 1700, 1700 + 31 * b, 6000 + (1700 + 31 * b) - (4000 - 2 * b)},
         {10, 30, 17, std::min(40, int(std::floor((pageWidth - 6000 - (1700 + 31 * b) + (4000 - 2 * b)) / b)))}},
        {"a last column to the page's edge with no room left: the name is cut a blank before the figure",
         {{500, "Kod", 10, 0},
          {6500, "Adı", 30, 0, cut},
          {pageWidth - 27 * b, "Tutar", 15, 15},
          {pageWidth - 11 * b, "Not", 10, 0, toEdge}},
         {0, 40, 20, 0},
         {500, 6500, pageWidth - 21 * b, pageWidth},
         {10, int((pageWidth - 22 * b - 6500) / b), 20, 0}},
        // The description asks for its 30, the name after it has 37 of its 40, and the line two
        // characters to spare: they go to the name's design, none to the description's longer text.
        {"a text asks for more than its design only once every text of its line has its design's rule",
         {{pageWidth - 94 * b, "Açıklama", 27, 0, kept},
          {pageWidth - 66 * b, "Kod", 10, 0},
          {pageWidth - 55 * b, "Adı", 40, 0, cut},
          {pageWidth - 17 * b, "Fiyat", 15, 15}},
         {30, 10, 0, 15},
         {pageWidth - 94 * b, pageWidth - 66 * b, pageWidth - 55 * b, pageWidth - 15 * b},
         {27, 10, 39, 15}},
        {"a name that keeps its room moves nothing past the page's width",
         {{250, "Açıklama", 27, 0, kept}, {6000, "Kod", 10, 0}, {9580, "Fiyat", 15, 15}},
         {30, 15, 15},
         {250, 6000, pageWidth - 15 * b},
         {30, 15, 15}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ReportColumn> out = page.laidOut(c.cols, c.chars);
        ASSERT_EQ(out.size(), c.x.size());
        for (qsizetype i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x, c.x[i], 0.5) << i;
            EXPECT_EQ(out[i].rule, c.rules[i]) << i;
        }
    }
}

// A last column moved right to make room for the texts before it keeps what is left to the
// page's edge: its heading, rule and texts end there, cut as every printed text is.
TEST(ReportPage, AColumnToThePageEdgePrintsItsHeadingRuleAndTextsNoFurther)
{
    PrintRecorder rec;
    const ReportPageLayout l = layout(10, true);
    ReportPage page(rec, l, {}, {});
    const double b = printTextWidth(QStringLiteral("Courier New Tur"), 9, QStringLiteral(" "));
    const double edge = commonPrintableSize(l.setup).width();
    const QList<ReportColumn> cols =
        page.laidOut({{edge - 13.5 * b, QStringLiteral("Fatura Açıklaması"), 30, 0, ColumnText::ToEdge}}, {0});
    ASSERT_EQ(cols[0].rule, 13);
    page.begin();
    page.headings(cols, 950);
    page.rules(cols, 1150);
    page.cell(cols[0], 1350, QStringLiteral("Fatura notu 2026/12 tarihli"));
    page.finish();
    const QList<PrintedItem> &items = rec.documents().at(0).pages.at(0);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, QStringLiteral("Fatura")); // its words that end at the edge
    EXPECT_EQ(items[1].text, QString(13, u'-'));
    EXPECT_EQ(items[2].text, QStringLiteral("Fatura notu")); // no part of the date
    for (const PrintedItem &i : items)
        EXPECT_LE(i.x + i.width, edge + 0.5) << i.text.toStdString();
}

// "Sayfa:" stood mid-line on a landscape page, where a portrait design had put it: on a
// landscape page the page number ends at the right edge of the printable area, and the text
// before it is cut a blank before it; on a portrait page it keeps the design's place.
TEST(ReportPage, OnALandscapePageThePageNumberStandsAtTheRightEdge)
{
    for (const PageOrientation orientation : {PageOrientation::Portrait, PageOrientation::Landscape}) {
        PrintRecorder rec;
        ReportPageLayout l = layout(10, true);
        l.setup.orientation = orientation;
        ReportPage page(rec, l, [](ReportPage &p) {
            const QString number = QStringLiteral("Sayfa:  %1").arg(p.page());
            p.textBefore(300, p.pageNumberX(9500, number), 450, QString(200, u'A'));
            p.pageNumber(9500, 450, number);
        }, {});
        page.begin();
        page.finish();
        const PrintedItem *number = rec.findText(QStringLiteral("Sayfa:  1"));
        ASSERT_NE(number, nullptr);
        const PrintedItem *before = nullptr;
        for (const PrintedItem &i : rec.documents().at(0).pages.at(0))
            if (i.text.startsWith(u'A'))
                before = &i;
        ASSERT_NE(before, nullptr);
        if (orientation == PageOrientation::Portrait)
            EXPECT_EQ(number->x, 9500);
        else
            EXPECT_NEAR(number->x + number->width, commonPrintableSize(l.setup).width(), 0.5);
        EXPECT_LE(before->x + before->width + rec.textWidth(QStringLiteral(" ")), number->x + 0.5);
    }
}

// A text longer than its line goes on at a blank on the lines below and loses no word; only a
// word longer than the whole line is broken inside it, and nothing is left of it.
TEST(PrintCut, AWrappedTextLosesNoWord)
{
    PrintRecorder rec;
    rec.setFont(QStringLiteral("Courier New Tur"), 9);
    const double letter = rec.textWidth(QStringLiteral("X"));
    const struct
    {
        const char *text;
        int room;
        QStringList lines;
    } cases[] = {
        {"Şubat Ödemesi Güncel Hesap", 14, {"Şubat Ödemesi", "Güncel Hesap"}},
        {"Şubat Ödemesi Güncel Hesap", 26, {"Şubat Ödemesi Güncel Hesap"}},
        {"Genel Açıklama: 1234567890123 Nolu", 10, {"Genel", "Açıklama:", "1234567890", "123 Nolu"}},
        {"  ", 10, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wrappedText(rec, QString::fromUtf8(c.text), c.room * letter), c.lines) << c.text << " " << c.room;
}
