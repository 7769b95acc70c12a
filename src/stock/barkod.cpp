/*
 * Pads a code to a barcode body, appends the check digit and translates the digits into font
 * letters. barkodcevir passes its static buffer by reference, so what an encoder appends is
 * visible in barcodeDigits() afterwards. The buffer is shared: the next call overwrites it, so a
 * caller must read the number at once.
 */
#include "stock/barkod.h"

#include "core/genel.h"

#include "platform/ean13.h"

namespace melvork {

namespace {

// The sets of the six left-hand digits of EAN-13 by the leading digit ('A' odd parity, 'B'
// even parity).
const char *const kParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                 "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Callers check beforehand that the text is all digits and long enough; nothing is checked here.
int digitAt(const QString &s, int i)
{
    return s.at(i).unicode() - '0';
}

QChar inSet(char set, int d)
{
    switch (set) {
    case 'A': return QChar('A' + d);
    case 'B': return QChar('K' + d);
    default: return QChar('a' + d);
    }
}

// GS1 modulo 10 of 7 digits: weight 3 on the first, third, fifth and seventh.
int ean8CheckDigit(const QString &body)
{
    // 1234567 sums to 3+2+9+4+15+6+21 = 60; 10 - 0 is 10, which the outer modulo turns into 0.
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += digitAt(body, i) * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

} // namespace

QString &barcodeDigits()
{
    static QString digits;
    return digits;
}

quint8 &barcodeBodyLength()
{
    static quint8 length = 0;
    return length;
}

QString barkodcevir(const QString &code, int kind)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || (kind != 8 && kind != 13))
        return QString();
    barcodeBodyLength() = kind == 8 ? 7 : 12;
    // leftJustified fills up but does not cut, so a longer code keeps its length and the encoder
    // refuses it.
    barcodeDigits() = c.leftJustified(barcodeBodyLength(), QLatin1Char('0'));
    return kind == 8 ? ean8cevir(barcodeDigits()) : ean13cevir(barcodeDigits());
}

QString ean13cevir(QString &body)
{
    const int check = ean13CheckDigit(body); // -1 unless 12 digits
    if (check < 0)
        return QString();
    // Appended before the loops, as the last one reads index 12. 471100000000 gets check digit 1;
    // leading digit 4 selects ABAABB, and the text becomes 4HLBAKK*aaaaab+.
    body += QChar('0' + check);
    const char *parity = kParity[digitAt(body, 0)];
    QString text = body.left(1);
    for (int i = 0; i < 6; ++i)
        text += inSet(parity[i], digitAt(body, 1 + i));
    text += QLatin1Char('*');
    for (int i = 7; i < 13; ++i)
        text += inSet('C', digitAt(body, i));
    text += QLatin1Char('+');
    return text;
}

QString ean8cevir(QString &body)
{
    if (body.size() != 7 || !allDigits(body))
        return QString();
    body += QChar('0' + ean8CheckDigit(body));
    QString text = QStringLiteral(":");
    for (int i = 0; i < 4; ++i)
        text += inSet('A', digitAt(body, i));
    text += QLatin1Char('*');
    for (int i = 4; i < 8; ++i)
        text += inSet('C', digitAt(body, i));
    text += QLatin1Char('+');
    return text;
}

} // namespace melvork
