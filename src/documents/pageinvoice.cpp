#include "documents/pageinvoice.h"

#include "parameters/printlayout.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

namespace melvork {

namespace {

// A left-aligned item at its layout pair; a position that is not set is the page's edge.
void addLayoutText(RowTexts &page, const LayoutText &t)
{
    if (printsAt(t))
        page.add(t.kind, t.column.value_or(0) * kColumnTwips, t.row.value_or(0) * kRowTwips, t.text);
}

// A figure ending at the column: X less the width of `measured` (the text as shown, which may
// differ from the text printed).
void addRight(RowTexts &page, double column, double y, const QString &measured, const QString &text)
{
    page.add(RowItem::Figure, column * kColumnTwips - page.width(measured), y, text, column * kColumnTwips);
}

// The same for a figure of the item lines, which keeps its column's alignment from line to line.
void addRight(RowTexts &page, double column, double y, const QString &measured, const QString &text,
              LineColumn lineColumn)
{
    page.addInColumn(int(lineColumn), RowItem::Figure, column * kColumnTwips - page.width(measured), y, text,
                     column * kColumnTwips);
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

void pageHeader(RowTexts &page, const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
               const QTime &now)
{
    for (const LayoutText &item : headerTexts(layout, customer, doc, now, PrintMedium::PagePrinter))
        addLayoutText(page, item);
}

void pageLines(RowTexts &page, const LayoutRow &layout, const std::vector<PrintLine> &lines)
{
    const double hSat = layout.at(QStringLiteral("HSat"));
    const int nameWidth = std::max(0, textPosition(layout.at(QStringLiteral("HAdiUz"))));
    const double codeColumn = layout.at(QStringLiteral("HKodSut"));
    const double nameColumn = layout.at(QStringLiteral("HAdiSut"));
    const double priceColumn = layout.at(QStringLiteral("HFiySut"));
    const double amountColumn = layout.at(QStringLiteral("HTutSut"));
    const double discountColumn = layout.at(QStringLiteral("HIskYSut"));
    // The quantities of a column end where its widest ends, centred on the column, so that every
    // quantity of the column ends on the same edge and its unit begins on the same edge after it.
    std::array<double, kQuantityColumns> widest{};
    for (const PrintLine &l : lines) {
        double &w = widest[size_t(quantityColumnOf(layout, l.stock.unit))];
        w = std::max(w, page.width(l.quantityCell.trimmed()));
    }
    const ItemPrint &codeItem = itemPrint(QStringLiteral("HKod"));
    const ItemPrint &nameItem = itemPrint(QStringLiteral("HAdi"));
    for (const PrintLine &l : lines) {
        const double y = hSat * kRowTwips + (l.number - 1) * kRowTwips;
        if (codeColumn != 0)
            page.add(codeItem.kind, codeColumn * kColumnTwips, y, l.codeCell.trimmed());
        page.add(nameItem.kind, nameColumn * kColumnTwips, y, lineName(l.nameCell, nameWidth));
        const QString quantity = l.quantityCell.trimmed();
        const QString qText = l.stock.unit.isEmpty() ? quantity : quantity + QLatin1Char(' ') + l.stock.unit;
        const int qColumn = quantityColumnOf(layout, l.stock.unit);
        const double middle = quantityColumn(layout, l.stock.unit) * kColumnTwips;
        const double end = middle + widest[size_t(qColumn)] / 2;
        page.addInColumn(int(LineColumn::Quantity) + qColumn, RowItem::Figure, end - page.width(quantity), y, qText,
                         middle);
        if (priceColumn != 0)
            addRight(page, priceColumn, y, l.priceCell.trimmed(), l.price, LineColumn::Price);
        if (amountColumn != 0)
            addRight(page, amountColumn, y, l.amountCell.trimmed(), l.amountCell.trimmed(), LineColumn::Amount);
        const QString discount = l.discountCell.trimmed();
        if (discountColumn != 0 && discount != QStringLiteral("0"))
            page.addInColumn(int(LineColumn::Discount), RowItem::Figure, discountColumn * kColumnTwips, y, discount,
                             discountColumn * kColumnTwips);
    }
}

// The footer on the page, after the header and the lines; `lastRowY` the lowest row the sheet
// holds. Further VAT rates below the last rate position and the note's next lines print where
// they stand clear of everything else; the refusal of the first that does not, or empty.
QString pageFooter(RowTexts &page, const LayoutRow &layout, const Document &doc, int itemLines, double lastRowY)
{
    const FooterBlock block = footerTotals(layout, doc, PrintMedium::PagePrinter, itemLines);
    // A running label starts 30 columns left of where its value ends, the footer-discount
    // rates 10 columns before it; where the widest value of the column's running block needs
    // that room, the labels of the column (and the rates) move left so that each ends a blank
    // before it, and a value of any width never runs into its label.
    const double blank = page.blank();
    QHash<double, double> widest; // running column -> widest value's width
    for (const FooterTotal &t : block.totals)
        if (t.form == FooterTotal::Form::Running)
            widest[t.column] = std::max(widest.value(t.column), page.width(t.value));
    std::vector<BelowText> below;
    for (const FooterTotal &t : block.totals) {
        const double y = t.row * kRowTwips;
        if (t.form == FooterTotal::Form::Running) {
            if (t.item == FooterTotalItem::LinesTotal) {
                const QString rule(15, QLatin1Char('-'));
                addRight(page, t.column, t.ruleRow * kRowTwips, rule, rule);
            }
            const QString label = runningLabel(t.item, t.rateBox);
            const double labelRoom = t.column * kColumnTwips - widest.value(t.column) - blank;
            const double labelX = std::min((t.column - 30) * kColumnTwips, labelRoom - page.width(QString(16, u' ')));
            page.add(RowItem::Text, labelX, y, label);
            if (t.item == FooterTotalItem::FooterDiscounts) {
                const QString rates = QStringLiteral("% ") + doc.alt[0].trimmed() + QLatin1Char('-') + doc.alt[1].trimmed() +
                                      QLatin1Char('-') + doc.alt[2].trimmed();
                page.add(RowItem::Figure, std::min(labelX - 10 * kColumnTwips, labelX - blank - page.width(rates)), y, rates);
            }
        }
        if (!t.belowRefusal.isEmpty()) {
            const double end = t.column * kColumnTwips;
            below.push_back({RowItem::Figure, end - page.width(t.value), y, t.value, end, t.belowRefusal});
            continue;
        }
        addRight(page, t.column, y, t.value, t.value);
    }
    std::vector<LayoutText> wrapping;
    for (const LayoutText &item : footerNotes(layout, doc, PrintMedium::PagePrinter)) {
        if (!item.belowRefusal.isEmpty()) {
            const double x = item.column.value_or(0) * kColumnTwips;
            below.push_back({item.kind, x, item.row.value_or(0) * kRowTwips, item.text, x, item.belowRefusal});
        } else if (item.wraps) {
            wrapping.push_back(item);
        } else {
            addLayoutText(page, item);
        }
    }
    for (const LayoutText &item : wrapping)
        if (printsAt(item))
            placeNote(page, below, layout, item, item.column.value_or(0) * kColumnTwips,
                      item.row.value_or(0) * kRowTwips, kRowTwips);
    return placeBelow(page, below, kRowTwips, lastRowY);
}

// The lowest row the surface's sheet holds a text on.
double lastRowOf(const PrintSurface &surface, const QSizeF &printable)
{
    return printable.height() - surface.textHeight();
}

// The first item of a composed copy that does not stand whole on the printable area: the
// refusal naming it, or nothing.
QString itemOffThePage(const PrintSurface &surface, const std::vector<PlacedText> &items, const QSizeF &printable)
{
    // A hair's tolerance for positions computed in twips.
    constexpr double kSlack = 0.5;
    for (const PlacedText &t : items) {
        if (t.x >= -kSlack && t.y >= -kSlack && t.x + surface.textWidth(t.text) <= printable.width() + kSlack &&
            t.y + surface.textHeight() <= printable.height() + kSlack)
            continue;
        return offPaperRefusal(t.text, QString::number(t.y / kRowTwips, 'g', 4), QString::number(t.x / kColumnTwips, 'g', 4),
                               QStringLiteral("kağıdın yazılabilir alanına sığmıyor; kağıda sığmayan bir kalem basılmaz"));
    }
    return {};
}

} // namespace

void faturabaslik(PrintSurface &surface, const LayoutRow &layout, const CustomerDetails &customer,
                  const Document &doc, const QTime &now)
{
    RowTexts page(surfaceRows(surface));
    pageHeader(page, layout, customer, doc, now);
    printRows(surface, page);
}

void faturaSatirlar(PrintSurface &surface, const LayoutRow &layout, const std::vector<PrintLine> &lines)
{
    RowTexts page(surfaceRows(surface));
    pageLines(page, layout, lines);
    printRows(surface, page);
}

QString faturaalt(PrintSurface &surface, const LayoutRow &layout, const Document &doc, int itemLines)
{
    RowTexts page(surfaceRows(surface));
    if (QString refused = pageFooter(page, layout, doc, itemLines, lastRowOf(surface, printFrame(surface)));
        !refused.isEmpty())
        return refused;
    printRows(surface, page);
    return {};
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
    const PageSetup sheet;
    const QSizeF printable = printFrameFor(surface, sheet);
    for (int copy = 0; copy < doc.PrintCopies; ++copy) {
        surface.setFont(layout->text(QStringLiteral("FName")).value_or(QString()), layout->at(QStringLiteral("FBuy")));
        // The header, the lines and the footer set apart together: an item of one never stands
        // over an item of another on a row they share. A copy with an item off the paper is
        // declined before it begins, never printed without it.
        RowMeasure measure = surfaceRows(surface);
        measure.right = printable.width();
        RowTexts page(measure);
        pageHeader(page, *layout, customer, doc, now);
        pageLines(page, *layout, lines);
        if (QString refused = pageFooter(page, *layout, doc, int(lines.size()), lastRowOf(surface, printable));
            !refused.isEmpty())
            return PrintResult::failure(refused);
        std::vector<PlacedText> lost;
        const std::vector<PlacedText> items = page.composed(&lost);
        if (const QString off = itemOffThePage(surface, lost, printable); !off.isEmpty())
            return PrintResult::failure(off);
        if (const QString off = itemOffThePage(surface, items, printable); !off.isEmpty())
            return PrintResult::failure(off);
        if (PrintResult begun = surface.beginDocument(sheet); !begun)
            return begun;
        for (const PlacedText &t : items)
            surface.printAt(t.x, t.y, t.text);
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
