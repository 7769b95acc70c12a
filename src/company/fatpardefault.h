#pragma once
// The first row of a company's parameter table `fatpar`: written by the first opening of the
// company, and by the windows that read the parameters when they find the table empty, so a
// reader always finds one row.
#include "data/value.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace melvork {

class Database;

using FieldValues = std::vector<std::pair<QString, Value>>;

// The lines of a document (`FatSat`) of the first row: the rows the document window's line grid
// opens with, and what it takes where a stored row gives none.
inline constexpr int kDefaultDocumentLines = 30;

// The values of the first parameter row, by field name. The eight receipt fields
// (`TahSGon` .. `TedSGen`) are not among them: they stay without a value until the parameter
// window saves the row.
const FieldValues &defaultFatparRow();

// Adds `row` to the company's `fatpar` table when the table has no row; a table that holds a
// row is not touched. Returns true when the row was written. Throws DbError.
bool writeFatparRowIfEmpty(Database &companyDb, const FieldValues &row = defaultFatparRow());

} // namespace melvork
