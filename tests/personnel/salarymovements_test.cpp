// The salary movements without windows: running balances and totals (hartoplam), the save of
// a new movement and of a correction with the card's totals (harkaydet), and the deletion with
// its reversal (harsil), each in one transaction.
#include "personnelfixture.h"

#include "common/badfigures.h"
#include "common/postingrows.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/movementrow.h"
#include "data/tables.h"
#include "personnel/salarymovements.h"

using namespace melvork;
using namespace melvork::test;

namespace {

const QDate kSalaryJan1(2015, 1, 1);
const QDate kJan5(2015, 1, 5);
const QDate kJan9(2015, 1, 9);

using Totals = std::array<double, 3>;

class SalaryMovements : public PersonnelFileTest
{
protected:
    static SalaryEntry entry(const QString &type, const QString &amount, const QString &code = QStringLiteral("P1"))
    {
        return SalaryEntry{code, type, QStringLiteral("15.01.2015"), QStringLiteral("12"), QStringLiteral("Ocak"), amount};
    }
    Value balanceOf(qint64 ref) { return rows.movement(ref)->value(QStringLiteral("bak")); }
    // The row of `ref` as the list shows it.
    LoadedRows listed(qint64 ref) { return readMovementRow(db(), tables::perhar, ref); }
    // Each amount, saved as a new movement and as a correction of a stored one, is refused as the
    // amount box refuses it, on that box, and nothing is written.
    void expectRefusedOnTheAmountBox(std::initializer_list<const char *> amounts)
    {
        rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 100, 0});
        rows.addMovement({3, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
        for (const char *typed : amounts) {
            for (const std::optional<qint64> corrected : {std::optional<qint64>(), std::optional<qint64>(3)}) {
                SalaryEntry e = entry(QStringLiteral("M1-Maaş"), QString::fromLatin1(typed));
                if (corrected)
                    e.loaded = listed(*corrected);
                const SalarySaveResult r = harkaydet(db(), e, corrected);
                EXPECT_FALSE(r.saved) << typed;
                EXPECT_EQ(r.box, salarybox::Amount) << typed;
                EXPECT_EQ(r.message, amountUnreadableMessage(QString::fromLatin1(typed))) << typed;
            }
        }
        EXPECT_EQ(rows.count(tables::perhar), 1);
        EXPECT_EQ(rows.movement(3)->value("brc"), Value(100.0));
        EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{100, 0, 100}));
    }
    // The card's brc, alc and bak.
    std::array<double, 3> totalsOf(const QString &kod)
    {
        auto rs = rows.person(kod);
        if (!rs)
            return {-1, -1, -1};
        return {rs->number(QStringLiteral("brc")), rs->number(QStringLiteral("alc")), rs->number(QStringLiteral("bak"))};
    }
};

} // namespace

TEST_F(SalaryMovements, RunningBalancesGoByDateThenRefAndTheTotalsShowTheLargerSide)
{
    // Accrual 1000 on the 1st; on the 5th the payment numbered first comes first.
    rows.addMovement({3, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 1000, 0});
    rows.addMovement({2, QStringLiteral("P1"), kJan5, QStringLiteral("AO"), 0, 100});
    rows.addMovement({1, QStringLiteral("P1"), kJan5, QStringLiteral("MO"), 0, 400});
    rows.addMovement({4, QStringLiteral("P2"), kSalaryJan1, QStringLiteral("M1"), 70, 0});

    MovementTotals t = hartoplam(db(), QStringLiteral(" p1 "));
    EXPECT_EQ(balanceOf(3), Value(1000.0));
    EXPECT_EQ(balanceOf(1), Value(600.0));
    EXPECT_EQ(balanceOf(2), Value(500.0));
    EXPECT_TRUE(balanceOf(4).isNull()) << "another person's row is not written";
    TotalTexts texts = totalTexts(t);
    EXPECT_EQ(texts.debit, QStringLiteral("1,000.00"));
    EXPECT_EQ(texts.credit, QStringLiteral("500.00"));
    EXPECT_EQ(texts.debitBalance, QStringLiteral("500.00"));
    EXPECT_EQ(texts.creditBalance, QString());

    // Payments of 1200 instead.
    auto r = rows.movement(1);
    r->edit();
    r->setValue(QStringLiteral("alc"), 1100.0);
    r->update();
    texts = totalTexts(hartoplam(db(), QStringLiteral("P1")));
    EXPECT_EQ(balanceOf(2), Value(-200.0));
    EXPECT_EQ(texts.credit, QStringLiteral("1,200.00"));
    EXPECT_EQ(texts.debitBalance, QString());
    EXPECT_EQ(texts.creditBalance, QStringLiteral("200.00"));

    // Equal sides, and a person without movements.
    texts = totalTexts({1200.0, 1200.0});
    EXPECT_EQ(texts.debitBalance, QString());
    EXPECT_EQ(texts.creditBalance, QString());
    texts = totalTexts(hartoplam(db(), QStringLiteral("P9")));
    EXPECT_EQ(texts.debit, QStringLiteral(".00"));
    EXPECT_EQ(texts.credit, QStringLiteral(".00"));
    EXPECT_EQ(texts.debitBalance, QString());
    EXPECT_EQ(texts.creditBalance, QString());
}

TEST_F(SalaryMovements, ASmallLetterCodeIsThePersonsAndANegativeAmountMovesOnlyTheTotals)
{
    rows.addMovement({1, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 1000, 0});
    rows.addMovement({2, QStringLiteral("p1"), kJan5, QStringLiteral("M2"), 200, 0});
    rows.addMovement({3, QStringLiteral("P1"), kJan9, QStringLiteral("M3"), -50, 0});
    rows.addMovement({4, QStringLiteral("P1"), kJan9, QStringLiteral("MO"), 0, 0});
    const MovementTotals t = hartoplam(db(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(t.debit, 1150.0);
    EXPECT_DOUBLE_EQ(t.credit, 0.0);
    EXPECT_EQ(balanceOf(2), Value(1200.0)) << "the row in small letters is counted";
    EXPECT_EQ(balanceOf(3), Value(1200.0)) << "a negative amount repeats the balance";
    EXPECT_EQ(balanceOf(4), Value(1200.0));
}

TEST_F(SalaryMovements, ANewMovementTakesTheHighestRefOfAllPersonsAndMovesItsSide)
{
    rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 100, 30});
    SalaryEntry e = entry(QStringLiteral("M1-Maaş"), QStringLiteral("1,234.5"), QStringLiteral(" p1"));
    SalarySaveResult r = harkaydet(db(), e);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.ref, 1) << "the first row of an empty file";
    EXPECT_EQ(r.cardsMissing, 0);
    auto row = rows.movement(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("eno"), QStringLiteral("E12"));
    EXPECT_EQ(dateFromSerial(row->number("tar")), QDate(2015, 1, 15));
    EXPECT_EQ(row->text("ckod"), QStringLiteral("P1"));
    EXPECT_EQ(row->text("tip"), QStringLiteral("M1"));
    EXPECT_EQ(row->text("ack"), QStringLiteral("Ocak"));
    EXPECT_EQ(row->value("brc"), Value(1234.5));
    EXPECT_EQ(row->value("alc"), Value(0.0));
    EXPECT_EQ(row->value("PrjK"), Value(QString()));
    EXPECT_TRUE(row->value("bak").isNull()) << "the running balance is hartoplam's";
    EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{1334.5, 30, 1304.5}));

    // Another person's row holds the highest ref; an empty number gives "E" alone.
    rows.addMovement({40, QStringLiteral("P2"), kSalaryJan1, QStringLiteral("M1"), 5, 0});
    e = entry(QStringLiteral("AO-Avans Ödeme"), QStringLiteral("30"));
    e.number.clear();
    r = harkaydet(db(), e);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.ref, 41);
    EXPECT_EQ(rows.movement(41)->text("eno"), QStringLiteral("E"));
    EXPECT_EQ(rows.movement(41)->value("brc"), Value(0.0));
    EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{1334.5, 60, 1274.5}));
}

TEST_F(SalaryMovements, ACorrectionTakesTheOldAmountOffItsSideAndPostsTheNewOne)
{
    rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 1000, 400});
    rows.addMovement({7, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 150, 0});
    const SalarySaveResult r = harkaydet(db(), entry(QStringLiteral("MO-Maaş Ödeme"), QStringLiteral("40")), 7);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.ref, 7);
    EXPECT_EQ(rows.count(tables::perhar), 1);
    auto row = rows.movement(7);
    EXPECT_EQ(row->text("tip"), QStringLiteral("MO"));
    EXPECT_EQ(row->value("brc"), Value(0.0));
    EXPECT_EQ(row->value("alc"), Value(40.0));
    EXPECT_EQ(row->text("eno"), QStringLiteral("E12"));
    EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{850, 440, 410}));
}

TEST_F(SalaryMovements, DeletingTakesTheAmountOffTheSideOfItsType)
{
    struct Case
    {
        const char *tip;
        double brc, alc;
        Totals after;
    };
    // The card holds 1000 owed and 400 paid.
    const Case cases[] = {
        {"M2", 250, 0, {750, 400, 350}},
        {"AO", 0, 100, {1000, 300, 700}},
        {"BD", 300, 0, {700, 400, 300}},  // carried over as owed
        {"AD", 0, 50, {1000, 350, 650}},  // carried over as paid
        {"X1", 70, 0, {1000, 400, 600}},  // no side: the row goes, the totals stay
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tip);
        SetUp();
        rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 1000, 400});
        rows.addMovement({5, QStringLiteral("p1"), kSalaryJan1, QString::fromLatin1(c.tip), c.brc, c.alc, QStringLiteral("E")});
        const SalaryDeleteResult r = harsil(db(), 5, listed(5));
        EXPECT_EQ(r.outcome, SalaryDeleteOutcome::Deleted);
        EXPECT_FALSE(r.cardMissing) << "the small-letter code finds its card";
        EXPECT_FALSE(rows.movement(5));
        EXPECT_EQ(totalsOf(QStringLiteral("P1")), c.after);
    }

    // A row that was not entered by hand stays; a ref that is gone changes nothing.
    rows.addMovement({6, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 10, 0, QStringLiteral("S100")});
    EXPECT_EQ(harsil(db(), 6, listed(6)).outcome, SalaryDeleteOutcome::NotManual);
    EXPECT_TRUE(rows.movement(6));
    EXPECT_EQ(harsil(db(), 99, LoadedRows()).outcome, SalaryDeleteOutcome::Missing);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalaryMovements, RefusedEntriesWriteNothing)
{
    rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 100, 0});
    rows.addMovement({3, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
    const QString incomplete = salaryEntryIncompleteMessage();
    struct Case
    {
        const char *what;
        SalaryEntry entry;
        int box;
        QString message; // empty: another message than the incomplete one
    };
    auto with = [](SalaryEntry e, QString SalaryEntry::*field, const QString &text) {
        e.*field = text;
        return e;
    };
    const SalaryEntry good = entry(QStringLiteral("M2-Mesai"), QStringLiteral("50"));
    const Case cases[] = {
        {"no type", with(good, &SalaryEntry::type, QString()), salarybox::Type, incomplete},
        {"no date", with(good, &SalaryEntry::date, QString()), salarybox::Date, incomplete},
        {"no valid date", with(good, &SalaryEntry::date, QStringLiteral("31.02.2015")), salarybox::Date, incomplete},
        {"short date", with(good, &SalaryEntry::date, QStringLiteral("1.1.2015")), salarybox::Date, incomplete},
        {"no amount", with(good, &SalaryEntry::amount, QString()), salarybox::Amount, incomplete},
        {"zero amount", with(good, &SalaryEntry::amount, QStringLiteral("0.00")), salarybox::Amount, incomplete},
        {"unknown type", with(good, &SalaryEntry::type, QStringLiteral("X1-abc")), salarybox::Type, {}},
        {"number too long", with(good, &SalaryEntry::number, QStringLiteral("1234567890")), salarybox::Number, {}},
        {"description too long", with(good, &SalaryEntry::description, QString(31, QLatin1Char('a'))),
         salarybox::Description, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::optional<qint64> corrected : {std::optional<qint64>(), std::optional<qint64>(3)}) {
            const SalarySaveResult r = harkaydet(db(), c.entry, corrected);
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.box, c.box);
            if (!c.message.isEmpty())
                EXPECT_EQ(r.message, c.message);
            else
                EXPECT_FALSE(r.message.isEmpty());
        }
    }
    // A correction of a row that is gone.
    const SalarySaveResult gone = harkaydet(db(), good, 9);
    EXPECT_FALSE(gone.saved);
    EXPECT_TRUE(gone.message.contains(QStringLiteral("artık dosyada yok")));

    EXPECT_EQ(rows.count(tables::perhar), 1);
    EXPECT_EQ(rows.movement(3)->text("tip"), QStringLiteral("M1"));
    EXPECT_EQ(rows.movement(3)->value("brc"), Value(100.0));
    EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{100, 0, 100}));
}

// Fault: the amount box refuses an amount past the largest, but the save took one that came
// past the box (a correction of a row an earlier version stored with it, saved by F3 from
// another box). The save now refuses it as the box does, on the amount box, and writes nothing,
// a correction as a new movement.
TEST_F(SalaryMovements, ASalaryAmountPastTheLargestWasSaved)
{
    expectRefusedOnTheAmountBox({"1000000000000", "5,000,000,000,000.50", "-1000000000000"});

    const SalarySaveResult largest = harkaydet(db(), entry(QStringLiteral("M1-Maaş"), QStringLiteral("999,999,999,999.99")));
    ASSERT_TRUE(largest.saved) << largest.message.toStdString();
    EXPECT_EQ(rows.movement(largest.ref)->value("brc"), Value(999999999999.99));
}

// A third decimal came past the amount box (left by a click) and the save stored it rounded
// ("1,234.567" as 1,234.57). The save refuses it with the box's own word, on the amount box, a
// new movement and a correction alike, and writes nothing.
TEST_F(SalaryMovements, ASalaryAmountWithAThirdDecimalWasStoredRounded)
{
    expectRefusedOnTheAmountBox({"10.005", "1,234.567", "1.500"});
}

// The save read "12.5.0" as 12.5 and stored it, and refused a description past its field with
// the engine's words alone. Every amount the money box would not take is refused with a word on
// the amount box (the box's own for a figure it reads), and the long description with the
// description box's word on that box, a new movement and a correction alike, every table as it
// was.
TEST_F(SalaryMovements, ASaveTookAFigureItsBoxRefuses)
{
    rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 100, 0});
    rows.addMovement({3, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
    test::BadFigureTally tally("the salary movement save", db());
    std::vector<std::pair<QString, QString>> tries; // amount, description
    for (const char *t : test::kNoOneFigure)
        tries.push_back({QString::fromLatin1(t), QStringLiteral("Ocak")});
    for (const char *t : {"12.345", "-5"})
        tries.push_back({QString::fromLatin1(t), QStringLiteral("Ocak")});
    tries.push_back({QStringLiteral("12.50"), test::kLongDescription});
    for (const auto &[amount, description] : tries)
        for (const std::optional<qint64> corrected : {std::optional<qint64>(), std::optional<qint64>(3)}) {
            const std::string name = amount.toStdString() + " " + description.toStdString() + (corrected ? " corrected" : "");
            SalaryEntry e = entry(QStringLiteral("M1-Maaş"), amount);
            e.description = description;
            if (corrected)
                e.loaded = listed(*corrected);
            const SalarySaveResult r = harkaydet(db(), e, corrected);
            EXPECT_FALSE(r.saved) << name;
            const bool longText = description == test::kLongDescription;
            EXPECT_EQ(r.box, longText ? salarybox::Description : salarybox::Amount) << name;
            if (longText) {
                EXPECT_EQ(r.message, QStringLiteral("H a r e k e t   K a y d e d i l e m e d i.\n\n") +
                                         *textPastFieldRefusal(description, 30, descriptionBoxName()))
                    << name;
            } else if (amount != "NaN" && amount != "inf") {
                EXPECT_EQ(r.message, *figureRefusal(amount, FigureBox::Money)) << name;
            }
            EXPECT_TRUE(tally.count(!r.saved && !r.message.isEmpty())) << name;
        }
}

// A salary movement for a person whose card was deleted after its look-up (another window or
// workstation), or for a code typed past it, was told "Personel Kartı Güncellenemiyor" and then
// written: a movement of no card. It is refused naming the code, a new movement and a
// correction alike, with no notice before it, every table as it was.
TEST_F(SalaryMovements, ASalaryMovementForAPersonWhoseCardWasDeletedAfterItsLookUpWasWritten)
{
    rows.addPerson({QStringLiteral("P9"), QStringLiteral("Silinecek"), 0, 0});
    rows.addMovement({3, QStringLiteral("P9"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
    ASSERT_TRUE(rows.person(QStringLiteral("P9"))) << "looked up while it is there";
    {
        // Deleted through another connection to the company, as another workstation deletes it.
        const std::shared_ptr<Database> other = openCompanyDatabase(g().dataFolder);
        auto card = other->openTable(tables::personel);
        card->setIndex(QStringLiteral("kod"));
        card->seek(QStringLiteral("="), QStringLiteral("P9"));
        ASSERT_FALSE(card->noMatch());
        card->deleteRow();
    }
    const QString before = test::dumpCompany(db());
    const struct
    {
        const char *code;
        std::optional<qint64> corrected;
        const char *refusedAs;
    } cases[] = {
        {"P9", {}, "P9"},
        {" p9 ", {}, "P9"},
        {"YOK", {}, "YOK"},
        {"P9", 3, "P9"},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.code) + (c.corrected ? " corrected" : " new");
        msgs.clear();
        SalaryEntry e = entry(QStringLiteral("M2-Mesai"), QStringLiteral("20"), QString::fromLatin1(c.code));
        if (c.corrected)
            e.loaded = listed(*c.corrected);
        const SalarySaveResult r = harkaydet(db(), e, c.corrected);
        EXPECT_FALSE(r.saved) << name;
        EXPECT_EQ(r.message, QStringLiteral("Personel Kartı Güncellenemiyor\n\nPersonel Kodu: \"%1\"\n\nK a y ı t   Y a p ı l a m a z.")
                                 .arg(QString::fromLatin1(c.refusedAs)))
            << name;
        EXPECT_EQ(r.cardsMissing, 0) << name;
        EXPECT_EQ(msgs.count(), 0) << name << ": no notice before the refusal";
        EXPECT_EQ(test::dumpCompany(db()), before) << name;
    }
}

// What still goes on without a card: a correction taking a row back from a person whose card is
// gone, onto a person who has one, and a deletion, each told once.
TEST_F(SalaryMovements, TakingBackFromAMissingCardIsToldAndGoesOn)
{
    rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 0, 0});
    rows.addMovement({3, QStringLiteral("P8"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
    SalaryEntry e = entry(QStringLiteral("M2-Mesai"), QStringLiteral("20"));
    e.loaded = listed(3);
    const SalarySaveResult r = harkaydet(db(), e, qint64(3));
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.cardsMissing, 1) << "taking back";
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Personel Kartı Güncellenemiyor"));
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(msgs.last().title, kProgramName) << "a box without a title of its own";
    EXPECT_EQ(rows.movement(3)->value("brc"), Value(20.0));
    EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{20, 0, 20}));

    rows.addMovement({4, QStringLiteral("P8"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
    const SalaryDeleteResult d = harsil(db(), 4, listed(4));
    EXPECT_TRUE(d.cardMissing);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Personel Kartı Güncellenemiyor."));
    EXPECT_FALSE(rows.movement(4)) << "deleted all the same";
}

TEST_F(SalaryMovements, AFailureOfTheEngineLeavesNothingWritten)
{
    rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ali Can"), 100, 0});
    rows.addMovement({3, QStringLiteral("P1"), kSalaryJan1, QStringLiteral("M1"), 100, 0});
    // The card refuses every change, after the movement row was written.
    db().exec(QStringLiteral("CREATE TRIGGER kart_kilitli BEFORE UPDATE ON personel "
                             "BEGIN SELECT RAISE(ABORT, 'kart kilitli'); END"));
    const SalarySaveResult added = harkaydet(db(), entry(QStringLiteral("M1-Maaş"), QStringLiteral("10")));
    const SalarySaveResult corrected = harkaydet(db(), entry(QStringLiteral("MO-Maaş Ödeme"), QStringLiteral("10")), 3);
    EXPECT_THROW(harsil(db(), 3, listed(3)), DbError);
    db().exec(QStringLiteral("DROP TRIGGER kart_kilitli"));

    for (const SalarySaveResult &r : {added, corrected}) {
        EXPECT_FALSE(r.saved);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("H a r e k e t   K a y d e d i l e m e d i.")));
    }
    EXPECT_EQ(rows.count(tables::perhar), 1);
    auto row = rows.movement(3);
    ASSERT_TRUE(row) << "the deletion was rolled back";
    EXPECT_EQ(row->text("tip"), QStringLiteral("M1"));
    EXPECT_EQ(row->value("brc"), Value(100.0));
    EXPECT_EQ(totalsOf(QStringLiteral("P1")), (Totals{100, 0, 100}));

    // The file works on afterwards.
    EXPECT_TRUE(harkaydet(db(), entry(QStringLiteral("M1-Maaş"), QStringLiteral("10"))).saved);
}
