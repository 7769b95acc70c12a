#include "data/numberkeys.h"

#include "data/database.h"

#include <sqlite3.h>

namespace melvork {

namespace {

// The condition that the text of field f is 1 to 18 digits (numbers are stored trimmed). One
// pattern test and one length per row: the proposal reads every number once.
QString numericCondition(const QString &f)
{
    return QStringLiteral("%1 NOT GLOB '*[^0-9]*' AND length(%1) BETWEEN 1 AND 18").arg(f);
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
    // Every text read as a number, the way the engine reads a leading integer, gives a
    // candidate with no test per row. When the candidate's plain decimal text is stored, it is
    // the highest number; otherwise a text that is no number (or one with leading zeros) gave
    // it, and the numbers are read again with the strict test.
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM %2").arg(f, t.quotedName));
    std::optional<qint64> candidate;
    {
        Reset reset{st};
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            db.fail(QStringLiteral("okuma"), rc);
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            return std::nullopt;
        candidate = sqlite3_column_int64(st, 0);
    }
    if (*candidate >= 0) {
        sqlite3_stmt *found = db.prepare(QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ? LIMIT 1").arg(f, t.quotedName));
        Reset reset{found};
        const QByteArray text = QByteArray::number(*candidate);
        sqlite3_bind_text(found, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(found);
        if (rc == SQLITE_ROW)
            return candidate;
        if (rc != SQLITE_DONE)
            db.fail(QStringLiteral("okuma"), rc);
    }
    st = db.prepare(QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM %2 WHERE %3").arg(f, t.quotedName, numericCondition(f)));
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
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT DISTINCT CAST(%1 AS INTEGER) AS n FROM %2 WHERE %3 ORDER BY n DESC")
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
