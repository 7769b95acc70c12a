#pragma once
// The company backup without windows: one consistent snapshot of the company database,
// <backup folder>/<code>/<ddmmyyyy_hhmm>/sirket.ydk, with the company's barkod.ini beside it.
// The window `devir` asks the question and shows the result.
#include <QDateTime>
#include <QString>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

// The name of the snapshot in a run folder, and of the label settings copied beside it.
inline const QString kBackupFileName = QStringLiteral("sirket.ydk");
// A run is built in a hidden folder of this prefix and the run's stamp, beside the run folders,
// and takes its run folder's name only when it is complete; so a run cut short leaves no folder
// that looks like a backup.
inline const QString kBackupBuildPrefix = QStringLiteral(".gecici_");
// The lock file in the company's backup folder: every backup of the company holds it shared
// while it runs, and the clean-up of what runs cut short left behind holds it alone.
inline const QString kBackupLockFileName = QStringLiteral("yedekleme.kilit");

// The run folder's name for a moment: day, month, year, "_", hour, minute (ddmmyyyy_hhmm).
QString backupStamp(const QDateTime &when);

struct BackupResult
{
    bool ok = false;
    QString runFolder; // ok: the folder that holds the copies
    QString error;     // !ok: the reason, Turkish, for the user
};

// Backs the company up. `backupRoot` is the program's backup folder (it is not made here: a
// missing one is reported); the folder of the company code below it is made when missing. A run
// folder of the same minute that is there already is kept: the run gets the stamp with "_2",
// "_3" ... The snapshot is taken through `source`, the company's open database; barkod.ini of
// `companyFolder` is copied when the company has one. The run is built under a hidden name and
// renamed into place once it is whole and on disk. When no other backup of the company runs
// meanwhile, what earlier runs cut short left behind is removed first (never a whole run). On
// failure no run folder is left (the company's folder and its lock file may stay) and the
// reason comes back.
BackupResult backupCompany(Database &source, const QString &companyFolder, const QString &backupRoot,
                           const QString &companyCode, const QDateTime &when);

} // namespace melvork::maintenance
