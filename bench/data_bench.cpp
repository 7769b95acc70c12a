// Database layer against plain prepared SQLite statements doing the same work, on a table
// shaped like the account movements (carihar): every figure is printed as a ratio.
//
//   build/bench/data_bench [rows]      (default 1000000)
#include "platform/numericlocale.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

using namespace melvork;

namespace {

// Times a single call in seconds. What should not count, such as opening a database, has to be
// done outside `fn`.
double seconds(const std::function<void()> &fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The plain side's connection, open for the lifetime of the object. The file must already exist
// with its table, as it is opened without the create flag.
struct Plain
{
    sqlite3 *db = nullptr;
    explicit Plain(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Needed before the first statement, because text columns and their indexes are compared
        // with this collation.
        registerTurkishCollation(db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    }
    ~Plain() { sqlite3_close_v2(db); }
    // The caller owns the returned statement and must finalize it. It is null when the SQL does
    // not compile.
    sqlite3_stmt *prep(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
};

const TableDecl &shape()
{
    // The declaration comes from the program's own table list, so the test table has the real
    // columns and indexes of carihar.
    return *companyTable(QStringLiteral("carihar"));
}

// The values of row i, the same for both sides.
struct RowVals
{
    // The order of the fields matters: rowOf fills them by position.
    qint64 ref;
    QString eno;
    double tar;
    QString ckod;
    QString tip;
    QString ack;
    double brc;
};

RowVals rowOf(qint64 i)
{
    // For i = 5003 this gives ref 5004, eno S1667, tar 41353, ckod C00003 and brc 3.25. Three rows
    // in a row share an eno, and the rows are spread over 5000 accounts, so a million rows put 200
    // on each.
    return {i + 1, QStringLiteral("S%1").arg(i / 3), 40000.0 + double(i % 3650), QStringLiteral("C%1").arg(i % 5000, 5, 10, QChar('0')),
            QStringLiteral("SF"), QStringLiteral("Satış faturası %1").arg(i), double(i % 1000) + 0.25};
}

// Both sides' files are created through the layer, so they have the same table and indexes, and a
// difference in time comes from how they are used.
QString makeDb(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    Database::create(path)->createTable(shape());
    return path;
}

void insertLayer(const QString &path, qint64 n)
{
    auto db = Database::open(path);
    auto rs = db->openTable(QStringLiteral("carihar"));
    // Opened before the first row so that the whole load is one transaction, like the BEGIN
    // IMMEDIATE in insertPlain.
    Transaction tx(db);
    for (qint64 i = 0; i < n; ++i) {
        const RowVals v = rowOf(i);
        // Each row goes through addNew, then its values, then update, the sequence this benchmark
        // measures. Columns without a value here are simply not set.
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), v.ref);
        rs->setValue(QStringLiteral("eno"), v.eno);
        rs->setValue(QStringLiteral("tar"), v.tar);
        rs->setValue(QStringLiteral("ckod"), v.ckod);
        rs->setValue(QStringLiteral("tip"), v.tip);
        rs->setValue(QStringLiteral("ack"), v.ack);
        rs->setValue(QStringLiteral("brc"), v.brc);
        rs->update();
    }
    tx.commit();
}

void insertPlain(const QString &path, qint64 n)
{
    Plain p(path);
    sqlite3_exec(p.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Names eleven columns although RowVals has seven values: href, alc, bak and PrjK come last
    // and are bound as NULL in the inner loop.
    sqlite3_stmt *st = p.prep("INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,href,alc,bak,PrjK) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (qint64 i = 0; i < n; ++i) {
        const RowVals v = rowOf(i);
        const QByteArray eno = v.eno.toUtf8(), ckod = v.ckod.toUtf8(), tip = v.tip.toUtf8(), ack = v.ack.toUtf8();
        sqlite3_bind_int64(st, 1, v.ref);
        sqlite3_bind_text(st, 2, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, v.tar);
        sqlite3_bind_text(st, 4, ckod.constData(), int(ckod.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, tip.constData(), int(tip.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, ack.constData(), int(ack.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, v.brc);
        for (int c = 8; c <= 11; ++c)
            sqlite3_bind_null(st, c);
        // An INSERT that succeeds ends with SQLITE_DONE. A failed row is reported and the loop
        // goes on, so the table could then hold fewer than n rows.
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(p.db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(p.db, "COMMIT", nullptr, nullptr, nullptr);
}

// Reads the current row's columns as the program would use them.
double consumePlainRow(sqlite3_stmt *st)
{
    // Text is converted to a QString and counts with its length, as in consumeLayerRow, so both
    // sides pay for the conversion. NULL adds nothing.
    double sum = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_TEXT:
            sum += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
            break;
        case SQLITE_INTEGER: sum += double(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); break;
        default: break;
        }
    }
    return sum;
}

// Reads the columns of the current row by position through the layer. The record set must stand on
// a row when this is called.
double consumeLayerRow(Recordset &rs)
{
    double sum = 0;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const Value v = rs.value(c);
        sum += v.isText() ? v.toString().size() : v.toDouble();
    }
    return sum;
}

// The ratio is layer time over plain time, so 1.5 means the layer takes half as long again; a
// value above the goal is marked OVER.
void report(const char *what, double layer, double plain, double goal)
{
    const double ratio = layer / plain;
    std::printf("%-46s layer %8.3f s  sqlite %8.3f s  ratio %5.2f  (goal <= %.1f)%s\n", what, layer, plain, ratio,
                goal, ratio <= goal ? "" : "  OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const qint64 n = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTemporaryDir dir;
    const QString layerPath = makeDb(dir, QStringLiteral("layer.db"));
    const QString plainPath = makeDb(dir, QStringLiteral("plain.db"));
    std::printf("rows: %lld\n", static_cast<long long>(n));

    // Besides being timed, these two calls fill the files that the measurements below read, so
    // they must come first.
    const double insL = seconds([&] { insertLayer(layerPath, n); });
    const double insP = seconds([&] { insertPlain(plainPath, n); });
    report("insert in one transaction (AddNew/Update)", insL, insP, 1.5);

    const int seeks = 100000;
    std::vector<qint64> keys(seeks);
    std::mt19937_64 rnd(1);
    // Refs run from 1 to n, so the remainder plus 1 always names an existing row; the modulus
    // needs n to be at least 1. The fixed seed gives the same keys each time, and both sides use
    // the same list.
    for (auto &k : keys)
        k = qint64(rnd() % quint64(n)) + 1;
    // Collects what the reads return. It is printed at the end, so the compiler cannot drop the
    // reads as unused work.
    double sink = 0;
    {
        auto db = Database::open(layerPath);
        auto rs = db->openTable(QStringLiteral("carihar"));
        // seek looks up its key in the current index, so the index is chosen before the loop and
        // outside the timing.
        rs->setIndex(QStringLiteral("ref"));
        const double l = seconds([&] {
            for (qint64 k : keys) {
                // Followed by a read without asking whether a row was found, which relies on the
                // keys all lying between 1 and n.
                rs->seek(QStringLiteral("="), k);
                sink += consumeLayerRow(*rs);
            }
        });
        Plain p(plainPath);
        // Prepared once and reset after each key, so the plain figure holds no SQL parsing.
        sqlite3_stmt *st = p.prep("SELECT ref,eno,tar,ckod,href,tip,ack,brc,alc,bak,PrjK FROM carihar WHERE ref=?");
        const double pl = seconds([&] {
            for (qint64 k : keys) {
                sqlite3_bind_int64(st, 1, k);
                if (sqlite3_step(st) == SQLITE_ROW)
                    sink += consumePlainRow(st);
                sqlite3_reset(st);
            }
        });
        sqlite3_finalize(st);
        report("100k random Seek \"=\" on ref", l, pl, 2.0);
    }
    {
        auto db = Database::open(layerPath);
        auto rs = db->openTable(QStringLiteral("carihar"));
        rs->setIndex(QStringLiteral("ckod"));
        const double l = seconds([&] {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                sink += consumeLayerRow(*rs);
        });
        Plain p(plainPath);
        // Rows with the same ckod are ordered by rowid, which is also how SQLite orders equal keys
        // within an index, so an index on ckod can deliver this order without a sort.
        sqlite3_stmt *st = p.prep("SELECT ref,eno,tar,ckod,href,tip,ack,brc,alc,bak,PrjK FROM carihar ORDER BY ckod, rowid");
        const double pl = seconds([&] {
            while (sqlite3_step(st) == SQLITE_ROW)
                sink += consumePlainRow(st);
        });
        sqlite3_finalize(st);
        report("full walk in index order (ckod) with MoveNext", l, pl, 3.0);
    }
    {
        // Opening a cursor and reading its first 100 rows: the same on a large and a small table.
        const qint64 small = std::max<qint64>(n / 100, 100);
        // A hundredth of the large table, so 10,000 rows against 1,000,000, but never under 100,
        // so that the hundred rows read below exist.
        const QString smallPath = makeDb(dir, QStringLiteral("small.db"));
        insertPlain(smallPath, small);
        auto firstHundred = [&](const QString &path) {
            // The database is opened once, outside the timing; opening the table, choosing the
            // index and reading the rows are repeated 2000 times inside it.
            auto db = Database::open(path);
            const int reps = 2000;
            return seconds([&] {
                for (int r = 0; r < reps; ++r) {
                    auto rs = db->openTable(QStringLiteral("carihar"));
                    rs->setIndex(QStringLiteral("ckod"));
                    int i = 0;
                    for (rs->moveFirst(); !rs->eof() && i < 100; rs->moveNext(), ++i)
                        sink += consumeLayerRow(*rs);
                }
            });
        };
        firstHundred(layerPath); // warm both files' pages
        firstHundred(smallPath);
        // Both figures come from the layer here. The ratio is large table over small, so it stays
        // near 1 as long as opening a cursor does not depend on the number of rows.
        const double big = firstHundred(layerPath);
        const double little = firstHundred(smallPath);
        std::printf("%-46s %lld rows %8.4f s  %lld rows %8.4f s  ratio %5.2f  (goal <= 1.5)%s\n",
                    "open + first 100 rows (2000 times)", static_cast<long long>(n), big,
                    static_cast<long long>(small), little, big / little, big / little <= 1.5 ? "" : "  OVER");
    }
    std::printf("(checksum %.0f)\n", sink);
    return 0;
}
