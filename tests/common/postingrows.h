#pragma once
// What posting tests share: cards added by hand, and every row of a table as text, in row order,
// to compare before and after.
#include "data/database.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/tables.h"

#include <QString>
#include <QStringList>

namespace melvork::test {

// A card of `cari`, `stok` or `personel` with its totals.
inline void addCard(Database &db, const QString &table, const QString &code, const QString &name, double brc,
                    double alc)
{
    auto rs = db.openTable(table);
    rs->addNew();
    rs->setValue("kod", code);
    rs->setValue("adi", name);
    rs->setValue("brc", brc);
    rs->setValue("alc", alc);
    rs->setValue("bak", brc - alc);
    rs->update();
}

inline QString dump(Database &db, const QString &table)
{
    auto rs = db.openTable(table);
    QString out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        for (int f = 0; f < rs->fieldCount(); ++f) {
            const Value v = rs->value(f);
            out += v.isNull() ? QStringLiteral("~") : v.toString();
            out += u'|';
        }
        out += u'\n';
    }
    return out;
}

// The dumps of several tables, each under its name.
inline QString dumpTables(Database &db, const QStringList &tables)
{
    QString out;
    for (const QString &t : tables)
        out += t + u'\n' + dump(db, t);
    return out;
}

// Every table of the company, each under its name: what a refused posting leaves as it was.
inline QString dumpCompany(Database &db)
{
    QStringList names;
    for (const TableDecl &t : companyTables())
        names << t.name;
    return dumpTables(db, names);
}

} // namespace melvork::test
