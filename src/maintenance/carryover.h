#pragma once
// The year-end carry-over without windows: the account, personnel or stock cards of another
// company (the source, as a rule last year's) and the balances of their movements dated before
// 1 January of the working year, taken into the open company (the target). One transaction in
// the target, run alone on it (bulkguard.h); the source is only read (see OtherCompany). The
// window `senedevret` shows the messages of the outcome.
#include "data/decimalform.h"
#include "maintenance/devirtransfer.h"

#include <QString>

#include <vector>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

enum class CarryKind { Accounts, Personnel, Stock };

struct CarryOptions
{
    int workingYear = 0;        // the cut-off and the date of the opening rows: 1 January of it
    bool carryNegative = true;  // stock (`aktarsor`): issues above receipts carried as "CD" too
};

// The source movements of one carried card dated on or after the cut-off: the carry-over
// leaves them behind, and its closing message names them for the user to enter in the new
// year's company.
struct LeftBehind
{
    QString code;     // the source card's code
    qint64 count = 0; // movements
    CardSum debit;    // the sum of their `brc` (stock: quantity in)
    CardSum credit;   // the sum of their `alc` (stock: quantity out)
};

struct CarryResult : TransferResult
{
    // Done: the carried cards that have movements on or after the cut-off, in code order.
    std::vector<LeftBehind> left;
};

// For every source card, in code order: the card is created in the target when the target
// lacks that code (the copied fields, totals 0); the `brc` and `alc` of the card's source
// movements dated before the cut-off are summed (codes compared through the collation, so
// letter case is ignored; a movement without a date, and an empty amount, count nothing) as
// the cards add them: whole units of the decimals amounts and quantities are kept to (CardSum,
// kMoneyTotals, kQuantityTotals), so a card of 69,999,999,999,999.30 carries .30.
// Their difference becomes an opening row numbered after the highest `ref` of the target's
// movement file ("BD"/"AD" in `carihar` or `perhar`, "GD"/"CD" in `stokhar`, `eno` "E"), or,
// past the largest amount a movement's box takes, several consecutive rows within it that add
// up to it exactly (openingRowAmounts, cardposting.h), and is added to the target card's
// `brc` or `alc`, `bak` following, the totals kept to the same decimals. A difference that is zero as decimals writes nothing. The running balances of
// every account that got a row are rewritten. Nothing marks a run: a second run adds the
// balances again. The source movements dated on or after the cut-off are carried by nothing; a
// Done run names them per card (`left`, from one pass over the source movements with the sums
// carried).
// Every target card's totals are worked out before anything is written: a run that would carry
// one past its largest total (a second run of a large balance) is refused, writing nothing,
// with the card limit's message naming the card (cardTotalsOf, cardposting.h); the limit judges
// a card against the totals it had, so a balance that brings a card an earlier version left
// past the limit back towards it is carried.
// Outcomes: Done (`copied` = cards created), SourceEmpty, InUse, Failed (nothing written; the
// engine's error or the refusal in `error`).
CarryResult carryOver(Database &target, Database &source, CarryKind kind, const CarryOptions &options);

// What the closing message adds when movements were left behind: how many, dated from the
// cut-off of `workingYear` on, their sums per side (amounts, or quantities for stock) and the
// cards, each with its count and sums (at most kLeftBehindListed cards, then how many more);
// empty when nothing was left behind. The sums of the cards are added on whole units (CardSum),
// so the sums told are the exact sums of the cards'.
inline constexpr int kLeftBehindListed = 10;
QString leftBehindMessage(CarryKind kind, int workingYear, const std::vector<LeftBehind> &left);

// The three runs of the window by their names: account cards, personnel cards, stock cards
// (`aktarsor`: stock whose issues exceed its receipts carried too).
inline CarryResult caridevir(Database &target, Database &source, int workingYear)
{
    return carryOver(target, source, CarryKind::Accounts, CarryOptions{workingYear, true});
}
inline CarryResult personeldevir(Database &target, Database &source, int workingYear)
{
    return carryOver(target, source, CarryKind::Personnel, CarryOptions{workingYear, true});
}
inline CarryResult stokdevir(Database &target, Database &source, int workingYear, bool aktarsor)
{
    return carryOver(target, source, CarryKind::Stock, CarryOptions{workingYear, aktarsor});
}

} // namespace melvork::maintenance
