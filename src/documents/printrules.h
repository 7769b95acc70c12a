#pragma once
// What both printers of a sales invoice or waybill share, the text page (`dosfatura`) and the
// page printer (`faturayaz`): the layout row they place by, the customer block, the item lines
// with their stock cards (unit, quantity column, price without VAT), the totals of the footer
// with the running block below the items, the balances and the amount in words. Everything is
// read from the document model, as the window shows it, so the printouts need no widgets.
#include "data/value.h"
#include "documents/document.h"
#include "platform/rowtexts.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace melvork {

class Database;

// The two printers of a sales invoice or waybill.
enum class PrintMedium { TextPage, PagePrinter };

// ---- The layout row ------------------------------------------------------------------------

// One row of `fatdiz` by field name (case-insensitive). A field never written has no value.
class LayoutRow
{
public:
    LayoutRow() = default;

    void set(const QString &field, const Value &value);
    // The number of a position or size field; nothing when the field holds no value.
    std::optional<double> number(const QString &field) const;
    // The number, 0 when the field holds no value.
    double at(const QString &field) const { return number(field).value_or(0); }
    // A text field: nothing when it holds no value.
    std::optional<QString> text(const QString &field) const;

private:
    QHash<QString, Value> values_;
};

// The row of a layout code ("FL", "FD", "IL", "ID"); nothing when the table has none.
// Throws DbError.
std::optional<LayoutRow> readLayoutRow(Database &company, const QString &code);
// The layout a document of this kind prints through: "FD"/"ID" on the text page, "FL"/"IL"
// on the page printer. Only sales invoices and waybills have one.
QString layoutCodeFor(DocumentKind kind, bool textPage);

// A text-page position: the layout's number rounded to a whole number, a half to the even
// neighbour (40.5 is 40, 41.5 is 42).
int textPosition(double value);

// ---- The customer block --------------------------------------------------------------------

// The miscellaneous customer, recognised as the document entry recognises it: the code box
// trimmed and in Turkish capitals is "MUHTELİF".
bool isMiscCustomer(const QString &codeBox);

struct CustomerDetails
{
    QString name, title, address1, address2, district, city, postCode, taxOffice, taxNumber;
};

// The miscellaneous customer's nine boxes (`Text4`), each trimmed and in capitals; otherwise
// the account card's fields as stored (a field never written is empty). A code without a card
// gives nine empty texts. Throws DbError.
CustomerDetails customerDetails(Database &company, const Document &doc);

// A text that prints left-aligned at the place its layout pair gives.
struct LayoutText
{
    const char *field = nullptr; // the item's name in the layout: "MKod", "Bak", "Ack7" ...
    std::optional<double> column, row;
    QString text;
    // On the page printer some items print when their row or their column is set, at the
    // page's edge for the one that is 0; every other item, and every item on the text page,
    // needs both.
    bool eitherPosition = false;
    // How it stands among the other items of its row: a code, number or date whole, a rate or
    // balance whole and moved left where it needs to, a name or note cut before the next item.
    RowItem kind = RowItem::Text;
    // A further VAT rate the document billed, placed below the layout's last rate position: it
    // prints only where nothing else stands (placeBelow), else the print is declined with this
    // refusal. Empty for an item at its own place.
    QString belowRefusal;
    // The document's note and the amount in words: broken onto the rows below where its row has
    // no room for it (noteLines), the note at blanks, the words between two of `words`.
    bool wraps = false;
    QStringList words;
};
// Whether a position is set: it holds a value other than 0.
inline bool positionSet(const std::optional<double> &v)
{
    return v && *v != 0;
}
// Whether the text prints at all.
inline bool printsAt(const LayoutText &t)
{
    return t.eitherPosition ? positionSet(t.row) || positionSet(t.column) : positionSet(t.row) && positionSet(t.column);
}

// The header items in printing order: the customer code as typed, the nine details, the
// document date, the dispatch date (the document date again), the waybills taken over with
// their dates, and the time of printing (hours and minutes). The code, the dates and the
// waybill boxes trimmed, the details as `customerDetails` gives them. The code, the post code,
// the tax number, the dates and the time are whole values, the waybills' numbers and dates a
// list cut only after a whole entry, the names and the address texts.
std::vector<LayoutText> headerTexts(const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
                                    const QTime &now, PrintMedium medium);

// ---- Item lines ----------------------------------------------------------------------------

// The stock card of a line: the first two characters of its unit and its sales VAT rate (for a
// printed line, the rate the line was billed at where it has one).
struct LineStock
{
    bool found = false;
    QString unit; // first two characters of `brm`
    int vatRate = 0;
};
LineStock lineStock(Database &company, const QString &code); // throws DbError

// The quantity column of a unit: `HMikSut` when `HMikSut1` is 0; otherwise `HMikSut1` for "MT"
// and "M2", `HMikSut2` for "KG" and `HMikSut` for any other unit (compared exactly).
double quantityColumn(const LayoutRow &layout, const QString &unit);
// Which of the three it is: 0 `HMikSut`, 1 `HMikSut1`, 2 `HMikSut2`.
inline constexpr int kQuantityColumns = 3;
int quantityColumnOf(const LayoutRow &layout, const QString &unit);

// The figure columns of the item lines, each keeping one alignment from line to line
// (RowTexts::addInColumn): the quantity columns are Quantity + quantityColumnOf.
enum class LineColumn { Price, Amount, Discount, Quantity };

// The stock name a line prints: the trimmed name cell up to the layout's length `HAdiUz` (of a
// longer name its first `nameWidth` characters), where they end inside a word that word whole,
// so that the name prints no shorter than its layout length and never a part of a word. The
// row cuts it, at a blank, only where the item after it really begins.
QString lineName(const QString &nameCell, int nameWidth);

// The unit price without VAT of a price shown with VAT, in the amount display form.
QString netUnitPrice(const QString &priceShown, int vatRate);

// One printed item: a grid row whose code cell is not empty. The texts are the cells as shown.
struct PrintLine
{
    int gridRow = 0;
    int number = 0;       // 1, 2 ... counting the printed rows only
    QString codeCell;     // untrimmed
    QString nameCell;
    QString quantityCell;
    QString priceCell;
    QString amountCell;
    QString discountCell;
    LineStock stock;
    // What the price column prints: the price as shown when the prices exclude VAT ("Hariç"),
    // the price without VAT when they include it ("Dahil"; as shown when the line's stock has
    // no card, since it has no rate), nothing when the VAT box shows neither.
    QString price;
};
// The filled rows of the grid in order, every one however many empty rows lie between.
// Throws DbError.
std::vector<PrintLine> printLines(Database &company, const Document &doc);

// ---- The footer ----------------------------------------------------------------------------

// The twelve totals of the footer, in printing order. The two withholding items print only on
// the page printer.
enum class FooterTotalItem {
    LinesTotal = 1,
    LineDiscounts,
    NetLinesTotal,
    FooterDiscounts,
    SubTotal,
    Vat1,
    Vat2,
    Vat3,
    VatBeforeWithholding,
    WithheldVat,
    DeclaredVat,
    GrandTotal,
};

// A total placed either at its fixed place (row and column set) or in the running block
// below the item lines (row 0, column set). A total whose column is 0, or whose pair holds no
// value, is not printed and takes no row.
//
// The layout's rate lines (each k of 1 to 3 whose VAT amount `AKdvk` or rate `AKOrk` it places)
// take the rates the document billed (billedVat) in order: a rate's VAT at its line's amount
// position, its rate at the line's rate position (footerNotes). A line left over prints nothing
// and takes no row. Rates beyond the lines go below the last: running rows of their own after
// it, or, at a fixed place, the rows under it (`belowRefusal`), where they print only if nothing
// else stands there.
struct FooterTotal
{
    FooterTotalItem item = FooterTotalItem::LinesTotal;
    enum class Form { Fixed, Running } form = Form::Fixed;
    QString value;    // the box as shown, trimmed
    double column = 0;
    double row = 0;   // fixed: the layout's row as stored; running: the running row
    double ruleRow = 0; // the running lines total: the row of its rule above it; else 0
    QString rateBox;  // VAT totals: the rate billed, as its box shows it (trimmed)
    // A further rate under the last fixed VAT position: the refusal of the print where it finds
    // no room there (placeBelow). Empty for a total at its own place.
    QString belowRefusal;
};

struct FooterBlock
{
    std::vector<FooterTotal> totals;
    // The last running row: starts at `HSat` + the number of items (a half to the even
    // neighbour) and every running total moves it down one row, the lines total two.
    int lastRow = 0;
};

FooterBlock footerTotals(const LayoutRow &layout, const Document &doc, PrintMedium medium, int itemLines);

// A rate the document billed and its VAT, as the window shows them.
struct BilledVat
{
    QString rate;
    QString vat;
};
// The rates the document billed: the rows whose VAT does not read 0, the five rate rows in the
// order of the company's rate slots, then the billed rates they no longer list (UnlistedVat).
// What the printers put at their VAT positions, so the rates printed add up to the VAT total.
std::vector<BilledVat> billedVat(const Document &doc);

// ---- Rates, words, notes and balances ------------------------------------------------------

// The footer's items that print left-aligned at their own place: the VAT rates billed (at the
// rate positions of the layout's rate lines, as footerTotals places their VAT; further ones
// below the last line's, with their belowRefusal), the three footer-discount rates, the
// document number, the amount in words, the layout's texts, the document's description
// (`wraps`), the two balances behind their labels and the term. In printing order; an item whose layout text holds no value is left out. The balances stand
// right-aligned in 10 characters on the text page, and after a blank in 15 on the page
// printer, longer ones whole; on the text page one of 10 characters or more stands a blank
// after its label, never touching it. The rates, the balances and the term are figures, the document
// number and the amount in words whole values, the layout's texts and the description texts.
std::vector<LayoutText> footerNotes(const LayoutRow &layout, const Document &doc, PrintMedium medium);

// The grand total in words; empty when there is none or it is too large to be written.
QString amountInWords(const Document &doc);

// The customer's balance before the document: a new document is not on the card yet, so the
// balance box as shown; a loaded one is, with its stored grand total, which is taken off.
QString balanceBefore(const Document &doc);
// The balance after the document: the balance before it plus the grand total on screen.
QString balanceAfter(const Document &doc);

// A text with blanks in front up to the width; a longer text is kept whole, never cut.
QString alignRight(const QString &text, int width);

// The refusal of a print whose layout puts `text` (trimmed) at `line` and `column` of the layout
// where the paper has no room for it; `why` says what room it lacks.
QString offPaperRefusal(const QString &text, const QString &line, const QString &column, const QString &why);

// ---- Texts below the layout's positions ----------------------------------------------------

// The layout's name as the designer shows it ("Fatura Dizaynı (Laser)"), by its code `FatSec`.
QString layoutTitle(const LayoutRow &layout);

// A text the layout gives no place of its own, placed on a row below one of its items (a
// further VAT rate under the last rate position, a note's next line under the note). A figure
// (a further rate) moves left to stand a blank before the item after it in its row's order (its
// own VAT, however far left a wide one begins), as the rates above it do. It prints only where it
// then stands clear of everything else the page holds and on the page; else the print is
// declined before it begins, with `refusal`.
struct BelowText
{
    RowItem kind = RowItem::Text;
    double x = 0;
    double y = 0;
    QString text;
    double place = 0; // as RowTexts::add orders it
    QString refusal;
};

// Adds each text below to the page where it stands clear of what the page holds (rows closer
// than `rowHeight` count as one), its row at most `lastRowY`; returns the refusal of the first
// that does not, adding nothing more, or an empty text.
QString placeBelow(RowTexts &page, const std::vector<BelowText> &below, double rowHeight, double lastRowY);

// The document's note or amount in words (`wraps`) at x, y of the page: on its row as far as the
// room its row leaves it (to the first item of its row after it, or the row's end:
// RowTexts::roomEnd), broken at blanks (the words between two number words), its next lines
// `rowHeight` apart as texts below it (`below`, with the item's refusal),
// which placeBelow places after the further rates: those find its first row taken, as its next
// lines find theirs.
void placeNote(RowTexts &page, std::vector<BelowText> &below, const LayoutRow &layout, const LayoutText &note,
               double x, double y, double rowHeight);

// The refusals of a print whose layout has no room: below its last VAT position for the further
// rates the document billed; below its note's place for the note's next lines.
QString vatRoomRefusal(const LayoutRow &layout, int billed, int positions, double row, double column);
QString noteRoomRefusal(const LayoutRow &layout, double row, double column);
QString wordsRoomRefusal(const LayoutRow &layout, double row, double column);

} // namespace melvork
