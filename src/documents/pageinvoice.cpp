#include "documents/pageinvoice.h"

#include "parameters/printlayout.h"

#include <QHash>

#include <algorithm>

namespace melvork {

namespace {

// The texts of one part of a printed copy, gathered before they are printed. The layout puts
// its items wherever the user placed them, so two of one row can meet; on each row, in the
// order of their places (where a text begins, a right-aligned figure ends, a centred one has
// its middle) and from the row's right end, a text that would end less than a blank before the
// item after it (or beyond the printable width) is cut there, and a figure (a quantity, a
// price, an amount, a rate, a date, a number) is kept whole and moved left instead, so nothing
// stands over anything else. Items that have room print where the layout puts them.
class PageTexts
{
public:
    explicit PageTexts(PrintSurface &surface) : surface_(surface) {}
    ~PageTexts() { print(); }
    PageTexts(const PageTexts &) = delete;
    PageTexts &operator=(const PageTexts &) = delete;

    PrintSurface &surface() { return surface_; }
    void text(double x, double y, const QString &t) { add(x, y, t, false, x); }
    // A figure beginning at x, its place at `place` (its left edge, right edge or middle).
    void figure(double x, double y, const QString &t, double place) { add(x, y, t, true, place); }
    void figure(double x, double y, const QString &t) { add(x, y, t, true, x); }

private:
    struct Item
    {
        double x = 0, y = 0;
        QString text;
        bool whole = false;
        double place = 0;
    };
    void add(double x, double y, const QString &t, bool whole, double place)
    {
        if (!t.isEmpty())
            items_.push_back({x, y, t, whole, place});
    }
    void print()
    {
        const double blank = surface_.textWidth(QStringLiteral(" "));
        const double pageRight = surface_.printableSize().width();
        std::vector<size_t> order(items_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return items_[a].y != items_[b].y ? items_[a].y < items_[b].y : items_[a].place < items_[b].place;
        });
        for (size_t end = order.size(); end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && items_[order[begin - 1]].y == items_[order[end - 1]].y)
                --begin;
            double next = pageRight + blank; // the left edge of what follows on the row
            for (size_t k = end; k > begin; --k) {
                Item &it = items_[order[k - 1]];
                const double room = next - blank - it.x;
                if (surface_.textWidth(it.text) > room) {
                    if (it.whole)
                        it.x = std::max(0.0, next - blank - surface_.textWidth(it.text));
                    else
                        it.text = fittedText(surface_, it.text, room);
                }
                if (!it.text.isEmpty())
                    next = it.x;
            }
            end = begin;
        }
        // In the order they were given.
        for (const Item &it : items_)
            if (!it.text.isEmpty())
                surface_.printAt(it.x, it.y, it.text);
    }

    PrintSurface &surface_;
    std::vector<Item> items_;
};

// Whether a layout item is a figure, kept whole: a date, the time, the tax or document number,
// a rate, the term, a balance behind its label.
bool layoutFigure(const LayoutText &t)
{
    static const QStringList figures = {"Tar",   "Sevk",  "Saat",  "VNo",   "Bak",  "AKOr1", "AKOr2",
                                        "AKOr3", "AIOr1", "AIOr2", "AIOr3", "Vade", "Ack7",  "Ack8"};
    return t.field && figures.contains(QString::fromLatin1(t.field));
}

// A left-aligned item at its layout pair; a position that is not set is the page's edge.
void printLayoutText(PageTexts &page, const LayoutText &t)
{
    if (!printsAt(t))
        return;
    const double x = t.column.value_or(0) * kColumnTwips, y = t.row.value_or(0) * kRowTwips;
    if (layoutFigure(t))
        page.figure(x, y, t.text);
    else
        page.text(x, y, t.text);
}

// A figure ending at the column: X less the width of `measured` (the text as shown, which may
// differ from the text printed), never left of the printable area.
void printRight(PageTexts &page, double column, double y, const QString &measured, const QString &text)
{
    page.figure(std::max(0.0, column * kColumnTwips - page.surface().textWidth(measured)), y, text, column * kColumnTwips);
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
    PageTexts page(surface);
    for (const LayoutText &item : headerTexts(layout, customer, doc, now, PrintMedium::PagePrinter))
        printLayoutText(page, item);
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
    PageTexts page(surface);
    for (const PrintLine &l : lines) {
        const double y = hSat * kRowTwips + (l.number - 1) * kRowTwips;
        if (codeColumn != 0)
            page.text(codeColumn * kColumnTwips, y, l.codeCell.trimmed());
        page.text(nameColumn * kColumnTwips, y, l.nameCell.left(nameWidth));
        // The quantity centred on its column, the unit after it.
        const QString quantity = l.quantityCell.trimmed();
        const QString qText = l.stock.unit.isEmpty() ? quantity : quantity + QLatin1Char(' ') + l.stock.unit;
        const double middle = quantityColumn(layout, l.stock.unit) * kColumnTwips;
        page.figure(middle - surface.textWidth(quantity) / 2, y, qText, middle);
        if (priceColumn != 0)
            printRight(page, priceColumn, y, l.priceCell.trimmed(), l.price);
        if (amountColumn != 0)
            printRight(page, amountColumn, y, l.amountCell.trimmed(), l.amountCell.trimmed());
        const QString discount = l.discountCell.trimmed();
        if (discountColumn != 0 && discount != QStringLiteral("0"))
            page.figure(discountColumn * kColumnTwips, y, discount);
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
    PageTexts page(surface);
    QHash<double, double> widest; // running column -> widest value's width
    for (const FooterTotal &t : block.totals)
        if (t.form == FooterTotal::Form::Running)
            widest[t.column] = std::max(widest.value(t.column), surface.textWidth(t.value));
    for (const FooterTotal &t : block.totals) {
        const double y = t.row * kRowTwips;
        if (t.form == FooterTotal::Form::Running) {
            if (t.item == FooterTotalItem::LinesTotal) {
                const QString rule(15, QLatin1Char('-'));
                printRight(page, t.column, t.ruleRow * kRowTwips, rule, rule);
            }
            const QString label = runningLabel(t.item, t.rateBox);
            const double labelRoom = t.column * kColumnTwips - widest.value(t.column) - blank;
            const double labelX = std::min((t.column - 30) * kColumnTwips, labelRoom - surface.textWidth(QString(16, u' ')));
            page.text(labelX, y, label);
            if (t.item == FooterTotalItem::FooterDiscounts) {
                const QString rates = QStringLiteral("% ") + doc.alt[0].trimmed() + QLatin1Char('-') + doc.alt[1].trimmed() +
                                      QLatin1Char('-') + doc.alt[2].trimmed();
                page.figure(std::min(labelX - 10 * kColumnTwips, labelX - blank - surface.textWidth(rates)), y, rates);
            }
        }
        printRight(page, t.column, y, t.value, t.value);
    }
    for (const LayoutText &note : footerNotes(layout, doc, PrintMedium::PagePrinter))
        printLayoutText(page, note);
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
