#pragma once
// A promissory note's paid amount (`takhar.odenen`), kept and decided in whole cents like the
// notes' amounts: a collection adds the cents it takes, a deleted collection takes them back,
// so a note whose collections were all deleted is paid exactly 0. A paid amount stored with a
// binary remainder by an earlier version (-3.47e-18 where 0 was meant) decides as its cents.
#include "data/query.h"

namespace melvork {

// Notes are written, paid and decided in whole cents.
inline constexpr int kNoteDecimals = 2;

// The paid amount as a note stores it: rounded to the cent.
double notePaid(double paid);
// The paid amount after `change` (a collection; negative, one taken back), as the note stores it.
double notePaidAfter(double paid, double change);
// Whether anything is paid on the note: its paid amount is not 0 in cents.
bool notePaidAnything(double paid);
// Paid in part: in cents, more than 0 and less than the note's amount.
bool notePaidInPart(double amount, double paid);
// The same as a condition on the notes' `odenen` and `tut`, for a query.
Cond notePaidInPartCondition();
// What is still owed on the note: amount - paid, in cents.
double owedOnNote(double amount, double paid);

} // namespace melvork
