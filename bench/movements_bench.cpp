// The account movement list `hargir` and the save of a manual movement.
//
//  1. Opening the list of an account with 100 movements (the window built, the code looked
//     up: running balances rewritten, rows listed, totals summed, the last row painted) in a
//     company of 1,000,000 movements against one of 10,000: the larger must cost no more than
//     1.5 times the smaller (the totals read the account's rows, not the file).
//  2. A manual save (the row with the next ref, the card's credit and balance, the account's
//     running balances read over its 100 rows and written where they changed, one transaction)
//     against plain SQLite doing the same reads and writes with prepared statements on the
//     same file: goal <= 1.5.
//
//   build/bench/movements_bench [runs]    (default 9 runs each; offscreen unless
//                                          QT_QPA_PLATFORM is set)
// MELVORK_BENCH_DIR=<folder> keeps the two companies there and reuses them on the next run.
#include "platform/numericlocale.h"
#include "account_movements/accountmovements.h"
#include "account_movements/hargir.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "platform/folders.h"
#include "core/state.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace melvork;

namespace {

constexpr int kPerAccount = 100;

QByteArray accountCode(int i)
{
    return QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
}

// A company with `movements` account movements, 100 per account, and the accounts' cards;
// written by plain prepared statements in one transaction (set-up only).
QString makeCompany(const QString &root, const QString &code, int movements)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainBare(folder);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const int accounts = movements / kPerAccount;
    bench::insertEach(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES (?,?,'2',0,0,0)", 0, accounts - 1,
                      [](sqlite3_stmt *card, int a) {
                          const QByteArray kod = accountCode(a);
                          sqlite3_bind_text(card, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
                          sqlite3_bind_text(card, 2, "MÜŞTERİ", -1, SQLITE_STATIC);
                      });
    // Movements interleaved over the accounts, as they come in over a year.
    bench::insertEach(db,
                      "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,bak,PrjK) "
                      "VALUES (?,?,?,?,?,'Hareket',?,?,0,'')",
                      0, movements - 1, [&](sqlite3_stmt *mov, int i) {
                          const QByteArray kod = accountCode(i % accounts);
                          const QByteArray eno = QStringLiteral("E%1").arg(i).toUtf8();
                          const bool debit = i % 3 != 0;
                          sqlite3_bind_int64(mov, 1, i + 1);
                          sqlite3_bind_text(mov, 2, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
                          sqlite3_bind_double(mov, 3, 42005.0 + (i / accounts) % 365);
                          sqlite3_bind_text(mov, 4, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
                          sqlite3_bind_text(mov, 5, debit ? "DB" : "TH", -1, SQLITE_STATIC);
                          sqlite3_bind_double(mov, 6, debit ? 100.0 : 0.0);
                          sqlite3_bind_double(mov, 7, debit ? 0.0 : 50.0);
                      });
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return withTrailingSeparator(folder);
}

// The same writes as a manual save, by hand: the next ref, the row, the card, the running
// balances of the account's rows by date, in one immediate transaction.
struct PlainSave
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *maxRef = nullptr, *insert = nullptr, *readCard = nullptr, *writeCard = nullptr,
                 *rows = nullptr, *writeBak = nullptr;

    explicit PlainSave(const QString &folder)
    {
        db = bench::openPlainWriting(folder);
        sqlite3_prepare_v2(db, "SELECT ref FROM carihar ORDER BY ref DESC LIMIT 1", -1, &maxRef, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) "
                           "VALUES (?,'E9',42370,?,'TH','Elle',0,?,'')",
                           -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid,brc,alc FROM cari WHERE kod=?", -1, &readCard, nullptr);
        sqlite3_prepare_v2(db, "UPDATE cari SET brc=?,alc=?,bak=? WHERE rowid=?", -1, &writeCard, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid,tar,ref,brc,alc,bak FROM carihar WHERE ckod=? ORDER BY tar", -1, &rows,
                           nullptr);
        sqlite3_prepare_v2(db, "UPDATE carihar SET bak=? WHERE rowid=?", -1, &writeBak, nullptr);
    }
    ~PlainSave()
    {
        for (sqlite3_stmt *s : {maxRef, insert, readCard, writeCard, rows, writeBak})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    void run(const QByteArray &kod, double amount)
    {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        qint64 ref = 0;
        if (sqlite3_step(maxRef) == SQLITE_ROW)
            ref = sqlite3_column_int64(maxRef, 0);
        sqlite3_reset(maxRef);
        sqlite3_bind_int64(insert, 1, ref + 1);
        sqlite3_bind_text(insert, 2, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, amount);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_bind_text(readCard, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(readCard) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(readCard, 0);
            const double brc = sqlite3_column_double(readCard, 1);
            const double alc = sqlite3_column_double(readCard, 2) + amount;
            sqlite3_reset(readCard);
            sqlite3_bind_double(writeCard, 1, brc);
            sqlite3_bind_double(writeCard, 2, alc);
            sqlite3_bind_double(writeCard, 3, brc - alc);
            sqlite3_bind_int64(writeCard, 4, id);
            sqlite3_step(writeCard);
            sqlite3_reset(writeCard);
        }
        sqlite3_reset(readCard);
        struct Row
        {
            qint64 id;
            double tar;
            qint64 ref;
            double brc, alc;
            std::optional<double> bak;
        };
        std::vector<Row> list;
        sqlite3_bind_text(rows, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(rows) == SQLITE_ROW)
            list.push_back({sqlite3_column_int64(rows, 0), sqlite3_column_double(rows, 1), sqlite3_column_int64(rows, 2),
                            sqlite3_column_double(rows, 3), sqlite3_column_double(rows, 4),
                            sqlite3_column_type(rows, 5) == SQLITE_NULL
                                ? std::nullopt
                                : std::optional(sqlite3_column_double(rows, 5))});
        sqlite3_reset(rows);
        std::stable_sort(list.begin(), list.end(),
                         [](const Row &a, const Row &b) { return a.tar != b.tar ? a.tar < b.tar : a.ref < b.ref; });
        double balance = 0;
        for (const Row &r : list) {
            if (r.brc > 0)
                balance += r.brc;
            if (r.alc > 0)
                balance -= r.alc;
            if (r.bak == balance)
                continue;
            sqlite3_bind_double(writeBak, 1, balance);
            sqlite3_bind_int64(writeBak, 2, r.id);
            sqlite3_step(writeBak);
            sqlite3_reset(writeBak);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenQuietly();
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 9);

    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    std::vector<bench::SizeCase> cases = {{10000, {}, {}}, {1000000, {}, {}}};
    bench::prepareCases(cases, root, QStringLiteral("H"), "movements", makeCompany);

    // 1. Opening the list. The listed account is the middle one of each company.
    bench::measureCases(cases, runs, [](const bench::SizeCase &c) {
        return bench::timeMovementList<Hargir>(QString::fromUtf8(accountCode(c.rows / kPerAccount / 2)), kPerAccount);
    });
    const double listRatio = bench::reportCases(cases, "movements", "open hargir on 100 rows");

    // 2. A manual save against the same writes by hand, alternating, on two accounts of the
    // larger company (each keeps its 100 rows plus the saves).
    const bench::SizeCase &big = cases[1];
    auto db = openCompanyDatabase(big.folder);
    PlainSave plain(big.folder);
    const QByteArray plainAccount = accountCode(1);
    ManualEntry e;
    e.type = QStringLiteral("TH-Tahsilat");
    e.date = QStringLiteral("01.01.2016");
    e.number = QStringLiteral("9");
    e.description = QStringLiteral("Elle");
    e.amount = QStringLiteral("25");
    e.account = QString::fromUtf8(accountCode(2));
    ScriptedMessages quiet;
    const bench::AgainstPlain save = bench::timeAgainstPlain(
        runs * 3, bench::PlainSide::Second,
        [&] {
            if (!harkaydet(*db, e, quiet).saved)
                std::fprintf(stderr, "the save was refused\n");
        },
        [&] { plain.run(plainAccount, 25); });
    std::printf("manual save (row, card, 100 balances): program median %.2f ms, plain SQLite %.2f ms (%d runs)\n",
                bench::median(save.ours) * 1000, bench::median(save.plain) * 1000, runs * 3);
    const double saveRatio = save.ratio();
    std::printf("ratio program / plain SQLite: %.2f  (goal <= 1.5)%s\n", saveRatio, saveRatio <= 1.5 ? "" : "  OVER");
    return listRatio <= 1.5 && saveRatio <= 1.5 ? 0 : 1;
}
