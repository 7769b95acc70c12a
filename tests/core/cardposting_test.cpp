#include "core/cardposting.h"

#include "data/dates.h"
#include "data/recordset.h"
#include "core/postingoutcome.h"
#include "core/state.h"
#include "core/genel.h"
#include "platform/messages.h"
#include "common/tempcompany.h"
#include "common/rolledback.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

// One company for the suite; every test works inside a transaction that it rolls back, so
// each starts from the same cards: account "C1" and stock "S1", no movements.
class CardPostingTest : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        auto cari = company->table("cari");
        cari->addNew();
        cari->setValue("kod", "C1");
        cari->setValue("adi", "Birinci");
        cari->setValue("brc", 100.0);
        cari->setValue("alc", 40.0);
        cari->setValue("bak", 60.0);
        cari->update();
        auto stok = company->table("stok");
        stok->addNew();
        stok->setValue("kod", "S1");
        stok->setValue("adi", "Vida");
        stok->setValue("brc", 10.0);
        stok->setValue("alc", 3.0);
        stok->setValue("bak", 7.0);
        stok->update();
    }
    void SetUp() override
    {
        setMessageService(&boxes);
        RolledBackTest::SetUp();
    }
    void TearDown() override
    {
        RolledBackTest::TearDown();
        setMessageService(nullptr);
    }

    static std::shared_ptr<Recordset> row(const QString &table, const QString &code)
    {
        auto rs = company->table(table);
        rs->setIndex("kod");
        rs->seek("=", code);
        return rs;
    }
    static AccountMovement movement(const QString &eno, const QString &tip, const QString &ckod, QDate d,
                                    double brc, double alc)
    {
        AccountMovement m;
        m.eno = eno;
        m.tip = tip;
        m.ckod = ckod;
        m.tar = dateSerial(d);
        m.brc = brc;
        m.alc = alc;
        return m;
    }
};

TEST_F(CardPostingTest, AccountCardSidesAndBalance)
{
    struct Case
    {
        Side side;
        double amount;
        double brc, alc;
    } cases[] = {
        {Side::Debit, 25, 125, 40},
        {Side::Credit, 25, 100, 65},
        {Side::Debit, -30, 70, 40}, // taking back
        {Side::None, 25, 100, 40},  // no side: only `bak` is written
    };
    for (const Case &c : cases) {
        Transaction inner(*company->db);
        CardPosting p(*company->db);
        EXPECT_TRUE(p.postAccount(" c1 ", c.side, c.amount, "kayıp"));
        auto rs = row("cari", "C1");
        EXPECT_DOUBLE_EQ(rs->number("brc"), c.brc);
        EXPECT_DOUBLE_EQ(rs->number("alc"), c.alc);
        EXPECT_DOUBLE_EQ(rs->number("bak"), c.brc - c.alc);
        inner.rollback();
    }
    CardPosting p(*company->db);
    ASSERT_TRUE(p.postAccount("C1", 10.0, 10.0, "kayıp")); // a closed invoice: both sides
    EXPECT_DOUBLE_EQ(row("cari", "C1")->number("bak"), 60.0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CardPostingTest, MissingCardShowsThePostingsMessageAndGoesOn)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    CardPosting p(*company->db);
    const QString text = QStringLiteral("Cari  Karta Güncelleme Yapılamıyor.\nKRİTİK HATA: PINDAREX'İ ARAYIN");
    EXPECT_FALSE(p.postAccount("MUHTELİF", Side::Debit, 10, text));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, text);
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(boxes.last().title, g().messageTitle.value());

    EXPECT_FALSE(p.postStock("YOK", Flow::Out, 2, "U Y A R I -> Stok Kartı Güncellenemiyor"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(p.setLastPrice("YOK", LastPrice::Sale, 5)); // passed over silently
    EXPECT_FALSE(p.postAccount("YOK", 1.0, 0.0, QString()));  // no text, no box
    EXPECT_EQ(boxes.count(), 2);

    CardPosting titled(*company->db, boxes, kProgramName);
    titled.postAccount("YOK", 1.0, 0.0, "Cari Hesap Kartı Güncellenemiyor");
    EXPECT_EQ(boxes.last().title, kProgramName);
}

TEST_F(CardPostingTest, StockCardFlowsAndLastPrices)
{
    CardPosting p(*company->db);
    ASSERT_TRUE(p.postStock("s1", Flow::Out, 4, "x"));
    auto rs = row("stok", "S1");
    EXPECT_DOUBLE_EQ(rs->number("alc"), 7.0);
    EXPECT_DOUBLE_EQ(rs->number("bak"), 3.0);
    ASSERT_TRUE(p.postStock("S1", Flow::In, 5, "x"));
    ASSERT_TRUE(p.postStock("S1", Flow::Out, -4, "x")); // taken back
    rs = row("stok", "S1");
    EXPECT_DOUBLE_EQ(rs->number("brc"), 15.0);
    EXPECT_DOUBLE_EQ(rs->number("alc"), 3.0);
    EXPECT_DOUBLE_EQ(rs->number("bak"), 12.0);

    ASSERT_TRUE(p.setLastPrice("S1", LastPrice::Sale, 9.0));
    ASSERT_TRUE(p.setLastPrice("S1", LastPrice::Purchase, 7.5));
    EXPECT_FALSE(p.setLastPrice("S1", LastPrice::None, 1.0));
    rs = row("stok", "S1");
    EXPECT_DOUBLE_EQ(rs->number("son"), 9.0);
    EXPECT_DOUBLE_EQ(rs->number("Ason"), 7.5);
    ASSERT_TRUE(p.postStock("S1", Flow::In, 1, "x", LastPrice::Purchase, 6.0)); // in the same write
    rs = row("stok", "S1");
    EXPECT_DOUBLE_EQ(rs->number("brc"), 16.0);
    EXPECT_DOUBLE_EQ(rs->number("Ason"), 6.0);
    EXPECT_DOUBLE_EQ(rs->number("son"), 9.0);
}

// Postings used to add amounts to a card as doubles: debits of 0.10 and 0.20 stored
// 0.30000000000000004 against a credit of 0.30, a balance of 5.55e-17. A card now holds the
// decimal sums, also where it was saved with such a remainder before, for every pair of amounts.
TEST_F(CardPostingTest, CardTotalsAreTheDecimalSumsNotFloatingRemainders)
{
    const auto exactly = [](double stored, double expected) { return stored == expected; };
    const auto setTotals = [](const QString &table, double brc, double alc) {
        auto rs = row(table, table == "cari" ? "C1" : "S1");
        rs->edit();
        rs->setValue("brc", brc);
        rs->setValue("alc", alc);
        rs->setValue("bak", brc - alc);
        rs->update();
    };
    int wrong = 0;
    for (int a = 1; a <= 100000; a += 997)
        for (int b = 3; b <= 100000; b += 1409) {
            Transaction inner(*company->db);
            CardPosting p(*company->db);
            const double x = a / 100.0, y = b / 100.0;
            setTotals("cari", 0, 0);
            setTotals("stok", 0, 0);
            p.postAccount("C1", Side::Debit, x, "x");
            p.postAccount("C1", Side::Debit, y, "x");
            p.postAccount("C1", Side::Credit, (a + b) / 100.0, "x");
            auto c = row("cari", "C1");
            wrong += !exactly(c->number("brc"), (a + b) / 100.0) || !exactly(c->number("bak"), 0.0);
            p.postStock("S1", Flow::In, a / 1000.0, "x");
            p.postStock("S1", Flow::In, b / 1000.0, "x");
            p.postStock("S1", Flow::Out, (a + b) / 1000.0, "x");
            auto s = row("stok", "S1");
            wrong += !exactly(s->number("brc"), (a + b) / 1000.0) || !exactly(s->number("bak"), 0.0);
            inner.rollback();
        }
    EXPECT_EQ(wrong, 0);

    // A card stored with a remainder by an earlier version comes right at its next posting.
    setTotals("cari", 0.1 + 0.2, 0.3);
    CardPosting p(*company->db);
    p.postAccount("C1", Side::Debit, 0.0, "x");
    auto c = row("cari", "C1");
    EXPECT_EQ(c->number("brc"), 0.3);
    EXPECT_EQ(c->number("bak"), 0.0);
    EXPECT_FALSE(std::signbit(c->number("bak")));
    // A third decimal is kept, never rounded away.
    p.postAccount("C1", Side::Debit, 0.125, "x");
    EXPECT_EQ(row("cari", "C1")->number("brc"), 0.425);
}

// Eleven largest amounts posted to one card came out a cent off (10,999,999,999,999.9), the
// sum worked in doubles and rounded on 15 digits. The card keeps their decimal sum to the cent,
// its balance too; a posting that would carry a total past the largest card total, where a
// stored double no longer tells one cent from the next, fails and writes nothing.
TEST_F(CardPostingTest, ElevenLargestAmountsOnOneCardCameOutACentOff)
{
    {
        Transaction inner(*company->db);
        CardPosting p(*company->db);
        for (int i = 0; i < 11; ++i)
            p.postAccount("C1", Side::Debit, 999999999999.99, "x");
        auto c = row("cari", "C1");
        EXPECT_EQ(c->number("brc"), 11000000000099.89);
        EXPECT_EQ(c->number("bak"), 11000000000059.89);
        for (int i = 0; i < 11; ++i)
            p.postAccount("C1", Side::Credit, 999999999999.99, "x");
        c = row("cari", "C1");
        EXPECT_EQ(c->number("alc"), 11000000000039.89);
        EXPECT_EQ(c->number("bak"), 60.0);
        inner.rollback();
    }
    Transaction inner(*company->db);
    auto c = row("cari", "C1");
    c->edit();
    c->setValue("brc", 70368000000000.0);
    c->setValue("bak", 70368000000000.0 - 40);
    c->update();
    CardPosting p(*company->db);
    try {
        p.postAccount("C1", Side::Debit, 100000000000.0, "x");
        ADD_FAILURE() << "posted past the largest card total";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 70,468,000,000,000.00\n\n"
                                                        "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.")))
            << e.message().toStdString();
    }
    c = row("cari", "C1");
    EXPECT_EQ(c->number("brc"), 70368000000000.0);
    EXPECT_EQ(c->number("alc"), 40.0);
    EXPECT_EQ(c->number("bak"), 70368000000000.0 - 40);
    inner.rollback();
}

// A posting stopped at the card limit read as a database failure ("Veritabanı hatası (toplu
// yazma): U Y A R I -> Kart Toplamı Çok Büyük: ..."). The limit's refusal is the program's own
// message, told apart from an engine failure by its code, and a posting shows it as it stands;
// the card keeps what it had.
TEST_F(CardPostingTest, ACardLimitRefusalReadAsADatabaseFailure)
{
    Transaction inner(*company->db);
    auto c = row("cari", "C1");
    c->edit();
    c->setValue("brc", 69999999999999.30);
    c->setValue("bak", cardBalance(69999999999999.30, 40, kMoneyDecimals));
    c->update();
    const QString refusal = QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 70,999,999,999,999.29\n\n"
                                           "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.\n\n"
                                           "Kart Kodu: C1");
    CardPosting p(*company->db, boxes);
    try {
        p.postAccount("C1", Side::Debit, kLargestAmount, "x");
        ADD_FAILURE() << "posted past the largest card total";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), DbError::Code::Refused);
        EXPECT_EQ(e.message(), refusal);
        EXPECT_EQ(postingFailed(boxes, e), PostingOutcome::Failed);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, refusal);
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("Veritabanı")));
        EXPECT_EQ(boxes.last().style, mb::OkOnly | mb::Critical);
    }
    c = row("cari", "C1");
    EXPECT_EQ(c->text("brc"), "69999999999999.3");
    EXPECT_EQ(c->number("alc"), 40.0);
    inner.rollback();
}

// A stock card above 2^43 units showed 7.002 where 7.001 was posted: a double tells thousandths
// apart only below 2^43, and stock cards were refused only at 2^46. A stock card keeps every
// thousandth up to 8,796,093,022,207.999; a posting past it, on either side, is refused.
TEST_F(CardPostingTest, AStockCardPast2To43UnitsShowedAnotherThousandth)
{
    const auto setStock = [](double brc, double alc) {
        auto s = row("stok", "S1");
        s->edit();
        s->setValue("brc", brc);
        s->setValue("alc", alc);
        s->setValue("bak", cardBalance(brc, alc, kQuantityDecimals));
        s->update();
    };
    {
        Transaction inner(*company->db);
        setStock(8796093022200.0, 0);
        CardPosting p(*company->db);
        for (int i = 0; i < 7; ++i)
            p.postStock("S1", Flow::In, 1.001, "x");
        EXPECT_EQ(wholeUnits(row("stok", "S1")->number("brc"), kQuantityDecimals), 8796093022207007);
        EXPECT_EQ(row("stok", "S1")->number("brc"), 8796093022207.007);
        p.postStock("S1", Flow::In, 0.992, "x");
        EXPECT_EQ(wholeUnits(row("stok", "S1")->number("brc"), kQuantityDecimals), 8796093022207999);
        EXPECT_EQ(row("stok", "S1")->number("brc"), kLargestStockTotal);
        inner.rollback();
    }
    const struct
    {
        double brc, alc;
        Flow flow;
        double quantity;
        const char *quoted;
    } past[] = {
        {8796093022207.999, 0, Flow::In, 0.001, "8,796,093,022,208.000"},
        {8796093022208.0, 0, Flow::In, 7.001, "8,796,093,022,215.001"},
        {0, 8796093022200.0, Flow::Out, 8.5, "8,796,093,022,208.500"},
        {0, 0, Flow::In, 9000000000000.0, "9,000,000,000,000.000"},
    };
    for (const auto &c : past) {
        Transaction inner(*company->db);
        setStock(c.brc, c.alc);
        CardPosting p(*company->db);
        try {
            p.postStock("S1", c.flow, c.quantity, "x");
            ADD_FAILURE() << "posted past the largest stock total: " << c.quoted;
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), DbError::Code::Refused);
            EXPECT_EQ(e.message(), QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: %1\n\n"
                                                  "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.\n\n"
                                                  "Kart Kodu: S1")
                                       .arg(QLatin1String(c.quoted)));
        }
        auto s = row("stok", "S1");
        EXPECT_EQ(s->number("brc"), c.brc) << c.quoted;
        EXPECT_EQ(s->number("alc"), c.alc) << c.quoted;
        inner.rollback();
    }
}

// A card an earlier version kept past today's limit took no posting: a stock received
// 9,000,000,000,000 over its life, 1,000 on hand, refused a sale of 1 quoting its receipts,
// and an account an earlier carry-over left at 209,999,999,999,998.03 refused the collection
// of 10.00 that brings it down. The limit refuses only what passes it: a total past it may
// stay as it is, the balance may come back towards it, a side's running sum past it may grow
// while the stored total keeps it exactly; a balance moving away, a thousandth the stored
// total cannot keep and a total within the limit passing it are refused, naming the card.
TEST_F(CardPostingTest, ACardAnEarlierVersionKeptPastTheLimitTookNoPosting)
{
    const struct
    {
        const char *table;
        double brc, alc;
        bool debit; // accounts: the debit side; stock: in
        double amount;
        qint64 brcAfter, alcAfter, bakAfter; // thousandths; unused when refused
        const char *refused;                 // the total quoted; nullptr: posted
    } cases[] = {
        {"stok", 9e12, 8999999999000.0, false, 1, 9000000000000000, 8999999999001000, 999000, nullptr},
        {"stok", 9e12, 8999999999000.0, true, 1, 9000000000001000, 8999999999000000, 1001000, nullptr},
        {"stok", 9e12, 0, false, 1000, 9000000000000000, 1000000, 8999999999000000, nullptr},
        {"stok", 9e12, 8999999999000.0, true, 0.001, 0, 0, 0, "9,000,000,000,000.001"},
        {"stok", 9e12, 0, true, 1, 0, 0, 0, "9,000,000,000,001.000"},
        {"stok", 8796093022200.0, 0, true, 8, 0, 0, 0, "8,796,093,022,208.000"},
        {"cari", 209999999999998.03, 0, false, 10, 209999999999998030, 10000, 209999999999988030, nullptr},
        {"cari", 209999999999998.03, 0, true, 10, 0, 0, 0, "210,000,000,000,008.03"},
    };
    for (const auto &c : cases) {
        const bool stock = QLatin1String(c.table) == QLatin1String("stok");
        const QString code = stock ? QStringLiteral("S1") : QStringLiteral("C1");
        const int decimals = stock ? kQuantityDecimals : kMoneyDecimals;
        SCOPED_TRACE(code.toStdString() + " " + std::to_string(c.amount));
        Transaction inner(*company->db);
        auto card = row(c.table, code);
        card->edit();
        card->setValue("brc", c.brc);
        card->setValue("alc", c.alc);
        card->setValue("bak", cardBalance(c.brc, c.alc, decimals));
        card->update();
        CardPosting p(*company->db);
        try {
            if (stock)
                p.postStock(code, c.debit ? Flow::In : Flow::Out, c.amount, "x");
            else
                p.postAccount(code, c.debit ? Side::Debit : Side::Credit, c.amount, "x");
            EXPECT_EQ(c.refused, nullptr) << "posted";
        } catch (const DbError &e) {
            ASSERT_NE(c.refused, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.code(), DbError::Code::Refused);
            EXPECT_EQ(e.message(), QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: %1\n\nEn Büyük Kart Toplamı %2 "
                                                  "Olabilir.\n\nKart Kodu: %3")
                                       .arg(QLatin1String(c.refused),
                                            stock ? QStringLiteral("8,796,093,022,207.999")
                                                  : QStringLiteral("70,368,744,177,663.99"),
                                            code));
        }
        card = row(c.table, code);
        if (c.refused) {
            EXPECT_EQ(card->number("brc"), c.brc) << "nothing written";
            EXPECT_EQ(card->number("alc"), c.alc);
        } else {
            EXPECT_EQ(wholeUnits(card->number("brc"), decimals), c.brcAfter);
            EXPECT_EQ(wholeUnits(card->number("alc"), decimals), c.alcAfter);
            EXPECT_EQ(wholeUnits(card->number("bak"), decimals), c.bakAfter);
        }
        inner.rollback();
    }
}

TEST_F(CardPostingTest, MovementsTakeTheNextRefAndStoredCodes)
{
    CardPosting p(*company->db);
    EXPECT_EQ(p.addAccountMovement(movement("S100", "SF", " c1 ", QDate(2015, 1, 5), 50, 0)), 1);
    AccountMovement noSide = movement("E7", "XX", "C1", QDate(2015, 1, 6), 0, 0);
    noSide.brc.reset();
    noSide.alc.reset();
    EXPECT_EQ(p.addAccountMovement(noSide), 2);

    // A row written meanwhile elsewhere in the transaction counts.
    auto raw = company->table("carihar");
    raw->addNew();
    raw->setValue("ref", qint64(41));
    raw->setValue("ckod", "C2");
    raw->update();
    EXPECT_EQ(p.addAccountMovement(movement("A9", "AF", "C1", QDate(2015, 1, 7), 0, 5)), 42);

    const auto rows = p.accountMovements({"S100", "SF", {}, {}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ckod, "C1");
    const auto none = p.accountMovements({"E7", "XX", {}, {}});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0].brc.has_value());
    EXPECT_FALSE(none[0].alc.has_value());

    StockMovement s;
    s.eno = "S100";
    s.tip = "SF";
    s.skod = " s1";
    s.ckod = "c1";
    s.alc = 3;
    s.bfiy = 9;
    s.PrjK = QString(15, u' ');
    EXPECT_EQ(p.addStockMovement(s), 1);
    EXPECT_EQ(p.addStockMovement(s), 2);
    const auto stock = p.stockMovements({"S100", "SF", {}, {}});
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].skod, "S1");
    EXPECT_EQ(stock[1].ckod, "C1");
    EXPECT_EQ(stock[1].PrjK, QString(15, u' '));
}

// Fault: a stock movement was written with its code in capitals ("XS-001") where the card keeps
// it in small letters, as imported ("xs-001"): the card and its movements differed code for code.
// A movement, written or rewritten, now carries the code as its card stores it, however it was
// typed; a code that finds no card is written trimmed and in capitals, as before.
TEST_F(CardPostingTest, AStockMovementCarriesItsCardsCodeAsTheCardStoresIt)
{
    auto stok = company->table("stok");
    stok->addNew();
    stok->setValue("kod", "xs-001");
    stok->setValue("adi", "İthal");
    stok->update();
    CardPosting p(*company->db);
    EXPECT_EQ(p.stockCode(" XS-001 "), "xs-001");
    EXPECT_EQ(p.stockCode("Xs-001"), "xs-001");
    EXPECT_EQ(p.stockCode(" s1"), "S1");
    EXPECT_EQ(p.stockCode(" yok-1 "), "YOK-1") << "no card: as before";
    EXPECT_EQ(p.stockCode("  "), "");

    StockMovement s;
    s.eno = "E1";
    s.tip = "GS";
    s.skod = "XS-001";
    s.brc = 2;
    const qint64 ref = p.addStockMovement(s);
    EXPECT_TRUE(p.postStock(s.skod, Flow::In, 2, "x"));
    EXPECT_EQ(p.stockMovement(ref)->skod, "xs-001");
    s.ref = ref;
    s.skod = " xS-001";
    ASSERT_TRUE(p.rewriteStockMovement(s));
    EXPECT_EQ(p.stockMovement(ref)->skod, "xs-001");
    s.skod = "yok-1";
    EXPECT_EQ(p.stockMovement(p.addStockMovement(s))->skod, "YOK-1");
    EXPECT_EQ(row("stok", "xs-001")->number("brc"), 2);
}

TEST_F(CardPostingTest, AMovementWithoutAProjectLeavesItsProjectNull)
{
    // Postings that carry no project (instalment sales, collections, interest, transfers) leave
    // `PrjK` Null; a project box, even an empty one, is stored as given. So a query for the
    // movements with a project meets only the latter.
    CardPosting p(*company->db);
    AccountMovement without = movement("S9", "S", "C1", QDate(2015, 1, 5), 5, 0);
    AccountMovement emptyBox = movement("E1", "DB", "C1", QDate(2015, 1, 5), 5, 0);
    emptyBox.PrjK = QString();
    AccountMovement withProject = movement("E2", "DB", "C1", QDate(2015, 1, 5), 5, 0);
    withProject.PrjK = "P1";
    const qint64 ref = p.addAccountMovement(without);
    p.addAccountMovement(emptyBox);
    p.addAccountMovement(withProject);
    StockMovement stock;
    stock.eno = "9";
    stock.tip = "S";
    stock.skod = "S1";
    p.addStockMovement(stock);

    const auto projectOf = [](const QString &table, const QString &eno) {
        auto rs = company->db->openQuery(Query(table).where(F("eno") == eno));
        rs->moveFirst();
        return rs->value("PrjK");
    };
    EXPECT_TRUE(projectOf("carihar", "S9").isNull());
    EXPECT_TRUE(projectOf("stokhar", "9").isNull());
    EXPECT_EQ(projectOf("carihar", "E1"), Value(QString()));
    EXPECT_EQ(projectOf("carihar", "E2"), Value(QStringLiteral("P1")));
    EXPECT_FALSE(p.accountMovement(ref)->PrjK.has_value());
    auto withAny = company->db->openQuery(Query("carihar").where(F("PrjK").isNotNull()).orderBy("ref"));
    EXPECT_EQ(withAny->totals({}).count, 2);

    // A rewrite without a project keeps the stored one.
    withProject.ref = ref + 2;
    withProject.PrjK.reset();
    ASSERT_TRUE(p.rewriteAccountMovement(withProject));
    EXPECT_EQ(projectOf("carihar", "E2"), Value(QStringLiteral("P1")));
}

TEST_F(CardPostingTest, MovementsAreFoundAndDeletedByEnoWithTip)
{
    CardPosting p(*company->db);
    p.addAccountMovement(movement("S100", "SF", "C1", QDate(2015, 1, 5), 50, 0)); // the invoice
    p.addAccountMovement(movement("S100", "S", "C1", QDate(2015, 1, 5), 80, 0));  // an instalment sale
    p.addAccountMovement(movement("S1000", "SF", "C1", QDate(2015, 1, 6), 9, 0));
    p.addAccountMovement(movement("S", "SF", "C1", QDate(2015, 1, 6), 1, 0)); // the prefix alone
    AccountMovement cash = movement("K5", "TH", "C1", QDate(2015, 1, 6), 0, 7);
    cash.href = 3;
    p.addAccountMovement(cash);
    cash.href = 4;
    p.addAccountMovement(cash);

    const auto gone = p.deleteAccountMovements({"S100", "SF", {}, {}});
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_DOUBLE_EQ(*gone[0].brc, 50.0);
    EXPECT_EQ(p.accountMovements({"S100", "S", {}, {}}).size(), 1u);
    EXPECT_EQ(p.accountMovements({"S1000", "SF", {}, {}}).size(), 1u);
    EXPECT_EQ(p.accountMovements({"S", "SF", {}, {}}).size(), 1u);
    EXPECT_TRUE(p.deleteAccountMovements({"S100", "SF", {}, {}}).empty());

    EXPECT_EQ(p.deleteAccountMovements({"K5", "TH", qint64(4), QStringLiteral("c1")}).size(), 1u);
    EXPECT_EQ(p.accountMovements({"K5", "TH", {}, {}}).size(), 1u);
    EXPECT_TRUE(p.accountMovements({"K5", "TH", {}, QStringLiteral("C2")}).empty());

    const qint64 ref = p.accountMovements({"S1000", "SF", {}, {}}).at(0).ref;
    const auto one = p.deleteAccountMovement(ref);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->eno, "S1000");
    EXPECT_FALSE(p.deleteAccountMovement(ref).has_value());

    StockMovement s;
    s.eno = "IS7";
    s.tip = "IS";
    s.skod = "S1";
    s.alc = 2;
    p.addStockMovement(s);
    s.tip = "SF";
    p.addStockMovement(s);
    const auto stockGone = p.deleteStockMovements({"IS7", "IS", {}, {}});
    ASSERT_EQ(stockGone.size(), 1u);
    EXPECT_DOUBLE_EQ(stockGone[0].alc, 2.0);
    EXPECT_EQ(p.stockMovements({"IS7", "SF", {}, {}}).size(), 1u);
}

// Several keys at once (the waybills an invoice took over): the rows key by key, each key's in
// `ref` order, compared exactly, a repeated key taking nothing more.
TEST_F(CardPostingTest, StockMovementsOfSeveralKeysGoKeyByKey)
{
    CardPosting p(*company->db);
    const struct { const char *eno, *tip; double alc; } rows[] = {
        {"IS8", "IS", 1}, {"IS7", "IS", 2}, {"is7", "IS", 3}, {"IS7", "IS", 4}, {"IS7", "IA", 5}};
    for (const auto &r : rows) {
        StockMovement s;
        s.eno = QString::fromLatin1(r.eno);
        s.tip = QString::fromLatin1(r.tip);
        s.skod = "S1";
        s.alc = r.alc;
        p.addStockMovement(s);
    }
    const auto gone = p.deleteStockMovementsOfEach({{"IS7", "IS", {}, {}}, {"IS8", "IS", {}, {}}, {"IS7", "IS", {}, {}}});
    std::vector<double> quantities;
    for (const StockMovement &m : gone)
        quantities.push_back(m.alc);
    EXPECT_EQ(quantities, (std::vector<double>{2, 4, 1}));
    EXPECT_EQ(p.stockMovements({"is7", "IS", {}, {}}).size(), 1u);
    EXPECT_EQ(p.stockMovements({"IS7", "IA", {}, {}}).size(), 1u);
    EXPECT_TRUE(p.stockMovements({"IS7", "IS", {}, {}}).empty());
    EXPECT_TRUE(p.deleteStockMovementsOfEach({}).empty());
}

TEST_F(CardPostingTest, AMovementIsReadAndRewrittenByItsRef)
{
    CardPosting p(*company->db);
    AccountMovement m = movement("E1", "DB", "C1", QDate(2015, 1, 2), 10, 3);
    m.href = 7;
    const qint64 ref = p.addAccountMovement(m);
    EXPECT_FALSE(p.accountMovement(ref + 1).has_value());

    // Another account, type and amount; `href` and the unset `alc` stay as stored.
    AccountMovement changed = movement("E2", "TH", " c2 ", QDate(2015, 1, 3), 0, 0);
    changed.ref = ref;
    changed.brc = 0.0;
    changed.alc.reset();
    CardPosting q(*company->db);
    ASSERT_TRUE(q.rewriteAccountMovement(changed));
    EXPECT_EQ(q.touchedAccounts(), (std::set<QString>{"C1", "C2"})) << "the account before and after";
    const auto back = q.accountMovement(ref);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->eno, "E2");
    EXPECT_EQ(back->ckod, "C2");
    EXPECT_EQ(back->tip, "TH");
    EXPECT_EQ(back->href, 7);
    EXPECT_DOUBLE_EQ(back->brc.value_or(-1), 0.0);
    EXPECT_DOUBLE_EQ(back->alc.value_or(-1), 3.0);

    changed.ref = ref + 1;
    EXPECT_FALSE(q.rewriteAccountMovement(changed)) << "a row that is gone";
}

TEST_F(CardPostingTest, FinishRecomputesEveryTouchedAccountOnce)
{
    CardPosting p(*company->db);
    p.addAccountMovement(movement("S1", "SF", "C1", QDate(2015, 1, 2), 100, 0));
    p.addAccountMovement(movement("S2", "SF", "C1", QDate(2015, 1, 1), 30, 0));
    p.addAccountMovement(movement("A1", "AF", "c2", QDate(2015, 1, 3), 0, 20));
    p.addAccountMovement(movement("S3", "SF", "C3", QDate(2015, 1, 3), 5, 0));
    p.finish();
    {
        // A second posting deletes one of C1's movements; C1 is recomputed again.
        CardPosting q(*company->db);
        q.deleteAccountMovements({"S2", "SF", {}, {}});
        q.touchAccount(" c4 ");
        EXPECT_EQ(q.touchedAccounts(), (std::set<QString>{"C1", "C4"}));
        q.finish();
    }
    EXPECT_EQ(p.touchedAccounts(), (std::set<QString>{"C1", "C2", "C3"}));

    auto rs = company->db->openQuery(Query("carihar").orderBy("ref"));
    std::map<QString, double> bak;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        bak[rs->text("eno")] = rs->number("bak");
    EXPECT_DOUBLE_EQ(bak["S1"], 100.0); // S2 (1 January) is gone
    EXPECT_DOUBLE_EQ(bak["A1"], -20.0);
    EXPECT_DOUBLE_EQ(bak["S3"], 5.0);
    EXPECT_EQ(bak.count("S2"), 0u);
}

TEST_F(CardPostingTest, RefusesToWriteOutsideATransaction)
{
    tx->rollback();
    CardPosting p(*company->db);
    EXPECT_THROW(p.postAccount("C1", 1.0, 0.0, QString()), DbError);
    EXPECT_THROW(p.postStock("S1", Flow::In, 1, QString()), DbError);
    EXPECT_THROW(p.addAccountMovement(movement("S1", "SF", "C1", QDate(2015, 1, 1), 1, 0)), DbError);
    EXPECT_THROW(p.deleteStockMovements({"S1", "SF", {}, {}}), DbError);
    EXPECT_THROW(p.finish(), DbError);
    EXPECT_DOUBLE_EQ(row("cari", "C1")->number("brc"), 100.0);
    tx = std::make_unique<Transaction>(*company->db); // TearDown rolls this one back
}

} // namespace
