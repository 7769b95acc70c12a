#pragma once
// The company backup without windows: one consistent snapshot of the company database,
// <backup folder>/<code>/<ddmmyyyy_hhmm>/sirket.ydk, with the company's barkod.ini beside it.
// The window `devir` asks the question and shows the result.
#include <QDateTime>
#include <QString>

namespace melvork {

class Database;

namespace maintenance {

// The name of the snapshot in a run folder, and of the label settings copied beside it.
inline const QString kBackupFileName = QStringLiteral("sirket.ydk");

// The run folder's name for a moment: day, month, year, "_", hour, minute (ddmmyyyy_hhmm).
QString backupStamp(const QDateTime &when);

struct BackupResult
{
    bool ok = false;
    QString runFolder; // ok: the folder that holds the copies
    QString error;     // !ok: the reason, Turkish, for the user
};

// Backs the company up. `backupRoot` is the program's backup folder (it is not made here: a
// missing one is reported); the folder of the company code below it and the run folder are made
// as needed. A run folder of the same minute that is there already is kept: the run gets the
// stamp with "_2", "_3" ... The snapshot is taken through `source`, the company's open
// database; barkod.ini of `companyFolder` is copied when the company has one. On failure
// nothing this run made is left and the reason comes back.
BackupResult backupCompany(Database &source, const QString &companyFolder, const QString &backupRoot,
                           const QString &companyCode, const QDateTime &when);

} // namespace maintenance
} // namespace melvork
