#include "stock_movements/stockreports.h"

#include "accounts/accountcard.h"
#include "core/genel.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printfonts.h"
#include "platform/reportpage.h"
#include "stock_movements/stockmovements.h"
#include "ui/reportwindow.h"

#include <cmath>

namespace melvork {

namespace {

const QString kBrc = QStringLiteral("brc");
const QString kAlc = QStringLiteral("alc");
const QString kBfiy = QStringLiteral("bfiy");

CodeRange rangeOf(const QString &first, const QString &last, const QString &allFirst, const QString &allLast)
{
    CodeRange r;
    r.first = first.trimmed();
    r.last = last.trimmed();
    r.all = r.first == allFirst && r.last == allLast;
    return r;
}

} // namespace

// ---- Stock movement reports ----------------------------------------------------------------

QString stockSortField(StockSort sort)
{
    switch (sort) {
    case StockSort::DocumentNo: return QStringLiteral("eno");
    case StockSort::Stock: return QStringLiteral("skod");
    case StockSort::Account: return QStringLiteral("ckod");
    case StockSort::Description: return QStringLiteral("ack");
    case StockSort::Date: break;
    }
    return QStringLiteral("tar");
}

QString allStocksFirst()
{
    return QString(15, QLatin1Char('0'));
}
QString allStocksLast()
{
    return QString(15, QLatin1Char('9'));
}
QString allAccountsFirst()
{
    return allCodesFirst();
}
QString allAccountsLast()
{
    return allCodesLast();
}

std::optional<StockReportCriteria> completeStockCriteria(StockReportTexts &t, StockReportKind kind, StockSort sort,
                                                         const QDate &today)
{
    bool incomplete = false;
    if (t.firstDate.trimmed().isEmpty() && t.lastDate.trimmed().isEmpty()) {
        t.firstDate = QStringLiteral("01") + tarihayrac() + QStringLiteral("01");
        t.lastDate = QStringLiteral("31") + tarihayrac() + QStringLiteral("12");
    }
    const QDate first = reportDate(t.firstDate, today), last = reportDate(t.lastDate, today);
    if (!first.isValid() || !last.isValid())
        incomplete = true;
    if (kind == StockReportKind::Customer) {
        if (t.firstAccount.trimmed().isEmpty() || t.lastAccount.trimmed().isEmpty()) {
            t.firstAccount = allAccountsFirst();
            t.lastAccount = allAccountsLast();
        }
        if (t.firstStock.trimmed().isEmpty() || t.lastStock.trimmed().isEmpty()) {
            t.firstStock = allStocksFirst();
            t.lastStock = allStocksLast();
        }
    }
    if (t.firstStock.trimmed().isEmpty() || t.lastStock.trimmed().isEmpty())
        incomplete = true;
    if (incomplete)
        return std::nullopt;
    StockReportCriteria c;
    c.kind = kind;
    c.sort = sort;
    c.stocks = rangeOf(t.firstStock, t.lastStock, allStocksFirst(), allStocksLast());
    if (kind == StockReportKind::Customer)
        c.accounts = rangeOf(t.firstAccount, t.lastAccount, allAccountsFirst(), allAccountsLast());
    else
        c.accounts.all = true;
    c.firstDate = first;
    c.lastDate = last;
    return c;
}

Query stockReportQuery(const StockReportCriteria &c)
{
    // Dates are whole days: a movement belongs to its day whatever the time it carries.
    Cond cond = daysFromTo(QStringLiteral("tar"), c.firstDate, c.lastDate);
    const Cond stocks = codeRange(c.stocks.first, c.stocks.last, c.stocks.all, QStringLiteral("skod"));
    if (!stocks.isEmpty())
        cond = stocks && cond;
    if (c.kind == StockReportKind::Customer) {
        const Cond accounts = codeRange(c.accounts.first, c.accounts.last, c.accounts.all, QStringLiteral("ckod"));
        if (!accounts.isEmpty())
            cond = cond && accounts;
    }
    return Query(tables::stokhar).where(cond).orderBy(stockSortField(c.sort));
}

StockReport raporsorgu(Database &company, const StockReportCriteria &c)
{
    StockReport r;
    r.query = stockReportQuery(c);
    if (const auto s = reportCardSums(company, r.query,
                                      std::vector<Recordset::SumTerm>{{kBrc, QString(), false}, {kAlc, QString(), false},
                                                                      {kBrc, kBfiy, false}, {kAlc, kBfiy, false}},
                                      r.error)) {
        r.in = (*s)[0];
        r.out = (*s)[1];
        r.inAmount = (*s)[2].value();
        r.outAmount = (*s)[3].value();
    } else {
        r.ok = false;
    }
    return r;
}

QStringList stockReportTotalTexts(const StockReport &r)
{
    QStringList out;
    const CardSum balance = CardSum(r.in).subtract(r.out);
    out << quantityTotalText(r.in) << quantityTotalText(r.out);
    out << (balance.sign() > 0 ? quantityTotalText(balance) : QString());
    out << (balance.sign() < 0 ? quantityTotalText(balance.absolute()) : QString());
    out << formatAmount(r.inAmount) << formatAmount(r.outAmount);
    return out;
}

std::optional<StockCardEnd> stockCard(Database &company, const QString &code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    auto rs = findByKey(company, tables::stok, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    return StockCardEnd{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("adi"))};
}

std::optional<QString> stockName(Database &company, const QString &code)
{
    if (const std::optional<StockCardEnd> card = stockCard(company, code))
        return card->name;
    return std::nullopt;
}

std::optional<std::pair<StockCardEnd, StockCardEnd>> firstAndLastStock(Database &company)
{
    auto rs = company.openTable(tables::stok);
    rs->setIndex(QStringLiteral("kod"));
    rs->moveFirst();
    if (rs->eof())
        return std::nullopt;
    StockCardEnd first{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("adi"))};
    rs->moveLast();
    return std::make_pair(first, StockCardEnd{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("adi"))});
}

StockReportHeader stockReportHeader(Database &company, const StockReportCriteria &c)
{
    StockReportHeader h;
    h.firstStock = c.stocks.all ? allStocksFirst() : c.stocks.first;
    h.lastStock = c.stocks.all ? allStocksLast() : c.stocks.last;
    // A code with a card shows as the card stores it, whatever case it was typed in.
    const auto asStored = [](const auto &card, QString &code, QString &name) {
        if (card) {
            code = card->code;
            name = card->name.trimmed();
        }
    };
    if (!c.stocks.all) {
        asStored(stockCard(company, h.firstStock), h.firstStock, h.firstStockName);
        asStored(stockCard(company, h.lastStock), h.lastStock, h.lastStockName);
    }
    h.firstDate = dateText(c.firstDate);
    h.lastDate = dateText(c.lastDate);
    if (c.kind == StockReportKind::Customer) {
        h.firstAccount = c.accounts.all ? allAccountsFirst() : c.accounts.first;
        h.lastAccount = c.accounts.all ? allAccountsLast() : c.accounts.last;
        if (!c.accounts.all) {
            asStored(accountNameAndKind(company, h.firstAccount), h.firstAccount, h.firstAccountName);
            asStored(accountNameAndKind(company, h.lastAccount), h.lastAccount, h.lastAccountName);
        }
    }
    return h;
}

namespace {

// The key a stock movement printout that breaks on its sort key compares row by row.
QString stockKey(StockSort sort, Recordset &rs, const QString &keyField)
{
    return sort == StockSort::Date ? storedDateText(rs.value(keyField)) : rs.text(keyField).trimmed();
}

// The footer's balance texts of in and out totals: the difference, worked in thousandths, on
// the larger side, "0" on the other (both "0" for totals equal as decimals).
std::pair<QString, QString> stockBalanceTexts(const CardSum &in, const CardSum &out)
{
    const CardSum balance = CardSum(in).subtract(out);
    const QString zero = QStringLiteral("0");
    if (balance.sign() > 0)
        return {quantityTotalText(balance), zero};
    return {zero, balance.sign() < 0 ? quantityTotalText(balance.absolute()) : zero};
}

} // namespace

PrintResult raporyaz(PrintSurface &surface, Database &company, const Query &query, const StockPrintOptions &o,
                     const StockReportHeader &header)
{
    const bool named = o.stockName;
    const double inX = named ? 11680 : 7180, outX = named ? 12880 : 8380, priceX = named ? 14080 : 9580;
    // The description stands a little more than a blank after the type, so that the two never
    // read as one.
    QList<ReportColumn> cols = {
        {250, QStringLiteral("Tarih"), 10, 0},
        {1450, QStringLiteral("Evrak No"), 10, 0},
        {2650, QStringLiteral("Tp"), 2, 0},
        {2960, QStringLiteral("Açıklama"), 27, 0, ColumnText::Kept},
        {6000, QStringLiteral("Stok Kod"), 10, 0},
    };
    if (named)
        cols.append({7180, QStringLiteral("Stok Adı"), 40, 0, ColumnText::Cut});
    cols.append({inX, QStringLiteral("     Giren"), 10, 10});
    cols.append({outX, QStringLiteral("     Çıkan"), 10, 10});
    cols.append({priceX, QStringLiteral("    Birim Fiyat"), 15, 15});
    const qsizetype in0 = cols.size() - 3; // the in column; out and price follow it

    ReportPageLayout layout;
    layout.setup.orientation = named ? PageOrientation::Landscape : PageOrientation::Portrait;
    layout.fontSize = 9;
    layout.firstLineY = 1750;
    layout.linesPerPage = named ? 45 : 65;
    layout.footLines = 3; // the rules, the totals and the balances
    layout.documentPerPage = true;
    const QString keyField = stockSortField(o.sort);
    // Every column is laid out for its widest text: the document numbers and the stock codes
    // print whole, the name (when shown) standing a blank after the code; the number columns
    // are as wide as their widest text, the out column's footer totals and balances included,
    // keeping their places while their texts fit and moving left when they or the columns
    // after them need the room. The footer holds nothing before the in column, so a wider in
    // total reaches left into the empty line. The description, and the name, end a blank
    // before the next column; the description asks for the room of its longest text, the
    // columns after it moving right where the line has room. On the portrait page, numbers so wide that they would leave the
    // description less than it has beside numbers that fit their fields (its 27 characters where
    // the codes leave them) turn the page landscape, the stock code and the number columns
    // keeping their places from the page's right edge.
    {
        WidestTexts widest(cols.size());
        CardSum runIn(kQuantityTotals), runOut(kQuantityTotals);
        const auto takeTotals = [&] {
            widest.take(in0 + 1, quantityTotalText(runOut));
            widest.take(in0 + 1, stockBalanceTexts(runIn, runOut).second);
        };
        KeyChange keys;
        auto rs = company.openQuery(query);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (o.newPageOnKey && keys.changes(stockKey(o.sort, *rs, keyField)))
                runIn = runOut = CardSum(kQuantityTotals);
            const double brc = rs->number(kBrc), alc = rs->number(kAlc);
            runIn.add(brc);
            runOut.add(alc);
            widest.take(1, rs->text(QStringLiteral("eno")));
            widest.takeText(3, rs->text(QStringLiteral("ack")));
            widest.take(4, rs->text(QStringLiteral("skod")));
            widest.take(in0, quantityText(brc));
            widest.take(in0 + 1, quantityText(alc));
            widest.take(in0 + 2, formatAmount(rs->number(kBfiy)));
            takeTotals();
        }
        const LaidOutReport laid = ReportPage::laidOutOnItsPage(layout, cols, widest.chars());
        layout = laid.layout;
        cols = laid.cols;
    }

    CardSum in(kQuantityTotals), out(kQuantityTotals);
    ReportPage page(
        surface, layout,
        [&](ReportPage &p) {
            p.setSize(10);
            p.text(250, 250, header.firstDate.trimmed() + QStringLiteral(" -") + header.lastDate.trimmed()
                                 + QStringLiteral(" TARİHLERİ ARASINDA STOK HAREKETLERİ RAPORU"));
            p.setSize(9);
            p.text(250, 450, QStringLiteral("İlk Stok:") + header.firstStock.trimmed() + u'-' + header.firstStockName.trimmed());
            p.text(250, 650, QStringLiteral("Son Stok:") + header.lastStock.trimmed() + u'-' + header.lastStockName.trimmed());
            p.pageNumber(9500, 450, QStringLiteral("Sayfa:") + QString::number(p.page()));
            p.text(250, 850, QStringLiteral("İlk Cari:") + header.firstAccount.trimmed() + u'-' + header.firstAccountName.trimmed());
            p.text(250, 1050, QStringLiteral("Son Cari:") + header.lastAccount.trimmed() + u'-' + header.lastAccountName.trimmed());
            p.headings(cols, 1350);
            p.rules(cols, 1550);
        },
        [&](ReportPage &p) {
            const double y = p.totalsY();
            const auto [inBalance, outBalance] = stockBalanceTexts(in, out);
            for (qsizetype i : {in0, in0 + 1})
                p.text(cols[i].x, y, QString(cols[i].width, QLatin1Char('-')));
            p.cell(cols[in0], y + 200, quantityTotalText(in));
            p.cell(cols[in0 + 1], y + 200, quantityTotalText(out));
            p.cell(cols[in0], y + 400, inBalance);
            p.cell(cols[in0 + 1], y + 400, outBalance);
        });

    std::shared_ptr<Recordset> names;
    if (named) {
        names = company.openTable(tables::stok);
        names->setIndex(QStringLiteral("kod"));
    }
    auto rs = company.openQuery(query);
    KeyChange keys;
    page.begin();
    for (rs->moveFirst(); !rs->eof() && page.result().ok; rs->moveNext()) {
        if (o.newPageOnKey && keys.changes(stockKey(o.sort, *rs, keyField))) {
            // The break comes before the row is counted: the new key's totals begin with it.
            page.breakPage();
            in = out = CardSum(kQuantityTotals);
        }
        const double y = page.nextLine();
        const double brc = rs->number(kBrc), alc = rs->number(kAlc);
        in.add(brc);
        out.add(alc);
        page.cell(cols[0], y, storedDateText(rs->value(QStringLiteral("tar"))));
        page.cell(cols[1], y, rs->text(QStringLiteral("eno")));
        page.cell(cols[2], y, rs->text(QStringLiteral("tip")));
        page.cell(cols[3], y, rs->text(QStringLiteral("ack")));
        const QString skod = rs->text(QStringLiteral("skod"));
        page.cell(cols[4], y, skod);
        if (named && !skod.trimmed().isEmpty()) {
            if (seekKey(*names, skod))
                page.cell(cols[5], y, names->text(QStringLiteral("adi")));
        }
        page.cell(cols[in0], y, quantityText(brc));
        page.cell(cols[in0 + 1], y, quantityText(alc));
        page.cell(cols[in0 + 2], y, formatAmount(rs->number(kBfiy)));
        // A full page ends with the totals carried on to the next.
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

// ---- Stock status report -------------------------------------------------------------------

QString stockStatusCaption(StockStatus s)
{
    switch (s) {
    case StockStatus::InStock: return QStringLiteral("Elimizde Olanlar");
    case StockStatus::Negative: return QStringLiteral("Eksi Bakiye Verenler");
    case StockStatus::SoldOut: return QStringLiteral("Elimizde Kalmayanlar");
    case StockStatus::NeverMoved: return QStringLiteral("Hiç Çalışmamış Hesaplar");
    case StockStatus::All: break;
    }
    return QStringLiteral("Tamamı");
}

QString stockStatusTitle(StockStatus s)
{
    switch (s) {
    case StockStatus::InStock: return QStringLiteral("ELİMİZDE OLANLAR");
    case StockStatus::Negative: return QStringLiteral("EKSİ BAKİYE VERENLER");
    case StockStatus::SoldOut: return QStringLiteral("ELİMİZDE KALMAYANLAR");
    case StockStatus::NeverMoved: return QStringLiteral("HİÇ ÇALIŞMAMIŞ OLANLAR");
    case StockStatus::All: break;
    }
    return QStringLiteral("TAMAMI");
}

Query stockStatusQuery(StockStatus s)
{
    Query q(tables::stok);
    q.where(balanceStateCond(BalanceState(int(s)), kQuantityDecimals));
    return q.orderBy("kod");
}

StockStatusReport stokgetir(Database &company, StockStatus s)
{
    StockStatusReport r;
    r.query = stockStatusQuery(s);
    if (const auto v = reportTotals(company, r.query, {kBrc, kAlc, QStringLiteral("bak")}, r.error)) {
        r.in = v->cards[0];
        r.out = v->cards[1];
        r.remaining = v->cards[2];
    } else {
        r.ok = false;
    }
    return r;
}

QStringList stockStatusTotalTexts(const StockStatusReport &r)
{
    return {quantityTotalText(r.in), quantityTotalText(r.out), quantityTotalText(r.remaining)};
}

PrintResult sgenyaz(PrintSurface &surface, Database &company, const Query &query, StockStatus s, const QDate &today)
{
    // The code has the room of its 15 characters and the name stands a blank after it.
    QList<ReportColumn> cols = {
        {500, QStringLiteral("Stok Kodu"), 15, 0},
        {2230, QStringLiteral("Stok Adı"), 29, 0, ColumnText::Kept},
        {5500, QStringLiteral("Birim"), 5, 0},
        {6200, QStringLiteral("Kdv"), 3, 0},
        {6650, QStringLiteral("     Giren"), 10, 10},
        {8000, QStringLiteral("     Çıkan"), 10, 10},
        {9300, QStringLiteral("     Kalan"), 10, 10},
    };
    ReportPageLayout layout;
    layout.fontSize = 10;
    layout.firstLineY = 1300;
    layout.linesPerPage = 60;
    layout.documentPerPage = true;
    constexpr double bodySize = 9; // the header leaves the body at size 9
    // The quantity columns are as wide as their widest quantity, moving left as they need the
    // room, the unit and the rate before them too; the name ends a blank before the unit.
    // Quantities so wide that they would leave the name less than it has beside quantities that
    // fit their fields (its 29 characters) turn the page landscape, the unit, the rate and the
    // quantities keeping their places from its right edge, the name the room up to them, as
    // much as its longest name needs.
    {
        WidestTexts widest(cols.size());
        auto rs = company.openQuery(query);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            widest.takeText(1, rs->text(QStringLiteral("adi")));
            widest.take(4, quantityTotalText(rs->number(kBrc)));
            widest.take(5, quantityTotalText(rs->number(kAlc)));
            widest.take(6, quantityTotalText(rs->number(QStringLiteral("bak"))));
        }
        const LaidOutReport laid = ReportPage::laidOutOnItsPage(layout, cols, widest.chars(), bodySize);
        layout = laid.layout;
        cols = laid.cols;
    }

    ReportPage page(
        surface, layout,
        [&](ReportPage &p) {
            p.setSize(10);
            p.text(500, 250, QStringLiteral("STOK GENEL DURUM RAPORU"));
            p.text(500, 450, stockStatusTitle(s));
            p.setSize(bodySize);
            p.text(500, 650, QStringLiteral("Rapor Tarihi: ") + dateText(today));
            p.pageNumber(9300, 650, QStringLiteral("Sayfa :") + QString::number(p.page()));
            p.headings(cols, 900);
            p.rules(cols, 1100);
        },
        [&](ReportPage &p) { p.rules(cols, p.totalsY()); });

    auto rs = company.openQuery(query);
    page.begin();
    for (rs->moveFirst(); !rs->eof() && page.result().ok; rs->moveNext()) {
        const double y = page.nextLine();
        page.cell(cols[0], y, rs->text(QStringLiteral("kod")));
        page.cell(cols[1], y, rs->text(QStringLiteral("adi")));
        page.cell(cols[2], y, rs->text(QStringLiteral("brm")));
        const Value kdv = rs->value(QStringLiteral("kdv"));
        page.cell(cols[3], y, kdv.isNull() ? QStringLiteral("0") : QString::number(kdv.toInt()));
        page.cell(cols[4], y, quantityTotalText(rs->number(kBrc)));
        page.cell(cols[5], y, quantityTotalText(rs->number(kAlc)));
        page.cell(cols[6], y, quantityTotalText(rs->number(QStringLiteral("bak"))));
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

} // namespace melvork
