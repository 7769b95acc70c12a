// The stock movement list `shargir`, the stock movement report, the stock status report and a
// production run.
//
//  1. Opening the list of a stock with 100 movements (the window built, the code looked up,
//     rows listed, totals summed, the last row painted) in a company of 1,000,000 movements
//     against one of 10,000: goal <= 1.5.
//  2. The stock movement report over every stock of the larger company (`raporsorgu`: the
//     query and its totals, the first screen of rows read) against one plain SQLite query of
//     the same totals and first rows: goal <= 2.
//  3. The stock status report over 1,000,000 cards (`stokgetir` and the first screen of rows)
//     against one plain SQLite query of the same: goal <= 2.
//  4. A run of a 20-item recipe (20 movements with the next refs, 20 cards, the run's row, one
//     transaction) against plain SQLite doing the same reads and writes: goal <= 1.5.
//
//   build/bench/stock_movements_bench [runs]   (default 9; offscreen unless QT_QPA_PLATFORM)
// MELVORK_BENCH_DIR=<folder> keeps the companies there and reuses them on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/folders.h"
#include "stock_movements/recipes.h"
#include "stock_movements/shargir.h"
#include "stock_movements/stockreports.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace melvork;

namespace {

constexpr int kPerStock = 100;
constexpr int kScreen = 30; // rows a report's first screen reads

QByteArray stockCode(int i)
{
    return QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
}

// A company with `movements` stock movements, 100 per stock, or (`cardsOnly`) `movements`
// stock cards and no movements; plain prepared statements in one transaction (set-up only).
QString makeCompany(const QString &root, const QString &code, int movements, bool cardsOnly)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainBare(folder);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const int stocks = cardsOnly ? movements : movements / kPerStock;
    bench::insertEach(db, "INSERT INTO stok (kod,adi,brm,kdv,brc,alc,bak) VALUES (?,'STOK KARTI','AD',18,?,?,?)", 0,
                      stocks - 1, [](sqlite3_stmt *card, int s) {
                          const QByteArray kod = stockCode(s);
                          sqlite3_bind_text(card, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
                          sqlite3_bind_double(card, 2, s % 7);
                          sqlite3_bind_double(card, 3, s % 5);
                          sqlite3_bind_double(card, 4, s % 7 - s % 5);
                      });
    if (!cardsOnly)
        bench::insertEach(db,
                          "INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc,PrjK) "
                          "VALUES (?,?,?,?,'C1',2.5,?,'Hareket',?,?,'')",
                          0, movements - 1, [&](sqlite3_stmt *mov, int i) {
                              const QByteArray kod = stockCode(i % stocks);
                              const QByteArray eno = QStringLiteral("E%1").arg(i).toUtf8();
                              const bool in = i % 3 != 0;
                              sqlite3_bind_int64(mov, 1, i + 1);
                              sqlite3_bind_text(mov, 2, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
                              sqlite3_bind_double(mov, 3, 42005.0 + (i / stocks) % 365);
                              sqlite3_bind_text(mov, 4, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
                              sqlite3_bind_text(mov, 5, in ? "GS" : "CS", -1, SQLITE_STATIC);
                              sqlite3_bind_double(mov, 6, in ? 4.0 : 0.0);
                              sqlite3_bind_double(mov, 7, in ? 0.0 : 3.0);
                          });
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return withTrailingSeparator(folder);
}

// The first screen of a query's rows, read through the program's cursor.
void readScreen(Database &db, const Query &q)
{
    auto rs = db.openQuery(q);
    int n = 0;
    for (rs->moveFirst(); !rs->eof() && n < kScreen; rs->moveNext())
        ++n;
}

// One plain statement's rows: the totals, or the first screen.
void plainRows(sqlite3 *db, const char *sql, const std::function<void(sqlite3_stmt *)> &bind, int limit)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bind(st);
    int n = 0;
    while (n < limit && sqlite3_step(st) == SQLITE_ROW)
        ++n;
    sqlite3_finalize(st);
}

double ratioLine(const char *what, const bench::AgainstPlain &t, double goal)
{
    const double ratio = t.ratio();
    std::printf("%s: program median %.2f ms, plain SQLite %.2f ms; ratio %.2f  (goal <= %.1f)%s\n", what,
                bench::median(t.ours) * 1000, bench::median(t.plain) * 1000, ratio, goal, ratio <= goal ? "" : "  OVER");
    return ratio;
}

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
    bench::prepareCases(cases, root, QStringLiteral("SH"), "movements",
                        [](const QString &r, const QString &c, int n) { return makeCompany(r, c, n, false); });
    std::vector<bench::SizeCase> cardCase = {{1000000, {}, {}}};
    bench::prepareCases(cardCase, root, QStringLiteral("SK"), "cards",
                        [](const QString &r, const QString &c, int n) { return makeCompany(r, c, n, true); });

    // 1. Opening the list: the middle stock of each company.
    bench::measureCases(cases, runs, [](const bench::SizeCase &c) {
        return bench::timeMovementList<Shargir>(QString::fromUtf8(stockCode(c.rows / kPerStock / 2)), kPerStock);
    });
    const double listRatio = bench::reportCases(cases, "movements", "open shargir on 100 rows");

    const bench::SizeCase &big = cases[1];
    g().dataFolder = big.folder;
    auto db = openCompanyDatabase(big.folder);
    sqlite3 *plain = bench::openPlainWriting(big.folder);

    // 2. The stock movement report over every stock and the year.
    StockReportTexts texts{QString::fromUtf8(stockCode(0)), QString::fromUtf8(stockCode(9999)), "01.01.2015",
                           "31.12.2015", {}, {}};
    const auto criteria = completeStockCriteria(texts, StockReportKind::Movement, StockSort::Date, QDate(2015, 1, 1));
    const double from = dateSerial(criteria->firstDate), to = dateSerial(criteria->lastDate) + 1;
    const QByteArray first = stockCode(0), last = stockCode(9999);
    auto bindRange = [&](sqlite3_stmt *st) {
        sqlite3_bind_text(st, 1, first.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, last.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, from);
        sqlite3_bind_double(st, 4, to);
    };
    const bench::AgainstPlain movementReport = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            const StockReport rep = raporsorgu(*db, *criteria);
            readScreen(*db, rep.query);
        },
        [&] {
            plainRows(plain,
                      "SELECT total(brc),total(alc),total(brc*bfiy),total(alc*bfiy) FROM stokhar "
                      "WHERE skod>=? AND skod<=? AND tar>=? AND tar<?",
                      bindRange, 1);
            plainRows(plain, "SELECT * FROM stokhar WHERE skod>=? AND skod<=? AND tar>=? AND tar<? ORDER BY tar",
                      bindRange, kScreen);
        });
    const double reportRatio = ratioLine("stock movement report over 1,000,000 movements", movementReport, 2);

    // 3. The stock status report over 1,000,000 cards.
    auto cards = openCompanyDatabase(cardCase[0].folder);
    sqlite3 *plainCards = bench::openPlainWriting(cardCase[0].folder);
    const bench::AgainstPlain statusReport = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            const StockStatusReport rep = stokgetir(*cards, StockStatus::InStock);
            readScreen(*cards, rep.query);
        },
        [&] {
            plainRows(plainCards, "SELECT total(brc),total(alc),total(bak) FROM stok WHERE brc>alc", [](sqlite3_stmt *) {},
                      1);
            plainRows(plainCards, "SELECT * FROM stok WHERE brc>alc ORDER BY kod", [](sqlite3_stmt *) {}, kScreen);
        });
    const double statusRatio = ratioLine("stock status report over 1,000,000 cards", statusReport, 2);

    // 4. A 20-item recipe run, against the same reads and writes by hand.
    ProductionRun run;
    run.typedCode = run.lookedUp = QStringLiteral("R01");
    run.description = QStringLiteral("Reçete");
    run.number = QStringLiteral("000000001");
    run.date = QStringLiteral("01.06.2015");
    run.quantity = QStringLiteral("3");
    run.text = QStringLiteral("Üretim");
    for (int i = 0; i < 20; ++i)
        (i < 2 ? run.items.produced : run.items.consumed)
            .push_back({QString::fromUtf8(stockCode(100 + i)), QStringLiteral("STOK"), QStringLiteral("AD"),
                        QStringLiteral("1.5")});
    ScriptedMessages quiet;
    sqlite3_stmt *maxRef = nullptr, *insert = nullptr, *readCard = nullptr, *writeCard = nullptr, *count = nullptr,
                 *runRow = nullptr;
    sqlite3_prepare_v2(plain, "SELECT ref FROM stokhar ORDER BY ref DESC LIMIT 1", -1, &maxRef, nullptr);
    sqlite3_prepare_v2(plain,
                       "INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc,PrjK) "
                       "VALUES (?,?,42156,?,'',0,?,'Üretim',?,?,'')",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(plain, "SELECT rowid,brc,alc FROM stok WHERE kod=?", -1, &readCard, nullptr);
    sqlite3_prepare_v2(plain, "UPDATE stok SET brc=?,alc=?,bak=? WHERE rowid=?", -1, &writeCard, nullptr);
    sqlite3_prepare_v2(plain, "SELECT count(*) FROM rechar", -1, &count, nullptr);
    sqlite3_prepare_v2(plain, "INSERT INTO rechar (UNo,Tar,RKod,Adet) VALUES (?,42156,'R01',3)", -1, &runRow, nullptr);
    auto plainRun = [&] {
        sqlite3_exec(plain, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(count);
        const QByteArray no = QStringLiteral("%1").arg(sqlite3_column_int64(count, 0) + 1, 9, 10, QLatin1Char('0')).toUtf8();
        sqlite3_reset(count);
        qint64 ref = 0;
        if (sqlite3_step(maxRef) == SQLITE_ROW)
            ref = sqlite3_column_int64(maxRef, 0);
        sqlite3_reset(maxRef);
        const QByteArray eno = "U" + no;
        for (int i = 0; i < 20; ++i) {
            const QByteArray kod = stockCode(100 + i);
            const bool in = i < 2;
            sqlite3_bind_int64(insert, 1, ++ref);
            sqlite3_bind_text(insert, 2, eno.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, kod.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, in ? "U1" : "U2", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 5, in ? 4.5 : 0);
            sqlite3_bind_double(insert, 6, in ? 0 : 4.5);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_bind_text(readCard, 1, kod.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(readCard) == SQLITE_ROW) {
                const qint64 id = sqlite3_column_int64(readCard, 0);
                const double brc = sqlite3_column_double(readCard, 1) + (in ? 4.5 : 0);
                const double alc = sqlite3_column_double(readCard, 2) + (in ? 0 : 4.5);
                sqlite3_reset(readCard);
                sqlite3_bind_double(writeCard, 1, brc);
                sqlite3_bind_double(writeCard, 2, alc);
                sqlite3_bind_double(writeCard, 3, brc - alc);
                sqlite3_bind_int64(writeCard, 4, id);
                sqlite3_step(writeCard);
                sqlite3_reset(writeCard);
            }
            sqlite3_reset(readCard);
        }
        sqlite3_bind_text(runRow, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(runRow);
        sqlite3_reset(runRow);
        sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);
    };
    const bench::AgainstPlain recipe = bench::timeAgainstPlain(
        runs * 3, bench::PlainSide::Second,
        [&] {
            if (!uretimkaydet(*db, run, quiet).posted)
                std::fprintf(stderr, "the run was refused\n");
        },
        plainRun);
    for (sqlite3_stmt *s : {maxRef, insert, readCard, writeCard, count, runRow})
        sqlite3_finalize(s);
    const double runRatio = ratioLine("20-item recipe run", recipe, 1.5);
    sqlite3_close(plain);
    sqlite3_close(plainCards);
    return listRatio <= 1.5 && reportRatio <= 2 && statusRatio <= 2 && runRatio <= 1.5 ? 0 : 1;
}
