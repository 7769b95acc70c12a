#include "document_reports/docreports.h"

#include "core/genel.h"
#include "data/collation.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printfonts.h"
#include "platform/reportpage.h"

#include <QHash>

namespace melvork {

// ---- Document lists ----------------------------------------------------------------------

const ListKindInfo &listKind(int kind)
{
    static const ListKindInfo kinds[] = {
        {QStringLiteral("Satış Faturaları Raporu"), tables::satis, QString(), QStringLiteral("eno"),
         QStringLiteral(" TARİHLERİ ARASINDAKİ SATIŞ FATURALARI RAPORU")},
        {QStringLiteral("Alış Faturaları Raporu"), tables::alis, QString(), QStringLiteral("tar"),
         QStringLiteral(" TARİHLERİ ARASINDAKİ ALIŞ FATURALARI RAPORU")},
        {QStringLiteral("Faturası Kesilmemiş Satış İrsaliyeleri"), tables::satirs, QStringLiteral("H"),
         QStringLiteral("eno"), QStringLiteral(" TARİHLERİ ARASINDAKİ FATURASI KESİLMEMİŞ SATIŞ İRSALİYELERİ")},
        {QStringLiteral("Faturası Gelmemiş Alış İrsaliyeleri"), tables::alirs, QStringLiteral("H"),
         QStringLiteral("tar"), QStringLiteral(" TARİHLERİ ARASINDAKİ FATURASI GELMEMİŞ ALIŞ İRSALİYELERİ")},
        {QStringLiteral("Satış İade Faturaları Raporu"), tables::satipt, QString(), QString(),
         QStringLiteral(" TARİHLERİ ARASINDAKİ SATIŞ İADE FATURALARI RAPORU")},
        {QStringLiteral("Alış İade Faturaları Raporu"), tables::alipt, QString(), QString(),
         QStringLiteral(" TARİHLERİ ARASINDAKİ ALIŞ İADE FATURALARI RAPORU")},
        {QStringLiteral("Sipariş Listesi"), tables::siparis, QString(), QString(),
         QStringLiteral(" TARİHLERİ ARASINDAKİ SİPARİŞLER RAPORU")},
        {QStringLiteral("Teslim Edilen Siparişler"), tables::siparis, QStringLiteral("E"), QString(),
         QStringLiteral(" TARİHLERİ ARASINDAKİ TESLİM EDİLEN SİPARİŞLER")},
        {QStringLiteral("Teslim Edilmeyen Siparişler"), tables::siparis, QStringLiteral("H"), QString(),
         QStringLiteral(" TARİHLERİ ARASINDAKİ TESLİM EDİLMEYEN SİPARİŞLER")},
    };
    return kinds[kind >= 1 && kind <= 9 ? kind - 1 : 0];
}

const QStringList &documentAmountFields()
{
    static const QStringList f = {QStringLiteral("AIsk"), QStringLiteral("SIsk"), QStringLiteral("top"),
                                  QStringLiteral("kdv"), QStringLiteral("gtop")};
    return f;
}

Query documentListQuery(int kind, const RangeCriteria &range)
{
    const ListKindInfo &k = listKind(kind);
    Cond c = daysFromTo(QStringLiteral("tar"), range.firstDate, range.lastDate);
    if (!k.fkes.isEmpty())
        c = (F("FKes") == k.fkes) && c;
    const Cond codes = codeRange(range, QStringLiteral("ckod"));
    if (!codes.isEmpty())
        c = codes && c;
    Query q(k.table);
    q.where(c);
    if (!k.order.isEmpty())
        q.orderBy(k.order);
    return q;
}

DocumentList listele(Database &company, int kind, const RangeCriteria &range)
{
    DocumentList l;
    l.query = documentListQuery(kind, range);
    if (const auto t = reportTotals(company, l.query, documentAmountFields(), l.error)) {
        l.count = t->count;
        for (size_t i = 0; i < l.totals.size(); ++i)
            l.totals[i] = t->cards[i];
    } else {
        l.ok = false;
    }
    return l;
}

namespace {

const QList<ReportColumn> &documentColumns()
{
    static const QList<ReportColumn> cols = {
        {500, QStringLiteral("Fatura No"), 10, 0},
        {1750, QStringLiteral("Tarih"), 10, 0},
        {2950, QStringLiteral("Cari Kod"), 10, 0},
        {4150, QStringLiteral("    Alt İskonto"), 15, 15},
        {5900, QStringLiteral("  Satır İskonto"), 15, 15},
        {7700, QStringLiteral("         Matrah"), 15, 15},
        {9450, QStringLiteral("            Kdv"), 15, 15},
        {11200, QStringLiteral(" Fatura Toplamı"), 15, 15},
        {12950, QStringLiteral("Vade"), 4, 0},
    };
    return cols;
}

// The header of one page: the period and the title of the list, the account range with the
// page number, the column titles and their rules.
void raporbas(ReportPage &p, int kind, const RangePrintHeader &h, const QList<ReportColumn> &cols)
{
    printRangePageHead(p, {500, 11000, QStringLiteral("İlk Cari:"), QStringLiteral("Son Cari:")}, h,
                       listKind(kind).printTitle, QString::number(p.page()), cols);
}

// The totals block under the page's last line: a rule over each amount, then the running
// totals.
void raportoplam(ReportPage &p, const QList<ReportColumn> &cols, const std::array<CardSum, 5> &totals)
{
    const double y = p.totalsY();
    for (int i = 0; i < 5; ++i) {
        const ReportColumn &c = cols[3 + i];
        p.text(c.x, y, QString(c.width, u'-'));
        p.cell(c, y + 200, formatAmount(totals[size_t(i)]));
    }
}

// The five amount columns as wide as their widest amount, the running totals of the totals
// blocks included, each moving left as it or the column after it needs the room; the number,
// date and account columns move left as far as the first amount column needs, never left of
// the number's place, and where they cannot, the amounts give way to the right. So a total of
// ten digits is printed whole and never runs into the total before it.
QList<ReportColumn> documentListColumns(const ReportPage &page, Database &company, const Query &query)
{
    QList<ReportColumn> cols = documentColumns();
    const QStringList &amounts = documentAmountFields();
    WidestTexts widest(cols.size());
    std::array<CardSum, 5> totals{};
    auto rs = company.openQuery(query);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        for (int i = 0; i < 5; ++i) {
            const Value v = rs->value(amounts[i]);
            totals[size_t(i)].add(v.toDouble());
            widest.take(3 + i, listAmount(v));
            widest.take(3 + i, formatAmount(totals[size_t(i)]));
        }
    cols = page.laidOut(cols, widest.chars());
    return cols;
}

} // namespace

PrintResult raporyaz(PrintSurface &surface, Database &company, int kind, const Query &query,
                     const RangePrintHeader &header)
{
    std::array<CardSum, 5> totals{};
    QList<ReportColumn> cols;
    ReportPage page(
        surface, rangePageLayout(45, PageOrientation::Landscape), [&](ReportPage &p) { raporbas(p, kind, header, cols); },
        [&](ReportPage &p) { raportoplam(p, cols, totals); });
    cols = documentListColumns(page, company, query);

    auto rs = company.openQuery(query);
    const QStringList &amounts = documentAmountFields();
    page.begin();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const double y = page.nextLine();
        page.cell(cols[0], y, rs->text(QStringLiteral("eno")));
        page.cell(cols[1], y, storedDateText(rs->value(QStringLiteral("tar"))));
        page.cell(cols[2], y, rs->text(QStringLiteral("ckod")));
        for (int i = 0; i < 5; ++i) {
            const Value v = rs->value(amounts[i]);
            totals[size_t(i)].add(v.toDouble());
            page.cell(cols[3 + i], y, listAmount(v));
        }
        page.cell(cols[8], y, rs->text(QStringLiteral("vade")));
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

// ---- Monthly VAT report ------------------------------------------------------------------

const QStringList &vatMonths()
{
    static const QStringList m = {
        QStringLiteral("01-OCAK"),   QStringLiteral("02-ŞUBAT"),   QStringLiteral("03-MART"),
        QStringLiteral("04-NİSAN"),  QStringLiteral("05-MAYIS"),   QStringLiteral("06-HAZİRAN"),
        QStringLiteral("07-TEMMUZ"), QStringLiteral("08-AĞUSTOS"), QStringLiteral("09-EYLÜL"),
        QStringLiteral("10-EKİM"),   QStringLiteral("11-KASIM"),   QStringLiteral("12-ARALIK"),
    };
    return m;
}

namespace {

// The number the first two characters of a text give, when they are digits (one digit alone
// when the second character is none or not a digit).
std::optional<int> leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int n = 0;
    int digits = 0;
    for (int i = 0; i < 2 && i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9'; ++i, ++digits)
        n = n * 10 + t.at(i).digitValue();
    if (digits == 0)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<int> monthOfText(const QString &text)
{
    const std::optional<int> n = leadingNumber(text);
    if (!n || *n < 1 || *n > 12)
        return std::nullopt;
    return n;
}

int ayson(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    return first.addMonths(1).addDays(-1).day();
}

QStringList VatReport::texts() const
{
    QStringList out;
    for (const CardSum &v : boxes)
        out << formatAmount(v);
    return out;
}

VatReport kdvhesapla(Database &company, int month, int year)
{
    VatReport r;
    r.first = QDate(year, month, 1);
    r.last = QDate(year, month, ayson(r.first));
    const Cond days = daysFromTo(QStringLiteral("tar"), r.first, r.last);
    // Every invoice column shows the whole VAT and, on a line of its own, the part withheld, so
    // that its base, VAT and withheld VAT make its grand total: a purchase's supplier is paid
    // the VAT after withholding, the buyer deducts the whole and pays the withheld part to the
    // tax office itself; a sale's seller owes its VAT less the part withheld.
    const struct
    {
        TableName table;
        int box, withheldBox;
    } invoices[] = {
        {tables::alis, 0, 20}, {tables::satis, 3, 21}, {tables::satipt, 6, 22}, {tables::alipt, 9, 23}};
    const QString mat = QStringLiteral("mat"), kdvT = QStringLiteral("kdvT");
    const Cond expense = F("tip") == QStringLiteral("FO"), income = F("tip") == QStringLiteral("FT");
    // The invoice rows of a book: expenses on the purchase side, incomes on the sales side.
    const std::vector<Recordset::SumTerm> bookTerms = {
        {mat, {}, false, expense}, {kdvT, {}, false, expense}, {mat, {}, false, income}, {kdvT, {}, false, income}};
    try {
        for (const auto &f : invoices) {
            const std::vector<CardSum> s = company.openQuery(Query(f.table).where(days))
                                               ->totals({QStringLiteral("top"), QStringLiteral("SIsk"),
                                                         QStringLiteral("AIsk"), QStringLiteral("kdv"),
                                                         QStringLiteral("gtop"), QStringLiteral("TevTut")})
                                               .cards;
            r.boxes[size_t(f.box)] = CardSum(s[0]).subtract(s[1]).subtract(s[2]);
            r.boxes[size_t(f.box + 1)] = CardSum(s[3]).add(s[5]);
            r.boxes[size_t(f.box + 2)] = s[4];
            r.boxes[size_t(f.withheldBox)] = s[5];
        }
        for (const TableName book : {tables::kasahar, tables::bankahar}) {
            const std::vector<CardSum> s = company.openQuery(Query(book).where(days))->cardSums(bookTerms);
            r.boxes[12].add(s[0]);
            r.boxes[13].add(s[1]);
            r.boxes[17].add(s[2]);
            r.boxes[18].add(s[3]);
        }
    } catch (const DbError &e) {
        r.ok = false;
        r.error = reportFailure(e.message());
        r.boxes = {};
        return r;
    }
    // The totals add the values as their boxes show them: their thousandths.
    const auto sum = [&](std::initializer_list<int> boxes) {
        CardSum t;
        for (int i : boxes)
            t.add(r.boxes[size_t(i)]);
        return t;
    };
    r.boxes[14] = sum({12, 13});
    r.boxes[19] = sum({17, 18});
    r.boxes[15] = sum({1, 7, 13});
    r.boxes[16] = sum({4, 10, 18});
    r.boxes[26] = sum({20, 22, 24});
    r.boxes[27] = sum({21, 23, 25});
    return r;
}

// ---- Project report ----------------------------------------------------------------------

const QStringList &projectMonths()
{
    static const QStringList m = {
        QStringLiteral("00-Tamamı"),  QStringLiteral("01-Ocak"),    QStringLiteral("02-Şubat"),
        QStringLiteral("03-Mart"),    QStringLiteral("04-Nisan"),   QStringLiteral("05-Mayıs"),
        QStringLiteral("06-Haziran"), QStringLiteral("07-Temmuz"),  QStringLiteral("08-Ağustos"),
        QStringLiteral("09-Eylül"),   QStringLiteral("10-Ekim"),    QStringLiteral("11-Kasım"),
        QStringLiteral("12-Aralık"),
    };
    return m;
}

std::optional<int> projectMonthOfText(const QString &text)
{
    const std::optional<int> n = leadingNumber(text);
    if (!n || *n > 12)
        return std::nullopt;
    return n;
}

QString ProjectEntry::text() const
{
    return code + u'-' + description;
}

std::vector<ProjectEntry> projectEntries(Database &company)
{
    std::vector<ProjectEntry> out;
    auto rs = company.openTable(tables::proje);
    rs->setIndex(QStringLiteral("kod"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out.push_back({rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("ack"))});
    return out;
}

Query projectLineQuery(int lineKind, const ProjectChoice &choice)
{
    Cond c;
    if (choice.month == 0) {
        c = F("tar").isNotNull();
    } else {
        const QDate first(choice.year, choice.month, 1);
        c = daysFromTo(QStringLiteral("tar"), first, QDate(choice.year, choice.month, ayson(first)));
    }
    c = c && (choice.project ? F("PrjK") == *choice.project : F("PrjK").isNotNull());
    return Query(lineKind == 1 ? tables::sathar : tables::alhar).where(c).orderBy("tar");
}

namespace {

// An amount in the report's display form: rounded to two decimals, grouped, "0.00" for zero.
QString display(double v)
{
    return tutarduzen(decimalText(v));
}

// The same of a sum on whole units, to its exact cent.
QString display(const CardSum &v)
{
    const QString s = formatAmount(v, true, 2);
    return s.startsWith(u'.') ? u'0' + s : s;
}

QString upperMonth(int month)
{
    static const char *const names[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    return QString::fromUtf8(names[month - 1]);
}

// The three line discount rates of an invoice line, which its net takes off its amount.
QStringList lineDiscountFields()
{
    return {QStringLiteral("isk1"), QStringLiteral("isk2"), QStringLiteral("isk3")};
}

// The entries by the collation's key of their codes, so a line's code finds its project as
// the database would compare it.
QHash<QByteArray, size_t> entryIndex(const std::vector<ProjectEntry> &entries)
{
    QHash<QByteArray, size_t> index;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!index.contains(trSortKey(entries[i].code)))
            index.insert(trSortKey(entries[i].code), i);
    return index;
}

} // namespace

QStringList ProjectReport::totals() const
{
    return {display(income), display(expense), display(CardSum(income).subtract(expense))};
}

std::vector<std::optional<CardSum>> projetoplam(Database &company, int lineKind, const ProjectChoice &choice,
                                                const std::vector<ProjectEntry> &entries)
{
    std::vector<std::optional<CardSum>> sums(entries.size());
    const QHash<QByteArray, size_t> index = entryIndex(entries);
    // Each line's net, summed per project in the one pass of the grouped aggregate.
    Recordset::SumTerm net{QStringLiteral("tut"), QString()};
    net.with = lineDiscountFields();
    net.value = [](const double *v) { return lineNet(v[0], v[1], v[2], v[3]); };
    net.card = kMoneyTotals; // each net is whole cents: added on whole units
    const auto groups = company.openQuery(projectLineQuery(lineKind, choice))->groupTotals(QStringLiteral("PrjK"), {net});
    for (const Recordset::GroupTotals &g : groups) {
        if (g.key.isNull())
            continue;
        const auto it = index.constFind(trSortKey(g.key.toString()));
        if (it != index.constEnd())
            sums[*it] = sums[*it].value_or(CardSum()).add(g.cards[0]);
    }
    return sums;
}

std::vector<QStringList> aylikdokum(const std::vector<ProjectEntry> &entries,
                                    const std::vector<std::optional<CardSum>> &income,
                                    const std::vector<std::optional<CardSum>> &expense, int month,
                                    const QString &workingYear)
{
    // The sums as they are: the nets the movements of the same month and project show.
    std::vector<QStringList> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!income[i] && !expense[i])
            continue;
        const CardSum in = income[i].value_or(CardSum());
        const CardSum out = expense[i].value_or(CardSum());
        rows.push_back({month == 0 ? workingYear : upperMonth(month), entries[i].text(), entries[i].description,
                        display(in), display(out), display(CardSum(in).subtract(out))});
    }
    return rows;
}

void projehareket(Database &company, int lineKind, const ProjectChoice &choice,
                  const std::vector<ProjectEntry> &entries, ProjectReport &report)
{
    const QHash<QByteArray, size_t> index = entryIndex(entries);
    const QString tar = QStringLiteral("tar"), prjk = QStringLiteral("PrjK"), tut = QStringLiteral("tut");
    const QStringList discounts = lineDiscountFields();
    auto rs = company.openQuery(projectLineQuery(lineKind, choice).select(QStringList{tar, prjk, tut} + discounts));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString code = rs->text(prjk);
        const auto it = code.isEmpty() ? index.constEnd() : index.constFind(trSortKey(code));
        // The line's net after its discounts, as the month table sums it.
        const Value amount = rs->value(tut).isNull()
                                 ? Value()
                                 : Value(lineNet(rs->number(tut), rs->number(discounts[0]), rs->number(discounts[1]),
                                                 rs->number(discounts[2])));
        const QString shown = amount.isNull() ? QString() : display(amount.toDouble());
        QStringList row{storedDateText(rs->value(tar)), code, it == index.constEnd() ? QString() : entries[*it].description};
        if (lineKind == 1) {
            row << shown << QStringLiteral("0.00");
            report.income.add(amount.toDouble());
        } else {
            row << QStringLiteral("0.00") << shown;
            report.expense.add(amount.toDouble());
        }
        row << QString();
        report.rows.push_back(std::move(row));
    }
}

ProjectReport prjgenrap(Database &company, int kind, const ProjectChoice &choice,
                        const std::vector<ProjectEntry> &entries, const QString &workingYear)
{
    ProjectReport r;
    try {
        if (kind == 2) {
            projehareket(company, 1, choice, entries, r);
            projehareket(company, 2, choice, entries, r);
            r.rows.push_back(QStringList(6, QString()));
        } else {
            r.rows = aylikdokum(entries, projetoplam(company, 1, choice, entries),
                                projetoplam(company, 2, choice, entries), choice.month, workingYear);
        }
    } catch (const DbError &e) {
        r = ProjectReport();
        r.ok = false;
        r.error = reportFailure(e.message());
    }
    return r;
}

} // namespace melvork
