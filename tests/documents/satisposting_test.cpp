// The posting keys of the document window driven by keys: F3 saves through the document
// posting, F6 deletes, and the account movement list opens a posted invoice read-only.
#include "satisfixture.h"
#include "account_movements/hargir.h"
#include "documents/posting.h"
#include "ui/sourceviews.h"

#include <QPointer>
#include <QTableView>

namespace melvork::test {
namespace {

class SatisPostingTest : public SatisWindow
{
protected:
    static void SetUpTestSuite()
    {
        CompanySuite::SetUpTestSuite();
        addStock(db(), StockRow{"W18", 18, 18, 118});
        addStock(db(), StockRow{"W8", 8, 8, 10.8});
        addCustomer(db(), CustomerRow{"C1"});
        addCustomer(db(), CustomerRow{"C2"});
        g().messageTitle = QStringLiteral("M E L V O R K");
    }

    // A document posted by the plain save, as the window would hand it over.
    static void post(DocumentKind kind, const QString &number, const QString &customer,
                     std::vector<std::pair<QString, double>> lines)
    {
        Document d = makeDocument(kind);
        d.Text1[docbox::Number] = number;
        d.Text1[docbox::Date] = QStringLiteral("07.01.2015");
        d.Text1[docbox::Customer] = customer;
        d.fadi = customer + QStringLiteral(" ÜNVANI");
        double total = 0;
        for (size_t r = 0; r < lines.size(); ++r) {
            DocumentRow &row = d.flex[r];
            row[doccol::Code] = lines[r].first;
            row[doccol::Name] = lines[r].first + QStringLiteral(" ADI");
            row[doccol::Quantity] = QString::number(lines[r].second);
            row[doccol::Price] = QStringLiteral("10.00");
            row[doccol::Amount] = row[doccol::Net] = sayibicim(lines[r].second * 10);
            total += lines[r].second * 10;
        }
        d.Text1[docbox::LinesTotal] = d.Text1[docbox::GrandTotal] = sayibicim(total);
        ScriptedMessages quiet;
        quiet.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, quiet);
        ASSERT_TRUE(d.SavedOk) << (quiet.count() ? quiet.last().text.toStdString() : std::string());
    }
    static bool headerExists(const QString &table, const QString &number)
    {
        auto rs = db().openTable(table);
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), number);
        return !rs->noMatch();
    }
    static double card(const QString &table, const QString &code, const char *field)
    {
        auto rs = db().openTable(table);
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), code);
        return rs->number(QString::fromLatin1(field));
    }
    static int rowsOf(const QString &table, const QString &eno)
    {
        return db().openQuery(Query(table).where(F("eno") == eno))->recordCount();
    }
    // Opens the window of `formMode`, loads `number` by Enter and walks to the grid.
    Satis *openLoaded(int formMode, const QString &number)
    {
        Satis *w = open(formMode);
        w->text1(0)->setText(number);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focus(), w->flex());
        return w;
    }
};

TEST_F(SatisPostingTest, F3RefusesAGapInTheLinesThenSavesWithTheSavedMessage)
{
    const double w18Out = card("stok", "W18", "alc");
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("100701"));
    toGrid(w);
    line("W18", "1", "10");
    line("W8", "2", "5");
    key(Qt::Key_Down); // row 2 stays empty
    line("W18", "3", "10");
    ASSERT_EQ(w->flex()->cellText(3, doccol::Code), "W18");
    ASSERT_TRUE(w->flex()->cellText(2, doccol::Code).isEmpty());

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "F a t u r a   S a t ı r l a r ı n ı   E k s i k s i z   D o l d u r u n u z.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(headerExists("satis", "100701"));
    EXPECT_EQ(w->text1(0)->text(), "100701") << "a refused save keeps the document on screen";
    EXPECT_EQ(focus(), w->flex());

    // Row 2 filled: the save goes through, the saved message asks about printing, No prints
    // nothing, and a new document starts under the next number.
    w->flex()->setCurrent(2, 0);
    line("W8", "4", "5");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, printQuestion(DocumentKind::SalesInvoice, PrintAsker::AfterSave));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n")));
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_TRUE(headerExists("satis", "100701"));
    EXPECT_EQ(rowsOf("sathar", "100701"), 4);
    EXPECT_EQ(rowsOf("carihar", "S100701"), 1);
    EXPECT_EQ(card("stok", "W18", "alc"), w18Out + 4);
    EXPECT_EQ(w->text1(0)->text(), "100702");
    EXPECT_TRUE(w->text1(0)->isEnabled());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Code).isEmpty());
    EXPECT_FALSE(w->flex()->isEnabled());
}

TEST_F(SatisPostingTest, LockedWaybillRefusesF3AndIgnoresF6)
{
    post(DocumentKind::SalesWaybill, "200777", "C1", {{"W18", 2}});
    {
        auto rs = db().openTable(QStringLiteral("satirs"));
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), QStringLiteral("200777"));
        rs->edit();
        rs->setValue(QStringLiteral("FKes"), QStringLiteral("E"));
        rs->update();
    }
    const double before = card("stok", "W18", "alc");
    Satis *w = openLoaded(51, "200777");
    EXPECT_TRUE(w->document().DocumentLocked);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), "W18");
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "İ r s a l i y e   K i l i t l e n m i ş.\n\nİ ş l e m   Y a p ı l a m a z.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->text1(0)->text(), "200777");
    EXPECT_EQ(focus(), w->flex());
    msgs.clear();
    key(Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 0) << "no question for a locked waybill";
    EXPECT_TRUE(headerExists("satirs", "200777"));
    EXPECT_EQ(rowsOf("stokhar", "IS200777"), 1);
    EXPECT_EQ(card("stok", "W18", "alc"), before);
}

TEST_F(SatisPostingTest, F6AsksAndDeletesOnlyOnYes)
{
    const double debit = card("cari", "C2", "brc");
    const double out = card("stok", "W8", "alc");
    post(DocumentKind::SalesInvoice, "100801", "C2", {{"W8", 3}, {"W18", 1}});
    ASSERT_EQ(card("cari", "C2", "brc"), debit + 40);
    Satis *w = openLoaded(50, "100801");
    ASSERT_FALSE(w->document().NewDocument);
    EXPECT_EQ(w->fadi()->text(), "C2 ÜNVANI");

    const QString question = QStringLiteral("İ ş l e m   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F6);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, question);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_TRUE(headerExists("satis", "100801"));
    EXPECT_EQ(rowsOf("sathar", "100801"), 2);
    EXPECT_EQ(card("cari", "C2", "brc"), debit + 40);
    EXPECT_EQ(w->text1(0)->text(), "100801");
    EXPECT_EQ(focus(), w->flex());

    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F6);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, question);
    EXPECT_FALSE(headerExists("satis", "100801"));
    EXPECT_EQ(rowsOf("sathar", "100801"), 0);
    EXPECT_EQ(rowsOf("carihar", "S100801"), 0);
    EXPECT_EQ(rowsOf("stokhar", "S100801"), 0);
    EXPECT_EQ(card("cari", "C2", "brc"), debit);
    EXPECT_EQ(card("cari", "C2", "bak"), debit);
    EXPECT_EQ(card("stok", "W8", "alc"), out);
    // A new document: the next own number, an empty grid, the number box ready.
    EXPECT_EQ(w->text1(0)->text(), "100802");
    EXPECT_TRUE(w->text1(2)->text().isEmpty());
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Code).isEmpty());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_TRUE(w->document().NewDocument);
    EXPECT_TRUE(w->document().LoadedNumber.isEmpty());

    // F6 on the new document asks nothing.
    toGrid(w);
    msgs.clear();
    key(Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SatisPostingTest, AccountMovementListOpensTheInvoiceForViewing)
{
    post(DocumentKind::SalesInvoice, "100501", "C1", {{"W18", 2}, {"W8", 5}});
    sourceview::registerViewer(QStringLiteral("satis"), [] {
        return static_cast<QWidget *>(
            openDocumentView(g().formMode, g().openedFrom, g().pickerCode.value(), g().pickedStockCode.value(), nullptr));
    });
    Hargir *list = showWindow<Hargir>();
    activate(list);
    type(QStringLiteral("C1"));
    key(Qt::Key_Return);
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->model()->data(list->model()->index(r, 1)).toString() == u"S100501")
            row = r;
    ASSERT_GE(row, 0);
    list->selectRow(row);
    list->grid()->setFocus();
    key(Qt::Key_Return);

    Satis *w = openWindow<Satis>();
    ASSERT_TRUE(w);
    activate(w);
    EXPECT_EQ(w->windowTitle(), "Müşteri Hareketlerinden Satış Faturası İzleme");
    EXPECT_EQ(w->text1(0)->text(), "100501");
    EXPECT_FALSE(w->text1(0)->isEnabled());
    EXPECT_EQ(w->text1(2)->text(), "C1");
    EXPECT_EQ(w->fadi()->text(), "C1 ÜNVANI");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "70.00");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), "W18");
    EXPECT_EQ(w->flex()->cellText(1, doccol::Code), "W8");
    EXPECT_EQ(w->flex()->cellText(1, doccol::Quantity), "5");
    EXPECT_EQ(focus(), w->flex());
    EXPECT_FALSE(w->document().NewDocument);

    // The view saves and deletes nothing.
    msgs.clear();
    key(Qt::Key_F3);
    key(Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(headerExists("satis", "100501"));

    QPointer<Satis> p(w);
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(g().openedFrom, 0);
    EXPECT_EQ(focus(), list->grid());
    list->close();
    sourceview::registerViewer(QStringLiteral("satis"), {});
}

} // namespace
} // namespace melvork::test
