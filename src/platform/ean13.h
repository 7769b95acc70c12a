#pragma once
// EAN-13 symbols drawn as bars. The printed documents print a barcode as a text in the barcode
// font "Code EAN13"; this system has no such font, so the print surfaces draw the symbol itself
// from its 13 digits, in the place and size the font's text would take.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

namespace melvork {

// The check digit of a 12-digit body (GS1 modulo 10), or -1 when the body is not 12 digits.
int ean13CheckDigit(const QString &body);

// The 13 digits of a text printed in the barcode font: either the 13 digits themselves or the
// 15-character font text (leading digit, six left digits in sets A/B, "*", six right digits in
// set C, "+"), whose A/B choice must match the leading digit. Empty when it is neither.
QString ean13DigitsFromText(const QString &text);

// The 95 modules of the symbol of 13 digits, '1' for a dark module: start guard, six left
// digits (odd or even parity as the leading digit says), centre guard, six right digits, end
// guard. Empty when the text is not 13 digits.
QString ean13Modules(const QString &digits);

// One human-readable digit group under (or beside) the bars.
struct Ean13Caption
{
    QString text;
    double x = 0; // left edge of the text, twips
    double y = 0; // top of the text line, twips
};

// A drawn symbol, every measure in twips from the printable area's origin.
struct Ean13Symbol
{
    QString digits;
    QRectF bounds;          // what the font's text would take: the symbol with its quiet zones
    QVector<QRectF> bars;   // one rectangle per dark bar (30 for EAN-13)
    QVector<Ean13Caption> captions; // leading digit, left six, right six
    QString captionFont;    // font name of the captions
    double captionSize = 0; // their size in points
};

// Geometry of the symbol printed at (x, y) (y the top of the text line) in the barcode font at a
// size in points: a module is size / 20 points wide; the whole symbol, with an 11-module quiet
// zone that carries the leading digit and a 7-module quiet zone after the end guard, is 113
// modules wide and twice the size high, the digits standing under the shortened bars.
Ean13Symbol ean13Symbol(const QString &digits, double x, double y, double sizePoints);

// Height of the symbol, the text line of the barcode font, in twips.
double ean13SymbolHeight(double sizePoints);

} // namespace melvork
