/*
 * Reads one environment variable afresh on each call, caching nothing.
 */
#include "platform/settings.h"

#include <QtGlobal>

namespace melvork {

QString initialPassword()
{
    // Blanks around a password are dropped too: " ab " gives "ab".
    const QString fromEnv = qEnvironmentVariable("MELVORK_INITIAL_PASSWORD").trimmed();
    return fromEnv.isEmpty() ? QStringLiteral("kzt") : fromEnv;
}

} // namespace melvork
