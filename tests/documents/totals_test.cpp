// The totals of the document as plain functions over the document model.
#include "documentfixture.h"
#include "documents/documententry.h"
#include "documents/totals.h"

namespace melvork::test {
namespace {

// Suite of tests that share one set of stock rows. Each test builds its own Document, so one
// test's lines and footer values don't reach the next.
class TotalsTest : public CompanySuite
{
protected:
    // Hides the static function of the base class, so the base version has to be called by hand,
    // and first, before addStock uses db(). The rows go in once for the suite.
    static void SetUpTestSuite()
    {
        CompanySuite::SetUpTestSuite();
        // Each row is a code, its sales rate and its purchase rate. S18A8 is the row where the two
        // differ, which lets a test see which of them was used.
        for (const StockRow &s : {StockRow{"K18", 18, 18}, StockRow{"K8", 8, 8}, StockRow{"K1", 1, 1},
                                  StockRow{"K0", 0, 0}, StockRow{"S18A8", 18, 8}, StockRow{"S8A8", 8, 8}})
            addStock(db(), s);
    }
};

TEST_F(TotalsTest, EmptyGridShowsZerosAndTheParameterRates)
{
    // The five parameter rates go to KdvBox[0] to [4] in this order, and the VAT amount of rate i
    // stands at KdvBox[i + 5].
    Document d = makeDocument(DocumentKind::SalesInvoice, {18, 8, 1, 0, 5});
    belgetoplam(db(), d);
    for (int i : {4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(d.Text1[size_t(i)], "0.00") << i;
    EXPECT_EQ(d.TevTut[0], "0.00");
    EXPECT_EQ(d.TevTut[1], "0.00");
    const char *rates[] = {"18", "8", "1", "0", "5"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.KdvBox[size_t(i)], rates[i]);
        EXPECT_EQ(d.KdvBox[size_t(i + 5)], "0.00");
        EXPECT_FALSE(d.VatNudgeShown[size_t(i)]);
    }
}

TEST_F(TotalsTest, EachBucketIsRoundedOnItsOwn)
{
    // 18 % of 10.05 is 1.809, shown as 1.81, and 8 % of 12.50 is 1.00. The total is the sum of the
    // rounded amounts, 2.81, and 22.55 + 2.81 gives 25.36. The nudge flag is set for a bucket with
    // VAT and stays off for an empty one.
    Document d = makeDocument(DocumentKind::SalesInvoice, {18, 8, 0, 0, 0});
    setLine(d, 0, "K18", "10.05");
    setLine(d, 1, "K8", "12.50");
    belgetoplam(db(), d);
    EXPECT_EQ(d.KdvBox[5], "1.81");
    EXPECT_EQ(d.KdvBox[6], "1.00");
    EXPECT_DOUBLE_EQ(d.VatTotal, 2.81);
    EXPECT_EQ(d.TevTut[0], "2.81");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "25.36");
    EXPECT_TRUE(d.VatNudgeShown[0]);
    EXPECT_FALSE(d.VatNudgeShown[2]);
}

TEST_F(TotalsTest, TwoEqualParameterRatesFillTheFirstBucket)
{
    // Rate 18 stands in slots 0 and 4. Both K18 lines go to the first match, so box 5 shows 18 %
    // of 150.00 and slot 4 keeps a base of zero.
    Document d = makeDocument(DocumentKind::SalesInvoice, {18, 8, 1, 0, 18});
    setLine(d, 0, "K18", "100.00");
    setLine(d, 1, "K18", "50.00");
    setLine(d, 2, "K1", "200.00");
    belgetoplam(db(), d);
    EXPECT_EQ(d.KdvBox[5], "27.00");
    EXPECT_EQ(d.KdvBox[7], "2.00");
    EXPECT_EQ(d.KdvBox[9], "0.00");
    EXPECT_DOUBLE_EQ(d.VatBase[4], 0);
}

TEST_F(TotalsTest, LinesWithoutABucketCountInTheSumsOnly)
{
    // A missing stock card, a rate that is none of the parameter rates (8 here), a code of
    // blanks: all count in "Toplam", none gets VAT; the empty code ends the lines.
    Document d = makeDocument(DocumentKind::SalesInvoice, {18, 1, 0, 0, 0});
    setLine(d, 0, "YOK", "10.00");
    setLine(d, 1, "K8", "20.00");
    setLine(d, 2, "  ", "30.00");
    // Row 3 is left empty on purpose, so the lines end before this one. If row 4 were read, the
    // sum would be 1,060.00 and the VAT 180.00.
    setLine(d, 4, "K18", "1,000.00");
    belgetoplam(db(), d);
    EXPECT_EQ(d.Text1[docbox::LinesTotal], "60.00");
    EXPECT_EQ(d.TevTut[0], "0.00");
}

TEST_F(TotalsTest, LineDiscountsShowAsTheDifferenceOfTheSums)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    // The last two arguments are the line amount before and after its discount. VAT is taken from
    // the net: 18 % of 1,000.00 is 180.00, hence 1,180.00.
    setLine(d, 0, "K18", "1,234.50", "1,000.00");
    belgetoplam(db(), d);
    EXPECT_EQ(d.Text1[docbox::LinesTotal], "1,234.50");
    EXPECT_EQ(d.Text1[docbox::LineDiscounts], "234.50");
    EXPECT_EQ(d.Text1[docbox::NetLinesTotal], "1,000.00");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "1,180.00");
}

TEST_F(TotalsTest, TheKindDecidesWhichRateALineCarries)
{
    // Stock S18A8: sales rate 18, purchase rate 8.
    struct Case
    {
        DocumentKind kind;
        const char *bucket18, *bucket8;
        // Expected VatBase[2], the base of the first of the three 0 % slots. It tells a line
        // carried at rate 0 from a line that found no bucket, as both show no VAT.
        double base0;
    } cases[] = {
        {DocumentKind::SalesInvoice, "18.00", "0.00", 0},
        {DocumentKind::SalesReturn, "18.00", "0.00", 0},
        {DocumentKind::PurchaseInvoice, "0.00", "8.00", 0},
        {DocumentKind::PurchaseReturn, "0.00", "8.00", 0},
        {DocumentKind::Order, "0.00", "0.00", 100}, // the 0 % bucket takes the line
    };
    for (const Case &c : cases) {
        Document d = makeDocument(c.kind, {18, 8, 0, 0, 0});
        setLine(d, 0, "S18A8", "100.00");
        belgetoplam(db(), d);
        EXPECT_EQ(d.KdvBox[5], c.bucket18) << int(c.kind);
        EXPECT_EQ(d.KdvBox[6], c.bucket8) << int(c.kind);
        EXPECT_DOUBLE_EQ(d.VatBase[2], c.base0) << int(c.kind);
    }
}

TEST_F(TotalsTest, WithholdingTakesItsRatioOfTheVat)
{
    Document d = makeDocument(DocumentKind::SalesInvoice, {1, 18, 0, 0, 0});
    // 7/10 of 100.01 is 70.007, rounded to 70.01. The declared VAT is the remainder, 100.01 -
    // 70.01 = 30.00, and only that part is added to the 10,001.00.
    setLine(d, 0, "K1", "10,001.00"); // VAT 100.01
    d.TevCheck = true;
    d.TevText = {QStringLiteral("7"), QStringLiteral("10")};
    belgetoplam(db(), d);
    EXPECT_EQ(d.TevTut[0], "100.01");
    EXPECT_EQ(d.TevTut[1], "70.01"); // 70.007
    EXPECT_EQ(d.Text1[docbox::DeclaredVat], "30.00");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "10,031.00");

    d.TevText = {QStringLiteral("0"), QStringLiteral("10")};
    belgetoplam(db(), d);
    EXPECT_EQ(d.TevTut[1], "0.00");
    // The valid ratio is put back first, so that the unticked TevCheck alone accounts for the
    // zero.
    d.TevText = {QStringLiteral("7"), QStringLiteral("10")};
    d.TevCheck = false;
    belgetoplam(db(), d);
    EXPECT_EQ(d.TevTut[1], "0.00");
}

TEST_F(TotalsTest, FooterDiscountsApplyOneAfterAnother)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "K18", "1,000.00");
    belgetoplam(db(), d);
    // alt[0] to alt[2] hold the rates and alt[3] to alt[5] their amounts. 10 % of 1,000.00 is
    // 100.00; the third rate works on the 900.00 left, so 5 % gives 45.00 and not 50.00. VAT is
    // then 18 % of 855.00.
    d.alt[0] = QStringLiteral("10");
    footerRateEntered(d, 0);
    belgetoplam(db(), d);
    footerRateEntered(d, 1); // empty: no amount
    belgetoplam(db(), d);
    d.alt[2] = QStringLiteral("5");
    footerRateEntered(d, 2);
    belgetoplam(db(), d);
    EXPECT_EQ(d.alt[3], "100.00");
    EXPECT_EQ(d.alt[4], "");
    EXPECT_EQ(d.alt[5], "45.00");
    EXPECT_EQ(d.Text1[docbox::FooterDiscounts], "145.00");
    EXPECT_EQ(d.Text1[docbox::SubTotal], "855.00");
    EXPECT_EQ(d.KdvBox[5], "153.90");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "1,008.90");
}

TEST_F(TotalsTest, OnlyTheFooterRatesTheTotalsAppliedAreKept)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "K18", "1,000.00");
    belgetoplam(db(), d);
    d.alt[0] = QStringLiteral("10");
    footerRateEntered(d, 0);
    belgetoplam(db(), d);
    // footerRateEntered is not called for this rate, so it has no amount. footerLeft clears it but
    // keeps the 10 that the totals have already used.
    d.alt[1] = QStringLiteral("20"); // typed, then Esc
    footerLeft(d);
    belgetoplam(db(), d);
    EXPECT_EQ(d.alt[0], "10");
    EXPECT_EQ(d.alt[1], "");
    EXPECT_EQ(d.Text1[docbox::SubTotal], "900.00");
    // A rate that is no number counts as empty.
    d.alt[2] = QStringLiteral("1.2.3");
    footerRateEntered(d, 2);
    EXPECT_EQ(d.alt[2], "");
    EXPECT_EQ(d.alt[5], "");
}

TEST_F(TotalsTest, OneRateTakesTheVatOfTheWholeSubTotal)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "K18", "1,000.00");
    // The amount is set with no rate beside it: belgetoplam works from the amounts in the footer.
    d.alt[3] = QStringLiteral("100.00");
    belgetoplam(db(), d);
    EXPECT_EQ(d.Text1[docbox::SubTotal], "900.00");
    EXPECT_EQ(d.KdvBox[5], "162.00");
    EXPECT_EQ(d.TevTut[0], "162.00");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "1,062.00");
}

TEST_F(TotalsTest, ASecondRateAfterFooterDiscountsSharesThemByNet)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "K18", "600.00");
    setLine(d, 1, "K8", "400.00");
    // The 100.00 is split in the ratio 600 to 400, so 60.00 comes off the 18 % base and 40.00 off
    // the 8 % base.
    d.alt[3] = QStringLiteral("100.00");
    belgetoplam(db(), d);
    EXPECT_EQ(d.KdvBox[5], "97.20"); // 18 % of 540
    EXPECT_EQ(d.KdvBox[6], "28.80"); // 8 % of 360
    EXPECT_EQ(d.TevTut[0], "126.00");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "1,026.00");
}

TEST_F(TotalsTest, NudgeMovesFourBoxesAndBack)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "K18", "6,858.67"); // VAT 1,234.56
    d.TevCheck = true;
    d.TevText = {QStringLiteral("5"), QStringLiteral("10")};
    belgetoplam(db(), d);
    ASSERT_EQ(d.KdvBox[5], "1,234.56");
    const Document before = d;
    // The index is that of the amount box, 5 to 9, not of the rate. One step is 0.01 and also
    // moves the VAT total, the declared VAT and the grand total. The withheld part stays as it
    // was, so the declared VAT takes the whole cent.
    kdvduzelt(d, QStringLiteral("+"), 5);
    EXPECT_EQ(d.KdvBox[5], "1,234.57");
    EXPECT_EQ(d.TevTut[0], "1,234.57");
    EXPECT_EQ(d.TevTut[1], before.TevTut[1]);
    EXPECT_NE(d.Text1[docbox::DeclaredVat], before.Text1[docbox::DeclaredVat]);
    kdvduzelt(d, QStringLiteral("-"), 5);
    EXPECT_EQ(d.KdvBox[5], before.KdvBox[5]);
    EXPECT_EQ(d.TevTut[0], before.TevTut[0]);
    EXPECT_EQ(d.Text1[docbox::DeclaredVat], before.Text1[docbox::DeclaredVat]);
    EXPECT_EQ(d.Text1[docbox::GrandTotal], before.Text1[docbox::GrandTotal]);
    // A sign other than plus or minus changes nothing.
    kdvduzelt(d, QStringLiteral("*"), 5);
    EXPECT_EQ(d.KdvBox[5], before.KdvBox[5]);
}

TEST_F(TotalsTest, NudgeDownToZeroHidesTheButtons)
{
    Document d = makeDocument(DocumentKind::SalesInvoice);
    setLine(d, 0, "K1", "1.00"); // VAT 0.01
    belgetoplam(db(), d);
    ASSERT_EQ(d.KdvBox[7], "0.01");
    ASSERT_TRUE(d.VatNudgeShown[2]);
    // Box 7 belongs to nudge flag 2, that is 7 - 5. The flag follows whether the amount differs
    // from zero, not whether it is positive, so a second step down to -0.01 shows the buttons
    // again.
    kdvduzelt(d, QStringLiteral("-"), 7);
    EXPECT_EQ(d.KdvBox[7], "0.00");
    EXPECT_FALSE(d.VatNudgeShown[2]);
    kdvduzelt(d, QStringLiteral("-"), 7);
    EXPECT_EQ(d.KdvBox[7], "-0.01");
    EXPECT_TRUE(d.VatNudgeShown[2]);
}

// The first line sets the rate that the others are compared with. A missing card further down
// doesn't break the match, but a missing first card followed by a found one does. An Order carries
// rate 0 on its lines, so K18 and K8 agree there.
TEST_F(TotalsTest, SingleRateTestUsesTheKindsRate)
{
    struct Case
    {
        DocumentKind kind;
        std::vector<const char *> codes;
        bool single;
    } cases[] = {
        {DocumentKind::SalesInvoice, {}, true},
        {DocumentKind::SalesInvoice, {"K18", "K18"}, true},
        {DocumentKind::SalesInvoice, {"K18", "K8"}, false},
        {DocumentKind::SalesInvoice, {"YOK", "YOK2"}, true},  // no card found
        {DocumentKind::SalesInvoice, {"YOK", "K18"}, false},  // the first card missing
        {DocumentKind::SalesInvoice, {"K18", "YOK"}, true},
        // S18A8 and S8A8 share the purchase rate 8 but not the sales rate.
        {DocumentKind::PurchaseInvoice, {"S18A8", "S8A8"}, true},
        {DocumentKind::SalesInvoice, {"S18A8", "S8A8"}, false},
        {DocumentKind::PurchaseInvoice, {"S18A8", "K18"}, false},
        {DocumentKind::Order, {"K18", "K8"}, true},
    };
    for (const Case &c : cases) {
        Document d = makeDocument(c.kind);
        for (size_t i = 0; i < c.codes.size(); ++i)
            setLine(d, int(i), QString::fromLatin1(c.codes[i]), QStringLiteral("10.00"));
        // belgetoplam is not run before this call, so the answer comes from the lines and the
        // stock cards, not from computed totals.
        EXPECT_EQ(tekkdv(db(), d), c.single) << int(c.kind) << " " << c.codes.size();
    }
}

} // namespace
} // namespace melvork::test
