#include "cheques/chequereports.h"

#include "core/genel.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printfonts.h"
#include "platform/reportpage.h"

namespace melvork::cheques {

QString plainNumberText(qint64 n)
{
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

namespace {

// An amount as the cheque printouts show it; nothing for a field without a value.
QString chequeAmountText(const Value &v)
{
    return v.isNull() ? QString() : sayibicim(v.toDouble());
}

} // namespace

// ---- Bordro lists --------------------------------------------------------------------------

namespace bordrolist {

const KindInfo &kind(int kind)
{
    static const QString dateIn = QStringLiteral(" Giriş Tarihi"), dateOut = QStringLiteral(" Çıkış Tarihi");
    static const QString account = QStringLiteral(" Cari Kod");
    static const QString titleIn = QStringLiteral(" TARİHLERİ ARASINDAKİ GİRİŞ BORDROLARI RAPORU");
    static const QString titleOut = QStringLiteral(" TARİHLERİ ARASINDAKİ ÇIKIŞ BORDROLARI RAPORU");
    static const KindInfo kinds[] = {
        {QStringLiteral("Giriş Bordroları Raporu"), dateIn, QStringLiteral("Giriş Bordro Sayısı "), account, titleIn,
         chequeBordro(tables::cekbor)},
        {QStringLiteral("Çıkış Bordroları Raporu (Ciro Edilenler)"), dateOut, QStringLiteral("Ciro Bordro Sayısı "),
         account, titleOut, chequeBordro(tables::cekcik)},
        {QStringLiteral("Çıkış Bordroları Raporu (Takasa Verilenler)"), dateOut,
         QStringLiteral("Takas Bordro Sayısı "), QStringLiteral(" Banka Kodu"), titleOut,
         chequeBordro(tables::cekban)},
    };
    return kinds[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

Query query(int k, const RangeCriteria &range)
{
    Cond c = daysFromTo(QStringLiteral("tar"), range.firstDate, range.lastDate);
    const Cond codes = codeRange(range, QStringLiteral("ckod"));
    if (!codes.isEmpty())
        c = codes && c;
    Query q(kind(k).bordro->table.toString());
    q.where(c).orderBy("tar");
    return q;
}

Result listele(Database &company, int k, const RangeCriteria &range)
{
    Result r;
    r.query = query(k, range);
    QString error;
    if (const auto t = reportTotals(company, r.query, {QStringLiteral("csay"), QStringLiteral("tut")}, error)) {
        r.bordros = t->count;
        r.cheques = qint64(t->sums[0]);
        r.total = t->cards[1];
    } else {
        r = Result();
        r.ok = false;
        r.error = error;
    }
    return r;
}

namespace {

const QList<ReportColumn> &bordroColumns()
{
    static const QList<ReportColumn> cols = {
        {1300, QStringLiteral("Bordro No"), 10, 0},
        {2500, QStringLiteral("Tarih"), 10, 0},
        {3700, QStringLiteral("Cari Kod"), 10, 0},
        {4950, QStringLiteral("Ort.Gün"), 7, 7},
        {5850, QStringLiteral("Ort.Vade"), 10, 0},
        {7050, QStringLiteral("Çek Sayısı"), 10, 10},
        {8250, QStringLiteral("         Toplam"), 15, 15},
    };
    return cols;
}

// The header of one page: the title with the dates, the account range with the page number,
// the column headings and their rules. The page number stands a blank and more after the
// longest first account line (its caption, a code of 10 characters, "-" and a name of 40 end
// at 8212), over the total column.
void sayfabaslik(ReportPage &p, int k, const RangePrintHeader &h, const QList<ReportColumn> &cols)
{
    printRangePageHead(p, {1300, 8400, QStringLiteral("İlk Müşteri: "), QStringLiteral("Son Müşteri: ")}, h,
                       kind(k).printTitle, plainNumberText(p.page()), cols);
}

// The rules under the page's last line and the running counts and total under them.
void sayfatoplam(ReportPage &p, const QList<ReportColumn> &cols, qint64 bordros, qint64 cheques, const CardSum &total)
{
    const double y = p.totalsY();
    p.rules(cols, y);
    p.text(1300, y + 200, QStringLiteral("Bordro Sayısı: ") + plainNumberText(bordros));
    p.cell(cols[5], y + 200, binlikayir(QString::number(cheques)));
    p.cell(cols[6], y + 200, sayibicim(total));
}

// The count and the total columns as wide as their widest text, the running count and total
// of the footers included, moving left as they need the room; the columns before them move
// left as far as the count column needs, never left of the bordro number's place, and where
// they cannot, the count and the total give way to the right: no text or rule stands over
// another.
QList<ReportColumn> bordroListColumns(const ReportPage &page, Database &company, const Query &query)
{
    QList<ReportColumn> cols = bordroColumns();
    WidestTexts widest(cols.size());
    qint64 cheques = 0;
    CardSum total;
    auto rs = company.openQuery(query);
    const int csay = rs->fieldIndex(QStringLiteral("csay")), tut = rs->fieldIndex(QStringLiteral("tut"));
    rs->forEachRow([&](const std::vector<Value> &v) {
        const Value &count = v[size_t(csay)];
        cheques += qint64(count.toDouble());
        total.add(v[size_t(tut)].toDouble());
        if (!count.isNull())
            widest.take(5, binlikayir(QString::number(qint64(count.toDouble()))));
        widest.take(6, chequeAmountText(v[size_t(tut)]));
        widest.take(5, binlikayir(QString::number(cheques)));
        widest.take(6, sayibicim(total));
    });
    cols = page.laidOut(cols, widest.chars());
    return cols;
}

} // namespace

PrintResult raporbas(PrintSurface &surface, Database &company, int k, const Query &query,
                     const RangePrintHeader &header)
{
    qint64 bordros = 0, cheques = 0;
    CardSum total;
    QList<ReportColumn> cols;
    ReportPage page(
        surface, rangePageLayout(70), [&](ReportPage &p) { sayfabaslik(p, k, header, cols); },
        [&](ReportPage &p) { sayfatoplam(p, cols, bordros, cheques, total); });
    cols = bordroListColumns(page, company, query);

    auto rs = company.openQuery(query);
    const int bno = rs->fieldIndex(QStringLiteral("bno")), tar = rs->fieldIndex(QStringLiteral("tar")),
              ckod = rs->fieldIndex(QStringLiteral("ckod")), ogun = rs->fieldIndex(QStringLiteral("ogun")),
              ovad = rs->fieldIndex(QStringLiteral("ovad")), csay = rs->fieldIndex(QStringLiteral("csay")),
              tut = rs->fieldIndex(QStringLiteral("tut"));
    page.begin();
    rs->forEachRow([&](const std::vector<Value> &v) {
        if (!page.result())
            return;
        const double y = page.nextLine();
        const Value &count = v[size_t(csay)];
        ++bordros;
        cheques += qint64(count.toDouble());
        total.add(v[size_t(tut)].toDouble());
        page.cell(cols[0], y, v[size_t(bno)].toString());
        page.cell(cols[1], y, storedDateText(v[size_t(tar)]));
        page.cell(cols[2], y, v[size_t(ckod)].toString());
        page.cell(cols[3], y, binlikayir(v[size_t(ogun)].toString().trimmed()));
        page.cell(cols[4], y, storedDateText(v[size_t(ovad)]));
        page.cell(cols[5], y, count.isNull() ? QString() : binlikayir(QString::number(qint64(count.toDouble()))));
        page.cell(cols[6], y, chequeAmountText(v[size_t(tut)]));
        if (page.full())
            page.breakPage();
    });
    page.finish();
    return page.result();
}

} // namespace bordrolist

// ---- General cheque reports ----------------------------------------------------------------

namespace chequereport {

const KindInfo &kind(int k)
{
    static const QString given = QStringLiteral(" TARİHLERİ ARASINDA VERİLEN MÜŞTERİYE GÖRE ÇEK RAPORU ->");
    static const QString due = QStringLiteral(" TARİHLERİ ARASINDA VADE TARİHİNE GÖRE ÇEK DEĞERLENDİRME RAPORU ->");
    static const KindInfo kinds[] = {
        {QStringLiteral("Müşteri Çekleri"), ChequeKind::Customer, AccountField::None, QString(),
         QStringLiteral("MÜŞTERİ ÇEKLERİ RAPORU")},
        {QStringLiteral("Borç Çekleri"), ChequeKind::Debt, AccountField::None, QString(),
         QStringLiteral("BORÇ ÇEKLERİ RAPORU")},
        {QStringLiteral("Alınan Müşteriye Göre Çek Raporları"), ChequeKind::Customer, AccountField::Giver,
         QStringLiteral("tar"), QStringLiteral(" TARİHLERİ ARASINDA ALINAN MÜŞTERİYE GÖRE ÇEKLER RAPORU")},
        {QStringLiteral("Verilen Müşteriye Göre Çek Raporları -> Müşteri Çekleri"), ChequeKind::Customer,
         AccountField::Receiver, QStringLiteral("tar1"), given + QStringLiteral("Müşteri Çekleri")},
        {QStringLiteral("Verilen Müşteriye Göre Çek Raporları -> Borç Çekleri"), ChequeKind::Debt,
         AccountField::Receiver, QStringLiteral("tar1"), given + QStringLiteral("Borç Çekleri")},
        {QStringLiteral("Vade Tarihine Göre Çek Değerlendirme Raporu -> Müşteri Çekleri"), ChequeKind::Customer,
         AccountField::None, QStringLiteral("vad"), due + QStringLiteral("Müşteri Çekleri")},
        {QStringLiteral("Vade Tarihine Göre Çek Değerlendirme Raporu -> Borç Çekleri"), ChequeKind::Debt,
         AccountField::None, QStringLiteral("vad"), due + QStringLiteral("Borç Çekleri")},
    };
    return kinds[k >= 1 && k <= 7 ? k - 1 : 0];
}

std::span<const StatusOption> statusOptions()
{
    static const QString head = QStringLiteral("Çek Durumu         : ");
    static const StatusOption options[] = {
        {QStringLiteral("Tamamı"), std::nullopt, head + QStringLiteral("HEPSİ")},
        {QStringLiteral("Portföyde Bekleyenler"), ChequeStatus::InPortfolio, head + QStringLiteral("PORTFÖYDEKİ ÇEKLER")},
        {QStringLiteral("Takasa Verilenler"), ChequeStatus::AtBank, head + QStringLiteral("TAKASTAKİ ÇEKLER")},
        {QStringLiteral("Ciro Edilenler"), ChequeStatus::Endorsed, head + QStringLiteral("CİRO EDİLEN ÇEKLER")},
        {QStringLiteral("Tahsil Edilenler"), ChequeStatus::Collected, head + QStringLiteral("TAHSİL EDİLEN ÇEKLER")},
        {QStringLiteral("Karşılıksız Çıkanlar"), ChequeStatus::Bounced, head + QStringLiteral("KARŞILIKSIZ ÇEKLER")},
    };
    return options;
}

Query query(const Criteria &c)
{
    const KindInfo &k = kind(c.kind);
    Cond cond = F("tip") == chequeKindCode(k.cheques);
    const std::span<const StatusOption> options = statusOptions();
    if (c.status > 0 && c.status < int(options.size()))
        cond = cond && F("dur") == chequeStatusCode(*options[size_t(c.status)].status);
    if (k.account != AccountField::None)
        cond = F(k.account == AccountField::Giver ? "ckod" : "ckod1") == c.code && cond;
    if (!k.dateField.isEmpty())
        cond = cond && daysFromTo(k.dateField, c.first, c.last);
    Query q(tables::cekhar);
    q.where(cond).orderBy("vad");
    return q;
}

Result listele(Database &company, const Criteria &c)
{
    Result r;
    r.query = query(c);
    QString error;
    if (const auto t = reportTotals(company, r.query, {QStringLiteral("tut")}, error)) {
        r.count = t->count;
        r.total = t->cards[0];
    } else {
        r = Result();
        r.ok = false;
        r.error = error;
    }
    return r;
}

namespace {

const QList<ReportColumn> &chequeColumns()
{
    static const QList<ReportColumn> cols = {
        {200, QStringLiteral("Bordro No"), 9, 0},     {1300, QStringLiteral("Cari Kod"), 9, 0},
        {2400, QStringLiteral("Tarih"), 5, 0},        {3100, QStringLiteral("Bordro No"), 9, 0},
        {4200, QStringLiteral("Cari Kod"), 9, 0},     {5300, QStringLiteral("Tarih"), 5, 0},
        {6000, QStringLiteral("Asıl Borçlu"), 20, 0, ColumnText::Kept},
        {8300, QStringLiteral("Ciro Eden"), 20, 0, ColumnText::Kept},
        {10600, QStringLiteral("Banka"), 8, 0, ColumnText::Kept},
        {11600, QStringLiteral("Çek No"), 10, 0},
        {12800, QStringLiteral("Çek Vadesi"), 10, 0}, {14000, QStringLiteral("          Tutar"), 15, 15},
        {15750, QStringLiteral("?"), 1, 0},
    };
    return cols;
}

// The fields of the printed columns, in column order (the amount is printed on its own).
const QStringList &chequeFields()
{
    static const QStringList f = {
        QStringLiteral("bno"), QStringLiteral("ckod"), QStringLiteral("tar"), QStringLiteral("bno1"),
        QStringLiteral("ckod1"), QStringLiteral("tar1"), QStringLiteral("asl"), QStringLiteral("cir"),
        QStringLiteral("bnk"), QStringLiteral("cekn"), QStringLiteral("vad"), QStringLiteral("tut"),
        QStringLiteral("dur"),
    };
    return f;
}

QString printTitle(int k, const PrintHeader &h)
{
    const KindInfo &info = kind(k);
    if (info.dateField.isEmpty())
        return info.printTitle;
    return h.firstDate.trimmed() + QStringLiteral(" - ") + h.lastDate.trimmed() + info.printTitle;
}

// The header of one page: the title, the status line with the page number, the account line,
// the group and column headings and their rules.
void sayfabaslik(ReportPage &p, int k, const PrintHeader &h, const QList<ReportColumn> &cols)
{
    p.setSize(10);
    p.text(200, 250, printTitle(k, h));
    p.setSize(9);
    const std::span<const StatusOption> options = statusOptions();
    if (h.status >= 0 && h.status < int(options.size()))
        p.text(200, 450, options[size_t(h.status)].printLine);
    p.pageNumber(14000, 450, QStringLiteral("Sayfa: ") + plainNumberText(p.page()));
    const QString account = kind(k).account == AccountField::None
                                ? QStringLiteral("HEPSİ")
                                : h.code.trimmed() + u'-' + h.name.trimmed();
    p.text(200, 650, QStringLiteral("Müşteri Kodu ve Adı: ") + account);
    p.text(cols[0].x, 900, QStringLiteral("    Ç E K  G İ R İ Ş"));
    p.text(cols[3].x, 900, QStringLiteral("     Ç E K  Ç I K I Ş"));
    p.headings(cols, 1100);
    p.rules(cols, 1300);
}

void sayfatoplam(ReportPage &p, const QList<ReportColumn> &cols, qint64 count, const CardSum &total)
{
    const double y = p.totalsY();
    p.rules(cols, y);
    p.text(cols[8].x, y + 200, QStringLiteral("Çek Sayısı: ") + plainNumberText(count));
    p.cell(cols[11], y + 200, sayibicim(total));
}

// The bordro numbers, the account codes and the cheque number print whole, as wide as their
// fields; the columns after them give way. The amount column is as wide as its widest amount,
// the running totals of the footers included: a wider amount moves its column (right where the
// line has room, else left with the due date and the cheque number before it), never into the
// due date. The drawer, the endorser and the bank ask for the room of their longest text, the
// columns after them moving right where the line has room, and each is cut at its last whole
// word a blank before the next column.
QList<ReportColumn> chequeReportColumns(const ReportPage &page, Database &company, const Query &query)
{
    WidestTexts widest(chequeColumns().size());
    for (int i : {0, 1, 3, 4, 9})
        widest.takeChars(i, companyTable(tables::cekhar)->field(chequeFields()[i])->size);
    constexpr int kAmount = 11;
    constexpr int kNames[] = {6, 7, 8}; // the drawer, the endorser, the bank
    CardSum total;
    auto rs = company.openQuery(query);
    const int tut = rs->fieldIndex(chequeFields()[kAmount]);
    int names[std::size(kNames)];
    for (size_t i = 0; i < std::size(kNames); ++i)
        names[i] = rs->fieldIndex(chequeFields()[kNames[i]]);
    rs->forEachRow([&](const std::vector<Value> &v) {
        total.add(v[size_t(tut)].toDouble());
        widest.take(kAmount, chequeAmountText(v[size_t(tut)]));
        widest.take(kAmount, sayibicim(total));
        for (size_t i = 0; i < std::size(kNames); ++i)
            widest.takeText(kNames[i], v[size_t(names[i])].toString());
    });
    return page.laidOut(chequeColumns(), widest.chars());
}

} // namespace

PrintResult raporbas(PrintSurface &surface, Database &company, int k, const Query &query, const PrintHeader &header)
{
    qint64 count = 0;
    CardSum total;
    ReportPageLayout layout;
    layout.setup.orientation = PageOrientation::Landscape;
    layout.firstLineY = 1500;
    layout.lineStep = 200;
    layout.linesPerPage = 45;
    layout.documentPerPage = true;
    QList<ReportColumn> cols;
    ReportPage page(
        surface, layout, [&](ReportPage &p) { sayfabaslik(p, k, header, cols); },
        [&](ReportPage &p) { sayfatoplam(p, cols, count, total); });
    cols = chequeReportColumns(page, company, query);

    auto rs = company.openQuery(query);
    std::vector<int> fields;
    for (const QString &f : chequeFields())
        fields.push_back(rs->fieldIndex(f));
    page.begin();
    rs->forEachRow([&](const std::vector<Value> &row) {
        if (!page.result())
            return;
        const double y = page.nextLine();
        const Value &tut = row[size_t(fields[11])];
        ++count;
        total.add(tut.toDouble());
        for (int i = 0; i < cols.size(); ++i) {
            const Value &v = row[size_t(fields[size_t(i)])];
            QString t;
            if (i == 11)
                t = chequeAmountText(v);
            else if (i == 2 || i == 5)
                t = storedDateText(v).left(5); // the day and month, "dd.mm"
            else if (i == 10)
                t = storedDateText(v);
            else
                t = v.toString();
            page.cell(cols[i], y, t);
        }
        if (page.full())
            page.breakPage();
    });
    page.finish();
    return page.result();
}

} // namespace chequereport

} // namespace melvork::cheques
