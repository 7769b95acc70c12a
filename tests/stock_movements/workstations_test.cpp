// Manual stock movements corrected and deleted in one program while another program on the same
// company corrects the row, deletes it, or deletes it and enters a new movement that takes its
// freed `ref`: the older screen is refused with its message, the other program's change is what
// the file holds, and every stock card equals its movements. The same for a recipe's description
// and items, which the recipe windows load and save.
#include "stock_movements/recetekal.h"
#include "stock_movements/recetekay.h"
#include "stock_movements/recipes.h"
#include "stock_movements/stockmovements.h"
#include "stockfixture.h"

#include "common/keyboard.h"
#include "common/movementworkstations.h"
#include "common/postingrows.h"
#include "data/company.h"
#include "data/tables.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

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

// ---- Recipes ---------------------------------------------------------------------------------

namespace {

const char *const kRecipeProgram = "recipe-workstation";

// Another program on the company folder args[0]:
//   header CODE TEXT    - opens the recipe CODE in the recipe list's panel and saves TEXT as
//                         its description;
//   items CODE PERUNIT  - looks the recipe CODE up in the items window, sets the quantity per
//                         unit of its first consumed item and saves the items.
// Says "saved" or the refusal.
int recipeWorkstation(const QStringList &args)
{
    baslikyaz();
    auto db = openCompanyDatabase(args.value(0));
    const QString code = args.value(2);
    RecipeSaveResult r;
    if (args.value(1) == u"header") {
        r = recetekaydet(*db, code, args.value(3), false, LoadedRows::read(*db, {recipeRowPart(code)}));
    } else {
        ScriptedMessages boxes;
        RecipeItems items = kalemoku(*db, code, boxes);
        items.consumed.front().perUnit = args.value(3);
        r = kalemkaydet(*db, code, code, items);
    }
    std::printf("%s\n", r.saved ? "saved" : qPrintable(r.refusal));
    return 0;
}

const bool recipeProgramRegistered = test::registerChild(kRecipeProgram, recipeWorkstation, false);

class RecipeWorkstations : public test::WorkstationsTest, public test::KeyClicks
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(recipeProgramRegistered);
        baslikyaz();
        test::StockData d(db());
        d.addStock("P", 0, 0, "Ürün");
        d.addStock("H", 100, 0, "Hammadde");
        d.addStock("C", 50, 0, "Hammadde C");
        d.addRecipe("R01", "Birinci");
        d.addItem("R01", "P", "1", "A");
        d.addItem("R01", "H", "2", "E");
        d.addRecipe("R02", "İkinci");
        d.addItem("R02", "P", "1", "A");
        d.addItem("R02", "C", "4", "E");
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g().formMode = 0;
    }
    QString other(const QStringList &args) { return test::runOtherProgram(kRecipeProgram, QStringList{folder()} + args); }
    QString description(const QString &code)
    {
        const std::optional<Recipe> r = findRecipe(db(), code);
        return r ? r->ack : QStringLiteral("gone");
    }
    // The recipe's item rows as stored, "SKod/BCrp/Drm" in file order.
    QStringList items(const QString &code)
    {
        QStringList out;
        auto rs = db().openTable(tables::reckal);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->text("RKod") == code)
                out << rs->text("SKod") + u'/' + rs->text("BCrp") + u'/' + rs->text("Drm");
        return out;
    }
    RecipeItems loadItems(const QString &code) { return kalemoku(db(), code, boxes); }

    ScriptedMessages boxes;
    MessageServiceGuard guard{&boxes};
};

} // namespace

TEST_F(RecipeWorkstations, ARecipeChangedElsewhereSinceItsLoadIsRefusedAndAnotherRecipeIsNoChange)
{
    // The description, opened in the recipe list's panel.
    LoadedRows shown = LoadedRows::read(db(), {recipeRowPart("R01")});
    ASSERT_EQ(other({"header", "R01", "Bayi"}), "saved");
    RecipeSaveResult r = recetekaydet(db(), "R01", "Ben", false, shown);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal, QStringLiteral("Reçete Kaydı Başka Bir İş İstasyonunda Değiştirilmiş.\n\n"
                                        "Reçeteyi Listeden Yeniden Seçiniz."));
    EXPECT_EQ(r.refusal, recipetext::recipeRowChanged());
    EXPECT_EQ(description("R01"), "Bayi");

    // The items, looked up in the items window.
    RecipeItems mine = loadItems("R01");
    ASSERT_EQ(other({"items", "R01", "3"}), "saved");
    mine.consumed.front().perUnit = "5";
    r = kalemkaydet(db(), "R01", "R01", mine);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal,
              QStringLiteral("R e ç e t e   K a l e m l e r i   B a ş k a   B i r   İ ş   "
                             "İ s t a s y o n u n d a   D e ğ i ş t i r i l m i ş.\n\n"
                             "R e ç e t e y i   E n t e r   İ l e   Y e n i d e n   A r a y ı n ı z."));
    EXPECT_EQ(r.refusal, recipetext::itemsChanged());
    EXPECT_EQ(items("R01"), QStringList({"P/1/A", "H/3/E"}));

    // Another recipe saved meanwhile: no change of this one.
    shown = LoadedRows::read(db(), {recipeRowPart("R01")});
    mine = loadItems("R01");
    ASSERT_EQ(other({"header", "R02", "Öteki"}), "saved");
    ASSERT_EQ(other({"items", "R02", "6"}), "saved");
    EXPECT_TRUE(recetekaydet(db(), "R01", "Ben", false, shown).saved);
    mine.consumed.front().perUnit = "5";
    EXPECT_TRUE(kalemkaydet(db(), "R01", "R01", mine).saved);
    EXPECT_EQ(description("R01"), "Ben");
    EXPECT_EQ(items("R01"), QStringList({"P/1/A", "H/5/E"}));
    EXPECT_EQ(items("R02"), QStringList({"P/1/A", "C/6/E"}));
}

TEST_F(RecipeWorkstations, ARecipeLoadedAgainIsSavedAndSavedAgain)
{
    for (const char *text : {"Bir", "İki"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_TRUE(recetekaydet(db(), "R01", t, false, LoadedRows::read(db(), {recipeRowPart("R01")})).saved);
        RecipeItems mine = loadItems("R01");
        mine.consumed.front().perUnit = t == u"Bir" ? "7" : "8";
        EXPECT_TRUE(kalemkaydet(db(), "R01", "R01", mine).saved);
    }
    EXPECT_EQ(description("R01"), "İki");
    EXPECT_EQ(items("R01"), QStringList({"P/1/A", "H/8/E"}));
}

TEST_F(RecipeWorkstations, TheRecipeWindowsRefusedKeepWhatWasTyped)
{
    // The items window: an item added to the recipe another program saved meanwhile.
    g().formMode = 1;
    QPointer<QWidget> handle = showWindow<Recetekal>();
    auto *w = static_cast<Recetekal *>(handle.data());
    activate(w);
    w->recipeBox(0)->setFocus();
    type("R01");
    key(Qt::Key_Return);
    ASSERT_EQ(w->consumedGrid()->rowCount(), 1);
    ASSERT_EQ(other({"items", "R01", "3"}), "saved");
    w->consumedBox(0)->setText("C");
    w->consumedBox(1)->setText("Hammadde C");
    w->consumedBox(3)->setText("1");
    w->addItem(false);
    w->command1();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, recipetext::itemsChanged());
    EXPECT_FALSE(gone(handle));
    EXPECT_EQ(w->recipeBox(0)->text(), "R01") << "the entry stays";
    ASSERT_EQ(w->consumedGrid()->rowCount(), 2);
    EXPECT_EQ(w->consumedGrid()->item(0, 3)->text(), "2");
    EXPECT_EQ(w->consumedGrid()->item(1, 0)->text(), "C");
    EXPECT_EQ(items("R01"), QStringList({"P/1/A", "H/3/E"}));
    // Looked up again: the stored items, and the save goes through.
    w->recipeBox(0)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(w->consumedGrid()->item(0, 3)->text(), "3");
    w->command1();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(w->recipeBox(0)->text(), "") << "a saved recipe clears the entry";
    w->close();

    // The recipe list's panel: the description saved elsewhere after the panel opened.
    g().formMode = 0;
    handle = showWindow<Recetekay>();
    auto *list = static_cast<Recetekay *>(handle.data());
    activate(list);
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
    key(Qt::Key_Return);
    ASSERT_TRUE(list->panel()->isVisible());
    ASSERT_EQ(list->box(1)->text(), "Birinci");
    ASSERT_EQ(other({"header", "R01", "Bayi"}), "saved");
    list->box(1)->setText("Ben");
    key(Qt::Key_F3);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, recipetext::recipeRowChanged());
    EXPECT_TRUE(list->panel()->isVisible()) << "the panel stays";
    EXPECT_EQ(list->box(1)->text(), "Ben") << "with what was typed";
    EXPECT_EQ(description("R01"), "Bayi");
    // Esc, Enter on the row: the panel loads it as stored, and F3 saves.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    EXPECT_EQ(list->box(1)->text(), "Bayi");
    list->box(1)->setText("Ben");
    key(Qt::Key_F3);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(list->panel()->isVisible());
    EXPECT_EQ(description("R01"), "Ben");
}
