// The account card `carikayit` opened from the list, driven by keys: what every card window
// does (common/cardwindowkit.h) run over this card, and its own boxes: the price type, the
// kinds, the risk, the combos over the group and price boxes, the Tab order and the picker.
#include "accountsfixture.h"
#include "common/cardwindowkit.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "accounts/carikayit.h"
#include "core/genel.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

using namespace melvork;
using namespace melvork::test;

namespace {

class CarikayitTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        addAccounts({{QStringLiteral("A0001"), QStringLiteral("Birinci"), 100.0, 40.0},
                     {QStringLiteral("A0002"), QStringLiteral("İkinci")}});
        auto grp = company.table(QStringLiteral("cgrp1"));
        for (const char *k : {"G1", "G2"}) {
            grp->addNew();
            grp->setValue(QStringLiteral("kod"), k);
            grp->setValue(QStringLiteral("ack"), QStringLiteral("Grup"));
            grp->update();
        }
        g().pickerMode = false;
        list = showWindow<Carikart>();
        activate(list);
    }
    // Insert (new card) or Enter (the current row) in the list's grid.
    Carikayit *openCard(Qt::Key k)
    {
        key(k);
        Carikayit *c = openWindow<Carikayit>();
        EXPECT_NE(c, nullptr);
        if (c)
            activate(c);
        return c;
    }
    Carikart *list = nullptr;

public:
    // The shared card window cases.
    using Card = Carikayit;
    static const CardMessages &messages() { return accountMessages(); }
    static CardFacts facts()
    {
        return {QStringLiteral("Müşteri Kartı Kayıt ve Düzeltme"),
                24,
                QStringLiteral("A0001"),
                100.0,
                QStringLiteral("A0002"),
                QStringLiteral("a0002"),
                QStringLiteral(" a0001"),
                QStringLiteral("yeni1"),
                QStringLiteral("YENİ1"),
                QStringLiteral("a"),
                QStringLiteral("A0003")};
    }
    qint64 cardCount() { return accountCount(); }
    std::shared_ptr<Recordset> stored(const QString &code) { return card(code); }
    void addCard(const QString &code, double debit, double credit)
    {
        addAccount({code, code + QStringLiteral(" adı"), debit, credit});
    }
    void addMovedCard(const QString &code)
    {
        addAccount({code, QStringLiteral("Hareketli")});
        addMovement(code);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(AccountCard, CardWindowKit, CarikayitTest);

TEST_F(CarikayitTest, ANewCardStartsOnPriceTypeOneAndStoresOneKindAndItsRisk)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(23)->text(), QStringLiteral("1"));
    EXPECT_TRUE(c->kind().isEmpty());
    for (int i : {1, 2, 17, 21, 24, 25})
        EXPECT_TRUE(c->text1(i)->text().isEmpty()) << i;

    type(QStringLiteral("yeni1"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(1));
    type(QStringLiteral("Kaya, Ltd"));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Kaya, Ltd")) << "a name keeps its comma";
    c->kindBox(QStringLiteral("3"))->click();
    c->kindBox(QStringLiteral("1"))->click();
    EXPECT_EQ(c->kind(), QStringLiteral("1")) << "one kind at a time";
    c->kindBox(QStringLiteral("3"))->click();
    c->text1(24)->setFocus();
    type(QStringLiteral("1234.5"));
    key(Qt::Key_Up);
    EXPECT_EQ(c->text1(24)->text(), QStringLiteral("1,234.50"));
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(list->currentCode(), QStringLiteral("YENİ1"));
    auto rs = card(QStringLiteral("YENİ1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Kaya, Ltd"));
    EXPECT_EQ(rs->text("drm"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(rs->number("risk"), 1234.5);
    EXPECT_EQ(rs->text("fiyT"), QStringLiteral("1"));
}

// "İstanbul Gıda Pazarı, Şişli" saved on an account card was stored "İstanbul Gıda Pazarı. Şişli":
// the card turned a "," typed in any box into ".". The text boxes keep it; the risk, an amount,
// still takes it as its decimal point, and a discount, a whole number, refuses "12,5".
TEST_F(CarikayitTest, ACommaTypedInANameOrAddressIsStoredAsACommaNotAPoint)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("yeni1"));
    key(Qt::Key_Return);
    typeIntoBoxes(c,
                  {{1, "İstanbul Gıda Pazarı, Şişli", "İstanbul Gıda Pazarı, Şişli"},
                   {2, "Gıda, Temizlik Ltd. Şti.", "Gıda, Temizlik Ltd. Şti."},
                   {3, "Atatürk Cad, No 5", "Atatürk Cad, No 5"},
                   {11, "Kaya, Ayşe", "Kaya, Ayşe"},
                   {24, "12,5", "12.50"},
                   {17, "12,5", "12,"}},
                  17);
    EXPECT_EQ(msgs.count(), 0);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1) << "the discount is no whole number";
    EXPECT_EQ(msgs.last().text, QStringLiteral("İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."));
    EXPECT_EQ(focus(), c->text1(17));
    EXPECT_FALSE(card(QStringLiteral("YENİ1")));
    c->text1(17)->setText(QStringLiteral("12"));
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    auto rs = card(QStringLiteral("YENİ1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("İstanbul Gıda Pazarı, Şişli"));
    EXPECT_EQ(rs->text("unv"), QStringLiteral("Gıda, Temizlik Ltd. Şti."));
    EXPECT_EQ(rs->text("adr1"), QStringLiteral("Atatürk Cad, No 5"));
    EXPECT_EQ(rs->text("yet"), QStringLiteral("Kaya, Ayşe"));
    EXPECT_DOUBLE_EQ(rs->number("risk"), 12.5);
    EXPECT_DOUBLE_EQ(rs->number("isk1"), 12.0);
}

TEST_F(CarikayitTest, ADiscountTheFileCannotHoldIsRefusedAndTheCardStays)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("A0003"));
    c->text1(17)->setFocus();
    // The box takes a whole number: a minus is not typed, a fraction is kept to be refused.
    type(QStringLiteral("-5"));
    EXPECT_EQ(c->text1(17)->text(), QStringLiteral("5"));
    c->text1(17)->clear();
    type(QStringLiteral("2,5"));
    EXPECT_EQ(c->text1(17)->text(), QStringLiteral("2,"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."));
    EXPECT_EQ(focus(), c->text1(17));
    EXPECT_EQ(openWindow<Carikayit>(), c);
    EXPECT_EQ(accountCount(), 2);
    // A text that did not come by typing, refused the same way.
    c->text1(17)->setText(QStringLiteral("-5"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, wholeNumberMessage(QStringLiteral("İ s k o n t o   O r a n ı")));
    EXPECT_EQ(accountCount(), 2);
}

TEST_F(CarikayitTest, AnEditedCardShowsItsTotals)
{
    key(Qt::Key_Home);
    Carikayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(0)->text(), QStringLiteral("A0001"));
    EXPECT_EQ(c->text1(25)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(c->text1(27)->text(), QStringLiteral("60.00"));
}

// A stored discount rate of three digits (the field holds 0 to 255, the box takes two from
// typing) showed cut, "180" as "18", and a save wrote the cut rate. It shows and stays whole.
TEST_F(CarikayitTest, AStoredDiscountRateOfThreeDigitsShowsWholeAndStaysStored)
{
    const std::pair<const char *, int> rates[] = {{"isk1", 100}, {"isk2", 180}, {"isk3", 255}};
    auto rs = card(QStringLiteral("A0001"));
    rs->edit();
    for (const auto &[field, rate] : rates)
        rs->setValue(QString::fromLatin1(field), rate);
    rs->update();
    key(Qt::Key_Home);
    Carikayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c->text1(accountbox::Discount1 + k)->text(), QString::number(rates[k].second));
        EXPECT_EQ(typingLimit(c->text1(accountbox::Discount1 + k)), 2);
    }
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    rs = card(QStringLiteral("A0001"));
    for (const auto &[field, rate] : rates)
        EXPECT_EQ(rs->number(QString::fromLatin1(field)), rate) << field;
}

TEST_F(CarikayitTest, CombosLieOverTheGroupAndPriceBoxes)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("K1"));
    c->text1(21)->setText(QStringLiteral("G1"));
    c->text1(20)->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(c->grup1()->isVisible());
    EXPECT_EQ(focus(), c->grup1());
    EXPECT_EQ(c->grup1()->currentText(), QStringLiteral("G1")) << "the combo shows its box";
    EXPECT_EQ(c->grup1()->count(), 2);
    c->grup1()->setEditText(QStringLiteral("ZZ9"));
    key(Qt::Key_Return);
    EXPECT_EQ(c->text1(21)->text(), QStringLiteral("ZZ9")) << "a code outside the list is taken";
    EXPECT_FALSE(c->grup1()->isVisible());
    EXPECT_EQ(focus(), c->grup2());
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->fiyat());
    c->fiyat()->setEditText(QStringLiteral("2"));
    key(Qt::Key_Left);
    EXPECT_EQ(c->text1(23)->text(), QStringLiteral("1")) << "Left drops what was typed";
    EXPECT_EQ(focus(), c->grup2());
    key(Qt::Key_Left);
    EXPECT_EQ(focus(), c->grup1());
    c->grup1()->setEditText(QStringLiteral("G2"));
    key(Qt::Key_F3);
    auto rs = card(QStringLiteral("K1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("gr1"), QStringLiteral("G2")) << "F3 in the combo takes its text";
    EXPECT_EQ(rs->text("fiyT"), QStringLiteral("1"));
    EXPECT_EQ(rs->text("drm"), QStringLiteral("2"));
}

// The group boxes stored "grp03" in small letters where every other code is kept in capitals:
// a group code typed in small letters is stored in Turkish capitals, listed or not; the price
// type, a fixed list, refuses a type it has not where it is typed.
TEST_F(CarikayitTest, AGroupCodeTypedInSmallLettersIsStoredInCapitals)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("K1"));
    c->text1(20)->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), c->grup1());
    type(QStringLiteral("grp03"));
    key(Qt::Key_Return);
    EXPECT_EQ(c->text1(21)->text(), QStringLiteral("GRP03"));
    ASSERT_EQ(focus(), c->grup2());
    type(QStringLiteral("şubei"));
    key(Qt::Key_Return);
    EXPECT_EQ(c->text1(22)->text(), QStringLiteral("ŞUBEİ"));
    ASSERT_EQ(focus(), c->fiyat());
    type(QStringLiteral("4"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, notInListMessage(QStringLiteral("F i y a t   T i p i")));
    EXPECT_EQ(focus(), c->fiyat());
    c->fiyat()->lineEdit()->selectAll();
    type(QStringLiteral("2"));
    key(Qt::Key_F3);
    auto rs = card(QStringLiteral("K1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("gr1"), QStringLiteral("GRP03"));
    EXPECT_EQ(rs->text("gr2"), QStringLiteral("ŞUBEİ"));
    EXPECT_EQ(rs->text("fiyT"), QStringLiteral("2"));
}

TEST_F(CarikayitTest, TabVisitsEveryBoxInOrderAndWraps)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->windowHandle());
    EXPECT_EQ(c->windowHandle()->transientParent(), list->windowHandle()) << "the card stays above its list";

    // The boxes in index order (the combos in place of the boxes they lie over; the three
    // totals are disabled), then the four kinds as they stand, then round to the code box.
    QList<QWidget *> order;
    for (int i = 0; i <= 24; ++i)
        order.append(c->text1(i));
    order[21] = c->grup1();
    order[22] = c->grup2();
    order[23] = c->fiyat();
    for (const char *kind : {"2", "1", "3", "4"})
        order.append(c->kindBox(QString::fromLatin1(kind)));
    ASSERT_EQ(focus(), c->text1(0));
    for (int step = 1; step <= order.size(); ++step) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focus(), order[step % order.size()]) << "Tab " << step;
    }
    for (int step = 1; step <= order.size(); ++step) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focus(), order[(order.size() - step) % order.size()]) << "Shift+Tab " << step;
    }
}

// The kind boxes took Tab in the order Satıcı, Alıcı, Banka, Diğer while Alıcı stands first:
// Tab goes from one to the next as they stand on the screen, left to right.
TEST_F(CarikayitTest, TheKindBoxesTookTabInAnotherOrderThanTheyStandOnScreen)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    QList<QWidget *> kinds;
    for (const char *kind : {"1", "2", "3", "4"})
        kinds.append(c->kindBox(QString::fromLatin1(kind)));
    std::sort(kinds.begin(), kinds.end(), [c](QWidget *a, QWidget *b) { return a->mapTo(c, QPoint()).x() < b->mapTo(c, QPoint()).x(); });
    EXPECT_EQ(kinds.first()->objectName(), QStringLiteral("al")) << "Alıcı stands first";
    kinds.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < kinds.size(); ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focus(), kinds[i]) << "Tab " << i << " from " << kinds[i - 1]->objectName().toStdString();
    }
}

TEST_F(CarikayitTest, InsertInPickerModeAddsACardThatEnterThenHandsOver)
{
    list->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget asker;
    auto *box = new QLineEdit(&asker);
    (new QVBoxLayout(&asker))->addWidget(box);
    activate(&asker);
    registerAccountTarget(accountcaller::Kasagir, box);
    list = openAccountPicker(&asker, accountcaller::Kasagir, QString());
    activate(list);
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("B1"));
    key(Qt::Key_F3);
    EXPECT_EQ(list->currentCode(), QStringLiteral("B1"));
    EXPECT_EQ(list->order(), QStringLiteral("kod"));
    key(Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("B1"));
    g().pickerMode = false;
}
