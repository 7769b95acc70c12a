#pragma once
// The cash box and bank account cards without windows: the texts of the list and the card by
// book, and writing a card's code, name and lock date (a new card starts with its totals 0).
#include "accounts/cardcode.h"
#include "data/codes.h"

#include <optional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cash {

// The card messages of a book; the card's own say "Kasa" in both books.
const CardMessages &boxCardMessages(const CashBookInfo &book);

// The largest name the book's card file holds (15 for a cash box, 50 for a bank account).
int boxNameSize(Database &company, const CashBookInfo &book);

// Writes a new card (`edited` empty) or the card opened for editing (loadCard, cardcode.h):
// code, name and lock date; a new card gets `gir` and `cik` 0, an edited card keeps the sums
// the postings keep. Refused with "Kasa Tanımlaması Yapılamadı." and the caption of the box to
// fill when the code or the name is empty or the lock date is not a valid date; after it, the
// reason when the card was deleted
// or changed elsewhere since it was opened (cardGoneRefusal, cardChangedRefusal) or the file
// refused the row.
CardSaveResult saveBoxCard(Database &company, const CashBookInfo &book, const std::optional<LoadedRow> &edited,
                           const QString &code, const QString &name, const QString &lockDate);

} // namespace melvork::cash
