#include "data/snapshot.h"

#include "data/diskfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace melvork {

ReadTransaction::ReadTransaction(Database &db) : db_(db)
{
    if (db_.transactionDepth() > 0 || !sqlite3_get_autocommit(db_.handle()))
        return;
    // A deferred begin takes its snapshot at the first read; reading the schema takes it now.
    db_.exec(QStringLiteral("PRAGMA query_only=1"));
    try {
        db_.exec(QStringLiteral("BEGIN DEFERRED"));
        db_.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        begun_ = true;
        // Cursors opened before drop rows they read before this snapshot.
        db_.noticeOtherCommits();
        // What is read under one snapshot is read in bulk: through the memory map at once
        // (after the begin, which drops the map when another program has written meanwhile).
        db_.readThroughMap();
    } catch (...) {
        if (!sqlite3_get_autocommit(db_.handle()))
            sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(db_.handle(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
        throw;
    }
}

ReadTransaction::~ReadTransaction()
{
    if (!begun_)
        return;
    // Nothing was written, so ending it cannot lose anything; errors here have no one to tell.
    if (!sqlite3_get_autocommit(db_.handle()))
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(db_.handle(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
}

namespace {

const char *const kSnapshotFileSuffixes[] = {"", "-journal", "-wal", "-shm"};

QString snapshotBuildPath(const QString &target)
{
    return target + QStringLiteral(".gecici");
}

void removeSnapshotFiles(const QString &path)
{
    for (const char *suffix : kSnapshotFileSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

[[noreturn]] void snapshotFailure(const QString &target, int rc, const QString &detail)
{
    QString why;
    switch (rc & 0xFF) {
    case SQLITE_FULL: why = QStringLiteral("diskte yer yok"); break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY: why = QStringLiteral("yazma izni yok"); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: why = QStringLiteral("veritabanı başka bir işlemce kilitli"); break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: why = QStringLiteral("veritabanı dosyası bozuk"); break;
    default: why = detail; break;
    }
    throw DbError(DbError::Code::Sql,
                  QStringLiteral("Yedek dosyası yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(target), why));
}

} // namespace

void snapshotDatabase(Database &source, const QString &target)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        throw DbError(DbError::Code::Exists,
                      QStringLiteral("Yedek dosyası zaten var: %1").arg(QDir::toNativeSeparators(target)));
    const QString building = snapshotBuildPath(target);
    removeSnapshotFiles(building);

    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(building).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failWith = [&](int code) {
        const QString detail = dest ? QString::fromUtf8(sqlite3_errmsg(dest)) : QString();
        if (dest)
            sqlite3_close_v2(dest);
        removeSnapshotFiles(building);
        snapshotFailure(target, code, detail);
    };
    if (rc != SQLITE_OK)
        failWith(rc);
    sqlite3_extended_result_codes(dest, 1);
    // The copy's commit writes it to the disk before the rename gives it its name.
    sqlite3_exec(dest, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);

    sqlite3_backup *copy = sqlite3_backup_init(dest, "main", source.handle(), "main");
    if (!copy)
        failWith(sqlite3_extended_errcode(dest));
    // All pages in one step: the source is read in one read transaction, so the copy is the
    // state of one moment. A source held by a writer of another program is waited for a while.
    for (int waits = 0;; ++waits) {
        rc = sqlite3_backup_step(copy, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waits < 200) {
            sqlite3_sleep(50);
            continue;
        }
        break;
    }
    const int finished = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        failWith(rc);
    if (finished != SQLITE_OK)
        failWith(finished);
    if (sqlite3_close(dest) != SQLITE_OK) {
        failWith(sqlite3_extended_errcode(dest));
    }
    dest = nullptr;
    QFile::remove(building + QStringLiteral("-journal"));

    // The copy takes its name without replacing anything, then the name itself goes to disk.
    if (!QFile::rename(building, target)) {
        removeSnapshotFiles(building);
        throw DbError(DbError::Code::Exists,
                      QStringLiteral("Yedek dosyası adına taşınamadı: %1").arg(QDir::toNativeSeparators(target)));
    }
    if (!syncToDisk(QFileInfo(target).absolutePath(), true)) {
        QFile::remove(target);
        snapshotFailure(target, SQLITE_IOERR, QStringLiteral("klasör diske yazılamadı"));
    }
}

QStringList snapshotBuildFiles(const QString &target)
{
    QStringList files;
    for (const char *suffix : kSnapshotFileSuffixes)
        files << snapshotBuildPath(target) + QLatin1String(suffix);
    return files;
}

} // namespace melvork
