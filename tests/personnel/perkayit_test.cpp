// The personnel card `perkayit` opened from the list, driven by keys: adding and editing, the
// code check on Enter and on F3, the box cycle and the code proposal.
#include "personnelfixture.h"

#include "data/tables.h"
#include "personnel/perkart.h"
#include "personnel/perkayit.h"

#include <QLineEdit>
#include <QTableView>

using namespace melvork;
using namespace melvork::test;

namespace {

class PerkayitTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        rows.addPerson({QStringLiteral("P0007"), QStringLiteral("Birinci"), 1500000, 1500250});
        rows.addPerson({QStringLiteral("P0012"), QStringLiteral("İkinci")});
        rows.addPerson({QStringLiteral("R0001"), QStringLiteral("Üçüncü")});
        list = openFromMenu<Perkart>();
    }
    // Insert (new card) or Enter (the current row) in the list's grid.
    Perkayit *openCard(Qt::Key k)
    {
        key(k);
        Perkayit *c = openWindow<Perkayit>();
        EXPECT_NE(c, nullptr);
        if (c)
            activate(c);
        return c;
    }
    PersonnelRows rows{*company.db};
    Perkart *list = nullptr;
};

} // namespace

TEST_F(PerkayitTest, ANewCardIsCheckedSavedAtZeroAndTheListStandsOnIt)
{
    Perkayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Personel Kartı Kayıt ve Düzeltme"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(focus(), c->text1(0));
    EXPECT_EQ(c->text1(1)->maxLength(), 40);
    for (int i = 16; i <= 18; ++i)
        EXPECT_FALSE(c->text1(i)->isEnabled()) << i;

    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("P e r s o n e l   K o d u   B o ş   G e ç i l e m e z."));
    EXPECT_EQ(focus(), c->text1(0));
    type(QStringLiteral("r0001"));
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, personnelMessages().codeUsed) << "looked up in capitals";
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(c->text1(0)->text().isEmpty());
    EXPECT_EQ(focus(), c->text1(0));

    // Up from the code box goes round to the last entry box without a check, Enter there back.
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), c->text1(15));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(0));

    // Insert proposes the next code of the typed prefix.
    type(QStringLiteral("P"));
    key(Qt::Key_Insert);
    EXPECT_EQ(c->text1(0)->text(), QStringLiteral("P0013"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(1));
    type(QStringLiteral("Kaya, Ahmet"));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Kaya, Ahmet")) << "a name keeps its comma";
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(focus(), list->grid());
    EXPECT_EQ(list->currentCode(), QStringLiteral("P0013"));
    EXPECT_EQ(list->order(), QStringLiteral("kod"));
    auto card = rows.person(QStringLiteral("P0013"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text("adi"), QStringLiteral("Kaya, Ahmet"));
    EXPECT_EQ(card->value("brc"), Value(0.0));
    EXPECT_EQ(card->value("alc"), Value(0.0));
    EXPECT_EQ(card->value("bak"), Value(0.0));
}

TEST_F(PerkayitTest, F3RefusesATakenCodeAndKeepsWhatWasTyped)
{
    Perkayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    type(QStringLiteral(" p0012"));
    c->text1(1)->setFocus(); // left by the mouse: no check ran
    type(QStringLiteral("Kopya"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, personnelMessages().codeUsed);
    ASSERT_EQ(openWindow<Perkayit>(), c) << "the card stays on screen";
    EXPECT_EQ(focus(), c->text1(0));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Kopya"));
    EXPECT_EQ(rows.count(tables::personel), 3);

    // F3 with an empty code closes the card without a word.
    c->text1(0)->clear();
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(rows.count(tables::personel), 3);
}

TEST_F(PerkayitTest, AnEditedCardKeepsItsCodeAndTotals)
{
    key(Qt::Key_Home);
    Perkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->text1(0)->isEnabled());
    EXPECT_EQ(c->text1(0)->text(), QStringLiteral("P0007"));
    EXPECT_EQ(focus(), c->text1(1));
    EXPECT_EQ(c->text1(16)->text(), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(c->text1(17)->text(), QStringLiteral("1,500,250.00"));
    EXPECT_EQ(c->text1(18)->text(), QStringLiteral("-250.00"));
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), c->text1(15)) << "an edited card wraps past its code box";
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), c->text1(1));

    // Esc writes nothing.
    c->text1(1)->selectAll();
    type(QStringLiteral("Değişti"));
    QPointer<QWidget> p(c);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(rows.person(QStringLiteral("P0007"))->text("adi"), QStringLiteral("Birinci"));
    EXPECT_EQ(focus(), list->grid());

    c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    c->text1(1)->selectAll();
    type(QStringLiteral("Değişti"));
    c->text1(10)->setFocus();
    type(QStringLiteral("12345678901"));
    key(Qt::Key_F3);
    auto card = rows.person(QStringLiteral("P0007"));
    EXPECT_EQ(card->text("adi"), QStringLiteral("Değişti"));
    EXPECT_EQ(card->text("vno"), QStringLiteral("12345678901"));
    EXPECT_EQ(card->value("brc"), Value(1500000.0)) << "the totals are kept";
    EXPECT_EQ(card->value("bak"), Value(-250.0));
    EXPECT_EQ(rows.count(tables::personel), 3);
    EXPECT_EQ(list->currentCode(), QStringLiteral("P0007"));
}

// The name field holds 50 characters, its box takes 40 from typing: a longer stored name shows
// whole and a save keeps it whole.
TEST_F(PerkayitTest, AStoredNameLongerThanItsBoxShowsAndSavesWhole)
{
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞİR1");
    ASSERT_EQ(name.size(), 50);
    rows.addPerson({QStringLiteral("S0001"), name});
    list->showSaved(QStringLiteral("S0001"));
    Perkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(1)->text(), name);
    key(Qt::Key_F3);
    EXPECT_EQ(rows.person(QStringLiteral("S0001"))->text("adi"), name);

    // The next card's shorter name leaves the box its own limit for typing.
    key(Qt::Key_Home);
    c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(1)->maxLength(), 40);
}
