#pragma once
// The stock movements of one stock card as plain code: the save of a manual movement (new or
// corrected), the deletion of a manual movement with its reversal on the card, and the totals
// of the movement list. The windows `shargir` and `sharkay` only gather the boxes and show the
// answers; tests call these without widgets.
//
// Every write is one Transaction on the company database through CardPosting. A save for a
// stock code that is no card is refused before it writes; a deletion, or a correction taking a
// row back from a card that is gone, gets the notice "Stok Kartı Güncellenemiyor" and goes on.
#include "core/loadedrows.h"
#include "data/decimalform.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace melvork {

class Database;

// ---- The manual movement -------------------------------------------------------------------

// The boxes of the row dialog as typed, and the listed stock.
struct StockEntry
{
    QString project;
    QString type;        // "GS-Giren": only the first two characters count
    QString date;        // "05.01.2015"
    QString number;      // without the "E"
    QString customer;
    QString description;
    QString quantity;    // "1,000" or "2.5"
    QString price;       // "12.50"
    QString stock;       // the list's code box
    std::optional<qint64> ref; // a correction: the `ref` of the row it rewrites
    LoadedRows loaded = {}; // a correction: that row as the dialog read it (core/movementrow.h)
};

struct StockSaveResult
{
    bool saved = false;
    QString refusal;   // the message of a refused entry (style 16, the message title)
    QString priceText; // the unit-price box after the save's tidying ("12.50", "12.345")
    qint64 ref = 0;    // the row written
};

// The longest document number the dialog takes: "E" and the number fit the 10 of `eno`.
inline constexpr int kStockNumberLength = 9;

// Tests the entry and writes it in one transaction: a new row with the next `ref`, or the row
// of `entry.ref` rewritten; a correction's stored quantity is taken off the card by the stored
// type's side before the new one is posted by the new type's side. A refused entry writes
// nothing: a quantity past the largest the quantity box takes is refused as the box refuses it
// (quantityUnreadableMessage), and so is a quantity or a unit price its box would not take and
// a description past its field (figureRefusal, textPastFieldRefusal); a stock code that is no
// stock card (deleted since the list showed it) is refused inside the transaction naming the code
// (cardMissingRefusal); a correction whose row is gone (rowGone) or no longer what the dialog loaded,
// changed elsewhere since (rowChanged), is refused inside the transaction. Throws DbError
// (rolled back).
StockSaveResult hareketkaydet(Database &company, const StockEntry &entry, MessageService &service = messages());

// The six entries of the type list ("GS-Giren" ...).
QStringList stockTypeEntries();
// The type box's text for a stored type: the code and its label; empty for a type that is not
// one of the six manual types.
QString stockTypeText(const QString &tip);

// Deletes the row of `ref` and takes its quantity back from the row's own stock card by the
// side of its manual type (other types change no card). False, deleting nothing, when no row
// has that `ref` or its `eno` does not begin with "E", and when the row is no longer what the
// list showed (`shown`, MovementListWindow::shownRow): changed or deleted elsewhere since, or a
// new row under its freed `ref`, told with deleteChanged() (style 16). Throws DbError (rolled
// back).
bool hareketsil(Database &company, qint64 ref, const LoadedRows &shown, MessageService &service = messages());

// ---- The list's totals ---------------------------------------------------------------------

struct StockListTotals
{
    CardSum in{kQuantityTotals}, out{kQuantityTotals}; // quantities above 0 on each side, exact
    double inAmount = 0, outAmount = 0;                // those quantities times each row's unit price
};

// The totals of the movements of one stock (code trimmed and in capitals), one aggregate over
// the rows the list shows. Throws DbError.
StockListTotals stoktoplam(Database &company, const QString &code);

// The six total boxes: quantity in and out, remaining in or out (the difference worked in
// thousandths, then rounded whole, halves up, and grouped; empty when it rounds to nothing),
// amount in and out.
QStringList stockTotalTexts(const StockListTotals &t);
// The digits an amount total of a stock's movements takes on screen (quantity times price over
// a busy stock: "63,023,774,116.005"): the in and out columns over such totals are this wide.
inline constexpr int kStockAmountTotalDigits = 18;

// A quantity as the lists and printouts show it: its plain decimal text grouped ("1,234.5").
QString quantityText(double value);
// A total of quantities, or a card's remaining quantity, as shown: the decimal sum, rounded to
// the thousandths quantities are kept to (kQuantityDecimals), grouped; a sum 0.1 + 0.2 - 0.3
// shows "0", never its binary remainder.
QString quantityTotalText(double total);
// The same of a total summed on whole thousandths (CardSum), exact at every size.
QString quantityTotalText(const CardSum &total);

// ---- Texts ---------------------------------------------------------------------------------
namespace stocktext {
QString incompleteEntry();
QString unknownType();
QString numberTooLong();
QString rowGone();
QString rowChanged();    // a correction of a row changed or deleted elsewhere since it was read
QString deleteChanged(); // a deletion of a row changed or deleted elsewhere since it was listed
QString cardNotUpdated();       // "Stok Kartı Güncellenemiyor"
QString stockNotFound();        // the list's code box
QString deleteQuestion();
QString deleteRefusal();
QString customerEmpty();
QString customerNotFound();
} // namespace stocktext

} // namespace melvork
