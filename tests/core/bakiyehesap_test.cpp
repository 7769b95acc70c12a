/*
 * Checks how `bakiyehesap` recomputes the running balance `bak` of one account's `carihar` rows,
 * and how `totalTexts` turns debit and credit sums into display text. Most balance tests build a
 * company in a temporary directory, add movements, call `bakiyehesap` on its database and read
 * `bak` back by `ref`. One test starts a child process that holds the write lock while the balance
 * is requested, so registration must come before that test. The last test needs no database.
 */
#include "data/company.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/recordset.h"
#include "core/genel.h"
#include "common/child.h"
#include "common/tempcompany.h"

#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Stores -1 in `bak` as a marker: a row still holding -1 afterwards was not written by
// `bakiyehesap`.
void addMovement(Recordset &rs, qint64 ref, const QString &ckod, QDate d, const Value &brc, const Value &alc)
{
    rs.addNew();
    rs.setValue("ref", ref);
    rs.setValue("ckod", ckod);
    rs.setValue("tar", dateSerial(d));
    rs.setValue("brc", brc);
    rs.setValue("alc", alc);
    rs.setValue("bak", -1.0);
    rs.update();
}

// Another workstation: takes the write lock, adds a movement of 2 January, says "locked" and
// commits 400 ms later.
int otherWorkstation(const QStringList &args)
{
    auto db = openCompanyDatabase(args.value(0));
    auto rs = db->openTable("carihar");
    Transaction tx(db);
    addMovement(*rs, 3, "C1", QDate(2015, 1, 2), 40.0, Value());
    std::printf("locked\n");
    // The parent blocks on this line, so it must leave the buffer before the sleep; otherwise it
    // could arrive only after the commit.
    std::fflush(stdout);
    QThread::msleep(400);
    tx.commit();
    return 0;
}

const bool bakiyehesapRegistered = test::registerChild("bakiye-other-workstation", otherWorkstation, false);

// Members are destroyed in reverse order, so the recordset and database are released before `dir`
// removes the files.
struct Company
{
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    std::shared_ptr<Recordset> rs;
    Company()
    {
        createCompanyDatabase(dir.path());
        db = openCompanyDatabase(dir.path());
        rs = db->openTable("carihar");
    }
    void add(qint64 ref, const QString &ckod, QDate d, const Value &brc, const Value &alc)
    {
        addMovement(*rs, ref, ckod, d, brc, alc);
    }
    // Moves the shared recordset `rs` to the found row and leaves its index set to `ref`.
    double bak(qint64 ref)
    {
        rs->setIndex("ref");
        rs->seek("=", ref);
        return rs->number("bak");
    }
};

} // namespace

TEST(Bakiyehesap, RunningBalanceByDateThenRef)
{
    Company c;
    const QDate jan(2015, 1, 1);
    c.add(1, "C1", jan, 100.0, Value());
    c.add(2, "C1", jan.addDays(2), Value(), 30.0);
    c.add(3, "C1", jan.addDays(1), 50.0, Value());
    c.add(4, "c1", jan, 1000.0, Value());       // another case: selected, not counted, not written
    c.add(5, "C1", jan.addDays(1), -20.0, 0.0);   // negative: not applied, still written
    c.add(6, "C2", jan, 7.0, Value());            // another account
    c.add(8, "C1", jan.addDays(3), 5.0, 5.0);     // both sides applied
    c.add(7, "C1", jan.addDays(3), 1.0, Value()); // same day, lower ref first
    bakiyehesap(*c.db, " c1 ");
    struct Want
    {
        // By date, then `ref`: 100, +50 = 150, the negative row keeps 150, -30 = 120, +1 = 121, +5
        // -5 = 121. The rows expecting -1 must stay untouched.
        qint64 ref;
        double bak;
    } want[] = {{1, 100}, {3, 150}, {5, 150}, {2, 120}, {7, 121}, {8, 121}, {4, -1}, {6, -1}};
    for (const Want &w : want)
        EXPECT_DOUBLE_EQ(c.bak(w.ref), w.bak) << "ref " << w.ref;
}

// A company written by an earlier version holds running balances summed in floating point
// (0.1 + 0.2 stored as 0.30000000000000004). They are right as decimals, so the first opening
// of the list leaves them as they are; a balance that is wrong as a decimal is still rewritten.
TEST(Bakiyehesap, TheFirstOpeningRewritesNoBalanceSummedInFloatingPointThatIsRightAsADecimal)
{
    Company c;
    const QDate jan(2015, 1, 1);
    double running = 0;
    int floating = 0;
    std::vector<double> stored;
    for (int i = 0; i < 400; ++i) {
        // Two debits, then a credit: 0.01, 0.08, then 0.01 + 0.14 + 0.05 = 0.20 on the credit
        // side, leaving -0.11.
        const bool debit = i % 3 != 2;
        const double amount = 0.01 + 0.07 * (i % 50) + (debit ? 0 : 0.05);
        running += debit ? amount : -amount;
        stored.push_back(running);
        // Counts balances that change when rounded to whole units and back, which are those a
        // plain double comparison would rewrite.
        floating += fromUnits(wholeUnits(running, kMoneyDecimals), kMoneyDecimals) != running;
        c.rs->addNew();
        c.rs->setValue("ref", i + 1);
        c.rs->setValue("ckod", "C1");
        c.rs->setValue("tar", dateSerial(jan.addDays(i)));
        c.rs->setValue("brc", debit ? Value(amount) : Value());
        c.rs->setValue("alc", debit ? Value() : Value(amount));
        c.rs->setValue("bak", running);
        c.rs->update();
    }
    ASSERT_GT(floating, 100) << "the fixture must hold balances with a binary remainder";
    c.add(401, "C1", jan.addDays(401), 1.0, Value()); // its stored -1 is wrong: rewritten
    bakiyehesap(*c.db, "C1");
    // Compares exactly, since `EXPECT_DOUBLE_EQ` tolerates a few last-place steps and would miss
    // such a rewrite.
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(c.bak(i + 1), stored[size_t(i)]) << "ref " << i + 1 << " was rewritten";
    // Units here are thousandths, so the debit of 1.00 adds 1000.
    EXPECT_EQ(wholeUnits(c.bak(401), kMoneyDecimals), wholeUnits(running, kMoneyDecimals) + 1000);
}

TEST(Bakiyehesap, CodesAreBoundNotPasted)
{
    Company c;
    c.add(1, "O'NEL", QDate(2015, 1, 1), 10.0, Value());
    c.add(2, "X", QDate(2015, 1, 1), 10.0, Value());
    bakiyehesap(*c.db, "o'nel");
    EXPECT_DOUBLE_EQ(c.bak(1), 10);
    EXPECT_DOUBLE_EQ(c.bak(2), -1);
    // As a bound value this is one odd code that matches no row, so ref 2 keeps its -1.
    bakiyehesap(*c.db, "X' OR '1'='1");
    EXPECT_DOUBLE_EQ(c.bak(2), -1);
    bakiyehesap(*c.db, "YOK"); // no rows: nothing happens
}

TEST(Bakiyehesap, CountsAMovementCommittedWhileItWaitedForTheLock)
{
    ASSERT_TRUE(bakiyehesapRegistered);
    Company c;
    c.add(1, "C1", QDate(2015, 1, 1), 100.0, Value());
    c.add(2, "C1", QDate(2015, 1, 3), Value(), 30.0);
    auto other = test::startChild("bakiye-other-workstation", {c.dir.path()});
    // Waiting for "locked" ensures the child already holds the lock when `bakiyehesap` starts.
    ASSERT_EQ(test::readChildLine(*other), "locked");
    bakiyehesap(*c.db, "C1");
    other->waitForFinished();
    EXPECT_DOUBLE_EQ(c.bak(1), 100);
    // The child's 40.0 falls between the two rows: 100, 140, 110. Had it been missed, ref 2 would
    // hold 70.
    EXPECT_DOUBLE_EQ(c.bak(3), 140);
    EXPECT_DOUBLE_EQ(c.bak(2), 110);
}

TEST(Bakiyehesap, WorksOnTheOpenCompany)
{
    test::TempCompany company;
    auto rs = company.table("carihar");
    rs->addNew();
    rs->setValue("ref", 1);
    rs->setValue("ckod", "120");
    rs->setValue("tar", 42000.0);
    rs->setValue("brc", 15.5);
    // `alc` is never set, so the balance must come out as the debit alone.
    rs->update();
    bakiyehesap("120");
    rs->moveFirst();
    EXPECT_DOUBLE_EQ(rs->number("bak"), 15.5);
}

// The difference goes to the larger side without a sign: 10 against 1210 gives a credit balance of
// 1,200.00, and a debit of -50 gives a credit balance of 50.00. Equal sums leave both balance
// texts empty.
TEST(TotalTexts, TheBalanceStandsOnTheLargerSideAsTheAmountsShow)
{
    const struct
    {
        MovementTotals totals;
        TotalTexts texts;
    } cases[] = {
        {{1000, 500}, {"1,000.00", "500.00", "500.00", ""}},
        {{10, 1210}, {"10.00", "1,210.00", "", "1,200.00"}},
        {{0.125, 0}, {".125", ".00", ".125", ""}},
        {{0, 0}, {".00", ".00", "", ""}},
        // Sums that differ in binary noise only are equal.
        {{0.1 + 0.2, 0.3}, {".30", ".30", "", ""}},
        {{-50, 0}, {"-50.00", ".00", "", "50.00"}},
    };
    for (const auto &c : cases) {
        const TotalTexts t = totalTexts(c.totals);
        EXPECT_EQ(t.debit, c.texts.debit);
        EXPECT_EQ(t.credit, c.texts.credit);
        EXPECT_EQ(t.debitBalance, c.texts.debitBalance) << c.totals.debit << " " << c.totals.credit;
        EXPECT_EQ(t.creditBalance, c.texts.creditBalance) << c.totals.debit << " " << c.totals.credit;
    }
}
