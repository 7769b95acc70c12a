#include "stock/stockimport.h"

#include "core/genel.h"
#include "data/fieldrules.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/workbook.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace melvork {

namespace {

enum Column { Code, Name, Unit, SalesVat, PurchaseVat, SalesPrice, PurchasePrice, ColumnCount };

// A cell as a number: empty gives 0 (the sheet does not give it); otherwise plain digits with
// at most one "." and a sign, as the workbook shows numbers. A comma is refused rather than
// guessed at: "12,5" may mean 12.5 or 125.
std::optional<double> number(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

std::optional<int> rate(const QString &text)
{
    const std::optional<double> v = number(text);
    if (!v || *v < 0 || *v > 255 || std::floor(*v) != *v)
        return std::nullopt;
    return int(*v);
}

QString columnName(int column)
{
    return importColumnName(stockImportConfig(), column);
}

QString lineProblem(const QStringList &line)
{
    // A cell that holds no number (an error, NaN, an infinity) reads as its error, "#SAYI!":
    // named as such rather than taken for a number typed wrong.
    for (int c : {SalesVat, PurchaseVat, SalesPrice, PurchasePrice})
        if (workbookErrorText(importCell(line, c)))
            return columnName(c) + QStringLiteral(": %1 bir sayı değil, hücrede sayı yerine hata değeri var.")
                                       .arg(importQuoted(importCell(line, c)));
    for (int c : {SalesVat, PurchaseVat})
        if (!rate(importCell(line, c)))
            return columnName(c) + QStringLiteral(": %1 0 ile 255 arasında bir tam sayı değil.").arg(importQuoted(importCell(line, c)));
    for (int c : {SalesPrice, PurchasePrice}) {
        const std::optional<double> price = number(importCell(line, c));
        if (!price)
            return columnName(c) + QStringLiteral(": %1 bir sayı değil (ondalık ayıracı nokta olmalıdır).").arg(importQuoted(importCell(line, c)));
        // A price past what a price box takes would be proposed on every line and refused there.
        if (!withinLargestAmount(*price))
            return columnName(c) + QStringLiteral(": %1 çok büyük (en büyük tutar %2 olabilir).")
                                       .arg(importQuoted(importCell(line, c)), sayibicim(kLargestAmount));
    }
    return QString();
}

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
    // The line has passed lineProblem: every value below reads (a number may still be too
    // large for its field, which the field's rules refuse).
    values.append({QStringLiteral("kdv"), rate(importCell(line, SalesVat)).value_or(0), SalesVat});
    values.append({QStringLiteral("Akdv"), rate(importCell(line, PurchaseVat)).value_or(0), PurchaseVat});
    values.append({QStringLiteral("fiy"), number(importCell(line, SalesPrice)).value_or(0), SalesPrice});
    values.append({QStringLiteral("Afiy"), number(importCell(line, PurchasePrice)).value_or(0), PurchasePrice});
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
        {QStringLiteral("Satış Kdv"), 900},     {QStringLiteral("Alış Kdv"), 900},     {QStringLiteral("Satış Fiyatı"), 1100},
        {QStringLiteral("Alış Fiyatı"), 1100},
    };
    s.table = tables::stok;
    s.keyWidth = 15;
    s.confirmQuestion = QStringLiteral("S t o k   K a r t l a r ı   K a y d e d i l e c e k") + QStringLiteral("\n\n") +
                        QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
    s.existsSuffix = QStringLiteral(" N o l u   S t o k   K o d u   K a y ı t l ı.");
    s.addedSuffix = QStringLiteral(" A d e t   S t o k   K a r t ı   K a y d e d i l d i.");
    // Codes are stored as typed.
    s.storedKey = [](const QString &key) { return key; };
    s.values = stockValues;
    s.lineProblem = lineProblem;
    return s;
}

} // namespace

const CardImportConfig &stockImportConfig()
{
    static const CardImportConfig s = makeStockImportConfig();
    return s;
}

} // namespace melvork
