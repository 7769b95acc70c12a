// Manual account movements corrected and deleted in one program while another program on the
// same company corrects the row, deletes it, or deletes it and enters a new movement that takes
// its freed `ref`: the older screen is refused with its message, the other program's change is
// what the file holds, and every account card equals its movements.
#include "account_movements/accountmovements.h"
#include "account_movements/hargir.h"

#include "common/keyboard.h"
#include "common/movementlists.h"
#include "common/postingrows.h"
#include "common/workstations.h"
#include "core/movementrow.h"
#include "data/company.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace melvork;

namespace {

const char *const kAcctProgram = "account-movement-workstation";

// The row `ref` as a window loads it: the correction's dialog before it fills its boxes, or
// the list's row as its grid shows it.
LoadedRows acctLoaded(Database &db, qint64 ref)
{
    return readMovementRow(db, tables::carihar, ref);
}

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

// The save of the dialog: "saved", or its refusal.
QString acctSave(Database &db, const ManualEntry &e)
{
    ScriptedMessages boxes;
    const SaveResult r = harkaydet(db, e, boxes);
    return r.saved ? QStringLiteral("saved") : r.refusal;
}

// A new movement saved: its `ref`, 0 when refused.
qint64 acctSaveNew(Database &db, const ManualEntry &e)
{
    ScriptedMessages boxes;
    const SaveResult r = harkaydet(db, e, boxes);
    return r.saved ? r.ref : 0;
}

// A correction loaded earlier (`loaded`), saved with the amount and description typed over.
QString acctCorrect(Database &db, qint64 ref, const LoadedRows &loaded, const QString &amount,
                    const QString &description)
{
    ManualEntry e = acctEntry(QStringLiteral("C1"), QStringLiteral("TH-Tahsilat"), amount, description);
    e.ref = ref;
    e.loaded = loaded;
    return acctSave(db, e);
}

// The list's Delete of the row as it showed it: "deleted", or the message it showed.
QString acctDelete(Database &db, qint64 ref, const LoadedRows &shown)
{
    ScriptedMessages boxes;
    return test::postingOutcome(harsil(db, ref, shown, boxes), QStringLiteral("deleted"), boxes);
}

// One random posting of the other program's loop: a new movement while the file holds few,
// else a row chosen at random, loaded, and after the user's moment corrected or deleted.
QString acctPostAtRandom(Database &db, QRandomGenerator &random)
{
    std::vector<qint64> refs;
    auto rs = db.openQuery(Query(tables::carihar).orderBy("ref"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        refs.push_back(rs->value("ref").toInt());
    const QString account = random.bounded(2) ? QStringLiteral("C1") : QStringLiteral("C2");
    const QString amount = QString::number(1 + random.bounded(500));
    if (refs.size() < 4 || random.bounded(4) == 0)
        return acctSave(db, acctEntry(account, random.bounded(2) ? QStringLiteral("TH-Tahsilat")
                                                                 : QStringLiteral("DB-Diğer Borç"),
                                      amount, QStringLiteral("Yeni")));
    const qint64 ref = refs[size_t(random.bounded(int(refs.size())))];
    const LoadedRows loaded = acctLoaded(db, ref);
    QThread::usleep(100); // the user's time between the load and F3 or Delete
    if (random.bounded(3) == 0)
        return acctDelete(db, ref, loaded);
    ManualEntry e = acctEntry(account, QStringLiteral("DB-Diğer Borç"), amount, QStringLiteral("Düzeltme"));
    e.ref = ref;
    e.loaded = loaded;
    return acctSave(db, e);
}

// Another program on the company folder args[0], once: "correct <ref> <amount>" (loads the
// row and saves it with that amount and the description "B düzeltti"), "delete <ref>" (from
// the list), "replace <ref> <amount>" (deletes the row, then enters a new movement of C1 with
// the description "B yeni", which takes the freed `ref` when it was the last: says "replaced"
// and its ref), "enter <amount> <date>" (a new debit movement of C1 on that date: says
// "entered" and its ref); or "random <count> <seed>".
int acctWorkstation(const QStringList &args)
{
    baslikyaz();
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    const qint64 ref = args.value(2).toLongLong();
    if (what == u"correct") {
        std::printf("%s\n", qPrintable(acctCorrect(*db, ref, acctLoaded(*db, ref), args.value(3),
                                                   QStringLiteral("B düzeltti"))));
    } else if (what == u"delete") {
        std::printf("%s\n", qPrintable(acctDelete(*db, ref, acctLoaded(*db, ref))));
    } else if (what == u"replace") {
        const QString deleted = acctDelete(*db, ref, acctLoaded(*db, ref));
        const qint64 written = acctSaveNew(
            *db, acctEntry(QStringLiteral("C1"), QStringLiteral("TH-Tahsilat"), args.value(3), QStringLiteral("B yeni")));
        std::printf("%s %lld\n", deleted == u"deleted" ? "replaced" : qPrintable(deleted), written);
    } else if (what == u"enter") {
        ManualEntry e =
            acctEntry(QStringLiteral("C1"), QStringLiteral("DB-Diğer Borç"), args.value(2), QStringLiteral("B girdi"));
        e.date = args.value(3);
        std::printf("entered %lld\n", acctSaveNew(*db, e));
    } else if (what == u"random") {
        return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(),
                                  [&](QRandomGenerator &random) { return acctPostAtRandom(*db, random); });
    }
    return 0;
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
    // The stored row of `ref`: its description and amount on its side, or "gone".
    QString stored(qint64 ref)
    {
        auto rs = findByKey(db(), tables::carihar, QStringLiteral("ref"), ref);
        if (!rs)
            return QStringLiteral("gone");
        return rs->text("ack") + u' ' + QString::number(rs->number("brc") + rs->number("alc"));
    }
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

    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
};

// What the other program did between this one's load and its save or delete, and what this
// one is then told. Each case works on a movement of its own, entered last, so a new entry of
// the other program takes its `ref`.
TEST_F(AccountMovementWorkstations, ACorrectionOrDeleteOfARowChangedElsewhereSinceItsLoadIsRefused)
{
    struct Case
    {
        const char *what;
        const char *otherDid; // the other program's command
        QString correction;   // what this program's correction is told
        QString afterOther;   // the row as the other program left it
    };
    const Case cases[] = {
        {"corrected", "correct", movementtext::rowChanged(), "B düzeltti 77"},
        {"deleted and its ref taken by a new entry", "replace", movementtext::rowChanged(), "B yeni 77"},
        {"deleted", "delete", movementtext::rowGone(), "gone"},
    };
    for (const Case &c : cases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? ", then deleted here" : ", then corrected here"));
            const qint64 ref = acctSaveNew(db(), acctEntry("C1", "TH-Tahsilat", "25", "Bu program"));
            ASSERT_GT(ref, 3);
            const LoadedRows loaded = acctLoaded(db(), ref);
            const QString did = other({QString::fromLatin1(c.otherDid), QString::number(ref), "77"});
            if (QByteArray(c.otherDid) == "replace")
                ASSERT_EQ(did, QStringLiteral("replaced %1").arg(ref)) << "the new entry takes the freed ref";
            else
                ASSERT_TRUE(did == u"saved" || did == u"deleted") << did.toStdString();
            if (deleting)
                EXPECT_EQ(acctDelete(db(), ref, loaded), movementtext::deleteChanged());
            else
                EXPECT_EQ(acctCorrect(db(), ref, loaded, "55", "A düzeltti"), c.correction);
            EXPECT_EQ(stored(ref), c.afterOther);
            EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
        }
    }
    EXPECT_DOUBLE_EQ(card("C1"), 100 - 40 + 10 - 4 * 77);
}

TEST_F(AccountMovementWorkstations, ACorrectionAndADeleteWithNobodyElseChangingTheRowGoThrough)
{
    // Corrected twice, each time loaded again as the dialog is opened again after a save.
    ASSERT_EQ(acctCorrect(db(), 2, acctLoaded(db(), 2), "45", "Düzeltme"), "saved");
    ASSERT_EQ(acctCorrect(db(), 2, acctLoaded(db(), 2), "50", "Düzeltme"), "saved");
    EXPECT_EQ(stored(2), "Düzeltme 50");
    EXPECT_DOUBLE_EQ(card("C1"), 60);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Another program's movement dated before it, entered since the listing, changes its
    // running balance only: the row is still the one listed.
    const LoadedRows listed = acctLoaded(db(), 3);
    ASSERT_EQ(other({"enter", "5", "04.01.2015"}), "entered 4");
    EXPECT_EQ(acctDelete(db(), 3, listed), "deleted");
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
    ASSERT_EQ(other({"correct", "3", "77"}), "saved");

    d->box(4)->setText("Bu programda yazıldı");
    d->box(5)->setText("55");
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, movementtext::rowChanged());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(openWindow<Hargirkay>(), d) << "the dialog stays";
    EXPECT_EQ(d->box(4)->text(), "Bu programda yazıldı");
    EXPECT_EQ(d->box(5)->text(), "55");
    EXPECT_EQ(stored(3), "B düzeltti 77");
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Opened again, the dialog shows the other program's row and saves over it.
    QPointer<QWidget> p(d);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    key(Qt::Key_Return);
    d = test::activeDialog<Hargirkay>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->box(4)->text(), "B düzeltti");
    EXPECT_EQ(d->box(5)->text(), "77.00");
    d->box(5)->setText("60");
    p = d;
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(stored(3), "B düzeltti 60");
    EXPECT_EQ(w->cellText(6), "60.00");
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

// The list read its row again at the Delete once the program had noticed the other program's
// commit, and deleted the new entry written under the listed row's freed `ref`.
TEST_F(AccountMovementWorkstations, DeleteInTheListNeverTakesANewEntryWrittenElsewhereUnderTheListedRowsRef)
{
    Hargir *w = openList();
    ASSERT_EQ(w->cellText(4), "Üçüncü");
    ASSERT_EQ(other({"replace", "3", "77"}), "replaced 3");
    // Any read of this program's connection notices the commit; the list still shows its rows.
    w->database()->noticeOtherCommits();
    EXPECT_EQ(w->cellText(4), "Üçüncü");

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes().first().text, movementtext::deleteQuestion());
    EXPECT_EQ(msgs.last().text, movementtext::deleteChanged());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(stored(3), "B yeni 77");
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
    ASSERT_TRUE(twoProgramsPosted(kAcctProgram, 400, "manual movement corrections and deletions"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

} // namespace
