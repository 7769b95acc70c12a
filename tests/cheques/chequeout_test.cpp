/*
 * Runs outgoing cheque bordros, and the later collection or bouncing of single cheques, against
 * the tables of a temporary company, and reads those tables back to see what was written. A test
 * first puts cheques into the state the picker leaves them in, builds a form from picked and own
 * lines, and then saves, loads or cancels it through the fixture's helpers. Mode "1" gives cheques
 * to an account and posts a movement; mode "2" gives them to a bank and posts none. Refusals are
 * judged by the returned outcome, the message boxes collected in `boxes`, and tables or write
 * counts that must not have moved. The company outlives each test, so the expected card figures
 * all start from the debit of 1000.
 */
#include "cheques/chequeclearing.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"

#include "core/figurerules.h"
#include "core/genel.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "common/tempcompany.h"
#include "chequerows.h"
#include "common/badfigures.h"
#include "common/cardgone.h"
#include "common/postingrows.h"
#include "common/rolledback.h"

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// One company for the suite: supplier "S", customer "C" and bank "BANKA", each with a debit of
// 1000. Every test runs in a transaction that it rolls back, the postings' own transactions
// nested in it.
class ChequeOutPosting : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addAccounts(*company->db, {{"S", "1"}, {"C", "2"}, {"BANKA", "3"}}, 1000);
    }
    // The forced write failure is a setting of the shared database object and not a row, so the
    // rollback does not clear it. It is disarmed first: a test that stopped early would otherwise
    // leave it to strike a write of the next test.
    void TearDown() override
    {
        company->db->failRowWrite(0);
        RolledBackTest::TearDown();
    }

    // A customer cheque of "C" in state `dur`, due `due`; returns its `ref`.
    static qint64 cheque(const char *number, const char *dur, double amount, const char *due = "31.03.2017",
                         const char *ckod1 = "")
    {
        return test::addCheque(*company->db, {number, dur, amount, due, ckod1});
    }
    // The grid row the picker writes for a cheque.
    static ChequeLine picked(qint64 ref)
    {
        auto rs = chequeRow(ref);
        ChequeLine l = chequeLine(rs->text("drm"), rs->text("asl"), rs->text("cir"), rs->text("bnk"),
                                  rs->text("cekn"), rs->number("vad"), rs->number("tut"));
        l[ColRef] = QString::number(ref);
        return l;
    }
    // Leaves `ColRef` empty, which marks a cheque of the company itself that has no row yet: the
    // save must add one and give it a `ref`. The amount is text, as typed, so that tests can also
    // pass figures a money box would refuse.
    static ChequeLine own(const char *number, const char *amount)
    {
        ChequeLine l;
        l[ColD] = "A";
        l[ColDrawer] = "Yetkili";
        l[ColBank] = "Vakıf";
        l[ColNumber] = QString::fromLatin1(number);
        l[ColDue] = "15.04.2017";
        l[ColAmount] = QString::fromLatin1(amount);
        return l;
    }
    // Works the totals out from the finished grid, so they must come after the lines. A test that
    // alters the grid afterwards keeps the old totals unless it calculates them again.
    static BordroForm form(const QString &number, const QString &account, std::vector<ChequeLine> lines)
    {
        BordroForm f;
        f.number = number;
        f.date = "01.03.2017";
        f.customer = account;
        f.customerName = "Hesap " + account;
        for (size_t r = 0; r < lines.size(); ++r)
            f.grid[r] = lines[r];
        f.totals = bordroTotals(f.date, f.grid);
        return f;
    }
    // The empty second argument of `BordroLookup::of` says that no bordro was found under the
    // number when it was looked up. Tests use this on purpose with a number already saved, to
    // stand for another user taking it in between.
    PostingOutcome save(const QString &mode, const BordroForm &f)
    {
        return saveChequeOutBordro(*company->db, mode, f, BordroLookup::of(f.number, std::nullopt), boxes);
    }
    std::optional<StoredBordro> load(const QString &mode, const QString &number)
    {
        return loadBordro(*company->db, *chequeOutBordro(mode), number);
    }
    // Looks the bordro up afresh just before cancelling. A test that needs an outdated lookup has
    // to call `cancelChequeOutBordro` itself.
    PostingOutcome cancel(const QString &mode, const QString &number)
    {
        return cancelChequeOutBordro(*company->db, mode, BordroLookup::of(number, load(mode, number)), boxes);
    }
    // Opens the table and seeks the card anew on each call, so it shows the figures after the last
    // posting. The code must exist, since the result of the seek is not checked here.
    static double card(const QString &code, const char *field)
    {
        auto rs = company->table("cari");
        rs->setIndex("kod");
        rs->seek("=", code);
        return rs->number(field);
    }
    // The result may stand on no row: callers that expect a cheque to be missing ask `noMatch()`
    // before they read fields.
    static std::shared_ptr<Recordset> chequeRow(qint64 ref) { return test::chequeRow(*company->db, ref); }
    static QString state(qint64 ref) { return chequeRow(ref)->text("dur"); }
    // Changes the state behind the posting code's back, as another workstation would. It costs one
    // row write, which tests that compare `rowWrites()` have to count.
    static void setState(qint64 ref, const char *dur)
    {
        auto rs = chequeRow(ref);
        rs->edit();
        rs->setValue("dur", dur);
        rs->update();
    }
    struct Row
    {
        qint64 ref;
        QString eno, ckod, tip, ack;
        double brc, alc;
    };
    // Collects the movements of one type in `ref` order, which is the order of writing, so a test
    // can tell the first side of a posting from the second. It reads the whole table and not one
    // bordro's rows, so counts add up over several postings in a test.
    static std::vector<Row> movements(const QString &tip)
    {
        std::vector<Row> out;
        auto rs = company->db->openQuery(Query("carihar").orderBy("ref"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->text("tip") == tip)
                out.push_back({rs->value("ref").toInt(), rs->text("eno"), rs->text("ckod"), rs->text("tip"),
                               rs->text("ack"), rs->number("brc"), rs->number("alc")});
        return out;
    }
    static qint64 rows(const char *table) { return company->table(QString::fromLatin1(table))->recordCount(); }
};

TEST_F(ChequeOutPosting, ModeOneSaveAndCancelLeaveTheCardAsItWas)
{
    // Both cheques start in state "C" with an empty `bno1`: that is how a picked cheque looks
    // before its bordro is saved. The save then fills `bno1`, `ckod1` and `tar1`.
    const qint64 a = cheque("A1", "C", 1000), b = cheque("B1", "C", 500, "30.04.2017");
    EXPECT_EQ(proposeBordroNumber(*company->db, *chequeOutBordro("1")), "60001");
    const BordroForm f = form("60001", "S", {picked(a), own("K1", "250.00"), picked(b)});
    ASSERT_EQ(save("1", f), PostingOutcome::Done);
    EXPECT_EQ(boxes.count(), 0);
    // The three lines make 1000 + 250 + 500 = 1750, posted on top of the opening 1000. One
    // movement carries the whole sum; there is not one for each cheque.
    EXPECT_DOUBLE_EQ(card("S", "brc"), 2750);
    EXPECT_DOUBLE_EQ(card("S", "bak"), 2750);
    const auto cc = movements("CC");
    ASSERT_EQ(cc.size(), 1u);
    EXPECT_EQ(cc[0].eno, "C60001");
    EXPECT_EQ(cc[0].ckod, "S");
    EXPECT_EQ(cc[0].ack, "Çek Çıkışı ->Cari");
    EXPECT_DOUBLE_EQ(cc[0].brc, 1750);
    EXPECT_DOUBLE_EQ(cc[0].alc, 0);
    for (qint64 ref : {a, b}) {
        auto rs = chequeRow(ref);
        EXPECT_EQ(rs->text("dur"), "C");
        EXPECT_EQ(rs->text("bno1"), "60001");
        EXPECT_EQ(rs->text("ckod1"), "S");
        EXPECT_DOUBLE_EQ(rs->number("tar1"), dateSerial(QDate(2017, 3, 1)));
        EXPECT_EQ(rs->text("bno"), "50001"); // its cheque-in data untouched
    }
    // `b` was the last cheque added, so the own cheque takes the next `ref`. It did not come in
    // through a cheque-in bordro, hence the empty `bno` and the null `tar`; the load sorts on this
    // when it puts own cheques first.
    auto ownRow = chequeRow(b + 1);
    ASSERT_FALSE(ownRow->noMatch());
    EXPECT_EQ(ownRow->text("tip"), "B");
    EXPECT_EQ(ownRow->text("dur"), "C");
    EXPECT_EQ(ownRow->text("cekn"), "K1");
    EXPECT_EQ(ownRow->text("bno"), "");
    EXPECT_TRUE(ownRow->value("tar").isNull());

    auto loaded = load("1", "60001");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->locked);
    EXPECT_EQ(loaded->chequeCount, 3);
    EXPECT_EQ(loaded->grid[0][ColNumber], "K1"); // own cheques, without `bno`, come first
    EXPECT_EQ(loaded->grid[1][ColRef], QString::number(a));
    EXPECT_EQ(loaded->totals.total, "1,750.00");
    EXPECT_EQ(proposeBordroNumber(*company->db, *chequeOutBordro("1")), "60002");

    // Cancelling has to undo each part of the save: the balance, the movement, the header and the
    // bordro fields of the picked cheques. Those go back to "P", the portfolio, and not to "C",
    // since no picker holds them any more.
    ASSERT_EQ(cancel("1", "60001"), PostingOutcome::Done);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_DOUBLE_EQ(card("S", "brc"), 1000);
    EXPECT_DOUBLE_EQ(card("S", "bak"), 1000);
    EXPECT_TRUE(movements("CC").empty());
    for (qint64 ref : {a, b}) {
        auto rs = chequeRow(ref);
        EXPECT_EQ(rs->text("dur"), "P");
        EXPECT_EQ(rs->text("bno1"), "");
        EXPECT_EQ(rs->text("ckod1"), "");
        EXPECT_TRUE(rs->value("tar1").isNull());
    }
    // The own cheque existed only through this bordro, so its row is deleted, while the customers'
    // cheques stay.
    EXPECT_TRUE(chequeRow(b + 1)->noMatch());
    EXPECT_FALSE(load("1", "60001"));
}

// A cheque-out bordro of overdue cheques showed "Ortalama Gün -254" and loaded again showed
// "254": `ogun` keeps the last 3 characters of the text. The days are now worked out again from
// the loaded cheques whenever that gives what the header holds, so the sign (and a fourth
// digit) shows again; the field and the average due date stay as stored.
TEST_F(ChequeOutPosting, ABordroOfOverdueChequesLoadsWithTheAverageDaysItWasSavedWith)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<double, const char *>> cheques; // amount, due date; bordro of 01.03.2017
        const char *days;                                      // shown before the save and after the load
        const char *stored;                                    // `ogun`
        const char *due;                                       // `ovad`
    };
    // Days are counted from 01.03.2017 and weighted by amount. In the first case the cheques lie
    // 264 and 244 days back, so the average is -254, stored as "254". In the last, 30 days at 1000
    // and 60 at 3000 give 210000 / 4000 = 52.5, shown as 52, which leads to 22.04.2017.
    const Case cases[] = {
        {"overdue", {{1000, "10.06.2016"}, {1000, "30.06.2016"}}, "-254", "254", "20.06.2016"},
        {"overdue by days of one digit", {{500, "24.02.2017"}}, "-5", "-5", "24.02.2017"},
        {"more than 999 days ahead", {{750, "17.07.2020"}}, "1234", "234", "17.07.2020"},
        {"due ahead", {{1000, "31.03.2017"}, {3000, "30.04.2017"}}, "52", "52", "22.04.2017"},
    };
    int number = 60100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ChequeLine> lines;
        int n = 0;
        // Each cheque of a case gets its own number, "G1", "G2" and so on. The lines are built
        // through `picked`, so the totals rest on the stored due dates and amounts.
        for (const auto &[amount, due] : c.cheques)
            lines.push_back(picked(cheque(QByteArray::number(++n).prepend("G").constData(), "C", amount, due)));
        const QString no = QString::number(++number);
        const BordroForm f = form(no, "S", lines);
        // Checks the form before it is saved: the days shown here are what the load has to give
        // back further down, although the header holds only their last three characters.
        EXPECT_EQ(f.totals.days, c.days);
        ASSERT_EQ(save("1", f), PostingOutcome::Done);
        auto head = company->table("cekcik");
        head->setIndex("bno");
        head->seek("=", no);
        EXPECT_EQ(head->text("ogun"), c.stored);
        EXPECT_EQ(dateText(dateFromSerial(head->number("ovad"))), c.due);
        const auto loaded = load("1", no);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->totals.days, c.days);
        EXPECT_EQ(loaded->totals.dueDate, c.due);
        EXPECT_EQ(loaded->totals.total, f.totals.total);
    }

    // A header whose days no longer agree with its cheques (written so elsewhere) shows them as
    // stored.
    auto head = company->table("cekcik");
    head->setIndex("bno");
    head->seek("=", "60101");
    head->edit();
    head->setValue("ogun", "17");
    head->update();
    EXPECT_EQ(load("1", "60101")->totals.days, "17");
}

TEST_F(ChequeOutPosting, OwnChequesOnlyToTheBankTakeConsecutiveRefsAndPostNoAccount)
{
    // This cheque is there only to fix the highest `ref`, so the three own cheques must land on
    // `last` + 1 to `last` + 3 in the order of the grid. A repeated or skipped `ref` shows up as a
    // missing row or a wrong number.
    const qint64 last = cheque("X9", "P", 10);
    const BordroForm f = form("80001", "BANKA", {own("K1", "100.00"), own("K2", "200.00"), own("K3", "300.00")});
    ASSERT_EQ(save("2", f), PostingOutcome::Done);
    EXPECT_EQ(boxes.count(), 0);
    for (int k = 1; k <= 3; ++k) {
        auto rs = chequeRow(last + k);
        ASSERT_FALSE(rs->noMatch()) << k;
        EXPECT_EQ(rs->text("cekn"), QStringLiteral("K%1").arg(k));
        EXPECT_EQ(rs->text("dur"), "B");
        EXPECT_EQ(rs->text("ckod1"), "BANKA");
        EXPECT_EQ(rs->text("bno1"), "80001");
    }
    // Handing cheques to the bank is not yet money on its card: the debit stays at 1000 and no
    // movement is written. It comes with the collection, tested further down. The header goes to
    // `cekban`, where mode "1" would use `cekcik`.
    EXPECT_DOUBLE_EQ(card("BANKA", "brc"), 1000);
    EXPECT_EQ(rows("carihar"), 0);
    EXPECT_EQ(rows("cekban"), 1);
    EXPECT_EQ(rows("cekcik"), 0);
}

TEST_F(ChequeOutPosting, SameNumberInBothFilesKeptApart)
{
    // `b` starts in state "B", because that is what the picker leaves in mode "2". With the same
    // number on both bordros, a cheque can be matched to its own only by number and state or
    // account together, and `bno1` alone would mix them.
    const qint64 a = cheque("A1", "C", 100), b = cheque("B1", "B", 200);
    ASSERT_EQ(save("1", form("70001", "S", {picked(a)})), PostingOutcome::Done);
    ASSERT_EQ(save("2", form("70001", "BANKA", {picked(b)})), PostingOutcome::Done);
    auto toAccount = load("1", "70001"), toBank = load("2", "70001");
    ASSERT_TRUE(toAccount && toBank);
    EXPECT_EQ(toAccount->chequeCount, 1);
    EXPECT_EQ(toAccount->grid[0][ColNumber], "A1");
    EXPECT_EQ(toBank->chequeCount, 1);
    EXPECT_EQ(toBank->grid[0][ColNumber], "B1");

    // Collecting the bank's cheque locks the bank's bordro only.
    setState(b, "T");
    EXPECT_TRUE(load("2", "70001")->locked);
    EXPECT_FALSE(load("1", "70001")->locked);
    ASSERT_EQ(cancel("1", "70001"), PostingOutcome::Done);
    EXPECT_EQ(state(a), "P");
    EXPECT_EQ(state(b), "T");
    EXPECT_TRUE(load("2", "70001"));
}

TEST_F(ChequeOutPosting, CancelRefusedWhenAChequeWasCollectedOrBounced)
{
    for (const char *dur : {"T", "K"}) {
        const qint64 a = cheque("A1", "C", 100);
        const QString number = QStringLiteral("6100%1").arg(QString::fromLatin1(dur) == "T" ? 1 : 2);
        ASSERT_EQ(save("1", form(number, "S", {picked(a)})), PostingOutcome::Done);
        // Kept from before the state change, this lookup still shows an unlocked bordro.
        // Cancelling with it proves that the state is read again at the time of the cancel and
        // that the earlier lookup is not relied on.
        const BordroLookup before = BordroLookup::of(number, load("1", number)); // looked up before the change
        setState(a, dur);
        boxes.clear();
        EXPECT_EQ(cancel("1", number), PostingOutcome::Refused) << dur;
        EXPECT_EQ(cancelChequeOutBordro(*company->db, "1", before, boxes), PostingOutcome::Refused) << dur;
        // One box for each of the two attempts: the fresh lookup and the outdated one are refused
        // alike.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().text, chequeouttext::lockRefusal());
        EXPECT_TRUE(load("1", number)) << dur;
        // The refused cancel leaves its movement in place. Both rounds run in one transaction, so
        // the second one sees the movement of the first as well: 1 after "T", 2 after "K".
        EXPECT_EQ(movements("CC").size(), dur == QLatin1String("T") ? 1u : 2u);
    }
}

TEST_F(ChequeOutPosting, SaveRefusalsWriteNothing)
{
    const qint64 gone = cheque("G1", "C", 100), back = cheque("P1", "P", 100), fine = cheque("F1", "C", 100);
    auto rs = chequeRow(gone);
    // The line has to be taken while the row still exists. Afterwards it points to a `ref` that is
    // gone, as when another user deletes a cheque that stands in an open bordro.
    const ChequeLine goneLine = picked(gone);
    rs->deleteRow();
    ASSERT_EQ(save("1", form("60009", "S", {picked(fine)})), PostingOutcome::Done);
    // Taken after the one good save, so any later difference comes from a save that should have
    // been refused. The counter also catches writes that were made and then rolled back, which a
    // look at the tables would miss.
    const qint64 writes = company->db->rowWrites();
    struct Case
    {
        const char *name;
        QString mode;
        BordroForm form;
        QString message;
    } cases[] = {
        {"cheque gone", "1", form("60010", "S", {own("K1", "1.00"), goneLine}), {}},
        {"cheque back in the portfolio", "1", form("60010", "S", {picked(back)}), {}},
        {"cheque on a saved bordro", "1", form("60010", "S", {picked(fine)}), {}},
        {"number taken meanwhile", "1", form("60009", "S", {own("K1", "1.00")}), numberTakenMessage("60009")},
        {"bank typed over in mode 1", "1", form("60010", "BANKA", {own("K1", "1.00")}), accountKindRefusal("1")},
        {"customer in mode 2", "2", form("80010", "C", {own("K1", "1.00")}), accountKindRefusal("2")},
        {"cheque number too long", "1", form("60010", "S", {own("K123456789X", "1.00")}), {}},
    };
    for (const Case &c : cases) {
        boxes.clear();
        EXPECT_EQ(save(c.mode, c.form), PostingOutcome::Refused) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.last().text, c.message) << c.name;
        }
    }
    EXPECT_EQ(company->db->rowWrites(), writes);
    EXPECT_EQ(rows("cekcik"), 1);
    EXPECT_EQ(state(back), "P");

    // A loaded bordro is never saved again; an empty grid writes nothing and says nothing.
    boxes.clear();
    // Here the lookup does hold the stored bordro, unlike in `save`, so the refusal is about
    // changing a saved bordro and not about a number taken meanwhile.
    EXPECT_EQ(saveChequeOutBordro(*company->db, "1", form("60009", "S", {own("K1", "1.00")}),
                                  BordroLookup::of("60009", load("1", "60009")), boxes),
              PostingOutcome::Refused);
    EXPECT_EQ(boxes.last().text, chequeouttext::changeRefusal());
    // An empty grid gives `Incomplete`, an outcome of its own, so a caller can tell "nothing to
    // save yet" from a refusal that has shown its reason.
    EXPECT_EQ(save("1", form("60011", "S", {})), PostingOutcome::Incomplete);
    EXPECT_EQ(company->db->rowWrites(), writes);
}

// An own cheque typed into a cheque-out bordro with an amount of "NaN" or "inf" was stored as a
// cheque of 0.00, and one of "12.5.0" as 12.50. Every amount the money box would not take is
// refused with its word, naming the row, every table as it was.
TEST_F(ChequeOutPosting, ASaveTookAFigureItsBoxRefuses)
{
    test::BadFigureTally tally("the cheque-out bordro save", *company->db);
    // Two figures that do read as numbers but that the money box refuses, one with three decimals
    // and one negative, are put in front of the shared list.
    std::vector<QString> amounts{"12.345", "-5"};
    for (const char *t : test::kNoOneFigure)
        amounts.push_back(QString::fromLatin1(t));
    for (const QString &amount : amounts) {
        BordroForm f = form("60040", "S", {own("K1", "100.00"), own("K2", "50.00")});
        // The bad amount goes in after `form` has worked out the totals, so these still read
        // 150.00 and look right. The save must therefore check the rows themselves. Index 1 of the
        // grid is row 2 in the message.
        f.grid[1][ColAmount] = amount;
        boxes.clear();
        EXPECT_EQ(save("1", f), PostingOutcome::Refused) << amount.toStdString();
        ASSERT_EQ(boxes.count(), 1) << amount.toStdString();
        EXPECT_EQ(boxes.last().text, QStringLiteral("2. Satır:\n\n") + *figureRefusal(amount, FigureBox::Money))
            << amount.toStdString();
        EXPECT_TRUE(tally.count(!boxes.last().text.isEmpty())) << amount.toStdString();
    }
}

// Two cheques of the largest amount made a bordro of 1,999,999,999,999.98, which was saved and
// posted though no box takes it and its printout cannot write it in words: the save refuses
// the total, naming it, and writes nothing.
TEST_F(ChequeOutPosting, ABordroTotalPastTheLargestAmountWasSaved)
{
    const double debit = card("S", "brc");
    const qint64 writes = company->db->rowWrites();
    const BordroForm f = form("60030", "S", {own("K1", "999,999,999,999.99"), own("K2", "999,999,999,999.99")});
    // Makes sure that the form really carries the sum of both cheques, each of which is allowed by
    // itself; otherwise the refusal below could have another cause.
    ASSERT_EQ(f.totals.total, "1,999,999,999,999.98");
    EXPECT_EQ(save("1", f), PostingOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "U Y A R I -> Genel Toplam Çok Büyük: 1,999,999,999,999.98\n\n"
                                 "En Büyük Tutar 999,999,999,999.99 Olabilir.");
    EXPECT_EQ(company->db->rowWrites(), writes);
    EXPECT_EQ(rows("cekcik"), 0);
    EXPECT_EQ(card("S", "brc"), debit);
    // One cheque of the largest amount is within it.
    EXPECT_EQ(save("1", form("60031", "S", {own("K1", "999,999,999,999.99")})), PostingOutcome::Done);
    // The limit holds for the bordro and not for the card: the debit may reach
    // 1,000,000,000,999.99 through this posting. The exact comparison also shows that no kuruş is
    // lost at this size.
    EXPECT_EQ(card("S", "brc"), debit + 999999999999.99);
}

// A bordro to a code that is no account card was noted ("Cari Karta Güncelleme Yapılamıyor") and
// saved: the bordro, its cheques and a debit movement written for an account that does not
// exist. Both kinds of the cheque-out bordro now refuse it naming the code, nothing written, a
// picked cheque left as it was.
TEST_F(ChequeOutPosting, ABordroForACodeThatIsNoAccountWasSaved)
{
    const qint64 a = cheque("A1", "C", 100);
    const QStringList tables = {"cekcik", "cekban", "cekhar", "cari", "carihar"};
    // A dump of the five tables is compared as a whole, so a change in any field is found, such as
    // a picked cheque that lost its state or got a bordro number.
    const QString before = test::dumpTables(*company->db, tables);
    for (const char *mode : {"1", "2"}) {
        boxes.clear();
        const BordroForm f = form(*mode == '1' ? "60020" : "80020", "YOK999", {own("K1", "10.00"), picked(a)});
        EXPECT_EQ(save(QString::fromLatin1(mode), f), PostingOutcome::Refused) << mode;
        ASSERT_EQ(boxes.count(), 1) << mode << ": no notice before the refusal";
        EXPECT_EQ(boxes.last().text, test::accountGoneRefusal("YOK999")) << mode;
        EXPECT_EQ(test::dumpTables(*company->db, tables), before) << mode;
    }
    EXPECT_TRUE(movements("CC").empty());
}

TEST_F(ChequeOutPosting, AForcedFailureAtAnyWriteLeavesNothing)
{
    const qint64 a = cheque("A1", "C", 100), b = cheque("B1", "C", 200);
    const BordroForm f = form("60030", "S", {picked(a), own("K1", "50.00"), picked(b)});
    const qint64 cheques = rows("cekhar");
    int failures = 0;
    // Each round arms the next row write to fail, first the 1st, then the 2nd and so on, until a
    // save needs fewer writes than `n` and succeeds. So no write is left untried, and the loop
    // needs no knowledge of how many there are.
    for (int n = 1;; ++n) {
        company->db->failRowWrite(n);
        boxes.clear();
        const PostingOutcome out = save("1", f);
        // Disarmed before anything is checked, so the failure can hit only the save itself.
        company->db->failRowWrite(0);
        if (out == PostingOutcome::Done)
            break;
        ++failures;
        // A write that breaks down gives `Failed`, as opposed to `Refused` for a posting turned
        // away by a rule. Either way the tables must be as they were, including the writes that
        // succeeded before the n-th.
        ASSERT_EQ(out, PostingOutcome::Failed) << n;
        EXPECT_EQ(rows("cekcik"), 0) << n;
        EXPECT_EQ(rows("carihar"), 0) << n;
        EXPECT_EQ(rows("cekhar"), cheques) << n;
        EXPECT_DOUBLE_EQ(card("S", "brc"), 1000) << n;
        EXPECT_EQ(state(a), "C") << n;
        EXPECT_EQ(chequeRow(a)->text("bno1"), "") << n;
    }
    EXPECT_GE(failures, 6); // header, card, three cheques, movement, balances

    // The same for the cancel, starting from the bordro the last round above saved. While it
    // fails, the card must keep its 1350, from 1000 + 100 + 50 + 200; only the round without a
    // failure brings it back to 1000.
    for (int n = 1;; ++n) {
        company->db->failRowWrite(n);
        const PostingOutcome out = cancel("1", "60030");
        company->db->failRowWrite(0);
        if (out == PostingOutcome::Done)
            break;
        ASSERT_EQ(out, PostingOutcome::Failed) << n;
        EXPECT_EQ(rows("cekcik"), 1) << n;
        EXPECT_EQ(movements("CC").size(), 1u) << n;
        EXPECT_EQ(state(a), "C") << n;
        EXPECT_DOUBLE_EQ(card("S", "brc"), 1350) << n;
    }
    EXPECT_DOUBLE_EQ(card("S", "brc"), 1000);
}

TEST_F(ChequeOutPosting, ReturningPickedChequesTouchesOnlyThoseStillPicked)
{
    // A cheque counts as still picked when its state is "C" and its `bno1` is empty. The three
    // differ in just that: one fits, one has bounced meanwhile, and one got a bordro number from a
    // save.
    const qint64 picked1 = cheque("A1", "C", 100), bounced = cheque("B1", "K", 100), saved = cheque("S1", "C", 100);
    auto rs = chequeRow(saved);
    rs->edit();
    rs->setValue("bno1", "60001");
    rs->update();
    returnToPortfolio(*company->db, "1", {picked1, bounced, saved, 999});
    EXPECT_EQ(state(picked1), "P");
    EXPECT_EQ(state(bounced), "K");
    EXPECT_EQ(state(saved), "C");
}

// ---- clearing collection and bounced cheques ------------------------------------------------

TEST_F(ChequeOutPosting, ClearingCollectionOfAChequeAtTheBank)
{
    const qint64 ref = cheque("T1", "B", 1234.5, "31.03.2017", "BANKA");
    // The number is passed with blanks around it, which the lookup has to strip.
    const ChequeLookup l = lookupClearingCheque(*company->db, ClearingMode::Collection, " T1 ");
    ASSERT_TRUE(l.cheque && l.accepted);
    EXPECT_EQ(clearingAmountText(l.cheque->amount), "1,234.5");
    EXPECT_EQ(chequeStateText(l.cheque->dur), "Takasa Verilmiş");
    ASSERT_EQ(postClearing(*company->db, ClearingMode::Collection, *l.cheque, "05.04.2017", boxes), PostingOutcome::Done);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(state(ref), "T");
    // Now the bank's card is debited: 1000 + 1234.5 = 2234.5. The bank is found through the
    // cheque's `ckod1`, here "BANKA".
    EXPECT_DOUBLE_EQ(card("BANKA", "brc"), 2234.5);
    EXPECT_DOUBLE_EQ(card("BANKA", "bak"), 2234.5);
    const auto ct = movements("CT");
    ASSERT_EQ(ct.size(), 1u);
    EXPECT_EQ(ct[0].eno, "Tahsil Çek");
    EXPECT_EQ(ct[0].ckod, "BANKA");
    EXPECT_EQ(ct[0].ack, "T1 Nolu Çek Tahsil");
    EXPECT_DOUBLE_EQ(ct[0].brc, 1234.5);
    EXPECT_DOUBLE_EQ(ct[0].alc, 0);
}

TEST_F(ChequeOutPosting, BouncedChequeEndorsedToASupplierAndOneAtTheBank)
{
    const qint64 endorsed = cheque("K1", "C", 300, "31.03.2017", "S");
    const auto l = lookupClearingCheque(*company->db, ClearingMode::Bounced, "K1");
    ASSERT_TRUE(l.accepted);
    ASSERT_EQ(postClearing(*company->db, ClearingMode::Bounced, *l.cheque, "05.04.2017", boxes), PostingOutcome::Done);
    EXPECT_EQ(state(endorsed), "K");
    // A bounced cheque is owed again by its giver, so "C" is debited: 1000 + 300. The supplier who
    // had received it gets his claim back, so "S" is credited: 1000 - 300 leaves a balance of 700.
    EXPECT_DOUBLE_EQ(card("C", "brc"), 1300);
    EXPECT_DOUBLE_EQ(card("C", "bak"), 1300);
    EXPECT_DOUBLE_EQ(card("S", "alc"), 300);
    EXPECT_DOUBLE_EQ(card("S", "bak"), 700);
    auto kc = movements("KC");
    ASSERT_EQ(kc.size(), 2u);
    EXPECT_EQ(kc[0].ckod, "C");
    EXPECT_DOUBLE_EQ(kc[0].brc, 300);
    EXPECT_DOUBLE_EQ(kc[0].alc, 0);
    EXPECT_EQ(kc[1].ckod, "S");
    EXPECT_DOUBLE_EQ(kc[1].brc, 0);
    EXPECT_DOUBLE_EQ(kc[1].alc, 300);
    // The giver's side is written first and the supplier's right after it, with neighbouring refs
    // and the same text, so both can be recognised as one posting.
    EXPECT_EQ(kc[1].ref, kc[0].ref + 1);
    EXPECT_EQ(kc[0].ack, "K1 Nolu Karş.Çek");
    EXPECT_EQ(kc[1].ack, kc[0].ack);
    EXPECT_EQ(kc[0].eno, "Karş.Çek");

    // At the bank, and in the portfolio: the giver alone.
    cheque("K2", "B", 50, "31.03.2017", "BANKA");
    cheque("K3", "P", 20);
    for (const char *number : {"K2", "K3"}) {
        const auto c = lookupClearingCheque(*company->db, ClearingMode::Bounced, number);
        ASSERT_TRUE(c.accepted) << number;
        ASSERT_EQ(postClearing(*company->db, ClearingMode::Bounced, *c.cheque, "05.04.2017", boxes), PostingOutcome::Done);
    }
    kc = movements("KC");
    ASSERT_EQ(kc.size(), 4u);
    EXPECT_EQ(kc[2].ckod, "C");
    EXPECT_EQ(kc[3].ckod, "C");
    EXPECT_DOUBLE_EQ(card("BANKA", "alc"), 0);
    // Adds up all three cheques: 1000 + 300 + 50 + 20. The bank gets no credit, as it was not
    // debited when the cheque was handed in.
    EXPECT_DOUBLE_EQ(card("C", "brc"), 1370);
}

TEST_F(ChequeOutPosting, EachStateTheModeRefusesHasItsMessage)
{
    struct Case
    {
        ClearingMode mode;
        const char *dur;
        bool accepted;
        const char *message; // "" for a silent refusal
    } cases[] = {
        {ClearingMode::Collection, "B", true, ""},
        {ClearingMode::Collection, "K", false, "Ç e k  <Karşılıksız>   K a y d ı   Y a p ı l m ı ş.\nB u   Ç e k e   İ ş l e m   Y a p a m a z s ı n ı z."},
        {ClearingMode::Collection, "T", false, "B u   Ç e k   D a h a   Ö n c e   <Tahsil>  E d i l m i ş."},
        {ClearingMode::Collection, "C", false, "Ç e k  <Ciro Edilmiş>  K a y d ı   Y a p ı l m ı ş.\nB u   Ç e k e   İ ş l e m   Y a p a m a z s ı n ı z."},
        {ClearingMode::Collection, "P", false, "B u   Ç e k  <Portföyde>  O l d u ğ u   İ ç i n   KASA İŞLEMLERİNDEN   T a h s i l   E d i l e b i l i r."},
        {ClearingMode::Collection, "X", false, ""},
        {ClearingMode::Bounced, "P", true, ""},
        {ClearingMode::Bounced, "C", true, ""},
        {ClearingMode::Bounced, "B", true, ""},
        {ClearingMode::Bounced, "K", false, "B u   Ç e k e   <KARŞILIKSIZ>  K a y d ı   Y a p ı l m ı ş."},
        {ClearingMode::Bounced, "T", false, "B u   Ç e k e  <Tahsil Edilmiş>  K a y d ı   Y a p ı l m ı ş.\nB u   Ç e k e    İ ş l e m    Y a p a m a z s ı n ı z."},
        {ClearingMode::Bounced, "X", false, ""},
    };
    // A single cheque is moved through the states, so the cases differ in `dur` and mode alone.
    // The lookup returns the cheque even when it refuses it, which lets a window show the cheque
    // beside the message.
    const qint64 ref = cheque("D1", "P", 10);
    for (const Case &c : cases) {
        setState(ref, c.dur);
        const ChequeLookup l = lookupClearingCheque(*company->db, c.mode, "D1");
        ASSERT_TRUE(l.cheque) << c.dur;
        EXPECT_EQ(l.accepted, c.accepted) << int(c.mode) << c.dur;
        EXPECT_EQ(l.refusal, QString::fromUtf8(c.message)) << int(c.mode) << c.dur;
    }
    EXPECT_FALSE(lookupClearingCheque(*company->db, ClearingMode::Bounced, "YOK").cheque);
    // The two texts differ in the blanks before the last word, four for a collection and three for
    // a bounced cheque, so one shared text would fail here.
    EXPECT_TRUE(chequeNotFoundMessage(ClearingMode::Collection).endsWith("t u ş u n u    k u l l a n a b i l i r s i n i z."));
    EXPECT_TRUE(chequeNotFoundMessage(ClearingMode::Bounced).endsWith("t u ş u n u   k u l l a n a b i l i r s i n i z."));
}

TEST_F(ChequeOutPosting, AChequeChangedBetweenLookupAndPostingIsRefused)
{
    const qint64 ref = cheque("Z1", "B", 100, "31.03.2017", "BANKA");
    const auto l = lookupClearingCheque(*company->db, ClearingMode::Collection, "Z1");
    ASSERT_TRUE(l.accepted);
    const qint64 writes = company->db->rowWrites();
    // `l.cheque` still says "B" while the row says "K", then is gone altogether. Posting must
    // compare with the row as it is now, or the bank would be debited for a cheque that bounced.
    setState(ref, "K");
    EXPECT_EQ(postClearing(*company->db, ClearingMode::Collection, *l.cheque, "05.04.2017", boxes), PostingOutcome::Refused);
    chequeRow(ref)->deleteRow();
    EXPECT_EQ(postClearing(*company->db, ClearingMode::Collection, *l.cheque, "05.04.2017", boxes), PostingOutcome::Refused);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith("Z1 Numaralı Çek Başka Bir İşlem Görmüş"));
    EXPECT_EQ(company->db->rowWrites(), writes + 2); // only the test's own two writes
    EXPECT_TRUE(movements("CT").empty());

    // A date that is not valid is refused too.
    cheque("Z2", "B", 100, "31.03.2017", "BANKA");
    const auto l2 = lookupClearingCheque(*company->db, ClearingMode::Collection, "Z2");
    // "05.04" has no year. The cheque itself is in order, so the date alone must stop the posting.
    EXPECT_EQ(postClearing(*company->db, ClearingMode::Collection, *l2.cheque, "05.04", boxes), PostingOutcome::Refused);
    EXPECT_TRUE(movements("CT").empty());
}

TEST_F(ChequeOutPosting, BouncedOwnChequeNotesTheMissingGiverAndAFailureLeavesNothing)
{
    const qint64 ownRef = cheque("O1", "C", 80, "31.03.2017", "S");
    auto rs = chequeRow(ownRef);
    rs->edit();
    // Turns the row into an own cheque: type "B" and no giver in `ckod`. There is then no card to
    // debit, and this must be reported without stopping the rest.
    rs->setValue("ckod", "");
    rs->setValue("tip", "B");
    rs->update();
    const auto l = lookupClearingCheque(*company->db, ClearingMode::Bounced, "O1");
    ASSERT_TRUE(l.accepted);
    for (int n = 1;; ++n) {
        company->db->failRowWrite(n);
        // Emptied in each round, so that the boxes checked at the end come from the successful
        // posting only and not from failed attempts before it.
        boxes.clear();
        const PostingOutcome out = postClearing(*company->db, ClearingMode::Bounced, *l.cheque, "05.04.2017", boxes);
        company->db->failRowWrite(0);
        if (out == PostingOutcome::Done)
            break;
        ASSERT_EQ(out, PostingOutcome::Failed) << n;
        EXPECT_EQ(state(ownRef), "C") << n;
        EXPECT_TRUE(movements("KC").empty()) << n;
        EXPECT_DOUBLE_EQ(card("S", "alc"), 0) << n;
    }
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes().first().text, clearingCardMissingMessage());
    EXPECT_EQ(boxes.boxes().first().title, kProgramName);
    // The giver's movement is written although there is no card for it, beside the credit for "S",
    // so there are two as with any endorsed cheque.
    EXPECT_EQ(movements("KC").size(), 2u);
    EXPECT_EQ(state(ownRef), "K");
}

} // namespace
