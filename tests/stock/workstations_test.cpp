// Stock cards opened in one program while another program changes their prices, posts on them
// or deletes them: the cases every card kind shares, run over the stock card, and the last
// prices the postings keep.
#include "common/cardworkstations.h"

#include "core/cardposting.h"
#include "data/dates.h"
#include "data/tables.h"
#include "stock/stockcard.h"

#include <QSet>

namespace melvork::test {
namespace {

struct StockCardKind
{
    static constexpr const char *program = "stock-card-workstation";
    static QString table() { return tables::stok; }
    static QString movements() { return tables::stokhar; }
    static QString movementCode() { return QStringLiteral("skod"); }
    static QStringList deleteTotals() { return {QStringLiteral("brc"), QStringLiteral("alc")}; }
    static QString notSaved() { return QStringLiteral("S t o k   K a r t ı   K a y d e d i l e m e d i."); }

    // The boxes, and those the user changed.
    struct Screen
    {
        QStringList boxes;
        QSet<int> changed;
    };
    static Screen read(Database &db, qint64 row) { return {readStockCard(db, row).value_or(QStringList()), {}}; }
    static CardSaveResult save(Database &db, const std::optional<LoadedRow> &card, const Screen &s)
    {
        return saveStockCard(db, card, s.boxes, s.changed);
    }
    static void typeName(Screen &s, const QString &name) { s.boxes[stockbox::Name] = name; }
    static void typeMine(Screen &s) { s.boxes[stockbox::Unit1] = QStringLiteral("Kutu"); }
    static QString mineField() { return QStringLiteral("brm"); }
    static Value mine() { return QStringLiteral("Kutu"); }
    static void typeTheirs(Screen &s)
    {
        s.boxes[stockbox::SalesPrice1] = QStringLiteral("125.50");
        s.changed.insert(stockbox::SalesPrice1);
    }
    static QString theirsField() { return QStringLiteral("fiy"); }
    static Value theirs() { return 125.5; }

    static void addCard(Database &db, const QString &code) { test::addCard(db, tables::stok, code, QStringLiteral("Birinci"), 0, 0); }
    // A sale of `quantity` at 9.75, as an invoice posts it: out of stock, the last sales price.
    static void post(Database &db, const QString &code, double quantity)
    {
        Transaction tx(db);
        CardPosting p(db);
        StockMovement m;
        m.eno = QStringLiteral("S1");
        m.tar = dateSerial(QDate(2015, 1, 15));
        m.skod = code;
        m.ckod = QStringLiteral("C1");
        m.bfiy = 9.75;
        m.tip = QStringLiteral("CS");
        m.ack = QStringLiteral("Satış Faturası");
        m.alc = quantity;
        p.addStockMovement(m);
        p.postStock(code, Flow::Out, quantity, QString(), LastPrice::Sale, 9.75);
        p.finish();
        tx.commit();
    }
    static std::string offTheirMovements(Database &db) { return stockCardsOffTheirMovements(db); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Stock, CardWorkstations, StockCardKind);

namespace {

using StockCardWorkstations = CardWorkstations<StockCardKind>;

} // namespace

// The fault: a changed last-price box went back to the file from the card's screen, over the
// price a sale had set meanwhile.
TEST_F(StockCardWorkstations, AnEditedCardNeverWritesTheLastPricesFromItsBoxes)
{
    auto mine = open();
    ASSERT_EQ(other({QStringLiteral("post"), code, QStringLiteral("3")}), "posted");
    mine.screen.boxes[stockbox::LastSalesPrice] = QStringLiteral("1.00");
    mine.screen.boxes[stockbox::LastPurchasePrice] = QStringLiteral("2.00");
    mine.screen.changed << stockbox::LastSalesPrice << stockbox::LastPurchasePrice;
    const CardSaveResult r = saveMine(mine);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(stored(QStringLiteral("son")), Value(9.75));
    EXPECT_TRUE(stored(QStringLiteral("Ason")).isNull());
    EXPECT_EQ(stored(QStringLiteral("brm")), Value(QStringLiteral("Kutu")));
    EXPECT_EQ(stockCardsOffTheirMovements(db()), "");
}

} // namespace melvork::test
