#include "stock/stockimport.h"

#include "data/fieldrules.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork {

namespace {

enum Column { Code, Name, Unit, SalesVat, PurchaseVat, SalesPrice, PurchasePrice, ColumnCount };

QList<CardValue> stockValues(const QStringList &line, const QString &code)
{
    // The fields every new card gets the same value in.
    static const QList<CardValue> fixed = [] {
        QList<CardValue> v;
        for (const char *f : {"brm2", "brm3", "gr1", "gr2"})
            v.append({QString::fromLatin1(f), QString(), -1});
        // The unit factors get 0 like every other number the sheet does not give.
        for (const char *f : {"brm2crp", "brm3crp", "fiy2", "fiy3", "son", "Afiy2", "Afiy3", "Ason", "min", "max",
                              "isk1", "isk2", "isk3", "brc", "alc", "bak"})
            v.append({QString::fromLatin1(f), 0, -1});
        return v;
    }();
    QList<CardValue> values;
    values.reserve(fixed.size() + 7);
    values.append({QStringLiteral("kod"), code, Code});
    values.append({QStringLiteral("adi"), cutToWidth(importCell(line, Name), 50).trimmed(), Name});
    values.append({QStringLiteral("brm"), cutToWidth(importCell(line, Unit), 5).trimmed(), Unit});
    values.append(fixed);
    // Every cell holds its column's kind (importCellProblem): every value below reads (a number
    // may still be too large for its field, which the field's rules refuse).
    values.append({QStringLiteral("kdv"), importRate(importCell(line, SalesVat)).value_or(0), SalesVat});
    values.append({QStringLiteral("Akdv"), importRate(importCell(line, PurchaseVat)).value_or(0), PurchaseVat});
    values.append({QStringLiteral("fiy"), importNumber(importCell(line, SalesPrice)).value_or(0), SalesPrice});
    values.append({QStringLiteral("Afiy"), importNumber(importCell(line, PurchasePrice)).value_or(0), PurchasePrice});
    // The barcodes are left without a value.
    return values;
}

CardImportConfig makeStockImportConfig()
{
    CardImportConfig s;
    s.window = QStringLiteral("ExStokAl");
    s.caption = QStringLiteral("Excellden Stok Kart Aktar");
    s.sheet = 1;
    s.columns = {
        {QStringLiteral("Stok Kodu"), 1850},    {QStringLiteral("Stok Adı"), 4450},    {QStringLiteral("Birim"), 750},
        {QStringLiteral("Satış Kdv"), 900, ImportKind::Rate},
        {QStringLiteral("Alış Kdv"), 900, ImportKind::Rate},
        {QStringLiteral("Satış Fiyatı"), 1100, ImportKind::Amount},
        {QStringLiteral("Alış Fiyatı"), 1100, ImportKind::Amount},
    };
    s.table = tables::stok;
    s.keyWidth = 15;
    s.confirmQuestion = QStringLiteral("S t o k   K a r t l a r ı   K a y d e d i l e c e k") + QStringLiteral("\n\n") +
                        QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
    s.existsSuffix = QStringLiteral("   N o l u   S t o k   K o d u   K a y ı t l ı.");
    s.addedSuffix = QStringLiteral("A d e t   S t o k   K a r t ı   K a y d e d i l d i.");
    // Codes are stored as typed.
    s.storedKey = [](const QString &key) { return key; };
    s.values = stockValues;
    return s;
}

} // namespace

const CardImportConfig &stockImportConfig()
{
    static const CardImportConfig s = makeStockImportConfig();
    return s;
}

} // namespace melvork
