#include "common/desktopnumbers.h"
#include "common/mainwindowstandin.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "maintenancefixture.h"
#include "twocompanies.h"
#include "company/companies.h"
#include "data/dates.h"
#include "data/query.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "maintenance/carryover.h"
#include "maintenance/senedevret.h"
#include "maintenance/listedcompanies.h"
#include "maintenance/othercompany.h"
#include "platform/messages.h"
#include "stock/autobarcode.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::maintenance;

// The open company F01 of the working year 2015 (the target) and the company ESK of the same
// data root (last year's, the source), filled by each test before the run reads it.
struct CarryFixture : test::TwoCompaniesFixture
{
    qint64 nextSourceRef = 1;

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
    CarryResult run(CarryKind kind, bool carryNegative = true)
    {
        OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
        return carryOver(target(), source.db(), kind, CarryOptions{2015, carryNegative});
    }
};

// On a Turkish desktop the carry-over opened every account at 0: its balances were rounded
// through the C library's number reader, which stops at "." there.
TEST_F(CarryFixture, OnATurkishDesktopTheBalancesCarriedAreTheSumsOfTheMovements)
{
    test::DesktopNumbers desktop("tr_TR.UTF-8");
    ASSERT_TRUE(desktop.decimalCommaInForce()) << desktop.missing();
    const QString cari = QStringLiteral("cari"), carihar = QStringLiteral("carihar");
    test::addCard(*sourceDb, cari, QStringLiteral("A1"), QStringLiteral("Ali"), 0, 0);
    test::addCard(*sourceDb, cari, QStringLiteral("A2"), QStringLiteral("Veli"), 0, 0);
    sourceMove(carihar, QStringLiteral("A1"), 600.25, 100);
    sourceMove(carihar, QStringLiteral("A2"), 200, 950.5);
    const TransferResult r = run(CarryKind::Accounts);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    EXPECT_EQ(totals(cari, "A1"), "500.25|0|500.25");
    EXPECT_EQ(totals(cari, "A2"), "0|750.5|-750.5");
}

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

// The carry-over left the new stock cards' barcodes with no value at all, which the automatic
// barcode run takes for a barcode: in the new year it said "0 Adet Barkod Oluşturuldu" for every
// card. The new cards' barcodes are the empty text, and the run makes each card its barcode.
TEST_F(CarryFixture, CarriedStockCardsHadNoBarcodeTextSoTheAutomaticRunMadeNone)
{
    const QString stok = QStringLiteral("stok"), stokhar = QStringLiteral("stokhar");
    test::addCard(*sourceDb, stok, QStringLiteral("S1"), QStringLiteral("Vida"), 0, 0);
    test::addCard(*sourceDb, stok, QStringLiteral("ST-0042"), QStringLiteral("Somun"), 0, 0);
    {
        auto rs = sourceDb->openTable(stok);
        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("Barkod1"), QStringLiteral("8690000000001"));
        rs->update();
    }
    sourceMove(stokhar, QStringLiteral("S1"), 5, 0);
    sourceMove(stokhar, QStringLiteral("ST-0042"), 3, 1);
    ASSERT_EQ(run(CarryKind::Stock).outcome, TransferResult::Outcome::Done);
    for (const char *code : {"S1", "ST-0042"}) {
        auto rs = target().openTable(stok);
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), Value(QString::fromLatin1(code)));
        ASSERT_FALSE(rs->noMatch()) << code;
        for (int which = 1; which <= 3; ++which) {
            const Value barcode = rs->value(barcodeField(which));
            EXPECT_TRUE(barcode.isText() && barcode.toString().isEmpty()) << code << " Barkod" << which;
        }
    }

    EXPECT_EQ(assignBarcodes(target(), 1), 2);
    EXPECT_EQ(row(target(), stok, "kod", Value("S1"), {"Barkod1", "Barkod2"}), barcodeForCode("S1") + "|");
    EXPECT_EQ(row(target(), stok, "kod", Value("ST-0042"), {"Barkod1"}), "0042000000000");
    EXPECT_EQ(assignBarcodes(target(), 1), 0) << "a second run finds every card with its barcode";
}

// Fault: the stock on hand was carried rounded to two decimals, 0.005 as 0.01 and 0.004 not
// at all. Every quantity 0.001 to 2.000 is received as 0.1 and 0.2 + q and issued as 0.3 (a
// remainder in floating point): the opening row and the card hold q to its thousandth; a stock
// whose movements cancel out carries nothing; a target card whose total holds a binary
// remainder keeps its total to the thousandth.
TEST_F(CarryFixture, StockOnHandIsCarriedToItsThousandthNotRoundedToCents)
{
    const QString stok = QStringLiteral("stok"), stokhar = QStringLiteral("stokhar");
    constexpr int kCount = 2000;
    const auto code = [](int i) { return QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')); };
    {
        Transaction tx(*sourceDb);
        for (int i = 1; i <= kCount; ++i) {
            test::addCard(*sourceDb, stok, code(i), QStringLiteral("Tartılan"), 0, 0);
            sourceMove(stokhar, code(i), 0.1, 0);
            sourceMove(stokhar, code(i), fromUnits(i + 200, kQuantityDecimals), 0);
            sourceMove(stokhar, code(i), 0, 0.3);
        }
        test::addCard(*sourceDb, stok, QStringLiteral("Z0"), QStringLiteral("Biten"), 0, 0);
        sourceMove(stokhar, QStringLiteral("Z0"), 0.1, 0);
        sourceMove(stokhar, QStringLiteral("Z0"), 0.2, 0);
        sourceMove(stokhar, QStringLiteral("Z0"), 0, 0.3);
        tx.commit();
    }
    // S0004 is in the target already, its received total 0.1 + 0.2 as a floating sum.
    test::addCard(target(), stok, code(4), QStringLiteral("Tartılan"), 0.1 + 0.2, 0);

    ASSERT_EQ(run(CarryKind::Stock).outcome, TransferResult::Outcome::Done);
    QHash<QString, double> carried;
    auto rows = target().openTable(stokhar);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        EXPECT_EQ(rows->text("tip"), QStringLiteral("GD"));
        EXPECT_EQ(rows->number("alc"), 0);
        carried.insert(rows->text("skod"), rows->number("brc"));
    }
    EXPECT_EQ(carried.size(), kCount);
    EXPECT_FALSE(carried.contains(QStringLiteral("Z0")));
    EXPECT_EQ(totals(stok, "Z0"), "0|0|0");
    QHash<QString, std::pair<double, double>> cards;
    auto rs = target().openTable(stok);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        cards.insert(rs->text("kod"), {rs->number("brc"), rs->number("bak")});
    int wrong = 0;
    for (int i = 1; i <= kCount; ++i) {
        const qint64 units = i == 4 ? 304 : i;
        const double q = fromUnits(i, kQuantityDecimals), total = fromUnits(units, kQuantityDecimals);
        const auto card = cards.value(code(i));
        if (carried.value(code(i), -1) != q || card.first != total || card.second != total) {
            if (++wrong <= 5)
                ADD_FAILURE() << qPrintable(code(i)) << ": carried " << carried.value(code(i), -1) << ", card "
                              << card.first << " / " << card.second << ", wanted " << q;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Accounts and personnel are carried in whole cents: two debits a + b against one credit of
// their sum carry nothing, though in floating point about one pair in five leaves a remainder
// (527.65 + 587.19 against 1,114.84); a cent more on the debit side carries exactly 0.01.
TEST_F(CarryFixture, AccountsWhoseMovementsCancelOutAsCentsCarryNothing)
{
    const QString cari = QStringLiteral("cari"), carihar = QStringLiteral("carihar");
    constexpr int kPairs = 300;
    const auto code = [](int i) { return QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')); };
    int remainders = 0;
    {
        Transaction tx(*sourceDb);
        for (int i = 0; i < kPairs; ++i) {
            const auto [a, b] = test::typedPair(i);
            const double x = fromUnits(a, kMoneyDecimals), y = fromUnits(b, kMoneyDecimals);
            const double sum = fromUnits(a + b, kMoneyDecimals);
            remainders += x + y != sum;
            test::addCard(*sourceDb, cari, code(i), QStringLiteral("Kapalı"), 0, 0);
            sourceMove(carihar, code(i), x, 0);
            sourceMove(carihar, code(i), y, 0);
            sourceMove(carihar, code(i), 0, sum);
        }
        test::addCard(*sourceDb, cari, QStringLiteral("B1"), QStringLiteral("Kuruş"), 0, 0);
        sourceMove(carihar, QStringLiteral("B1"), 527.65, 0);
        sourceMove(carihar, QStringLiteral("B1"), 587.19, 0);
        sourceMove(carihar, QStringLiteral("B1"), 0, 1114.83);
        test::addCard(*sourceDb, QStringLiteral("personel"), QStringLiteral("P1"), QStringLiteral("Ayşe"), 0, 0);
        sourceMove(QStringLiteral("perhar"), QStringLiteral("P1"), 0.1, 0);
        sourceMove(QStringLiteral("perhar"), QStringLiteral("P1"), 0.2, 0);
        sourceMove(QStringLiteral("perhar"), QStringLiteral("P1"), 0, 0.3);
        tx.commit();
    }
    ASSERT_GT(remainders, kPairs / 10); // the pairs do leave floating remainders

    ASSERT_EQ(run(CarryKind::Accounts).outcome, TransferResult::Outcome::Done);
    ASSERT_EQ(run(CarryKind::Personnel).outcome, TransferResult::Outcome::Done);
    EXPECT_EQ(test::dump(target(), carihar).count(u'\n'), 1);
    EXPECT_EQ(row(target(), carihar, "ref", Value(1), {"ckod", "tip", "brc", "alc", "bak"}), "B1|BD|0.01|0|0.01");
    EXPECT_EQ(totals(cari, "B1"), "0.01|0|0.01");
    int open = 0;
    auto rs = target().openTable(cari);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        open += rs->text("kod") != QStringLiteral("B1") &&
                (rs->number("brc") != 0 || rs->number("alc") != 0 || rs->number("bak") != 0);
    EXPECT_EQ(open, 0);
    EXPECT_TRUE(test::dump(target(), QStringLiteral("perhar")).isEmpty());
    EXPECT_EQ(totals(QStringLiteral("personel"), "P1"), "0|0|0");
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

// A 350.00 interest charge of the old company dated in the new year was carried by nothing and
// nobody was told: the cut-off stays, and the run names what it leaves behind per card (count,
// debit and credit sums), in code order, nothing of it carried; every target card equals its
// movements.
TEST_F(CarryFixture, NewYearMovementsLeftBehindAreNamedAndNotCarried)
{
    const QString cari = QStringLiteral("cari"), carihar = QStringLiteral("carihar");
    test::addCard(*sourceDb, cari, QStringLiteral("A1"), QStringLiteral("Ali"), 0, 0);
    test::addCard(*sourceDb, cari, QStringLiteral("A2"), QStringLiteral("Veli"), 0, 0);
    test::addCard(*sourceDb, cari, QStringLiteral("A3"), QStringLiteral("Yeni"), 0, 0);
    sourceMove(carihar, QStringLiteral("A1"), 600, 0);
    sourceMove(carihar, QStringLiteral("A1"), 100, 200, QDate(2014, 12, 31)); // the last day counts
    sourceMove(carihar, QStringLiteral("A1"), 350, 0, QDate(2015, 1, 10));    // the interest charge
    sourceMove(carihar, QStringLiteral("A1"), 0, 25.5, QDate(2015, 1, 1));    // on the cut-off
    sourceMove(carihar, QStringLiteral("a1"), 10, 0, QDate(2015, 1, 2));      // small letters: A1's
    sourceMove(carihar, QStringLiteral("A2"), 200, 950.25);
    sourceMove(carihar, QStringLiteral("A3"), 120.25, 0, QDate(2015, 2, 1));
    sourceMove(carihar, QStringLiteral("ZZ"), 999, 0, QDate(2015, 3, 1)); // no card: nothing carried
    test::addCard(*sourceDb, cari, QStringLiteral("A4"), QStringLiteral("Kuruş"), 0, 0);
    sourceMove(carihar, QStringLiteral("A4"), 97359.76, 82508.27); // 14851.48999999999 in doubles
    test::addCard(target(), cari, QStringLiteral("A2"), QStringLiteral("Veli"), 100, 0);
    addMove(target(), carihar, 1, QStringLiteral("A2"), QDate(2015, 1, 5), 100, 0);

    const CarryResult r = run(CarryKind::Accounts);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    ASSERT_EQ(r.left.size(), 2u);
    EXPECT_EQ(r.left[0].code, "A1");
    EXPECT_EQ(r.left[0].count, 3);
    EXPECT_EQ(r.left[0].debit.value(), 360);
    EXPECT_EQ(r.left[0].credit.value(), 25.5);
    EXPECT_EQ(r.left[1].code, "A3");
    EXPECT_EQ(r.left[1].count, 1);
    EXPECT_EQ(r.left[1].debit.value(), 120.25);
    EXPECT_EQ(r.left[1].credit.value(), 0);
    EXPECT_EQ(leftBehindMessage(CarryKind::Accounts, 2015, r.left),
              QStringLiteral("U Y A R I -> Bakiyenin Alındığı Firmada 01.01.2015 ve Sonrası Tarihli 4 Hareket "
                             "Devredilmedi.\nBorç Toplamı: 480.25   Alacak Toplamı: 25.50\n"
                             "\nA1: 3 Hareket, Borç 360.00, Alacak 25.50"
                             "\nA3: 1 Hareket, Borç 120.25, Alacak 0.00"
                             "\n\nBu Hareketleri Yeni Yılın Firmasına Ayrıca Giriniz."));

    // Carried: what is dated before the cut-off, exactly; nothing of the new year.
    EXPECT_EQ(totals(cari, "A1"), "500|0|500");
    EXPECT_EQ(totals(cari, "A2"), "100|750.25|-650.25");
    EXPECT_EQ(totals(cari, "A3"), "0|0|0");
    EXPECT_EQ(totals(cari, "A4"), "14851.49|0|14851.49");
    EXPECT_EQ(totals(cari, "ZZ"), "-");
    // Every target card equals its movements.
    auto cards = target().openTable(cari);
    for (cards->moveFirst(); !cards->eof(); cards->moveNext()) {
        const QString code = cards->text("kod");
        double debit = 0, credit = 0;
        auto moves = target().openQuery(Query(carihar).where(F("ckod") == code));
        for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
            debit += moves->number("brc");
            credit += moves->number("alc");
        }
        EXPECT_EQ(cards->number("brc"), debit) << qPrintable(code);
        EXPECT_EQ(cards->number("alc"), credit) << qPrintable(code);
        EXPECT_EQ(cards->number("bak"), debit - credit) << qPrintable(code);
    }

    // A run without new-year movements names nothing.
    EXPECT_TRUE(leftBehindMessage(CarryKind::Accounts, 2015, {}).isEmpty());
}

// Stock names quantities in and out; a long list names its first ten cards and how many more.
TEST(CarryOverMessage, StockNamesQuantitiesAndALongListItsFirstTenCards)
{
    std::vector<LeftBehind> left;
    for (int i = 1; i <= 12; ++i)
        left.push_back({QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), 1, cardSumOf(1234.5, kQuantityTotals),
                        cardSumOf(2, kQuantityTotals)});
    const QString text = leftBehindMessage(CarryKind::Stock, 2016, left);
    EXPECT_TRUE(text.startsWith(QStringLiteral("U Y A R I -> Bakiyenin Alındığı Firmada 01.01.2016 ve Sonrası Tarihli 12 "
                                               "Hareket Devredilmedi.\nGiriş Toplamı: 14,814   Çıkış Toplamı: 24\n")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\nS10: 1 Hareket, Giriş 1,234.5, Çıkış 2\n... ve 2 Kart Daha\n\n")))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("S11:")));
}

// The carry-over summed a source card's movements as doubles: seventy largest amounts,
// 69,999,999,999,999.30, were carried as .34; and run again, as its window allows, it wrote
// 139,999,999,999,998.69 on the target card, past the card limit, with an opening row no amount
// box takes, and the account refused every posting from then on. The carry-over carries the
// decimal sum, exactly; a run that would carry a card past its largest total is refused before
// it writes anything, in the program's words naming the card, and the target's cards and
// movements stay as they were. Thirty-five largest amounts are carried twice (to
// 69,999,999,999,999.30), not three times; a stock keeps its thousandths up to the largest stock
// total.
TEST_F(CarryFixture, ACarryOverRunAgainCarriedPastTheCardLimit)
{
    const struct
    {
        CarryKind kind;
        const char *cards, *moves, *code;
        int count;       // largest amounts, on the debit side or the credit side
        bool debit;
        double more;     // and this on the debit side
        int runs;        // carried; the next run is refused
        const char *shown;   // the target card after the runs, "brc|alc|bak"
        const char *quoted;  // the total the refused run would carry
        const char *largest;
    } cases[] = {
        {CarryKind::Accounts, "cari", "carihar", "A70", 70, true, 0, 1,
         "69999999999999.300|0.000|69999999999999.300", "139,999,999,999,998.60", "70,368,744,177,663.99"},
        {CarryKind::Personnel, "personel", "perhar", "P35", 35, false, 0, 2,
         "0.000|69999999999999.300|-69999999999999.300", "104,999,999,999,998.95", "70,368,744,177,663.99"},
        {CarryKind::Stock, "stok", "stokhar", "S8", 8, true, 0.002, 1,
         "7999999999999.922|0.000|7999999999999.922", "15,999,999,999,999.844", "8,796,093,022,207.999"},
    };
    const auto exactTotals = [this](const char *cards, const char *code) {
        auto rs = target().openTable(QString::fromLatin1(cards));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), QString::fromLatin1(code));
        if (rs->noMatch())
            return QStringLiteral("-");
        return test::thousandths(rs->number("brc")) + u'|' + test::thousandths(rs->number("alc")) + u'|' +
               test::thousandths(rs->number("bak"));
    };
    for (const auto &c : cases) {
        const QString cards = QString::fromLatin1(c.cards), moves = QString::fromLatin1(c.moves);
        const QString code = QString::fromLatin1(c.code);
        test::addCard(*sourceDb, cards, code, QStringLiteral("Büyük"), 0, 0);
        for (int i = 0; i < c.count; ++i)
            sourceMove(moves, code, c.debit ? kLargestAmount : 0.0, c.debit ? 0.0 : kLargestAmount);
        if (c.more != 0) {
            sourceMove(moves, code, 0.005, 0);
            sourceMove(moves, code, 0.002, 0.005);
        }
        for (int i = 0; i < c.runs; ++i) {
            const TransferResult r = run(c.kind);
            ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << c.code << ": " << qPrintable(r.error);
        }
        EXPECT_EQ(exactTotals(c.cards, c.code), c.shown) << c.code;
        // The opening rows carry the balances to the thousandth, each row within the largest
        // amount a movement's box takes.
        auto rows = target().openTable(moves);
        CardSum carried(cardTotalRule(cards));
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            EXPECT_TRUE(withinLargestAmount(rows->number(c.debit ? "brc" : "alc"))) << c.code;
            carried.add(rows->number(c.debit ? "brc" : "alc"));
        }
        EXPECT_EQ(test::thousandths(carried.value()), QString(c.shown).section(u'|', c.debit ? 0 : 1, c.debit ? 0 : 1))
            << c.code;

        const QStringList tables = {cards, moves};
        const QString before = test::exactDump(target(), tables);
        const TransferResult refused = run(c.kind);
        EXPECT_EQ(refused.outcome, TransferResult::Outcome::Failed) << c.code;
        EXPECT_EQ(refused.error, QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: %1\n\n"
                                                "En Büyük Kart Toplamı %2 Olabilir.\n\nKart Kodu: %3")
                                     .arg(QLatin1String(c.quoted), QLatin1String(c.largest), code));
        EXPECT_EQ(test::exactDump(target(), tables), before) << c.code;
    }
}

// A stock of sixty largest quantities (59,999,999,999,999.40) was carried onto a stock card,
// where a double no longer tells one thousandth from the next: refused before anything is
// written, the target as it was.
TEST_F(CarryFixture, AStockPastTheLargestStockTotalWasCarriedWithoutItsThousandths)
{
    const QString stok = QStringLiteral("stok"), stokhar = QStringLiteral("stokhar");
    test::addCard(*sourceDb, stok, QStringLiteral("S1"), QStringLiteral("Vida"), 0, 0);
    test::addCard(*sourceDb, stok, QStringLiteral("S60"), QStringLiteral("Büyük"), 0, 0);
    sourceMove(stokhar, QStringLiteral("S1"), 5, 0);
    for (int i = 0; i < 60; ++i)
        sourceMove(stokhar, QStringLiteral("S60"), kLargestAmount, 0);
    const QStringList tables = {stok, stokhar};
    const QString before = test::exactDump(target(), tables);
    const TransferResult r = run(CarryKind::Stock);
    EXPECT_EQ(r.outcome, TransferResult::Outcome::Failed);
    EXPECT_EQ(r.error, QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 59,999,999,999,999.400\n\n"
                                      "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.\n\nKart Kodu: S60"));
    EXPECT_EQ(test::exactDump(target(), tables), before);
}

// A card with two movements of the largest amount before the cut-off was carried as one
// opening row of 1,999,999,999,999.98, which the movement windows then refused to save again.
// The balance goes in rows the box takes, each at most the largest amount, numbered on from the
// highest `ref`, adding up to the balance exactly: accounts, personnel and stock alike.
TEST_F(CarryFixture, TheCarryOverWroteAnOpeningRowNoBoxTakes)
{
    const struct
    {
        CarryKind kind;
        const char *cards, *moves, *tip;
        bool debit;
    } cases[] = {
        {CarryKind::Accounts, "cari", "carihar", "BD", true},
        {CarryKind::Personnel, "personel", "perhar", "AD", false},
        {CarryKind::Stock, "stok", "stokhar", "GD", true},
    };
    for (const auto &c : cases) {
        const QString cards = QString::fromLatin1(c.cards), moves = QString::fromLatin1(c.moves);
        SCOPED_TRACE(c.cards);
        test::addCard(*sourceDb, cards, QStringLiteral("L2"), QStringLiteral("İki En Büyük"), 0, 0);
        for (int i = 0; i < 2; ++i)
            sourceMove(moves, QStringLiteral("L2"), c.debit ? kLargestAmount : 0.0, c.debit ? 0.0 : kLargestAmount);
        addMove(target(), moves, 40, QStringLiteral("ZZ"), QDate(2015, 1, 5), 1, 0);

        const CarryResult r = run(c.kind);
        ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
        const QStringList written = test::openingRows(target(), moves, QStringLiteral("L2"));
        auto rows = target().openTable(moves);
        rows->setIndex(QStringLiteral("ref"));
        const QString amount = QStringLiteral("999999999999.990"), none = QStringLiteral("0.000");
        const QString side = c.debit ? amount + u' ' + none : none + u' ' + amount;
        EXPECT_EQ(written, QStringList({QStringLiteral("41 %1 %2").arg(QLatin1String(c.tip), side),
                                        QStringLiteral("42 %1 %2").arg(QLatin1String(c.tip), side)}));
        auto card = target().openTable(cards);
        card->setIndex(QStringLiteral("kod"));
        card->seek(QStringLiteral("="), QStringLiteral("L2"));
        ASSERT_FALSE(card->noMatch());
        EXPECT_EQ(test::thousandths(card->number("brc")) + u' ' + test::thousandths(card->number("alc")) + u' ' +
                      test::thousandths(card->number("bak")),
                  c.debit ? QStringLiteral("1999999999999.980 0.000 1999999999999.980")
                          : QStringLiteral("0.000 1999999999999.980 -1999999999999.980"));
        if (c.kind == CarryKind::Accounts) {
            // The running balances of the account's only rows.
            rows->seek(QStringLiteral("="), Value(qint64(41)));
            EXPECT_EQ(test::thousandths(rows->number("bak")), "999999999999.990");
            rows->seek(QStringLiteral("="), Value(qint64(42)));
            EXPECT_EQ(test::thousandths(rows->number("bak")), "1999999999999.980");
        }
    }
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

// The window, the company list holding F01 (open, year 2015) and ESK.
struct CarryWindowFixture : test::CompanyCodeWindowFixture<CarryFixture, Senedevret>
{
    void SetUp() override
    {
        CompanyCodeWindowFixture::SetUp();
        test::listCompanies({{"F01", "Yeni Firma", "2015"}, {"ESK", "Eski Firma", "2014"}});
        test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 0, 0);
        sourceMove(QStringLiteral("carihar"), QStringLiteral("A1"), 900, 400);
    }
};

TEST_F(CarryWindowFixture, SmallLettersWithBlanksFindLastYearAndYesCarries)
{
    msgs.answer(mbr::Yes);
    QPointer<Senedevret> w = showWindow<Senedevret>(1);
    const QString sep = tarihayrac();
    EXPECT_EQ(w->text3()->text(), "01" + sep + "01" + sep + "2015");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cari Kartları Devir İşlemleri"));
    w->text1()->setText(QStringLiteral(" esk "));
    QTest::keyClick(w->text1(), Qt::Key_Return);
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(unlocks, 1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(
        QStringLiteral(" F i r m a   K o d u : esk\n\n F i r m a   A d ı : Eski Firma-2014\n")))
        << qPrintable(msgs.boxes()[0].text);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" İ ş l e m    B a ş a r ı y l a   T a m a m l a n d ı "));
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(totals(QStringLiteral("cari"), "A1"), "500|0|500");
}

TEST_F(CarryWindowFixture, TheClosingMessageNamesTheNewYearMovementsLeftBehind)
{
    sourceMove(QStringLiteral("carihar"), QStringLiteral("A1"), 350, 0, QDate(2015, 1, 10));
    msgs.answer(mbr::Yes);
    QPointer<Senedevret> w = enter(1, QStringLiteral("ESK"));
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(msgs.last().text,
              QStringLiteral(" İ ş l e m    B a ş a r ı y l a   T a m a m l a n d ı \n\n"
                             "U Y A R I -> Bakiyenin Alındığı Firmada 01.01.2015 ve Sonrası Tarihli 1 Hareket "
                             "Devredilmedi.\nBorç Toplamı: 350.00   Alacak Toplamı: 0.00\n"
                             "\nA1: 1 Hareket, Borç 350.00, Alacak 0.00"
                             "\n\nBu Hareketleri Yeni Yılın Firmasına Ayrıca Giriniz."));
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(totals(QStringLiteral("cari"), "A1"), "500|0|500");
}

// The second carry-over of an account of seventy largest amounts, through the window: the
// window says the run was not done, in the card limit's words, and the card keeps what the
// first run carried.
TEST_F(CarryWindowFixture, ASecondCarryOverPastTheCardLimitIsRefusedInTheProgramsWords)
{
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A70"), QStringLiteral("Büyük"), 0, 0);
    for (int i = 0; i < 70; ++i)
        sourceMove(QStringLiteral("carihar"), QStringLiteral("A70"), kLargestAmount, 0);
    msgs.answer(mbr::Yes);
    QPointer<Senedevret> w = enter(1, QStringLiteral("ESK"));
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(msgs.last().text, QStringLiteral(" İ ş l e m    B a ş a r ı y l a   T a m a m l a n d ı "));
    EXPECT_EQ(totals(QStringLiteral("cari"), "A70"), "69999999999999.3|0|69999999999999.3");
    const QString before = test::exactDump(target(), {QStringLiteral("cari"), QStringLiteral("carihar")});

    msgs.answer(mbr::Yes);
    w = enter(1, QStringLiteral("ESK"));
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(msgs.last().text, QStringLiteral(" D e v i r   İ ş l e m i   Y a p ı l a m a d ı \n\n"
                                               "U Y A R I -> Kart Toplamı Çok Büyük: 139,999,999,999,998.60\n\n"
                                               "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.\n\n"
                                               "Kart Kodu: A70"));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("Veritabanı")));
    EXPECT_EQ(test::exactDump(target(), {QStringLiteral("cari"), QStringLiteral("carihar")}), before);
}

TEST_F(CarryWindowFixture, RefusalsOfTheCodeAndNoWriteNothing)
{
    QPointer<Senedevret> w = enter(1, QStringLiteral("  "));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" F i r m a   K o d u   B o ş   G e ç i l e m e z "));
    EXPECT_EQ(msgs.last().style, 16);

    w->text2()->setText(QStringLiteral("önceki"));
    w->text1()->setText(QStringLiteral("YOK"));
    QTest::keyClick(w->text1(), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" G i r i l e n   F i r m a   K o d u   B u l u n a m a d ı \n"
                                               " L ü t f e n   Y e n i   B i r   F i r m a   K o d u   G i r i n i z "));
    EXPECT_TRUE(w->text1()->text().isEmpty() && w->text2()->text().isEmpty());

    // The open company's own code, in small letters: refused, the name box kept.
    w->text2()->setText(QStringLiteral("önceki"));
    w->text1()->setText(QStringLiteral(" f01"));
    QTest::keyClick(w->text1(), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" A y n ı   F i r m a d a n   B a k i y e   A k t a r ı m ı   Y a p ı l a m a z "));
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_TRUE(w->text1()->text().isEmpty());
    EXPECT_EQ(w->text2()->text(), QStringLiteral("önceki"));

    msgs.answer(mbr::No);
    w->text1()->setText(QStringLiteral("ESK"));
    QTest::keyClick(w->text1(), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 4);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->text2()->text(), QStringLiteral("Eski Firma-2014"));
    EXPECT_EQ(totals(QStringLiteral("cari"), "A1"), "-");
    EXPECT_EQ(unlocks, 0);

    // Esc closes it and unlocks the menu.
    QTest::keyClick(w->text1(), Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CarryWindowFixture, ModesShowTheirChoiceAndRefuseASourceWithoutCards)
{
    struct ModeCase { quint8 mode; bool box; };
    for (const ModeCase &m : {ModeCase{1, false}, ModeCase{2, false}, ModeCase{3, true}}) {
        QPointer<Senedevret> w = showWindow<Senedevret>(m.mode);
        EXPECT_EQ(w->aktarsor()->isVisibleTo(w), m.box) << int(m.mode);
        EXPECT_TRUE(w->aktarsor()->isChecked()) << int(m.mode);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    msgs.answer(mbr::Yes);
    QPointer<Senedevret> w = enter(2, QStringLiteral("ESK"));
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(msgs.last().text, QStringLiteral(" G i r i l e n   F i r m a d a   P e r s o n e l   K a r t ı   B u l u n a m a d ı "
                                               "\n\n D e v i r   İ ş l e m i   Y a p ı l a m a d ı "));
    EXPECT_EQ(msgs.last().style, 16);
}

TEST_F(CarryWindowFixture, BlankWorkingYearClosesAtOnce)
{
    g().workingYear = QStringLiteral("  ");
    QPointer<Senedevret> w = showWindow<Senedevret>(1);
    QTRY_VERIFY(w.isNull());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" F i r m a   Ç a l ı ş m a   Y ı l ı   G i r i l m e m i ş "));
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CarryWindowFixture, AListedCompanyWithoutItsDatabaseIsReportedAndNothingWritten)
{
    test::listCompanies({{"GON", "Gitmiş Firma", "2013"}});
    const QString before = test::dumpTables(target(), {QStringLiteral("cari"), QStringLiteral("carihar")});
    msgs.answer(mbr::Yes);
    QPointer<Senedevret> w = enter(1, QStringLiteral("gon"));
    QTRY_VERIFY(w.isNull());
    // The refusal and then the reason.
    const QString notDone = QStringLiteral(" D e v i r   İ ş l e m i   Y a p ı l a m a d ı \n\n");
    EXPECT_TRUE(msgs.last().text.startsWith(notDone)) << qPrintable(msgs.last().text);
    EXPECT_FALSE(msgs.last().text.mid(notDone.size()).trimmed().isEmpty());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(test::dumpTables(target(), {QStringLiteral("cari"), QStringLiteral("carihar")}), before);
    EXPECT_EQ(unlocks, 1);
}

// The closing message added the balances left behind as doubles: three cards of
// 23,333,333,333,333.33 were told as 69,999,999,999,999.98. Now the sum told is their exact sum.
TEST(CarryOverMessage, TheSumsLeftBehindWereAddedAsDoubles)
{
    const CardSum third = cardSumOf(23333333333333.33);
    const struct
    {
        CarryKind kind;
        bool debit;
        QString totals;
    } cases[] = {
        {CarryKind::Accounts, true, QStringLiteral("Borç Toplamı: 69,999,999,999,999.99   Alacak Toplamı: 0.00")},
        {CarryKind::Personnel, false, QStringLiteral("Borç Toplamı: 0.00   Alacak Toplamı: 69,999,999,999,999.99")},
    };
    for (const auto &c : cases) {
        std::vector<LeftBehind> left;
        for (int i = 1; i <= 3; ++i)
            left.push_back({QStringLiteral("K%1").arg(i), 24, c.debit ? third : CardSum(), c.debit ? CardSum() : third});
        const QString text = leftBehindMessage(c.kind, 2016, left);
        EXPECT_TRUE(text.contains(QStringLiteral("72 Hareket Devredilmedi.\n") + c.totals + u'\n')) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.debit ? QStringLiteral("K3: 24 Hareket, Borç 23,333,333,333,333.33, Alacak 0.00")
                                          : QStringLiteral("K3: 24 Hareket, Borç 0.00, Alacak 23,333,333,333,333.33")))
            << qPrintable(text);
    }
}
