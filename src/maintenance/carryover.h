#pragma once
// The year-end carry-over without windows: the account, personnel or stock cards of another
// company (the source, as a rule last year's) and the balances of their movements dated before
// 1 January of the working year, taken into the open company (the target). One transaction in
// the target, run alone on it (bulkguard.h); the source is only read (see OtherCompany). The
// window `senedevret` shows the messages of the outcome.
#include "maintenance/devirtransfer.h"

#include <QString>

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

// For every source card, in code order: the card is created in the target when the target
// lacks that code (the copied fields, totals 0); the `brc` and `alc` of the card's source
// movements dated before the cut-off are summed (codes compared through the collation, so
// letter case is ignored; a movement without a date, and an empty amount, count nothing); the
// difference, rounded to cents, becomes one opening row numbered after the highest `ref` of the
// target's movement file ("BD"/"AD" in `carihar` or `perhar`, "GD"/"CD" in `stokhar`, `eno`
// "E") and is added to the target card's `brc` or `alc`, `bak` following. A zero difference
// writes nothing. The running balances of every account that got a row are rewritten.
// Nothing marks a run: a second run adds the balances again.
// Outcomes: Done (`copied` = cards created), SourceEmpty, InUse, Failed (nothing written).
TransferResult carryOver(Database &target, Database &source, CarryKind kind, const CarryOptions &options);

// The three runs of the window by their names: account cards, personnel cards, stock cards
// (`aktarsor`: stock whose issues exceed its receipts carried too).
inline TransferResult caridevir(Database &target, Database &source, int workingYear)
{
    return carryOver(target, source, CarryKind::Accounts, CarryOptions{workingYear, true});
}
inline TransferResult personeldevir(Database &target, Database &source, int workingYear)
{
    return carryOver(target, source, CarryKind::Personnel, CarryOptions{workingYear, true});
}
inline TransferResult stokdevir(Database &target, Database &source, int workingYear, bool aktarsor)
{
    return carryOver(target, source, CarryKind::Stock, CarryOptions{workingYear, aktarsor});
}

} // namespace melvork::maintenance
