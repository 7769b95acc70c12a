#pragma once
// Saving and cancelling a cheque-in bordro: the header in `cekbor`, the cheque rows in
// `cekhar` (state "P", kind "M"), the credit on the customer's card and the one "CG" account
// movement with `eno` "M" & number, all in one transaction through the card postings.
#include "cheques/bordro.h"
#include "platform/messages.h"

#include <QString>

namespace melvork {

class Database;

namespace cheques {

// What the window shows: the header boxes, the customer's name, the totals and the grid.
struct ChequeInForm
{
    QString number;       // Text1(0)
    QString date;         // Text1(1)
    QString project;      // Text1(2)
    QString customer;     // Text1(3)
    QString customerName; // MusName
    BordroTotals totals;  // Text1(4) .. Text1(7)
    BordroGrid grid;
};

// What the last lookup of a number found (NewBordro, BordroLocked and the Loaded values).
struct BordroLookup
{
    QString number;       // the number looked up, trimmed
    bool isNew = true;
    bool locked = false;
    QString loadedAccount; // LoadedAccount
    double loadedTotal = 0; // LoadedTotal

    static BordroLookup of(const QString &number, const std::optional<StoredBordro> &found);
};

enum class PostingOutcome {
    Done,       // written and committed
    Incomplete, // a required box is empty: nothing written, nothing said
    Refused,    // refused with a message: nothing written
    Failed,     // the database refused a write: everything rolled back, the error shown
};

// The save (F3). The lookup must be the one of the number in the form; a new bordro whose
// number was saved meanwhile, a bordro that became locked and texts too long for their fields
// are refused with a message. Messages go through `service`, titled MessageTitle.
PostingOutcome saveChequeInBordro(Database &company, const ChequeInForm &form, const BordroLookup &lookup,
                                  MessageService &service = messages());

// The cancel (F6), after the user confirmed it: the loaded bordro as it was loaded is taken
// back: the customer's credit, the "CG" movement, the cheque rows and the header. A missing
// card, movement or header is reported and the cancel goes on.
PostingOutcome cancelChequeInBordro(Database &company, const BordroLookup &lookup,
                                    MessageService &service = messages());

// The texts of the window's questions and refusals.
QString saveDoneQuestion();     // after the commit: print?
QString cancelQuestion();       // before the cancel
QString lockedMessage();        // a cheque of the bordro has left the portfolio
QString numberChangedMessage(); // the number box no longer holds the number looked up

} // namespace cheques
} // namespace melvork
