#pragma once
// How a posting of the cash, cheque and instalment windows ended, and the two messages every
// such posting shows when it does not end written.
#include "platform/messages.h"

#include <QString>

namespace melvork {

class DbError;

enum class PostingOutcome {
    Done,       // written and committed
    Incomplete, // a required box is empty: nothing written (the posting says whether it tells)
    Refused,    // refused with a message, or a question answered No: nothing written
    Failed,     // the database refused a write: everything rolled back, the error shown
};

// Shows a posting's refusal (critical icon, the program's message title); gives Refused.
PostingOutcome refusePosting(MessageService &service, const QString &text);
// A write the database refused: the error shown, everything rolled back by the caller's
// transaction; gives Failed. A refusal of the program's own rules (DbError::Code::Refused: a
// card total past its largest) is shown as it stands, in the program's words.
PostingOutcome postingFailed(MessageService &service, const DbError &e);

} // namespace melvork
