#include "core/postingoutcome.h"

#include "core/titledmessage.h"
#include "data/dberror.h"

namespace melvork {

PostingOutcome refusePosting(MessageService &service, const QString &text)
{
    refuse(service, text);
    return PostingOutcome::Refused;
}

PostingOutcome postingFailed(MessageService &service, const DbError &e)
{
    // A rule of the program (the card limit) speaks for itself.
    if (e.code() == DbError::Code::Refused)
        refuse(service, e.message());
    else
        refuse(service, QStringLiteral("Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\n\n") + e.message());
    return PostingOutcome::Failed;
}

} // namespace melvork
