// An account entry of the cash book (box card, cash movement, account card, account movement
// and the running balances of the account, whose card already has 200 movements) as a ratio to
// plain SQLite making the same writes by prepared statements in one transaction (goal: at most
// 1.5).
//
// The receipt number proposal (each opening of the account panel) on a cash book of 1,000,000
// movements against one of 10,000: it must not grow with the file (goal: at most 1.5).
//
//   build/bench/cash_bench [runs]     (default 51 entries, 20 times as many proposals)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "cash/cashposting.h"
#include "data/company.h"
#include "data/dates.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace melvork;
using namespace melvork::cash;
using bench::exec;
using bench::rewriteEveryBalance;
using bench::scalar;

namespace {

// A company with cash box "01", account "C0001" with 200 movements, and 1,000 other accounts'
// movements around them.
QString newCompany(const QString &root, const QString &code)
{
    const QString folder = joinPath(root, code);
    // The folder has to exist before the database file can be created in it.
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainWriting(folder);
    exec(db, "BEGIN");
    // rawEntry updates this box and the account below by their codes. An UPDATE that matches no
    // row is not an error in SQLite, so a code changed here alone would leave the plain side doing
    // less work without any message.
    exec(db, "INSERT INTO kasa (kod,adi,gir,cik) VALUES ('01','MERKEZ',0,0)");
    exec(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES ('C0001','MÜŞTERİ','2',0,0,0)");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc) VALUES (?,?,?,?,'SF','',?,0)", -1, &st,
                       nullptr);
    // Every sixth row goes to C0001: 1200 / 6 = 200 movements. The other 1,000 are spread over the
    // codes D0 to D99 by i % 100, so i = 205 goes to D5.
    for (int i = 1; i <= 1200; ++i) {
        const QByteArray eno = "S" + QByteArray::number(i);
        const QByteArray ckod = i % 6 == 0 ? QByteArray("C0001") : "D" + QByteArray::number(i % 100);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, eno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 42000 + i);
        sqlite3_bind_text(st, 4, ckod.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, 10.0 + i);
        sqlite3_step(st);
        // The statement must be reset before it can be bound again. A reset keeps the old
        // bindings, which does no harm here because each pass binds all five parameters anew.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// The same writes by plain statements.
void rawEntry(sqlite3 *db, double tar, const QByteArray &number, double amount)
{
    // The write lock is taken at the start, so no other connection can add a movement between
    // reading max(ref) and inserting with it. Every statement below is prepared anew for each
    // entry, so the plain figure includes that cost.
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE kasa SET gir = gir + ? WHERE kod = '01'", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // On an empty cash book max(ref) is NULL and coalesce makes the first ref 1. The value is kept
    // because the account movement stores it in href, which ties the two rows together.
    const sqlite3_int64 ref = scalar(db, "SELECT coalesce(max(ref),0)+1 FROM kasahar");
    sqlite3_prepare_v2(db, "INSERT INTO kasahar (ref,kkod,ckod,tar,eno,tip,ack,tut,kdvO,mat,kdvT,PrjK) "
                           "VALUES (?,'01','C0001',?,?,'TH','01/MERKEZ/Kasa Gir',?,0,0,0,'')", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, ref);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_text(st, 3, number.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 4, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // SQLite evaluates the right-hand sides with the values from before the update, so bak has to
    // add the amount itself instead of relying on the new alc. From zero totals, 1250.50 gives alc
    // 1250.50 and bak -1250.50.
    sqlite3_prepare_v2(db, "UPDATE cari SET alc = alc + ?, bak = brc - (alc + ?) WHERE kod = 'C0001'", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, amount);
    sqlite3_bind_double(st, 2, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const QByteArray eno = "K" + number;
    // The account movement is numbered by its own table: after the 1,200 seeded rows the first
    // entry gets ref 1201, while its href is 1.
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,href,tip,ack,brc,alc,PrjK) "
                           "VALUES ((SELECT coalesce(max(ref),0)+1 FROM carihar),?,?,'C0001',?,'TH','01/MERKEZ/Kasa Gir',0,?,'')",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, eno.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_int64(st, 3, ref);
    sqlite3_bind_double(st, 4, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // This comes after the insert so that the new row is among those of the account. C0001 gains
    // one movement with each entry, so the work grows slightly over the runs.
    rewriteEveryBalance(db, "C0001");
    exec(db, "COMMIT");
}

// A company whose cash book holds `rows` movements: mostly receipt numbers counting up from
// 100000, among them invoice numbers with letters and shorter numbers typed by hand.
QString cashBookOf(const QString &root, const QString &code, int rows)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainWriting(folder);
    exec(db, "BEGIN");
    bench::insertEach(db, "INSERT INTO kasahar (ref,kkod,ckod,tar,eno,tip,ack,tut) VALUES (?,'01','C0001',?,?,?,'',?)", 1,
                      rows, [](sqlite3_stmt *st, int i) {
                          sqlite3_bind_int64(st, 1, i);
                          // Integer division puts a hundred consecutive rows on the same day: rows
                          // 100 to 199 all get 42001.
                          sqlite3_bind_double(st, 2, 42000 + i / 100);
                          // Row 20 gets "F-20", row 1011 gets "11" and row 1012 gets "101012". The
                          // short numbers repeat, since i % 1000 starts over. In the large book
                          // the numbers reach seven digits from row 900002 ("1000002"), which as
                          // text sorts before "999999", so text order and numeric order differ
                          // there.
                          bench::bindText(st, 3, i % 10 == 0   ? QStringLiteral("F-%1").arg(i)
                                                 : i % 10 == 1 ? QString::number(i % 1000)
                                                               : QString::number(100000 + i));
                          sqlite3_bind_text(st, 4, i % 10 == 0 ? "FO" : "TH", -1, SQLITE_STATIC);
                          sqlite3_bind_double(st, 5, 10.0 + i % 100);
                      });
    exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// The proposal on the two cash books in turn: the first after each opening, then the medians.
void timeProposal(const QString &root, int runs)
{
    const int small = 10000, large = 1000000;
    const QString smallFolder = cashBookOf(root, QStringLiteral("P1"), small);
    const QString largeFolder = cashBookOf(root, QStringLiteral("P2"), large);
    auto smallDb = openCompanyDatabase(smallFolder);
    auto largeDb = openCompanyDatabase(largeFolder);
    const CashBookInfo &book = *bookOf(1);
    QString smallNumber, largeNumber;
    // These two calls are the first proposals on the freshly opened connections, so they are timed
    // apart and stay out of the medians.
    const double smallFirst = bench::seconds([&] { smallNumber = proposeReceiptNumber(*smallDb, book); });
    const double largeFirst = bench::seconds([&] { largeNumber = proposeReceiptNumber(*largeDb, book); });
    std::vector<double> smallTimes, largeTimes;
    // Small and large alternate within each pass, so a slow spell of the machine falls on both
    // sides of the ratio.
    for (int r = 0; r < runs; ++r) {
        smallTimes.push_back(bench::seconds([&] { proposeReceiptNumber(*smallDb, book); }));
        largeTimes.push_back(bench::seconds([&] { proposeReceiptNumber(*largeDb, book); }));
    }
    const double ratio = bench::median(largeTimes) / bench::median(smallTimes);
    std::printf("receipt number proposal (%s on 10,000 movements, %s on 1,000,000): first %.3f ms and %.3f ms, "
                "median %.4f ms and %.4f ms, ratio %.2f (goal <= 1.5)\n",
                qPrintable(smallNumber), qPrintable(largeNumber), smallFirst * 1000, largeFirst * 1000,
                bench::median(smallTimes) * 1000, bench::median(largeTimes) * 1000, ratio);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // On Unix the QCoreApplication constructor sets the C locale from the environment, where the
    // decimal sign may be a comma, so this call has to follow it.
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 51);
    QTemporaryDir root;
    bench::startProgramAt(root.path());
    ScriptedMessages quiet;
    // The guard is given a pointer to quiet, so quiet is declared first and outlives it.
    MessageServiceGuard guard(&quiet);

    // Both sides start from identical data in separate files, so neither waits for the other's
    // locks or adds to its movements.
    const QString ours = newCompany(root.path(), QStringLiteral("K1"));
    const QString plain = newCompany(root.path(), QStringLiteral("K2"));
    auto db = openCompanyDatabase(ours);
    sqlite3 *raw = bench::openPlainWriting(plain);
    QDate date;
    QString number;
    // Both start empty and the posting lambda dereferences them, so the third lambda must have run
    // before the first posting.
    std::optional<EntryHeader> header;
    std::optional<AccountEntry> entry;
    const bench::AgainstPlain t = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            // A refused entry is only reported on stderr and the run goes on, so a ratio printed
            // along with such lines does not compare equal work.
            if (!postAccountEntry(*db, *header, *entry, quiet).done())
                std::fprintf(stderr, "entry refused\n");
        },
        [&] { rawEntry(raw, dateSerial(date), number.toUtf8(), 1250.50); },
        [&](int i) {
            // Both sides take their date and number from here: i = 3 gives 2015-01-04 and
            // "100003". The program's entry carries the amount as the text "1,250.50", the plain
            // one as the number 1250.50.
            date = QDate(2015, 1, 1).addDays(i);
            number = QString::number(100000 + i);
            header.emplace(EntryHeader{bookOf(1), QStringLiteral("01"), QString(), dateText(date), kIncome});
            entry.emplace(AccountEntry{QStringLiteral("C0001"), number, QStringLiteral("01/MERKEZ/Kasa Gir"),
                                       QStringLiteral("1,250.50"), QString(), {}});
        });
    // raw is a bare handle that nothing else closes. Both companies are closed before the
    // proposals are timed on two other files.
    sqlite3_close(raw);
    db.reset();
    bench::printAgainstPlain("cash account entry (card, movement, account, balances of 200+ rows)", t, 1.5);
    timeProposal(root.path(), runs * 20);
    return 0;
}
