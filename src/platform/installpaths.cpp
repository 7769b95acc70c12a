/*
 * Picks the data folder between two compile-time paths: the share folder if it holds Aktar.xls,
 * else the resource folder.
 */
#include "platform/installpaths.h"

#include <QDir>
#include <QFileInfo>

namespace melvork {

QString installedDataDir()
{
    const QString share = QStringLiteral(MELVORK_SHARE_DIR);
    if (QFileInfo::exists(QDir(share).filePath(QStringLiteral("Aktar.xls"))))
        return share;
    return QStringLiteral(MELVORK_SOURCE_RESOURCES);
}

} // namespace melvork
