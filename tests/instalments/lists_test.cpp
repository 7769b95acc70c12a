/*
 * Checks the instalment lists, from the criteria boxes to the printed page. criteriaDates turns
 * two date boxes into a range; noteList and salesList take the criteria and give counts and
 * totals, and noteRows and salesRows then read the rows of such a list. The database tests compare
 * those rows and totals with notes and sales they have just stored. The printout tests mostly skip
 * the database: printNotes and printSales build rows by hand, taksityaz and raporbas print them to
 * a recorder or a PDF, and the checks look for texts at their positions. Positions and cell order
 * are therefore part of what these tests fix.
 */
#include "common/pdftools.h"
#include "instalmentfixture.h"

#include "instalments/instalmentlists.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace melvork;
using namespace melvork::instalments;
using melvork::test::InstalmentTest;

namespace {

// Passed to noteList as today, so that whether a note is waiting or unpaid does not depend on the
// day the tests run.
const QDate kListToday(2025, 6, 10);

InstalmentCriteria wholeYears(const QString &first, const QString &last)
{
    // Two empty boxes stand for the widest range, which leaves the customer codes as the only
    // limit. The result is used without a check, so criteriaDates must give a range here.
    const auto dates = criteriaDates(QString(), QString());
    return {first, last, dates->first, dates->second};
}

class InstalmentListTest : public InstalmentTest
{
protected:
    // One column of the list's rows, in list order. The cells are 0 due date, 1 note number, 2
    // amount, 3 paid, 4 sale number, 5 customer code, 6 name, 7 state; a missing cell reads as an
    // empty text.
    static QStringList noteCells(const NoteList &list, int column)
    {
        QStringList out;
        for (const ListedNote &r : noteRows(db(), list))
            out << r.cells.value(column);
        return out;
    }
    static QStringList saleNumbers(const SalesList &list)
    {
        QStringList out;
        for (const SalesRow &r : salesRows(db(), list))
            out << r.cells.value(1);
        return out;
    }
};

TEST(InstalmentCriteriaDates, OneEmptyBoxTakesTheWholeRange)
{
    const QDate first(2000, 1, 1), last(3000, 12, 31);
    // The filled box is ignored along with the empty one: 01.02.2025 does not become the start or
    // the end of the range.
    EXPECT_EQ(criteriaDates("01.02.2025", ""), std::make_pair(first, last));
    EXPECT_EQ(criteriaDates("", "01.02.2025"), std::make_pair(first, last));
    EXPECT_EQ(criteriaDates("01.02.2025", "28.02.2025"), std::make_pair(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    // A date without its year and a day the month does not have are refused, unlike an empty box,
    // and give no range.
    EXPECT_EQ(criteriaDates("01.02", "28.02.2025"), std::nullopt);
    EXPECT_EQ(criteriaDates("31.02.2025", "28.02.2025"), std::nullopt);
}

TEST_F(InstalmentListTest, CustomerRangesCompareAsTextThroughTheCollation)
{
    addNote("1001", "500", "1200", QDate(2025, 1, 1), 10);
    addNote("1002", "500", "13", QDate(2025, 1, 2), 10);
    addNote("1003", "500", "120", QDate(2025, 1, 3), 10);
    addNote("1004", "500", "ABC", QDate(2025, 1, 4), 10);
    // Codes compare character by character, not as numbers: "1200" lies between "120" and "125",
    // while "13" lies after "125". A bound is no prefix either, so "12" to "12" does not take in
    // "120". Lower-case bounds find "ABC" because the collation ignores case. None of these codes
    // has a customer card, and the notes are listed all the same.
    const struct { const char *first, *last; QStringList notes; } cases[] = {
        {"120", "125", {"1001", "1003"}},
        {"12", "12", {}},
        {"abc", "abd", {"1004"}},
    };
    for (const auto &c : cases) {
        const NoteList list = noteList(db(), 1, wholeYears(c.first, c.last), kListToday);
        ASSERT_TRUE(list.ok);
        EXPECT_EQ(noteCells(list, 1), c.notes) << c.first;
        EXPECT_EQ(list.count, c.notes.size()) << c.first;
    }
}

TEST_F(InstalmentListTest, KindsAndStatesByDueDateAgainstToday)
{
    addNote("1001", "500", "A", kListToday, 100);                        // due today
    addNote("1002", "500", "A", kListToday.addDays(-1), 50);             // overdue
    addNote("1003", "500", "B", QDate(2025, 1, 1), 30, 30, "2");         // collected
    addNote("1004", "500", "B", QDate(2025, 1, 1), 20, 0, "9");          // no state of the lists
    // Kind 1 lists every note, 2 the waiting, 3 the collected and 4 the unpaid ones. A note due
    // today is still waiting and becomes unpaid the day after. The note with state "9" appears in
    // kind 1 alone, with an empty state cell. The states of kind 1 stand in due-date order, so
    // today's note comes last.
    const struct { int kind; QStringList states; } cases[] = {
        {1, {"Tahsil", "", "Ödenmemiş", "Portföy"}},
        {2, {"Portföy"}},
        {3, {"Tahsil"}},
        {4, {"Ödenmemiş"}},
    };
    for (const auto &c : cases) {
        const NoteList list = noteList(db(), c.kind, wholeYears("0", "ZZZ"), kListToday);
        EXPECT_EQ(noteCells(list, 7), c.states) << c.kind;
    }
    // Names come from the cards; in the unpaid list with the phone.
    const NoteList unpaid = noteList(db(), 4, wholeYears("0", "ZZZ"), kListToday);
    // The cell joins name and phone with a dash, and the dash stays when the card has no phone.
    EXPECT_EQ(noteCells(unpaid, 6), QStringList({"Müşteri A-"}));
    EXPECT_EQ(noteListKind(4).caption, "Ödenmemiş Taksit Listesi");
}

TEST_F(InstalmentListTest, PartlyPaidNotesCountInTheirStateAndApart)
{
    addNote("1001", "500", "A", kListToday.addDays(5), 100, 40);        // waiting, partly paid
    addNote("1002", "500", "A", kListToday.addDays(-5), 80, 80);        // unpaid, paid amount = amount
    addNote("1003", "500", "A", kListToday.addDays(-6), 200, 20);       // unpaid, partly paid
    addNote("1004", "500", "A", QDate(2025, 1, 1), 1250, 1250, "2");    // collected
    const NoteList all = noteList(db(), 1, wholeYears("A", "A"), kListToday);
    // The texts are pairs of count and sum: waiting, collected, unpaid, all, then the partly paid
    // among the waiting, among the unpaid, and together. Note 1002 adds its 80 to the unpaid 280
    // but is not partly paid, since its paid amount equals its amount. The partly paid pairs sum
    // what was paid, 40 and 20, not the notes' amounts.
    EXPECT_EQ(noteTotalsTexts(all), (std::array<QString, 14>{" 1", "100.00", " 1", "1,250.00", " 2", "280.00", " 4",
                                                             "1,630.00", " 1", "40.00", " 1", "20.00", " 2", "60.00"}));
    const NoteList waiting = noteList(db(), 2, wholeYears("A", "A"), kListToday);
    EXPECT_EQ(noteCells(waiting, 2), QStringList({"100.00"}));
    EXPECT_EQ(noteCells(waiting, 3), QStringList({"40.00"}));
    // Groups that the chosen kind does not cover stay empty instead of showing zero, so a blank
    // can be told from a group with no notes.
    EXPECT_EQ(noteTotalsTexts(waiting), (std::array<QString, 14>{" 1", "100.00", "", "", "", "", " 1", "100.00", " 1",
                                                                 "40.00", "", "", " 1", "40.00"}));
    // B has no notes here, so the collected group and the overall total show a real zero, while
    // the groups outside this kind stay blank.
    const NoteList collected = noteList(db(), 3, wholeYears("B", "B"), kListToday);
    EXPECT_EQ(noteTotalsTexts(collected),
              (std::array<QString, 14>{"", "", " 0", "0.00", "", "", " 0", "0.00", "", "", "", "", "", ""}));
}

TEST_F(InstalmentListTest, SalesByCodeAndDateWithTheirTotals)
{
    addSale("100001", "1000", QDate(2025, 3, 1), 12, 1200, "On iki taksit");
    addSale("100002", "99", QDate(2025, 2, 1), 0, 50);
    addSale("100003", "100", QDate(2025, 1, 1), 0, 75.5);
    addSale("100004", "200", QDate(2030, 1, 1), 3, 300);
    const SalesList all = salesList(db(), wholeYears("100", "200"));
    ASSERT_TRUE(all.ok);
    // Codes compare as text here too: "1000" lies between "100" and "200", while "99" lies after
    // them and drops out.
    EXPECT_EQ(saleNumbers(all), QStringList({"100003", "100001", "100004"}));
    EXPECT_EQ(all.count, 3);
    // A sale with an instalment count above 0 goes into the instalment total, 1200 + 300, and one
    // with 0 into the cash total.
    EXPECT_EQ(all.instalmentTotal.value(), 1500);
    EXPECT_EQ(all.cashTotal.value(), 75.5);
    const std::vector<SalesRow> rows = salesRows(db(), all);
    // No card exists for customer 1000, so the name cell is empty and the sale still appears.
    EXPECT_EQ(rows[1].cells, QStringList({"01.03.2025", "100001", "Taksit- 12", "1000", "", "On iki taksit", "1,200.00"}));
    EXPECT_EQ(rows[0].cells[2], "Peşin");

    // Both end dates belong to the range. Customer 99 comes before 1000 here, which shows that the
    // rows are ordered by date and not by code.
    const SalesList dated = salesList(db(), {"0", "9999", QDate(2025, 2, 1), QDate(2025, 3, 1)});
    EXPECT_EQ(saleNumbers(dated), QStringList({"100002", "100001"}));
    // A first code above the last one gives an empty list; the bounds are not swapped.
    const SalesList none = salesList(db(), {"200", "100", QDate(2000, 1, 1), QDate(3000, 12, 31)});
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(CardSum(none.instalmentTotal).add(none.cashTotal).value(), 0);
}

TEST_F(InstalmentListTest, TheNotesOfOneSaleByState)
{
    // Notes 1100 to 1111 fall due monthly from 05.01.2025. The first three are collected and 1103
    // has 30 paid on it, which leaves nine waiting.
    for (int i = 0; i < 12; ++i) {
        const bool collected = i < 3;
        addNote(QString::number(1100 + i), "700", "A", QDate(2025, 1, 5).addMonths(i), 100, collected ? 100 : i == 3 ? 30 : 0,
                collected ? "2" : "1");
    }
    addNote("1200", "701", "A", QDate(2025, 1, 5), 1250);
    {
        auto rs = db().openTable("takbor");
        rs->addNew();
        rs->setValue("bno", "700");
        rs->setValue("tar", dateSerial(QDate(2024, 12, 5)));
        rs->setValue("ckod", "A");
        rs->setValue("ack", "Buzdolabı");
        rs->update();
    }
    // The blanks around the number must not keep the sale from being found.
    const SaleNotes s = saleNotes(db(), " 700 ");
    EXPECT_TRUE(s.found);
    EXPECT_EQ(QStringList({s.date, s.customer, s.name, s.description}),
              QStringList({"05.12.2024", "A", "Müşteri A", "Buzdolabı"}));
    ASSERT_EQ(s.waiting.size(), 9u);
    ASSERT_EQ(s.collected.size(), 3u);
    EXPECT_EQ(s.waiting[0], QStringList({"1103", "05.04.2025", "100.00"})); // partly paid, whole amount
    EXPECT_EQ(s.collected[2].value(0), "1102");

    // A number without a note set: an empty header, and the notes that carry it.
    const SaleNotes orphan = saleNotes(db(), "701");
    EXPECT_FALSE(orphan.found);
    EXPECT_TRUE(orphan.customer.isEmpty());
    ASSERT_EQ(orphan.waiting.size(), 1u);
    EXPECT_EQ(orphan.waiting[0].value(2), "1,250.00");
}

// ---- printouts -------------------------------------------------------------------------------

const PrintedItem *printedAt(const QVector<PrintedItem> &page, const QString &text)
{
    // The whole text has to match, blanks included. The pointer leads into `page`, so it is good
    // only as long as that page is.
    for (const PrintedItem &i : page)
        if (i.text == text)
            return &i;
    return nullptr;
}

QString printedLineAt(const QVector<PrintedItem> &page, double x, double y)
{
    // Finds a text by where it starts, within half a unit. The marker returned for an empty spot
    // cannot be mistaken for a text that was printed empty.
    for (const PrintedItem &i : page)
        if (qAbs(i.y - y) < 0.5 && qAbs(i.x - x) < 0.5)
            return i.text;
    return QStringLiteral("<none>");
}

std::vector<ListedNote> printNotes(int n)
{
    std::vector<ListedNote> rows;
    // Notes alternate between waiting and collected, starting with waiting, so 31 notes give 16
    // and 15. Each is 100, and only the first is partly paid, with 40.
    for (int i = 0; i < n; ++i) {
        ListedNote r;
        r.tut = 100;
        r.odenen = i == 0 ? 40 : 0;
        const QString state = i % 2 ? QStringLiteral("Tahsil") : QStringLiteral("Portföy");
        r.cells = {"01.01.2025", QString::number(1000 + i), "100.00", sayibicim(r.odenen), "700", "A", "Müşteri A", state};
        rows.push_back(r);
    }
    return rows;
}

TEST(InstalmentPrintouts, NotesThirtyAPageWithRunningTotals)
{
    PrintRecorder rec;
    const NotePrintHeader header{"A", "Müşteri A", "B", "", "01.01.2000", "31.12.3000", "10.06.2025"};
    ASSERT_TRUE(taksityaz(rec, 1, printNotes(31), header).ok);
    ASSERT_EQ(rec.jobCount(), 1);
    const PrintedDocument &d = rec.documents()[0];
    EXPECT_EQ(d.setup.orientation, PageOrientation::Landscape);
    ASSERT_EQ(d.pages.size(), 2);
    const auto &p1 = d.pages[0];
    EXPECT_EQ(printedLineAt(p1, 750, 500), "10.06.2025 TARİHLİ GENEL TAKSİT LİSTESİ");
    EXPECT_EQ(printedLineAt(p1, 750, 800), "İlk Müşteri: A-Müşteri A");
    // The last customer has no name in this header; the dash after the code is printed all the
    // same.
    EXPECT_EQ(printedLineAt(p1, 750, 1050), "Son Müşteri: B-");
    EXPECT_EQ(printedLineAt(p1, 750, 1750 + 29 * 250), "01.01.2025");
    // Page 1: 15 waiting, 15 collected, one partly paid; the block two steps under line 30.
    EXPECT_EQ(printedLineAt(p1, 750, 2250 + 29 * 250), "Bekleyen Taksit Sayısı ve Tutarı          :  15 ADET");
    EXPECT_EQ(printedLineAt(p1, 750, 2250 + 32 * 250), "Kısmi Ödenmiş Taksit Sayısı ve Tutarı     :  1 ADET");
    EXPECT_EQ(printedLineAt(p1, 750, 2250 + 33 * 250), "TOPLAM TAKSİT SAYISI VE TUTARI            :  30 ADET");
    // The totals run on from page to page: 30 notes of 100 at the foot of the first page, 31 on
    // the second.
    EXPECT_NE(printedAt(p1, "3,000.00"), nullptr);
    const auto &p2 = d.pages[1];
    EXPECT_NE(printedAt(p2, "Sayfa: 2"), nullptr);
    // The 31st note opens the second page at the first line's height, 1750. The totals start two
    // steps of 250 below the last line, so here at 2250.
    EXPECT_EQ(printedLineAt(p2, 2000, 1750), "1030");
    EXPECT_EQ(printedLineAt(p2, 750, 2250), "Bekleyen Taksit Sayısı ve Tutarı          :  16 ADET");
    EXPECT_EQ(printedLineAt(p2, 750, 3250), "TOPLAM TAKSİT SAYISI VE TUTARI            :  31 ADET");
    EXPECT_NE(printedAt(p2, "3,100.00"), nullptr);
    EXPECT_NE(printedAt(p2, " YTL"), nullptr);
}

TEST(InstalmentPrintouts, AnEmptyNoteListPrintsOnePage)
{
    PrintRecorder rec;
    ASSERT_TRUE(taksityaz(rec, 3, {}, {}).ok);
    ASSERT_EQ(rec.jobCount(), 1);
    const auto &page = rec.documents()[0].pages[0];
    EXPECT_EQ(rec.documents()[0].pages.size(), 1);
    EXPECT_EQ(printedLineAt(page, 750, 500), " TARİHLİ TAHSİL EDİLEN TAKSİT LİSTESİ");
    // With no lines the totals start at 1750 + 250 = 2000, one step below where the first line
    // would stand.
    EXPECT_EQ(printedLineAt(page, 750, 2000), "Bekleyen Taksit Sayısı ve Tutarı          :  0 ADET");
    EXPECT_EQ(printedLineAt(page, 750, 3000), "TOPLAM TAKSİT SAYISI VE TUTARI            :  0 ADET");
    EXPECT_NE(printedAt(page, "0.00"), nullptr);
}

std::vector<SalesRow> printSales(int n, double amount = 10)
{
    std::vector<SalesRow> rows;
    for (int i = 0; i < n; ++i) {
        SalesRow r;
        r.amount = amount;
        // Even positions are cash sales and odd ones instalment sales, so 50 rows hold 25 of each
        // and an odd number holds one cash sale more.
        r.instalment = i % 2 == 1;
        r.cells = {"01.01.2025", QString::number(100001 + i), r.instalment ? "Taksit- 3" : "Peşin", "A", "Müşteri A",
                   "", sayibicim(amount)};
        rows.push_back(r);
    }
    return rows;
}

TEST(InstalmentPrintouts, SalesFiftyAPage)
{
    const SalesPrintHeader header{"A", "Müşteri A", "B", "Müşteri B", "01.01.2000", "31.12.3000"};
    // `lastBlockY` is where the totals begin on the last page: 2000 when that page has no rows,
    // 2250 when it has one. The overall total stands two steps of 250 lower.
    const struct { int rows; double lastBlockY; const char *total; } cases[] = {
        {0, 2000, "TOPLAM SATIŞ SAYISI VE TUTARI               :  0 ADET"},
        {50, 2000, "TOPLAM SATIŞ SAYISI VE TUTARI               :  50 ADET"},
        {51, 2250, "TOPLAM SATIŞ SAYISI VE TUTARI               :  51 ADET"},
    };
    for (const auto &c : cases) {
        PrintRecorder rec;
        ASSERT_TRUE(raporbas(rec, printSales(c.rows), header).ok);
        ASSERT_EQ(rec.jobCount(), 1) << c.rows;
        const PrintedDocument &d = rec.documents()[0];
        // A list of exactly 50 rows still gets a second page, which carries only the totals: 50 /
        // 50 + 1 = 2. An empty list gets one page.
        ASSERT_EQ(d.pages.size(), c.rows / 50 + 1) << c.rows;
        const auto &last = d.pages.last();
        EXPECT_EQ(printedLineAt(last, 750, c.lastBlockY + 500), QString::fromUtf8(c.total)) << c.rows;
        EXPECT_EQ(printedLineAt(last, 750, 500), "PEŞİN VE TAKSİTLİ SATIŞLAR LİSTESİ");
        EXPECT_EQ(printedLineAt(last, 750, 800), "İlk Müşteri: A-Müşteri A");
        if (c.rows == 50) { // the full page closes at 14500 to 15000 with its running totals
            EXPECT_EQ(printedLineAt(d.pages[0], 750, 14500), "Peşin Yapılan Satış Sayısı ve Tutarı        :  25 ADET");
        }
        if (c.rows == 51) {
            EXPECT_EQ(printedLineAt(last, 2000, 1750), "100051");
        }
    }
}

TEST(InstalmentPrintouts, LongAmountsArePrintedWholeAndSummedFromTheValues)
{
    PrintRecorder rec;
    ASSERT_TRUE(raporbas(rec, printSales(2, 600000000.005), {}).ok);
    // The grid shows each amount rounded to three decimals; the total adds the values.
    const PrintedItem *total = rec.findText("1,200,000,000.01");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text.size(), 16);
    const PrintedItem *row = rec.findText("600,000,000.005");
    ASSERT_NE(row, nullptr);
    // Each ends at the right edge of its 15-character field (rows from 8500, totals from 7500).
    EXPECT_NEAR(total->x + total->width + 1000, row->x + row->width, 1);
    EXPECT_LT(total->x, 7500);
    PrintRecorder notes;
    std::vector<ListedNote> rows = printNotes(1);
    rows[0].tut = 1234567890123.25;
    // The cell is made again from the new value so that the line and the totals show the same
    // amount. At 20 characters it is well over the 15 of its field.
    rows[0].cells[2] = sayibicim(rows[0].tut);
    ASSERT_GT(rows[0].cells[2].size(), 15);
    ASSERT_TRUE(taksityaz(notes, 1, rows, {}).ok);
    EXPECT_NE(notes.findText("1,234,567,890,123.25"), nullptr);
}

// Both printouts through the Qt printer into PDF files.
TEST(InstalmentPrintouts, SalesAndNotesToPdf)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    QTemporaryDir dir;
    const struct { const char *file; const char *expect; } cases[] = {
        {"satis.pdf", "PEŞİN VE TAKSİTLİ SATIŞLAR LİSTESİ"},
        {"taksit.pdf", "TARİHLİ GENEL TAKSİT LİSTESİ"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QtPrintSurface pdf(PrintTarget::pdfFile(path));
        // The first letter of the file name picks the printout: "satis" goes through raporbas,
        // "taksit" through taksityaz.
        const bool sales = QString::fromLatin1(c.file).startsWith(u's');
        ASSERT_TRUE(sales ? raporbas(pdf, printSales(3), {}).ok
                          : taksityaz(pdf, 1, printNotes(3), {{}, {}, {}, {}, {}, {}, "10.06.2025"}).ok);
        QProcess p;
        // The final "-" sends the text to standard output, where it is read back, and "-layout"
        // keeps the texts in their places on the page.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expect))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Müşteri A"))) << text.toStdString();
    }
}

// The reported fault: with long names the general note list printed "İlk Tarih:" over the
// first customer's name, and the sale number, the customer code and the name over each other.
// On notes with the longest texts (sale number and code of 10 characters, names of 40, amounts
// of nine digits), read back from the PDF: nothing covers anything else, the header names and
// the line's name are printed whole; in the unpaid list the name and the phone ask for their
// room, the state moving right for them as far as the line has room: the phone whole, the name
// cut at a blank before it where that room ends.
TEST(InstalmentPrintouts, LongNamesNeverRunIntoTheDatesOrTheNextField)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString code = QStringLiteral("Z123456789"), sale = QStringLiteral("2000000001");
    const QString first = QStringLiteral("ÇOK UZUN ADLI MÜŞTERİ TİCARET ŞİRKETİ 40");
    const QString last = QStringLiteral("ÖTEKİ UZUN ADLI MÜŞTERİ SANAYİ ŞİRKETİ 9");
    // The lengths are asserted because the test means something only with names that fill all 40
    // characters.
    ASSERT_EQ(first.size(), 40);
    ASSERT_EQ(last.size(), 40);
    const NotePrintHeader header{code, first, code, last, "01.01.2025", "31.12.2025", "10.06.2025"};
    QTemporaryDir dir;
    for (const int kind : {1, 4}) {
        std::vector<ListedNote> rows;
        for (int i = 0; i < 3; ++i) {
            ListedNote r;
            r.tut = 987654321.09;
            r.odenen = 123456789.12;
            // In the unpaid list the cell holds name and phone joined by a dash, as noteRows
            // builds it, and the phone is also given on its own in `phone`.
            const QString name = kind == 4 ? first + QStringLiteral("-0212 555 12 34 / 5678 901") : first;
            r.cells = {"01.01.2025", QString::number(12345670 + i), sayibicim(r.tut), sayibicim(r.odenen), sale, code,
                       name, kind == 4 ? "Ödenmemiş" : "Portföy"};
            if (kind == 4)
                r.phone = QStringLiteral("0212 555 12 34 / 5678 901");
            rows.push_back(r);
        }
        const QString path = dir.filePath(QStringLiteral("taksit%1.pdf").arg(kind));
        QtPrintSurface pdf(PrintTarget::pdfFile(path));
        ASSERT_TRUE(taksityaz(pdf, kind, rows, header).ok);

        const test::PdfText text = test::readPdf(path);
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_TRUE(text.crowded(test::kMostOfABlank).isEmpty()) << kind << "\n" << text.crowded(test::kMostOfABlank).join(u'\n').toStdString();
        const QString layout = test::pdfLayoutText(path);
        // For kind 4 the full name is found in the header, since the line itself carries a
        // shortened one; the line is checked separately below.
        for (const QString &whole : {QStringLiteral("İlk Müşteri: ") + code + u'-' + first,
                                     QStringLiteral("Son Müşteri: ") + code + u'-' + last, QStringLiteral("İlk Tarih: 01.01.2025"),
                                     QStringLiteral("Son Tarih: 31.12.2025"), QStringLiteral("987,654,321.09"),
                                     QStringLiteral("123,456,789.12"), first})
            EXPECT_TRUE(layout.contains(whole)) << kind << " " << whole.toStdString() << "\n" << layout.toStdString();
        // The line's fields read one after another, each whole, a blank or more apart.
        const QString name = kind == 4 ? QStringLiteral("ÇOK UZUN ADLI MÜŞTERİ TİCARET-0212 555 12 34 / 5678 901") : first;
        // At least one blank is required between neighbouring fields, so a field that is cut or
        // runs into the next breaks the match. For kind 4 the name loses "ŞİRKETİ 40", and the
        // phone follows whole.
        const QRegularExpression line(QRegularExpression::escape(sale) + QStringLiteral(" +") +
                                      QRegularExpression::escape(code) + QStringLiteral(" +") +
                                      QRegularExpression::escape(name) + QStringLiteral(" +") +
                                      (kind == 4 ? QStringLiteral("Ödenmemiş") : QStringLiteral("Portföy")));
        EXPECT_TRUE(line.match(layout).hasMatch()) << kind << "\n" << layout.toStdString();
    }
}

// The unpaid list printed a customer of a long name without the phone the list is for:
// "…TİCARET L1-0212 555 12 34 / 5678 901" printed "…TİCARET". The phone now prints whole and the
// name is cut at a blank before it, where the room the line gives them ends (the state moving
// right for them); the screen's cell keeps both whole. A name that leaves the phone room prints
// whole with it, and a card without a phone prints its whole name, as its cell holds it.
TEST_F(InstalmentListTest, ALongNameNeverHidesTheCustomersPhoneInTheUnpaidList)
{
    const QString longName = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L1");
    const QString phone = QStringLiteral("0212 555 12 34 / 5678 901");
    ASSERT_EQ(longName.size(), 40);
    ASSERT_EQ(phone.size(), 25);
    // `printed` is the text expected on paper. L1 gives up "TİCARET L1" to make room for the
    // phone, L2 has room for both, and L3 has no phone and so keeps its whole name and the dash.
    const struct
    {
        const char *code;
        QString name, tel, printed;
    } cards[] = {
        {"L1", longName, phone, QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE-") + phone},
        {"L2", QStringLiteral("KISA AD"), phone, QStringLiteral("KISA AD-") + phone},
        {"L3", longName, QString(), longName + u'-'},
    };
    int note = 2000;
    for (const auto &c : cards) {
        test::addCard(db(), "cari", QString::fromLatin1(c.code), c.name, 0, 0);
        auto cari = db().openTable("cari");
        cari->setIndex("kod");
        cari->seek("=", QString::fromLatin1(c.code));
        cari->edit();
        cari->setValue("tel", c.tel);
        cari->update();
        // Three days overdue puts each note into the unpaid list. Due dates are equal and numbers
        // rise with the cards, and the loop below relies on row i belonging to card i.
        addNote(QString::number(++note), "500", QString::fromLatin1(c.code), kListToday.addDays(-3), 75);
    }
    const NoteList unpaid = noteList(db(), 4, wholeYears("L1", "L3"), kListToday);
    const std::vector<ListedNote> rows = noteRows(db(), unpaid);
    ASSERT_EQ(rows.size(), 3u);
    PrintRecorder rec;
    ASSERT_TRUE(taksityaz(rec, 4, rows, {}).ok);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cards[i].code);
        // The list's cell must stay uncut; only the printed text checked next may be shortened.
        EXPECT_EQ(rows[i].cells.value(6), cards[i].name + u'-' + cards[i].tel);
        EXPECT_NE(printedAt(rec.documents()[0].pages[0], cards[i].printed), nullptr);
    }
}

// The reported fault: the sales list's "Tutar" heading stood at the left of its column; it
// stands right-aligned over the amounts, as the other amount headings do.
TEST(InstalmentPrintouts, TheAmountHeadingStandsRightAlignedOverItsAmounts)
{
    PrintRecorder rec;
    ASSERT_TRUE(raporbas(rec, printSales(2, 123456.78), {}).ok);
    const PrintedItem *heading = rec.findText(QStringLiteral("Tutar"));
    const PrintedItem *amount = rec.findText(QStringLiteral("123,456.78"));
    ASSERT_TRUE(heading && amount);
    // Comparing right edges keeps the check independent of the widths of the two texts. The
    // heading must also start to the right of 8500, where the amount field begins, so it cannot
    // have slipped back to the left of its column.
    EXPECT_NEAR(heading->x + heading->width, amount->x + amount->width, 0.5);
    EXPECT_GT(heading->x, 8500);
}

TEST(InstalmentPrintouts, APrinterFailureIsReported)
{
    PrintRecorder rec;
    // The failure is set up before each printout in turn, so both raporbas and taksityaz are shown
    // to hand a failed start back through `ok`.
    rec.failNextBegin();
    EXPECT_FALSE(raporbas(rec, printSales(3), {}).ok);
    rec.failNextBegin();
    EXPECT_FALSE(taksityaz(rec, 1, printNotes(3), {}).ok);
}

} // namespace
