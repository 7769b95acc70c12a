#include "account_reports/accountreports.h"

#include "core/genel.h"
#include "data/collation.h"
#include "data/dates.h"
#include "data/snapshot.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printfonts.h"
#include "platform/reportpage.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace melvork {

namespace {

const QString kBrc = QStringLiteral("brc");
const QString kAlc = QStringLiteral("alc");

QString amount(double v)
{
    return formatAmount(v);
}

QString amount(const CardSum &v)
{
    return formatAmount(v);
}

QString amount4(double v)
{
    return formatAmount(v, true, 4);
}

// Dates are whole days: a movement belongs to a day whatever the time of day it carries.
Query movementQuery(const RangeCriteria &range, MovementSort sort, double from, double toExclusive)
{
    Cond c = F("tar") >= from && F("tar") < toExclusive;
    const Cond codes = codeRange(range, QStringLiteral("ckod"));
    if (!codes.isEmpty())
        c = codes && c;
    return Query(tables::carihar).where(c).orderBy(sortField(sort));
}

Sums sumsOf(Database &db, const Query &q)
{
    const Recordset::Totals t = db.openQuery(q)->totals({kBrc, kAlc});
    return Sums{t.cards[0], t.cards[1]};
}

QString textOf(const Value &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString amountCell(const Value &v)
{
    return v.isNull() ? QString() : amount4(v.toDouble());
}

// The head of a page of the movement printouts: the dates and `title` in size 10; the first
// and last account, with the page number at `pageX` (at the right edge of a landscape page), in
// size 9; the column headings and rules.
template <class Header>
void movementPageHead(ReportPage &p, const Header &header, const QString &title, double pageX,
                      const QList<ReportColumn> &cols)
{
    p.setSize(10);
    p.text(300, 250, header.firstDate.trimmed() + QStringLiteral(" - ") + header.lastDate.trimmed() + title);
    p.setSize(9);
    p.text(300, 500, QStringLiteral("İlk Müşteri: ") + header.firstCode.trimmed() + u' ' + header.firstName.trimmed());
    p.text(300, 700, QStringLiteral("Son Müşteri: ") + header.lastCode.trimmed() + u' ' + header.lastName.trimmed());
    p.pageNumber(pageX, 700, QStringLiteral("Sayfa:  ") + QString::number(p.page()));
    p.headings(cols, 950);
    p.rules(cols, 1150);
}

} // namespace

// ---- Shared ------------------------------------------------------------------------------

QString sortField(MovementSort sort)
{
    switch (sort) {
    case MovementSort::DocumentNo: return QStringLiteral("eno");
    case MovementSort::Account: return QStringLiteral("ckod");
    case MovementSort::Description: return QStringLiteral("ack");
    case MovementSort::Date: break;
    }
    return QStringLiteral("tar");
}

Query periodQuery(const RangeCriteria &range, MovementSort sort)
{
    return movementQuery(range, sort, dateSerial(range.firstDate), dateSerial(range.lastDate) + 1);
}

RangeCriteria wholeRangeWhenItHoldsEveryCode(Database &company, RangeCriteria range)
{
    if (range.allCodes)
        return range;
    // The lowest and the highest code, the two ends of the code index (Null first).
    auto rs = company.openQuery(Query(tables::carihar).orderBy("ckod").select({QStringLiteral("ckod")}));
    rs->moveFirst();
    if (!rs->hasCurrent()) {
        range.allCodes = true;
        return range;
    }
    const Value lowest = rs->value("ckod");
    if (lowest.isNull())
        return range; // a movement without a code is in no code range
    rs->moveLast();
    const Value highest = rs->value("ckod");
    if (trCompare(lowest.toString(), range.firstCode) >= 0 && trCompare(highest.toString(), range.lastCode) <= 0)
        range.allCodes = true;
    return range;
}

namespace {

// How many rows a read may look up one by one from an index before reading the table in
// storage order costs less: a few are sought, many are read in storage order.
constexpr qint64 kFewRows = 4096;

Query datedQuery(double from, double toExclusive)
{
    return Query(tables::carihar).where(F("tar") >= from && F("tar") < toExclusive);
}

} // namespace

Sums carriedSums(Database &company, const RangeCriteria &range)
{
    const double from = dateSerial(QDate(1000, 1, 1)), to = dateSerial(range.firstDate);
    Query q = movementQuery(range, MovementSort::Date, from, to);
    // Few movements before the first date (a report from the first year on): sought on the
    // date index, each code tested on its row. Many (a report of a late year): read in storage
    // order, or through the index of a code range, never looked up row by row by date.
    if (company.openQuery(datedQuery(from, to))->countUpTo(kFewRows) < kFewRows)
        q.unindexed(QStringLiteral("ckod"));
    else
        q.unindexed(QStringLiteral("tar"));
    return sumsOf(company, q);
}

Recordset::Totals periodTotals(Database &company, const RangeCriteria &range, MovementSort sort)
{
    Query q = periodQuery(range, sort);
    // A period over every code that holds nearly every movement (a report over the whole file)
    // is read in storage order; the date index would look each row up.
    if (range.allCodes) {
        const double from = dateSerial(range.firstDate), to = dateSerial(range.lastDate) + 1;
        const qint64 before = company.openQuery(datedQuery(dateSerial(QDate(1000, 1, 1)), from))->countUpTo(kFewRows);
        const qint64 after = before < kFewRows
                                 ? company.openQuery(Query(tables::carihar).where(F("tar") >= to))->countUpTo(kFewRows)
                                 : kFewRows;
        if (before + after < kFewRows)
            q.unindexed(QStringLiteral("tar"));
    }
    return company.openQuery(q)->totals({kBrc, kAlc});
}

QString balanceText(const Sums &sums)
{
    const CardSum balance = sums.balance();
    if (balance.isNumber() && balance.sign() == 0)
        return QStringLiteral("0.00");
    return amount(balance.absolute());
}

// ---- Movement report ---------------------------------------------------------------------

MovementReport hareketlistele(Database &company, const RangeCriteria &range, MovementSort sort)
{
    MovementReport r;
    r.period = periodQuery(range, sort);
    try {
        const RangeCriteria read = wholeRangeWhenItHoldsEveryCode(company, range);
        r.period = periodQuery(read, sort);
        r.carried = carriedSums(company, read);
        const Recordset::Totals t = periodTotals(company, read, sort);
        r.periodRows = t.count;
        r.periodSums = Sums{t.cards[0], t.cards[1]};
    } catch (const DbError &e) {
        r.ok = false;
        r.error = reportFailure(e.message());
    }
    return r;
}

namespace {

// The amount a movement line prints: nothing for a field without a value.
QString lineAmount(const Value &v)
{
    return v.isNull() ? QString() : amount(v.toDouble());
}

// The key a printout that breaks on its sort key compares row by row.
QString movementKey(MovementSort sort, const Value &k)
{
    return sort == MovementSort::Date ? storedDateText(k) : textOf(k).trimmed();
}

// What the movement printout lays its columns out for: the widest texts of the three amount
// columns (every row's debit, credit and balance, and the sums and balances of every totals
// block the rows can bring: the running sums after each row), and the descriptions, so that the
// columns are laid out once, wide enough for all.
WidestTexts widestMovementTexts(Database &company, const Query &period, MovementSort sort, bool pageBreak)
{
    WidestTexts widest(8);
    Sums sums;
    KeyChange keys;
    auto rs = company.openQuery(period);
    const int fb = rs->fieldIndex(kBrc), fa = rs->fieldIndex(kAlc), fk = rs->fieldIndex(QStringLiteral("bak")),
              fs = rs->fieldIndex(sortField(sort)), fd = rs->fieldIndex(QStringLiteral("ack"));
    rs->forEachRow([&](const std::vector<Value> &v) {
        if (pageBreak && keys.changes(movementKey(sort, v[size_t(fs)])))
            sums = Sums();
        const Value &brc = v[size_t(fb)], &alc = v[size_t(fa)];
        sums.add(brc.toDouble(), alc.toDouble());
        // The balance of the block stands under the larger side.
        const CardSum left = sums.balance();
        const QString owed = amount(left.absolute());
        widest.take(5, lineAmount(brc));
        widest.take(5, amount(sums.debit));
        widest.take(6, lineAmount(alc));
        widest.take(6, amount(sums.credit));
        widest.take(left.sign() > 0 ? 5 : 6, owed);
        widest.take(7, lineAmount(v[size_t(fk)]));
        widest.takeText(4, textOf(v[size_t(fd)]));
    });
    return widest;
}

} // namespace

PrintResult hareketyaz(PrintSurface &surface, Database &company, const Query &period, MovementSort sort,
                       bool pageBreak, const RangePrintHeader &header)
{
    Sums sums;
    ReportPageLayout layout;
    layout.firstLineY = 1350;
    layout.linesPerPage = 65;
    layout.footLines = 3; // the rules, the totals and the balances
    layout.documentPerPage = true;
    const QList<ReportColumn> design = {
        {300, QStringLiteral("Tarih"), 10, 0},         {1520, QStringLiteral("Evrak No"), 10, 0},
        {2720, QStringLiteral("İşlem"), 5, 0},         {3400, QStringLiteral("Cari Kod"), 10, 0},
        {4600, QStringLiteral("Açıklama"), 25, 0, ColumnText::Kept},
        {7450, QStringLiteral("      Borç"), 10, 10},
        {8625, QStringLiteral("    Alacak"), 10, 10},  {9800, QStringLiteral("    Bakiye"), 10, 10},
    };
    double labelX = 6700; // "TOPLAM" and "BAKİYE", before the debit column
    // The amount columns are as wide as their widest amount, a minus sign included: a column
    // keeps its place while its amounts fit its ten characters, and moves left when the column
    // after it needs the room, so an amount never runs into the column before it. The
    // description asks for the room of its longest text (a collection's note number and due date
    // after its 25 characters): the amount columns move right where the line has room, and it
    // ends a blank before them. It keeps what the run's descriptions print of the room it has
    // beside amounts that fit their fields: amounts so wide that they would leave it less turn
    // the page landscape (45 lines a page), where the amount columns and the totals labels move
    // right with the page's right edge and the description has room for its whole field. So a
    // description prints the same beside wide amounts as beside everyday ones, never shorter, and
    // a first word with digits too long for the portrait line prints whole on the landscape page.
    const int field = companyTable(tables::carihar)->field(QStringLiteral("ack"))->size;
    const WidestTexts widest = widestMovementTexts(company, period, sort, pageBreak);
    QList<int> turnedRules(design.size(), 0);
    turnedRules[4] = field;
    const auto printed = [&](qsizetype column, int room) { return widest.printedOf(column, room); };
    const LaidOutReport laid = ReportPage::laidOutOnItsPage(layout, design, widest.chars(), 0, {printed, turnedRules});
    const QList<ReportColumn> &cols = laid.cols;
    labelX += laid.moved;
    const double blank = printTextWidth(layout.fontName, layout.fontSize, QStringLiteral(" "));
    const double gap = design[6].x - (design[5].x + design[5].width * blank); // between two amount fields
    ReportPage page(
        surface, laid.layout,
        [&](ReportPage &p) {
            movementPageHead(p, header, QStringLiteral(" TARİHLERİ ARASINDA HAREKET RAPORU"), 9500, cols);
        },
        [&](ReportPage &p) {
            const double y = p.totalsY();
            p.rules(cols, y);
            const double x = std::min(labelX, cols[5].x - gap - p.surface().textWidth(QStringLiteral("TOPLAM")));
            p.text(x, y + 200, QStringLiteral("TOPLAM"));
            p.cell(cols[5], y + 200, amount(sums.debit));
            p.cell(cols[6], y + 200, amount(sums.credit));
            // The side without a balance shows ".00".
            const CardSum balance = sums.balance();
            p.text(x, y + 400, QStringLiteral("BAKİYE"));
            p.cell(cols[5], y + 400, amount(balance.sign() > 0 ? balance : CardSum()));
            p.cell(cols[6], y + 400, amount(balance.sign() < 0 ? balance.absolute() : CardSum()));
        });

    auto rs = company.openQuery(period);
    const QString keyField = sortField(sort);
    KeyChange keys;
    page.begin();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (pageBreak && keys.changes(movementKey(sort, rs->value(keyField)))) {
            page.breakPage();
            sums = Sums();
        }
        const double y = page.nextLine();
        const Value brc = rs->value(kBrc), alc = rs->value(kAlc), bak = rs->value(QStringLiteral("bak"));
        sums.add(brc.toDouble(), alc.toDouble());
        const Value tar = rs->value(QStringLiteral("tar"));
        page.cell(cols[0], y, tar.isNull() ? QString() : dateText(dateFromSerial(tar.toDouble())));
        page.cell(cols[1], y, rs->text(QStringLiteral("eno")));
        page.cell(cols[2], y, rs->text(QStringLiteral("tip")));
        page.cell(cols[3], y, rs->text(QStringLiteral("ckod")));
        page.cell(cols[4], y, rs->text(QStringLiteral("ack")));
        page.cell(cols[5], y, lineAmount(brc));
        page.cell(cols[6], y, lineAmount(alc));
        page.cell(cols[7], y, lineAmount(bak));
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

// ---- Status report -----------------------------------------------------------------------

std::vector<GroupEntry> statusGroups(Database &company)
{
    std::vector<GroupEntry> out{{QStringLiteral("Grup Yok"), QStringLiteral("gr1")}};
    const struct { TableName table; const char *field; } groups[] = {{tables::cgrp1, "gr1"}, {tables::cgrp2, "gr2"}};
    for (const auto &t : groups) {
        try {
            auto rs = company.openTable(t.table);
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                out.push_back({rs->text(QStringLiteral("kod")), QString::fromLatin1(t.field)});
        } catch (const DbError &) {
            // A group table that cannot be read adds no codes.
        }
    }
    return out;
}

QString statusKindCode(int formMode)
{
    switch (formMode) {
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("1");
    case 3: return QStringLiteral("3");
    default: return QStringLiteral("4");
    }
}

QString statusCaption(int formMode)
{
    switch (formMode) {
    case 1: return QStringLiteral("Müşteriler C/H Genel Durum Raporu");
    case 2: return QStringLiteral("Satıcılar C/H Genel Durum Raporu");
    case 3: return QStringLiteral("Bankalar C/H Genel Durum Raporu");
    default: return QStringLiteral("Diğer Müşteriler C/H Genel Durum Raporu");
    }
}

Query statusQuery(const StatusCriteria &c)
{
    Cond cond = F("drm") == statusKindCode(c.formMode);
    if (c.formMode == 3)
        return Query(tables::cari).where(cond); // the banks in stored order, whatever the criteria
    if (c.byGroup)
        cond = cond && (F(c.group.cardField) == c.group.code);
    else
        cond = cond && balanceStateCond(BalanceState(int(c.option)), kMoneyDecimals);
    return Query(tables::cari).where(cond).orderBy("kod");
}

StatusReport genellistele(Database &company, const StatusCriteria &c)
{
    StatusReport r;
    r.query = statusQuery(c);
    if (const auto t = reportTotals(company, r.query, {kBrc, kAlc, QStringLiteral("bak")}, r.error)) {
        r.debit = t->cards[0];
        r.credit = t->cards[1];
        r.balance = t->cards[2];
    } else {
        r.ok = false;
    }
    return r;
}

namespace {

// The total of a status printout's column as its totals line prints it: the sum rounded to two
// decimals, its shortest text with thousands commas; a sum of nothing as the account lines print
// a zero ("0.00"), not as a bare "0" among figures with decimals.
QString statusTotal(const CardSum &v)
{
    const QString text = groupedDecimalText(v, 2);
    return text == QLatin1String("0") ? sayibicim(0.0) : text;
}

} // namespace

PrintResult genelyaz(PrintSurface &surface, Database &company, const Query &query, int formMode,
                     BalanceOption option, const QDate &today)
{
    // The code has the room of its 10 characters and the name stands a blank after it.
    QList<ReportColumn> cols = {
        {500, QStringLiteral("Kodu "), 10, 0},
        {1700, QStringLiteral("Adı"), 25, 0, ColumnText::Kept},
        {4000, QStringLiteral("    Toplam Borç"), 15, 15},
        {5750, QStringLiteral("  Toplam Alacak"), 15, 15},
        {7500, QStringLiteral("    Borç Bakiye"), 15, 15},
        {9250, QStringLiteral("  Alacak Bakiye"), 15, 15},
    };
    static const char *const titles[] = {"MÜŞTERİLER C/H GENEL DURUM RAPORU", "SATICILAR C/H GENEL DURUM RAPORU",
                                         "BANKALAR GENEL DURUM RAPORU", "DİĞER MÜŞTERİLER C/H GENEL DURUM RAPORU"};
    static const char *const options[] = {"TAMAMI", "BORÇ BAKİYESİ VERENLER", "ALACAK BAKİESİ VERENLER",
                                          "KAPALI HESAPLAR", "HİÇ ÇALIŞMAMIŞ OLANLAR"};
    ReportPageLayout layout;
    layout.firstLineY = 1300;
    layout.linesPerPage = 60;
    layout.documentPerPage = true;

    // The amount columns are as wide as their widest amount, the running totals included: a
    // column keeps its place while its amounts fit its 15 characters and moves left when it or
    // the column after it needs the room. The name, and its rule, end a blank before the debit
    // column; amounts so wide that they would leave it less than where they fit turn the page
    // landscape, the amount columns keeping their places from the page's right edge and the name
    // the room up to them, as much as its longest name needs: there it prints whole.
    {
        WidestTexts widest(cols.size());
        CardSum d, c, db, cb;
        auto rs = company.openQuery(query);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const double brc = rs->number(kBrc), alc = rs->number(kAlc);
            const double balance = cardBalance(brc, alc, kMoneyDecimals);
            d.add(brc);
            c.add(alc);
            (balance > 0 ? db : cb).add(std::abs(balance));
            widest.take(0, rs->text(QStringLiteral("kod")));
            widest.takeText(1, rs->text(QStringLiteral("adi")));
            widest.take(2, sayibicim(brc));
            widest.take(3, sayibicim(alc));
            if (balance != 0)
                widest.take(balance > 0 ? 4 : 5, sayibicim(std::abs(balance)));
            for (const auto &[column, total] : {std::pair{2, d}, {3, c}, {4, db}, {5, cb}})
                widest.take(column, statusTotal(total));
        }
        const LaidOutReport laid = ReportPage::laidOutOnItsPage(layout, cols, widest.chars());
        layout = laid.layout;
        cols = laid.cols;
    }

    CardSum debit, credit, debitBalance, creditBalance;
    ReportPage page(
        surface, layout,
        [&](ReportPage &p) {
            p.setSize(10);
            p.text(500, 250, QString::fromUtf8(titles[qBound(1, formMode, 4) - 1]));
            p.text(500, 450, QString::fromUtf8(options[int(option)]));
            p.setSize(9);
            p.text(500, 650, QStringLiteral("Rapor Tarihi: ") + dateText(today));
            p.pageNumber(9250, 650, QStringLiteral("Sayfa : ") + QString::number(p.page()));
            p.headings(cols, 900);
            p.rules(cols, 1100);
        },
        [&](ReportPage &p) {
            const double y = p.totalsY();
            p.rules(cols, y);
            p.cell(cols[2], y + 200, statusTotal(debit));
            p.cell(cols[3], y + 200, statusTotal(credit));
            p.cell(cols[4], y + 200, statusTotal(debitBalance));
            p.cell(cols[5], y + 200, statusTotal(creditBalance));
        });

    auto rs = company.openQuery(query);
    page.begin();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const double y = page.nextLine();
        const double brc = rs->number(kBrc), alc = rs->number(kAlc);
        // The balance on the decimals money is kept to: totals equal as decimals leave both balance
        // columns blank.
        const double balance = cardBalance(brc, alc, kMoneyDecimals);
        debit.add(brc);
        credit.add(alc);
        page.cell(cols[0], y, rs->text(QStringLiteral("kod")));
        page.cell(cols[1], y, rs->text(QStringLiteral("adi")));
        page.cell(cols[2], y, sayibicim(brc));
        page.cell(cols[3], y, sayibicim(alc));
        if (balance > 0) {
            debitBalance.add(balance);
            page.cell(cols[4], y, sayibicim(balance));
        } else if (balance < 0) {
            creditBalance.subtract(balance);
            page.cell(cols[5], y, sayibicim(-balance));
        }
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

// ---- Detailed movement report ------------------------------------------------------------

namespace {

struct InvoiceKind
{
    const char *type;
    const char *prefix; // what the movement's `eno` begins with
    TableName header;
    TableName lines;
};

constexpr InvoiceKind kInvoiceKinds[] = {
    {"SF", "S", tables::satis, tables::sathar},
    {"AF", "A", tables::alis, tables::alhar},
    {"SI", "SI", tables::satipt, tables::satipthar},
    {"AI", "AI", tables::alipt, tables::alipthar},
};

QStringList nineCells()
{
    return QStringList(9); // nine empty texts in one allocation
}

} // namespace

std::vector<QStringList> DetailReport::totalsRows() const
{
    if (!ok)
        return {};
    std::vector<QStringList> out(4, nineCells());
    const struct { const char *label; Sums sums; } lines[] = {
        {"Devreden Toplam", carried},
        {"Dönemsel Toplam", periodSums},
        {"Genel Toplam", carried.plus(periodSums)},
    };
    for (int i = 0; i < 3; ++i) {
        out[size_t(i + 1)][5] = QString::fromUtf8(lines[i].label);
        out[size_t(i + 1)][6] = formatAmount(lines[i].sums.debit, true, 4);
        out[size_t(i + 1)][7] = formatAmount(lines[i].sums.credit, true, 4);
    }
    return out;
}

DetailReport detaylistele(Database &company, const DetailCriteria &c)
{
    DetailReport r;
    r.criteria = c;
    try {
        // Both sums read one state of the file.
        const ReadTransaction snapshot(company);
        r.criteria.range = wholeRangeWhenItHoldsEveryCode(company, c.range);
        r.carried = carriedSums(company, r.criteria.range);
        const Recordset::Totals t = periodTotals(company, r.criteria.range, c.sort);
        r.movements = t.count;
        r.periodSums = Sums{t.cards[0], t.cards[1]};
    } catch (const DbError &e) {
        r.ok = false;
        r.error = reportFailure(e.message());
        r.movements = 0;
    }
    return r;
}

// The rows of one table by the key of one index, each key read once by one statement, with
// the fields named (and the key) or, without names, every field.
class DetailReader::Finder
{
public:
    Finder(Database &db, const QString &table, const QString &index, const QStringList &fields = {})
        : rs_(db.openQuery(Query(table).select(fields).orderBy(index)))
    {
    }
    int field(const QString &name) const { return rs_->fieldIndex(name); }
    std::vector<std::vector<Value>> rows(const QString &key) { return key.isEmpty() ? std::vector<std::vector<Value>>() : rs_->matches(key); }
    // The text of `field` of the first row of `key`; nothing when there is none.
    std::optional<QString> text(const QString &key, const QString &fieldName)
    {
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd())
            return *it;
        std::optional<QString> v;
        const auto found = rows(key);
        if (!found.empty())
            v = found.front()[size_t(field(fieldName))].toString();
        cache_.insert(key, v);
        return v;
    }

private:
    std::shared_ptr<Recordset> rs_;
    QHash<QString, std::optional<QString>> cache_;
};

// The rows of one invoice file for many numbers, read at once (`matchesOfAny`), by the exact
// number each row carries; `fields` are read, with `eno`.
class DetailReader::InvoiceRows
{
public:
    InvoiceRows(Database &db, const QString &table, const QStringList &fields)
        : rs_(db.openQuery(Query(table).select(fields).orderBy("eno")))
    {
    }
    int field(const QString &name) const { return rs_->fieldIndex(name); }
    // Replaces the rows held by those of `numbers`.
    void load(const QSet<QString> &numbers)
    {
        rows_.clear();
        if (numbers.isEmpty())
            return;
        std::vector<Value> keys;
        keys.reserve(size_t(numbers.size()));
        for (const QString &n : numbers)
            keys.emplace_back(n);
        const size_t fEno = size_t(field(QStringLiteral("eno")));
        for (std::vector<Value> &row : rs_->matchesOfAny(keys)) {
            const QString eno = row[fEno].toString();
            rows_[eno].push_back(std::move(row));
        }
    }
    // The rows whose number is exactly `number`, in stored order.
    const std::vector<std::vector<Value>> *exactly(const QString &number) const
    {
        const auto it = rows_.constFind(number);
        return it == rows_.constEnd() ? nullptr : &*it;
    }
    // The rows of `number` through the collation (a number stored in other letter case), one
    // statement.
    std::vector<std::vector<Value>> alike(const QString &number) { return rs_->matches(number); }

private:
    std::shared_ptr<Recordset> rs_;
    QHash<QString, std::vector<std::vector<Value>>> rows_;
};

// A period movement as the detailed report reads it, with the invoice kind its `eno` and `tip`
// name (-1: none) and the invoice number behind it.
struct DetailReader::Movement
{
    qint64 rowid = 0;
    Value tar, brc, alc;
    QString eno, ack, ckod;
    int kind = -1;
    QString key;
};

struct DetailReader::Files
{
    std::unique_ptr<InvoiceRows> headers[4], lines[4];
    std::unique_ptr<Finder> accounts, stock;
};

DetailReader::DetailReader(Database &company, const DetailCriteria &c, bool cells)
    : db_(company), criteria_(c), cells_(cells), files_(std::make_unique<Files>())
{
    const QStringList fields = cells ? QStringList{QStringLiteral("tar"), QStringLiteral("eno"), QStringLiteral("ack"),
                                                   QStringLiteral("ckod"), QStringLiteral("tip"), kBrc, kAlc}
                                     : QStringList{QStringLiteral("eno"), QStringLiteral("tip")};
    movements_ = company.openQuery(periodQuery(c.range, c.sort).select(fields));
    if (cells) {
        files_->accounts = std::make_unique<Finder>(company, tables::cari, QStringLiteral("kod"),
                                                    QStringList{QStringLiteral("adi")});
        files_->stock = std::make_unique<Finder>(company, tables::stok, QStringLiteral("kod"),
                                                 QStringList{QStringLiteral("adi")});
    }
}

DetailReader::~DetailReader() = default;

void DetailReader::start(qint64 rowid)
{
    batch_.clear();
    at_ = 0;
    rowid_ = -1;
    stream_ = movements_->stream(rowid);
}

// The numbers of the invoices each kind's movements of a batch name, and the kinds seen.
struct DetailReader::Batch
{
    QSet<QString> numbers[4];
    bool kindSeen[4] = {};
};

bool DetailReader::fill()
{
    batch_.clear();
    at_ = 0;
    if (!stream_)
        return false;
    Batch batch;
    readMovements(batch);
    if (batch_.empty()) {
        stream_.reset();
        return false;
    }
    readInvoices(batch);
    return true;
}

void DetailReader::readMovements(Batch &batch)
{
    constexpr size_t kMovementsAtOnce = 100;
    const Recordset &rs = *movements_;
    const size_t fTar = size_t(rs.fieldIndex("tar")), fEno = size_t(rs.fieldIndex("eno")),
                 fAck = size_t(rs.fieldIndex("ack")), fCkod = size_t(rs.fieldIndex("ckod")),
                 fTip = size_t(rs.fieldIndex("tip")), fBrc = size_t(rs.fieldIndex("brc")),
                 fAlc = size_t(rs.fieldIndex("alc"));
    while (batch_.size() < kMovementsAtOnce && stream_->next()) {
        const std::vector<Value> &v = stream_->values();
        Movement m;
        m.rowid = stream_->rowid();
        m.eno = v[fEno].toString();
        if (cells_) {
            m.tar = v[fTar];
            m.brc = v[fBrc];
            m.alc = v[fAlc];
            m.ack = v[fAck].toString();
            m.ckod = v[fCkod].toString();
        }
        const QString tip = v[fTip].toString();
        // Invoice details only for a movement whose number carries its kind's invoice prefix: a
        // hand-entered movement of an invoice type has no invoice behind it.
        for (int k = 0; k < 4; ++k)
            if (tip == QLatin1String(kInvoiceKinds[k].type) && m.eno.startsWith(QLatin1String(kInvoiceKinds[k].prefix)))
                m.kind = k;
        if (m.kind >= 0) {
            batch.kindSeen[m.kind] = true;
            m.key = m.eno.mid(int(qstrlen(kInvoiceKinds[m.kind].prefix)));
            if (!m.key.isEmpty())
                batch.numbers[m.kind].insert(m.key);
        }
        batch_.push_back(std::move(m));
    }
}

void DetailReader::readInvoices(const Batch &batch)
{
    // The headers and, when asked, the lines of the batch's invoices, one statement a file for
    // each hundred numbers; counting rows needs only the lines' numbers.
    for (int k = 0; k < 4; ++k) {
        if (!batch.kindSeen[k])
            continue;
        const QString header = kInvoiceKinds[k].header;
        const QString lines = kInvoiceKinds[k].lines;
        if (cells_) {
            if (!files_->headers[k])
                files_->headers[k] = std::make_unique<InvoiceRows>(db_, header, QStringList{QStringLiteral("vade"), QStringLiteral("Ack")});
            files_->headers[k]->load(batch.numbers[k]);
        }
        if (!criteria_.invoiceDetails)
            continue;
        if (!files_->lines[k])
            files_->lines[k] = std::make_unique<InvoiceRows>(
                db_, lines,
                cells_ ? QStringList{QStringLiteral("Stkod"), QStringLiteral("adet"), QStringLiteral("fiy"), QStringLiteral("tut"),
                                     QStringLiteral("isk1"), QStringLiteral("isk2"), QStringLiteral("isk3")}
                       : QStringList{QStringLiteral("eno")});
        files_->lines[k]->load(batch.numbers[k]);
    }
}

int DetailReader::next(std::vector<DetailRow> *out)
{
    if (at_ >= batch_.size() && !fill())
        return 0;
    const Movement &m = batch_[at_++];
    rowid_ = m.rowid;
    const bool details = criteria_.invoiceDetails && m.kind >= 0;
    const std::vector<std::vector<Value>> *own =
        details && !m.key.isEmpty() ? files_->lines[m.kind]->exactly(m.key) : nullptr;
    const int rows = details ? 3 + (own ? int(own->size()) : 0) : 1;
    if (!cells_ || !out)
        return rows;
    out->push_back(movementRow(m));
    if (details) {
        out->back().invoiceLines = own ? int(own->size()) : 0;
        addInvoiceLines(m, own, *out);
    }
    return rows;
}

DetailRow DetailReader::movementRow(const Movement &m)
{
    DetailRow row;
    row.kind = DetailRow::Kind::Movement;
    row.cells = nineCells();
    row.cells[0] = m.tar.isNull() ? QStringLiteral(" ") : dateText(dateFromSerial(m.tar.toDouble()));
    row.cells[1] = m.eno;
    row.cells[3] = m.ack;
    row.cells[4] = m.ckod;
    row.cells[5] = files_->accounts->text(m.ckod, QStringLiteral("adi")).value_or(QString());
    row.cells[6] = amountCell(m.brc);
    row.cells[7] = amountCell(m.alc);
    row.debit = m.brc.toDouble();
    row.credit = m.alc.toDouble();
    if (m.kind >= 0) {
        // The header of the number, or one stored in other letter case (its `eno` is unique).
        InvoiceRows &hf = *files_->headers[m.kind];
        std::vector<std::vector<Value>> other;
        const std::vector<std::vector<Value>> *found = m.key.isEmpty() ? nullptr : hf.exactly(m.key);
        if (!found && !m.key.isEmpty()) {
            other = hf.alike(m.key);
            found = &other;
        }
        if (found && !found->empty()) {
            row.cells[2] = textOf(found->front()[size_t(hf.field(QStringLiteral("vade")))]);
            if (criteria_.invoiceNote)
                row.cells[8] = textOf(found->front()[size_t(hf.field(QStringLiteral("Ack")))]);
        }
    }
    return row;
}

void DetailReader::addInvoiceLines(const Movement &m, const std::vector<std::vector<Value>> *own,
                                   std::vector<DetailRow> &out)
{
    DetailRow heading;
    heading.kind = DetailRow::Kind::LineHeading;
    heading.cells = nineCells();
    const char *heads[] = {"Stok Kodu", "Stok Adı", "Miktar", "Birim Fiyat", "Net Fiyat", "Tutar"};
    for (int i = 0; i < 6; ++i)
        heading.cells[i + 1] = QString::fromUtf8(heads[i]);
    out.push_back(std::move(heading));
    // The lines of exactly this number, in the order they were written.
    const InvoiceRows &lf = *files_->lines[m.kind];
    const size_t fStkod = size_t(lf.field(QStringLiteral("Stkod"))), fAdet = size_t(lf.field(QStringLiteral("adet"))),
                 fFiy = size_t(lf.field(QStringLiteral("fiy"))), fTut = size_t(lf.field(QStringLiteral("tut"))),
                 fIsk1 = size_t(lf.field(QStringLiteral("isk1"))), fIsk2 = size_t(lf.field(QStringLiteral("isk2"))),
                 fIsk3 = size_t(lf.field(QStringLiteral("isk3")));
    if (own)
        for (const std::vector<Value> &lr : *own) {
            DetailRow line;
            line.kind = DetailRow::Kind::Line;
            line.cells = nineCells();
            const QString stkod = textOf(lr[fStkod]);
            line.cells[1] = stkod;
            line.cells[2] = files_->stock->text(stkod, QStringLiteral("adi")).value_or(QString());
            const Value &adet = lr[fAdet];
            line.cells[3] = adet.isNull() ? QString() : decimalText(adet.toDouble());
            line.cells[4] = amountCell(lr[fFiy]);
            const Value &tut = lr[fTut], &d1 = lr[fIsk1], &d2 = lr[fIsk2], &d3 = lr[fIsk3];
            if (!tut.isNull() && !d1.isNull() && !d2.isNull() && !d3.isNull()) {
                // The line's net as its document nets it (lineNet), so the report shows what
                // was billed.
                const double net = lineNet(tut.toDouble(), d1.toDouble(), d2.toDouble(), d3.toDouble());
                line.cells[6] = amount4(net);
                if (!adet.isNull() && adet.toDouble() != 0)
                    line.cells[5] = amount4(net / adet.toDouble());
            }
            out.push_back(std::move(line));
        }
    DetailRow closing;
    closing.cells = nineCells();
    out.push_back(std::move(closing));
}

void forEachDetailRow(Database &company, const DetailReport &report, const std::function<void(const DetailRow &)> &row)
{
    if (!report.ok || report.movements == 0)
        return;
    DetailReader reader(company, report.criteria);
    reader.start();
    std::vector<DetailRow> rows;
    for (;;) {
        rows.clear();
        if (reader.next(&rows) == 0)
            break;
        for (const DetailRow &r : rows)
            row(r);
    }
}

PrintResult detayyaz(PrintSurface &surface, Database *company, const DetailReport &report,
                     const DetailPrintHeader &header)
{
    QList<ReportColumn> cols = {
        {300, QStringLiteral("Tarih"), 10, 0},
        {1520, QStringLiteral("Evrak No"), 10, 0},
        {2720, QStringLiteral("Vade"), 4, 0},
        {3300, QStringLiteral("Açıklama"), 25, 0, ColumnText::Kept},
        {6150, QStringLiteral("Cari Kod"), 10, 0},
        {7350, QStringLiteral("Cari Adı"), 30, 0, ColumnText::Cut},
        {10700, QStringLiteral("      Borç"), 10, 10},
        {11875, QStringLiteral("    Alacak"), 10, 10},
        {13050, QStringLiteral("Fatura Açıklaması"), 30, 0, ColumnText::ToEdge},
    };
    constexpr int kStockNameChars = 25;
    QList<ReportColumn> lineCols = {
        {1520, QStringLiteral("Stok Kodu"), 10, 0},     {2720, QStringLiteral("Stok Adı"), kStockNameChars, 0, ColumnText::Kept},
        {5570, QStringLiteral("    Miktar"), 10, 10},   {6745, QStringLiteral("     Fiyat"), 10, 10},
        {7920, QStringLiteral(" Net Fiyat"), 10, 10},   {9095, QStringLiteral("     Tutar"), 10, 10},
    };
    Sums sums;
    ReportPageLayout layout;
    layout.setup.orientation = PageOrientation::Landscape;
    layout.firstLineY = 1350;
    layout.linesPerPage = 46; // a page breaks once it holds more than 45 lines
    // The rules and the three totals lines, and the dashes a line heading may still print on
    // the page's last line.
    layout.footLines = 5;
    layout.documentPerPage = false;
    const char *const totalLabels[] = {" Devreden Toplam:", " Dönemsel Toplam:", "    Genel Toplam:"};
    double labelX = 8750;
    ReportPage page(
        surface, layout,
        [&](ReportPage &p) {
            movementPageHead(p, header, QStringLiteral(" Tarihleri Arasındaki Hareket Raporu"), 13500, cols);
        },
        [&](ReportPage &p) {
            const double y = p.totalsY();
            p.rules(cols, y);
            const Sums lines[] = {report.carried, sums, report.carried.plus(sums)};
            for (int i = 0; i < 3; ++i) {
                const double ly = y + 200 * (i + 1);
                p.text(labelX, ly, QString::fromUtf8(totalLabels[i]));
                p.cell(cols[6], ly, amount(lines[i].debit));
                p.cell(cols[7], ly, amount(lines[i].credit));
            }
        });

    // The amount columns of the movements and of the invoice lines are as wide as their widest
    // amount, the totals of every page included: a column keeps its place while its amounts fit
    // its ten characters and reaches left when it or the column after it needs the room. The
    // account name keeps its 30 characters and the description its 25, more where its longest
    // text needs them and the line has the room (a collection's note number and due date after
    // its 25), the invoice note giving its room first: where wider amounts
    // would leave the name less, the amount columns move right into the invoice note's room,
    // the note (its heading, rule and texts) moving with them and keeping what is left to the
    // page's edge; the totals' labels stand before the amounts as they move. The stock code of
    // an invoice line prints whole, its name a blank after it. The stock name keeps its 25
    // characters (a word with a digit at their end whole, keptText): the line's figures move
    // right for it, the landscape line having the room. Each name and description prints whole
    // where its room up to the next text of its line holds it, else its words that end there.
    {
        WidestTexts widest(cols.size()), lineWidest(lineCols.size());
        Sums run;
        const auto takeTotals = [&] {
            for (const Sums &t : {report.carried, run, report.carried.plus(run)}) {
                widest.take(6, amount(t.debit));
                widest.take(7, amount(t.credit));
            }
        };
        takeTotals();
        if (company)
            forEachDetailRow(*company, report, [&](const DetailRow &row) {
                if (row.kind == DetailRow::Kind::Movement) {
                    run.add(row.debit, row.credit);
                    widest.take(6, amount(row.debit));
                    widest.take(7, amount(row.credit));
                    widest.takeText(3, row.cells.value(3));
                    takeTotals();
                } else if (row.kind == DetailRow::Kind::Line) {
                    for (int i = 1; i <= 6; ++i)
                        lineWidest.take(i - 1, i == 2 ? keptText(row.cells[i], kStockNameChars) : row.cells[i]);
                }
            });
        const double debitX = cols[6].x;
        cols = page.laidOut(cols, widest.chars());
        labelX += cols[6].x - debitX;
        lineCols = page.laidOut(lineCols, lineWidest.chars());
    }
    page.begin();
    // The rows read again one by one, as the report reads them for the screen. A page that
    // begins inside an invoice's lines (its line headings or a line first) begins with the
    // invoice's date, number and account again, marked as going on, and the line headings.
    if (company) {
        QStringList invoice; // the cells of the last movement printed
        bool pageBegun = false;
        forEachDetailRow(*company, report, [&](const DetailRow &row) {
            if (pageBegun && (row.kind == DetailRow::Kind::Line || row.kind == DetailRow::Kind::LineHeading)) {
                const double y = page.nextLine();
                for (int i : {0, 1, 4, 5})
                    page.cell(cols[i], y, invoice.value(i));
                page.cell(cols[3], y, QStringLiteral("(Devamı)"));
                if (row.kind == DetailRow::Kind::Line) {
                    page.headings(lineCols, page.nextLine());
                    page.rules(lineCols, page.nextLine());
                }
            }
            // An invoice's row never stands alone at a page's foot: where the page has no room
            // left for it, its line headings and rules and its first line (or, without lines,
            // for it and its headings), it starts the next page.
            if (row.kind == DetailRow::Kind::Movement && row.invoiceLines >= 0 && page.line() > 0 &&
                page.fullAfter(row.invoiceLines > 0 ? 3 : 1))
                page.breakPage();
            pageBegun = false;
            const double y = page.nextLine();
            switch (row.kind) {
            case DetailRow::Kind::Movement:
                sums.add(row.debit, row.credit);
                invoice = row.cells;
                for (int i = 0; i <= 5; ++i)
                    page.cell(cols[i], y, row.cells[i]);
                page.cell(cols[6], y, amount(row.debit));
                page.cell(cols[7], y, amount(row.credit));
                if (report.criteria.invoiceNote)
                    page.cell(cols[8], y, row.cells[8]);
                break;
            case DetailRow::Kind::Line:
                for (int i = 1; i <= 6; ++i)
                    page.cell(lineCols[i - 1], y, row.cells[i]);
                break;
            case DetailRow::Kind::LineHeading:
                page.headings(lineCols, y);
                page.rules(lineCols, page.nextLine());
                break;
            case DetailRow::Kind::Empty: break;
            }
            if (page.full()) {
                page.breakPage();
                pageBegun = true;
            }
        });
    }
    page.finish();
    return page.result();
}

} // namespace melvork
