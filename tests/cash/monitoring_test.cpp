// Monitoring a box without windows: the list up to a date and its totals, the balance texts,
// and the deletion of a movement with the reversal of its box, account and cheque.
#include "cash/monitoring.h"

#include "cheques/bordro.h"
#include "common/postingrows.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "core/movementrow.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/query.h"
#include "data/recordset.h"
#include "rollbackfixture.h"

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cash;

namespace {

// One company for the suite: cash box "01" locked on 31.12.2014, cash box "02", bank "B1",
// account "C1" (debit 1,000) and a portfolio cheque "A100" of 2,500. Every test runs inside a
// transaction that is rolled back.
class CashMonitoring : public test::CashRollbackTest
{
protected:
    // Runs once, so the boxes, the account and the cheque are written outside the tests'
    // transactions and stand unchanged at the start of each test, whatever the test before it
    // posted or deleted.
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        struct BoxRow
        {
            const char *table, *kod;
            std::optional<QDate> lock;
        };
        for (const BoxRow &b : {BoxRow{"kasa", "01", QDate(2014, 12, 31)}, BoxRow{"kasa", "02", std::nullopt},
                                BoxRow{"banka", "B1", std::nullopt}}) {
            auto rs = company->table(QString::fromLatin1(b.table));
            rs->addNew();
            rs->setValue("kod", b.kod);
            rs->setValue("adi", QStringLiteral("Kutu %1").arg(QString::fromLatin1(b.kod)));
            // A box without a lock leaves `kil` unwritten rather than zero; "02" and "B1" are the
            // unlocked ones, and a test that needs a lock there writes it with `setLock`.
            if (b.lock)
                rs->setValue("kil", dateSerial(*b.lock));
            rs->setValue("gir", 0.0);
            rs->setValue("cik", 0.0);
            rs->update();
        }
        addAccountAndCheque();
    }
    const CashBookInfo &cashBook() { return *bookOf(1); }
    const CashBookInfo &bankBook() { return *bookOf(2); }
    // The movement `ref` of the book as the monitoring list shows it.
    LoadedRows listed(const CashBookInfo &book, qint64 ref)
    {
        return readMovementRow(db(), book.movementTable.toString(), ref);
    }

    // An account entry through the posting, as the entry window makes it.
    qint64 postAccount(int book, const char *side, const char *date, const char *amount, const char *number = "7")
    {
        // The box follows the book: 1 writes to cash box "01", 2 to bank "B1". The side decides
        // the type: "Gelir" is stored as TH and raises `gir`, "Gider" as TD and raises `cik`.
        const EntryHeader h{bookOf(book), book == 1 ? QStringLiteral("01") : QStringLiteral("B1"), QString(),
                            QString::fromLatin1(date), QString::fromUtf8(side)};
        const PostingResult r = postAccountEntry(db(), h, {"C1", QString::fromLatin1(number), "", amount, "", {}}, boxes);
        EXPECT_TRUE(r.done());
        // The `ref` belongs to the movement in the book's own table, not to the account movement
        // written with it, so it must be handed on together with the same book.
        return r.ref;
    }
    // A movement written as it stands (dates the entry window would refuse, odd types).
    qint64 addMovement(const char *box, const QDate &date, const char *tip, double amount, int book = 1)
    {
        // Writes the movement row alone: the box's `gir` and `cik` stay as they were. A test that
        // deletes such a movement either posts the box itself with `postCashBox` or has to expect
        // a total that falls below its start.
        CardPosting p(db(), boxes);
        CashMovement m;
        m.box = QString::fromLatin1(box);
        m.tar = dateSerial(date);
        m.tip = QString::fromLatin1(tip);
        m.tut = amount;
        m.eno = QStringLiteral("9");
        return p.addCashMovement(*bookOf(book), m);
    }
    static void setLock(const char *table, const char *kod, const QDate &lock)
    {
        // The box must exist already, as the row found is edited at once. The change is made
        // inside the test's transaction, so the suite's own locks are back for the next test.
        auto rs = findByKey(db(), QString::fromLatin1(table), QStringLiteral("kod"), QString::fromLatin1(kod));
        rs->edit();
        rs->setValue("kil", dateSerial(lock));
        rs->update();
    }
    static std::shared_ptr<Recordset> cheque()
    {
        // The number leads to the `ref` and the `ref` to the row, anew on each call, so a check
        // made after a posting or a deletion reads the state just written and not an older row.
        return cheques::chequeByRef(db(), findCheque(db(), "A100").cheque->ref);
    }
};

TEST_F(CashMonitoring, ListReachesItsDateAndTotalsBySide)
{
    postAccount(1, "Gelir", "15.01.2015", "150");
    postAccount(1, "Gider", "15.01.2015", "40");
    postAccount(1, "Gelir", "16.01.2015", "10");
    addMovement("02", QDate(2015, 1, 10), "DT", 999); // another box
    addMovement("01", QDate(2015, 1, 14), "XX", 5);   // a type outside the table

    // The code is given with blanks around it and must still find box "01". Up to 15.01 that box
    // has 150 in, 40 out and the "XX" of 5: three rows are counted, but the "XX" enters neither
    // total. The 999 belongs to box "02" and appears nowhere.
    MonitorTotals t = monitorTotals(db(), cashBook(), " 01 ", QDate(2015, 1, 15));
    EXPECT_EQ(t.count, 3) << "the day itself is listed, the next day not";
    EXPECT_DOUBLE_EQ(t.in.value(), 150);
    EXPECT_DOUBLE_EQ(t.out.value(), 40);
    t = monitorTotals(db(), cashBook(), "01", QDate(2015, 1, 16));
    EXPECT_EQ(t.count, 4);
    EXPECT_DOUBLE_EQ(t.in.value(), 160);

    auto rs = db().openQuery(monitorQuery(cashBook(), "01", QDate(2015, 1, 16)));
    QStringList order;
    // The "XX" of 14.01 was written last and must still come first, which shows that the date goes
    // before the writing order; the two rows of 15.01 can only be told apart by the order of
    // writing.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        order << rs->text("tip").trimmed() + rs->text("tut");
    EXPECT_EQ(order, QStringList({"XX5", "TH150", "TD40", "TH10"})) << "date order, one day in writing order";

    EXPECT_EQ(monitorTotals(db(), bankBook(), "01", QDate(2015, 1, 16)).count, 0) << "each book its own file";

    // The lock of the list: ListDate on the lock date locks, the day after does not.
    const BoxCard box = *findBox(db(), cashBook(), "01");
    EXPECT_TRUE(lockedOn(box, QDate(2014, 12, 31)));
    EXPECT_FALSE(lockedOn(box, QDate(2015, 1, 1)));
}

TEST_F(CashMonitoring, ABalanceShowsOnItsLargerSideAndANegativeOneIsTold)
{
    // The difference goes to the larger side: 150 in and 40 out give "110.00" and "0.00". Equal
    // sides give ".00" on both, not "0.00". In the last pair 0.1 + 0.2 is a hair more than 0.3 in
    // binary floating point, and that remainder must not count as a balance.
    struct Case
    {
        double in, out;
        const char *dayIn, *dayOut;
    } days[] = {
        {150, 40, "110.00", "0.00"},
        {40, 150, "0.00", "110.00"},
        {75.5, 75.5, ".00", ".00"},
        {0, 0, ".00", ".00"},
        {0.1 + 0.2, 0.3, ".00", ".00"},
    };
    for (const Case &c : days) {
        const DayBalance d = dayBalance(c.in, c.out);
        EXPECT_EQ(d.in, c.dayIn) << c.in << " " << c.out;
        EXPECT_EQ(d.out, c.dayOut) << c.in << " " << c.out;
    }
    // The last argument tells the two uses apart: false for a card looked up, true after a
    // deletion. A balance of exactly zero has no warning line.
    EXPECT_EQ(cardBalance(cashBook(), 100, 100, true).box, "0.00");
    EXPECT_EQ(cardBalance(cashBook(), 100, 100, true).line, "");
    // 100 in less 1,350.50 out is -1,250.50. The box text carries the sign; the line gives the
    // amount without it and names the book in words instead.
    const CardBalance looked = cardBalance(bankBook(), 100, 1350.5, false);
    EXPECT_EQ(looked.box, "-1,250.50");
    EXPECT_EQ(looked.line, "Banka 1,250.50 TL Eksi (-) Bakiye Veriyor");
    // After a deletion the same negative balance leaves the box text empty, and only the line
    // tells it.
    const CardBalance deleted = cardBalance(cashBook(), 100, 1350.5, true);
    EXPECT_EQ(deleted.box, "");
    EXPECT_EQ(deleted.line, "Kasa 1,250.50 TL Eksi (-) Bakiye Veriyor");
}

TEST_F(CashMonitoring, AccountDeletionReversesBoxAndAccountAndRecomputesRunningBalances)
{
    // Three entries with numbers of their own, so that the rows left can be named afterwards; the
    // one deleted lies between the others in date, which gives the deletion a later row to
    // recompute.
    postAccount(1, "Gider", "14.01.2015", "30", "1");
    const qint64 th = postAccount(1, "Gelir", "15.01.2015", "100", "2");
    postAccount(1, "Gider", "16.01.2015", "20", "3");
    ASSERT_DOUBLE_EQ(field("kasa", "01", "gir"), 100);

    EXPECT_EQ(hareketsil(db(), cashBook(), th, listed(cashBook(), th), boxes), DeleteOutcome::Deleted);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 0);
    // Only the 100 received is taken back; the payments of 30 and 20 stay. The same 50 lies on the
    // account's debit: 1,000 + 50 = 1,050, and with no credit left that is its balance.
    EXPECT_DOUBLE_EQ(field("kasa", "01", "cik"), 50);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "bak"), 1050);
    EXPECT_EQ(rows("kasahar"), 2);
    auto a = db().openQuery(Query("carihar").orderBy("tar"));
    QStringList left;
    for (a->moveFirst(); !a->eof(); a->moveNext())
        left << a->text("eno") + u'=' + a->text("bak");
    // The running balances count the movements alone, without the 1,000 the card began with: 30,
    // then 30 + 20 = 50 once the 100 between them is gone.
    EXPECT_EQ(left, QStringList({"K1=30", "K3=50"})) << "the later row's running balance follows";

    // A payment takes back the debit side.
    const qint64 td = postAccount(1, "Gider", "17.01.2015", "5", "4");
    EXPECT_EQ(hareketsil(db(), cashBook(), td, listed(cashBook(), td), boxes), DeleteOutcome::Deleted);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "brc"), 1050);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "cik"), 50);
}

TEST_F(CashMonitoring, TwinsOfTheTwoBooksEachTakeOnlyTheirOwnAccountMovement)
{
    // Same `ref` (each book numbers from 1), same type, same account and number.
    const qint64 bank = postAccount(2, "Gelir", "15.01.2015", "70");
    const qint64 cash = postAccount(1, "Gelir", "15.01.2015", "30");
    // The test means something only while both numbers are equal; should the numbering ever
    // differ, it stops here instead of passing for the wrong reason.
    ASSERT_EQ(bank, cash);

    EXPECT_EQ(hareketsil(db(), cashBook(), cash, listed(cashBook(), cash), boxes), DeleteOutcome::Deleted);
    auto a = db().openTable("carihar");
    ASSERT_EQ(a->recordCount(), 1);
    a->moveFirst();
    // The entry number carries the letter of its book, K for cash and B for bank, before the typed
    // 7. With `ref`, type, account and number alike, the "B7" left over shows that the cash
    // deletion took the cash row.
    EXPECT_EQ(a->text("eno"), "B7");
    EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 70);
    EXPECT_DOUBLE_EQ(field("banka", "B1", "gir"), 70) << "the other book untouched";

    EXPECT_EQ(hareketsil(db(), bankBook(), bank, listed(bankBook(), bank), boxes), DeleteOutcome::Deleted);
    EXPECT_EQ(rows("carihar") + rows("kasahar") + rows("bankahar"), 0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 0);
}

TEST_F(CashMonitoring, MovementOnOrBeforeItsBoxLockIsNotDeleted)
{
    const qint64 onLock = addMovement("01", QDate(2014, 12, 31), "DT", 10);
    const qint64 after = addMovement("01", QDate(2015, 1, 1), "DT", 10);
    {
        // `addMovement` leaves the box total alone, so the 10 + 10 of the two movements is posted
        // here by hand; the one deletion that goes through then brings 20 down to 10.
        CardPosting p(db(), boxes);
        p.postCashBox(cashBook(), "01", Flow::In, 20, QString());
    }
    EXPECT_EQ(hareketsil(db(), cashBook(), onLock, listed(cashBook(), onLock), boxes), DeleteOutcome::Locked);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, lockMessage(cashBook(), QDate(2014, 12, 31)));
    EXPECT_EQ(boxes.last().style, mb::Critical);
    EXPECT_EQ(rows("kasahar"), 2);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 20);

    EXPECT_EQ(hareketsil(db(), cashBook(), after, listed(cashBook(), after), boxes), DeleteOutcome::Deleted);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 10);

    boxes.clear();
    // The same movement a second time: the row is gone, so the deletion ends in `NotFound` with a
    // plain box, not the critical one of a lock.
    EXPECT_EQ(hareketsil(db(), cashBook(), after, listed(cashBook(), after), boxes), DeleteOutcome::NotFound);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Kasa Hareket Kaydına Ulaşılamıyor. (KRİTİK HATA)");
    EXPECT_EQ(boxes.last().style, mb::OkOnly);
}

// Listed up to 16.12.2026 with the lock at 15.12.2026, a movement of 10.01.2026 was deleted:
// the lock was read against the list's date. A movement's own date and box decide, in both
// books; the refusal names the lock date and writes nothing.
TEST_F(CashMonitoring, AMovementInsideItsBoxLockIsNotDeletedWhateverTheListDate)
{
    const QDate lock(2026, 12, 15);
    setLock("kasa", "01", lock);
    setLock("banka", "B1", lock);
    // Each book gets a day well before the lock, the lock day itself and the day after it. The
    // lock day still counts as locked; 16.12.2026 is the first free day.
    const struct
    {
        int book;
        QDate date;
        bool locked;
    } cases[] = {
        {1, QDate(2026, 1, 10), true}, {1, lock, true}, {1, QDate(2026, 12, 16), false},
        {2, QDate(2026, 1, 10), true}, {2, lock, true}, {2, QDate(2026, 12, 16), false},
    };
    for (const auto &c : cases) {
        const CashBookInfo &book = *bookOf(c.book);
        const char *box = c.book == 1 ? "01" : "B1";
        const qint64 ref = addMovement(box, c.date, "DT", 10, c.book);
        {
            CardPosting p(db(), boxes);
            p.postCashBox(book, QString::fromLatin1(box), Flow::In, 10, QString());
        }
        // The dump is taken after the movement and its box posting are written, so a refused
        // deletion can be compared with the tables exactly as it found them.
        const QString before = test::dumpTables(db(), {"kasa", "kasahar", "banka", "bankahar"});
        const std::string name = std::to_string(c.book) + " " + dateText(c.date).toStdString();
        boxes.clear();
        // `movementLock` gives the lock date itself when the movement falls under it and nothing
        // otherwise, so the caller has the date that the refusal names.
        EXPECT_EQ(movementLock(db(), book, ref), c.locked ? std::optional<QDate>(lock) : std::nullopt) << name;
        const DeleteOutcome outcome = hareketsil(db(), book, ref, listed(book, ref), boxes);
        if (c.locked) {
            EXPECT_EQ(outcome, DeleteOutcome::Locked) << name;
            ASSERT_EQ(boxes.count(), 1) << name;
            EXPECT_EQ(boxes.last().text, lockMessage(book, lock)) << name;
            EXPECT_EQ(test::dumpTables(db(), {"kasa", "kasahar", "banka", "bankahar"}), before) << name;
        } else {
            EXPECT_EQ(outcome, DeleteOutcome::Deleted) << name;
            // The `ref` no longer leads to a movement here, and that must read as "no lock".
            EXPECT_FALSE(movementLock(db(), book, ref)) << name;
        }
    }
    EXPECT_EQ(lockMessage(cashBook(), lock),
              "15.12.2026  T a r i h i n d e   K a s a   K i l i t l e n m i ş \n İ ş l e m   Y a p a m a z s ı n ı z ");
    EXPECT_TRUE(lockMessage(bankBook(), lock).contains("B a n k a   K i l i t l e n m i ş"));
}

TEST_F(CashMonitoring, ChequeGoesBackOnlyFromTheCollectedState)
{
    const auto found = findCheque(db(), "A100").cheque;
    const EntryHeader h{&cashBook(), "01", QString(), "15.01.2015", kIncome};
    // Collecting the cheque writes one cash movement, adds 2,500 to box "01" and moves the cheque
    // to "T", the one state from which the deletion below may put it back.
    const qint64 ref =
        postChequeEntry(db(), h, {"A100", "5", QStringLiteral("A100 Nolu Çek Tahsilatı"), "2,500.00", "C1", found->ref}, boxes)
            .ref;
    ASSERT_GT(ref, 0);
    ASSERT_EQ(cheque()->text("dur"), "T");

    // Moved on since (recorded as bounced): refused, nothing written.
    {
        auto c = cheque();
        // Only the cheque's state is changed; the cash movement stays, so the deletion meets a
        // cheque that no longer agrees with the movement that collected it.
        c->edit();
        c->setValue("dur", "K");
        c->update();
    }
    boxes.clear();
    EXPECT_EQ(hareketsil(db(), cashBook(), ref, listed(cashBook(), ref), boxes), DeleteOutcome::ChequeMoved);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "A100 Nolu Çek Tahsil Durumunda Değil.\nHareket Silinemez.");
    EXPECT_EQ(cheque()->text("dur"), "K");
    EXPECT_EQ(rows("kasahar"), 1);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 2500);

    {
        auto c = cheque();
        c->edit();
        c->setValue("dur", "T");
        c->update();
    }
    EXPECT_EQ(hareketsil(db(), cashBook(), ref, listed(cashBook(), ref), boxes), DeleteOutcome::Deleted);
    // Going back means the portfolio state "P" and an empty `tar1` as well; the state alone would
    // not be enough.
    EXPECT_EQ(cheque()->text("dur"), "P");
    EXPECT_TRUE(cheque()->value("tar1").isNull());
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 0);
    EXPECT_EQ(rows("kasahar"), 0);

    // A cheque number without any cheque: told, and the movement goes all the same.
    const qint64 orphan = addMovement("02", QDate(2015, 1, 20), "CT", 75);
    {
        // `addMovement` takes no cheque number, so it is written into the row afterwards. "YOK"
        // stands on no cheque of the company.
        auto m = company->table("kasahar");
        m->setIndex("ref");
        m->seek("=", orphan);
        m->edit();
        m->setValue("cekn", "YOK");
        m->update();
    }
    boxes.clear();
    EXPECT_EQ(hareketsil(db(), cashBook(), orphan, listed(cashBook(), orphan), boxes), DeleteOutcome::Deleted);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Çek Hareketi Güncellenemiyor");
    EXPECT_EQ(boxes.last().style, mb::OkOnly);
    EXPECT_EQ(rows("kasahar"), 0);
    // The 75 was never added to box "02", which began at 0, so taking it back gives 0 - 75 = -75.
    // The figure proves that the reversal went to the movement's own box and not to "01".
    EXPECT_DOUBLE_EQ(field("kasa", "02", "gir"), -75) << "its own box, whatever box any window shows";
}

TEST_F(CashMonitoring, FailureAtEveryWriteLeavesNothing)
{
    const qint64 ref = postAccount(1, "Gelir", "15.01.2015", "100");
    // Round `nth` lets the deletion fail at its `nth` row write. With n such writes rounds 1 to n
    // fail and round n + 1 deletes, which ends the loop.
    for (int nth = 1;; ++nth) {
        boxes.clear();
        db().failRowWrite(nth);
        const DeleteOutcome r = hareketsil(db(), cashBook(), ref, listed(cashBook(), ref), boxes);
        // The planned failure is switched off before anything else is done, so it cannot hit a
        // later write outside the deletion.
        db().failRowWrite(0);
        if (r == DeleteOutcome::Deleted) {
            // Success in round 4 at the earliest means at least three writes were each made to
            // fail first.
            EXPECT_GT(nth, 3) << "box, account card, account movement and movement";
            break;
        }
        // A failed round must leave the movement, the account row and both totals whole, also
        // because the next round deletes the same `ref` again.
        EXPECT_EQ(r, DeleteOutcome::Failed) << nth;
        EXPECT_EQ(rows("kasahar"), 1) << nth;
        EXPECT_EQ(rows("carihar"), 1) << nth;
        EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 100) << nth;
        EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 100) << nth;
    }
    EXPECT_EQ(rows("kasahar") + rows("carihar"), 0);
}

} // namespace
