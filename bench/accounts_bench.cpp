// Opening the account list `carikart` from the menu and pressing End, on a company with
// 10,000 accounts and on one with 1,000,000: the second must cost no more than 1.5 times the
// first. The window is built offscreen, as the tests build it.
//
//   build/bench/accounts_bench [runs]     (default 9 runs each; offscreen unless QT_QPA_PLATFORM
//                                          is set)
// MELVORK_BENCH_DIR=<folder> keeps the two companies there and reuses them on the next run.
#include "platform/numericlocale.h"
#include "accounts/carikart.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "platform/folders.h"
#include "core/state.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace melvork;

namespace {

// A company folder with `n` account cards, written by plain prepared statements in one
// transaction (set-up only).
QString makeCompany(const QString &root, const QString &code, int n)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainBare(folder);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bench::insertEach(db,
                      "INSERT INTO cari (kod,adi,tel,isk1,isk2,isk3,gun,fiyT,risk,drm,brc,alc,bak) "
                      "VALUES (?,?,?,0,0,0,'0','1',0,'2',?,?,?)",
                      0, n - 1, [n](sqlite3_stmt *st, int i) {
                          const QByteArray kod = QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
                          const QByteArray adi = QStringLiteral("MÜŞTERİ %1").arg((qint64(i) * 7919) % n).toUtf8();
                          sqlite3_bind_text(st, 1, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
                          sqlite3_bind_text(st, 2, adi.constData(), int(adi.size()), SQLITE_TRANSIENT);
                          sqlite3_bind_text(st, 3, "0212 555 00 00", -1, SQLITE_STATIC);
                          sqlite3_bind_double(st, 4, double(i % 100) * 10.5);
                          sqlite3_bind_double(st, 5, 0.0);
                          sqlite3_bind_double(st, 6, double(i % 100) * 10.5);
                      });
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return withTrailingSeparator(folder);
}

// One opening: the window built and shown, End pressed in its grid, the last row painted.
double openAndEnd(int expectRows)
{
    return bench::timeOpening<Carikart>(
        [](Carikart *w) {
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(w->grid(), &end);
        },
        [expectRows](Carikart *w) {
            if (w->currentRow() != expectRows - 1)
                std::fprintf(stderr, "End did not reach the last row (%d of %d)\n", w->currentRow(), expectRows);
        });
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
    bench::prepareCases(cases, root, QStringLiteral("B"), "accounts", makeCompany);
    bench::measureCases(cases, runs, [](const bench::SizeCase &c) {
        g().pickerMode = false;
        return openAndEnd(c.rows);
    });
    const double ratio = bench::reportCases(cases, "accounts", "open carikart + End");
    return ratio <= 1.5 ? 0 : 1;
}
