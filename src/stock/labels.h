#pragma once
// Barcode labels without windows: the label settings of the company (`barkod.ini`, seven
// lines), the positions of the labels on a sheet, the barcode of a stock card, and the
// printing of one sheet (F5 in the stock list).
#include "platform/printsurface.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace melvork {

class Database;

inline constexpr int kLabelSettingLines = 7;

// The settings as the printing uses them, in the order of the file's lines.
struct LabelLayout
{
    qint16 rows = 0;         // 1 "Satırdaki Etiket Sayısı": label rows down the sheet
    qint16 perRow = 0;       // 2 "Sütundaki Etiket Sayısı": labels across each row
    double startRow = 0;     // 3 top of the first row, in units of 250 twips
    double startColumn = 0;  // 4 left edge of the first label, in units of 100 twips
    double across = 0;       // 5 twips from one label of a row to the next
    double down = 0;         // 6 twips from one row to the next
    double fontSize = 0;     // 7 size of the barcode font, points
};

// <DataFolder>/barkod.ini
QString labelSettingsPath();
// <folder>/barkod.ini of a company folder.
QString labelSettingsPath(const QString &companyFolder);

// The items of the file in order, at most seven, each trimmed; an item ends at a line end or
// a comma. An empty list when the file cannot be read.
QStringList readLabelItems(const QString &path);

// Each item that converts replaces its value: items 1 and 2 as 16-bit whole numbers (a
// fraction rounded to the nearest, a half to the even one), items 3 to 7 as numbers. An item
// that is missing or is no number leaves its value as it was.
void applyLabelItems(LabelLayout &layout, const QStringList &items);

// Whether a sheet can be printed with these settings: at least one row of at least one label,
// a font size above 0, and no value 0.
bool labelLayoutUsable(const LabelLayout &layout);

// Writes the seven texts, trimmed, one per line (the file is replaced as a whole). False, with
// the reason, when it cannot be written.
bool writeLabelSettings(const QString &path, const QStringList &values, QString *error = nullptr);

// The top-left corners of the labels (twips), row by row and within a row label by label:
// X = startColumn * 100 + (c - 1) * across, Y = startRow * 250 + (r - 1) * down.
QVector<QPointF> labelPositions(const LabelLayout &layout);

// The room one label takes: the barcode's symbol, quiet zones included, at the font size.
QSizeF labelSize(double fontSize);

// How the labels stand on paper whose printable area is `printable` (twips), each `label`
// large: the sheets, each with the top-left corners of its labels row by row and label by label,
// or, where they cannot all stand whole on the paper, why not, naming the settings to change
// (nothing prints then). A row of labels must fit across the paper and the first row below its
// top; the rows below the last one that fits whole continue on further sheets, laid out from the
// first row's place as the first sheet is.
struct LabelSheets
{
    QVector<QVector<QPointF>> sheets;
    QString refusal;
};
LabelSheets labelSheets(const LabelLayout &layout, const QSizeF &printable, const QSizeF &label);

// The barcode of the card with that code, for its labels.
struct LabelBarcode
{
    enum class Outcome { NoCard, NoBarcode, Invalid, Ok };
    Outcome outcome = Outcome::NoCard;
    QString stored;   // `Barkod1`, trimmed
    QString fontText; // Ok: the EAN-13 text in the barcode font
};
// `Barkod1` of the card: up to 12 digits are the body (filled up with "0" on the right), 13
// digits must end in their own check digit; anything else is Invalid.
LabelBarcode labelBarcode(Database &company, const QString &code);

// Prints the labels: every label position carries the same barcode text in "Code EAN13" at the
// layout's font size, on as many sheets as labelSheets lays them out on for the surface's
// paper. Labels that cannot stand whole on the paper are declined before anything prints, with
// the reason; a printer failure comes back with its message.
PrintResult printLabelSheet(PrintSurface &surface, const LabelLayout &layout, const QString &fontText);

// F5 in the stock list (barkodbasim): reads the settings into `kept` (the values of the last
// F5 stay for items that do not convert), refuses unusable settings and labels that cannot
// stand whole on the printer's paper, asks, and prints the labels of the card `code`; then
// says that the printing is done, or why it could not be.
// A card that is not found or has no barcode prints nothing and says nothing.
void barkodbasim(Database &company, LabelLayout &kept, const QString &code);

// The messages of the label printing.
QString labelSettingsWrongMessage();
QString labelPrintQuestion();
QString labelPrintDoneMessage();
QString labelInvalidBarcodeMessage(const QString &code, const QString &stored);
QString labelPrinterFailedMessage(const QString &reason);

} // namespace melvork
