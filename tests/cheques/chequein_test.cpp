/*
 * Exercises the cheque-in bordro from its grid arithmetic to its postings in a temporary company.
 * The first tests work in memory: filled rows go through bordroTotals for count, average days, due
 * date and sum, and removeRow shifts the grid. The posting tests build a form, save it against a
 * lookup of what is stored under its number, then read back the bordro, its cheques, the
 * customer's card and the account movements. Re-saving and cancelling must undo the earlier
 * credit, and a refused or failed save must leave the tables as they were. The message boxes
 * recorded in the shared `boxes` show what the user was told.
 */
#include "cheques/chequein.h"

#include "common/badfigures.h"
#include "common/cardgone.h"
#include "common/postingrows.h"
#include "common/rolledback.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "common/tempcompany.h"
#include "chequerows.h"

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// Builds one filled grid row with a fixed drawer and bank. Amounts and dates stay text, as a form
// holds them. The default number "A1" means several rows of a bordro may carry the same cheque
// number, which the save accepts. The first argument is read as UTF-8, number, due date and amount
// as Latin-1, so keep those three to plain characters.
ChequeLine line(const char *d, const char *due, const char *amount, const char *number = "A1")
{
    ChequeLine l;
    l[ColD] = QString::fromUtf8(d);
    l[ColDrawer] = QStringLiteral("Asıl");
    l[ColBank] = QStringLiteral("Banka");
    l[ColNumber] = QString::fromLatin1(number);
    l[ColDue] = QString::fromLatin1(due);
    l[ColAmount] = QString::fromLatin1(amount);
    return l;
}

// Each cheque's days from the bordro date are weighted by its amount. In the first case 11.03 is
// 10 days and 21.03 is 20 days after 01.03, so (10 × 100 + 20 × 300) / 400 = 17.5, shown as 17,
// and 01.03 plus 17 days gives 18.03.
TEST(BordroTotals, WeightedAverageOverFilledRows)
{
    // The expected values follow the field order count, days, due date, total. Rounding goes
    // towards the lower number on both sides of zero: 17.5 gives 17, while -2 and -3 days with
    // equal amounts average -2.5 and give -3, hence 26.02. With amounts of 0 there is no weight to
    // divide by, so days are "0" and the due date is empty. An empty grid leaves all four texts
    // empty, not "0".
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, ChequeLine>> rows;
        BordroTotals expected;
    } cases[] = {
        {"example", {{0, line("A", "11.03.2017", "100.00")}, {3, line("C", "21.03.2017", "300.00")}},
         {"2", "17", "18.03.2017", "400.00"}},
        {"minus 2.5 rounds down", {{1, line("A", "27.02.2017", "100.00")}, {2, line("A", "26.02.2017", "100.00")}},
         {"2", "-3", "26.02.2017", "200.00"}},
        {"over 999 days", {{0, line("A", "17.07.2019", "1,000.00")}}, {"1", "868", "17.07.2019", "1,000.00"}},
        {"all amounts 0", {{0, line("A", "11.03.2017", "0.00")}, {4, line("A", "11.04.2017", "")}},
         {"2", "0", "", "0.00"}},
        {"no rows", {}, {}},
    };
    for (const Case &c : cases) {
        BordroGrid grid;
        // The row index is part of the case: gaps between filled rows must not change the count or
        // the average.
        for (const auto &[row, l] : c.rows)
            grid[row] = l;
        const BordroTotals t = bordroTotals(QStringLiteral("01.03.2017"), grid);
        EXPECT_EQ(t.count, c.expected.count) << c.name;
        EXPECT_EQ(t.days, c.expected.days) << c.name;
        EXPECT_EQ(t.dueDate, c.expected.dueDate) << c.name;
        EXPECT_EQ(t.total, c.expected.total) << c.name;
    }
}

// Without a bordro date there is nothing to measure the days from, so days fall back to "0" and
// the due date stays empty, although the cheque has a valid due date and an amount. Count and
// total do not depend on the date.
TEST(BordroTotals, WithoutAValidDateCountsAndAddsOnly)
{
    BordroGrid grid;
    grid[0] = line("A", "11.03.2017", "100.00");
    const BordroTotals t = bordroTotals(QString(), grid);
    EXPECT_EQ(t.count, "1");
    EXPECT_EQ(t.days, "0");
    EXPECT_EQ(t.dueDate, "");
    EXPECT_EQ(t.total, "100.00");
}

TEST(BordroGridRows, DeleteMovesTheRowsBelowUp)
{
    BordroGrid grid;
    // The text from QByteArray::number lives until the end of the statement, long enough because
    // line() copies it into a QString. Rows 0 to 3 get the numbers "0" to "3", so each can be
    // recognised after the move.
    for (int r = 0; r < 4; ++r)
        grid[r] = line("A", "11.03.2017", "1.00", QByteArray::number(r).constData());
    // A row far below, after a long gap, shows that the move runs to row 49 and does not stop at
    // the first empty row: "L" must arrive in row 48 and leave row 49 empty.
    grid[49] = line("A", "11.03.2017", "1.00", "L");
    removeRow(grid, 1);
    EXPECT_EQ(grid[1][ColNumber], "2");
    EXPECT_EQ(grid[2][ColNumber], "3");
    EXPECT_FALSE(grid[3].filled());
    EXPECT_EQ(grid[48][ColNumber], "L");
    EXPECT_FALSE(grid[49].filled());
}

// One company for the suite: customers "C" and "D"; every test runs in a transaction that it
// rolls back, the postings' own transactions nested in it.
class ChequeInPosting : public test::RolledBackTest
{
protected:
    // Runs once before the first test's transaction, so both customers, each with a balance of
    // 1000, outlast the rollbacks and every test starts from the same cards.
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addCustomers(*company->db, {"C", "D"}, 1000.0);
    }

    // Makes a form dated 01.03.2017, the day from which the average days in these tests are
    // counted. The name is built from the code exactly as typed, lower case included.
    static ChequeInForm form(const QString &number, const QString &customer, std::vector<std::pair<int, ChequeLine>> rows)
    {
        ChequeInForm f;
        f.number = number;
        f.date = QStringLiteral("01.03.2017");
        f.customer = customer;
        f.customerName = QStringLiteral("Müşteri ") + customer;
        for (const auto &[row, l] : rows)
            f.grid[row] = l;
        // Computed last, since it needs both the date and the filled grid. A test that alters the
        // grid or the total afterwards leaves the two out of step, which some refusal tests do on
        // purpose.
        f.totals = bordroTotals(f.date, f.grid);
        return f;
    }
    // Looks the number up immediately before saving, so a stored number is treated as a change and
    // an unknown one as new. Tests that need a stale or mismatched lookup call saveChequeInBordro
    // directly instead.
    PostingOutcome save(const ChequeInForm &f)
    {
        return saveChequeInBordro(*company->db, f, BordroLookup::of(f.number, loadChequeInBordro(*company->db, f.number)), boxes);
    }
    // Reads one figure of a customer's card through the `kod` index. The result of the seek is not
    // checked, so the code must be that of an existing card.
    static double card(const QString &code, const char *field)
    {
        auto rs = company->table("cari");
        rs->setIndex("kod");
        rs->seek("=", code);
        return rs->number(field);
    }
    // Collects the movements of one document number in `ref` order, which lets tests tell an older
    // movement from one written later. Only the fields copied here are filled; the date and
    // document number of the returned items stay at their defaults.
    static std::vector<AccountMovement> movements(const QString &eno)
    {
        std::vector<AccountMovement> out;
        auto rs = company->db->openQuery(Query("carihar").orderBy("ref"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->text("eno") == eno) {
                AccountMovement m;
                m.ref = rs->value("ref").toInt();
                m.ckod = rs->text("ckod");
                m.tip = rs->text("tip");
                m.ack = rs->text("ack");
                m.brc = rs->number("brc");
                m.alc = rs->number("alc");
                out.push_back(m);
            }
        }
        return out;
    }
    // Counts the whole table, not one bordro. The exact counts expected by the tests rely on each
    // test's rollback leaving no rows behind.
    static qint64 rows(const char *table)
    {
        return company->table(QString::fromLatin1(table))->recordCount();
    }
    // Returns the running balance stored on the movement itself, as distinct from the balance on
    // the card.
    static double movementBalance(qint64 ref)
    {
        auto rs = company->table("carihar");
        rs->setIndex("ref");
        rs->seek("=", ref);
        return rs->number("bak");
    }
    // Posts a debit that belongs to no bordro, so a test can place movements before and after the
    // bordro's date and see the running balances change. Returns its reference for
    // movementBalance.
    static qint64 manualMovement(const QString &code, const char *date, double brc)
    {
        CardPosting p(*company->db);
        AccountMovement m;
        m.eno = QStringLiteral("E1");
        m.tip = QStringLiteral("BA");
        m.ckod = code;
        m.tar = dateSerial(dateFromText(QString::fromLatin1(date)));
        m.brc = brc;
        m.alc = 0.0;
        const qint64 ref = p.addAccountMovement(m);
        p.finish();
        return ref;
    }
};

TEST_F(ChequeInPosting, ProposalTakesTheNumericallyHighestNumber)
{
    const ChequeBordroInfo &in = *chequeBordro("cekbor");
    // With no bordro stored, the proposal starts at 50001.
    EXPECT_EQ(proposeBordroNumber(*company->db, in), "50001");
    auto heads = company->table("cekbor");
    // Compared as text, "99999" comes after "100000" and the proposal would be 100000, a number
    // already taken. Compared as numbers the highest is 100000, so 100001 follows.
    for (const char *bno : {"99999", "100000"}) {
        heads->addNew();
        heads->setValue("bno", bno);
        heads->setValue("ogun", "0");
        heads->update();
    }
    EXPECT_EQ(proposeBordroNumber(*company->db, in), "100001");
}

TEST_F(ChequeInPosting, NewBordroCreditsTheCustomerAndWritesEverything)
{
    // The customer and the first row's code are in lower case, and grid row 1 is left empty; the
    // checks below depend on both.
    ChequeInForm f = form("50001", "c", {{0, line("a", "11.03.2017", "100.00")}, {2, line("C", "21.03.2017", "300.00")}});
    ASSERT_EQ(save(f), PostingOutcome::Done);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 400);
    // The opening balance of 1000 less the credit of 400.
    EXPECT_DOUBLE_EQ(card("C", "bak"), 600);

    auto loaded = loadChequeInBordro(*company->db, "50001");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->customer, "C");
    // The form carried "Müşteri c", so the name loaded is not simply the text that was typed.
    EXPECT_EQ(loaded->customerName, "Müşteri C");
    EXPECT_EQ(loaded->totals.count, "2");
    EXPECT_EQ(loaded->totals.days, "17");
    EXPECT_EQ(loaded->totals.dueDate, "18.03.2017");
    EXPECT_FALSE(loaded->locked);
    EXPECT_EQ(loaded->grid[0][ColD], "A"); // stored in capitals
    // Loading closes the gap: the cheque saved from row 2 comes back in row 1.
    EXPECT_EQ(loaded->grid[1][ColAmount], "300.00");

    auto cheques = company->db->openQuery(Query("cekhar").orderBy("ref"));
    cheques->moveFirst();
    EXPECT_EQ(cheques->value("ref").toInt(), 1);
    EXPECT_EQ(cheques->text("dur"), "P");
    EXPECT_EQ(cheques->text("tip"), "M");
    EXPECT_EQ(cheques->text("bno1"), "");
    EXPECT_TRUE(cheques->value("tar1").isNull());
    cheques->moveNext();
    // References keep the gap that loading closes: the cheques of rows 0 and 2 get 1 and 3.
    EXPECT_EQ(cheques->value("ref").toInt(), 3);

    auto heads = company->table("cekbor");
    heads->moveFirst();
    EXPECT_EQ(heads->text("tip"), "M");
    EXPECT_EQ(heads->value("csay").toInt(), 2);

    // The bordro's movement is found by its number with "M" in front. One movement carries the
    // whole 400 on the credit side, not one for each cheque.
    const auto m = movements("M50001");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].tip, "CG");
    EXPECT_EQ(m[0].ack, "Çek Girişi");
    EXPECT_DOUBLE_EQ(*m[0].alc, 400);
    EXPECT_DOUBLE_EQ(*m[0].brc, 0);
}

// A received bordro of cheques already overdue (-254 days) loaded again showed "254", the 3
// characters `ogun` keeps; it shows -254 again, and a re-save stores "254" as before.
TEST_F(ChequeInPosting, ABordroOfOverdueChequesLoadsWithTheAverageDaysItWasSavedWith)
{
    // Counted from 01.03.2017 the cheques are 264 and 244 days overdue. With equal amounts the
    // average is -254, which leads back to 20.06.2016.
    ChequeInForm f = form("50002", "C", {{0, line("A", "10.06.2016", "100.00")}, {1, line("A", "30.06.2016", "100.00")}});
    ASSERT_EQ(f.totals.days, "-254");
    ASSERT_EQ(save(f), PostingOutcome::Done);
    auto loaded = loadChequeInBordro(*company->db, "50002");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->totals.days, "-254");
    EXPECT_EQ(loaded->totals.dueDate, "20.06.2016");

    // The loaded totals are carried over as they are, not computed again, so the second save works
    // on exactly what loading gave. A lost sign would therefore show up here.
    ChequeInForm again = form("50002", "C", {});
    again.grid = loaded->grid;
    again.totals = loaded->totals;
    ASSERT_EQ(save(again), PostingOutcome::Done);
    auto heads = company->table("cekbor");
    heads->setIndex("bno");
    heads->seek("=", "50002");
    EXPECT_EQ(heads->text("ogun"), "254");
    EXPECT_EQ(loadChequeInBordro(*company->db, "50002")->totals.days, "-254");
}

TEST_F(ChequeInPosting, ChangingTheTotalKeepsOneMovement)
{
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2017", "400.00")}})), PostingOutcome::Done);
    // A movement of another kind with the same document number stays.
    {
        CardPosting p(*company->db);
        AccountMovement other;
        other.eno = "M50001";
        other.tip = "CC";
        other.ckod = "D";
        other.brc = 1.0;
        p.addAccountMovement(other);
        p.finish();
    }
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2017", "200.00")}, {1, line("A", "12.03.2017", "300.00")}})),
              PostingOutcome::Done);
    // The earlier 400 is taken back before the new 500 is credited; adding without that would give
    // 900.
    EXPECT_DOUBLE_EQ(card("C", "alc"), 500);
    const auto m = movements("M50001");
    ASSERT_EQ(m.size(), 2u);
    // The first save's movement was older than the "CC" one, yet "CG" now comes second in `ref`
    // order: a re-save replaces its movement with a new one instead of editing it in place.
    EXPECT_EQ(m[0].tip, "CC");
    EXPECT_EQ(m[1].tip, "CG");
    EXPECT_DOUBLE_EQ(*m[1].alc, 500);
    // The one cheque of the first save is replaced too; keeping it would make three rows.
    EXPECT_EQ(rows("cekhar"), 2);
}

TEST_F(ChequeInPosting, ChangingTheCustomerMovesTheCreditAndRecomputesBothAccounts)
{
    manualMovement("C", "01.01.2017", 200);
    const qint64 later = manualMovement("C", "01.04.2017", 50);
    manualMovement("D", "01.01.2017", 1000);
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2017", "400.00")}})), PostingOutcome::Done);
    // In date order: 200 debit in January, 400 credit on 01.03, 50 debit in April, so 200 - 400 +
    // 50 = -150. A credit dated in between must carry through to the later movement.
    EXPECT_DOUBLE_EQ(movementBalance(later), -150);

    ASSERT_EQ(save(form("50001", "D", {{0, line("A", "11.03.2017", "500.00")}})), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 0);
    EXPECT_DOUBLE_EQ(card("D", "alc"), 500);
    // With the credit gone from C the April movement is back to 200 + 50 = 250, so the account the
    // bordro left is recomputed as well as the one it moved to.
    EXPECT_DOUBLE_EQ(movementBalance(later), 250);
    const auto m = movements("M50001");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].ckod, "D");
    // D's January debit of 1000 less the 500 credited now.
    EXPECT_DOUBLE_EQ(movementBalance(m[0].ref), 500);
}

TEST_F(ChequeInPosting, CancelLeavesTheCardsAsBefore)
{
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2017", "400.00")}})), PostingOutcome::Done);
    const BordroLookup lookup = BordroLookup::of("50001", loadChequeInBordro(*company->db, "50001"));
    ASSERT_EQ(cancelChequeInBordro(*company->db, lookup, boxes), PostingOutcome::Done);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 0);
    EXPECT_DOUBLE_EQ(card("C", "bak"), 1000);
    EXPECT_TRUE(movements("M50001").empty());
    EXPECT_EQ(rows("cekhar"), 0);
    EXPECT_EQ(rows("cekbor"), 0);
    // A lookup that found no bordro gives Incomplete, not Refused: there is nothing to cancel.
    EXPECT_EQ(cancelChequeInBordro(*company->db, BordroLookup::of("50001", std::nullopt), boxes),
              PostingOutcome::Incomplete);
}

TEST_F(ChequeInPosting, NewBordroAfterAnotherWasLoadedLeavesThatOne)
{
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2017", "400.00")}})), PostingOutcome::Done);
    // Loading one bordro must not tie the next save to it: saving 50002 adds a second movement and
    // cheque, and the card holds 400 + 100.
    ASSERT_TRUE(loadChequeInBordro(*company->db, "50001"));
    ASSERT_EQ(save(form("50002", "C", {{0, line("A", "11.03.2017", "100.00", "B2")}})), PostingOutcome::Done);
    EXPECT_EQ(movements("M50001").size(), 1u);
    EXPECT_EQ(movements("M50002").size(), 1u);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 500);
    EXPECT_EQ(rows("cekhar"), 2);
}

// Two cheques of the largest amount made a bordro of 1,999,999,999,999.98, which was saved and
// posted: the save refuses the total, naming it, and writes nothing.
TEST_F(ChequeInPosting, ABordroTotalPastTheLargestAmountWasSaved)
{
    const double credit = card("C", "alc");
    const qint64 writes = company->db->rowWrites();
    // Each amount is the largest allowed and passes by itself; their sum alone goes over the
    // limit.
    const ChequeInForm f = form("50040", "C", {{0, line("A", "11.03.2017", "999,999,999,999.99", "B1")},
                                               {1, line("A", "11.03.2017", "999,999,999,999.99", "B2")}});
    ASSERT_EQ(f.totals.total, "1,999,999,999,999.98");
    EXPECT_EQ(save(f), PostingOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "U Y A R I -> Genel Toplam Çok Büyük: 1,999,999,999,999.98\n\n"
                                 "En Büyük Tutar 999,999,999,999.99 Olabilir.");
    EXPECT_EQ(company->db->rowWrites(), writes);
    EXPECT_EQ(rows("cekhar"), 0);
    EXPECT_TRUE(movements("M50040").empty());
    EXPECT_EQ(card("C", "alc"), credit);
}

TEST_F(ChequeInPosting, RefusalsWriteNothing)
{
    const ChequeInForm f = form("50001", "C", {{0, line("A", "11.03.2017", "400.00")}});
    // A number saved meanwhile by another workstation, after this one looked it up as new.
    const BordroLookup asNew = BordroLookup::of("50001", std::nullopt);
    ASSERT_EQ(save(f), PostingOutcome::Done);
    // The same form that was just saved is refused because its lookup still says the number is
    // free. Accepting it would credit the 400 twice or overwrite the other workstation's bordro.
    EXPECT_EQ(saveChequeInBordro(*company->db, f, asNew, boxes), PostingOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains("Başka Bir Kayıtta Kullanılmış"));
    EXPECT_DOUBLE_EQ(card("C", "alc"), 400);
    EXPECT_EQ(rows("cekhar"), 1);

    // The lookup of another number, and a bordro without cheques.
    EXPECT_EQ(saveChequeInBordro(*company->db, form("50002", "C", {{0, line("A", "11.03.2017", "1.00")}}), asNew, boxes),
              PostingOutcome::Refused);
    EXPECT_EQ(save(form("50003", "C", {})), PostingOutcome::Incomplete);
    // A bordro whose cheque left the portfolio.
    auto cheques = company->table("cekhar");
    // This is the bordro's one cheque, moved from "P" to another status. From then on the bordro
    // loads as locked, and both saving and cancelling are refused even with a fresh lookup.
    cheques->moveFirst();
    cheques->edit();
    cheques->setValue("dur", "C");
    cheques->update();
    EXPECT_TRUE(loadChequeInBordro(*company->db, "50001")->locked);
    EXPECT_EQ(save(f), PostingOutcome::Refused);
    EXPECT_EQ(cancelChequeInBordro(*company->db, BordroLookup::of("50001", loadChequeInBordro(*company->db, "50001")), boxes),
              PostingOutcome::Refused);
    EXPECT_EQ(rows("cekbor"), 1);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 400);
}

// A bordro for "YOK999", a code that is no account, said "Cari Karta Güncelleme Yapılamıyor" and
// then was saved: the bordro, its cheque and a credit movement were written for an account that
// does not exist. The save refuses it naming the code before it writes anything.
TEST_F(ChequeInPosting, ABordroForACodeThatIsNoAccountWasSaved)
{
    const QStringList tables = {"cekbor", "cekhar", "cari", "carihar"};
    // Comparing dumps of all four tables also catches a changed value, which row counts would
    // miss.
    const QString before = test::dumpTables(*company->db, tables);
    EXPECT_EQ(save(form("50060", "YOK999", {{0, line("A", "11.03.2017", "100.00")}})), PostingOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1) << "no notice before the refusal";
    EXPECT_EQ(boxes.last().text, test::accountGoneRefusal("YOK999"));
    EXPECT_EQ(test::dumpTables(*company->db, tables), before);
}

// A cheque amount "100.005" left by a click in its box was stored with the total as typed and
// credited to the customer. The save refuses a third decimal in a cheque's amount, naming the
// row, or in the total, with the money box's word, nothing written.
TEST_F(ChequeInPosting, AChequeAmountWithAThirdDecimalWasStoredAndCredited)
{
    // Rows are named counting from 1 and including empty ones, so grid row 2 is "3. Satır".
    // "1.500" is refused although its third decimal is 0. In the last case the total is
    // overwritten after form() computed it, leaving a valid row under an unreadable total.
    const struct
    {
        const char *name;
        ChequeInForm f;
        QString refusal;
    } cases[] = {
        {"the first cheque", form("50070", "C", {{0, line("A", "11.03.2017", "100.005")}}),
         "1. Satır:\n\n" + amountUnreadableMessage("100.005")},
        {"a later cheque", form("50070", "C", {{0, line("A", "11.03.2017", "50.00")}, {2, line("A", "11.03.2017", "1.500", "B3")}}),
         "3. Satır:\n\n" + amountUnreadableMessage("1.500")},
        {"the total", [] {
             ChequeInForm f = form("50070", "C", {{0, line("A", "11.03.2017", "100.00")}});
             f.totals.total = "100.005";
             return f;
         }(),
         amountUnreadableMessage("100.005")},
    };
    // One dump serves all cases, and they can share a bordro number, because a refused save leaves
    // nothing behind for the next one.
    const QString before = test::dumpCompany(*company->db);
    for (const auto &c : cases) {
        boxes.clear();
        EXPECT_EQ(save(c.f), PostingOutcome::Refused) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name;
        EXPECT_EQ(boxes.last().text, c.refusal) << c.name;
        EXPECT_EQ(test::dumpCompany(*company->db), before) << c.name;
    }
}

// A cheque amount of "NaN" or "inf" was stored as a cheque of 0.00, and "12.5.0" as 12.50. Every
// amount the money box would not take, in a cheque's row or in the total, is refused with its
// word, naming the row, every table as it was.
TEST_F(ChequeInPosting, ASaveTookAFigureItsBoxRefuses)
{
    test::BadFigureTally tally("the cheque-in bordro save", *company->db);
    std::vector<QString> amounts{"12.345", "-5"};
    for (const char *t : test::kNoOneFigure)
        amounts.push_back(QString::fromLatin1(t));
    for (const QString &amount : amounts)
        for (bool inTheTotal : {false, true}) {
            // The totals come from two good rows and stay 150.00 when the second row's amount is
            // replaced, so each pass has one bad figure and the refusal can be traced to either
            // the row or the total.
            ChequeInForm f = form("50080", "C", {{0, line("A", "11.03.2017", "100.00")}, {1, line("A", "11.03.2017", "50.00", "B2")}});
            if (inTheTotal)
                f.totals.total = amount;
            else
                f.grid[1][ColAmount] = amount;
            const std::string name = amount.toStdString() + (inTheTotal ? " total" : " row");
            boxes.clear();
            EXPECT_EQ(save(f), PostingOutcome::Refused) << name;
            ASSERT_EQ(boxes.count(), 1) << name;
            // A total past the largest is named as the total it would be; any other with the money box's word.
            const std::optional<QString> tooLarge = totalTooLarge("Genel Toplam", readAmount(amount));
            const QString word = !inTheTotal ? QStringLiteral("2. Satır:\n\n") + *figureRefusal(amount, FigureBox::Money)
                                 : tooLarge  ? *tooLarge
                                             : *figureRefusal(amount, FigureBox::Money);
            EXPECT_EQ(boxes.last().text, word) << name;
            EXPECT_TRUE(tally.count(!boxes.last().text.isEmpty())) << name;
        }
}

TEST_F(ChequeInPosting, FailureMidSaveLeavesNothing)
{
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2017", "400.00")}})), PostingOutcome::Done);
    // The movement file refuses the movement: everything before it must be rolled back.
    company->db->exec("CREATE TEMP TRIGGER refuse_cg BEFORE INSERT ON carihar "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger stops inserts into `carihar`, and a re-save inserts its movement anew, so the
    // failure comes partway through the change from C to D.
    const auto outcome = save(form("50001", "D", {{0, line("A", "11.03.2017", "900.00")}, {1, line("A", "11.03.2017", "1.00")}}));
    // Dropped before the checks, since a failed ASSERT leaves the test at once and would skip it.
    company->db->exec("DROP TRIGGER refuse_cg");
    EXPECT_EQ(outcome, PostingOutcome::Failed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().style, mb::Critical);
    // The first save's credit, cheque, customer and movement must all survive: the failed save has
    // to undo its own removals as well as its additions.
    EXPECT_DOUBLE_EQ(card("C", "alc"), 400);
    EXPECT_DOUBLE_EQ(card("D", "alc"), 0);
    EXPECT_EQ(rows("cekhar"), 1);
    EXPECT_EQ(loadChequeInBordro(*company->db, "50001")->customer, "C");
    EXPECT_EQ(movements("M50001").size(), 1u);
}

TEST_F(ChequeInPosting, LongAverageKeepsItsLastThreeCharacters)
{
    // From 01.03.2017 to 11.03.2021 is four years with one leap day, 1461 days, plus 10. The field
    // keeps the end of the text, not the beginning, so "1471" is stored as "471".
    ASSERT_EQ(save(form("50001", "C", {{0, line("A", "11.03.2021", "400.00")}})), PostingOutcome::Done);
    auto heads = company->table("cekbor");
    heads->moveFirst();
    EXPECT_EQ(heads->text("ogun"), "471"); // 1471 days
}

} // namespace
