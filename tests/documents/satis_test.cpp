// The document window `satis` driven by keys.
#include "common/boxfocus.h"
#include "common/qtprint.h"
#include "satisfixture.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "data/dates.h"
#include "documents/documentswiring.h"
#include "documents/printdocument.h"
#include "documents/satis.h"
#include "parameters/companyparams.h"
#include "parameters/printlayout.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/printsurface.h"
#include "stock/stokkart.h"
#include "ui/editorgrid.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <map>


namespace melvork::test {
namespace {

class SatisTest : public SatisWindow
{
protected:
    static void SetUpTestSuite()
    {
        CompanySuite::SetUpTestSuite();
        addStock(db(), StockRow{"W18", 18, 18, 118});
        addStock(db(), StockRow{"W8", 8, 8, 10.8});
        addStock(db(), StockRow{"ZERO", 18, 18, 0});
        addCustomer(db(), CustomerRow{"C1"});
        addCustomer(db(), CustomerRow{"RSK", 1000, 1000});
        auto rs = db().openTable(QStringLiteral("proje"));
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QStringLiteral("PRJ"));
        rs->update();
    }

    // A sales invoice of `customer` written straight into its files, one line of each stock code.
    static void storeInvoice(const QString &number, const QString &customer, std::initializer_list<const char *> codes)
    {
        auto header = db().openTable(QStringLiteral("satis"));
        header->addNew();
        header->setValue(QStringLiteral("eno"), number);
        header->setValue(QStringLiteral("ckod"), customer);
        header->setValue(QStringLiteral("vade"), QStringLiteral("0"));
        header->update();
        auto lines = db().openTable(QStringLiteral("sathar"));
        qint64 ref = lines->recordCount();
        for (const char *code : codes) {
            lines->addNew();
            lines->setValue(QStringLiteral("ref"), ++ref);
            lines->setValue(QStringLiteral("eno"), number);
            lines->setValue(QStringLiteral("ckod"), customer);
            lines->setValue(QStringLiteral("Stkod"), QString::fromLatin1(code));
            lines->setValue(QStringLiteral("adet"), 1.0);
            lines->setValue(QStringLiteral("fiy"), 10.0);
            lines->setValue(QStringLiteral("tut"), 10.0);
            lines->update();
        }
    }
    // A sales invoice on to its grid with C1, the stock W18 looked up: the cursor in the name cell.
    Satis *openAtNameCell()
    {
        Satis *w = open(50);
        toGrid(w);
        key(Qt::Key_Return);
        type(QStringLiteral("W18"));
        key(Qt::Key_Return);
        return w;
    }
    // A sales invoice for C1 stored as an earlier version stored it: its header of today, prices
    // without VAT, with these fields, and a line of one W18 at each of `prices`.
    static void storeInvoice(const QString &number, const std::vector<std::pair<QString, Value>> &fields,
                             const std::vector<double> &prices)
    {
        auto header = db().openTable(QStringLiteral("satis"));
        header->addNew();
        header->setValue(QStringLiteral("eno"), number);
        header->setValue(QStringLiteral("ckod"), QStringLiteral("C1"));
        header->setValue(QStringLiteral("vade"), QStringLiteral("0"));
        header->setValue(QStringLiteral("tar"), dateSerial(QDate::currentDate()));
        header->setValue(QStringLiteral("FKdv"), QStringLiteral("H"));
        for (const auto &[field, value] : fields)
            header->setValue(field, value);
        header->update();
        auto lines = db().openTable(QStringLiteral("sathar"));
        qint64 ref = lines->recordCount();
        for (double price : prices) {
            lines->addNew();
            lines->setValue(QStringLiteral("ref"), ++ref);
            lines->setValue(QStringLiteral("eno"), number);
            lines->setValue(QStringLiteral("ckod"), QStringLiteral("C1"));
            lines->setValue(QStringLiteral("Stkod"), QStringLiteral("W18"));
            lines->setValue(QStringLiteral("adet"), 1.0);
            lines->setValue(QStringLiteral("fiy"), price);
            lines->setValue(QStringLiteral("tut"), price);
            lines->update();
        }
    }
    // A sales invoice of W18 lines of 1,000.00 and 500.00 with footer rates 150 and 30, stored as an
    // earlier version stored it (the rate box refuses 150 now).
    static void storeInvoiceWithRateOver100(const QString &number)
    {
        storeInvoice(number, {{QStringLiteral("isk1"), 150}, {QStringLiteral("isk2"), 30}, {QStringLiteral("top"), 1500.0},
                              {QStringLiteral("gtop"), 1770.0}},
                     {1000.0, 500.0});
    }
    // One line of W18, 1,000.00, at a footer rate of 10, stored with 150.00 off where the rate
    // gives 100.00: 1,003.00 (its lines give 1,062.00).
    static void storeInvoiceOffItsFooterRate(const QString &number)
    {
        storeInvoice(number, {{QStringLiteral("isk1"), 10}, {QStringLiteral("top"), 1000.0}, {QStringLiteral("AIsk"), 150.0},
                              {QStringLiteral("IlkKdv"), 153.0}, {QStringLiteral("kdv"), 153.0}, {QStringLiteral("gtop"), 1003.0}},
                     {1000.0});
    }
    // The page-printer layout of the sales invoice made usable.
    static void usableInvoiceLayout()
    {
        ensureLayoutRows(db());
        auto layout = db().openTable(QStringLiteral("fatdiz"));
        layout->setIndex(QStringLiteral("FatSec"));
        layout->seek(QStringLiteral("="), QStringLiteral("FL"));
        layout->edit();
        layout->setValue(QStringLiteral("TarSat"), 5.0);
        layout->setValue(QStringLiteral("HSat"), 12.0);
        layout->update();
    }
    static void dropInvoices()
    {
        clearTable(db(), QStringLiteral("satis"));
        clearTable(db(), QStringLiteral("sathar"));
    }
};

TEST_F(SatisTest, EachKindOpensFromItsMenuItem)
{
    struct Case
    {
        int formMode;
        const char *caption;
        const char *numberLabel;
        bool irs, irsT, spr, ftTipiFree;
        const char *irsLabel;
        const char *number;
    } cases[] = {
        {50, "SATIŞ Faturası Girişi", "Fatura No ", true, true, true, true, "İrsaliye N ", "100501"},
        {51, "SATIŞ İrsaliyesi Girişi", "İrsaliye No ", true, false, false, false, "Sip. No ", "200501"},
        {52, "Alış İADE Fatura", "Fatura No ", false, false, false, false, "İrsaliye N ", ""},
        {60, "ALIŞ Faturası Girişi", "Fatura No ", true, true, false, true, "İrsaliye N ", ""},
        {61, "ALIŞ İrsaliyesi Girişi", "İrsaliye No ", false, false, false, false, "İrsaliye N ", ""},
        {62, "SATIŞ İADE Fatura", "Fatura No ", false, false, false, false, "İrsaliye N ", ""},
        {70, "SİPARİŞ İşlemleri", "Sipariş No ", true, true, false, false, "Açıklama1", "300501"},
    };
    for (const Case &c : cases) {
        Satis *w = open(c.formMode);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->label1(0)->text(), QString::fromUtf8(c.numberLabel));
        EXPECT_EQ(w->irsLabel()->isVisible(), c.irs) << c.formMode;
        EXPECT_EQ(w->irsaliye()->isVisible(), c.irs) << c.formMode;
        EXPECT_EQ(w->irsTLabel()->isVisible(), c.irsT) << c.formMode;
        EXPECT_EQ(w->sprBox()->isVisible(), c.spr) << c.formMode;
        EXPECT_EQ(w->irsLabel()->text(), QString::fromUtf8(c.irsLabel));
        EXPECT_EQ(w->text1(0)->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(w->flex()->rowCount(), 5);
        EXPECT_EQ(focus(), w->text1(0));
        for (int i = 1; i < 19; ++i)
            EXPECT_FALSE(w->text1(i)->isEnabled()) << i;
        // The invoice type changes only on the invoices of sales and purchases.
        if (w->text1(0)->text().isEmpty())
            w->text1(0)->setText(QStringLiteral("9"));
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->ftTipi());
        key(Qt::Key_Down);
        EXPECT_EQ(w->ftTipi()->currentText() == QStringLiteral("Kapalı"), c.ftTipiFree) << c.formMode;
        QPointer<Satis> p(w);
        key(Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
    EXPECT_EQ(unlocks, 7);
}

TEST_F(SatisTest, TabProposesTheNumberInNumericOrder)
{
    clearTable(db(), QStringLiteral("satis"));
    addHeaders(db(), QStringLiteral("satis"), {"1001", "1003", "1004"});
    Satis *w = open(50);
    for (const auto &[typed, proposed] : std::vector<std::pair<const char *, const char *>>{
             {"1005", "1002"}, {"1004", "1005"}, {"2000", "1005"}, {"", "1005"}}) {
        w->text1(0)->setText(QString::fromLatin1(typed));
        key(Qt::Key_Tab);
        EXPECT_EQ(w->text1(0)->text(), QString::fromLatin1(proposed)) << typed;
        EXPECT_EQ(focus(), w->text1(0));
    }
    clearTable(db(), QStringLiteral("satis"));
    addHeaders(db(), QStringLiteral("satis"), {"999", "1000"});
    w->text1(0)->clear();
    key(Qt::Key_Tab);
    EXPECT_EQ(w->text1(0)->text(), "1001");
    clearTable(db(), QStringLiteral("satis"));
}

// The number after the highest one of the nine digits the number box takes, "1000000000",
// showed cut as "100000000", another document's number, both as the window opens on the
// number after the parameters' last one and as Tab proposes it. It shows whole.
TEST_F(SatisTest, ANumberProposedPastTheDigitsItsBoxTakesShowsWhole)
{
    setParameters({{"FatNo", "999999999"}});
    clearTable(db(), QStringLiteral("satis"));
    Satis *w = open(50);
    EXPECT_EQ(w->text1(0)->text(), QStringLiteral("1000000000")) << "opening";
    EXPECT_EQ(typingLimit(w->text1(0)), 9);
    addHeaders(db(), QStringLiteral("satis"), {"999999999"});
    w->text1(0)->setText(QStringLiteral("5"));
    key(Qt::Key_Tab);
    EXPECT_EQ(w->text1(0)->text(), QStringLiteral("1000000000")) << "Tab";
    clearTable(db(), QStringLiteral("satis"));
    setParameters({});
}

TEST_F(SatisTest, DateBoxNeedsTenCharactersAndAValidDate)
{
    Satis *w = open(50);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->text1(1));
    w->text1(1)->setText(QStringLiteral("01.01.15"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text1(1));
    EXPECT_EQ(msgs.count(), 0);
    w->text1(1)->setText(QStringLiteral("31.02.2017"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text1(2));
    EXPECT_EQ(w->text1(1)->text(), "");
    EXPECT_FALSE(w->text1(1)->isEnabled());
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), w->text1(1));
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), w->text1(0)) << "past the invoice type";
}

TEST_F(SatisTest, CustomerNotFoundAndRiskRefused)
{
    setParameters({{"risk", "E"}});
    Satis *w = open(50);
    toCustomer();
    type(QStringLiteral("yok"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("A r a n a n   C a r i")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(focus(), w->text1(2));
    w->text1(2)->setText(QStringLiteral("rsk"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("M ü ş t e r i    R i s k")));
    EXPECT_EQ(focus(), w->text1(2));
    EXPECT_EQ(w->fadi()->text(), "RSK ÜNVANI");
    w->text1(2)->setText(QStringLiteral("c1"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text1(3));
    EXPECT_EQ(w->text1(2)->text(), "C1") << "the code as the card stores it";
    EXPECT_EQ(w->fadi()->text(), "C1 ÜNVANI");
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(msgs.count(), 2);
}

// A customer code that is no card, typed after a known one, left the known customer's name and
// card totals in the header beside it. They go with the refusal.
TEST_F(SatisTest, AnUnknownCustomerAfterAKnownOneKeptTheKnownOnesNameAndTotals)
{
    Satis *w = open(50);
    toCustomer();
    type(QStringLiteral("c1"));
    key(Qt::Key_Return);
    ASSERT_EQ(w->fadi()->text(), "C1 ÜNVANI");
    ASSERT_FALSE(w->text1(docbox::CardBalance)->text().isEmpty());
    key(Qt::Key_Up);
    ASSERT_EQ(focus(), w->text1(2));
    w->text1(2)->setText(QStringLiteral("yok"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(focus(), w->text1(2));
    EXPECT_EQ(w->fadi()->text(), "");
    for (int box : {docbox::CardDebit, docbox::CardCredit, docbox::CardBalance, docbox::CardDiscount1,
                    docbox::CardDiscount2, docbox::CardDiscount3, docbox::CardTerm, docbox::CardRisk})
        EXPECT_EQ(w->text1(box)->text(), "") << box;
}

TEST_F(SatisTest, MiscellaneousCustomerInSmallLetters)
{
    Satis *w = open(50);
    toCustomer();
    type(QStringLiteral("muhtelif"));
    key(Qt::Key_Return);
    ASSERT_TRUE(w->fatbil()->isVisible());
    EXPECT_EQ(focus(), w->text4(0));
    EXPECT_EQ(w->fadi()->text(), "MUHTELİF MÜŞTERİLER");
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), w->text4(8));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text4(0));
    type(QStringLiteral("Ad"));
    key(Qt::Key_Escape); // the addresses, district and city are empty
    EXPECT_FALSE(w->fatbil()->isVisible());
    EXPECT_EQ(focus(), w->text1(2));
    EXPECT_EQ(w->text1(2)->text(), "");
    EXPECT_EQ(w->fadi()->text(), "");
    EXPECT_EQ(msgs.count(), 0);

    type(QStringLiteral("muhtelif"));
    key(Qt::Key_Return);
    for (const char *t : {"Ad", "", "Adres 1", "Adres 2", "İlçe", "İl"}) {
        type(QString::fromUtf8(t));
        key(Qt::Key_Return);
    }
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->text1(2)->text(), QStringLiteral("MUHTELİF")) << "the code as documents store it";
}

TEST_F(SatisTest, ThePickersWriteIntoTheirBoxes)
{
    setParameters({{"ProjeVar", "E"}});
    Satis *w = open(50);
    toCustomer();
    type(QStringLiteral("c"));
    key(Qt::Key_F9);
    Carikart *accounts = openWindow<Carikart>();
    ASSERT_TRUE(accounts);
    activate(accounts);
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(2)->text(), "C1");
    EXPECT_EQ(focus(), w->text1(2));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->prjText());
    key(Qt::Key_F9);
    Proje *projects = openWindow<Proje>();
    ASSERT_TRUE(projects);
    activate(projects);
    key(Qt::Key_Return);
    EXPECT_EQ(w->prjText()->text(), "PRJ");
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->flex());
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->text2());
    type(QStringLiteral("W"));
    key(Qt::Key_F9);
    Stokkart *stock = openWindow<Stokkart>();
    ASSERT_TRUE(stock);
    activate(stock);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(w->text2()->text(), "W8");
    EXPECT_EQ(focus(), w->text2());
    EXPECT_EQ(msgs.count(), 0);
}

// The picture beside the customer box is a button, as beside the code boxes of the other
// windows: a click opens the account picker while the customer box is in use, and nothing
// before.
TEST_F(SatisTest, ThePictureBesideTheCustomerBoxOpensTheAccountPicker)
{
    Satis *w = open(50);
    ASSERT_TRUE(w->image1());
    EXPECT_EQ(w->image1()->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(w->image1(), Qt::LeftButton);
    EXPECT_FALSE(openWindow<Carikart>());
    toCustomer();
    type(QStringLiteral("c"));
    QTest::mouseClick(w->image1(), Qt::LeftButton);
    Carikart *accounts = openWindow<Carikart>();
    ASSERT_TRUE(accounts);
    activate(accounts);
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(2)->text(), "C1");
}

// The description typed in its frame shows beside its caption "Açıklama", on the caption's row.
TEST_F(SatisTest, TheDescriptionShowsBesideItsCaption)
{
    Satis *w = open(50);
    toGrid(w);
    QTest::mouseClick(w->label1(29), Qt::LeftButton);
    ASSERT_TRUE(w->ftAck()->isVisible());
    type(QStringLiteral("Mart teslimatı"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->ackText()->text(), "Mart teslimatı");
    const QRect caption(w->label1(29)->mapTo(w, QPoint(0, 0)), w->label1(29)->size());
    const QRect box(w->ackText()->mapTo(w, QPoint(0, 0)), w->ackText()->size());
    EXPECT_GE(box.left(), caption.right());
    EXPECT_LT(box.left() - caption.right(), 20);
    EXPECT_LT(std::abs(box.center().y() - caption.center().y()), 4);
}

TEST_F(SatisTest, ALineWalkFillsTheRowAndTheTotals)
{
    Satis *w = open(50);
    toGrid(w);
    line("w18", "2", "118");
    EXPECT_EQ(w->flex()->cellText(0, 0), "W18") << "the code as the card stores it";
    EXPECT_EQ(w->flex()->cellText(0, 1), "W18 ADI");
    EXPECT_EQ(w->flex()->cellText(0, 3), "118.00");
    EXPECT_EQ(w->flex()->cellText(0, 4), "236.00");
    EXPECT_EQ(w->flex()->cellText(0, 8), "236.00");
    EXPECT_EQ(w->flex()->currentRow(), 1);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->text1(10)->text(), "278.48");
    EXPECT_EQ(w->kdvBox(5)->text(), "42.48");
    EXPECT_TRUE(w->nudge(5, true)->isVisible());
    w->nudge(5, true)->click();
    EXPECT_EQ(w->text1(10)->text(), "278.49");
}

// After the minimum-stock warning the name cell kept its text unselected, so a typed "2" was
// added to it ("W18 ADI2"); after a price it could not read, the price cell kept "1.234,56"
// unselected and the next try was typed into it. The boxes take the focus as shown boxes do,
// the window getting the keys back only after the program has handled the key.
TEST_F(SatisTest, AfterTheMinimumStockWarningAndARefusedPriceTypingReplacesTheCellsText)
{
    FocusTakingMessages boxes;
    MessageServiceGuard shown(&boxes);
    setParameters({{"stok", "E"}});
    Satis *w = open(50);
    toGrid(w);
    key(Qt::Key_Return);
    type(QStringLiteral("W18"));
    key(Qt::Key_Return); // W18 has 0 on hand at a minimum of 0
    ASSERT_TRUE(FocusTakingMessages::keysBack(w));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("M i n i m u m   S t o k   M i k t a r ı:0")));
    ASSERT_EQ(focus(), w->text2());
    EXPECT_EQ(w->text2()->selectedText(), "W18 ADI");
    type(QStringLiteral("2"));
    EXPECT_EQ(w->text2()->text(), "2");
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Name), "2");

    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    static_cast<QLineEdit *>(focus())->clear(); // the proposed price
    type(QStringLiteral("1.234,56"));
    key(Qt::Key_Return);
    ASSERT_TRUE(FocusTakingMessages::keysBack(w));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, amountUnreadableMessage(QStringLiteral("1.234,56")));
    ASSERT_EQ(focus(), w->text2());
    EXPECT_EQ(w->document().GridCol, doccol::Price);
    EXPECT_EQ(w->text2()->selectedText(), "1.234,56");
    type(QStringLiteral("1234.56"));
    EXPECT_EQ(w->text2()->text(), "1,234.56");
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Price), "1,234.56");
    EXPECT_EQ(boxes.count(), 2);
}

// Ctrl+A and Shift+Home select nothing in the cell editor: the number cells' masks put the
// caret at the end on the keys' releases. A selection now stands until a key types over it.
TEST_F(SatisTest, CtrlAAndShiftHomeSelectInTheCellEditor)
{
    Satis *w = openAtNameCell();
    const struct
    {
        int col;
        const char *text, *typed, *after;
    } cells[] = {
        {doccol::Name, "FATURA STOK", "VIDA", "VIDA"},
        {doccol::Quantity, "1,500", "2", "2"},
        {doccol::Price, "1.234,56", "9", "9"},
    };
    for (const auto &c : cells) {
        ASSERT_EQ(w->document().GridCol, c.col);
        const std::pair<Qt::Key, Qt::KeyboardModifier> selecting[] = {{Qt::Key_A, Qt::ControlModifier},
                                                                      {Qt::Key_Home, Qt::ShiftModifier}};
        for (const auto &[k, mods] : selecting) {
            w->text2()->setText(QString::fromUtf8(c.text));
            key(k, mods);
            EXPECT_EQ(w->text2()->selectedText(), QString::fromUtf8(c.text)) << c.col << " " << int(k);
        }
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w->text2()->text(), QString::fromLatin1(c.after)) << c.col;
        key(Qt::Key_Return);
    }
    EXPECT_EQ(w->flex()->cellText(0, doccol::Price), "9.00");
}

TEST_F(SatisTest, CommaBecomesAPointOnlyInTheNumberColumns)
{
    Satis *w = openAtNameCell();
    type(QStringLiteral("A,B"));
    EXPECT_EQ(w->text2()->text(), "A,B");
    key(Qt::Key_Return);
    type(QStringLiteral("1,5x"));
    EXPECT_EQ(w->text2()->text(), "1.5");
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->cellText(0, 1), "A,B");
    EXPECT_EQ(w->flex()->cellText(0, 2), "1.5");
}

TEST_F(SatisTest, WalkRefusalsByKind)
{
    struct Case
    {
        int formMode;
        const char *quantity;
        const char *price;
        const char *message; // empty: accepted
    } cases[] = {
        {50, "0", "5", "M i k t a r   B o ş   G e ç i l e m e z."},
        {50, "1", "0", "B i r i m    F i y a t   B o ş   G e ç i l e m e z."},
        {51, "1", "0", ""},
        {70, "1", "0", ""},
    };
    for (const Case &c : cases) {
        msgs.clear();
        Satis *w = open(c.formMode);
        toGrid(w);
        key(Qt::Key_Return);
        type(QStringLiteral("ZERO"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QString::fromLatin1(c.quantity));
        key(Qt::Key_Return);
        if (*c.message && QString::fromLatin1(c.quantity) == QLatin1String("0")) {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(w->document().GridCol, doccol::Quantity);
        } else {
            static_cast<QLineEdit *>(focus())->clear();
            type(QString::fromLatin1(c.price));
            key(Qt::Key_Return);
            if (*c.message) {
                ASSERT_EQ(msgs.count(), 1);
                EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
                EXPECT_EQ(w->document().GridCol, doccol::Price);
            } else {
                EXPECT_EQ(msgs.count(), 0) << c.formMode;
                EXPECT_EQ(w->document().GridCol, doccol::Amount);
            }
        }
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SatisTest, LineDiscountsByEnterAndByEsc)
{
    for (bool byEsc : {false, true}) {
        Satis *w = openLineDiscounts();
        ASSERT_EQ(focus(), w->text3(0));
        type(QStringLiteral("10"));
        key(Qt::Key_Return);
        type(QStringLiteral("10"));
        if (byEsc) {
            key(Qt::Key_Escape);
        } else {
            key(Qt::Key_Return);
            type(QStringLiteral("0"));
            key(Qt::Key_Return);
        }
        EXPECT_FALSE(w->strIsk()->isVisible());
        EXPECT_EQ(w->flex()->cellText(0, 8), "81.00") << byEsc;
        EXPECT_EQ(w->flex()->cellText(0, 5), "10");
        EXPECT_EQ(w->text1(6)->text(), "81.00");
        EXPECT_EQ(w->flex()->currentRow(), byEsc ? 0 : 1);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A line discount rate typed "2.5" lost its point and 25 % came off the line without a word.
// The box keeps what was typed; Enter, and Esc that takes the rates, refuse the fraction with
// the focus and the text kept, the line untouched; "25" takes 25 %.
TEST_F(SatisTest, ALineDiscountRateRefusesATypedFractionInsteadOfTakingTwentyFivePercent)
{
    Satis *w = openLineDiscounts();
    ASSERT_EQ(focus(), w->text3(0));
    const QString refusal = QStringLiteral("S a t ı r   İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r.");
    type(QStringLiteral("2.5"));
    EXPECT_EQ(w->text3(0)->text(), "2.5");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, refusal);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(focus(), w->text3(0));
    EXPECT_EQ(w->text3(0)->text(), "2.5");
    w->text3(0)->clear();
    type(QStringLiteral("25"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text3(1));
    type(QStringLiteral("2,5"));
    msgs.clear();
    key(Qt::Key_Escape);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, refusal);
    EXPECT_TRUE(w->strIsk()->isVisible());
    EXPECT_EQ(focus(), w->text3(1));
    EXPECT_EQ(w->text3(1)->text(), "2,5");
    EXPECT_EQ(w->flex()->cellText(0, 5), "") << "the line is untouched";
    w->text3(1)->clear();
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->strIsk()->isVisible());
    EXPECT_EQ(w->flex()->cellText(0, 5), "25");
    EXPECT_EQ(w->flex()->cellText(0, 8), "75.00");
}

TEST_F(SatisTest, UpThenEnterComputesTheAmountOfTheLineItself)
{
    setParameters({{"Kdv", "D"}});
    Satis *w = open(50);
    toGrid(w);
    line("W18", "2", "118");
    EXPECT_EQ(w->flex()->cellText(0, 4), "200.00");
    line("W8", "5", "10.8");
    EXPECT_EQ(w->flex()->cellText(1, 4), "50.00");
    // Back to the first line: Enter opens its code, Up goes to its price, Enter to its amount.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    ASSERT_EQ(w->flex()->currentRow(), 0);
    key(Qt::Key_Return);
    EXPECT_EQ(w->document().GridCol, doccol::Code);
    key(Qt::Key_Up);
    EXPECT_EQ(w->document().GridCol, doccol::Price);
    EXPECT_EQ(w->text2()->text(), "118.00");
    key(Qt::Key_Return);
    EXPECT_EQ(w->document().GridCol, doccol::Amount);
    EXPECT_EQ(w->text2()->text(), "200.00");
    EXPECT_TRUE(w->text2()->isReadOnly());
}

TEST_F(SatisTest, GridKeysInsertDeleteAndEsc)
{
    Satis *w = open(50);
    toGrid(w);
    line("W18", "1", "118");
    line("W8", "1", "10");
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Insert);
    EXPECT_EQ(w->flex()->cellText(0, 0), "");
    EXPECT_EQ(w->flex()->cellText(1, 0), "W18");
    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(w->flex()->cellText(1, 0), "W18");
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(w->flex()->cellText(0, 0), "W18");
    EXPECT_EQ(w->flex()->cellText(1, 0), "W8");
    key(Qt::Key_F4);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("F i r m a   P a r a m e t r e l e r i n d e")));
    // The walk stays on the last row; Insert there is refused while it holds a line, with the
    // word of a full grid.
    w->flex()->setCurrent(4, 0);
    key(Qt::Key_Return);
    type(QStringLiteral("W8"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->currentRow(), 4);
    int boxes = msgs.count();
    key(Qt::Key_Insert);
    EXPECT_EQ(w->flex()->cellText(4, 0), "W8");
    ASSERT_EQ(msgs.count(), ++boxes);
    EXPECT_EQ(msgs.last().text, linesFullMessage());
    // Esc abandons the document without asking and starts an empty one.
    QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {}, w->flex()->visualItemRect(w->flex()->item(4, 0)).center());
    EXPECT_TRUE(w->tevCheck()->isEnabled());
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_FALSE(w->flex()->isEnabled());
    EXPECT_EQ(w->flex()->cellText(0, 0), "");
    EXPECT_EQ(w->text1(2)->text(), "");
    EXPECT_FALSE(w->tevCheck()->isEnabled());
    EXPECT_EQ(msgs.count(), boxes);
}

TEST_F(SatisTest, WithholdingSwitchRecomputesTheTotals)
{
    setParameters({{"TevPay", "5"}, {"TevPayda", "10"}});
    Satis *w = open(50);
    toGrid(w);
    line("W18", "1", "1000");
    EXPECT_EQ(w->text1(9)->text(), "180.00");
    QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {}, w->flex()->visualItemRect(w->flex()->item(1, 0)).center());
    ASSERT_TRUE(w->tevCheck()->isEnabled());
    w->tevCheck()->click();
    EXPECT_EQ(w->tevTipi()->currentText(), "Tek");
    EXPECT_EQ(w->tevText(0)->text(), "5");
    EXPECT_EQ(w->tevTut(1)->text(), "90.00");
    EXPECT_EQ(w->text1(9)->text(), "90.00");
    EXPECT_EQ(focus(), w->flex());
    w->tevCheck()->click();
    EXPECT_EQ(w->tevTipi()->currentText(), "Yok");
    EXPECT_EQ(w->text1(9)->text(), "180.00");
    // With a typing frame open the frame's box keeps the focus.
    QTest::mouseClick(w->label1(29), Qt::LeftButton);
    ASSERT_TRUE(w->ftAck()->isVisible());
    ASSERT_EQ(focus(), w->text7());
    w->tevCheck()->click();
    EXPECT_EQ(focus(), w->text7());
    EXPECT_EQ(w->text1(9)->text(), "90.00");
    type(QStringLiteral("Not"));
    key(Qt::Key_Return);
    EXPECT_FALSE(w->ftAck()->isVisible());
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->document().Text7, "Not");
}

// A document's own withholding ratio, typed where several ratios are in use, is a whole
// numerator over a whole denominator: a fraction typed is refused by Enter, focus and text kept,
// and the ratio typed whole withholds as before.
TEST_F(SatisTest, AWithholdingRatioTypedWithAFractionIsRefused)
{
    setParameters({{"CokluTevVar", "E"}});
    Satis *w = open(50);
    toGrid(w);
    line("W18", "1", "1000");
    QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {}, w->flex()->visualItemRect(w->flex()->item(1, 0)).center());
    ASSERT_TRUE(w->tevCheck()->isEnabled());
    w->tevCheck()->click();
    ASSERT_EQ(focus(), w->tevText(0));
    QApplication::processEvents(); // the box's text selected as it takes the focus
    type(QStringLiteral("2.5"));
    EXPECT_EQ(w->tevText(0)->text(), "2.5");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "T e v k i f a t   O r a n ı   P a y ı   T a m   S a y ı   O l m a l ı d ı r.");
    EXPECT_EQ(focus(), w->tevText(0));
    EXPECT_EQ(w->tevText(0)->text(), "2.5");
    w->tevText(0)->selectAll();
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->tevText(1));
    w->tevText(1)->selectAll();
    type(QStringLiteral("10"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->tevTut(1)->text(), "90.00");
}

// With the company's ratio at its default 0/0, ticking "Tevkifat Uygula" withheld 0.00 without
// a word (and the document was saved as withheld at "Tek"). Now the word says the ratio is
// 0 / 0 and where to set it, and the switch stays off: "Yok", 0 / 0, nothing withheld. Where
// each document has its own ratio, a ratio of 0 entered in its boxes is told the same way.
TEST_F(SatisTest, TickingWithholdingAtARatioOfZeroWithheldNothingWithoutAWord)
{
    const QString companyWord = QStringLiteral(
        "T e v k i f a t   O r a n ı   0 / 0   O l d u ğ u n d a n   T e v k i f a t   U y g u l a n m a d ı.\n\n"
        "O r a n ı   F i r m a   P a r a m e t r e l e r i n d e ,   \" T e v k i f a t   O r a n ı   P a y / P a y d a \"   "
        "K u t u s u n a   G i r i n i z.");
    const QString ownWord = QStringLiteral(
        "T e v k i f a t   O r a n ı   5 / 0   O l d u ğ u n d a n   T e v k i f a t   U y g u l a n m a d ı.\n\n"
        "T e v k i f a t   U y g u l a ' y ı   İ ş a r e t l e y i p   O r a n ı   P a y   v e   P a y d a   "
        "K u t u l a r ı n a   G i r i n i z.");
    auto nothingWithheld = [this](Satis *w, const char *when) {
        EXPECT_FALSE(w->tevCheck()->isChecked()) << when;
        EXPECT_FALSE(w->document().TevCheck) << when;
        EXPECT_EQ(w->tevTipi()->currentText(), "Yok") << when;
        EXPECT_EQ(w->tevText(0)->text(), "0") << when;
        EXPECT_EQ(w->tevText(1)->text(), "0") << when;
        EXPECT_FALSE(w->tevText(0)->isEnabled()) << when;
        EXPECT_EQ(w->text1(9)->text(), "180.00") << when;
        EXPECT_EQ(focus(), w->flex()) << when;
    };

    setParameters({{"TevPay", "0"}, {"TevPayda", "0"}});
    Satis *w = open(50);
    toGrid(w);
    line("W18", "1", "1000");
    msgs.clear();
    tickWithholding(w);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, companyWord);
    nothingWithheld(w, "the company's ratio");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    setParameters({{"CokluTevVar", "E"}});
    w = open(50);
    toGrid(w);
    line("W18", "1", "1000");
    msgs.clear();
    tickWithholding(w);
    EXPECT_EQ(msgs.count(), 0) << "the document's own ratio is typed next";
    ASSERT_EQ(focus(), w->tevText(0));
    QApplication::processEvents();
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    key(Qt::Key_Return); // the denominator left at 0
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, ownWord);
    nothingWithheld(w, "the document's own ratio");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SatisTest, FooterDiscountsAfterF4)
{
    Satis *w = openFooterRates("1", "1000");
    type(QStringLiteral("10"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->alt(3)->text(), "100.00");
    EXPECT_EQ(w->alt(5)->text(), "45.00");
    EXPECT_EQ(w->text1(7)->text(), "145.00");
    EXPECT_EQ(w->text1(8)->text(), "855.00");
    EXPECT_FALSE(w->alt(0)->isEnabled());
    // Two rates among the lines: F4 refuses.
    line("W8", "1", "10");
    key(Qt::Key_F4);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("F a t u r a   K a l e m l e r i n d e")));
}

// A line walked through its discount boxes empties the footer discounts, but did so without a
// word: a 3 % footer discount vanished and the invoice billed more, seen only by a user who read
// the footer again. The window now says which rates went and the grand total before and after.
TEST_F(SatisTest, ALineDiscountEmptiedTheFooterDiscountWithoutAWord)
{
    setParameters({{"AIsk", "E"}, {"SIsk", "E"}});
    Satis *w = open(50);
    toGrid(w);
    line("W18", "1", "1000");
    ASSERT_EQ(focus(), w->text3(0));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->flex());
    key(Qt::Key_F4);
    ASSERT_EQ(focus(), w->alt(0));
    firstFooterRate("3");
    ASSERT_EQ(w->text1(docbox::GrandTotal)->text(), "1,144.60");

    // The line walked again, a 5 % discount typed into its first box.
    w->flex()->setCurrent(0, 0);
    msgs.clear();
    key(Qt::Key_Return);
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->text3(0));
    type(QStringLiteral("5"));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "F a t u r a   A l t ı   İ s k o n t o l a r ı   S i l i n d i.\n\n"
                                "Satır İskontosu Girildiği İçin Alt İskonto Oranları (%3) Boşaltıldı.\n"
                                "Genel Toplam: 1,144.60 -> 1,121.00\n\n"
                                "Alt İskonto İçin Oranları F4 İle Yeniden Giriniz.");
    EXPECT_EQ(w->alt(0)->text(), "");
    EXPECT_EQ(w->text1(docbox::FooterDiscounts)->text(), "0.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "1,121.00");

    // A line walked while no footer discount stands says nothing.
    w->flex()->setCurrent(0, 0);
    msgs.clear();
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->text3(0));
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(msgs.count(), 0);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The footer rates are whole numbers, as the header keeps them (2.5 % was stored as 3 %). "2.5"
// typed lost its point and Enter took 25 % off without a word: the box keeps what was typed and
// Enter refuses it, the focus and the text kept and nothing taken off; letters are still
// skipped and "25" takes 25 % off.
TEST_F(SatisTest, TheFooterRateBoxRefusesATypedFractionInsteadOfTakingTwentyFivePercent)
{
    Satis *w = openFooterRates("1", "1000");
    for (const char *typed : {"2.5", "2,5"}) {
        w->alt(0)->clear();
        type(QString::fromLatin1(typed));
        EXPECT_EQ(w->alt(0)->text(), QString::fromLatin1(typed));
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1) << typed;
        EXPECT_EQ(msgs.last().text, "A l t   İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r.");
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_EQ(focus(), w->alt(0));
        EXPECT_EQ(w->alt(0)->text(), QString::fromLatin1(typed));
        EXPECT_EQ(w->alt(3)->text(), "");
        EXPECT_EQ(w->text1(docbox::SubTotal)->text(), "1,000.00") << "nothing taken off";
    }
    // A fraction that comes into the box otherwise is refused the same way.
    w->alt(0)->setText(QStringLiteral("2.5"));
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, footerRateNotWhole());
    EXPECT_EQ(w->alt(3)->text(), "");

    w->alt(0)->clear();
    type(QStringLiteral("2%x5"));
    EXPECT_EQ(w->alt(0)->text(), "25");
    msgs.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->alt(3)->text(), "250.00");
    EXPECT_EQ(focus(), w->alt(1));
    key(Qt::Key_Escape);
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "885.00");
}

// Footer discounts of 50 % on lines of 1,000.00 and 100.00, the first line deleted after them:
// "İskonto TL" kept 550.00 over lines of 100.00 and the invoice was charged -450.00 plus VAT.
// The discount follows its rate on the lines as they stand, 50.00, without a word; a rate over
// 100 is refused as it is typed.
TEST_F(SatisTest, ADeletedLineLeftTheFooterDiscountPastTheLinesAndTheInvoiceWasChargedBelowZero)
{
    Satis *w = openFooterRates("1", "1000");
    type(QStringLiteral("150"));
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "A l t   İ s k o n t o   O r a n ı   1 0 0 ' ü   G e ç e m e z.");
    EXPECT_EQ(focus(), w->alt(0));
    EXPECT_EQ(w->alt(0)->text(), "150");
    EXPECT_EQ(w->alt(3)->text(), "");
    key(Qt::Key_Escape);
    QApplication::processEvents();
    line("W18", "1", "100");
    key(Qt::Key_F4);
    ASSERT_EQ(focus(), w->alt(0));
    type(QStringLiteral("50"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(w->alt(3)->text(), "550.00");
    ASSERT_EQ(focus(), w->flex());

    w->flex()->setCurrent(0, 0);
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(msgs.count(), 1) << "the question of the deletion alone";
    EXPECT_EQ(w->alt(0)->text(), "50");
    EXPECT_EQ(w->alt(3)->text(), "50.00");
    EXPECT_EQ(w->text1(docbox::SubTotal)->text(), "50.00");
    EXPECT_EQ(focus(), w->flex());
}

TEST_F(SatisTest, ViewFromTheStockListLandsOnTheStocksLastLine)
{
    storeInvoice(QStringLiteral("77"), QStringLiteral("C1"), {"W18", "W8", "W8"});
    QWidget list;
    activate(&list);
    for (const auto &[stock, row] : std::vector<std::pair<const char *, int>>{{"W8", 2}, {"NONE", 0}}) {
        Satis *w = openDocumentView(50, 2, QStringLiteral(" 77 "), QString::fromLatin1(stock), &list);
        activate(w);
        EXPECT_EQ(w->windowTitle(), "Stok Hareketlerinden Satış Faturası İzleme");
        EXPECT_EQ(w->text1(0)->text(), "77");
        EXPECT_FALSE(w->text1(0)->isEnabled());
        EXPECT_EQ(focus(), w->flex());
        EXPECT_EQ(w->flex()->currentRow(), row) << stock;
        EXPECT_EQ(w->flex()->currentColumn(), 0);
        key(Qt::Key_F3);
        key(Qt::Key_Return);
        EXPECT_FALSE(w->text2()->isVisible());
        QPointer<Satis> p(w);
        key(Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(g().openedFrom, 0);
    }
    EXPECT_EQ(unlocks, 0) << "the list holds the menu";
    dropInvoices();
}

TEST_F(SatisTest, F5PrintsThroughTheDocumentPrinting)
{
    msgs.setDefaultAnswer(mbr::No);
    Satis *w = open(60);
    w->text1(0)->setText(QStringLiteral("A1"));
    toGrid(w);
    line("W18", "1", "10");
    key(Qt::Key_F5);
    EXPECT_EQ(msgs.count(), 0) << "a purchase invoice prints nothing";
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->flex()->currentRow(), 0);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A sales invoice without a layout row: the printing's refusal.
    w = open(50);
    toGrid(w);
    line("W18", "1", "10");
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, layoutRefusal(LayoutCheck::NotFound, PrintAsker::PrintKey));
    EXPECT_EQ(msgs.last().style, 17);
    EXPECT_EQ(focus(), w->flex());
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    msgs.clear();

    // A usable layout: F5 asks, and prints the document on Yes.
    usableInvoiceLayout();
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    msgs.setDefaultAnswer(mbr::Yes);
    w = open(50);
    toGrid(w);
    line("W18", "1", "10");
    key(Qt::Key_F5);
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, printQuestion(DocumentKind::SalesInvoice, PrintAsker::PrintKey));
    installPrintSurface(nullptr);
    clearTable(db(), QStringLiteral("fatdiz"));
}

TEST_F(SatisTest, EnterInTheNumberBoxLoadsTheDocumentOfTheTrimmedNumber)
{
    Satis *w = open(50);
    w->text1(0)->clear();
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, "F a t u r a   N u m a r a s ı   B o ş   G e ç i l e m e z.");
    EXPECT_EQ(focus(), w->text1(0));
    storeInvoice(QStringLiteral("42"), QStringLiteral("C1"), {"W18"});
    w->text1(0)->setText(QStringLiteral(" 42 "));
    key(Qt::Key_Return);
    EXPECT_EQ(w->document().LoadedNumber, "42");
    EXPECT_EQ(w->text1(2)->text(), "C1");
    EXPECT_EQ(focus(), w->ftTipi());
    EXPECT_FALSE(w->text1(0)->isEnabled());
    dropInvoices();
}


// Lines of 100.00 and 200.00 at footer rates 10 and 5 (30.00 and 13.50), the 200.00 line
// deleted by Delete and "Evet": the rates still said 10 and 5 beside 30.00 and 13.50, F3
// stored `AIsk` 43.50 and the load showed 10.00 and 4.50 beside "Alt İskonto Toplam" 43.50.
// The amounts follow their rates on the lines left, without a word, whether the deletion was
// within the lines or would have left the discounts past them; the save stores their sum and the
// load shows the same amounts, total and grand total.
TEST_F(SatisTest, TheFooterDiscountsStayedWorkedOnTheLinesBeforeALineWasDeleted)
{
    const struct
    {
        const char *what;
        std::vector<std::pair<const char *, const char *>> lines; // quantity, price of W18
        std::vector<const char *> rates;
        int deleted;
        QStringList amounts;
        QString total;
    } cases[] = {
        {"within the lines", {{"1", "100"}, {"1", "200"}}, {"10", "5"}, 1, {"10.00", "4.50", ""}, "14.50"},
        {"past the lines", {{"1", "1000"}, {"1", "100"}}, {"50"}, 0, {"50.00", "", ""}, "50.00"},
    };
    setParameters({{"AIsk", "E"}});
    msgs.setDefaultAnswer(mbr::No);
    int number = 900;
    for (const auto &c : cases) {
        const QString n = QString::number(++number);
        Satis *w = open(50);
        w->text1(0)->setText(n);
        toGrid(w);
        for (const auto &[quantity, price] : c.lines)
            line("W18", quantity, price);
        key(Qt::Key_F4);
        ASSERT_EQ(focus(), w->alt(0)) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            if (i < c.rates.size())
                type(QString::fromLatin1(c.rates[i]));
            key(Qt::Key_Return);
        }
        QApplication::processEvents();
        ASSERT_EQ(focus(), w->flex()) << c.what;

        w->flex()->setCurrent(c.deleted, 0);
        msgs.clear();
        msgs.answer(mbr::Yes);
        key(Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(msgs.count(), 1) << c.what << ": the question of the deletion alone";
        EXPECT_EQ(QStringList({w->alt(3)->text(), w->alt(4)->text(), w->alt(5)->text()}), c.amounts) << c.what;
        EXPECT_EQ(w->text1(docbox::FooterDiscounts)->text(), c.total) << c.what;
        const QString grandTotal = w->text1(docbox::GrandTotal)->text();

        key(Qt::Key_F3);
        ASSERT_TRUE(msgs.last().text.startsWith(QStringLiteral("K a y ı t   Y a p ı l d ı."))) << c.what;
        {
            auto h = db().openTable(QStringLiteral("satis"));
            h->setIndex(QStringLiteral("eno"));
            h->seek(QStringLiteral("="), n);
            ASSERT_FALSE(h->noMatch());
            EXPECT_EQ(sayibicim(h->number(QStringLiteral("AIsk"))), c.total) << c.what;
            EXPECT_EQ(sayibicim(h->number(QStringLiteral("gtop"))), grandTotal) << c.what;
        }

        ASSERT_EQ(focus(), w->text1(0));
        w->text1(0)->setText(n);
        key(Qt::Key_Return);
        EXPECT_EQ(QStringList({w->alt(3)->text(), w->alt(4)->text(), w->alt(5)->text()}), c.amounts) << c.what;
        EXPECT_EQ(w->text1(docbox::FooterDiscounts)->text(), c.total) << c.what;
        EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), grandTotal) << c.what;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dropInvoices();
}

// The deletion that leaves footer discounts past the lines opens the rate boxes with a word;
// there a rate emptied by Delete kept its amount, the next rate was worked on a base less that
// hidden amount, and the save stored `AIsk` 465.00 where 30 % of 500.00 is 150.00. The emptied
// rate takes its amount, the next one works on what the lines give.
TEST_F(SatisTest, ARateEmptiedAfterTheRefusalKeptItsAmount)
{
    setParameters({{"AIsk", "E"}});
    msgs.setDefaultAnswer(mbr::No);
    storeInvoiceWithRateOver100(QStringLiteral("920"));
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("920"));
    toGrid(w);
    w->flex()->setCurrent(0, 0);
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, "F a t u r a   A l t ı   İ s k o n t o s u   S a t ı r   T o p l a m ı n ı   G e ç e m e z.\n\n"
                                "İskonto TL: 750.00\nAra Toplam: 500.00");
    ASSERT_EQ(focus(), w->alt(0));
    key(Qt::Key_Delete); // the rate, selected
    EXPECT_EQ(w->alt(0)->text(), "");
    key(Qt::Key_Return);
    EXPECT_EQ(w->alt(3)->text(), "") << "the emptied rate takes its amount";
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(QStringList({w->alt(3)->text(), w->alt(4)->text(), w->alt(5)->text()}),
              QStringList({"", "150.00", ""}));
    EXPECT_EQ(w->text1(docbox::FooterDiscounts)->text(), "150.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "413.00");

    key(Qt::Key_F3);
    ASSERT_TRUE(msgs.last().text.startsWith(QStringLiteral("K a y ı t   Y a p ı l d ı.")));
    auto h = db().openTable(QStringLiteral("satis"));
    h->setIndex(QStringLiteral("eno"));
    h->seek(QStringLiteral("="), QStringLiteral("920"));
    ASSERT_FALSE(h->noMatch());
    EXPECT_EQ(h->number(QStringLiteral("AIsk")), 150.0);
    EXPECT_EQ(h->number(QStringLiteral("isk1")), 0.0);
    EXPECT_EQ(h->number(QStringLiteral("gtop")), 413.0);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dropInvoices();
}

// In the state the save refuses ("Fatura Altı İskontosu Satır Toplamını Geçemez"), F5 and
// "Evet" printed the unsaved invoice, Genel Toplam below zero. F5 gives the save's word and
// the print surface receives nothing.
TEST_F(SatisTest, F5InTheStateTheSaveRefusesPrintedTheInvoice)
{
    setParameters({{"AIsk", "E"}});
    usableInvoiceLayout();
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    msgs.setDefaultAnswer(mbr::Yes);
    storeInvoiceWithRateOver100(QStringLiteral("921"));
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("921"));
    toGrid(w);
    msgs.clear();
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "F a t u r a   A l t ı   İ s k o n t o s u   S a t ı r   T o p l a m ı n ı   G e ç e m e z.\n\n"
                                "İskonto TL: 2,250.00\nAra Toplam: 1,500.00\n\nK a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_EQ(focus(), w->flex());
    installPrintSurface(nullptr);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clearTable(db(), QStringLiteral("fatdiz"));
    dropInvoices();
}

// An invoice an earlier version stored at 1,003.00 whose lines give 1,062.00 loaded without a
// word, showing 1,062.00, and F5 and "Evet" printed 1,062.00, which the books held nowhere. The
// load tells it; F5 prints nothing until F3, whose print question then prints what was saved.
TEST_F(SatisTest, AStoredInvoiceWhoseLinesGaveOtherTotalsLoadedWithoutAWordAndF5PrintedThem)
{
    setParameters({{"AIsk", "E"}});
    usableInvoiceLayout();
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    msgs.setDefaultAnswer(mbr::Yes);
    storeInvoiceOffItsFooterRate(QStringLiteral("923"));
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("923"));
    msgs.clear();
    toGrid(w);
    ASSERT_GE(msgs.count(), 1);
    const QString word = msgs.boxes().front().text;
    EXPECT_EQ(word, "B e l g e n i n   T o p l a m l a r ı   K a y ı t l ı   O l a n l a r d a n   F a r k l ı.\n\n"
                    "Kayıtlı Genel Toplam: 1,003.00\nEkrandaki Genel Toplam: 1,062.00\n\n"
                    "Satırlar Bu Toplamları Veriyor; Belge Kaydedilmedikçe Yazdırılamaz.");
    EXPECT_EQ(msgs.boxes().front().style, mb::OkOnly | mb::Exclamation);
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "1,062.00");

    msgs.clear();
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1) << "no print question";
    EXPECT_TRUE(msgs.last().text.endsWith("Belge Kaydedilmedikçe Yazdırılamaz. Önce Kaydediniz (F3).")) << msgs.last().text.toStdString();
    EXPECT_EQ(recorder.jobCount(), 0);

    key(Qt::Key_F3);
    EXPECT_EQ(recorder.jobCount(), 1) << "printed after the save";
    auto h = db().openTable(QStringLiteral("satis"));
    h->setIndex(QStringLiteral("eno"));
    h->seek(QStringLiteral("="), QStringLiteral("923"));
    ASSERT_FALSE(h->noMatch());
    EXPECT_EQ(h->number(QStringLiteral("gtop")), 1062.0);
    installPrintSurface(nullptr);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clearTable(db(), QStringLiteral("fatdiz"));
    dropInvoices();
}

} // namespace
} // namespace melvork::test

// A line's stock code of fifteen W's widened the sales invoice as it was typed and again as it
// was taken, and a stored invoice with such a line opened wider than a new one: the code's
// column takes its room from the name column, the window keeps the size it opened at, and a
// loaded invoice stands as wide as a new one.
TEST_F(SatisTest, AFifteenLetterStockCodeWidenedTheInvoiceAsItWasTypedTakenAndLoaded)
{
    const QString wide(15, u'W');
    addStock(db(), StockRow{wide, 18, 18, 118});
    const auto settled = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    Satis *w = open(50);
    settled();
    const QSize opened = w->size();
    toGrid(w);
    key(Qt::Key_Return);
    type(wide);
    settled();
    EXPECT_EQ(w->size(), opened) << "typed";
    key(Qt::Key_Return);
    settled();
    EXPECT_EQ(w->flex()->cellText(0, 0), wide);
    EXPECT_EQ(w->size(), opened) << "taken";
    const int codeWidth = w->flex()->columnWidth(0);
    EXPECT_GE(codeWidth, w->flex()->fontMetrics().horizontalAdvance(wide)) << "the code whole";
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    storeInvoice(QStringLiteral("77"), QStringLiteral("C1"), {"WWWWWWWWWWWWWWW"});
    w = open(50);
    settled();
    EXPECT_EQ(w->size(), opened) << "a new invoice";
    w->text1(0)->setText(QStringLiteral("77"));
    key(Qt::Key_Return);
    settled();
    ASSERT_EQ(w->document().LoadedNumber, "77");
    EXPECT_EQ(w->flex()->cellText(0, 0), wide);
    EXPECT_EQ(w->size(), opened) << "loaded";
    dropInvoices();
    auto rs = db().openTable(QStringLiteral("stok"));
    rs->setIndex(QStringLiteral("kod"));
    rs->seek(QStringLiteral("="), wide);
    if (!rs->noMatch())
        rs->deleteRow();
}
