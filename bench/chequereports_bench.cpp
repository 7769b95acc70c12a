// The cheque reports against plain SQLite, on one company of 1,000,000 cheques (100 accounts
// over ten years) and 100,000 received bordros (1,000 accounts over ten years):
//   - the general cheque report of the cheques received from one account in one year (kind 3,
//     every status): its count and total, then every row read as the printout reads it,
//     against one plain query with the same conditions summing the same rows;
//   - its window opening on its last screen: the count and total, the list model made and the
//     shown fields of its last screen read, against one plain query with the same conditions
//     and order that counts, sums and keeps the last screen (and, for information, against
//     plain SQLite's own aggregate and last-screen query, the program's two statements);
//   - the bordro list of every account over the ten years: its counts and total, then every row
//     read, against one plain query with the same conditions.
// Goal for each: at most 2 times the plain figure.
//
//   build/bench/chequereports_bench [runs]   (default 5 runs each, the median counted)
// MELVORK_BENCH_DIR=<folder> keeps the company there and reuses it on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "cheques/chequereports.h"
#include "ui/cursormodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace melvork;
using namespace melvork::cheques;
using bench::bindText;
using bench::exec;
using bench::openPlain;
using bench::step;

namespace {

constexpr int kCheques = 1000000;
constexpr int kBordros = 100000;

// Set-up only: the rows written by plain prepared statements in one transaction.
void fillCheques(const QString &folder)
{
    sqlite3 *db = openPlain(folder);
    exec(db, "BEGIN");
    sqlite3_stmt *cheque = nullptr, *bordro = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO cekhar (ref,bno,bno1,ckod,ckod1,tar,tar1,dur,tip,drm,asl,cir,bnk,cekn,vad,tut) "
                       "VALUES (?,?,?,?,?,?,?,?,'M','A','ASIL BORÇLU','CİRO EDEN','ZİRAAT',?,?,?)",
                       -1, &cheque, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO cekbor (bno,tar,ckod,csay,ogun,ovad,tut,tip) VALUES (?,?,?,?,'45',?,?,'M')", -1,
                       &bordro, nullptr);
    const double start = dateSerial(QDate(2015, 1, 1));
    const char *statuses[] = {"P", "C", "B", "T", "K", "X"};
    for (int i = 0; i < kCheques; ++i) {
        const double tar = start + (qint64(i) * 7) % 3650;
        const bool out = i % 3 != 0;
        sqlite3_bind_int64(cheque, 1, i + 1);
        bindText(cheque, 2, QString::number(50000 + i / 5));
        bindText(cheque, 3, out ? QString::number(60000 + i / 5) : QString());
        bindText(cheque, 4, QStringLiteral("C%1").arg((qint64(i) * 7919) % 100, 4, 10, QLatin1Char('0')));
        bindText(cheque, 5, out ? QStringLiteral("C%1").arg(i % 100, 4, 10, QLatin1Char('0')) : QString());
        sqlite3_bind_double(cheque, 6, tar);
        if (out)
            sqlite3_bind_double(cheque, 7, tar + 20);
        else
            sqlite3_bind_null(cheque, 7);
        bindText(cheque, 8, QString::fromLatin1(statuses[out ? 1 + i % 5 : 0]));
        bindText(cheque, 9, QString::number(1000000 + i));
        sqlite3_bind_double(cheque, 10, tar + 30 + i % 90);
        sqlite3_bind_double(cheque, 11, 100 + i % 1000);
        step(db, cheque);
    }
    for (int i = 0; i < kBordros; ++i) {
        const double tar = start + (qint64(i) * 7) % 3650;
        bindText(bordro, 1, QString::number(100000 + i));
        sqlite3_bind_double(bordro, 2, tar);
        bindText(bordro, 3, QStringLiteral("C%1").arg((qint64(i) * 7919) % 1000, 4, 10, QLatin1Char('0')));
        sqlite3_bind_int(bordro, 4, 1 + i % 20);
        sqlite3_bind_double(bordro, 5, tar + 45);
        sqlite3_bind_double(bordro, 6, 1000 + i % 500);
        step(db, bordro);
    }
    sqlite3_finalize(cheque);
    sqlite3_finalize(bordro);
    exec(db, "COMMIT");
    exec(db, "ANALYZE");
    sqlite3_close(db);
}

// One plain query with the report's conditions, every row read with its fields, the amount
// summed and the rows counted.
void plainWalk(sqlite3 *db, const char *sql, const std::function<void(sqlite3_stmt *)> &bind, qint64 &rows,
               double &total, int amountColumn)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bind(st);
    rows = 0;
    total = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                sqlite3_column_text(st, c);
        total += sqlite3_column_double(st, amountColumn);
    }
    sqlite3_finalize(st);
}

// The last screen of the cheque window, as plain SQLite opens it at best: one statement with the
// report's conditions and order counts the rows and sums their amounts, and keeps the six shown
// fields of the last kScreen rows (the program counts by one aggregate and reads the last screen
// by another statement).
constexpr int kScreen = 30;

void plainOpening(sqlite3 *db, double from, double to, qint64 &rows, double &total)
{
    struct Shown
    {
        std::string bno, ckod, dur;
        double tar = 0, vad = 0, tut = 0;
    };
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT bno, ckod, tar, vad, tut, dur FROM cekhar "
                       "WHERE ckod=? AND tip='M' AND tar>=? AND tar<? ORDER BY vad, rowid",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "C0042", -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 2, from);
    sqlite3_bind_double(st, 3, to);
    std::vector<Shown> last(kScreen);
    rows = 0;
    total = 0;
    auto text = [&](int c) { return std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, c))); };
    while (sqlite3_step(st) == SQLITE_ROW) {
        Shown &s = last[size_t(rows % kScreen)];
        s.bno = text(0);
        s.ckod = text(1);
        s.tar = sqlite3_column_double(st, 2);
        s.vad = sqlite3_column_double(st, 3);
        s.tut = sqlite3_column_double(st, 4);
        s.dur = text(5);
        total += s.tut;
        ++rows;
    }
    sqlite3_finalize(st);
}

// Every row of a report's query read in its order, as the printout reads them.
qint64 walkRows(Database &company, const Query &q)
{
    qint64 n = 0;
    company.openQuery(q)->forEachRow([&](const std::vector<Value> &) { ++n; });
    return n;
}

void report(const char *what, const bench::AgainstPlain &t)
{
    std::printf("  %s %.1f ms, plain SQLite %.1f ms, ratio %.2f (goal <= 2)\n", what, bench::median(t.ours) * 1000,
                bench::median(t.plain) * 1000, t.ratio());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    const QString folder = joinPath(root, QStringLiteral("Q01"));
    if (qEnvironmentVariable("MELVORK_BENCH_DIR").isEmpty() || !QFile::exists(companyDbPath(folder))) {
        QDir().mkpath(folder);
        createCompanyDatabase(folder);
        std::printf("writing %d cheques and %d bordros ...\n", kCheques, kBordros);
        fillCheques(folder);
    }
    auto company = openCompanyDatabase(folder);
    sqlite3 *plain = openPlain(folder);

    // The cheques received from C0042 in 2020, every status.
    const chequereport::Criteria cheques{3, 0, QStringLiteral("C0042"), QDate(2020, 1, 1), QDate(2020, 12, 31)};
    const double from = dateSerial(cheques.first), to = dateSerial(cheques.last) + 1;
    qint64 plainRows = 0, ourRows = 0, ourCount = 0;
    double plainTotal = 0, ourTotal = 0;
    const bench::AgainstPlain walk = bench::timeAgainstPlain(
        runs, bench::PlainSide::First,
        [&] {
            const chequereport::Result res = chequereport::listele(*company, cheques);
            ourCount = res.count;
            ourTotal = res.total.value();
            ourRows = walkRows(*company, res.query);
        },
        [&] {
            plainWalk(
                plain, "SELECT * FROM cekhar WHERE ckod=? AND tip='M' AND tar>=? AND tar<? ORDER BY vad, rowid",
                [&](sqlite3_stmt *st) {
                    sqlite3_bind_text(st, 1, "C0042", -1, SQLITE_STATIC);
                    sqlite3_bind_double(st, 2, from);
                    sqlite3_bind_double(st, 3, to);
                },
                plainRows, plainTotal, 15);
        });
    std::printf("cheque report, kind 3: %lld cheques (%lld read), total %.2f (plain %lld, %.2f)\n", ourCount, ourRows,
                ourTotal, plainRows, plainTotal);
    report("report with every row read", walk);
    // As the window opens it: the count and total, then the grid's last screen of rows, every
    // shown field of it.
    const bench::AgainstPlain opening = bench::timeAgainstPlain(
        runs, bench::PlainSide::First,
        [&] {
            const chequereport::Result res = chequereport::listele(*company, cheques);
            ourCount = res.count;
            ourTotal = res.total.value();
            QList<ListColumn> cols;
            for (const char *f : {"bno", "ckod", "tar", "vad", "tut", "dur"})
                cols << ListColumn{QString::fromLatin1(f), QString()};
            CursorModel model(company, res.query, cols, res.count);
            for (qint64 row = std::max<qint64>(0, res.count - kScreen); row < res.count; ++row)
                for (int c = 0; c < cols.size(); ++c)
                    model.index(int(row), c).data();
        },
        [&] { plainOpening(plain, from, to, plainRows, plainTotal); });
    std::printf("cheque window: %lld cheques, total %.2f (plain %lld, %.2f)\n", ourCount, ourTotal, plainRows,
                plainTotal);
    report("window opening on its last screen", opening);
    // The same opening by plain SQLite in the program's two statements: the count and total by
    // one aggregate, then the last screen by one query in the reverse order.
    std::vector<double> twoSteps;
    const auto bindCheques = [&](sqlite3_stmt *st) {
        sqlite3_bind_text(st, 1, "C0042", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 2, from);
        sqlite3_bind_double(st, 3, to);
    };
    for (int r = 0; r < runs; ++r) {
        qint64 n = 0;
        double sum = 0;
        twoSteps.push_back(bench::seconds([&] {
            plainWalk(plain, "SELECT count(*), total(tut) FROM cekhar WHERE ckod=? AND tip='M' AND tar>=? AND tar<?",
                      bindCheques, n, sum, 1);
            plainWalk(plain,
                      "SELECT bno, ckod, tar, vad, tut, dur FROM cekhar WHERE ckod=? AND tip='M' AND tar>=? AND tar<? "
                      "ORDER BY vad DESC, rowid DESC LIMIT ?",
                      [&](sqlite3_stmt *st) {
                          bindCheques(st);
                          sqlite3_bind_int(st, 4, kScreen);
                      },
                      n, sum, 4);
        }));
    }
    std::printf("  (plain SQLite by the same two statements %.1f ms, ratio %.2f)\n", bench::median(twoSteps) * 1000,
                bench::median(opening.ours) / bench::median(twoSteps));

    // Every bordro of every account, over the ten years.
    RangeCriteria range;
    range.allCodes = true;
    range.firstDate = QDate(2015, 1, 1);
    range.lastDate = QDate(2024, 12, 31);
    const double bfrom = dateSerial(range.firstDate), bto = dateSerial(range.lastDate) + 1;
    qint64 ourBordros = 0, ourCheques = 0;
    const bench::AgainstPlain bordros = bench::timeAgainstPlain(
        runs, bench::PlainSide::First,
        [&] {
            const bordrolist::Result res = bordrolist::listele(*company, 1, range);
            ourBordros = res.bordros;
            ourCheques = res.cheques;
            ourTotal = res.total.value();
            ourRows = walkRows(*company, res.query);
        },
        [&] {
            plainWalk(
                plain, "SELECT * FROM cekbor WHERE tar>=? AND tar<? ORDER BY tar",
                [&](sqlite3_stmt *st) {
                    sqlite3_bind_double(st, 1, bfrom);
                    sqlite3_bind_double(st, 2, bto);
                },
                plainRows, plainTotal, 6);
        });
    std::printf("bordro list: %lld bordros (%lld read) of %lld cheques, total %.2f (plain %lld, %.2f)\n", ourBordros,
                ourRows, ourCheques, ourTotal, plainRows, plainTotal);
    report("list with every row read", bordros);
    sqlite3_close(plain);
    return 0;
}
