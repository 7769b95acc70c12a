#pragma once
// The text page of a sales invoice or sales waybill (`dosfatura`): the page of 136-character
// lines, as many as the layout's page length `FBuy`, filled by the text layout "FD" or "ID"
// (header `dosbaslik`, the item lines, the footer `dostoplam`), written to
// <ParamFolder>/rapor.prn and handed to the text printer (`dosyazdir`).
//
// Every value is placed by one rule: line and column are the layout's numbers rounded (a half
// to the even neighbour); a value whose line or first column is off the page is left out.
// Left-aligned values begin at their column; right-aligned ones (prices, amounts, totals) end
// on the column before it, and an amount wider than the room to its left still prints whole,
// from column 1. The page's values are then set apart line by line as the page printer sets
// its rows apart (RowTexts): codes, numbers, dates and figures print whole, a name or note is
// cut a blank before the next value, and no value writes over another's characters.
#include "documents/printrules.h"
#include "platform/textpage.h"

#include <QTime>

namespace melvork {

class Database;

struct TextInvoice
{
    TextPage page;
    int pageLength = 0;   // `FBuy`: the lines written
    bool condensed = false; // `FName` "Dar"
    int itemLines = 0;
    std::optional<int> lastVatRate; // of the last printed line that has a stock card
    std::vector<PlacedText> placed;  // the values as placed: line (y), first column (x), text
    // Texts the layout puts where the page has no room for them (right of its last column, or
    // below its last line), as given: such a page is declined, never printed without them.
    std::vector<PlacedText> offPage;
    // Further VAT rates or a note's next lines the layout has no room for below their place:
    // the refusal of the print, which is declined, never printed without them.
    QString declined;
};

// The header block: the customer, the dates, the waybills taken over and the time of printing.
void dosbaslik(TextPage &page, const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
               const QTime &now);
// The item lines, item n on line `HSat` + n; returns the number of items placed.
int dosSatirlar(TextPage &page, const LayoutRow &layout, const std::vector<PrintLine> &lines);
// The footer: the totals (fixed, or floating below the item lines with their labels), the
// rates, the document number, the amount in words, the notes with the balances and the term.
// The VAT positions take the rates billed, further ones below the last; the note goes on below
// its line where the line has no room for it up to column 136. Where the lines below are taken
// (or off the page) it writes nothing and gives the refusal; else an empty text.
QString dostoplam(TextPage &page, const LayoutRow &layout, const Document &doc, int currentLine);

// The whole page of the document on screen by the layout row. Throws DbError.
TextInvoice buildTextInvoice(Database &company, const Document &doc, const LayoutRow &layout, const QTime &now);
// The bytes of rapor.prn: lines 1 to the page length with the Turkish capitals
// made plain; condensed pitch switched on before line 1 and off at the end of the last line.
QByteArray textInvoiceBytes(const TextInvoice &invoice);
// Writes rapor.prn into the parameter folder and hands it to the text printer.
PrintResult dosyazdir(const TextInvoice &invoice, const QString &paramFolder);

// Builds the page of the document on screen by its text layout and prints it. Leaves the
// last printed line's VAT rate in LineVatRate and the grid on column 0. The time of printing
// is `now`, or the clock's when it is not a valid time. Throws DbError.
PrintResult dosfatura(Database &company, Document &doc, const QString &paramFolder, const QTime &now = QTime());

} // namespace melvork
