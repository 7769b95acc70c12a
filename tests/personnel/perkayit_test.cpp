// The personnel card `perkayit` opened from the list, driven by keys: what every card window
// does (common/cardwindowkit.h) run over this card, and its own: a name keeps its comma, a new
// card starts at zero, the totals shown, and a stored name longer than its box.
#include "personnelfixture.h"
#include "common/cardwindowkit.h"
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

public:
    // The shared card window cases.
    using Card = Perkayit;
    static const CardMessages &messages() { return personnelMessages(); }
    static CardFacts facts()
    {
        return {QStringLiteral("Personel Kartı Kayıt ve Düzeltme"),
                15,
                QStringLiteral("P0007"),
                1500000.0,
                QStringLiteral("P0012"),
                QStringLiteral("r0001"),
                QStringLiteral(" p0012"),
                QStringLiteral("p0013"),
                QStringLiteral("P0013"),
                QStringLiteral("P"),
                QStringLiteral("P0013")};
    }
    qint64 cardCount() { return rows.count(tables::personel); }
    std::shared_ptr<Recordset> stored(const QString &code) { return rows.person(code); }
    void addCard(const QString &code, double salary, double paid) { rows.addPerson({code, code + QStringLiteral(" adı"), salary, paid}); }
    // The movement names the card in small letters.
    void addMovedCard(const QString &code)
    {
        rows.addPerson({code, QStringLiteral("Hareketli")});
        rows.addMovement({1, code.toLower(), QDate(2015, 1, 1), QStringLiteral("M1"), 0, 0});
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(PersonnelCard, CardWindowKit, PerkayitTest);

// The personnel card's messages are spaced out letter by letter.
TEST_F(PerkayitTest, TheCardsMessagesAreSpacedOut)
{
    EXPECT_EQ(personnelMessages().codeEmpty, QStringLiteral("P e r s o n e l   K o d u   B o ş   G e ç i l e m e z."));
    EXPECT_EQ(personnelMessages().deleteQuestion, QStringLiteral("P e r s o n e l   K a r t ı   S i l i n e c  e k.\n"
                                                                 "O n a y l ı y o r   m u s u n u z?"));
    EXPECT_EQ(personnelMessages().deleteRefusal,
              QStringLiteral("P e r s o n e l   K a r t ı    İ p t a l   E d i l e m e z.\n"
                             "K a r t   İ ş l e m   G ö r m ü ş."));
}

TEST_F(PerkayitTest, ANewCardKeepsTheCommaOfItsNameAndStartsAtZero)
{
    Perkayit *c = openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(1)->maxLength(), 40);
    for (int i = 16; i <= 18; ++i)
        EXPECT_FALSE(c->text1(i)->isEnabled()) << i;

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
    EXPECT_EQ(list->currentCode(), QStringLiteral("P0013"));
    auto card = rows.person(QStringLiteral("P0013"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text("adi"), QStringLiteral("Kaya, Ahmet"));
    EXPECT_EQ(card->value("brc"), Value(0.0));
    EXPECT_EQ(card->value("alc"), Value(0.0));
    EXPECT_EQ(card->value("bak"), Value(0.0));
}

TEST_F(PerkayitTest, AnEditedCardShowsItsTotalsAndKeepsThemWithANewTaxNumber)
{
    key(Qt::Key_Home);
    Perkayit *c = openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text1(0)->text(), QStringLiteral("P0007"));
    EXPECT_EQ(c->text1(16)->text(), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(c->text1(17)->text(), QStringLiteral("1,500,250.00"));
    EXPECT_EQ(c->text1(18)->text(), QStringLiteral("-250.00"));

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
