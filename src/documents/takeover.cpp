#include "documents/takeover.h"

#include "documents/posting.h"
#include "documents/totals.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "platform/messages.h"

#include <cmath>

namespace melvork {

namespace {

const QString kLine = QStringLiteral("\n");
const QString kTwoLines = QStringLiteral("\n\n");

// What differs between the waybill take-over (F9) and the order take-over (F8, and F9 of a
// sales waybill): the source files, the words, where the numbers go and whether lines merge.
struct Run
{
    const DocumentKindInfo &source;
    bool orderWords;   // the messages speak of orders
    bool intoSprBox;   // F8: numbers into `SprBox` and TakenOrders, no dates
    bool merge;        // lines of a stock already in the grid are added to its row
};

// Whether the header file of `kind` holds any document; a file that cannot be read holds none.
bool holdsAnyDocument(Database &company, DocumentKind kind)
{
    try {
        return company.openTable(documentKindInfo(kind).headerTable.toString())->recordCount() > 0;
    } catch (const DbError &) {
        return false;
    }
}

QString openingQuestion(bool orderWords)
{
    return (orderWords ? QStringLiteral("S i p a r i ş l e r   K o n t r o l   E d i l e c e k.")
                       : QStringLiteral("İ r s a l i y e l e r   K o n t r o l   E d i l e c e k.")) +
           kLine + QStringLiteral("O n a y l ı y o r  m u s u n u z?");
}

QString foundQuestion(bool orderWords, const QString &number, const QString &date)
{
    if (orderWords)
        return QStringLiteral("S i p a r i ş   B u l u n d u:") + kTwoLines + QStringLiteral("S i p a r i ş   N o: ") + number +
               kLine + QStringLiteral("S i p a r i ş   T a r i h i: ") + date + kTwoLines +
               QStringLiteral("S i p a r i ş   İ r s a l i y e y e   D ö n ü ş t ü r ü l ü p    İ p t a l   E d i l e c e k. "
                              "O n a y l ı y o r   m u s u n u z?");
    return QStringLiteral("İ r s a l i y e   B u l u n d u:") + kTwoLines + QStringLiteral("İ r s a l i y e   N o: ") + number +
           kLine + QStringLiteral("İ r s a l i y e   T a r i h i: ") + date + kTwoLines +
           QStringLiteral("İ r s a l i y e   F a t u r a l a ş t ı r ı l a c a k   v e   İ p t a l   E d i l e c e k. "
                          "O n a y l ı y o r   m u s u n u z?");
}

QString noRoomText()
{
    return QStringLiteral("F a t u r a d a   Y e t e r l i   S a t ı r   Y o k.") + kLine +
           QStringLiteral("L ü t f e n   D i ğ e r   İ r s a l i y e l e   İ ç i n   Y e n i   B i r   F a t u r a   "
                          "O l u ş t u r u nu z.");
}

// All ten entries hold a source already: an eleventh is refused whole.
QString fullText(bool orderWords)
{
    return (orderWords ? QStringLiteral("E n   F a z l a   10   S i p a r i ş   A k t a r ı l a b i l i r.")
                       : QStringLiteral("E n   F a z l a   10   İ r s a l i y e   A k t a r ı l a b i l i r.")) +
           kTwoLines + QStringLiteral("L ü t f e n   Y e n i   B i r   B e l g e   O l u ş t u r u n u z.");
}

// What the take-over read of a source it took, and how many of its lines it copied, in place of
// what an earlier run read of it.
void rememberSource(Document &doc, DocumentKind kind, const QString &number, LoadedRows rows, int lines)
{
    for (TakenSource &t : doc.TakenSources)
        if (t.kind == kind && t.number == number) {
            t.rows = std::move(rows);
            t.lines = lines;
            return;
        }
    doc.TakenSources.push_back({kind, number, std::move(rows), lines});
}

// A source whose lines would bring a second VAT rate under footer discounts: refused before any
// of its lines is taken, the rates kept for F4 to empty.
QString otherRateUnderFooterText(const Document &doc, bool orderWords, const QString &number)
{
    const QString source = orderWords ? QStringLiteral("Siparişin") : QStringLiteral("İrsaliyenin");
    const QString into = doc.kind == DocumentKind::SalesWaybill ? QStringLiteral("İrsaliyeye") : QStringLiteral("Faturaya");
    return QStringLiteral("%1 Numaralı %2 Satırları %3 Farklı Bir KDV Oranı Getirir.").arg(number, source, into) +
           kLine + QStringLiteral("Fatura Altı İskontosu Varken Aktarılamaz.") + kTwoLines +
           (orderWords ? QStringLiteral("Sipariş") : QStringLiteral("İrsaliye")) +
           QStringLiteral(" Aktarılmadı; Önce <F4> İle Fatura Altı İskontolarını Siliniz.");
}

// ---- the source lines a row holds ----

// The stock code and quantity (thousandths) a row holds, as RowSources keeps them.
QString heldCode(const DocumentRow &row)
{
    return trUpper(row[doccol::Code].trimmed());
}

qint64 heldQuantity(const DocumentRow &row)
{
    return wholeUnits(readAmount(row[doccol::Quantity]), 3);
}

// The row holds the stock and quantity it held with its taken lines: they count as taken.
bool holdsAsTaken(const DocumentRow &row)
{
    return !row.taken.parts.empty() && row.taken.code == heldCode(row) && row.taken.quantity == heldQuantity(row);
}

// What the rows hold of a source: its lines in rows as the take-over left them, and its lines
// in rows of its stock whose quantity was changed since. A row given another stock holds none.
struct HeldLines
{
    int whole = 0;
    int changed = 0;
};

HeldLines heldLines(const Document &doc, const TakenSource &source)
{
    HeldLines held;
    for (const DocumentRow &row : doc.flex) {
        const RowSources &taken = row.taken;
        if (taken.parts.empty() || taken.code != heldCode(row))
            continue;
        for (const TakenPart &part : taken.parts)
            if (part.kind == source.kind && part.number == source.number)
                (holdsAsTaken(row) ? held.whole : held.changed) += part.lines;
    }
    return held;
}

// Whether the source's number and date are in `SprBox` (F8's orders) or in `Irsaliye` and
// `IrsaliyeTarih`, and the entries of TakenOrders or TakenWaybills that name it.
bool inSprBox(const Document &doc, const TakenSource &source)
{
    return doc.kind == DocumentKind::SalesInvoice && source.kind == DocumentKind::Order;
}

// A merged-number text without its entry `index` (each entry followed by "-").
QString withoutEntry(const QString &text, qsizetype index)
{
    QStringList entries = text.trimmed().split(u'-');
    entries.removeLast();
    if (index < 0 || index >= entries.size())
        return text;
    entries.removeAt(index);
    QString out;
    for (const QString &e : entries)
        out += e + u'-';
    return out;
}

// The last entry of a merged-number text that names `number`; -1 when none does.
qsizetype entryOf(const QString &text, const QString &number)
{
    const QStringList numbers = mergedNumbers(text);
    return numbers.lastIndexOf(number);
}

// A source line as the take-over copies it into the grid.
struct CopiedLine
{
    QString code;   // `Stkod` as stored
    double quantity = 0;
    QString price;  // the price cell's text
    double amount = 0;
    std::array<double, 3> rates{};
    QString project;
    // The rate the line was billed at: a waybill's line brings it into the invoice (the waybill
    // billed the goods at it); an order's has none, its line takes the stock card's rate.
    std::optional<int> vatRate;
};

// Whether a line may be merged into a grid row: the row holds its stock at its very price, line
// discounts, project and VAT rate (a rate not billed being the stock card's, `cardRate`), and
// the summed amount nets to the cent what the row and the line net apart, so that merging
// changes no amount of the document.
bool mergesInto(const DocumentRow &row, const CopiedLine &line, std::optional<int> cardRate)
{
    const auto cents = [](double v) { return wholeUnits(v, 2); };
    // Codes match the way the collation compares them: a line saved "XS-001" merges into a row
    // of the card "xs-001".
    if (trCompare(row[doccol::Code].trimmed(), line.code.trimmed()) != 0 ||
        readAmount(row[doccol::Price]) != readAmount(line.price) ||
        trCompare(row[doccol::Project].trimmed(), line.project.trimmed()) != 0)
        return false;
    const std::optional<int> billed = billedRate(row);
    if ((billed ? billed : cardRate) != (line.vatRate ? line.vatRate : cardRate))
        return false;
    for (int i = 0; i < 3; ++i)
        if (readLenient(row[size_t(doccol::Disc1 + i)]) != line.rates[size_t(i)])
            return false;
    const auto &[r1, r2, r3] = line.rates;
    const double rowAmount = readAmount(row[doccol::Amount]);
    return cents(lineNet(rowAmount + line.amount, r1, r2, r3)) ==
           cents(lineNet(rowAmount, r1, r2, r3)) + cents(lineNet(line.amount, r1, r2, r3));
}

// The grid row a copied line goes to, and whether it is merged into a row holding its line.
// In merge mode the first row that holds the same stock at the same price, discounts, project
// and rate takes it, else the first empty row; a row of the stock at another price, discount
// or rate is passed over.
std::pair<int, bool> targetRow(const Document &doc, bool merge, int activeRow, int placed, const CopiedLine &line,
                              std::optional<int> cardRate)
{
    const int fallback = activeRow + placed - 1;
    if (!merge || doc.flex.empty() || doc.flex[0][doccol::Code].isEmpty())
        return {fallback, false};
    for (int r = 0; r < int(doc.flex.size()); ++r) {
        const DocumentRow &row = doc.flex[size_t(r)];
        if (row[doccol::Code].trimmed().isEmpty())
            return {r, false};
        if (mergesInto(row, line, cardRate))
            return {r, true};
    }
    return {fallback, false};
}

void takeOver(Database &db, Document &doc, MessageService &messages, const Run &run)
{
    if (!ask(messages, openingQuestion(run.orderWords), mb::YesNo | mb::Critical | mb::DefaultButton2))
        return;
    const QString customer = trUpper(doc.Text1[docbox::Customer]).trimmed();
    const QString vatMode = doc.KdvSor.trimmed().left(1);
    std::array<QString, 10> &taken = run.intoSprBox ? doc.TakenOrders : doc.TakenWaybills;
    auto alreadyTaken = [&taken](const QString &number) {
        for (const QString &t : taken)
            if (!t.trimmed().isEmpty() && t.trimmed() == number)
                return true;
        return false;
    };

    auto headers = db.openQuery(Query(run.source.headerTable.toString())
                                    .where(F("ckod") == customer && F("FKes") == kNo.toString() && F("FKdv") == vatMode)
                                    .orderBy("ckod"));
    auto stock = db.openTable(tables::stok);
    stock->setIndex(QStringLiteral("kod"));
    const QString lineTable = run.source.lineTable.toString();
    const int gridRows = int(doc.flex.size());
    const int activeRow = doc.GridRow;
    int placed = 0;
    const QString headerTable = run.source.headerTable.toString();
    for (headers->moveFirst(); !headers->eof(); headers->moveNext()) {
        const QString number = headers->text("eno").trimmed();
        // A source this document already took would be posted twice.
        if (alreadyTaken(number))
            continue;
        // The source's rows as stored now, then its header read again: what is offered and
        // copied is never newer than what the save compares before it closes the source. One
        // closed or changed elsewhere since the list was read is offered as it is now.
        LoadedRows read = readDocumentRows(db, run.source.kind, number);
        const auto header = findByKey(db, headerTable, QStringLiteral("eno"), number);
        if (!header || trCompare(header->text("ckod").trimmed(), customer) != 0 ||
            trCompare(header->text("FKes"), kNo.toString()) != 0 || trCompare(header->text("FKdv"), vatMode) != 0)
            continue;
        const QString stored = header->text("eno");
        const Value tar = header->value("tar");
        const QString date = tar.isNull() ? QString() : dateText(dateFromSerial(tar.toDouble()));
        const int answer =
            say(messages, foundQuestion(run.orderWords, stored, date), mb::YesNoCancel | mb::Critical | mb::DefaultButton2);
        if (answer == mbr::Cancel)
            return;
        if (answer != mbr::Yes)
            continue;
        const auto freeEntry = std::find_if(taken.begin(), taken.end(), [](const QString &t) { return t.trimmed().isEmpty(); });
        if (freeEntry == taken.end()) {
            refuse(messages, fullText(run.orderWords));
            return;
        }

        // The room test over the source's lines.
        auto lines = db.openQuery(Query(lineTable).where(F("eno") == stored && F("ckod") == customer).orderBy("ref"));
        const int count = lines->recordCount();
        if (activeRow + placed + count > gridRows) {
            refuse(messages, noRoomText());
            return;
        }

        // Footer discounts stand only over lines of one VAT rate: where they stand, the source
        // is taken into a copy first, and refused whole when its lines bring another rate.
        const bool footerRates = footerDiscountsStand(doc);
        Document trial;
        if (footerRates)
            trial = doc;
        Document &into = footerRates ? trial : doc;
        if (run.intoSprBox) {
            into.SprBox = into.SprBox.trimmed() + number + u'-';
        } else {
            into.Irsaliye = into.Irsaliye.trimmed() + number + u'-';
            into.IrsaliyeTarih = into.IrsaliyeTarih.trimmed() + date.trimmed() + u'-';
        }
        int placedHere = 0;
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            CopiedLine line;
            line.code = lines->text("Stkod");
            line.quantity = lines->number("adet");
            line.price = sayibicim(lines->number("fiy"));
            line.amount = lines->number("tut");
            for (int i = 0; i < 3; ++i)
                line.rates[size_t(i)] = lines->number(QStringLiteral("isk%1").arg(i + 1));
            line.project = lines->text("PrjK");
            if (const Value rate = lines->value(QStringLiteral("kdv")); run.source.kind != DocumentKind::Order && !rate.isNull())
                line.vatRate = rate.toInt();
            ++placedHere;
            // The stock's card, read once: its rate, and its name where the cursor stands.
            const std::optional<int> cardRate = stockVatRate(*stock, into.kind, line.code);
            const auto [r, merged] = targetRow(into, run.merge, activeRow, placed + placedHere, line, cardRate);
            DocumentRow &row = into.flex[size_t(r)];
            if (cardRate)
                row[doccol::Name] = stock->text("adi");
            // The row's net is that of its amount (lineNet), as the load of the saved document
            // takes it again: a merged row nets its summed amount, not the sum of two nets.
            const double amount = merged ? readAmount(row[doccol::Amount]) + line.amount : line.amount;
            if (merged) {
                row[doccol::Quantity] = decimalText(readAmount(row[doccol::Quantity].trimmed()) + line.quantity);
            } else {
                row[doccol::Code] = line.code;
                row[doccol::Quantity] = decimalText(line.quantity);
                row[doccol::Price] = line.price;
                for (int i = 0; i < 3; ++i)
                    row[size_t(doccol::Disc1 + i)] = decimalText(line.rates[size_t(i)]);
                row[doccol::Project] = line.project;
                setBilledRate(row, line.vatRate);
                row.taken = {};
            }
            row[doccol::Amount] = sayibicim(amount);
            row[doccol::Net] = sayibicim(lineNet(amount, line.rates[0], line.rates[1], line.rates[2]));
            holdTakenLine(row, run.source.kind, number, line.quantity);
            into.GridRow = r;
            into.LinesTakenOver = true;
        }
        if (footerRates && !tekkdv(db, into)) {
            refuse(messages, otherRateUnderFooterText(doc, run.orderWords, number));
            return;
        }
        placed += placedHere;
        QString &entry = (run.intoSprBox ? into.TakenOrders : into.TakenWaybills)[size_t(freeEntry - taken.begin())];
        entry = cutToWidth(number, 9);
        if (!run.intoSprBox)
            into.WaybillsTakenOver = true;
        rememberSource(into, run.source.kind, entry.trimmed(), std::move(read), placedHere);
        if (footerRates)
            doc = std::move(trial);
    }
}

} // namespace

void irsaliyeaktar(Database &company, Document &doc, MessageService &messages)
{
    const auto sources = takeOverSources(doc.kind);
    if (sources.empty())
        return;
    const bool orders = sources.front() == DocumentKind::Order;
    takeOver(company, doc, messages, Run{documentKindInfo(sources.front()), orders, false, !orders && doc.MergeSameStock});
}

void siparisaktar(Database &company, Document &doc, MessageService &messages)
{
    if (doc.kind != DocumentKind::SalesInvoice)
        return;
    takeOver(company, doc, messages, Run{documentKindInfo(DocumentKind::Order), true, true, false});
}

bool irsaliyehareketsil(Database &company, Document &doc, MessageService &messages, int openedFrom)
{
    if (doc.kind != DocumentKind::SalesInvoice && doc.kind != DocumentKind::PurchaseInvoice)
        return false;
    if (doc.NewDocument || openedFrom != 0 || doc.Irsaliye.trimmed().isEmpty())
        return false;
    if (!ask(messages,
             QStringLiteral("İ r s a l i y e l e r i n   S t o k   H a r e k e t l e r i   S i l i n e c e k.") + kLine +
                 QStringLiteral("O n a y l ı y o r   m u s u n u z?"),
             mb::YesNo | mb::Critical | mb::DefaultButton2))
        return false;
    const DocumentKindInfo &source =
        documentKindInfo(doc.kind == DocumentKind::SalesInvoice ? DocumentKind::SalesWaybill : DocumentKind::PurchaseWaybill);
    const QStringList numbers = mergedNumbers(doc.Irsaliye);
    try {
        Transaction tx(company);
        // The waybills are those the invoice named when it was loaded: changed or deleted
        // elsewhere since, the list may no longer be its own.
        if (const QString refusal = loadedDocumentRefusal(company, doc, LoadedDocumentPosting::WaybillStockTakeBack);
            !refusal.isEmpty()) {
            tx.rollback();
            refuse(messages, refusal);
            return false;
        }
        CardPosting cards(company, messages);
        takeBackWaybillStock(cards, source.kind, numbers);
        cards.finish();
        tx.commit();
    } catch (const DbError &e) {
        refuse(messages, QStringLiteral("İ ş l e m   Y a p ı l a m a d ı.") + kTwoLines + e.message());
        return false;
    }
    for (QString &t : doc.TakenWaybills)
        t.clear();
    for (int i = 0; i < numbers.size() && i < 10; ++i)
        doc.TakenWaybills[size_t(i)] = numbers[i];
    refuse(messages, QStringLiteral("İ ş l e m   T a m a m l a n d ı."));
    return true;
}

void holdTakenLine(DocumentRow &row, DocumentKind sourceKind, const QString &number, double quantity)
{
    RowSources &taken = row.taken;
    // A row that holds no line of a source at its stock: what it held before the line is its
    // own. One whose quantity was changed since its lines came keeps that change, so that a line
    // merged into it never makes a source billed in part look whole.
    if (taken.parts.empty() || taken.code != heldCode(row)) {
        taken = {};
        taken.code = heldCode(row);
        taken.quantity = heldQuantity(row) - wholeUnits(quantity, 3);
    }
    taken.quantity += wholeUnits(quantity, 3);
    for (TakenPart &part : taken.parts)
        if (part.kind == sourceKind && part.number == number) {
            ++part.lines;
            return;
        }
    taken.parts.push_back({sourceKind, number, 1});
}

SourceBilled sourceBilled(const Document &doc, const TakenSource &source)
{
    const HeldLines held = heldLines(doc, source);
    if (held.whole == source.lines && held.changed == 0)
        return SourceBilled::Whole;
    if (held.whole == 0 && held.changed == 0)
        return SourceBilled::None;
    return SourceBilled::Part;
}

void dropSourcesWithoutLines(Document &doc)
{
    for (auto t = doc.TakenSources.begin(); t != doc.TakenSources.end();) {
        if (sourceBilled(doc, *t) != SourceBilled::None) {
            ++t;
            continue;
        }
        const bool orders = inSprBox(doc, *t);
        for (QString &entry : orders ? doc.TakenOrders : doc.TakenWaybills)
            if (entry.trimmed() == t->number)
                entry.clear();
        if (orders) {
            doc.SprBox = withoutEntry(doc.SprBox, entryOf(doc.SprBox, t->number));
        } else {
            // The date goes with its number where the two lists still pair.
            const qsizetype at = entryOf(doc.Irsaliye, t->number);
            if (at >= 0 && mergedNumbers(doc.IrsaliyeTarih).size() == mergedNumbers(doc.Irsaliye).size())
                doc.IrsaliyeTarih = withoutEntry(doc.IrsaliyeTarih, at);
            doc.Irsaliye = withoutEntry(doc.Irsaliye, at);
        }
        // A source the loaded document closed is opened again by its save.
        if (t->stored)
            doc.ReleasedSources.push_back(std::move(*t));
        t = doc.TakenSources.erase(t);
    }
}

QString partlyBilledRefusal(const Document &doc)
{
    for (const TakenSource &t : doc.TakenSources) {
        if (sourceBilled(doc, t) != SourceBilled::Part)
            continue;
        const bool order = t.kind == DocumentKind::Order;
        const QString source = order ? QStringLiteral("Sipariş") : QStringLiteral("İrsaliye");
        const QString in = doc.kind == DocumentKind::SalesWaybill ? QStringLiteral("İrsaliyede") : QStringLiteral("Faturada");
        return QStringLiteral("%1 Numaralı %2%3 %4 Satırından Yalnız %5 Tanesi %6 Aktarıldığı Gibi Duruyor.")
                   .arg(t.number, source, order ? QStringLiteral("in") : QStringLiteral("nin"), QString::number(t.lines),
                        QString::number(heldLines(doc, t).whole), in) +
               kTwoLines +
               // The way on: its remaining lines deleted, it is offered again whole (F8 takes a
               // sales invoice's orders, F9 the other sources).
               QStringLiteral("Kayıt Yapılmadı. %1 Bütün Satırlarıyla Aktarmak İçin %2 Kalan Satırlarını <Delete> İle "
                              "Silip %1 <%3> İle Yeniden Aktarınız; Yalnız Silerseniz %4 Açık Kalır.")
                   .arg(order ? QStringLiteral("Siparişi") : QStringLiteral("İrsaliyeyi"), in,
                        order && doc.kind == DocumentKind::SalesInvoice ? QStringLiteral("F8") : QStringLiteral("F9"),
                        source);
    }
    return {};
}

Value storedSources(const DocumentRow &row)
{
    if (!holdsAsTaken(row))
        return {};
    QStringList entries;
    for (const TakenPart &part : row.taken.parts)
        entries << QStringLiteral("%1 %2 %3").arg(int(part.kind)).arg(part.lines).arg(part.number);
    return entries.join(u'\n');
}

void holdStoredSources(DocumentRow &row, const Value &stored)
{
    row.taken = {};
    if (stored.isNull())
        return;
    for (const QString &entry : stored.toString().split(u'\n', Qt::SkipEmptyParts)) {
        // "<kind> <lines> <number>": the number is the rest of the entry, blanks and all.
        const qsizetype first = entry.indexOf(u' ');
        const qsizetype second = first < 0 ? -1 : entry.indexOf(u' ', first + 1);
        if (second < 0)
            continue;
        const DocumentKindInfo *kind = documentKind(entry.left(first).toInt());
        const int lines = entry.mid(first + 1, second - first - 1).toInt();
        const QString number = entry.mid(second + 1).trimmed();
        if (!kind || lines <= 0 || number.isEmpty())
            continue;
        row.taken.parts.push_back({kind->kind, number, lines});
    }
    if (row.taken.parts.empty())
        return;
    row.taken.code = heldCode(row);
    row.taken.quantity = heldQuantity(row);
}

void holdStoredSources(Document &doc)
{
    doc.TakenSources.clear();
    doc.ReleasedSources.clear();
    for (const DocumentRow &row : doc.flex)
        for (const TakenPart &part : row.taken.parts) {
            const auto known = std::find_if(doc.TakenSources.begin(), doc.TakenSources.end(), [&part](const TakenSource &t) {
                return t.kind == part.kind && t.number == part.number;
            });
            if (known != doc.TakenSources.end())
                known->lines += part.lines;
            else
                doc.TakenSources.push_back({part.kind, part.number, {}, part.lines, true});
        }
}

void sourcesClosed(Document &doc)
{
    for (TakenSource &t : doc.TakenSources) {
        t.rows = {};
        t.stored = true;
    }
    doc.ReleasedSources.clear();
}

bool ordersToTakeOver(Database &company, const Document &doc)
{
    return doc.kind == DocumentKind::SalesInvoice && holdsAnyDocument(company, DocumentKind::Order);
}

bool sourcesToTakeOver(Database &company, const Document &doc)
{
    const std::vector<DocumentKind> sources = takeOverSources(doc.kind);
    return !sources.empty() && holdsAnyDocument(company, sources.front());
}

} // namespace melvork
