#pragma once
// A sales invoice or sales waybill on the page printer (`faturayaz`), by the layout "FL" or
// "IL": one print document per copy (`FatBas`), each of the header (`faturabaslik`), one item
// per filled grid row and the footer (`faturaalt`), in the layout's font `FName` at `FBuy`
// points.
//
// Positions: X = column × 100 and Y = row × 220 twips from the printable area's origin, the
// layout's numbers used unrounded. Left-aligned texts begin at X, right-aligned ones end at it
// (X less the text's printed width), a centred one is shifted by half its width. Each copy's
// texts are set apart row by row before they print (RowTexts): codes, numbers, dates and
// figures print whole, a name or note is cut a blank before the next item, so that no user
// layout prints one item over another.
#include "documents/printrules.h"
#include "parameters/printlayout.h"
#include "platform/printsurface.h"

#include <QTime>

namespace melvork {

class Database;

inline constexpr double kColumnTwips = kLayoutColumnTwips;
inline constexpr double kRowTwips = kLayoutRowTwips;

// The parts of a copy, each set apart on its own rows (a copy sets its three parts apart
// together). The header: the customer block, the dates, the waybills taken over and the time of printing.
void faturabaslik(PrintSurface &surface, const LayoutRow &layout, const CustomerDetails &customer,
                  const Document &doc, const QTime &now);
// The item lines, item n on row `HSat` + n − 1.
void faturaSatirlar(PrintSurface &surface, const LayoutRow &layout, const std::vector<PrintLine> &lines);
// The footer: the totals (fixed, or running below the items with their labels), the rates,
// the document number, the amount in words, the layout's texts, the balances and the term. The
// VAT positions take the rates billed, further ones below the last; the note goes on below its
// row where the row has no room for it. Where the rows below are taken (or off the sheet) it
// prints nothing and gives the refusal; else an empty text.
QString faturaalt(PrintSurface &surface, const LayoutRow &layout, const Document &doc, int itemLines);

// Prints the document on screen `doc.PrintCopies` times through its page-printer layout, each
// copy a document of its own; no copies print nothing. Leaves the last printed line's VAT rate
// in LineVatRate and the grid on column 0. A copy with an item that does not stand whole on
// the printable area of the sheet (a row below the page, a text past its edge), or with further
// VAT rates or a note's next lines where the layout has no room below them, is declined before
// it begins, with a message naming the item or the layout; nothing is dropped silently. A printer that
// fails ends the print with its message. The time of printing is `now`, or, when it is not a
// valid time, the clock's, read again for each copy. Throws DbError.
PrintResult faturayaz(Database &company, Document &doc, PrintSurface &surface, const QTime &now = QTime());

} // namespace melvork
