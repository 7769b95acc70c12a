#include "documents/orderpage.h"

#include "core/genel.h"

namespace melvork {

namespace {

constexpr double kLeft = 1000;      // the title, the customer, the dates and the notes
constexpr double kNameX = 3000;
constexpr double kQuantityX = 10000;
constexpr double kOrderRowTwips = 220;
constexpr int kFirstLineRow = 15;

void printText(PrintSurface &surface, double x, int row, const QString &text)
{
    if (!text.isEmpty())
        surface.printAt(x, row * kOrderRowTwips, text);
}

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
    printText(surface, kLeft, 5, QStringLiteral("S İ P A R İ Ş   D E T A Y I"));
    printText(surface, kLeft, 7,
              QStringLiteral("Şiparişi Veren Müşteri: ") + doc.Text1[docbox::Customer].trimmed() +
                  QLatin1Char('-') + doc.fadi);
    printText(surface, kLeft, 8,
              QStringLiteral("Şipariş Tarihi: ") + doc.Text1[docbox::Date].trimmed() +
                  QStringLiteral("           Teslim Tarihi: ") + (delivery.isValid() ? dateText(delivery) : QString()));
    // The notes end on the printable width of the page, the code and the name a blank before
    // the field after them: none runs off the paper or into the next.
    const double blank = surface.textWidth(QStringLiteral(" "));
    const double pageRight = surface.printableSize().width();
    printText(surface, kLeft, 10, fittedText(surface, QStringLiteral("Genel Şipariş Açıklaması: ") + doc.Text7.trimmed(), pageRight - kLeft));
    printText(surface, kLeft, 12, fittedText(surface, QStringLiteral("Şipariş Açıklaması (1): ") + doc.Irsaliye.trimmed(), pageRight - kLeft));
    printText(surface, kLeft, 13,
              fittedText(surface, QStringLiteral("Şipariş Açıklaması (2): ") + doc.IrsaliyeTarih.trimmed(), pageRight - kLeft));
    int row = kFirstLineRow;
    for (const DocumentRow &cells : doc.flex) {
        if (cells[doccol::Code].isEmpty())
            continue;
        printText(surface, kLeft, row, fittedText(surface, cells[doccol::Code], kNameX - kLeft - blank));
        printText(surface, kNameX, row, fittedText(surface, cells[doccol::Name], kQuantityX - kNameX - blank));
        printText(surface, kQuantityX, row, cells[doccol::Quantity]);
        ++row;
    }
    return surface.endDocument();
}

} // namespace melvork
