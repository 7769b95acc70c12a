// The account card `carikayit` opened from the list, driven by keys: adding and editing, the
// code check on Enter and on F3, the box cycle, the combos over the group and price boxes,
// the kinds, and the code proposal.
#include "accountsfixture.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "accounts/carikayit.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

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
};

} // namespace

TEST_F(CarikayitTest, NewCardIsSavedAndTheListStandsOnIt)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Müşteri Kartı Kayıt ve Düzeltme"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(focus(), c->text1(0));
    EXPECT_EQ(c->text1(23)->text(), QStringLiteral("1"));
    EXPECT_TRUE(c->kind().isEmpty());
    for (int i : {1, 2, 17, 21, 24, 25})
        EXPECT_TRUE(c->text1(i)->text().isEmpty()) << i;

    // Enter on an empty code, then on a used one (in small letters).
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, accountMessages().codeEmpty);
    EXPECT_EQ(focus(), c->text1(0));
    type(QStringLiteral("a0002"));
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, accountMessages().codeUsed);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(c->text1(0)->text().isEmpty());
    EXPECT_EQ(focus(), c->text1(0));

    // The box cycle of a new card: Up in the code box goes to the risk box, Enter there back
    // to the code box; the disabled totals are never stopped on.
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), c->text1(24));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(0));

    type(QStringLiteral("yeni1"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(1));
    type(QStringLiteral("Kaya, Ltd"));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Kaya. Ltd")) << "a typed comma becomes a point";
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
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(focus(), list->grid());
    EXPECT_EQ(list->currentCode(), QStringLiteral("YENİ1"));
    EXPECT_EQ(list->currentColumn(), 0);
    auto rs = card(QStringLiteral("YENİ1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Kaya. Ltd"));
    EXPECT_EQ(rs->text("drm"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(rs->number("risk"), 1234.5);
    EXPECT_EQ(rs->text("fiyT"), QStringLiteral("1"));
}

TEST_F(CarikayitTest, F3RunsTheCodeCheckAndARefusedSaveKeepsTheCard)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral(" a0001"));
    c->text1(1)->setFocus(); // left by the mouse: no check ran
    type(QStringLiteral("Kopya"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, accountMessages().codeUsed);
    ASSERT_EQ(openWindow<Carikayit>(), c) << "the card stays on screen";
    EXPECT_EQ(focus(), c->text1(0));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Kopya")) << "what was typed stays";
    EXPECT_EQ(accountCount(), 2);

    // A discount the file cannot hold: the file's refusal, the card stays.
    type(QStringLiteral("A0003"));
    c->text1(17)->setFocus();
    type(QStringLiteral("-5"));
    key(Qt::Key_F3);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("isk1")));
    EXPECT_EQ(openWindow<Carikayit>(), c);
    EXPECT_EQ(accountCount(), 2);

    // F3 with an empty code closes without a word and writes nothing.
    c->text1(0)->setFocus();
    c->text1(0)->clear();
    const int boxes = msgs.count();
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(msgs.count(), boxes);
    EXPECT_EQ(accountCount(), 2);
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(CarikayitTest, EditKeepsTheCodeBoxClosedAndEscChangesNothing)
{
    key(Qt::Key_Home);
    Carikayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->text1(0)->isEnabled());
    EXPECT_EQ(c->text1(0)->text(), QStringLiteral("A0001"));
    EXPECT_EQ(focus(), c->text1(1));
    EXPECT_EQ(c->text1(25)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(c->text1(27)->text(), QStringLiteral("60.00"));
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), c->text1(24)) << "an edited card wraps past its code box";
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), c->text1(1));
    c->text1(1)->selectAll();
    type(QStringLiteral("Değişti"));
    QPointer<QWidget> p(c);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_TRUE(msgs.boxes().isEmpty());
    EXPECT_EQ(card(QStringLiteral("A0001"))->text("adi"), QStringLiteral("Birinci"));
    EXPECT_EQ(focus(), list->grid());

    c = openCard(Qt::Key_Return);
    c->text1(1)->selectAll();
    type(QStringLiteral("Değişti"));
    key(Qt::Key_F3);
    auto rs = card(QStringLiteral("A0001"));
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Değişti"));
    EXPECT_DOUBLE_EQ(rs->number("brc"), 100.0) << "the totals are kept";
    EXPECT_EQ(accountCount(), 2);
    EXPECT_EQ(list->currentCode(), QStringLiteral("A0001"));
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

TEST_F(CarikayitTest, TabVisitsEveryBoxInOrderAndWraps)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->windowHandle());
    EXPECT_EQ(c->windowHandle()->transientParent(), list->windowHandle()) << "the card stays above its list";

    // The boxes in index order (the combos in place of the boxes they lie over; the three
    // totals are disabled), then the four kinds, then round to the code box.
    QList<QWidget *> order;
    for (int i = 0; i <= 24; ++i)
        order.append(c->text1(i));
    order[21] = c->grup1();
    order[22] = c->grup2();
    order[23] = c->fiyat();
    for (const char *kind : {"1", "2", "3", "4"})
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

TEST_F(CarikayitTest, InsertInTheCodeBoxProposesTheNextCode)
{
    Carikayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral("a"));
    key(Qt::Key_Insert);
    EXPECT_EQ(c->text1(0)->text(), QStringLiteral("A0003"));
    EXPECT_EQ(focus(), c->text1(0));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(1)) << "the proposal passes the code check";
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
