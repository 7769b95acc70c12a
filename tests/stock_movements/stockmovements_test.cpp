// The manual stock movement's save, the deletion and the list's totals without windows: rows,
// cards, refusals, missing cards and a failure half-way.
#include "stockfixture.h"

#include "common/postingrows.h"
#include "common/badfigures.h"
#include "common/rolledback.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "stock_movements/recipes.h"
#include "stock_movements/stockmovements.h"
#include "core/movementrow.h"
#include "data/tables.h"

#include <functional>

using namespace melvork;
using namespace melvork::test;

namespace {

// The dialog's boxes of a movement of `stock`, as typed.
StockEntry stockEntry(const QString &type, const QString &quantity, const QString &stock)
{
    StockEntry e;
    e.type = type;
    e.quantity = quantity;
    e.date = "05.01.2015";
    e.number = "123";
    e.customer = " c1 ";
    e.description = "  Depo, giriş ";
    e.price = "12.5";
    e.stock = stock;
    return e;
}

// One company for the suite; every test works inside a transaction that it rolls back, so
// each starts from the same cards and no movements.
class StockMovementsTest : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new TempCompany();
        StockData d(*company->db);
        d.addStock("A1", 10, 2);
        d.addStock("B1");
    }

    static StockEntry entry(const QString &type, const QString &quantity, const QString &stock = "a1")
    {
        return stockEntry(type, quantity, stock);
    }
    StockSaveResult save(const StockEntry &e) { return hareketkaydet(*company->db, e, boxes); }
    // The row of `ref` as the list shows it.
    static LoadedRows listed(qint64 ref) { return readMovementRow(*company->db, tables::stokhar, ref); }
    double field(const QString &kod, const char *f) { return data.card(kod)->number(f); }

    StockData data{*company->db};
};

// A stock row of 1,999,999,999,999.98 an earlier carry-over stored could not have its
// description corrected: the save refused the quantity it was loaded with. Saved unchanged in
// quantity, the correction goes through; a changed quantity past the box is refused.
TEST_F(StockMovementsTest, ACarriedRowPastTheQuantityBoxCouldNotHaveItsDescriptionCorrected)
{
    {
        auto rs = company->db->openTable(tables::stokhar);
        rs->addNew();
        rs->setValue("ref", qint64(1));
        rs->setValue("eno", "E");
        rs->setValue("tar", 42005.0);
        rs->setValue("skod", "A1");
        rs->setValue("ckod", "");
        rs->setValue("bfiy", 0.0);
        rs->setValue("tip", "GD");
        rs->setValue("ack", "Devreden Stok");
        rs->setValue("brc", 1999999999999.98);
        rs->setValue("alc", 0.0);
        rs->update();
        auto card = data.card("A1");
        card->edit();
        card->setValue("brc", 2000000000009.98);
        card->setValue("bak", 2000000000007.98);
        card->update();
    }
    const auto correction = [](const char *quantity) {
        StockEntry e = entry("GD-Giren Devir", QString::fromLatin1(quantity));
        e.number.clear();
        e.price = "0";
        e.description = "Geçen Yıldan Devir";
        e.ref = 1;
        e.loaded = listed(1);
        return e;
    };
    const StockSaveResult changed = save(correction("1999999999999.97"));
    EXPECT_FALSE(changed.saved);
    EXPECT_EQ(changed.refusal, quantityUnreadableMessage("1999999999999.97"));
    const StockSaveResult r = save(correction("1,999,999,999,999.98"));
    ASSERT_TRUE(r.saved) << r.refusal.toStdString();
    EXPECT_EQ(data.movement(1)->text("ack"), "Geçen Yıldan Devir");
    EXPECT_EQ(wholeUnits(data.movement(1)->number("brc"), kQuantityDecimals), 1999999999999980);
    EXPECT_EQ(wholeUnits(field("A1", "brc"), kQuantityDecimals), 2000000000009980) << "the card as it was";
}

// A manual movement's unit price is kept to the thousandth, as the list shows it: the save
// stored 12.345 as 12.35, rounding it to the cent. It stores the price as typed, and refuses a
// fourth decimal in a price's words rather than round it, writing nothing.
TEST_F(StockMovementsTest, AUnitPriceOf12345WasStoredRoundedToTheCent)
{
    const struct
    {
        const char *typed;
        const char *shown; // empty: refused
        double stored;
    } cases[] = {
        {"12.345", "12.345", 12.345},
        {"1,234.5", "1,234.50", 1234.5},
        {"0.005", "0.005", 0.005},
        {"12.3456", "", 0},
        {"12.3454", "", 0},
    };
    qint64 ref = 0;
    for (const auto &c : cases) {
        StockEntry e = entry("GS-Giren", "1");
        e.price = QString::fromLatin1(c.typed);
        const StockSaveResult r = save(e);
        if (*c.shown == 0) {
            EXPECT_FALSE(r.saved) << c.typed;
            EXPECT_EQ(r.refusal, priceUnreadableMessage(e.price)) << c.typed;
            EXPECT_FALSE(data.movement(ref + 1)) << c.typed;
            continue;
        }
        ASSERT_TRUE(r.saved) << c.typed << " " << r.refusal.toStdString();
        ref = r.ref;
        EXPECT_EQ(r.priceText, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(data.movement(ref)->number("bfiy"), c.stored) << c.typed;
    }
}

// The save stored a unit price of "NaN" or "inf" as 0.00, one of "1e20" or
// 99,999,999,999,999,999 as 1.0e+20, and cut a description past the movement's 30 characters
// without a word. Every price and quantity its box would not take is refused with the box's
// word (no one number, past the largest, a fourth decimal, a "-"), and so is the long
// description, every table as it was.
TEST_F(StockMovementsTest, ASaveTookAFigureItsBoxRefuses)
{
    std::optional<test::BadFigureTally> tally(std::in_place, "the stock movement save", *company->db);
    std::vector<QString> bad;
    for (const char *t : test::kNoOneFigure)
        bad.push_back(QString::fromLatin1(t));
    struct Try
    {
        QString quantity, price, description;
        QString word;
    };
    std::vector<Try> tries;
    for (const QString &t : bad)
        tries.push_back({"2", t, "Depo", *figureRefusal(t, FigureBox::Price)});
    for (const char *t : {"12.3456", "-5"})
        tries.push_back({"2", t, "Depo", *figureRefusal(t, FigureBox::Price)});
    for (const char *t : {"1.2345", "-5"})
        tries.push_back({t, "12.5", "Depo", *figureRefusal(t, FigureBox::Quantity)});
    for (const QString &t : bad)
        tries.push_back({t, "12.5", "Depo", {}}); // refused with the quantity's word or as incomplete
    tries.push_back({"2", "12.5", test::kLongDescription, *textPastFieldRefusal(test::kLongDescription, 30, descriptionBoxName())});
    for (const Try &t : tries) {
        StockEntry e = entry("GS-Giren", t.quantity);
        e.price = t.price;
        e.description = t.description;
        const std::string name = (t.quantity + " / " + t.price + " / " + t.description).toStdString();
        const StockSaveResult r = save(e);
        EXPECT_FALSE(r.saved) << name;
        if (!t.word.isEmpty()) {
            EXPECT_EQ(r.refusal, t.word) << name;
        }
        EXPECT_TRUE(tally->count(!r.saved && !r.refusal.isEmpty())) << name;
    }
    tally.reset();
    StockEntry thirty = entry("GS-Giren", "2");
    thirty.description = test::kLongDescription.left(30);
    thirty.price = "12.345";
    EXPECT_TRUE(save(thirty).saved);
}

TEST_F(StockMovementsTest, NewOutMovementPostsItsQuantityToTheCard)
{
    const StockSaveResult r = save(entry("CS-Çıkan", "5"));
    ASSERT_TRUE(r.saved) << r.refusal.toStdString();
    EXPECT_EQ(r.ref, 1) << "the first row of an empty file";
    EXPECT_EQ(r.priceText, "12.50");
    auto row = data.movement(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("eno"), "E123");
    EXPECT_EQ(row->text("skod"), "A1");
    EXPECT_EQ(row->text("tip"), "CS");
    EXPECT_EQ(row->text("ckod"), "C1") << "the customer code is stored trimmed and in capitals";
    EXPECT_EQ(row->text("ack"), "Depo, giriş") << "the description is trimmed and keeps its comma";
    EXPECT_DOUBLE_EQ(row->number("alc"), 5);
    EXPECT_DOUBLE_EQ(row->number("brc"), 0);
    EXPECT_DOUBLE_EQ(row->number("bfiy"), 12.5);
    EXPECT_TRUE(row->value("bak").isNull()) << "the row's bak is never written";
    EXPECT_DOUBLE_EQ(field("A1", "brc"), 10);
    EXPECT_DOUBLE_EQ(field("A1", "alc"), 7);
    EXPECT_DOUBLE_EQ(field("A1", "bak"), 3);
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_EQ(save(entry("GS-Giren", "1")).ref, 2) << "the next row gets the last ref + 1";
}

TEST_F(StockMovementsTest, QuantitiesAreReadAsTheirNumberValue)
{
    const struct { const char *typed; double stored; } cases[] = {{"0", 0}, {"1,000", 1000}, {"2.5", 2.5}};
    for (const auto &c : cases) {
        const StockSaveResult r = save(entry("GS", c.typed, "B1"));
        ASSERT_TRUE(r.saved) << c.typed;
        EXPECT_DOUBLE_EQ(data.movement(r.ref)->number("brc"), c.stored) << c.typed;
    }
    EXPECT_DOUBLE_EQ(field("B1", "brc"), 1002.5);
}

TEST_F(StockMovementsTest, CorrectionTakesTheOldQuantityBackByItsOldSide)
{
    const struct { const char *type; double brc, alc; } cases[] = {
        {"GS-Giren", 10 + 10 - 10 + 4, 2},      // same side: the card changes by the difference
        {"DC-Diğer Çıkan", 10 + 10 - 10, 2 + 4}, // the other side
    };
    for (const auto &c : cases) {
        Transaction inner(*company->db);
        const StockSaveResult first = save(entry("GS-Giren", "10"));
        ASSERT_TRUE(first.saved);
        StockEntry e = entry(c.type, "4");
        e.ref = first.ref;
        e.number = "9";
        const StockSaveResult r = save(e);
        ASSERT_TRUE(r.saved) << r.refusal.toStdString();
        EXPECT_EQ(r.ref, first.ref) << "a correction keeps its ref";
        EXPECT_EQ(data.count("stokhar"), 1);
        auto row = data.movement(first.ref);
        EXPECT_EQ(row->text("tip"), QString::fromUtf8(c.type).left(2));
        EXPECT_EQ(row->text("eno"), "E9");
        EXPECT_DOUBLE_EQ(field("A1", "brc"), c.brc) << c.type;
        EXPECT_DOUBLE_EQ(field("A1", "alc"), c.alc) << c.type;
        EXPECT_DOUBLE_EQ(field("A1", "bak"), c.brc - c.alc);
        inner.rollback();
    }
}

// Fault: a manual movement of a stock whose card keeps its code in small letters (imported as
// "xs-001") was written "XS-001", so the card and its movements differed code for code. A
// movement, new or corrected, now carries the code as its card stores it, whatever case it was
// typed in; a code that finds no card is refused, named in capitals.
TEST_F(StockMovementsTest, AMovementOfASmallLetterCardCarriesTheCardsCode)
{
    data.addStock("xs-001");
    const StockSaveResult r = save(entry("GS-Giren", "2", "XS-001"));
    ASSERT_TRUE(r.saved) << r.refusal.toStdString();
    EXPECT_EQ(data.movement(r.ref)->text("skod"), "xs-001");
    StockEntry e = entry("CS-Çıkan", "1", " Xs-001 ");
    e.ref = r.ref;
    ASSERT_TRUE(save(e).saved);
    EXPECT_EQ(data.movement(r.ref)->text("skod"), "xs-001") << "a correction too";
    EXPECT_EQ(data.card("xs-001")->text("kod"), "xs-001");
    EXPECT_DOUBLE_EQ(field("xs-001", "alc"), 1);
    EXPECT_DOUBLE_EQ(field("xs-001", "bak"), -1);
    const StockSaveResult none = save(entry("GS", "1", "yok-1"));
    EXPECT_FALSE(none.saved);
    EXPECT_EQ(none.refusal, "Stok Kartı Güncellenemiyor\n\nStok Kodu: \"YOK-1\"\n\nK a y ı t   Y a p ı l a m a z.")
        << "a code that finds no card is refused, named in capitals";
}

TEST_F(StockMovementsTest, RefusedEntriesWriteNothing)
{
    const struct { const char *type, *date, *quantity, *number; QString message; } cases[] = {
        {"", "05.01.2015", "5", "1", stocktext::incompleteEntry()},
        {"GS", "", "5", "1", stocktext::incompleteEntry()},
        {"GS", "5.1.2015", "5", "1", stocktext::incompleteEntry()},
        {"GS", "31.02.2015", "5", "1", stocktext::incompleteEntry()},
        {"GS", "05.01.2015", "", "1", stocktext::incompleteEntry()},
        {"GS", "05.01.2015", "abc", "1", stocktext::incompleteEntry()},
        {"XX-Başka", "05.01.2015", "5", "1", stocktext::unknownType()},
        {"SF", "05.01.2015", "5", "1", stocktext::unknownType()},
        {"GS", "05.01.2015", "5", "1234567890", stocktext::numberTooLong()},
    };
    for (const auto &c : cases) {
        StockEntry e = entry(QString::fromUtf8(c.type), QString::fromUtf8(c.quantity));
        e.date = c.date;
        e.number = c.number;
        const StockSaveResult r = save(e);
        EXPECT_FALSE(r.saved) << c.type << " " << c.date << " " << c.quantity;
        EXPECT_EQ(r.refusal, c.message);
    }
    EXPECT_EQ(data.count("stokhar"), 0);
    EXPECT_DOUBLE_EQ(field("A1", "bak"), 8);

    StockEntry gone = entry("GS", "1");
    gone.ref = 77;
    EXPECT_EQ(save(gone).refusal, stocktext::rowGone()) << "a correction whose row is gone";
    EXPECT_EQ(data.count("stokhar"), 0);
}

// Fault: the quantity box refuses a quantity past the largest, but the save took one that came
// past the box (a correction of a row an earlier version stored with it, saved by F3 from
// another box): a movement and a card total the box would never let in. The save now refuses
// it as the box does, naming it, and writes nothing.
TEST_F(StockMovementsTest, AMovementQuantityPastTheLargestWasSaved)
{
    for (const char *typed : {"1000000000000", "5,000,000,000,000.5", "-1000000000000", "1e13"}) {
        const StockSaveResult r = save(entry("GS-Giren", QString::fromLatin1(typed)));
        EXPECT_FALSE(r.saved) << typed;
        EXPECT_EQ(r.refusal, quantityUnreadableMessage(QString::fromLatin1(typed))) << typed;
    }
    EXPECT_EQ(data.count("stokhar"), 0);
    EXPECT_DOUBLE_EQ(field("A1", "brc"), 10);

    const StockSaveResult largest = save(entry("GS-Giren", "999,999,999,999.99"));
    ASSERT_TRUE(largest.saved) << largest.refusal.toStdString();
    EXPECT_DOUBLE_EQ(data.movement(largest.ref)->number("brc"), 999999999999.99);
}

TEST_F(StockMovementsTest, FailureHalfWayLeavesNothing)
{
    for (int n = 1; n <= 2; ++n) {
        company->db->failRowWrite(n);
        EXPECT_THROW(save(entry("CS", "5")), DbError) << "write " << n;
        company->db->failRowWrite(0);
        EXPECT_EQ(data.count("stokhar"), 0);
        EXPECT_DOUBLE_EQ(field("A1", "alc"), 2);
    }
}

TEST_F(StockMovementsTest, DeleteTakesTheQuantityBackFromTheRowsOwnCard)
{
    const qint64 in = save(entry("DG", "4")).ref;
    const qint64 out = save(entry("CD", "3")).ref;
    ASSERT_DOUBLE_EQ(field("A1", "bak"), 9);
    EXPECT_TRUE(hareketsil(*company->db, in, listed(in), boxes));
    EXPECT_TRUE(hareketsil(*company->db, out, listed(out), boxes));
    EXPECT_FALSE(data.movement(in));
    EXPECT_DOUBLE_EQ(field("A1", "brc"), 10);
    EXPECT_DOUBLE_EQ(field("A1", "alc"), 2);
    EXPECT_DOUBLE_EQ(field("A1", "bak"), 8);
    EXPECT_EQ(boxes.count(), 0);

    // No card (deleted elsewhere after its row was written): the notice, the row deleted all
    // the same.
    const qint64 orphan = data.add({"E1", "GS", "YOK", 1, 0});
    boxes.clear();
    EXPECT_TRUE(hareketsil(*company->db, orphan, listed(orphan), boxes));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Stok Kartı Güncellenemiyor");
    EXPECT_FALSE(data.movement(orphan));

    // Not a manual row, or gone: nothing is deleted.
    const qint64 posted = data.add({"S100", "SF", "A1", 0, 1});
    EXPECT_FALSE(hareketsil(*company->db, posted, listed(posted), boxes));
    EXPECT_TRUE(data.movement(posted));
    EXPECT_FALSE(hareketsil(*company->db, 999, LoadedRows(), boxes));
}

TEST_F(StockMovementsTest, ListTotalsCountEachSideAboveZeroWithEachRowsPrice)
{
    EXPECT_EQ(stockTotalTexts(stoktoplam(*company->db, "a1")), QStringList({"0", "0", "", "", ".00", ".00"}));
    data.add({"E1", "GS", "A1", 1234.5, 0, QDate(2015, 1, 1), "", 2});
    data.add({"S1", "SF", "A1", 0, 10, QDate(2015, 1, 2), "", 3.5});
    data.add({"E2", "GS", "A1", -5, 0, QDate(2015, 1, 3), "", 100}); // negative: counts nowhere
    data.add({"E3", "GS", "A1", 0.4, 0, QDate(2015, 1, 3), "", 0});
    data.add({"E4", "GS", "B1", 99, 0});
    const StockListTotals t = stoktoplam(*company->db, " a1 ");
    EXPECT_EQ(t.in.value(), 1234.9);
    EXPECT_EQ(t.out.value(), 10);
    EXPECT_DOUBLE_EQ(t.inAmount, 2469);
    EXPECT_DOUBLE_EQ(t.outAmount, 35);
    EXPECT_EQ(stockTotalTexts(t), QStringList({"1,234.9", "10", "1,225", "", "2,469.00", "35.00"}));
    const auto quantity = [](double v) { return cardSumOf(v, kQuantityTotals); };
    EXPECT_EQ(stockTotalTexts({quantity(10), quantity(10.4), 0, 0})[3], "") << "a remainder that rounds to 0 shows nothing";
    EXPECT_EQ(stockTotalTexts({quantity(10), quantity(10), 0, 0}), QStringList({"10", "10", "", "", ".00", ".00"}));
}

// A stock's list totals were brought back to doubles before they were shown: receipts of an
// earlier version past 2^53 thousandths lost their last thousandth (9,999,999,999,999.993 shown
// as 9,999,999,999,999.99). The quantities are shown as summed, on whole thousandths.
TEST_F(StockMovementsTest, ListTotalsPastADoublesThousandthsLostTheirLast)
{
    for (int i = 0; i < 10; ++i)
        data.add({"E1", "GS", "A1", 999999999999.999, 0});
    data.add({"E2", "GS", "A1", 0.003, 0});
    data.add({"S1", "SF", "A1", 0, 0.001});
    EXPECT_EQ(stockTotalTexts(stoktoplam(*company->db, "A1")).mid(0, 4),
              QStringList({"9,999,999,999,999.993", "0.001", "10,000,000,000,000", ""}));
}

// "Kalan" rounded the binary difference of the totals: 0.700 in and 0.200 out showed nothing
// (0.49999999999999994) and 2.800 in and 1.300 out showed 1. The difference is worked in
// thousandths and rounded whole, halves up, as the typed quantities give it.
TEST_F(StockMovementsTest, KalanRoundsTheDecimalDifferenceOfTheTotals)
{
    const auto kalan = [](qint64 whole) { return whole == 0 ? QString() : QString::number(whole); };
    int checked = 0, wrong = 0;
    for (qint64 in = 0; in <= 3000; ++in)
        for (qint64 out = in % 13; out <= 3000; out += 13) {
            const QStringList t =
                stockTotalTexts({CardSum::ofUnits(in, kQuantityTotals), CardSum::ofUnits(out, kQuantityTotals), 0, 0});
            const qint64 left = in - out;
            const QString onIn = left > 0 ? kalan((left + 500) / 1000) : QString();
            const QString onOut = left < 0 ? kalan((-left + 500) / 1000) : QString();
            if ((t[2] != onIn || t[3] != onOut) && ++wrong <= 5)
                ADD_FAILURE() << in << " in, " << out << " out (thousandths): " << t[2].toStdString() << '|'
                              << t[3].toStdString();
            ++checked;
        }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pairs";
    EXPECT_GT(checked, 200000);

    // The list's own totals, read from the movements.
    data.add({"E1", "GS", "B1", 0.7, 0});
    data.add({"S1", "SF", "B1", 0, 0.2});
    EXPECT_EQ(stockTotalTexts(stoktoplam(*company->db, "B1")).mid(0, 4), QStringList({"0.7", "0.2", "1", ""}));
    data.add({"E2", "GS", "B1", 2.1, 0});
    data.add({"S2", "SF", "B1", 0, 1.1});
    EXPECT_EQ(stockTotalTexts(stoktoplam(*company->db, "B1")).mid(0, 4), QStringList({"2.8", "1.3", "2", ""}));
}

TEST(StockMovementTypes, TheSixManualTypesInListOrder)
{
    EXPECT_EQ(stockTypeEntries(), QStringList({"GS-Giren", "CS-Çıkan", "DG-Diğer Giren", "DC-Diğer Çıkan",
                                               "GD-Giren Devir", "CD-Çıkan Devir"}));
    EXPECT_EQ(stockTypeText("DC"), "DC-Diğer Çıkan");
    EXPECT_EQ(stockTypeText("SF"), "");
}

// A manual stock movement, new or corrected, or a production run, for a stock card deleted after
// its look-up (from another window or workstation), or for a code typed past it, was told
// "Stok Kartı Güncellenemiyor" and then written: a movement of no card, and the run recorded.
// Each is refused naming the code, before anything is written, with no notice before it, every
// table as it was.
TEST(StockCardGone, AStockPostingForACardDeletedAfterItsLookUpWasWrittenWithoutItsCard)
{
    TempCompany company;
    Database &db = *company.db;
    ScriptedMessages boxes;
    StockData d(db);
    d.addStock("A", 0, 0, "Ürün A");
    d.addStock("S9", 5, 0, "Silinecek");
    d.addRecipe("R01", "Birinci reçete");
    d.addItem("R01", "A", "1", "A");
    d.addItem("R01", "S9", "2", "E");
    const qint64 stored = d.add({"E1", "GS", "S9", 5, 0});

    // What the windows looked up while the card was there.
    const LoadedRows loaded = readMovementRow(db, tables::stokhar, stored);
    ProductionRun run;
    run.typedCode = run.lookedUp = "R01";
    run.description = "Birinci reçete";
    run.number = uretimno(db);
    run.date = "13.05.2017";
    run.quantity = "2";
    run.text = productionDescription(run.date, run.typedCode, run.quantity);
    run.items = kalemoku(db, "R01", boxes);
    ASSERT_EQ(run.items.consumed.size(), 1u);
    ASSERT_EQ(boxes.count(), 0) << "every item found its card";
    {
        // Deleted through another connection to the company, as another workstation deletes it.
        const std::shared_ptr<Database> other = openCompanyDatabase(g().dataFolder);
        auto card = other->openTable(tables::stok);
        card->setIndex("kod");
        card->seek("=", "S9");
        ASSERT_FALSE(card->noMatch());
        card->deleteRow();
    }
    const QString before = dumpCompany(db);

    const auto movement = [&](const char *code, std::optional<qint64> ref) {
        StockEntry e = stockEntry("CS-Çıkan", "3", QString::fromUtf8(code));
        e.ref = ref;
        if (ref)
            e.loaded = loaded;
        const StockSaveResult r = hareketkaydet(db, e, boxes);
        return r.saved ? QString() : r.refusal;
    };
    const QString missing = "Stok Kartı Güncellenemiyor\n\nStok Kodu: \"%1\"\n\nK a y ı t   Y a p ı l a m a z.";
    const struct
    {
        const char *name;
        std::function<QString()> post;
        QString refusal;
    } cases[] = {
        {"new", [&] { return movement("S9", {}); }, missing.arg("S9")},
        {"new, small letters", [&] { return movement(" s9 ", {}); }, missing.arg("S9")},
        {"new, no card at all", [&] { return movement("yok", {}); }, missing.arg("YOK")},
        {"corrected", [&] { return movement("S9", stored); }, missing.arg("S9")},
        {"production run",
         [&] {
             const ProductionResult r = uretimkaydet(db, run, boxes);
             return r.posted ? QString() : r.refusal;
         },
         missing.arg("S9")},
    };
    for (const auto &c : cases) {
        boxes.clear();
        EXPECT_EQ(c.post(), c.refusal) << c.name;
        EXPECT_EQ(boxes.count(), 0) << c.name << ": no notice before the refusal";
        EXPECT_EQ(dumpCompany(db), before) << c.name;
    }
}

} // namespace
