#pragma once
// The account movements of one account as plain code: the save of a manual movement (new or
// corrected) and the deletion of a movement with what it did to the account cards,
// promissory notes and cheques. The windows `hargir` and `hargirkay` only
// gather the boxes and show the answers; tests call these without widgets.
//
// Every write is one Transaction on the company database through CardPosting, which also
// recomputes the running balances of every account it touched before the commit. A new or
// corrected movement for a code that is no account card is refused; in a deletion, a card,
// note or cheque that is missing gets its notice (titled with the program's name) and the
// deletion goes on.
#include "core/genel.h"
#include "core/loadedrows.h"
#include "data/codes.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace melvork {

class Database;

// ---- The manual movement -------------------------------------------------------------------

// The six boxes of the row dialog as typed, and the listed account.
struct ManualEntry
{
    QString project;
    QString type;        // "TH-Tahsilat": only the first two characters count
    QString date;        // "05.01.2015"
    QString number;      // without the "E"
    QString description;
    QString amount;      // "1,000" or "1000.5"
    QString account;     // the list's code box
    std::optional<qint64> ref; // a correction: the `ref` of the row it rewrites
    LoadedRows loaded = {}; // a correction: that row as the dialog read it (core/movementrow.h)
};

struct AccountSaveResult
{
    bool saved = false;
    QString refusal;       // the message of a refused entry (style 16, the message title)
    QString amountText;    // the amount box after the save's tidying ("1,000.00")
    qint64 ref = 0;        // the row written
};

// The longest document number the dialog takes: "E" and the number fit the 10 of `eno`.
inline constexpr int kManualNumberLength = 9;

// Tests the entry and writes it: a new row with the next `ref`, or the row of `entry.ref`
// rewritten; its amount goes to the card by the type's side, a correction's stored amount is
// taken back first. A refused entry writes nothing: an amount past the largest the amount box
// takes, or one with a third decimal, is refused as the box refuses it (amountUnreadableMessage,
// pastCentsRefusal), and so is a "-" the box takes none of (figureRefusal); a description past
// its field is refused with its word, never cut (textPastFieldRefusal); an account code that is
// no account card is refused inside the transaction (cardMissingRefusal); a correction whose row is gone
// (rowGone) or no longer what the dialog loaded, changed elsewhere since (rowChanged), is
// refused inside the transaction. Throws DbError (rolled back).
AccountSaveResult harkaydet(Database &company, const ManualEntry &entry, MessageService &service = messages());

// The text the dialog's type box shows for a stored type: the code and its suffix; empty for
// a type that is none of the nineteen codes.
QString storedTypeText(const QString &tip);

// ---- Deletion ------------------------------------------------------------------------------

enum class DeletionKind {
    Refused,       // not one of the kinds the list deletes
    Row,           // `harsil`: manual, interest, note collection, cheque collection
    BouncedCheque, // `cekharsil`: the bounced-cheque posting of both accounts
};
// By the row's `eno`.
DeletionKind deletionKind(const QString &eno);

// Which card side a deletion takes the row's amount back from: the sides of the nineteen
// codes, "F" debit and "T" credit; the sale codes "S" and "P" none.
Side reversalSide(const QString &tip);

// The cheque number a cheque row carries: its description up to the first blank.
QString chequeNumberOf(const QString &ack);

// The deletions compare the row `shown`, as the list showed it (MovementListWindow::shownRow),
// with what is stored inside their transaction: a row changed or deleted elsewhere since, or a
// new row under its freed `ref`, is refused with deleteChanged() (style 16) and nothing
// changes. Nothing loaded in `shown` compares nothing.
//
// Deletes the row of `ref` and takes back what it did; a clearing collection's row puts its own
// cheque back at the bank (the cheque of its number collected into its bank for its amount).
// False when no row has that `ref`, the row is not the one shown, or its cheque cannot be told
// apart from another of its number (nothing changes). Throws DbError (rolled back).
bool harsil(Database &company, qint64 ref, const LoadedRows &shown, MessageService &service = messages());
// Deletes the bounced-cheque group of the row of `ref`: its cheque is the bounced cheque of the
// row's number with the row's account and amount; the "KC" rows of that posting (the giver's
// and the row of the account the cheque had gone to), both cards reversed, and the cheque set
// back by where it had gone. False when nothing was deleted (a cheque that cannot be told
// apart refuses). Throws DbError (rolled back).
bool cekharsil(Database &company, qint64 ref, const LoadedRows &shown, MessageService &service = messages());

// ---- Texts ---------------------------------------------------------------------------------
namespace movementtext {
QString incompleteEntry();
QString unknownType();
QString numberTooLong();
QString rowGone();
QString rowChanged();    // a correction of a row changed or deleted elsewhere since it was read
QString deleteChanged(); // a deletion of a row changed or deleted elsewhere since it was listed
QString cardNotUpdatedOnSave(); // "Cari Hesap Kartı Güncellenemiyor"
QString cardNotUpdated();       // the deletion's, with its full stop
QString noteNotUpdated();
QString chequeNotUpdated();
QString deleteQuestion();
QString deleteRefusal();
QString accountNotFound();
// The project box's, shared by every window with one (core/genel.h).
using melvork::projectEmptyQuestion;
using melvork::projectNotFound;
} // namespace movementtext

} // namespace melvork
