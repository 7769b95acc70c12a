#pragma once
// The order detail page (`siparisyaz`): the order on screen on fixed rows of the page printer,
// without a layout: a title with the page number, the order's number, the customer, the order
// and delivery dates, the three order notes and one line per filled grid row (code, name,
// quantity). A note longer than its line goes on at a blank on the next row, and lines past the
// page's foot go on on a further page, which begins with the same heading (title and page
// number, number, customer, dates), so that a loose sheet tells its order; every text prints
// whole on the paper. One copy, in "Courier New Tur" 9 points, so no font of an earlier print
// carries over.
#include "documents/document.h"
#include "platform/printsurface.h"

#include <QDate>

namespace melvork {

// The delivery date: the order date plus the term in days (an empty term counts 0); nothing
// when the date box holds no valid date.
QDate orderDeliveryDate(const Document &doc);

// Prints the page as one document; a printer that fails ends it with its message.
PrintResult siparisyaz(const Document &doc, PrintSurface &surface);

} // namespace melvork
