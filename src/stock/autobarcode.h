#pragma once
// The automatic barcode assignment without its window: every stock card whose chosen barcode
// field holds the empty text gets the EAN-13 number made from the digits of its own code.
#include "data/tables.h"

#include <QString>

namespace melvork {

class Database;

// The field of barcode 1, 2 or 3 ("Barkod1" ...).
QString barcodeField(int which);

// The EAN-13 number a stock code gives: the digits of the trimmed code in order (others
// passed over), the rightmost 12 of them when there are more, filled up with "0" on the right
// to 12, followed by the check digit. ST-0042 gives 0042000000000. Empty for a code without a
// digit.
QString barcodeForCode(const QString &code);

// Fills the field `barcodeField(which)` of every card, in the file's stored order, whose field
// holds the empty text (no value at all, and a text of blanks, count as a barcode); a card
// whose code holds no digit is passed over. All in one transaction. Returns the number of
// cards written; throws DbError, having written nothing, when the file refuses a write.
int assignBarcodes(Database &company, int which);

// The question before the run (style 276) and the count after it (style 0).
QString barcodeAssignQuestion();
QString barcodeAssignedMessage(int count);

} // namespace melvork
