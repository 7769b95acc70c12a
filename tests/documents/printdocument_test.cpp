// The print entry of the document window: the question, the layout test with its refusals,
// the printer it goes to, and one invoice through a real PDF. Every document printout on the
// widest document is a row of the table of printouts (tests/printouts).
#include "common/pdftools.h"
#include "documents/documententry.h"
#include "documents/printdocument.h"
#include "parameters/companyparams.h"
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

// "Faturanın Yazıcıya Gönderiliş Sayısı" stored as 300 by an earlier version printed 255
// invoices, past the two digits its box takes; stored as -1 it asked "Yazıcıya Gönderilecek" and a
// Yes printed nothing without a word. A stored count reads within its box (300 as 99, a number
// past an int's range too); a print of no copies asks nothing and says why nothing is printed.
TEST_F(PrintDocumentTest, StoredInvoiceCopiesPastTheBoxPrinted255OrAskedForNothing)
{
    setLayout(QStringLiteral("FL"), {{"TarSat", 2}, {"TarSut", 10}, {"HSat", 10}, {"HAdiSut", 10}});
    ensureParameterRow(db(), ParameterWriter::DocumentWindow);
    const struct
    {
        const char *stored;
        int copies;
    } cases[] = {{"300", 99}, {"4294967297", 99}, {"99", 99}, {"2", 2}, {"-1", 0}, {"0", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        db().exec(QStringLiteral("UPDATE fatpar SET FatBas = %1").arg(QString::fromLatin1(c.stored)));
        Document doc = invoice();
        const CompanyParameters p = parametreoku(db(), doc);
        bool projects = false;
        parametreuygula(p, doc, projects);
        EXPECT_EQ(doc.PrintCopies, c.copies);
        for (const PrintAsker asker : {PrintAsker::PrintKey, PrintAsker::AfterSave}) {
            msgs.clear();
            recorder.clear();
            msgs.answer(mbr::Yes);
            const PrintOutcome outcome = print(doc, asker);
            EXPECT_EQ(recorder.jobCount(), c.copies);
            ASSERT_EQ(msgs.count(), 1);
            if (c.copies > 0) {
                EXPECT_EQ(outcome, PrintOutcome::Printed);
                EXPECT_TRUE(msgs.last().text.endsWith(kQuestion));
                continue;
            }
            EXPECT_EQ(outcome, PrintOutcome::NoCopies);
            EXPECT_EQ(msgs.last().text, noCopiesNotice(asker)) << "no question";
            EXPECT_EQ(msgs.last().style, 64);
        }
    }
    EXPECT_EQ(noCopiesNotice(PrintAsker::AfterSave),
              QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n"
                             "Y a z ı c ı y a   G ö n d e r i l e c e k   K o p y a   Y o k.\n\n"
                             "Firma Parametrelerinde Faturanın Yazıcıya Gönderiliş Sayısı 0."));
    // The text page prints its one page whatever the count says: it still asks.
    Document text = invoice();
    text.PrintCopies = 0;
    text.TextPrinting = true;
    msgs.clear();
    msgs.answer(mbr::No);
    EXPECT_EQ(print(text, PrintAsker::AfterSave), PrintOutcome::Declined);
    EXPECT_EQ(msgs.last().text, QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n") + kQuestion);
    db().exec(QStringLiteral("UPDATE fatpar SET FatBas = 1"));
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

// The layout designer says which item of a layout begins inside another's width by the width it
// measures for each item: the printers print every header and footer item by the same
// description (itemPrint), and at the widest a document and its customer's card hold, what
// they print is as wide as the designer measures it, on the page printer and on the text page.
TEST(ItemPrints, TheDesignersWidthOfAnItemIsWhatThePrintersPrint)
{
    const TableDecl &cari = *companyTable(tables::cari);
    const auto full = [&](const char *field) {
        const int size = cari.field(QString::fromLatin1(field))->size;
        return QStringLiteral("MÜŞTERİ ") + QString(size - 8, u'M');
    };
    CustomerDetails customer;
    customer.name = full("adi");
    customer.title = full("unv");
    customer.address1 = full("adr1");
    customer.address2 = full("adr2");
    customer.district = full("ilc");
    customer.city = full("il");
    customer.postCode = QString(cari.field(QStringLiteral("pkod"))->size, u'3');
    customer.taxOffice = full("vda");
    customer.taxNumber = QString(cari.field(QStringLiteral("vno"))->size, u'1');

    Document doc;
    doc.kind = DocumentKind::SalesInvoice;
    doc.RowCount = 5;
    doc.clearGrid();
    doc.Text1[docbox::Customer] = QString(cari.field(QStringLiteral("kod"))->size, u'C');
    doc.Text1[docbox::Number] = QStringLiteral("100000001");
    doc.Text1[docbox::Date] = QStringLiteral("31.12.2026");
    doc.Text1[docbox::Term] = QStringLiteral("365");
    for (int i = 0; i < 10; ++i)
        doc.Irsaliye += QStringLiteral("10000000%1-").arg(i);
    for (int i = 0; i < 9; ++i)
        doc.IrsaliyeTarih += QStringLiteral("0%1.12.2026-").arg(i + 1);
    doc.alt = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")};
    doc.KdvBox[0] = QStringLiteral("18");
    doc.KdvBox[5] = QStringLiteral("1.00");
    doc.Text1[docbox::GrandTotal] = QStringLiteral("999,999,999,999.99");
    // A balance of ten characters before and after a document of nothing: the balances' own
    // room on the text page.
    Document nothing = doc;
    nothing.Text1[docbox::GrandTotal] = QStringLiteral("0.00");
    nothing.Text1[docbox::CardBalance] = QStringLiteral("-12,345.67");

    for (const QString &code : {QStringLiteral("FL"), QStringLiteral("FD")}) {
        SCOPED_TRACE(code.toStdString());
        const PrintMedium medium = code == QStringLiteral("FL") ? PrintMedium::PagePrinter : PrintMedium::TextPage;
        // Every item placed, the stock name 20 characters, the layout's own texts typed.
        LayoutTexts texts;
        LayoutRow layout;
        for (int i = 0; i < kLayoutBoxes; ++i) {
            const LayoutBox &box = layoutBoxes()[size_t(i)];
            if (!box.field)
                continue;
            const QString field = QString::fromLatin1(box.field);
            if (box.kind == LayoutBoxKind::Text) {
                texts[size_t(i)] = field == QStringLiteral("FName") ? QStringLiteral("Arial") : QStringLiteral("Açıklama ") + field;
                layout.set(field, Value(texts[size_t(i)]));
            } else {
                const bool nameLength = field == QStringLiteral("HAdiUz");
                texts[size_t(i)] = nameLength ? QStringLiteral("20") : QStringLiteral("1");
                layout.set(field, Value(nameLength ? 20.0 : 1.0));
            }
        }
        layout.set(QStringLiteral("FatSec"), Value(code));

        std::vector<std::pair<LayoutText, QString>> printed; // with the set of values it printed from
        for (const LayoutText &t : headerTexts(layout, customer, doc, QTime(23, 59), medium))
            printed.emplace_back(t, QStringLiteral("widest"));
        for (const LayoutText &t : footerNotes(layout, doc, medium))
            printed.emplace_back(t, QStringLiteral("widest"));
        for (const LayoutText &t : footerNotes(layout, nothing, medium))
            printed.emplace_back(t, QStringLiteral("balances"));
        QStringList seen;
        for (const auto &[t, from] : printed) {
            const QString name = QString::fromLatin1(t.field);
            // The balances from the document of nothing, every other item from the widest.
            const bool balance = name == QStringLiteral("Ack7") || name == QStringLiteral("Ack8");
            if (balance != (from == QStringLiteral("balances")))
                continue;
            SCOPED_TRACE(name.toStdString());
            const ItemPrint &item = itemPrint(name);
            EXPECT_EQ(t.kind, item.kind);
            EXPECT_EQ(t.eitherPosition, medium == PrintMedium::PagePrinter && item.either);
            // The note goes on below its row: it has no width of its own. Nine dates and their
            // dashes are the most that the stored list of a hundred characters holds whole.
            if (name == QStringLiteral("Ack6"))
                continue;
            const int chars = itemPrintChars(item, code, texts);
            if (name == QStringLiteral("IrsT"))
                EXPECT_LE(t.text.size(), chars);
            else
                EXPECT_EQ(t.text.size(), chars) << t.text.toStdString();
            seen << name;
        }
        // The fifteen header items; the rate billed, the three footer rates, the number, the
        // words, the nine texts and balances besides the note, the term.
        EXPECT_EQ(seen.size(), 15 + 1 + 3 + 2 + 9 + 1) << seen.join(u' ').toStdString();
    }
}
