// The account list `carikart` and the picker-only list `caribak`, driven by keys: the start
// positions, Home and End, the search frame, the pick into a registered box and Esc. The
// deletion with its refusals is a shared card window case (carikayit_test.cpp).
#include "accountsfixture.h"

#include "accounts/accountcard.h"
#include "accounts/caribak.h"
#include "accounts/carikart.h"
#include "accounts/carikayit.h"
#include "ui/windows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace melvork;
using namespace melvork::test;

namespace {


class CarikartTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        addAccounts({{QStringLiteral("C3"), QStringLiteral("Mehmet Ay"), 1250.0, 0.0},
                     {QStringLiteral("C1"), QStringLiteral("Zeynep Er")},
                     {QStringLiteral("C5"), QStringLiteral("Ayşe Kaya"), 0.0, 300.5},
                     {QStringLiteral("C2"), QStringLiteral("Ali Can")},
                     {QStringLiteral("C4"), QStringLiteral("Çetin Su")}});
    }
    Carikart *openFromMenu() { return AccountsTest::openFromMenu<Carikart>(); }
};

} // namespace

TEST_F(CarikartTest, FromTheMenuStandsOnTheHighestCodeAndMovesWithHomeAndEnd)
{
    Carikart *w = openFromMenu();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteri Bilgileri Giriş ve Düzeltme"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("C5"));
    EXPECT_EQ(w->order(), QStringLiteral("kod"));
    EXPECT_EQ(focus(), w->grid());
    EXPECT_FALSE(w->searchFrame()->isVisible());
    EXPECT_EQ(shown(w, 4), QStringLiteral("300.50"));
    EXPECT_EQ(shown(w, 3), QStringLiteral(".00"));
    EXPECT_EQ(w->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Bakiye"));

    key(Qt::Key_Home);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C1"));
    key(Qt::Key_Down);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C2"));
    key(Qt::Key_End);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C5"));
    type(QStringLiteral("Ali"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("C5")) << "typed letters do not move the list";

    // F1 opens the key help and leaves the list enabled.
    int helps = 0;
    setHelpOpener([&](QWidget *) { ++helps; });
    key(Qt::Key_F1);
    setHelpOpener({});
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(w->isEnabled());

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1) << "closed from the menu's use: the menu is unlocked";
}

TEST_F(CarikartTest, SearchFrameSeeksByNameOrCodeAndKeepsThatOrder)
{
    Carikart *w = openFromMenu();
    key(Qt::Key_Space);
    ASSERT_TRUE(w->searchFrame()->isVisible());
    EXPECT_EQ(w->searchFrame()->title(), QStringLiteral("Cari Hesap Arama"));
    EXPECT_EQ(focus(), w->searchBox());
    EXPECT_EQ(w->searchLabel()->text(), QStringLiteral("Ada Göre Arama"));
    type(QStringLiteral("ayşe"));
    key(Qt::Key_Return);
    EXPECT_FALSE(w->searchFrame()->isVisible());
    EXPECT_TRUE(w->searchBox()->text().isEmpty());
    EXPECT_EQ(focus(), w->grid());
    EXPECT_EQ(w->currentCode(), QStringLiteral("C5"));
    EXPECT_EQ(w->order(), QStringLiteral("adi"));
    key(Qt::Key_End);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C1")) << "Zeynep is the last name";
    key(Qt::Key_Home);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C2")) << "Ali is the first name";

    key(Qt::Key_Space);
    key(Qt::Key_Down);
    EXPECT_EQ(w->searchLabel()->text(), QStringLiteral("Koda Göre Arama"));
    type(QStringLiteral("c3"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C3"));
    EXPECT_EQ(w->order(), QStringLiteral("kod"));

    // Nothing at or after the text: storage order, first row.
    key(Qt::Key_Space);
    type(QStringLiteral("ZZ"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->order(), QString());
    EXPECT_EQ(w->currentCode(), QStringLiteral("C3")) << "the first row stored";

    // Esc in the box empties it and leaves the row; Space twice from the grid hides the
    // frame again without a search.
    key(Qt::Key_End);
    key(Qt::Key_Space);
    type(QStringLiteral("C1"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->searchFrame()->isVisible());
    EXPECT_TRUE(w->searchBox()->text().isEmpty());
    EXPECT_EQ(w->currentCode(), QStringLiteral("C4"));
    key(Qt::Key_Space);
    QTest::keyClick(w->grid(), Qt::Key_Space);
    EXPECT_FALSE(w->searchFrame()->isVisible());
    EXPECT_EQ(w->currentCode(), QStringLiteral("C4"));
}

TEST_F(CarikartTest, PickerHandsTheCodeOnlyToARegisteredBoxOfAnOpenWindow)
{
    EXPECT_EQ(accountPickerCallers().size(), 23u);
    Asker asker(3);
    activate(&asker);
    EXPECT_TRUE(registerAccountTarget(accountcaller::Satis, asker.boxes[0]));
    EXPECT_TRUE(registerAccountTarget(accountcaller::Hargir, asker.boxes[1]));
    EXPECT_FALSE(registerAccountTarget(8, asker.boxes[2])) << "8 is no caller of the account list";
    asker.boxes[0]->setText(QStringLiteral("ay"));

    // Opened by name at the typed text; Enter hands the code over and closes the list.
    Carikart *w = openAccountPicker(&asker, accountcaller::Satis, asker.boxes[0]->text());
    activate(w);
    EXPECT_FALSE(asker.isEnabled());
    EXPECT_EQ(w->order(), QStringLiteral("adi"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("C5")) << "Ayşe: the first name at or after \"ay\"";
    key(Qt::Key_Down);
    QPointer<QWidget> p(w);
    key(Qt::Key_Return);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(asker.boxes[0]->text(), QStringLiteral("C4")) << "Çetin follows Ayşe";
    EXPECT_EQ(g().pickedCode.value(), QStringLiteral("C4        "));
    EXPECT_TRUE(asker.isEnabled());
    EXPECT_EQ(focus(), asker.boxes[0]);
    EXPECT_EQ(unlocks, 0) << "a picker leaves the menu locked";

    // Caller 18: the box is enabled before it gets the code and the focus. In the picker's
    // search frame Enter seeks by code although the label names the name order.
    asker.boxes[1]->setEnabled(false);
    w = openAccountPicker(&asker, accountcaller::Hargir, QString());
    activate(w);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C2")) << "an empty text: the first name";
    key(Qt::Key_Space);
    EXPECT_EQ(w->searchLabel()->text(), QStringLiteral("Ada Göre Arama"));
    type(QStringLiteral("C3"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C3"));
    key(Qt::Key_Return);
    EXPECT_TRUE(asker.boxes[1]->isEnabled());
    EXPECT_EQ(asker.boxes[1]->text(), QStringLiteral("C3"));
    EXPECT_EQ(focus(), asker.boxes[1]);

    // Esc gives the box the focus back without changing it.
    asker.boxes[2]->setFocus();
    w = openAccountPicker(&asker, accountcaller::Satis, QStringLiteral("zzz"));
    activate(w);
    EXPECT_EQ(w->order(), QString()) << "a text after every name: storage order";
    EXPECT_EQ(w->currentCode(), QStringLiteral("C3"));
    key(Qt::Key_Escape);
    EXPECT_EQ(asker.boxes[0]->text(), QStringLiteral("C4"));
    EXPECT_EQ(focus(), asker.boxes[0]);
    EXPECT_EQ(unlocks, 0);

    // A caller whose window is not open: the pick writes nowhere and the list closes.
    w = openAccountPicker(nullptr, accountcaller::CariDetayFirst, QString());
    activate(w);
    p = w;
    key(Qt::Key_Return);
    EXPECT_TRUE(gone(p));
    for (QLineEdit *b : asker.boxes)
        EXPECT_NE(b->text(), QStringLiteral("C2"));
    // Nor does it write into a box whose window has closed since it registered.
    asker.hide();
    w = openAccountPicker(nullptr, accountcaller::Satis, QString());
    activate(w);
    key(Qt::Key_Return);
    EXPECT_EQ(asker.boxes[0]->text(), QStringLiteral("C4"));
    g().pickerMode = false;
}

TEST_F(CarikartTest, EmptyListMovesNothingAndAsksNothing)
{
    for (auto rs = company.table(QStringLiteral("cari")); rs->moveFirst(), !rs->eof();)
        rs->deleteRow();
    Carikart *w = openFromMenu();
    EXPECT_EQ(w->rowCount(), 0);
    key(Qt::Key_Home);
    key(Qt::Key_End);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.count(), 0);
    w->close();

    Asker asker(1);
    activate(&asker);
    registerAccountTarget(accountcaller::Satis, asker.boxes[0]);
    w = openAccountPicker(&asker, accountcaller::Satis, QStringLiteral("A"));
    activate(w);
    key(Qt::Key_Return);
    EXPECT_TRUE(asker.boxes[0]->text().isEmpty());
    g().pickerMode = false;
}

TEST_F(CarikartTest, CaribakOnlyPicksAndHandsTheCodeWithoutTrailingBlanks)
{
    Asker asker(2);
    activate(&asker);
    EXPECT_TRUE(registerCaribakTarget(caribakcaller::Sharkay, asker.boxes[1]));
    EXPECT_FALSE(registerCaribakTarget(accountcaller::Satis, asker.boxes[0]));
    Caribak *w = openCaribakPicker(&asker, caribakcaller::Sharkay, QStringLiteral("me"));
    activate(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteri Bilgileri"));
    EXPECT_EQ(w->model()->columnCount(), 2);
    EXPECT_EQ(w->currentCode(), QStringLiteral("C3"));
    key(Qt::Key_Insert);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(openWindow<Carikayit>(), nullptr) << "no card window";
    key(Qt::Key_Return);
    EXPECT_EQ(asker.boxes[1]->text(), QStringLiteral("C3"));
    EXPECT_TRUE(asker.isEnabled());
    EXPECT_EQ(focus(), asker.boxes[1]);

    // Opened while PickerMode is off (its asker closed meanwhile): Enter does nothing, Esc
    // closes and unlocks the menu.
    w = showWindow<Caribak>();
    activate(w);
    g().pickerMode = false;
    key(Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}
