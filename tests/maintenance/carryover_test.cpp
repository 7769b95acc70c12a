#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "company/companies.h"
#include "data/dates.h"
#include "maintenance/carryover.h"
#include "maintenance/othercompany.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::maintenance;

// The open company F01 of the working year 2015 (the target) and the company ESK of the same
// data root (last year's, the source), filled by each test before the run reads it.
struct CarryFixture : ::testing::Test
{
    test::TempCompany company;
    std::shared_ptr<Database> sourceDb;
    qint64 nextSourceRef = 1;

    void SetUp() override
    {
        const QString folder = companyFolder(g().dataRoot, QStringLiteral("ESK"));
        QDir().mkpath(folder);
        test::copyEmptyCompanyDatabase(folder);
        sourceDb = openCompanyDatabase(folder);
    }
    Database &target() { return *company.db; }

    static void addMove(Database &db, const QString &table, qint64 ref, const QString &code, QDate date, double brc,
                        double alc)
    {
        auto rs = db.openTable(table);
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), ref);
        rs->setValue(QStringLiteral("eno"), QStringLiteral("X1"));
        rs->setValue(QStringLiteral("tar"), dateSerial(date));
        rs->setValue(table == QLatin1String("stokhar") ? QStringLiteral("skod") : QStringLiteral("ckod"), code);
        rs->setValue(QStringLiteral("tip"), QStringLiteral("ST"));
        rs->setValue(QStringLiteral("brc"), brc);
        rs->setValue(QStringLiteral("alc"), alc);
        rs->update();
    }
    // A source movement dated in the year before, unless a date is given.
    void sourceMove(const QString &table, const QString &code, double brc, double alc,
                    QDate date = QDate(2014, 6, 1))
    {
        addMove(*sourceDb, table, nextSourceRef++, code, date, brc, alc);
    }
    // The named fields of the row of `table` whose `key` is `value`, as "a|b|c"; "-" when none.
    static QString row(Database &db, const QString &table, const QString &key, const Value &value,
                       const QStringList &fields)
    {
        auto rs = db.openTable(table);
        rs->setIndex(key);
        rs->seek(QStringLiteral("="), value);
        if (rs->noMatch())
            return QStringLiteral("-");
        QStringList out;
        for (const QString &f : fields)
            out << rs->value(f).toString();
        return out.join(u'|');
    }
    QString totals(const QString &table, const QString &code)
    {
        return row(target(), table, QStringLiteral("kod"), Value(code), {"brc", "alc", "bak"});
    }
    TransferResult run(CarryKind kind, bool carryNegative = true)
    {
        OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
        return carryOver(target(), source.db(), kind, CarryOptions{2015, carryNegative});
    }
};

TEST_F(CarryFixture, AccountBalancesBecomeOpeningRowsAfterTheHighestRef)
{
    const QString cari = QStringLiteral("cari"), carihar = QStringLiteral("carihar");
    // The source card's own totals are not used: the movements decide.
    test::addCard(*sourceDb, cari, QStringLiteral("A1"), QStringLiteral("Ali"), 1, 2);
    test::addCard(*sourceDb, cari, QStringLiteral("A2"), QStringLiteral("Veli"), 0, 0);
    test::addCard(*sourceDb, cari, QStringLiteral("A3"), QStringLiteral("Kuruş"), 0, 0);
    test::addCard(*sourceDb, cari, QStringLiteral("A4"), QStringLiteral("Hareketsiz"), 0, 0);
    sourceMove(carihar, QStringLiteral("A1"), 600, 0);
    sourceMove(carihar, QStringLiteral("a1"), 200, 0); // small letters count for A1
    sourceMove(carihar, QStringLiteral("A1"), 100, 400, QDate(2014, 12, 31));
    sourceMove(carihar, QStringLiteral("A1"), 5000, 0, QDate(2015, 1, 1)); // on the cut-off: not counted
    sourceMove(carihar, QStringLiteral("A2"), 200, 950);
    sourceMove(carihar, QStringLiteral("A3"), 100.1, 0);
    sourceMove(carihar, QStringLiteral("A3"), 200.2, 300.3); // sums differ only in binary noise

    // The target knows A2 under its own name, with a total and an earlier row of its own.
    test::addCard(target(), cari, QStringLiteral("A2"), QStringLiteral("Veli Yeni"), 100, 0);
    addMove(target(), carihar, 740, QStringLiteral("A2"), QDate(2015, 1, 5), 100, 0);
    test::addCard(target(), cari, QStringLiteral("T9"), QStringLiteral("Sadece hedef"), 7, 0);

    const TransferResult r = run(CarryKind::Accounts);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    EXPECT_EQ(r.copied, 3);

    EXPECT_EQ(totals(cari, "A1"), "500|0|500");
    EXPECT_EQ(totals(cari, "A2"), "100|750|-650");
    EXPECT_EQ(totals(cari, "A3"), "0|0|0");
    EXPECT_EQ(totals(cari, "A4"), "0|0|0");
    EXPECT_EQ(totals(cari, "T9"), "7|0|7");
    EXPECT_EQ(row(target(), cari, "kod", Value("A2"), {"adi"}), "Veli Yeni");
    EXPECT_EQ(row(target(), cari, "kod", Value("A1"), {"adi"}), "Ali");

    const QString jan1 = QString::number(dateSerial(QDate(2015, 1, 1)));
    const QStringList fields = {"eno", "tar", "ckod", "tip", "ack", "brc", "alc", "bak"};
    EXPECT_EQ(row(target(), carihar, "ref", Value(741), fields),
              "E|" + jan1 + "|A1|BD|Devreden Borç Bakiye|500|0|500");
    // A2's opening row comes before its own row of 5 January in the running balance.
    EXPECT_EQ(row(target(), carihar, "ref", Value(742), fields),
              "E|" + jan1 + "|A2|AD|Devreden Alacak Bakiye|0|750|-750");
    EXPECT_EQ(row(target(), carihar, "ref", Value(740), {"bak"}), "-650");
    EXPECT_EQ(row(target(), carihar, "ref", Value(743), {"ckod"}), "-");

    // Nothing marks a run: a second one adds the balances again.
    ASSERT_EQ(run(CarryKind::Accounts).outcome, TransferResult::Outcome::Done);
    EXPECT_EQ(totals(cari, "A1"), "1000|0|1000");
    EXPECT_EQ(row(target(), carihar, "ref", Value(743), {"ckod", "tip"}), "A1|BD");
}

TEST_F(CarryFixture, StockQuantitiesAndTheNegativeChoice)
{
    const QString stok = QStringLiteral("stok"), stokhar = QStringLiteral("stokhar");
    test::addCard(*sourceDb, stok, QStringLiteral("S1"), QStringLiteral("Vida"), 0, 0);
    test::addCard(*sourceDb, stok, QStringLiteral("S2"), QStringLiteral("Somun"), 0, 0);
    {
        auto rs = sourceDb->openTable(stok);
        rs->moveFirst();
        rs->edit();
        for (const char *b : {"Barkod1", "Barkod2", "Barkod3"})
            rs->setValue(QString::fromLatin1(b), QStringLiteral("869000000000") + QLatin1Char(b[6]));
        rs->update();
    }
    sourceMove(stokhar, QStringLiteral("S1"), 120, 0);
    sourceMove(stokhar, QStringLiteral("S1"), 0, 45);
    sourceMove(stokhar, QStringLiteral("S2"), 10, 25);

    // Without the choice the deficit is left out; the card is created all the same.
    ASSERT_EQ(run(CarryKind::Stock, false).outcome, TransferResult::Outcome::Done);
    EXPECT_EQ(totals(stok, "S1"), "75|0|75");
    EXPECT_EQ(totals(stok, "S2"), "0|0|0");
    EXPECT_EQ(row(target(), stok, "kod", Value("S1"), {"adi", "Barkod1", "Barkod2", "Barkod3"}), "Vida|||");
    const QStringList fields = {"eno", "skod", "ckod", "bfiy", "tip", "ack", "brc", "alc", "bak"};
    EXPECT_EQ(row(target(), stokhar, "ref", Value(1), fields), "E|S1||0|GD|Devreden Stok|75|0|");
    EXPECT_EQ(row(target(), stokhar, "ref", Value(2), fields), "-");

    // With it, the deficit is carried as "CD" onto the card now there.
    ASSERT_EQ(run(CarryKind::Stock, true).outcome, TransferResult::Outcome::Done);
    EXPECT_EQ(totals(stok, "S2"), "0|15|-15");
    EXPECT_EQ(row(target(), stokhar, "ref", Value(3), fields), "E|S2||0|CD|Devreden Stok|0|15|");
}

TEST_F(CarryFixture, PersonnelBalancesGoToTheSalaryMovements)
{
    test::addCard(*sourceDb, QStringLiteral("personel"), QStringLiteral("P1"), QStringLiteral("Ayşe"), 0, 0);
    test::addCard(target(), QStringLiteral("personel"), QStringLiteral("P1"), QStringLiteral("Ayşe"), 50, 0);
    sourceMove(QStringLiteral("perhar"), QStringLiteral("P1"), 1000, 0);
    sourceMove(QStringLiteral("perhar"), QStringLiteral("P1"), 0, 400);
    ASSERT_EQ(run(CarryKind::Personnel).outcome, TransferResult::Outcome::Done);
    EXPECT_EQ(totals(QStringLiteral("personel"), "P1"), "650|0|650");
    EXPECT_EQ(row(target(), QStringLiteral("perhar"), "ref", Value(1), {"eno", "ckod", "tip", "ack", "brc", "alc"}),
              "E|P1|BD|Devreden Borç Bakiye|600|0");
}

TEST_F(CarryFixture, EmptySourceAndFailuresWriteNothing)
{
    EXPECT_EQ(run(CarryKind::Accounts).outcome, TransferResult::Outcome::SourceEmpty);

    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 0, 0);
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A2"), QStringLiteral("Veli"), 0, 0);
    test::addCard(target(), QStringLiteral("cari"), QStringLiteral("A2"), QStringLiteral("Veli"), 0, 0);
    addMove(target(), QStringLiteral("carihar"), 1, QStringLiteral("A2"), QDate(2015, 2, 1), 10, 0);
    sourceMove(QStringLiteral("carihar"), QStringLiteral("A1"), 900, 400);
    sourceMove(QStringLiteral("carihar"), QStringLiteral("A2"), 200, 950);
    const QStringList tables = {QStringLiteral("cari"), QStringLiteral("carihar")};
    const QString before = test::dumpTables(target(), tables);
    // A failure at each write of the run leaves the target as it was.
    for (int nth = 1; nth <= 5; ++nth) {
        target().failRowWrite(nth);
        const TransferResult r = run(CarryKind::Accounts);
        target().failRowWrite(0);
        EXPECT_EQ(r.outcome, TransferResult::Outcome::Failed) << nth;
        EXPECT_FALSE(r.error.isEmpty()) << nth;
        EXPECT_EQ(test::dumpTables(target(), tables), before) << nth;
    }
}
