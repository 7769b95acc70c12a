// Personnel cards without windows: the code proposal on `personel`, reading a card into its
// boxes and saving the boxes.
#include "personnelfixture.h"

#include "data/tables.h"
using namespace melvork;
using namespace melvork::test;

namespace {

using PersonnelCards = PersonnelFileTest;

// Boxes as the window would hand them to the save. Only the code, the name and two others are
// filled, and none of the totals, so a total found on a card after a save cannot have come from
// here.
QStringList entryBoxes(const QString &code, const QString &name)
{
    // The size is LastEntry + 1 because the box numbers serve as indexes; a box not set below
    // stays an empty string.
    QStringList b(personnelbox::LastEntry + 1);
    b[personnelbox::Code] = code;
    b[personnelbox::Name] = name;
    b[3] = QStringLiteral("Bağdat Cad. 5, Kat 2");
    b[13] = QStringLiteral("0216 111 22 33");
    return b;
}

} // namespace

TEST_F(PersonnelCards, TheNextCodeContinuesTheCodesThatBeginWithTheTypedText)
{
    struct Case
    {
        QStringList codes;
        const char *typed;
        const char *proposed;
    };
    // A numeric tail goes up by one and keeps its width: with P typed, P0012 is the last match,
    // 0012 becomes 0013 and R0001 plays no part. A carry past that width is dropped, so P999 gives
    // P000. Without a tail to count on from, as with AB over AB, four digits start at 0001.
    const Case cases[] = {
        {{}, "", "0001"},
        {{}, "ab", "AB0001"},
        {{}, "ABCDEF", "ABCDEF0001"},
        {{}, "ABCDEFG", ""}, // eleven characters would be too long
        {{"001", "002", "041"}, "", "042"},
        {{"9", "10"}, "", "0"}, // 9 is the last in code order; 10 cut to one digit
        {{"9999999999"}, "", "0000000000"},
        {{"P999"}, "p", "P000"},
        {{"P0007", "P0012", "R0001"}, "P", "P0013"},
        {{"A0009", "AB12"}, "A", "A001"}, // AB12 is the last code with A; its tail B12 counts 0
        {{"AB"}, "AB", "AB0001"},
        {{"B1"}, "A", "A0001"},
        {{"ABC"}, "", "0001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed + std::string(" over ") + c.codes.join(u',').toStdString());
        // The cases share one table, so cards of the case before would otherwise change which code
        // is last.
        rows.clear(tables::personel);
        for (const QString &code : c.codes)
            rows.addPerson({code, QStringLiteral("Kişi")});
        EXPECT_EQ(proposeCardCode(db(), tables::personel, QString::fromLatin1(c.typed)), QString::fromLatin1(c.proposed));
    }
}

TEST_F(PersonnelCards, ANewCardStartsAtZeroAndAnEditedCardKeepsItsTotals)
{
    // No loaded card means a new one. The code goes in with blanks and small letters and is stored
    // as AH01, the form the later look-ups use.
    CardSaveResult r = savePersonnelCard(db(), std::nullopt, entryBoxes(QStringLiteral(" ah01 "), QStringLiteral("Ahmet, Yılmaz")));
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.code, QStringLiteral("AH01"));
    auto card = rows.person(QStringLiteral("AH01"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text("adi"), QStringLiteral("Ahmet, Yılmaz")) << "a name keeps its comma";
    EXPECT_EQ(card->text("adr1"), QStringLiteral("Bağdat Cad. 5, Kat 2"));
    EXPECT_EQ(card->value("brc"), Value(0.0));
    EXPECT_EQ(card->value("bak"), Value(0.0));

    // The totals show grouped, ".00" for zero.
    card->edit();
    // Written straight into the row, since the entry boxes cannot supply totals; -250 is 1,500,000
    // less 1,500,250.
    card->setValue("brc", 1500000.0);
    card->setValue("alc", 1500250.0);
    card->setValue("bak", -250.0);
    card->update();
    const std::optional<QStringList> shown = readPersonnelCard(db(), r.row);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value(personnelbox::Code), QStringLiteral("AH01"));
    EXPECT_EQ(shown->value(personnelbox::Salary), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(shown->value(personnelbox::Balance), QStringLiteral("-250.00"));

    QStringList edited = entryBoxes(QStringLiteral("AH01"), QStringLiteral("Ahmet Yılmaz"));
    // Passing the loaded card makes this a correction: its own code AH01 is not refused as taken,
    // and the row count stays at one.
    r = savePersonnelCard(db(), loadCard(db(), tables::personel, QStringLiteral("AH01")), edited);
    ASSERT_TRUE(r.saved);
    card = rows.person(QStringLiteral("AH01"));
    EXPECT_EQ(card->text("adi"), QStringLiteral("Ahmet Yılmaz"));
    EXPECT_EQ(card->value("brc"), Value(1500000.0));
    EXPECT_EQ(card->value("bak"), Value(-250.0));
    EXPECT_EQ(rows.count(tables::personel), 1);

    // A taken code, a name longer than its field and an empty code write nothing.
    r = savePersonnelCard(db(), std::nullopt, entryBoxes(QStringLiteral("ah01"), QStringLiteral("İkinci")));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, personnelMessages().codeUsed);
    // 51 characters, one more than the name field holds.
    r = savePersonnelCard(db(), std::nullopt, entryBoxes(QStringLiteral("AH02"), QString(51, QLatin1Char('a'))));
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.startsWith(personnelMessages().notSaved));
    r = savePersonnelCard(db(), std::nullopt, entryBoxes(QStringLiteral("  "), QStringLiteral("Boş")));
    EXPECT_FALSE(r.saved);
    // An empty code is refused without a message, so a caller has to test `saved` and not the
    // text.
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(rows.count(tables::personel), 1);
}
