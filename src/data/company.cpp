#include "data/company.h"

#include "data/tables.h"

#include <QDir>
#include <QFile>

namespace melvork {

QString companyDbPath(const QString &companyFolder)
{
    return QDir(companyFolder).filePath(QStringLiteral("sirket.db"));
}

namespace {
void removeDbFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}
} // namespace

void createCompanyDatabase(const QString &companyFolder, const std::vector<TableDecl> &tables)
{
    const QString path = companyDbPath(companyFolder);
    try {
        auto db = Database::create(path);
        Transaction tx(db);
        for (const TableDecl &t : tables)
            db->createTable(t);
        db->setUserVersion(kCompanySchemaVersion);
        tx.commit();
    } catch (...) {
        // The database object is gone here (its last owner left the try block).
        removeDbFiles(path);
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
    return db;
}

} // namespace melvork
