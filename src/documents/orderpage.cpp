#include "documents/orderpage.h"

#include "core/genel.h"
#include "platform/rowtexts.h"

#include <algorithm>

namespace melvork {

namespace {

constexpr double kLeft = 1000;      // the title, the customer, the dates and the notes
constexpr double kNameX = 3000;
constexpr double kQuantityX = 10000;
constexpr double kOrderRowTwips = 220;
constexpr int kTitleRow = 5;

} // namespace

QDate orderDeliveryDate(const Document &doc)
{
    const QDate date = dateFromText(doc.Text1[docbox::Date].trimmed());
    if (!date.isValid())
        return {};
    return date.addDays(qint64(readLenient(doc.Text1[docbox::Term].trimmed())));
}

PrintResult siparisyaz(const Document &doc, PrintSurface &surface)
{
    if (PrintResult begun = surface.beginDocument(); !begun)
        return begun;
    surface.setFont(QStringLiteral("Courier New Tur"), 9);
    const QDate delivery = orderDeliveryDate(doc);
    // The page's texts set apart row by row: a header text or note longer than its line goes on
    // at a blank on the rows below it, and what follows moves down; a line's code prints whole,
    // its name is cut a blank before the quantity. A row whose text would end below the printable
    // area begins a new page, at the title's row.
    RowTexts page(surfaceRows(surface));
    const int lastRow = int((surface.printableSize().height() - surface.textHeight()) / kOrderRowTwips);
    int skipped = 0; // the rows of the pages before
    PrintResult paged = PrintResult::success();
    const auto y = [&](int row) {
        if (row - skipped > lastRow && paged) {
            printRows(surface, page);
            page = RowTexts(surfaceRows(surface));
            paged = surface.newPage();
            skipped = row - kTitleRow;
        }
        return (row - skipped) * kOrderRowTwips;
    };
    int row = kTitleRow;
    // A text from the current row on, then `gap` rows on from its last line.
    const auto text = [&](const QString &t, int gap) {
        const QStringList lines = wrappedText(surface, t, surface.printableSize().width() - kLeft);
        for (const QString &line : lines) {
            page.add(RowItem::Text, kLeft, y(row), line);
            ++row;
        }
        row += gap - int(std::min<qsizetype>(lines.size(), 1));
    };
    text(QStringLiteral("S İ P A R İ Ş   D E T A Y I"), 2);
    text(QStringLiteral("Şiparişi Veren Müşteri: ") + doc.Text1[docbox::Customer].trimmed() + QLatin1Char('-') + doc.fadi, 1);
    text(QStringLiteral("Şipariş Tarihi: ") + doc.Text1[docbox::Date].trimmed() +
             QStringLiteral("           Teslim Tarihi: ") + (delivery.isValid() ? dateText(delivery) : QString()),
         2);
    text(QStringLiteral("Genel Şipariş Açıklaması: ") + doc.Text7.trimmed(), 2);
    text(QStringLiteral("Şipariş Açıklaması (1): ") + doc.Irsaliye.trimmed(), 1);
    text(QStringLiteral("Şipariş Açıklaması (2): ") + doc.IrsaliyeTarih.trimmed(), 2);
    for (const DocumentRow &cells : doc.flex) {
        if (cells[doccol::Code].isEmpty())
            continue;
        const double at = y(row);
        page.add(RowItem::Whole, kLeft, at, cells[doccol::Code]);
        page.add(RowItem::Text, kNameX, at, cells[doccol::Name]);
        page.add(RowItem::Figure, kQuantityX, at, cells[doccol::Quantity]);
        ++row;
    }
    if (!paged) {
        surface.cancelDocument();
        return paged;
    }
    printRows(surface, page);
    return surface.endDocument();
}

} // namespace melvork
