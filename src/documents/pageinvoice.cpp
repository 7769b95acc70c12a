#include "documents/pageinvoice.h"

#include "parameters/printlayout.h"

#include <algorithm>

namespace melvork {

namespace {

bool set(const std::optional<double> &v)
{
    return v && *v != 0;
}

void printText(PrintSurface &surface, double x, double y, const QString &text)
{
    if (!text.isEmpty())
        surface.printAt(x, y, text);
}

// A text ending at the column: X less the width of `measured` (the text as shown, which may
// differ from the text printed), never left of the printable area.
void printRight(PrintSurface &surface, double column, double y, const QString &measured, const QString &text)
{
    printText(surface, std::max(0.0, column * kColumnTwips - surface.textWidth(measured)), y, text);
}

QString runningLabel(FooterTotalItem item, const QString &rateBox)
{
    switch (item) {
    case FooterTotalItem::LinesTotal:
    case FooterTotalItem::NetLinesTotal:
    case FooterTotalItem::SubTotal: return QStringLiteral("Ara Toplam....: ");
    case FooterTotalItem::LineDiscounts: return QStringLiteral("Satır İskonto.: ");
    case FooterTotalItem::FooterDiscounts: return QStringLiteral("Alt İskonto...: ");
    case FooterTotalItem::Vat1:
    case FooterTotalItem::Vat2:
    case FooterTotalItem::Vat3:
        // 16 characters for a rate of one or two characters; no label for any other.
        if (rateBox.size() == 1)
            return QStringLiteral("% ") + rateBox + QStringLiteral("  KDV......: ");
        if (rateBox.size() == 2)
            return QStringLiteral("% ") + rateBox + QStringLiteral(" KDV......: ");
        return {};
    case FooterTotalItem::VatBeforeWithholding:
    case FooterTotalItem::DeclaredVat: return QStringLiteral("KDV Toplam....: ");
    case FooterTotalItem::WithheldVat: return QStringLiteral("Tevkif Ed.KDV.: ");
    case FooterTotalItem::GrandTotal: return QStringLiteral("Genel Toplam..: ");
    }
    return {};
}

} // namespace

void faturabaslik(PrintSurface &surface, const LayoutRow &layout, const CustomerDetails &customer,
                  const Document &doc, const QTime &now)
{
    const QString date = doc.Text1[docbox::Date].trimmed();
    struct Item
    {
        const char *field;
        QString text;
        bool either; // printed when the row or the column is set; else both must be
    };
    const Item items[] = {
        {"MKod", doc.Text1[docbox::Customer].trimmed(), false},
        {"MAdi", customer.name, false},
        {"MUnv", customer.title, false},
        {"MAdr1", customer.address1, false},
        {"MAdr2", customer.address2, false},
        {"MPKod", customer.postCode, false},
        {"MIlce", customer.district, false},
        {"MIl", customer.city, false},
        {"VDa", customer.taxOffice, true},
        {"VNo", customer.taxNumber, true},
        {"Tar", date, true},
        {"Sevk", date, true},
        {"Irs", doc.Irsaliye.trimmed(), true},
        {"IrsT", doc.IrsaliyeTarih.trimmed(), true},
        {"Saat", (now.isValid() ? now : QTime::currentTime()).toString(QStringLiteral("HH:mm")), true},
    };
    for (const Item &item : items) {
        const QString name = QString::fromLatin1(item.field);
        const auto row = layout.number(name + QStringLiteral("Sat"));
        const auto column = layout.number(name + QStringLiteral("Sut"));
        if (item.either ? (set(row) || set(column)) : (set(row) && set(column)))
            printText(surface, column.value_or(0) * kColumnTwips, row.value_or(0) * kRowTwips, item.text);
    }
}

void faturaSatirlar(PrintSurface &surface, const LayoutRow &layout, const std::vector<PrintLine> &lines)
{
    const double hSat = layout.at(QStringLiteral("HSat"));
    const int nameWidth = std::max(0, textPosition(layout.at(QStringLiteral("HAdiUz"))));
    const double codeColumn = layout.at(QStringLiteral("HKodSut"));
    const double nameColumn = layout.at(QStringLiteral("HAdiSut"));
    const double priceColumn = layout.at(QStringLiteral("HFiySut"));
    const double amountColumn = layout.at(QStringLiteral("HTutSut"));
    const double discountColumn = layout.at(QStringLiteral("HIskYSut"));
    for (const PrintLine &l : lines) {
        const double y = hSat * kRowTwips + (l.number - 1) * kRowTwips;
        if (codeColumn != 0)
            printText(surface, codeColumn * kColumnTwips, y, l.codeCell.trimmed());
        printText(surface, nameColumn * kColumnTwips, y, l.nameCell.left(nameWidth));
        // The quantity centred on its column, the unit after it.
        const QString quantity = l.quantityCell.trimmed();
        const QString qText = l.stock.unit.isEmpty() ? quantity : quantity + QLatin1Char(' ') + l.stock.unit;
        printText(surface, quantityColumn(layout, l.stock.unit) * kColumnTwips - surface.textWidth(quantity) / 2, y,
                  qText);
        if (priceColumn != 0)
            printRight(surface, priceColumn, y, l.priceCell.trimmed(), l.price);
        if (amountColumn != 0)
            printRight(surface, amountColumn, y, l.amountCell.trimmed(), l.amountCell.trimmed());
        const QString discount = l.discountCell.trimmed();
        if (discountColumn != 0 && discount != QStringLiteral("0"))
            printText(surface, discountColumn * kColumnTwips, y, discount);
    }
}

void faturaalt(PrintSurface &surface, const LayoutRow &layout, const Document &doc, int itemLines)
{
    const FooterBlock block = footerTotals(layout, doc, PrintMedium::PagePrinter, itemLines);
    for (const FooterTotal &t : block.totals) {
        const double y = t.row * kRowTwips;
        if (t.form == FooterTotal::Form::Running) {
            if (t.item == FooterTotalItem::LinesTotal) {
                const QString rule(15, QLatin1Char('-'));
                printRight(surface, t.column, t.ruleRow * kRowTwips, rule, rule);
            }
            printText(surface, (t.column - 30) * kColumnTwips, y, runningLabel(t.item, t.rateBox));
            if (t.item == FooterTotalItem::FooterDiscounts)
                printText(surface, (t.column - 40) * kColumnTwips, y,
                          QStringLiteral("% ") + doc.alt[0].trimmed() + QLatin1Char('-') + doc.alt[1].trimmed() +
                              QLatin1Char('-') + doc.alt[2].trimmed());
        }
        printRight(surface, t.column, y, t.value, t.value);
    }
    for (const FooterNote &note : footerNotes(layout, doc, PrintMedium::PagePrinter)) {
        const bool printed = note.eitherPosition ? (set(note.row) || set(note.column)) : (set(note.row) && set(note.column));
        if (printed)
            printText(surface, note.column.value_or(0) * kColumnTwips, note.row.value_or(0) * kRowTwips, note.text);
    }
}

PrintResult faturayaz(Database &company, Document &doc, PrintSurface &surface, const QTime &now)
{
    if (doc.PrintCopies <= 0)
        return PrintResult::success();
    const auto layout = readLayoutRow(company, layoutCodeFor(doc.kind, false));
    if (!layout)
        return PrintResult::failure(layoutRefusal(LayoutCheck::NotFound, PrintAsker::PrintKey));
    const CustomerDetails customer = customerDetails(company, doc);
    const std::vector<PrintLine> lines = printLines(company, doc);
    for (int copy = 0; copy < doc.PrintCopies; ++copy) {
        if (PrintResult begun = surface.beginDocument(); !begun)
            return begun;
        surface.setFont(layout->text(QStringLiteral("FName")).value_or(QString()), layout->at(QStringLiteral("FBuy")));
        faturabaslik(surface, *layout, customer, doc, now);
        faturaSatirlar(surface, *layout, lines);
        faturaalt(surface, *layout, doc, int(lines.size()));
        if (PrintResult ended = surface.endDocument(); !ended)
            return ended;
    }
    for (const PrintLine &l : lines)
        if (l.stock.found)
            doc.LineVatRate = l.stock.vatRate;
    doc.GridCol = 0;
    return PrintResult::success();
}

} // namespace melvork
