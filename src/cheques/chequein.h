#pragma once
// Saving and cancelling a cheque-in bordro: the header in `cekbor`, the cheque rows in
// `cekhar` (state "P", kind "M"), the credit on the customer's card and the one "CG" account
// movement with `eno` "M" & number, all in one transaction through the card postings.
#include "cheques/bordro.h"
#include "platform/messages.h"

#include <QString>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

using ChequeInForm = BordroForm;

// The save (F3). The lookup must be the one of the number in the form; a new bordro whose
// number was saved meanwhile, a loaded bordro that became locked, was deleted or was changed
// in any other way elsewhere since the lookup, a customer code that is no account card (named:
// cardMissingRefusal) and texts too long for their fields are refused with a message, writing
// nothing. A loaded bordro's
// stored "CG" movement is taken back with what it carries. Messages go through `service`,
// titled MessageTitle.
PostingOutcome saveChequeInBordro(Database &company, const ChequeInForm &form, const BordroLookup &lookup,
                                  MessageService &service = messages());

// The cancel (F6), after the user confirmed it: the loaded bordro is taken back: the "CG"
// movement with what it carries on its account's card, the cheque rows and the header. Refused,
// writing nothing, when the bordro was deleted, locked or changed elsewhere since the lookup. A
// missing card or movement is reported and the cancel goes on.
PostingOutcome cancelChequeInBordro(Database &company, const BordroLookup &lookup,
                                    MessageService &service = messages());

// The texts of the window's questions and refusals.
QString saveDoneQuestion();     // after the commit: print?
QString cancelQuestion();       // before the cancel
QString lockedMessage();        // a cheque of the bordro has left the portfolio
QString numberChangedMessage(); // the number box no longer holds the number looked up
QString customerNotFoundMessage(); // the customer box's, for a typed code that is no account card

} // namespace melvork::cheques
