#include "instalments/instalmentlists.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printfonts.h"
#include "platform/reportpage.h"

namespace melvork::instalments {

namespace {

// The whole date range an empty date box puts in force.
const QDate kListFirstDay(2000, 1, 1);
const QDate kListLastDay(3000, 12, 31);

Cond customerRange(const InstalmentCriteria &c, const char *field)
{
    return F(field) >= c.firstCode && F(field) <= c.lastCode;
}

Cond dayRange(const InstalmentCriteria &c, const char *field)
{
    return F(field) >= dateSerial(c.firstDate) && F(field) <= dateSerial(c.lastDate);
}

QString listDateCell(const Value &v)
{
    return storedDateText(v);
}

QString listAmountCell(const Value &v)
{
    return v.isNull() ? QString() : sayibicim(v.toDouble());
}

// An amount right-aligned in 15 characters, as both printouts put amounts.
constexpr int kPrintAmountChars = 15;

// Where the dates of both printouts' criteria lines stand: after the longest customer line
// (its caption, a code of 10 characters, "-" and a name of 40 end at 7662), so a long name
// never runs into "İlk Tarih:".
constexpr double kCriteriaDateX = 7800;

// The criteria lines of both printouts' page headers; a customer line longer than its room is
// cut a blank before the date.
void printCriteriaLines(ReportPage &p, const QString &firstCode, const QString &firstName, const QString &lastCode,
                        const QString &lastName, const QString &firstDate, const QString &lastDate)
{
    p.textBefore(750, kCriteriaDateX, 800,
                 QStringLiteral("İlk Müşteri: ") + firstCode.trimmed() + QStringLiteral("-") + firstName.trimmed());
    p.text(kCriteriaDateX, 800, QStringLiteral("İlk Tarih: ") + firstDate.trimmed());
    p.textBefore(750, kCriteriaDateX, 1050,
                 QStringLiteral("Son Müşteri: ") + lastCode.trimmed() + QStringLiteral("-") + lastName.trimmed());
    p.text(kCriteriaDateX, 1050, QStringLiteral("Son Tarih: ") + lastDate.trimmed());
}

// The headings of a printout whose customer heading spans the code column `code` and the name
// column after it: one heading over both, its rule ending a blank before the next column.
QList<ReportColumn> customerSpanned(const ReportPage &p, QList<ReportColumn> cols, qsizetype code)
{
    const double blank = printTextWidth(p.layout().fontName, p.layout().fontSize, QStringLiteral(" "));
    cols[code].rule = int((cols[code + 2].x - cols[code].x) / blank) - 1;
    cols.removeAt(code + 1);
    return cols;
}

// A line of both printouts' totals blocks, starting two line steps under the page's last line:
// the label with the count, and the amount right-aligned at X 7500 with " YTL" after it.
struct PrintTotalLine
{
    const char *label;
    qint64 count;
    CardSum amount;
};
void printTotalLines(ReportPage &p, std::initializer_list<PrintTotalLine> lines)
{
    double y = p.totalsY() + 250;
    const double ytlX = 7500 + p.surface().textWidth(QString(kPrintAmountChars, u' '));
    for (const PrintTotalLine &l : lines) {
        p.text(750, y, QString::fromUtf8(l.label) + countText(l.count) + QStringLiteral(" ADET"));
        p.right(7500, y, kPrintAmountChars, sayibicim(l.amount));
        p.text(ytlX, y, QStringLiteral(" YTL"));
        y += 250;
    }
}

// Notes open and due: the states by due date against today.
Cond openNotes()
{
    return F("drm") == noteStateCode(NoteState::Open);
}
Cond waitingNotes(double today)
{
    return openNotes() && (F("vad") >= today || F("vad").isNull());
}
Cond unpaidNotes(double today)
{
    return openNotes() && F("vad") < today;
}
Cond collectedNotes()
{
    return F("drm") == noteStateCode(NoteState::Paid);
}

} // namespace

// ---- Criteria ----------------------------------------------------------------------------

std::optional<std::pair<QDate, QDate>> criteriaDates(const QString &first, const QString &last)
{
    if (first.trimmed().isEmpty() || last.trimmed().isEmpty())
        return std::make_pair(kListFirstDay, kListLastDay);
    const QDate a = dateFromText(first.trimmed());
    const QDate b = dateFromText(last.trimmed());
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return std::make_pair(a, b);
}

std::shared_ptr<const AccountNames> rangeNames(Database &company, const QString &firstCode, const QString &lastCode,
                                               bool withPhone)
{
    auto names = std::make_shared<AccountNames>();
    QStringList fields{QStringLiteral("adi")};
    if (withPhone)
        fields << QStringLiteral("tel");
    auto rs = company.openQuery(Query(tables::cari)
                                    .where(F("kod") >= firstCode && F("kod") <= lastCode)
                                    .orderBy("kod")
                                    .select(fields));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString key = cardKey(rs->text(QStringLiteral("kod")));
        QString name = rs->text(QStringLiteral("adi"));
        if (withPhone) {
            const QString phone = rs->text(QStringLiteral("tel"));
            name += QStringLiteral("-") + phone;
            names->phones.insert(key, phone);
        }
        names->names.insert(key, name);
    }
    return names;
}

QString nameOf(const AccountNames &names, const QString &code)
{
    return names.names.value(cardKey(code));
}

QString phoneOf(const AccountNames &names, const QString &code)
{
    return names.phones.value(cardKey(code));
}

QString countText(qint64 n)
{
    return QStringLiteral(" ") + QString::number(n);
}

// ---- Sales list ----------------------------------------------------------------------------

QString saleKindText(const Value &tsay)
{
    const qint64 n = tsay.isNull() ? 0 : qint64(tsay.toDouble());
    return n == 0 ? QStringLiteral("Peşin") : QStringLiteral("Taksit- ") + QString::number(n);
}

Query salesListQuery(const InstalmentCriteria &c)
{
    return Query(tables::taksat).where(dayRange(c, "tar") && customerRange(c, "ckod")).orderBy("tar");
}

SalesList salesList(Database &company, const InstalmentCriteria &c)
{
    SalesList list;
    list.query = salesListQuery(c);
    try {
        using T = Recordset::SumTerm;
        const Cond instalment = F("tsay") != 0;
        const std::vector<CardSum> s = company.openQuery(list.query)
                                           ->cardSums(std::vector<T>{{QString(), QString(), false, Cond()},
                                                                     {QStringLiteral("top"), QString(), false, instalment},
                                                                     {QStringLiteral("top"), QString(), false, Cond()}});
        list.count = qint64(s[0].value());
        list.instalmentTotal = s[1];
        list.cashTotal = CardSum(s[2]).subtract(s[1]);
        list.names = rangeNames(company, c.firstCode, c.lastCode);
    } catch (const DbError &e) {
        list.ok = false;
        list.error = e.message();
    }
    return list;
}

std::vector<SalesRow> salesRows(Database &company, const SalesList &list)
{
    std::vector<SalesRow> rows;
    auto rs = company.openQuery(list.query);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const Value tsay = rs->value(QStringLiteral("tsay"));
        const QString ckod = rs->text(QStringLiteral("ckod"));
        SalesRow r;
        r.amount = rs->number(QStringLiteral("top"));
        r.instalment = !tsay.isNull() && tsay.toDouble() != 0;
        r.cells = {listDateCell(rs->value(QStringLiteral("tar"))), rs->text(QStringLiteral("eno")), saleKindText(tsay), ckod,
                   list.names ? nameOf(*list.names, ckod) : QString(), rs->text(QStringLiteral("ack")),
                   listAmountCell(rs->value(QStringLiteral("top")))};
        rows.push_back(std::move(r));
    }
    return rows;
}

PrintResult raporbas(PrintSurface &surface, const std::vector<SalesRow> &rows, const SalesPrintHeader &header)
{
    ReportPageLayout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.firstLineY = 1750;
    layout.lineStep = 250;
    layout.linesPerPage = 50;
    layout.documentPerPage = false;

    qint64 cashCount = 0, instalmentCount = 0;
    CardSum cashTotal, instalmentTotal;
    // Each number, code and date of a line prints whole, a blank or more before the next item
    // (the sale number, the kind "Taksit- 50" and the customer code have the room of their 10
    // characters); the name asks for the room of its longest text, the amount moving right for
    // it where the line has room, and is cut at its last whole word a blank before the amount's
    // field. The customer heading spans the code and the name.
    QList<ReportColumn> cols = {
        {750, QStringLiteral("Tarih"), 10, 0},
        {2000, QStringLiteral("Satış No"), 10, 0},
        {3200, QStringLiteral("Tak./Peş."), 10, 0},
        {4400, QStringLiteral("Müşteri Kodu ve Adı"), 10, 0},
        {5600, QString(), 25, 0, ColumnText::Kept},
        {8500, QStringLiteral("Tutar"), 15, kPrintAmountChars},
    };
    constexpr int kAmountCell = 6; // the description, cell 5, is not printed
    QList<ReportColumn> headed;
    auto head = [&](ReportPage &p) {
        p.text(750, 500, QStringLiteral("PEŞİN VE TAKSİTLİ SATIŞLAR LİSTESİ"));
        p.text(9000, 500, QStringLiteral("Sayfa:") + countText(p.page()));
        printCriteriaLines(p, header.firstCode, header.firstName, header.lastCode, header.lastName, header.firstDate,
                           header.lastDate);
        p.headings(headed, 1450);
        p.rules(headed, 1600);
    };
    auto totals = [&](ReportPage &p) {
        printTotalLines(p, {{"Peşin Yapılan Satış Sayısı ve Tutarı        : ", cashCount, cashTotal},
                            {"Taksitli Yapılan Satış Sayısı ve Tutarı     : ", instalmentCount, instalmentTotal},
                            {"TOPLAM SATIŞ SAYISI VE TUTARI               : ", cashCount + instalmentCount,
                             CardSum(cashTotal).add(instalmentTotal)}});
    };
    ReportPage page(surface, layout, head, totals);
    {
        WidestTexts widest(cols.size());
        for (const SalesRow &r : rows)
            for (int i = 0; i < cols.size(); ++i) {
                if (cols[i].text == ColumnText::Kept)
                    widest.takeText(i, r.cells.value(i));
                else
                    widest.take(i, r.cells.value(i < 5 ? i : kAmountCell));
            }
        cols = page.laidOut(cols, widest.chars());
        headed = customerSpanned(page, cols, 3);
    }
    page.begin();
    for (const SalesRow &r : rows) {
        const double y = page.nextLine();
        for (int i = 0; i < cols.size(); ++i)
            page.cell(cols[i], y, r.cells.value(i < 5 ? i : kAmountCell));
        if (r.instalment) {
            ++instalmentCount;
            instalmentTotal.add(r.amount);
        } else {
            ++cashCount;
            cashTotal.add(r.amount);
        }
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

// ---- Note lists ----------------------------------------------------------------------------

int noteKind(int formMode)
{
    return formMode >= 1 && formMode <= 4 ? formMode : 1;
}

const NoteListKind &noteListKind(int kind)
{
    static const NoteListKind kinds[] = {
        {QStringLiteral("Genel Taksit Listesi"), QStringLiteral(" TARİHLİ GENEL TAKSİT LİSTESİ")},
        {QStringLiteral("Bekleyen Taksit Listesi"), QStringLiteral(" TARİHLİ BEKLEYEN TAKSİT LİSTESİ")},
        {QStringLiteral("Tahsil Edilen Taksit Listesi"), QStringLiteral(" TARİHLİ TAHSİL EDİLEN TAKSİT LİSTESİ")},
        {QStringLiteral("Ödenmemiş Taksit Listesi"), QStringLiteral(" TARİHLİ ÖDENMEMİŞ TAKSİT LİSTESİ")},
    };
    return kinds[noteKind(kind) - 1];
}

QString noteStateText(const QString &drm, const Value &vad, const QDate &today)
{
    if (drm == noteStateCode(NoteState::Paid))
        return QStringLiteral("Tahsil");
    if (drm != noteStateCode(NoteState::Open))
        return QString();
    if (!vad.isNull() && vad.toDouble() < dateSerial(today))
        return QStringLiteral("Ödenmemiş");
    return QStringLiteral("Portföy");
}

Query noteListQuery(int kind, const InstalmentCriteria &c, const QDate &today)
{
    Cond where = dayRange(c, "vad") && customerRange(c, "ckod");
    const double t = dateSerial(today);
    switch (noteKind(kind)) {
    case 2: where = where && waitingNotes(t); break;
    case 3: where = where && collectedNotes(); break;
    case 4: where = where && unpaidNotes(t); break;
    default: break;
    }
    // Read along the due dates, the customer range checked on each row, so the rows come in
    // order without a sort.
    return Query(tables::takhar).where(where).orderBy("vad").unindexed(QStringLiteral("ckod"));
}

NoteList noteList(Database &company, int kind, const InstalmentCriteria &c, const QDate &today)
{
    NoteList list;
    list.kind = noteKind(kind);
    list.today = today;
    list.query = noteListQuery(list.kind, c, today);
    try {
        using T = Recordset::SumTerm;
        const double t = dateSerial(today);
        const QString tut = QStringLiteral("tut");
        const QString odenen = QStringLiteral("odenen");
        // One pass over the notes for every figure, checking the ranges on each row.
        Query all = list.query;
        all.unindexed(QStringLiteral("vad"));
        const std::vector<CardSum> s = company.openQuery(all)->cardSums(std::vector<T>{
            {QString(), QString(), false, Cond()},
            {QString(), QString(), false, waitingNotes(t)},
            {tut, QString(), false, waitingNotes(t)},
            {QString(), QString(), false, collectedNotes()},
            {tut, QString(), false, collectedNotes()},
            {QString(), QString(), false, unpaidNotes(t)},
            {tut, QString(), false, unpaidNotes(t)},
            {QString(), QString(), false, waitingNotes(t) && notePaidInPartCondition()},
            {odenen, QString(), false, waitingNotes(t) && notePaidInPartCondition()},
            {QString(), QString(), false, unpaidNotes(t) && notePaidInPartCondition()},
            {odenen, QString(), false, unpaidNotes(t) && notePaidInPartCondition()},
        });
        const auto count = [&](size_t i) { return qint64(s[i].value()); };
        list.count = count(0);
        NoteTotals &n = list.totals;
        n.waitingCount = count(1);
        n.waiting = s[2];
        n.collectedCount = count(3);
        n.collected = s[4];
        n.unpaidCount = count(5);
        n.unpaid = s[6];
        n.waitingPartialCount = count(7);
        n.waitingPartial = s[8];
        n.unpaidPartialCount = count(9);
        n.unpaidPartial = s[10];
        list.names = rangeNames(company, c.firstCode, c.lastCode, list.kind == 4);
    } catch (const DbError &e) {
        list.ok = false;
        list.error = e.message();
    }
    return list;
}

std::array<QString, 14> noteTotalsTexts(const NoteList &list)
{
    const NoteTotals &n = list.totals;
    const qint64 counts[7] = {n.waitingCount,
                              n.collectedCount,
                              n.unpaidCount,
                              n.waitingCount + n.collectedCount + n.unpaidCount,
                              n.waitingPartialCount,
                              n.unpaidPartialCount,
                              n.waitingPartialCount + n.unpaidPartialCount};
    const CardSum amounts[7] = {n.waiting,
                                n.collected,
                                n.unpaid,
                                CardSum(n.waiting).add(n.collected).add(n.unpaid),
                                n.waitingPartial,
                                n.unpaidPartial,
                                CardSum(n.waitingPartial).add(n.unpaidPartial)};
    std::array<QString, 14> all;
    for (int i = 0; i < 7; ++i) {
        all[size_t(2 * i)] = countText(counts[i]);
        all[size_t(2 * i + 1)] = sayibicim(amounts[i]);
    }
    // The boxes each kind writes: its states, the general total, and the partial rows it has.
    static const std::vector<int> written[4] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        {0, 1, 6, 7, 8, 9, 12, 13},
        {2, 3, 6, 7},
        {4, 5, 6, 7, 10, 11, 12, 13},
    };
    std::array<QString, 14> out;
    for (int i : written[list.kind - 1])
        out[size_t(i)] = all[size_t(i)];
    return out;
}

ListedNote noteRow(const NoteList &list, const Value &vad, const Value &senn, const Value &tut, const Value &odenen,
                const Value &bno, const Value &ckod, const Value &drm)
{
    ListedNote r;
    r.tut = tut.toDouble();
    r.odenen = odenen.toDouble();
    r.cells = {listDateCell(vad),
               senn.toString(),
               listAmountCell(tut),
               listAmountCell(odenen),
               bno.toString(),
               ckod.toString(),
               list.names ? nameOf(*list.names, ckod.toString()) : QString(),
               noteStateText(drm.toString(), vad, list.today)};
    if (list.names)
        r.phone = phoneOf(*list.names, ckod.toString());
    return r;
}

std::vector<ListedNote> noteRows(Database &company, const NoteList &list)
{
    std::vector<ListedNote> rows;
    auto rs = company.openQuery(list.query);
    const char *f[] = {"vad", "senn", "tut", "odenen", "bno", "ckod", "drm"};
    int at[7];
    for (int i = 0; i < 7; ++i)
        at[i] = rs->fieldIndex(QString::fromLatin1(f[i]));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        rows.push_back(noteRow(list, rs->value(at[0]), rs->value(at[1]), rs->value(at[2]), rs->value(at[3]),
                               rs->value(at[4]), rs->value(at[5]), rs->value(at[6])));
    return rows;
}

namespace {

constexpr int kNameCell = 6;

// The name cell of a printed note in the room of `chars` characters: whole where it fits;
// else, in the unpaid list (`withPhone`), the phone it ends with whole and the name before it
// cut at a blank (the phone is what that list is for), or the name alone where the card has no
// phone; a phone too long for the room prints not at all, never in part.
QString nameWithPhone(const ListedNote &r, int chars, bool withPhone)
{
    const QString cell = r.cells.value(kNameCell);
    const QString tail = QStringLiteral("-") + r.phone;
    if (cell.size() <= chars || !withPhone || !cell.endsWith(tail))
        return cell;
    const QString name = cell.left(cell.size() - tail.size());
    if (r.phone.trimmed().isEmpty() || tail.size() > chars)
        return printCut(name, chars);
    return printCut(name, chars - tail.size()) + tail;
}

} // namespace

PrintResult taksityaz(PrintSurface &surface, int kind, const std::vector<ListedNote> &rows, const NotePrintHeader &header)
{
    ReportPageLayout layout;
    layout.setup.orientation = PageOrientation::Landscape;
    layout.fontName = QStringLiteral("Courier New Tur");
    layout.firstLineY = 1750;
    layout.lineStep = 250;
    layout.linesPerPage = 30;
    layout.documentPerPage = false;

    qint64 waitingCount = 0, collectedCount = 0, unpaidCount = 0, partialCount = 0;
    // The amounts in cents, as the notes are kept.
    qint64 waiting = 0, collected = 0, unpaid = 0, partial = 0;
    // Each number, code and date of a line prints whole, a blank or more before the next item:
    // the note number, the sale number and the customer code have the room of their 10
    // characters, the amounts move right where a note number needs the room; the name (in the
    // unpaid list the name and the phone) asks for the room of its longest text, the state
    // moving right for it where the line has room, and is cut at its last whole word a blank
    // before the state. The customer heading spans the code and the name.
    QList<ReportColumn> cols = {
        {750, QStringLiteral("Vade"), 10, 0},
        {2000, QStringLiteral("Senet No"), 8, 0},
        {3000, QStringLiteral("    Senet Tutar"), 15, kPrintAmountChars},
        {4800, QStringLiteral("   Ödenen Tutar"), 15, kPrintAmountChars},
        {6600, QStringLiteral("Sat.No"), 10, 0},
        {7800, QStringLiteral("Müşteri Bilgileri"), 10, 0},
        {9000, QString(), 40, 0, ColumnText::Kept},
        {13450, QStringLiteral("Durum"), 9, 0},
    };
    QList<ReportColumn> headed;
    const QString title = noteKind(kind) == kind ? noteListKind(kind).printTitle : QString();
    auto head = [&](ReportPage &p) {
        p.text(750, 500, header.reportDate.trimmed() + title);
        p.pageNumber(9700, 500, QStringLiteral("Sayfa:") + countText(p.page()));
        printCriteriaLines(p, header.firstCode, header.firstName, header.lastCode, header.lastName, header.firstDate,
                           header.lastDate);
        p.headings(headed, 1450);
        p.rules(headed, 1600);
    };
    auto totals = [&](ReportPage &p) {
        // Cents as thousandths.
        static_assert(kMoneyDecimals == kNoteDecimals + 1);
        auto money = [](qint64 cents) { return CardSum::ofUnits(__int128(cents) * 10); };
        printTotalLines(p, {{"Bekleyen Taksit Sayısı ve Tutarı          : ", waitingCount, money(waiting)},
                            {"Tahsil Edilen Taksit Sayısı ve Tutarı     : ", collectedCount, money(collected)},
                            {"Ödenmemiş Taksit Sayısı ve Tutarı         : ", unpaidCount, money(unpaid)},
                            {"Kısmi Ödenmiş Taksit Sayısı ve Tutarı     : ", partialCount, money(partial)},
                            {"TOPLAM TAKSİT SAYISI VE TUTARI            : ", waitingCount + collectedCount + unpaidCount,
                             money(waiting + collected + unpaid)}});
    };
    ReportPage page(surface, layout, head, totals);
    {
        WidestTexts widest(cols.size());
        for (const ListedNote &r : rows)
            for (int i = 0; i < cols.size(); ++i) {
                if (cols[i].text == ColumnText::Kept)
                    widest.takeText(i, r.cells.value(i));
                else
                    widest.take(i, r.cells.value(i));
            }
        cols = page.laidOut(cols, widest.chars());
        headed = customerSpanned(page, cols, 5);
    }
    page.begin();
    for (const ListedNote &r : rows) {
        const double y = page.nextLine();
        for (int i = 0; i < cols.size(); ++i)
            page.cell(cols[i], y, i == kNameCell ? nameWithPhone(r, cols[i].rule, kind == 4) : r.cells.value(i));
        const QString state = r.cells.value(7);
        // Paid in part as the screen counts it, whatever the state: in cents, more than 0 and
        // less than the note's amount.
        if (notePaidInPart(r.tut, r.odenen)) {
            ++partialCount;
            partial += wholeUnits(r.odenen, kNoteDecimals);
        }
        const qint64 amount = wholeUnits(r.tut, kNoteDecimals);
        if (state == QStringLiteral("Portföy")) {
            ++waitingCount;
            waiting += amount;
        } else if (state == QStringLiteral("Tahsil")) {
            ++collectedCount;
            collected += amount;
        } else if (state == QStringLiteral("Ödenmemiş")) {
            ++unpaidCount;
            unpaid += amount;
        }
        if (page.full())
            page.breakPage();
    }
    page.finish();
    return page.result();
}

// ---- Notes of one sale ---------------------------------------------------------------------

SaleNotes saleNotes(Database &company, const QString &number)
{
    SaleNotes out;
    const QString key = number.trimmed();
    auto sets = findByKey(company, tables::takbor, QStringLiteral("bno"), key);
    if (sets) {
        out.found = true;
        out.date = storedDateText(sets->value(QStringLiteral("tar")));
        out.customer = sets->text(QStringLiteral("ckod"));
        out.description = sets->text(QStringLiteral("ack"));
        auto cards = findByKey(company, tables::cari, QStringLiteral("kod"), out.customer);
        if (cards)
            out.name = cards->text(QStringLiteral("adi"));
    }
    auto notes = company.openQuery(Query(tables::takhar)
                                       .where(F("bno") == key)
                                       .orderBy("bno")
                                       .select({QStringLiteral("senn"), QStringLiteral("vad"), QStringLiteral("tut"),
                                                QStringLiteral("drm")}));
    const QString open = noteStateCode(NoteState::Open);
    const QString paid = noteStateCode(NoteState::Paid);
    for (notes->moveFirst(); !notes->eof(); notes->moveNext()) {
        const QString drm = notes->text(QStringLiteral("drm"));
        if (drm != open && drm != paid)
            continue;
        QStringList row{notes->text(QStringLiteral("senn")), listDateCell(notes->value(QStringLiteral("vad"))),
                        listAmountCell(notes->value(QStringLiteral("tut")))};
        (drm == open ? out.waiting : out.collected).push_back(row);
    }
    return out;
}

} // namespace melvork::instalments
