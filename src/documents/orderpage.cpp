#include "documents/orderpage.h"

#include "core/genel.h"
#include "platform/rowtexts.h"

#include <algorithm>
#include <functional>

namespace melvork {

namespace {

constexpr double kLeft = 1000;      // the title, the customer, the dates and the notes
constexpr double kNameX = 3000;
constexpr double kQuantityX = 10000;
constexpr double kPageNumberX = kQuantityX; // on the title's row, over the quantities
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
    // area begins a new page, which repeats the heading (the title with the page number, the
    // order's number, its customer and its dates) and goes on a row under it.
    RowTexts page(surfaceRows(surface));
    const int lastRow = int((printFrame(surface).height() - surface.textHeight()) / kOrderRowTwips);
    PrintResult paged = PrintResult::success();
    int row = kTitleRow;
    // A text from the current row on, then `gap` rows on from its last line; `turns` when the
    // rows past the page's foot go on on the next page.
    const auto text = [&](const QString &t, int gap, const std::function<void()> &turn) {
        const QStringList lines = wrappedText(surface, t, printFrame(surface).width() - kLeft);
        for (const QString &line : lines) {
            if (turn && row > lastRow)
                turn();
            page.add(RowItem::Text, kLeft, row * kOrderRowTwips, line);
            ++row;
        }
        row += gap - int(std::min<qsizetype>(lines.size(), 1));
    };
    const QString title = QStringLiteral("S İ P A R İ Ş   D E T A Y I");
    const QString number = QStringLiteral("Şipariş No: ") + doc.Text1[docbox::Number].trimmed();
    const QString customer =
        QStringLiteral("Şiparişi Veren Müşteri: ") + doc.Text1[docbox::Customer].trimmed() + QLatin1Char('-') + doc.fadi;
    const QString dates = QStringLiteral("Şipariş Tarihi: ") + doc.Text1[docbox::Date].trimmed() +
                          QStringLiteral("           Teslim Tarihi: ") +
                          (delivery.isValid() ? dateText(delivery) : QString());
    // The heading of every page, on its first rows.
    const auto heading = [&] {
        row = kTitleRow;
        page.add(RowItem::Whole, kPageNumberX, row * kOrderRowTwips,
                 QStringLiteral("Sayfa: ") + QString::number(surface.pageNumber()));
        text(title, 1, {});
        text(number, 1, {});
        text(customer, 1, {});
        text(dates, 2, {});
    };
    const std::function<void()> turn = [&] {
        if (!paged)
            return;
        printRows(surface, page);
        page = RowTexts(surfaceRows(surface));
        paged = surface.newPage();
        heading();
    };
    heading();
    text(QStringLiteral("Genel Şipariş Açıklaması: ") + doc.Text7.trimmed(), 2, turn);
    text(QStringLiteral("Şipariş Açıklaması (1): ") + doc.Irsaliye.trimmed(), 1, turn);
    text(QStringLiteral("Şipariş Açıklaması (2): ") + doc.IrsaliyeTarih.trimmed(), 2, turn);
    for (const DocumentRow &cells : doc.flex) {
        if (cells[doccol::Code].isEmpty())
            continue;
        if (row > lastRow)
            turn();
        const double at = row * kOrderRowTwips;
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
