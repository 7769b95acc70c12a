#pragma once
// The end of a cheque's way, one cheque at a time (`cekdur`): a cheque at the bank collected
// through clearing ("B" -> "T", the bank debited with one "CT" row "Tahsil Çek"), or a cheque
// recorded as bounced ("P", "C" or "B" -> "K", the giver debited and, for a cheque passed to an
// account, that account credited, with "KC" rows "Karş.Çek" of one description). The lookup
// takes the cheque picked in the list, or the one cheque of a typed number the mode accepts
// (several such are left to the user) and tells whether the mode accepts it; each posting
// reads that cheque again by its row and is one transaction.
#include "cheques/bordro.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

enum class ClearingMode { Collection = 1, Bounced = 2 };

// A cheque as the window shows it, read from `cekhar`.
struct ShownCheque
{
    qint64 ref = 0;
    QString number; // `cekn`
    QString dur;
    QString asl, cir, bnk;
    QString due;        // `vad` as date text
    double amount = 0;  // `tut`
    QString ckod, ckod1;
    QString tar, tar1;  // as date texts, empty when Null
    QString bno, bno1;
    LoadedRows loaded;  // the cheque row as the lookup read it
};

struct ChequeLookup
{
    std::optional<ShownCheque> cheque; // the cheque meant; nothing when none is (or several are)
    bool accepted = false;
    QString refusal; // the message of a cheque the mode refuses; empty for "X" (refused silently)
    bool several = false; // several cheques of the number the mode accepts: the user chooses
};

// The lookup of `number` (trimmed) for the mode: the cheque `picked` in the list (its `ref`)
// while it carries the number; else the one cheque of the number the mode accepts, or, when
// the mode accepts none of them, the first whose state has a refusal. The digest of the
// cheque's row is taken before its values are read. Throws DbError.
ChequeLookup lookupClearingCheque(Database &company, ClearingMode mode, const QString &number,
                                  std::optional<qint64> picked = std::nullopt);

// The message of a number no cheque has.
QString chequeNotFoundMessage(ClearingMode mode);
// The state text of `cekhar.dur` ("Portföyde" ...); empty for "X" and unknown codes.
QString chequeStateText(const QString &dur);
// The amount as the window shows it: grouped by thousands, decimals as they come (1,234.5).
QString clearingAmountText(double amount);
// The description proposed for a cheque, and the `ack` of its movement rows.
QString clearingDescription(ClearingMode mode, const QString &number);
// The message of an empty input box at F3.
QString clearingIncompleteMessage();
// The confirmation asked before the posting, and its style.
QString clearingQuestion(ClearingMode mode, const QString &number);
int clearingQuestionStyle(ClearingMode mode);
// The notice of a missing account card during a posting (the posting asks for its cards first).
QString clearingCardMissingMessage();
// The refusal of a posting whose cheque is gone or was changed elsewhere since the lookup.
QString clearingChequeChangedMessage(const QString &number);

// Posts the accepted cheque on the date `date` (a date text of 10 characters): the collection
// or the bounced cheque, by the mode. The cheque's row is compared with what the lookup read:
// one that is gone or changed in any field since (another state, another bordro ...) is
// refused, writing nothing; a date that is not valid is refused; an account it would move that
// is no card (deleted since the lookup) is refused naming its code (cardMissingRefusal),
// writing nothing.
PostingOutcome postClearing(Database &company, ClearingMode mode, const ShownCheque &accepted, const QString &date,
                            MessageService &service = messages());

} // namespace melvork::cheques
