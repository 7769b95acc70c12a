/*
 * Saves recipe headers and recipe items, and turns a production run into stock movements. A
 * recipe's rows are read together with a snapshot of them; the window edits what it got and hands
 * both back, and the save compares the snapshot with the stored rows before it writes. The item
 * save and the run also need the code of the last lookup, since the items they carry belong to
 * that recipe. Each writing function works in one transaction and sets its success flag after the
 * commit; a refusal comes back as text in the result. The functions share no state besides the
 * database and the structures passed in.
 */
#include "stock_movements/recipes.h"

#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "data/codes.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "stock_movements/stockmovements.h"

namespace melvork {

// ---- Texts ---------------------------------------------------------------------------------

namespace recipetext {
// Shown from two places: the panel's Enter check while a recipe is being added, and
// `recetekaydet`, which finds the same thing out again inside its transaction.
QString codeTaken()
{
    return QStringLiteral("Reçete Kodu Daha Önce Kullanılmış.\n\nLütfen Yeni Bir Kod Giriniz.");
}
QString recipeNotFound()
{
    return QStringLiteral("R e ç e t e   K a y d ı   B u l u n a m a d ı .\n\n"
                          "K a y ı t l ı   R e ç e t e l e r   P e n c e r e s i   İ ç i n   F 9  "
                          "T u ş u n u   K u l l a n a b i l i r s i n i z.");
}
QString stockNotFound()
{
    return QStringLiteral("S t o k   K a y d ı   B u l u n a m a d ı .\n\n"
                          "K a y ı t l ı   S t o k   P e n c e r e s i   İ ç i n   F 9  "
                          "T u ş u n u   K u l l a n a b i l i r s i n i z.");
}
QString recipeIncomplete()
{
    return QStringLiteral("R e ç e t e   K a y d ı   T a m a m l a n m a m ı ş.\n\n"
                          "B i l g i   K  u t u l a r ı n ı   E k s i k s iz   D o l d u r u n u z.");
}
QString productionIncomplete()
{
    return QStringLiteral("Ü r e t i m   K a y d ı   T a m a m l a n m a m ı ş.\n\n"
                          "B i l g i   K  u t u l a r ı n ı   E k s i k s iz   D o l d u r u n u z.");
}
QString recipeChanged()
{
    return QStringLiteral("R e ç e t e   K o d u   D e ğ i ş t i r i l m i ş.\n\n"
                          "R e ç e t e y i   E n t e r   İ l e   Y e n i d e n   A r a y ı n ı z.");
}
QString recipeRowChanged()
{
    return QStringLiteral("Reçete Kaydı Başka Bir İş İstasyonunda Değiştirilmiş.\n\n"
                          "Reçeteyi Listeden Yeniden Seçiniz.");
}
QString itemsChanged()
{
    return QStringLiteral("R e ç e t e   K a l e m l e r i   B a ş k a   B i r   İ ş   "
                          "İ s t a s y o n u n d a   D e ğ i ş t i r i l m i ş.\n\n"
                          "R e ç e t e y i   E n t e r   İ l e   Y e n i d e n   A r a y ı n ı z.");
}
QString danger()
{
    return QStringLiteral("Tehlike");
}
QString emptyCode()
{
    return QStringLiteral("Reçete Kodu Boş Geçilemez.");
}
} // namespace recipetext

// ---- Recipe headers ------------------------------------------------------------------------

Query recipeListQuery()
{
    // The code order also decides where the list window lands: reading the list without a code to
    // look for selects its last row, the highest code.
    return Query(tables::recete).orderBy("kod");
}

std::optional<Recipe> findRecipe(Database &company, const QString &code)
{
    // A blank code is answered here without a search, so an empty box counts as no recipe.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    auto rs = findByKey(company, tables::recete, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    return Recipe{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("ack"))};
}

// There is no blank test here as there is in `findRecipe`; an empty code goes to the key lookup
// like any other.
std::optional<RecipeStock> recipeStock(Database &company, const QString &code)
{
    auto rs = findByKey(company, tables::stok, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    return RecipeStock{rs->text(QStringLiteral("adi")), rs->text(QStringLiteral("brm"))};
}

// Used on both sides of the comparison: the list window builds its snapshot from this part, and
// `recetekaydet` checks that snapshot. Naming two fields limits the check to them, so a change in
// another column of the row would not refuse the save.
LoadedPart recipeRowPart(const Value &kod)
{
    return {Query(tables::recete).where(F("kod") == kod), {QStringLiteral("kod"), QStringLiteral("ack")}};
}

RecipeSaveResult recetekaydet(Database &company, const QString &code, const QString &description, bool addingNew,
                              const LoadedRows &shown)
{
    RecipeSaveResult r;
    // The key form is trimmed and in capitals, so " r01" is sought and stored as "R01". A code of
    // blanks becomes empty and is refused before a transaction is opened.
    const QString kod = cardKey(code);
    if (kod.isEmpty()) {
        r.refusal = recipetext::emptyCode();
        return r;
    }
    Transaction tx(company);
    auto rs = company.openTable(tables::recete);
    rs->setIndex(QStringLiteral("kod"));
    // The search runs inside the transaction and its answer serves both branches: a new recipe
    // needs the code absent, an edit needs it present. For an edit it also leaves the recordset on
    // the row that `edit` changes, so nothing may move the recordset in between.
    const bool stored = seekKey(*rs, kod);
    if (addingNew) {
        if (stored) {
            r.refusal = recipetext::codeTaken();
            tx.rollback();
            return r;
        }
        rs->addNew();
        rs->setValue("kod", kod);
    } else {
        if (!stored) {
            r.refusal = recipetext::recipeNotFound();
            tx.rollback();
            return r;
        }
        // Checked for an edit alone, because a new recipe has no earlier row to compare. Without
        // it, a description changed at another workstation since the panel opened would be
        // overwritten.
        if (!shown.unchanged(company)) {
            r.refusal = recipetext::recipeRowChanged();
            tx.rollback();
            return r;
        }
        rs->edit();
    }
    // Shared by both branches. An edit writes the description alone and leaves the stored code as
    // it is.
    rs->setValue("ack", description);
    rs->update();
    tx.commit();
    r.saved = true;
    return r;
}

// ---- Recipe items --------------------------------------------------------------------------

double perUnitValue(const QString &text)
{
    // Meant for stored text, where a comma is a decimal point: "100,000" becomes "100.000" and
    // reads as 100. The box draws commas as grouping and means 100000 by the same text, so box
    // text has to pass through `perUnitBoxText` first.
    QString t = text;
    t.replace(u',', u'.');
    t.remove(u' ');
    return readLenient(t);
}

QString perUnitText(const QString &typed)
{
    return decimalText(perUnitValue(typed));
}

std::optional<QString> perUnitBoxText(const QString &shown)
{
    const std::optional<double> v = readAmountBox(shown);
    // The length is judged on the number without its grouping commas: "12,345,678,901" has eleven
    // digits and gives nothing, although its value could be read.
    if (!v || numberFieldChars(shown).value_or(0) > kPerUnitChars)
        return std::nullopt;
    return decimalText(*v);
}

bool canAddItem(const RecipeItem &item)
{
    // The box text is brought to its plain form before its value is tested, so "1,000" is judged
    // as 1000 and not as 1. The test for a value also guards the dereference after it.
    const std::optional<QString> perUnit = perUnitBoxText(item.perUnit);
    return !item.code.isEmpty() && !item.name.isEmpty() && perUnit && perUnitValue(*perUnit) != 0;
}

RecipeItems kalemoku(Database &company, const QString &recipe, MessageService &service)
{
    RecipeItems out;
    const QString key = recipe.trimmed();
    // The item rows as the window shows them, every field, in file order.
    out.loaded = LoadedRows::read(company, {{Query(tables::reckal).where(F("RKod") == key)}});
    // Opened after the snapshot was taken. A row changed between the two reads then differs from
    // the snapshot, and the later save is refused instead of overwriting that change.
    auto cards = company.openTable(tables::stok);
    cards->setIndex(QStringLiteral("kod"));
    auto rs = company.openTable(tables::reckal);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (trCompare(rs->text(QStringLiteral("RKod")).trimmed(), key) != 0)
            continue;
        // The letter picks the list the item joins. A row with another letter joins neither list,
        // though the snapshot covers it, as that is chosen by recipe code alone.
        const QString drm = rs->text(QStringLiteral("Drm"));
        std::vector<RecipeItem> *side = drm == QStringLiteral("A")   ? &out.produced
                                        : drm == QStringLiteral("E") ? &out.consumed
                                                                     : nullptr;
        if (!side)
            continue;
        RecipeItem item;
        item.code = rs->text(QStringLiteral("SKod"));
        item.perUnit = rs->text(QStringLiteral("BCrp"));
        // A missing card does not end the reading: the item keeps its code and quantity with an
        // empty name and unit. That empty name is what the later completeness checks notice when
        // the item stands first on its side.
        if (!seekKey(*cards, item.code)) {
            ++out.missingCards;
            service.show(recipetext::danger(), mb::OkOnly, kProgramName);
        } else {
            item.name = cards->text(QStringLiteral("adi"));
            item.unit = cards->text(QStringLiteral("brm"));
        }
        side->push_back(item);
    }
    return out;
}

RecipeSaveResult kalemkaydet(Database &company, const QString &typedCode, const QString &lookedUp,
                             const RecipeItems &items)
{
    RecipeSaveResult r;
    const QString kod = cardKey(typedCode);
    if (kod.isEmpty() || lookedUp.isEmpty() || items.produced.empty() || items.consumed.empty() ||
        items.produced.front().name.trimmed().isEmpty() || items.consumed.front().name.trimmed().isEmpty()) {
        r.refusal = recipetext::recipeIncomplete();
        return r;
    }
    // Both codes are compared in key form, so "r01 " typed after a lookup of "R01" still matches.
    // A different code is refused, because the lists hold the items of the recipe looked up and
    // would replace those of another.
    if (kod != cardKey(lookedUp)) {
        r.refusal = recipetext::recipeChanged();
        return r;
    }
    Transaction tx(company);
    // Compared inside the transaction and before the first delete, because the deletes below
    // change the very rows the snapshot describes.
    if (!items.loaded.unchanged(company)) {
        r.refusal = recipetext::itemsChanged();
        return r;
    }
    auto rs = company.openTable(tables::reckal);
    // `kalemsil`: every item of the recipe goes; the grids are written again.
    std::vector<qint64> gone;
    // Bookmarks are gathered in a first pass and the rows deleted in a second, so that the walk
    // through the table never stands on a row that has just been deleted.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (trCompare(rs->text(QStringLiteral("RKod")).trimmed(), kod) == 0)
            gone.push_back(rs->bookmark());
    for (qint64 b : gone) {
        rs->setBookmark(b);
        rs->deleteRow();
    }
    // Each item's code as its stock card stores it, as the postings write it.
    CardPosting cards(company);
    // `drm` is the letter `kalemoku` sorts by when it reads the rows back. The per-unit text is
    // stored in plain form, "2,5" as "2.5".
    auto write = [&](const std::vector<RecipeItem> &list, const char *drm) {
        for (const RecipeItem &i : list) {
            rs->addNew();
            rs->setValue("RKod", kod);
            rs->setValue("SKod", cards.stockCode(i.code));
            rs->setValue("BCrp", perUnitText(i.perUnit));
            rs->setValue("Drm", QString::fromLatin1(drm));
            rs->update();
        }
    };
    write(items.produced, "A");
    write(items.consumed, "E");
    tx.commit();
    r.saved = true;
    return r;
}

// ---- Production runs -----------------------------------------------------------------------

QString uretimno(Database &company)
{
    // The number is derived from how many runs are recorded, so it has to be read before the new
    // `rechar` row is added.
    return productionNumber(company.openTable(tables::rechar)->recordCount());
}

QString productionDescription(const QString &date, const QString &recipe, const QString &quantity)
{
    // Blanks around the recipe and quantity pair go, but one after the recipe code stays: "R01 "
    // and "5" give "R01 -5". Nothing is checked here; an empty quantity gives "R01- Adet".
    return date.trimmed() + u'-' + (recipe + u'-' + quantity.trimmed()).trimmed() + QStringLiteral(" Adet");
}

std::optional<QString> productionCountRefusal(const QString &count)
{
    // As the quantity box refuses it: no one number, a fourth decimal, a "-".
    return figureRefusal(count, FigureBox::Quantity);
}

std::optional<QString> productionRefusal(const ProductionRun &run)
{
    // Completeness comes first, so an empty or zero count, or an unreadable date, is reported as
    // an incomplete entry. Only the first item's name is looked at on each side; `uretimkaydet`
    // tests every item's card itself.
    const bool complete = !run.typedCode.trimmed().isEmpty() && !run.description.trimmed().isEmpty() &&
                          !run.number.trimmed().isEmpty() && dateFromText(run.date.trimmed()).isValid() &&
                          readAmount(run.quantity) != 0 && !run.items.produced.empty() &&
                          !run.items.consumed.empty() && !run.items.produced.front().name.trimmed().isEmpty() &&
                          !run.items.consumed.front().name.trimmed().isEmpty();
    if (!complete)
        return recipetext::productionIncomplete();
    if (const std::optional<QString> count = productionCountRefusal(run.quantity))
        return count;
    if (cardKey(run.typedCode) != cardKey(run.lookedUp))
        return recipetext::recipeChanged();
    return std::nullopt;
}

QString productionQuestion(const ProductionRun &run)
{
    // The code and the count stand apart from the letter-spaced words by the blanks that part
    // those words, so that neither runs into its neighbour.
    return run.date.trimmed() + QStringLiteral("\n\n") + run.typedCode.trimmed() +
           QStringLiteral("   N o l u   R e ç e t e d e n   ") + run.quantity.trimmed() +
           QStringLiteral("   A d e t   Ü r e t i m   Y a p ı l a c a k t ı r.\n\n\nO n a y l ı y o r    m u s u n u z ?");
}

ProductionResult uretimkaydet(Database &company, const ProductionRun &run, MessageService &service)
{
    ProductionResult r;
    if (const auto refusal = productionRefusal(run)) {
        r.refusal = *refusal;
        return r;
    }
    // Commas group thousands in this box: "1,000" units of an item at "0.25" a unit come to a
    // quantity of 250.
    const double units = readAmount(run.quantity);
    // An item's quantity, kept to the thousandth as every posted quantity, worked on the
    // decimals of both figures: 0.333 a unit times 1.5 is 0.4995 and so 0.500, on the movement
    // and the card alike.
    const auto quantityOf = [units](const RecipeItem &i) {
        return decimalProduct(perUnitValue(i.perUnit), units, kQuantityDecimals);
    };
    // Every movement within the largest quantity a box takes before anything is written: the
    // units a box took, times an item's quantity per unit, may pass it.
    for (const std::vector<RecipeItem> *list : {&run.items.produced, &run.items.consumed})
        for (const RecipeItem &i : *list)
            if (const std::optional<QString> tooLarge = quantityTooLarge(i.code, quantityOf(i))) {
                r.refusal = *tooLarge + QStringLiteral("\n\nK a y ı t   Y a p ı l a m a z.");
                return r;
            }
    // The date was found valid by `productionRefusal` above. The one serial goes on every movement
    // and on the run's own row, so they agree.
    const double tar = dateSerial(dateFromText(run.date.trimmed()));
    Transaction tx(company);
    // Every item goes to its stock card: an item whose card is gone (deleted since the recipe
    // was made) refuses the run before anything is written.
    for (const std::vector<RecipeItem> *list : {&run.items.produced, &run.items.consumed})
        for (const RecipeItem &i : *list)
            if (!cardExists(company, CardFile::Stock, i.code)) {
                // Both lists are checked to their end before the first posting, so a card missing
                // among the consumed items stops the run before the produced ones are posted.
                r.refusal = cardMissingRefusal(CardFile::Stock, i.code);
                tx.rollback();
                return r;
            }
    // Read inside the transaction and once for the run, so all its movements and its `rechar` row
    // carry the same number.
    r.number = uretimno(company);
    CardPosting posting(company, service, kProgramName);
    // `uretimhareket`: one movement per item, posted to its card by the item's flow.
    auto post = [&](const std::vector<RecipeItem> &list, const RecipeItemKindInfo &kind) {
        for (const RecipeItem &i : list) {
            // Worked out by the same function as the size check above, so the figure that was
            // checked is the figure posted. A stock named by two items gets two movements and two
            // postings to its card.
            const double q = quantityOf(i);
            StockMovement m;
            m.eno = kProductionEnoPrefix.toString() + r.number;
            m.tar = tar;
            m.skod = i.code;
            m.tip = kind.stockMovementType.toString();
            // Trimmed before it is cut, so leading blanks use up none of the width kept.
            m.ack = cutToWidth(run.text.trimmed(), 30);
            m.PrjK = QString(); // a production run has no project: the empty text, as `ckod`
            // One of the two amounts is filled and the other is zero. With 4 units at "2.5" each,
            // a produced item gets 10 in `brc` and a consumed one 10 in `alc`.
            m.brc = kind.flow == Flow::In ? q : 0.0;
            m.alc = kind.flow == Flow::Out ? q : 0.0;
            r.refs.push_back(posting.addStockMovement(m));
            posting.postStock(i.code, kind.flow, q, stocktext::cardNotUpdated());
        }
    };
    // The kinds are dereferenced without a test, so `recipeItemKind` must keep knowing both
    // letters. The order of these two calls is also the order of `refs`: produced movements first.
    post(run.items.produced, *recipeItemKind(QStringLiteral("A")));
    post(run.items.consumed, *recipeItemKind(QStringLiteral("E")));
    auto rs = company.openTable(tables::rechar);
    rs->addNew();
    rs->setValue("UNo", r.number);
    rs->setValue("Tar", tar);
    rs->setValue("RKod", cardKey(run.typedCode));
    rs->setValue("Adet", units);
    rs->update();
    tx.commit();
    // Set after the commit, so a result marked as posted stands for a run that is stored whole.
    r.posted = true;
    return r;
}

} // namespace melvork
