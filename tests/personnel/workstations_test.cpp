// Salary movements corrected and deleted in one program while another program on the same
// company corrects the row, deletes it, or deletes it and enters a new movement that takes its
// freed `ref`: the older screen is refused with its message, the other program's change is what
// the file holds, and every personnel card equals its movements.
#include "personnel/pergir.h"
#include "personnel/salarymovements.h"

#include "common/keyboard.h"
#include "common/postingrows.h"
#include "common/workstations.h"
#include "core/movementrow.h"
#include "data/company.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace melvork;

namespace {

const char *const kPayProgram = "salary-movement-workstation";

// The row `ref` as a window loads it: the correction's dialog, or the list's row.
LoadedRows payLoaded(Database &db, qint64 ref)
{
    return readMovementRow(db, tables::perhar, ref);
}

SalaryEntry payEntry(const QString &code, const QString &type, const QString &amount, const QString &description)
{
    return SalaryEntry{code, type, QStringLiteral("15.01.2015"), QStringLiteral("1"), description, amount};
}

// The save of the dialog (a correction of `corrected`): "saved", or its refusal; `ref` gets
// the row written.
QString paySave(Database &db, const SalaryEntry &e, std::optional<qint64> corrected = {}, qint64 *ref = nullptr)
{
    const SalarySaveResult r = harkaydet(db, e, corrected);
    if (ref)
        *ref = r.saved ? r.ref : 0;
    return r.saved ? QStringLiteral("saved") : r.message;
}

// A correction loaded earlier, saved as a salary accrual with that description.
QString payCorrect(Database &db, qint64 ref, const LoadedRows &loaded, const QString &amount, const QString &description)
{
    SalaryEntry e = payEntry(QStringLiteral("P1"), QStringLiteral("M1-Maaş"), amount, description);
    e.loaded = loaded;
    return paySave(db, e, ref);
}

// The list's Delete of the row as it showed it: "deleted", or what refused it.
QString payDelete(Database &db, qint64 ref, const LoadedRows &shown)
{
    switch (harsil(db, ref, shown).outcome) {
    case SalaryDeleteOutcome::Deleted:
        return QStringLiteral("deleted");
    case SalaryDeleteOutcome::Changed:
        return salaryDeleteChangedMessage();
    case SalaryDeleteOutcome::NotManual:
        return salaryDeleteNotManualMessage();
    case SalaryDeleteOutcome::Missing:
        break;
    }
    return QStringLiteral("missing");
}

QString payPostAtRandom(Database &db, QRandomGenerator &random)
{
    std::vector<qint64> refs;
    auto rs = db.openQuery(Query(tables::perhar).orderBy("ref"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        refs.push_back(rs->value("ref").toInt());
    const QString person = random.bounded(2) ? QStringLiteral("P1") : QStringLiteral("P2");
    const QString amount = QString::number(1 + random.bounded(500));
    if (refs.size() < 4 || random.bounded(4) == 0)
        return paySave(db, payEntry(person, random.bounded(2) ? QStringLiteral("M1-Maaş") : QStringLiteral("MO-Maaş Ödeme"),
                                    amount, QStringLiteral("Yeni")));
    const qint64 ref = refs[size_t(random.bounded(int(refs.size())))];
    const LoadedRows loaded = payLoaded(db, ref);
    QThread::usleep(100); // the user's time between the load and F3 or Delete
    if (random.bounded(3) == 0)
        return payDelete(db, ref, loaded);
    SalaryEntry e = payEntry(person, QStringLiteral("AO-Avans Ödeme"), amount, QStringLiteral("Düzeltme"));
    e.loaded = loaded;
    return paySave(db, e, ref);
}

// Another program on the company folder args[0], once: "correct <ref> <amount>" (the
// description "B düzeltti"), "delete <ref>", "replace <ref> <amount>" (deleted, then a new
// accrual of P1 described "B yeni": says "replaced" and its ref); or "random <count> <seed>".
// The card notices of a posting go to a scripted service.
int payWorkstation(const QStringList &args)
{
    baslikyaz();
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    const qint64 ref = args.value(2).toLongLong();
    if (what == u"correct") {
        std::printf("%s\n", qPrintable(payCorrect(*db, ref, payLoaded(*db, ref), args.value(3), QStringLiteral("B düzeltti"))));
    } else if (what == u"delete") {
        std::printf("%s\n", qPrintable(payDelete(*db, ref, payLoaded(*db, ref))));
    } else if (what == u"replace") {
        const QString deleted = payDelete(*db, ref, payLoaded(*db, ref));
        qint64 written = 0;
        paySave(*db, payEntry(QStringLiteral("P1"), QStringLiteral("M1-Maaş"), args.value(3), QStringLiteral("B yeni")), {},
                &written);
        std::printf("%s %lld\n", deleted == u"deleted" ? "replaced" : qPrintable(deleted), written);
    } else if (what == u"random") {
        return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(),
                                  [&](QRandomGenerator &random) { return payPostAtRandom(*db, random); });
    }
    return 0;
}

const bool payProgramRegistered = test::registerChild(kPayProgram, payWorkstation, false);

class PayMovementWorkstations : public test::WorkstationsTest, public test::KeyboardDriver
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(payProgramRegistered);
        baslikyaz();
        test::addCard(db(), tables::personel, "P1", "Ahmet Kaya", 0, 0);
        test::addCard(db(), tables::personel, "P2", "Ali Can", 0, 0);
        ASSERT_EQ(paySave(db(), payEntry("P1", "M1-Maaş", "1000", "Ocak")), "saved");
        ASSERT_EQ(paySave(db(), payEntry("P1", "MO-Maaş Ödeme", "400", "Ödeme")), "saved");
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
        auto rs = findByKey(db(), tables::perhar, QStringLiteral("ref"), ref);
        if (!rs)
            return QStringLiteral("gone");
        return rs->text("ack") + u' ' + QString::number(rs->number("brc") + rs->number("alc"));
    }
    double balance(const QString &code)
    {
        auto rs = findByKey(db(), tables::personel, QStringLiteral("kod"), code);
        return rs ? rs->number("bak") : -1;
    }
    std::string cardsOff() { return test::cardsOffTheirMovements(db(), tables::personel, tables::perhar, "ckod"); }
    QString other(const QStringList &args) { return test::runOtherProgram(kPayProgram, QStringList{folder()} + args); }

    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
};

// What the other program did between this one's load and its save or delete, and what this
// one is then told. Each case works on a movement of its own, entered last, so a new entry of
// the other program takes its `ref`.
TEST_F(PayMovementWorkstations, ACorrectionOrDeleteOfARowChangedElsewhereSinceItsLoadIsRefused)
{
    struct Case
    {
        const char *what;
        const char *otherDid;
        QString correction; // what this program's correction is told
        QString afterOther; // the row as the other program left it
    };
    const Case cases[] = {
        {"corrected", "correct", salaryRowChangedMessage(), "B düzeltti 70"},
        {"deleted and its ref taken by a new entry", "replace", salaryRowChangedMessage(), "B yeni 70"},
        {"deleted", "delete", salaryRowGoneMessage(), "gone"},
    };
    for (const Case &c : cases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? ", then deleted here" : ", then corrected here"));
            qint64 ref = 0;
            ASSERT_EQ(paySave(db(), payEntry("P1", "AO-Avans Ödeme", "30", "Bu program"), {}, &ref), "saved");
            const LoadedRows loaded = payLoaded(db(), ref);
            const QString did = other({QString::fromLatin1(c.otherDid), QString::number(ref), "70"});
            if (QByteArray(c.otherDid) == "replace")
                ASSERT_EQ(did, QStringLiteral("replaced %1").arg(ref)) << "the new entry takes the freed ref";
            else
                ASSERT_TRUE(did == u"saved" || did == u"deleted") << did.toStdString();
            if (deleting)
                EXPECT_EQ(payDelete(db(), ref, loaded), salaryDeleteChangedMessage());
            else
                EXPECT_EQ(payCorrect(db(), ref, loaded, "55", "A düzeltti"), c.correction);
            EXPECT_EQ(stored(ref), c.afterOther);
            EXPECT_EQ(cardsOff(), "");
        }
    }
    EXPECT_DOUBLE_EQ(balance("P1"), 1000 - 400 + 4 * 70);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(PayMovementWorkstations, ACorrectionAndADeleteWithNobodyElseChangingTheRowGoThrough)
{
    ASSERT_EQ(payCorrect(db(), 2, payLoaded(db(), 2), "300", "Düzeltme"), "saved");
    ASSERT_EQ(payCorrect(db(), 2, payLoaded(db(), 2), "350", "Düzeltme"), "saved");
    EXPECT_EQ(stored(2), "Düzeltme 350");
    EXPECT_DOUBLE_EQ(balance("P1"), 1350);
    EXPECT_EQ(cardsOff(), "");
    EXPECT_EQ(payDelete(db(), 2, payLoaded(db(), 2)), "deleted");
    EXPECT_EQ(stored(2), "gone");
    EXPECT_DOUBLE_EQ(balance("P1"), 1000);
    EXPECT_EQ(cardsOff(), "");
}

TEST_F(PayMovementWorkstations, DeleteInTheListOfARowReplacedElsewhereIsRefusedWithItsMessage)
{
    Pergir *w = showWindow<Pergir>();
    activate(w);
    type(QStringLiteral("P1"));
    key(Qt::Key_Return);
    ASSERT_EQ(w->cellText(4), "Ödeme");
    ASSERT_EQ(other({"replace", "2", "70"}), "replaced 2");
    w->database()->noticeOtherCommits();

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, salaryDeleteChangedMessage());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(stored(2), "B yeni 70");
    EXPECT_EQ(w->cellText(4), "B yeni") << "listed again";
    EXPECT_EQ(cardsOff(), "");
}

TEST_F(PayMovementWorkstations, MovementsCorrectedAndDeletedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kPayProgram, 400, "salary movement corrections and deletions"));
    EXPECT_EQ(cardsOff(), "");
}

} // namespace
