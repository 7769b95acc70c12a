#include "core/notepayment.h"

#include "data/decimalform.h"

namespace melvork {

double notePaid(double paid)
{
    return cardTotal(paid, kNoteDecimals);
}

double notePaidAfter(double paid, double change)
{
    return fromUnits(wholeUnits(paid, kNoteDecimals) + wholeUnits(change, kNoteDecimals), kNoteDecimals);
}

bool notePaidAnything(double paid)
{
    return wholeUnits(paid, kNoteDecimals) != 0;
}

bool notePaidInPart(double amount, double paid)
{
    const qint64 cents = wholeUnits(paid, kNoteDecimals);
    return cents > 0 && cents < wholeUnits(amount, kNoteDecimals);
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
