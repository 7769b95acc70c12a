#pragma once
// The salary movements of one person without windows: the running balances and totals of the
// person's movements (`hartoplam`), the save of a new movement or of a correction with its
// posting to the personnel card (`harkaydet`), and the deletion of a movement with the
// reversal of its amount on the card (`harsil`). Each writes in one transaction; the windows
// `pergir` and `pergirkay` call them and show what they report.
//
// An accrual ("M1" to "M4") moves the card's `brc`, a payment ("MO", "AO") its `alc`; the
// opening rows of a year-end carry-over move `brc` ("BD") or `alc` ("AD"). `bak` of the card
// is `brc` − `alc` after every change.
#include "core/genel.h"
#include "core/loadedrows.h"
#include "data/codes.h"

#include <QString>

#include <optional>

namespace melvork {

class Database;

// ---- Running balances and totals ---------------------------------------------------------

// Rewrites the running balance `bak` of every movement of the person (code trimmed and in
// capitals, compared through the one collation, so a row stored with the code in small letters
// is the person's too), by date and within a date by `ref`, in one transaction; gives the
// totals of the same rows. A row with a negative amount changes the totals but not the
// running balance. The debit total is the salary total (every `brc` of the person), the
// credit total the payment total (every `alc`); totalTexts (core/genel.h) gives the texts of
// the totals line and the balance line. Throws DbError.
MovementTotals hartoplam(Database &company, const QString &code);

// ---- Types -------------------------------------------------------------------------------

// The side a stored salary movement type moves: the six PersonnelMovementType codes, and the
// carried-over "BD" (debit) and "AD" (credit). Side::None for any other type.
Side salaryMovementSide(const QString &tip);

// A row the user may delete: its document number begins with "E".
bool isManualSalaryRow(const QString &eno);
// An opening row of a year-end carry-over ("BD", "AD").
bool isCarriedOverSalaryType(const QString &tip);
// A row the movement dialog corrects: a manual row that is not a carried-over one (the dialog
// knows only the six salary types, so a carried-over amount could not be taken back).
bool isCorrectableSalaryRow(const QString &eno, const QString &tip);

// ---- Saving a movement ---------------------------------------------------------------------

// The boxes of the movement dialog, in index order.
namespace salarybox {
inline constexpr int Type = 0;
inline constexpr int Date = 1;
inline constexpr int Number = 2;
inline constexpr int Description = 3;
inline constexpr int Amount = 4;
} // namespace salarybox

// What the movement dialog holds: the person's code (the movement list's code box) and the
// texts of the five boxes.
struct SalaryEntry
{
    QString code;
    QString type;        // "M1-Maaş" ...; the first two characters are the type
    QString date;        // dd.mm.yyyy
    QString number;      // the document number, stored after "E"
    QString description;
    QString amount;      // as typed or in display form
    LoadedRows loaded = {}; // a correction: the row as the dialog read it (core/movementrow.h)
};

struct SalarySaveResult
{
    bool saved = false;
    qint64 ref = 0;       // the movement written
    QString message;      // why nothing was written (style 16)
    int box = -1;         // the box at fault (salarybox), -1 when none
    int cardsMissing = 0; // a correction: whether the card of the row's stored person, when
                          // another than the entry's, was not found to take the row back
                          // (the save showed salaryCardMissingOnSave() and went on)
};

// The message of a save that lacks its type, date or amount.
QString salaryEntryIncompleteMessage();
// The message of a correction whose row is no longer in the file.
QString salaryRowGoneMessage();
// The message of a correction whose row is no longer what the dialog read: changed (or
// deleted and written anew under its `ref`) by another workstation since.
QString salaryRowChangedMessage();
// The message for a person's card that a posting did not find (style 0, without a title of
// its own, so the box shows the program's name), shown while the posting goes on.
QString salaryCardMissingOnSave();   // in a save
QString salaryCardMissingOnDelete(); // in a deletion

// Saves a new movement (correctedRef empty) or corrects the movement `correctedRef`, and moves
// the person's card, in one transaction:
//   - refused, writing nothing, when the type, the date (a valid dd.mm.yyyy) or the amount is
//     missing or 0, when the amount is past the largest the amount box takes or has a third
//     decimal or any other text the box refuses (its refusal, amountUnreadableMessage,
//     figureRefusal), when the description is past its field (textPastFieldRefusal), when the type is none of the six PersonnelMovementType codes, when a text
//     is too long for its field, when the corrected row is no longer in the file or no longer
//     what the dialog read (`entry.loaded`, compared inside the transaction), and when the
//     engine fails;
//   - a new movement gets the highest `ref` of the whole file + 1, `eno` "E" and the number,
//     the amount on its type's side and 0 on the other;
//   - a correction keeps its `ref`; the card of the row's person first loses the row's stored
//     amount on the side of its stored type, then the person's card gains the new amount on
//     the new type's side;
//   - refused inside the transaction, writing nothing, when the entry's code is no personnel
//     card (deleted since the list showed it), naming the code (cardMissingRefusal);
//   - a correction whose row's stored person has no card any more shows its message, is
//     counted in `cardsMissing` and goes on.
// `bak` of the movements is left to hartoplam.
SalarySaveResult harkaydet(Database &company, const SalaryEntry &entry, std::optional<qint64> correctedRef = {});

// ---- Deleting a movement -------------------------------------------------------------------

enum class SalaryDeleteOutcome {
    Deleted,   // the row is gone and its amount taken off its side of the card
    NotManual, // its document number does not begin with "E": refused, nothing changed
    Missing,   // no row with that `ref`: nothing changed
    Changed,   // not the row the list showed (changed or deleted elsewhere since, or a new row
               // under its freed `ref`): refused with salaryDeleteChangedMessage(), nothing changed
};
struct SalaryDeleteResult
{
    SalaryDeleteOutcome outcome = SalaryDeleteOutcome::Missing;
    bool cardMissing = false; // deleted, but the person's card was not found (and the
                              // deletion showed salaryCardMissingOnDelete())
};

// The texts around a deletion.
QString salaryDeleteQuestion();      // style 276
QString salaryDeleteNotManualMessage(); // style 16
QString salaryDeleteChangedMessage();   // style 16

// Deletes the movement `ref` with the reversal of its amount on its person's card (through the
// card postings, cardposting.h), by its type's side ("BD" and "AD" included; a row of any other type is deleted without a
// reversal), in one transaction, after comparing the row `shown`, as the list showed it
// (MovementListWindow::shownRow), with what is stored (nothing loaded compares nothing).
// Throws DbError (nothing is then changed).
SalaryDeleteResult harsil(Database &company, qint64 ref, const LoadedRows &shown);

} // namespace melvork
