#include "documents/textinvoice.h"

#include "core/genel.h"
#include "data/database.h"
#include "parameters/printlayout.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace melvork {

namespace {

// A value the layout places (line and column 1 or more) is set apart with the others wherever
// it stands: one past the page's last column or line is then found and the page declined,
// rather than left out unseen.
bool placed(int line, int column)
{
    return line >= 1 && column >= 1;
}

// A left-aligned value: its first character on the column.
void addLeft(RowTexts &rows, RowItem kind, int line, int column, const QString &text)
{
    if (placed(line, column))
        rows.add(kind, column, line, text);
}

// A figure aligned on `column` that would begin at `start`: one wider than the room to its left
// begins at column 1, whole; one past the page's last column moves back onto it.
void addFigure(RowTexts &rows, int line, int column, int start, const QString &text)
{
    if (placed(line, column))
        rows.add(RowItem::Figure, start, line, text, column);
}

// The same for a figure of the item lines, which keeps its column's alignment from line to line.
void addFigure(RowTexts &rows, LineColumn lineColumn, int line, int column, int start, const QString &text)
{
    if (placed(line, column))
        rows.addInColumn(int(lineColumn), RowItem::Figure, start, line, text, column);
}

// A right-aligned amount: its last character on the column before `column`.
void addAmount(RowTexts &rows, int line, int column, const QString &text)
{
    addFigure(rows, line, column, column - int(text.size()), text);
}

// The labels of the floating totals, 17 characters but the VAT ones.
QString floatingLabel(FooterTotalItem item)
{
    switch (item) {
    case FooterTotalItem::LinesTotal:
    case FooterTotalItem::NetLinesTotal:
    case FooterTotalItem::SubTotal: return QStringLiteral("Ara Toplam......:");
    case FooterTotalItem::LineDiscounts: return QStringLiteral("Satir Iskontosu.:");
    case FooterTotalItem::FooterDiscounts: return QStringLiteral("Alt Iskonto.....:");
    case FooterTotalItem::Vat1:
    case FooterTotalItem::Vat2:
    case FooterTotalItem::Vat3: return QStringLiteral("Kdv Toplam..:");
    case FooterTotalItem::DeclaredVat: return QStringLiteral("Kdv Toplam......:");
    case FooterTotalItem::GrandTotal: return QStringLiteral("Genel Toplam....:");
    case FooterTotalItem::VatBeforeWithholding:
    case FooterTotalItem::WithheldVat: break;
    }
    return {};
}

void textHeader(RowTexts &rows, const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
               const QTime &now)
{
    for (const LayoutText &item : headerTexts(layout, customer, doc, now, PrintMedium::TextPage))
        if (printsAt(item))
            addLeft(rows, item.kind, textPosition(*item.row), textPosition(*item.column), item.text.trimmed());
}

void textLines(RowTexts &rows, const LayoutRow &layout, const std::vector<PrintLine> &lines)
{
    const double hSat = layout.at(QStringLiteral("HSat"));
    const int nameWidth = std::max(0, textPosition(layout.at(QStringLiteral("HAdiUz"))));
    const double codeColumn = layout.at(QStringLiteral("HKodSut"));
    const double priceColumn = layout.at(QStringLiteral("HFiySut"));
    const double amountColumn = layout.at(QStringLiteral("HTutSut"));
    const double discountColumn = layout.at(QStringLiteral("HIskYSut"));
    const ItemPrint &codeItem = itemPrint(QStringLiteral("HKod"));
    const ItemPrint &nameItem = itemPrint(QStringLiteral("HAdi"));
    int n = 0;
    for (const PrintLine &l : lines) {
        ++n;
        const int line = textPosition(hSat + n);
        if (codeColumn != 0)
            addLeft(rows, codeItem.kind, line, textPosition(codeColumn), l.codeCell.trimmed());
        addLeft(rows, nameItem.kind, line, textPosition(layout.at(QStringLiteral("HAdiSut"))),
                lineName(l.nameCell, nameWidth));
        // The quantity and the unit end on the quantity column.
        const QString q = l.quantityCell.trimmed();
        const int qColumn = textPosition(quantityColumn(layout, l.stock.unit));
        const QString qText = (l.quantityCell + QLatin1Char(' ') + l.stock.unit).trimmed();
        addFigure(rows, LineColumn(int(LineColumn::Quantity) + quantityColumnOf(layout, l.stock.unit)), line, qColumn,
                  qColumn - int(q.size() + l.stock.unit.size()), qText);
        if (priceColumn != 0) {
            const int column = textPosition(priceColumn);
            addFigure(rows, LineColumn::Price, line, column, column - int(l.priceCell.trimmed().size()), l.price);
        }
        if (amountColumn != 0) {
            const QString amount = l.amountCell.trimmed();
            const int column = textPosition(amountColumn);
            addFigure(rows, LineColumn::Amount, line, column, column - int(amount.size()), amount);
        }
        const QString discount = l.discountCell.trimmed();
        if (discountColumn != 0 && discount != QStringLiteral("0")) {
            const int column = textPosition(discountColumn);
            addFigure(rows, LineColumn::Discount, line, column, column, discount);
        }
    }
}

// The footer on the page, after the header and the lines; `pageLength` the page's last line.
// Further VAT rates below the last rate position and the note's next lines print where they
// stand clear of everything else; the refusal of the first that does not, or empty.
QString textFooter(RowTexts &rows, const LayoutRow &layout, const Document &doc, int currentLine, int pageLength)
{
    const FooterBlock block = footerTotals(layout, doc, PrintMedium::TextPage, currentLine);
    // A floating label ends 16 columns before its column: room for an amount of 14 characters
    // and a blank. Where the widest floating amount of the column is wider, the labels and
    // rates of the column move left so that each still ends a blank before it.
    QHash<int, int> moved; // floating column -> columns its labels move left
    for (const FooterTotal &t : block.totals)
        if (t.form == FooterTotal::Form::Running)
            moved[textPosition(t.column)] = std::max(moved.value(textPosition(t.column)), int(t.value.size()) - 14);
    std::vector<BelowText> below;
    for (const FooterTotal &t : block.totals) {
        const int column = textPosition(t.column);
        const int line = textPosition(t.row);
        if (t.form == FooterTotal::Form::Running) {
            if (t.item == FooterTotalItem::LinesTotal)
                addLeft(rows, RowItem::Figure, textPosition(t.ruleRow), column - 12, QString(12, QLatin1Char('-')));
            const bool vat = t.item == FooterTotalItem::Vat1 || t.item == FooterTotalItem::Vat2 ||
                             t.item == FooterTotalItem::Vat3;
            const int labelStart = textPosition(t.column - 32) - moved.value(column);
            if (vat)
                addLeft(rows, RowItem::Figure, line, labelStart, QLatin1Char('%') + t.rateBox);
            addLeft(rows, RowItem::Text, line, vat ? labelStart + 4 : labelStart, floatingLabel(t.item));
        }
        if (!t.belowRefusal.isEmpty()) {
            if (placed(line, column))
                below.push_back({RowItem::Figure, double(column - int(t.value.size())), double(line), t.value,
                                 double(column), t.belowRefusal});
            continue;
        }
        addAmount(rows, line, column, t.value);
    }
    std::vector<LayoutText> wrapping;
    for (const LayoutText &item : footerNotes(layout, doc, PrintMedium::TextPage)) {
        if (!printsAt(item))
            continue;
        const int line = textPosition(*item.row);
        const int column = textPosition(*item.column);
        if (!item.belowRefusal.isEmpty()) {
            if (placed(line, column))
                below.push_back({item.kind, double(column), double(line), item.text, double(column), item.belowRefusal});
        } else if (item.wraps) {
            wrapping.push_back(item);
        } else {
            addLeft(rows, item.kind, line, column, item.text);
        }
    }
    // The note and the amount in words on their lines as far as the line has room for them (to
    // column 136, or the next value of the line), their next lines on the lines below.
    for (const LayoutText &item : wrapping) {
        const int line = textPosition(*item.row);
        const int column = textPosition(*item.column);
        if (placed(line, column))
            placeNote(rows, below, layout, item, column, line, 1);
    }
    return placeBelow(rows, below, 1, pageLength);
}

} // namespace

void dosbaslik(TextPage &page, const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
               const QTime &now)
{
    RowTexts rows(TextPage::rows());
    textHeader(rows, layout, customer, doc, now);
    page.place(rows);
}

int dosSatirlar(TextPage &page, const LayoutRow &layout, const std::vector<PrintLine> &lines)
{
    RowTexts rows(TextPage::rows());
    textLines(rows, layout, lines);
    page.place(rows);
    return int(lines.size());
}

QString dostoplam(TextPage &page, const LayoutRow &layout, const Document &doc, int currentLine)
{
    RowTexts rows(TextPage::rows());
    if (QString refused = textFooter(rows, layout, doc, currentLine, page.lineCount()); !refused.isEmpty())
        return refused;
    page.place(rows);
    return {};
}

TextInvoice buildTextInvoice(Database &company, const Document &doc, const LayoutRow &layout, const QTime &now)
{
    TextInvoice out;
    out.condensed = layout.text(QStringLiteral("FName")) == QStringLiteral("Dar");
    // The page is as long as the layout says; a shorter one keeps the 66 lines of the buffer,
    // of which only the page's lines are written.
    out.pageLength = std::clamp(textPosition(layout.at(QStringLiteral("FBuy"))), 0, TextPage::kMostLines);
    out.page = TextPage(std::max(out.pageLength, TextPage::kLines));
    // The header, the item lines and the footer set apart together: nothing of one writes over
    // anything of another on a line they share.
    RowTexts rows(TextPage::rows());
    textHeader(rows, layout, customerDetails(company, doc), doc, now);
    const std::vector<PrintLine> lines = printLines(company, doc);
    textLines(rows, layout, lines);
    out.itemLines = int(lines.size());
    for (const PrintLine &l : lines)
        if (l.stock.found)
            out.lastVatRate = l.stock.vatRate;
    out.declined = textFooter(rows, layout, doc, out.itemLines, out.pageLength);
    out.placed = rows.composed(&out.offPage);
    for (const PlacedText &t : out.placed)
        if (t.y > out.pageLength)
            out.offPage.push_back(t);
    out.page.place(out.placed);
    return out;
}

QByteArray textInvoiceBytes(const TextInvoice &invoice)
{
    const int lines = std::min(invoice.pageLength, invoice.page.lineCount());
    TextPage plain = invoice.page;
    for (int i = 1; i <= lines; ++i)
        plain.setLine(i, harfcevir(plain.line(i)));
    return plain.toPrn(lines, invoice.condensed);
}

PrintResult dosyazdir(const TextInvoice &invoice, const QString &paramFolder)
{
    return printTextPage(paramFolder, textInvoiceBytes(invoice));
}

PrintResult dosfatura(Database &company, Document &doc, const QString &paramFolder, const QTime &now)
{
    const auto layout = readLayoutRow(company, layoutCodeFor(doc.kind, true));
    if (!layout)
        return PrintResult::failure(layoutRefusal(LayoutCheck::NotFound, PrintAsker::PrintKey));
    const TextInvoice invoice = buildTextInvoice(company, doc, *layout, now);
    if (!invoice.declined.isEmpty())
        return PrintResult::failure(invoice.declined);
    if (!invoice.offPage.empty()) {
        const PlacedText &t = invoice.offPage.front();
        return PrintResult::failure(
            offPaperRefusal(t.text, QString::number(int(t.y)), QString::number(int(t.x)),
                            QStringLiteral("sayfaya sığmıyor; sayfa %1 satır ve %2 sütundur")
                                .arg(invoice.pageLength)
                                .arg(TextPage::kColumns)));
    }
    if (invoice.lastVatRate)
        doc.LineVatRate = *invoice.lastVatRate;
    doc.GridCol = 0;
    return dosyazdir(invoice, paramFolder);
}

} // namespace melvork
