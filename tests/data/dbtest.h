#pragma once
// Small fixtures for database tests: a fresh database file in a temporary folder.
#include "data/database.h"
#include "data/recordset.h"

#include <QTemporaryDir>

namespace melvork::test {

struct TempDb
{
    QTemporaryDir dir;
    std::shared_ptr<Database> db;

    TempDb() { db = Database::create(dir.filePath(QStringLiteral("t.db"))); }
    QString path() const { return dir.filePath(QStringLiteral("t.db")); }
};

} // namespace melvork::test
