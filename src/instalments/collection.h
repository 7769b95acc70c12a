#pragma once
// Collecting a customer's promissory notes (`senett`, "Taksit Tahsilat") as plain code: the
// customer's open notes in due-date order with their totals (`senetlistele`), and the posting
// of a collected amount over them, oldest first (`tahsilatyaz`): each note touched gets its
// paid amount and state, one "T" movement on the customer's account and the credit on the
// card, all in one transaction with the account's running balances.
#include "core/loadedrows.h"
#include "instalments/instalmentposting.h"

#include <QStringList>

#include <vector>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

struct OpenNote
{
    QString senn;
    double vad = 0; // day serial; 0 when the note has no due date
    double tut = 0;
    double odenen = 0;
    // The note as the list showed it (number, customer, state, due date, amount, paid): the
    // collection refuses a note that another workstation changed or deleted since.
    LoadedRows listed;
};

// The five cells of a note's grid row: number, due date, amount, paid so far, remaining.
QStringList collectionRow(const OpenNote &note);

struct CollectionList
{
    QString customer; // the code the notes were listed for, as cards store it
    std::vector<OpenNote> notes;
    double total = 0; // the sum of `tut`, summed in whole cents
    double paid = 0;  // the sum of `odenen`, summed in whole cents
    // The three totals under the grid, in display form.
    QString totalText() const;
    QString paidText() const;
    QString remainingText() const;
};

// `senetlistele`: the customer's open notes (state "1"), by due date, from one query.
CollectionList senetlistele(Database &company, const QString &customer);

// `tahsilatyaz`: `amountText` (already in display form) collected on the listed notes, dated
// `dateText`. Incomplete: a box is empty. Refused: the amount is no amount the boxes take
// (readAmountBox: past the largest amount, say), 0 or more than the listed remaining total
// (the window empties the amount box). Failed: a listed note is gone or no
// longer as listed, the customer's card is gone (refused naming its code: cardMissingRefusal),
// or the database refused a write; nothing is written and the window lists the notes again.
PostingOutcome tahsilatyaz(Database &company, const CollectionList &list, const QString &dateText,
                           const QString &amountText, MessageService &service = messages());

// The message of a listed note that another workstation changed or deleted since it was listed.
QString noteChangedMessage(const QString &senn);

} // namespace melvork::instalments
