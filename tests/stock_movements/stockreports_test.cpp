// The stock movement reports and the stock status report without windows: criteria and their
// defaults, the query's rows and totals, the header's names, and the printouts on the recorder.
#include "stockfixture.h"

#include "common/rolledback.h"
#include "core/genel.h"
#include "platform/printrecorder.h"
#include "stock_movements/stockreports.h"

#include <QSet>

#include <algorithm>

using namespace melvork;
using namespace melvork::test;

namespace {

class StockReportsTest : public RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new TempCompany();
        StockData d(*company->db);
        d.addStock("10", 0, 0, "On");
        d.addStock("9", 5, 5, "Dokuz");
        d.addStock("ABC", 5, 7, "Harfli");
        d.addStock("X1", 12, 0, "İksbir");
        d.addAccount("C1");
        d.addAccount("KAR");
    }
    std::vector<QString> codes(const Query &q, const char *field = "skod")
    {
        std::vector<QString> out;
        auto rs = db().openQuery(q);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out.push_back(rs->text(field));
        return out;
    }
    static StockReportCriteria range(const QString &first, const QString &last, StockSort sort = StockSort::Date)
    {
        StockReportTexts t{first, last, "01.01.2015", "31.12.2015", "", ""};
        return *completeStockCriteria(t, StockReportKind::Movement, sort, QDate(2015, 6, 1));
    }
    // n rows of stock "10" on consecutive days from 1 January 2015, in 1 each.
    void rows(int n, const QString &stock = "10")
    {
        StockData d(db());
        for (int i = 0; i < n; ++i)
            d.add({QStringLiteral("E%1").arg(i), "GS", stock, 1, 0, QDate(2015, 1, 1).addDays(i)});
    }
    static std::vector<const PrintedItem *> found(const PrintRecorder &p, const QString &text)
    {
        std::vector<const PrintedItem *> out;
        for (const PrintedDocument &d : p.documents())
            for (const auto &page : d.pages)
                for (const PrintedItem &i : page)
                    if (i.kind == PrintedItem::Kind::Text && i.text == text)
                        out.push_back(&i);
        return out;
    }
    static int bodyLines(const PrintedDocument &d)
    {
        int n = 0;
        for (const auto &page : d.pages)
            for (const PrintedItem &i : page)
                if (i.kind == PrintedItem::Kind::Text && i.x == 1450 && i.y >= 1750)
                    ++n;
        return n;
    }
    PrintResult print(const StockReportCriteria &c, StockPrintOptions o, PrintRecorder &p)
    {
        return raporyaz(p, db(), stockReportQuery(c), o, stockReportHeader(db(), c));
    }
};

TEST_F(StockReportsTest, CodesCompareAsTextAndBothLimitsAreIncluded)
{
    StockData d(db());
    d.add({"E1", "GS", "9", 1, 0, QDate(2015, 12, 31)});
    d.add({"E2", "GS", "10", 1, 0, QDate(2015, 1, 1)});
    d.add({"E3", "GS", "ABC", 1, 0, QDate(2015, 1, 1)});
    d.add({"E4", "GS", "10", 1, 0, QDate(2016, 1, 1)});
    EXPECT_EQ(codes(stockReportQuery(range("10", "9", StockSort::Stock))), (std::vector<QString>{"10", "9"}))
        << "\"10\" sorts before \"9\"; the last code and the last date are listed";
}

TEST_F(StockReportsTest, CriteriaDefaults)
{
    const QDate today(2016, 3, 4);
    StockReportTexts t{"10", "9", "", "", "", ""};
    auto c = completeStockCriteria(t, StockReportKind::Movement, StockSort::Date, today);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->firstDate, QDate(2016, 1, 1)) << "the clock's year";
    EXPECT_EQ(c->lastDate, QDate(2016, 12, 31));
    EXPECT_EQ(t.firstDate, "01.01");

    StockReportTexts oneDate{"10", "9", "01.01.2015", "", "", ""};
    EXPECT_FALSE(completeStockCriteria(oneDate, StockReportKind::Movement, StockSort::Date, today));
    EXPECT_EQ(oneDate.lastDate, "") << "one empty date is not defaulted";

    StockReportTexts noStock{"", "9", "", "", "", ""};
    EXPECT_FALSE(completeStockCriteria(noStock, StockReportKind::Movement, StockSort::Date, today))
        << "the movement report gives the stock codes no default";

    // Stock-customer report: only the first account typed puts both ranges to every code.
    StockReportTexts sc{"", "", "", "", "C1", ""};
    c = completeStockCriteria(sc, StockReportKind::Customer, StockSort::Date, today);
    ASSERT_TRUE(c);
    EXPECT_EQ(sc.firstAccount, "0000000000");
    EXPECT_EQ(sc.lastAccount, "9999999999");
    EXPECT_EQ(sc.firstStock, "000000000000000");
    EXPECT_TRUE(c->accounts.all);
    EXPECT_TRUE(c->stocks.all);
}

TEST_F(StockReportsTest, CustomerReportWithDefaultRangesListsCodesBeginningWithALetter)
{
    StockData d(db());
    d.add({"E1", "GS", "ABC", 1, 0, QDate(2015, 2, 1), "KAR"});
    d.add({"E2", "CS", "10", 0, 2, QDate(2015, 2, 2), "C1"});
    d.add({"E3", "CS", "10", 0, 2, QDate(2015, 2, 2), ""});
    StockReportTexts t{"", "", "01.01.2015", "31.12.2015", "C1", ""};
    const auto c = completeStockCriteria(t, StockReportKind::Customer, StockSort::Account, QDate(2015, 6, 1));
    ASSERT_TRUE(c);
    EXPECT_EQ(codes(stockReportQuery(*c), "ckod"), (std::vector<QString>{"", "C1", "KAR"}));

    StockReportTexts typed{"", "", "01.01.2015", "31.12.2015", "C1", "C1"};
    const auto one = completeStockCriteria(typed, StockReportKind::Customer, StockSort::Date, QDate(2015, 6, 1));
    EXPECT_EQ(codes(stockReportQuery(*one), "ckod"), (std::vector<QString>{"C1"}));
}

TEST_F(StockReportsTest, TotalsAndTheBalanceOnTheLargerSide)
{
    StockData d(db());
    d.add({"E1", "GS", "10", 12, 0, QDate(2015, 1, 1), "", 2.5});
    d.add({"E2", "CS", "10", 0, 5, QDate(2015, 1, 2), "", 4});
    const StockReport r = raporsorgu(db(), range("10", "10"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(stockReportTotalTexts(r), QStringList({"12", "5", "7", "", "30.00", "20.00"}));
    StockReport swapped = r;
    std::swap(swapped.in, swapped.out);
    EXPECT_EQ(stockReportTotalTexts(swapped).mid(2, 2), QStringList({"", "7"}));
    const StockReport none = raporsorgu(db(), range("X1", "X1"));
    EXPECT_EQ(stockReportTotalTexts(none), QStringList({"0", "0", "", "", ".00", ".00"}));
}

TEST_F(StockReportsTest, HeaderLooksTheCodesUpAgain)
{
    // A code typed without Enter shows its own name, whatever the name box held, and the code
    // as the card stores it, whatever case it was typed in.
    const StockReportHeader h = stockReportHeader(db(), range("9", "x1"));
    EXPECT_EQ(h.firstStockName, "Dokuz");
    EXPECT_EQ(h.lastStockName, "İksbir");
    EXPECT_EQ(h.lastStock, "X1") << "not the typed x1";
    EXPECT_EQ(h.firstDate, "01.01.2015");
    StockReportTexts t{"", "", "", "", "", ""};
    const auto all = completeStockCriteria(t, StockReportKind::Customer, StockSort::Date, QDate(2015, 6, 1));
    const StockReportHeader d = stockReportHeader(db(), *all);
    EXPECT_EQ(d.firstStock, "000000000000000");
    EXPECT_EQ(d.lastAccount, "9999999999");
    EXPECT_EQ(d.firstStockName, "");
}

TEST_F(StockReportsTest, PagesOf65LinesCarryTheirTotalsOn)
{
    for (int n : {65, 66}) {
        Transaction inner(db());
        rows(n);
        PrintRecorder p;
        ASSERT_TRUE(print(range("10", "10"), {}, p));
        ASSERT_EQ(p.documents().size(), 2) << n;
        EXPECT_EQ(bodyLines(p.documents()[0]), 65);
        EXPECT_EQ(bodyLines(p.documents()[1]), n - 65);
        EXPECT_EQ(p.documents()[0].setup.orientation, PageOrientation::Portrait);
        const auto totals = found(p, QString::number(n)); // the last footer's total and balance
        ASSERT_GE(totals.size(), 2u) << "the last footer shows every row";
        EXPECT_DOUBLE_EQ(totals[totals.size() - 2]->y, 2150 + (n - 65 - 1) * 200.0);
        EXPECT_TRUE(p.findText("Sayfa:2"));
        inner.rollback();
    }
}

// With the stock name a landscape A4 page holds 44 lines, so that the footer under the last
// one ends on the printable area: at 45 lines its balances were printed below it.
TEST_F(StockReportsTest, WithTheStockNamePagesAreLandscapeAndTheirFooterEndsOnThePaper)
{
    rows(46);
    PrintRecorder p;
    ASSERT_TRUE(print(range("10", "10"), {StockSort::Date, true, false}, p));
    ASSERT_EQ(p.documents().size(), 2);
    EXPECT_EQ(bodyLines(p.documents()[0]), 44);
    EXPECT_EQ(bodyLines(p.documents()[1]), 2);
    double lowest = 0;
    for (const PrintedItem &i : p.documents()[0].pages[0])
        lowest = std::max(lowest, i.y);
    EXPECT_EQ(lowest, 1750 + 46 * 200); // the balances, three steps under line 44
    EXPECT_LE(lowest + p.textHeight(), commonPrintableSize(p.documents()[0].setup).height());
    EXPECT_EQ(p.documents()[0].setup.orientation, PageOrientation::Landscape);
    const PrintedItem *name = p.findText("On");
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->x, 7180);

    // A portrait print after a landscape one.
    PrintRecorder q;
    ASSERT_TRUE(print(range("10", "10"), {}, q));
    EXPECT_EQ(q.documents()[0].setup.orientation, PageOrientation::Portrait);
    EXPECT_FALSE(q.findText("On"));
}

TEST_F(StockReportsTest, KeyBreakEndingOnAFullPage)
{
    rows(65);                                                    // 65 rows on 1 January ... 6 March
    StockData(db()).add({"F1", "GS", "10", 2, 0, QDate(2015, 1, 1).addDays(64)}); // same date as row 65
    StockData(db()).add({"F2", "GS", "10", 3, 0, QDate(2015, 12, 1)});
    PrintRecorder p;
    ASSERT_TRUE(print(range("10", "10"), {StockSort::DocumentNo, false, true}, p));
    // Document number order: E0, E1, E10 ... E9 each its own key, then F1, F2: one page each.
    EXPECT_EQ(p.documents().size(), 67);

    // Date order with one key of 65 rows: its full page, a page of header and footer only with
    // the same totals, then the next key's page.
    Transaction inner(db());
    auto rs = db().openTable("stokhar");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->text("eno").startsWith("E")) {
            rs->edit();
            rs->setValue("tar", dateSerial(QDate(2015, 1, 1)));
            rs->update();
        }
    PrintRecorder d;
    ASSERT_TRUE(print(range("10", "10"), {StockSort::Date, false, true}, d));
    ASSERT_EQ(d.documents().size(), 4);
    EXPECT_EQ(bodyLines(d.documents()[0]), 65);
    EXPECT_EQ(bodyLines(d.documents()[1]), 0);
    const auto sixtyFive = found(d, "65");
    ASSERT_EQ(sixtyFive.size(), 4u) << "both footers of the first key show its 65 as total and balance";
    EXPECT_DOUBLE_EQ(sixtyFive[2]->y, 1950) << "a footer under no line: its rule at the first line's Y";
    EXPECT_TRUE(d.findText("Sayfa:4"));
    inner.rollback();
}

TEST_F(StockReportsTest, NumbersAreNeverCut)
{
    StockData(db()).add({"E1", "GS", "10", 1000000000, 0, QDate(2015, 1, 1), "", 1234567890.5});
    PrintRecorder p;
    ASSERT_TRUE(print(range("10", "10"), {}, p));
    EXPECT_EQ(found(p, "1,000,000,000").size(), 3u) << "the line, the footer's total and its balance";
    EXPECT_TRUE(p.findText("1,234,567,890.50"));
}

// One stock's name printed "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE" on the rows of a nine-digit quantity
// and "... VE TİCARET" on the other rows of the same report: its room ran up to each row's next
// text. The name column's room is what the report's widest figures leave: on a report of the
// widest codes, numbers, names and figures the name prints the same on every row and, like
// every text of a row, ends a blank before the next column's rule and the next text; on a
// report of small figures it keeps the 40 characters of its rule, whole words only.
TEST_F(StockReportsTest, AStocksNameIsTheSameOnEveryRowBesideANineDigitQuantity)
{
    const QString code = QStringLiteral("ÜRÜN-KODU-00001");
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞTİ");
    const struct
    {
        const char *what;
        double wide;     // the quantity of every other row
        const char *printed;
    } cases[] = {
        {"a nine-digit quantity on every other row", 999999999.999, "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE"},
        {"small quantities", 12.5, "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction inner(db());
        StockData d(db());
        d.addStock(code, 0, 0, name);
        for (int i = 0; i < 6; ++i)
            d.add({QStringLiteral("70000000%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? "CS" : "GS", code,
                   i % 2 ? 0.0 : (i % 4 ? 3.0 : c.wide), i % 2 ? 1.25 : 0.0, QDate(2015, 1, 1 + i), "",
                   i % 2 ? 7.5 : 999999999.99, QStringLiteral("Şubat Ödemesi Güncel Hesap Çık")});
        PrintRecorder p;
        ASSERT_TRUE(print(range(code, code), {StockSort::Date, true, false}, p));
        const auto &items = p.documents().at(0).pages.at(0);
        // Apart by a blank, or by the design's room where it reads as one.
        const double apart = 0.85 * p.textWidth(QStringLiteral(" "));
        QList<double> columns; // where each column's rule begins
        for (const PrintedItem &i : items)
            if (i.y == 1550)
                columns << i.x;
        std::sort(columns.begin(), columns.end());
        ASSERT_EQ(columns.size(), 9);
        QSet<QString> names;
        for (int line = 0; line < 6; ++line) {
            QList<const PrintedItem *> row;
            for (const PrintedItem &i : items)
                if (i.y == 1750 + 200 * line && !i.text.trimmed().isEmpty())
                    row << &i;
            std::sort(row.begin(), row.end(), [](const PrintedItem *a, const PrintedItem *b) { return a->x < b->x; });
            for (qsizetype k = 0; k < row.size(); ++k) {
                if (row[k]->x == columns[5])
                    names << row[k]->text;
                const double end = row[k]->x + p.textWidth(row[k]->text);
                const auto next = std::upper_bound(columns.begin(), columns.end(), row[k]->x + 0.5);
                if (next != columns.end()) {
                    EXPECT_LE(end + apart, *next) << row[k]->text.toStdString() << " runs into the next rule";
                }
                if (k + 1 < row.size()) {
                    EXPECT_LE(end + apart, row[k + 1]->x) << row[k]->text.toStdString();
                }
            }
        }
        EXPECT_EQ(names, QSet<QString>{QString::fromUtf8(c.printed)});
        inner.rollback();
    }
}

// Beside nine-digit quantities the movement report's description kept 17 of its 27 characters,
// beside ten-digit totals the status report's name 27 of its 29, on the portrait page.
// Quantities so wide that they would leave the text less than the portrait page gives it beside
// quantities that fit turn the page landscape, the columns after the text keeping their places
// from the page's right edge and the page number ending where they end: the description and the
// name print in their whole room. Small quantities print the portrait page as before.
TEST_F(StockReportsTest, WideQuantitiesTurnThePageRatherThanShortenTheDescriptionOrTheName)
{
    const QString description = QStringLiteral("Şubat Ödemesi Güncel Hesabı"); // 27 characters
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE");  // 29
    const struct
    {
        const char *what;
        bool status; // the status report, else the movement report
        double in, out;
        PageOrientation orientation;
    } cases[] = {
        {"movement report, small quantities", false, 12.5, 0, PageOrientation::Portrait},
        {"movement report, a nine-digit quantity", false, 999999999, 0, PageOrientation::Landscape},
        {"status report, small quantities", true, 12.5, 2, PageOrientation::Portrait},
        {"status report, ten-digit totals", true, -9999999999, 9999999999, PageOrientation::Landscape},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction inner(db());
        StockData d(db());
        d.addStock(QStringLiteral("ZW"), c.in, c.out, name);
        d.add({QStringLiteral("7000000001"), "GS", "10", c.in, c.out, QDate(2015, 1, 2), "", 7.5, description});
        PrintRecorder p;
        if (c.status)
            ASSERT_TRUE(sgenyaz(p, db(), stockStatusQuery(StockStatus::All), StockStatus::All, QDate(2015, 6, 1)));
        else
            ASSERT_TRUE(print(range("10", "10"), {}, p));
        inner.rollback();
        const PrintedDocument &doc = p.documents().at(0);
        EXPECT_EQ(doc.setup.orientation, c.orientation);
        const QString text = c.status ? name : description;
        const PrintedItem *printed = p.findText(text);
        ASSERT_NE(printed, nullptr) << "printed whole";
        // Its rule as long as the text, the next column's rule a blank or more after it.
        const double ruleY = c.status ? 1100 : 1550;
        const PrintedItem *rule = nullptr, *next = nullptr;
        for (const PrintedItem &i : doc.pages.at(0))
            if (i.y == ruleY && i.x == printed->x)
                rule = &i;
            else if (i.y == ruleY && i.x > printed->x && (!next || i.x < next->x))
                next = &i;
        ASSERT_TRUE(rule && next);
        EXPECT_EQ(rule->text, QString(text.size(), u'-'));
        EXPECT_LE(rule->x + rule->width + p.textWidth(QStringLiteral(" ")), next->x + 0.5);
        const PrintedItem *number = p.findText(c.status ? QStringLiteral("Sayfa :1") : QStringLiteral("Sayfa:1"));
        ASSERT_NE(number, nullptr);
        if (c.orientation == PageOrientation::Portrait) {
            EXPECT_EQ(number->x, c.status ? 9300 : 9500);
        } else {
            // At the right end of the report's columns, where its rules end, within the frame.
            double rulesEnd = 0;
            for (const PrintedItem &i : doc.pages.at(0))
                if (i.kind == PrintedItem::Kind::Text && i.text.startsWith(QStringLiteral("---")))
                    rulesEnd = std::max(rulesEnd, i.x + i.width);
            EXPECT_NEAR(number->x + number->width, rulesEnd, 0.5);
            EXPECT_LE(number->x + number->width, commonPrintableSize(doc.setup).width() + 0.5);
        }
    }
}

TEST_F(StockReportsTest, PrinterFailureEndsThePrint)
{
    rows(70);
    PrintRecorder p;
    p.failNextEnd();
    const PrintResult r = print(range("10", "10"), {}, p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(p.documents().size(), 1) << "no page after the failure";
}

TEST_F(StockReportsTest, StatusOptionsCompareTheCardsTotals)
{
    const struct { StockStatus s; std::vector<QString> codes; } cases[] = {
        {StockStatus::All, {"10", "9", "ABC", "X1"}},
        {StockStatus::InStock, {"X1"}},
        {StockStatus::Negative, {"ABC"}},
        {StockStatus::SoldOut, {"9"}},
        {StockStatus::NeverMoved, {"10"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(stockStatusQuery(c.s), "kod"), c.codes) << stockStatusTitle(c.s).toStdString();
    const StockStatusReport all = stokgetir(db(), StockStatus::All);
    EXPECT_EQ(stockStatusTotalTexts(all), QStringList({"22", "12", "10"}));
}

// The total boxes keep their signs as the rows show theirs: a net shortage is not shown as
// stock in hand.
TEST_F(StockReportsTest, StatusTotalsKeepTheirSign)
{
    StockData d(db());
    d.addStock("S2", 0, 17);
    d.addStock("S3", -4, 0); // an in total below zero
    const struct
    {
        StockStatus s;
        QStringList totals; // "Giren", "Çıkan", "Kalan"
    } cases[] = {
        {StockStatus::All, {"18", "29", "-11"}},       // mixed, a net shortage
        {StockStatus::Negative, {"1", "24", "-23"}},   // all short: ABC, S2, S3
        {StockStatus::InStock, {"12", "0", "12"}},     // all in hand: X1
    };
    for (const auto &c : cases)
        EXPECT_EQ(stockStatusTotalTexts(stokgetir(db(), c.s)), c.totals) << stockStatusTitle(c.s).toStdString();
}

// Receipts a + b summed in floating point against an issue of a + b: the card is sold out,
// nothing remains. Compared as doubles, 0.1 + 0.2 in and 0.3 out was listed under "Elimizde
// Olanlar" with 0.0000000000000000555111512312578 left, in the footer and the printout too.
TEST_F(StockReportsTest, ReceiptsSummedInFloatingPointAgainstTheirSumIssuedAreSoldOut)
{
    StockData d(db());
    // Pairs of quantities in thousandths, 0.001 to 2.000: 0.1 and 0.2 first.
    std::vector<std::pair<qint64, qint64>> pairs{{100, 200}};
    for (qint64 a = 7; pairs.size() < 300; a += 67)
        pairs.push_back({a % 2000 + 1, (a * 31) % 2000 + 1});
    std::vector<QString> soldOut{"9"};
    int floating = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        const double in = fromUnits(a, kQuantityDecimals) + fromUnits(b, kQuantityDecimals);
        floating += in != fromUnits(a + b, kQuantityDecimals);
        soldOut.push_back(QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')));
        d.addStock(soldOut.back(), in, fromUnits(a + b, kQuantityDecimals));
    }
    ASSERT_GT(floating, 30) << "the table holds in totals with a binary remainder";

    EXPECT_EQ(codes(stockStatusQuery(StockStatus::SoldOut), "kod"), soldOut);
    EXPECT_EQ(codes(stockStatusQuery(StockStatus::InStock), "kod"), (std::vector<QString>{"X1"}));
    EXPECT_EQ(codes(stockStatusQuery(StockStatus::Negative), "kod"), (std::vector<QString>{"ABC"}));
    const QStringList totals = stockStatusTotalTexts(stokgetir(db(), StockStatus::SoldOut));
    EXPECT_EQ(totals[0], totals[1]);
    EXPECT_EQ(totals[2], "0");

    PrintRecorder p;
    ASSERT_TRUE(sgenyaz(p, db(), stockStatusQuery(StockStatus::SoldOut), StockStatus::SoldOut, QDate(2015, 6, 1)));
    int lines = 0;
    for (const PrintedDocument &doc : p.documents())
        for (const auto &page : doc.pages)
            for (const PrintedItem &c : page) {
                if (!c.text.startsWith(u'Q') || c.x != 500)
                    continue;
                ++lines;
                QStringList line; // code, name, unit, rate, in, out, left
                for (const PrintedItem &i : page)
                    if (i.kind == PrintedItem::Kind::Text && i.y == c.y)
                        line << i.text.trimmed();
                ASSERT_EQ(line.size(), 7) << line.join(u'|').toStdString();
                EXPECT_EQ(line[4], line[5]) << line.join(u'|').toStdString();
                EXPECT_EQ(line[6], "0") << line.join(u'|').toStdString();
            }
    EXPECT_EQ(lines, 300);
}

// The same receipts and issue as movements: the movement report's balance boxes stay empty
// and its printed balance row shows "0" on both sides, for every pair.
TEST_F(StockReportsTest, MovementsThatCancelOutLeaveNoBalanceInTheMovementReport)
{
    StockData d(db());
    std::vector<std::pair<qint64, qint64>> pairs{{100, 200}};
    for (qint64 a = 11; pairs.size() < 200; a += 89)
        pairs.push_back({a % 2000 + 1, (a * 37) % 2000 + 1});
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        const QString stock = QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
        d.add({"E1", "GS", stock, fromUnits(a, kQuantityDecimals), 0});
        d.add({"E2", "GS", stock, fromUnits(b, kQuantityDecimals), 0});
        d.add({"E3", "CS", stock, 0, fromUnits(a + b, kQuantityDecimals)});
        const QStringList boxes = stockReportTotalTexts(raporsorgu(db(), range(stock, stock)));
        EXPECT_EQ(boxes[0], boxes[1]) << stock.toStdString();
        EXPECT_EQ(boxes.mid(2, 2), QStringList({"", ""})) << stock.toStdString() << ' ' << boxes[0].toStdString();
    }
    EXPECT_EQ(stockReportTotalTexts(raporsorgu(db(), range("Q000", "Q000"))).mid(0, 4),
              QStringList({"0.3", "0.3", "", ""}));

    // One page a stock: under each the totals and the balance row "0" and "0".
    PrintRecorder p;
    ASSERT_TRUE(print(range("Q000", "Q199", StockSort::Stock), {StockSort::Stock, false, true}, p));
    ASSERT_EQ(p.documents().size(), pairs.size());
    for (const PrintedDocument &doc : p.documents()) {
        double lowest = 0;
        for (const PrintedItem &i : doc.pages.back())
            lowest = std::max(lowest, i.y);
        QStringList balance;
        for (const PrintedItem &i : doc.pages.back())
            if (i.kind == PrintedItem::Kind::Text && i.y == lowest)
                balance << i.text.trimmed();
        EXPECT_EQ(balance, QStringList({"0", "0"}));
    }
}

TEST_F(StockReportsTest, StatusPrintHas60CardsAPage)
{
    StockData d(db());
    for (int i = 0; i < 56; ++i)
        d.addStock(QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')));
    for (int n : {60, 61}) {
        Transaction inner(db());
        if (n == 61)
            d.addStock("ZZ");
        PrintRecorder p;
        ASSERT_TRUE(sgenyaz(p, db(), stockStatusQuery(StockStatus::All), StockStatus::All, QDate(2015, 6, 1)));
        // A full page ends its document; the next page's header follows, as after 65 lines
        // of the movement report.
        ASSERT_EQ(p.documents().size(), 2) << n;
        EXPECT_TRUE(p.findText("Sayfa :2"));
        int second = 0;
        for (const PrintedItem &i : p.documents()[1].pages.back())
            if (i.x == 500 && i.y >= 1300 && !i.text.startsWith('-'))
                ++second;
        EXPECT_EQ(second, n - 60) << "the 61st card starts page 2";
        // The name's rule, after the code's 15 characters and a blank before the unit.
        const PrintedItem *rule = nullptr;
        for (const PrintedItem &i : p.documents()[0].pages.back())
            if (i.text == QString(29, '-'))
                rule = &i;
        ASSERT_TRUE(rule);
        EXPECT_DOUBLE_EQ(p.documents()[0].pages.back().back().y, 1300 + 60 * 200.0)
            << "the footer rule directly under the 60th card";
        const PrintedItem *title = p.findText("STOK GENEL DURUM RAPORU");
        EXPECT_DOUBLE_EQ(title->fontSize, 10);
        EXPECT_DOUBLE_EQ(p.findText("İksbir")->fontSize, 9);
        inner.rollback();
    }
}

} // namespace
