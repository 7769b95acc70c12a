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

// A stored table's name, as a constant of `tables` below: it serves wherever a table is named (a
// QString argument, a QStringView field of the code tables, a Query) without a copy of its text.
class TableName
{
public:
    template <qsizetype N>
    consteval TableName(const char16_t (&name)[N]) : name_(name, N - 1)
    {
    }
    constexpr operator QStringView() const { return name_; }
    operator QString() const
    {
        return QString::fromRawData(reinterpret_cast<const QChar *>(name_.utf16()), name_.size());
    }
    constexpr QStringView view() const { return name_; }

private:
    QStringView name_;
};

// The names of the stored tables: the company tables, each named after its file, and "kart",
// the one table of param.db and of firma.db. Every table is named through these.
namespace tables {
inline constexpr TableName cari{u"cari"};
inline constexpr TableName carihar{u"carihar"};
inline constexpr TableName personel{u"personel"};
inline constexpr TableName perhar{u"perhar"};
inline constexpr TableName stok{u"stok"};
inline constexpr TableName stokhar{u"stokhar"};
inline constexpr TableName kasa{u"kasa"};
inline constexpr TableName kasahar{u"kasahar"};
inline constexpr TableName banka{u"banka"};
inline constexpr TableName bankahar{u"bankahar"};
inline constexpr TableName proje{u"proje"};
inline constexpr TableName tevkifat{u"tevkifat"};
inline constexpr TableName recete{u"recete"};
inline constexpr TableName reckal{u"reckal"};
inline constexpr TableName rechar{u"rechar"};
inline constexpr TableName satis{u"satis"};
inline constexpr TableName sathar{u"sathar"};
inline constexpr TableName alis{u"alis"};
inline constexpr TableName alhar{u"alhar"};
inline constexpr TableName satipt{u"satipt"};
inline constexpr TableName satipthar{u"satipthar"};
inline constexpr TableName alipt{u"alipt"};
inline constexpr TableName alipthar{u"alipthar"};
inline constexpr TableName satirs{u"satirs"};
inline constexpr TableName satirshar{u"satirshar"};
inline constexpr TableName alirs{u"alirs"};
inline constexpr TableName alirshar{u"alirshar"};
inline constexpr TableName cekbor{u"cekbor"};
inline constexpr TableName cekcik{u"cekcik"};
inline constexpr TableName cekban{u"cekban"};
inline constexpr TableName cekhar{u"cekhar"};
inline constexpr TableName fatpar{u"fatpar"};
inline constexpr TableName fatdiz{u"fatdiz"};
inline constexpr TableName cgrp1{u"cgrp1"};
inline constexpr TableName cgrp2{u"cgrp2"};
inline constexpr TableName sgrp1{u"sgrp1"};
inline constexpr TableName sgrp2{u"sgrp2"};
inline constexpr TableName taksat{u"taksat"};
inline constexpr TableName taksathar{u"taksathar"};
inline constexpr TableName takbor{u"takbor"};
inline constexpr TableName takhar{u"takhar"};
inline constexpr TableName siparis{u"siparis"};
inline constexpr TableName siphar{u"siphar"};
// param.db and firma.db
inline constexpr TableName kart{u"kart"};
} // namespace tables

// The 43 company tables in their fixed creation order.
const std::vector<TableDecl> &companyTables();

// The company table of that name (case-insensitive, without ".mdb"); nullptr if none.
const TableDecl *companyTable(const QString &name);

// A column that holds an account or a stock code, with the progress line shown while a code
// change or widening rewrites it.
struct CodeColumn
{
    TableName table;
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
