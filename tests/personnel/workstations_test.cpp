// Salary movements corrected and deleted in one program while another program on the same
// company corrects the row, deletes it, or deletes it and enters a new movement that takes its
// freed `ref`: the older screen is refused with its message, the other program's change is what
// the file holds, and every personnel card equals its movements.
#include "personnel/pergir.h"
#include "personnel/salarymovements.h"

#include "common/keyboard.h"
#include "common/movementworkstations.h"
#include "common/postingrows.h"
#include "data/company.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace melvork;

namespace {

const char *const kPayProgram = "salary-movement-workstation";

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

// New movements are advance payments, corrections make salary accruals. A delete tells what
// the list shows for its outcome.
test::MovementKind payKind()
{
    test::MovementKind k;
    k.table = tables::perhar;
    k.cards = {QStringLiteral("P1"), QStringLiteral("P2")};
    k.enter = [](Database &db, const QString &card, const QString &amount, const QString &description) {
        qint64 ref = 0;
        paySave(db, payEntry(card, QStringLiteral("AO-Avans Ödeme"), amount, description), {}, &ref);
        return ref;
    };
    k.correct = [](Database &db, qint64 ref, const LoadedRows &loaded, const QString &card, const QString &amount,
                   const QString &description) {
        SalaryEntry e = payEntry(card, QStringLiteral("M1-Maaş"), amount, description);
        e.loaded = loaded;
        return paySave(db, e, ref);
    };
    k.remove = [](Database &db, qint64 ref, const LoadedRows &shown) {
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
    };
    k.cardsOff = [](Database &db) { return test::cardsOffTheirMovements(db, tables::personel, tables::perhar, "ckod"); };
    return k;
}

// Another program on the company folder args[0]: the kind's commands (movementWorkstation).
// The card notices of a posting go to a scripted service.
int payWorkstation(const QStringList &args)
{
    baslikyaz();
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    auto db = openCompanyDatabase(args.value(0));
    return test::movementWorkstation(payKind(), *db, args);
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
    double balance(const QString &code)
    {
        auto rs = findByKey(db(), tables::personel, QStringLiteral("kod"), code);
        return rs ? rs->number("bak") : -1;
    }
    QString stored(qint64 ref) { return test::storedMovement(db(), kind, ref); }
    std::string cardsOff() { return kind.cardsOff(db()); }
    QString other(const QStringList &args) { return test::runOtherProgram(kPayProgram, QStringList{folder()} + args); }

    const test::MovementKind kind = payKind();
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
};

TEST_F(PayMovementWorkstations, ACorrectionOrDeleteOfARowChangedElsewhereSinceItsLoadIsRefused)
{
    test::expectRefusedAfterTheOtherProgram(
        db(), kind, "30",
        {
            {"correct", salaryRowChangedMessage(), salaryDeleteChangedMessage(), "B düzeltti 70"},
            {"replace", salaryRowChangedMessage(), salaryDeleteChangedMessage(), "B yeni 70"},
            {"delete", salaryRowGoneMessage(), salaryDeleteChangedMessage(), "gone"},
        },
        [this](const QStringList &args) { return other(args); });
    // Twice an accrual of 70 for an advance of 30, twice an advance of 70 for one of 30.
    EXPECT_DOUBLE_EQ(balance("P1"), 1000 - 400);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(PayMovementWorkstations, ACorrectionAndADeleteWithNobodyElseChangingTheRowGoThrough)
{
    // Corrected twice, each time loaded again as the dialog is opened again after a save.
    for (const char *amount : {"300", "350"})
        ASSERT_EQ(kind.correct(db(), 2, test::loadedMovement(db(), kind, 2), "P1", amount, "Düzeltme"), "saved");
    EXPECT_EQ(stored(2), "Düzeltme 350");
    EXPECT_DOUBLE_EQ(balance("P1"), 1350);
    EXPECT_EQ(cardsOff(), "");
    EXPECT_EQ(kind.remove(db(), 2, test::loadedMovement(db(), kind, 2)), "deleted");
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
    ASSERT_TRUE(twoProgramsPosted(kPayProgram, 400, "salary movement postings"));
    EXPECT_EQ(cardsOff(), "");
}

} // namespace
