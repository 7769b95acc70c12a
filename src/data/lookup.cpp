/*
 * Finds rows by key: findByKey opens a cursor and chooses the index before seekKey positions it,
 * since a seek without an index throws.
 */
#include "data/lookup.h"

namespace melvork {

Value lookupKey(const Value &key)
{
    if (const QString *text = key.text())
        return Value(text->trimmed());
    return key;
}

bool seekKey(Recordset &rs, const Value &key)
{
    const Value k = lookupKey(key);
    // Tested after the trim, so a key of blanks alone, such as "  ", counts as empty too.
    if (k.isNull() || (k.text() && k.text()->isEmpty())) {
        rs.seek(QStringLiteral("="), Value()); // no row: the cursor is left without one, as after a miss
        return false;
    }
    rs.seek(QStringLiteral("="), k);
    return !rs.noMatch();
}

std::shared_ptr<Recordset> findByKey(Database &db, const QString &table, const QString &index, const Value &key)
{
    auto rs = db.openTable(table);
    rs->setIndex(index);
    return seekKey(*rs, key) ? rs : nullptr;
}

qint64 highestRefOf(Recordset &rs)
{
    return rs.highest(QStringLiteral("ref")).toInt();
}

qint64 highestRef(Database &db, const QString &table)
{
    return highestRefOf(*db.openTable(table));
}

} // namespace melvork
