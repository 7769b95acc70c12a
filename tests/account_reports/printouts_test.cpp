// The printouts through the recorder: pages and documents, totals under the last line, page
// breaks by the sort key with page numbers running on, amounts printed whole, cut texts.
#include "reportsfixture.h"

#include "common/pdftools.h"
#include "common/widerows.h"
#include "platform/printfonts.h"
#include "platform/qtprinter.h"

#include <QTemporaryDir>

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
        const char *code;
        QDate last;
        PageOrientation orientation;
        int linesPerPage;
        double lastTotalsY; // "TOPLAM" of the last document
        QString lastDebit;
    };
    // Amounts of up to ten characters (account Q): portrait pages of 65 lines; 65 rows: a full
    // page, then a document with only the header and the totals at line 0. A million among them
    // (account P) beside a description of 30 characters whose words fill its 25 would leave it
    // less than those words on a portrait page: landscape pages of 45 lines. The sums run on,
    // whole.
    const Case cases[] = {
        {"Q", QDate(2002, 12, 30), PageOrientation::Portrait, 65, 1550, QStringLiteral("65.00")},
        {"Q", QDate(2002, 12, 31), PageOrientation::Portrait, 65, 1750, QStringLiteral("66.00")},
        {"P", QDate(2001, 12, 30), PageOrientation::Landscape, 45, 19 * 200 + 1750, QStringLiteral("1,000,064.00")},
        {"P", QDate(2001, 12, 31), PageOrientation::Landscape, 45, 20 * 200 + 1750, QStringLiteral("1,000,065.00")},
    };
    Transaction tx(db());
    for (int i = 0; i < 66; ++i)
        movement(QStringLiteral("Q"), "TH", QStringLiteral("Q%1").arg(1000 + i),
                 i < 65 ? QDate(2002, 2, 2) : QDate(2002, 12, 31), 1, 0, QStringLiteral("Satır"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastDebit.toStdString());
        recorder.clear();
        const QString code = QString::fromLatin1(c.code);
        const RangeCriteria r = range(code, code, QDate(c.last.year(), 1, 1), c.last);
        ASSERT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, header()));
        ASSERT_EQ(recorder.jobCount(), 2);
        const PrintedDocument &first = recorder.documents().at(0);
        EXPECT_EQ(printedText(first, QStringLiteral("TOPLAM"))->y, (c.linesPerPage - 1) * 200 + 1750);
        const PrintedDocument &last = recorder.documents().last();
        EXPECT_EQ(first.setup.orientation, c.orientation);
        EXPECT_EQ(last.setup.orientation, c.orientation);
        EXPECT_NE(printedText(last, QStringLiteral("Sayfa:  2")), nullptr);
        EXPECT_EQ(printedText(last, QStringLiteral("TOPLAM"))->y, c.lastTotalsY);
        EXPECT_NE(printedText(last, c.lastDebit), nullptr);
    }
    tx.rollback();
    // The million is printed whole, right-aligned on its column's edge; the description keeps
    // its whole text, a blank or more before it.
    const PrintedItem *million = recorder.findText(QStringLiteral("1,000,000.00"));
    ASSERT_NE(million, nullptr);
    const PrintedItem *description = printedAt(recorder.documents().at(0), 4601, million->y);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text, QStringLiteral("Yirmi beş harften uzunluk notu"));
    EXPECT_LE(description->x + description->width + 108, million->x);
}

TEST_F(MovementPrintTest, PageBreakByDateRunsThePageNumbersOn)
{
    const RangeCriteria r = range(QStringLiteral("P"), QStringLiteral("P"), QDate(2001, 1, 1), QDate(2001, 12, 31));
    ASSERT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, true, header()));
    // 2 rows of 1 February (a million among them: landscape pages of 45 lines), 63 of 2
    // February (a full page, then 18 rows), 1 of 31 December: four documents, pages 1 to 4.
    ASSERT_EQ(recorder.jobCount(), 4);
    for (int p = 0; p < 4; ++p)
        EXPECT_NE(printedText(recorder.documents().at(p), QStringLiteral("Sayfa:  %1").arg(p + 1)), nullptr);
    // Each group's totals are its own, running on over the group's full page.
    EXPECT_NE(printedText(recorder.documents().at(1), QStringLiteral("45.00")), nullptr);
    EXPECT_NE(printedText(recorder.documents().at(2), QStringLiteral("63.00")), nullptr);
    EXPECT_EQ(countText(recorder.documents().at(3), QStringLiteral("1.00")), 4); // debit, bak, total, balance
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

// Beside ten-digit totals the name's rule held 19 characters of its 25 ("ÖZGÜR ÇAĞDAŞ MAKİNA" under
// 19 "-"): the totals took its room on the portrait page. Totals so wide that they would leave the
// name less than the portrait page gives it beside figures that fit turn the page landscape: 41
// lines a page (the portrait page's 60 in the proportion of the two pages' heights), the amounts
// keeping their places from the page's right edge, the page number ending where they end, the
// name its 25 characters. Ordinary totals print the portrait page as before, the name in the 23
// characters that the code's 10 leave it there.
TEST_F(StatusPrintTest, TenDigitTotalsTurnThePageLandscapeRatherThanShortenTheName)
{
    const QString name = QStringLiteral("Ankara Yapı Market Şubesi"); // 25 characters
    const struct
    {
        const char *what;
        double first; // the first account's debit
        PageOrientation orientation;
        int firstPageLines;
        int rule;        // the name's
        QString printed; // the first account's name
    } cases[] = {
        {"ordinary totals", 150.5, PageOrientation::Portrait, 42, 23, QStringLiteral("Ankara Yapı Market")},
        {"ten-digit totals", 1234567890.12, PageOrientation::Landscape, 41, 25, name},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction cards(db());
        for (int i = 0; i < 42; ++i)
            account(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), i == 0 ? name : QStringLiteral("Hesap %1").arg(i),
                    "2", i == 0 ? c.first : 150.0 + i, 0, QStringLiteral("TG"));
        StatusCriteria group;
        group.formMode = 1;
        group.byGroup = true;
        group.group = {QStringLiteral("TG"), QStringLiteral("gr1")};
        recorder.clear();
        ASSERT_TRUE(genelyaz(recorder, db(), statusQuery(group), 1, BalanceOption::All, QDate(2026, 12, 14)));
        cards.rollback();
        ASSERT_EQ(recorder.jobCount(), c.firstPageLines == 42 ? 1 : 2);
        const PrintedDocument &d = recorder.documents().at(0);
        EXPECT_EQ(d.setup.orientation, c.orientation);
        EXPECT_EQ(recorder.documents().last().setup.orientation, c.orientation);
        static const QRegularExpression code(QStringLiteral("^T\\d\\d$"));
        int lines = 0;
        for (const PrintedItem &i : d.pages.at(0))
            lines += code.match(i.text).hasMatch();
        EXPECT_EQ(lines, c.firstPageLines);
        const PrintedItem *rule = printedAt(d, 1701, 1100);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->text, QString(c.rule, u'-'));
        const PrintedItem *first = printedAt(d, 1701, 1300);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text, c.printed);
        // The name and its rule end a blank before the debit column's rule; the debit whole.
        const PrintedItem *debitRule = nullptr;
        for (const PrintedItem &i : d.pages.at(0))
            if (i.y == 1100 && i.x > 1701 && (!debitRule || i.x < debitRule->x))
                debitRule = &i;
        ASSERT_NE(debitRule, nullptr);
        const double blank = recorder.textWidth(QStringLiteral(" "));
        EXPECT_LE(rule->x + rule->width + blank, debitRule->x + 0.5);
        EXPECT_LE(first->x + first->width + blank, debitRule->x + 0.5);
        EXPECT_NE(printedText(d, c.first == 150.5 ? QStringLiteral("150.50") : QStringLiteral("1,234,567,890.12")), nullptr);
        const PrintedItem *number = printedText(d, QStringLiteral("Sayfa : 1"));
        ASSERT_NE(number, nullptr);
        if (c.orientation == PageOrientation::Portrait) {
            EXPECT_EQ(number->x, 9250);
        } else {
            // At the right end of the report's columns, where its rules end, within the frame.
            double rulesEnd = 0;
            for (const PrintedItem &i : d.pages.at(0))
                if (i.kind == PrintedItem::Kind::Text && i.text.startsWith(QStringLiteral("---")))
                    rulesEnd = std::max(rulesEnd, i.x + i.width);
            EXPECT_NEAR(number->x + number->width, rulesEnd, 0.5);
            EXPECT_LE(number->x + number->width, commonPrintableSize(d.setup).width() + 0.5);
        }
    }
}

// Beside ten-digit totals the landscape status page printed "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE
// TİCARET L3" as "ÖZGÜR ÇAĞDAŞ MAKİNA", with 38 to 40 blanks before "Toplam Borç": the name was
// still cut to its 25 characters, and L3 could not be told from L7. On the landscape page the
// name has the room up to the debit column, as much as its longest name needs: every name
// prints whole, the same on every line, a blank before the figures. Beside everyday totals the
// portrait page keeps its layout, the name cut at a whole word before the debit column. Read
// back from the PDF.
TEST_F(StatusPrintTest, AFortyCharacterNamePrintsWholeOnTheLandscapeStatusPage)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString l3 = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L3");
    const QString l7 = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L7");
    ASSERT_EQ(l3.size(), 40);
    const struct
    {
        const char *what;
        double debit; // of each of the two accounts
        bool landscape;
        QString printed; // what a line prints of either name
    } cases[] = {
        {"ten-digit totals", 1234567890.12, true, QString()},
        {"everyday totals", 1500, false, QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction tx(db());
        account(QStringLiteral("M003"), l3, "2", c.debit, 250, QStringLiteral("LG"));
        account(QStringLiteral("M007"), l7, "2", c.debit, 250, QStringLiteral("LG"));
        StatusCriteria group;
        group.formMode = 1;
        group.byGroup = true;
        group.group = {QStringLiteral("LG"), QStringLiteral("gr1")};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mgenrap.pdf"));
        QtPrintSurface pdf(PrintTarget::pdfFile(path));
        ASSERT_TRUE(genelyaz(pdf, db(), statusQuery(group), 1, BalanceOption::All, QDate(2026, 12, 14)));
        tx.rollback();
        keepPrintout(path, QStringLiteral("mgenrap, %1.pdf").arg(QString::fromUtf8(c.what)));

        const PdfText text = readPdf(path);
        const QString layout = pdfLayoutText(path);
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_EQ(text.pages[0].width() > text.pages[0].height(), c.landscape) << layout.toStdString();
        EXPECT_TRUE(text.crowded(kMostOfABlank).isEmpty()) << text.crowded(kMostOfABlank).join(u'\n').toStdString();
        const QString debit = formatAmount(c.debit), balance = formatAmount(c.debit - 250);
        for (const auto &[code, name] : {std::pair{QStringLiteral("M003"), l3}, {QStringLiteral("M007"), l7}}) {
            // The account's line: its code, its name as printed, a blank or more, its figures whole.
            const QString printed = c.printed.isEmpty() ? name : c.printed;
            const QRegularExpression line(QStringLiteral("^\\s*%1 +%2 +%3 +250\\.00 +%4\\s*$")
                                              .arg(code, QRegularExpression::escape(printed),
                                                   QRegularExpression::escape(debit), QRegularExpression::escape(balance)),
                                          QRegularExpression::MultilineOption);
            EXPECT_TRUE(line.match(layout).hasMatch()) << layout.toStdString();
        }
    }
}

// The "Borç Bakiye" total of a list without a debit balance printed "0" among figures printed
// with two decimals. A total of nothing prints as the column's lines print a zero, "0.00", on
// paper too; a total that is not zero keeps its shortest text.
TEST_F(StatusPrintTest, AZeroTotalPrintsWithTheColumnsDecimalsNotAsABareZero)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    Transaction cards(db());
    account(QStringLiteral("Z1"), QStringLiteral("Alacaklı Bir"), "1", 0, 1234.5, QStringLiteral("ZG"));
    account(QStringLiteral("Z2"), QStringLiteral("Alacaklı İki"), "1", 100, 250.25, QStringLiteral("ZG"));
    StatusCriteria group;
    group.formMode = 2;
    group.byGroup = true;
    group.group = {QStringLiteral("ZG"), QStringLiteral("gr1")};
    const auto print = [&](PrintSurface &s) {
        return genelyaz(s, db(), statusQuery(group), 2, BalanceOption::All, QDate(2026, 12, 14));
    };
    ASSERT_TRUE(print(recorder));
    EXPECT_EQ(lowestLineTexts(recorder.documents().last().pages.last()),
              (QStringList{"100", "1,484.75", "0.00", "1,384.75"}));

    // On paper: the totals line as pdftotext lays it out.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("durum.pdf"));
    {
        QtPrintSurface surface(PrintTarget::pdfFile(pdf));
        ASSERT_TRUE(print(surface));
    }
    const QString text = runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    static const QRegularExpression totalsLine(QStringLiteral("^\\s+100\\s+1,484\\.75\\s+0\\.00\\s+1,384\\.75\\s*$"),
                                               QRegularExpression::MultilineOption);
    EXPECT_TRUE(totalsLine.match(text).hasMatch()) << text.toStdString();
    cards.rollback();
}

// An account whose debits a + b, summed in floating point, equal its credit of a + b as decimals
// printed "0.00" under "Borç Bakiye" (or "Alacak Bakiye") beside two equal totals. A closed
// account prints blanks in both balance columns, and adds to neither balance total.
TEST_F(StatusPrintTest, AClosedAccountPrintsBlankBalancesWhateverItsFloatingSums)
{
    Transaction cards(db());
    const auto pairs = centPairs(300);
    for (size_t i = 0; i < pairs.size(); ++i)
        floatingSumAccount(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), "1", pairs[i], 0);
    StatusCriteria closed;
    closed.formMode = 2;
    closed.option = BalanceOption::Closed;
    ASSERT_TRUE(genelyaz(recorder, db(), statusQuery(closed), 2, BalanceOption::Closed, QDate(2026, 12, 14)));
    static const QRegularExpression code(QStringLiteral("^K\\d{3}$"));
    int lines = 0;
    for (const PrintedDocument &d : recorder.documents())
        for (const auto &page : d.pages)
            for (const PrintedItem &c : page) {
                if (!code.match(c.text).hasMatch())
                    continue;
                ++lines;
                QStringList line; // code, name, debit, credit: nothing under the balances
                for (const PrintedItem &i : page)
                    if (i.kind == PrintedItem::Kind::Text && i.y == c.y)
                        line << i.text.trimmed();
                ASSERT_EQ(line.size(), 4) << line.join(u'|').toStdString();
                EXPECT_EQ(line[2], line[3]) << line.join(u'|').toStdString();
            }
    EXPECT_EQ(lines, 300);
    const QStringList totals = lowestLineTexts(recorder.documents().last().pages.last());
    ASSERT_EQ(totals.size(), 4);
    EXPECT_EQ(totals[0], totals[1]);
    EXPECT_EQ(totals.mid(2), (QStringList{"0.00", "0.00"}));
    cards.rollback();
}

class DetailPrintTest : public ReportsTest
{
protected:
    // A line of the sales invoice `eno`, without discounts.
    static void invoiceLine(int ref, const QString &eno, const QString &stkod, double adet, double fiy, double tut)
    {
        row(QStringLiteral("sathar"), {{"ref", ref}, {"eno", eno}, {"Stkod", stkod}, {"adet", adet}, {"fiy", fiy},
                                       {"tut", tut}, {"isk1", 0}, {"isk2", 0}, {"isk3", 0}});
    }
    // The report with invoice details of account "Q" over 2002, printed on the recorder.
    void printAccountQ()
    {
        DetailCriteria c;
        c.range = range(QStringLiteral("Q"), QStringLiteral("Q"), QDate(2002, 1, 1), QDate(2002, 12, 31));
        c.invoiceDetails = true;
        ASSERT_TRUE(detayyaz(recorder, &db(), detaylistele(db(), c), {"01.01.2002", "31.12.2002", "Q", "", "Q", ""}));
    }
};

// A landscape A4 page holds 44 lines, so that the totals block under the last one (its rules,
// the three totals lines, and the dashes a line heading may still print) ends on the printable
// area: at 46 lines the general total was printed below it.
TEST_F(DetailPrintTest, FullPageKeepsItsTotalsOnThePaperInOneLandscapeDocument)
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
    // Page 1: 44 lines, then the totals block one step under the 44th.
    const PrintedItem *first = nullptr;
    for (const PrintedItem &i : d.pages[0])
        if (i.text == QStringLiteral(" Dönemsel Toplam:"))
            first = &i;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 43 * 200 + 1950);
    EXPECT_LE(first->y + 400 + recorder.textHeight(), commonPrintableSize(d.setup).height()); // the general total
    // Page 2 starts at Y 1350 with the 45th movement.
    bool at1350 = false;
    for (const PrintedItem &i : d.pages[1])
        at1350 |= i.y == 1350 && i.text == QStringLiteral("E1044");
    EXPECT_TRUE(at1350);
    EXPECT_NE(recorder.findText(QStringLiteral("1,000,000.00")), nullptr);
    EXPECT_NE(recorder.findText(QStringLiteral("1,000,065.00")), nullptr); // summed from the values
}

// A page that began inside an invoice's lines began with its stock lines alone: neither the
// invoice's row nor the line headings told whose lines they were and what their figures are.
// Such a page now begins with the invoice's date, number and account, marked "(Devamı)", and
// the line headings with their rules; the invoice's amount is not printed or summed again.
// Forty movements, then an invoice of ten lines: its row, headings and first line end page 1.
TEST_F(DetailPrintTest, APageBeginningInsideAnInvoicesLinesRepeatsTheLineHeadingsAndTheInvoiceNumber)
{
    Transaction tx(db());
    const QDate day(2002, 3, 1);
    for (int i = 0; i < 40; ++i)
        movement(QStringLiteral("Q"), "TH", QStringLiteral("E%1").arg(2000 + i), day, 1, 0);
    movement(QStringLiteral("Q"), "SF", QStringLiteral("S200001"), day.addDays(1), 1000, 0);
    row(QStringLiteral("satis"), {{"eno", QStringLiteral("200001")}, {"ckod", QStringLiteral("Q")}, {"vade", QStringLiteral("30")}});
    for (int i = 0; i < 10; ++i)
        invoiceLine(500 + i, QStringLiteral("200001"), QStringLiteral("ST1"), 1.0 + i, 10, 10.0 * (1 + i));
    printAccountQ();
    tx.rollback();
    const PrintedDocument &d = recorder.documents().at(0);
    ASSERT_EQ(d.pages.size(), 2);
    const auto at = [&](int page, double y) {
        QStringList out;
        for (const PrintedItem &i : d.pages[page])
            if (i.y == y)
                out << i.text;
        return out;
    };
    // Page 1 ends with the invoice's row, the headings, their rules and its first line.
    EXPECT_TRUE(at(0, 1350 + 40 * 200).contains(QStringLiteral("S200001")));
    EXPECT_TRUE(at(0, 1350 + 41 * 200).contains(QStringLiteral("Stok Kodu")));
    EXPECT_EQ(at(0, 1350 + 43 * 200).value(2), QStringLiteral("1"));
    // Page 2: the invoice going on, then the headings and rules, then its second line.
    const QStringList first = at(1, 1350);
    EXPECT_TRUE(first.contains(QStringLiteral("S200001"))) << first.join(u'|').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("(Devamı)")));
    EXPECT_TRUE(first.contains(QStringLiteral("Q")));
    EXPECT_FALSE(first.contains(QStringLiteral("1,000.00"))); // its amount once, on page 1
    EXPECT_EQ(at(1, 1550).mid(0, 2), (QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı")}));
    EXPECT_TRUE(at(1, 1750).contains(QString(10, u'-')));
    EXPECT_EQ(at(1, 1950).value(0), QStringLiteral("ST1"));
    EXPECT_EQ(at(1, 1950).value(2), QStringLiteral("2"));
    EXPECT_EQ(countText(d, QStringLiteral("S200001")), 2);
    EXPECT_NE(printedText(d, QStringLiteral("1,040.00")), nullptr); // the period's debit, summed once
    // A page beginning with a movement repeats nothing.
    EXPECT_EQ(countText(d, QStringLiteral("(Devamı)")), 1);
}

// The detailed report's stock names printed shorter than their 25 characters though the
// landscape line has room: after a stock code of 15 characters they had 20, with wide figures
// 10, and a name whose room ended inside a word with digits lost that word ("VİDA M8x40 1000
// ADET 2026/12" printed "VİDA M8x40 1000 ADET"). The line's figures now move right for the
// name's 25 characters, and for the whole word with digits at their end.
TEST_F(DetailPrintTest, StockNamesKeepTheirTwentyFiveCharactersWhereTheLandscapeLineHasRoom)
{
    Transaction tx(db());
    const QString code = QStringLiteral("ÜRÜN-KODU-00001"), other = QStringLiteral("ÜRÜN-KODU-00002");
    const QString dated = QStringLiteral("VİDA M8x40 1000 ADET 2026/12");
    const QString letters = QStringLiteral("ÇOKUZUNBİRSTOKADIHARFLERLEYAZILMIŞ");
    row(QStringLiteral("stok"), {{"kod", code}, {"adi", dated}});
    row(QStringLiteral("stok"), {{"kod", other}, {"adi", letters}});
    movement(QStringLiteral("Q"), "SF", QStringLiteral("S200002"), QDate(2002, 4, 1), 1234567890.55, 0);
    row(QStringLiteral("satis"), {{"eno", QStringLiteral("200002")}, {"ckod", QStringLiteral("Q")}});
    invoiceLine(600, QStringLiteral("200002"), code, 999999999, 1.23, 1234567890.55);
    invoiceLine(601, QStringLiteral("200002"), other, 1, 1, 1);
    printAccountQ();
    tx.rollback();
    const PrintedDocument &d = recorder.documents().at(0);
    const PrintedItem *name = printedText(d, dated);
    ASSERT_NE(name, nullptr) << "the name with its date whole";
    // A name of one word longer than its room: at least its 25 characters.
    bool letters25 = false;
    for (const PrintedItem &i : d.pages.at(0))
        letters25 = letters25 || (i.text.startsWith(letters.left(25)) && letters.startsWith(i.text));
    EXPECT_TRUE(letters25) << "a name of letters: its 25 characters";
    // The line's quantity stands a blank or more after the name, the figures whole.
    const PrintedItem *quantity = printedText(d, QStringLiteral("999999999"));
    ASSERT_NE(quantity, nullptr);
    EXPECT_GE(quantity->x, name->x + name->width + recorder.textWidth(QStringLiteral(" ")) - 0.5);
    EXPECT_NE(printedText(d, QStringLiteral("1,234,567,890.55")), nullptr);
    EXPECT_NE(printedText(d, code), nullptr);
}

// The account name printed 15 of its 30 characters ("ÖZGÜR ÇAĞDAŞ MA") beside nine-digit
// amounts whose totals ran to ten digits: the amount columns widened left into its room, the
// landscape line being full to the page's edge. The name now keeps its 30 characters and the
// description its 25; the amount columns, the totals' labels and the invoice note move right,
// the note's heading, rule and text keeping what is left to the page's edge. Beside everyday
// amounts the description of 30 characters prints whole, the columns after it moving right by
// the room it takes, the note keeping the rest. Amounts wider than even the note's whole room
// can give leave the name less, cut a blank before them, every figure whole.
TEST_F(DetailPrintTest, ANineDigitRunNeverShortensTheAccountName)
{
    const QString code = QStringLiteral("W1"), name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L1");
    const QString description = QStringLiteral("Şubat Ödemesi Güncel Hesap Not");
    const QString note = QStringLiteral("Fatura notu otuz karakterden uzun bir metin");
    const struct
    {
        const char *what;
        double debit, credit; // the debit of two movements, the credit of a third
        bool nameWhole;
        QString printedDescription;
    } cases[] = {
        {"everyday amounts", 1234.56, 789.1, true, description},
        {"nine-digit amounts, totals of ten digits", 999999999.99, -888888888.88, true, description},
        {"amounts of seventeen digits", 12345678901234567.0, -12345678901234567.0, false,
         QStringLiteral("Şubat Ödemesi Güncel")},
    };
    const double b = printTextWidth(QStringLiteral("Courier New Tur"), 9, QStringLiteral(" "));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction tx(db());
        account(code, name, "2");
        movement(code, "SF", QStringLiteral("S300001"), QDate(2004, 1, 1), c.debit, 0, description);
        movement(code, "TH", QStringLiteral("E3002"), QDate(2004, 1, 2), c.debit, 0, description);
        movement(code, "TH", QStringLiteral("E3003"), QDate(2004, 1, 3), 0, c.credit, description);
        row(QStringLiteral("satis"), {{"eno", QStringLiteral("300001")}, {"ckod", code}, {"vade", QStringLiteral("30")},
                                      {"Ack", note}});
        DetailCriteria criteria;
        criteria.range = range(code, code, QDate(2004, 1, 1), QDate(2004, 12, 31));
        criteria.invoiceNote = true;
        recorder.clear();
        ASSERT_TRUE(detayyaz(recorder, &db(), detaylistele(db(), criteria),
                             {"01.01.2004", "31.12.2004", code, name, code, name}));
        tx.rollback();
        const PrintedDocument &d = recorder.documents().at(0);
        const double edge = commonPrintableSize(d.setup).width();
        for (const PrintedItem &i : d.pages.at(0))
            EXPECT_LE(i.x + i.width, edge + 0.5) << i.text.toStdString();
        const PrintedItem *debit = printedText(d, formatAmount(c.debit));
        const PrintedItem *total = printedText(d, formatAmount(2 * c.debit));
        const PrintedItem *credit = printedText(d, formatAmount(c.credit));
        const PrintedItem *label = printedText(d, QStringLiteral(" Dönemsel Toplam:"));
        ASSERT_TRUE(debit && total && credit && label);
        const PrintedItem *printedName = nullptr;
        for (const PrintedItem &i : d.pages.at(0))
            if (i.y == debit->y && i.x > 3300 && name.startsWith(i.text.trimmed()) && !i.text.trimmed().isEmpty())
                printedName = &i;
        const PrintedItem *printedDescription = printedAt(d, 3300, debit->y);
        ASSERT_TRUE(printedName && printedDescription);
        // Whole where the line has room for it, else its words that end within its 25
        // characters; a blank before the account code.
        EXPECT_EQ(printedDescription->text.trimmed(), c.printedDescription);
        const PrintedItem *accountCode = printedText(d, code);
        ASSERT_NE(accountCode, nullptr);
        EXPECT_LE(printedDescription->x + printedDescription->width + b, accountCode->x + 0.5);
        // The columns after the description moved right by the room it took beyond its 25.
        const double moved = printedName->x - 7350;
        EXPECT_GE(moved, 0);
        if (c.nameWhole)
            EXPECT_EQ(printedName->text.trimmed(), QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE"));
        else
            EXPECT_TRUE(name.startsWith(printedName->text.trimmed()) && printedName->text.trimmed().size() < 29)
                << printedName->text.toStdString();
        // The name, the debit, the credit and the note apart as the design sets them (the
        // amounts and the note most of a blank); the labels end before the amounts they name.
        EXPECT_LE(printedName->x + printedName->width + b, debit->x + 0.5);
        EXPECT_LE(debit->x + debit->width + 0.85 * b, credit->x);
        EXPECT_NEAR(total->x + total->width, debit->x + debit->width, 0.5);
        EXPECT_LE(label->x + label->width + b, total->x + 0.5);
        // The note's heading: the last item of the headings' line.
        const PrintedItem *heading = nullptr;
        for (const PrintedItem &i : d.pages.at(0))
            if (i.y == 950 && (!heading || i.x > heading->x))
                heading = &i;
        if (c.nameWhole) {
            ASSERT_NE(heading, nullptr);
            EXPECT_TRUE(QStringLiteral("Fatura Açıklaması").startsWith(heading->text)) << heading->text.toStdString();
            const PrintedItem *printedNote = printedAt(d, heading->x, debit->y);
            ASSERT_NE(printedNote, nullptr);
            EXPECT_EQ(printedNote->x, heading->x);
            EXPECT_TRUE(note.startsWith(printedNote->text));
            EXPECT_LE(credit->x + credit->width + 0.85 * b, printedNote->x);
        }
        if (c.debit < 1e6) {
            // The design's places, those after the description moved as far as it needed: the
            // texts from their left edges, the amounts ending ten characters after theirs, the
            // note to the page's edge, its words that end there.
            EXPECT_NEAR(moved, 3300 + 31 * b - 6150, 0.5);
            const int noteRoom = int(std::floor((edge - 13050 - moved) / b));
            for (const auto &[x, text] : std::initializer_list<std::pair<double, QString>>{
                     {300, QStringLiteral("01.01.2004")}, {1520, QStringLiteral("S300001")},
                     {2720, QStringLiteral("30")}, {6150 + moved, code}, {8750 + moved, QStringLiteral(" Dönemsel Toplam:")},
                     {13050 + moved, QStringLiteral("Fatura Açıklaması")}, {13050 + moved, QString(noteRoom, u'-')}}) {
                const PrintedItem *item = printedText(d, text);
                ASSERT_NE(item, nullptr) << text.toStdString();
                EXPECT_NEAR(item->x, x, 0.5) << text.toStdString();
            }
            EXPECT_NEAR(debit->x + debit->width, 10700 + moved + 10 * b, 0.5);
            EXPECT_NEAR(credit->x + credit->width, 11875 + moved + 10 * b, 0.5);
            EXPECT_EQ(printedAt(d, 13050 + moved, debit->y)->text, printCut(note, noteRoom));
        }
    }
}

// The invoice's note, printed to the page's edge, was cut inside a word there ("Şubat Ödemesi
// Güncel H"): it now ends with its last whole word, the next word being the one the room did not
// hold, beside everyday amounts and beside nine-digit ones that move the note right.
TEST_F(DetailPrintTest, AnInvoiceNoteCutAtThePagesEdgeEndsWithItsLastWholeWord)
{
    const QString code = QStringLiteral("W2");
    const QString note = QStringLiteral("Şubat Ödemesi Güncel Hesap Çıkışı İçin Açıklama Şubat Ödemesi Güncel Hesap");
    for (const double amount : {1234.56, 999999999.99}) {
        SCOPED_TRACE(amount);
        Transaction tx(db());
        account(code, QStringLiteral("Not Müşterisi"), "2");
        movement(code, "SF", QStringLiteral("S300002"), QDate(2004, 1, 1), amount, 0);
        movement(code, "TH", QStringLiteral("E3004"), QDate(2004, 1, 2), 0, amount);
        row(QStringLiteral("satis"), {{"eno", QStringLiteral("300002")}, {"ckod", code}, {"Ack", note}});
        DetailCriteria criteria;
        criteria.range = range(code, code, QDate(2004, 1, 1), QDate(2004, 12, 31));
        criteria.invoiceNote = true;
        recorder.clear();
        ASSERT_TRUE(detayyaz(recorder, &db(), detaylistele(db(), criteria), {"01.01.2004", "31.12.2004", code, "", code, ""}));
        tx.rollback();
        const PrintedDocument &d = recorder.documents().at(0);
        const PrintedItem *heading = nullptr; // the note's: the last item of the headings' line
        for (const PrintedItem &i : d.pages.at(0))
            if (i.y == 950 && (!heading || i.x > heading->x))
                heading = &i;
        ASSERT_NE(heading, nullptr);
        const PrintedItem *invoice = printedText(d, QStringLiteral("S300002"));
        ASSERT_NE(invoice, nullptr);
        const PrintedItem *printed = printedAt(d, heading->x, invoice->y);
        ASSERT_NE(printed, nullptr);
        const QString shown = printed->text;
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_LT(shown.size(), note.size());
        EXPECT_TRUE(note.startsWith(shown) && note.at(shown.size()) == u' ') << shown.toStdString();
        const qsizetype nextEnd = note.indexOf(u' ', shown.size() + 1);
        const QString withNextWord = note.left(nextEnd < 0 ? note.size() : nextEnd);
        EXPECT_GT(printed->x + printTextWidth(QStringLiteral("Courier New Tur"), 9, withNextWord),
                  commonPrintableSize(d.setup).width())
            << shown.toStdString();
    }
}

namespace {

const QString kWideCode = QStringLiteral("Z123456789");
const QString kWideName = QStringLiteral("ÇOK UZUN ADLI MÜŞTERİ TİCARET ŞİRKETİ 40");

RangePrintHeader wideHeader()
{
    return {kWideCode, kWideName, kWideCode, kWideName, QStringLiteral("01.01.2003"), QStringLiteral("31.12.2003")};
}

} // namespace

class WideMovementPrintTest : public ReportsTest
{
protected:
    // The movements of one account with the widest amounts a line can hold: nine digits with
    // a minus sign, the balance of the reported fault (credit 117,745.85 beside a balance of
    // -117,745.85), descriptions at their field's full width.
    static void wideMovements(const QString &code)
    {
        struct Line
        {
            int day;
            double brc, alc, bak;
        };
        const Line lines[] = {{1, 0, 117745.85, -117745.85},
                              {2, -987654321.09, 0, -123456789.12},
                              {3, 0, 999999999.99, -999999999.99},
                              {4, 987654321.09, 999999999.99, -987654321.09}};
        int ref = 900000;
        for (const Line &l : lines)
            row(QStringLiteral("carihar"),
                {{"ref", ++ref}, {"eno", QStringLiteral("EVRAK%1").arg(l.day, 5, 10, QLatin1Char('0'))},
                 {"tar", dateSerial(QDate(2003, 1, l.day))}, {"ckod", code}, {"tip", QStringLiteral("TH")},
                 {"ack", QStringLiteral("Otuz harflik uzun açıklama %1").arg(l.day, 3, 10, QLatin1Char('0'))},
                 {"brc", l.brc}, {"alc", l.alc}, {"bak", l.bak}});
    }
};

// The reported fault: a negative balance printed "117,745.85-117,745.85", its sign run into
// the credit before it. Read back from the PDF, each amount of nine digits with its sign is a
// word of its own, the credit and the balance of the fault stand apart, and no text of the
// page covers another (header names at their full 40 characters included).
TEST_F(WideMovementPrintTest, NegativeBalanceNeverRunsIntoTheCreditColumn)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    ASSERT_EQ(kWideName.size(), 40);
    Transaction tx(db());
    wideMovements(kWideCode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carhar.pdf"));
    QtPrintSurface pdf(PrintTarget::pdfFile(path));
    const RangeCriteria r = range(kWideCode, kWideCode, QDate(2003, 1, 1), QDate(2003, 12, 31));
    ASSERT_TRUE(hareketyaz(pdf, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, wideHeader()));
    tx.rollback();

    const PdfText text = readPdf(path);
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_TRUE(text.crowded(kMostOfABlank).isEmpty()) << text.crowded(kMostOfABlank).join(u'\n').toStdString();
    for (const char *word : {"117,745.85", "-117,745.85", "-987,654,321.09", "-123,456,789.12", "-999,999,999.99",
                             "987,654,321.09", "999,999,999.99", "TOPLAM", "BAKİYE", "Sayfa:", "Bakiye"})
        EXPECT_NE(text.find(QString::fromUtf8(word)), nullptr) << word;
    // The fault's line: the credit, then the balance, a blank apart, the balance whole.
    const PdfWord *credit = text.find(QStringLiteral("117,745.85"));
    const PdfWord *balance = text.find(QStringLiteral("-117,745.85"));
    ASSERT_TRUE(credit && balance);
    EXPECT_NEAR(credit->yMin, balance->yMin, 0.1);
    EXPECT_GT(balance->xMin - credit->xMax, kMostOfABlank);
    // Everything on the printable width of the page.
    for (const PdfWord &w : text.words)
        EXPECT_LT(w.xMax, text.pages[0].width() - 18) << w.text.toStdString();
}

// One amount of ten integer digits shrank the description to 7 characters ("100000005 Nolu
// Faturamız" printed "1000000"), later to 13 ("100000005 Nol"): the description now prints on
// the portrait page only where the room the amounts leave holds what it prints beside everyday
// amounts (a collection whole), and else the run prints landscape, where it prints whole.
TEST_F(WideMovementPrintTest, ATenDigitAmountTurnsThePageRatherThanShortenADescription)
{
    const QString collection = QStringLiteral("Tahsilat ->1003->15.09.2026");
    const struct
    {
        const char *what;
        QString description; // of the first line
        double credit;       // of the second line
        QString second;      // the second line's description
        PageOrientation orientation;
        QString printed;
    } cases[] = {
        {"short descriptions beside ten-digit debit and balance", QStringLiteral("Satış Faturası"), 0,
         QStringLiteral("Kasa Tahsilatı"), PageOrientation::Portrait, QStringLiteral("Satış Faturası")},
        {"a collection beside ten-digit debit and balance", QStringLiteral("Satış Faturası"), 0, collection,
         PageOrientation::Landscape, QStringLiteral("Satış Faturası")},
        {"a document's number and words beside them", QStringLiteral("100000005 Nolu Faturamız"), 0, collection,
         PageOrientation::Landscape, QStringLiteral("100000005 Nolu Faturamız")},
        {"ten digits in every amount column", QStringLiteral("100000005 Nolu Faturamız"), 1234567890, collection,
         PageOrientation::Landscape, QStringLiteral("100000005 Nolu Faturamız")},
    };
    for (const auto &c : cases) {
        Transaction tx(db());
        row(QStringLiteral("carihar"), {{"ref", 900001}, {"eno", QStringLiteral("S100000005")}, {"tar", dateSerial(QDate(2003, 1, 1))},
                                        {"ckod", kWideCode}, {"tip", QStringLiteral("SF")},
                                        {"ack", c.description}, {"brc", 1234567890.0},
                                        {"alc", 0.0}, {"bak", 1234567890.0}});
        row(QStringLiteral("carihar"), {{"ref", 900002}, {"eno", QStringLiteral("T1003")}, {"tar", dateSerial(QDate(2003, 1, 2))},
                                        {"ckod", kWideCode}, {"tip", QStringLiteral("TH")},
                                        {"ack", c.second}, {"brc", 0.0},
                                        {"alc", c.credit}, {"bak", 1234567890.0 - c.credit}});
        recorder.clear();
        const RangeCriteria r = range(kWideCode, kWideCode, QDate(2003, 1, 1), QDate(2003, 12, 31));
        ASSERT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, wideHeader()));
        tx.rollback();
        const PrintedDocument &d = recorder.documents().at(0);
        EXPECT_EQ(d.setup.orientation, c.orientation) << c.what;
        // "Sayfa:" at its place on the portrait page, at the right edge of the landscape one's
        // columns.
        const PrintedItem *number = printedText(d, QStringLiteral("Sayfa:  1"));
        ASSERT_NE(number, nullptr) << c.what;
        if (c.orientation == PageOrientation::Portrait) {
            EXPECT_EQ(number->x, 9500) << c.what;
        } else {
            // At the right end of the report's columns, where its rules end, within the frame.
            double rulesEnd = 0;
            for (const PrintedItem &i : d.pages.at(0))
                if (i.kind == PrintedItem::Kind::Text && i.text.startsWith(QStringLiteral("---")))
                    rulesEnd = std::max(rulesEnd, i.x + i.width);
            EXPECT_NEAR(number->x + number->width, rulesEnd, 0.5) << c.what;
            EXPECT_LE(number->x + number->width, commonPrintableSize(d.setup).width() + 0.5) << c.what;
        }
        const PrintedItem *debit = printedText(d, QStringLiteral("1,234,567,890.00"));
        ASSERT_NE(debit, nullptr) << c.what;
        const PrintedItem *description = printedAt(d, 4601, debit->y);
        ASSERT_NE(description, nullptr) << c.what;
        EXPECT_EQ(description->text, c.printed) << c.what;
        EXPECT_LE(description->x + description->width + 108, debit->x) << c.what;
        // The second line's description whole in the description's room, its rule: a collection's
        // note number and due date, past its 25 characters, turn the page beside these figures.
        // Never across the debit column's rule, whatever its line's figures leave.
        const PrintedItem *second = printedAt(d, 4601, debit->y + 200);
        ASSERT_NE(second, nullptr) << c.what;
        EXPECT_EQ(second->text, c.second) << c.what;
        EXPECT_LE(second->x + second->width + 108, debit->x + 0.5) << c.what;
    }
}

// A note's collection printed "Tahsilat" alone on the customer's portrait statement beside a
// sale of 1,500.00: its own description of 27 characters, "Tahsilat ->1003->15.09.2026", was cut
// to the description's 25 at a whole word, losing the note number and due date the line is read
// for. The description now asks for the room its longest text needs: beside everyday figures
// the amount columns move right on the portrait page and the collection prints whole; beside
// figures so wide that the portrait line cannot give it that room, the page turns landscape and
// it prints whole there. Read back from the PDF: the note number and due date on the
// collection's line, every figure whole, no two words touching.
TEST_F(WideMovementPrintTest, ANoteCollectionPrintsItsNoteNumberAndDueDateBesideEverydayAndWideFigures)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString collection = QStringLiteral("Tahsilat ->1003->15.09.2026");
    const struct
    {
        const char *what;
        double sale, collected;
        bool landscape;
    } cases[] = {
        {"everyday figures", 1500, 250, false},
        {"a nine-digit sale", 123456789, 250, true},
        {"a ten-digit sale and collection", 1234567890, 1000000000, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction tx(db());
        row(QStringLiteral("carihar"), {{"ref", 900001}, {"eno", QStringLiteral("S100001")}, {"tar", dateSerial(QDate(2003, 9, 1))},
                                        {"ckod", kWideCode}, {"tip", QStringLiteral("SF")},
                                        {"ack", QStringLiteral("Satış Faturası")}, {"brc", c.sale}, {"alc", 0.0},
                                        {"bak", c.sale}});
        row(QStringLiteral("carihar"), {{"ref", 900002}, {"eno", QStringLiteral("T1003")}, {"tar", dateSerial(QDate(2003, 9, 15))},
                                        {"ckod", kWideCode}, {"tip", QStringLiteral("T")}, {"ack", collection},
                                        {"brc", 0.0}, {"alc", c.collected}, {"bak", c.sale - c.collected}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("carhar.pdf"));
        QtPrintSurface pdf(PrintTarget::pdfFile(path));
        const RangeCriteria r = range(kWideCode, kWideCode, QDate(2003, 1, 1), QDate(2003, 12, 31));
        ASSERT_TRUE(hareketyaz(pdf, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, wideHeader()));
        tx.rollback();
        keepPrintout(path, QStringLiteral("carhar, %1.pdf").arg(QString::fromUtf8(c.what)));

        const PdfText text = readPdf(path);
        const QString layout = pdfLayoutText(path);
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_EQ(text.pages[0].width() > text.pages[0].height(), c.landscape) << layout.toStdString();
        EXPECT_TRUE(text.crowded(kMostOfABlank).isEmpty()) << text.crowded(kMostOfABlank).join(u'\n').toStdString();
        // The collection's line: its description whole, then its debit, credit and balance whole.
        const QRegularExpression line(QStringLiteral("^\\s*15\\.09\\.2003 +T1003 +T +%1 +%2 +%3 +%4 +%5\\s*$")
                                          .arg(QRegularExpression::escape(kWideCode.trimmed()),
                                               QRegularExpression::escape(collection), QStringLiteral("\\.00"),
                                               QRegularExpression::escape(formatAmount(c.collected)),
                                               QRegularExpression::escape(formatAmount(c.sale - c.collected))),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(layout).hasMatch()) << layout.toStdString();
        EXPECT_NE(layout.indexOf(formatAmount(c.sale)), -1) << layout.toStdString();
    }
}

// The reported run: one collection of ten integer digits among nine movements printed every
// description on portrait cut to 13 characters, and four of them, whose first word holds digits
// and is longer, not at all (the cash entry's own "MÜŞTERİ008/ÖZGÜR ÇAĞDAŞ MAKİNA" among them).
// Every description now prints at least what it prints on an everyday run, its 25 characters
// cut at a blank before a word with digits, a first word too long for them whole.
TEST_F(WideMovementPrintTest, OneTenDigitFigureNeitherShortensNorEmptiesADescription)
{
    const QString descriptions[] = {
        QStringLiteral("MÜŞTERİ008/ÖZGÜR ÇAĞDAŞ MAKİNA"), QStringLiteral("Devir 2025 Başı Bakiyesi"),
        QStringLiteral("1234567 Nolu Fatura Bedeli"),     QStringLiteral("Tahsilat ->1003->15.09.2026"),
        QStringLiteral("FT2025/0001234567-12.05.2026"),  QStringLiteral("Sevk İrsaliyesi 1234567890123"),
        QStringLiteral("ENo:299999999"),                  QStringLiteral("Açılış Fişi 01.01.2026 Tarihli"),
        QStringLiteral("Kasa"),
    };
    Transaction tx(db());
    int ref = 900000;
    for (const QString &ack : descriptions) {
        const bool collection = ref == 900003;
        row(QStringLiteral("carihar"), {{"ref", ++ref}, {"eno", QStringLiteral("K%1").arg(ref)},
                                        {"tar", dateSerial(QDate(2003, 1, 1 + ref % 28))}, {"ckod", kWideCode},
                                        {"tip", QStringLiteral("TH")}, {"ack", ack},
                                        {"brc", collection ? 0.0 : 150.0}, {"alc", collection ? 1234567890.0 : 0.0},
                                        {"bak", 150.0 * (ref - 900000)}});
    }
    recorder.clear();
    const RangeCriteria r = range(kWideCode, kWideCode, QDate(2003, 1, 1), QDate(2003, 12, 31));
    ASSERT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, wideHeader()));
    tx.rollback();
    const PrintedDocument &d = recorder.documents().at(0);
    EXPECT_EQ(d.setup.orientation, PageOrientation::Landscape);
    for (const QString &ack : descriptions) {
        SCOPED_TRACE(ack.toStdString());
        QString everyday = printCut(ack, 25).trimmed();
        if (everyday.isEmpty())
            everyday = ack;
        const PrintedItem *item = nullptr;
        for (const auto &page : d.pages)
            for (const PrintedItem &i : page)
                if (!i.text.isEmpty() && ack.startsWith(i.text) && std::abs(i.x - 4600) < 1)
                    item = &i;
        ASSERT_NE(item, nullptr) << "printed empty";
        EXPECT_TRUE(item->text.startsWith(everyday)) << item->text.toStdString();
    }
}

// A wider amount moves the columns before it left, one after another, as far as the
// description keeps what it prints of its 25 characters; where that would leave it less, the
// amount columns move right, into the room the portrait line has at its end. With amounts
// wider still the page turns landscape.
TEST_F(WideMovementPrintTest, AWiderAmountMovesTheColumnsRightBeforeItShortensTheDescription)
{
    Transaction tx(db());
    wideMovements(kWideCode);
    const auto print = [&](int lastDay) {
        recorder.clear();
        const RangeCriteria r = range(kWideCode, kWideCode, QDate(2003, 1, 1), QDate(2003, 1, lastDay));
        EXPECT_TRUE(hareketyaz(recorder, db(), periodQuery(r, MovementSort::Date), MovementSort::Date, false, wideHeader()));
        return recorder.documents().at(0);
    };
    const auto rightEdge = [](const PrintedItem *i) { return i ? i->x + i->width : -1; };
    const double blank = printTextWidth(QStringLiteral("Courier New Tur"), 9, QStringLiteral(" "));

    // One line of the fault, its balance 11 characters: the credit and the debit stand a
    // character left of the balance's, which moves right as far as the page's edge, the
    // description of 30 characters asking for more than the line has; the description keeps
    // more than its 25 characters, its words that end within the room, ending before the debit
    // column.
    PrintedDocument d = print(1);
    EXPECT_EQ(d.setup.orientation, PageOrientation::Portrait);
    const PrintedItem *balance = printedText(d, QStringLiteral("-117,745.85"));
    const PrintedItem *credit = printedText(d, QStringLiteral("117,745.85"));
    ASSERT_TRUE(balance && credit);
    const PrintedItem *description = printedAt(d, 4601, balance->y);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text, QStringLiteral("Otuz harflik uzun açıklama"));
    EXPECT_LE(rightEdge(description) + blank, credit->x + 0.5);
    EXPECT_NEAR(rightEdge(balance), commonPrintableSize(d.setup).width(), 0.5);
    EXPECT_LE(rightEdge(credit), balance->x - 95 + 1);
    EXPECT_NEAR(printedText(d, QStringLiteral("    Alacak"))->x + printedText(d, QStringLiteral("    Alacak"))->width,
                rightEdge(credit), 1);
    const PrintedItem *debitHeading = printedText(d, QStringLiteral("      Borç"));
    ASSERT_NE(debitHeading, nullptr);
    EXPECT_GT(debitHeading->x, 4600 + 26 * blank + 1); // right of where its 25 characters end
    EXPECT_LE(rightEdge(description) + blank, debitHeading->x + 0.5);

    // Every line of the widest amounts: landscape, no text covers another on its line.
    d = print(4);
    EXPECT_EQ(d.setup.orientation, PageOrientation::Landscape);
    for (const auto &page : d.pages) {
        for (const PrintedItem &a : page) {
            for (const PrintedItem &b : page) {
                if (&a != &b && a.y == b.y && a.x < b.x) {
                    EXPECT_LE(a.x + a.width, b.x + 1) << a.text.toStdString() << " / " << b.text.toStdString();
                }
            }
        }
    }
    EXPECT_NE(printedText(d, QStringLiteral("2,000,117,745.83")), nullptr); // the credit total, whole
    tx.rollback();
}
