// The cheque report printouts through the recorder: 70 bordros and 45 cheques a page, every
// page a print job of its own with the running counts and total, a closing page of the header
// and the totals when the rows fill their pages exactly, wide totals printed whole, an amount
// without a value, a printer that fails; one report through a real PDF.
#include "common/pdftools.h"
#include "common/widerows.h"
#include "chequereportsfixture.h"
#include "cheques/bordroprint.h"

#include "platform/qtprinter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace melvork;
using namespace melvork::cheques;
using namespace melvork::test;

namespace {

// The text printed on a document at (y, x), x anywhere inside the text.
QString chequeTextAt(const PrintedDocument &d, double x, double y)
{
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page)
            if (i.y == y && i.x <= x + 1 && i.x + i.width >= x - 1)
                return i.text;
    return QStringLiteral("<none>");
}

// The right edge of the text printed at (y, x).
double rightEdgeAt(const PrintedDocument &d, double x, double y)
{
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page)
            if (i.y == y && i.x <= x + 1 && i.x + i.width >= x - 1)
                return i.x + i.width;
    return -1;
}

bool printedOn(const PrintedDocument &d, const QString &text)
{
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page)
            if (i.text == text)
                return true;
    return false;
}

RangePrintHeader bordroHeader2001(int lastDay)
{
    return {allCodesFirst(), QStringLiteral("TAMAMI"), allCodesLast(), QStringLiteral("TAMAMI"),
            QStringLiteral("01.01.2001"), dateText(QDate(2001, 1, 1).addDays(lastDay - 1))};
}

} // namespace

using BordroPrintTest = ChequeReportsTest;

TEST_F(BordroPrintTest, PagesOfSeventyRows)
{
    // rows: the bordros printed (one a day); then the jobs, the Y of the last footer's rule
    // and counts, and the totals on it.
    // The total column is as wide as the widest total, its rule too.
    struct Case
    {
        int rows, jobs;
        double ruleY, countsY;
        QString bordros, cheques, total;
        int totalRule;
    };
    const Case cases[] = {
        {70, 2, 1300, 1500, "Bordro Sayısı:  70", "14,000", "999,999,999.00", 15},
        {71, 2, 1500, 1700, "Bordro Sayısı:  71", "14,200", "1,000,000,000.00", 16},
        {100, 2, 7300, 7500, "Bordro Sayısı:  100", "20,000", "1,000,000,029.00", 16},
        {140, 3, 1300, 1500, "Bordro Sayısı:  140", "28,000", "1,000,000,069.00", 16},
    };
    for (const Case &c : cases) {
        recorder.clear();
        const RangeCriteria range = wholeRange(QDate(2001, 1, 1), QDate(2001, 1, 1).addDays(c.rows - 1));
        ASSERT_TRUE(bordrolist::raporbas(recorder, db(), 2, bordrolist::query(2, range), bordroHeader2001(c.rows)));
        ASSERT_EQ(recorder.jobCount(), c.jobs) << c.rows;
        const PrintedDocument &first = recorder.documents().at(0);
        const PrintedDocument &last = recorder.documents().back();
        // Page 1: 70 rows, the last at Y 15100, its footer under row 70.
        EXPECT_EQ(chequeTextAt(first, 1301, 15100), QStringLiteral("60070"));
        EXPECT_EQ(chequeTextAt(first, 1301, 15300), QString(10, u'-'));
        EXPECT_EQ(chequeTextAt(first, 1301, 15500), QStringLiteral("Bordro Sayısı:  70"));
        EXPECT_EQ(chequeTextAt(first, 9750, 15500), QStringLiteral("999,999,999.00"));
        // The last page: its header, and the running totals of every row.
        EXPECT_TRUE(printedOn(last, QStringLiteral("Sayfa:  %1").arg(c.jobs)));
        EXPECT_TRUE(printedOn(last, QStringLiteral("İlk Müşteri: 0000000000-TAMAMI")));
        EXPECT_TRUE(printedOn(last, QStringLiteral("Son Müşteri: 9999999999-TAMAMI")));
        EXPECT_EQ(chequeTextAt(last, 9750, c.ruleY), QString(c.totalRule, u'-'));
        EXPECT_EQ(chequeTextAt(last, 1301, c.countsY), c.bordros);
        EXPECT_EQ(chequeTextAt(last, 7051 + 500, c.countsY), c.cheques);
        // Printed whole: a 16-character total ends where the 14-character one ends, in its
        // widened column.
        EXPECT_EQ(chequeTextAt(last, 9750, c.countsY), c.total);
        EXPECT_NEAR(rightEdgeAt(last, 9750, c.countsY), rightEdgeAt(first, 9750, 15500), 1);
        if (c.rows == 71) {
            EXPECT_EQ(chequeTextAt(last, 1301, 1300), QStringLiteral("60071"));
        }
    }
    // The first page's header and row: the title with the dates, the amount and the counts
    // right-aligned (the columns before the widened total a character left of their places).
    const PrintedDocument &first = recorder.documents().at(0);
    EXPECT_EQ(chequeTextAt(first, 1301, 250),
              QStringLiteral("01.01.2001 - 20.05.2001 TARİHLERİ ARASINDAKİ ÇIKIŞ BORDROLARI RAPORU"));
    EXPECT_EQ(chequeTextAt(first, 1301, 900), QStringLiteral("Bordro No"));
    EXPECT_EQ(chequeTextAt(first, 2501, 1300), QStringLiteral("01.01.2001"));
    EXPECT_EQ(chequeTextAt(first, 5600, 1300), QStringLiteral("45"));
    EXPECT_EQ(chequeTextAt(first, 9750, 1500), QStringLiteral("1.00"));
}

// The reported fault: a long account name ran into "Sayfa:" on the bordro list's header. With
// the first and the last account at their longest (a code of 10 characters, a name of 40),
// read back from the PDF: the account lines are printed whole, the page number stands apart,
// and nothing on the page covers anything else.
TEST_F(BordroPrintTest, LongAccountNameNeverRunsIntoThePageNumber)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString code = QStringLiteral("Z123456789");
    const QString first = QStringLiteral("ÇOK UZUN ADLI MÜŞTERİ TİCARET ŞİRKETİ 40");
    const QString last = QStringLiteral("ÖTEKİ UZUN ADLI MÜŞTERİ SANAYİ ŞİRKETİ 9");
    ASSERT_EQ(first.size(), 40);
    ASSERT_EQ(last.size(), 40);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bordro.pdf"));
    QtPrintSurface pdf(PrintTarget::pdfFile(path));
    const int y = thisYear();
    const RangeCriteria range = wholeRange(QDate(y - 1, 1, 1), QDate(y, 12, 31));
    ASSERT_TRUE(bordrolist::raporbas(pdf, db(), 1, bordrolist::query(1, range),
                                     {code, first, code, last, dateText(range.firstDate), dateText(range.lastDate)}));

    const PdfText text = readPdf(path);
    ASSERT_FALSE(text.pages.isEmpty());
    EXPECT_TRUE(text.crowded(kMostOfABlank).isEmpty()) << text.crowded(kMostOfABlank).join(u'\n').toStdString();
    const QString layout = pdfLayoutText(path);
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(QStringLiteral("İlk Müşteri: ") + code + u'-' + first) +
                                   QStringLiteral(" +Sayfa: +1\n"))
                    .match(layout)
                    .hasMatch())
        << layout.toStdString();
    EXPECT_TRUE(layout.contains(QStringLiteral("Son Müşteri: ") + code + u'-' + last)) << layout.toStdString();
    EXPECT_TRUE(layout.contains(QRegularExpression(QStringLiteral("Bordro Sayısı: +4 ")))) << layout.toStdString();
}

TEST_F(BordroPrintTest, PrinterFailureEndsThePrint)
{
    const RangeCriteria range = wholeRange(QDate(2001, 1, 1), QDate(2001, 12, 31));
    recorder.failNextEnd();
    const PrintResult r = bordrolist::raporbas(recorder, db(), 2, bordrolist::query(2, range), bordroHeader2001(200));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, QStringLiteral("Belge yazıcıya gönderilemedi."));
    EXPECT_EQ(recorder.jobCount(), 0); // no page after the failed one
    EXPECT_EQ(recorder.documents().size(), 1);
}

using ChequePrintTest = ChequeReportsTest;

TEST_F(ChequePrintTest, PagesOfFortyFiveCheques)
{
    const chequereport::PrintHeader header{QString(), QString(), QStringLiteral("01.01.2002"),
                                           QStringLiteral("31.12.2002"), 4};
    struct Case
    {
        int rows;
        double ruleY, countsY;
        QString count, total;
        int amountChars; // the widest amount, the running totals included
    };
    // With 46 cheques the running total reaches ten integer digits: the amount column is as wide
    // as that total and moves right, into the room of the line's end, so its rule stands apart
    // from the due date's.
    const Case cases[] = {
        {45, 1500, 1700, "Çek Sayısı:  45", "999,999,999.00", 15},  // the last page: header and totals
        {46, 1700, 1900, "Çek Sayısı:  46", "1,000,000,000.00", 16},
    };
    for (const Case &c : cases) {
        recorder.clear();
        const chequereport::Criteria cr{7, 4, QString(), QDate(2002, 1, 1), QDate(2002, 1, 1).addDays(c.rows - 1)};
        ASSERT_TRUE(chequereport::raporbas(recorder, db(), 7, chequereport::query(cr), header));
        ASSERT_EQ(recorder.jobCount(), 2);
        const PrintedDocument &first = recorder.documents().at(0);
        const PrintedDocument &second = recorder.documents().at(1);
        EXPECT_EQ(first.setup.orientation, PageOrientation::Landscape);
        EXPECT_EQ(second.setup.orientation, PageOrientation::Landscape);
        // The columns from the endorser on stand right of their places as far as the drawer
        // needs to keep its 20 characters beside the wider account codes, and the line's end
        // has room for: `right`, measured at the bank's heading.
        const PrintedItem *bank = printedText(first, QStringLiteral("Banka"));
        ASSERT_NE(bank, nullptr);
        const double right = bank->x - 10600;
        EXPECT_GT(right, 0);
        // Row 45 at Y 10300, the footer under it.
        EXPECT_EQ(chequeTextAt(first, 11601 + right, 10300), QStringLiteral("N44"));
        EXPECT_EQ(chequeTextAt(first, 11601 + right, 10500), QString(10, u'-'));
        EXPECT_EQ(chequeTextAt(first, 10601 + right, 10700), QStringLiteral("Çek Sayısı:  45"));
        EXPECT_EQ(chequeTextAt(first, 15500 + right, 10700), QStringLiteral("999,999,999.00"));
        // The page number at the landscape page's right edge.
        const double pageRight = commonPrintableSize(second.setup).width();
        EXPECT_EQ(chequeTextAt(second, pageRight - 1, 450), QStringLiteral("Sayfa:  2"));
        EXPECT_NEAR(rightEdgeAt(second, pageRight - 1, 450), pageRight, 0.5);
        EXPECT_EQ(chequeTextAt(second, 10601 + right, c.countsY), c.count);
        EXPECT_EQ(chequeTextAt(second, 15500 + right, c.ruleY), QString(c.amountChars, u'-'));
        EXPECT_EQ(chequeTextAt(second, 15500 + right, c.countsY), c.total);
        EXPECT_NEAR(rightEdgeAt(second, 15500 + right, c.countsY), rightEdgeAt(first, 15500 + right, 10700), 1);
    }
    // The header of kind 7 and its status line; a row: the exit columns, the account code whole
    // and the columns after it a little right of their places, the drawer's 20 characters, an own
    // cheque's empty entry columns, the dates.
    const PrintedDocument &d = recorder.documents().at(0);
    const double right = printedText(d, QStringLiteral("Banka"))->x - 10600;
    EXPECT_EQ(chequeTextAt(d, 201, 250), QStringLiteral("01.01.2002 - 31.12.2002 TARİHLERİ ARASINDA VADE TARİHİNE GÖRE "
                                                         "ÇEK DEĞERLENDİRME RAPORU ->Borç Çekleri"));
    EXPECT_EQ(chequeTextAt(d, 201, 450), QStringLiteral("Çek Durumu         : TAHSİL EDİLEN ÇEKLER"));
    EXPECT_EQ(chequeTextAt(d, 201, 650), QStringLiteral("Müşteri Kodu ve Adı: HEPSİ"));
    EXPECT_EQ(chequeTextAt(d, 4300, 1500), QStringLiteral("1234567890"));
    EXPECT_EQ(chequeTextAt(d, 5450, 1500), QStringLiteral("01.01"));
    EXPECT_EQ(chequeTextAt(d, 6100, 1500), QStringLiteral("ASIL BORÇLU ADI UZUN"));
    EXPECT_EQ(chequeTextAt(d, 10601 + right, 1500), QStringLiteral("ZİRAAT")); // its words within 8
    EXPECT_EQ(chequeTextAt(d, 12801 + right, 1500), QStringLiteral("01.01.2002"));
    EXPECT_EQ(chequeTextAt(d, 1301, 1500), QStringLiteral("<none>"));
    // The status a blank after the amount's field, which moved right for the ten-digit total.
    const PrintedItem *status = printedText(d, QStringLiteral("T"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->y, 1500);
    EXPECT_GE(status->x, rightEdgeAt(d, 15500 + right, 1500) + 107);
    EXPECT_LE(status->x + status->width, commonPrintableSize(d.setup).width());
}

// A cheque of ten integer digits printed its amount against its due date,
// "20.12.20261,234,567,890.55": the amount column is as wide as its widest amount and moves
// (right, where the line has room), so that every report prints the due date and the amount a
// blank or more apart, their rules too, and the bank's name keeps its room.
TEST_F(ChequePrintTest, ATenDigitChequeAmountMovesItsColumnNotIntoTheDueDate)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QDate due(2026, 12, 20);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        Transaction tx(db());
        // A received cheque of account 100, endorsed to 200, and an own cheque to 200, both
        // given and due on the same day.
        cheque({"M", "C", "50001", "100", QDate(2026, 3, 1), "60900", "200", QDate(2026, 5, 1), due, 1234567890.55,
                "T10"});
        cheque({"B", "C", "", "", QDate(2026, 3, 1), "60901", "200", QDate(2026, 5, 1), due, 1234567890.55, "T11"});
        const chequereport::Criteria c{k, 0, k == 3 ? QStringLiteral("100") : QStringLiteral("200"), QDate(2026, 1, 1),
                                       QDate(2026, 12, 31)};
        const chequereport::PrintHeader h{c.code, QString(), QStringLiteral("01.01.2026"), QStringLiteral("31.12.2026"), 0};
        // Every page a print document of its own: every file read back.
        const PrintedPdf pdf = printToPdf([&](PrintSurface &s) { return chequereport::raporbas(s, db(), k, chequereport::query(c), h); });
        ASSERT_TRUE(pdf.printed);
        recorder.clear();
        ASSERT_TRUE(chequereport::raporbas(recorder, db(), k, chequereport::query(c), h));
        tx.rollback();
        const PdfText &text = pdf.text;
        EXPECT_TRUE(pdf.crowded.isEmpty()) << pdf.crowded.join(u'\n').toStdString();
        EXPECT_TRUE(pdf.runTogether.isEmpty()) << pdf.runTogether.join(u'\n').toStdString();
        const PdfWord *amount = text.find(QStringLiteral("1,234,567,890.55"));
        const PdfWord *date = text.find(QStringLiteral("20.12.2026"));
        ASSERT_TRUE(amount && date) << pdf.layout.toStdString();
        EXPECT_EQ(amount->page, date->page);
        EXPECT_NEAR(amount->yMin, date->yMin, 0.1);
        EXPECT_GT(amount->xMin - date->xMax, kMostOfABlank);
        // The bank's name keeps its words that end within its 8 characters.
        EXPECT_TRUE(recorder.findText(QStringLiteral("ZİRAAT")) != nullptr);
        for (const PdfWord &w : text.words)
            EXPECT_LT(w.xMax, text.pages[w.page - 1].width() - 17) << w.text.toStdString();
    }
}

TEST_F(ChequePrintTest, AccountLineEmptyFieldsAndFailure)
{
    // Kind 3 from account 100 over every status: the reserved cheque is there, the one
    // without an amount prints no amount and adds nothing, the cheque still in the portfolio
    // prints no exit date.
    const int y = thisYear();
    const chequereport::PrintHeader header{QStringLiteral("A1"), QStringLiteral("Harfli"),
                                           QStringLiteral("01.01.%1").arg(y), QStringLiteral("31.12.%1").arg(y), 0};
    const Query q = chequereport::query({3, 0, QStringLiteral("A1"), QDate(y, 1, 1), QDate(y, 12, 31)});
    ASSERT_TRUE(chequereport::raporbas(recorder, db(), 3, q, header));
    ASSERT_EQ(recorder.jobCount(), 1);
    const PrintedDocument &d = recorder.documents().at(0);
    EXPECT_EQ(chequeTextAt(d, 201, 250), QStringLiteral("01.01.%1 - 31.12.%1 TARİHLERİ ARASINDA ALINAN MÜŞTERİYE "
                                                         "GÖRE ÇEKLER RAPORU").arg(y));
    EXPECT_EQ(chequeTextAt(d, 201, 450), QStringLiteral("Çek Durumu         : HEPSİ"));
    EXPECT_EQ(chequeTextAt(d, 201, 650), QStringLiteral("Müşteri Kodu ve Adı: A1-Harfli"));
    EXPECT_EQ(chequeTextAt(d, 201, 900), QStringLiteral("    Ç E K  G İ R İ Ş"));
    // The columns from the endorser on, right of their places by what the drawer needs.
    const double right = printedText(d, QStringLiteral("Banka"))->x - 10600;
    EXPECT_EQ(chequeTextAt(d, 15751 + right, 1500), QStringLiteral("X"));
    EXPECT_EQ(chequeTextAt(d, 5301, 1500), QStringLiteral("<none>"));
    EXPECT_EQ(chequeTextAt(d, 15500 + right, 1500), QStringLiteral("<none>"));
    EXPECT_EQ(chequeTextAt(d, 10601 + right, 1900), QStringLiteral("Çek Sayısı:  1"));
    EXPECT_EQ(chequeTextAt(d, 15500 + right, 1900), QStringLiteral("0.00"));

    // A printer that cannot begin: reported, nothing printed.
    recorder.clear();
    recorder.failNextBegin();
    const PrintResult r = chequereport::raporbas(recorder, db(), 3, q, header);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, QStringLiteral("Yazıcı hazır değil."));
    EXPECT_EQ(recorder.jobCount(), 0);
}

// The cheque report through the Qt printer into a PDF: a landscape page with its header, row
// and footer.
TEST_F(ChequePrintTest, ReportToPdf)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext", "pdfinfo");
    const int y = thisYear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cek.pdf"));
    QtPrintSurface pdf(PrintTarget::pdfFile(path));
    const chequereport::PrintHeader header{QStringLiteral("O'NEIL"), QStringLiteral("Apostrof"),
                                           QStringLiteral("01.01.%1").arg(y), QStringLiteral("31.12.%1").arg(y), 0};
    const Query q = chequereport::query({3, 0, QStringLiteral("O'NEIL"), QDate(y, 1, 1), QDate(y, 12, 31)});
    ASSERT_TRUE(chequereport::raporbas(pdf, db(), 3, q, header));

    auto run = [](const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const char *expect : {"ALINAN MÜŞTERİYE GÖRE ÇEKLER RAPORU", "Müşteri Kodu ve Adı: O'NEIL-Apostrof", "C4",
                               "50.00", "Çek Sayısı:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expect))) << expect << "\n" << text.toStdString();
    // "Page size: W x H pts": wider than high.
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}
