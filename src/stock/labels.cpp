/*
 * Prints sheets of barcode labels for one stock card. The settings file is read into a
 * LabelLayout, which labelPositions() turns into coordinates and labelSheets() checks against the
 * paper and divides into sheets. barkodbasim() runs the whole sequence: settings, paper check,
 * question, card lookup, printing. Layout faults are found before the question and again before
 * the document begins, so a layout that does not fit starts no print job.
 */
#include "stock/labels.h"

#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "platform/ean13.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "stock/barkod.h"
#include "data/tables.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace melvork {

namespace {

const QString kBarcodeFont = QStringLiteral("Code EAN13");

// An unreadable or out-of-range item leaves the target as it was. Rounding comes before the range
// test, so 32767.4 still fits as 32767 while 40000 is passed over; converting such a value to
// qint16 would be undefined. 2.5 becomes 2 and 3.5 becomes 4.
void setWhole(qint16 &target, const QString &item)
{
    const std::optional<double> v = readStrict(item);
    if (!v)
        return;
    const double r = std::nearbyint(*v); // halves to the even number
    if (r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max())
        target = qint16(r);
}

void setNumber(double &target, const QString &item)
{
    if (const std::optional<double> v = readStrict(item))
        target = *v;
}

} // namespace

QString labelSettingsPath()
{
    return labelSettingsPath(g().dataFolder.trimmed());
}

QString labelSettingsPath(const QString &companyFolder)
{
    return joinPath(companyFolder, QStringLiteral("barkod.ini"));
}

// Returns at most kLabelSettingLines trimmed items; a comma separates items just as a line break
// does.
QStringList readLabelItems(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // Pairs go first: replacing single carriage returns first would make two line breaks of each
    // pair and an empty item between them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The loop below also closes an item at the end of the text, so a final line break would add
    // an empty one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList items;
    // Separates an empty file, which has no items, from one holding a lone line break, which has
    // one empty item.
    if (f.size() == 0)
        return items;
    qsizetype start = 0;
    // Runs one step past the last character to close the last item; the size test stands first in
    // the condition so that text[i] is not read there. For "3,8" the comma at 1 yields 3 and the
    // end at 3 yields 8.
    for (qsizetype i = 0; i <= text.size() && items.size() < kLabelSettingLines; ++i) {
        if (i == text.size() || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char(',')) {
            items.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    return items;
}

// The layout is changed in place, and a field whose item cannot be read keeps its earlier value.
// The lambda gives an empty text past the end of a short list instead of reading outside it.
void applyLabelItems(LabelLayout &layout, const QStringList &items)
{
    auto item = [&](int i) { return i < items.size() ? items[i] : QString(); };
    setWhole(layout.rows, item(0));
    setWhole(layout.perRow, item(1));
    setNumber(layout.startRow, item(2));
    setNumber(layout.startColumn, item(3));
    setNumber(layout.across, item(4));
    setNumber(layout.down, item(5));
    setNumber(layout.fontSize, item(6));
}

bool labelLayoutUsable(const LabelLayout &l)
{
    // Negative start and step values pass here; labelSheets() judges them, since it depends on the
    // paper and the number of rows whether they matter.
    if (l.rows == 0 || l.perRow == 0 || l.startRow == 0 || l.startColumn == 0 || l.across == 0 || l.down == 0 ||
        l.fontSize == 0)
        return false;
    // A sheet without labels, or a font without a size, would print an empty page.
    return l.rows >= 1 && l.perRow >= 1 && l.fontSize > 0;
}

bool writeLabelSettings(const QString &path, const QStringList &values, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // save leaves the old settings intact. A write error also makes commit() fail, which is why
    // write() is not checked separately.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray text;
    // Missing values become blank lines, so the others keep their positions.
    for (int i = 0; i < kLabelSettingLines; ++i)
        text += (i < values.size() ? values[i].trimmed() : QString()).toUtf8() + '\n';
    f.write(text);
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// The order is row by row: the label in row r and column c, both from 0, has index r * perRow + c,
// and labelSheets() relies on this. With startColumn 2 and across 1500 the first two x values are
// 200 and 1700; with startRow 1 and down 800 the first two rows lie at 250 and 1050.
QVector<QPointF> labelPositions(const LabelLayout &l)
{
    QVector<QPointF> out;
    for (int r = 1; r <= l.rows; ++r)
        for (int c = 1; c <= l.perRow; ++c) {
            // The printer keeps its position in single precision.
            const float x = float(l.startColumn * 100 + (c - 1) * l.across);
            const float y = float(l.startRow * 250 + (r - 1) * l.down);
            out.append(QPointF(double(x), double(y)));
        }
    return out;
}

// EAN-13 symbols are equally wide for every number, so one sample gives the size for all labels.
QSizeF labelSize(double fontSize)
{
    return ean13Symbol(QStringLiteral("0000000000000"), 0, 0, fontSize).bounds.size();
}

// Returns either a refusal text or the sheets. The checks build on each other: width, top edge,
// height of the first row, and only then the division into sheets.
LabelSheets labelSheets(const LabelLayout &l, const QSizeF &printable, const QSizeF &label)
{
    // A hair's tolerance for the single-precision positions.
    constexpr double kSlack = 0.01;
    const auto twips = [](double v) { return QString::number(qRound(v)); };
    LabelSheets out;
    const QVector<QPointF> all = labelPositions(l);
    if (all.isEmpty())
        return out;
    const QString where = QStringLiteral("Barkod Etiket Bilgileri'nde ");
    // Across: the labels of a row, which every row repeats.
    double left = all.first().x(), right = left;
    // Both edges are searched for because a negative `across` makes the labels run to the left,
    // and then the first one is not the leftmost.
    for (int c = 0; c < l.perRow; ++c) {
        left = std::min(left, all[c].x());
        right = std::max(right, all[c].x() + label.width());
    }
    if (left < -kSlack) {
        out.refusal = QStringLiteral("Etiketler kağıdın sol kenarının dışına düşüyor. ") + where +
                      QStringLiteral("\"Etiket Başlangıç Sütunu\" ve \"Etiket Uzunluğu\" sıfırdan büyük olmalı.");
        return out;
    }
    if (right > printable.width() + kSlack) {
        // The first arg() fills %1, the lowest place, and leaves %2 and %3 for the two widths.
        out.refusal = QStringLiteral("Bir satırın %1 etiketi kağıda sığmıyor: etiketler %2 twip genişlik istiyor, "
                                     "kağıdın yazılabilir genişliği %3 twip. ")
                          .arg(l.perRow)
                          .arg(twips(right), twips(printable.width())) +
                      where +
                      QStringLiteral("\"Sütundaki Etiket Sayısı\", \"Etiket Uzunluğu\" ya da \"Etiket Başlangıç "
                                     "Sütunu\" değerini küçültün.");
        return out;
    }
    // Down: the first row must stand whole below the top; the rows follow downwards.
    const double top = all.first().y();
    // A negative step matters only with a second row. Refusing it here also means that y never
    // decreases from row to row, which the search for the first row that does not fit depends on.
    if (top < -kSlack || (l.rows > 1 && l.down < 0)) {
        out.refusal = QStringLiteral("Etiket satırları kağıdın üst kenarının dışına düşüyor. ") + where +
                      QStringLiteral("\"Etiket Başlangıç Satırı\" ve \"Etiket Genişliği\" sıfırdan büyük olmalı.");
        return out;
    }
    if (top + label.height() > printable.height() + kSlack) {
        out.refusal = QStringLiteral("İlk etiket satırı kağıda sığmıyor: %1 twip yükseklik istiyor, kağıdın "
                                     "yazılabilir yüksekliği %2 twip. ")
                          .arg(twips(top + label.height()), twips(printable.height())) +
                      where + QStringLiteral("\"Etiket Başlangıç Satırı\" ya da \"Etiket Font Büyüklüğü\" değerini küçültün.");
        return out;
    }
    // The rows a sheet holds whole; the rest continue on further sheets from the first row's place.
    int perSheet = l.rows;
    for (int r = 1; r < l.rows; ++r)
        if (all[r * l.perRow].y() + label.height() > printable.height() + kSlack) {
            // Row r is the first that does not fit, so rows 0 to r - 1 do. The search starts at 1
            // because the first row has already been checked; perSheet is therefore at least 1 and
            // the modulo below never divides by zero.
            perSheet = r;
            break;
        }
    // With 5 rows and 2 per sheet, new sheets begin at rows 0, 2 and 4. Row 4 takes the y of row
    // 0, and the last sheet holds one row.
    for (int r = 0; r < l.rows; ++r) {
        if (r % perSheet == 0)
            out.sheets.append(QVector<QPointF>());
        for (int c = 0; c < l.perRow; ++c)
            out.sheets.last().append(QPointF(all[c].x(), all[(r % perSheet) * l.perRow].y()));
    }
    return out;
}

LabelBarcode labelBarcode(Database &company, const QString &code)
{
    LabelBarcode out;
    auto cards = findByKey(company, tables::stok, QStringLiteral("kod"), code);
    if (!cards)
        return out;
    out.stored = cards->text(QStringLiteral("Barkod1")).trimmed();
    if (out.stored.isEmpty()) {
        out.outcome = LabelBarcode::Outcome::NoBarcode;
        return out;
    }
    // Set in advance, and replaced only once the encoder has returned a text.
    out.outcome = LabelBarcode::Outcome::Invalid;
    // A complete number must carry its own check digit, or the labels would show another one.
    const bool complete = out.stored.size() == 13 && allDigits(out.stored) &&
                          ean13CheckDigit(out.stored.left(12)) == out.stored.at(12).digitValue();
    // Thirteen characters pass only with the right check digit. Shorter texts go on to the
    // encoder, which fills them up with zeros and refuses anything but digits.
    if (out.stored.size() > 13 || (out.stored.size() == 13 && !complete))
        return out;
    // The check digit is cut off because barkodcevir() appends it again. Both 4711 and
    // 4711000000001 lead to the body 471100000000 and so to the same bars. The call also
    // overwrites the shared barcodeDigits().
    out.fontText = barkodcevir(out.stored.left(12), 13).trimmed();
    if (!out.fontText.isEmpty())
        out.outcome = LabelBarcode::Outcome::Ok;
    return out;
}

namespace {

// The labels laid out on the printable area of the sheet they print on (the printer's default
// page), asked before the document begins.
LabelSheets sheetsOn(const PrintSurface &surface, const LabelLayout &layout)
{
    return labelSheets(layout, printFrameFor(surface, PageSetup()), labelSize(layout.fontSize));
}

} // namespace

// Plans the sheets itself, so it also holds for a caller that has not checked the layout; a
// refusal returns before a document is opened.
PrintResult printLabelSheet(PrintSurface &surface, const LabelLayout &layout, const QString &fontText)
{
    const LabelSheets plan = sheetsOn(surface, layout);
    if (!plan.refusal.isEmpty())
        return PrintResult::failure(plan.refusal);
    const PrintResult begun = surface.beginDocument(PageSetup());
    if (!begun)
        return begun;
    surface.setFont(kBarcodeFont, layout.fontSize);
    for (qsizetype s = 0; s < plan.sheets.size(); ++s) {
        // Turning the page before each sheet but the first leaves no blank page at the end.
        if (s > 0)
            if (const PrintResult turned = surface.newPage(); !turned)
                return turned;
        for (const QPointF &p : plan.sheets[s])
            surface.printAt(p.x(), p.y(), fontText);
    }
    return surface.endDocument();
}

void barkodbasim(Database &company, LabelLayout &kept, const QString &code)
{
    // Read again for every print, so settings saved in the meantime take effect at once. `kept`
    // belongs to the caller and supplies the value for any item that cannot be read.
    applyLabelItems(kept, readLabelItems(labelSettingsPath()));
    if (!labelLayoutUsable(kept)) {
        say(labelSettingsWrongMessage());
        return;
    }
    // Labels that cannot stand whole on the printer's paper are declined before the question.
    if (const LabelSheets plan = sheetsOn(printSurface(), kept); !plan.refusal.isEmpty()) {
        refuse(labelPrinterFailedMessage(plan.refusal));
        return;
    }
    if (!ask(labelPrintQuestion(), mb::YesNo | mb::DefaultButton2))
        return;
    // The card is looked up only after Yes; a database error is shown like a printer failure, with
    // its own reason.
    LabelBarcode barcode;
    try {
        barcode = labelBarcode(company, code.trimmed());
    } catch (const DbError &e) {
        refuse(labelPrinterFailedMessage(e.message()));
        return;
    }
    switch (barcode.outcome) {
    case LabelBarcode::Outcome::NoCard:
    case LabelBarcode::Outcome::NoBarcode:
        // Nothing to print: the function ends without a message.
        return;
    case LabelBarcode::Outcome::Invalid:
        refuse(labelInvalidBarcodeMessage(code.trimmed(), barcode.stored));
        return;
    case LabelBarcode::Outcome::Ok:
        break;
    }
    // A named local, so it lives until the function returns and thus throughout the printing.
    const PrintJobName job(QStringLiteral("Barkod Etiketi ") + code.trimmed());
    const PrintResult printed = printLabelSheet(printSurface(), kept, barcode.fontText);
    if (!printed) {
        refuse(labelPrinterFailedMessage(printed.message));
        return;
    }
    say(labelPrintDoneMessage());
}

QString labelSettingsWrongMessage()
{
    return QStringLiteral(" B a r k o d    E t i k e t   T a n ı m l a m a l a r ı   H a t a l ı ");
}

QString labelPrintQuestion()
{
    return QStringLiteral(" S t o k    B a r k o d   B a s ı m ı   Y a p ı l a c a k ") + QStringLiteral("\n") +
           QStringLiteral(" O n a y l ı y o r   m u s u n u z ? ");
}

QString labelPrintDoneMessage()
{
    return QStringLiteral(" B a r k o d   B a s ı m ı   T a m a m l a n d ı ");
}

QString labelInvalidBarcodeMessage(const QString &code, const QString &stored)
{
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the stock code is
    // not taken for a place to fill.
    return QStringLiteral(" B a r k o d   B a s ı m ı   Y a p ı l a m a d ı ") + QStringLiteral("\n\n") +
           QStringLiteral("%1 kodlu stok kartının Barkod 1 değeri (%2) geçerli bir EAN-13 barkodu değil: "
                          "en çok 12 rakam ya da kontrol basamağı doğru 13 rakam olmalıdır.")
               .arg(code, stored);
}

QString labelPrinterFailedMessage(const QString &reason)
{
    // The reason is joined on and not passed through arg(), so percent signs in it stay as they
    // are.
    return QStringLiteral(" B a r k o d   B a s ı m ı   Y a p ı l a m a d ı ") + QStringLiteral("\n\n") + reason;
}

} // namespace melvork
