#pragma once
// A test fixture: a temporary program root (MELVORK_HOME) with one company whose database is
// made by the program's own creation code, opened as the program opens it (DataRoot,
// DataFolder, CompanyCode and WorkingYear set). Header-only, so any test executable that links
// the data layer and the shell state can use it.
#include "data/company.h"
#include "data/recordset.h"
#include "platform/folders.h"
#include "core/state.h"

#include <QDir>
#include <QTemporaryDir>

namespace melvork::test {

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
        createCompanyDatabase(folder);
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
