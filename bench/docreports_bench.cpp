// The document, VAT and project reports against plain SQLite, on one company of 1,000,000 rows
// in each of `satis`, `alis`, `satipt`, `alipt`, `kasahar` and `bankahar` (ten years, 1,000
// accounts) and
// 1,000,000 invoice lines in each of `sathar` and `alhar` (50 projects):
//   - `listfat` kind 1: the count and five totals of 100 accounts in one year, the list model
//     made and its last screen read, against one plain aggregate with the same conditions and
//     one plain query of the last screen;
//   - `listkdv` for one month: the report against six plain aggregates;
//   - `prjgenrap` kind 1 for every date and for one month: the report against two plain
//     grouped aggregates of the lines' nets (every other line less a discount, every fourth
//     less two, each step rounded to the cent).
// Goal for each: at most 2 times the plain figure.
//
//   build/bench/docreports_bench [runs] [rows]   (default 5 runs, 1,000,000 rows a file)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/dates.h"
#include "document_reports/docreports.h"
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

// The first day of the ten years (a function: the day serial needs its own statics first).
double kStart()
{
    // The serial is the base of every seeded date: the loops in fill add 0 to 3649 days to it, so
    // the last possible date is 28 December 2024.
    return dateSerial(QDate(2015, 1, 1));
}

// 7919 shares no factor with 1000, so each run of 1000 consecutive rows meets each account once,
// in scattered order: row 0 gives C0000, row 1 C0919, row 2 C0838. The padding to four digits
// makes text order equal number order, which the range C0100 to C0199 relies on. The argument is
// 64 bits wide because 1,000,000 * 7919 doesn't fit in 32.
QString account(qint64 i)
{
    return QStringLiteral("C%1").arg((i * 7919) % 1000, 4, 10, QLatin1Char('0'));
}

// Set-up only: the rows written by plain prepared statements in one transaction.
void fill(const QString &folder, int rows)
{
    // One transaction spans the inserts into all tables up to the COMMIT below, so SQLite doesn't
    // commit to disk once per row.
    sqlite3 *db = openPlain(folder);
    exec(db, "BEGIN");
    for (const char *table : {"satis", "alis", "satipt", "alipt"}) {
        sqlite3_stmt *st = nullptr;
        // A table name can't be a bound parameter, so it is put into the text. The temporary UTF-8
        // bytes live until the end of this call, which is long enough because SQLite compiles the
        // text here.
        sqlite3_prepare_v2(db,
                           QStringLiteral("INSERT INTO %1 (ckod,tar,eno,top,AIsk,SIsk,kdv,gtop,vade,FKes,TevTut,IlkKdv) "
                                          "VALUES (?,?,?,100,5,2,18,111,'30','E',9,27)")
                               .arg(QString::fromLatin1(table))
                               .toUtf8()
                               .constData(),
                           -1, &st, nullptr);
        for (int i = 0; i < rows; ++i) {
            bindText(st, 1, account(i));
            // 7 and 3650 share no factor, so 3650 consecutive rows fall on 3650 different days. A
            // million rows give about 274 a day, spread evenly, so that a month or a year picks a
            // predictable share of the file.
            sqlite3_bind_double(st, 2, kStart() + (qint64(i) * 7) % 3650);
            // Nine digits with leading zeros keep text order and number order the same, which the
            // plain query's ORDER BY eno DESC depends on.
            bindText(st, 3, QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
            step(db, st);
        }
        sqlite3_finalize(st);
    }
    for (const char *book : {"INSERT INTO kasahar (ref,kkod,ckod,tar,tip,tut,mat,kdvT) VALUES (?,'K1',?,?,?,118,100,18)",
                             "INSERT INTO bankahar (ref,bkod,ckod,tar,tip,tut,mat,kdvT) VALUES (?,'B1',?,?,?,118,100,18)"}) {
        sqlite3_stmt *cash = nullptr;
        sqlite3_prepare_v2(db, book, -1, &cash, nullptr);
        for (int i = 0; i < rows; ++i) {
            sqlite3_bind_int64(cash, 1, i + 1);
            bindText(cash, 2, account(i));
            sqlite3_bind_double(cash, 3, kStart() + (qint64(i) * 7) % 3650);
            // The types rotate FT, FO, TH. The plain VAT query adds up only FT and FO, so a third
            // of the rows lie in the date range and must still be left out of the sum.
            bindText(cash, 4, i % 3 == 0 ? QStringLiteral("FT") : i % 3 == 1 ? QStringLiteral("FO") : QStringLiteral("TH"));
            step(db, cash);
        }
        sqlite3_finalize(cash);
    }
    for (const char *table : {"sathar", "alhar"}) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           QStringLiteral("INSERT INTO %1 (ref,eno,ckod,Stkod,tar,adet,fiy,tut,PrjK,isk1,isk2,isk3) "
                                          "VALUES (?,?,?,'ST1',?,1,?,?,?,?,?,0)")
                               .arg(QString::fromLatin1(table))
                               .toUtf8()
                               .constData(),
                           -1, &st, nullptr);
        for (int i = 0; i < rows; ++i) {
            sqlite3_bind_int64(st, 1, i + 1);
            bindText(st, 2, QStringLiteral("%1").arg(i / 10, 9, 10, QLatin1Char('0')));
            bindText(st, 3, account(i));
            sqlite3_bind_double(st, 4, kStart() + (qint64(i) * 7) % 3650);
            // Prices of every cent from 10.00 to 19.99; every other line less a discount, every
            // fourth less two.
            const double price = 10 + (i % 1000) / 100.0;
            sqlite3_bind_double(st, 5, price);
            sqlite3_bind_double(st, 6, price);
            // Each tenth line carries no project. Those are the lines where i % 50 would be 9, 19,
            // 29, 39 or 49, so these five codes get a card in `proje` below but no lines, and 45
            // projects have amounts.
            bindText(st, 7, i % 10 == 9 ? QString() : QStringLiteral("PRJ%1").arg(i % 50, 2, 10, QLatin1Char('0')));
            // The discounts repeat every four lines: none, 10, none, then 10 followed by 5. The
            // third discount stays 0 in the INSERT.
            sqlite3_bind_int(st, 8, i % 2 ? 10 : 0);
            sqlite3_bind_int(st, 9, i % 4 == 3 ? 5 : 0);
            step(db, st);
        }
        sqlite3_finalize(st);
    }
    sqlite3_stmt *proje = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO proje (kod,ack) VALUES (?,?)", -1, &proje, nullptr);
    for (int p = 0; p < 50; ++p) {
        bindText(proje, 1, QStringLiteral("PRJ%1").arg(p, 2, 10, QLatin1Char('0')));
        bindText(proje, 2, QStringLiteral("PROJE %1").arg(p));
        step(db, proje);
    }
    sqlite3_finalize(proje);
    exec(db, "COMMIT");
    // ANALYZE runs after the rows are in, because it stores statistics about the present contents.
    // They are kept in the database file, so connections opened later can plan their queries with
    // them.
    exec(db, "ANALYZE");
    // The statements must be finalized before this point, since sqlite3_close refuses to close a
    // connection that still has some.
    sqlite3_close(db);
}

// Prints the medians in milliseconds and marks a ratio above 2 with OVER. The mark is only text:
// main returns 0 whatever the ratios are.
void report(const char *what, const bench::AgainstPlain &t)
{
    const double ratio = t.ratio();
    std::printf("  %s: report %.1f ms, plain SQLite %.1f ms, ratio %.2f (goal <= 2)%s\n", what,
                bench::median(t.ours) * 1000, bench::median(t.plain) * 1000, ratio, ratio <= 2 ? "" : "  OVER");
}

} // namespace

// The three reports run one after another on the same company. Each timed pair also leaves its
// last result in variables outside the lambdas, and main prints both results side by side, so a
// fast but wrong report shows up as differing figures.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This follows the application object because on Unix its constructor takes the locale from
    // the environment, which could change the decimal point that C functions such as printf use.
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    // Anything below 1000, including text that atoi reads as 0, becomes 1000, the smallest count
    // at which each account has a row.
    const int rows = argc > 2 ? std::max(1000, atoi(argv[2])) : 1000000;
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    // The folder name carries the row count, so companies of different sizes stay apart under the
    // same root: 1000 rows give D1000B.
    const QString folder = bench::companyFilledOnce(
        root, QStringLiteral("D%1B").arg(rows), QStringLiteral("writing %1 rows in each of eight files ...").arg(rows),
        [rows](const QString &f) { fill(f, rows); });
    auto company = openCompanyDatabase(folder);
    // The plain side has its own connection to the same company, apart from the one the reports
    // use.
    sqlite3 *plain = openPlain(folder);

    // Document list, kind 1: accounts C0100 to C0199, the year 2020.
    const RangeCriteria range{QStringLiteral("C0100"), QStringLiteral("C0199"), false, QDate(2020, 1, 1),
                              QDate(2020, 12, 31)};
    // The upper bound is the day after the last date and is compared with `<`, so a serial with a
    // time of day on 31 December still counts. A tenth of the accounts in 366 of 3650 days makes
    // about 10,000 rows of a million.
    const double from = dateSerial(range.firstDate), to = dateSerial(range.lastDate) + 1;
    qint64 ourCount = 0, plainCount = 0;
    double ourTotal = 0, plainTotal = 0;
    QList<ListColumn> cols;
    for (const char *f : {"eno", "tar", "ckod", "AIsk", "SIsk", "top", "kdv", "gtop", "vade"})
        cols << ListColumn{QString::fromLatin1(f), QString(), Qt::AlignLeft, {}};
    const bench::AgainstPlain list = bench::timeAgainstPlain(
        runs, bench::PlainSide::First,
        [&] {
            const DocumentList l = listele(*company, 1, range);
            CursorModel model(company, l.query, cols, l.count);
            // Only the last 40 rows are read, to match the LIMIT 40 of the plain query; max keeps
            // the start at 0 when the list is shorter. The values are thrown away, as only the
            // time of fetching them matters.
            for (int i = std::max(0, model.rowCount() - 40); i < model.rowCount(); ++i)
                model.data(model.index(i, 0));
            ourCount = l.count;
            // Index 4 is compared with column 5 of the plain aggregate, which has the count in
            // front. Each seeded invoice has a gtop of 111, so both totals should be 111 times the
            // count.
            ourTotal = l.totals[4].value();
        },
        [&] {
            // Preparing and finalizing happen inside the timed lambda, so the plain figure
            // includes compiling the SQL on each run.
            sqlite3_stmt *agg = prepared(plain, "SELECT count(*),total(AIsk),total(SIsk),total(top),total(kdv),total(gtop) "
                                                "FROM satis WHERE ckod>=? AND ckod<=? AND tar>=? AND tar<?");
            sqlite3_stmt *last = prepared(plain, "SELECT * FROM satis WHERE ckod>=? AND ckod<=? AND tar>=? AND tar<? "
                                                 "ORDER BY eno DESC LIMIT 40");
            for (sqlite3_stmt *st : {agg, last}) {
                // The bound literals last as long as the program, so SQLite may keep the pointers
                // without copying.
                sqlite3_bind_text(st, 1, "C0100", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, "C0199", -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, from);
                sqlite3_bind_double(st, 4, to);
            }
            sqlite3_step(agg);
            plainCount = sqlite3_column_int64(agg, 0);
            plainTotal = sqlite3_column_double(agg, 5);
            while (sqlite3_step(last) == SQLITE_ROW) {
            }
            sqlite3_finalize(agg);
            sqlite3_finalize(last);
        });
    {
        // One extra pass outside the measured runs shows where the time goes. The list and the
        // model are declared out here because each lambda needs what the one before it made.
        DocumentList l;
        const double a = bench::seconds([&] { l = listele(*company, 1, range); });
        std::unique_ptr<CursorModel> m;
        const double b = bench::seconds([&] { m = std::make_unique<CursorModel>(company, l.query, cols, l.count); });
        const double c = bench::seconds([&] {
            for (int i = std::max(0, m->rowCount() - 40); i < m->rowCount(); ++i)
                m->data(m->index(i, 0));
        });
        std::printf("  parts: aggregate %.1f ms, model %.1f ms, last rows %.1f ms\n", a * 1000, b * 1000, c * 1000);
    }
    std::printf("listfat kind 1 over %d sales invoices: %lld rows, total %.2f (plain %lld, %.2f)\n", rows, ourCount,
                ourTotal, plainCount, plainTotal);
    report("list", list);

    // Monthly VAT report: June 2020.
    const double mFrom = dateSerial(QDate(2020, 6, 1)), mTo = dateSerial(QDate(2020, 7, 1));
    double ourVat = 0, plainVat = 0;
    const bench::AgainstPlain vat = bench::timeAgainstPlain(
        runs, bench::PlainSide::First,
        [&] {
            const VatReport v = kdvhesapla(*company, 6, 2020);
            ourVat = CardSum(v.boxes[15]).add(v.boxes[16]).value();
        },
        [&] {
            // The sum builds up with += over six statements, so it must start from zero on each
            // run, or the printed figure would grow with the number of runs.
            plainVat = 0;
            const char *books = "SELECT total(CASE WHEN tip='FO' THEN mat END),total(CASE WHEN tip='FO' THEN kdvT END),"
                                "total(CASE WHEN tip='FT' THEN mat END),total(CASE WHEN tip='FT' THEN kdvT END) FROM %1 "
                                "WHERE tar>=? AND tar<?";
            // Both books use the same text. A CASE without ELSE yields NULL for other types, which
            // total() skips, so one pass over the file gives four separate sums.
            const QByteArray cash = QString::fromLatin1(books).arg(QStringLiteral("kasahar")).toUtf8();
            const QByteArray bank = QString::fromLatin1(books).arg(QStringLiteral("bankahar")).toUtf8();
            // The purchases and purchase returns count their withheld VAT too.
            const char *invoices = "SELECT total(top),total(SIsk),total(AIsk),total(kdv),total(gtop),total(TevTut) "
                                   "FROM %1 WHERE tar>=? AND tar<?";
            QList<QByteArray> sqls;
            // The order matters: the loop below knows the purchase files by their positions,
            // `alis` at 0 and `alipt` at 3.
            for (const char *table : {"alis", "satis", "satipt", "alipt"})
                sqls << QString::fromLatin1(invoices).arg(QString::fromLatin1(table)).toUtf8();
            sqls << cash << bank;
            for (int i = 0; i < sqls.size(); ++i) {
                sqlite3_stmt *st = prepared(plain, sqls[i].constData());
                sqlite3_bind_double(st, 1, mFrom);
                sqlite3_bind_double(st, 2, mTo);
                sqlite3_step(st);
                // Four result columns mark a cash or bank query, whose VAT sits in columns 1 and
                // 3; the invoice queries return six, with VAT in column 3 and TevTut in 5. A
                // seeded purchase row thus adds 18 + 9 = 27, a sales row 18.
                const bool book = sqlite3_column_count(st) == 4, purchase = i == 0 || i == 3;
                plainVat += book ? sqlite3_column_double(st, 1) + sqlite3_column_double(st, 3)
                                 : sqlite3_column_double(st, 3) + (purchase ? sqlite3_column_double(st, 5) : 0);
                sqlite3_finalize(st);
            }
        });
    std::printf("listkdv June 2020 over %d rows a file: VAT %.2f (plain %.2f)\n", rows, ourVat, plainVat);
    report("VAT", vat);

    // Project report, kind 1: every date, and one month, over all projects.
    const std::vector<ProjectEntry> entries = projectEntries(*company);
    // A month of 0 stands for every date. The condition must hold two placeholders exactly when
    // the month is not 0, because the binding below is decided by the month alone.
    const struct
    {
        const char *name;
        int month;
        const char *cond;
    } cases[] = {{"every date", 0, "tar IS NOT NULL AND PrjK IS NOT NULL"},
                 {"June 2020", 6, "tar>=? AND tar<? AND PrjK IS NOT NULL"}};
    for (const auto &c : cases) {
        size_t ourRows = 0;
        int plainGroups = 0;
        double plainIncome = 0;
        const bench::AgainstPlain projects = bench::timeAgainstPlain(
            runs, bench::PlainSide::First,
            [&] {
                ourRows = prjgenrap(*company, 1, ProjectChoice{c.month, 2020, std::nullopt}, entries,
                                    QStringLiteral("2020"))
                              .rows.size();
            },
            [&] {
                plainGroups = 0;
                plainIncome = 0;
                for (const char *table : {"sathar", "alhar"}) {
                    // Each line's net: its amount less its three discounts, rounded to the cent
                    // at each step.
                    const QByteArray sql =
                        QStringLiteral("SELECT PrjK,total(n3) FROM (SELECT PrjK,round(n2-n2*ifnull(isk3,0)/100.0,2) AS n3 "
                                       "FROM (SELECT PrjK,isk3,round(n1-n1*ifnull(isk2,0)/100.0,2) AS n2 "
                                       "FROM (SELECT PrjK,isk2,isk3,round(tut-tut*ifnull(isk1,0)/100.0,2) AS n1 "
                                       "FROM %1 WHERE %2))) GROUP BY PrjK")
                            .arg(QString::fromLatin1(table), QString::fromLatin1(c.cond))
                            .toUtf8();
                    sqlite3_stmt *st = prepared(plain, sql.constData());
                    if (c.month) {
                        sqlite3_bind_double(st, 1, mFrom);
                        sqlite3_bind_double(st, 2, mTo);
                    }
                    while (sqlite3_step(st) == SQLITE_ROW) {
                        // Groups are counted over both files, so a project with sales and purchase
                        // lines counts twice here, and this number need not equal the report's row
                        // count.
                        ++plainGroups;
                        // The string_view makes this a comparison of the text; two plain char
                        // pointers would compare addresses.
                        if (table == std::string_view("sathar"))
                            plainIncome += sqlite3_column_double(st, 1);
                    }
                    sqlite3_finalize(st);
                }
            });
        // The income for the check comes from a separate call outside the timing. An entry without
        // a value adds an empty sum.
        CardSum income;
        for (const std::optional<CardSum> &v : projetoplam(*company, 1, ProjectChoice{c.month, 2020, std::nullopt}, entries))
            income.add(v.value_or(CardSum()));
        const double ourIncome = income.value();
        std::printf("prjgenrap kind 1, %s, over %d lines a file: %zu rows (plain %d groups), income %.2f (plain %.2f)\n",
                    c.name, rows, ourRows, plainGroups, ourIncome, plainIncome);
        report("projects", projects);
    }
    sqlite3_close(plain);
    return 0;
}
