#pragma once
// The transfers from another company without windows: account or stock cards with their
// opening balances, and the open promissory notes. Each runs as one transaction in the target
// (the open company) and only reads the source (see OtherCompany). The window `devir` shows
// the messages of the outcome.
#include <QString>
#include <QStringList>

#include <functional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

enum class TransferKind { Accounts, Stock };

struct TransferOptions
{
    bool carryBalances = true; // `bosmu`: the net balance onto the new card, with an opening row
    bool includeZero = true;   // `aktarsor`: cards whose `bak` is 0 (as decimals) are copied too
    int openingYear = 0;       // the opening rows are dated 1 January of this year
};

struct TransferResult
{
    enum class Outcome {
        Done,           // copied (possibly nothing: every card left out)
        SourceEmpty,    // the source has no card of the kind (notes: not used)
        TargetNotEmpty, // the target has cards (notes: any note) already
        InUse,          // another program has the target company open
        Failed,         // an engine error; nothing was written
    };
    Outcome outcome = Outcome::Failed;
    int copied = 0;
    QString error; // Failed: the reason
};

// Copies the cards of `source` into the empty card file of `target`: the fields of the card
// but the totals (stock cards without barcodes), in code order. With carryBalances each card
// gets its net balance (`brc` − `alc`) on its side, and an opening row ("BD"/"AD" in
// `carihar`, "GD"/"CD" in `stokhar`, `eno` "E") records it, numbered after the highest `ref`
// of the file (a balance past the largest amount a movement's box takes: several consecutive
// rows within it that add up to it, openingRowAmounts); the balances of the accounts that got a row are recomputed. Totals are judged
// and worked out as decimals (kMoneyDecimals, kQuantityDecimals): a card whose `bak` is zero
// as decimals has a zero balance, and one whose `brc` and `alc` are equal as decimals gets no
// opening row. An empty total reads as 0. Each transfer runs alone on the target (runAlone,
// bulkguard.h).
TransferResult transferCards(Database &target, Database &source, TransferKind kind,
                             const TransferOptions &options);

// The fields a transfer or carry-over copies from the source card as they stand: every field
// but the totals (and, for stock, the barcodes), in the card's order.
const QStringList &transferCopiedFields(TransferKind kind);
// The text fields a new card of a transfer or carry-over gets as the empty text rather than no
// value: a new stock card's three barcodes, which the automatic barcode run fills where it
// finds them empty. None for an account card.
const QStringList &transferEmptiedFields(TransferKind kind);

// Runs `body` alone on the target (runAlone, bulkguard.h): InUse while another program has the
// target company open, rolled back and Failed (with the reason) on an engine error.
TransferResult runTransferAlone(Database &target, const std::function<TransferResult()> &body);

// Copies the open notes (`drm` "1") of `source` into the empty note file of `target`, in
// `ref` order, numbered 1, 2, ... without gaps.
TransferResult transferNotes(Database &target, Database &source);

} // namespace melvork::maintenance
