// The print entry of the document window: the question, the layout test with its refusals,
// the printer it goes to, one invoice through a real PDF, and every document printout read
// back on the widest document.
#include "common/pdftools.h"
#include "common/filledlayout.h"
#include "common/widedocuments.h"
#include "common/widerows.h"
#include "documents/orderpage.h"
#include "documents/pageinvoice.h"
#include "documents/printdocument.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"
#include "printfixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace melvork;
using namespace melvork::test;

namespace {

const QString kQuestion = QStringLiteral("Y a z ı c ı y a   G ö n d e r i l e c e k.\n\n"
                                         "O n a y l ı y o r   m u s u n u z?.");

class PrintDocumentTest : public PrintCompany
{
protected:
    void SetUp() override
    {
        PrintCompany::SetUp();
        ensureLayoutRows(db());
        setLayout(QStringLiteral("FL"), {{"TarSat", 0}, {"HSat", 0}});
        setLayout(QStringLiteral("IL"), {{"TarSat", 0}, {"HSat", 0}});
    }

    static void dropLayout(const QString &code)
    {
        auto rs = company->table(QStringLiteral("fatdiz"));
        rs->setIndex(QStringLiteral("FatSec"));
        rs->seek(QStringLiteral("="), Value(code));
        if (!rs->noMatch())
            rs->deleteRow();
    }

    PrintOutcome print(Document &doc, PrintAsker asker)
    {
        return printDocument(db(), doc, asker, {QString(), &recorder, QTime(10, 0)});
    }

    static Document invoice(DocumentKind kind = DocumentKind::SalesInvoice)
    {
        Document doc = document(kind, 5);
        doc.PrintCopies = 1;
        doc.GridRow = 3;
        doc.GridCol = 4;
        doc.Text1[docbox::Customer] = QStringLiteral("C001");
        setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("2"), QStringLiteral("100.00"),
                QStringLiteral("200.00"));
        return doc;
    }
};

} // namespace

// F5 tests the layout before it asks; after a save the question comes first.
TEST_F(PrintDocumentTest, LayoutRefusals)
{
    const QString invalidKey = layoutRefusal(LayoutCheck::Invalid, PrintAsker::PrintKey);
    const QString invalidSave = layoutRefusal(LayoutCheck::Invalid, PrintAsker::AfterSave);
    const QString saved = QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n") + kQuestion;

    Document doc = invoice();
    EXPECT_EQ(print(doc, PrintAsker::PrintKey), PrintOutcome::Refused);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, invalidKey);
    EXPECT_EQ(msgs.last().style, 17);
    EXPECT_TRUE(doc.LayoutInvalid);
    EXPECT_EQ(doc.GridRow, 0);
    EXPECT_EQ(doc.GridCol, 0);

    msgs.clear();
    msgs.answer(mbr::Yes);
    EXPECT_EQ(print(doc, PrintAsker::AfterSave), PrintOutcome::Refused);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].text, saved);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    EXPECT_EQ(msgs.boxes()[1].text, invalidSave);

    msgs.clear();
    msgs.answer(mbr::No);
    EXPECT_EQ(print(doc, PrintAsker::AfterSave), PrintOutcome::Declined);
    EXPECT_EQ(msgs.count(), 1);

    // A table with rows, none of them the waybill's: no layout.
    dropLayout(QStringLiteral("IL"));
    Document waybill = invoice(DocumentKind::SalesWaybill);
    msgs.clear();
    EXPECT_EQ(print(waybill, PrintAsker::PrintKey), PrintOutcome::Refused);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, layoutRefusal(LayoutCheck::NotFound, PrintAsker::PrintKey));
    EXPECT_FALSE(waybill.LayoutInvalid);
    msgs.clear();
    msgs.answer(mbr::Yes);
    EXPECT_EQ(print(waybill, PrintAsker::AfterSave), PrintOutcome::Refused);
    EXPECT_EQ(msgs.last().text, layoutRefusal(LayoutCheck::NotFound, PrintAsker::AfterSave));
    EXPECT_EQ(recorder.jobCount(), 0);
}

// A usable layout: the question, and Yes prints on the page printer, No prints nothing; the
// order page needs no layout; the other kinds print nothing and ask nothing.
TEST_F(PrintDocumentTest, QuestionsAndPrinters)
{
    setLayout(QStringLiteral("FL"), {{"TarSat", 2}, {"TarSut", 10}, {"HSat", 10}, {"HAdiSut", 10}});
    const struct
    {
        DocumentKind kind;
        PrintAsker asker;
        int answer;
        PrintOutcome outcome;
        const char *question;
        int style;
    } cases[] = {
        {DocumentKind::SalesInvoice, PrintAsker::PrintKey, mbr::Yes, PrintOutcome::Printed, "", 20},
        {DocumentKind::SalesInvoice, PrintAsker::PrintKey, mbr::No, PrintOutcome::Declined, "", 20},
        {DocumentKind::SalesInvoice, PrintAsker::AfterSave, mbr::Yes, PrintOutcome::Printed,
         "K a y ı t   Y a p ı l d ı.\n\n", 276},
        {DocumentKind::Order, PrintAsker::PrintKey, mbr::Yes, PrintOutcome::Printed, "S i p a r i ş   ", 276},
        {DocumentKind::Order, PrintAsker::AfterSave, mbr::Yes, PrintOutcome::Printed,
         "S i p a r i ş   K a y d ı   Y a p ı l d ı.\n\n", 276},
        {DocumentKind::Order, PrintAsker::AfterSave, mbr::No, PrintOutcome::Declined,
         "S i p a r i ş   K a y d ı   Y a p ı l d ı.\n\n", 276},
        {DocumentKind::PurchaseInvoice, PrintAsker::PrintKey, mbr::Yes, PrintOutcome::NotAsked, nullptr, 0},
        {DocumentKind::SalesReturn, PrintAsker::AfterSave, mbr::Yes, PrintOutcome::NotAsked, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.asker) << " " << c.answer);
        msgs.clear();
        recorder.clear();
        msgs.answer(c.answer);
        Document doc = invoice(c.kind);
        EXPECT_EQ(print(doc, c.asker), c.outcome);
        EXPECT_EQ(recorder.jobCount(), c.outcome == PrintOutcome::Printed ? 1 : 0);
        if (!c.question) {
            EXPECT_EQ(msgs.count(), 0);
            continue;
        }
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.question) + kQuestion);
        EXPECT_EQ(msgs.last().style, c.style);
        if (c.outcome == PrintOutcome::Printed) {
            EXPECT_NE(recorder.findText(c.kind == DocumentKind::Order ? QStringLiteral("A1") : QStringLiteral("Vida")),
                      nullptr);
        }
    }

    // A printer that fails: its message is shown.
    msgs.clear();
    msgs.answer(mbr::Yes);
    recorder.failNextBegin(QStringLiteral("Yazıcı hazır değil."));
    Document doc = invoice();
    EXPECT_EQ(print(doc, PrintAsker::PrintKey), PrintOutcome::Failed);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Yazıcı hazır değil."));
    EXPECT_EQ(msgs.last().style, 16);
}

// One invoice through the Qt printer into a PDF: the header, a line and the running total.
TEST_F(PrintDocumentTest, InvoiceToPdf)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    setLayout(QStringLiteral("FL"), {{"FName", "Courier New Tur"}, {"FBuy", 10}, {"MAdiSat", 2}, {"MAdiSut", 10},
                                     {"TarSat", 3}, {"TarSut", 10}, {"HSat", 10}, {"HKodSut", 10}, {"HAdiSut", 20},
                                     {"HMikSut", 60}, {"HFiySut", 80}, {"HTutSut", 100}, {"AGTopSat", 0},
                                     {"AGTopSut", 100}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fatura.pdf"));
    QtPrintSurface pdf(PrintTarget::pdfFile(path));
    Document doc = invoice();
    doc.Text1[docbox::Date] = QStringLiteral("14.12.2026");
    doc.Text1[docbox::GrandTotal] = QStringLiteral("236.00");
    msgs.answer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), doc, PrintAsker::PrintKey, {QString(), &pdf, QTime(10, 0)}), PrintOutcome::Printed);

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *expect : {"Ayşe Çiçek", "14.12.2026", "Vida", "2 AD", "200.00", "Genel Toplam..:", "236.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expect))) << expect << "\n" << text.toStdString();
}

// ---- Every printout on the widest document -----------------------------------------------

namespace {

// The layout places of a page-printer form with room for every item at its widest (9-point
// text, 1.08 columns a character): the customer block down the left, the dates and numbers
// down the right, the lines from row 18, the totals at the right of the foot. `running` leaves
// the totals' rows 0, so that they run on under the lines behind their labels.
std::vector<std::pair<QString, Value>> roomyLayout(bool running)
{
    const std::pair<const char *, Value> places[] = {
        {"FName", QStringLiteral("Courier New Tur")}, {"FBuy", 9},
        {"MKodSut", 5},   {"MKodSat", 7},   {"MAdiSut", 5},   {"MAdiSat", 8},   {"MUnvSut", 5},  {"MUnvSat", 9},
        {"MAdr1Sut", 5},  {"MAdr1Sat", 10}, {"MAdr2Sut", 5},  {"MAdr2Sat", 11}, {"MPKodSut", 5}, {"MPKodSat", 12},
        {"MIlceSut", 12}, {"MIlceSat", 12}, {"MIlSut", 35},   {"MIlSat", 12},   {"VNoSut", 62},  {"VNoSat", 9},
        {"VDaSut", 62},   {"VDaSat", 10},   {"TarSut", 88},   {"TarSat", 7},    {"SevkSut", 88}, {"SevkSat", 8},
        {"SaatSut", 88},  {"SaatSat", 10},  {"IrsSut", 2},    {"IrsSat", 14},   {"IrsTSut", 2},  {"IrsTSat", 15},
        {"VadeSut", 88},  {"VadeSat", 9},
        {"HSat", 18},     {"HKodSut", 3},   {"HAdiSut", 21},  {"HAdiUz", 25},   {"HMikSut", 58}, {"HMikSut1", 0},
        {"HMikSut2", 0},  {"HFiySut", 84},  {"HIskYSut", 86}, {"HIskTSut", 0},  {"HTutSut", 107},
        {"AKOr1Sut", 80}, {"AKOr1Sat", 55}, {"AKOr2Sut", 80}, {"AKOr2Sat", 56}, {"AKOr3Sut", 80}, {"AKOr3Sat", 57},
        {"AIOr1Sut", 70}, {"AIOr1Sat", 53}, {"AIOr2Sut", 74}, {"AIOr2Sat", 53}, {"AIOr3Sut", 78}, {"AIOr3Sat", 53},
        {"BakSut", 5},    {"BakSat", 5},    {"YaziSut", 5},   {"YaziSat", 64},
        {"Ack1Sut", 5},   {"Ack1Sat", 66},  {"Ack2Sut", 5},   {"Ack2Sat", 67},  {"Ack3Sut", 5},  {"Ack3Sat", 68},
        {"Ack4Sut", 40},  {"Ack4Sat", 66},  {"Ack5Sut", 40},  {"Ack5Sat", 67},  {"Ack6Sut", 2},  {"Ack6Sat", 48},
        {"Ack7Sut", 40},  {"Ack7Sat", 68},  {"Ack8Sut", 40},  {"Ack8Sat", 69},  {"Ack9Sut", 5},  {"Ack9Sat", 70},
        {"Ack10Sut", 5},  {"Ack10Sat", 71},
    };
    std::vector<std::pair<QString, Value>> v;
    for (const auto &[field, value] : places)
        v.push_back({QString::fromLatin1(field), value});
    const char *totals[] = {"ATop1", "ASIsk", "ATop2", "AAIsk", "ATop3", "AKdv1", "AKdv2",
                            "AKdv3", "IlkKdv", "TevKdv", "AKdvT", "AGTop"};
    int row = 50;
    for (const char *t : totals) {
        v.push_back({QString::fromLatin1(t) + QStringLiteral("Sut"), 107});
        v.push_back({QString::fromLatin1(t) + QStringLiteral("Sat"), running ? 0 : row++});
    }
    for (int k = 1; k <= 10; ++k)
        if (k != 6)
            v.push_back({QStringLiteral("Ack%1").arg(k), fullText(kWideWords, k >= 9 ? 60 : 20, k)});
    return v;
}

} // namespace

// A company whose cards take their fields' full widths (widedocuments.h) and whose layouts
// are the filled ones of the window pictures.
class WideDocumentPrintTest : public SuiteCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new TempCompany();
        fillWideDocumentCards(db());
    }
};

namespace {

// A printout read back: its words, and what stands too close together to read apart.
struct ReadBack
{
    QStringList words;
    QStringList touching;
    QString page; // as laid out, for the messages
};

ReadBack readBack(const PrintedPdf &pdf)
{
    ReadBack out{{}, pdf.crowded + pdf.runTogether, pdf.layout};
    for (const PdfWord &w : pdf.text.words)
        out.words << w.text;
    if (!pdf.printed)
        out.touching << QStringLiteral("(not printed)");
    return out;
}

// The text page as written: every word of the page must be a word of a value placed on it,
// else two values touch or one wrote over another.
ReadBack readBack(const TextInvoice &invoice, const QString &path)
{
    QFile f(path);
    ReadBack out;
    if (!f.open(QIODevice::ReadOnly))
        return {{}, {QStringLiteral("(not written)")}, {}};
    QString page = fromCodePage1254(f.readAll());
    page.remove(QChar(kCondensedOn)).remove(QChar(kCondensedOff));
    out.page = page;
    QSet<QString> placed;
    for (const PlacedText &t : invoice.placed)
        for (const QString &w : harfcevir(t.text).split(u' ', Qt::SkipEmptyParts))
            placed.insert(w);
    for (const QString &w : page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        out.words << w;
        if (!placed.contains(w))
            out.touching << w;
    }
    return out;
}

// A word that is a figure, a number, a date or a list of them: every one of them must be a
// value the document shows (a figure with a character written over it is none).
QStringList unknownFigures(const QStringList &words, const QSet<QString> &figures)
{
    static const QRegularExpression figure(QStringLiteral("^%?(-?\\d[\\d.,:-]*)$"));
    QStringList out;
    for (const QString &word : words) {
        const QRegularExpressionMatch m = figure.match(word);
        if (!m.hasMatch())
            continue;
        const QString w = m.captured(1);
        if (figures.contains(w))
            continue;
        for (const QString &part : w.split(u'-', Qt::SkipEmptyParts))
            if (!figures.contains(part))
                out << w;
    }
    return out;
}

} // namespace

// Every document printout on the widest document: the sales invoice and waybill through the
// filled layouts of the window pictures (the totals at their places or running on under the
// lines), through layouts with room for every item, on the text page through the filled text
// layouts and through one whose rate, discount and amount columns overlap, and the order page.
// Read back from the PDF or the text page file: every code, number and date whole, every
// figure one the document shows, the line amounts all there, and no two items touching.
TEST_F(WideDocumentPrintTest, EveryPrintoutKeepsCodesAndFiguresWholeAndApart)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    enum Medium { Pdf, Text };
    const struct
    {
        const char *printout;
        DocumentKind kind;
        Medium medium;
        std::vector<std::pair<QString, Value>> layout;
    } cases[] = {
        {"satış faturası, dolu tasarım", DocumentKind::SalesInvoice, Pdf, filledLayoutValues(false)},
        {"satış irsaliyesi, dolu tasarım", DocumentKind::SalesWaybill, Pdf, filledLayoutValues(false)},
        {"satış faturası, toplamlar satırların altında", DocumentKind::SalesInvoice, Pdf, runningTotalsLayoutValues(false)},
        {"satış faturası, geniş tasarım", DocumentKind::SalesInvoice, Pdf, roomyLayout(false)},
        {"satış irsaliyesi, geniş tasarım, toplamlar altta", DocumentKind::SalesWaybill, Pdf, roomyLayout(true)},
        {"sipariş", DocumentKind::Order, Pdf, {}},
        {"satış faturası, metin sayfası", DocumentKind::SalesInvoice, Text, filledLayoutValues(true)},
        {"satış irsaliyesi, metin sayfası", DocumentKind::SalesWaybill, Text, filledLayoutValues(true)},
        {"satış faturası, metin sayfası, toplamlar altta", DocumentKind::SalesInvoice, Text, runningTotalsLayoutValues(true)},
        {"satış faturası, metin sayfası, üst üste sütunlar", DocumentKind::SalesInvoice, Text, overlappingTextLayoutValues()},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printout);
        const Document doc = wideDocument(c.kind);
        if (c.kind != DocumentKind::Order)
            writeLayoutRow(db(), layoutCodeFor(c.kind, c.medium == Text), c.layout);
        ReadBack read;
        if (c.medium == Pdf) {
            read = readBack(printToPdf([&](PrintSurface &s) { return printWideDocument(db(), doc, s); }));
        } else {
            const QString path = dir.filePath(QStringLiteral("rapor.prn"));
            read = readBack(printWideDocumentToTextPage(db(), doc, path), path);
            if (!qEnvironmentVariableIsEmpty("MELVORK_KEEP_PDF"))
                QFile::copy(path, qEnvironmentVariable("MELVORK_KEEP_PDF") + QStringLiteral("/%1.prn").arg(c.printout));
        }
        const auto shown = [&](const QString &v) { return c.medium == Text ? harfcevir(v) : v; };
        EXPECT_TRUE(read.touching.isEmpty()) << read.touching.join(u'\n').toStdString() << "\n" << read.page.toStdString();
        // Whole, standing alone or before the "-" that joins it to a name.
        for (const QString &whole : wideDocumentWholeValues(doc))
            EXPECT_TRUE(std::any_of(read.words.begin(), read.words.end(), [&](const QString &w) {
                return w == shown(whole) || w.startsWith(shown(whole) + u'-');
            })) << whole.toStdString() << "\n" << read.page.toStdString();
        const QStringList unknown = unknownFigures(read.words, wideDocumentFigures(doc));
        EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u' ').toStdString() << "\n" << read.page.toStdString();
        if (c.kind != DocumentKind::Order) {
            for (const DocumentRow &row : doc.flex)
                if (!row[doccol::Code].isEmpty())
                    EXPECT_TRUE(read.words.contains(row[doccol::Amount])) << row[doccol::Amount].toStdString();
            EXPECT_TRUE(read.words.contains(doc.Text1[docbox::GrandTotal]));
        }
    }
}
