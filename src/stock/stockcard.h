#pragma once
// Stock cards without windows: the boxes of the card and their fields, the code check, reading
// a card into box texts, saving the boxes, the VAT a new card starts with, and deleting a card
// that carries no quantities and no movements. The windows `stokkart` and `stokkayit` call
// these and show the messages.
#include "accounts/cardcode.h"
#include "data/value.h"
#include "data/tables.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace melvork {

class Database;

// The 30 boxes of the card, one per field, in box order: `kod`, `adi`, `brm`, `brm2`,
// `brm2crp`, `brm3`, `brm3crp`, `kdv`, `fiy`, `fiy2`, `fiy3`, `son`, `Akdv`, `Afiy`, `Afiy2`,
// `Afiy3`, `Ason`, `gr1`, `gr2`, `min`, `max`, `isk1`, `isk2`, `isk3`, `Barkod1`, `Barkod2`,
// `Barkod3`, `brc`, `alc`, `bak`.
const QStringList &stockBoxFields();
// The caption beside each box ("Stok Kodu " ...; empty for the two unit factors).
QString stockBoxLabel(int box);
namespace stockbox {
inline constexpr int Code = 0;
inline constexpr int Name = 1;
inline constexpr int Unit1 = 2;
inline constexpr int Factor2 = 4;
inline constexpr int Factor3 = 6;
inline constexpr int SalesVat = 7;
inline constexpr int SalesPrice1 = 8;
inline constexpr int SalesPrice3 = 10;
inline constexpr int LastSalesPrice = 11;
inline constexpr int PurchaseVat = 12;
inline constexpr int PurchasePrice1 = 13;
inline constexpr int PurchasePrice3 = 15;
inline constexpr int LastPurchasePrice = 16;
inline constexpr int Group1 = 17;
inline constexpr int Group2 = 18;
inline constexpr int MinQuantity = 19;
inline constexpr int MaxQuantity = 20;
inline constexpr int Discount1 = 21;
inline constexpr int Discount3 = 23;
inline constexpr int Barcode1 = 24;
inline constexpr int Barcode3 = 26;
inline constexpr int QuantityIn = 27;
inline constexpr int QuantityOut = 28;
inline constexpr int Balance = 29;
inline constexpr int Count = 30;
} // namespace stockbox

// The texts of the stock card and list windows.
const CardMessages &stockMessages();

// The text a box shows for a stored value: texts as stored; the unit factors, VAT and
// discount rates as their number; prices as amounts ("1,234.50", "0.00"); the minimum and
// maximum and the three quantities grouped by thousands ("1,500"); no value as an empty box.
QString stockBoxText(int box, const Value &value);
// A card as the boxes show it.
std::optional<QStringList> readStockCard(Database &company, qint64 row);

// The sales and purchase VAT a new card starts with: `kdv1` of the company's parameter row,
// nothing when the company has no row.
std::optional<int> defaultStockVat(Database &company);

// The notice after a card `code` was saved whose sales or purchase VAT rate has no VAT bucket
// among the company's five rates (vatRateHasBucket, companyparams.h): a document line of the
// stock at that rate would be refused. Empty when both rates have one, or the company has no
// parameter row. Throws DbError.
QString stockVatNotice(Database &company, const QString &code, int salesVat, int purchaseVat);

// Writes the boxes (writeCardRow, cardcode.h): a new card (`edited` empty; quantities and
// last prices 0) or the card opened for editing (loadCard; its quantities and last prices,
// which the postings keep, are kept). The code is stored trimmed in capitals; group codes and
// barcodes trimmed; names and units as they stand; numbers as the numbers their texts begin
// with (the thousands commas removed). On an edited card a number box is written only when it
// is in `changed` (the user changed its text), so opening and saving a card never rounds a
// stored price through its display. A VAT or discount rate outside 0 to 255, a card deleted
// or changed elsewhere since it was opened, or a row the file refuses (a code already used, a
// text too long) writes nothing and the reason comes back.
CardSaveResult saveStockCard(Database &company, const std::optional<LoadedRow> &edited, const QStringList &boxes,
                              const QSet<int> &changed = {});

// Deleting a card: deleteCard (cardcode.h) over `stokhar.skod`.

} // namespace melvork
