// The report builders as plain code: the movement report's carried and period sums, the text
// range of codes, the status report's options and groups, the detailed report's rows.
#include "reportsfixture.h"

#include "data/recordset.h"

using namespace melvork;
using namespace melvork::test;

namespace {

QStringList codesOf(Database &db, const Query &q, const char *field = "ckod")
{
    QStringList out;
    auto rs = db.openQuery(q);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out << rs->text(QString::fromLatin1(field));
    return out;
}

} // namespace

using MovementReportTest = ReportsTest;

TEST_F(MovementReportTest, DefaultsCoverTheClockYearAndEveryCode)
{
    RangeTexts t; // both dates and both codes emptied
    const auto r = completeRange(t, QDate::currentDate());
    ASSERT_TRUE(r);
    const MovementReport m = hareketlistele(db(), *r, MovementSort::Date);
    ASSERT_TRUE(m.ok);
    // Carried: last year's 100, the 3 of 1 January 1000 and the rows of 2001; the period
    // starts on 1 January, takes the account "A100" and the account without a card.
    EXPECT_EQ(m.carried.debit.value(), 103 + 1000000 + 65);
    EXPECT_EQ(m.periodSums.debit.value(), 50 + 7 + 500 + 10);
    EXPECT_EQ(m.periodSums.credit.value(), 25);
    EXPECT_EQ(codesOf(db(), m.period),
              (QStringList{"10", "A100", "3", "1", "1", "100"}));
    EXPECT_EQ(balanceText(Sums{cardSumOf(103), cardSumOf(103)}), QStringLiteral("0.00"));
    EXPECT_EQ(balanceText(Sums{cardSumOf(0), cardSumOf(25)}), QStringLiteral("25.00"));
}

TEST_F(MovementReportTest, CodesCompareAsTextAndTheFirstDateBelongsToThePeriod)
{
    const int y = thisYear();
    const RangeCriteria r = range(QStringLiteral("1"), QStringLiteral("2"), QDate(y, 1, 1), QDate(y, 12, 31));
    const MovementReport m = hareketlistele(db(), r, MovementSort::Account);
    EXPECT_EQ(codesOf(db(), m.period), (QStringList{"1", "1", "10", "100"}));
    EXPECT_EQ(m.carried.debit.value(), 103);
    // The first date later than the last: an empty period, the carried sums still there.
    const MovementReport e = hareketlistele(db(), range("1", "2", QDate(y, 7, 1), QDate(y, 6, 30)), MovementSort::Date);
    EXPECT_EQ(e.periodSums.debit.value(), 0);
    EXPECT_EQ(e.carried.debit.value(), 103 + 50 + 500 + 10);
}

using StatusReportTest = ReportsTest;

TEST_F(StatusReportTest, OptionsAndGroups)
{
    struct Case
    {
        BalanceOption option;
        bool byGroup;
        GroupEntry group;
        QStringList codes;
    };
    const Case cases[] = {
        {BalanceOption::All, false, {}, {"1", "10", "100", "2", "A100"}},
        {BalanceOption::DebitBalance, false, {}, {"100"}},
        {BalanceOption::CreditBalance, false, {}, {"2"}},
        {BalanceOption::Closed, false, {}, {"1"}},
        {BalanceOption::NeverWorked, false, {}, {"10", "A100"}},
        // A code of the second group table filters on the second group code.
        {BalanceOption::Closed, true, {"G2", "gr2"}, {"100"}},
        {BalanceOption::All, true, {"G2", "gr1"}, {"10"}},
        {BalanceOption::All, true, {"Grup Yok", "gr1"}, {}},
    };
    for (const Case &c : cases) {
        StatusCriteria s;
        s.formMode = 1;
        s.option = c.option;
        s.byGroup = c.byGroup;
        s.group = c.group;
        EXPECT_EQ(codesOf(db(), statusQuery(s), "kod"), c.codes) << int(c.option) << c.group.cardField.toStdString();
    }
    StatusCriteria banks;
    banks.formMode = 3;
    banks.option = BalanceOption::DebitBalance; // no effect on banks
    const StatusReport b = genellistele(db(), banks);
    EXPECT_EQ(b.balance.value(), -1500);
    EXPECT_EQ(codesOf(db(), b.query, "kod"), QStringList{"B1"});
    const auto groups = statusGroups(db());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].code, QStringLiteral("Grup Yok"));
    EXPECT_EQ(groups[2].cardField, QStringLiteral("gr2"));
}

// Two debits a + b summed in floating point against a credit of a + b: the totals are equal as
// decimals and the account is closed. Compared as doubles, about one such account in five was
// listed under "Borç Bakiyesi Verenler" or "Alacak Bakiyesi Verenler" (527.65 + 587.19 against
// 1,114.84 among them). A cent more on either side still gives the balance its side.
TEST_F(StatusReportTest, AccountsWhoseFloatingSumsAreEqualAsDecimalsAreClosed)
{
    Transaction cards(db());
    const auto pairs = centPairs(300);
    QStringList closed, debit, credit;
    int floating = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        closed << QStringLiteral("K") + n;
        debit << QStringLiteral("L") + n;
        credit << QStringLiteral("M") + n;
        floating += floatingSumAccount(closed.last(), "1", pairs[i], 0);
        floatingSumAccount(debit.last(), "1", pairs[i], -1);
        floatingSumAccount(credit.last(), "1", pairs[i], 1);
    }
    ASSERT_GT(floating, 30) << "the table holds debit totals with a binary remainder";
    const struct { BalanceOption option; QStringList codes; } cases[] = {
        {BalanceOption::Closed, closed},
        {BalanceOption::DebitBalance, debit},
        {BalanceOption::CreditBalance, credit},
        {BalanceOption::NeverWorked, {}},
    };
    for (const auto &c : cases) {
        StatusCriteria s;
        s.formMode = 2;
        s.option = c.option;
        EXPECT_EQ(codesOf(db(), statusQuery(s), "kod"), c.codes) << int(c.option);
    }
    cards.rollback();
}

using DetailReportTest = ReportsTest;

TEST_F(DetailReportTest, InvoiceDetailsFromTheInvoiceOnly)
{
    const int y = thisYear();
    DetailCriteria c;
    c.range = range(QStringLiteral("1"), QStringLiteral("1"), QDate(y, 5, 5), QDate(y, 5, 6));
    c.invoiceDetails = true;
    c.invoiceNote = true;
    const DetailReport r = detaylistele(db(), c);
    ASSERT_TRUE(r.ok);
    const std::vector<DetailRow> rows = detailRows(r);
    // The invoice row, its heading, its two lines, the closing row; then the hand-entered
    // "SF" row without details.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].cells[2], QStringLiteral("30"));
    EXPECT_EQ(rows[0].cells[8], QStringLiteral("Fatura notu"));
    EXPECT_EQ(rows[0].cells[5], QStringLiteral("Bir"));
    EXPECT_EQ(rows[1].kind, DetailRow::Kind::LineHeading);
    EXPECT_EQ(rows[2].cells.mid(1, 6), (QStringList{"ST1", "Vida", "4", "50.00", "40.50", "162.00"}));
    EXPECT_EQ(rows[3].cells.mid(1, 6), (QStringList{"ST2", "", "0", "10.00", "", "100.00"}));
    EXPECT_EQ(rows[4].kind, DetailRow::Kind::Empty);
    EXPECT_EQ(rows[5].cells[1], QStringLiteral("E123"));
    EXPECT_TRUE(rows[5].cells[2].isEmpty());
    EXPECT_TRUE(rows[5].cells[8].isEmpty());
    EXPECT_EQ(r.periodSums.debit.value(), 510);
    EXPECT_DOUBLE_EQ(lineNet(200, 10, 10, 0), 162);
}

// An invoice number with a letter: the header is found through the collation, as its unique
// index finds it; the lines are those of exactly the number.
TEST_F(DetailReportTest, LinesOfExactlyTheNumberHeaderInAnyLetterCase)
{
    Transaction tx(db());
    movement(QStringLiteral("K"), "SF", QStringLiteral("S7a"), QDate(2090, 1, 1), 5, 0);
    row(QStringLiteral("satis"), {{"eno", QStringLiteral("7A")}, {"ckod", QStringLiteral("K")}, {"vade", QStringLiteral("15")}});
    const struct { int ref; const char *eno; double fiy; } lines[] = {{900, "7a", 2}, {901, "7A", 3}};
    for (const auto &l : lines)
        row(QStringLiteral("sathar"), {{"ref", l.ref}, {"eno", QString::fromLatin1(l.eno)}, {"Stkod", QStringLiteral("ST1")},
                                       {"adet", 1.0}, {"fiy", l.fiy}, {"tut", l.fiy}, {"isk1", 0}, {"isk2", 0}, {"isk3", 0}});
    DetailCriteria c;
    c.range = range(QStringLiteral("K"), QStringLiteral("K"), QDate(2090, 1, 1), QDate(2090, 1, 1));
    c.invoiceDetails = true;
    const DetailReport r = detaylistele(db(), c);
    const std::vector<DetailRow> rows = detailRows(r);
    tx.rollback();
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(rows.size(), 4u); // the movement, the heading, one line, the closing row
    EXPECT_EQ(rows[0].cells[2], QStringLiteral("15"));
    EXPECT_EQ(rows[2].cells[4], QStringLiteral("2.00"));
}

TEST_F(DetailReportTest, AnEmptyPeriodGivesTheSpacerAndTheTotals)
{
    DetailCriteria c;
    c.range = range(QStringLiteral("1"), QStringLiteral("2"), QDate(1990, 1, 1), QDate(1990, 12, 31));
    const DetailReport r = detaylistele(db(), c);
    EXPECT_EQ(r.movements, 0);
    EXPECT_TRUE(detailRows(r).empty());
    const auto totals = r.totalsRows();
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_TRUE(totals[0].join(QString()).isEmpty());
    EXPECT_EQ(totals[1][5], QStringLiteral("Devreden Toplam"));
    EXPECT_EQ(totals[1][6], QStringLiteral("3.00"));
    EXPECT_EQ(totals[2][6], QStringLiteral(".00"));
    EXPECT_EQ(totals[3][5], QStringLiteral("Genel Toplam"));
}
