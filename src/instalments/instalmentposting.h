#pragma once
// Saving and cancelling an instalment or cash sale. Each asks its questions first and then
// writes in one transaction: the note set and notes (`takbor`, `takhar`), the header
// (`taksat`), the lines (`taksathar`), the customer's card and its movements "S" and "P"
// (`cari`, `carihar`, with the running balances of every account touched), and the stock cards
// with their movements "S" (`stok`, `stokhar`). A failing write rolls all of it back.
#include "core/postingoutcome.h"
#include "instalments/instalmentsale.h"
#include "platform/messages.h"

#include <QString>

namespace melvork {
class CardPosting;
class Database;
class DbError;
} // namespace melvork

namespace melvork::instalments {

// `tahsilvarmi`: whether a note of the sale is collected (paid in full, or `odenen` not 0 in
// cents).
bool tahsilvarmi(Database &company, const QString &saleNumber);

// `satiskaydet` (F3). On Done the sale's StoredTotal is the total written. A discount or down
// payment the money box would not take (figureRefusal: no one amount, a third decimal, a "-"),
// a line's quantity that is no whole number of pieces or price past the cents, each with its
// box's word, and a
// customer or a line's stock that is no card, before the questions and again inside the
// transaction, writing nothing. A re-save is refused,
// writing nothing, when the sale's header, notes or lines are no longer stored as the window
// loaded them (another workstation saved, cancelled or collected on it, or corrected its
// notes). It takes the stored sale's movements "S" and "P" back from their own accounts, as
// they are stored inside the transaction, not the amounts loaded into the window.
PostingOutcome satiskaydet(Database &company, InstalmentSale &sale, MessageService &service = messages());

// `satisiptal` (F6): the sale loaded under the number shown, with all its effects; every
// collection movement of each of its notes, paid in full or in part, is taken back, so the
// customer keeps nothing of the sale. Refused like a re-save when the sale changed elsewhere
// since the load.
PostingOutcome satisiptal(Database &company, const InstalmentSale &sale, MessageService &service = messages());

// Inside a posting: every note of the sale deleted, every collection movement of each note
// (whatever its state and count) taken back from its account card, then the note set
// (`senetsil`).
void senetsil(Database &company, CardPosting &posting, const QString &saleNumber);

// True when the save refuses the sale's number: a new sale takes a number of digits only,
// however it came into the box; a sale loaded under its number keeps it.
bool newSaleNumberNotDigits(const InstalmentSale &sale);

// The texts of the window's messages.
QString saleNumberNotDigitsMessage(); // a new sale number with anything but digits
QString saleLinesFullMessage();       // a line past the grid's last row
QString stockMissingMessage();
QString customerMissingMessage();
// A customer code that is no account card, as the customer box refuses it (the save names the
// code: cardMissingRefusal).
QString customerNotFoundMessage();
// A line whose stock code (blanks included) is no stock card, naming its row (from 0) and code.
QString lineStockNotFoundMessage(int row, const QString &code);
QString quantityEmptyMessage();
QString priceEmptyMessage();
// A row begun past its stock code: the line starts with the code.
QString lineWithoutStockMessage();
QString tooManyInstalmentsMessage();
// The refusal of an instalment plan whose base (grand total less down payment) is less than a
// cent a note, naming the count box and the most notes the base allows.
QString notesBelowACentMessage(double base);
// Whether the sale on screen is refused so: the count box is the one to correct.
bool notesBelowACent(const InstalmentSale &sale);

} // namespace melvork::instalments
