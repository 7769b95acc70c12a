#include "maintenance/bulkguard.h"

#include "data/company.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QFileInfo>

namespace melvork::maintenance {

QString bulkRunBusyText()
{
    return QStringLiteral("F i r m a   B a ş k a   B i r   P r o g r a m d a   A ç ı k.") + QLatin1Char('\n') +
           QStringLiteral("D i ğ e r   T e r m i n a l l e r d e   P r o g r a m   K a p a t ı l m a d a n   "
                          "B u   İ ş l e m   Y a p ı l a m a z.");
}

QString runAlone(Database &company, const std::function<void()> &work)
{
    // The company folder is the one that holds the database file.
    const QString folder = QFileInfo(company.path()).absolutePath();
    CompanyHold::Refusal refusal;
    const auto alone = CompanyHold::take(folder, CompanyHold::Mode::Exclusive, &refusal);
    if (!alone)
        return refusal.busy ? bulkRunBusyText() : refusal.reason;
    try {
        Transaction tx(company);
        // After the begin, which drops the map when another program has written meanwhile.
        company.readThroughMap();
        work();
        tx.commit();
    } catch (const DbError &e) {
        return e.message();
    } catch (const BulkRunRefusal &r) {
        return r.text;
    }
    return QString();
}

} // namespace melvork::maintenance
