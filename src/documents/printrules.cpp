#include "documents/printrules.h"

#include "documents/totals.h"

#include "accounts/accountcard.h"
#include "accounts/cardcode.h"
#include "core/genel.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <cmath>

namespace melvork {

namespace {

// The fields of a total: its column and row, and the box it prints.
struct TotalPlace
{
    FooterTotalItem item;
    const char *column;
    const char *row;
};

constexpr TotalPlace kTotals[] = {
    {FooterTotalItem::LinesTotal, "ATop1Sut", "ATop1Sat"},
    {FooterTotalItem::LineDiscounts, "ASIskSut", "ASIskSat"},
    {FooterTotalItem::NetLinesTotal, "ATop2Sut", "ATop2Sat"},
    {FooterTotalItem::FooterDiscounts, "AAIskSut", "AAIskSat"},
    {FooterTotalItem::SubTotal, "ATop3Sut", "ATop3Sat"},
    {FooterTotalItem::Vat1, "AKdv1Sut", "AKdv1Sat"},
    {FooterTotalItem::Vat2, "AKdv2Sut", "AKdv2Sat"},
    {FooterTotalItem::Vat3, "AKdv3Sut", "AKdv3Sat"},
    {FooterTotalItem::VatBeforeWithholding, "IlkKdvSut", "IlkKdvSat"},
    {FooterTotalItem::WithheldVat, "TevKdvSut", "TevKdvSat"},
    {FooterTotalItem::DeclaredVat, "AKdvTSut", "AKdvTSat"},
    {FooterTotalItem::GrandTotal, "AGTopSut", "AGTopSat"},
};

QString totalBox(const Document &doc, FooterTotalItem item)
{
    switch (item) {
    case FooterTotalItem::LinesTotal: return doc.Text1[docbox::LinesTotal];
    case FooterTotalItem::LineDiscounts: return doc.Text1[docbox::LineDiscounts];
    case FooterTotalItem::NetLinesTotal: return doc.Text1[docbox::NetLinesTotal];
    case FooterTotalItem::FooterDiscounts: return doc.Text1[docbox::FooterDiscounts];
    case FooterTotalItem::SubTotal: return doc.Text1[docbox::SubTotal];
    case FooterTotalItem::Vat1: return doc.KdvBox[5];
    case FooterTotalItem::Vat2: return doc.KdvBox[6];
    case FooterTotalItem::Vat3: return doc.KdvBox[7];
    case FooterTotalItem::VatBeforeWithholding: return doc.TevTut[0];
    case FooterTotalItem::WithheldVat: return doc.TevTut[1];
    case FooterTotalItem::DeclaredVat: return doc.Text1[docbox::DeclaredVat];
    case FooterTotalItem::GrandTotal: return doc.Text1[docbox::GrandTotal];
    }
    return {};
}

bool isVatTotal(FooterTotalItem item)
{
    return item == FooterTotalItem::Vat1 || item == FooterTotalItem::Vat2 || item == FooterTotalItem::Vat3;
}

bool isWithholding(FooterTotalItem item)
{
    return item == FooterTotalItem::VatBeforeWithholding || item == FooterTotalItem::WithheldVat;
}

QString textOf(const Value &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// ---- The layout row ------------------------------------------------------------------------

void LayoutRow::set(const QString &field, const Value &value)
{
    values_.insert(field.toLower(), value);
}

std::optional<double> LayoutRow::number(const QString &field) const
{
    const auto it = values_.constFind(field.toLower());
    if (it == values_.constEnd() || it->isNull())
        return std::nullopt;
    return it->toDouble();
}

std::optional<QString> LayoutRow::text(const QString &field) const
{
    const auto it = values_.constFind(field.toLower());
    if (it == values_.constEnd() || it->isNull())
        return std::nullopt;
    return it->toString();
}

std::optional<LayoutRow> readLayoutRow(Database &company, const QString &code)
{
    auto rs = findByKey(company, tables::fatdiz, QStringLiteral("FatSec"), code);
    if (!rs)
        return std::nullopt;
    LayoutRow row;
    for (int i = 0; i < rs->fieldCount(); ++i)
        row.set(rs->decl().fields[size_t(i)].name, rs->value(i));
    return row;
}

QString layoutCodeFor(DocumentKind kind, bool textPage)
{
    const PrintLayoutInfo *info = printLayoutFor(kind, textPage);
    return info ? info->code.toString() : QString();
}

int textPosition(double value)
{
    // Far outside the page either way; keeps the conversion defined.
    if (!std::isfinite(value) || value > 1e6)
        return 1000000;
    if (value < -1e6)
        return -1000000;
    return int(std::nearbyint(value)); // the default rounding: a half to the even neighbour
}

// ---- The customer block --------------------------------------------------------------------

bool isMiscCustomer(const QString &codeBox)
{
    return trUpper(codeBox.trimmed()) == QStringLiteral("MUHTELİF");
}

CustomerDetails customerDetails(Database &company, const Document &doc)
{
    CustomerDetails out;
    if (isMiscCustomer(doc.Text1[docbox::Customer])) {
        auto box = [&](int i) { return trUpper(doc.Text4[size_t(i)]).trimmed(); };
        out = {box(0), box(1), box(2), box(3), box(4), box(5), box(6), box(7), box(8)};
        return out;
    }
    const QString code = storedCardCode(doc.Text1[docbox::Customer]);
    if (code.isEmpty())
        return out;
    const auto row = cardRow(company, tables::cari, code);
    if (!row)
        return out;
    const auto card = cardAt(company, tables::cari, *row);
    if (!card)
        return out;
    auto field = [&](const char *name) { return textOf(card->value(QString::fromLatin1(name))); };
    out = {field("adi"), field("unv"), field("adr1"), field("adr2"), field("ilc"),
           field("il"), field("pkod"), field("vda"), field("vno")};
    return out;
}

std::vector<LayoutText> headerTexts(const LayoutRow &layout, const CustomerDetails &customer, const Document &doc,
                                    const QTime &now, PrintMedium medium)
{
    const bool page = medium == PrintMedium::PagePrinter;
    const QString date = doc.Text1[docbox::Date].trimmed();
    std::vector<LayoutText> out;
    auto add = [&](const char *field, const QString &text, bool either, RowItem kind) {
        const QString name = QString::fromLatin1(field);
        out.push_back({field, layout.number(name + QStringLiteral("Sut")), layout.number(name + QStringLiteral("Sat")),
                       text, page && either, kind});
    };
    add("MKod", doc.Text1[docbox::Customer].trimmed(), false, RowItem::Whole);
    add("MAdi", customer.name, false, RowItem::Text);
    add("MUnv", customer.title, false, RowItem::Text);
    add("MAdr1", customer.address1, false, RowItem::Text);
    add("MAdr2", customer.address2, false, RowItem::Text);
    add("MPKod", customer.postCode, false, RowItem::Whole);
    add("MIlce", customer.district, false, RowItem::Text);
    add("MIl", customer.city, false, RowItem::Text);
    add("VDa", customer.taxOffice, true, RowItem::Text);
    add("VNo", customer.taxNumber, true, RowItem::Whole);
    add("Tar", date, true, RowItem::Whole);
    add("Sevk", date, true, RowItem::Whole);
    add("Irs", doc.Irsaliye.trimmed(), true, RowItem::Entries);
    add("IrsT", doc.IrsaliyeTarih.trimmed(), true, RowItem::Entries);
    add("Saat", (now.isValid() ? now : QTime::currentTime()).toString(QStringLiteral("HH:mm")), true, RowItem::Whole);
    return out;
}

// ---- Item lines ----------------------------------------------------------------------------

LineStock lineStock(Database &company, const QString &code)
{
    LineStock out;
    const QString key = code.trimmed();
    if (key.isEmpty())
        return out;
    const auto row = cardRow(company, tables::stok, key);
    if (!row)
        return out;
    const auto card = cardAt(company, tables::stok, *row);
    if (!card)
        return out;
    out.found = true;
    out.unit = textOf(card->value(QStringLiteral("brm"))).left(2);
    out.vatRate = int(card->value(QStringLiteral("kdv")).toInt());
    return out;
}

double quantityColumn(const LayoutRow &layout, const QString &unit)
{
    if (layout.at(QStringLiteral("HMikSut1")) == 0)
        return layout.at(QStringLiteral("HMikSut"));
    if (unit == QStringLiteral("MT") || unit == QStringLiteral("M2"))
        return layout.at(QStringLiteral("HMikSut1"));
    if (unit == QStringLiteral("KG"))
        return layout.at(QStringLiteral("HMikSut2"));
    return layout.at(QStringLiteral("HMikSut"));
}

QString netUnitPrice(const QString &priceShown, int vatRate)
{
    return sayibicim(readAmount(priceShown) / (1.0 + vatRate / 100.0)).trimmed();
}

std::vector<PrintLine> printLines(Database &company, const Document &doc)
{
    std::vector<PrintLine> out;
    const QChar vatMode = doc.KdvSor.isEmpty() ? QChar() : doc.KdvSor.at(0);
    for (size_t r = 0; r < doc.flex.size(); ++r) {
        const DocumentRow &cells = doc.flex[r];
        if (cells[doccol::Code].isEmpty())
            continue;
        PrintLine line;
        line.gridRow = int(r);
        line.number = int(out.size()) + 1;
        line.codeCell = cells[doccol::Code];
        line.nameCell = cells[doccol::Name];
        line.quantityCell = cells[doccol::Quantity];
        line.priceCell = cells[doccol::Price];
        line.amountCell = cells[doccol::Amount];
        line.discountCell = cells[doccol::Disc1];
        line.stock = lineStock(company, line.codeCell);
        // A line prints at the rate it was billed at, whatever its card's rate is by now.
        if (const std::optional<int> billed = billedRate(cells))
            line.stock.vatRate = *billed;
        const QString shown = line.priceCell.trimmed();
        if (vatMode == QLatin1Char('H'))
            line.price = shown;
        else if (vatMode == QLatin1Char('D'))
            line.price = line.stock.found && !shown.isEmpty() ? netUnitPrice(shown, line.stock.vatRate) : shown;
        out.push_back(std::move(line));
    }
    return out;
}

// ---- The footer ----------------------------------------------------------------------------

FooterBlock footerTotals(const LayoutRow &layout, const Document &doc, PrintMedium medium, int itemLines)
{
    FooterBlock block;
    block.lastRow = textPosition(layout.at(QStringLiteral("HSat")) + itemLines);
    const bool withholding = medium == PrintMedium::PagePrinter && doc.TevTut[1].trimmed() != QStringLiteral("0");
    for (const TotalPlace &place : kTotals) {
        if (isWithholding(place.item) && !withholding)
            continue;
        const auto column = layout.number(QString::fromLatin1(place.column));
        const auto row = layout.number(QString::fromLatin1(place.row));
        if (!column || !row || *column == 0)
            continue;
        FooterTotal total;
        total.item = place.item;
        total.value = totalBox(doc, place.item).trimmed();
        total.column = *column;
        if (isVatTotal(place.item))
            total.rateBox = doc.KdvBox[size_t(int(place.item) - int(FooterTotalItem::Vat1))];
        if (*row != 0) {
            total.form = FooterTotal::Form::Fixed;
            total.row = *row;
        } else {
            total.form = FooterTotal::Form::Running;
            if (place.item == FooterTotalItem::LinesTotal)
                total.ruleRow = ++block.lastRow;
            total.row = ++block.lastRow;
        }
        block.totals.push_back(total);
    }
    return block;
}

// ---- Rates, words and balances -------------------------------------------------------------

QString amountInWords(const Document &doc)
{
    const QString total = virgulsil(doc.Text1[docbox::GrandTotal].trimmed());
    if (total.isEmpty())
        return {};
    return yaziyla(total).trimmed();
}

QString balanceBefore(const Document &doc)
{
    if (doc.NewDocument)
        return doc.Text1[docbox::CardBalance].trimmed();
    return sayibicim(readAmount(doc.Text1[docbox::CardBalance].trimmed()) - doc.LoadedGrandTotal);
}

QString balanceAfter(const Document &doc)
{
    double balance = readAmount(doc.Text1[docbox::CardBalance].trimmed());
    if (!doc.NewDocument)
        balance -= doc.LoadedGrandTotal;
    return sayibicim(balance + readAmount(doc.Text1[docbox::GrandTotal].trimmed()));
}

std::vector<LayoutText> footerNotes(const LayoutRow &layout, const Document &doc, PrintMedium medium)
{
    const bool page = medium == PrintMedium::PagePrinter;
    std::vector<LayoutText> out;
    auto add = [&](const char *field, const QString &text, bool textItem, RowItem kind) {
        const QString name = QString::fromLatin1(field);
        out.push_back({field, layout.number(name + QStringLiteral("Sut")), layout.number(name + QStringLiteral("Sat")),
                       text, page && textItem, kind});
    };
    add("AKOr1", doc.KdvBox[0].trimmed(), false, RowItem::Figure);
    add("AKOr2", doc.KdvBox[1].trimmed(), false, RowItem::Figure);
    add("AKOr3", doc.KdvBox[2].trimmed(), false, RowItem::Figure);
    add("AIOr1", doc.alt[0].trimmed(), false, RowItem::Figure);
    add("AIOr2", doc.alt[1].trimmed(), false, RowItem::Figure);
    add("AIOr3", doc.alt[2].trimmed(), false, RowItem::Figure);
    add("Bak", doc.Text1[docbox::Number].trimmed(), false, RowItem::Whole);
    add("Yazi", amountInWords(doc), false, RowItem::Whole);
    // A balance behind its label: after a blank in 15 characters on the page printer, in 10 on
    // the text page, where one as wide as its field or wider stands a blank after the label.
    auto balance = [page](const QString &shown) {
        if (page)
            return u' ' + alignRight(shown, 15);
        const QString field = alignRight(shown, 10);
        return field.startsWith(u' ') ? field : u' ' + field;
    };
    auto layoutText = [&](const char *field, const QString &after = QString(), RowItem kind = RowItem::Text) {
        if (const auto t = layout.text(QString::fromLatin1(field)))
            add(field, t->trimmed() + after, true, kind);
    };
    for (const char *field : {"Ack1", "Ack2", "Ack3", "Ack4", "Ack5"})
        layoutText(field);
    add("Ack6", doc.Text7.trimmed(), true, RowItem::Text);
    layoutText("Ack7", balance(balanceBefore(doc)), RowItem::Figure);
    layoutText("Ack8", balance(balanceAfter(doc)), RowItem::Figure);
    layoutText("Ack9");
    layoutText("Ack10");
    add("Vade", doc.Text1[docbox::Term].trimmed(), true, RowItem::Figure);
    return out;
}

QString alignRight(const QString &text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString offPaperRefusal(const QString &text, const QString &line, const QString &column, const QString &why)
{
    return QStringLiteral("Belge Basılamadı.\n\"%1\" (satır %2, sütun %3) %4. Yazıcı dizaynında yerini değiştiriniz.")
        .arg(text.trimmed(), line, column, why);
}

} // namespace melvork
