#pragma once
// A test fixture: a temporary program root (MELVORK_HOME) with one company whose database is
// made by the program's own creation code, opened as the program opens it (DataRoot,
// DataFolder, CompanyCode and WorkingYear set). Header-only, so any test executable that links
// the data layer and the shell state can use it.
// The creation runs once per test program; every fixture gets a copy of that empty database.
#include "data/company.h"
#include "data/recordset.h"
#include "platform/folders.h"
#include "core/state.h"

#include <QDir>
#include <QTemporaryDir>

namespace melvork::test {

// Copies an empty company database, made once by the creation code, into `folder`.
inline void copyEmptyCompanyDatabase(const QString &folder)
{
    static QTemporaryDir made;
    static const bool ready = [] {
        createCompanyDatabase(made.path());
        return true;
    }();
    (void)ready;
    if (!QFile::copy(companyDbPath(made.path()), companyDbPath(folder)))
        throw DbError(DbError::Code::Open, QStringLiteral("Test company database could not be copied"));
}

struct TempCompany
{
    QTemporaryDir home;
    QByteArray oldHome;
    std::shared_ptr<Database> db;

    explicit TempCompany(const QString &code = QStringLiteral("F01"), const QString &year = QStringLiteral("2015"))
    {
        oldHome = qgetenv("MELVORK_HOME");
        qputenv("MELVORK_HOME", QFile::encodeName(home.path()));
        createProgramTree();
        g().reset();
        g().paramFolder = withTrailingSeparator(paramFolder());
        g().dataRoot = g().paramFolder;
        const QString folder = joinPath(g().dataRoot, code);
        QDir().mkpath(folder);
        copyEmptyCompanyDatabase(folder);
        g().dataFolder = withTrailingSeparator(folder);
        g().companyCode = code;
        g().workingYear = year;
        db = openCompanyDatabase(folder);
    }
    ~TempCompany()
    {
        db.reset();
        g().reset();
        if (oldHome.isNull())
            qunsetenv("MELVORK_HOME");
        else
            qputenv("MELVORK_HOME", oldHome);
    }
    std::shared_ptr<Recordset> table(const QString &name) { return db->openTable(name); }
};

} // namespace melvork::test
