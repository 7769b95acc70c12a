#include "maintenance/backup.h"

#include "data/dberror.h"
#include "data/snapshot.h"
#include "platform/folders.h"
#include "stock/labels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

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

// mkdir of one level: 0 when made, else errno (EEXIST when something has the name already).
int backupMakeFolder(const QString &path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
}

QString backupFolderFailure(const QString &path, int err)
{
    return QStringLiteral("Yedekleme klasörü oluşturulamadı: %1 (%2)")
        .arg(QDir::toNativeSeparators(path), backupFolderReason(err));
}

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
    bool madeCodeFolder = false;
    if (!QFileInfo(codeFolder).isDir()) {
        if (int err = backupMakeFolder(codeFolder); err != 0 && err != EEXIST) {
            result.error = backupFolderFailure(codeFolder, err);
            return result;
        }
        madeCodeFolder = true;
    }

    // A folder of its own for every run: a name that is taken already gets the next suffix.
    const QString stamp = backupStamp(when);
    QString run;
    for (int n = 1;; ++n) {
        run = joinPath(codeFolder, n == 1 ? stamp : QStringLiteral("%1_%2").arg(stamp).arg(n));
        const int err = backupMakeFolder(run);
        if (err == 0)
            break;
        if (err != EEXIST) {
            result.error = backupFolderFailure(run, err);
            if (madeCodeFolder)
                QDir().rmdir(codeFolder);
            return result;
        }
    }

    const QString snapshot = joinPath(run, kBackupFileName);
    const QString labelsSource = labelSettingsPath(companyFolder);
    const QString labelsCopy = joinPath(run, QFileInfo(labelsSource).fileName());
    try {
        snapshotDatabase(source, snapshot);
        if (QFileInfo::exists(labelsSource) && !QFile::copy(labelsSource, labelsCopy))
            throw DbError(DbError::Code::Sql, QStringLiteral("Etiket bilgileri kopyalanamadı: %1")
                                                  .arg(QDir::toNativeSeparators(labelsSource)));
    } catch (const DbError &e) {
        QFile::remove(labelsCopy);
        QFile::remove(snapshot);
        QDir().rmdir(run);
        if (madeCodeFolder)
            QDir().rmdir(codeFolder);
        result.error = e.message();
        return result;
    }
    result.ok = true;
    result.runFolder = run;
    return result;
}

} // namespace melvork::maintenance
