#include "documents/textinvoice.h"

#include "core/genel.h"
#include "data/database.h"
#include "parameters/printlayout.h"

#include <algorithm>

namespace melvork {

namespace {

// A left-aligned value: its first character on the column.
void placeLeft(TextPage &page, double line, double column, const QString &text)
{
    page.place(textPosition(line), textPosition(column), text);
}

// A right-aligned value that would begin at `start` (its anchor column `column` being inside
// the page): an amount wider than the room to its left begins at column 1, whole.
void placeFrom(TextPage &page, int line, int column, int start, const QString &text)
{
    if (column < 1 || text.isEmpty())
        return;
    page.place(line, std::max(1, start), text);
}

// A right-aligned amount: its last character on the column before `column`.
void placeRight(TextPage &page, int line, int column, const QString &text)
{
    placeFrom(page, line, column, column - int(text.size()), text);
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

} // namespace

void dosbaslik(TextPage &page, const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
               const QTime &now)
{
    for (const LayoutText &item : headerTexts(layout, customer, doc, now, PrintMedium::TextPage))
        if (printsAt(item))
            placeLeft(page, *item.row, *item.column, item.text.trimmed());
}

int dosSatirlar(TextPage &page, const LayoutRow &layout, const std::vector<PrintLine> &lines)
{
    const double hSat = layout.at(QStringLiteral("HSat"));
    const int nameWidth = std::max(0, textPosition(layout.at(QStringLiteral("HAdiUz"))));
    const double codeColumn = layout.at(QStringLiteral("HKodSut"));
    const double priceColumn = layout.at(QStringLiteral("HFiySut"));
    const double amountColumn = layout.at(QStringLiteral("HTutSut"));
    const double discountColumn = layout.at(QStringLiteral("HIskYSut"));
    int n = 0;
    for (const PrintLine &l : lines) {
        ++n;
        const int line = textPosition(hSat + n);
        if (codeColumn != 0)
            placeLeft(page, line, codeColumn, l.codeCell.trimmed());
        page.place(line, textPosition(layout.at(QStringLiteral("HAdiSut"))), l.nameCell.left(nameWidth),
                   int(l.nameCell.trimmed().size()));
        // The quantity and the unit end on the quantity column.
        const QString q = l.quantityCell.trimmed();
        const int qColumn = textPosition(quantityColumn(layout, l.stock.unit));
        const QString qText = (l.quantityCell + QLatin1Char(' ') + l.stock.unit).trimmed();
        placeFrom(page, line, qColumn, qColumn - int(q.size() + l.stock.unit.size()), qText);
        if (priceColumn != 0) {
            const int column = textPosition(priceColumn);
            placeFrom(page, line, column, column - int(l.priceCell.trimmed().size()), l.price);
        }
        if (amountColumn != 0)
            placeRight(page, line, textPosition(amountColumn), l.amountCell.trimmed());
        const QString discount = l.discountCell.trimmed();
        if (discountColumn != 0 && discount != QStringLiteral("0"))
            placeLeft(page, line, discountColumn, discount);
    }
    return n;
}

void dostoplam(TextPage &page, const LayoutRow &layout, const Document &doc, int currentLine)
{
    const FooterBlock block = footerTotals(layout, doc, PrintMedium::TextPage, currentLine);
    for (const FooterTotal &t : block.totals) {
        const int column = textPosition(t.column);
        const int line = textPosition(t.row);
        if (t.form == FooterTotal::Form::Running) {
            if (t.item == FooterTotalItem::LinesTotal)
                page.place(textPosition(t.ruleRow), column - 12, QString(12, QLatin1Char('-')));
            const bool vat = t.item == FooterTotalItem::Vat1 || t.item == FooterTotalItem::Vat2 ||
                             t.item == FooterTotalItem::Vat3;
            if (vat)
                page.place(line, textPosition(t.column - 32), QLatin1Char('%') + t.rateBox.trimmed(), 3);
            page.place(line, textPosition(t.column - (vat ? 28 : 32)), floatingLabel(t.item));
        }
        placeRight(page, line, column, t.value);
    }
    for (const LayoutText &note : footerNotes(layout, doc, PrintMedium::TextPage))
        if (printsAt(note))
            placeLeft(page, *note.row, *note.column, note.text);
}

TextInvoice buildTextInvoice(Database &company, const Document &doc, const LayoutRow &layout, const QTime &now)
{
    TextInvoice out;
    out.condensed = layout.text(QStringLiteral("FName")) == QStringLiteral("Dar");
    out.pageLength = std::max(0, textPosition(layout.at(QStringLiteral("FBuy"))));
    out.page.clear(out.pageLength);
    dosbaslik(out.page, layout, customerDetails(company, doc), doc, now);
    const std::vector<PrintLine> lines = printLines(company, doc);
    out.itemLines = dosSatirlar(out.page, layout, lines);
    for (const PrintLine &l : lines)
        if (l.stock.found)
            out.lastVatRate = l.stock.vatRate;
    dostoplam(out.page, layout, doc, out.itemLines);
    return out;
}

QByteArray textInvoiceBytes(const TextInvoice &invoice)
{
    // Past line 66 there are no lines: the page ends there, condensed pitch switched off.
    const int lines = std::min(invoice.pageLength, TextPage::kLines);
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
    if (invoice.lastVatRate)
        doc.LineVatRate = *invoice.lastVatRate;
    doc.GridCol = 0;
    return dosyazdir(invoice, paramFolder);
}

} // namespace melvork
