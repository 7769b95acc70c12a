#include "data/numberkeys.h"

#include "data/database.h"

#include <sqlite3.h>

namespace melvork {

namespace {

// The condition that the trimmed text of field f is 1 to 18 digits.
QString numericCondition(const QString &f)
{
    return QStringLiteral("trim(%1) <> '' AND trim(%1) NOT GLOB '*[^0-9]*' AND length(trim(%1)) <= 18").arg(f);
}

// Resets a cached statement whatever way the reader leaves.
struct Reset
{
    sqlite3_stmt *st;
    ~Reset()
    {
        sqlite3_clear_bindings(st);
        sqlite3_reset(st);
    }
};

} // namespace

std::optional<qint64> highestNumber(Database &db, const QString &table, const QString &field)
{
    const TableInfo &t = db.table(table);
    const QString f = quoteIdent(field);
    db.noticeOtherCommits();
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT max(CAST(trim(%1) AS INTEGER)) FROM %2 WHERE %3")
                                      .arg(f, t.quotedName, numericCondition(f)));
    Reset reset{st};
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW)
        db.fail(QStringLiteral("okuma"), rc);
    if (sqlite3_column_type(st, 0) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(st, 0);
}

void visitNumbersDescending(Database &db, const QString &table, const QString &field,
                            const std::function<bool(qint64)> &visit)
{
    const TableInfo &t = db.table(table);
    const QString f = quoteIdent(field);
    db.noticeOtherCommits();
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT DISTINCT CAST(trim(%1) AS INTEGER) AS n FROM %2 WHERE %3 ORDER BY n DESC")
                                      .arg(f, t.quotedName, numericCondition(f)));
    Reset reset{st};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (!visit(sqlite3_column_int64(st, 0)))
            return;
    if (rc != SQLITE_DONE)
        db.fail(QStringLiteral("okuma"), rc);
}

} // namespace melvork
