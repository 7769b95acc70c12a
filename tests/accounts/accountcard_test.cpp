// The account card without windows: what the boxes store, how a card is shown, the code
// check, and the delete rule.
#include "accountsfixture.h"
#include "data/tables.h"
#include "accounts/cardcode.h"

#include "accounts/accountcard.h"

using namespace melvork;
using namespace melvork::test;

namespace {

// Adds only a builder of box texts to the accounts fixture. The tests save through saveAccountCard
// and then look at the stored row itself, through card(), or at the texts made from it again,
// through readAccountCard, so that what is written and what is shown are checked apart.
class AccountCardTest : public AccountsTest
{
protected:
    // Fills the list up to accountbox::Count before any box is set, because the tests assign by
    // index and an index past the end is not allowed. Every box but the code stays empty, so a
    // test names just the boxes it is about.
    AccountCardTexts boxes(const QString &code)
    {
        AccountCardTexts t;
        for (int i = 0; i < accountbox::Count; ++i)
            t.boxes.append(QString());
        t.boxes[accountbox::Code] = code;
        return t;
    }
};

} // namespace

TEST_F(AccountCardTest, NewCardStoresTheBoxesAsTheCardReadsThem)
{
    AccountCardTexts t = boxes(QStringLiteral("  c-ış1 "));
    t.boxes[1] = QStringLiteral(" Ayşe, Ltd ");
    t.boxes[12] = QStringLiteral("0212 1");
    // The three discounts cover three readings of a box: "1a" is stored as 1, an empty box as 0
    // and "12" as 12.
    t.boxes[accountbox::Discount1] = QStringLiteral("1a");
    t.boxes[accountbox::Discount1 + 1] = QString();
    t.boxes[accountbox::Discount1 + 2] = QStringLiteral("12");
    t.boxes[accountbox::DueDays] = QString();
    t.boxes[accountbox::Group1] = QStringLiteral("YOKGR");
    t.boxes[accountbox::PriceType] = QStringLiteral("3");
    t.boxes[accountbox::Risk] = QStringLiteral("1,234.50");
    // What the disabled total boxes show is never written.
    t.boxes[accountbox::Debit] = QStringLiteral("999.00");
    // With std::nullopt for the opened row the save adds a new card; an edit passes the LoadedRow
    // it started from instead.
    const CardSaveResult r = saveAccountCard(*company.db, std::nullopt, t);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.code, QStringLiteral("C-IŞ1")) << "trimmed, Turkish capitals";
    auto rs = card(QStringLiteral("C-IŞ1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->text("adi"), QStringLiteral(" Ayşe, Ltd ")) << "names as they stand";
    EXPECT_EQ(rs->value("isk1"), Value(1));
    EXPECT_EQ(rs->value("isk2"), Value(0));
    EXPECT_EQ(rs->value("isk3"), Value(12));
    EXPECT_EQ(rs->text("gun"), QStringLiteral("0"));
    EXPECT_EQ(rs->text("gr1"), QStringLiteral("YOKGR")) << "group codes are not checked";
    EXPECT_EQ(rs->text("fiyT"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(rs->number("risk"), 1234.5);
    EXPECT_EQ(rs->text("drm"), QStringLiteral("2")) << "no kind ticked: customer";
    for (const char *f : {"brc", "alc", "bak"})
        EXPECT_EQ(rs->value(f), Value(0.0)) << f;

    // Shown again: numbers of the discounts, the risk limit grouped, zero totals as ".00".
    const std::optional<AccountCardTexts> shown = readAccountCard(*company.db, r.row);
    // The card is read back by the row number the save returned, not by its code.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->boxes[accountbox::Discount1 + 1], QStringLiteral("0"));
    EXPECT_EQ(shown->boxes[accountbox::Risk], QStringLiteral("1,234.50"));
    EXPECT_EQ(shown->boxes[accountbox::Debit], QStringLiteral(".00"));
    EXPECT_EQ(shown->kind, QStringLiteral("2"));
}

TEST_F(AccountCardTest, EditKeepsTheTotalsAndPutsTheCodeInCapitals)
{
    // The code is given in small letters and looked up in capitals below, so the lookup has to
    // match across case before the edit can start.
    addAccount({QStringLiteral("ab1"), QStringLiteral("Eski"), 250.0, 100.0});
    const std::optional<LoadedRow> opened = loadCard(*company.db, tables::cari, QStringLiteral("AB1"));
    ASSERT_TRUE(opened);
    // Starting from the stored texts leaves the boxes the test doesn't touch as the card had them.
    AccountCardTexts t = *readAccountCard(*company.db, opened->row);
    EXPECT_EQ(t.boxes[accountbox::Debit], QStringLiteral("250.00"));
    t.boxes[1] = QStringLiteral("Yeni");
    t.boxes[accountbox::Debit] = QStringLiteral("0");
    t.kind = QStringLiteral("7"); // a kind no box stands for: saved as a customer
    const CardSaveResult r = saveAccountCard(*company.db, opened, t);
    ASSERT_TRUE(r.saved);
    // Still one account: the edit rewrote the opened row and did not add a second one under the
    // capital code.
    EXPECT_EQ(accountCount(), 1);
    auto rs = card(QStringLiteral("AB1"));
    EXPECT_EQ(rs->text("kod"), QStringLiteral("AB1"));
    EXPECT_EQ(rs->text("adi"), QStringLiteral("Yeni"));
    // The "0" put in the debit box is ignored: the debit stays 250 and the balance 250 - 100 =
    // 150.
    EXPECT_DOUBLE_EQ(rs->number("brc"), 250.0);
    EXPECT_DOUBLE_EQ(rs->number("bak"), 150.0);
    EXPECT_EQ(rs->text("drm"), QStringLiteral("2"));
}

TEST_F(AccountCardTest, RefusedWritesChangeNothingAndSayWhy)
{
    addAccount({QStringLiteral("A1"), QStringLiteral("Var")});
    // A code already used (as it will be stored: blanks and small letters do not hide it).
    AccountCardTexts dup = boxes(QStringLiteral(" a1"));
    CardSaveResult r = saveAccountCard(*company.db, std::nullopt, dup);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, accountMessages().codeUsed);
    // A discount the Byte field cannot hold.
    AccountCardTexts neg = boxes(QStringLiteral("A2"));
    // A Byte holds 0 to 255, so -5 cannot be stored; the refusal names the field, isk1.
    neg.boxes[accountbox::Discount1] = QStringLiteral("-5");
    r = saveAccountCard(*company.db, std::nullopt, neg);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.contains(QStringLiteral("isk1"))) << r.message.toStdString();
    // An empty code saves nothing and says nothing.
    r = saveAccountCard(*company.db, std::nullopt, boxes(QStringLiteral("   ")));
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.isEmpty());
    // Only A1 is there: none of the three refused saves left a row behind.
    EXPECT_EQ(accountCount(), 1);
    // An edited card deleted elsewhere meanwhile is not written again as a new one.
    addAccount({QStringLiteral("A3"), QStringLiteral("Silinecek")});
    // The card must be loaded before it is deleted, so that the save holds a row that existed when
    // it was opened and is gone when it is written.
    const std::optional<LoadedRow> gone = loadCard(*company.db, tables::cari, QStringLiteral("A3"));
    card(QStringLiteral("A3"))->deleteRow();
    r = saveAccountCard(*company.db, gone, boxes(QStringLiteral("A3")));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, cardGoneRefusal(accountMessages().notSaved));
    // A3 was added and deleted again, leaving A1 alone; a save that fell back to adding a card
    // would make this 2.
    EXPECT_EQ(accountCount(), 1);
}

TEST_F(AccountCardTest, CodeCheckLooksTheCodeUpAsItWillBeStored)
{
    addAccount({QStringLiteral("AB1"), QStringLiteral("Var")});
    // The same stored card answers Used for the exact code and for " ab1 ", while a text of blanks
    // counts as Empty, just like a null string.
    EXPECT_EQ(checkCardCode(*company.db, tables::cari, QStringLiteral("AB1")), CardCodeCheck::Used);
    EXPECT_EQ(checkCardCode(*company.db, tables::cari, QStringLiteral(" ab1 ")), CardCodeCheck::Used);
    EXPECT_EQ(checkCardCode(*company.db, tables::cari, QStringLiteral("   ")), CardCodeCheck::Empty);
    EXPECT_EQ(checkCardCode(*company.db, tables::cari, QString()), CardCodeCheck::Empty);
    EXPECT_EQ(checkCardCode(*company.db, tables::cari, QStringLiteral("AB2")), CardCodeCheck::Free);
}

TEST_F(AccountCardTest, DeleteIsRefusedWhileTotalsOrMovementsRemain)
{
    // A debit too small for the list's two decimals (it shows ".00") still keeps the card.
    addAccounts({{QStringLiteral("T1"), QStringLiteral("Borçlu"), 1250.0, 0.0},
                 {QStringLiteral("T2"), QStringLiteral("Alacaklı"), 0.0, 0.0004},
                 {QStringLiteral("T3"), QStringLiteral("Hareketli")},
                 {QStringLiteral("T4"), QStringLiteral("Boş")}});
    // T3 has zero totals, so its movement alone must keep it, found by the account code in the
    // ckod column of carihar.
    addMovement(QStringLiteral("T3"));
    for (const char *code : {"T1", "T2", "T3"})
        EXPECT_EQ(deleteCard(*company.db, tables::cari, *cardRow(*company.db, tables::cari, code), tables::carihar, QStringLiteral("ckod")), CardDeleteOutcome::Refused) << code;
    // T4 has neither totals nor movements and is the only one of the four to go, which leaves
    // three.
    EXPECT_EQ(deleteCard(*company.db, tables::cari, *cardRow(*company.db, tables::cari, "T4"), tables::carihar, QStringLiteral("ckod")), CardDeleteOutcome::Deleted);
    EXPECT_EQ(accountCount(), 3);
    EXPECT_FALSE(card(QStringLiteral("T4")));
    // A row number that no card has gives Missing, which a caller can tell from Refused.
    EXPECT_EQ(deleteCard(*company.db, tables::cari, 999999, tables::carihar, QStringLiteral("ckod")), CardDeleteOutcome::Missing);
}
