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
    refuse(service, QStringLiteral("Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\n\n") + e.message());
    return PostingOutcome::Failed;
}

} // namespace melvork
