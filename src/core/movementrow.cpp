/*
 * Describes a movement as a one-row query by its ref and lets LoadedRows take its digest.
 */
#include "core/movementrow.h"

namespace melvork {

LoadedPart movementRowPart(const QString &table, qint64 ref)
{
    return LoadedPart{Query(table).where(F("ref") == ref), {}, {QStringLiteral("bak")}};
}

LoadedRows readMovementRow(Database &company, const QString &table, qint64 ref)
{
    return LoadedRows::read(company, {movementRowPart(table, ref)});
}

} // namespace melvork
