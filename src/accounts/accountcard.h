#pragma once
// Account cards without windows: the boxes of the card and their fields, the code check,
// reading a card into box texts, saving the boxes, and deleting a card that carries no totals
// and no movements. The windows `carikart` and `carikayit` call these and show the messages.
#include "accounts/cardcode.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace melvork {

class Database;

// The 28 boxes of the card, one per field but `drm`, in box order: `kod`, `adi`, `unv`,
// `adr1`, `adr2`, `ilc`, `il`, `ikod`, `pkod`, `vda`, `vno`, `yet`, `tel`, `fax`, `cep`, `epos`,
// `site`, `isk1`, `isk2`, `isk3`, `gun`, `gr1`, `gr2`, `fiyT`, `risk`, `brc`, `alc`, `bak`.
const QStringList &accountBoxFields();
namespace accountbox {
inline constexpr int Code = 0;
inline constexpr int Discount1 = 17;
inline constexpr int DueDays = 20;
inline constexpr int Group1 = 21;
inline constexpr int Group2 = 22;
inline constexpr int PriceType = 23;
inline constexpr int Risk = 24;
inline constexpr int Debit = 25;
inline constexpr int Credit = 26;
inline constexpr int Balance = 27;
inline constexpr int Count = 28;
} // namespace accountbox

// The texts of the card's boxes and its kind (`drm`: "1" to "4", or anything else for none).
struct AccountCardTexts
{
    QStringList boxes; // accountbox::Count texts
    QString kind;
};

// The texts of the account card and list windows.
const CardMessages &accountMessages();

// A card as the boxes show it: texts as stored, discounts as numbers, the risk limit and the
// totals grouped with two or three decimals (".00" for zero), no value as an empty box.
std::optional<AccountCardTexts> readAccountCard(Database &company, qint64 row);

// Writes the boxes (writeCardRow, cardcode.h): a new card (`edited` empty; totals 0) or the
// card opened for editing (loadCard; its totals are kept). The code is stored trimmed in
// capitals; names and addresses as they stand; discounts and due days as the numbers their
// texts begin with; the risk limit as an amount; no kind ticked gives "2" (customer). A card
// deleted or changed elsewhere since it was opened, or a row the file refuses (a code already
// used, a discount out of 0 to 255, a text too long), is not written and the reason comes back.
CardSaveResult saveAccountCard(Database &company, const std::optional<LoadedRow> &edited, const AccountCardTexts &card);

// Deleting a card: deleteCard (cardcode.h) over `carihar.ckod`.

// The account's name (the code trimmed, sought through the collation), or nothing when it has
// no card.
std::optional<QString> accountName(Database &company, const QString &code);
// The code as the card stores it, the name and the kind (`drm`) of the account card of a code;
// nothing for an empty or unknown code.
struct AccountNameAndKind
{
    QString code, name, kind;
};
std::optional<AccountNameAndKind> accountNameAndKind(Database &company, const QString &code);

struct AccountCard
{
    QString code, name;
};
// The first and the last account card by code; nothing when there is none.
std::optional<std::pair<AccountCard, AccountCard>> firstAndLastAccount(Database &company);

} // namespace melvork
