#pragma once
// Saving and cancelling a cheque-out bordro: to an account (ChequeOutMode "1", `cekcik`, the
// cheques "C", the account debited with one "CC" movement, `eno` "C" & number) or to a bank
// for clearing ("2", `cekban`, the cheques "B", no account posting). Customer cheques come
// from the picker with their `ref` in grid column 7 and are edited; the company's own cheques
// are typed into the bordro and added by the save, kind "B". Each save and cancel is one
// transaction through the card postings.
//
// The picker's hand-over has already put picked cheques into the bordro's state; a picked row
// dropped from a new bordro goes back to the portfolio at once (returnToPortfolio).
#include "cheques/bordro.h"
#include "platform/messages.h"

#include <QString>

#include <vector>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

// The bordro file of a ChequeOutMode; nullptr for a text that is neither "1" nor "2".
const ChequeBordroInfo *chequeOutBordro(const QString &mode);

// Whether an account of kind `drm` may receive the cheques: "1", "2" or "4" to an account,
// "3" (a bank) for clearing.
bool accountKindFits(const QString &mode, const QString &drm);
// The refusal of an account of another kind.
QString accountKindRefusal(const QString &mode);
// The account box's refusal of a typed code that has no card (the save's names the code:
// cardMissingRefusal).
QString accountNotFoundMessage();

// The save (F3) of a new bordro. The lookup must be the one of the number in the form. Refused
// with a message, writing nothing: a loaded bordro, a number saved meanwhile, an account code
// that is no account card (named, cardMissingRefusal) or no longer of a kind the mode accepts, a picked cheque that is gone
// or no longer in the state the picker gave it, texts too long for their fields.
PostingOutcome saveChequeOutBordro(Database &company, const QString &mode, const BordroForm &form,
                                   const BordroLookup &lookup, MessageService &service = messages());

// The cancel (F6) of the loaded bordro, after the user confirmed it: the account's debit and the
// "CC" movement (mode "1"), the customer cheques back to "P" without `bno1`, `ckod1`, `tar1`,
// the own cheques and the header deleted. Refused, writing nothing, when a cheque has left the
// bordro's state meanwhile, or the bordro was deleted, made anew or changed otherwise elsewhere
// since the lookup. The account takes back what its stored movement carries. A missing card or
// movement is reported and the cancel goes on.
PostingOutcome cancelChequeOutBordro(Database &company, const QString &mode, const BordroLookup &lookup,
                                     MessageService &service = messages());

// Returns picked cheques of a bordro not yet saved to the portfolio, at once, in one
// transaction: a customer cheque becomes "P" with `bno1`, `ckod1` and `tar1` emptied, an own
// cheque row is deleted. Only cheques still in the state the picker gave them and on no saved
// bordro are touched; a cheque that moved on meanwhile (bounced at another workstation) keeps
// its state. Throws DbError.
void returnToPortfolio(Database &company, const QString &mode, const std::vector<qint64> &refs);

// The texts of the window's questions and refusals.
namespace chequeouttext {
QString changeRefusal();   // a loaded bordro cannot be changed
QString lockRefusal();     // a cheque of the bordro has moved on
QString pickerRefusal();   // F9 on a filled row
QString insertRefusal();   // Insert on a filled row
QString ownChequeQuestion(); // Insert: an own cheque?
QString deleteQuestion();  // Delete
QString printQuestion();   // F5
QString saveDoneQuestion(); // after the save of mode "1": print?
} // namespace chequeouttext

} // namespace melvork::cheques
