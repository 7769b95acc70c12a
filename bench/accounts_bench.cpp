// prototype measurement (to be replaced)
#include "data/collation.h"
#include "data/company.h"
#include "data/database.h"
#include "data/recordset.h"
#include "ui/cursormodel.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>

using namespace melvork;

static double ms(const std::function<void()> &fn)
{
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

static QString make(const QTemporaryDir &dir, const QString &name, int n)
{
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(companyDbPath(folder)).constData(), &db);
    registerTurkishCollation(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st;
    sqlite3_prepare_v2(db, "INSERT INTO cari (kod,adi,tel,brc,alc,bak,drm) VALUES (?,?,?,?,?,?,'2')", -1, &st, nullptr);
    for (int i = 0; i < n; ++i) {
        QByteArray k = QStringLiteral("C%1").arg(i, 7, 10, QChar('0')).toUtf8();
        QByteArray a = QStringLiteral("MÜŞTERİ %1").arg((i * 7919) % n).toUtf8();
        sqlite3_bind_text(st, 1, k.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, a.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "0212 555 00 00", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, i % 100);
        sqlite3_bind_double(st, 5, 0);
        sqlite3_bind_double(st, 6, i % 100);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return folder;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir(QStringLiteral("/tmp/acc/keepXXXXXX")); dir.setAutoRemove(false);
    for (int n : {10000, 1000000}) {
        QString folder = make(dir, QString::number(n), n);
        for (int rep = 0; rep < 3; ++rep) {
            std::shared_ptr<Database> db;
            double tOpen = ms([&] { db = openCompanyDatabase(folder); });
            double tCount = ms([&] { db->openTable("cari")->recordCount(); });
            CursorModel *m = nullptr;
            double tModel = ms([&] { m = new CursorModel(db, Query("cari").orderBy("kod"), {{"kod", "Kodu"}, {"adi", "Adı"}, {"tel", "Tel"}, {"brc", "B"}, {"alc", "A"}, {"bak", "K"}}); });
            QTableView *v = new QTableView;
            double tView = ms([&] { v->setModel(m); v->resize(900, 500); v->show(); QApplication::processEvents(); });
            double tEnd = ms([&] { QModelIndex ix = m->index(m->rowCount() - 1, 0); v->setCurrentIndex(ix); v->scrollTo(ix); v->repaint(); QApplication::processEvents(); });
            std::printf("n=%d open %.2f count %.2f model %.2f view %.2f end %.2f\n", n, tOpen, tCount, tModel, tView, tEnd);
            delete v; delete m;
        }
    }
}
