#pragma once
// A card opened in one program while another program changes it, posts on it or deletes it:
// the cases every card kind shares (the account, stock and personnel cards, the cash box and
// bank account cards), written once and run over each kind. A test folder instantiates them for
// its kind:
//     INSTANTIATE_TYPED_TEST_SUITE_P(Account, CardWorkstations, AccountCardKind);
// with a kind that gives
//   - `program`, the name its other program registers under (cardProgramRegistered<Kind>);
//   - `table()`, `movements()`, `movementCode()` and `deleteTotals()`: its card file, its
//     movement file with the code field, and the totals a deletion tests (deleteCard);
//   - `notSaved()`: the first line of its refused save, in its own words;
//   - `Screen`, what its window holds: `read(db, row)` as the card opens, `save(db, opened,
//     screen)` as F3 writes it, `typeName(screen, name)`, and the two changes the cases make:
//     `typeMine(screen)` (this program's, into the field `mineField()`, stored as `mine()`) and
//     `typeTheirs(screen)` (the other program's: a name, a price, a lock date, into
//     `theirsField()`, stored as `theirs()`);
//   - `addCard(db, code)`: a card with a name and no totals;
//   - `post(db, code, amount)`: a posting that changes the card's totals (a movement with it);
//   - `offTheirMovements(db)`: the cards whose totals differ from their movements, "" when none.
#include "accounts/cardcode.h"
#include "common/child.h"
#include "common/postingrows.h"
#include "common/workstations.h"
#include "data/company.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

namespace melvork {

// A stored value in a failed expectation: its kind and text.
inline void PrintTo(const Value &v, std::ostream *os)
{
    static const char *const kinds[] = {"Null", "Integer", "Real", "Text"};
    *os << kinds[int(v.kind())] << '(' << v.toString().toStdString() << ')';
}

} // namespace melvork

namespace melvork::test {

// The other program of a card kind, on the company folder args[0]:
//   "change <code>": opens the card, makes the kind's own change (typeTheirs) and saves it;
//   "rename <code> <name>": opens the card, types the name and saves it;
//   "post <code> <amount>": a posting on the card;
//   "delete <code>": the list's deletion of the card (nothing shown to compare).
// Says "saved", "posted" or "deleted", else the message that refused it.
template <class Kind>
int cardWorkstation(const QStringList &args)
{
    ScriptedMessages quiet;
    MessageServiceGuard shown(&quiet);
    try {
        auto db = openCompanyDatabase(args.value(0));
        const QString what = args.value(1), code = args.value(2);
        if (what == u"post") {
            Kind::post(*db, code, args.value(3).toDouble());
            std::printf("posted\n");
            return 0;
        }
        const std::optional<qint64> row = cardRow(*db, Kind::table(), code);
        if (!row)
            return 4;
        if (what == u"delete") {
            const CardDeleteOutcome r = deleteCard(*db, Kind::table(), *row, Kind::movements(), Kind::movementCode(),
                                                   {}, Kind::deleteTotals());
            std::printf("%s\n", r == CardDeleteOutcome::Deleted ? "deleted" : "not deleted");
            return 0;
        }
        const std::optional<LoadedRow> opened = loadCard(*db, Kind::table(), code);
        typename Kind::Screen screen = Kind::read(*db, opened->row);
        if (what == u"rename")
            Kind::typeName(screen, args.value(3));
        else
            Kind::typeTheirs(screen);
        const CardSaveResult r = Kind::save(*db, opened, screen);
        std::printf("%s\n", r.saved ? "saved" : qPrintable(r.message));
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 3;
    }
}

// The other program of a kind, registered once per test program before its main runs.
template <class Kind>
inline const bool cardProgramRegistered = registerChild(Kind::program, cardWorkstation<Kind>, false);

template <class Kind>
class CardWorkstations : public WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cardProgramRegistered<Kind>);
        Kind::addCard(db(), code);
    }

    // What a program holds of a card it opened for editing.
    struct Opened
    {
        std::optional<LoadedRow> card;
        typename Kind::Screen screen;
    };
    Opened open()
    {
        std::optional<LoadedRow> card = loadCard(db(), Kind::table(), code);
        EXPECT_TRUE(card);
        return {card, card ? Kind::read(db(), card->row) : typename Kind::Screen{}};
    }
    // This program's change typed on what it opened, saved.
    CardSaveResult saveMine(Opened &o)
    {
        Kind::typeMine(o.screen);
        return Kind::save(db(), o.card, o.screen);
    }
    QString other(const QStringList &args) { return runOtherProgram(Kind::program, QStringList{folder()} + args); }
    Value stored(const QString &field)
    {
        auto rs = findByKey(db(), Kind::table(), QStringLiteral("kod"), code);
        return rs ? rs->value(field) : Value();
    }
    QString cards() { return dump(db(), Kind::table()); }

    const QString code = QStringLiteral("K1");
};

TYPED_TEST_SUITE_P(CardWorkstations);

// The fault this mends: the other program renamed the card (or changed its price or lock date),
// this one saved a new address from its older screen, and the other's change was lost.
TYPED_TEST_P(CardWorkstations, ASaveOverAChangeMadeElsewhereIsRefusedAndTheChangeStays)
{
    using Kind = TypeParam;
    auto mine = this->open();
    ASSERT_EQ(this->other({QStringLiteral("change"), this->code}), "saved");
    const QString file = this->cards();
    const Value before = this->stored(Kind::mineField());

    const CardSaveResult r = this->saveMine(mine);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, Kind::notSaved() + QStringLiteral("\n\nKart başka bir iş istasyonunda değiştirilmiş; kartı yeniden açınız."));
    EXPECT_EQ(this->cards(), file) << "nothing written";
    EXPECT_EQ(this->stored(Kind::theirsField()), Kind::theirs()) << "the other program's change stays";
    EXPECT_EQ(this->stored(Kind::mineField()), before);

    // Opened again, the card shows the other's change and takes this one's.
    auto again = this->open();
    const CardSaveResult second = this->saveMine(again);
    ASSERT_TRUE(second.saved) << second.message.toStdString();
    EXPECT_EQ(this->stored(Kind::mineField()), Kind::mine());
    EXPECT_EQ(this->stored(Kind::theirsField()), Kind::theirs());
}

// The totals are the postings': a movement posted by the other program while this one shows the
// card neither refuses its save nor is taken back by it.
TYPED_TEST_P(CardWorkstations, APostingMadeElsewhereDoesNotRefuseTheSaveAndKeepsItsTotals)
{
    using Kind = TypeParam;
    auto mine = this->open();
    ASSERT_EQ(this->other({QStringLiteral("post"), this->code, QStringLiteral("125.5")}), "posted");
    QList<Value> posted;
    for (const QString &f : postingFieldsOf(Kind::table()))
        posted << this->stored(f);
    ASSERT_TRUE(std::any_of(posted.begin(), posted.end(), [](const Value &v) { return v.toDouble() != 0; }))
        << "the posting moved the card";

    const CardSaveResult r = this->saveMine(mine);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(this->stored(Kind::mineField()), Kind::mine());
    QList<Value> after;
    for (const QString &f : postingFieldsOf(Kind::table()))
        after << this->stored(f);
    EXPECT_EQ(after, posted);
    EXPECT_EQ(Kind::offTheirMovements(this->db()), "");
}

// Nobody else changed it: opened and saved, opened again and saved again (the card closes after
// each save, so each save has its own opening).
TYPED_TEST_P(CardWorkstations, ACardOpenedAndSavedAgainByTheSameProgramGoesThrough)
{
    using Kind = TypeParam;
    auto first = this->open();
    const CardSaveResult r = this->saveMine(first);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(this->stored(Kind::mineField()), Kind::mine());
    auto second = this->open();
    Kind::typeTheirs(second.screen);
    const CardSaveResult again = Kind::save(this->db(), second.card, second.screen);
    ASSERT_TRUE(again.saved) << again.message.toStdString();
    EXPECT_EQ(this->stored(Kind::theirsField()), Kind::theirs());
    EXPECT_EQ(this->stored(Kind::mineField()), Kind::mine());
}

TYPED_TEST_P(CardWorkstations, ASaveOfACardDeletedElsewhereSaysItIsGoneAndAddsNothing)
{
    using Kind = TypeParam;
    auto mine = this->open();
    ASSERT_EQ(this->other({QStringLiteral("delete"), this->code}), "deleted");
    const CardSaveResult r = this->saveMine(mine);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, Kind::notSaved() + QStringLiteral("\n\nDüzeltilen kart artık dosyada yok; başka bir yerden silinmiş olabilir."));
    EXPECT_EQ(this->cards(), QString()) << "not written again as a new card";
}

// A Delete acts on the row as the list shows it: renamed elsewhere meanwhile, it stays.
TYPED_TEST_P(CardWorkstations, ADeleteOfACardRenamedSinceTheListShowedItIsRefused)
{
    using Kind = TypeParam;
    const qint64 row = *cardRow(this->db(), Kind::table(), this->code);
    const LoadedPart listed{Query(Kind::table()).where(F("kod") == this->code), {QStringLiteral("kod"), QStringLiteral("adi")}};
    const LoadedRows shown = LoadedRows::shown(listed, {{this->stored(QStringLiteral("kod")), this->stored(QStringLiteral("adi"))}});
    ASSERT_EQ(this->other({QStringLiteral("rename"), this->code, QStringLiteral("Başka Ad")}), "saved");
    EXPECT_EQ(deleteCard(this->db(), Kind::table(), row, Kind::movements(), Kind::movementCode(), shown, Kind::deleteTotals()),
              CardDeleteOutcome::Changed);
    EXPECT_EQ(this->stored(QStringLiteral("adi")), Value(QStringLiteral("Başka Ad")));

    // Shown as it is now, it goes.
    const LoadedRows now = LoadedRows::shown(listed, {{this->stored(QStringLiteral("kod")), this->stored(QStringLiteral("adi"))}});
    EXPECT_EQ(deleteCard(this->db(), Kind::table(), row, Kind::movements(), Kind::movementCode(), now, Kind::deleteTotals()),
              CardDeleteOutcome::Deleted);
}

REGISTER_TYPED_TEST_SUITE_P(CardWorkstations, ASaveOverAChangeMadeElsewhereIsRefusedAndTheChangeStays,
                            APostingMadeElsewhereDoesNotRefuseTheSaveAndKeepsItsTotals,
                            ACardOpenedAndSavedAgainByTheSameProgramGoesThrough,
                            ASaveOfACardDeletedElsewhereSaysItIsGoneAndAddsNothing,
                            ADeleteOfACardRenamedSinceTheListShowedItIsRefused);

} // namespace melvork::test
