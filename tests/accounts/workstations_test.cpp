// Account cards and group rows opened in one program while another program changes them, posts
// on them or deletes them: the cases every card kind shares run over the account card, the card
// and list windows, and the four group tables.
#include "accountsfixture.h"
#include "common/cardworkstations.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "accounts/carikayit.h"
#include "accounts/groups.h"
#include "accounts/grup.h"
#include "core/cardposting.h"
#include "data/codes.h"
#include "data/dates.h"
#include "data/tables.h"
#include "ui/cursormodel.h"

#include <QFrame>
#include <QTableView>

namespace melvork::test {
namespace {

// Serves as the type argument of the shared `CardWorkstations` cases, so its members are static
// and no object of it is needed. "Mine" and "theirs" are edits of two different fields, `adr1` and
// `adi`: a save that writes the whole card over another one then shows as a lost value in the
// field it did not mean to change.
struct AccountCardKind
{
    static constexpr const char *program = "account-card-workstation";
    static QString table() { return tables::cari; }
    static QString movements() { return tables::carihar; }
    static QString movementCode() { return QStringLiteral("ckod"); }
    static QStringList deleteTotals() { return {QStringLiteral("brc"), QStringLiteral("alc")}; }
    // Only the first line of the refusal; the card window test below expects a blank line and the
    // reason after it.
    static QString notSaved() { return QStringLiteral("K a r t   K a y d e d i l e m e d i."); }

    using Screen = AccountCardTexts;
    // A row that cannot be read comes back as a default `Screen`, so a caller sees empty texts and
    // cannot tell them from a card with nothing filled in.
    static Screen read(Database &db, qint64 row) { return readAccountCard(db, row).value_or(Screen{}); }
    static CardSaveResult save(Database &db, const std::optional<LoadedRow> &card, const Screen &s)
    {
        return saveAccountCard(db, card, s);
    }
    static void typeName(Screen &s, const QString &name) { s.boxes[1] = name; }
    // The index, `mineField` and `mine` have to agree: box 3 is stored in `adr1`. The window tests
    // use the same indices through `text1`, with box 1 for the name.
    static void typeMine(Screen &s) { s.boxes[3] = QStringLiteral("Yeni Adres 5"); }
    static QString mineField() { return QStringLiteral("adr1"); }
    static Value mine() { return QStringLiteral("Yeni Adres 5"); }
    static void typeTheirs(Screen &s) { s.boxes[1] = QStringLiteral("Değişen Ad"); }
    static QString theirsField() { return QStringLiteral("adi"); }
    static Value theirs() { return QStringLiteral("Değişen Ad"); }

    // The `test::` is needed: inside this struct the plain name finds this two-argument member and
    // hides the function of the namespace.
    static void addCard(Database &db, const QString &code) { test::addCard(db, tables::cari, code, QStringLiteral("Birinci"), 0, 0); }
    // A sales invoice's debit, as a document posts it.
    static void post(Database &db, const QString &code, double amount)
    {
        // The movement and the card's total go into one transaction, so the other program finds
        // both or neither. It is declared before the posting and therefore outlives it.
        Transaction tx(db);
        CardPosting p(db);
        AccountMovement m;
        m.eno = QStringLiteral("S1");
        m.tar = dateSerial(QDate(2015, 1, 15));
        m.ckod = code;
        m.tip = QStringLiteral("SF");
        m.ack = QStringLiteral("Satış Faturası");
        // The same amount goes to the movement here and to the card through `postAccount` below.
        // If the two differed, the card would no longer agree with its movements.
        m.brc = amount;
        p.addAccountMovement(m);
        p.postAccount(code, amount, 0, QString());
        // Comes after the last posting and before the commit, so that its work still falls inside
        // the transaction.
        p.finish();
        tx.commit();
    }
    static std::string offTheirMovements(Database &db) { return accountCardsOffTheirMovements(db); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Account, CardWorkstations, AccountCardKind);

namespace {

// The windows of one program, with the other program at hand.
class AccountWindowsWorkstations : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // Naming the variable template for this kind instantiates it. When it is false, the fatal
        // assertion ends the set-up and the test body does not run.
        ASSERT_TRUE(cardProgramRegistered<AccountCardKind>);
        // The figures of A0001 give a balance of 100 - 40 = 60, which the save test checks at its
        // end. A0002 gets none and is the card the delete test removes.
        addAccounts({{QStringLiteral("A0001"), QStringLiteral("Birinci"), 100.0, 40.0},
                     {QStringLiteral("A0002"), QStringLiteral("İkinci")}});
        list = openFromMenu<Carikart>();
    }
    // Puts the company folder before the arguments, so a call with rename, A0001 and a name sends
    // four. What the other program says is returned, "saved" when its save went through.
    QString other(const QStringList &args)
    {
        return runOtherProgram(AccountCardKind::program, QStringList{g().dataFolder.trimmed()} + args);
    }
    Carikart *list = nullptr;
};

} // namespace

// The fault seen on the card window: the other program renamed the card while it was open
// here, F3 saved the new address over it and the new name was lost.
TEST_F(AccountWindowsWorkstations, AnF3RefusedForARenameElsewhereKeepsTheCardWithWhatWasTyped)
{
    list->showSaved(QStringLiteral("A0001"));
    key(Qt::Key_Return);
    Carikayit *c = openWindow<Carikayit>();
    ASSERT_TRUE(c);
    activate(c);
    // The rename has to come after the card window has opened, or the window would load the new
    // name and there would be no conflict to refuse.
    ASSERT_EQ(other({QStringLiteral("rename"), QStringLiteral("A0001"), QStringLiteral("Değişen Ad")}), "saved");

    // Only the address is typed. The name box still holds "Birinci", which is what a save of all
    // boxes would write back over the new name.
    c->text1(3)->setFocus();
    type(QStringLiteral("Yeni Adres 5"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("K a r t   K a y d e d i l e m e d i.\n\n"
                                               "Kart başka bir iş istasyonunda değiştirilmiş; kartı yeniden açınız."));
    EXPECT_EQ(msgs.last().style, 16);
    ASSERT_EQ(openWindow<Carikayit>(), c) << "the card stays on screen";
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->text1(3)->text(), QStringLiteral("Yeni Adres 5")) << "what was typed stays";
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Birinci"));
    EXPECT_EQ(card(QStringLiteral("A0001"))->text("adi"), QStringLiteral("Değişen Ad"));
    // The refused save wrote no part of the card, not even the address that nobody else had
    // touched.
    EXPECT_EQ(card(QStringLiteral("A0001"))->text("adr1"), QString());

    // Opened again, it shows the new name and takes the address.
    QPointer<QWidget> p(c);
    // The `QPointer` was taken before this key because it turns null when the window is destroyed,
    // while `c` would keep pointing at it.
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    key(Qt::Key_Return);
    c = openWindow<Carikayit>();
    ASSERT_TRUE(c);
    activate(c);
    EXPECT_EQ(c->text1(1)->text(), QStringLiteral("Değişen Ad"));
    c->text1(3)->setFocus();
    type(QStringLiteral("Yeni Adres 5"));
    // Pointed at the new window before F3, since a save that succeeds closes it.
    p = c;
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(card(QStringLiteral("A0001"))->text("adr1"), QStringLiteral("Yeni Adres 5"));
    EXPECT_EQ(card(QStringLiteral("A0001"))->text("adi"), QStringLiteral("Değişen Ad"));
    // Neither the rename nor the address save disturbed the money: 100 - 40 is still 60.
    EXPECT_DOUBLE_EQ(card(QStringLiteral("A0001"))->number("bak"), 60.0);
}

TEST_F(AccountWindowsWorkstations, ADeleteOfACardRenamedSinceTheListShowedItIsRefusedAndTheListReadAgain)
{
    list->showSaved(QStringLiteral("A0002"));
    ASSERT_EQ(shown(list, 1), QStringLiteral("İkinci"));
    ASSERT_EQ(other({QStringLiteral("rename"), QStringLiteral("A0002"), QStringLiteral("Değişen Ad")}), "saved");

    // The answer is set before the key because the question is asked while the key is being
    // handled.
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, QStringLiteral("M ü ş t e r i   K a r t ı    İ p t a l   E d i l e m e z.\n\n"
                                               "Kart başka bir iş istasyonunda değiştirilmiş; liste yenilendi."));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(card(QStringLiteral("A0002")));
    // The list stays on the same card after it is read again, so the second Delete below needs no
    // new search.
    EXPECT_EQ(list->currentCode(), QStringLiteral("A0002"));
    EXPECT_EQ(shown(list, 1), QStringLiteral("Değişen Ad")) << "the list shows the card as stored";
    EXPECT_EQ(focus(), list->grid());

    // Seen as it is, it goes.
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_FALSE(card(QStringLiteral("A0002")));
}

// ---- Group tables -----------------------------------------------------------------------------

namespace {

const char *const kGroupProgram = "group-row-workstation";

// The panel of a group table as the list shows `code`: its row with its stored description.
LoadedRow groupRowAsListed(Database &db, const GroupTableInfo &info, const QString &code)
{
    // The row must exist, since its bookmark and values are read at once. The result is a
    // snapshot: a later change in the table does not reach it, and that is how the tests hold a
    // stale row.
    auto rs = findByKey(db, info.table.toString(), QStringLiteral("kod"), code);
    return groupRowShown(info.table.toString(), rs->bookmark(), rs->value(QStringLiteral("kod")),
                         rs->value(QStringLiteral("ack")));
}

// Another program on the company folder args[0]: opens the row `code` of the group table of
// FormMode args[1] from its list and saves the description args[3]. Says "saved" or the message.
int groupWorkstation(const QStringList &args)
{
    auto db = openCompanyDatabase(args.value(0));
    const GroupTableInfo &info = *groupTableByMode(args.value(1).toInt());
    // The row is loaded right before it is saved, so this program holds its current state. The
    // code is passed unchanged and only the description differs.
    const GroupSaveResult r = saveGroupRow(*db, info.table.toString(), groupRowAsListed(*db, info, args.value(2)),
                                           args.value(2), args.value(3));
    std::printf("%s\n", r.outcome == GroupSaveResult::Outcome::Saved ? "saved" : qPrintable(r.message));
    // The exit code is 0 for a refusal too; the outcome travels in the printed text alone.
    return 0;
}

const bool groupProgramRegistered = registerChild(kGroupProgram, groupWorkstation, false);

class GroupRowsWorkstations : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        ASSERT_TRUE(groupProgramRegistered);
    }
    // Writes straight to the table, so the starting row does not depend on the group save being
    // tested.
    void addGroup(const GroupTableInfo &info, const QString &kod, const QString &ack)
    {
        auto rs = company.table(info.table.toString());
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), kod);
        rs->setValue(QStringLiteral("ack"), ack);
        rs->update();
    }
    QString description(const GroupTableInfo &info, const QString &kod)
    {
        auto rs = findByKey(*company.db, info.table.toString(), QStringLiteral("kod"), kod);
        // A marker for a missing row, so that it is not mistaken for an empty description.
        return rs ? rs->text("ack") : QStringLiteral("(yok)");
    }
    // The order is the one `groupWorkstation` reads: folder, mode, code, description.
    QString other(int formMode, const QString &kod, const QString &ack)
    {
        return runOtherProgram(kGroupProgram, {g().dataFolder.trimmed(), QString::number(formMode), kod, ack});
    }
};

} // namespace

TEST_F(GroupRowsWorkstations, ARowChangedElsewhereIsNeitherWrittenOverNorDeletedInAnyGroupTable)
{
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        const GroupTableInfo &info = *groupTableByMode(mode);
        const QString table = info.table.toString();
        addGroup(info, QStringLiteral("TOP"), QStringLiteral("Toptancı"));
        // Taken before the other program runs: `mine` holds "Toptancı" while the table goes on to
        // hold "Bayi".
        const LoadedRow mine = groupRowAsListed(*company.db, info, QStringLiteral("TOP"));
        ASSERT_EQ(other(mode, QStringLiteral("TOP"), QStringLiteral("Bayi")), "saved");

        GroupSaveResult r = saveGroupRow(*company.db, table, mine, QStringLiteral("TOP"), QStringLiteral("Benim"));
        EXPECT_EQ(r.outcome, GroupSaveResult::Outcome::Refused);
        EXPECT_EQ(r.message, QStringLiteral("Düzeltilen grup başka bir iş istasyonunda değiştirilmiş; grubu yeniden açınız."));
        // The same stale row is tried for the delete, which must report the change and leave
        // "Bayi" stored.
        EXPECT_EQ(deleteGroupRow(*company.db, info, mine), GroupDeleteOutcome::Changed);
        EXPECT_EQ(description(info, QStringLiteral("TOP")), QStringLiteral("Bayi"));

        // Loaded again from the list: saved, and loaded and saved once more.
        r = saveGroupRow(*company.db, table, groupRowAsListed(*company.db, info, QStringLiteral("TOP")), QStringLiteral("TOP"),
                         QStringLiteral("Benim"));
        EXPECT_EQ(r.outcome, GroupSaveResult::Outcome::Saved) << r.message.toStdString();
        // Needs a fresh load, because the save just above changed the stored description to
        // "Benim" and made its own row stale.
        r = saveGroupRow(*company.db, table, groupRowAsListed(*company.db, info, QStringLiteral("TOP")), QStringLiteral("TOP"),
                         QStringLiteral("Benim 2"));
        EXPECT_EQ(r.outcome, GroupSaveResult::Outcome::Saved) << r.message.toStdString();
        EXPECT_EQ(description(info, QStringLiteral("TOP")), QStringLiteral("Benim 2"));
        EXPECT_EQ(deleteGroupRow(*company.db, info, groupRowAsListed(*company.db, info, QStringLiteral("TOP"))),
                  GroupDeleteOutcome::Deleted);
    }
}

TEST_F(GroupRowsWorkstations, ThePanelOfARowChangedElsewhereKeepsWhatWasTypedAndTheListShowsTheChange)
{
    const GroupTableInfo &info = *groupTableByMode(1);
    addGroup(info, QStringLiteral("TOP"), QStringLiteral("Toptancı"));
    // Set before the window is made, and to the mode of `info`, so that the window and the direct
    // reads concern the same table.
    g().formMode = 1;
    Grup *w = showWindow<Grup>();
    activate(w);
    key(Qt::Key_Return);
    ASSERT_TRUE(w->panel()->isVisible());
    ASSERT_EQ(w->text1(1)->text(), QStringLiteral("Toptancı"));
    ASSERT_EQ(other(1, QStringLiteral("TOP"), QStringLiteral("Bayi")), "saved");

    w->text1(1)->setText(QStringLiteral("Benim"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, groupChangedMessage());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(w->panel()->isVisible()) << "the panel stays";
    EXPECT_EQ(w->text1(1)->text(), QStringLiteral("Benim"));
    // List and panel now differ on purpose: row 0, the only group added, shows the stored "Bayi"
    // while the panel keeps the typed "Benim".
    EXPECT_EQ(w->model()->value(0, QStringLiteral("ack")).toString(), QStringLiteral("Bayi")) << "the list is read again";
    EXPECT_EQ(description(info, QStringLiteral("TOP")), QStringLiteral("Bayi"));

    // Esc, Enter on the row: the panel loads it as stored, and F3 saves.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(1)->text(), QStringLiteral("Bayi"));
    w->text1(1)->setText(QStringLiteral("Benim"));
    key(Qt::Key_F3);
    // Still the one message from the refusal, so the second F3 saved without a word.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(w->panel()->isVisible());
    EXPECT_EQ(description(info, QStringLiteral("TOP")), QStringLiteral("Benim"));
}

} // namespace melvork::test
