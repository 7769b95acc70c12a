#include "stock/autobarcode.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "stock/barkod.h"

namespace melvork {

QString barcodeField(int which)
{
    return QStringLiteral("Barkod%1").arg(which);
}

QString barcodeForCode(const QString &code)
{
    QString digits;
    for (QChar c : code.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.size() > 12)
        digits = digits.right(12);
    // The encoder leaves the complete number in barcodeDigits(); with a body of digits only
    // it always succeeds.
    if (digits.isEmpty() || barkodcevir(digits, 13).isEmpty())
        return QString();
    return barcodeDigits();
}

int assignBarcodes(Database &company, int which)
{
    const QString field = barcodeField(which);
    Transaction tx(company);
    auto cards = company.openTable(tables::stok);
    int written = 0;
    for (cards->moveFirst(); !cards->eof(); cards->moveNext()) {
        const Value current = cards->value(field);
        if (!current.isText() || !current.toString().isEmpty())
            continue;
        // A code without a digit gives no number; the card keeps its empty field.
        const QString number = barcodeForCode(cards->text(QStringLiteral("kod")));
        if (number.isEmpty())
            continue;
        cards->edit();
        cards->setValue(field, number);
        cards->update();
        ++written;
    }
    tx.commit();
    return written;
}

QString barcodeAssignQuestion()
{
    return QStringLiteral("B a r k o d u   O l m a y a n   S t o k   K a r t l a r ı n a   B a r k o d   Y a z ı l a c a k.") +
           QStringLiteral("\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
}

QString barcodeAssignedMessage(int count)
{
    // The count stands apart from the letter-spaced words after it, as the words stand apart.
    return QStringLiteral(" ") + QString::number(count) + QStringLiteral("   A d e t   B a r k o d   O l u ş t u r u l d u ");
}

} // namespace melvork
