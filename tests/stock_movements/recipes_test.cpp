// Recipes, their items and production runs without windows: the recipe table's save, reading
// and rewriting the items, and the run's movements, cards, number and refusals.
#include "stockfixture.h"

#include "common/badfigures.h"
#include "common/rolledback.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "data/decimalform.h"
#include "stock_movements/recipes.h"
#include "stock_movements/stockmovements.h"
#include "stock_movements/stockreports.h"

using namespace melvork;
using namespace melvork::test;

namespace {

class RecipesTest : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new TempCompany();
        StockData d(*company->db);
        d.addStock("A", 0, 0, "Ürün A");
        d.addStock("B", 100, 0, "Hammadde B");
        d.addStock("C", 50, 0, "Hammadde C");
        d.addStock("D", 0, 0, "Yarı Mamul D");
        d.addRecipe("R01", "Birinci reçete");
        d.addItem("R01", "A", "1", "A");
        d.addItem("R01", "B", "2", "E");
        d.addItem("R02", "A", "9", "A"); // another recipe's item between them
        d.addItem("R01", "C", "0.5", "E");
    }
    ProductionRun run(const QString &quantity, const QString &recipe = "R01")
    {
        ProductionRun r;
        r.typedCode = recipe;
        r.lookedUp = recipe;
        r.description = "Birinci reçete";
        r.number = uretimno(db());
        r.date = "13.05.2017";
        r.quantity = quantity;
        r.text = productionDescription(r.date, r.typedCode, quantity);
        r.items = kalemoku(db(), recipe, boxes);
        return r;
    }
    double field(const QString &kod, const char *f) { return data.card(kod)->number(f); }

    StockData data{*company->db};
};

TEST_F(RecipesTest, RecipeHeaderSaveStoresTheCodeInCapitalsAndRefusesATakenOne)
{
    EXPECT_TRUE(recetekaydet(db(), " r02 ", "İkinci", true, {}).saved);
    ASSERT_TRUE(findRecipe(db(), "R02"));
    EXPECT_EQ(findRecipe(db(), "r02")->kod, "R02");
    const RecipeSaveResult taken = recetekaydet(db(), "r01", "x", true, {});
    EXPECT_FALSE(taken.saved);
    EXPECT_EQ(taken.refusal, recipetext::codeTaken());
    EXPECT_EQ(findRecipe(db(), "R01")->ack, "Birinci reçete");
    EXPECT_TRUE(recetekaydet(db(), "R01", "Yeni açıklama", false, LoadedRows::read(db(), {recipeRowPart("R01")})).saved);
    EXPECT_EQ(findRecipe(db(), "R01")->ack, "Yeni açıklama");
    EXPECT_FALSE(recetekaydet(db(), "  ", "x", true, {}).saved);
}

// A production run of 1.2345 units posted 1.235 and 2.469 (each item's quantity rounded to
// the thousandth) and a count of "-5" ran backwards. The count is refused as its quantity box
// refuses it, with its word, every table as it was.
TEST_F(RecipesTest, ASaveTookAFigureItsBoxRefuses)
{
    test::BadFigureTally tally("the production run", db());
    std::vector<QString> counts{"1.2345", "-5"};
    for (const char *t : test::kNoOneFigure)
        counts.push_back(QString::fromLatin1(t));
    for (const QString &count : counts) {
        const ProductionResult res = uretimkaydet(db(), run(count), boxes);
        EXPECT_FALSE(res.posted) << count.toStdString();
        if (count == "1.2345" || count == "-5") {
            EXPECT_EQ(res.refusal, *figureRefusal(count, FigureBox::Quantity)) << count.toStdString();
        }
        EXPECT_TRUE(tally.count(!res.posted && !res.refusal.isEmpty())) << count.toStdString();
    }
}

TEST_F(RecipesTest, ItemsLoadInFileOrderWithTheirCards)
{
    const RecipeItems items = kalemoku(db(), "R01", boxes);
    ASSERT_EQ(items.produced.size(), 1u);
    ASSERT_EQ(items.consumed.size(), 2u);
    EXPECT_EQ(items.consumed[0].code, "B");
    EXPECT_EQ(items.consumed[0].name, "Hammadde B");
    EXPECT_EQ(items.consumed[0].unit, "AD");
    EXPECT_EQ(items.consumed[1].perUnit, "0.5");
    EXPECT_EQ(boxes.count(), 0);

    data.addItem("R01", "GONE", "3", "E");
    const RecipeItems withGone = kalemoku(db(), "R01", boxes);
    ASSERT_EQ(withGone.consumed.size(), 3u) << "an item without a card is kept";
    EXPECT_EQ(withGone.consumed[2].name, "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Tehlike");
}

TEST_F(RecipesTest, SaveRewritesTheItemsProducedFirst)
{
    RecipeItems items;
    for (const char *c : {"A", "D", "C"})
        items.produced.push_back({c, "ad", "AD", "1"});
    items.consumed.push_back({"B", "ad", "AD", "2,5"});
    items.consumed.push_back({"c", "ad", "AD", "3"});
    const RecipeSaveResult r = kalemkaydet(db(), "r01", "R01", items);
    ASSERT_TRUE(r.saved) << r.refusal.toStdString();
    std::vector<QString> stored;
    auto rs = db().openTable("reckal");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->text("RKod") == "R01")
            stored.push_back(rs->text("SKod") + "/" + rs->text("BCrp") + "/" + rs->text("Drm"));
    EXPECT_EQ(stored, (std::vector<QString>{"A/1/A", "D/1/A", "C/1/A", "B/2.5/E", "C/3/E"}));
    EXPECT_EQ(data.count("reckal"), 6) << "the other recipe's item stays";
}

TEST_F(RecipesTest, SaveRefusals)
{
    RecipeItems items = kalemoku(db(), "R01", boxes);
    RecipeItems noConsumed = items;
    noConsumed.consumed.clear();
    EXPECT_EQ(kalemkaydet(db(), "R01", "R01", noConsumed).refusal, recipetext::recipeIncomplete());
    EXPECT_EQ(kalemkaydet(db(), "R01", "", items).refusal, recipetext::recipeIncomplete()) << "not looked up";
    EXPECT_EQ(kalemkaydet(db(), "R02", "R01", items).refusal, recipetext::recipeChanged());
    EXPECT_EQ(data.count("reckal"), 4);
}

TEST_F(RecipesTest, PerUnitQuantities)
{
    EXPECT_DOUBLE_EQ(perUnitValue("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(perUnitValue("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(perUnitValue("abc"), 0);
    EXPECT_EQ(perUnitText("2,50"), "2.5");
    EXPECT_FALSE(canAddItem({"A", "Ürün", "AD", "0"}));
    EXPECT_FALSE(canAddItem({"A", "", "AD", "1"}));
    EXPECT_TRUE(canAddItem({"A", "Ürün", "AD", "0.1"}));
    EXPECT_EQ(productionDescription("13.05.2017", "R01", "5"), "13.05.2017-R01-5 Adet");
}

TEST_F(RecipesTest, ProductionRunPostsOneMovementPerItem)
{
    ProductionRun r = run("10");
    EXPECT_EQ(r.number, "000000001");
    const ProductionResult res = uretimkaydet(db(), r, boxes);
    ASSERT_TRUE(res.posted) << res.refusal.toStdString();
    EXPECT_EQ(res.refs, (std::vector<qint64>{1, 2, 3}));
    const struct { qint64 ref; const char *skod, *tip; double brc, alc; } rows[] = {
        {1, "A", "U1", 10, 0}, {2, "B", "U2", 0, 20}, {3, "C", "U2", 0, 5}};
    for (const auto &e : rows) {
        auto m = data.movement(e.ref);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text("eno"), "U000000001");
        EXPECT_EQ(m->text("skod"), e.skod);
        EXPECT_EQ(m->text("tip"), e.tip);
        EXPECT_DOUBLE_EQ(m->number("brc"), e.brc);
        EXPECT_DOUBLE_EQ(m->number("alc"), e.alc);
        EXPECT_DOUBLE_EQ(m->number("bfiy"), 0);
        EXPECT_EQ(m->text("ack"), "13.05.2017-R01-10 Adet");
    }
    EXPECT_DOUBLE_EQ(field("A", "brc"), 10);
    EXPECT_DOUBLE_EQ(field("A", "bak"), 10);
    EXPECT_DOUBLE_EQ(field("B", "alc"), 20);
    EXPECT_DOUBLE_EQ(field("B", "bak"), 80);
    EXPECT_DOUBLE_EQ(field("C", "bak"), 45);
    auto rec = data.find("rechar", "UNo", "000000001");
    ASSERT_TRUE(rec);
    EXPECT_DOUBLE_EQ(rec->number("Adet"), 10);
    EXPECT_EQ(rec->text("RKod"), "R01");
    EXPECT_EQ(uretimno(db()), "000000002");
}

TEST_F(RecipesTest, ProductionQuantitiesAndPerUnitTexts)
{
    data.addItem("R01", "D", "2,5", "E"); // stored with a comma before: read as 2.5
    ProductionRun r = run("1,000");
    const ProductionResult res = uretimkaydet(db(), r, boxes);
    ASSERT_TRUE(res.posted);
    EXPECT_DOUBLE_EQ(data.movement(1)->number("brc"), 1000) << "\"1,000\" is a thousand";
    EXPECT_DOUBLE_EQ(data.movement(4)->number("alc"), 2500);
}

// "ST10 N o l u   R e ç e t e d e n 2 A d e t ..." ran the count into the letter-spaced words
// beside it. The code and the count stand apart by the blanks that part the words.
TEST_F(RecipesTest, TheProductionQuestionRanTheCountIntoItsWords)
{
    ProductionRun r = run("2");
    r.typedCode = "ST10";
    EXPECT_EQ(productionQuestion(r), "13.05.2017\n\nST10   N o l u   R e ç e t e d e n   2   A d e t   Ü r e t i m   "
                                     "Y a p ı l a c a k t ı r.\n\n\nO n a y l ı y o r    m u s u n u z ?");
}

TEST_F(RecipesTest, ProductionRefusalsWriteNothing)
{
    const struct { const char *quantity, *date; } cases[] = {{"0", "13.05.2017"}, {"abc", "13.05.2017"},
                                                              {"5", "13.05"}, {"5", ""}};
    for (const auto &c : cases) {
        ProductionRun r = run(c.quantity);
        r.date = c.date;
        const ProductionResult res = uretimkaydet(db(), r, boxes);
        EXPECT_FALSE(res.posted) << c.quantity << " " << c.date;
        EXPECT_EQ(res.refusal, recipetext::productionIncomplete());
    }
    ProductionRun changed = run("5");
    changed.typedCode = "R02";
    EXPECT_EQ(uretimkaydet(db(), changed, boxes).refusal, recipetext::recipeChanged());
    ProductionRun empty = run("5");
    empty.items.consumed.clear();
    EXPECT_FALSE(uretimkaydet(db(), empty, boxes).posted);
    EXPECT_EQ(data.count("stokhar"), 0);
    EXPECT_EQ(data.count("rechar"), 0);
}

// A run of 999,999,999,999 units of a recipe whose item B takes 2 a unit posted a movement of
// 1,999,999,999,998, which no quantity box takes. The run is refused naming the stock and the
// quantity, and nothing is written: no movement, no card posting, no run.
TEST_F(RecipesTest, AProductionRunPastTheLargestQuantityWasPosted)
{
    const ProductionResult res = uretimkaydet(db(), run("999,999,999,999"), boxes);
    EXPECT_FALSE(res.posted);
    EXPECT_EQ(res.refusal, "U Y A R I -> B Kodlu Stoğun Miktarı Çok Büyük: 1,999,999,999,998\n\n"
                           "En Büyük Miktar 999,999,999,999.99 Olabilir.\n\nK a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(data.count("stokhar"), 0);
    EXPECT_EQ(data.count("rechar"), 0);
    EXPECT_DOUBLE_EQ(field("A", "brc"), 0);
    EXPECT_DOUBLE_EQ(field("B", "alc"), 0);
    // The largest run whose every movement a box takes is posted.
    const ProductionResult largest = uretimkaydet(db(), run("499,999,999,999.99"), boxes);
    ASSERT_TRUE(largest.posted) << largest.refusal.toStdString();
    EXPECT_EQ(decimalText(data.movement(2)->number("alc")), "999999999999.98");
}

TEST_F(RecipesTest, FailureMidRunLeavesNothing)
{
    // Writes: three movements with their cards, then the run's row.
    for (int n = 1; n <= 7; ++n) {
        db().failRowWrite(n);
        EXPECT_THROW(uretimkaydet(db(), run("10"), boxes), DbError) << "write " << n;
        db().failRowWrite(0);
        EXPECT_EQ(data.count("stokhar"), 0);
        EXPECT_EQ(data.count("rechar"), 0);
        EXPECT_DOUBLE_EQ(field("B", "alc"), 0);
    }
}

// Fault: a run whose count has decimals wrote per-unit x count to its movement as the binary
// product (0.333 x 1.5 = 0.4995) while the card added it to the thousandth (0.500), so the card
// no longer equalled its movements. Each item's quantity is now the decimal product rounded to
// the thousandth, halves up, and the movement and the card take the same figure.
TEST_F(RecipesTest, ARunWithACountOfDecimalsKeepsEachQuantityToTheThousandthOnTheMovementAndTheCard)
{
    const struct { const char *perUnit, *count; double quantity; } cases[] = {
        {"0.333", "1.500", 0.5},     // 0.4995
        {"3.333", "0.150", 0.5},     // 0.49995
        {"1.005", "0.500", 0.503},   // 0.5025
        {"1.115", "0.300", 0.335},   // 0.3345, whose binary product lies below the half
        {"0.7", "0.005", 0.004},     // 0.0035, the same
        {"0.001", "0.500", 0.001},   // half a thousandth
        {"0.001", "0.003", 0},       // less than half of one
        {"12.345", "0.125", 1.543},  // 1.543125
        {"8.765", "4.321", 37.874},  // 37.873565
        {"12.345", "7.000", 86.415}, // a whole count
        {"2,5", "3", 7.5},           // a per-unit text with a comma, a whole count
    };
    double produced = 0;
    int n = 0;
    for (const auto &c : cases) {
        const QString recipe = QStringLiteral("T%1").arg(++n);
        data.addItem(recipe, "D", c.perUnit, "A");
        data.addItem(recipe, "B", c.perUnit, "E");
        const ProductionResult res = uretimkaydet(db(), run(c.count, recipe), boxes);
        ASSERT_TRUE(res.posted) << c.perUnit << " x " << c.count;
        ASSERT_EQ(res.refs.size(), 2u);
        EXPECT_EQ(data.movement(res.refs[0])->number("brc"), c.quantity) << c.perUnit << " x " << c.count;
        EXPECT_EQ(data.movement(res.refs[1])->number("alc"), c.quantity) << c.perUnit << " x " << c.count;
        produced = cardTotal(produced + c.quantity, kQuantityDecimals);
        EXPECT_EQ(field("D", "brc"), produced) << c.perUnit << " x " << c.count;
    }
    // The card is the decimal sum of its movements, figure for figure.
    const StockListTotals moved = stoktoplam(db(), "D");
    EXPECT_EQ(moved.in.value(), field("D", "brc"));
    EXPECT_EQ(quantityTotalText(moved.in), "135.175");
    EXPECT_EQ(field("D", "bak"), field("D", "brc"));
    EXPECT_EQ(field("B", "bak"), cardBalance(100, stoktoplam(db(), "B").out.value(), kQuantityDecimals));
}

// Fault: two runs of 1.500 of an item of 0.333 a unit stored 0.4995 on each movement, the card
// 1.000 and the movements 0.999, so an issue of 1.000 left the card empty and its movements a
// remainder. Now each movement holds 0.500: the card and its movements are 1.000, and after the
// issue the stock is among those with nothing left ("Elimizde Kalmayanlar"), its movement list
// showing no remainder.
TEST_F(RecipesTest, TwoRunsOfACountWithDecimalsAndTheirIssueLeaveNoRemainder)
{
    data.addItem("R05", "D", "0.333", "A");
    data.addItem("R05", "B", "1", "E");
    for (int i = 0; i < 2; ++i) {
        const ProductionResult res = uretimkaydet(db(), run("1.500", "R05"), boxes);
        ASSERT_TRUE(res.posted);
        EXPECT_EQ(data.movement(res.refs[0])->number("brc"), 0.5);
        EXPECT_EQ(quantityText(data.movement(res.refs[0])->number("brc")), "0.5");
    }
    EXPECT_EQ(field("D", "brc"), 1);
    EXPECT_EQ(stoktoplam(db(), "D").in.value(), 1);
    EXPECT_EQ(stockTotalTexts(stoktoplam(db(), "D")).mid(0, 4), QStringList({"1", "0", "1", ""}));

    StockEntry issue;
    issue.type = "CS-Çıkan";
    issue.date = "14.05.2017";
    issue.number = "1";
    issue.quantity = "1.000";
    issue.stock = "D";
    ASSERT_TRUE(hareketkaydet(db(), issue, boxes).saved);
    EXPECT_EQ(field("D", "bak"), 0);
    EXPECT_EQ(stockStatusCaption(StockStatus::SoldOut), "Elimizde Kalmayanlar");
    auto soldOut = db().openQuery(stockStatusQuery(StockStatus::SoldOut));
    QStringList codes;
    for (soldOut->moveFirst(); !soldOut->eof(); soldOut->moveNext())
        codes << soldOut->text("kod");
    EXPECT_TRUE(codes.contains("D")) << codes.join(u',').toStdString();
    const StockListTotals moved = stoktoplam(db(), "D");
    EXPECT_EQ(moved.in, moved.out);
    EXPECT_EQ(stockTotalTexts(moved).mid(0, 4), QStringList({"1", "1", "", ""}));
}

// Fault: a run wrote its items' movements with the code in capitals ("XS-001") where the card
// keeps it in small letters, as imported ("xs-001"). The movement now carries the card's code.
TEST_F(RecipesTest, ARunOfASmallLetterCardWritesItsMovementWithTheCardsCode)
{
    data.addStock("xs-001");
    data.addItem("R06", "XS-001", "2", "A"); // the items were saved in capitals
    data.addItem("R06", "B", "1", "E");
    const ProductionResult res = uretimkaydet(db(), run("1.5", "R06"), boxes);
    ASSERT_TRUE(res.posted);
    EXPECT_EQ(data.movement(res.refs[0])->text("skod"), "xs-001");
    EXPECT_EQ(data.movement(res.refs[1])->text("skod"), "B");
    EXPECT_EQ(field("xs-001", "brc"), 3);
}

// The recipe items window stored every stock code in capitals while the postings write a card's
// code as the card stores it, and read a recipe's rows by its code letter for letter: an item
// is now stored with its card's code (capitals only for a code without a card), and the rows of
// a recipe are found and replaced as the collation compares codes.
TEST_F(RecipesTest, RecipeItemsStoreTheCardsCodeAsTheCardStoresItNotInCapitals)
{
    data.addStock("xs-001");
    data.addStock("ışık");
    data.addRecipe("R07", "Yedinci");
    data.addItem("r07", "B", "1", "E"); // a row whose recipe code was written in small letters
    ASSERT_EQ(kalemoku(db(), "R07", boxes).consumed.size(), 1u);
    struct Item
    {
        const char *typed, *stored;
    };
    const Item produced[] = {{"XS-001", "xs-001"}, {"xs-001 ", "xs-001"}, {"IŞIK", "ışık"}};
    const Item consumed[] = {{"b", "B"}, {"yok-1", "YOK-1"}}; // no card: trimmed, in capitals
    RecipeItems items = kalemoku(db(), "R07", boxes);
    items.produced.clear();
    items.consumed.clear();
    for (const Item &i : produced)
        items.produced.push_back({i.typed, "ad", "AD", "1"});
    for (const Item &i : consumed)
        items.consumed.push_back({i.typed, "ad", "AD", "1"});
    const RecipeSaveResult r = kalemkaydet(db(), "R07", "R07", items);
    ASSERT_TRUE(r.saved) << r.refusal.toStdString();
    QStringList stored;
    auto rs = db().openQuery(Query("reckal").where(F("RKod") == "R07"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        stored << rs->text("RKod") + u'/' + rs->text("SKod");
    EXPECT_EQ(stored, (QStringList{"R07/xs-001", "R07/xs-001", "R07/ışık", "R07/B", "R07/YOK-1"}))
        << "the small-letter row was replaced";
    const RecipeItems back = kalemoku(db(), "R07", boxes);
    ASSERT_EQ(back.produced.size(), 3u);
    EXPECT_EQ(back.produced[0].name, "Stok xs-001");
}

} // namespace
