// Manual account movements corrected and deleted in one program while another program on the
// same company corrects the row, deletes it, or deletes it and enters a new movement that takes
// its freed `ref`: the older screen is refused with its message, the other program's change is
// what the file holds, and every account card equals its movements.
#include "account_movements/accountmovements.h"
#include "account_movements/hargir.h"

#include "common/keyboard.h"
#include "common/movementlists.h"
#include "common/movementworkstations.h"
#include "common/postingrows.h"
#include "data/company.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <cstdio>

using namespace melvork;

namespace {

const char *const kAcctProgram = "account-movement-workstation";

ManualEntry acctEntry(const QString &account, const QString &type, const QString &amount, const QString &description)
{
    ManualEntry e;
    e.type = type;
    e.date = QStringLiteral("05.01.2015");
    e.number = QStringLiteral("1");
    e.description = description;
    e.amount = amount;
    e.account = account;
    return e;
}

// The save of the dialog: "saved", or its refusal; `ref` gets the row written.
QString acctSave(Database &db, const ManualEntry &e, qint64 *ref = nullptr)
{
    ScriptedMessages boxes;
    const AccountSaveResult r = harkaydet(db, e, boxes);
    if (ref)
        *ref = r.saved ? r.ref : 0;
    return r.saved ? QStringLiteral("saved") : r.refusal;
}

// New movements are collections, corrections make debits.
test::MovementKind acctKind()
{
    test::MovementKind k;
    k.table = tables::carihar;
    k.cards = {QStringLiteral("C1"), QStringLiteral("C2")};
    k.enter = [](Database &db, const QString &card, const QString &amount, const QString &description) {
        qint64 ref = 0;
        acctSave(db, acctEntry(card, QStringLiteral("TH-Tahsilat"), amount, description), &ref);
        return ref;
    };
    k.correct = [](Database &db, qint64 ref, const LoadedRows &loaded, const QString &card, const QString &amount,
                   const QString &description) {
        ManualEntry e = acctEntry(card, QStringLiteral("DB-Diğer Borç"), amount, description);
        e.ref = ref;
        e.loaded = loaded;
        return acctSave(db, e);
    };
    k.remove = [](Database &db, qint64 ref, const LoadedRows &shown) {
        ScriptedMessages boxes;
        return test::postingOutcome(harsil(db, ref, shown, boxes), QStringLiteral("deleted"), boxes);
    };
    k.cardsOff = test::accountCardsOffTheirMovements;
    return k;
}

// Another program on the company folder args[0]: the kind's commands (movementWorkstation),
// and "enter <amount> <date>", a new debit movement of C1 on that date: says "entered" and its
// ref.
int acctWorkstation(const QStringList &args)
{
    baslikyaz();
    auto db = openCompanyDatabase(args.value(0));
    if (args.value(1) == u"enter") {
        ManualEntry e =
            acctEntry(QStringLiteral("C1"), QStringLiteral("DB-Diğer Borç"), args.value(2), QStringLiteral("B girdi"));
        e.date = args.value(3);
        qint64 ref = 0;
        acctSave(*db, e, &ref);
        std::printf("entered %lld\n", ref);
        return 0;
    }
    return test::movementWorkstation(acctKind(), *db, args);
}

const bool acctProgramRegistered = test::registerChild(kAcctProgram, acctWorkstation, false);

class AccountMovementWorkstations : public test::WorkstationsTest, public test::KeyboardDriver
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acctProgramRegistered);
        baslikyaz();
        test::addCard(db(), tables::cari, "C1", "Müşteri Bir", 0, 0);
        test::addCard(db(), tables::cari, "C2", "Müşteri İki", 0, 0);
        // Three movements of C1 on one day, so the list goes by `ref`.
        ASSERT_EQ(acctSave(db(), acctEntry("C1", "DB-Diğer Borç", "100", "Birinci")), "saved");
        ASSERT_EQ(acctSave(db(), acctEntry("C1", "TH-Tahsilat", "40", "İkinci")), "saved");
        ASSERT_EQ(acctSave(db(), acctEntry("C1", "DB-Diğer Borç", "10", "Üçüncü")), "saved");
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString stored(qint64 ref) { return test::storedMovement(db(), kind, ref); }
    // The list of C1, opened from the menu and looked up; its last row current.
    Hargir *openList()
    {
        Hargir *w = showWindow<Hargir>();
        activate(w);
        type(QStringLiteral("C1"));
        key(Qt::Key_Return);
        return w;
    }
    QString other(const QStringList &args) { return test::runOtherProgram(kAcctProgram, QStringList{folder()} + args); }

    const test::MovementKind kind = acctKind();
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
};

TEST_F(AccountMovementWorkstations, ACorrectionOrDeleteOfARowChangedElsewhereSinceItsLoadIsRefused)
{
    test::expectRefusedAfterTheOtherProgram(
        db(), kind, "25",
        {
            {"correct", movementtext::rowChanged(), movementtext::deleteChanged(), "B düzeltti 70"},
            {"replace", movementtext::rowChanged(), movementtext::deleteChanged(), "B yeni 70"},
            {"delete", movementtext::rowGone(), movementtext::deleteChanged(), "gone"},
        },
        [this](const QStringList &args) { return other(args); });
    // Twice a debit of 70 for a collection of 25, twice a collection of 70 for one of 25.
    EXPECT_DOUBLE_EQ(card("C1"), 100 - 40 + 10);
}

TEST_F(AccountMovementWorkstations, ACorrectionAndADeleteWithNobodyElseChangingTheRowGoThrough)
{
    // Corrected twice, each time loaded again as the dialog is opened again after a save.
    for (const char *amount : {"45", "50"})
        ASSERT_EQ(kind.correct(db(), 2, test::loadedMovement(db(), kind, 2), "C1", amount, "Düzeltme"), "saved");
    EXPECT_EQ(stored(2), "Düzeltme 50");
    EXPECT_DOUBLE_EQ(card("C1"), 160);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Another program's movement dated before it, entered since the listing, changes its
    // running balance only: the row is still the one listed.
    const LoadedRows listed = test::loadedMovement(db(), kind, 3);
    ASSERT_EQ(other({"enter", "5", "04.01.2015"}), "entered 4");
    EXPECT_EQ(kind.remove(db(), 3, listed), "deleted");
    EXPECT_EQ(stored(3), "gone");
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(AccountMovementWorkstations, ARefusedCorrectionKeepsTheDialogWithWhatWasTyped)
{
    Hargir *w = openList();
    ASSERT_EQ(w->cellText(4), "Üçüncü");
    key(Qt::Key_Return);
    Hargirkay *d = test::activeDialog<Hargirkay>();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->box(5)->text(), "10.00");
    ASSERT_EQ(other({"correct", "3", "70"}), "saved");

    d->box(4)->setText("Bu programda yazıldı");
    d->box(5)->setText("55");
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, movementtext::rowChanged());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(openWindow<Hargirkay>(), d) << "the dialog stays";
    EXPECT_EQ(d->box(4)->text(), "Bu programda yazıldı");
    EXPECT_EQ(d->box(5)->text(), "55");
    EXPECT_EQ(stored(3), "B düzeltti 70");
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Opened again, the dialog shows the other program's row and saves over it.
    QPointer<QWidget> p(d);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    key(Qt::Key_Return);
    d = test::activeDialog<Hargirkay>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->box(4)->text(), "B düzeltti");
    EXPECT_EQ(d->box(5)->text(), "70.00");
    d->box(5)->setText("60");
    p = d;
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(stored(3), "B düzeltti 60");
    EXPECT_EQ(w->cellText(5), "60.00");
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

// The list read its row again at the Delete once the program had noticed the other program's
// commit, and deleted the new entry written under the listed row's freed `ref`.
TEST_F(AccountMovementWorkstations, DeleteInTheListNeverTakesANewEntryWrittenElsewhereUnderTheListedRowsRef)
{
    Hargir *w = openList();
    ASSERT_EQ(w->cellText(4), "Üçüncü");
    ASSERT_EQ(other({"replace", "3", "70"}), "replaced 3");
    // Any read of this program's connection notices the commit; the list still shows its rows.
    w->database()->noticeOtherCommits();
    EXPECT_EQ(w->cellText(4), "Üçüncü");

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes().first().text, movementtext::deleteQuestion());
    EXPECT_EQ(msgs.last().text, movementtext::deleteChanged());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(stored(3), "B yeni 70");
    EXPECT_EQ(w->cellText(4), "B yeni") << "listed again";
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Listed again, the new entry is what the Delete shows, and it goes.
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(stored(3), "gone");
    EXPECT_EQ(w->rowCount(), 2);
    EXPECT_DOUBLE_EQ(card("C1"), 60);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(AccountMovementWorkstations, MovementsCorrectedAndDeletedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kAcctProgram, 400, "manual movement postings"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

} // namespace
