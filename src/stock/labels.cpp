#include "stock/labels.h"

#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "platform/ean13.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "stock/barkod.h"
#include "data/tables.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace melvork {

namespace {

const QString kBarcodeFont = QStringLiteral("Code EAN13");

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

QStringList readLabelItems(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList items;
    if (f.size() == 0)
        return items;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size() && items.size() < kLabelSettingLines; ++i) {
        if (i == text.size() || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char(',')) {
            items.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    return items;
}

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
    if (l.rows == 0 || l.perRow == 0 || l.startRow == 0 || l.startColumn == 0 || l.across == 0 || l.down == 0 ||
        l.fontSize == 0)
        return false;
    // A sheet without labels, or a font without a size, would print an empty page.
    return l.rows >= 1 && l.perRow >= 1 && l.fontSize > 0;
}

bool writeLabelSettings(const QString &path, const QStringList &values, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray text;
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
    out.outcome = LabelBarcode::Outcome::Invalid;
    // A complete number must carry its own check digit, or the labels would show another one.
    const bool complete = out.stored.size() == 13 && allDigits(out.stored) &&
                          ean13CheckDigit(out.stored.left(12)) == out.stored.at(12).digitValue();
    if (out.stored.size() > 13 || (out.stored.size() == 13 && !complete))
        return out;
    out.fontText = barkodcevir(out.stored.left(12), 13).trimmed();
    if (!out.fontText.isEmpty())
        out.outcome = LabelBarcode::Outcome::Ok;
    return out;
}

PrintResult printLabelSheet(PrintSurface &surface, const LabelLayout &layout, const QString &fontText)
{
    const PrintResult begun = surface.beginDocument();
    if (!begun)
        return begun;
    surface.setFont(kBarcodeFont, layout.fontSize);
    for (const QPointF &p : labelPositions(layout))
        surface.printAt(p.x(), p.y(), fontText);
    return surface.endDocument();
}

void barkodbasim(Database &company, LabelLayout &kept, const QString &code)
{
    const QString title = g().messageTitle.value();
    applyLabelItems(kept, readLabelItems(labelSettingsPath()));
    if (!labelLayoutUsable(kept)) {
        messages().show(labelSettingsWrongMessage(), mb::OkOnly, title);
        return;
    }
    if (messages().show(labelPrintQuestion(), mb::YesNo | mb::DefaultButton2, title) != mbr::Yes)
        return;
    LabelBarcode barcode;
    try {
        barcode = labelBarcode(company, code.trimmed());
    } catch (const DbError &e) {
        messages().show(labelPrinterFailedMessage(e.message()), mb::OkOnly | mb::Critical, title);
        return;
    }
    switch (barcode.outcome) {
    case LabelBarcode::Outcome::NoCard:
    case LabelBarcode::Outcome::NoBarcode:
        return;
    case LabelBarcode::Outcome::Invalid:
        messages().show(labelInvalidBarcodeMessage(code.trimmed(), barcode.stored), mb::OkOnly | mb::Critical, title);
        return;
    case LabelBarcode::Outcome::Ok:
        break;
    }
    const PrintResult printed = printLabelSheet(printSurface(), kept, barcode.fontText);
    if (!printed) {
        messages().show(labelPrinterFailedMessage(printed.message), mb::OkOnly | mb::Critical, title);
        return;
    }
    messages().show(labelPrintDoneMessage(), mb::OkOnly, title);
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
    return QStringLiteral(" B a r k o d   B a s ı m ı   Y a p ı l a m a d ı ") + QStringLiteral("\n\n") +
           QStringLiteral("%1 kodlu stok kartının Barkod 1 değeri (%2) geçerli bir EAN-13 barkodu değil: "
                          "en çok 12 rakam ya da kontrol basamağı doğru 13 rakam olmalıdır.")
               .arg(code, stored);
}

QString labelPrinterFailedMessage(const QString &reason)
{
    return QStringLiteral(" B a r k o d   B a s ı m ı   Y a p ı l a m a d ı ") + QStringLiteral("\n\n") + reason;
}

} // namespace melvork
