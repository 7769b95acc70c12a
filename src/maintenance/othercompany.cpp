/*
 * Finds a company in the company list by a typed code and opens its database under a read
 * transaction. Callers should pass `OtherCompany` the stored code that `findListedCompany`
 * returns, not the typed one, because the folder is derived from it.
 */
#include "maintenance/othercompany.h"

#include "company/companies.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/folders.h"

namespace melvork::maintenance {

std::optional<ListedCompany> findListedCompany(Database &firmaDb, const QString &typedCode)
{
    const QString typed = typedCode.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    auto rs = findByKey(firmaDb, tables::kart, QStringLiteral("kod"), typed);
    if (!rs)
        return std::nullopt;
    return ListedCompany{rs->text(QStringLiteral("kod")).trimmed(), rs->text(QStringLiteral("adi")),
                         rs->text(QStringLiteral("yil"))};
}

QString listedCompanyText(const ListedCompany &company)
{
    return company.name + QLatin1Char('-') + company.year;
}

bool sameCompanyCode(const QString &a, const QString &b)
{
    return trCompare(a.trimmed(), b.trimmed()) == 0;
}

OtherCompany::OtherCompany(const QString &dataRoot, const QString &storedCode)
{
    // The code is checked before a folder is derived from it, so an unusable one throws before
    // anything is opened.
    const QString problem = companyCodeProblem(storedCode);
    if (!problem.isEmpty())
        throw DbError(DbError::Code::Open, problem);
    folder_ = companyFolder(dataRoot, storedCode);
    db_ = openCompanyDatabase(folder_);
    read_ = std::make_unique<ReadTransaction>(*db_);
}

OtherCompany::~OtherCompany()
{
    // The transaction was started on this database, so it has to end first.
    read_.reset();
    db_.reset();
}

} // namespace melvork::maintenance
