// Cash and bank monitoring and the cash and bank reports against plain SQLite, on one company
// of 1,000,000 cash movements of box "01" and 1,000,000 bank movements of bank "B1" (ten years,
// 1,000 accounts, every type):
//   - monitoring the box up to a date (the count and the in and out totals of the listed rows,
//     the list model made and its first screen read), against one plain grouped aggregate and
//     one plain query of the first screen;
//   - each of the eight report kinds for one year (the collection and payment kinds for 100
//     accounts): the count and total, the list model made and its last screen read, against
//     one plain aggregate and one plain query of the last screen.
// Goal for each: at most 2 times the plain figure.
//
//   build/bench/cashmonitor_bench [runs] [rows]   (default 5 runs, 1,000,000 rows a file)
// MELVORK_BENCH_DIR=<folder> keeps the company there and reuses it on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "cash/cashreports.h"
#include "cash/monitoring.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/dates.h"
#include "ui/cursormodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace melvork;
using bench::bindText;
using bench::exec;
using bench::openPlain;
using bench::prepared;
using bench::step;

namespace {

const char *const kTypes[] = {"TH", "FT", "CT", "DT", "TD", "FO", "DO"};

QString benchAccount(qint64 i)
{
    return QStringLiteral("C%1").arg((i * 7919) % 1000, 4, 10, QLatin1Char('0'));
}

// Set-up only: the rows written by plain prepared statements in one transaction.
void fill(const QString &folder, int rows)
{
    sqlite3 *db = openPlain(folder);
    exec(db, "BEGIN");
    exec(db, "INSERT INTO kasa (kod,adi,gir,cik) VALUES ('01','MERKEZ',0,0)");
    exec(db, "INSERT INTO banka (kod,adi,gir,cik) VALUES ('B1','BANKA',0,0)");
    const double start = dateSerial(QDate(2015, 1, 1));
    for (const char *sql : {"INSERT INTO kasahar (ref,kkod,ckod,tar,eno,tip,ack,tut) VALUES (?,'01',?,?,?,?,'Hareket',?)",
                            "INSERT INTO bankahar (ref,bkod,ckod,tar,eno,tip,ack,tut) VALUES (?,'B1',?,?,?,?,'Hareket',?)"}) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        for (int i = 0; i < rows; ++i) {
            sqlite3_bind_int64(st, 1, i + 1);
            bindText(st, 2, benchAccount(i));
            sqlite3_bind_double(st, 3, start + (qint64(i) * 7) % 3650);
            bindText(st, 4, QString::number(100000 + i));
            sqlite3_bind_text(st, 5, kTypes[i % 7], -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 6, 10 + i % 90);
            step(db, st);
        }
        sqlite3_finalize(st);
    }
    exec(db, "COMMIT");
    exec(db, "ANALYZE");
    sqlite3_close(db);
}

double printRatio(const QString &what, const bench::AgainstPlain &t)
{
    const double ratio = t.ratio();
    std::printf("  %s: ours %.1f ms, plain SQLite %.1f ms, ratio %.2f (goal <= 2)%s\n", qPrintable(what),
                bench::median(t.ours) * 1000, bench::median(t.plain) * 1000, ratio, ratio <= 2 ? "" : "  OVER");
    return ratio;
}

QList<ListColumn> benchColumns(const QStringList &fields)
{
    QList<ListColumn> cols;
    for (const QString &f : fields)
        cols << ListColumn{f, QString(), Qt::AlignLeft, {}};
    return cols;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    const int rows = argc > 2 ? std::max(1000, atoi(argv[2])) : 1000000;
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    const QString folder = bench::companyFilledOnce(
        root, QStringLiteral("K%1").arg(rows), QStringLiteral("writing %1 rows in each of kasahar and bankahar ...").arg(rows),
        [rows](const QString &f) { fill(f, rows); });
    auto company = openCompanyDatabase(folder);
    sqlite3 *plain = openPlain(folder);
    double worst = 0;

    // Monitoring box "01" up to 30.06.2020.
    {
        const QDate until(2020, 6, 30);
        const double before = dateSerial(until) + 1;
        const auto cols = benchColumns({"eno", "tip", "ckod", "ack", "tut", "tut", "ref"});
        cash::MonitorTotals t;
        qint64 plainCount = 0;
        double plainIn = 0;
        const bench::AgainstPlain times = bench::timeAgainstPlain(
            runs, bench::PlainSide::First,
            [&] {
                t = cash::monitorTotals(*company, cashBooks()[0], QStringLiteral("01"), until);
                CursorModel model(company, cash::monitorQuery(cashBooks()[0], QStringLiteral("01"), until), cols, t.count);
                for (int i = 0; i < std::min(40, model.rowCount()); ++i)
                    model.data(model.index(i, 0));
            },
            [&] {
                sqlite3_stmt *agg = prepared(
                    plain, "SELECT tip,count(*),total(tut) FROM kasahar WHERE kkod=? AND tar<? GROUP BY tip");
                sqlite3_stmt *first = prepared(
                    plain, "SELECT * FROM kasahar WHERE kkod=? AND tar<? ORDER BY tar LIMIT 40");
                for (sqlite3_stmt *st : {agg, first}) {
                    sqlite3_bind_text(st, 1, "01", -1, SQLITE_STATIC);
                    sqlite3_bind_double(st, 2, before);
                }
                plainCount = 0;
                plainIn = 0;
                while (sqlite3_step(agg) == SQLITE_ROW) {
                    plainCount += sqlite3_column_int64(agg, 1);
                    const QByteArray tip(reinterpret_cast<const char *>(sqlite3_column_text(agg, 0)));
                    if (tip == "TH" || tip == "FT" || tip == "CT" || tip == "DT")
                        plainIn += sqlite3_column_double(agg, 2);
                }
                while (sqlite3_step(first) == SQLITE_ROW) {
                }
                sqlite3_finalize(agg);
                sqlite3_finalize(first);
            });
        std::printf("monitoring over %d movements: %lld rows, in %.2f (plain %lld, %.2f)\n", rows, t.count, t.in.value(),
                    plainCount, plainIn);
        worst = std::max(worst, printRatio(QStringLiteral("monitoring"), times));
    }

    // Every report kind for the year 2020; collections and payments for accounts C0100 to C0199.
    const auto cols = benchColumns({"eno", "tar", "tip", "ckod", "ack", "tut"});
    for (int kind = 1; kind <= 8; ++kind) {
        const cash::CashReportKindInfo &k = cash::cashReportKind(kind);
        const RangeCriteria range{QStringLiteral("C0100"), QStringLiteral("C0199"), false, QDate(2020, 1, 1),
                                  QDate(2020, 12, 31)};
        const QString table = cashBooks()[size_t(k.book - 1)].movementTable.toString();
        QStringList quoted;
        for (const QString &t : k.types)
            quoted << QStringLiteral("'%1'").arg(t);
        const QString where = QStringLiteral("tip IN (%1) AND tar>=? AND tar<?%2")
                                  .arg(quoted.join(u','), k.accountRange ? QStringLiteral(" AND ckod>=? AND ckod<=?") : QString());
        qint64 count = 0, plainCount = 0;
        double total = 0, plainTotal = 0;
        const bench::AgainstPlain times = bench::timeAgainstPlain(
            runs, bench::PlainSide::First,
            [&] {
                const cash::CashReport rep = cash::raporhazirla(*company, kind, range);
                CursorModel model(company, rep.query, cols, rep.count);
                for (int i = std::max(0, model.rowCount() - 40); i < model.rowCount(); ++i)
                    model.data(model.index(i, 0));
                count = rep.count;
                total = rep.total.value();
            },
            [&] {
                sqlite3_stmt *agg = prepared(plain, QStringLiteral("SELECT count(*),total(tut) FROM %1 WHERE %2").arg(table, where));
                sqlite3_stmt *last = prepared(
                    plain, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY tar DESC LIMIT 40").arg(table, where));
                for (sqlite3_stmt *st : {agg, last}) {
                    sqlite3_bind_double(st, 1, dateSerial(range.firstDate));
                    sqlite3_bind_double(st, 2, dateSerial(range.lastDate) + 1);
                    if (k.accountRange) {
                        sqlite3_bind_text(st, 3, "C0100", -1, SQLITE_STATIC);
                        sqlite3_bind_text(st, 4, "C0199", -1, SQLITE_STATIC);
                    }
                }
                sqlite3_step(agg);
                plainCount = sqlite3_column_int64(agg, 0);
                plainTotal = sqlite3_column_double(agg, 1);
                while (sqlite3_step(last) == SQLITE_ROW) {
                }
                sqlite3_finalize(agg);
                sqlite3_finalize(last);
            });
        std::printf("report kind %d (%s): %lld rows, total %.2f (plain %lld, %.2f)\n", kind, qPrintable(k.caption), count,
                    total, plainCount, plainTotal);
        worst = std::max(worst, printRatio(QStringLiteral("kind %1").arg(kind), times));
    }
    std::printf("worst ratio %.2f\n", worst);
    sqlite3_close(plain);
    return 0;
}
