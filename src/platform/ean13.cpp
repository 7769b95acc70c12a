/*
 * Turns a barcode text into 13 digits, the digits into a string of 95 modules, and that string
 * into bars and caption positions in twips. ean13Symbol gets the modules from ean13Modules and
 * makes one rectangle of each run of '1'; ean13DigitsFromText supplies digits for it from a
 * printed text. Reading and encoding share one parity table, so they agree on the set of each
 * left-hand digit. Unusable input gives an empty result, or -1 for the check digit. Only
 * ean13CheckDigit computes that digit; the other functions take the 13th as given.
 */
#include "platform/ean13.h"

#include "platform/printfonts.h"

#include <algorithm>

namespace melvork {

namespace {

// Left-hand digits with odd parity (set A), right-hand digits (set C) and the parity of the six
// left-hand digits chosen by the leading digit ('A' odd, 'B' even).
const char *const kOdd[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
// Each pattern is the complement of the odd one for the same digit: 0 is 0001101 there and 1110010
// here.
const char *const kRight[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                "1001110", "1010000", "1000100", "1001000", "1110100"};
const char *const kParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                 "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// True for an empty text too, so callers test the length as well. Only ASCII digits pass, which
// keeps the table indexes made from them within 0 to 9.
bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// For 0, 1110010 becomes 0100111.
QString evenPattern(int d)
{
    // Even parity is the right-hand pattern read backwards.
    QString r = QString::fromLatin1(kRight[d]);
    std::reverse(r.begin(), r.end());
    return r;
}

constexpr int kLeftQuiet = 11;
constexpr int kRightQuiet = 7;
constexpr int kSymbolModules = 95;

} // namespace

int ean13CheckDigit(const QString &body)
{
    if (body.size() != 12 || !allDigits(body))
        return -1;
    int odd = 0, even = 0;
    for (int i = 0; i < 12; ++i) {
        const int d = body.at(i).unicode() - '0';
        if (i % 2 == 0)
            odd += d;
        else
            even += d;
    }
    // For 123456789012 the sums are odd = 26 and even = 22, so 3 * 22 + 26 = 92 and the digit is
    // 8. The outer % 10 turns a 10 into 0 when the sum is a multiple of ten.
    return (10 - (3 * even + odd) % 10) % 10;
}

QString ean13DigitsFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() == 13 && allDigits(t))
        return t;
    if (t.size() != 15 || t.at(7) != QLatin1Char('*') || t.at(14) != QLatin1Char('+'))
        return {};
    const QChar lead = t.at(0);
    if (lead < QLatin1Char('0') || lead > QLatin1Char('9'))
        return {};
    QString digits(lead);
    const char *parity = kParity[lead.unicode() - '0'];
    for (int i = 0; i < 6; ++i) {
        const int c = t.at(1 + i).unicode();
        // Set A runs from 'A' to 'J', set B from 'K' to 'T'. With leading digit 1 (AABABB) the
        // third letter must come from set B: 'M' reads as 2, while 'C' refuses the whole text.
        const int base = parity[i] == 'A' ? 'A' : 'K';
        if (c < base || c > base + 9)
            return {};
        digits += QChar('0' + (c - base));
    }
    for (int i = 0; i < 6; ++i) {
        const int c = t.at(8 + i).unicode();
        if (c < 'a' || c > 'j')
            return {};
        digits += QChar('0' + (c - 'a'));
    }
    return digits;
}

QString ean13Modules(const QString &digits)
{
    if (digits.size() != 13 || !allDigits(digits))
        return {};
    const char *parity = kParity[digits.at(0).unicode() - '0'];
    // The parts take 3 + 42 + 5 + 42 + 3 modules, so the left digits start at module 3, the centre
    // guard at 45, the right digits at 50 and the end guard at 92. ean13Symbol relies on these
    // positions.
    QString m = QStringLiteral("101");
    for (int i = 0; i < 6; ++i) {
        const int d = digits.at(1 + i).unicode() - '0';
        m += parity[i] == 'A' ? QString::fromLatin1(kOdd[d]) : evenPattern(d);
    }
    m += QStringLiteral("01010");
    for (int i = 0; i < 6; ++i)
        m += QString::fromLatin1(kRight[digits.at(7 + i).unicode() - '0']);
    m += QStringLiteral("101");
    return m;
}

double ean13SymbolHeight(double sizePoints)
{
    return 2.0 * sizePoints * kTwipsPerPoint;
}

Ean13Symbol ean13Symbol(const QString &digits, double x, double y, double sizePoints)
{
    Ean13Symbol s;
    const QString modules = ean13Modules(digits);
    if (modules.isEmpty())
        return s;
    s.digits = digits;
    const double module = sizePoints * kTwipsPerPoint / 20.0;
    const double height = ean13SymbolHeight(sizePoints);
    s.bounds = QRectF(x, y, (kLeftQuiet + kSymbolModules + kRightQuiet) * module, height);

    s.captionFont = QStringLiteral("Code EAN13");
    s.captionSize = 0.5 * sizePoints;
    const PrintFontMetrics cm = printFontMetrics(s.captionFont, s.captionSize);
    const double captionTop = y + height - cm.height;
    const double barsLeft = x + kLeftQuiet * module;

    // Guard bars reach half-way into the digit line; the others stop above it.
    auto isGuard = [](int i) {
        return i < 3 || (i >= 45 && i < 50) || i >= 92;
    };
    for (int i = 0; i < kSymbolModules;) {
        if (modules.at(i) != QLatin1Char('1')) {
            ++i;
            continue;
        }
        int j = i;
        while (j < kSymbolModules && modules.at(j) == QLatin1Char('1'))
            ++j;
        // Testing the run's first module is enough, as no dark run joins a guard to a digit: left
        // patterns begin with 0, the centre guard has 0 at both ends and right patterns end in 0.
        const double bottom = isGuard(i) ? captionTop + cm.height / 2 : captionTop;
        s.bars.append(QRectF(barsLeft + i * module, y, (j - i) * module, bottom - y));
        i = j;
    }

    // lastModule is the module after the group: 3 and 45 put the left group's middle 24 modules
    // from the first bar.
    auto centred = [&](const QString &text, int firstModule, int lastModule) {
        const double w = printTextWidth(s.captionFont, s.captionSize, text);
        const double mid = barsLeft + (firstModule + lastModule) * module / 2.0;
        return Ean13Caption{text, mid - w / 2.0, captionTop};
    };
    const QString lead = digits.left(1);
    const double leadWidth = printTextWidth(s.captionFont, s.captionSize, lead);
    // The leading digit ends one module before the start guard, inside the left quiet zone.
    s.captions.append(Ean13Caption{lead, barsLeft - module - leadWidth, captionTop});
    s.captions.append(centred(digits.mid(1, 6), 3, 45));
    s.captions.append(centred(digits.mid(7, 6), 50, 92));
    return s;
}

} // namespace melvork
