#pragma once
// Recipes and production runs as plain code: the recipe headers (`recete`), the items of a
// recipe (`reckal`: produced "A" and consumed "E" stocks with their quantity per unit) and the
// production run, which posts one stock movement per item ("U1" in, "U2" out) and records the
// run (`rechar`). The windows `recetekay` and `recetekal` gather the boxes and grids and show
// the answers; tests call these without widgets.
#include "core/loadedrows.h"
#include "data/query.h"
#include "platform/messages.h"

#include <QString>

#include <optional>
#include <vector>

namespace melvork {

class Database;

// ---- Recipe headers ------------------------------------------------------------------------

struct Recipe
{
    QString kod, ack;
};

// The recipe list: every recipe header in code order.
Query recipeListQuery();
// The recipe of that code (trimmed), or nothing.
std::optional<Recipe> findRecipe(Database &company, const QString &code);

// The name and unit of the stock card a recipe line or a production run names, or nothing.
struct RecipeStock
{
    QString name, unit;
};
std::optional<RecipeStock> recipeStock(Database &company, const QString &code);

struct RecipeSaveResult
{
    bool saved = false;
    QString refusal; // style 16, the message title
};

// `recetekaydet`: a new recipe (code trimmed and in capitals, refused when empty or taken) or
// the description of an existing one, which must still be stored as `shown`, the row as the
// recipe list showed it when its panel was opened (recipeRowPart; changed elsewhere since:
// recipeRowChanged). Throws DbError (rolled back).
RecipeSaveResult recetekaydet(Database &company, const QString &code, const QString &description, bool addingNew,
                              const LoadedRows &shown);

// The recipe row of that stored code, compared in its code and description.
LoadedPart recipeRowPart(const Value &kod);

// ---- Recipe items --------------------------------------------------------------------------

struct RecipeItem
{
    QString code;    // `SKod`
    QString name;    // the card's `adi` (empty when the card is gone)
    QString unit;    // the card's `brm`
    QString perUnit; // `BCrp`, the quantity per unit produced as a plain number text
};

struct RecipeItems
{
    std::vector<RecipeItem> produced; // "A"
    std::vector<RecipeItem> consumed; // "E"
    int missingCards = 0;             // items whose stock card is gone ("Tehlike" shown for each)
    // The recipe's item rows as kalemoku read them, for the save to compare; nothing for items
    // that were never loaded.
    LoadedRows loaded;
};

// `kalemoku`: the items of the recipe in file order, each with its card's name and unit; an
// item without a card shows "Tehlike" (style 0) and is kept with its code and quantity. The
// digest of the recipe's item rows is read first.
RecipeItems kalemoku(Database &company, const QString &recipe, MessageService &service = messages());

// The characters `BCrp` keeps: the typing limit of the quantity per unit boxes, counted
// without the grouping commas they draw.
inline constexpr int kPerUnitChars = 10;
// The typing limit of the production count ("Üretim Adedi"), counted the same way: its box
// refuses a longer count; a run given one otherwise takes it, within the largest quantity.
inline constexpr int kProductionCountChars = 10;

// The number a stored per-unit text (`BCrp`) stands for: "," taken as the decimal point, blanks
// ignored, the leading number read ("2,5" and "2.5" are 2.5; "abc" is 0).
double perUnitValue(const QString &text);
// The text `BCrp` stores for a stored per-unit quantity: its plain number text ("2.5").
QString perUnitText(const QString &typed);
// The text `BCrp` stores for the quantity per unit its box shows: the number the box reads, as
// every amount and quantity box reads it (readAmountBox: "100,000", its grouping commas drawn
// by the box, is 100000), in its plain form ("100000", "1.5"); nothing for a text that reads as
// no number or whose number takes more than kPerUnitChars.
std::optional<QString> perUnitBoxText(const QString &shown);

// Whether "Ekle" takes an item: a code, a looked-up name and a per-unit quantity, as its box
// shows it, that perUnitBoxText reads and that is not 0.
bool canAddItem(const RecipeItem &item);

// `kalemkaydet` ("Reçete Kaydet"): refused unless the recipe was looked up under this very
// code and has a produced and a consumed item, and refused (itemsChanged) when its item rows
// are no longer stored as `items.loaded` (another workstation saved the recipe's items since
// the lookup); otherwise the recipe's items are deleted (`kalemsil`) and written again,
// produced items first, each with its stock card's code as the card stores it, in one
// transaction. A recipe's rows are found by `RKod` as the collation compares, case ignored.
RecipeSaveResult kalemkaydet(Database &company, const QString &typedCode, const QString &lookedUp,
                             const RecipeItems &items);

// ---- Production runs -----------------------------------------------------------------------

// `uretimno`: the next production number, nine digits.
QString uretimno(Database &company);

// The description proposed for a run: "13.05.2017-R01-5 Adet".
QString productionDescription(const QString &date, const QString &recipe, const QString &quantity);

struct ProductionRun
{
    QString typedCode;   // the recipe code box
    QString lookedUp;    // the code the last lookup found (empty: none)
    QString description; // the recipe's description box
    QString number;      // the production number shown
    QString date;        // "13.05.2017"
    QString quantity;    // units produced, "1,000" is a thousand
    QString text;        // the movements' description
    RecipeItems items;
};

struct ProductionResult
{
    bool posted = false;
    QString refusal;   // style 0, the message title
    QString number;    // the number the run was recorded under
    std::vector<qint64> refs;
};

// The refusal of a production count its quantity box would not take (figureRefusal: "12ab" is
// no count of 12, "1.2345" is past the thousandths every posted quantity keeps, "-5" no count);
// nothing for an empty count or one the box takes.
std::optional<QString> productionCountRefusal(const QString &count);
// Whether the run is complete enough to ask its question; the refusal's text otherwise (the
// incomplete entry, then productionCountRefusal, then a recipe code changed since its lookup).
std::optional<QString> productionRefusal(const ProductionRun &run);
// The confirmation question of a complete run (style 4).
QString productionQuestion(const ProductionRun &run);

// `uretimhareket` for every item, then `uretimkaydet`, in one transaction: one movement per
// item (produced "U1" first, then consumed "U2", in grid order) with consecutive `ref`s, its
// quantity per-unit x units rounded to the thousandth (decimalProduct), the same on the movement
// and the card, each posted to its card and written with the card's code as the card stores
// it, and the `rechar` row. The production number is read inside the transaction. A movement
// whose quantity would pass the largest a box takes is refused before anything is written,
// naming its stock and the quantity; an item whose stock card is gone (deleted since the
// recipe was made) is refused inside the transaction before anything is written, naming
// its code (cardMissingRefusal). Throws DbError (rolled back).
ProductionResult uretimkaydet(Database &company, const ProductionRun &run, MessageService &service = messages());

// ---- Texts ---------------------------------------------------------------------------------
namespace recipetext {
QString codeTaken();
QString recipeNotFound();
QString stockNotFound();
QString recipeIncomplete();
QString productionIncomplete();
QString recipeChanged();
QString recipeRowChanged(); // the recipe list's panel
QString itemsChanged();     // the recipe items window
QString danger(); // "Tehlike"
QString emptyCode();
} // namespace recipetext

} // namespace melvork
