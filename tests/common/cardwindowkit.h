#pragma once
// What the card windows of the card lists do alike (ui/cardwindow.h, accounts/cardcodewindow.h:
// the account, stock and personnel cards), written once and run over each card: the code check
// on Enter and on F3, the box cycle round the code box, the save and the list standing on the
// saved card, Esc, the code proposal, a card gone meanwhile, and the list's Delete with its
// question and refusals. A test folder instantiates the cases for its card:
//     INSTANTIATE_TYPED_TEST_SUITE_P(Account, CardWindowKit, CarikayitTest);
// with a fixture that gives
//   - `Card`, the card window; `list`, its list opened from the menu, active; `openCard(key)`,
//     the card that Insert (new) or Enter (the current row) opens;
//   - `messages()`, the card's messages, and `facts()`, the card's own codes and boxes below;
//   - `cardCount()`, `stored(code)` (the stored card or nullptr), `addCard(code, debit,
//     credit)` and `addMovedCard(code)` (a card without totals that a movement names);
//   - the scripted messages `msgs` and the keys of a user (key, type, focus, gone).
// Each card keeps what is its own (its boxes, defaults and combos) in its own tests.
#include "common/keyboard.h"
#include "platform/messages.h"
#include "ui/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTableView>

#include <gtest/gtest.h>

namespace melvork::test {

// A text typed into a box of a card and what the box shows then.
struct TypedInBox
{
    int box;
    const char *typed;
    const char *shown;
};
// Types each text into its box of card `c` (the focus put there) and checks what the box shows
// once it is left by Enter; box `kept` is not left (a text it refuses stays for F3).
template <class Card>
void typeIntoBoxes(Card *c, std::initializer_list<TypedInBox> cases, int kept)
{
    for (const TypedInBox &t : cases) {
        c->text1(t.box)->setFocus();
        QApplication::processEvents();
        KeyboardDriver::type(QString::fromUtf8(t.typed));
        if (t.box != kept)
            KeyboardDriver::key(Qt::Key_Return);
        EXPECT_EQ(c->text1(t.box)->text(), QString::fromUtf8(t.shown)) << t.typed;
    }
}

// The codes and boxes of one card for the shared cases.
struct CardFacts
{
    QString title;       // the card window's title
    int lastBox;         // where Up in the code box goes round to
    QString withTotals;  // a card on file with totals, opened for editing
    double debit;        // its debit total
    QString free;        // a card on file without totals or movements
    QString usedOnEnter; // a used code as a user types it (small letters, blanks)
    QString usedOnF3;    // another one
    QString newTyped;    // a free code as typed, and as it is stored
    QString newStored;
    QString prefix;      // typed before Insert in the code box, and the code proposed
    QString proposed;
};

template <class Fixture>
class CardWindowKit : public Fixture
{
protected:
    // Key `k` on the card of the list's card with totals, opened for editing, after its name was
    // typed over: true when the card closed.
    bool renameEditedCardThen(Qt::Key k)
    {
        this->list->showSaved(Fixture::facts().withTotals);
        auto *c = this->openCard(Qt::Key_Return);
        if (!c)
            return false;
        c->text1(1)->selectAll();
        this->type(QStringLiteral("Değişti"));
        QPointer<QWidget> p(c);
        this->key(k);
        return this->gone(p);
    }
};

TYPED_TEST_SUITE_P(CardWindowKit);

TYPED_TEST_P(CardWindowKit, ANewCardOpensOnItsCodeBoxWithTheListDisabled)
{
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), TypeParam::facts().title);
    EXPECT_FALSE(this->list->isEnabled());
    EXPECT_TRUE(c->text1(0)->isEnabled());
    EXPECT_EQ(this->focus(), c->text1(0));
}

TYPED_TEST_P(CardWindowKit, EnterRefusesAnEmptyOrAUsedCodeAndTheFocusStays)
{
    const CardFacts f = TypeParam::facts();
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    this->key(Qt::Key_Return);
    ASSERT_EQ(this->msgs.count(), 1);
    EXPECT_EQ(this->msgs.last().text, TypeParam::messages().codeEmpty);
    EXPECT_EQ(this->focus(), c->text1(0));

    // A used code in small letters: looked up in capitals, refused and emptied.
    this->type(f.usedOnEnter);
    this->key(Qt::Key_Return);
    EXPECT_EQ(this->msgs.last().text, TypeParam::messages().codeUsed);
    EXPECT_EQ(this->msgs.last().style, 16);
    EXPECT_TRUE(c->text1(0)->text().isEmpty());
    EXPECT_EQ(this->focus(), c->text1(0));
}

// The box cycle of a new card: Up in the code box goes round to the last box without a check,
// Enter there back to the code box; the disabled totals are never stopped on.
TYPED_TEST_P(CardWindowKit, UpInTheCodeBoxOfANewCardGoesRoundToTheLastBox)
{
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    this->key(Qt::Key_Up);
    EXPECT_EQ(this->focus(), c->text1(TypeParam::facts().lastBox));
    this->key(Qt::Key_Return);
    EXPECT_EQ(this->focus(), c->text1(0));
    EXPECT_EQ(this->msgs.count(), 0);
}

TYPED_TEST_P(CardWindowKit, F3RunsTheCodeCheckAndARefusedSaveKeepsTheCardWithWhatWasTyped)
{
    const qint64 before = this->cardCount();
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    this->type(TypeParam::facts().usedOnF3);
    c->text1(1)->setFocus(); // left by the mouse: no check ran
    this->type(QStringLiteral("Kopya"));
    this->key(Qt::Key_F3);
    ASSERT_EQ(this->msgs.count(), 1);
    EXPECT_EQ(this->msgs.last().text, TypeParam::messages().codeUsed);
    ASSERT_EQ(openWindow<typename TypeParam::Card>(), c) << "the card stays on screen";
    EXPECT_TRUE(c->isVisible()) << "a refused save keeps the card";
    EXPECT_EQ(this->focus(), c->text1(0));
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Kopya")) << "what was typed stays";
    EXPECT_EQ(this->cardCount(), before);
}

TYPED_TEST_P(CardWindowKit, F3WithAnEmptyCodeClosesTheCardWithoutAWord)
{
    const qint64 before = this->cardCount();
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    c->text1(1)->setFocus();
    this->type(QStringLiteral("Kopya"));
    c->text1(0)->setFocus();
    QPointer<QWidget> p(c);
    this->key(Qt::Key_F3);
    EXPECT_TRUE(this->gone(p));
    EXPECT_EQ(this->msgs.count(), 0);
    EXPECT_EQ(this->cardCount(), before);
    EXPECT_TRUE(this->list->isEnabled());
    EXPECT_EQ(this->focus(), this->list->grid());
}

TYPED_TEST_P(CardWindowKit, ASavedNewCardClosesAndTheListStandsOnIt)
{
    const CardFacts f = TypeParam::facts();
    const qint64 before = this->cardCount();
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    this->type(f.newTyped);
    this->key(Qt::Key_Return);
    EXPECT_EQ(this->focus(), c->text1(1));
    this->type(QStringLiteral("Yeni"));
    QPointer<QWidget> p(c);
    this->key(Qt::Key_F3);
    ASSERT_TRUE(this->gone(p));
    EXPECT_TRUE(this->list->isEnabled());
    EXPECT_EQ(this->focus(), this->list->grid());
    EXPECT_EQ(this->list->currentCode(), f.newStored);
    EXPECT_EQ(this->list->currentColumn(), 0);
    EXPECT_EQ(this->list->order(), QStringLiteral("kod"));
    EXPECT_EQ(this->cardCount(), before + 1);
    auto rs = this->stored(f.newStored);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Yeni"));
}

TYPED_TEST_P(CardWindowKit, AnEditedCardKeepsItsCodeBoxClosedAndWrapsPastIt)
{
    const CardFacts f = TypeParam::facts();
    this->list->showSaved(f.withTotals);
    auto *c = this->openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->text1(0)->isEnabled());
    EXPECT_EQ(c->text1(0)->text(), f.withTotals);
    EXPECT_EQ(this->focus(), c->text1(1));
    this->key(Qt::Key_Up);
    EXPECT_EQ(this->focus(), c->text1(f.lastBox)) << "an edited card wraps past its code box";
    this->key(Qt::Key_Down);
    EXPECT_EQ(this->focus(), c->text1(1));
    this->key(Qt::Key_Up);
    this->key(Qt::Key_Return);
    EXPECT_EQ(this->focus(), c->text1(1));
}

TYPED_TEST_P(CardWindowKit, EscClosesAnEditedCardWithoutSavingOrAsking)
{
    const CardFacts f = TypeParam::facts();
    const QString name = this->stored(f.withTotals)->text("adi");
    EXPECT_TRUE(this->renameEditedCardThen(Qt::Key_Escape));
    EXPECT_TRUE(this->msgs.boxes().isEmpty());
    EXPECT_EQ(this->stored(f.withTotals)->text("adi"), name);
    EXPECT_TRUE(this->list->isEnabled());
    EXPECT_EQ(this->focus(), this->list->grid());
}

TYPED_TEST_P(CardWindowKit, F3SavesAnEditedCardAndKeepsItsTotals)
{
    const CardFacts f = TypeParam::facts();
    const qint64 before = this->cardCount();
    EXPECT_TRUE(this->renameEditedCardThen(Qt::Key_F3));
    auto rs = this->stored(f.withTotals);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Değişti"));
    EXPECT_DOUBLE_EQ(rs->number("brc"), f.debit) << "the totals are kept";
    EXPECT_EQ(this->cardCount(), before);
    EXPECT_EQ(this->list->currentCode(), f.withTotals);
    EXPECT_EQ(this->focus(), this->list->grid());
}

TYPED_TEST_P(CardWindowKit, InsertInTheCodeBoxProposesTheNextCodeOfThePrefix)
{
    const CardFacts f = TypeParam::facts();
    auto *c = this->openCard(Qt::Key_Insert);
    ASSERT_TRUE(c);
    this->type(f.prefix);
    this->key(Qt::Key_Insert);
    EXPECT_EQ(c->text1(0)->text(), f.proposed);
    EXPECT_EQ(this->focus(), c->text1(0));
    this->key(Qt::Key_Return);
    EXPECT_EQ(this->focus(), c->text1(1)) << "the proposal passes the code check";
}

// The card of the list's last row deleted (by another program) while the list shows it.
TYPED_TEST_P(CardWindowKit, ACardGoneMeanwhileOpensAsANewCard)
{
    this->addCard(QStringLiteral("Z9"), 0, 0);
    this->list->showSaved(QStringLiteral("Z9"));
    ASSERT_EQ(this->list->currentCode(), QStringLiteral("Z9"));
    this->stored(QStringLiteral("Z9"))->deleteRow();
    auto *c = this->openCard(Qt::Key_Return);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->text1(0)->isEnabled());
    EXPECT_TRUE(c->text1(0)->text().isEmpty());
    EXPECT_EQ(this->focus(), c->text1(0));
    // F3 with an empty code closes without a word.
    QPointer<QWidget> p(c);
    this->key(Qt::Key_F3);
    EXPECT_TRUE(this->gone(p));
    EXPECT_EQ(this->msgs.count(), 0);
}

// Delete in the list asks first; a card with a debit, a credit or a movement is refused; a
// card without is deleted and the list stands on its last row in storage order.
TYPED_TEST_P(CardWindowKit, DeleteAsksAndRefusesACardWithTotalsOrAMovement)
{
    const CardFacts f = TypeParam::facts();
    this->addCard(QStringLiteral("T1"), 1250, 0);
    this->addCard(QStringLiteral("T2"), 0, 300.5);
    this->addMovedCard(QStringLiteral("T3"));
    const qint64 before = this->cardCount();
    auto *list = this->list;
    list->showSaved(QStringLiteral("T3"));
    ASSERT_EQ(list->currentCode(), QStringLiteral("T3"));

    this->msgs.answer(mbr::No);
    this->key(Qt::Key_Delete);
    ASSERT_EQ(this->msgs.count(), 1);
    EXPECT_EQ(this->msgs.last().text, TypeParam::messages().deleteQuestion);
    EXPECT_EQ(this->msgs.last().style, 276);
    EXPECT_EQ(list->currentColumn(), 0);
    EXPECT_EQ(this->focus(), list->grid());

    // No totals, but a movement carries its code.
    this->msgs.answer(mbr::Yes);
    this->key(Qt::Key_Delete);
    EXPECT_EQ(this->msgs.last().text, TypeParam::messages().deleteRefusal);
    EXPECT_EQ(this->msgs.last().style, 16);
    EXPECT_TRUE(this->stored(QStringLiteral("T3")));

    for (const QString &code : {QStringLiteral("T1"), QStringLiteral("T2"), f.withTotals}) { // debit, credit, both
        list->showSaved(code);
        ASSERT_EQ(list->currentCode(), code);
        this->msgs.answer(mbr::Yes);
        this->key(Qt::Key_Delete);
        EXPECT_EQ(this->msgs.last().text, TypeParam::messages().deleteRefusal) << code.toStdString();
        EXPECT_EQ(this->msgs.last().style, 16);
    }
    EXPECT_EQ(this->cardCount(), before);

    list->showSaved(f.free);
    ASSERT_EQ(list->currentCode(), f.free);
    this->msgs.answer(mbr::Yes);
    this->key(Qt::Key_Delete);
    EXPECT_EQ(this->cardCount(), before - 1);
    EXPECT_FALSE(this->stored(f.free));
    EXPECT_EQ(list->order(), QString()) << "refreshed without an index";
    EXPECT_EQ(list->currentCode(), QStringLiteral("T3")) << "on the last row";
    EXPECT_EQ(this->focus(), list->grid());
    EXPECT_EQ(list->currentColumn(), 0);
}

REGISTER_TYPED_TEST_SUITE_P(CardWindowKit, ANewCardOpensOnItsCodeBoxWithTheListDisabled,
                            EnterRefusesAnEmptyOrAUsedCodeAndTheFocusStays,
                            UpInTheCodeBoxOfANewCardGoesRoundToTheLastBox,
                            F3RunsTheCodeCheckAndARefusedSaveKeepsTheCardWithWhatWasTyped,
                            F3WithAnEmptyCodeClosesTheCardWithoutAWord, ASavedNewCardClosesAndTheListStandsOnIt,
                            AnEditedCardKeepsItsCodeBoxClosedAndWrapsPastIt, EscClosesAnEditedCardWithoutSavingOrAsking,
                            F3SavesAnEditedCardAndKeepsItsTotals, InsertInTheCodeBoxProposesTheNextCodeOfThePrefix,
                            ACardGoneMeanwhileOpensAsANewCard, DeleteAsksAndRefusesACardWithTotalsOrAMovement);

} // namespace melvork::test
