// The cheque report builders without windows: the bordro lists by kind, code range and dates
// with their counts; the general cheque reports by kind, status, account and dates.
#include "chequereportsfixture.h"

using namespace melvork;
using namespace melvork::cheques;
using namespace melvork::test;

using BordroListTest = ChequeReportsTest;

TEST_F(BordroListTest, RangesCountsAndTotals)
{
    const int y = thisYear();
    // The criteria of a first F5: the dates default to the clock's year, whatever the working
    // year; an emptied code gives the whole range, the letter-initial code and the apostrophe
    // included.
    RangeTexts texts{QStringLiteral("100"), QString(), QString(), QString()};
    const std::optional<RangeCriteria> whole = completeRange(texts, QDate::currentDate());
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->allCodes);
    EXPECT_EQ(texts.firstCode, allCodesFirst());
    EXPECT_EQ(texts.firstDate, QStringLiteral("01.01"));
    EXPECT_EQ(whole->firstDate, QDate(y, 1, 1));
    EXPECT_EQ(whole->lastDate, QDate(y, 12, 31));
    const bordrolist::Result all = bordrolist::listele(db(), 1, *whole);
    ASSERT_TRUE(all.ok) << all.error.toStdString();
    EXPECT_EQ(column(all.query, "bno"), (QStringList{"50001", "50002", "50003"}));
    EXPECT_EQ(all.bordros, 3);
    EXPECT_EQ(all.cheques, 4);
    EXPECT_EQ(sayibicim(all.total), QStringLiteral("350.00")); // the bordro without an amount adds nothing

    // A typed range holding an apostrophe is a range like any other.
    const RangeCriteria quoted{QStringLiteral("O'NEIL"), QStringLiteral("O'NEIL"), false, QDate(y, 1, 1),
                               QDate(y, 12, 31)};
    EXPECT_EQ(column(bordrolist::query(1, quoted), "bno"), QStringList{"50003"});
    // A range by the collation: "a1" reaches "A1"; the first date after the last: nothing.
    EXPECT_EQ(column(bordrolist::query(1, RangeCriteria{QStringLiteral("100"), QStringLiteral("a1"), false,
                                                        QDate(y, 1, 1), QDate(y, 12, 31)}),
                     "bno"),
              (QStringList{"50001", "50002"}));
    EXPECT_EQ(bordrolist::listele(db(), 1, wholeRange(QDate(y, 12, 31), QDate(y, 1, 1))).bordros, 0);

    // Each kind reads its own file.
    EXPECT_EQ(column(bordrolist::query(3, *whole), "bno"), QStringList{"80001"});
    EXPECT_EQ(bordrolist::kind(3).codeHeading, QStringLiteral(" Banka Kodu"));
    EXPECT_EQ(bordrolist::kind(2).caption, QStringLiteral("Çıkış Bordroları Raporu (Ciro Edilenler)"));

    // 200 bordros of 200 cheques: 40,000 cheques, past any 16-bit count.
    const bordrolist::Result many = bordrolist::listele(db(), 2, wholeRange(QDate(2001, 1, 1), QDate(2001, 12, 31)));
    EXPECT_EQ(many.bordros, 200);
    EXPECT_EQ(many.cheques, 40000);
}

TEST_F(BordroListTest, DatesOfTheCriteria)
{
    const QDate today(2026, 5, 5);
    const struct
    {
        const char *first, *last;
        bool accepted;
    } cases[] = {
        {"", "", true},                     // both empty: the whole year of the clock
        {"01.02.2026", "", false},          // one date only
        {"", "31.12.2026", false},
        {"01.02", "28.02", true},           // day and month in the clock's year
        {"30.02.2026", "01.03.2026", false}, // no such day
    };
    for (const auto &c : cases) {
        QString first = QString::fromLatin1(c.first), last = QString::fromLatin1(c.last);
        EXPECT_EQ(completeDates(first, last, today).has_value(), c.accepted) << c.first << " " << c.last;
    }
    // The one date given is not completed by a default.
    QString first = QStringLiteral("01.02.2026"), last;
    completeDates(first, last, today);
    EXPECT_TRUE(last.isEmpty());
}

using ChequeReportTest = ChequeReportsTest;

TEST_F(ChequeReportTest, KindsStatusesAccountsAndDates)
{
    const int y = thisYear();
    const QDate from(y, 1, 1), to(y, 12, 31);
    struct Case
    {
        int kind, status;
        QString code;
        QStringList numbers; // in due-date order
    };
    const Case cases[] = {
        {1, 0, {}, {"C5", "C6", "C1", "C2", "C3", "C4"}}, // every customer cheque, "X" only here
        {1, 1, {}, {"C1"}},                             // in the portfolio: not the reserved one
        {1, 5, {}, {"C6"}},
        {3, 0, QStringLiteral("100"), {"C6", "C1", "C2"}}, // received this year from 100
        {3, 0, QStringLiteral("O'NEIL"), {"C4"}},          // the apostrophe as a bound value
        {4, 0, QStringLiteral("B1"), {"C5", "C4"}},        // given this year: entered last year too
        {4, 0, QStringLiteral("200"), {"C2"}},
        {5, 0, QStringLiteral("200"), {"D1"}},             // own cheques given to 200
        {4, 1, QStringLiteral("200"), {}},
        {7, 1, {}, {"D2"}},                                // own cheques due this year
        {6, 2, {}, {"C5"}},
    };
    for (const Case &c : cases) {
        const chequereport::Criteria cr{c.kind, c.status, c.code, from, to};
        EXPECT_EQ(column(chequereport::query(cr), "cekn"), c.numbers) << c.kind << "/" << c.status;
    }
    // Kinds 4 and 5 never list a cheque still in the portfolio, whatever the account.
    for (int kind : {4, 5})
        for (const char *code : {"", "100", "200", "B1"})
            EXPECT_FALSE(column(chequereport::query({kind, 0, QString::fromLatin1(code), from, to}), "dur")
                             .contains(QStringLiteral("P")))
                << kind << code;

    // A cheque without an amount counts but adds nothing.
    const chequereport::Result r = chequereport::listele(db(), {1, 0, QString(), from, to});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 6);
    EXPECT_EQ(sayibicim(r.total), QStringLiteral("367.00"));
    const chequereport::Result none = chequereport::listele(db(), {3, 0, QStringLiteral("YOK"), from, to});
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(sayibicim(none.total), QStringLiteral("0.00"));
}
