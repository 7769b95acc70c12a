// The manual movement's save and the two deletions without windows: rows, cards, running
// balances, notes and cheques, refusals, missing cards and a failure half-way.
#include "movementsfixture.h"

#include "common/badfigures.h"
#include "common/postingrows.h"
#include "common/rolledback.h"
#include "account_movements/accountmovements.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/movementrow.h"
#include "data/tables.h"

using namespace melvork;
using namespace melvork::test;

namespace {

// One company for the suite; every test works inside a transaction that it rolls back, so
// each starts from the same three cards and no movements.
class AccountMovementsTest : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new TempCompany();
        MovementsData d(*company->db);
        d.addAccount("C1", "2", 1000, 400);
        d.addAccount("SUP", "1");
        d.addAccount("BNK", "3");
    }

    static ManualEntry entry(const QString &type, const QString &amount, const QString &date = "05.01.2015")
    {
        ManualEntry e;
        e.type = type;
        e.amount = amount;
        e.date = date;
        e.number = "123";
        e.description = "Elden, nakit";
        e.account = " c1 ";
        return e;
    }
    AccountSaveResult save(const ManualEntry &e) { return harkaydet(*company->db, e, boxes); }
    // The row of `ref` as the list shows it.
    static LoadedRows listed(qint64 ref) { return readMovementRow(*company->db, tables::carihar, ref); }
    double field(const QString &kod, const char *f) { return data.card(kod)->number(f); }

    MovementsData data{*company->db};
};

TEST_F(AccountMovementsTest, NewDebitAndCreditRowsPostToTheCardAndTheBalances)
{
    const AccountSaveResult credit = save(entry("TH-Tahsilat", "1,000"));
    ASSERT_TRUE(credit.saved) << credit.refusal.toStdString();
    EXPECT_EQ(credit.ref, 1) << "the first row of an empty file";
    EXPECT_EQ(credit.amountText, "1,000.00");
    auto row = data.movement(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("eno"), "E123");
    EXPECT_EQ(row->text("ckod"), "C1");
    EXPECT_EQ(row->text("tip"), "TH");
    EXPECT_EQ(row->text("ack"), "Elden, nakit") << "a description keeps its commas";
    EXPECT_DOUBLE_EQ(row->number("alc"), 1000);
    EXPECT_DOUBLE_EQ(row->number("brc"), 0);
    EXPECT_TRUE(row->value("href").isNull());
    EXPECT_DOUBLE_EQ(row->number("bak"), -1000);
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 1400);
    EXPECT_DOUBLE_EQ(field("C1", "bak"), -400);

    ManualEntry debit = entry("DB-Diğer Borç", "250.5", "06.01.2015");
    debit.project = " P1 ";
    const AccountSaveResult second = save(debit);
    ASSERT_TRUE(second.saved);
    EXPECT_EQ(second.ref, 2);
    row = data.movement(2);
    EXPECT_DOUBLE_EQ(row->number("brc"), 250.5);
    EXPECT_DOUBLE_EQ(row->number("alc"), 0);
    EXPECT_EQ(row->text("PrjK"), "P1");
    EXPECT_DOUBLE_EQ(row->number("bak"), -749.5);
    EXPECT_DOUBLE_EQ(field("C1", "brc"), 1250.5);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AccountMovementsTest, ACorrectionFromDebitToCreditMovesTheAmountAcross)
{
    const AccountSaveResult first = save(entry("DB-Diğer Borç", "100"));
    ASSERT_TRUE(first.saved);
    ManualEntry change = entry("TH-Tahsilat", "80");
    change.ref = first.ref;
    const AccountSaveResult second = save(change);
    ASSERT_TRUE(second.saved);
    EXPECT_EQ(second.ref, first.ref) << "a corrected row keeps its ref";
    EXPECT_EQ(data.movementCount(), 1);
    auto row = data.movement(first.ref);
    EXPECT_DOUBLE_EQ(row->number("brc"), 0);
    EXPECT_DOUBLE_EQ(row->number("alc"), 80);
    EXPECT_DOUBLE_EQ(row->number("bak"), -80);
    EXPECT_DOUBLE_EQ(field("C1", "brc"), 1000) << "the old debit taken back";
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 480);
    EXPECT_DOUBLE_EQ(field("C1", "bak"), 520);
}

TEST_F(AccountMovementsTest, ACorrectionOfARowThatIsGoneIsRefused)
{
    ManualEntry e = entry("TH-Tahsilat", "10");
    e.ref = 99;
    const AccountSaveResult r = save(e);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal, movementtext::rowGone());
    EXPECT_EQ(data.movementCount(), 0);
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 400);
}

TEST_F(AccountMovementsTest, IncompleteOrUnstorableEntriesAreRefusedAndWriteNothing)
{
    struct Case
    {
        const char *what;
        ManualEntry e;
        QString refusal;
    };
    ManualEntry longNumber = entry("TH-Tahsilat", "5");
    longNumber.number = "1234567890";
    const Case cases[] = {
        {"empty date", entry("TH-Tahsilat", "5", ""), movementtext::incompleteEntry()},
        {"invalid date", entry("TH-Tahsilat", "5", "31.02.2015"), movementtext::incompleteEntry()},
        {"incomplete date", entry("TH-Tahsilat", "5", "05.01"), movementtext::incompleteEntry()},
        {"empty type", entry("", "5"), movementtext::incompleteEntry()},
        {"zero amount", entry("TH-Tahsilat", "0.00"), movementtext::incompleteEntry()},
        {"amount rounding to zero", entry("TH-Tahsilat", "0.004"), movementtext::incompleteEntry()},
        {"empty amount", entry("TH-Tahsilat", ""), movementtext::incompleteEntry()},
        {"amount that is no number", entry("TH-Tahsilat", "1.2.3"), movementtext::incompleteEntry()},
        {"unknown type", entry("XX-Başka", "5"), movementtext::unknownType()},
        {"instalment code", entry("T", "5"), movementtext::unknownType()},
        {"number of ten characters", longNumber, movementtext::numberTooLong()},
    };
    for (const Case &c : cases) {
        const AccountSaveResult r = save(c.e);
        EXPECT_FALSE(r.saved) << c.what;
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
    }
    EXPECT_EQ(data.movementCount(), 0);
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 400);
    EXPECT_EQ(boxes.count(), 0);
}

// Fault: the amount box refuses an amount past the largest, but the save took one that came
// past the box (a correction of a row an earlier version stored with it, saved by F3 from
// another box): a movement no box takes, printed without its words. The save now refuses it as
// the box does and writes nothing.
TEST_F(AccountMovementsTest, AnAccountMovementAmountPastTheLargestWasSaved)
{
    for (const char *typed : {"1000000000000", "5,000,000,000,000.50", "-1000000000000", "1e13"}) {
        const AccountSaveResult r = save(entry("TH-Tahsilat", QString::fromLatin1(typed)));
        EXPECT_FALSE(r.saved) << typed;
        EXPECT_EQ(r.refusal, amountUnreadableMessage(QString::fromLatin1(typed))) << typed;
    }
    EXPECT_EQ(data.movementCount(), 0);
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 400);

    const AccountSaveResult largest = save(entry("TH-Tahsilat", "999,999,999,999.99"));
    ASSERT_TRUE(largest.saved) << largest.refusal.toStdString();
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 400 + 999999999999.99);
}

// An account an earlier carry-over left at 209,999,999,999,998.03, past today's card limit,
// refused a collection of 10.00, the posting that brings it down. It takes it; a debit that
// would carry it farther is refused, naming the card.
TEST_F(AccountMovementsTest, AnAccountAnEarlierCarryOverLeftPastTheLimitRefusedACollection)
{
    auto card = data.card("C1");
    card->edit();
    card->setValue("brc", 209999999999998.03);
    card->setValue("alc", 0.0);
    card->setValue("bak", 209999999999998.03);
    card->update();
    const AccountSaveResult collection = save(entry("TH-Tahsilat", "10.00"));
    ASSERT_TRUE(collection.saved) << collection.refusal.toStdString();
    EXPECT_EQ(wholeUnits(field("C1", "brc"), kMoneyDecimals), 209999999999998030);
    EXPECT_EQ(wholeUnits(field("C1", "alc"), kMoneyDecimals), 10000);
    EXPECT_EQ(wholeUnits(field("C1", "bak"), kMoneyDecimals), 209999999999988030);
    try {
        save(entry("DB-Diğer Borç", "10.00"));
        ADD_FAILURE() << "a debit carried the card farther past the limit";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 209,999,999,999,998.03\n\n"
                                              "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.\n\nKart Kodu: C1"));
    }
    EXPECT_EQ(data.movementCount(), 1);
    EXPECT_EQ(wholeUnits(field("C1", "bak"), kMoneyDecimals), 209999999999988030);
}

// A row of 1,999,999,999,999.98 an earlier carry-over stored could not have its description
// corrected: the save refused the amount it was loaded with. Saved unchanged in amount, the
// correction goes through; a changed amount past the box, and a new row of it, are refused.
TEST_F(AccountMovementsTest, ACarriedRowPastTheAmountBoxCouldNotHaveItsDescriptionCorrected)
{
    {
        auto rs = company->db->openTable(tables::carihar);
        rs->addNew();
        rs->setValue("ref", qint64(1));
        rs->setValue("eno", "E");
        rs->setValue("tar", dateSerial(QDate(2015, 1, 1)));
        rs->setValue("ckod", "C1");
        rs->setValue("tip", "BD");
        rs->setValue("ack", "Devreden Borç Bakiye");
        rs->setValue("brc", 1999999999999.98);
        rs->setValue("alc", 0.0);
        rs->update();
        auto card = data.card("C1");
        card->edit();
        card->setValue("brc", 2000000000999.98);
        card->setValue("bak", 2000000000599.98);
        card->update();
    }
    const auto correction = [](const char *amount) {
        ManualEntry e = entry("BD-Borç Devir", QString::fromUtf8(amount), "01.01.2015");
        e.number.clear();
        e.description = "Geçen Yıldan Devir";
        e.ref = 1;
        e.loaded = listed(1);
        return e;
    };
    const AccountSaveResult changed = save(correction("1,999,999,999,999.97"));
    EXPECT_FALSE(changed.saved);
    EXPECT_EQ(changed.refusal, amountUnreadableMessage("1,999,999,999,999.97"));
    EXPECT_FALSE(save(entry("BD-Borç Devir", "1,999,999,999,999.98")).saved) << "a new row past the box";

    const AccountSaveResult r = save(correction("1,999,999,999,999.98"));
    ASSERT_TRUE(r.saved) << r.refusal.toStdString();
    auto row = data.movement(1);
    EXPECT_EQ(row->text("ack"), "Geçen Yıldan Devir");
    EXPECT_EQ(wholeUnits(row->number("brc"), kMoneyDecimals), 1999999999999980);
    EXPECT_EQ(wholeUnits(field("C1", "brc"), kMoneyDecimals), 2000000000999980) << "the card as it was";
    EXPECT_EQ(data.movementCount(), 1);
}

// A manual movement for a code that is no account card (deleted since the list showed it, or
// typed past it) was noticed "Cari Hesap Kartı Güncellenemiyor" and stored all the same: a row
// of no card that no balance holds. It is refused naming the code, new or corrected, and
// nothing is written.
TEST_F(AccountMovementsTest, AManualMovementForNoCardWasStoredWithoutIt)
{
    ManualEntry stored = entry("TH-Tahsilat", "10");
    ASSERT_TRUE(save(stored).saved);
    data.addAccount("GONE", "2");
    ManualEntry gone = entry("TD-Tediye", "20");
    gone.account = "gone";
    auto card = data.card("GONE");
    card->deleteRow();
    ManualEntry none = entry("TH-Tahsilat", "10");
    none.account = "YOK";
    ManualEntry corrected = entry("TH-Tahsilat", "15");
    corrected.account = "YOK";
    corrected.ref = 1;
    corrected.loaded = listed(1);
    const struct
    {
        const char *what;
        const ManualEntry &e;
        const char *code;
    } cases[] = {{"a card deleted since the list", gone, "GONE"}, {"a code of no card", none, "YOK"},
                 {"a correction onto a code of no card", corrected, "YOK"}};
    const QString before = dumpCompany(*company->db);
    for (const auto &c : cases) {
        boxes.clear();
        const AccountSaveResult r = save(c.e);
        EXPECT_FALSE(r.saved) << c.what;
        EXPECT_EQ(r.refusal, "Cari Hesap Kartı Güncellenemiyor\n\nCari Kodu: \"" + QString::fromLatin1(c.code) + "\"\n\nK a y ı t   Y a p ı l a m a z.")
            << c.what;
        EXPECT_EQ(boxes.count(), 0) << c.what << ": no notice before the refusal";
        EXPECT_EQ(dumpCompany(*company->db), before) << c.what;
    }
}

// A third decimal came past the amount box (left by a click) and the save stored it rounded
// ("10.005" as 10.01). The save refuses it with the box's own word and writes nothing.
TEST_F(AccountMovementsTest, AnAmountWithAThirdDecimalWasStoredRounded)
{
    const QString before = dumpCompany(*company->db);
    for (const char *amount : {"10.005", "1,234.567", "1.500"}) {
        const AccountSaveResult r = save(entry("TH-Tahsilat", amount));
        EXPECT_FALSE(r.saved) << amount;
        EXPECT_EQ(r.refusal, amountUnreadableMessage(amount)) << amount;
    }
    EXPECT_EQ(dumpCompany(*company->db), before);
    EXPECT_TRUE(save(entry("TH-Tahsilat", "10.50")).saved);
}

// The save stored "-5" as 5.00 (its display form dropped the sign) and cut a description past
// the movement's 30 characters without a word. Every figure the amount box would not take is
// refused with a word (the box's own for a figure it reads), and so is the long description,
// every table as it was.
TEST_F(AccountMovementsTest, ASaveTookAFigureItsBoxRefuses)
{
    std::optional<test::BadFigureTally> tally(std::in_place, "the account movement save", *company->db);
    std::vector<std::pair<QString, QString>> tries; // amount, description
    for (const char *t : test::kNoOneFigure)
        tries.push_back({QString::fromLatin1(t), QStringLiteral("Elden")});
    for (const char *t : {"12.345", "-5"})
        tries.push_back({QString::fromLatin1(t), QStringLiteral("Elden")});
    tries.push_back({QStringLiteral("12.50"), test::kLongDescription});
    for (const auto &[amount, description] : tries) {
        ManualEntry e = entry("TH-Tahsilat", amount);
        e.description = description;
        const AccountSaveResult r = save(e);
        EXPECT_FALSE(r.saved) << amount.toStdString();
        if (description == test::kLongDescription) {
            EXPECT_EQ(r.refusal, *textPastFieldRefusal(description, 30, descriptionBoxName()));
        } else if (const std::optional<QString> word = figureRefusal(amount, FigureBox::Money); word && readStrict(amount)) {
            EXPECT_EQ(r.refusal, *word) << amount.toStdString();
        }
        EXPECT_TRUE(tally->count(!r.saved && !r.refusal.isEmpty())) << amount.toStdString();
        EXPECT_EQ(boxes.count(), 0) << "no notice before the refusal";
    }
    tally.reset();
    ManualEntry thirty = entry("TH-Tahsilat", "12.50");
    thirty.description = test::kLongDescription.left(30);
    EXPECT_TRUE(save(thirty).saved);
}

// ---- Deletion ------------------------------------------------------------------------------

TEST_F(AccountMovementsTest, TheKindOfDeletionFollowsTheDocumentNumber)
{
    const std::pair<const char *, DeletionKind> cases[] = {
        {"E123", DeletionKind::Row},           {"E", DeletionKind::Row},
        {"F1001", DeletionKind::Row},          {"T1002", DeletionKind::Row},
        {"Tahsil Çek", DeletionKind::Row},     {"Karş.Çek", DeletionKind::BouncedCheque},
        {"S100501", DeletionKind::Refused},    {"A7", DeletionKind::Refused},
        {"K100000", DeletionKind::Refused},    {"B100000", DeletionKind::Refused},
        {"M50003", DeletionKind::Refused},     {"C60002", DeletionKind::Refused},
        {"P100001", DeletionKind::Refused},    {"", DeletionKind::Refused},
    };
    for (const auto &[eno, kind] : cases)
        EXPECT_EQ(deletionKind(eno), kind) << eno;
    EXPECT_EQ(reversalSide("F"), Side::Debit);
    EXPECT_EQ(reversalSide("T"), Side::Credit);
    EXPECT_EQ(reversalSide("S"), Side::None);
    EXPECT_EQ(reversalSide("P"), Side::None);
    EXPECT_EQ(chequeNumberOf("CK1 Nolu Karş.Çek"), "CK1");
}

TEST_F(AccountMovementsTest, AManualCreditRowIsTakenOffTheCard)
{
    const qint64 keep = data.add({"E1", "DB", "C1", 50, 0});
    const qint64 ref = data.add({"E2", "TH", "C1", 0, 100, "", QDate(2015, 1, 6)});
    ASSERT_TRUE(harsil(*company->db, ref, listed(ref), boxes));
    EXPECT_FALSE(data.movement(ref));
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 300);
    EXPECT_DOUBLE_EQ(field("C1", "bak"), 700);
    EXPECT_DOUBLE_EQ(data.movement(keep)->number("bak"), 50);
    EXPECT_FALSE(harsil(*company->db, ref, LoadedRows(), boxes)) << "a row that is gone changes nothing";
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AccountMovementsTest, ANoteCollectionOpensItsNoteAgain)
{
    data.addNote("1000", 250, 250, "2");
    const qint64 ref = data.add({"T1000", "T", "C1", 0, 250});
    ASSERT_TRUE(harsil(*company->db, ref, listed(ref), boxes));
    auto note = data.note("1000");
    EXPECT_EQ(note->text("drm"), "1");
    EXPECT_DOUBLE_EQ(note->number("odenen"), 0);
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 150);
    EXPECT_EQ(boxes.count(), 0);

    // Its note gone: noticed, and the row and its card effect still removed.
    const qint64 orphan = data.add({"T2000", "T", "C1", 0, 50});
    ASSERT_TRUE(harsil(*company->db, orphan, listed(orphan), boxes));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Senet Güncellemiyor");
    EXPECT_EQ(boxes.last().title, kProgramName);
    EXPECT_FALSE(data.movement(orphan));
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 100);
}

TEST_F(AccountMovementsTest, OnlyTheClearingCollectionsOwnRowSendsItsChequeBackToTheBank)
{
    data.addCheque("CK5", "C1", "BNK", 70, "T");
    data.addCheque("CK6", "C1", "SUP", 90, "C");
    const qint64 collected = data.add({"Tahsil Çek", "CT", "BNK", 70, 0, "CK5 Nolu Çek Tahsil"});
    const qint64 manualCt = data.add({"E9", "CT", "C1", 5, 0, "CK6 ödendi"});
    const qint64 manualKc = data.add({"E10", "KC", "C1", 5, 0, "CK6 Nolu Karş.Çek"});
    ASSERT_TRUE(harsil(*company->db, manualCt, listed(manualCt), boxes));
    ASSERT_TRUE(harsil(*company->db, manualKc, listed(manualKc), boxes));
    EXPECT_EQ(data.cheque("CK6")->text("dur"), "C") << "a manual row names no cheque";
    ASSERT_TRUE(harsil(*company->db, collected, listed(collected), boxes));
    EXPECT_EQ(data.cheque("CK5")->text("dur"), "B");
    EXPECT_DOUBLE_EQ(field("BNK", "brc"), -70);
    EXPECT_DOUBLE_EQ(field("C1", "brc"), 990);
}

class BouncedChequeTest : public AccountMovementsTest
{
protected:
    // The bounced-cheque posting of cheque CK1 (300) given by C1 and passed to `target`.
    void bounce(const QString &target, const QString &status)
    {
        data.addCheque("CK1", "C1", target, 300, status);
        giverRow = data.add({"Karş.Çek", "KC", "C1", 300, 0, "CK1 Nolu Karş.Çek"});
        if (!target.isEmpty())
            targetRow = data.add({"Karş.Çek", "KC", target, 0, 300, "CK1 Nolu Karş.Çek"});
        // A row of another type with the same description and amount stays.
        otherRow = data.add({"E5", "DB", "C1", 300, 0, "CK1 Nolu Karş.Çek"});
        CardPosting p(*company->db);
        p.postAccount("C1", 300, 0, "");
        if (!target.isEmpty())
            p.postAccount(target, 0, 300, "");
    }
    qint64 giverRow = 0, targetRow = 0, otherRow = 0;
};

TEST_F(BouncedChequeTest, FromThePortfolioTheChequeGoesBackThere)
{
    bounce("", "K");
    ASSERT_TRUE(cekharsil(*company->db, giverRow, listed(giverRow), boxes));
    EXPECT_EQ(data.cheque("CK1")->text("dur"), "P");
    EXPECT_FALSE(data.movement(giverRow));
    EXPECT_TRUE(data.movement(otherRow));
    EXPECT_DOUBLE_EQ(field("C1", "brc"), 1000);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(BouncedChequeTest, EndorsedToASupplierBothAccountsAreReversedFromEitherList)
{
    for (const bool fromTarget : {false, true}) {
        Transaction attempt(*company->db);
        bounce("SUP", "K");
        const qint64 chosen = fromTarget ? targetRow : giverRow;
        ASSERT_TRUE(cekharsil(*company->db, chosen, listed(chosen), boxes)) << fromTarget;
        EXPECT_EQ(data.cheque("CK1")->text("dur"), "C");
        EXPECT_FALSE(data.movement(giverRow));
        EXPECT_FALSE(data.movement(targetRow));
        EXPECT_TRUE(data.movement(otherRow));
        EXPECT_DOUBLE_EQ(field("C1", "brc"), 1000);
        EXPECT_DOUBLE_EQ(field("SUP", "alc"), 0);
        EXPECT_DOUBLE_EQ(field("SUP", "bak"), 0);
        // The giver's remaining row has its running balance recomputed without the group.
        EXPECT_DOUBLE_EQ(data.movement(otherRow)->number("bak"), 300);
        attempt.rollback();
    }
}

TEST_F(BouncedChequeTest, GivenToABankItIsAtTheBankAgain)
{
    bounce("BNK", "K");
    ASSERT_TRUE(cekharsil(*company->db, giverRow, listed(giverRow), boxes));
    EXPECT_EQ(data.cheque("CK1")->text("dur"), "B");
    EXPECT_FALSE(data.movement(targetRow));
    EXPECT_DOUBLE_EQ(field("BNK", "alc"), 0);
}

TEST_F(BouncedChequeTest, AMissingChequeDeletesNothing)
{
    giverRow = data.add({"Karş.Çek", "KC", "C1", 300, 0, "CK9 Nolu Karş.Çek"});
    EXPECT_FALSE(cekharsil(*company->db, giverRow, listed(giverRow), boxes));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Çek Güncellenemiyor");
    EXPECT_TRUE(data.movement(giverRow));
}

// A message service that fails the way a database can, half-way through a posting.
class FailingMessages : public MessageService
{
protected:
    int present(const QString &, int, const QString &) override
    {
        throw DbError(DbError::Code::Sql, QStringLiteral("Disk hatası"));
    }
};

TEST_F(AccountMovementsTest, AFailureHalfWayThroughADeletionLeavesEverythingAsItWas)
{
    // The card is reversed first; the notice of the missing note then fails.
    const qint64 ref = data.add({"T3000", "T", "C1", 0, 40});
    FailingMessages failing;
    EXPECT_THROW(harsil(*company->db, ref, listed(ref), failing), DbError);
    EXPECT_TRUE(data.movement(ref));
    EXPECT_DOUBLE_EQ(field("C1", "alc"), 400);

    // The bounced group: the cheque is set back to the portfolio before the giver's missing
    // card fails.
    data.addCheque("CK2", "GONE", "", 60, "K");
    const qint64 giver = data.add({"Karş.Çek", "KC", "GONE", 60, 0, "CK2 Nolu Karş.Çek"});
    EXPECT_THROW(cekharsil(*company->db, giver, listed(giver), failing), DbError);
    EXPECT_TRUE(data.movement(giver));
    EXPECT_EQ(data.cheque("CK2")->text("dur"), "K");
    EXPECT_DOUBLE_EQ(field("C1", "brc"), 1000);
}

} // namespace
