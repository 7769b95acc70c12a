#pragma once
// Late-payment interest (`faiz`, "Gecikme Faizi") as plain code: every open note due before
// the base date is charged a flat percentage of what is still owed on it (its amount less what
// was paid), as a debit on its customer's card and one "F" movement dated on the base date,
// all in one transaction with the running balances of every account charged.
#include "instalments/instalmentposting.h"

#include <QDate>

#include <optional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

// The rate a box holds: a whole number from 0 to 99 (a leading zero read away); else nothing.
std::optional<int> interestRate(const QString &text);

// The confirmation of a run at `rate`.
QString interestQuestion(int rate);

// The interest of one note: what is owed × rate / 100, rounded to 2 decimals (stored as the
// cents it shows).
double noteInterest(double owed, int rate);

struct InterestRun
{
    PostingOutcome outcome = PostingOutcome::Done;
    qint64 count = 0; // notes charged
};

// `faizuygula`: charges the notes and shows the count message (Done); a note whose customer
// has no account card refuses the whole run naming the code (cardMissingRefusal, Refused), and
// the engine's error is shown (Failed), nothing written either way.
InterestRun faizuygula(Database &company, int rate, const QDate &base, MessageService &service = messages());

} // namespace melvork::instalments
