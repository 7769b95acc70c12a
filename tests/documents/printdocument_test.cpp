// The print entry of the document window: the question, the layout test with its refusals,
// the printer it goes to, and one invoice through a real PDF. Every document printout on the
// widest document is a row of the table of printouts (tests/printouts).
#include "common/pdftools.h"
#include "documents/printdocument.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"
#include "printfixture.h"

#include <QProcess>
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

// Every document reached the printer's queue named "Melvork".
TEST_F(PrintDocumentTest, AJobIsNamedAfterTheDocumentItPrints)
{
    for (const char *layout : {"FL", "IL"})
        setLayout(QString::fromLatin1(layout), {{"TarSat", 2}, {"TarSut", 10}, {"HSat", 10}, {"HAdiSut", 10}});
    const struct
    {
        DocumentKind kind;
        const char *name;
    } cases[] = {{DocumentKind::SalesInvoice, "Fatura 100000002"},
                 {DocumentKind::SalesWaybill, "İrsaliye 100000002"},
                 {DocumentKind::Order, "Sipariş 100000002"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        msgs.answer(mbr::Yes);
        Document doc = invoice(c.kind);
        doc.Text1[docbox::Number] = QStringLiteral("100000002 ");
        ASSERT_EQ(print(doc, PrintAsker::PrintKey), PrintOutcome::Printed);
        ASSERT_EQ(recorder.jobCount(), 1);
        EXPECT_EQ(recorder.documents().first().jobName, QString::fromUtf8(c.name));
    }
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
