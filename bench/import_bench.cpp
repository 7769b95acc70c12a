// The account card import `ExCariAl` at scale: listing and saving a sheet of 65,535 rows (the
// most an .xls sheet holds below its heading row) against listing and saving 6,553 rows. The
// work must grow linearly: the ratio of the two times is to stay <= 12, and the 65,535 rows are
// to be listed and saved in under 3 s. The window is driven as a user drives it (its two
// buttons, the question answered Yes), offscreen; each run saves into an empty company.
//
// Beside it the same work done plainly, as ratios: reading the same cells with FreeXL alone,
// and writing the same cards into the same table with SQLite prepared statements (one look-up
// of the code and one insert per card, in one transaction). The 65,535 rows' save, which checks
// every cell of every row, is to stay within 2.4 times the plain look-up and insert.
//
//   build/bench/import_bench [runs]     (default 3 runs of each size)
#include "platform/numericlocale.h"
#include "accounts/excarial.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <freexl.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace melvork;
using bench::median;
using bench::seconds;

namespace {

constexpr int kColumns = 14;

// An import workbook whose account sheet holds `rows` cards below its heading row: distinct
// codes, Turkish letters in the texts, every column filled.
bool writeWorkbook(const QString &path, int rows)
{
    const QString script = QStringLiteral(
        "import sys, xlwt\n"
        "wb = xlwt.Workbook(encoding='utf-8')\n"
        "s1 = wb.add_sheet('Stok')\n"
        "s1.write(0, 0, 'Stok Kodu')\n"
        "s2 = wb.add_sheet('Cari')\n"
        "for c in range(14):\n"
        "    s2.write(0, c, 'Başlık %d' % c)\n"
        "for r in range(1, int(sys.argv[2]) + 1):\n"
        "    row = ['c%06d' % r, 'müşteri adı %d' % r, 'ünvanı uzun bir şirket %d' % r, 'çiçek sokağı no %d' % (r % 300),\n"
        "           'kat 2', 'kadıköy', 'istanbul', 'göztepe vd', '%011d' % r, 'yetkili kişi', '0212 555 %04d' % (r % 10000),\n"
        "           '0212 555 0000', '0532 000 0000', str(1 + r % 4)]\n"
        "    for c, v in enumerate(row):\n"
        "        s2.write(r, c, v)\n"
        "wb.save(sys.argv[1])\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path, QString::number(rows)});
    if (!python.waitForFinished(600000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        std::fprintf(stderr, "xlwt could not write the workbook: %s\n", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A new company folder with an empty database; DataFolder points at it.
QString newCompany(const QString &root, int serial)
{
    const QString folder = joinPath(root, QStringLiteral("B%1").arg(serial));
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    g().dataFolder = withTrailingSeparator(folder);
    return folder;
}

struct Timing
{
    double list = 0;
    double save = 0;
    double total() const { return list + save; }
};

// The window's two buttons, the question answered Yes.
Timing importThroughWindow(int rows)
{
    Timing t;
    auto *w = showWindow<ExCariAl>();
    QApplication::processEvents();
    t.list = seconds([&] { w->listing(); });
    if (w->grid()->model()->rowCount() != rows)
        std::fprintf(stderr, "listed %d rows of %d\n", w->grid()->model()->rowCount(), rows);
    ScriptedMessages msgs;
    msgs.setDefaultAnswer(mbr::Yes);
    MessageServiceGuard guard(&msgs);
    t.save = seconds([&] { w->saving(); });
    const QString expected = QStringLiteral(" %1   A d e t").arg(rows);
    if (msgs.count() != 2 || !msgs.last().text.startsWith(expected))
        std::fprintf(stderr, "saving said: %s\n", qPrintable(msgs.last().text));
    w->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return t;
}

// The same cells read with FreeXL alone, as QStrings.
double plainRead(const QString &path, int rows)
{
    return seconds([&] {
        const void *handle = nullptr;
        if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
            std::fprintf(stderr, "FreeXL could not open the workbook\n");
            return;
        }
        freexl_select_active_worksheet(handle, 1);
        qsizetype chars = 0;
        for (int r = 1; r <= rows; ++r)
            for (unsigned short c = 0; c < kColumns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, unsigned(r), c, &v) == FREEXL_OK &&
                    (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT))
                    chars += QString::fromUtf8(v.value.text_value).size();
            }
        freexl_close(handle);
        if (chars == 0)
            std::fprintf(stderr, "FreeXL read no text\n");
    });
}

// The same cards written with prepared statements: a look-up of the code, then the insert.
double plainWrite(const QString &folder, int rows)
{
    sqlite3 *db = bench::openPlainBare(folder);
    const double s = seconds([&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *find = nullptr;
        sqlite3_stmt *add = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid FROM cari WHERE kod = ? LIMIT 1", -1, &find, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO cari (kod,adi,unv,adr1,adr2,ilc,il,ikod,pkod,vda,vno,yet,tel,fax,cep,epos,site,"
                           "isk1,isk2,isk3,gun,gr1,gr2,fiyT,risk,brc,alc,bak,drm) "
                           "VALUES (?,?,?,?,?,?,?,'','',?,?,?,?,?,?,'','',0,0,0,'0','','','1',0,0,0,0,?)",
                           -1, &add, nullptr);
        for (int r = 1; r <= rows; ++r) {
            const QByteArray texts[] = {
                trUpper(QStringLiteral("c%1").arg(r, 6, 10, QLatin1Char('0'))).toUtf8(),
                trUpper(QStringLiteral("müşteri adı %1").arg(r)).toUtf8(),
                trUpper(QStringLiteral("ünvanı uzun bir şirket %1").arg(r)).toUtf8(),
                trUpper(QStringLiteral("çiçek sokağı no %1").arg(r % 300)).toUtf8(),
                trUpper(QStringLiteral("kat 2")).toUtf8(),
                trUpper(QStringLiteral("kadıköy")).toUtf8(),
                trUpper(QStringLiteral("istanbul")).toUtf8(),
                trUpper(QStringLiteral("göztepe vd")).toUtf8(),
                QStringLiteral("%1").arg(r, 11, 10, QLatin1Char('0')).toUtf8(),
                trUpper(QStringLiteral("yetkili kişi")).toUtf8(),
                QStringLiteral("0212 555 %1").arg(r % 10000, 4, 10, QLatin1Char('0')).toUtf8(),
                QByteArrayLiteral("0212 555 0000"),
                QByteArrayLiteral("0532 000 0000"),
                QByteArray::number(1 + r % 4),
            };
            sqlite3_bind_text(find, 1, texts[0].constData(), int(texts[0].size()), SQLITE_STATIC);
            const bool there = sqlite3_step(find) == SQLITE_ROW;
            sqlite3_reset(find);
            if (there)
                continue;
            for (int i = 0; i < kColumns; ++i)
                sqlite3_bind_text(add, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
            if (sqlite3_step(add) != SQLITE_DONE)
                std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
            sqlite3_reset(add);
        }
        sqlite3_finalize(find);
        sqlite3_finalize(add);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_close(db);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenQuietly();
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 3);

    QTemporaryDir temp;
    bench::startProgramAt(temp.path());
    const QString root = withTrailingSeparator(paramFolder());
    g().dataRoot = root;
    QTemporaryDir books;

    struct Case
    {
        int rows;
        QString book;
        std::vector<double> list, save, total, plainRead, plainWrite;
    };
    std::vector<Case> cases = {{6553, {}, {}, {}, {}, {}, {}}, {65535, {}, {}, {}, {}, {}, {}}};
    for (Case &c : cases) {
        c.book = QDir(books.path()).filePath(QStringLiteral("Aktar%1.xls").arg(c.rows));
        if (!writeWorkbook(c.book, c.rows))
            return 2;
    }
    const QString workbook = importWorkbookPath();
    int serial = 0;
    auto run = [&](Case &c, bool keep) {
        QFile::remove(workbook);
        QFile::copy(c.book, workbook);
        newCompany(root, ++serial);
        const Timing t = importThroughWindow(c.rows);
        const QString plainFolder = newCompany(root, ++serial);
        const double read = plainRead(c.book, c.rows);
        const double write = plainWrite(plainFolder, c.rows);
        if (!keep)
            return;
        c.list.push_back(t.list);
        c.save.push_back(t.save);
        c.total.push_back(t.total());
        c.plainRead.push_back(read);
        c.plainWrite.push_back(write);
    };
    // Warm-up: the first window of the run pays for fonts and styles.
    run(cases[0], false);
    // Interleaved, so both sizes meet the same machine state.
    for (int r = 0; r < runs; ++r)
        for (Case &c : cases)
            run(c, true);

    for (const Case &c : cases) {
        std::printf("%6d rows: list %6.3f s  save %6.3f s  total %6.3f s (min %.3f, max %.3f, %d runs)\n", c.rows,
                    median(c.list), median(c.save), median(c.total), *std::min_element(c.total.begin(), c.total.end()),
                    *std::max_element(c.total.begin(), c.total.end()), runs);
        std::printf("%6s       list / plain FreeXL read %5.2f   save / plain SQLite look-up and insert %5.2f\n", "",
                    median(c.list) / median(c.plainRead), median(c.save) / median(c.plainWrite));
    }
    const double ratio = median(cases[1].total) / median(cases[0].total);
    const double big = median(cases[1].total);
    constexpr double kSaveGoal = 2.4;
    const double save = median(cases[1].save) / median(cases[1].plainWrite);
    std::printf("ratio 65,535 / 6,553 rows: %.2f  (goal <= 12)%s\n", ratio, ratio <= 12 ? "" : "  OVER");
    std::printf("65,535 rows listed and saved in %.2f s  (goal < 3 s)%s\n", big, big < 3 ? "" : "  OVER");
    std::printf("65,535 rows' save / plain SQLite look-up and insert: %.2f  (goal <= %.1f)%s\n", save, kSaveGoal,
                save <= kSaveGoal ? "" : "  OVER");
    return ratio <= 12 && big < 3 && save <= kSaveGoal ? 0 : 1;
}
