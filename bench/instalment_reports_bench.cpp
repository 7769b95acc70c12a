// Two instalment runs against plain SQLite doing the same work:
//   - the general note list (FormMode 1) over 1,000,000 notes of 1,000 customers, the whole
//     customer and date range: the list's one aggregate of counts and amounts by state, the
//     names of the range's cards, and the first screen of rows, against one plain query with
//     the same conditions stepped to its end with the same totals added up (goal: at most 2);
//   - a late-payment interest run charging 100,000 notes of 1,000 customers (card debit, "F"
//     movement and the running balances of every charged account, one transaction), against
//     plain SQLite doing the same reads, inserts and updates by prepared statements in one
//     transaction (goal: at most 1.5). Each run works on a fresh copy of the company.
//
//   build/bench/instalment_reports_bench [runs]     (default 5 runs)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"

#include "data/company.h"
#include "data/database.h"
#include "data/dates.h"
#include "instalments/instalmentlists.h"
#include "instalments/interest.h"
#include "platform/messages.h"
#include "ui/cursormodel.h"
#include "ui/listwindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>

using namespace melvork;
using namespace melvork::bench;
using namespace melvork::instalments;

namespace {

// Both note counts are multiples of kCustomers, so the modulo in customerCode gives every customer
// the same share: 1,000 notes each in the list company, 100 each in the interest one.
constexpr int kListNotes = 1000000;
constexpr int kChargedNotes = 100000;
constexpr int kCustomers = 1000;
const QDate kBenchToday(2026, 1, 1);

// Wraps the running note number onto the customer cards: 0 gives C0001, 999 gives C1000 and 1000
// gives C0001 again. Padding to four digits makes text order agree with number order, which the
// ckod range conditions depend on. The upper bound C1000 is also written out in listOurs and
// listPlain, so a larger kCustomers needs both changed.
QString customerCode(int i)
{
    return QStringLiteral("C%1").arg(i % kCustomers + 1, 4, 10, QLatin1Char('0'));
}

// A company with `notes` notes: due dates spread over ten years (half before kBenchToday),
// every third note collected, every fifth of the others partly paid.
QString noteCompany(const QString &root, const QString &code, int notes, bool allOpenAndDue)
{
    const QString folder = withTrailingSeparator(joinPath(root, code));
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = openPlain(folder);
    exec(db, "BEGIN");
    sqlite3_stmt *card = nullptr;
    // The sums start at 0 rather than NULL because interestPlain adds to brc in place, and in SQL
    // NULL plus a number stays NULL.
    sqlite3_prepare_v2(db, "INSERT INTO cari (kod,adi,tel,brc,alc,bak) VALUES (?,?,'555',0,0,0)", -1, &card, nullptr);
    for (int c = 0; c < kCustomers; ++c) {
        bindText(card, 1, customerCode(c));
        bindText(card, 2, QStringLiteral("MÜŞTERİ %1").arg(c));
        step(db, card);
    }
    sqlite3_finalize(card);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO takhar (ref,bno,ckod,senn,vad,tut,odenen,drm) VALUES (?,?,?,?,?,?,?,?)", -1, &st,
                       nullptr);
    const double first = dateSerial(QDate(2021, 1, 1));
    for (int i = 0; i < notes; ++i) {
        // With allOpenAndDue no note is collected, yet every fifth still has 40 paid on it, so the
        // interest run meets partly paid notes too. Otherwise note 0 is collected, note 5 is
        // partly paid, and note 15, divisible by both 3 and 5, counts as collected.
        const bool collected = !allOpenAndDue && i % 3 == 0;
        const bool partly = !collected && i % 5 == 0;
        sqlite3_bind_int64(st, 1, i + 1);
        bindText(st, 2, QString::number(100000 + i / 12));
        bindText(st, 3, customerCode(i));
        bindText(st, 4, QString::number(1000 + i));
        // The overdue set stays within 1,500 days of 1 January 2021, so its last due date is 8
        // February 2025, before kBenchToday. In the other set 7 and 3650 share no factor, so the
        // remainders visit each of the 3,650 days before they repeat; 1,826 of those days come
        // before kBenchToday.
        sqlite3_bind_double(st, 5, allOpenAndDue ? first + i % 1500 : first + (i * 7) % 3650);
        sqlite3_bind_double(st, 6, 100.5 + i % 7);
        sqlite3_bind_double(st, 7, collected ? 100.5 + i % 7 : partly ? 40 : 0);
        bindText(st, 8, collected ? QStringLiteral("2") : QStringLiteral("1"));
        step(db, st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// ---- the note list ----------------------------------------------------------------------------

double listOurs(const QString &folder)
{
    auto db = openCompanyDatabase(folder);
    return seconds([&] {
        // The range runs well past the due dates, which lie between 2021 and 2030, and takes in
        // all customer codes, so no note should drop out of the count checked below.
        const InstalmentCriteria c{QStringLiteral("C0001"), QStringLiteral("C1000"), QDate(2000, 1, 1),
                                   QDate(3000, 12, 31)};
        const NoteList list = noteList(*db, 1, c, kBenchToday);
        const auto names = list.names;
        QList<ListColumn> cols = {
            listColumn(QStringLiteral("vad"), QString(), Qt::AlignLeft, storedDateText),
            listColumn(QStringLiteral("senn"), QString()),
            listColumn(QStringLiteral("tut"), QString(), Qt::AlignRight, [](const Value &v) { return sayibicim(v.toDouble()); }),
            listColumn(QStringLiteral("odenen"), QString(), Qt::AlignRight, [](const Value &v) { return sayibicim(v.toDouble()); }),
            listColumn(QStringLiteral("bno"), QString()),
            listColumn(QStringLiteral("ckod"), QString()),
            listColumn(QStringLiteral("ckod"), QString(), Qt::AlignLeft,
                       [names](const Value &v) { return nameOf(*names, v.toString()); }),
            listColumn(QStringLiteral("drm"), QString()),
        };
        CursorModel model(db, list.query, cols, list.count);
        // Asking for 40 rows of 8 columns, 320 cells, makes the model deliver what a first screen
        // would show; the remaining rows are not requested.
        for (int r = 0; r < 40; ++r)
            for (int col = 0; col < 8; ++col)
                model.index(r, col).data();
        if (list.count != kListNotes)
            std::fprintf(stderr, "listed %lld notes\n", static_cast<long long>(list.count));
    });
}

double listPlain(const QString &folder)
{
    sqlite3 *db = openPlain(folder);
    const double s = seconds([&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT vad,senn,tut,odenen,bno,ckod,drm FROM takhar WHERE vad >= ? AND vad <= ? AND ckod >= ? "
                           "AND ckod <= ? ORDER BY vad",
                           -1, &st, nullptr);
        sqlite3_bind_double(st, 1, dateSerial(QDate(2000, 1, 1)));
        sqlite3_bind_double(st, 2, dateSerial(QDate(3000, 12, 31)));
        bindText(st, 3, QStringLiteral("C0001"));
        bindText(st, 4, QStringLiteral("C1000"));
        const double today = dateSerial(kBenchToday);
        double sums[5] = {};
        qint64 counts[5] = {};
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double vad = sqlite3_column_double(st, 0);
            const double tut = sqlite3_column_double(st, 2);
            const double odenen = sqlite3_column_double(st, 3);
            // Reads the first byte straight from SQLite's buffer, which needs drm to be neither
            // NULL nor empty; noteCompany writes '1' or '2' in each row.
            const bool open = sqlite3_column_text(st, 6)[0] == '1';
            // Slot 0 is open and not yet due, 1 is collected, 2 is open and overdue. Note 5 falls
            // due on 5 February 2021 with an amount of 105.5, so it goes to slot 2.
            const int k = !open ? 1 : vad < today ? 2 : 0;
            ++counts[k];
            sums[k] += tut;
            // Slots 3 and 4 hold the paid part of partly paid notes, not yet due and overdue. Such
            // a note is already counted in slot 0 or 2: note 5 also adds 1 and 40 to slot 4. That
            // is why the check below adds up only the first three counts.
            if (open && odenen != 0 && odenen != tut) {
                ++counts[k == 0 ? 3 : 4];
                sums[k == 0 ? 3 : 4] += odenen;
            }
        }
        sqlite3_finalize(st);
        if (counts[0] + counts[1] + counts[2] != kListNotes)
            std::fprintf(stderr, "plain listed %lld notes\n", static_cast<long long>(counts[0] + counts[1] + counts[2]));
    });
    sqlite3_close(db);
    return s;
}

// ---- the interest run ---------------------------------------------------------------------------

QString freshCopy(const QString &root, const QString &from, const QString &code)
{
    const QString folder = withTrailingSeparator(joinPath(root, code));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // Only the database file itself is copied, so the source must be closed with its rows written
    // back to that file; noteCompany closes its connection before it returns.
    QFile::copy(companyDbPath(from), companyDbPath(folder));
    return folder;
}

// Opens the copy before the clock starts, then times faizuygula alone at 5 percent, the rate
// interestPlain has written into its formula. The count is checked once the clock has stopped.
double interestOurs(const QString &folder)
{
    auto db = openCompanyDatabase(folder);
    ScriptedMessages quiet;
    InterestRun run;
    const double s = seconds([&] { run = faizuygula(*db, 5, kBenchToday, quiet); });
    if (run.count != kChargedNotes)
        std::fprintf(stderr, "charged %lld notes\n", static_cast<long long>(run.count));
    return s;
}

double interestPlain(const QString &folder)
{
    sqlite3 *db = openPlain(folder);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
    const double s = seconds([&] {
        // IMMEDIATE takes the write lock before the first read, so the highest ref read next stays
        // valid while ++ref hands out numbers in memory. On an empty carihar the maximum is NULL,
        // coalesce turns it into 0, and the first movement gets 1.
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt *maxRef = nullptr, *notes = nullptr, *card = nullptr, *move = nullptr;
        sqlite3_prepare_v2(db, "SELECT coalesce(max(ref),0) FROM carihar", -1, &maxRef, nullptr);
        sqlite3_step(maxRef);
        sqlite3_int64 ref = sqlite3_column_int64(maxRef, 0);
        sqlite3_finalize(maxRef);
        sqlite3_prepare_v2(db, "SELECT tut,odenen,ckod,senn FROM takhar WHERE drm = '1' AND vad < ? ORDER BY vad", -1,
                           &notes, nullptr);
        // SQLite computes the right-hand sides from the row as it was before the update, so bak
        // has to add ?1 itself instead of relying on the new brc.
        sqlite3_prepare_v2(db, "UPDATE cari SET brc = brc + ?1, bak = brc + ?1 - alc WHERE kod = ?2", -1, &card, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc) VALUES (?,?,?,?,'F',?,?)", -1, &move,
                           nullptr);
        const double base = dateSerial(kBenchToday);
        sqlite3_bind_double(notes, 1, base);
        std::map<QString, int> accounts;
        while (sqlite3_step(notes) == SQLITE_ROW) {
            // Charged on what is still owed.
            const double owed = sqlite3_column_double(notes, 0) - sqlite3_column_double(notes, 1);
            // In this data no note is skipped: the smallest amount owed is 100.5 - 40 = 60.5, so
            // all 100,000 are charged, the number interestOurs checks for.
            if (owed <= 0)
                continue;
            // For that 60.5 the product is 3.025 before yuvarla is applied. The same result goes
            // to both the card and the movement, which keeps their sums in step.
            const double interest = yuvarla(owed * 5 / 100);
            const QString ckod = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(notes, 2)));
            const QString senn = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(notes, 3)));
            sqlite3_bind_double(card, 1, interest);
            bindText(card, 2, ckod);
            step(db, card);
            sqlite3_bind_int64(move, 1, ++ref);
            bindText(move, 2, QStringLiteral("F") + senn);
            sqlite3_bind_double(move, 3, base);
            bindText(move, 4, ckod);
            bindText(move, 5, QStringLiteral("Senet No:") + senn + QStringLiteral(" Faiz % 5"));
            sqlite3_bind_double(move, 6, interest);
            step(db, move);
            // The map serves as a set, so an account charged 100 times is balanced once below.
            accounts[ckod] = 1;
        }
        sqlite3_finalize(notes);
        sqlite3_finalize(card);
        sqlite3_finalize(move);
        // The running balances of every charged account.
        sqlite3_stmt *rows = nullptr, *bak = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid,brc,alc,bak FROM carihar WHERE ckod = ? ORDER BY tar, ref", -1, &rows, nullptr);
        sqlite3_prepare_v2(db, "UPDATE carihar SET bak = ? WHERE rowid = ?", -1, &bak, nullptr);
        // Each account's rows read first: the balance is a column of the index serving the read.
        std::vector<std::pair<sqlite3_int64, double>> changed;
        // Runs after the last insert, because a balance written earlier would miss the movements
        // still to come. Ordering by tar and then ref fixes the sequence, as the movements of one
        // run all share the same date.
        for (const auto &a : accounts) {
            bindText(rows, 1, a.first);
            double balance = 0;
            changed.clear();
            while (sqlite3_step(rows) == SQLITE_ROW) {
                balance += sqlite3_column_double(rows, 1) - sqlite3_column_double(rows, 2);
                // sqlite3_column_double reads NULL as 0, so without the type test a row whose true
                // balance is 0 would keep its NULL. Rows that already hold the right value cost no
                // update.
                if (sqlite3_column_type(rows, 3) == SQLITE_NULL || sqlite3_column_double(rows, 3) != balance)
                    changed.emplace_back(sqlite3_column_int64(rows, 0), balance);
            }
            sqlite3_reset(rows);
            for (const auto &[id, value] : changed) {
                sqlite3_bind_double(bak, 1, value);
                sqlite3_bind_int64(bak, 2, id);
                step(db, bak);
            }
        }
        sqlite3_finalize(rows);
        sqlite3_finalize(bak);
        exec(db, "COMMIT");
    });
    sqlite3_close(db);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this call comes first.
    // On Unix the constructor also adopts the user's locale, which is why the numeric locale is
    // dealt with after it.
    offscreenQuietly();
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    QTemporaryDir temp;
    const QString root = startBenchRoot(temp.path());

    // The note list.
    std::vector<SizeCase> listCase{{kListNotes, {}, {}}};
    prepareCases(listCase, root, QStringLiteral("TL"), "notes",
                 [](const QString &r, const QString &code, int n) { return noteCompany(r, code, n, false); });
    const QString listFolder = listCase.front().folder;
    // One untimed call of each side, so that the timed loop does not begin with cold caches.
    listOurs(listFolder);
    listPlain(listFolder);
    std::vector<double> ours, plain;
    for (int r = 0; r < runs; ++r) {
        ours.push_back(listOurs(listFolder) * 1000);
        plain.push_back(listPlain(listFolder) * 1000);
    }
    const double listRatio = median(ours) / median(plain);
    std::printf("note list, %d notes: ours median %.1f ms, plain query %.1f ms, ratio %.2f (goal <= 2)%s\n", kListNotes,
                median(ours), median(plain), listRatio, listRatio <= 2 ? "" : "  OVER");

    // The interest run, each time on a fresh copy.
    std::vector<SizeCase> dueCase{{kChargedNotes, {}, {}}};
    prepareCases(dueCase, root, QStringLiteral("TF"), "overdue notes",
                 [](const QString &r, const QString &code, int n) { return noteCompany(r, code, n, true); });
    ours.clear();
    plain.clear();
    for (int r = 0; r < runs; ++r) {
        // The copy is finished before interestOurs is entered, so copying stays out of its clock.
        // Reusing one copy would not do: a run adds 100,000 movements, and the next would have
        // twice as many to balance.
        ours.push_back(interestOurs(freshCopy(root, dueCase.front().folder, QStringLiteral("FO%1").arg(r))) * 1000);
        plain.push_back(interestPlain(freshCopy(root, dueCase.front().folder, QStringLiteral("FP%1").arg(r))) * 1000);
    }
    const double runRatio = median(ours) / median(plain);
    std::printf("interest run, %d notes charged: ours median %.1f ms, plain %.1f ms, ratio %.2f (goal <= 1.5)%s\n",
                kChargedNotes, median(ours), median(plain), runRatio, runRatio <= 1.5 ? "" : "  OVER");
    return 0;
}
