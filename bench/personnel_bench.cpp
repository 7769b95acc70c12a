// The salary movements at scale:
//   1. a salary movement's save with its card update (harkaydet: the next `ref`, the movement
//      row, the card's totals, in one transaction) against plain SQLite doing the same writes
//      with prepared statements in one transaction: the ratio is to stay <= 1.5;
//   2. the running balances and totals of one person with 100 movements (hartoplam, every
//      balance rewritten) in a file of 1,000,000 salary movements against one of 10,000: the
//      ratio is to stay <= 1.5;
//   3. opening the salary movement list `pergir` on that person (the window built, the code
//      looked up: balances, rows, totals, the last row painted) in the same two files: the
//      ratio is to stay <= 1.5.
//
//   build/bench/personnel_bench [runs]     (default 9 runs of each; offscreen unless
//                                           QT_QPA_PLATFORM is set)
// MELVORK_BENCH_DIR=<folder> keeps the companies there and reuses them on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "personnel/pergir.h"
#include "personnel/personnelcard.h"
#include "personnel/salarymovements.h"
#include "platform/folders.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace melvork;
using bench::median;
using bench::seconds;

namespace {

constexpr int kPersons = 1000;
constexpr int kFocusRows = 100;
const QString kFocus = QStringLiteral("P0000001");

void check(sqlite3 *db, int rc, int want)
{
    if (rc != want)
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
}

// A company with 1,000 personnel cards and `movements` salary movements, 100 of them of the
// person P0000001 spread over the year, written by plain prepared statements (set-up only).
QString makeCompany(const QString &root, const QString &code, int movements)
{
    const QString folder = joinPath(root, code);
    if (QFile::exists(companyDbPath(folder)))
        return folder;
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainWriting(folder);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO personel (kod,adi,tel,brc,alc,bak) VALUES (?,?,'0216 000 00 00',0,0,0)", -1,
                       &st, nullptr);
    for (int i = 0; i < kPersons; ++i) {
        const QByteArray kod = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
        const QByteArray adi = QStringLiteral("PERSONEL %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, adi.constData(), int(adi.size()), SQLITE_TRANSIENT);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "INSERT INTO perhar (ref,eno,tar,ckod,tip,ack,brc,alc,bak,PrjK) "
                       "VALUES (?,?,?,?,?,'Ocak',?,?,0,'')",
                       -1, &st, nullptr);
    const double jan1 = dateSerial(QDate(2015, 1, 1));
    const int step = std::max(1, movements / kFocusRows);
    for (int i = 0; i < movements; ++i) {
        const bool focus = i % step == 0 && i / step < kFocusRows;
        const QByteArray ckod =
            (focus ? kFocus : QStringLiteral("P%1").arg(2 + i % (kPersons - 2), 7, 10, QLatin1Char('0'))).toUtf8();
        const bool payment = i % 3 == 2;
        const QByteArray eno = QStringLiteral("E%1").arg(i).toUtf8();
        sqlite3_bind_int64(st, 1, i + 1);
        sqlite3_bind_text(st, 2, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, jan1 + (i * 7919) % 365);
        sqlite3_bind_text(st, 4, ckod.constData(), int(ckod.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, payment ? "MO" : "M1", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 6, payment ? 0.0 : 1000.0 + i % 500);
        sqlite3_bind_double(st, 7, payment ? 700.0 + i % 300 : 0.0);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return folder;
}

// The same writes as harkaydet of a new "M1" movement, with SQLite alone: the write lock, the
// highest `ref`, the row, the card read by its code and its totals written.
struct PlainSave
{
    sqlite3 *db;
    sqlite3_stmt *last = nullptr, *insert = nullptr, *card = nullptr, *update = nullptr;
    explicit PlainSave(const QString &folder) : db(bench::openPlainWriting(folder))
    {
        sqlite3_prepare_v2(db, "SELECT ref FROM perhar ORDER BY ref DESC LIMIT 1", -1, &last, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO perhar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) VALUES (?,?,?,?,'M1',?,?,0,'')",
                           -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid,brc,alc FROM personel WHERE kod=?", -1, &card, nullptr);
        sqlite3_prepare_v2(db, "UPDATE personel SET brc=?,bak=? WHERE rowid=?", -1, &update, nullptr);
    }
    ~PlainSave()
    {
        for (sqlite3_stmt *s : {last, insert, card, update})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    void save(const QByteArray &code, double amount)
    {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const qint64 ref = sqlite3_step(last) == SQLITE_ROW ? sqlite3_column_int64(last, 0) + 1 : 1;
        sqlite3_reset(last);
        sqlite3_bind_int64(insert, 1, ref);
        sqlite3_bind_text(insert, 2, "E12", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 3, dateSerial(QDate(2015, 1, 15)));
        sqlite3_bind_text(insert, 4, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, "Ocak", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 6, amount);
        check(db, sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
        sqlite3_bind_text(card, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(card) == SQLITE_ROW) {
            const qint64 row = sqlite3_column_int64(card, 0);
            const double brc = sqlite3_column_double(card, 1) + amount;
            const double alc = sqlite3_column_double(card, 2);
            sqlite3_reset(card);
            sqlite3_bind_double(update, 1, brc);
            sqlite3_bind_double(update, 2, brc - alc);
            sqlite3_bind_int64(update, 3, row);
            check(db, sqlite3_step(update), SQLITE_DONE);
            sqlite3_reset(update);
        } else {
            sqlite3_reset(card);
        }
        check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }
};

QString personCode(int i)
{
    return QStringLiteral("P%1").arg(2 + i % (kPersons - 2), 7, 10, QLatin1Char('0'));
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
    bool ok = true;

    // 1. The save against plain SQLite, each on its own copy of the same company.
    {
        const QString mine = makeCompany(root, QStringLiteral("PS1"), 10000);
        const QString plain = makeCompany(root, QStringLiteral("PS2"), 10000);
        auto db = openCompanyDatabase(mine);
        PlainSave sqlite(plain);
        constexpr int kSaves = 200;
        std::vector<double> ours, theirs;
        int saved = 0;
        for (int r = 0; r <= runs; ++r) {
            const double a = seconds([&] {
                for (int i = 0; i < kSaves; ++i) {
                    const SalarySaveResult s = harkaydet(
                        *db, SalaryEntry{personCode(saved + i), QStringLiteral("M1-Maaş"), QStringLiteral("15.01.2015"),
                                         QStringLiteral("12"), QStringLiteral("Ocak"), QStringLiteral("1,250.00")});
                    if (!s.saved || s.cardsMissing)
                        std::fprintf(stderr, "save failed: %s\n", qPrintable(s.message));
                }
            });
            const double b = seconds([&] {
                for (int i = 0; i < kSaves; ++i)
                    sqlite.save(personCode(saved + i).toUtf8(), 1250.0);
            });
            saved += kSaves;
            if (r > 0) { // the first round warms the caches
                ours.push_back(a / kSaves * 1000);
                theirs.push_back(b / kSaves * 1000);
            }
        }
        const double ratio = median(ours) / median(theirs);
        std::printf("salary movement save: harkaydet median %.3f ms, plain SQLite %.3f ms per save (%d runs of %d)\n",
                    median(ours), median(theirs), runs, kSaves);
        std::printf("ratio harkaydet / SQLite: %.2f  (goal <= 1.5)%s\n", ratio, ratio <= 1.5 ? "" : "  OVER");
        ok = ok && ratio <= 1.5;
    }

    // 2. One person's balances in a small and a large file.
    struct Case
    {
        int movements;
        std::shared_ptr<Database> db;
        std::vector<double> times;
    };
    std::vector<Case> cases = {{10000, {}, {}}, {1000000, {}, {}}};
    for (Case &c : cases) {
        const double made = seconds([&] {
            c.db = openCompanyDatabase(makeCompany(root, QStringLiteral("PB%1").arg(c.movements), c.movements));
        });
        std::printf("company with %d salary movements ready in %.1f s\n", c.movements, made);
    }
    for (int r = 0; r <= runs; ++r)
        for (Case &c : cases) {
            // Every balance of the person changes: the first row's amount alternates.
            auto first = c.db->openQuery(Query(tables::perhar).where(F("ckod") == kFocus).orderBy("tar"));
            first->moveFirst();
            first->edit();
            first->setValue(QStringLiteral("brc"), r % 2 ? 1500.0 : 1000.0);
            first->setValue(QStringLiteral("alc"), 0.0);
            first->update();
            MovementTotals t;
            const double ms = seconds([&] { t = hartoplam(*c.db, kFocus); }) * 1000;
            if (r > 0)
                c.times.push_back(ms);
            if (t.debit <= 0)
                std::fprintf(stderr, "no salary found for %s\n", qPrintable(kFocus));
        }
    for (const Case &c : cases)
        std::printf("%8d movements: hartoplam of %d rows median %7.2f ms (min %.2f, max %.2f)\n", c.movements,
                    kFocusRows, median(c.times), *std::min_element(c.times.begin(), c.times.end()),
                    *std::max_element(c.times.begin(), c.times.end()));
    const double ratio = median(cases[1].times) / median(cases[0].times);
    std::printf("ratio 1,000,000 / 10,000: %.2f  (goal <= 1.5)%s\n", ratio, ratio <= 1.5 ? "" : "  OVER");
    ok = ok && ratio <= 1.5;

    // 3. The list opened on the same person in the same two files.
    std::vector<bench::SizeCase> lists;
    for (Case &c : cases) {
        c.db.reset();
        lists.push_back({c.movements, withTrailingSeparator(joinPath(root, QStringLiteral("PB%1").arg(c.movements))), {}});
    }
    bench::measureCases(lists, runs, [](const bench::SizeCase &) {
        return bench::timeMovementList<Pergir>(kFocus, kFocusRows);
    });
    ok = bench::reportCases(lists, "movements", "open pergir on 100 rows") <= 1.5 && ok;
    return ok ? 0 : 1;
}
