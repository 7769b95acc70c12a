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

// Writes a new card (editRow empty) or the card `editRow`: code, name and lock date; a new
// card gets `gir` and `cik` 0. Refused with "Kasa Tanımlaması Yapılamadı." when the code or
// the name is empty or the lock date is not a valid date.
CardSaveResult saveBoxCard(Database &company, const CashBookInfo &book, std::optional<qint64> editRow,
                           const QString &code, const QString &name, const QString &lockDate);

} // namespace melvork::cash
