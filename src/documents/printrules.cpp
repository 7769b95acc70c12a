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
#include "parameters/printlayout.h"

#include <QSet>

#include <algorithm>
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
    // Each item stands on its row as the layout's description of it says (itemPrint).
    auto add = [&](const char *field, const QString &text) {
        const QString name = QString::fromLatin1(field);
        const ItemPrint &item = itemPrint(name);
        out.push_back({field, layout.number(name + QStringLiteral("Sut")), layout.number(name + QStringLiteral("Sat")),
                       text, page && item.either, item.kind, {}, false, {}});
    };
    add("MKod", doc.Text1[docbox::Customer].trimmed());
    add("MAdi", customer.name);
    add("MUnv", customer.title);
    add("MAdr1", customer.address1);
    add("MAdr2", customer.address2);
    add("MPKod", customer.postCode);
    add("MIlce", customer.district);
    add("MIl", customer.city);
    add("VDa", customer.taxOffice);
    add("VNo", customer.taxNumber);
    add("Tar", date);
    add("Sevk", date);
    add("Irs", doc.Irsaliye.trimmed());
    add("IrsT", doc.IrsaliyeTarih.trimmed());
    add("Saat", (now.isValid() ? now : QTime::currentTime()).toString(QStringLiteral("HH:mm")));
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

int quantityColumnOf(const LayoutRow &layout, const QString &unit)
{
    if (layout.at(QStringLiteral("HMikSut1")) == 0)
        return 0;
    if (unit == QStringLiteral("MT") || unit == QStringLiteral("M2"))
        return 1;
    if (unit == QStringLiteral("KG"))
        return 2;
    return 0;
}

double quantityColumn(const LayoutRow &layout, const QString &unit)
{
    static const QString fields[kQuantityColumns] = {QStringLiteral("HMikSut"), QStringLiteral("HMikSut1"),
                                                     QStringLiteral("HMikSut2")};
    return layout.at(fields[quantityColumnOf(layout, unit)]);
}

QString lineName(const QString &nameCell, int nameWidth)
{
    const QString name = nameCell.trimmed();
    if (nameWidth <= 0)
        return {};
    if (nameWidth >= name.size())
        return name;
    // The length ends inside a word: the word goes whole.
    qsizetype end = nameWidth;
    if (!name.at(end - 1).isSpace())
        while (end < name.size() && !name.at(end).isSpace())
            ++end;
    return name.left(end).trimmed();
}

QString netUnitPrice(const QString &priceShown, int vatRate)
{
    return sayibicim(readAmount(priceShown) / (1.0 + vatRate / 100.0)).trimmed();
}

namespace {

// The stock cards of the lines, by code in capitals, read by one statement (for every hundred
// codes) instead of two for each line; a card of two rows of one code is its first, as a seek
// finds it. A code the capitals do not find is looked up by itself (lineStock).
QHash<QString, LineStock> lineStocks(Database &company, const Document &doc)
{
    QHash<QString, LineStock> out;
    std::vector<Value> keys;
    QSet<QString> asked;
    for (const DocumentRow &row : doc.flex)
        if (const QString key = row[doccol::Code].trimmed(); !key.isEmpty() && !asked.contains(key)) {
            asked.insert(key);
            keys.emplace_back(key);
        }
    if (keys.empty())
        return out;
    auto stok = company.openQuery(
        Query(tables::stok).select({QStringLiteral("kod"), QStringLiteral("brm"), QStringLiteral("kdv")}));
    stok->setIndex(QStringLiteral("kod"));
    const int kod = stok->fieldIndex("kod"), brm = stok->fieldIndex("brm"), kdv = stok->fieldIndex("kdv");
    for (const std::vector<Value> &card : stok->matchesOfAny(keys)) {
        const QString code = trUpper(card[size_t(kod)].toString().trimmed());
        if (!out.contains(code))
            out.insert(code, {true, textOf(card[size_t(brm)]).left(2), int(card[size_t(kdv)].toInt())});
    }
    return out;
}

} // namespace

std::vector<PrintLine> printLines(Database &company, const Document &doc)
{
    const QHash<QString, LineStock> stocks = lineStocks(company, doc);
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
        const auto card = stocks.constFind(trUpper(line.codeCell.trimmed()));
        line.stock = card != stocks.constEnd() ? *card : lineStock(company, line.codeCell);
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

namespace {

// A VAT position of the layout: an amount's (AKdv1 to AKdv3: a column and a fixed or running
// row) or a rate's (AKOr1 to AKOr3: a column and a row).
struct VatPosition
{
    int k = 1;
    double column = 0;
    double row = 0;
};
std::optional<VatPosition> vatPosition(const LayoutRow &layout, const char *item, int k)
{
    const QString name = QString::fromLatin1(item) + QString::number(k);
    const auto column = layout.number(name + QStringLiteral("Sut"));
    const auto row = layout.number(name + QStringLiteral("Sat"));
    const bool rate = qstrcmp(item, "AKOr") == 0;
    if (!column || !row || *column == 0 || (rate && *row == 0))
        return std::nullopt;
    return VatPosition{k, *column, *row};
}

// The rate lines the layout has: the k (1 to 3) whose amount or rate it places, in order.
std::vector<int> vatLines(const LayoutRow &layout)
{
    std::vector<int> out;
    for (int k = 1; k <= 3; ++k)
        if (vatPosition(layout, "AKdv", k) || vatPosition(layout, "AKOr", k))
            out.push_back(k);
    return out;
}

// Where the layout places the amount ("AKdv") or the rate ("AKOr") of the i-th rate billed: at
// the i-th rate line, or, for a rate past the lines, at the last line's position, a row lower
// for each rate past it (a running amount takes a running row). Nothing where the line has no
// position of the kind.
std::optional<VatPosition> placeOfBilled(const LayoutRow &layout, const char *item, const std::vector<int> &lines,
                                         size_t i)
{
    if (lines.empty())
        return std::nullopt;
    std::optional<VatPosition> p = vatPosition(layout, item, i < lines.size() ? lines[i] : lines.back());
    if (p && i >= lines.size() && p->row != 0)
        p->row += double(i - lines.size() + 1);
    return p;
}

// The refusal of the i-th rate billed when it stands below the layout's last rate line (and the
// rows there are taken); empty for a rate on a line of its own.
QString belowLastLine(const LayoutRow &layout, const char *item, const std::vector<int> &lines, size_t i,
                      size_t billed)
{
    if (i < lines.size())
        return {};
    const std::optional<VatPosition> last = vatPosition(layout, item, lines.back());
    return vatRoomRefusal(layout, int(billed), int(lines.size()), last->row, last->column);
}

} // namespace

FooterBlock footerTotals(const LayoutRow &layout, const Document &doc, PrintMedium medium, int itemLines)
{
    FooterBlock block;
    block.lastRow = textPosition(layout.at(QStringLiteral("HSat")) + itemLines);
    const bool withholding = medium == PrintMedium::PagePrinter && doc.TevTut[1].trimmed() != QStringLiteral("0");
    for (const TotalPlace &place : kTotals) {
        if (isWithholding(place.item) && !withholding)
            continue;
        if (isVatTotal(place.item)) {
            // The three positions take the rates billed, in order, all at the first's turn.
            if (place.item != FooterTotalItem::Vat1)
                continue;
            const std::vector<BilledVat> billed = billedVat(doc);
            const std::vector<int> lines = vatLines(layout);
            for (size_t i = 0; i < billed.size(); ++i) {
                const std::optional<VatPosition> p = placeOfBilled(layout, "AKdv", lines, i);
                if (!p)
                    continue;
                FooterTotal total;
                total.item = FooterTotalItem(int(FooterTotalItem::Vat1) + p->k - 1);
                total.value = billed[i].vat;
                total.column = p->column;
                total.rateBox = billed[i].rate;
                if (p->row != 0) {
                    total.form = FooterTotal::Form::Fixed;
                    total.row = p->row;
                    total.belowRefusal = belowLastLine(layout, "AKdv", lines, i, billed.size());
                } else {
                    total.form = FooterTotal::Form::Running;
                    total.row = ++block.lastRow;
                }
                block.totals.push_back(total);
            }
            continue;
        }
        const auto column = layout.number(QString::fromLatin1(place.column));
        const auto row = layout.number(QString::fromLatin1(place.row));
        if (!column || !row || *column == 0)
            continue;
        FooterTotal total;
        total.item = place.item;
        total.value = totalBox(doc, place.item).trimmed();
        total.column = *column;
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

std::vector<BilledVat> billedVat(const Document &doc)
{
    std::vector<BilledVat> out;
    for (size_t k = 0; k < 5; ++k) {
        const QString vat = doc.KdvBox[k + 5].trimmed();
        if (readAmount(vat) != 0)
            out.push_back({doc.KdvBox[k].trimmed(), vat});
    }
    for (const VatRow &r : doc.UnlistedVat)
        if (r.amount != 0)
            out.push_back({QString::number(r.rate), sayibicim(r.amount).trimmed()});
    return out;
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
    // Each item stands on its row as the layout's description of it says (itemPrint).
    auto add = [&](const char *field, const QString &text) {
        const QString name = QString::fromLatin1(field);
        const ItemPrint &item = itemPrint(name);
        out.push_back({field, layout.number(name + QStringLiteral("Sut")), layout.number(name + QStringLiteral("Sat")),
                       text, page && item.either, item.kind, {}, false, {}});
    };
    // The rates billed at the rate positions, as footerTotals places their VAT.
    const std::vector<BilledVat> billed = billedVat(doc);
    const std::vector<int> lines = vatLines(layout);
    static const char *const rateFields[] = {"AKOr1", "AKOr2", "AKOr3"};
    for (size_t i = 0; i < billed.size(); ++i)
        if (const std::optional<VatPosition> p = placeOfBilled(layout, "AKOr", lines, i)) {
            const char *field = rateFields[p->k - 1];
            const ItemPrint &item = itemPrint(QString::fromLatin1(field));
            out.push_back({field, p->column, p->row, billed[i].rate, page && item.either, item.kind,
                           belowLastLine(layout, "AKOr", lines, i, billed.size()), false, {}});
        }
    add("AIOr1", doc.alt[0].trimmed());
    add("AIOr2", doc.alt[1].trimmed());
    add("AIOr3", doc.alt[2].trimmed());
    add("Bak", doc.Text1[docbox::Number].trimmed());
    add("Yazi", amountInWords(doc));
    out.back().wraps = true;
    out.back().words = yaziylaWords(virgulsil(doc.Text1[docbox::GrandTotal].trimmed()));
    // A balance behind its label: after a blank in 15 characters on the page printer, in 10 on
    // the text page, where one as wide as its field or wider stands a blank after the label.
    auto balance = [page](const QString &shown) {
        if (page)
            return u' ' + alignRight(shown, 15);
        const QString field = alignRight(shown, 10);
        return field.startsWith(u' ') ? field : u' ' + field;
    };
    auto layoutText = [&](const char *field, const QString &after = QString()) {
        if (const auto t = layout.text(QString::fromLatin1(field)))
            add(field, t->trimmed() + after);
    };
    for (const char *field : {"Ack1", "Ack2", "Ack3", "Ack4", "Ack5"})
        layoutText(field);
    add("Ack6", doc.Text7.trimmed());
    out.back().wraps = true;
    layoutText("Ack7", balance(balanceBefore(doc)));
    layoutText("Ack8", balance(balanceAfter(doc)));
    layoutText("Ack9");
    layoutText("Ack10");
    add("Vade", doc.Text1[docbox::Term].trimmed());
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

// ---- Texts below the layout's positions ----------------------------------------------------

QString layoutTitle(const LayoutRow &layout)
{
    if (const auto code = layout.text(QStringLiteral("FatSec")))
        if (const PrintLayoutInfo *info = printLayoutByCode(code->trimmed()))
            return info->title.toString();
    return QStringLiteral("Yazıcı Dizaynı");
}

QString placeBelow(RowTexts &page, const std::vector<BelowText> &below, double rowHeight, double lastRowY)
{
    for (const BelowText &t : below) {
        const double width = page.width(t.text);
        double x = t.x;
        // A figure moves left to stand a blank before the item after it in its row's order (a
        // rate before its own VAT, however far left a wide amount begins), as on the rows above.
        if (t.kind == RowItem::Figure)
            x = std::min(x, page.roomBefore(t.place, t.y, rowHeight) - width);
        if (t.y > lastRowY || !page.isClear(x, t.y, width, rowHeight))
            return t.refusal;
        page.add(t.kind, x, t.y, t.text, t.place);
    }
    return {};
}

namespace {

// The note broken into the room its row leaves it, each line broken at a blank. One line where
// it fits; none for an empty note.
QStringList noteLines(const RowTexts &page, const LayoutText &item, double x, double y, double rowHeight)
{
    const QString &note = item.text;
    if (note.isEmpty())
        return {};
    const double room = page.roomEnd(x, y, rowHeight) - x;
    // A note that fits, or one placed where its row has not even a character's room (which the
    // print declines as it stands), stays one line.
    if (page.width(note) <= room || room < page.width(note.left(1)))
        return {note};
    const auto width = [&page](const QString &t) { return page.width(t); };
    return item.words.isEmpty() ? wrappedText(note, room, width) : wrappedWords(item.words, room, width);
}

QString placeText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

QString vatRoomRefusal(const LayoutRow &layout, int billed, int positions, double row, double column)
{
    return QStringLiteral("Belge Basılamadı.\nBelge %1 ayrı KDV oranıyla faturalandı; %2 %3 KDV yeri veriyor ve son KDV "
                          "yerinin (satır %4, sütun %5) altında diğer oranlara yer yok. Yazıcı dizaynında yerini "
                          "değiştiriniz.")
        .arg(QString::number(billed), layoutTitle(layout), QString::number(positions), placeText(row),
             placeText(column));
}

void placeNote(RowTexts &page, std::vector<BelowText> &below, const LayoutRow &layout, const LayoutText &note,
               double x, double y, double rowHeight)
{
    const QStringList lines = noteLines(page, note, x, y, rowHeight);
    const bool words = qstrcmp(note.field, "Yazi") == 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0)
            page.add(note.kind, x, y, lines[0]);
        else
            below.push_back({note.kind, x, y + double(i) * rowHeight, lines[i], x,
                             words ? wordsRoomRefusal(layout, note.row.value_or(0), note.column.value_or(0))
                                   : noteRoomRefusal(layout, note.row.value_or(0), note.column.value_or(0))});
    }
}

QString noteRoomRefusal(const LayoutRow &layout, double row, double column)
{
    return QStringLiteral("Belge Basılamadı.\nBelgenin açıklaması %1 içindeki yerine (Ft. Açıklama 6: satır %2, sütun %3) "
                          "bir satırda sığmıyor ve alt satırlarında başka kalemler var. Yazıcı dizaynında yerini "
                          "değiştiriniz.")
        .arg(layoutTitle(layout), placeText(row), placeText(column));
}

QString wordsRoomRefusal(const LayoutRow &layout, double row, double column)
{
    return QStringLiteral("Belge Basılamadı.\nBelgenin yazıyla tutarı %1 içindeki yerine (Yazı İle: satır %2, sütun %3) "
                          "bir satırda sığmıyor ve alt satırlarında başka kalemler var. Yazıcı dizaynında yerini "
                          "değiştiriniz.")
        .arg(layoutTitle(layout), placeText(row), placeText(column));
}

} // namespace melvork
