#pragma once
// Printer fonts: the one place where the Windows font names of the printed documents are mapped
// to the fonts of this system, and where printed text is measured. Everything here is in twips
// (1440 per inch, 20 per point), the unit of every printing position.
#include <QFont>
#include <QString>

namespace melvork {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

// The font family that stands for a Windows font name: "Courier New Tur" (and "Courier New") is
// Liberation Mono, which has the same character widths; Arial and Times New Roman are their
// Liberation twins. Any other name is kept as it is and fontconfig picks its nearest font.
QString printFontFamily(const QString &windowsName);

// True for the barcode font ("Code EAN13"): text printed in it becomes drawn EAN-13 bars.
bool isBarcodeFontName(const QString &name);

// The font used to draw and to measure a font name: the mapped family at a fixed, large pixel
// size, unhinted and without kerning (as the Windows printer draws). Sizes are applied by scaling,
// so the printed width of a text is exactly its measured width whatever the size.
QFont printReferenceFont(const QString &windowsName);
inline constexpr int kPrintReferencePixels = 1000;

struct PrintFontMetrics
{
    double ascent = 0;  // top of the text line to the baseline
    double descent = 0; // baseline to the bottom of the text line
    double height = 0;  // ascent + descent: one text line
};

// Metrics of a text font at a size in points, in twips.
PrintFontMetrics printFontMetrics(const QString &windowsName, double sizePoints);

// Printed width of a text in a text font at a size in points, in twips.
double printTextWidth(const QString &windowsName, double sizePoints, const QString &text);

} // namespace melvork
