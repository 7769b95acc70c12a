#pragma once
// What the benchmarks that measure against plain SQLite share: a plain connection to a
// company database with the program's collation, and the small steps of filling it.
#include "data/collation.h"
#include "data/company.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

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

// Runs the insert `sql` once for each number of `first` .. `last`, `bind` setting its
// parameters for that number.
inline void insertEach(sqlite3 *db, const char *sql, int first, int last,
                       const std::function<void(sqlite3_stmt *, int)> &bind)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = first; i <= last; ++i) {
        bind(st, i);
        step(db, st);
    }
    sqlite3_finalize(st);
}

// The code of account card `i` in a benchmark company: "A" and seven digits.
inline QString benchCardCode(int i)
{
    return QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The insert of an account movement that bindAccountMovement fills.
inline constexpr const char *kAccountMovementInsert =
    "INSERT INTO carihar (ref,eno,tar,ckod,href,tip,ack,brc,alc) VALUES (?,?,?,?,0,?,'x',?,?)";

// The parameters of movement `ref` (document "S<ref>") for kAccountMovementInsert.
inline void bindAccountMovement(sqlite3_stmt *st, int ref, double date, const QString &code, const char *tip,
                                double debit, double credit)
{
    sqlite3_bind_int64(st, 1, ref);
    bindText(st, 2, QStringLiteral("S%1").arg(ref));
    sqlite3_bind_double(st, 3, date);
    bindText(st, 4, code);
    sqlite3_bind_text(st, 5, tip, -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 6, debit);
    sqlite3_bind_double(st, 7, credit);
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
