// The company backup (one snapshot of a company of 1,000,000 account movements into a new run
// folder, with barkod.ini beside it) as a ratio to plain SQLite's online backup API copying the
// same database into a new file (goal: at most 1.2).
//
//   build/bench/backup_bench [runs] [rows]     (default 7 runs, 1,000,000 rows)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "maintenance/backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace melvork;

namespace {

// Fills a new company with `rows` movements through one prepared statement inside one transaction,
// so SQLite commits once instead of once per row. Returns the folder path, which main stores over
// its own copy.
QString backupBenchCompany(const QString &root, const QString &code, int rows)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlain(folder);
    // The journal mode is stored in the database file, so connections opened later find it in WAL
    // mode too.
    bench::exec(db, "PRAGMA journal_mode=WAL");
    bench::exec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,bak) VALUES (?,?,?,?,'SF',?,?,0,0)",
                       -1, &st, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const QByteArray eno = "S" + QByteArray::number(i);
        // Account codes repeat after 100,000 rows and keep five digits: row 7 gives C00007, row
        // 100000 gives C00000 and row 100007 gives C00007 again.
        const QByteArray ckod = "C" + QByteArray::number(i % 100000).rightJustified(5, '0');
        sqlite3_bind_int64(st, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text, as the byte array ends with this pass while
        // the binding stays on the statement. The literal bound below outlives the statement and
        // needs no copy.
        sqlite3_bind_text(st, 2, eno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 42000 + i % 3000);
        sqlite3_bind_text(st, 4, ckod.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, "Satış Faturası", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 6, 10.0 + i % 997);
        bench::step(db, st);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(st);
    bench::exec(db, "COMMIT");
    // Moves the pages from the write-ahead log into the database file and cuts the log to zero
    // length, so the size main prints covers all rows.
    bench::exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    QFile ini(joinPath(folder, QStringLiteral("barkod.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("3\n8\n1\n1\n2000\n1500\n24\n");
    return folder;
}

// The plain form: the engine's backup API, all pages in one step, from an open connection (as
// the program's is) into a new file.
void plainBackup(sqlite3 *src, const QString &target)
{
    sqlite3 *dst = nullptr;
    sqlite3_open(QFile::encodeName(target).constData(), &dst);
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE)
        std::fprintf(stderr, "plain backup failed: %s\n", sqlite3_errmsg(dst));
    // The backup must be finished before its target connection can close.
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 7);
    // Text that is not a number counts as 0 and so becomes 1 row.
    const int rows = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    // The row count is part of the code, so companies of different sizes can stay side by side in
    // a kept folder.
    const QString code = QStringLiteral("YB%1").arg(rows);
    QString folder = joinPath(root, code);
    if (!QFile::exists(companyDbPath(folder))) {
        const double s = bench::seconds([&] { folder = backupBenchCompany(root, code, rows); });
        std::printf("company with %d movements made in %.1f s\n", rows, s);
    }
    std::printf("database: %.1f MB\n", QFileInfo(companyDbPath(folder)).size() / 1048576.0);

    auto db = openCompanyDatabase(folder);
    // Both source connections are opened once, before the rounds, so neither side's time includes
    // opening its source.
    sqlite3 *plainSource = bench::openPlain(folder);
    const QString plainFolder = joinPath(temp.path(), QStringLiteral("plain"));
    QDir().mkpath(plainFolder);
    QDateTime when = QDateTime::currentDateTime();
    std::vector<double> ours, plain;
    // One round more than asked for: 7 runs make 8 rounds, of which 7 are counted.
    for (int r = 0; r <= runs; ++r) {
        const QString plainTarget = joinPath(plainFolder, QStringLiteral("kopya%1.db").arg(r));
        const double p = bench::seconds([&] { plainBackup(plainSource, plainTarget); }) * 1000;
        maintenance::BackupResult done;
        const double o = bench::seconds([&] {
            done = maintenance::backupCompany(*db, folder, backupFolder(), code, when);
        }) * 1000;
        if (!done.ok) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(done.error));
            return 1;
        }
        // Both copies are deleted outside the timed calls, so each round writes its files anew and
        // copies don't pile up.
        QFile::remove(plainTarget);
        QDir(done.runFolder).removeRecursively();
        if (r == 0)
            continue; // warm-up: the first run reads the file into the page cache
        plain.push_back(p);
        ours.push_back(o);
    }
    sqlite3_close(plainSource);
    const double ratio = bench::median(ours) / bench::median(plain);
    std::printf("backup: median %.1f ms; plain backup API: median %.1f ms (%d runs)\n", bench::median(ours),
                bench::median(plain), runs);
    // A ratio over the goal is only marked in the output; the exit code stays 0, and 1 is returned
    // only when a backup fails.
    std::printf("ratio %.2f  (goal <= 1.2)%s\n", ratio, ratio <= 1.2 ? "" : "  OVER");
    return 0;
}
