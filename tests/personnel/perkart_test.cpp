// The personnel list `perkart` driven by keys: from the menu and as the picker of the salary
// movement list's code box. The deletion with its refusals is a shared card window case
// (perkayit_test.cpp).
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
