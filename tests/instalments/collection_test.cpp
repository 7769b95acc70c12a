#include "instalmentfixture.h"
#include "common/cardgone.h"

#include "instalments/collection.h"
#include "instalments/interest.h"
#include "common/desktopnumbers.h"

using namespace melvork;
using namespace melvork::instalments;
using melvork::test::InstalmentTest;

namespace {

class CollectionTest : public InstalmentTest
{
protected:
    // Three notes of 100 for customer A, due in January, February and March; one of B between.
    void threeNotes()
    {
        addNote("1003", "500", "A", QDate(2025, 3, 15), 100);
        addNote("1001", "500", "A", QDate(2025, 1, 15), 100);
        addNote("1009", "501", "B", QDate(2025, 1, 20), 70);
        addNote("1002", "500", "A", QDate(2025, 2, 15), 100);
    }
    PostingOutcome collectNow(const QString &customer, const QString &amount)
    {
        return tahsilatyaz(db(), senetlistele(db(), customer), QStringLiteral("10.04.2025"), amount, msgs);
    }
    static QStringList notesOf(const QString &customer)
    {
        return rows("takhar", "ckod", customer, {"senn", "odenen", "drm"});
    }
    static QStringList collections(const QString &customer)
    {
        return rows("carihar", "ckod", customer, {"ref", "eno", "tar", "tip", "ack", "brc", "alc"});
    }
};

TEST_F(CollectionTest, ListsTheOpenNotesByDueDateWithTheirTotals)
{
    threeNotes();
    addNote("1004", "500", "A", QDate(2025, 4, 15), 100, 100, "2");
    addNote("1005", "500", "A", QDate(2025, 5, 15), 100, 40);
    const CollectionList list = senetlistele(db(), " a ");
    EXPECT_EQ(list.customer, "A");
    QStringList got;
    for (const OpenNote &n : list.notes)
        got << collectionRow(n).join(u'|');
    EXPECT_EQ(got, QStringList({"1001|15.01.2025|100.00|0.00|100.00", "1002|15.02.2025|100.00|0.00|100.00",
                                "1003|15.03.2025|100.00|0.00|100.00", "1005|15.05.2025|100.00|40.00|60.00"}));
    EXPECT_EQ(list.totalText(), "400.00");
    EXPECT_EQ(list.paidText(), "40.00");
    EXPECT_EQ(list.remainingText(), "360.00");
    EXPECT_EQ(senetlistele(db(), "ZZ").remainingText(), "0.00");
}

TEST_F(CollectionTest, SpreadsTheAmountOldestFirst)
{
    threeNotes();
    ASSERT_EQ(collectNow("A", "250.00"), PostingOutcome::Done);
    EXPECT_EQ(notesOf("A"), QStringList({"1003|50|1", "1001|100|2", "1002|100|2"}));
    EXPECT_EQ(collections("A"), QStringList({"1|T1001|10.04.2025|T|Tahsilat ->1001->15.01.2025|0|100",
                                             "2|T1002|10.04.2025|T|Tahsilat ->1002->15.02.2025|0|100",
                                             "3|T1003|10.04.2025|T|Tahsilat ->1003->15.03.2025|0|50"}));
    EXPECT_EQ(card("cari", "A", "alc"), 250);
    EXPECT_EQ(card("cari", "A", "bak"), -250);
    // The running balance of the account is written with the posting.
    EXPECT_EQ(rows("carihar", "ckod", "A", {"bak"}), QStringList({"-100", "-200", "-250"}));

    // The rest of the partly paid note, in a second collection, gets a movement of its own.
    ASSERT_EQ(collectNow("A", "50"), PostingOutcome::Done);
    EXPECT_EQ(notesOf("A").first(), "1003|100|2");
    EXPECT_EQ(rows("carihar", "eno", "T1003", {"alc"}), QStringList({"50", "50"}));
    EXPECT_TRUE(senetlistele(db(), "A").notes.empty());
}

// On a Turkish desktop a collection of 250.00 over three notes of 100.00 credited the customer
// 100.00, and late-payment interest charged nothing: the amounts were read back through the C
// library, which takes "," as the decimal mark there.
TEST_F(CollectionTest, OnATurkishDesktopACollectionAndItsInterestPostTheirWholeAmounts)
{
    test::DesktopNumbers desktop("tr_TR.UTF-8");
    ASSERT_TRUE(desktop.decimalCommaInForce()) << desktop.missing();
    threeNotes();
    ASSERT_EQ(collectNow("A", "250.00"), PostingOutcome::Done);
    EXPECT_EQ(notesOf("A"), QStringList({"1003|50|1", "1001|100|2", "1002|100|2"}));
    EXPECT_EQ(card("cari", "A", "alc"), 250);
    EXPECT_EQ(rows("carihar", "ckod", "A", {"bak"}), QStringList({"-100", "-200", "-250"}));
    // 5 % on the 50.00 still owed on A's March note and on B's 70.00.
    const InterestRun run = faizuygula(db(), 5, QDate(2025, 6, 10), msgs);
    EXPECT_EQ(run.count, 2);
    EXPECT_EQ(card("cari", "A", "brc"), 2.5);
    EXPECT_EQ(card("cari", "B", "brc"), 3.5);
}

TEST_F(CollectionTest, AmountsUpToTheTotalAndNoFurther)
{
    const struct { const char *amount; PostingOutcome outcome; QStringList notes; } cases[] = {
        {"300.00", PostingOutcome::Done, {"1003|100|2", "1001|100|2", "1002|100|2"}},
        {"200.00", PostingOutcome::Done, {"1003|0|1", "1001|100|2", "1002|100|2"}},
        {"50.00", PostingOutcome::Done, {"1003|0|1", "1001|50|1", "1002|0|1"}},
        {"300.01", PostingOutcome::Refused, {"1003|0|1", "1001|0|1", "1002|0|1"}},
        {"0.00", PostingOutcome::Refused, {"1003|0|1", "1001|0|1", "1002|0|1"}},
        {"", PostingOutcome::Incomplete, {"1003|0|1", "1001|0|1", "1002|0|1"}},
    };
    for (const auto &c : cases) {
        Transaction inner(db());
        threeNotes();
        const QString before = test::dumpTables(db(), {"carihar", "cari"});
        msgs.clear();
        EXPECT_EQ(collectNow("A", QString::fromLatin1(c.amount)), c.outcome) << c.amount;
        EXPECT_EQ(notesOf("A"), c.notes) << c.amount;
        if (c.outcome != PostingOutcome::Done) {
            EXPECT_EQ(test::dumpTables(db(), {"carihar", "cari"}), before) << c.amount;
        }
        inner.rollback();
    }
}

TEST_F(CollectionTest, RefusalsSayWhy)
{
    threeNotes();
    EXPECT_EQ(collectNow("A", "300.01"), PostingOutcome::Refused);
    EXPECT_EQ(collectNow("A", "0.00"), PostingOutcome::Refused);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].text, "Tahsil Edilmeye Çalışılan Tutar\nMüşterinin Borcundan Fazla!");
    EXPECT_EQ(msgs.boxes()[0].title, "V U K A");
    EXPECT_EQ(msgs.boxes()[0].style, 16);
    EXPECT_EQ(msgs.boxes()[1].text, "Tahsil Edilecek Tutarı Giriniz.");
}

// "184467440737096000" as a collection became whole cents past the 64 bits, wrapped round to
// 483.84 and was collected so. An amount the boxes do not take is refused with their word,
// quoting it, and nothing is written; the largest amount they take is compared as it is.
TEST_F(CollectionTest, ACollectionTooLargeToKeepWasCollectedAsAnotherAmount)
{
    threeNotes();
    const QString before = test::dumpTables(db(), {"carihar", "cari", "takhar"});
    for (const char *amount : {"184467440737096000", "184,467,440,737,096,000.00", "1,000,000,000,000.00",
                               "99999999999999999999999999999999999999999"}) {
        msgs.clear();
        EXPECT_EQ(collectNow("A", QString::fromLatin1(amount)), PostingOutcome::Refused) << amount;
        ASSERT_EQ(msgs.count(), 1) << amount;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QString::fromLatin1(amount))) << amount;
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Çok Büyük: ") + QString::fromLatin1(amount))) << amount;
        EXPECT_EQ(test::dumpTables(db(), {"carihar", "cari", "takhar"}), before) << amount;
    }
    msgs.clear();
    EXPECT_EQ(collectNow("A", "999,999,999,999.99"), PostingOutcome::Refused);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Tahsil Edilmeye Çalışılan Tutar\nMüşterinin Borcundan Fazla!");
    EXPECT_EQ(test::dumpTables(db(), {"carihar", "cari", "takhar"}), before);
}

// The collection's save rounded an amount with a third decimal that came past its box ("100.005"
// collected as 100.01), where every other save refuses it. It is refused with the money box's
// word, nothing written.
TEST_F(CollectionTest, ACollectionWithAThirdDecimalWasPostedRoundedToTheCent)
{
    threeNotes();
    const QString before = test::dumpTables(db(), {"carihar", "cari", "takhar"});
    for (const char *amount : {"100.005", "1,234.567", "0.004"}) {
        msgs.clear();
        EXPECT_EQ(collectNow("A", QString::fromLatin1(amount)), PostingOutcome::Refused) << amount;
        ASSERT_EQ(msgs.count(), 1) << amount;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QString::fromLatin1(amount))) << amount;
        EXPECT_EQ(test::dumpTables(db(), {"carihar", "cari", "takhar"}), before) << amount;
    }
}

TEST_F(CollectionTest, SixtyNotesAreCollectedPastTheFiftieth)
{
    for (int i = 0; i < 60; ++i)
        addNote(QString::number(2000 + i), "600", "A", QDate(2025, 1, 1).addDays(i), 10);
    const CollectionList list = senetlistele(db(), "A");
    ASSERT_EQ(list.notes.size(), 60u);
    EXPECT_EQ(list.remainingText(), "600.00");
    ASSERT_EQ(tahsilatyaz(db(), list, "10.04.2025", "595.00", msgs), PostingOutcome::Done);
    const CollectionList after = senetlistele(db(), "A");
    ASSERT_EQ(after.notes.size(), 1u);
    EXPECT_EQ(after.notes[0].senn, "2059");
    EXPECT_EQ(after.notes[0].odenen, 5);
    EXPECT_EQ(rows("carihar", "ckod", "A", {"eno"}).size(), 60);
    EXPECT_EQ(card("cari", "A", "alc"), 595);
}

TEST_F(CollectionTest, ANoteGoneOrChangedMeanwhileRollsEverythingBack)
{
    threeNotes();
    const CollectionList list = senetlistele(db(), "A");
    const QString before = test::dumpTables(db(), {"carihar", "cari"});
    {
        // The third note is deleted by another window after the list was made.
        auto rs = db().openTable("takhar");
        rs->setIndex("senn");
        rs->seek("=", "1003");
        rs->deleteRow();
    }
    EXPECT_EQ(tahsilatyaz(db(), list, "10.04.2025", "250.00", msgs), PostingOutcome::Failed);
    EXPECT_EQ(notesOf("A"), QStringList({"1001|0|1", "1002|0|1"}));
    EXPECT_EQ(test::dumpTables(db(), {"carihar", "cari"}), before);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes()[0].text, noteChangedMessage("1003"));
    EXPECT_EQ(msgs.boxes()[0].title, "Melvork");

    // A note collected elsewhere since the list: the same.
    addNote("1003", "500", "A", QDate(2025, 3, 15), 100);
    const CollectionList fresh = senetlistele(db(), "A");
    collect("1001", 30, false);
    EXPECT_EQ(tahsilatyaz(db(), fresh, "10.04.2025", "100.00", msgs), PostingOutcome::Failed);
    EXPECT_EQ(notesOf("A"), QStringList({"1001|30|1", "1002|0|1", "1003|0|1"}));
}

TEST_F(CollectionTest, ANoteChangedAtAnotherWorkstationIsSaidSoNotAsADamagedFile)
{
    threeNotes();
    const CollectionList list = senetlistele(db(), "A");
    collect("1002", 30, false); // at another workstation, after the list was read
    EXPECT_EQ(tahsilatyaz(db(), list, "10.04.2025", "250.00", msgs), PostingOutcome::Failed);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "1002 numaralı senet başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                                "Tahsilat yapılmadı; senet listesi yeniden okunuyor.");
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(msgs.last().title, "Melvork");
}

TEST_F(CollectionTest, AFailingWriteLeavesNothing)
{
    threeNotes();
    const QString before = test::dumpTables(db(), {"takhar", "carihar", "cari"});
    for (int nth = 1; nth <= 6; ++nth) {
        db().failRowWrite(nth);
        EXPECT_EQ(collectNow("A", "250.00"), PostingOutcome::Failed) << nth;
        db().failRowWrite(0);
        EXPECT_EQ(test::dumpTables(db(), {"takhar", "carihar", "cari"}), before) << nth;
    }
}

// The notes of a customer code with no card were collected with "U Y A R I -> Cari Hesap Kartı
// Güncellenemiyor" once a note: the notes paid and movements written for no account. The
// collection is refused naming the code, nothing written.
TEST_F(CollectionTest, ACustomerWithoutACardWasCollectedWithAMessagePerNote)
{
    addNote("1001", "500", "X", QDate(2025, 1, 15), 100);
    addNote("1002", "500", "X", QDate(2025, 2, 15), 100);
    const QString before = test::dumpCompany(db());
    EXPECT_EQ(collectNow("X", "150"), PostingOutcome::Failed);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, test::accountGoneRefusal("X"));
    EXPECT_EQ(msgs.last().title, "V U K A");
    EXPECT_EQ(test::dumpCompany(db()), before);
}

} // namespace
