// The personnel list `perkart` driven by keys: from the menu, as the picker of the salary
// movement list's code box, and the deletion with its refusals.
#include "personnelfixture.h"

#include "personnel/perkart.h"
#include "personnel/perkayit.h"
#include "personnel/personnelwiring.h"

#include <QLabel>
#include <QTableView>

using namespace melvork;
using namespace melvork::test;

namespace {

class PerkartTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        rows.addPerson({QStringLiteral("P3"), QStringLiteral("Ahmet Kaya"), 1250, 0});
        rows.addPerson({QStringLiteral("P1"), QStringLiteral("Zeynep Er")});
        rows.addPerson({QStringLiteral("P4"), QStringLiteral("Abdullah Su"), 0, 300.5});
        rows.addPerson({QStringLiteral("P2"), QStringLiteral("Ali Can")});
    }
    Perkart *openFromMenu()
    {
        // As the menu item opens it.
        std::function<void()> open;
        registerPersonnelWindows([&open](const QString &window, std::function<void()> o) {
            if (window == QStringLiteral("perkart"))
                open = std::move(o);
        });
        g().pickerMode = true; // left over from an earlier picker
        open();
        Perkart *w = openWindow<Perkart>();
        if (w)
            activate(w);
        return w;
    }
    PersonnelRows rows{*company.db};
};

} // namespace

TEST_F(PerkartTest, FromTheMenuListsTheCardsInCodeOrderOnTheLastCode)
{
    Perkart *w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_FALSE(g().pickerMode);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Personel Kartı Giriş ve Düzeltme"));
    const QStringList headers = {QStringLiteral("Kodu"),        QStringLiteral("Personel Adı ve Soyadı"),
                                 QStringLiteral("Telefon"),     QStringLiteral("Toplam Maaş"),
                                 QStringLiteral("Toplam Ödenen"), QStringLiteral("Bakiye")};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(w->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(w->order(), QStringLiteral("kod"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("P4"));
    EXPECT_EQ(shown(w, 4), QStringLiteral("300.50"));
    EXPECT_EQ(shown(w, 3), QStringLiteral(".00"));
    EXPECT_EQ(shown(w, 5), QStringLiteral("-300.50"));
    key(Qt::Key_Home);
    EXPECT_EQ(w->currentCode(), QStringLiteral("P1"));

    // The search frame by name.
    key(Qt::Key_Space);
    EXPECT_EQ(w->searchLabel()->text(), QStringLiteral("Ada Göre Arama"));
    type(QStringLiteral("ali"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentCode(), QStringLiteral("P2"));
    EXPECT_EQ(w->order(), QStringLiteral("adi"));

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(PerkartTest, AsAPickerItStandsOnTheTypedNameAndHandsTheCodeToTheCodeBox)
{
    Asker pergir(1);
    QLineEdit *code = pergir.boxes[0];
    activate(&pergir);
    registerPersonnelTarget(code);

    // The asking box loses the focus and is disabled while the list picks.
    code->setText(QStringLiteral(" ah"));
    code->setEnabled(false);
    Perkart *w = openPersonnelPicker(&pergir, code->text());
    activate(w);
    EXPECT_EQ(g().pickerCode.trimmed(), QStringLiteral("AH")) << "in capitals";
    EXPECT_EQ(w->order(), QStringLiteral("adi"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("P3")) << "Ahmet: the first name at or after AH";

    // Esc: back to the box, enabled, its text unchanged.
    key(Qt::Key_Escape);
    EXPECT_EQ(code->text(), QStringLiteral(" ah"));
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(focus(), code);
    EXPECT_EQ(unlocks, 0) << "a picker leaves the menu locked";

    // A pick: the code into the box, enabled, with the focus.
    code->setEnabled(false);
    w = openPersonnelPicker(&pergir, QStringLiteral("zz"));
    activate(w);
    EXPECT_EQ(w->order(), QString()) << "nothing at or after ZZ: storage order";
    EXPECT_EQ(w->currentCode(), QStringLiteral("P3"));
    key(Qt::Key_Down);
    QPointer<QWidget> p(w);
    key(Qt::Key_Return);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(code->text(), QStringLiteral("P1"));
    EXPECT_EQ(g().pickedCode.value(), QStringLiteral("P1        "));
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(focus(), code);
    g().pickerMode = false;
}

TEST_F(PerkartTest, DeleteRefusesACardWithTotalsOrAMovement)
{
    rows.addPerson({QStringLiteral("P5"), QStringLiteral("Hareketli")});
    rows.addMovement({1, QStringLiteral("p5"), QDate(2015, 1, 1), QStringLiteral("M1"), 0, 0});
    Perkart *w = openFromMenu();
    ASSERT_EQ(w->currentCode(), QStringLiteral("P5"));

    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("P e r s o n e l   K a r t ı   S i l i n e c  e k.\n"
                                               "O n a y l ı y o r   m u s u n u z?"));
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(focus(), w->grid());

    // Zero totals, one movement (its code in small letters).
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, QStringLiteral("P e r s o n e l   K a r t ı    İ p t a l   E d i l e m e z.\n"
                                               "K a r t   İ ş l e m   G ö r m ü ş."));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(rows.person(QStringLiteral("P5")));

    // Paid 300.50.
    key(Qt::Key_Up);
    ASSERT_EQ(w->currentCode(), QStringLiteral("P4"));
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(rows.count(kPersonnelTable), 5);

    // No totals, no movements: deleted; the list stands on its last row in storage order.
    key(Qt::Key_Home);
    ASSERT_EQ(w->currentCode(), QStringLiteral("P1"));
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_FALSE(rows.person(QStringLiteral("P1")));
    EXPECT_EQ(w->order(), QString());
    EXPECT_EQ(w->currentCode(), QStringLiteral("P5"));
    EXPECT_EQ(focus(), w->grid());
}
