// The report builders without windows: the document lists by kind, codes and dates; the
// monthly VAT figures; the project month table and movements.
#include "docreportsfixture.h"
#include "common/desktopnumbers.h"

using namespace melvork;
using namespace melvork::test;

using DocumentListTest = DocReportsTest;

TEST_F(DocumentListTest, RangesCodesAndTotals)
{
    const int y = thisYear();
    // The whole range: the letter-initial code and the apostrophe among the rows; a Null
    // footer discount adds nothing but its row counts.
    const DocumentList all = listele(db(), 1, wholeYear(y));
    ASSERT_TRUE(all.ok) << all.error.toStdString();
    EXPECT_EQ(numbers(all.query), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(all.count, 4);
    QStringList totals;
    for (const CardSum &t : all.totals)
        totals << formatAmount(t);
    EXPECT_EQ(totals, (QStringList{"10.00", "6.00", "180.00", "29.70", "193.70"}));

    // A typed range with an apostrophe in a code is listed as any other.
    const DocumentList quoted = listele(db(), 1, range(QStringLiteral("O'NEIL"), QStringLiteral("O'NEIL"),
                                                       QDate(y, 1, 1), QDate(y, 12, 31)));
    ASSERT_TRUE(quoted.ok);
    EXPECT_EQ(numbers(quoted.query), QStringList{"3"});

    // Both ends of the dates included, the day after left out; the range by collation.
    EXPECT_EQ(numbers(documentListQuery(1, range(QStringLiteral("100"), QStringLiteral("a1"), QDate(y, 3, 1),
                                                 QDate(y, 12, 31)))),
              (QStringList{"1", "2"}));
    EXPECT_TRUE(numbers(documentListQuery(1, range(QStringLiteral("100"), QStringLiteral("A1"), QDate(y, 12, 31),
                                                   QDate(y, 3, 1))))
                    .isEmpty());

    // An empty list: nothing counted, zero totals shown as ".00".
    const DocumentList none = listele(db(), 6, wholeYear(y));
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(formatAmount(none.totals[4]), QStringLiteral(".00"));
}

TEST_F(DocumentListTest, KindsByFlagAndOrder)
{
    const int y = thisYear();
    const struct
    {
        int kind;
        QStringList numbers;
    } cases[] = {
        {3, {"W1"}},           // sales waybills not invoiced
        {4, {"V2"}},           // purchase waybills not invoiced
        {7, {"9", "1", "5"}},  // every order, in the order of writing
        {8, {"1"}},            // delivered
        {9, {"9", "5"}},       // undelivered, in the order of writing
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbers(documentListQuery(c.kind, wholeYear(y))), c.numbers) << c.kind;
    EXPECT_EQ(listKind(4).caption, QStringLiteral("Faturası Gelmemiş Alış İrsaliyeleri"));
    EXPECT_EQ(listKind(9).printTitle, QStringLiteral(" TARİHLERİ ARASINDAKİ TESLİM EDİLMEYEN SİPARİŞLER"));
}

TEST_F(DocumentListTest, OneDateOnlyIsRefused)
{
    RangeTexts texts{QString(), QStringLiteral("A1"), QStringLiteral("01.01.2020"), QString()};
    EXPECT_FALSE(completeRange(texts, QDate(2026, 5, 5)));
    // The emptied first code still put the whole range into both boxes.
    EXPECT_EQ(texts.firstCode, allCodesFirst());
    EXPECT_EQ(texts.lastCode, allCodesLast());
}

using VatReportTest = DocReportsTest;

TEST_F(VatReportTest, MonthsAndBoxes)
{
    EXPECT_EQ(ayson(QDate(2020, 2, 10)), 29);
    EXPECT_EQ(ayson(QDate(2021, 2, 10)), 28);
    EXPECT_EQ(ayson(QDate(2021, 12, 31)), 31);
    for (const char *text : {"5", "05", "05-MAYIS", " 5"})
        EXPECT_EQ(monthOfText(QString::fromLatin1(text)), 5) << text;
    for (const char *text : {"", "13", "00", "MAYIS", "-5"})
        EXPECT_FALSE(monthOfText(QString::fromLatin1(text))) << text;

    // February of a leap year: the 29th counted, 1 March not.
    const VatReport leap = kdvhesapla(db(), 2, 2020);
    ASSERT_TRUE(leap.ok) << leap.error.toStdString();
    EXPECT_EQ(leap.first, QDate(2020, 2, 1));
    EXPECT_EQ(leap.last, QDate(2020, 2, 29));
    EXPECT_EQ(leap.texts().mid(0, 3), (QStringList{"100.00", "18.00", "118.00"}));
    // February of another year ends on the 28th.
    const VatReport plain = kdvhesapla(db(), 2, 2021);
    EXPECT_EQ(plain.last, QDate(2021, 2, 28));
    EXPECT_EQ(plain.texts().mid(0, 3), (QStringList{"50.00", "9.00", "59.00"}));
    EXPECT_EQ(plain.texts().at(15), QStringLiteral("9.00"));
    EXPECT_EQ(kdvhesapla(db(), 12, 2021).last, QDate(2021, 12, 31));
}

// On a Turkish desktop every box of the month showed 0.00: its sums were rounded through the C
// library's number reader, which stops at "." there.
TEST_F(VatReportTest, OnATurkishDesktopTheMonthsBoxesHoldTheirSums)
{
    DesktopNumbers desktop("tr_TR.UTF-8");
    ASSERT_TRUE(desktop.decimalCommaInForce()) << desktop.missing();
    const VatReport leap = kdvhesapla(db(), 2, 2020);
    ASSERT_TRUE(leap.ok) << leap.error.toStdString();
    EXPECT_EQ(leap.texts().mid(0, 3), (QStringList{"100.00", "18.00", "118.00"}));
    // The month's VAT total adds the boxes as shown.
    EXPECT_EQ(leap.texts().at(15), QStringLiteral("19.80"));
}

namespace {

// One column of the VAT report as it shows, from its base to its grand total.
struct VatColumn
{
    QString base, vat, withheld, total;
};

// The boxes of each column of VatReport, from its base to its grand total, in the window's
// order: purchases, sales returns, the books' invoice expenses; sales, purchase returns, the
// books' invoice incomes.
constexpr int kVatColumnBoxes[6][4] = {{0, 1, 20, 2},  {6, 7, 22, 8},  {12, 13, 24, 14},
                                       {3, 4, 21, 5},  {9, 10, 23, 11}, {17, 18, 25, 19}};

QString shownBox(const QStringList &texts, int i)
{
    return i < texts.size() ? texts.at(i) : QStringLiteral("(no box)");
}

VatColumn vatColumn(const VatReport &r, int column)
{
    const QStringList t = r.texts();
    const int *b = kVatColumnBoxes[column];
    return {shownBox(t, b[0]), shownBox(t, b[1]), shownBox(t, b[2]), shownBox(t, b[3])};
}

// Whether a column adds up as the window shows it: base + VAT - withheld VAT = grand total,
// each read back from its text.
bool addsUpAsShown(const VatColumn &c)
{
    auto read = [](const QString &text) { return QString(text).remove(u',').toDouble(); };
    return qRound64((read(c.base) + read(c.vat) - read(c.withheld)) * 1000) == qRound64(read(c.total) * 1000);
}

std::string columnText(const VatColumn &c)
{
    return (c.base + u' ' + c.vat + u' ' + c.withheld + u' ' + c.total).toStdString();
}

} // namespace

// Every box of a month, each case named after the fault it guards: the base taken before the
// discounts, the cash book's sales counted as purchases, the bank book never read, the withheld
// VAT on no line.
TEST_F(VatReportTest, EveryBoxOfTheMonthOnItsOwnSide)
{
    const QString z = QStringLiteral(".00");
    const VatColumn none{z, z, z, z};
    const struct
    {
        const char *name;
        int month, year;
        // Upper block: purchases, sales returns, the books' invoice expenses ("KASA/BANKA
        // ÖDEME"), the purchase side's VAT and withheld VAT. Lower block: sales, purchase
        // returns, the books' invoice incomes ("KASA/BANKA TAHSİLAT"), the sales side's.
        VatColumn purchases, salesReturns, bookExpenses;
        QStringList purchaseTotals;
        VatColumn sales, purchaseReturns, bookIncomes;
        QStringList salesTotals;
    } cases[] = {
        {"the base after the line discount", 1, 2023, none, none, none, {z, z},
         {"900.00", "162.00", z, "1,062.00"}, none, none, {"162.00", z}},
        {"the base after the footer discounts", 2, 2023, {"612.00", "110.16", z, "722.16"}, none, none,
         {"110.16", z}, none, none, none, {z, z}},
        {"cash and bank invoice rows each on their side", 3, 2023, {"1,000.00", "180.00", z, "1,180.00"}, none,
         {"300.00", "54.00", z, "354.00"}, {"234.00", z}, {"500.00", "90.00", z, "590.00"}, none,
         {"150.00", "27.00", z, "177.00"}, {"117.00", z}},
        {"returns after their discounts, each in its column", 4, 2023, none, {"90.00", "16.20", z, "106.20"}, none,
         {"16.20", z}, none, {"45.00", "8.10", z, "53.10"}, {"1.00", ".18", z, "1.18"}, {"8.28", z}},
        {"a month with nothing", 5, 2023, none, none, none, {z, z}, none, none, none, {z, z}},
        {"cash sales are not purchases", 7, 2019, none, none, {"20.00", "2.00", z, "22.00"}, {"2.00", z}, none,
         none, {"10.00", "1.00", z, "11.00"}, {"1.00", z}},
        // A book's figures add up as they show: 100.0004 and 18.0004 give 118.00.
        {"the totals add the boxes as shown", 6, 2019, none, none, none, {z, z}, none, none,
         {"100.00", "18.00", z, "118.00"}, {"18.00", z}},
        // An invoice of each kind of 1,000.00 (200.00, 500.00, 100.00) at 18 % with withholding
        // 5/10: the whole VAT, the withheld half on its line, the grand total after it.
        {"the withheld VAT on no line", 6, 2023, {"1,000.00", "180.00", "90.00", "1,090.00"},
         {"200.00", "36.00", "18.00", "218.00"}, none, {"216.00", "108.00"}, {"500.00", "90.00", "45.00", "545.00"},
         {"100.00", "18.00", "9.00", "109.00"}, none, {"108.00", "54.00"}},
        // A cash and a bank invoice expense of 106,507.63 each beside a purchase of 10,000.00 at
        // 1 % with 5/10 withheld; a bank invoice income.
        {"the bank book's rows under a caption naming the cash book alone", 8, 2023,
         {"10,000.00", "100.00", "50.00", "10,050.00"}, none, {"180,521.40", "32,493.86", z, "213,015.26"},
         {"32,593.86", "50.00"}, none, none, {"1,000.00", "180.00", z, "1,180.00"}, {"180.00", z}},
        {"a leap February, footer discount off the sales base", 2, 2020, {"100.00", "18.00", z, "118.00"},
         {"10.00", "1.80", z, "11.80"}, none, {"19.80", z}, {"190.00", "36.00", z, "226.00"},
         {"5.00", ".90", z, "5.90"}, {"20.00", "3.60", z, "23.60"}, {"40.50", z}},
    };
    for (const auto &c : cases) {
        const VatReport r = kdvhesapla(db(), c.month, c.year);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        const VatColumn expected[6] = {c.purchases, c.salesReturns, c.bookExpenses,
                                       c.sales,     c.purchaseReturns, c.bookIncomes};
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(columnText(vatColumn(r, col)), columnText(expected[col])) << c.name << ", column " << col;
        const QStringList t = r.texts();
        EXPECT_EQ((QStringList{shownBox(t, 15), shownBox(t, 26)}), c.purchaseTotals) << c.name;
        EXPECT_EQ((QStringList{shownBox(t, 16), shownBox(t, 27)}), c.salesTotals) << c.name;
    }
}

// The purchase column of a month with a withheld purchase showed a base of 10,000.00 and a VAT
// of 100.00 over a grand total of 10,050.00, the withheld 50.00 on no line: every column of
// every month now adds up as it shows, its withheld VAT taken off on its own line.
TEST_F(VatReportTest, AWithheldPurchaseLeftItsColumnNotAddingUpAsShown)
{
    for (const auto &[month, year] : {std::pair{8, 2023}, {6, 2023}, {3, 2023}, {2, 2023}, {4, 2023}, {2, 2020},
                                      {6, 2019}, {7, 2019}}) {
        const VatReport r = kdvhesapla(db(), month, year);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (int col = 0; col < 6; ++col) {
            const VatColumn c = vatColumn(r, col);
            EXPECT_TRUE(addsUpAsShown(c)) << month << "." << year << ", column " << col << ": " << columnText(c);
        }
        // Each block's totals add its columns' VAT and withheld VAT as shown.
        const QStringList t = r.texts();
        auto read = [&](int i) { return qRound64(QString(shownBox(t, i)).remove(u',').toDouble() * 1000); };
        EXPECT_EQ(read(15), read(1) + read(7) + read(13));
        EXPECT_EQ(read(26), read(20) + read(22) + read(24));
        EXPECT_EQ(read(16), read(4) + read(10) + read(18));
        EXPECT_EQ(read(27), read(21) + read(23) + read(25));
    }
}

using ProjectReportTest = DocReportsTest;

TEST_F(ProjectReportTest, MonthTable)
{
    const std::vector<ProjectEntry> entries = projectEntries(db());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].text(), QStringLiteral("P2-İkinci"));
    ProjectChoice may{5, 2018, std::nullopt};
    // Income 100 and expense 40 show 100.00, 40.00 and 60.00, the sums of the project's
    // movements of the month (lines without discounts, Null in the file, net their amounts); a
    // project with no line in the month gets no row; the line without a project is summed
    // nowhere.
    const ProjectReport r = prjgenrap(db(), 1, may, entries, QStringLiteral("2015"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], (QStringList{"MAYIS", "P1-Birinci", "Birinci", "100.00", "40.00", "60.00"}));
    EXPECT_EQ(r.rows[1], (QStringList{"MAYIS", "P2-İkinci", "İkinci", "10.00", "0.00", "10.00"}));
    EXPECT_EQ(r.rows[0].mid(3), prjgenrap(db(), 2, ProjectChoice{5, 2018, QStringLiteral("P1")}, entries, QString()).totals());
    EXPECT_EQ(r.totals(), (QStringList{"0.00", "0.00", "0.00"}));

    // Every date: the working year in column "Ay"; a project with purchases only.
    const ProjectReport all = prjgenrap(db(), 1, ProjectChoice{0, 2018, std::nullopt}, entries, QStringLiteral("2015"));
    ASSERT_EQ(all.rows.size(), 2u);
    EXPECT_EQ(all.rows[0].mid(0, 1), QStringList{"2015"});
    EXPECT_EQ(all.rows[0].mid(3), (QStringList{"1,100.00", "40.00", "1,060.00"}));
    EXPECT_EQ(all.rows[1].mid(3), (QStringList{"10.00", "3.00", "7.00"}));

    // One project chosen: only its lines are read.
    const ProjectReport one = prjgenrap(db(), 1, ProjectChoice{5, 2018, QStringLiteral("P2")}, entries, QString());
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].at(1), QStringLiteral("P2-İkinci"));
}

TEST_F(ProjectReportTest, Movements)
{
    const std::vector<ProjectEntry> entries = projectEntries(db());
    // Income lines by date, the expense line, one empty row; the line without a project under
    // "Tamamı" with no description.
    const ProjectReport r = prjgenrap(db(), 2, ProjectChoice{5, 2018, std::nullopt}, entries, QString());
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.rows[0], (QStringList{"01.05.2018", "P1", "Birinci", "40.00", "0.00", ""}));
    EXPECT_EQ(r.rows[1].at(1), QStringLiteral("P2"));
    EXPECT_EQ(r.rows[2].at(3), QStringLiteral("60.00"));
    EXPECT_EQ(r.rows[3], (QStringList{"04.05.2018", "", "", "5.00", "0.00", ""}));
    EXPECT_EQ(r.rows[4], (QStringList{"31.05.2018", "p1", "Birinci", "0.00", "40.00", ""}));
    EXPECT_EQ(r.rows[5], QStringList(6, QString()));
    EXPECT_EQ(r.totals(), (QStringList{"115.00", "40.00", "75.00"}));

    // One project: its lines only; expenses above income give a negative result.
    const ProjectReport one = prjgenrap(db(), 2, ProjectChoice{6, 2018, QStringLiteral("P2")}, entries, QString());
    ASSERT_EQ(one.rows.size(), 2u);
    EXPECT_EQ(one.totals(), (QStringList{"0.00", "3.00", "-3.00"}));
    // No line at all: the empty row and zeros.
    const ProjectReport none = prjgenrap(db(), 2, ProjectChoice{1, 2018, std::nullopt}, entries, QString());
    EXPECT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(none.totals(), (QStringList{"0.00", "0.00", "0.00"}));
}
