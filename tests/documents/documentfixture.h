#pragma once
// Tests of the trade document entry: one temporary company per test suite, with stock cards,
// account cards and document headers written straight into its database.
#include "common/suitecompany.h"
#include "data/recordset.h"
#include "documents/document.h"

#include <gtest/gtest.h>

#include <memory>

namespace melvork::test {

struct StockRow
{
    QString kod;
    int kdv = 18;
    int akdv = 18;
    double fiy = 0, fiy2 = 0, fiy3 = 0, afiy = 0, afiy2 = 0, afiy3 = 0;
    double bak = 0, min = 0, max = 0;
};

inline void addStock(Database &db, const StockRow &s)
{
    auto rs = db.openTable(QStringLiteral("stok"));
    rs->addNew();
    rs->setValue(QStringLiteral("kod"), s.kod);
    rs->setValue(QStringLiteral("adi"), s.kod + QStringLiteral(" ADI"));
    rs->setValue(QStringLiteral("kdv"), s.kdv);
    rs->setValue(QStringLiteral("Akdv"), s.akdv);
    rs->setValue(QStringLiteral("fiy"), s.fiy);
    rs->setValue(QStringLiteral("fiy2"), s.fiy2);
    rs->setValue(QStringLiteral("fiy3"), s.fiy3);
    rs->setValue(QStringLiteral("Afiy"), s.afiy);
    rs->setValue(QStringLiteral("Afiy2"), s.afiy2);
    rs->setValue(QStringLiteral("Afiy3"), s.afiy3);
    rs->setValue(QStringLiteral("bak"), s.bak);
    rs->setValue(QStringLiteral("min"), s.min);
    rs->setValue(QStringLiteral("max"), s.max);
    rs->update();
}

struct CustomerRow
{
    QString kod;
    double risk = 0;
    double bak = 0;
    QString fiyT = QString();
};

inline void addCustomer(Database &db, const CustomerRow &c)
{
    auto rs = db.openTable(QStringLiteral("cari"));
    rs->addNew();
    rs->setValue(QStringLiteral("kod"), c.kod);
    rs->setValue(QStringLiteral("adi"), c.kod + QStringLiteral(" ÜNVANI"));
    rs->setValue(QStringLiteral("risk"), c.risk);
    rs->setValue(QStringLiteral("brc"), c.bak);
    rs->setValue(QStringLiteral("alc"), 0.0);
    rs->setValue(QStringLiteral("bak"), c.bak);
    rs->setValue(QStringLiteral("gun"), QStringLiteral("30"));
    if (!c.fiyT.isNull())
        rs->setValue(QStringLiteral("fiyT"), c.fiyT);
    rs->update();
}

inline void addHeaders(Database &db, const QString &table, std::initializer_list<const char *> numbers)
{
    auto rs = db.openTable(table);
    for (const char *n : numbers) {
        rs->addNew();
        rs->setValue(QStringLiteral("eno"), QString::fromLatin1(n));
        rs->update();
    }
}

inline void clearTable(Database &db, const QString &table)
{
    auto rs = db.openTable(table);
    rs->moveFirst();
    while (rs->hasCurrent()) {
        rs->deleteRow();
        rs->moveFirst();
    }
}

// A document of `kind` with `rows` empty grid rows and the given VAT rates.
inline Document makeDocument(DocumentKind kind, std::array<int, 5> rates = {18, 8, 1, 0, 0}, int rows = 10)
{
    Document d;
    d.kind = kind;
    d.RowCount = rows;
    d.VatRates = rates;
    d.clearGrid();
    return d;
}

// Puts a line into row `row`: code, amount and net as display texts.
inline void setLine(Document &d, int row, const QString &code, const QString &amount, const QString &net = QString())
{
    DocumentRow &r = d.flex[size_t(row)];
    r[doccol::Code] = code;
    r[doccol::Amount] = amount;
    r[doccol::Net] = net.isNull() ? amount : net;
}

// One company for the whole suite: the shared suite company.
using CompanySuite = SuiteCompanyTest;

} // namespace melvork::test
