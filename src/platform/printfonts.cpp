/*
 * Turns a requested font name into a font of this system and measures text with it. One helper
 * normalises the names, so the family lookup, the barcode test and the font cache agree on what
 * counts as the same name. Both measuring functions use the one large reference font and scale its
 * pixel values to twips.
 */
#include "platform/printfonts.h"

#include <QFontMetricsF>
#include <QHash>

namespace melvork {

namespace {

QString fontKey(const QString &name)
{
    // simplified() trims the ends and folds inner runs of blanks, so "  Courier   New " gives
    // "courier new".
    return name.simplified().toLower();
}

} // namespace

QString printFontFamily(const QString &windowsName)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("courier new tur"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("arial tur"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman tur"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    const QString key = fontKey(windowsName);
    const auto it = map.constFind(key);
    if (it != map.constEnd())
        return it.value();
    // The barcode font's digits, where any text would be drawn in it, use a plain sans font.
    if (isBarcodeFontName(windowsName))
        return QStringLiteral("Liberation Sans");
    // Unlike the key, the returned name keeps its letter case; only the blanks are tidied.
    return windowsName.simplified();
}

bool isBarcodeFontName(const QString &name)
{
    return fontKey(name) == QStringLiteral("code ean13");
}

QFont printReferenceFont(const QString &windowsName)
{
    // Keyed by the normalised name alone, since the size is not part of the font.
    static QHash<QString, QFont> cache;
    const QString key = fontKey(windowsName);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    QFont font(printFontFamily(windowsName));
    font.setPixelSize(kPrintReferencePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias));
    cache.insert(key, font);
    return font;
}

PrintFontMetrics printFontMetrics(const QString &windowsName, double sizePoints)
{
    const QFontMetricsF fm(printReferenceFont(windowsName));
    // Twips per reference pixel: at 10 points this is 10 * 20 / 1000 = 0.2, so an ascent of 900
    // pixels becomes 180 twips.
    const double scale = sizePoints * kTwipsPerPoint / kPrintReferencePixels;
    PrintFontMetrics m;
    m.ascent = fm.ascent() * scale;
    m.descent = fm.descent() * scale;
    m.height = m.ascent + m.descent;
    return m;
}

double printTextWidth(const QString &windowsName, double sizePoints, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF fm(printReferenceFont(windowsName));
    return fm.horizontalAdvance(text) * sizePoints * kTwipsPerPoint / kPrintReferencePixels;
}

} // namespace melvork
