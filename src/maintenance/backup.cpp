#include "maintenance/backup.h"

#include "data/dberror.h"
#include "data/diskfiles.h"
#include "data/snapshot.h"
#include "platform/folders.h"
#include "stock/labels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melvork::maintenance {

namespace {

QString backupFolderReason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return QStringLiteral("yazma izni yok");
    case EROFS: return QStringLiteral("disk yalnızca okunabilir");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("diskte yer yok");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("klasör yok");
    default: return QStringLiteral("işletim sistemi hatası %1").arg(err);
    }
}

QByteArray backupNative(const QString &path)
{
    return QFile::encodeName(path);
}

// mkdir of one level: 0 when made, else errno (EEXIST when something has the name already).
int backupMakeFolder(const QString &path)
{
    return ::mkdir(backupNative(path).constData(), 0777) == 0 ? 0 : errno;
}

QString backupFolderFailure(const QString &path, int err)
{
    return QStringLiteral("Yedekleme klasörü oluşturulamadı: %1 (%2)")
        .arg(QDir::toNativeSeparators(path), backupFolderReason(err));
}

// Gives `from` the name `to` unless something has that name already: 0, or errno (EEXIST when
// the name is taken). Where the file system cannot refuse a replacement, a plain rename, which
// for a folder replaces only an empty one, and a run folder is never empty.
int backupRenameFolder(const QString &from, const QString &to)
{
    const QByteArray a = backupNative(from), b = backupNative(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::rename(a.constData(), b.constData()) == 0)
        return 0;
    return errno == ENOTEMPTY ? EEXIST : errno;
}

// Whether another program holds a lock on the file: the engine locks a database file while it
// writes it, so a snapshot in progress in an older program's run folder has one.
bool lockedElsewhere(const QString &path)
{
    const int fd = ::open(backupNative(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = fileLockedElsewhere(fd);
    ::close(fd);
    return held;
}

// A run folder's name: ddmmyyyy_hhmm, with "_2", "_3" ... for further runs of the minute.
bool isRunFolderName(const QString &name)
{
    static const QRegularExpression run(QStringLiteral("^[0-9]{8}_[0-9]{4}(_[0-9]+)?$"));
    return run.match(name).hasMatch();
}

// Removes what a run writes into its folder, then the folder when nothing else is left in it.
void removeRunFiles(const QString &folder)
{
    const QString snapshot = joinPath(folder, kBackupFileName);
    QStringList files = snapshotBuildFiles(snapshot);
    files << snapshot << joinPath(folder, QFileInfo(labelSettingsPath(folder)).fileName());
    for (const QString &f : files)
        QFile::remove(f);
    QDir().rmdir(folder);
}

// Whether a folder named like a run holds only what a snapshot cut short leaves (or nothing):
// the folder of a run of an earlier program that was killed before its copy had its name.
bool isCutShortRun(const QString &folder)
{
    const QString snapshot = joinPath(folder, kBackupFileName);
    const QStringList leftovers = snapshotBuildFiles(snapshot);
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        if (!leftovers.contains(joinPath(folder, e)))
            return false;
    }
    return !lockedElsewhere(leftovers.first());
}

// Every folder in the company's backup folder that a run cut short left: a hidden build folder,
// or a run folder without its copy. Called only while no other backup of the company runs.
void removeCutShortRuns(const QString &codeFolder)
{
    const QFileInfoList entries =
        QDir(codeFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        if (name.startsWith(kBackupBuildPrefix) || (isRunFolderName(name) && isCutShortRun(e.filePath())))
            removeRunFiles(e.filePath());
    }
}

// The lock of the company's backups, held for the run: shared, so backups of several
// workstations run side by side; taken alone for a moment first, and then every build folder
// is a leftover of a run that ended without finishing, which is removed. A file system without
// these locks only goes without the clean-up.
class BackupRunLock
{
public:
    explicit BackupRunLock(const QString &codeFolder)
    {
        const QByteArray path = backupNative(joinPath(codeFolder, kBackupLockFileName));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno == EACCES || errno == EROFS))
            fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC); // made by another user
        if (fd_ < 0)
            return;
        if (setFileLock(fd_, F_WRLCK, false)) {
            removeCutShortRuns(codeFolder);
            setFileLock(fd_, F_RDLCK, false); // weaker: never refused
        } else {
            setFileLock(fd_, F_RDLCK, true); // waits only while another run cleans up
        }
    }
    ~BackupRunLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // drops the lock
    }
    BackupRunLock(const BackupRunLock &) = delete;
    BackupRunLock &operator=(const BackupRunLock &) = delete;

private:
    int fd_ = -1;
};

} // namespace

QString backupStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("ddMMyyyy_HHmm"));
}

BackupResult backupCompany(Database &source, const QString &companyFolder, const QString &backupRoot,
                           const QString &companyCode, const QDateTime &when)
{
    BackupResult result;
    const QString root = backupRoot.trimmed();
    if (!QFileInfo(root).isDir()) {
        result.error = QStringLiteral("Yedekleme klasörü bulunamadı: %1").arg(QDir::toNativeSeparators(root));
        return result;
    }
    const QString codeProblem = companyCodeProblem(companyCode);
    if (!codeProblem.isEmpty()) {
        result.error = codeProblem;
        return result;
    }

    const QString codeFolder = joinPath(root, companyFolderName(companyCode));
    if (!QFileInfo(codeFolder).isDir()) {
        if (int err = backupMakeFolder(codeFolder); err != 0 && err != EEXIST) {
            result.error = backupFolderFailure(codeFolder, err);
            return result;
        }
    }
    const BackupRunLock lock(codeFolder);

    // Built under a hidden name of its own: a name that is taken already gets the next suffix.
    const QString stamp = backupStamp(when);
    const auto numbered = [&stamp](const QString &prefix, int n) {
        return prefix + (n == 1 ? stamp : QStringLiteral("%1_%2").arg(stamp).arg(n));
    };
    QString build;
    for (int n = 1;; ++n) {
        build = joinPath(codeFolder, numbered(kBackupBuildPrefix, n));
        const int err = backupMakeFolder(build);
        if (err == 0)
            break;
        if (err != EEXIST) {
            result.error = backupFolderFailure(codeFolder, err);
            return result;
        }
    }

    const QString labelsSource = labelSettingsPath(companyFolder);
    const QString labelsCopy = joinPath(build, QFileInfo(labelsSource).fileName());
    QString run;
    try {
        snapshotDatabase(source, joinPath(build, kBackupFileName));
        if (QFileInfo::exists(labelsSource)
            && (!QFile::copy(labelsSource, labelsCopy) || !syncToDisk(labelsCopy)))
            throw DbError(DbError::Code::Sql, QStringLiteral("Etiket bilgileri kopyalanamadı: %1")
                                                  .arg(QDir::toNativeSeparators(labelsSource)));
        if (!syncToDisk(build, true))
            throw DbError(DbError::Code::Sql, backupFolderFailure(codeFolder, EIO));
        // Whole and on disk: the run takes its folder's name, a folder of its own for every run.
        for (int n = 1;; ++n) {
            run = joinPath(codeFolder, numbered(QString(), n));
            const int err = backupRenameFolder(build, run);
            if (err == 0)
                break;
            if (err != EEXIST)
                throw DbError(DbError::Code::Sql, backupFolderFailure(run, err));
        }
        syncToDisk(codeFolder, true);
    } catch (const DbError &e) {
        removeRunFiles(build);
        result.error = e.message();
        return result;
    }
    result.ok = true;
    result.runFolder = run;
    return result;
}

} // namespace melvork::maintenance
