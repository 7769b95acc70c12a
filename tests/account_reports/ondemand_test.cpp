// The detailed report read as its grid shows it, and the sums before a report's first date read
// the cheap way for the criteria; on a company of its own with more movements than a grid's
// block and more before a date than are sought by date.
#include "account_reports/accountreports.h"
#include "account_reports/detailrows.h"
#include "common/suitecompany.h"
#include "data/collation.h"
#include "data/dates.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace melvork;

namespace {

class OnDemandReport : public test::SuiteCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        SuiteCompanyTest::SetUpTestSuite();
        Transaction tx(db());
        row(QStringLiteral("cari"), {{"kod", "Q"}, {"adi", "Kuyu"}});
        row(QStringLiteral("stok"), {{"kod", "ST1"}, {"adi", "Vida"}});
        qint64 ref = 0, lineRef = 0;
        // Before 2011: more movements than a report seeks by date, over a hundred codes.
        for (int i = 0; i < 4200; ++i)
            row(QStringLiteral("carihar"), {{"ref", ++ref}, {"eno", QStringLiteral("E%1").arg(i)},
                                            {"tar", dateSerial(QDate(2000, 1, 1)) + i % 3650},
                                            {"ckod", QStringLiteral("K%1").arg(i % 100, 3, 10, QLatin1Char('0'))},
                                            {"tip", "TH"}, {"brc", i % 2 ? 0.1 * i : 0.0}, {"alc", i % 2 ? 0.0 : 0.3}});
        // 2095: the movements of Q, every third a sales invoice with up to four lines, some of
        // them on one day.
        for (int i = 0; i < 400; ++i) {
            const bool invoice = i % 3 == 0;
            const QString number = QString::number(500000 + i);
            row(QStringLiteral("carihar"), {{"ref", ++ref}, {"eno", invoice ? QStringLiteral("S") + number : QStringLiteral("E") + number},
                                            {"tar", dateSerial(QDate(2095, 1, 1)) + i / 4}, {"ckod", "Q"},
                                            {"tip", invoice ? "SF" : "TH"}, {"ack", QStringLiteral("Satır %1").arg(i)},
                                            {"brc", invoice ? 10.0 * i : 0.0}, {"alc", invoice ? 0.0 : 1.5}});
            if (!invoice)
                continue;
            row(QStringLiteral("satis"), {{"eno", number}, {"ckod", "Q"}, {"vade", "30"}, {"Ack", QStringLiteral("Not %1").arg(i)}});
            for (int l = 0; l < i % 5; ++l)
                row(QStringLiteral("sathar"), {{"ref", ++lineRef}, {"eno", number}, {"Stkod", "ST1"}, {"adet", 2.0},
                                               {"fiy", 5.0}, {"tut", 10.0}, {"isk1", 10}, {"isk2", 0}, {"isk3", 0}});
        }
        tx.commit();
    }
    static DetailCriteria q2095()
    {
        DetailCriteria c;
        c.range = RangeCriteria{QStringLiteral("Q"), QStringLiteral("Q"), false, QDate(2095, 1, 1), QDate(2095, 12, 31)};
        c.invoiceDetails = true;
        c.invoiceNote = true;
        return c;
    }
};

} // namespace

// The grid's rows, read block by block as they are shown (in any order, blocks read again once
// forgotten), are the rows of the report walked from its first movement, between the empty row 0
// and the totals; rows written after the run change nothing in it.
TEST_F(OnDemandReport, GridRowsAreTheReportsRowsWhicheverWayTheyAreShown)
{
    auto snapshot = db().readSnapshot();
    const DetailReport report = detaylistele(*snapshot, q2095());
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.movements, 400);
    std::vector<DetailRow> walked;
    forEachDetailRow(db(), report, [&](const DetailRow &r) { walked.push_back(r); });
    ASSERT_EQ(walked.size(), size_t(400 + 134 * 2 + 268)); // 134 invoices with 0 to 4 lines
    Sums sums;
    for (const DetailRow &r : walked) {
        sums.add(r.debit, r.credit);
    }
    EXPECT_EQ(report.periodSums.debit, sums.debit);
    EXPECT_EQ(report.periodSums.credit, sums.credit);

    DetailRowsModel model(snapshot, report);
    EXPECT_FALSE(model.complete()); // the first blocks at once, the rest later
    EXPECT_EQ(model.rowCount(), 1 + 256 + 86 * 2 + 170);
    // A row written now, in the middle of the period, is not the run's.
    row(QStringLiteral("carihar"), {{"ref", 99999}, {"eno", "E1"}, {"tar", dateSerial(QDate(2095, 1, 2))}, {"ckod", "Q"},
                                    {"tip", "TH"}, {"brc", 1.0}});
    model.completeNow();
    ASSERT_EQ(model.rowCount(), int(1 + walked.size() + 4));
    EXPECT_EQ(model.rowTexts(0), QStringList(9));
    for (int r = int(walked.size()); r >= 1; r -= 7)
        EXPECT_EQ(model.rowTexts(r), walked[size_t(r - 1)].cells) << r;
    for (int r = 1; r <= int(walked.size()); r += 3)
        EXPECT_EQ(model.rowTexts(r), walked[size_t(r - 1)].cells) << r;
    const std::vector<QStringList> totals = report.totalsRows();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.rowTexts(int(walked.size()) + 1 + i), totals[size_t(i)]);
    EXPECT_EQ(model.data(model.index(1, 6), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    // Counted while the program waits, but the rows join the grid only as the grid reaches
    // them (its bookkeeping grows with its rows): a few blocks at a time, the totals after the
    // last.
    DetailRowsModel later(snapshot, report);
    const int first = later.rowCount();
    for (int i = 0; i < 200 && !later.complete(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(later.complete());
    EXPECT_EQ(later.rowCount(), first);
    ASSERT_TRUE(later.canFetchMore(QModelIndex()));
    while (later.canFetchMore(QModelIndex()))
        later.fetchMore(QModelIndex());
    ASSERT_EQ(later.rowCount(), model.rowCount());
    for (int r = 1; r < later.rowCount(); r += 5)
        EXPECT_EQ(later.rowTexts(r), model.rowTexts(r)) << r;
    EXPECT_EQ(later.rowTexts(later.rowCount() - 1), totals.back());
}

// The sums before the first date are the same however the criteria let them be read: a few
// rows sought by date, many in storage order or through the code range's index; a code range
// holding every code reads as the whole range.
TEST_F(OnDemandReport, CarriedSumsAreTheSameHoweverTheyAreRead)
{
    struct Case
    {
        QString first, last;
        bool all;
        QDate from;
    };
    const Case cases[] = {
        {QString(), QString(), true, QDate(2000, 1, 20)},           // a few, every code
        {QString(), QString(), true, QDate(2011, 1, 1)},            // every movement before
        {QStringLiteral("K010"), QStringLiteral("K019"), false, QDate(2000, 1, 20)},
        {QStringLiteral("K010"), QStringLiteral("K019"), false, QDate(2011, 1, 1)},
        {QStringLiteral("A"), QStringLiteral("Z"), false, QDate(2011, 1, 1)}, // holds every code
    };
    for (const Case &c : cases) {
        const RangeCriteria range{c.first, c.last, c.all, c.from, QDate(2099, 12, 31)};
        Sums want;
        db().openQuery(Query("carihar"))->forEachRow([&](const std::vector<Value> &v) {
            const QString code = v[3].toString();
            if (v[2].toDouble() >= dateSerial(c.from))
                return;
            if (!c.all && (trCompare(code, c.first) < 0 || trCompare(code, c.last) > 0))
                return;
            want.add(v[7].toDouble(), v[8].toDouble());
        });
        const RangeCriteria read = wholeRangeWhenItHoldsEveryCode(db(), range);
        EXPECT_EQ(read.allCodes, c.all || c.first == u"A");
        const Sums got = carriedSums(db(), read);
        EXPECT_NEAR(got.debit.value(), want.debit.value(), 1e-6) << c.first.toStdString() << c.from.year();
        EXPECT_NEAR(got.credit.value(), want.credit.value(), 1e-6);
        EXPECT_GT(want.credit.value(), 0);
    }
    // The period of every movement over every code, summed in storage order.
    const RangeCriteria whole{QString(), QString(), true, QDate(1990, 1, 1), QDate(2099, 12, 31)};
    Sums all;
    qint64 rows = 0;
    db().openQuery(Query("carihar"))->forEachRow([&](const std::vector<Value> &v) {
        all.add(v[7].toDouble(), v[8].toDouble());
        ++rows;
    });
    const Recordset::Totals t = periodTotals(db(), whole, MovementSort::Date);
    EXPECT_EQ(t.count, rows);
    EXPECT_NEAR(t.sums[0], all.debit.value(), 1e-6);
    EXPECT_NEAR(t.sums[1], all.credit.value(), 1e-6);
    // A movement without a code is in no code range: the range is kept.
    Transaction tx(db());
    row(QStringLiteral("carihar"), {{"ref", 88888}, {"tar", dateSerial(QDate(2001, 1, 1))}, {"brc", 1.0}});
    EXPECT_FALSE(wholeRangeWhenItHoldsEveryCode(db(), RangeCriteria{"A", "Z", false, QDate(2011, 1, 1), QDate(2012, 1, 1)}).allCodes);
    tx.rollback();
}
