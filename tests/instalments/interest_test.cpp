/*
 * Checks the late-payment interest run: how a rate is read, how the interest is rounded, and what
 * faizuygula writes. The database tests put notes into `takhar`, run faizuygula with a rate and a
 * base date, then read back the "F" rows of `carihar` and the `brc` and `bak` of the customer's
 * card. Notes come from addNote, or from the program's own sale and collection where its due dates
 * and paid amounts matter. Where a test adds notes for several cases, each case has an inner
 * transaction whose rollback keeps its notes and charges from the next.
 */
#include "instalmentfixture.h"

#include "core/notepayment.h"
#include "instalments/collection.h"
#include "instalments/interest.h"

using namespace melvork;
using namespace melvork::instalments;
using melvork::test::InstalmentTest;

namespace {

using InterestTest = InstalmentTest;

const QDate kBase(2025, 6, 10);

TEST(InterestFigures, ARateIsAWholeNumberBelow100AndTheInterestIsRoundedToCents)
{
    // Surrounding blanks and a leading zero are accepted, and 0 is a valid rate; an empty box, a
    // third digit, a point, a sign or a letter gives no rate at all.
    const struct { const char *text; std::optional<int> rate; } rates[] = {
        {"5", 5}, {"05", 5}, {"0", 0}, {"99", 99}, {" 7 ", 7}, {"", std::nullopt}, {"100", std::nullopt},
        {"5.", std::nullopt}, {"-1", std::nullopt}, {"a", std::nullopt},
    };
    for (const auto &c : rates)
        EXPECT_EQ(interestRate(QString::fromLatin1(c.text)), c.rate) << c.text;
    // 5 % of 100.10 is 5.005, so the half cent goes up to 5.01.
    EXPECT_EQ(noteInterest(100.10, 5), 5.01);
    EXPECT_EQ(owedOnNote(160.20, 60.10), 100.10);
    EXPECT_EQ(owedOnNote(100, 100), 0);
    EXPECT_EQ(noteInterest(1234.56, 3), 37.04);
    EXPECT_EQ(noteInterest(333.33, 7), 23.33);
    EXPECT_EQ(noteInterest(4.10, 15), 0.62) << "0.615, whose double product lies below the half";
    EXPECT_EQ(interestQuestion(5),
              "Vadesinde Ödenmeyen Senetlere\n % 5 Oranında Gecikme Faizi Hesaplanacak.\nOnaylıyor musunuz?");
}

TEST_F(InterestTest, ChargesOpenNotesDueBeforeTheBaseDateOnWhatIsOwed)
{
    // Of these five only 1002 and 1004 are charged: a note due on the base date is not yet late,
    // state "2" is closed, and a note without a due date cannot be late.
    addNote("1001", "500", "A", kBase, 100);                      // due on the base date
    addNote("1002", "500", "A", kBase.addDays(-1), 200);          // due the day before
    addNote("1003", "500", "A", QDate(2025, 1, 1), 300, 300, "2"); // collected
    addNote("1004", "500", "B", QDate(2025, 2, 1), 160.20, 60.10); // partly paid: 100.10 owed
    addNote("1006", "500", "A", QDate(), 80);                     // no due date
    const InterestRun run = faizuygula(db(), 5, kBase, msgs);
    EXPECT_EQ(run.outcome, PostingOutcome::Done);
    EXPECT_EQ(run.count, 2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, " 2 Adet Senete Gecikme Faizi Uygulandı.");
    // Note 1004 comes first because it fell due on 01.02, before 1002 on 09.06. Its 160.20 less
    // 60.10 leaves 100.10, and 5 % of that is 5.01. `carihar` starts empty, so `ref` starts at 1.
    EXPECT_EQ(msgs.last().title, "V U K A");
    // In due-date order, numbered on from the highest `ref`.
    EXPECT_EQ(rows("carihar", "tip", "F", {"ref", "eno", "tar", "ckod", "tip", "ack", "brc", "alc", "bak"}),
              QStringList({"1|F1004|10.06.2025|B|F|Senet No:1004 Faiz % 5|5.01|~|5.01",
                           "2|F1002|10.06.2025|A|F|Senet No:1002 Faiz % 5|10|~|10"}));
    EXPECT_EQ(card("cari", "A", "brc"), 10);
    EXPECT_EQ(card("cari", "A", "bak"), 10);
    EXPECT_EQ(card("cari", "B", "brc"), 5.01);

    // A second run charges the same notes again.
    msgs.clear();
    // The charge goes to the customer's card and leaves what is owed on the note as it was, so
    // 1002 yields 10 once more and A's debit grows from 10 to 20.
    EXPECT_EQ(faizuygula(db(), 5, kBase, msgs).count, 2);
    EXPECT_EQ(card("cari", "A", "brc"), 20);
}

// Three notes of 100.00 with 150.00 collected (the first paid, 50.00 of the second) were charged
// 20.00 at 10 %, 10 % of the notes' full amounts: interest is charged on what is still owed, the
// note paid in full gets none, and so does an open note on which nothing is owed any more.
TEST_F(InterestTest, InterestOnAPartlyPaidNoteIsChargedOnWhatIsStillOwed)
{
    // Through the program's own sale and collection.
    {
        Transaction inner(db());
        InstalmentSale s = sale("100001", "A", {{"S1", "3", "100.00"}}, "3", "15.02.2025", "0.00");
        ASSERT_EQ(save(s), PostingOutcome::Done);
        // The 150.00 closes the first note and leaves 50.00 owed on the second, so the charges are
        // 5 and 10. The card's debit becomes 300 + 15 = 315 and, less the 150 collected, its
        // balance 165.
        ASSERT_EQ(tahsilatyaz(db(), senetlistele(db(), "A"), "01.03.2025", "150.00", msgs), PostingOutcome::Done);
        msgs.clear();
        const InterestRun run = faizuygula(db(), 10, kBase, msgs);
        EXPECT_EQ(run.count, 2);
        EXPECT_EQ(rows("carihar", "tip", "F", {"brc"}), (QStringList{"5", "10"}));
        EXPECT_EQ(card("cari", "A", "brc"), 315);
        EXPECT_EQ(card("cari", "A", "bak"), 165);
        inner.rollback();
    }
    const struct
    {
        const char *name;
        double tut, odenen;
        const char *drm;
        int rate;
        // An empty value means no movement is written, which differs from 0: at rate 0 the note
        // still counts and gets a movement of 0. For the cents case, 100.10 - 33.33 = 66.77, and
        // 10 % of it rounds to 6.68.
        std::optional<double> charged;
    } cases[] = {
        {"open", 100, 0, "1", 10, 10},
        {"partly paid", 100, 50, "1", 10, 5},
        {"partly paid, cents", 100.10, 33.33, "1", 10, 6.68},
        {"partly paid, rate 0", 100, 50, "1", 0, 0},
        {"paid in full", 100, 100, "2", 10, std::nullopt},
        {"nothing owed, still open", 100, 100, "1", 10, std::nullopt},
    };
    for (const auto &c : cases) {
        // The cases reuse note 1001 and expect A's debit to equal this one charge, so each must
        // start without the previous note and movement.
        Transaction inner(db());
        addNote("1001", "500", "A", QDate(2025, 1, 1), c.tut, c.odenen, QString::fromLatin1(c.drm));
        msgs.clear();
        const InterestRun run = faizuygula(db(), c.rate, kBase, msgs);
        EXPECT_EQ(run.count, c.charged ? 1 : 0) << c.name;
        const QStringList charged = rows("carihar", "tip", "F", {"brc"});
        if (c.charged) {
            ASSERT_EQ(charged.size(), 1) << c.name;
            EXPECT_EQ(charged[0].toDouble(), *c.charged) << c.name;
            EXPECT_EQ(card("cari", "A", "brc"), *c.charged) << c.name;
        } else {
            EXPECT_TRUE(charged.isEmpty()) << c.name;
            EXPECT_EQ(msgs.last().text, "Gecikme Faizi Uygulanacak Senet Bulunamadı.") << c.name;
        }
        inner.rollback();
    }
}

// Monthly notes from 31.01.2028 fell due on 28.02.2028, so the run of 29.02.2028 charged the
// February note on its own due day: only the January note is due before it.
TEST_F(InterestTest, TheFebruaryNoteOfALeapYearIsNotChargedOnItsOwnDueDay)
{
    Transaction inner(db());
    InstalmentSale s = sale("100001", "A", {{"S1", "3", "100.00"}}, "3", "31.01.2028", "0.00");
    ASSERT_EQ(save(s), PostingOutcome::Done);
    // The day is cut to the month's end for February only; March returns to the 31st instead of
    // carrying the 29th on.
    EXPECT_EQ(rows("takhar", "bno", "100001", {"vad", "tut"}),
              (QStringList{"31.01.2028|100", "29.02.2028|100", "31.03.2028|100"}));
    msgs.clear();
    const InterestRun run = faizuygula(db(), 10, QDate(2028, 2, 29), msgs);
    EXPECT_EQ(run.count, 1);
    EXPECT_EQ(rows("carihar", "tip", "F", {"brc"}), QStringList{"10"});
    inner.rollback();
}

TEST_F(InterestTest, NothingToChargeIsSaid)
{
    addNote("1001", "500", "A", kBase, 100);
    EXPECT_EQ(faizuygula(db(), 5, kBase, msgs).count, 0);
    EXPECT_EQ(msgs.last().text, "Gecikme Faizi Uygulanacak Senet Bulunamadı.");
    EXPECT_TRUE(rows("carihar", "tip", "F", {"ref"}).isEmpty());
}

TEST_F(InterestTest, AFailingWriteLeavesNothing)
{
    addNote("1001", "500", "A", QDate(2025, 1, 1), 100);
    addNote("1002", "500", "B", QDate(2025, 2, 1), 100);
    const QString before = test::dumpTables(db(), {"cari", "carihar"});
    // Two notes of two customers need a movement and a card change each. Failing the writes one
    // after the other shows that a failure on the second note also takes back what the first one
    // had written.
    for (int nth = 1; nth <= 4; ++nth) {
        db().failRowWrite(nth);
        const InterestRun run = faizuygula(db(), 5, kBase, msgs);
        db().failRowWrite(0);
        EXPECT_EQ(run.outcome, PostingOutcome::Failed) << nth;
        EXPECT_EQ(test::dumpTables(db(), {"cari", "carihar"}), before) << nth;
    }
}

} // namespace
