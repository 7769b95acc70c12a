#pragma once
// What the benchmarks that measure against plain SQLite share: a plain connection to a
// company database with the program's collation, and the small steps of filling it.
#include "data/collation.h"
#include "data/company.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

namespace melvork::bench {

inline void exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err);
        sqlite3_free(err);
    }
}

inline void bindText(sqlite3_stmt *st, int i, const QString &t)
{
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Runs an insert and makes its statement ready for the next one.
inline void step(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// A plain connection to the company database of `folder` with the Turkish collation and no
// other setting; a benchmark adds the settings its work needs.
inline sqlite3 *openPlainBare(const QString &folder)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(companyDbPath(folder)).constData(), &db);
    registerTurkishCollation(db);
    return db;
}

// The same with the program's write settings (write-ahead log, full sync), for a benchmark
// that measures saves.
inline sqlite3 *openPlainWriting(const QString &folder)
{
    sqlite3 *db = openPlainBare(folder);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
    return db;
}

// A plain connection to the company database of `folder`, with the Turkish collation and the
// program's read settings (memory map, page cache), so that a ratio measures the layer and
// the work, not the settings.
inline sqlite3 *openPlain(const QString &folder)
{
    sqlite3 *db = openPlainBare(folder);
    exec(db, "PRAGMA mmap_size=1073741824");
    exec(db, "PRAGMA cache_size=-16384");
    return db;
}

} // namespace melvork::bench
