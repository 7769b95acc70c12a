#include "documents/orderpage.h"

#include "core/genel.h"
#include "platform/rowtexts.h"

namespace melvork {

namespace {

constexpr double kLeft = 1000;      // the title, the customer, the dates and the notes
constexpr double kNameX = 3000;
constexpr double kQuantityX = 10000;
constexpr double kOrderRowTwips = 220;
constexpr int kFirstLineRow = 15;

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
    // The page's texts set apart row by row: a note ends on the printable width of the page, a
    // line's code prints whole, its name is cut a blank before the quantity.
    RowTexts page(surfaceRows(surface));
    auto text = [&](int row, const QString &t) { page.add(RowItem::Text, kLeft, row * kOrderRowTwips, t); };
    text(5, QStringLiteral("S İ P A R İ Ş   D E T A Y I"));
    text(7, QStringLiteral("Şiparişi Veren Müşteri: ") + doc.Text1[docbox::Customer].trimmed() + QLatin1Char('-') + doc.fadi);
    text(8, QStringLiteral("Şipariş Tarihi: ") + doc.Text1[docbox::Date].trimmed() +
                QStringLiteral("           Teslim Tarihi: ") + (delivery.isValid() ? dateText(delivery) : QString()));
    text(10, QStringLiteral("Genel Şipariş Açıklaması: ") + doc.Text7.trimmed());
    text(12, QStringLiteral("Şipariş Açıklaması (1): ") + doc.Irsaliye.trimmed());
    text(13, QStringLiteral("Şipariş Açıklaması (2): ") + doc.IrsaliyeTarih.trimmed());
    int row = kFirstLineRow;
    for (const DocumentRow &cells : doc.flex) {
        if (cells[doccol::Code].isEmpty())
            continue;
        const double y = row * kOrderRowTwips;
        page.add(RowItem::Whole, kLeft, y, cells[doccol::Code]);
        page.add(RowItem::Text, kNameX, y, cells[doccol::Name]);
        page.add(RowItem::Figure, kQuantityX, y, cells[doccol::Quantity]);
        ++row;
    }
    printRows(surface, page);
    return surface.endDocument();
}

} // namespace melvork
