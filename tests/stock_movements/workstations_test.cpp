// Manual stock movements corrected and deleted in one program while another program on the same
// company corrects the row, deletes it, or deletes it and enters a new movement that takes its
// freed `ref`: the older screen is refused with its message, the other program's change is what
// the file holds, and every stock card equals its movements.
#include "stock_movements/stockmovements.h"

#include "common/movementworkstations.h"
#include "common/postingrows.h"
#include "data/company.h"
#include "data/tables.h"

#include <gtest/gtest.h>

using namespace melvork;

namespace {

const char *const kStockProgram = "stock-movement-workstation";

StockEntry stockEntry(const QString &stock, const QString &type, const QString &quantity, const QString &description)
{
    StockEntry e;
    e.type = type;
    e.date = QStringLiteral("05.01.2015");
    e.number = QStringLiteral("1");
    e.description = description;
    e.quantity = quantity;
    e.price = QStringLiteral("2.50");
    e.stock = stock;
    return e;
}

// The save of the dialog: "saved", or its refusal; `ref` gets the row written.
QString stockSave(Database &db, const StockEntry &e, qint64 *ref = nullptr)
{
    ScriptedMessages boxes;
    const StockSaveResult r = hareketkaydet(db, e, boxes);
    if (ref)
        *ref = r.saved ? r.ref : 0;
    return r.saved ? QStringLiteral("saved") : r.refusal;
}

// New movements go out, corrections come in.
test::MovementKind stockKind()
{
    test::MovementKind k;
    k.table = tables::stokhar;
    k.cards = {QStringLiteral("A1"), QStringLiteral("A2")};
    k.enter = [](Database &db, const QString &card, const QString &quantity, const QString &description) {
        qint64 ref = 0;
        stockSave(db, stockEntry(card, QStringLiteral("CS-Çıkan"), quantity, description), &ref);
        return ref;
    };
    k.correct = [](Database &db, qint64 ref, const LoadedRows &loaded, const QString &card, const QString &quantity,
                   const QString &description) {
        StockEntry e = stockEntry(card, QStringLiteral("GS-Giren"), quantity, description);
        e.ref = ref;
        e.loaded = loaded;
        return stockSave(db, e);
    };
    k.remove = [](Database &db, qint64 ref, const LoadedRows &shown) {
        ScriptedMessages boxes;
        return test::postingOutcome(hareketsil(db, ref, shown, boxes), QStringLiteral("deleted"), boxes);
    };
    k.cardsOff = test::stockCardsOffTheirMovements;
    return k;
}

// Another program on the company folder args[0]: the kind's commands (movementWorkstation).
int stockWorkstation(const QStringList &args)
{
    baslikyaz();
    auto db = openCompanyDatabase(args.value(0));
    return test::movementWorkstation(stockKind(), *db, args);
}

const bool stockProgramRegistered = test::registerChild(kStockProgram, stockWorkstation, false);

class StockMovementWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stockProgramRegistered);
        baslikyaz();
        test::addCard(db(), tables::stok, "A1", "Vida", 0, 0);
        test::addCard(db(), tables::stok, "A2", "Somun", 0, 0);
        ASSERT_EQ(stockSave(db(), stockEntry("A1", "GS-Giren", "100", "Birinci")), "saved");
        ASSERT_EQ(stockSave(db(), stockEntry("A1", "CS-Çıkan", "40", "İkinci")), "saved");
    }
    double stockBalance(const QString &code)
    {
        auto rs = findByKey(db(), tables::stok, QStringLiteral("kod"), code);
        return rs ? rs->number("bak") : -1;
    }
    QString stored(qint64 ref) { return test::storedMovement(db(), kind, ref); }
    QString other(const QStringList &args) { return test::runOtherProgram(kStockProgram, QStringList{folder()} + args); }

    const test::MovementKind kind = stockKind();
};

TEST_F(StockMovementWorkstations, ACorrectionOrDeleteOfARowChangedElsewhereSinceItsLoadIsRefused)
{
    test::expectRefusedAfterTheOtherProgram(
        db(), kind, "3",
        {
            {"correct", stocktext::rowChanged(), stocktext::deleteChanged(), "B düzeltti 70"},
            {"replace", stocktext::rowChanged(), stocktext::deleteChanged(), "B yeni 70"},
            {"delete", stocktext::rowGone(), stocktext::deleteChanged(), "gone"},
        },
        [this](const QStringList &args) { return other(args); });
    // Twice 70 in for 3 out, twice 70 out for 3 out.
    EXPECT_DOUBLE_EQ(stockBalance("A1"), 100 - 40);
}

TEST_F(StockMovementWorkstations, ACorrectionAndADeleteWithNobodyElseChangingTheRowGoThrough)
{
    // Corrected twice, each time loaded again as the dialog is opened again after a save.
    for (const char *quantity : {"30", "35"})
        ASSERT_EQ(kind.correct(db(), 2, test::loadedMovement(db(), kind, 2), "A1", quantity, "Düzeltme"), "saved");
    EXPECT_EQ(stored(2), "Düzeltme 35");
    EXPECT_DOUBLE_EQ(stockBalance("A1"), 135);
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
    EXPECT_EQ(kind.remove(db(), 2, test::loadedMovement(db(), kind, 2)), "deleted");
    EXPECT_EQ(stored(2), "gone");
    EXPECT_DOUBLE_EQ(stockBalance("A1"), 100);
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

TEST_F(StockMovementWorkstations, MovementsCorrectedAndDeletedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kStockProgram, 400, "stock movement postings"));
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

} // namespace
