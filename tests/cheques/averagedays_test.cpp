// The weighted average days and due date of a bordro: worked out on whole cents and whole days,
// so cheques due on one day give that day, on screen, in the stored header of both bordro kinds
// and in the picker's totals.
#include "cheques/chequein.h"
#include "cheques/chequeout.h"

#include "common/rolledback.h"
#include "core/genel.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "chequerows.h"

#include <gtest/gtest.h>

#include <random>

using namespace melvork;
using namespace melvork::cheques;

namespace {

struct DueCheque
{
    QString amount; // as the grid shows it
    QDate due;
};

struct AverageCase
{
    QString name;
    QDate date;
    std::vector<DueCheque> cheques;
    qint64 days; // the whole part of the weighted average
};

QDate day(const char *text)
{
    return dateFromText(QString::fromLatin1(text));
}

// The amount of `cents` as the row dialog leaves it in the grid.
QString amountText(qint64 cents)
{
    return sayibicim(QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')));
}

// Bordros whose cheques all fall due on one day, the average being that day: the two seen a day
// early, and a seeded set of amounts up to ten digits with days before and after the bordro date.
std::vector<AverageCase> chequesDueOnOneDay()
{
    std::vector<AverageCase> cases;
    cases.push_back({QStringLiteral("1,000.10 and 2,000.20"), day("16.12.2026"),
                     {{QStringLiteral("1,000.10"), day("15.01.2027")}, {QStringLiteral("2,000.20"), day("15.01.2027")}},
                     30});
    AverageCase twelve{QStringLiteral("twelve of 1,000.10"), day("01.01.2026"), {}, 364};
    for (int i = 0; i < 12; ++i)
        twelve.cheques.push_back({QStringLiteral("1,000.10"), day("31.12.2026")});
    cases.push_back(twelve);

    std::mt19937 random(65);
    std::uniform_int_distribution<int> count(1, 50), offset(-400, 4000), year(2000, 2030), dayOfYear(0, 364);
    std::uniform_int_distribution<qint64> cents(1, 9'999'999'999);
    for (int k = 0; k < 40; ++k) {
        AverageCase c;
        c.date = QDate(year(random), 1, 1).addDays(dayOfYear(random));
        c.days = offset(random);
        c.name = QStringLiteral("seeded %1: %2 days").arg(k).arg(c.days);
        const int n = count(random);
        for (int i = 0; i < n; ++i)
            c.cheques.push_back({amountText(cents(random)), c.date.addDays(c.days)});
        cases.push_back(c);
    }
    return cases;
}

// Mixed due dates: a true average of exactly 30 days, and one of −30.67 days, whose whole part
// is −31.
std::vector<AverageCase> mixedDueDates()
{
    return {{QStringLiteral("10 and 40 days"), day("16.12.2026"),
             {{QStringLiteral("1,000.10"), day("26.12.2026")}, {QStringLiteral("2,000.20"), day("25.01.2027")}},
             30},
            {QStringLiteral("-10 and -41 days"), day("16.12.2026"),
             {{QStringLiteral("1,000.10"), day("06.12.2026")}, {QStringLiteral("2,000.20"), day("05.11.2026")}},
             -31}};
}

std::vector<AverageCase> averageCases()
{
    std::vector<AverageCase> cases = chequesDueOnOneDay();
    for (AverageCase &c : mixedDueDates())
        cases.push_back(std::move(c));
    return cases;
}

BordroForm bordroForm(const AverageCase &c, const QString &number, const QString &account)
{
    BordroForm f;
    f.number = number;
    f.date = dateText(c.date);
    f.customer = account;
    f.customerName = QStringLiteral("Hesap ") + account;
    for (size_t r = 0; r < c.cheques.size(); ++r) {
        ChequeLine &l = f.grid[r];
        l[ColD] = QStringLiteral("A");
        l[ColDrawer] = QStringLiteral("Asıl Borçlu");
        l[ColBank] = QStringLiteral("Banka");
        l[ColNumber] = QString::number(r + 1);
        l[ColDue] = dateText(c.cheques[r].due);
        l[ColAmount] = c.cheques[r].amount;
    }
    f.totals = bordroTotals(f.date, f.grid);
    return f;
}

// One company for the suite: customer "C" and bank "BANKA"; every test rolls back what it wrote.
class BordroAverage : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addAccounts(*company->db, {{"C", "2"}, {"BANKA", "3"}});
    }

    // `ogun` and `ovad` of the header `number` of `table` as text.
    static std::pair<QString, QString> storedAverage(const char *table, const QString &number)
    {
        auto rs = company->table(QString::fromLatin1(table));
        rs->setIndex("bno");
        rs->seek("=", number);
        EXPECT_FALSE(rs->noMatch()) << table << " " << number.toStdString();
        if (rs->noMatch())
            return {};
        return {rs->text("ogun"), dateText(dateFromSerial(rs->number("ovad")))};
    }
};

TEST_F(BordroAverage, ABordroOfChequesDueOnOneDayAveragesThatDay)
{
    int number = 0;
    for (const AverageCase &c : averageCases()) {
        const std::string name = c.name.toStdString();
        const QString days = QString::number(c.days);
        const QString due = dateText(c.date.addDays(c.days));
        ++number;

        // The cheque-in bordro: on screen, stored, and as the window loads it again.
        const BordroForm in = bordroForm(c, QString::number(50000 + number), QStringLiteral("C"));
        EXPECT_EQ(in.totals.count, QString::number(c.cheques.size())) << name;
        EXPECT_EQ(in.totals.days, days) << name;
        EXPECT_EQ(in.totals.dueDate, due) << name;
        ASSERT_EQ(saveChequeInBordro(*company->db, in, BordroLookup::of(in.number, std::nullopt), boxes),
                  PostingOutcome::Done)
            << name;
        EXPECT_EQ(storedAverage("cekbor", in.number), std::make_pair(days.right(3), due)) << name;
        const std::optional<StoredBordro> loaded = loadChequeInBordro(*company->db, in.number);
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(loaded->totals.dueDate, due) << name;

        // The cheque-out bordro of the same cheques as own cheques, to the bank.
        const BordroForm out = bordroForm(c, QString::number(80000 + number), QStringLiteral("BANKA"));
        EXPECT_EQ(out.totals.days, days) << name;
        ASSERT_EQ(saveChequeOutBordro(*company->db, QStringLiteral("2"), out, BordroLookup::of(out.number, std::nullopt),
                                      boxes),
                  PostingOutcome::Done)
            << name;
        EXPECT_EQ(storedAverage("cekban", out.number), std::make_pair(days.right(3), due)) << name;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(BordroAverageTotals, AmountsBeyondWholeCentsTakeNoAverage)
{
    // Cents past what the whole numbers hold: the count and the total as usual, the days "0"
    // and no due date, never a day from an overflow.
    const BordroTotals t = weightedTotals(QDate(2026, 12, 16), {{QDate(2027, 1, 15), 1e300}});
    EXPECT_EQ(t.count, "1");
    EXPECT_EQ(t.days, "0");
    EXPECT_EQ(t.dueDate, "");
}

} // namespace
