// The document window's two lookups that grow with the company:
//   - Tab in the number box (`nobul`) on 1,000,000 sales invoices, against one plain SQLite
//     query for the highest number (goal: ratio <= 2). Measured with an empty box and with the
//     number that continues the unbroken run of all 1,000,000 numbers (the proposed number of
//     a new invoice, which makes the walk look at the whole run);
//   - the totals (`belgetoplam`) of 255 lines of different stocks among 1,000,000 stock cards,
//     against 255 plain key lookups of the stock's VAT rates (goal: ratio <= 2).
//
//   build/bench/documents_bench [runs]     (default 9 runs each)
// MELVORK_BENCH_DIR=<folder> keeps the company there and reuses it on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "data/database.h"
#include "documents/documententry.h"
#include "documents/totals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace melvork;

namespace {

// The labels in main spell out 1,000,000 and 255 as text, so they have to change together with
// these constants.
constexpr int kInvoices = 1000000;
constexpr int kStocks = 1000000;
constexpr int kLines = 255;

// Seven digits with leading zeros give each number below kStocks a code of equal length: 11
// becomes S0000011.
QByteArray stockCode(int i)
{
    return QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
}

// createCompanyDatabase makes the tables first; the rows then go in over a separate plain
// connection in one transaction. A failed insert is reported on stderr and the loop goes on.
void makeCompany(const QString &folder)
{
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainBare(folder);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO satis (eno, ckod, top, gtop) VALUES (?, 'C1', 100, 118)", -1, &st, nullptr);
    // The numbers run from 1 without a gap and are stored as text without padding. The second Tab
    // measurement needs this unbroken run.
    for (int i = 1; i <= kInvoices; ++i) {
        const QByteArray eno = QByteArray::number(i);
        // The bytes die at the end of each pass, so SQLite is told to take its own copy. The reset
        // below is needed before the statement can be bound again.
        sqlite3_bind_text(st, 1, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO stok (kod, adi, kdv, Akdv, fiy) VALUES (?, ?, ?, 8, 10)", -1, &st, nullptr);
    for (int i = 0; i < kStocks; ++i) {
        const QByteArray kod = stockCode(i);
        sqlite3_bind_text(st, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, i % 2 ? 18 : 8);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Compares the medians of both sides. A goal of 0 or less would print the line as information
// only; main passes 2, the limit named in the text.
void report(const char *what, const std::vector<double> &ours, const std::vector<double> &plain, double goal)
{
    const double a = bench::median(ours) * 1000, b = bench::median(plain) * 1000;
    std::printf("%-44s %9.3f ms  plain %9.3f ms  ratio %.2f%s\n", what, a, b, a / b,
                goal > 0 ? (a / b <= goal ? "  (goal <= 2)" : "  (goal <= 2) OVER") : "  (information)");
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenQuietly();
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 9);
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("MELVORK_BENCH_DIR");
    bench::startProgramAt(keep.isEmpty() ? temp.path() : keep);
    const QString folder = joinPath(withTrailingSeparator(paramFolder()), QStringLiteral("DOC"));
    // An existing database is taken as it is, without checking its size, so after a change of
    // kInvoices or kStocks a kept company has to be removed first.
    if (!QFile::exists(companyDbPath(folder))) {
        const double s = bench::seconds([&] { makeCompany(folder); });
        std::printf("company with %d invoices and %d stock cards made in %.1f s\n", kInvoices, kStocks, s);
    }
    auto company = openCompanyDatabase(folder);

    // The plain side: its own connection, statements prepared once.
    sqlite3 *raw = bench::openPlainBare(folder);
    sqlite3_stmt *highest = nullptr;
    // The cast is needed because the numbers are stored as text, where "999999" sorts above
    // "1000000".
    sqlite3_prepare_v2(raw, "SELECT max(CAST(eno AS INTEGER)) FROM satis", -1, &highest, nullptr);
    sqlite3_stmt *lookup = nullptr;
    sqlite3_prepare_v2(raw, "SELECT kdv, Akdv FROM stok WHERE kod = ?", -1, &lookup, nullptr);

    Document doc;
    doc.kind = DocumentKind::SalesInvoice;
    doc.RowCount = kLines;
    doc.VatRates = {18, 8, 1, 0, 0};
    doc.clearGrid();
    std::vector<QByteArray> codes;
    for (int i = 0; i < kLines; ++i) {
        // The step of 3917 spreads the lines over the whole stock file: S0000011, S0003928 and so
        // on up to S0994929. The last value stays below kStocks, so nothing wraps round and the
        // 255 codes differ.
        codes.push_back(stockCode(int((qint64(i) * 3917 + 11) % kStocks)));
        doc.flex[size_t(i)][doccol::Code] = QString::fromUtf8(codes.back());
        doc.flex[size_t(i)][doccol::Amount] = QStringLiteral("1,234.56");
        doc.flex[size_t(i)][doccol::Net] = QStringLiteral("1,234.56");
    }

    std::vector<double> tabEmpty, tabRun, plainHighest, totals, plainLookups;
    QString proposed, walked;
    qint64 sink = 0;
    // Each round measures the five operations in turn, so a slow spell of the machine touches both
    // sides and not just one.
    for (int r = 0; r < runs; ++r) {
        plainHighest.push_back(bench::seconds([&] {
            if (sqlite3_step(highest) == SQLITE_ROW)
                sink += sqlite3_column_int64(highest, 0);
            sqlite3_reset(highest);
        }));
        // nobul leaves its proposal in the number box, so the box must be emptied again in each
        // round; the next measurement sets it anew for the same reason.
        tabEmpty.push_back(bench::seconds([&] {
            doc.Text1[docbox::Number].clear();
            nobul(*company, doc);
            proposed = doc.Text1[docbox::Number];
        }));
        tabRun.push_back(bench::seconds([&] {
            // 1000001 is the first free number after the stored run.
            doc.Text1[docbox::Number] = QString::number(kInvoices + 1);
            nobul(*company, doc);
            walked = doc.Text1[docbox::Number];
        }));
        plainLookups.push_back(bench::seconds([&] {
            for (const QByteArray &c : codes) {
                // The codes vector isn't changed after it is filled, so SQLite can use its bytes
                // in place.
                sqlite3_bind_text(lookup, 1, c.constData(), int(c.size()), SQLITE_STATIC);
                if (sqlite3_step(lookup) == SQLITE_ROW)
                    sink += sqlite3_column_int(lookup, 0) + sqlite3_column_int(lookup, 1);
                sqlite3_reset(lookup);
            }
        }));
        // The grid was filled once before the loop, so each round totals the same 255 lines.
        totals.push_back(bench::seconds([&] { belgetoplam(*company, doc); }));
    }
    std::printf("Tab proposes %s (empty box), %s (typed %d); totals %s\n", qPrintable(proposed), qPrintable(walked),
                kInvoices + 1, qPrintable(doc.Text1[docbox::GrandTotal]));
    report("Tab, empty box, 1,000,000 invoices", tabEmpty, plainHighest, 2);
    report("Tab, the number after the run", tabRun, plainHighest, 2);
    report("belgetoplam, 255 lines, 1,000,000 stocks", totals, plainLookups, 2);
    sqlite3_finalize(highest);
    sqlite3_finalize(lookup);
    sqlite3_close(raw);
    (void)sink;
    // These are the limits passed to report above, tested again for the exit status: a single
    // median over twice its plain figure makes the program return 1.
    const bool ok = bench::median(tabEmpty) <= 2 * bench::median(plainHighest) &&
                    bench::median(tabRun) <= 2 * bench::median(plainHighest) &&
                    bench::median(totals) <= 2 * bench::median(plainLookups);
    return ok ? 0 : 1;
}
