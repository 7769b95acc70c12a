#pragma once
// The VAT rates of the lines an earlier build stored without the rate they were billed at (their
// `kdv` Null): read back from the totals their header stores, never taken from the stock cards
// as they are today, so that the document loads, prints and saves again as it was billed.
#include "documents/document.h"
#include "documents/totals.h"

#include <array>
#include <vector>

namespace melvork {

enum class BilledRatesReading {
    Kept,      // every line has its rate; today's card rates give the stored totals, or would but
               // for a ± nudge of the save (no other reading gives them); or the lines' amounts
               // net of VAT are other than the stored ones: no rate would give them
    Read,      // one reading gives them: its lines are marked billed at it
    Ambiguous, // several readings give them alike: the lines keep their cards' rates, told so
    Unread,    // no reading tried gives them: the lines keep their cards' rates, told so
};

// For a document just loaded, before its totals are shown: `cards` are its lines' cards
// (lineCards), `stored` the totals its header stores, in cents, in the order of
// Document::StoredTotals. A reading gives each line without its rate (and with a card) one of
// the document's VAT rates; it is taken when the totals worked out with it (totalsAtRates) are
// every stored total to the cent. The readings are tried in three rounds, the first round with
// a reading that does so deciding: each line at its card's rate today; every such line at one
// rate; the lines of one stock at another rate, the others at their cards'. A round with one
// such reading marks the lines billed at it (setBilledRate); with several it is Ambiguous and
// nothing is marked. The third round is not tried where today's rates give the stored totals but
// for a ± nudge of the save (Kept), and stops as Unread past a thousand runs of the totals.
BilledRatesReading readBilledRates(Document &doc, const std::vector<LineCard> &cards,
                                   const std::array<qint64, 7> &stored);

// Whether the document has a line without its billed rate that has a stock card.
bool hasLinesWithoutBilledRate(const Document &doc, const std::vector<LineCard> &cards);

// The word for a stored document whose lines have no billed rate that its stored totals do not
// tell (Document::BilledRatesUnread) and that shows other totals than it stores: what it stores
// and what the cards give now, that its paper prints nothing, and that a save bills it anew at
// the cards' rates, which F3 asks before it does (billedRatesUnreadQuestion).
QString billedRatesUnreadText(const Document &doc);
// F3's question before such a save, naming the stored and the new grand total.
QString billedRatesUnreadQuestion(const Document &doc);

} // namespace melvork
