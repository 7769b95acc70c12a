#pragma once
// The texts of a printed page set apart row by row before they print, on the page printer (in
// twips) and on the text page (in character columns) alike: a printout gives each text where
// its layout puts it and says what kind of value it is, and no text of a row then runs into or
// over another.
//
// The rule, on each row, in the order of the items' places (where a text begins, a
// right-aligned figure ends, a centred one has its middle):
// - a figure (an amount, a quantity, a rate) is printed whole; where it would run into the
//   item after it (or off the row's end) it moves left, a blank before it;
// - a code, a number or a date is printed whole where it begins; where it reaches past the
//   start of the item after it, that item gives way and starts a blank after it (and so do the
//   items after that one, where they then need to);
// - a list of numbers or dates, each followed by "-", is cut only after a whole entry, its
//   first entry always printed whole, and a list so cut ends with a sign that more follow
//   (kListGoesOn);
// - a text (a name, a description, a label) is cut a blank before the item after it begins,
//   never earlier; where the item before it pushes it right it starts a blank after that item;
// - the items of one column (an invoice's quantities, prices, amounts) keep one alignment: where
//   one of them moves left for room, every item of its column moves as far.
// Nothing is cut or moved where the layout leaves room.
#include "platform/printsurface.h"

#include <QString>

#include <functional>
#include <vector>

namespace melvork {

enum class RowItem {
    Text,    // a name, a description, a label: cut where the item after it begins
    Whole,   // a code, a document number, a date: whole, the item after it gives way
    Figure,  // an amount, a quantity, a rate: whole, moves left rather than run into the next
    Entries, // numbers or dates each followed by "-": cut only after a whole entry
};

// The end of a list of entries cut for room: more entries follow than the row shows.
inline const QString kListGoesOn = QStringLiteral("...");

// A list of entries (each followed by "-") cut for room: its longest run of whole entries that
// `fits` with kListGoesOn after it, the first entry in any case; `text` itself where it fits
// whole or holds no entry.
QString entriesCut(const QString &text, const std::function<bool(const QString &)> &fits);

// How a row is measured: the page printer in twips in its current font, the text page in
// characters. A row runs from `left` to `right`; `blank` is the room kept between two items.
struct RowMeasure
{
    std::function<double(const QString &)> width;
    double blank = 1;
    double left = 0;
    double right = 0;
};

// The page printer's rows: twips in the surface's current font, from the printable area's left
// edge to its width.
RowMeasure surfaceRows(const PrintSurface &surface);

struct PlacedText
{
    double x = 0;
    double y = 0;
    QString text;
};

class RowTexts
{
public:
    explicit RowTexts(RowMeasure measure) : measure_(std::move(measure)) {}

    // An item whose text begins at x on the row at y (items of one row share their y). `place`
    // orders it among the row's items: its left edge (the default), a right-aligned figure's
    // right end, a centred one's middle. An empty text is no item.
    void add(RowItem kind, double x, double y, const QString &text) { add(kind, x, y, text, x); }
    void add(RowItem kind, double x, double y, const QString &text, double place);
    // An item of a column (`column` 0 or more, the same for every item of that column): where one
    // of them moves left for room on its row, the column's other items move left as far, so that
    // the column keeps its alignment from row to row.
    void addInColumn(int column, RowItem kind, double x, double y, const QString &text, double place);

    double width(const QString &text) const { return measure_.width(text); }
    // Whether a text `width` wide beginning at x, on the row at y, stands on the row (between its
    // ends) and clear of every item added, a blank apart from each: items whose rows lie less
    // than `rowHeight` from y count as on its row, each as wide as its whole text.
    bool isClear(double x, double y, double width, double rowHeight) const;
    // Where the room of a text beginning at x on the row at y ends: a blank before the first item
    // of its row (as isClear counts rows) that begins right of x, else the row's end.
    double roomEnd(double x, double y, double rowHeight) const { return roomUpTo(x, false, y, rowHeight); }
    // Where the room of a figure ordered at `place` on the row at y ends, as `composed` moves it:
    // a blank before the first item of its row ordered after it (its place right of `place`),
    // wherever that item begins (an amount wider than the room to its left begins left of the
    // figure's column), else the row's end.
    double roomBefore(double place, double y, double rowHeight) const { return roomUpTo(place, true, y, rowHeight); }
    double blank() const { return measure_.blank; }
    bool isEmpty() const { return items_.empty(); }

    // The items set apart by the rule above, in the order they were added; a text cut to
    // nothing is left out. `lostAtRowEnd`, when given, gets the texts (as added) left out for
    // want of room before the row's end, not for an item after them: a page on which such a
    // text would go missing can be declined instead.
    std::vector<PlacedText> composed(std::vector<PlacedText> *lostAtRowEnd = nullptr) const;

private:
    struct Item
    {
        RowItem kind = RowItem::Text;
        double x = 0, y = 0, place = 0;
        QString text;
        int column = -1; // the column it keeps its alignment with; -1 for none
    };
    // The rule above on each row, without the columns' alignment.
    void setApart(std::vector<Item> &items, std::vector<PlacedText> *lostAtRowEnd) const;
    // A blank before the first item of the row at y that begins (or, `byPlace`, is ordered)
    // right of `from`; else the row's end.
    double roomUpTo(double from, bool byPlace, double y, double rowHeight) const;
    QString entriesFitted(const QString &text, double room) const;
    double leastWidth(const Item &item) const;

    RowMeasure measure_;
    std::vector<Item> items_;
};

// Prints the composed texts of `rows` on the surface, in the order they were added.
void printRows(PrintSurface &surface, const RowTexts &rows);

} // namespace melvork
