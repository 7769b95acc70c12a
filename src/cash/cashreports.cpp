#include "cash/cashreports.h"

#include "core/genel.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/reportpage.h"

namespace melvork::cash {

const CashReportKindInfo &cashReportKind(int kind)
{
    const QStringList in = {QStringLiteral("TH"), QStringLiteral("FT"), QStringLiteral("CT"), QStringLiteral("DT")};
    const QStringList out = {QStringLiteral("TD"), QStringLiteral("FO"), QStringLiteral("DO")};
    const QStringList collections = {QStringLiteral("TH")};
    const QStringList payments = {QStringLiteral("TD")};
    const QString collected = QStringLiteral("Tahsilat Tutarı ");
    const QString collectedCount = QStringLiteral("Tahsilat Sayısı ");
    const QString paid = QStringLiteral("Ödeme Tutarı ");
    const QString paidCount = QStringLiteral("Ödeme Sayısı ");
    const QString income = QStringLiteral("Gelir Tutarı ");
    const QString incomeCount = QStringLiteral("Gelir Sayısı ");
    const QString expense = QStringLiteral("Gider Tutarı ");
    const QString expenseCount = QStringLiteral("Gider Sayısı ");
    static const CashReportKindInfo kinds[] = {
        {QStringLiteral("Kasa Tahsilat Raporu"), 1, collections, true, collected, collectedCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ KASA TAHSİLAT RAPORU")},
        {QStringLiteral("Kasa Ödeme Raporu"), 1, payments, true, paid, paidCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ KASA ÖDEME RAPORU")},
        {QStringLiteral("Kasa Gelir Hareketleri Raporu"), 1, in, false, income, incomeCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ KASA GELİR HAREKETLERİ RAPORU")},
        {QStringLiteral("Kasa Gider Hareketleri Raporu"), 1, out, false, expense, expenseCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ KASA GİDER HAREKETLERİ RAPORU")},
        {QStringLiteral("Banka Tahsilat Raporu"), 2, collections, true, collected, collectedCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ BANKA TAHSİLAT RAPORU")},
        {QStringLiteral("Banka Ödeme Raporu"), 2, payments, true, paid, paidCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ BANKA ÖDEME RAPORU")},
        {QStringLiteral("Banka Gelir Hareketleri Raporu"), 2, in, false, income, incomeCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ BANKA GELİR HAREKETLERİ RAPORU")},
        {QStringLiteral("Banka Gider Hareketleri Raporu"), 2, out, false, expense, expenseCount,
         QStringLiteral(" TARİHLERİ ARASINDAKİ BANKA GİDER HAREKETLERİ RAPORU")},
    };
    return kinds[kind >= 1 && kind <= 8 ? kind - 1 : 0];
}

Query cashReportQuery(int kind, const RangeCriteria &range)
{
    const CashReportKindInfo &k = cashReportKind(kind);
    Cond types;
    for (const QString &t : k.types)
        types = types.isEmpty() ? (F("tip") == t) : (types || F("tip") == t);
    // Dates are whole days: a row belongs to its day whatever time it carries.
    Cond c = types && daysFromTo(QStringLiteral("tar"), range.firstDate, range.lastDate);
    if (k.accountRange) {
        const Cond codes = codeRange(range, QStringLiteral("ckod"));
        if (!codes.isEmpty())
            c = c && codes;
    }
    Query q(cashBooks()[size_t(k.book - 1)].movementTable.toString());
    q.where(c);
    q.orderBy(QStringLiteral("tar"));
    return q;
}

CashReport raporhazirla(Database &company, int kind, const RangeCriteria &range)
{
    CashReport r;
    r.query = cashReportQuery(kind, range);
    if (const auto t = reportTotals(company, r.query, {QStringLiteral("tut")}, r.error)) {
        r.count = t->count;
        r.total = t->cards[0];
    } else {
        r.ok = false;
    }
    return r;
}

namespace {

// The columns as designed: the description asks for the room of its longest text (the field's
// 30 characters at most).
const QList<ReportColumn> &cashReportColumns()
{
    static const QList<ReportColumn> cols = {
        {1000, QStringLiteral("Evrak No"), 10, 0},
        {2220, QStringLiteral("Tarih"), 10, 0},
        {3450, QStringLiteral("Tip"), 3, 0},
        {3900, QStringLiteral("Cari Kod"), 10, 0},
        {5100, QStringLiteral("Açıklama"), 30, 0, ColumnText::Kept},
        {8550, QStringLiteral("          Tutar"), 15, 15},
    };
    return cols;
}
constexpr qsizetype kDescription = 4, kAmount = 5;

// `sayfabaslik`: the title with the dates, the account range with the page number, the column
// captions and their rule. The account lines show what the header holds, for every kind.
void sayfabaslik(ReportPage &p, int kind, const RangePrintHeader &h, const QList<ReportColumn> &cols)
{
    printRangePageHead(p, {1000, 8500, QStringLiteral("İlk Cari:"), QStringLiteral("Son Cari:")}, h,
                       cashReportKind(kind).printTitle, QString::number(p.page()), cols);
}

// `sayfatoplam`: the rule under the page's last row and the running total under it.
void sayfatoplam(ReportPage &p, const QList<ReportColumn> &cols, const CardSum &runningTotal)
{
    const double y = p.totalsY();
    p.rules(cols, y);
    p.cell(cols[kAmount], y + 200, formatAmount(runningTotal));
}

// The columns laid out for the report's widest texts: the codes, numbers and the type whole, the
// amount column as wide as its widest amount, every running total included, so that an amount
// and a total stand whole within their rule; the description asks for the room of its longest
// text, the amount column moving right for it where the line has room, and it is cut at its
// last whole word a blank before the amounts. Amounts so wide that they would leave the
// description less than it prints beside amounts that fit turn the page landscape, the amount
// column keeping its place from the page's right edge.
LaidOutReport cashReportLayout(Database &company, const Query &query)
{
    const QList<ReportColumn> &design = cashReportColumns();
    WidestTexts widest(design.size());
    CardSum running;
    auto rs = company.openQuery(query);
    const int eno = rs->fieldIndex(QStringLiteral("eno")), tip = rs->fieldIndex(QStringLiteral("tip")),
              ckod = rs->fieldIndex(QStringLiteral("ckod")), ack = rs->fieldIndex(QStringLiteral("ack")),
              tut = rs->fieldIndex(QStringLiteral("tut"));
    rs->forEachRow([&](const std::vector<Value> &v) {
        const double amount = v[size_t(tut)].toDouble();
        running.add(amount);
        widest.take(0, v[size_t(eno)].toString());
        widest.take(2, v[size_t(tip)].toString());
        widest.take(3, v[size_t(ckod)].toString());
        widest.takeText(kDescription, v[size_t(ack)].toString());
        widest.take(kAmount, formatAmount(amount));
        widest.take(kAmount, formatAmount(running));
    });
    ReportPageLayout layout = rangePageLayout(70);
    layout.footLines = 2; // the rule and the running total
    const auto printed = [&](qsizetype column, int room) { return widest.printedOf(column, room); };
    return ReportPage::laidOutOnItsPage(layout, design, widest.chars(), 0, {printed, {}});
}

} // namespace

PrintResult raporbas(PrintSurface &surface, Database &company, int kind, const Query &query,
                     const RangePrintHeader &header)
{
    CardSum running;
    const LaidOutReport laid = cashReportLayout(company, query);
    const QList<ReportColumn> &cols = laid.cols;
    ReportPage page(
        surface, laid.layout, [&](ReportPage &p) { sayfabaslik(p, kind, header, cols); },
        [&](ReportPage &p) { sayfatoplam(p, cols, running); });

    auto rs = company.openQuery(query);
    page.begin();
    for (rs->moveFirst(); !rs->eof() && page.result(); rs->moveNext()) {
        const double y = page.nextLine();
        const double amount = rs->number(QStringLiteral("tut"));
        running.add(amount);
        page.cell(cols[0], y, rs->text(QStringLiteral("eno")));
        page.cell(cols[1], y, storedDateText(rs->value(QStringLiteral("tar"))));
        page.cell(cols[2], y, rs->text(QStringLiteral("tip")));
        page.cell(cols[3], y, rs->text(QStringLiteral("ckod")));
        page.cell(cols[kDescription], y, rs->text(QStringLiteral("ack")));
        page.cell(cols[kAmount], y, formatAmount(amount));
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

} // namespace melvork::cash
