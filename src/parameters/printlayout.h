#pragma once
// The print layouts of a company: table `fatdiz`, one row per layout code ("FL", "FD", "IL",
// "ID", "HS"), placing every printed item of a sales invoice or waybill by a row and a column,
// with the font (or page length), the printed length of the item name and ten fixed texts.
//
// The designer shows one row in 115 boxes. The boxes are described once, in the table below,
// which gives each box its field and kind; the window builds its widgets from it. The row it
// shows is loaded with a digest of every field, so that its save writes nothing over a layout
// another workstation saved since.
#include "core/loadedrows.h"
#include "data/value.h"
#include "platform/rowtexts.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace melvork {

class Database;

inline constexpr int kLayoutBoxes = 115;

// A page-printer layout's units: a column is 100 twips from the printable area's left edge, a
// row 220 twips from its top.
inline constexpr double kLayoutColumnTwips = 100;
inline constexpr double kLayoutRowTwips = 220;

// What a box holds: a position or other Double, the Byte `FBuy`, or a text.
enum class LayoutBoxKind { Number, Byte, Text };

// The blocks of the designer, as they stand on the window.
enum class LayoutBlock { Customer, Document, TopRight, Lines, Totals, VatRates, Footer, Texts };

// One box: its index in the box array and its field; index -1 for none.
struct LayoutBoxRef
{
    int index = -1;
    const char *field = nullptr;
};

// One printed item of the designer: the label beside its boxes, its row ("Satır") box, its
// column ("Sutun") box and its third box (the item's text or single value).
struct LayoutItem
{
    LayoutBlock block;
    const char *label;
    LayoutBoxRef sat;
    LayoutBoxRef sut;
    LayoutBoxRef third;
};

// Every item in screen order, block by block.
std::span<const LayoutItem> layoutItems();

// One box by its index: its field, kind, length limit (0: none) and whether it is read-only.
struct LayoutBox
{
    const char *field = nullptr;
    LayoutBoxKind kind = LayoutBoxKind::Number;
    int maxLength = 0;
    bool readOnly = false;
};
const std::array<LayoutBox, kLayoutBoxes> &layoutBoxes();
// The box index of a field (case-insensitive); -1 when no box shows it.
int layoutBoxOf(const QString &field);

// ---- Rows ----------------------------------------------------------------------------------

// Adds, in the order "FL", "FD", "IL", "ID", "HS", each of the five rows the table lacks, with
// its default values, in one transaction; returns how many it added. Throws DbError.
int ensureLayoutRows(Database &company);

// The default value of a field in the default row of a layout code (Null for `FatSec`).
Value defaultLayoutValue(const QString &code, const QString &field);

// The row of a code as the designer loaded it: the text of each box (a number in its shortest
// decimal form, a text as stored; nothing for a field without a value), nothing at all when the
// row is not there; and the digest of the row (or of its absence), read before the texts.
using LayoutTexts = std::array<QString, kLayoutBoxes>;
using LayoutBoxTexts = std::array<std::optional<QString>, kLayoutBoxes>;
struct LoadedLayout
{
    std::optional<LayoutBoxTexts> boxes;
    LoadedRows loaded;
};
// Throws DbError.
LoadedLayout readLayoutBoxes(Database &company, const QString &code);

// The number a position box stores: the number its text begins with, blanks skipped, "." the
// decimal point; 0 when it begins with none ("12abc" -> 12, "1,5" -> 1, "" -> 0).
double layoutNumber(const QString &text);

struct LayoutSaveResult
{
    bool saved = false;
    QString message; // the refusal, for a box of style 16
    int box = -1;    // the box at fault, when one can be named
};
// Writes the 115 boxes into the row of the code (every field but `FatSec`) in one edit. A row
// missing from the table is created first with its defaults. Refuses, writing nothing, an
// unknown code, a font size or page length outside 0 to 255, a position beyond the page of the
// layout (on the text page a line past its page length or a column past 136; on the page
// printer a row or column off the printable area of an A4 sheet; a negative one anywhere),
// naming the item and the page's rows and columns, and a row no longer stored as `loaded`
// (readLayoutBoxes; nothing loaded compares nothing): layoutChangedMessage. A layout that makes
// one item cut another (or move it right) is saved: the designer then tells which
// (layoutSavedNotice).
LayoutSaveResult saveLayoutBoxes(Database &company, const QString &code, const LayoutTexts &texts,
                                 const LoadedRows &loaded);
// The refusal of a save over a layout another workstation changed since the designer loaded it.
QString layoutChangedMessage();

// ---- What each item prints ------------------------------------------------------------------

// How an item stands on its row: from its column on (Left), ending at its column (Right: the
// prices, amounts and totals), or about its column (Centre: the page printer's quantities).
enum class ItemAnchor { Left, Right, Centre };

// How many characters an item may print, where no fixed number says it.
enum class ItemChars {
    Fixed,     // `chars`
    CardField, // as the account card's field `cardField` holds
    Name,      // the stock name's layout length `HAdiUz`
    OwnText,   // the layout's own text, as typed in its third box
    Words,     // the largest amount in words
    Balance,   // the layout's text, then a balance in 15 characters after a blank (10 on the text page)
};

// One printed item of a sales invoice or waybill layout, as the printers (the page printer and
// the text page) print it and the designer measures it: its column field and row field (none:
// the item lines, from `HSat` on), how it stands, how its row sets it apart from the others (a
// name, an address or a note cut before the item after it, a list cut after a whole entry; a
// code, number or date whole; a figure whole, moved left where it needs to), whether the page
// printer prints it where only its row or its column is set, and how wide it may print. The
// printers place every header and footer item by this description, so that what the designer
// says of a layout is what they do.
struct ItemPrint
{
    const char *sut;
    const char *sat;
    ItemAnchor anchor;
    RowItem kind;
    bool either;
    ItemChars from;
    int chars = 0;
    const char *cardField = nullptr;

    // A text that the item after it cuts, rather than a whole value that moves it right.
    bool cut() const { return kind == RowItem::Text || kind == RowItem::Entries; }
};
// Every item, in the order of the designer's blocks.
std::span<const ItemPrint> itemPrints();
// The item of a name ("MKod": its column field is "MKodSut").
const ItemPrint &itemPrint(const QString &name);
// How many characters the item may print on the layout `code` whose boxes hold `texts`.
int itemPrintChars(const ItemPrint &item, const QString &code, const LayoutTexts &texts);

// The items of the boxes that begin inside another item's width on its row, as the prints of the
// layout place them: one line for each, naming both by their labels, with their rows, columns
// and the other's width, and what the print does (the text before it cut where it begins, or it
// moved right of a whole value); empty where no item begins inside another's. An item's width is
// as many characters as it may print (a card's field, the stock name's layout length, the
// layout's own text, a date, a code), on the page printer each as wide as a digit of the
// layout's font at its size; a right-aligned figure or a quantity counts by where its narrowest
// text stands ("0.00", "1 AD"), and the item lines by their first line. `box`, when given, gets the column box of
// the first item named.
QString itemsInsideOthers(const QString &code, const LayoutTexts &texts, int *box = nullptr);
// What the designer tells after saving such a layout: that it is saved, the items inside others'
// (itemsInsideOthers), and that they can be moved and saved again; empty where none is.
QString layoutSavedNotice(const QString &code, const LayoutTexts &texts, int *box = nullptr);

// ---- The validity rule before a print -------------------------------------------------------

enum class LayoutCheck {
    NotFound, // the table has no row of the code
    Invalid,  // its `TarSat` or its `HSat` is 0
    Valid,
};
// Where the print was asked for: after a save confirmed for printing, or by F5 in the lines.
enum class PrintAsker { AfterSave, PrintKey };

LayoutCheck checkLayout(Database &company, const QString &code); // throws DbError
LayoutCheck checkLayoutRow(double tarSat, double hSat);
// The message of a refused print (shown with style 17); empty for Valid.
QString layoutRefusal(LayoutCheck check, PrintAsker asker);

} // namespace melvork
