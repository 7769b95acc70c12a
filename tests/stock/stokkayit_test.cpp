// The stock card `stokkayit` opened from the list, driven by keys: what every card window does
// (common/cardwindowkit.h) run over this card, and its own boxes: the VAT default, the display
// forms, prices that opening and saving leave alone, the group combos and the refused rates.
#include "stock/stockfixture.h"
#include "common/cardwindowkit.h"
#include "core/genel.h"

#include "parameters/companyparams.h"
#include "stock/stockcard.h"
#include "stock/stokkart.h"
#include "stock/stokkayit.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace melvork::test {
namespace {

class StokkayitTest : public StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
        auto par = company.table(QStringLiteral("fatpar"));
        par->edit();
        par->setValue(QStringLiteral("kdv1"), 18);
        par->update();
        for (const char *k : {"G1", "G2"}) {
            auto grp = company.table(QStringLiteral("sgrp1"));
            grp->addNew();
            grp->setValue(QStringLiteral("kod"), k);
            grp->setValue(QStringLiteral("ack"), QStringLiteral("Grup"));
            grp->update();
        }
        addStock({QStringLiteral("A0001"), QStringLiteral("Birinci"), 100.0, 40.0});
        auto rs = stock(QStringLiteral("A0001"));
        rs->edit();
        rs->setValue(QStringLiteral("brm"), QStringLiteral("Adet"));
        rs->setValue(QStringLiteral("fiy"), 1234.5);
        rs->setValue(QStringLiteral("fiy2"), 2.3456);
        rs->setValue(QStringLiteral("son"), 1.23456);
        rs->setValue(QStringLiteral("Afiy"), 7.0);
        rs->setValue(QStringLiteral("min"), 1500.0);
        rs->setValue(QStringLiteral("kdv"), 8);
        rs->setValue(QStringLiteral("gr1"), QStringLiteral("G1"));
        rs->update();
        addStock({QStringLiteral("A0002"), QStringLiteral("İkinci")});
        g().pickerMode = false;
        list = showWindow<Stokkart>();
        activate(list);
    }
    // Insert (new card) or Enter (the current row) in the list's grid.
    Stokkayit *openCard(Qt::Key k)
    {
        list->grid()->setFocus();
        key(k);
        Stokkayit *c = openWindow<Stokkayit>();
        EXPECT_NE(c, nullptr);
        if (c)
            activate(c);
        return c;
    }
    Stokkart *list = nullptr;

public:
    // The shared card window cases.
    using Card = Stokkayit;
    static const CardMessages &messages() { return stockMessages(); }
    static CardFacts facts()
    {
        return {QStringLiteral("Stok Kartı Kayıt ve Düzeltme"),
                26,
                QStringLiteral("A0001"),
                100.0,
                QStringLiteral("A0002"),
                QStringLiteral(" a0002"),
                QStringLiteral("A0001"),
                QStringLiteral("ab12"),
                QStringLiteral("AB12"),
                QStringLiteral("a"),
                QStringLiteral("A0003")};
    }
    qint64 cardCount() { return stockCount(); }
    void addCard(const QString &code, double in, double out) { addStock({code, QString(), in, out}); }
    void addMovedCard(const QString &code)
    {
        addStock({code, QStringLiteral("Hareketli")});
        addStockMovement(code);
    }
    // stored(code): the fixture's stock(code).
    std::shared_ptr<Recordset> stored(const QString &code) { return stock(code); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(StockCard, CardWindowKit, StokkayitTest);

TEST_F(StokkayitTest, ANewCardTakesTheCompanyVatWithItsCodeAndStoresItsBoxes)
{
    Stokkayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->text1(7)->text().isEmpty()) << "the VAT comes with an accepted code";

    // An empty code: the VAT default, then the message.
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(c->text1(7)->text(), QStringLiteral("18"));
    EXPECT_EQ(c->text1(12)->text(), QStringLiteral("18"));

    c->text1(7)->setText(QStringLiteral("1"));
    type(QStringLiteral("ab12"));
    key(Qt::Key_Return);
    EXPECT_EQ(c->text1(7)->text(), QStringLiteral("18")) << "an accepted code puts kdv1 back";
    EXPECT_EQ(focus(), c->text1(1));
    type(QStringLiteral("Vida, 4mm"));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Vida, 4mm")) << "a name keeps its comma";
    key(Qt::Key_Return);
    type(QStringLiteral("Kutu"));
    key(Qt::Key_Return);
    EXPECT_EQ(c->text2(0)->text(), QStringLiteral("Kutu")) << "leaving unit 1 repeats it in the unit rows";
    EXPECT_EQ(c->text2(1)->text(), QStringLiteral("Kutu"));

    c->text1(8)->setFocus();
    type(QStringLiteral("1x2345,5"));
    EXPECT_EQ(c->text1(8)->text(), QStringLiteral("12,345.5")) << "letters dropped, masked while typing";
    key(Qt::Key_Return);
    EXPECT_EQ(c->text1(8)->text(), QStringLiteral("12,345.50"));
    c->text1(19)->setFocus();
    type(QStringLiteral("2500"));
    EXPECT_EQ(c->text1(19)->text(), QStringLiteral("2,500"));
    c->text1(24)->setFocus();
    type(QStringLiteral(" 4711 "));

    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    auto rs = stock(QStringLiteral("AB12"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Vida, 4mm"));
    EXPECT_EQ(rs->text("brm"), QStringLiteral("Kutu"));
    EXPECT_EQ(rs->value("kdv"), Value(18));
    EXPECT_EQ(rs->value("Akdv"), Value(18));
    EXPECT_DOUBLE_EQ(rs->number("fiy"), 12345.5);
    EXPECT_DOUBLE_EQ(rs->number("min"), 2500);
    EXPECT_EQ(rs->text("Barkod1"), QStringLiteral("4711"));
    EXPECT_EQ(rs->value("Barkod2"), Value("")) << "empty barcodes are written as empty texts";
    for (const char *f : {"brc", "alc", "bak", "son", "fiy2", "brm2crp"})
        EXPECT_EQ(rs->value(f).toDouble(), 0.0) << f;
}

// "Şeker Toz 1 kg, küp" saved on a stock card was stored "Şeker Toz 1 kg. küp": the card
// turned a "," typed in any box into ".". The name and the units keep it; the prices and the
// unit factors still take it as their decimal point, and a discount, a whole number, refuses
// "12,5".
TEST_F(StokkayitTest, ACommaTypedInANameOrUnitIsStoredAsACommaNotAPoint)
{
    Stokkayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("yeni"));
    key(Qt::Key_Return);
    typeIntoBoxes(c,
                  {{1, "Şeker Toz 1 kg, küp", "Şeker Toz 1 kg, küp"},
                   {2, "kg,lt", "kg,lt"},
                   {4, "1,5", "1.5"},
                   {8, "12,5", "12.50"},
                   {13, "7,25", "7.25"},
                   {21, "12,5", "12,"}},
                  21);
    EXPECT_EQ(msgs.count(), 0);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1) << "the discount is no whole number";
    EXPECT_EQ(msgs.last().text, wholeNumberMessage(QStringLiteral("İ s k o n t o   O r a n ı")));
    EXPECT_FALSE(stock(QStringLiteral("YENİ")));
    c->text1(21)->setText(QStringLiteral("12"));
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    auto rs = stock(QStringLiteral("YENİ"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Şeker Toz 1 kg, küp"));
    EXPECT_EQ(rs->text("brm"), QStringLiteral("kg,lt"));
    EXPECT_DOUBLE_EQ(rs->number("brm2crp"), 1.5);
    EXPECT_DOUBLE_EQ(rs->number("fiy"), 12.5);
    EXPECT_DOUBLE_EQ(rs->number("Afiy"), 7.25);
    EXPECT_DOUBLE_EQ(rs->number("isk1"), 12.0);
}

TEST_F(StokkayitTest, F3KeepsTheVatTypedAfterTheCodeWasAccepted)
{
    Stokkayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("YENI"));
    key(Qt::Key_Return); // accepted: VAT 18 in both boxes
    c->text1(7)->setText(QStringLiteral("8"));
    c->text1(12)->setText(QStringLiteral("1"));
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    auto rs = stock(QStringLiteral("YENI"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->value("kdv"), Value(8)) << "F3's check does not put the default back";
    EXPECT_EQ(rs->value("Akdv"), Value(1));
}

TEST_F(StokkayitTest, AnEditedCardShowsItsValuesAndKeepsThePricesLeftUntouched)
{
    list->showSaved(QStringLiteral("A0001"));
    Stokkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(8)->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(c->text1(11)->text(), QStringLiteral("1.235"));
    EXPECT_EQ(c->text1(19)->text(), QStringLiteral("1,500"));
    EXPECT_EQ(c->text1(27)->text(), QStringLiteral("100"));
    EXPECT_EQ(c->text1(29)->text(), QStringLiteral("60"));
    EXPECT_EQ(c->text1(7)->text(), QStringLiteral("8"));
    EXPECT_EQ(c->text2(0)->text(), QStringLiteral("Adet"));
    EXPECT_TRUE(c->text1(2)->text() == QStringLiteral("Adet"));
    EXPECT_TRUE(c->text1(12)->text().isEmpty()) << "no value: an empty box";

    // Going through the price boxes reformats them but changes nothing stored; the last sales
    // price is locked.
    for (int i = 1; i < 16; ++i)
        key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(16));
    c->text1(11)->setFocus();
    type(QStringLiteral("9,")); // a comma too: the box stays as it is
    EXPECT_EQ(c->text1(11)->text(), QStringLiteral("1.235"));
    // One price changed by the user (the box's text is selected as it takes the focus).
    c->text1(13)->setFocus();
    QApplication::processEvents();
    type(QStringLiteral("99"));
    c->text1(27)->setText(QStringLiteral("5")); // the quantities are never written from the boxes

    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    auto rs = stock(QStringLiteral("A0001"));
    EXPECT_DOUBLE_EQ(rs->number("son"), 1.23456);
    EXPECT_DOUBLE_EQ(rs->number("fiy2"), 2.3456);
    EXPECT_DOUBLE_EQ(rs->number("fiy"), 1234.5);
    EXPECT_DOUBLE_EQ(rs->number("Afiy"), 99);
    EXPECT_TRUE(rs->value("Akdv").isNull()) << "an untouched empty rate stays without a value";
    EXPECT_DOUBLE_EQ(rs->number("brc"), 100);
    EXPECT_DOUBLE_EQ(rs->number("bak"), 60);
    EXPECT_EQ(rs->text("gr1"), QStringLiteral("G1"));
    EXPECT_EQ(list->currentCode(), QStringLiteral("A0001"));
}

// A stored value longer than its box takes from typing showed cut: a VAT rate of 180 from the
// stock import as "18", a unit factor of 12.345 as "12.34". It shows whole, and the card saved
// as it is keeps it.
TEST_F(StokkayitTest, AStoredRateOrFactorLongerThanItsBoxTakesShowsWholeAndStaysStored)
{
    const struct
    {
        const char *field;
        double value;
        int box;
        const char *shown;
        int typed;
    } cases[] = {
        {"kdv", 180, stockbox::SalesVat, "180", 2},
        {"Akdv", 255, stockbox::PurchaseVat, "255", 2},
        {"brm2crp", 12.345, stockbox::Factor2, "12.345", 5},
        {"isk1", 100, stockbox::Discount1, "100", 2},
    };
    auto rs = stock(QStringLiteral("A0001"));
    rs->edit();
    for (const auto &c : cases)
        rs->setValue(QString::fromLatin1(c.field), c.value);
    rs->update();
    list->showSaved(QStringLiteral("A0001"));
    Stokkayit *card = openCard(Qt::Key_Return);
    ASSERT_TRUE(card);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(card->text1(c.box)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(typingLimit(card->text1(c.box)), c.typed) << "what is typed keeps its limit";
    }
    QPointer<QWidget> p(card);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    rs = stock(QStringLiteral("A0001"));
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(rs->number(QString::fromLatin1(c.field)), c.value) << c.field;
}

// A purchase price typed the Turkish way, "48.750,00", was emptied at its second point and
// stored as the "00" typed after it; it now stays as typed and is refused until it reads as one
// amount, and a limit likewise as one quantity.
TEST_F(StokkayitTest, APurchasePriceTypedTheTurkishWayIsRefusedNotStoredAsAnotherPrice)
{
    list->showSaved(QStringLiteral("A0001"));
    Stokkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    const struct
    {
        int box;
        QString typed, kept, message, good;
    } cases[] = {
        {13, QStringLiteral("48.750,00"), QStringLiteral("48.750,00"), priceUnreadableMessage(QStringLiteral("48.750,00")),
         QStringLiteral("48,750.00")},
        {19, QStringLiteral("1.500,5"), QStringLiteral("1.500,5"), quantityUnreadableMessage(QStringLiteral("1.500,5")),
         QStringLiteral("48,750")},
        // Past the largest amount: kept, refused as too large, never stored as another figure.
        {13, QStringLiteral("184467440737096000"), QStringLiteral("184,467,440,737,096,000"),
         priceUnreadableMessage(QStringLiteral("184,467,440,737,096,000")), QStringLiteral("48,750.00")},
        {19, QStringLiteral("1000000000000"), QStringLiteral("1,000,000,000,000"),
         quantityUnreadableMessage(QStringLiteral("1,000,000,000,000")), QStringLiteral("48,750")},
    };
    for (const auto &k : cases) {
        c->text1(k.box)->setFocus();
        c->text1(k.box)->clear();
        type(k.typed);
        EXPECT_EQ(c->text1(k.box)->text(), k.kept);
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1) << k.box;
        EXPECT_EQ(msgs.last().text, k.message);
        EXPECT_EQ(focus(), c->text1(k.box));
        EXPECT_EQ(c->text1(k.box)->text(), k.kept);
        c->text1(k.box)->clear();
        type(QStringLiteral("48750"));
        msgs.clear();
        key(Qt::Key_Return);
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_EQ(c->text1(k.box)->text(), k.good);
    }
}

// A sales price of 12.345, which the card keeps to the thousandth, was taken by its box and
// stored 12.35, the save rounding it to the cent; a purchase price of 12.345 was rounded as its
// box was left. Every price box takes the thousandths and shows and stores them as typed; a
// fourth decimal is refused in a price's words, the box open on it, never rounded.
TEST_F(StokkayitTest, ASalesPriceOf12345WasStored1235)
{
    list->showSaved(QStringLiteral("A0001"));
    Stokkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    const struct
    {
        int box;
        const char *field;
    } prices[] = {{stockbox::SalesPrice1, "fiy"}, {stockbox::SalesPrice3, "fiy3"}, {stockbox::PurchasePrice1 + 1, "Afiy2"}};
    for (const auto &p : prices) {
        c->text1(p.box)->setFocus();
        c->text1(p.box)->selectAll();
        type(QStringLiteral("12.3456"));
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1) << p.field;
        EXPECT_EQ(msgs.last().text, priceUnreadableMessage(QStringLiteral("12.3456")));
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("U Y A R I -> Girilen Fiyatın Noktadan Sonra Üçten Fazla")));
        EXPECT_EQ(focus(), c->text1(p.box)) << p.field;
        EXPECT_EQ(c->text1(p.box)->text(), QStringLiteral("12.3456")) << p.field;
        c->text1(p.box)->selectAll();
        type(QStringLiteral("12.345"));
        msgs.clear();
        key(Qt::Key_Return);
        EXPECT_EQ(msgs.count(), 0) << p.field;
        EXPECT_EQ(c->text1(p.box)->text(), QStringLiteral("12.345")) << p.field;
    }
    QPointer<QWidget> card(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(card));
    auto rs = stock(QStringLiteral("A0001"));
    for (const auto &p : prices)
        EXPECT_EQ(rs->number(p.field), 12.345) << p.field;

    // Opened again, the card shows the prices it stores.
    list->showSaved(QStringLiteral("A0001"));
    c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    for (const auto &p : prices)
        EXPECT_EQ(c->text1(p.box)->text(), QStringLiteral("12.345")) << p.field;
}

// The sales VAT box took "." and the purchase VAT box anything: "2.5" was stored as 3 % and
// "2,5" as 2 % without a word. Both are whole numbers: a fraction typed stays in the box and
// is refused by Enter and by F3, nothing stored; a whole rate is stored as before.
TEST_F(StokkayitTest, AVatRateTypedWithAFractionIsRefusedNotStoredRounded)
{
    list->showSaved(QStringLiteral("A0001"));
    Stokkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    const QString refusal = QStringLiteral("K d v   O r a n ı   T a m   S a y ı   O l m a l ı d ı r.");
    const struct
    {
        int box;
        const char *typed, *kept;
    } cases[] = {{7, "2.5", "2."}, {7, "18.5", "18."}, {12, "2,5", "2,"}};
    for (const auto &k : cases) {
        c->text1(k.box)->setFocus();
        c->text1(k.box)->clear();
        type(QString::fromLatin1(k.typed));
        EXPECT_EQ(c->text1(k.box)->text(), QString::fromLatin1(k.kept)) << k.typed;
        for (Qt::Key leave : {Qt::Key_Return, Qt::Key_F3}) {
            msgs.clear();
            key(leave);
            ASSERT_EQ(msgs.count(), 1) << k.typed;
            EXPECT_EQ(msgs.last().text, refusal);
            EXPECT_EQ(msgs.last().style, 16);
            EXPECT_EQ(focus(), c->text1(k.box));
            EXPECT_EQ(c->text1(k.box)->text(), QString::fromLatin1(k.kept));
        }
        EXPECT_EQ(stock(QStringLiteral("A0001"))->value("kdv"), Value(8));
        c->text1(k.box)->setText(QStringLiteral("18"));
    }
    QPointer<QWidget> p(c);
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(stock(QStringLiteral("A0001"))->value("kdv"), Value(18));
    EXPECT_EQ(stock(QStringLiteral("A0001"))->value("Akdv"), Value(18));
}

TEST_F(StokkayitTest, GroupCombosTakeAChoiceOnEnterAndARefusedRateKeepsTheCard)
{
    list->showSaved(QStringLiteral("A0001"));
    Stokkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->grup1()->count(), 2);

    // Left arrow leaves the box as it was; Enter copies the choice and moves on.
    c->text1(16)->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(c->grup1()->isVisible());
    EXPECT_EQ(focus(), c->grup1());
    EXPECT_EQ(c->grup1()->currentText(), QStringLiteral("G1")) << "the combo shows its box";
    key(Qt::Key_Down);
    EXPECT_EQ(c->grup1()->currentText(), QStringLiteral("G2"));
    key(Qt::Key_Left);
    EXPECT_EQ(c->text1(17)->text(), QStringLiteral("G1"));
    EXPECT_EQ(focus(), c->text1(16));
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(c->text1(17)->text(), QStringLiteral("G2"));
    EXPECT_FALSE(c->grup1()->isVisible());
    EXPECT_EQ(focus(), c->grup2());

    // A discount rate that is no whole number (a minus is not typed; pasted, it stays): the
    // message names the box, nothing is written, the card stays with the focus there.
    c->text1(21)->setFocus();
    QApplication::processEvents();
    type(QStringLiteral("-5"));
    EXPECT_EQ(c->text1(21)->text(), QStringLiteral("5"));
    c->text1(21)->setText(QStringLiteral("-5"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, wholeNumberMessage(QStringLiteral("İ s k o n t o   O r a n ı")));
    EXPECT_EQ(focus(), c->text1(21));
    EXPECT_EQ(stock(QStringLiteral("A0001"))->text("gr1"), QStringLiteral("G1"));

    // Esc closes without saving; the list is enabled and focused.
    QPointer<QWidget> p(c);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(focus(), list->grid());
    EXPECT_EQ(stock(QStringLiteral("A0001"))->text("gr1"), QStringLiteral("G1"));
}

// A card saved at a rate the company lacks (18 % alone here): the notice after its save names
// the card and the rate; a card at the company's rates gets none.
TEST_F(StokkayitTest, ACardSavedAtARateTheCompanyLacksGetsANotice)
{
    for (const auto &[code, rate, notice] :
         {std::tuple{"YENI20", "20", true}, std::tuple{"YENI18", "18", false}}) {
        Stokkayit *c = openCard(Qt::Key_Insert);
        ASSERT_TRUE(c);
        type(QString::fromLatin1(code));
        key(Qt::Key_Return);
        c->text1(stockbox::SalesVat)->setText(QString::fromLatin1(rate));
        c->text1(stockbox::PurchaseVat)->setText(QString::fromLatin1(rate));
        msgs.clear();
        QPointer<QWidget> p(c);
        key(Qt::Key_F3);
        ASSERT_TRUE(gone(p)) << code;
        EXPECT_EQ(stock(QString::fromLatin1(code))->value("kdv").toInt(), QString::fromLatin1(rate).toInt()) << code;
        ASSERT_EQ(msgs.count(), notice ? 1 : 0) << code;
        if (notice) {
            EXPECT_EQ(msgs.last().text,
                      "YENI20 Kodlu Stokun Satış ve Alış Kdv Oranı (%20) Firma Parametrelerinde Tanımlı Değil.\n\n"
                      "Stok Kartı Kaydedildi; Ancak Bu Oranla Belge Kaydedilemez. Oranı Firma Parametrelerine Ekleyiniz "
                      "veya Stok Kartını Düzeltiniz.");
            EXPECT_EQ(msgs.last().style, 16);
        }
    }

    // The words for each rate the company lacks; 0 carries no VAT and needs no bucket.
    const struct
    {
        int sales, purchase;
        const char *rates; // empty: no notice
    } cases[] = {
        {18, 18, ""},
        {0, 0, ""},
        {20, 18, "Satış Kdv Oranı (%20) Firma Parametrelerinde Tanımlı Değil.\n\nStok Kartı Kaydedildi; Ancak Bu Oranla "
                 "Belge Kaydedilemez. Oranı"},
        {18, 10, "Alış Kdv Oranı (%10) Firma Parametrelerinde Tanımlı Değil.\n\nStok Kartı Kaydedildi; Ancak Bu Oranla "
                 "Belge Kaydedilemez. Oranı"},
        {20, 10, "Satış Kdv Oranı (%20) ve Alış Kdv Oranı (%10) Firma Parametrelerinde Tanımlı Değil.\n\nStok Kartı "
                 "Kaydedildi; Ancak Bu Oranlarla Belge Kaydedilemez. Oranları"},
    };
    for (const auto &c : cases) {
        const QString text = stockVatNotice(*company.db, QStringLiteral("K"), c.sales, c.purchase);
        const QString expected = QString::fromUtf8(c.rates);
        if (expected.isEmpty())
            EXPECT_TRUE(text.isEmpty()) << c.sales << " " << c.purchase;
        else
            EXPECT_TRUE(text.startsWith(QStringLiteral("K Kodlu Stokun ") + expected)) << text.toStdString();
    }
}

} // namespace
} // namespace melvork::test
