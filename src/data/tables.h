#pragma once
// Every stored table of the program, declared once.
//
// A company's 43 files are the 43 tables of one SQLite database, each named after its file
// without ".mdb" (`cari`, `carihar`, `stok`, `fatpar` ...); `param.db` and `firma.db` each hold
// one table named "kart". Field names keep the spelling and case of the layout tables; the
// data layer matches field and index names without regard to case (the index `stkod` covers
// the field `Stkod`).
#include "data/schema.h"

#include <vector>

namespace melvork {

// The 43 company tables in their fixed creation order.
const std::vector<TableDecl> &companyTables();

// The company table of that name (case-insensitive, without ".mdb"); nullptr if none.
const TableDecl *companyTable(const QString &name);

// A column that holds an account or a stock code, with the progress line shown while a code
// change or widening rewrites it.
struct CodeColumn
{
    const char *table;
    const char *field;
    const char *label; // UTF-8
};

// The columns holding an account code, in the order a code change rewrites them (the card's
// own `kod` not among them): the movement, document, bordro and instalment files, `cekhar`
// by `ckod` and then `ckod1`, then the bank movements and the orders.
const std::vector<CodeColumn> &accountCodeColumns();
// The same for a stock code: the stock movements, the document and instalment lines, then the
// order lines and the recipe items.
const std::vector<CodeColumn> &stockCodeColumns();

// param.db, table "kart".
const TableDecl &paramTable();

// firma.db, table "kart".
const TableDecl &firmaTable();

} // namespace melvork
