#include "data/company.h"

#include "data/diskfiles.h"
#include "data/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace melvork {

namespace {

const QString kLockFileName = QStringLiteral("kullanim.kilit");

void removeDbFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// An operating-system error in Turkish words.
QString osReason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return QStringLiteral("yazma izni yok");
    case EROFS:
        return QStringLiteral("disk yalnızca okunabilir");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("klasör yok");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("diskte yer yok");
    case ENOLCK:
    case EINVAL:
    case EOPNOTSUPP:
        return QStringLiteral("dosya sistemi kilitlemeyi desteklemiyor");
    default:
        return QStringLiteral("işletim sistemi hatası %1").arg(err);
    }
}

} // namespace

// ---- The lock file of a company folder, one open description per file in this program ----------

struct CompanyHold::LockFile
{
    QString path;
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    bool made = false; // made by this program
    int shared = 0;    // holds of this program
    int exclusive = 0;
    short held = F_UNLCK;

    ~LockFile();
    short wanted() const { return exclusive > 0 ? F_WRLCK : shared > 0 ? F_RDLCK : F_UNLCK; }
    // Whether the path still names this file (a company folder deleted or replaced meanwhile
    // gives the path another file or none).
    bool pathNamesIt() const
    {
        struct stat st;
        return ::stat(native(path).constData(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
    }
};

namespace {

using LockKey = std::pair<dev_t, ino_t>;

// Never destroyed, like the mark: the program's end releases every lock, and no static
// destructor must meet a registry that went before it.
std::map<LockKey, std::weak_ptr<CompanyHold::LockFile>> &lockFiles()
{
    static auto *files = new std::map<LockKey, std::weak_ptr<CompanyHold::LockFile>>;
    return *files;
}

// This program's lock file for the file the path names now, if it has one open.
std::shared_ptr<CompanyHold::LockFile> liveLockFile(const QString &path)
{
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return nullptr;
    const auto it = lockFiles().find({st.st_dev, st.st_ino});
    return it == lockFiles().end() ? nullptr : it->second.lock();
}

QString busyReason(CompanyHold::Mode mode)
{
    return mode == CompanyHold::Mode::Exclusive
               ? QStringLiteral("Firma başka bir programda açık; orada kapatılmadan bu işlem yapılamaz.")
               : QStringLiteral("Firma başka bir programda oluşturuluyor, siliniyor ya da bakımda; "
                                "işlem bitince tekrar deneyin.");
}

} // namespace

CompanyHold::LockFile::~LockFile()
{
    if (fd >= 0)
        ::close(fd); // drops the locks of this description
    auto &files = lockFiles();
    const auto it = files.find({dev, ino});
    if (it != files.end() && it->second.expired())
        files.erase(it);
}

QString companyLockPath(const QString &companyFolder)
{
    return QDir(companyFolder).filePath(kLockFileName);
}

std::unique_ptr<CompanyHold> CompanyHold::take(const QString &companyFolder, Mode mode, Refusal *refusal)
{
    Refusal local;
    Refusal &r = refusal ? *refusal : local;
    r = Refusal();
    const QString path = companyLockPath(companyFolder);
    // A lock won on a file that the path no longer names (the folder was deleted or replaced
    // in between) is given back and the file the path names now is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::shared_ptr<LockFile> f = liveLockFile(path);
        if (!f) {
            bool made = true;
            int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) {
                made = false;
                fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
                // A lock file made by another user of a shared folder: a shared lock needs
                // only reading.
                if (fd < 0 && (errno == EACCES || errno == EROFS) && mode == Mode::Shared)
                    fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
            }
            struct stat st;
            if (fd < 0 || ::fstat(fd, &st) != 0) {
                const int err = errno;
                if (fd >= 0)
                    ::close(fd);
                r.reason = QStringLiteral("Firma kilit dosyası açılamıyor (%1): %2").arg(osReason(err), path);
                return nullptr;
            }
            f = std::make_shared<LockFile>();
            f->path = path;
            f->fd = fd;
            f->dev = st.st_dev;
            f->ino = st.st_ino;
            f->made = made;
            lockFiles()[{st.st_dev, st.st_ino}] = f;
        }
        const short before = f->held;
        const short want = mode == Mode::Exclusive ? F_WRLCK : (f->exclusive > 0 ? F_WRLCK : F_RDLCK);
        if (want != before && !setFileLock(f->fd, want)) {
            const int err = errno;
            if (err == EAGAIN || err == EACCES) {
                r.busy = true;
                r.reason = busyReason(mode);
            } else {
                // EBADF: an exclusive lock on a file this user may only read.
                r.reason = QStringLiteral("Firma kilit dosyası kilitlenemiyor (%1): %2")
                               .arg(osReason(err == EBADF ? EACCES : err), path);
            }
            return nullptr;
        }
        f->held = want;
        if (!f->pathNamesIt()) {
            if (f->held != f->wanted() && setFileLock(f->fd, f->wanted()))
                f->held = f->wanted();
            continue;
        }
        if (mode == Mode::Exclusive)
            ++f->exclusive;
        else
            ++f->shared;
        return std::unique_ptr<CompanyHold>(new CompanyHold(std::move(f), mode));
    }
    r.reason = QStringLiteral("Firma kilit dosyası kilitlenemiyor (dosya değişip duruyor): %1").arg(path);
    return nullptr;
}

CompanyHold::~CompanyHold()
{
    if (mode_ == Mode::Exclusive)
        --file_->exclusive;
    else
        --file_->shared;
    // Giving a lock back or making it weaker never conflicts.
    if (file_->held != file_->wanted() && setFileLock(file_->fd, file_->wanted()))
        file_->held = file_->wanted();
}

bool CompanyHold::madeLockFile() const
{
    return file_->made;
}

void CompanyHold::removeLockFile()
{
    // Never under another hold of this program (its mark in the company, say).
    if (file_->shared + file_->exclusive == 1 && file_->pathNamesIt())
        ::unlink(native(file_->path).constData());
}

// ---- This program's mark ---------------------------------------------------------------------------

namespace {

struct Mark
{
    std::unique_ptr<CompanyHold> hold;
    QString folder;
};

Mark &mark()
{
    static auto *m = new Mark; // never destroyed (see lockFiles)
    return *m;
}

} // namespace

QString markCompanyOpen(const QString &companyFolder)
{
    CompanyHold::Refusal r;
    auto hold = CompanyHold::take(companyFolder, CompanyHold::Mode::Shared, &r);
    if (!hold)
        return r.reason;
    // The new mark is taken before the old one goes, so the same company is never let go.
    mark().hold = std::move(hold);
    mark().folder = companyFolder;
    return QString();
}

void dropCompanyMark()
{
    mark().hold.reset();
    mark().folder.clear();
}

QString markedCompanyFolder()
{
    return mark().folder;
}

bool companyOpenElsewhere(const QString &companyFolder)
{
    const QString path = companyLockPath(companyFolder);
    // Through this program's own description, when it has one, so its own locks are not seen.
    const std::shared_ptr<CompanyHold::LockFile> own = liveLockFile(path);
    int fd = own ? own->fd : ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = fileLockedElsewhere(fd);
    if (!own)
        ::close(fd);
    return held;
}

// ---- The company database ---------------------------------------------------------------------------

QString companyDbPath(const QString &companyFolder)
{
    return QDir(companyFolder).filePath(QStringLiteral("sirket.db"));
}

QString companyDbBuildPath(const QString &companyFolder)
{
    return QDir(companyFolder).filePath(QStringLiteral("sirket.yeni"));
}

void createCompanyDatabase(const QString &companyFolder, const std::vector<TableDecl> &tables)
{
    CompanyHold::Refusal refusal;
    auto hold = CompanyHold::take(companyFolder, CompanyHold::Mode::Exclusive, &refusal);
    if (!hold)
        throw DbError(DbError::Code::Open, refusal.reason);
    const QString path = companyDbPath(companyFolder);
    const QString build = companyDbBuildPath(companyFolder);
    try {
        const QFileInfo there(path);
        if (there.exists() || there.isSymLink())
            throw DbError(DbError::Code::Exists, QStringLiteral("Firma veritabanı zaten var: %1").arg(path));
        removeDbFiles(build); // left by a creation that was interrupted
        try {
            auto db = Database::create(build);
            // A file under construction needs no journal on disk and no syncing of its own: a
            // failure or a crash discards it, and the whole file is synced once before the
            // rename. No write-ahead log either, which would have to follow it across the
            // rename; the program's next opening turns the log on again.
            db->exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            db->exec(QStringLiteral("PRAGMA synchronous=OFF"));
            Transaction tx(db);
            for (const TableDecl &t : tables)
                db->createTable(t);
            db->setUserVersion(kCompanySchemaVersion);
            tx.commit();
        } catch (const DbError &e) {
            // Exists tells the caller that a company database is there; a table refused inside
            // the new file is another failure.
            if (e.code() != DbError::Code::Exists)
                throw;
            throw DbError(DbError::Code::Sql, e.message(), e.field());
        } // the connection is closed here: its last owner goes
        if (!syncToDisk(build))
            throw DbError(DbError::Code::Sql, QStringLiteral("Firma veritabanı diske yazılamadı: %1").arg(build));
        // Into place only when complete, never over a database that appeared meanwhile.
        if (::renameat2(AT_FDCWD, native(build).constData(), AT_FDCWD, native(path).constData(), RENAME_NOREPLACE) != 0) {
            int err = errno;
            // A file system without the no-replace rename: the hold keeps other creations out.
            if ((err == EINVAL || err == ENOSYS) && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
                err = ::rename(native(build).constData(), native(path).constData()) == 0 ? 0 : errno;
            if (err == EEXIST)
                throw DbError(DbError::Code::Exists, QStringLiteral("Firma veritabanı zaten var: %1").arg(path));
            if (err != 0)
                throw DbError(DbError::Code::Sql,
                              QStringLiteral("Firma veritabanı yerine konamadı (%1): %2").arg(osReason(err), path));
        }
        syncToDisk(companyFolder, true);
    } catch (...) {
        // The database object is gone here (its last owner left the block).
        removeDbFiles(build);
        if (hold->madeLockFile())
            hold->removeLockFile();
        throw;
    }
}

void createCompanyDatabase(const QString &companyFolder)
{
    createCompanyDatabase(companyFolder, companyTables());
}

std::shared_ptr<Database> openCompanyDatabase(const QString &companyFolder)
{
    const QString path = companyDbPath(companyFolder);
    auto db = Database::open(path);
    const QStringList have = db->tableNames();
    for (const TableDecl &t : companyTables())
        if (!have.contains(t.name, Qt::CaseInsensitive))
            throw DbError(DbError::Code::Open,
                          QStringLiteral("Firma veritabanı eksik: \"%1\" tablosu yok (%2).").arg(t.name, path));
    if (db->userVersion() < kCompanySchemaVersion)
        upgradeCompanyDatabase(*db);
    // The program's own indexes, which a file made before them lacks. They only make reads
    // faster: a file that cannot take them now (another program holds the write lock past the
    // wait, the folder is read-only) opens all the same and gets them at a later opening.
    try {
        db->addOwnIndexes(companyTables());
    } catch (const DbError &) {
    }
    return db;
}

void upgradeCompanyDatabase(Database &db)
{
    // Read again under the write lock: another program may have upgraded it meanwhile.
    Transaction tx(db);
    const int version = db.userVersion();
    if (version >= kCompanySchemaVersion)
        return;
    if (version < 2)
        for (const TableName name : {tables::satirs, tables::alirs}) {
            const TableDecl *decl = companyTable(name);
            const TableInfo &have = db.table(decl->name);
            const int f = have.decl.fieldIndex(QStringLiteral("fno"));
            if (f >= 0 && have.decl.fields[size_t(f)].size < decl->fields[size_t(decl->fieldIndex(QStringLiteral("fno")))].size)
                db.rebuildTable(*decl);
        }
    // Version 3 added the lines' `kdv`, version 4 their `Kaynak`.
    if (version < 4)
        db.addOwnFields(companyTables());
    db.setUserVersion(kCompanySchemaVersion);
    tx.commit();
}

} // namespace melvork
