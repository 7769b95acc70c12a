// The entry side of the document as plain functions: parameters, number proposal, customer
// lookup and risk, the line walk's lookups and sums, the grid's line moves.
#include "documentfixture.h"
#include "core/genel.h"
#include "documents/documententry.h"
#include "parameters/companyparams.h"

#include <tuple>

namespace melvork::test {
namespace {

class EntryTest : public CompanySuite
{
protected:
    static void SetUpTestSuite()
    {
        CompanySuite::SetUpTestSuite();
        addStock(db(), StockRow{"P1", 18, 8, 10, 20, 30, 5, 6, 7, 5, 5, 0});
        addStock(db(), StockRow{"P2", 18, 18, 1, 2, 3, 4, 5, 6, 12, 0, 12});
        addCustomer(db(), CustomerRow{"RSK", 1000, 1000});
        addCustomer(db(), CustomerRow{"ALT", 1000, 999.99});
        addCustomer(db(), CustomerRow{"SFR", 0, 5000});
        addCustomer(db(), CustomerRow{"C2", 0, 0, "2"});
    }
};

// The cents of a line, a footer discount and the VAT in a price had been read off the double of
// their steps by the 15 digits of that double, which the totals and their comparisons do not
// read: 1.5 x 0.29 is the double 0.43499999999999994. Each is worked on the decimals of its
// figures, so that a half cent is rounded away from zero as the figures say, and a stored
// document recomputes to the cents it was saved with.
TEST_F(EntryTest, AHalfCentOfALineOrDiscountWasReadOffTheDoubleOfItsSteps)
{
    const struct
    {
        const char *vat; // "H": prices without VAT, "D": with it
        double quantity, price;
        int rate;
        const char *amount;
    } lines[] = {
        {"H", 1.5, 0.29, 18, "0.44"},  {"H", 1.5, 0.15, 18, "0.23"}, {"H", 1.5, 1.15, 8, "1.73"},
        {"H", 3, 0.145, 18, "0.44"},   {"D", 1, 2.01, 20, "1.68"},   {"D", 3, 2.01, 20, "5.03"},
        {"D", 1, 118, 18, "100.00"},   {"H", 2, 0.5, 18, "1.00"},
    };
    for (const auto &l : lines) {
        Document d;
        d.KdvSor = QString::fromLatin1(l.vat);
        EXPECT_EQ(lineAmountText(d, l.quantity, l.price, l.rate), std::optional<QString>(QString::fromLatin1(l.amount)))
            << l.vat << " " << l.quantity << " x " << l.price;
    }
    // 15 % of 4.10 is 0.615, of 16.90 2.535.
    EXPECT_EQ(footerDiscountAmount(4.10, {}, 0, 15), 0.62);
    EXPECT_EQ(footerDiscountAmount(16.90, {}, 0, 15), 2.54);
    EXPECT_EQ(footerDiscountAmount(38.30, {5.00, 0, 0}, 1, 15), 5.00) << "15 % of 33.30";
}

TEST_F(EntryTest, DefaultParametersAndAfreshSwitches)
{
    clearTable(db(), QStringLiteral("fatpar"));
    Document d;
    d.RiskCheckEnabled = d.StockCheckEnabled = true; // as a previous opening may have left them
    const CompanyParameters p = parametreoku(db(), d);
    bool projects = true;
    Document fresh;
    parametreuygula(p, fresh, projects);
    EXPECT_EQ(fresh.RowCount, 30);
    EXPECT_EQ(fresh.VatRates, (std::array<int, 5>{18, 0, 0, 0, 0}));
    EXPECT_FALSE(fresh.RiskCheckEnabled); // `risk` has no value: off
    EXPECT_FALSE(fresh.StockCheckEnabled);
    EXPECT_FALSE(projects);
    EXPECT_EQ(fresh.KdvSor, "Hariç");
    EXPECT_EQ(fresh.WithholdingNumerator, "0");
    EXPECT_EQ(d.LastInvoiceNo, "100500");
    fresh.kind = DocumentKind::SalesInvoice;
    fresh.LastInvoiceNo = d.LastInvoiceNo;
    yenino(fresh);
    EXPECT_EQ(fresh.Text1[docbox::Number], "100501");
    fresh.kind = DocumentKind::PurchaseInvoice;
    yenino(fresh);
    EXPECT_EQ(fresh.Text1[docbox::Number], "");

    CompanyParameters q = p;
    q.Kdv = QStringLiteral("D");
    q.KdvSor = QStringLiteral("H");
    q.CokluTevVar = QStringLiteral("E");
    q.risk = QStringLiteral("E");
    parametreuygula(q, fresh, projects);
    EXPECT_EQ(fresh.KdvSor, "Dahil");
    EXPECT_FALSE(fresh.VatModeSelectable);
    EXPECT_TRUE(fresh.MultiWithholding);
    EXPECT_EQ(fresh.WithholdingNumerator, "");
    EXPECT_TRUE(fresh.RiskCheckEnabled);
}

// A company whose parameters hold "Faturadaki Satır Sayısı" 0 (stored by an earlier version)
// opened every document with no line rows, and nothing could be invoiced: the document takes the
// first row's 30 line rows instead; any other count its two-digit box takes stands, one past it
// reads as 99.
TEST_F(EntryTest, AStoredLineCountOfNoneOpenedEveryDocumentWithNoLineRows)
{
    Document opened;
    const CompanyParameters p = parametreoku(db(), opened);
    for (const auto &[stored, rows] : {std::pair{0, 30}, std::pair{1, 1}, std::pair{12, 12}, std::pair{99, 99}, std::pair{255, 99}}) {
        CompanyParameters q = p;
        q.FatSat = stored;
        Document d;
        bool projects = false;
        parametreuygula(q, d, projects);
        EXPECT_EQ(d.RowCount, rows) << stored;
    }
}

TEST_F(EntryTest, NumberProposalWalksInNumericOrder)
{
    struct Case
    {
        std::vector<const char *> stored;
        const char *typed;
        const char *proposed;
    } cases[] = {
        {{"1001", "1003", "1004"}, "1005", "1002"},
        {{"1001", "1003", "1004"}, "1004", "1005"},
        {{"1001", "1003", "1004"}, "2000", "1005"},
        {{"1001", "1003", "1004"}, "", "1005"},
        {{"999", "1000"}, "", "1001"},
        {{"998", "999", "1000"}, "1001", "1001"},
        {{"5", "A17", "7B"}, "", "6"}, // not numeric: passed over
        {{"1", "2", "A"}, "3", "3"},
        {{"1", "2", "4", "5", "X9"}, "6", "3"},
        {{"1001", "1003", "1004"}, "1002", "1005"},
        {{"A1"}, "12", "12"},          // no number stored: nothing changes
        {{}, "12", "12"},
    };
    for (const Case &c : cases) {
        clearTable(db(), QStringLiteral("satis"));
        auto rs = db().openTable(QStringLiteral("satis"));
        for (const char *n : c.stored) {
            rs->addNew();
            rs->setValue(QStringLiteral("eno"), QString::fromLatin1(n));
            rs->update();
        }
        Document d = makeDocument(DocumentKind::SalesInvoice);
        d.Text1[docbox::Number] = QString::fromLatin1(c.typed);
        nobul(db(), d);
        EXPECT_EQ(d.Text1[docbox::Number], c.proposed) << c.typed;
    }
    clearTable(db(), QStringLiteral("satis"));
}

TEST_F(EntryTest, CustomerLookupAndRiskCheck)
{
    struct Case
    {
        DocumentKind kind;
        const char *code;
        bool riskCheck;
        CustomerLookup result;
    } cases[] = {
        {DocumentKind::SalesInvoice, "RSK", true, CustomerLookup::RiskRefused},
        {DocumentKind::SalesWaybill, "RSK", true, CustomerLookup::RiskRefused},
        {DocumentKind::SalesInvoice, "rsk", false, CustomerLookup::Found},
        {DocumentKind::SalesInvoice, "ALT", true, CustomerLookup::Found},
        {DocumentKind::SalesInvoice, "SFR", true, CustomerLookup::Found},
        {DocumentKind::PurchaseInvoice, "RSK", true, CustomerLookup::Found},
        {DocumentKind::SalesInvoice, "YOK", true, CustomerLookup::NotFound},
        {DocumentKind::SalesInvoice, "", true, CustomerLookup::NotFound},
    };
    for (const Case &c : cases) {
        Document d = makeDocument(c.kind);
        d.RiskCheckEnabled = c.riskCheck;
        d.Text1[docbox::Customer] = QString::fromLatin1(c.code);
        EXPECT_EQ(lookupCustomer(db(), d), c.result) << c.code;
        if (c.result == CustomerLookup::RiskRefused) {
            EXPECT_EQ(d.fadi, "RSK ÜNVANI"); // the card's values stay shown
            EXPECT_EQ(d.Text1[docbox::CardRisk], "Risk: 1,000.00 TL");
            EXPECT_EQ(d.Text1[docbox::CardTerm], "30 Gün");
            EXPECT_EQ(d.Text1[docbox::Customer], "RSK");
        }
    }
}

// Pairs of typed amounts in whole units (cents or thousandths), from 1 to `most`: the given
// ones first, then a spread of others.
std::vector<std::pair<qint64, qint64>> typedPairs(std::initializer_list<std::pair<qint64, qint64>> given, qint64 most)
{
    std::vector<std::pair<qint64, qint64>> out(given);
    quint64 seed = 68;
    const auto next = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return qint64((seed >> 33) % quint64(most)) + 1;
    };
    while (out.size() < 200) {
        const qint64 a = next();
        out.emplace_back(a, next());
    }
    return out;
}

// A card saved before its totals were kept in whole cents holds its two debits as their binary
// sum (18.17 + 784.92 is 803.0899999999999): at a limit of 803.09 it is at the limit, and the
// sale is refused; a cent under the limit it is not.
TEST_F(EntryTest, ACustomerWhoseDebitsReachTheRiskLimitIsRefused)
{
    constexpr int kCents = 2; // typed amounts
    int binary = 0; // pairs whose binary sum is not the decimal one: the old data reproduced
    int i = 0;
    for (const auto &[a, b] : typedPairs({{1817, 78492}, {52765, 58719}, {10, 20}}, 100000)) {
        const double stored = fromUnits(a, kCents) + fromUnits(b, kCents);
        const double sum = fromUnits(a + b, kCents);
        binary += stored != sum;
        for (const auto &[risk, result] : {std::pair{sum, CustomerLookup::RiskRefused},
                                           std::pair{fromUnits(a + b + 1, kCents), CustomerLookup::Found}}) {
            const QString code = QStringLiteral("RL%1").arg(i++);
            addCustomer(db(), CustomerRow{code, risk, stored});
            Document d = makeDocument(DocumentKind::SalesInvoice);
            d.RiskCheckEnabled = true;
            d.Text1[docbox::Customer] = code;
            EXPECT_EQ(lookupCustomer(db(), d), result) << a << " + " << b << " cents against a risk of " << risk;
        }
    }
    EXPECT_GT(binary, 20);
}

TEST_F(EntryTest, MiscellaneousCustomerNeedsNameAddressesDistrictAndCity)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    d.Text1[docbox::Customer] = QStringLiteral("muhtelif");
    EXPECT_TRUE(isMiscCustomer(d));
    openMiscFrame(d);
    EXPECT_EQ(d.fadi, "MUHTELİF MÜŞTERİLER");
    d.Text4 = {QStringLiteral("Ad"), QString(), QStringLiteral("A1"), QString(), QStringLiteral("İlçe"), QStringLiteral("İl")};
    EXPECT_FALSE(closeMiscFrame(d));
    EXPECT_EQ(d.Text1[docbox::Customer], "");
    EXPECT_EQ(d.fadi, "");
    d.Text4[3] = QStringLiteral("A2");
    d.Text1[docbox::Customer] = QStringLiteral("MUHTELİF");
    EXPECT_TRUE(closeMiscFrame(d));
    EXPECT_FALSE(d.MiscFrameOpen);
}

TEST_F(EntryTest, WithholdingSwitch)
{
    Document d;
    d.WithholdingNumerator = QStringLiteral("5");
    d.WithholdingDenominator = QStringLiteral("10");
    d.TevCheck = true;
    withholdingChanged(d);
    EXPECT_EQ(d.TevTipi, "Tek");
    EXPECT_EQ(d.TevText[0], "5");
    EXPECT_EQ(d.TevText[1], "10");
    d.TevCheck = false;
    withholdingChanged(d);
    EXPECT_EQ(d.TevTipi, "Yok");
    EXPECT_EQ(d.TevText[0], "0");
    d.MultiWithholding = true;
    d.TevText = {QStringLiteral("3"), QStringLiteral("4")};
    d.TevCheck = true;
    EXPECT_FALSE(withholdingChanged(d));
    EXPECT_EQ(d.TevText[0], "3");
    // The document's own ratio applied: one ratio, "Tek", as the header stores it.
    EXPECT_EQ(d.TevTipi, "Tek");
    EXPECT_EQ(d.TevTipi, withholdingKind(d.TevCheck));
}

// A company ratio that withholds nothing (0 / 0 by default, or either part 0 or empty): ticking
// gives the word and leaves withholding off; a ratio that withholds is taken without a word.
TEST_F(EntryTest, AZeroCompanyRatioTurnsWithholdingOffWithAWord)
{
    const struct
    {
        const char *numerator, *denominator;
        bool withholds;
    } cases[] = {{"0", "0", false}, {"5", "0", false}, {"0", "10", false}, {"", "", false}, {"5", "10", true}};
    for (const auto &c : cases) {
        Document d;
        d.WithholdingNumerator = QString::fromLatin1(c.numerator);
        d.WithholdingDenominator = QString::fromLatin1(c.denominator);
        d.TevCheck = true;
        const std::optional<QString> word = withholdingChanged(d);
        EXPECT_EQ(word.has_value(), !c.withholds) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(d.TevCheck, c.withholds) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(d.TevTipi, c.withholds ? "Tek" : "Yok");
        if (!c.withholds) {
            EXPECT_EQ(d.TevText[0], "0");
            EXPECT_TRUE(word->contains(QStringLiteral("F i r m a   P a r a m e t r e l e r i n d e"))) << word->toStdString();
        }
    }
}

TEST_F(EntryTest, PriceProposalByKindAndPriceType)
{
    // P1: fiy 10, 20, 30; Afiy 5, 6, 7; kdv 18, Akdv 8.
    struct Case
    {
        DocumentKind kind;
        const char *priceType;
        double price;
        int rate;
    } cases[] = {
        {DocumentKind::SalesInvoice, "1", 10, 18},     {DocumentKind::SalesInvoice, "2", 20, 18},
        {DocumentKind::SalesWaybill, "3", 30, 18},     {DocumentKind::SalesReturn, "", 10, 18},
        {DocumentKind::PurchaseInvoice, "1", 5, 8},    {DocumentKind::PurchaseInvoice, "2", 6, 8},
        {DocumentKind::PurchaseWaybill, "3", 7, 8},    {DocumentKind::PurchaseReturn, "", 10, 8},
        {DocumentKind::Order, "2", 10, 0},
    };
    for (const Case &c : cases) {
        Document d = makeDocument(c.kind);
        d.CustomerPriceType = QString::fromLatin1(c.priceType);
        ASSERT_TRUE(acceptStockCode(db(), d, QStringLiteral("p1")));
        EXPECT_DOUBLE_EQ(d.ProposedPrice, c.price) << int(c.kind) << c.priceType;
        EXPECT_EQ(d.LineVatRate, c.rate) << int(c.kind);
        EXPECT_EQ(d.StockName, "P1 ADI");
    }
    Document d = makeDocument(DocumentKind::SalesInvoice);
    d.StockName = QStringLiteral("eski");
    EXPECT_FALSE(acceptStockCode(db(), d, QStringLiteral("YOK")));
    EXPECT_EQ(d.StockName, "");
}

TEST_F(EntryTest, StockCheckWarnsAtTheMinimumOrMaximum)
{
    Document sale = makeDocument(DocumentKind::SalesInvoice);
    Document purchase = makeDocument(DocumentKind::PurchaseInvoice);
    const StockCard p1 = *readStockCard(db(), QStringLiteral("P1")); // bak 5, min 5, max 0
    const StockCard p2 = *readStockCard(db(), QStringLiteral("P2")); // bak 12, min 0, max 12
    EXPECT_EQ(stockWarning(sale, p1), ""); // the check is off
    sale.StockCheckEnabled = purchase.StockCheckEnabled = true;
    EXPECT_EQ(stockWarning(sale, p1), "P1 ADI\n\nE l i m i z d e   O l a n   S t o k   M i k t a r ı:5\n"
                                      "M i n i m u m   S t o k   M i k t a r ı:5\n\n"
                                      "S t o k    D u r u m u n u    K o n t r o l    E d i n i z .");
    EXPECT_EQ(stockWarning(sale, p2), "");
    EXPECT_EQ(stockWarning(purchase, p1), ""); // max 0 never warns
    EXPECT_TRUE(stockWarning(purchase, p2).contains(QStringLiteral("M a k s i m u m   S t o k   M i k t a r ı:12")));
    Document order = makeDocument(DocumentKind::Order);
    order.StockCheckEnabled = true;
    EXPECT_EQ(stockWarning(order, p1), "");
}

// Receipts of 3.773 and 2.123 stored as their binary sum (5.8959999999999999) are at a minimum
// of 5.896: a sale warns, and shows the stock on hand as 5.896; a thousandth under it does not.
// A purchase up to a maximum of the sum warns alike.
TEST_F(EntryTest, AStockWhoseReceiptsReachTheMinimumIsWarnedAboutAtASale)
{
    Document sale = makeDocument(DocumentKind::SalesInvoice);
    Document purchase = makeDocument(DocumentKind::PurchaseInvoice);
    sale.StockCheckEnabled = purchase.StockCheckEnabled = true;
    int binary = 0;
    for (const auto &[a, b] : typedPairs({{3773, 2123}, {100, 200}}, 2000000)) {
        StockCard c;
        c.name = QStringLiteral("S");
        c.bak = fromUnits(a, kQuantityDecimals) + fromUnits(b, kQuantityDecimals);
        binary += c.bak != fromUnits(a + b, kQuantityDecimals);
        c.min = c.max = fromUnits(a + b, kQuantityDecimals);
        const QString warning = stockWarning(sale, c);
        EXPECT_TRUE(warning.contains(QStringLiteral("O l a n   S t o k   M i k t a r ı:") + decimalText(c.min) + QLatin1Char('\n')))
            << a << " + " << b << " thousandths: " << warning.toStdString();
        EXPECT_NE(stockWarning(purchase, c), "") << a << " + " << b;
        c.min = fromUnits(a + b - 1, kQuantityDecimals);
        c.max = fromUnits(a + b + 1, kQuantityDecimals);
        EXPECT_EQ(stockWarning(sale, c), "") << a << " + " << b;
        EXPECT_EQ(stockWarning(purchase, c), "") << a << " + " << b;
    }
    EXPECT_GT(binary, 20);
}

TEST_F(EntryTest, AmountWithAndWithoutVat)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    d.KdvSor = QStringLiteral("Dahil");
    EXPECT_EQ(lineAmountText(d, 2, 118, 18), "200.00");
    d.KdvSor = QStringLiteral("Hariç");
    EXPECT_EQ(lineAmountText(d, 2, 118, 18), "236.00");
    d.KdvSor = QString();
    EXPECT_FALSE(lineAmountText(d, 2, 118, 18));
}

// The rates apply one after another, each step in cents: a line left by Enter nets as one left
// by Esc and as the load of its stored amount and rates (rounded once at the end, 1.05 less 50
// and 10 % came to 0.47 by Enter and to 0.48 when loaded again).
TEST_F(EntryTest, ALineNetsTheSameByEnterByEscAndWhenLoadedAgain)
{
    const struct
    {
        double amount, r1, r2, r3, net;
    } cases[] = {
        {100, 10, 10, 0, 81},      {1.05, 50, 10, 0, 0.48},  // 0.53, then 0.477
        {10.05, 10, 5, 0, 8.60},   // 9.05, then 8.5975
        {200, 10, 10, 0, 162},     {10.005, 0, 0, 0, 10.01}, {99.99, 0, 0, 0, 99.99},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(lineNet(c.amount, c.r1, c.r2, c.r3), c.net) << c.amount << ' ' << c.r1 << ' ' << c.r2;
}

// A - A x r / 100 is worked on decimals: 7.35 less 90 % is 0.735 and so 0.74 (in doubles
// 0.7349999... came to 0.73). Every amount 0.01 to 1,000.00 against every rate 1 to 99, and
// chains of three rates, against the same steps in whole cents: cents x (100 - r) / 100, a
// half rounded up.
TEST(LineNet, ALineDiscountOfNinetyPercentKeepsItsCent)
{
    constexpr int kCents = 2;
    const auto step = [](qint64 cents, qint64 rate) { return (cents * (100 - rate) + 50) / 100; };
    long wrong = 0;
    for (qint64 cents = 1; cents <= 100000; ++cents) {
        const double amount = fromUnits(cents, kCents);
        for (qint64 rate = 1; rate <= 99; ++rate) {
            const double net = lineNet(amount, double(rate), 0, 0);
            if (net != fromUnits(step(cents, rate), kCents) && ++wrong <= 5)
                ADD_FAILURE() << amount << " less " << rate << " % gave " << net;
        }
    }
    EXPECT_EQ(wrong, 0);

    const struct
    {
        double amount, r1, r2, r3, net;
    } cases[] = {
        {7.35, 90, 0, 0, 0.74},  {0.70, 95, 0, 0, 0.04},   {4.90, 85, 0, 0, 0.74},
        {72.50, 89, 0, 0, 7.98}, {597.75, 86, 0, 0, 83.69}, {-7.35, 90, 0, 0, -0.74}, // a return: away from zero
        {7.35, 0, 0, 0, 7.35},   {10.005, 0, 0, 0, 10.01},  // a rate of 0 still rounds to the cent
        {100, 12.5, 0, 0, 87.5}, {0.07, 2.5, 0, 0, 0.07},    // 0.06825: a fraction of a rate is worked exactly too
        {1.1, 33.3333333333333, 0, 0, 0.73},                  // 0.733333...
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineNet(c.amount, c.r1, c.r2, c.r3), c.net) << c.amount << " less " << c.r1;

    // Chains: each step rounded to the cent before the next.
    int chains = 0;
    for (qint64 cents = 1; cents <= 100000; cents += 97)
        for (const auto &[r1, r2, r3] : {std::tuple{90, 50, 10}, std::tuple{85, 85, 85}, std::tuple{10, 95, 33},
                                         std::tuple{99, 1, 99}, std::tuple{5, 0, 89}}) {
            const qint64 net = step(step(step(cents, r1), r2), r3);
            EXPECT_EQ(lineNet(fromUnits(cents, kCents), r1, r2, r3), fromUnits(net, kCents))
                << cents << " cents less " << r1 << ", " << r2 << ", " << r3;
            ++chains;
        }
    EXPECT_GT(chains, 5000);
}

TEST_F(EntryTest, QuantityAndPriceRefusals)
{
    for (const char *q : {"0", "", "0.00"})
        EXPECT_EQ(readAmount(QString::fromLatin1(q)), 0) << q;
    for (DocumentKind k : {DocumentKind::SalesInvoice, DocumentKind::PurchaseReturn, DocumentKind::PurchaseInvoice, DocumentKind::SalesReturn})
        EXPECT_TRUE(priceRequired(k));
    for (DocumentKind k : {DocumentKind::SalesWaybill, DocumentKind::PurchaseWaybill, DocumentKind::Order})
        EXPECT_FALSE(priceRequired(k));
}

TEST_F(EntryTest, InsertAndDeleteMoveTheLines)
{
    Document d = makeDocument(DocumentKind::SalesInvoice, {18, 0, 0, 0, 0}, 3);
    setLine(d, 0, "A", "1.00");
    setLine(d, 1, "B", "2.00");
    EXPECT_TRUE(insertLine(d, 0));
    EXPECT_EQ(d.flex[0][doccol::Code], "");
    EXPECT_EQ(d.flex[1][doccol::Code], "A");
    EXPECT_EQ(d.flex[2][doccol::Code], "B");
    const Document full = d;
    EXPECT_FALSE(insertLine(d, 1)); // the last row holds a line: nothing moves
    EXPECT_EQ(d.flex, full.flex);
    removeLine(d, 0);
    EXPECT_EQ(d.flex[0][doccol::Code], "A");
    EXPECT_EQ(d.flex[1][doccol::Code], "B");
    EXPECT_EQ(d.flex[2][doccol::Code], "");
    applyLineDiscounts(d, 0, {QStringLiteral("10"), QStringLiteral("10"), QString()});
    EXPECT_EQ(d.flex[0][doccol::Net], "0.81");
    noLineDiscounts(d, 0);
    EXPECT_EQ(d.flex[0][doccol::Disc1], "");
    EXPECT_EQ(d.flex[0][doccol::Net], "1.00");
}

TEST_F(EntryTest, ViewRowIsTheLastLineOfTheStock)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "A", "1.00");
    setLine(d, 1, "B", "1.00");
    setLine(d, 2, "A", "1.00");
    EXPECT_EQ(viewRow(d, QStringLiteral("A ")), 2);
    EXPECT_EQ(viewRow(d, QStringLiteral("B")), 1);
    EXPECT_EQ(viewRow(d, QStringLiteral("C")), 0);
}

// A view opened from the movements of the card "xs-001" stood on row 0 of an invoice whose line
// was saved "XS-001": the stock's line is found as the collation compares codes.
TEST_F(EntryTest, AViewFromASmallLetterCardsMovementsLandsOnItsLineSavedInCapitals)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "B", "1.00");
    setLine(d, 1, "XS-001", "1.00");
    setLine(d, 2, "IP-2", "1.00");
    EXPECT_EQ(viewRow(d, QStringLiteral("xs-001")), 1);
    EXPECT_EQ(viewRow(d, QStringLiteral("ıp-2")), 2);
    EXPECT_EQ(viewRow(d, QStringLiteral("ip-2")), 0) << "I is the capital of ı, not of i";
}

TEST_F(EntryTest, NewDocumentEmptiesHeaderTotalsAndGrid)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    d.LastInvoiceNo = QStringLiteral("41");
    setLine(d, 0, "A", "1.00");
    d.Text1[docbox::GrandTotal] = QStringLiteral("1.00");
    d.KdvBox[5] = QStringLiteral("1.00");
    d.VatNudgeShown[0] = true;
    d.FtTipi = QStringLiteral("Kapalı");
    d.KdvSor = QStringLiteral("Dahil");
    d.alt[0] = QStringLiteral("5");
    d.PrjText = QStringLiteral("P");
    d.GridRow = 3;
    newDocument(d, QDate(2015, 3, 4));
    EXPECT_EQ(d.Text1[docbox::Number], "42");
    EXPECT_EQ(d.Text1[docbox::Date], "04.03.2015");
    EXPECT_EQ(d.Text1[docbox::Term], "0");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "");
    EXPECT_EQ(d.KdvBox[5], "");
    EXPECT_FALSE(d.VatNudgeShown[0]);
    EXPECT_EQ(d.FtTipi, "Açık");
    EXPECT_EQ(d.KdvSor, "Dahil"); // kept
    EXPECT_EQ(d.alt[0], "");
    EXPECT_EQ(d.PrjText, "");
    EXPECT_EQ(d.lineCount(), 0);
    EXPECT_EQ(d.GridRow, 0);
}

} // namespace
} // namespace melvork::test
