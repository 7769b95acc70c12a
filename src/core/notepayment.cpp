/*
 * Rounds note amounts to kNoteDecimals, through the decimal helpers in C++ and through rounded
 * fields in queries.
 */
#include "core/notepayment.h"

#include "data/decimalform.h"

namespace melvork {

double notePaid(double paid)
{
    return cardTotal(paid, kNoteDecimals);
}

double notePaidAfter(double paid, double change)
{
    // cardBalance subtracts its second argument, so the change goes in negated: 10.00 paid and
    // 2.50 collected give 12.50.
    return cardBalance(paid, -change, kNoteDecimals);
}

bool notePaidAnything(double paid)
{
    return compareTotals(paid, 0, kNoteDecimals) != 0;
}

bool notePaidInPart(double amount, double paid)
{
    return compareTotals(paid, 0, kNoteDecimals) > 0 && compareTotals(paid, amount, kNoteDecimals) < 0;
}

Cond notePaidInPartCondition()
{
    const F paid = F("odenen").rounded(kNoteDecimals);
    return paid > 0.0 && paid < F("tut").rounded(kNoteDecimals);
}

double owedOnNote(double amount, double paid)
{
    return cardBalance(amount, paid, kNoteDecimals);
}

} // namespace melvork
