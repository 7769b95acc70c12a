#include "documents/posting.h"

#include "documents/billedrates.h"
#include "documents/documentchecks.h"
#include "documents/documententry.h"
#include "documents/takeover.h"
#include "documents/totals.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "platform/rowtexts.h"

#include <QDate>
#include <QSet>

#include <cmath>

namespace melvork {

using namespace documentsave;

namespace documentsave {

// The header table cursor on the row of that number, or nothing.
std::shared_ptr<Recordset> headerRow(Database &db, const QString &table, const QString &number)
{
    return findByKey(db, table, QStringLiteral("eno"), number);
}

} // namespace documentsave

namespace {

// ---- reading the boxes --------------------------------------------------------------------------

int byteOf(double rate) { return int(std::lround(rate)); }

// A list of taken-over numbers or dates (each followed by "-") as the header stores it:
// trimmed and cut after its last whole entry that fits with the sign that more follow, as a
// printed list is, so that it never ends inside a number or a date nor shows as whole; a text
// without entries (or a first entry too long for the field) is cut at the field's width.
QString storedEntries(const QString &text, int width)
{
    const QString cut = entriesCut(text.trimmed(), [width](const QString &t) { return t.size() <= width; });
    return cutToWidth(cut, width).trimmed();
}

bool stockPosting(const DocumentKindInfo &k) { return k.stockFlow != Flow::None; }

// The card sides of a document's amounts: the grand total on the kind's side, the amount
// settled at once on the other.
std::pair<double, double> cardAmounts(const DocumentKindInfo &k, double grandTotal, double closed)
{
    return k.grandTotalSide == Side::Debit ? std::pair{grandTotal, closed} : std::pair{closed, grandTotal};
}


// The lines of a document, in the order they were written.
std::shared_ptr<Recordset> documentLines(Database &db, const QString &table, const QString &number)
{
    return db.openQuery(Query(table).where(F("eno") == number).orderBy("ref"));
}

// The source numbers that other saved documents of a kind name in a merged-number field
// (`IrsNo`, `fno`, `SipNo`), the document `number` left out. A closed source one of them names
// was taken over by it (or typed into it after it was closed): it is held there.
QSet<QString> sourcesNamedElsewhere(Database &db, const QString &table, const QString &field, const QString &number)
{
    QSet<QString> named;
    auto rs = db.openQuery(Query(table).where(F(field) != QStringLiteral("") && F("eno") != number).select({field}));
    const int at = rs->fieldIndex(field);
    rs->forEachRow([&named, at](const std::vector<Value> &values) {
        for (const QString &n : mergedNumbers(values[size_t(at)].toString()))
            named.insert(n);
    });
    return named;
}

// Sets `FKes` of the header of that number in a source file, when it is there: that field
// alone read and written.
void markSource(Database &db, const QString &table, const QString &number, QStringView mark)
{
    if (number.isEmpty())
        return;
    auto rs = db.openQuery(Query(table).select({QStringLiteral("FKes")}).orderBy("eno"));
    if (seekKey(*rs, number)) {
        rs->edit();
        rs->setValue("FKes", mark.toString());
        rs->update();
    }
}

// The header row of the document `number` and its lines in the order they were written.
std::vector<LoadedPart> documentParts(const DocumentKindInfo &k, const QString &number)
{
    return {{Query(k.headerTable.toString()).where(F("eno") == number)},
            {Query(k.lineTable.toString()).where(F("eno") == number).orderBy("ref")}};
}

// ---- the save ----------------------------------------------------------------------------------

// The header record: added for a new document, the loaded one edited for a re-save; a new
// document of the kinds numbered by the program stores its number back.
void evrakyaz(Save &s)
{
    const Document &d = s.doc;
    const DocumentKindInfo &k = s.kind;
    const QString table = k.headerTable.toString();
    std::shared_ptr<Recordset> rs;
    if (d.NewDocument) {
        // Another workstation may have saved this number since it was proposed.
        if (headerRow(s.db, table, s.number))
            throw Refusal{numberTakenText() + kLfLf + kNotSaved, true};
        rs = s.db.openTable(table);
        rs->addNew();
    } else {
        rs = headerRow(s.db, table, d.LoadedNumber);
        if (!rs)
            throw Refusal{kDocumentGone + kLfLf + kNotSaved};
        rs->edit();
    }
    rs->setValue("eno", s.number);
    if (d.NewDocument)
        storeDocumentNumber(s.db, k.kind, s.number);
    rs->setValue("tar", s.tar);
    rs->setValue("ckod", s.ckod);
    rs->setValue("PrjK", d.PrjText.trimmed());
    const QString term = d.Text1[docbox::Term];
    rs->setValue("vade", term.trimmed().isEmpty() ? QStringLiteral("0") : term);
    // What was applied: the switch on at a ratio that withholds nothing (0 / 0) is stored off.
    const bool withheld = withholdingApplies(d);
    rs->setValue("TevTip", withheld ? QStringLiteral("1") : QStringLiteral("0"));
    rs->setValue("TevAck", withholdingKind(withheld));
    rs->setValue("TevPay", d.TevText[0].trimmed());
    rs->setValue("TevPayda", d.TevText[1].trimmed());
    rs->setValue("top", readAmount(d.Text1[docbox::LinesTotal]));
    rs->setValue("isk1", byteOf(s.footerRates[0]));
    rs->setValue("isk2", byteOf(s.footerRates[1]));
    rs->setValue("isk3", byteOf(s.footerRates[2]));
    rs->setValue("SIsk", readAmount(d.Text1[docbox::LineDiscounts]));
    rs->setValue("AIsk", readAmount(d.Text1[docbox::FooterDiscounts]));
    rs->setValue("IlkKdv", readAmount(d.TevTut[0]));
    rs->setValue("TevTut", readAmount(d.TevTut[1]));
    rs->setValue("kdv", readAmount(d.Text1[docbox::DeclaredVat]));
    rs->setValue("gtop", s.gtop);
    rs->setValue("Ack", d.Text7.trimmed());
    if (k.kind == DocumentKind::Order) {
        rs->setValue("Ack2", d.Irsaliye.trimmed());
        rs->setValue("Ack3", d.IrsaliyeTarih.trimmed());
    }
    if (k.kind == DocumentKind::SalesWaybill)
        rs->setValue("fno", d.Irsaliye.trimmed());
    rs->setValue("Dtop", s.dtop);
    const QString vat = d.KdvSor.trimmed();
    if (vat.startsWith(u'D'))
        rs->setValue("FKdv", kVatIncluded.toString());
    else if (vat.startsWith(u'H'))
        rs->setValue("FKdv", kVatExcluded.toString());
    if (k.headerLayout == HeaderLayout::Invoice) {
        rs->setValue("IrsNo", storedEntries(d.Irsaliye, 100));
        rs->setValue("IrsTar", storedEntries(d.IrsaliyeTarih, 100));
        rs->setValue("SipNo", storedEntries(d.SprBox, 100));
    }
    if (d.NewDocument) {
        const bool invoice = k.headerLayout == HeaderLayout::Invoice;
        rs->setValue("FIrs", invoice ? QStringLiteral("Y") : QStringLiteral("V"));
        rs->setValue("FKes", invoice ? kYes.toString() : kNo.toString());
    }
    rs->update();
}

// An order taken over into a sales invoice is closed.
void sipariskapat(Save &s, int i)
{
    markSource(s.db, documentKindInfo(DocumentKind::Order).headerTable.toString(), s.doc.TakenOrders[size_t(i)].trimmed(),
               kYes);
}

// A waybill taken over into an invoice (or an order into a sales waybill) is closed.
void irsaliyekapat(Save &s, int i)
{
    const auto sources = takeOverSources(s.kind.kind);
    if (sources.empty())
        return;
    markSource(s.db, documentKindInfo(sources.front()).headerTable.toString(),
               s.doc.TakenWaybills[size_t(i)].trimmed(), kYes);
}

// The account movement of a stored document of that number.
MovementKey accountMovementOf(const DocumentKindInfo &k, const QString &number)
{
    return {k.accountEnoPrefix.toString() + number, k.accountMovementType.toString(), {}, {}};
}

// The account card: a re-save first deletes the stored document's account movement and takes
// its amounts back from its account (what is stored now, which another workstation may have
// changed since the load); then the new amounts go to the customer on screen.
void carikartyaz(Save &s)
{
    const Document &d = s.doc;
    if (!d.NewDocument)
        s.cards.takeBackAccountMovements(accountMovementOf(s.kind, d.LoadedNumber), QString());
    const auto [debit, credit] = cardAmounts(s.kind, s.gtop, s.dtop);
    s.cards.postAccount(s.ckod, debit, credit, QStringLiteral("Cari  Karta Güncelleme Yapılamıyor.") + kLf + kCritical);
}

// The document's one account movement, in the place of the one carikartyaz took back.
void carihareket(Save &s)
{
    const Document &d = s.doc;
    const DocumentKindInfo &k = s.kind;
    const QString prefix = k.accountEnoPrefix.toString();
    const QString tip = k.accountMovementType.toString();
    AccountMovement m;
    m.eno = prefix + s.number;
    m.tar = s.tar;
    m.ckod = s.ckod;
    m.tip = tip;
    m.ack = s.number + (k.grandTotalSide == Side::Debit ? QStringLiteral(" Nolu Faturamız") : QStringLiteral(" Nolu Faturanız"));
    const auto [debit, credit] = cardAmounts(k, s.gtop, s.dtop);
    m.brc = debit;
    m.alc = credit;
    m.PrjK = d.PrjText.trimmed();
    s.cards.addAccountMovement(m);
}

// A re-save first removes the loaded document's lines, taking their quantities back, and its
// stock movements.
void eskisatirsil(Save &s)
{
    const DocumentKindInfo &k = s.kind;
    const QString loaded = s.doc.LoadedNumber;
    auto rs = documentLines(s.db, k.lineTable.toString(), loaded);
    for (rs->moveFirst(); !rs->eof();) {
        const QString code = rs->text("Stkod");
        const double quantity = rs->number("adet");
        rs->deleteRow();
        rs->moveNext();
        if (stockPosting(k))
            s.cards.postStock(code, k.stockFlow, -quantity, QStringLiteral("Stok Kartı Güncellenemiyor") + kLf + kCritical);
    }
    if (stockPosting(k))
        s.cards.deleteStockMovements({k.stockEnoPrefix.toString() + loaded, k.stockMovementType.toString(), {}, {}});
}

// The lines, each with its stock card posting, its last price and its stock movement.
void satirkaydet(Save &s)
{
    const Document &d = s.doc;
    const DocumentKindInfo &k = s.kind;
    auto lines = s.db.openTable(k.lineTable.toString());
    lines->setIndex(QStringLiteral("ref"));
    const qint64 highest = highestRefOf(*lines);
    const LastPrice lastPrice = k.kind == DocumentKind::SalesInvoice || k.kind == DocumentKind::SalesWaybill
                                    ? LastPrice::Sale
                                    : k.kind == DocumentKind::PurchaseInvoice || k.kind == DocumentKind::PurchaseWaybill
                                          ? LastPrice::Purchase
                                          : LastPrice::None;
    const QString ack = cutToWidth(s.name, 30);
    const QString missing = QStringLiteral("U Y A R I -> Stok Kartı Güncellenemiyor") + kLf + kCritical;
    const QString eno = k.stockEnoPrefix.toString() + s.number;
    const QString tip = k.stockMovementType.toString();
    for (int r = 0; r < int(d.flex.size()); ++r) {
        const DocumentRow &row = d.flex[size_t(r)];
        if (row[doccol::Code].isEmpty())
            continue;
        // The code as its card stores it, on the line as on its stock movement.
        const QString code = s.cards.stockCode(row[doccol::Code]);
        const double quantity = readAmount(row[doccol::Quantity]);
        const double price = readStrict(virgulsil(row[doccol::Price])).value_or(0.0);
        const double net = readAmount(row[doccol::Net]);
        const QString project = row[doccol::Project].trimmed();
        lines->addNew();
        lines->setValue("ref", lineRef(highest, r));
        lines->setValue("eno", s.number);
        lines->setValue("ckod", s.ckod);
        lines->setValue("tar", s.tar);
        lines->setValue("Stkod", code);
        lines->setValue("adet", quantity);
        lines->setValue("fiy", price);
        lines->setValue("tut", readAmount(row[doccol::Amount]));
        lines->setValue("isk1", byteOf(rateOf(row[doccol::Disc1])));
        lines->setValue("isk2", byteOf(rateOf(row[doccol::Disc2])));
        lines->setValue("isk3", byteOf(rateOf(row[doccol::Disc3])));
        lines->setValue("PrjK", project);
        const std::optional<int> rate = r < int(s.lineRates.size()) ? s.lineRates[size_t(r)] : std::nullopt;
        lines->setValue("kdv", rate ? Value(*rate) : Value());
        lines->setValue("Kaynak", storedSources(row));
        lines->update();
        if (!stockPosting(k))
            continue;
        // The last price ends as the unit net price; a quantity of 0 has none and leaves it.
        const double unitNet = quantity != 0 ? net / quantity : 0.0;
        s.cards.postStock(code, k.stockFlow, quantity, missing, quantity != 0 ? lastPrice : LastPrice::None, unitNet);
        StockMovement m;
        m.eno = eno;
        m.tar = s.tar;
        m.skod = code;
        m.ckod = s.ckod;
        m.bfiy = unitNet;
        m.tip = tip;
        m.ack = ack;
        (k.stockFlow == Flow::In ? m.brc : m.alc) = quantity;
        m.PrjK = project.leftJustified(15, u' ');
        s.cards.addStockMovement(m);
    }
}

// An invoice that took waybills over, new or loaded: their own stock movements are taken back,
// so the invoice's movements carry the goods once.
void irsaliyestoksil(Save &s)
{
    const DocumentKindInfo &k = s.kind;
    if (k.kind != DocumentKind::SalesInvoice && k.kind != DocumentKind::PurchaseInvoice)
        return;
    const DocumentKindInfo &source = documentKindInfo(k.kind == DocumentKind::SalesInvoice ? DocumentKind::SalesWaybill
                                                                                            : DocumentKind::PurchaseWaybill);
    QStringList numbers;
    for (const QString &entry : s.doc.TakenWaybills)
        numbers << entry.trimmed();
    takeBackWaybillStock(s.cards, source.kind, numbers);
}

QString engineFailure(const QString &what, const DbError &e)
{
    return what + kLfLf + e.message();
}

// Inside a delete: a re-opened waybill whose stock movements were taken back by the invoice
// made from it gets them written again from its stored lines, as its own save wrote them, with
// their quantities on the stock cards, so its goods count again.
void writeBackWaybillStock(Database &db, CardPosting &cards, const DocumentKindInfo &waybill, const QString &number)
{
    const QString eno = waybill.stockEnoPrefix.toString() + number;
    const QString tip = waybill.stockMovementType.toString();
    if (!cards.stockMovements({eno, tip, {}, {}}).empty())
        return;
    const auto header = headerRow(db, waybill.headerTable.toString(), number);
    if (!header)
        return;
    const double tar = header->number("tar");
    const QString ckod = header->text("ckod");
    QString name;
    {
        auto customers = findByKey(db, tables::cari, QStringLiteral("kod"), ckod);
        if (customers)
            name = customers->text("adi").trimmed();
        else if (ckod == u"MUHTELİF")
            name = QStringLiteral("MUHTELİF MÜŞTERİLER");
    }
    const QString ack = cutToWidth(name, 30);
    auto lines = documentLines(db, waybill.lineTable.toString(), header->text("eno"));
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        const QString code = lines->text("Stkod");
        const double quantity = lines->number("adet");
        const double net = lineNet(lines->number("tut"), lines->number("isk1"), lines->number("isk2"), lines->number("isk3"));
        cards.postStock(code, waybill.stockFlow, quantity, QStringLiteral("Stok Kartı Güncellenemiyor") + kLf + kCritical);
        StockMovement m;
        m.eno = eno;
        m.tar = tar;
        m.skod = code;
        m.ckod = ckod;
        m.bfiy = quantity != 0 ? net / quantity : 0.0;
        m.tip = tip;
        m.ack = ack;
        (waybill.stockFlow == Flow::In ? m.brc : m.alc) = quantity;
        m.PrjK = lines->text("PrjK").trimmed().leftJustified(15, u' ');
        cards.addStockMovement(m);
    }
}

// Opens again the sources of `sourceKind` (waybills, orders) that the document `number` of kind
// `k` closed and holds no longer (F6 deletes it, or its save no longer bills them): `FKes` "H",
// and a waybill's stock movements, taken back when the document was saved, written again. A
// source another saved document of this kind names is held there (a number can be typed into
// `Irsaliye` by hand): it stays as it is.
void reopenSources(Database &db, CardPosting &cards, const DocumentKindInfo &k, DocumentKind sourceKind,
                   const QStringList &numbers, const QString &number)
{
    if (numbers.isEmpty())
        return;
    const DocumentKindInfo &source = documentKindInfo(sourceKind);
    const QString field = k.kind == DocumentKind::SalesInvoice && sourceKind == DocumentKind::Order ? QStringLiteral("SipNo")
                          : k.headerLayout == HeaderLayout::Waybill                                ? QStringLiteral("fno")
                                                                                                    : QStringLiteral("IrsNo");
    const QSet<QString> held = sourcesNamedElsewhere(db, k.headerTable.toString(), field, number);
    for (const QString &n : numbers) {
        if (n.isEmpty() || held.contains(n))
            continue;
        markSource(db, source.headerTable.toString(), n, kNo);
        if (source.stockFlow != Flow::None)
            writeBackWaybillStock(db, cards, source, n);
    }
}

// A loaded document's save: the sources it closed none of whose lines it holds any longer
// (Document::ReleasedSources) are opened again.
void reopenReleasedSources(Save &s)
{
    for (const DocumentKind kind : {DocumentKind::SalesWaybill, DocumentKind::PurchaseWaybill, DocumentKind::Order}) {
        QStringList numbers;
        for (const TakenSource &t : s.doc.ReleasedSources)
            if (t.kind == kind)
                numbers << t.number;
        reopenSources(s.db, s.cards, s.kind, kind, numbers, s.doc.LoadedNumber);
    }
}

} // namespace

LoadedRows readDocumentRows(Database &company, DocumentKind kind, const QString &number)
{
    return LoadedRows::read(company, documentParts(documentKindInfo(kind), number));
}

QString loadedDocumentRefusal(Database &company, const Document &doc, LoadedDocumentPosting posting)
{
    const DocumentKindInfo &k = doc.kindInfo();
    if (!headerRow(company, k.headerTable.toString(), doc.LoadedNumber)) {
        switch (posting) {
        case LoadedDocumentPosting::Save: return kDocumentGone + kLfLf + kNotSaved;
        case LoadedDocumentPosting::Delete:
        case LoadedDocumentPosting::Print: return kDocumentGone;
        case LoadedDocumentPosting::WaybillStockTakeBack:
            return kDocumentGone + kLfLf + QStringLiteral("İ ş l e m   Y a p ı l a m a d ı.");
        }
    }
    if (doc.Loaded.unchanged(company))
        return {};
    const QString notDone = posting == LoadedDocumentPosting::Save     ? QStringLiteral("Kayıt Yapılmadı")
                            : posting == LoadedDocumentPosting::Delete ? QStringLiteral("Belge Silinmedi")
                            : posting == LoadedDocumentPosting::Print  ? QStringLiteral("Belge Yazdırılmadı")
                                                                        : QStringLiteral("İşlem Yapılmadı");
    return changedElsewhere(QStringLiteral("Belge"), doc.LoadedNumber.trimmed(), notDone,
                            QStringLiteral("Belgeyi Yeniden Getiriniz."));
}

QStringList mergedNumbers(const QString &text)
{
    QStringList segments = text.trimmed().split(QLatin1Char('-'));
    segments.removeLast(); // the text after the last "-"
    QStringList numbers;
    for (const QString &p : segments)
        numbers << cutToWidth(p, 9).trimmed();
    return numbers;
}

void takeBackWaybillStock(CardPosting &cards, DocumentKind waybillKind, const QStringList &numbers)
{
    const DocumentKindInfo &waybill = documentKindInfo(waybillKind);
    std::vector<MovementKey> keys;
    for (const QString &number : numbers)
        if (!number.isEmpty())
            keys.push_back({waybill.stockEnoPrefix.toString() + number, waybill.stockMovementType.toString(), {}, {}});
    const auto gone = cards.deleteStockMovementsOfEach(keys);
    for (const StockMovement &m : gone)
        cards.postStock(m.skod, waybill.stockFlow, waybill.stockFlow == Flow::In ? -m.brc : -m.alc, QString());
}

void evrakkaydet(Database &company, Document &doc, MessageService &messages)
{
    doc.SavedOk = true;
    doc.NumberRefused = false;
    doc.CustomerRefused = false;
    doc.RefusedRow = doc.RefusedColumn = -1;
    // A refusal of the customer code marks the document: the window reaches its box again; so
    // does one that names a line's cell (RefusedRow, RefusedColumn).
    const auto refused = [&doc, &messages](const QString &text, bool customer) {
        refuse(messages, text);
        doc.SavedOk = false;
        doc.CustomerRefused = customer;
    };
    Save s(company, doc, messages);
    const Check check = checkBeforeWriting(s, true);
    if (check.verdict != Verdict::Goes) {
        if (check.verdict == Verdict::Refused) {
            refused(check.text, check.customer);
            doc.RefusedRow = check.row;
            doc.RefusedColumn = check.column;
        }
        doc.SavedOk = false;
        return;
    }
    // Lines an earlier build stored without their rate, which the stored totals do not tell, are
    // billed anew at their cards' rates only when the user says so.
    if (!doc.NewDocument && doc.BilledRatesUnread && differsFromStored(doc) &&
        !ask(messages, billedRatesUnreadQuestion(doc), mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        doc.SavedOk = false;
        return;
    }

    const DocumentKindInfo &k = s.kind;
    LoadedRows written = doc.Loaded;
    // A refused save leaves the document on screen as it was.
    const Document shown = doc;
    try {
        Transaction tx(company);
        // What the save closes is what it bills: a source none of whose lines the document keeps
        // leaves it and stays open with its stock movements; one the loaded document closed is
        // opened again.
        dropSourcesWithoutLines(doc);
        checkWhatWasRead(s);
        if (const Fault refusal = contentRefusal(company, doc, s.ckod, savedLineCards(s), false); !refusal.text.isEmpty())
            throw Refusal{refusal.text, false, refusal.row, refusal.column, refusal.customer};
        evrakyaz(s);
        if (k.kind == DocumentKind::SalesInvoice)
            for (int i = 0; i < 10; ++i)
                if (!doc.TakenOrders[size_t(i)].trimmed().isEmpty())
                    sipariskapat(s, i);
        for (int i = 0; i < 10; ++i)
            if (!doc.TakenWaybills[size_t(i)].trimmed().isEmpty())
                irsaliyekapat(s, i);
        if (!doc.NewDocument)
            reopenReleasedSources(s);
        if (accountPosting(k)) {
            carikartyaz(s);
            carihareket(s);
        }
        if (!doc.NewDocument)
            eskisatirsil(s);
        satirkaydet(s);
        if (doc.WaybillsTakenOver)
            irsaliyestoksil(s);
        s.cards.finish();
        // The document stays on screen: what it now stores is what a next save compares.
        if (!doc.NewDocument)
            written.reread(company);
        tx.commit();
    } catch (const Refusal &r) {
        doc = shown;
        refused(r.text, r.customer);
        doc.NumberRefused = r.number;
        doc.RefusedRow = r.row;
        doc.RefusedColumn = r.column;
        return;
    } catch (const DbError &e) {
        doc = shown;
        refuse(messages, engineFailure(QStringLiteral("K a y ı t   Y a p ı l a m a d ı."), e));
        doc.SavedOk = false;
        return;
    }
    doc.Loaded = std::move(written);
    // The sources are closed now and held by this document; its taken lines open to the keys.
    sourcesClosed(doc);
    doc.LinesTakenOver = false;
    // Each line is billed now at the rate it stored.
    for (size_t r = 0; r < s.lineRates.size(); ++r)
        setBilledRate(doc.flex[r], s.lineRates[r]);

    if (doc.NewDocument) {
        if (k.kind == DocumentKind::SalesInvoice)
            doc.LastInvoiceNo = s.number;
        else if (k.kind == DocumentKind::SalesWaybill)
            doc.LastWaybillNo = s.number;
        else if (k.kind == DocumentKind::Order)
            doc.LastOrderNo = s.number;
    }
    doc.GrandTotal = s.gtop;
    doc.ClosedTotal = s.dtop;
    doc.PostedCustomer = s.ckod;
    doc.StoredTotals = totalsShown(doc);
    doc.BilledRatesUnread = false;
}

// ---- the load ------------------------------------------------------------------------------------

namespace {

// The totals a header stores.
struct StoredTotals
{
    double top = 0, lineDiscounts = 0, footerDiscounts = 0, vat = 0, withheld = 0, declared = 0, grandTotal = 0;
};

qint64 cents(double v) { return wholeUnits(v, 2); }

// The totals of a loaded document are what its lines and rates give, as its save will charge
// them (totalsOnLines): an earlier version's header whose totals pass its lines, or whose
// footer discounts are not its rates on them, shows and saves the lines' figures. Where the
// header stores the lines' amounts and discounts and its figures add up, its VAT stands as it
// was saved (a ± nudge), shown by rate as the save left it (loadedVatBoxes).
void showLoadedTotals(Database &company, Document &doc, const StoredTotals &stored)
{
    totalsOnLines(company, doc);
    // Lines whose billed rates the stored totals do not tell show what their cards give today.
    if (doc.BilledRatesUnread)
        return;
    const bool sameAmounts = cents(stored.top) == cents(readAmount(doc.Text1[docbox::LinesTotal])) &&
                             cents(stored.lineDiscounts) == cents(readAmount(doc.Text1[docbox::LineDiscounts])) &&
                             cents(stored.footerDiscounts) == cents(readAmount(doc.Text1[docbox::FooterDiscounts])) &&
                             cents(stored.withheld) == cents(readAmount(doc.TevTut[1]));
    const bool addsUp = cents(stored.vat) - cents(stored.withheld) == cents(stored.declared) &&
                        cents(stored.top) - cents(stored.lineDiscounts) - cents(stored.footerDiscounts) +
                                cents(stored.declared) ==
                            cents(stored.grandTotal);
    if (!sameAmounts || !addsUp || cents(stored.vat) == cents(readAmount(doc.TevTut[0])))
        return;
    doc.TevTut[0] = sayibicim(stored.vat);
    doc.Text1[docbox::DeclaredVat] = sayibicim(stored.declared);
    doc.Text1[docbox::GrandTotal] = sayibicim(stored.grandTotal);
    doc.DeclaredVat = stored.declared;
    doc.GrandTotal = stored.grandTotal;
    loadedVatBoxes(company, doc);
}

// The stored totals as they stand, the footer discount amounts and the VAT by rate worked out
// so as to add up to them (loadedVatBoxes).
void showStoredTotals(Database &company, Document &doc, const StoredTotals &stored)
{
    const double netLines = stored.top - stored.lineDiscounts;
    const auto footer = footerDiscountAmounts(netLines, {doc.alt[0], doc.alt[1], doc.alt[2]});
    for (size_t i = 0; i < 3; ++i)
        doc.alt[i + 3] = footer[i] ? sayibicim(*footer[i]) : QString();
    doc.LinesTotal = stored.top;
    doc.NetLinesTotal = netLines;
    doc.FooterDiscountTotal = stored.footerDiscounts;
    doc.SubTotal = netLines - stored.footerDiscounts;
    doc.VatTotal = stored.vat;
    doc.WithheldVat = stored.withheld;
    doc.DeclaredVat = stored.declared;
    doc.GrandTotal = stored.grandTotal;
    showTotalBoxes(doc);
    loadedVatBoxes(company, doc);
}

} // namespace

void evrakgetir(Database &company, Document &doc, const QString &number, const QString &landOn)
{
    const DocumentKindInfo &k = doc.kindInfo();
    doc.LoadedNumber.clear();
    doc.GrandTotal = doc.LoadedGrandTotal = doc.ClosedTotal = doc.LoadedClosedTotal = 0;
    doc.BilledRatesUnread = false;

    // The rows as stored before anything of them is shown: a change committed while the load
    // reads them refuses the later save instead of going lost.
    doc.Loaded = readDocumentRows(company, doc.kind, number);
    const auto header = headerRow(company, k.headerTable.toString(), number);
    doc.StoredTotals.reset();
    if (!header) {
        doc.Loaded.clear();
        doc.DocumentLocked = false;
        doc.NewDocument = true;
        doc.LoadedCustomer.clear();
        baslikbosalt(doc, QDate::currentDate());
        satirbosalt(doc);
        kdvgrupla(company, doc);
        return;
    }
    Recordset &h = *header;
    doc.NewDocument = false;
    doc.DocumentLocked = false;
    doc.LoadedNumber = h.text("eno");
    const QString vat = h.text("FKdv");
    if (vat == kVatIncluded)
        doc.KdvSor = QStringLiteral("Dahil");
    else if (vat == kVatExcluded)
        doc.KdvSor = QStringLiteral("Hariç");
    const Value tar = h.value("tar");
    doc.Text1[docbox::Date] = tar.isNull() ? QString() : dateText(dateFromSerial(tar.toDouble()));
    doc.Text1[docbox::Customer] = h.text("ckod");
    doc.Text1[docbox::Term] = h.text("vade");
    doc.PrjText = h.text("PrjK");
    doc.Text7 = h.text("Ack");
    doc.LoadedCustomer = h.text("ckod");

    // The customer's name; a code without a card shows none (the miscellaneous customer its own).
    {
        auto cards = company.openTable(tables::cari);
        cards->setIndex(QStringLiteral("kod"));
        const QString code = trUpper(doc.Text1[docbox::Customer]).trimmed();
        if (seekKey(*cards, code))
            doc.fadi = cards->text("adi");
        else if (code == u"MUHTELİF")
            doc.fadi = QStringLiteral("MUHTELİF MÜŞTERİLER");
        else
            doc.fadi.clear();
    }

    const QString withholding = h.text("TevTip");
    if (withholding == u"0") {
        doc.TevCheck = false;
        doc.TevTipi = QStringLiteral("Yok");
        doc.TevText = {QStringLiteral("0"), QStringLiteral("0")};
    } else if (withholding == u"1") {
        doc.TevCheck = true;
        doc.TevTipi = h.text("TevAck");
        // A ratio stored empty shows as the "0" the boxes hold for no ratio.
        for (int i = 0; i < 2; ++i) {
            const QString ratio = h.text(i == 0 ? QStringLiteral("TevPay") : QStringLiteral("TevPayda"));
            doc.TevText[size_t(i)] = ratio.trimmed().isEmpty() ? QStringLiteral("0") : ratio;
        }
    }

    switch (k.headerLayout) {
    case HeaderLayout::Invoice:
        if (k.kind == DocumentKind::SalesInvoice || k.kind == DocumentKind::PurchaseInvoice) {
            doc.Irsaliye = h.text("IrsNo");
            doc.IrsaliyeTarih = h.text("IrsTar");
        }
        doc.SprBox = h.text("SipNo");
        break;
    case HeaderLayout::Waybill:
        doc.Irsaliye = h.text("fno");
        doc.DocumentLocked = h.text("FKes") == kYes;
        break;
    case HeaderLayout::Order:
        doc.Irsaliye = h.text("Ack2");
        doc.IrsaliyeTarih = h.text("Ack3");
        doc.DocumentLocked = h.text("FKes") == kYes;
        break;
    }

    std::array<double, 3> rates{};
    for (int i = 0; i < 3; ++i) {
        const Value v = h.value(QStringLiteral("isk%1").arg(i + 1));
        rates[size_t(i)] = v.toDouble();
        doc.alt[size_t(i)] = footerRateText(rates[size_t(i)]);
    }
    doc.GrandTotal = doc.LoadedGrandTotal = h.number("gtop");
    doc.ClosedTotal = doc.LoadedClosedTotal = h.number("Dtop");
    doc.FtTipi = doc.ClosedTotal == 0 ? QStringLiteral("Açık") : QStringLiteral("Kapalı");

    // The stored totals; what is shown is what the lines give (below).
    StoredTotals stored;
    stored.top = h.number("top");
    stored.lineDiscounts = h.number("SIsk");
    stored.footerDiscounts = h.number("AIsk");
    stored.vat = h.number("IlkKdv");
    stored.withheld = h.number("TevTut");
    stored.declared = h.number("kdv");
    stored.grandTotal = doc.GrandTotal;

    // The lines, in the order they were written; the grid grows to hold every one. Their stock
    // cards are read once, in one query, for their names and for the totals below.
    const CardReadsOfOneKey once;
    doc.clearGrid();
    doc.GridRow = doc.GridCol = 0;
    auto rs = documentLines(company, k.lineTable.toString(), doc.LoadedNumber);
    int r = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++r) {
        if (r >= int(doc.flex.size()))
            doc.flex.resize(size_t(r + 1));
        DocumentRow &row = doc.flex[size_t(r)];
        row[doccol::Code] = rs->text("Stkod");
        row[doccol::Quantity] = decimalText(rs->number("adet"));
        row[doccol::Price] = sayibicim(rs->number("fiy"));
        const double amount = rs->number("tut");
        row[doccol::Amount] = sayibicim(amount);
        std::array<double, 3> rates{};
        for (int i = 0; i < 3; ++i) {
            const Value disc = rs->value(QStringLiteral("isk%1").arg(i + 1));
            row[size_t(doccol::Disc1 + i)] = disc.isNull() ? QString() : QString::number(disc.toInt());
            rates[size_t(i)] = disc.toDouble();
        }
        row[doccol::Net] = sayibicim(lineNet(amount, rates[0], rates[1], rates[2]));
        row[doccol::Project] = rs->text("PrjK");
        const Value billed = rs->value(QStringLiteral("kdv"));
        setBilledRate(row, billed.isNull() ? std::nullopt : std::optional<int>(billed.toInt()));
        holdStoredSources(row, rs->value(QStringLiteral("Kaynak")));
    }
    {
        QStringList codes;
        for (int i = 0; i < r; ++i)
            codes << doc.flex[size_t(i)][doccol::Code];
        const QHash<QString, QString> names = stockNamesOf(company, doc.kind, codes);
        std::shared_ptr<Recordset> stock; // for a code its capitals do not find as stored
        for (int i = 0; i < r; ++i) {
            DocumentRow &row = doc.flex[size_t(i)];
            if (const auto name = names.constFind(trUpper(row[doccol::Code].trimmed())); name != names.constEnd()) {
                row[doccol::Name] = *name;
                continue;
            }
            if (!stock) {
                stock = company.openTable(tables::stok);
                stock->setIndex(QStringLiteral("kod"));
            }
            row[doccol::Name] = seekKey(*stock, row[doccol::Code]) ? stock->text("adi").trimmed() : QString();
        }
    }
    // The sources its lines name are the document's own: a line of theirs deleted opens them.
    holdStoredSources(doc);
    doc.GridRow = viewRow(doc, landOn);
    const std::array<qint64, 7> storedCents = {cents(stored.top),      cents(stored.lineDiscounts),
                                               cents(stored.footerDiscounts), cents(stored.vat),
                                               cents(stored.withheld), cents(stored.declared),
                                               cents(stored.grandTotal)};
    // Lines an earlier build stored without their rate keep the rates the stored totals say
    // they were billed at, not their cards' of today.
    const BilledRatesReading reading = readBilledRates(doc, lineCards(company, doc), storedCents);
    doc.BilledRatesUnread = reading == BilledRatesReading::Ambiguous || reading == BilledRatesReading::Unread;
    showLoadedTotals(company, doc, stored);
    doc.GrandTotal = doc.LoadedGrandTotal;
    doc.StoredTotals = storedCents;
    // A document closed by its take-over is saved no more: it shows and prints what it stores.
    if (doc.DocumentLocked && differsFromStored(doc))
        showStoredTotals(company, doc, stored);
}

// ---- the delete ----------------------------------------------------------------------------------

bool evraksil(Database &company, Document &doc, MessageService &messages)
{
    const DocumentKindInfo &k = doc.kindInfo();
    const QString number = doc.Text1[docbox::Number].trimmed();
    if (number.isEmpty() || doc.Text1[docbox::Date].trimmed().isEmpty() ||
        doc.Text1[docbox::Customer].trimmed().isEmpty() || doc.fadi.trimmed().isEmpty() || doc.NewDocument)
        return false;
    // The loaded values belong to the document on screen only while its number is the loaded one.
    if (number != doc.LoadedNumber)
        return false;
    // Deleted elsewhere since the load: there is nothing left to ask about.
    if (!headerRow(company, k.headerTable.toString(), number)) {
        refuse(messages, kDocumentGone);
        return false;
    }
    if (!ask(messages,
             QStringLiteral("İ ş l e m   İ p t a l   E d i l e c e k.") + kLf +
                 QStringLiteral("O n a y l ı y o r   m u s u n u z?"),
             mb::YesNo | mb::Critical | mb::DefaultButton2))
        return false;

    try {
        Transaction tx(company);
        if (const QString refusal = loadedDocumentRefusal(company, doc, LoadedDocumentPosting::Delete); !refusal.isEmpty())
            throw Refusal{refusal};
        CardPosting cards(company, messages);
        // The sources taken over are re-opened: the waybills (orders of a sales waybill) its
        // header names in `IrsNo` (`fno`), and a sales invoice's orders of `SipNo`, as stored: a
        // line deleted since the load took its source out of the boxes on screen.
        {
            const auto stored = headerRow(company, k.headerTable.toString(), number);
            if (!stored)
                throw Refusal{kDocumentGone};
            if (k.kind != DocumentKind::Order)
                if (const auto sources = takeOverSources(k.kind); !sources.empty())
                    reopenSources(company, cards, k, sources.front(),
                                  mergedNumbers(stored->text(k.headerLayout == HeaderLayout::Waybill ? QStringLiteral("fno")
                                                                                                     : QStringLiteral("IrsNo"))),
                                  number);
            if (k.kind == DocumentKind::SalesInvoice)
                reopenSources(company, cards, k, DocumentKind::Order, mergedNumbers(stored->text(QStringLiteral("SipNo"))),
                              number);
        }

        const auto header = headerRow(company, k.headerTable.toString(), number);
        if (!header)
            throw Refusal{kDocumentGone};
        header->deleteRow();

        // The stored account movement goes, its amounts taken back from its own account.
        if (accountPosting(k))
            cards.takeBackAccountMovements(accountMovementOf(k, number),
                                           QStringLiteral("Cari Karta Güncelleme Yapılamıyor.") + kLf + kCritical);
        if (stockPosting(k))
            cards.deleteStockMovements({k.stockEnoPrefix.toString() + number, k.stockMovementType.toString(), {}, {}});

        auto lines = documentLines(company, k.lineTable.toString(), number);
        for (lines->moveFirst(); !lines->eof();) {
            const QString code = lines->text("Stkod");
            const double quantity = lines->number("adet");
            lines->deleteRow();
            lines->moveNext();
            // An order's lines moved no stock; their cards still get `bak` written.
            cards.postStock(code, k.stockFlow, -quantity, QStringLiteral("Stok Kartı Güncellenemiyor") + kLf + kCritical);
        }
        cards.finish();
        tx.commit();
    } catch (const Refusal &r) {
        refuse(messages, r.text);
        return false;
    } catch (const DbError &e) {
        refuse(messages, engineFailure(QStringLiteral("S i l m e   Y a p ı l a m a d ı."), e));
        return false;
    }
    return true;
}

} // namespace melvork
