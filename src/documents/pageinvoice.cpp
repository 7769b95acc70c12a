#include "documents/pageinvoice.h"

#include "parameters/printlayout.h"

#include <QHash>

#include <algorithm>

namespace melvork {

namespace {

void printText(PrintSurface &surface, double x, double y, const QString &text)
{
    if (!text.isEmpty())
        surface.printAt(x, y, text);
}

// A left-aligned text at its layout pair; a position that is not set is the page's edge.
void printLayoutText(PrintSurface &surface, const LayoutText &t)
{
    if (printsAt(t))
        printText(surface, t.column.value_or(0) * kColumnTwips, t.row.value_or(0) * kRowTwips, t.text);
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
    for (const LayoutText &item : headerTexts(layout, customer, doc, now, PrintMedium::PagePrinter))
        printLayoutText(surface, item);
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
    // A running label starts 30 columns left of where its value ends, the footer-discount
    // rates 10 columns before it; where the widest value of the column's running block needs
    // that room, the labels of the column (and the rates) move left so that each ends a blank
    // before it, and a value of any width never runs into its label.
    const double blank = surface.textWidth(QStringLiteral(" "));
    QHash<double, double> widest; // running column -> widest value's width
    for (const FooterTotal &t : block.totals)
        if (t.form == FooterTotal::Form::Running)
            widest[t.column] = std::max(widest.value(t.column), surface.textWidth(t.value));
    for (const FooterTotal &t : block.totals) {
        const double y = t.row * kRowTwips;
        if (t.form == FooterTotal::Form::Running) {
            if (t.item == FooterTotalItem::LinesTotal) {
                const QString rule(15, QLatin1Char('-'));
                printRight(surface, t.column, t.ruleRow * kRowTwips, rule, rule);
            }
            const QString label = runningLabel(t.item, t.rateBox);
            const double labelRoom = t.column * kColumnTwips - widest.value(t.column) - blank;
            const double labelX = std::min((t.column - 30) * kColumnTwips, labelRoom - surface.textWidth(QString(16, u' ')));
            printText(surface, labelX, y, label);
            if (t.item == FooterTotalItem::FooterDiscounts) {
                const QString rates = QStringLiteral("% ") + doc.alt[0].trimmed() + QLatin1Char('-') + doc.alt[1].trimmed() +
                                      QLatin1Char('-') + doc.alt[2].trimmed();
                printText(surface, std::min(labelX - 10 * kColumnTwips, labelX - blank - surface.textWidth(rates)), y, rates);
            }
        }
        printRight(surface, t.column, y, t.value, t.value);
    }
    for (const LayoutText &note : footerNotes(layout, doc, PrintMedium::PagePrinter))
        printLayoutText(surface, note);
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
