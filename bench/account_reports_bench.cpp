// The account reports against plain SQLite, on one company of 1,000,000 account movements
// (1,000 accounts over ten years) and 20,000 sales invoice movements with their headers and
// 200,000 invoice lines:
//   - the movement report (carried and period sums, every period row read) for 100 accounts
//     and one year, against one plain query with the same conditions and the carried sum;
//   - the detailed report with invoice details over the 20,000 invoice movements (its sums, then
//     every row read one by one as the printout reads them), against the plain carried sum and
//     one plain SQL join of the movements, their accounts, headers, lines and stock cards, every
//     value read.
// Goal for both: at most 2 times the plain figure.
//
//   build/bench/account_reports_bench [runs]   (default 5 runs each, the median counted)
// MELVORK_BENCH_DIR=<folder> keeps the company there and reuses it on the next run.
#include "platform/numericlocale.h"
#include "account_reports/accountreports.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace melvork;
using bench::bindText;
using bench::exec;
using bench::openPlain;
using bench::step;

namespace {

constexpr int kMovements = 1000000;
constexpr int kInvoices = 20000;
constexpr int kLinesPerInvoice = 10;

// Set-up only: the rows written by plain prepared statements in one transaction.
void fill(const QString &folder)
{
    sqlite3 *db = openPlain(folder);
    exec(db, "BEGIN");
    sqlite3_stmt *card = nullptr, *mov = nullptr, *head = nullptr, *line = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES (?,?,'2',0,0,0)", -1, &card, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,bak) VALUES (?,?,?,?,?,?,?,?,0)",
                       -1, &mov, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO satis (ckod,tar,eno,vade,Ack) VALUES (?,?,?,'30','Fatura notu')", -1, &head,
                       nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO sathar (ref,eno,ckod,Stkod,adet,fiy,tut,isk1,isk2,isk3) "
                       "VALUES (?,?,?,?,4,50,200,10,10,0)",
                       -1, &line, nullptr);
    for (int a = 0; a < 1000; ++a) {
        bindText(card, 1, QStringLiteral("C%1").arg(a, 4, 10, QLatin1Char('0')));
        bindText(card, 2, QStringLiteral("MÜŞTERİ %1").arg(a));
        step(db, card);
    }
    exec(db, "INSERT INTO stok (kod,adi) VALUES ('ST1','VİDA')");
    const double start = dateSerial(QDate(2015, 1, 1));
    for (int i = 0; i < kMovements; ++i) {
        sqlite3_bind_int64(mov, 1, i + 1);
        bindText(mov, 2, QStringLiteral("E%1").arg(i));
        sqlite3_bind_double(mov, 3, start + (qint64(i) * 7) % 3650);
        bindText(mov, 4, QStringLiteral("C%1").arg((qint64(i) * 7919) % 1000, 4, 10, QLatin1Char('0')));
        bindText(mov, 5, QStringLiteral("TH"));
        bindText(mov, 6, QStringLiteral("Hareket"));
        sqlite3_bind_double(mov, 7, i % 2 ? 0 : 100);
        sqlite3_bind_double(mov, 8, i % 2 ? 40 : 0);
        step(db, mov);
    }
    // The invoices lie in 2030, where no other movement is.
    const double invoices = dateSerial(QDate(2030, 1, 1));
    int lineRef = 0;
    for (int n = 0; n < kInvoices; ++n) {
        const QString number = QString::number(100000 + n);
        const QString code = QStringLiteral("C%1").arg(n % 1000, 4, 10, QLatin1Char('0'));
        sqlite3_bind_int64(mov, 1, kMovements + n + 1);
        bindText(mov, 2, QStringLiteral("S") + number);
        sqlite3_bind_double(mov, 3, invoices + n % 365);
        bindText(mov, 4, code);
        bindText(mov, 5, QStringLiteral("SF"));
        bindText(mov, 6, QStringLiteral("Satış Faturası"));
        sqlite3_bind_double(mov, 7, 1620);
        sqlite3_bind_double(mov, 8, 0);
        step(db, mov);
        bindText(head, 1, code);
        sqlite3_bind_double(head, 2, invoices + n % 365);
        bindText(head, 3, number);
        step(db, head);
        for (int l = 0; l < kLinesPerInvoice; ++l) {
            sqlite3_bind_int64(line, 1, ++lineRef);
            bindText(line, 2, number);
            bindText(line, 3, code);
            bindText(line, 4, QStringLiteral("ST1"));
            step(db, line);
        }
    }
    for (sqlite3_stmt *st : {card, mov, head, line})
        sqlite3_finalize(st);
    exec(db, "COMMIT");
    exec(db, "ANALYZE");
    sqlite3_close(db);
}

// The plain movement report: the carried sum and the period rows in one query each.
double plainMovements(sqlite3 *db, double from, double to, double &debit)
{
    return bench::seconds([&] {
        sqlite3_stmt *carried = nullptr, *period = nullptr;
        sqlite3_prepare_v2(db, "SELECT total(brc),total(alc) FROM carihar WHERE ckod>=? AND ckod<=? AND tar>=? AND tar<?",
                           -1, &carried, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT ref,eno,tar,ckod,href,tip,ack,brc,alc,bak,PrjK FROM carihar "
                           "WHERE ckod>=? AND ckod<=? AND tar>=? AND tar<? ORDER BY tar",
                           -1, &period, nullptr);
        for (sqlite3_stmt *st : {carried, period}) {
            sqlite3_bind_text(st, 1, "C0100", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "C0199", -1, SQLITE_STATIC);
        }
        sqlite3_bind_double(carried, 3, dateSerial(QDate(1000, 1, 1)));
        sqlite3_bind_double(carried, 4, from);
        sqlite3_step(carried);
        debit = sqlite3_column_double(carried, 0);
        sqlite3_bind_double(period, 3, from);
        sqlite3_bind_double(period, 4, to);
        while (sqlite3_step(period) == SQLITE_ROW)
            debit += sqlite3_column_double(period, 7);
        sqlite3_finalize(carried);
        sqlite3_finalize(period);
    });
}

// The plain detailed report: the carried sum before the first date (read in storage order, as
// most of the file lies before it), then one join of the period's movements with their
// accounts, invoice headers, lines and stock cards, every value of it read.
// With `bare`, only the join's rows stepped through: no sum, no value read (for reference).
double plainDetails(sqlite3 *db, double from, double to, qint64 &rows, double &carriedSeconds, bool bare = false)
{
    return bench::seconds([&] {
        QElapsedTimer carriedTime;
        carriedTime.start();
        double sums = 0;
        if (!bare) {
            sqlite3_stmt *carried = nullptr;
            sqlite3_prepare_v2(db, "SELECT total(brc),total(alc) FROM carihar WHERE +tar>=? AND +tar<?", -1, &carried,
                               nullptr);
            sqlite3_bind_double(carried, 1, dateSerial(QDate(1000, 1, 1)));
            sqlite3_bind_double(carried, 2, from);
            sqlite3_step(carried);
            sums = sqlite3_column_double(carried, 0) + sqlite3_column_double(carried, 1);
            sqlite3_finalize(carried);
        }
        carriedSeconds = double(carriedTime.nsecsElapsed()) / 1e9;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT m.tar,m.eno,m.ack,m.ckod,c.adi,m.brc,m.alc,h.vade,h.Ack,l.Stkod,s.adi,l.adet,l.fiy,"
                           "l.tut,l.isk1,l.isk2,l.isk3 FROM carihar m "
                           "LEFT JOIN cari c ON c.kod=m.ckod "
                           "LEFT JOIN satis h ON h.eno=substr(m.eno,2) "
                           "LEFT JOIN sathar l ON l.eno=substr(m.eno,2) "
                           "LEFT JOIN stok s ON s.kod=l.Stkod "
                           "WHERE m.tar>=? AND m.tar<? ORDER BY m.tar,l.rowid",
                           -1, &st, nullptr);
        sqlite3_bind_double(st, 1, from);
        sqlite3_bind_double(st, 2, to);
        rows = 0;
        qint64 bytes = 0;
        const int columns = bare ? 0 : sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i)
                if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                    sqlite3_column_text(st, i);
                    bytes += sqlite3_column_bytes(st, i);
                } else {
                    sums += sqlite3_column_double(st, i);
                }
        }
        sqlite3_finalize(st);
        if (bytes < 0 || sums < -1e300)
            std::printf("(never)\n");
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    const QString folder = joinPath(root, QStringLiteral("R01"));
    if (qEnvironmentVariable("MELVORK_BENCH_DIR").isEmpty() || !QFile::exists(companyDbPath(folder))) {
        QDir().mkpath(folder);
        createCompanyDatabase(folder);
        std::printf("writing %d movements, %d invoices with %d lines ...\n", kMovements, kInvoices,
                    kInvoices * kLinesPerInvoice);
        fill(folder);
    }
    auto company = openCompanyDatabase(folder);
    sqlite3 *plain = openPlain(folder);

    // Movement report: accounts C0100 to C0199, the year 2020.
    const RangeCriteria range{QStringLiteral("C0100"), QStringLiteral("C0199"), false, QDate(2020, 1, 1),
                              QDate(2020, 12, 31)};
    std::vector<double> ours, theirs;
    double plainDebit = 0, ourDebit = 0;
    qint64 periodRows = 0;
    for (int r = 0; r < runs; ++r) {
        theirs.push_back(plainMovements(plain, dateSerial(range.firstDate), dateSerial(range.lastDate) + 1, plainDebit));
        ours.push_back(bench::seconds([&] {
            const MovementReport m = hareketlistele(*company, range, MovementSort::Date);
            auto rs = company->openQuery(m.period);
            periodRows = 0;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                ++periodRows;
            ourDebit = m.carried.plus(m.periodSums).debit.value();
        }));
    }
    std::printf("movement report: %lld period rows, debit %.2f (plain %.2f)\n", periodRows, ourDebit, plainDebit);
    std::printf("  report %.1f ms, plain SQLite %.1f ms, ratio %.2f (goal <= 2)\n", bench::median(ours) * 1000,
                bench::median(theirs) * 1000, bench::median(ours) / bench::median(theirs));

    // Detailed report: the 20,000 invoice movements of 2030 with their lines.
    DetailCriteria dc;
    dc.range = RangeCriteria{allCodesFirst(), allCodesLast(), true, QDate(2030, 1, 1), QDate(2030, 12, 31)};
    dc.invoiceDetails = true;
    dc.invoiceNote = true;
    ours.clear();
    theirs.clear();
    qint64 joinRows = 0;
    std::vector<double> plainCarried, bareJoin;
    size_t reportRows = 0;
    for (int r = 0; r < runs; ++r) {
        const double from = dateSerial(dc.range.firstDate), to = dateSerial(dc.range.lastDate) + 1;
        double carriedSeconds = 0;
        theirs.push_back(plainDetails(plain, from, to, joinRows, carriedSeconds));
        plainCarried.push_back(carriedSeconds);
        qint64 bareRows = 0;
        bareJoin.push_back(plainDetails(plain, from, to, bareRows, carriedSeconds, true));
        ours.push_back(bench::seconds([&] {
            // The sums, then every row read one by one as the printout reads them.
            const DetailReport d = detaylistele(*company, dc);
            reportRows = 0;
            forEachDetailRow(*company, d, [&](const DetailRow &) { ++reportRows; });
        }));
    }
    std::printf("detailed report: %zu rows (plain join %lld rows)\n", reportRows, joinRows);
    std::printf("  report %.1f ms, plain carried sum and SQL join %.1f ms (the sum %.1f ms), ratio %.2f (goal <= 2)\n",
                bench::median(ours) * 1000, bench::median(theirs) * 1000, bench::median(plainCarried) * 1000,
                bench::median(ours) / bench::median(theirs));
    std::printf("  (for reference: the join alone, no sum, no value read %.1f ms; report / it %.2f)\n",
                bench::median(bareJoin) * 1000, bench::median(ours) / bench::median(bareJoin));
    DetailCriteria bare = dc;
    bare.invoiceDetails = bare.invoiceNote = false;
    std::printf("  the same movements without invoice details: %.1f ms\n",
                bench::seconds([&] { forEachDetailRow(*company, detaylistele(*company, bare), [](const DetailRow &) {}); }) * 1000);
    sqlite3_close(plain);
    return 0;
}
