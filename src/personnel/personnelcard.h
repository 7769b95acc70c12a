#pragma once
// Personnel cards without windows: the boxes of the card and their fields, the texts of the
// personnel list and card, reading a card into box texts and saving the boxes. The code check,
// the code proposal and the deletion are those of every card table (accounts/cardcode.h) on
// `personel`, with its movements in `perhar`. The windows `perkart` and `perkayit` call these
// and show the messages.
#include "accounts/cardcode.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace melvork {

class Database;

// The 19 boxes of the card, in box order: `kod`, `adi`, `not1`, `adr1`, `adr2`, `ilc`, `il`,
// `ikod`, `pkod`, `vda`, `vno`, `not2`, `not3`, `tel`, `cep`, `epos` (the 16 entry boxes), then
// the totals `brc`, `alc`, `bak`, which only show.
const QStringList &personnelBoxFields();
namespace personnelbox {
inline constexpr int Code = 0;
inline constexpr int Name = 1;
inline constexpr int LastEntry = 15;
inline constexpr int Salary = 16;
inline constexpr int Paid = 17;
inline constexpr int Balance = 18;
inline constexpr int Count = 19;
} // namespace personnelbox

// The texts of the personnel list and card windows.
const CardMessages &personnelMessages();

// A card as the boxes show it: texts as stored, the totals grouped with two or three decimals
// (".00" for zero, "-250.00"), no value as an empty box. Nothing when the row is gone.
std::optional<QStringList> readPersonnelCard(Database &company, qint64 row);

// Writes the entry boxes (writeCardRow, cardcode.h): a new card (`edited` empty; totals 0) or
// the card opened for editing (loadCard; its totals are kept, whatever the total boxes hold).
// The code is stored trimmed in capitals, the other texts as typed. A card deleted or changed
// elsewhere since it was opened, or a row the file refuses (a code already used, a text too
// long), is not written and the reason comes back; an empty code writes nothing and says
// nothing.
CardSaveResult savePersonnelCard(Database &company, const std::optional<LoadedRow> &edited, const QStringList &boxes);

// Deleting a card: deleteCard (cardcode.h) over `perhar.ckod`.

} // namespace melvork
