#pragma once
// A company's database: one SQLite file in the company folder holding its 43 tables.
#include "data/database.h"

namespace melvork {

inline constexpr int kCompanySchemaVersion = 1;

// <folder>/sirket.db
QString companyDbPath(const QString &companyFolder);

// Creates the company database with every table and index in their fixed order, in one
// transaction. Throws DbError; on failure no file is left behind.
void createCompanyDatabase(const QString &companyFolder);
void createCompanyDatabase(const QString &companyFolder, const std::vector<TableDecl> &tables);

// Opens the company database. Throws DbError(Open) when it is missing, damaged or lacks one
// of its tables.
std::shared_ptr<Database> openCompanyDatabase(const QString &companyFolder);

} // namespace melvork
