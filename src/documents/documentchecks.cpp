#include "documents/documentchecks.h"

#include "documents/billedrates.h"
#include "documents/documententry.h"
#include "documents/posting.h"
#include "documents/takeover.h"
#include "documents/totals.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "platform/rowtexts.h"

#include <QDate>

#include <cmath>

namespace melvork {

namespace documentsave {

// A document or source another workstation changed since this window read it.
QString changedElsewhere(const QString &what, const QString &number, const QString &notDone, const QString &remedy)
{
    return QStringLiteral("%1 Numaralı %2 Başka Bir İş İstasyonunda Değiştirilmiş.").arg(number, what) + kLfLf + notDone +
           QStringLiteral("; ") + remedy;
}


// A box of the window too long for its field: named, with its limit.
QString tooLongText(const QString &box, int limit)
{
    return textPastFieldMessage(box, limit) + kLfLf + kNotSaved;
}

// A line whose stock code finds no stock card, naming the row and the code as it stands.
QString lineStockMissingText(int row, const QString &code)
{
    return QStringLiteral("%1. Satır: ").arg(row + 1) +
           QStringLiteral("A r a n a n   S t o k   K a y d ı   B u l u n a m a d ı.") + kLfLf +
           QStringLiteral("Stok Kodu: \"%1\"").arg(code) + kLfLf + kNotSaved;
}

QString rateText(const QString &box)
{
    return box + QStringLiteral("   0   i l e   255   A r a s ı n d a   O l m a l ı d ı r.") + kLfLf + kNotSaved;
}

// The number of a discount rate box or cell: its leading number, without comma removal.
double rateOf(const QString &text) { return readLenient(text); }
bool rateFits(double rate) { return rate >= 0 && rate <= 255; }

bool accountPosting(const DocumentKindInfo &k) { return !k.accountEnoPrefix.isEmpty(); }

// The refusal of a total the document would keep past the largest amount, naming the first
// (the grand total before the others), then of a line's amount: what is kept can be printed,
// figures and words. Nothing when every one is within it.
std::optional<QString> totalPastLargestAmount(const Document &d)
{
    const std::pair<QString, QString> totals[] = {
        {QStringLiteral("Genel Toplam"), d.Text1[docbox::GrandTotal]},
        {QStringLiteral("Toplam"), d.Text1[docbox::LinesTotal]},
        {QStringLiteral("Satır İskonto Toplamı"), d.Text1[docbox::LineDiscounts]},
        {QStringLiteral("Ara Toplam"), d.Text1[docbox::NetLinesTotal]},
        {QStringLiteral("Alt İskonto Toplamı"), d.Text1[docbox::FooterDiscounts]},
        {QStringLiteral("Ara Toplam"), d.Text1[docbox::SubTotal]},
        {QStringLiteral("Toplam KDV"), d.TevTut[0]},
        {QStringLiteral("Tevkif Edilen KDV"), d.TevTut[1]},
        {QStringLiteral("Beyan Edilen KDV Toplamı"), d.Text1[docbox::DeclaredVat]},
    };
    for (const auto &[name, text] : totals)
        if (const std::optional<QString> tooLarge = totalTooLarge(name, readAmount(text)))
            return tooLarge;
    for (int i = 5; i < 10; ++i)
        if (const std::optional<QString> tooLarge = totalTooLarge(QStringLiteral("KDV Tutarı"), readAmount(d.KdvBox[size_t(i)])))
            return tooLarge;
    for (int r = 0; r < d.lineCount(); ++r)
        if (const std::optional<QString> tooLarge =
                totalTooLarge(QStringLiteral("Satır Tutarı"), readAmount(d.flex[size_t(r)][doccol::Amount])))
            return tooLarge;
    return std::nullopt;
}

// The refusal of a line's quantity or price that its cell would not take, however it reached the
// save (a caller other than the window, a take-over): no one number ("NaN", "inf", "1e20",
// "12.5.0"), past the largest, a fourth decimal (both are kept to the thousandth), a "-". Naming
// the row and the cell, with the cell's word; never stored as 0 or as given. An empty price is
// the price rule's, not this one's.
Fault lineFigureRefusal(const Document &d)
{
    for (int r = 0; r < d.lineCount(); ++r) {
        const DocumentRow &row = d.flex[size_t(r)];
        const std::pair<int, FigureBox> cells[] = {{doccol::Quantity, FigureBox::Quantity}, {doccol::Price, FigureBox::Price}};
        for (const auto &[col, box] : cells)
            if (const std::optional<QString> refusal = figureRefusal(row[size_t(col)], box))
                return {QStringLiteral("%1. Satır: ").arg(r + 1) + *refusal + kLfLf + kNotSaved, r, col};
    }
    return {};
}

// The refusal of a field that does not fit, naming the box (a line's cell as the row and
// column of the fault); empty when everything fits.
Fault limitProblem(const Save &s)
{
    const Document &d = s.doc;
    const DocumentKindInfo &k = s.kind;
    if (s.number.size() > documentNumberLimit(k.kind))
        return documentNumberTooLongText(k.kind) + kLfLf + kNotSaved;
    if (newNumberNotDigits(d))
        return documentNumberNotDigitsText(k.kind);
    if (s.ckod.size() > 10)
        return tooLongText(QStringLiteral("C a r i   K o d u"), 10);
    if (!d.Text1[docbox::Term].trimmed().isEmpty() && d.Text1[docbox::Term].size() > 3)
        return tooLongText(QStringLiteral("V a d e"), 3);
    if (d.PrjText.trimmed().size() > 15)
        return tooLongText(QStringLiteral("P r o j e   K o d u"), 15);
    if (d.Text7.trimmed().size() > 100)
        return tooLongText(QStringLiteral("A ç ı k l a m a"), 100);
    for (const QString &t : d.TevText)
        if (t.trimmed().size() > 3)
            return tooLongText(QStringLiteral("T e v k i f a t   O r a n ı"), 3);
    // Withholding on at a ratio its rule refuses (typed past the boxes, or loaded as an earlier
    // version stored it): nothing is saved, not a VAT or a total it would make negative.
    if (d.TevCheck)
        if (const RatioVerdict ratio = judgeWithholdingRatio(d.TevText[0], d.TevText[1]); ratio.use == RatioUse::Refused)
            return withholdingRatioFaultText(ratio.fault) + kLfLf + kNotSaved;
    if (k.kind == DocumentKind::Order) {
        if (d.Irsaliye.trimmed().size() > 100 || d.IrsaliyeTarih.trimmed().size() > 100)
            return tooLongText(QStringLiteral("S i p a r i ş   N o t u"), 100);
    } else if (k.kind == DocumentKind::SalesWaybill) {
        if (d.Irsaliye.trimmed().size() > 100)
            return tooLongText(QStringLiteral("S i p a r i ş   N u m a r a l a r ı"), 100);
    }
    // Nothing is charged below what the lines keep less discounts within them.
    if (const std::optional<QString> past = discountsPastLines(d))
        return *past + kLfLf + kNotSaved;
    for (double r : s.footerRates) {
        if (!rateFits(r))
            return rateText(footerRateName());
        // A rate over 100 takes more than what the ones before it left.
        if (r > 100)
            return rateOver100Message(footerRateName()) + kLfLf + kNotSaved;
        // The header keeps whole rates: a fraction would be stored, loaded and printed as
        // another rate than the one the amounts were computed with.
        if (r != std::floor(r))
            return footerRateNotWhole() + kLfLf + kNotSaved;
    }
    // The footer discount total kept is what its rates take of the lines, as a load shows it.
    if (const std::optional<QString> off = footerDiscountsOffRates(d))
        return *off + kLfLf + kNotSaved;
    for (int r = 0; r < d.lineCount(); ++r) {
        const DocumentRow &row = d.flex[size_t(r)];
        if (row[doccol::Code].trimmed().size() > 15)
            return {tooLongText(QStringLiteral("S t o k   K o d u"), 15), r, doccol::Code};
        if (row[doccol::Project].trimmed().size() > 15)
            return tooLongText(QStringLiteral("P r o j e   K o d u"), 15);
        // A quantity cell takes none past the largest, but a take-over merging lines of one
        // stock sums them past it.
        if (const std::optional<QString> tooLarge = quantityTooLarge(row[doccol::Code], readAmount(row[doccol::Quantity])))
            return {*tooLarge + kLfLf + kNotSaved, r, doccol::Quantity};
        for (int c : {doccol::Disc1, doccol::Disc2, doccol::Disc3}) {
            const double rate = rateOf(row[size_t(c)]);
            if (!rateFits(rate))
                return rateText(lineDiscountRateName());
            // A rate over 100 (taken over or loaded as an earlier version stored it) takes more
            // than its line's amount, from the other lines.
            if (rate > 100)
                return rateOver100Message(lineDiscountRateName()) + kLfLf + kNotSaved;
            // The lines keep whole rates too: a fraction would be stored rounded.
            if (rate != std::floor(rate))
                return wholeNumberMessage(lineDiscountRateName()) + kLfLf + kNotSaved;
        }
    }
    if (const std::optional<QString> tooLarge = totalPastLargestAmount(d))
        return *tooLarge + kLfLf + kNotSaved;
    return lineFigureRefusal(d);
}

// Inside the transaction, before any write: the loaded document of a re-save is stored as it
// was loaded, and every source the save closes as its take-over read it.
void checkWhatWasRead(Save &s)
{
    const Document &d = s.doc;
    if (!d.NewDocument)
        if (const QString refusal = loadedDocumentRefusal(s.db, d, LoadedDocumentPosting::Save); !refusal.isEmpty())
            throw Refusal{refusal};
    const auto check = [&s](const std::array<QString, 10> &entries, DocumentKind sourceKind) {
        for (const QString &entry : entries) {
            const QString number = entry.trimmed();
            if (number.isEmpty())
                continue;
            for (const TakenSource &t : s.doc.TakenSources)
                if (t.kind == sourceKind && t.number == number && !t.rows.unchanged(s.db)) {
                    const bool order = sourceKind == DocumentKind::Order;
                    throw Refusal{changedElsewhere(order ? QStringLiteral("Sipariş") : QStringLiteral("İrsaliye"), number,
                                                   QStringLiteral("Kayıt Yapılmadı"),
                                                   order ? QStringLiteral("Siparişi Yeniden Aktarınız.")
                                                         : QStringLiteral("İrsaliyeyi Yeniden Aktarınız."))};
                }
        }
    };
    if (s.kind.kind == DocumentKind::SalesInvoice)
        check(d.TakenOrders, DocumentKind::Order);
    if (const auto sources = takeOverSources(s.kind.kind); !sources.empty())
        check(d.TakenWaybills, sources.front());
}

// The refusal of a document of any kind (a waybill or order names its customer as an invoice
// does) whose customer `ckod` is no account card, naming the code; empty while it is one. The
// miscellaneous customer is the one code a document takes without a card: an invoice's movement
// is written and the missing card told (carikartyaz).
QString customerCardRefusal(Database &db, const Document &d, const QString &ckod)
{
    if (isMiscCustomer(d) || cardExists(db, CardFile::Account, ckod))
        return {};
    return cardMissingRefusal(CardFile::Account, ckod);
}

// A line without the price its kind requires, or a line taken over without a quantity, as their
// cells refuse them, naming the row: the lines a take-over copied from a waybill or order never
// passed the cells. A taken line's quantity is not open to the keys: its word says how to mend it.
// The refusal names the cell at fault.
Fault lineFigureRefusal(const Document &d, int row)
{
    const DocumentRow &line = d.flex[size_t(row)];
    const QString where = QStringLiteral("%1. Satır: ").arg(row + 1);
    if (!line.taken.parts.empty() && readAmount(line[doccol::Quantity]) <= 0)
        return {where + quantityEmptyMessage() + kLfLf +
                    QStringLiteral("Satır %1 Numaralı Belgeden Aktarıldı; Satırı Silip Belgeyi Düzeltiniz, Sonra "
                                   "Yeniden Aktarınız.")
                        .arg(line.taken.parts.front().number) +
                    kLfLf + kNotSaved,
                row, doccol::Quantity};
    if (priceRequired(d.kind) && readAmount(line[doccol::Price]) <= 0)
        return {where + priceEmptyMessage() + kLfLf + kNotSaved, row, doccol::Price};
    return {};
}

// Whether a check of the document's list refuses the paper too. A stored document shown as it was
// billed prints its billed figures: a check of the lines' rates, which a save would store anew,
// does not stand in its way.
enum class Paper { Refused, PrintsAsBilled };

// The document's one list of checks on what it stores, in order, the first that fails with its
// word: run by the save inside its transaction before any write, and asked without writing by
// the keys and F5 (saveRefusal, paperRefusal). A waybill or order taken over and billed in part
// (those none of whose lines the document keeps have left it: dropSourcesWithoutLines first);
// a customer of no card, the miscellaneous customer the one exception; a
// line whose stock code finds no card (blanks, a card deleted since it was typed; for the
// miscellaneous customer too: only its account may have no card); a line without the price its
// kind requires, or taken over without a quantity (lineFigureRefusal); a line outside the VAT buckets
// (a billed rate since taken out of the parameters too) and footer discounts over lines of more
// than one rate. `cards` holds each line's card as read (lineCards). With `paperAsBilled` (the
// paper of a stored document shown as billed) a check marked PrintsAsBilled passes. A check of a
// line names its row, and the cell at fault where it knows it.
Fault contentRefusal(Database &db, const Document &d, const QString &ckod, const std::vector<LineCard> &cards,
                     bool paperAsBilled)
{
    const auto refuses = [paperAsBilled](Paper mark) { return !paperAsBilled || mark == Paper::Refused; };
    if (const QString refusal = partlyBilledRefusal(d); !refusal.isEmpty() && refuses(Paper::Refused))
        return refusal;
    if (const QString refusal = customerCardRefusal(db, d, ckod); !refusal.isEmpty() && refuses(Paper::Refused)) {
        Fault fault(refusal);
        fault.customer = true;
        return fault;
    }
    for (int i = 0; i < d.lineCount(); ++i)
        if (!cards[size_t(i)].found && refuses(Paper::Refused))
            return {lineStockMissingText(i, d.flex[size_t(i)][doccol::Code]), i, doccol::Code};
    for (int i = 0; i < d.lineCount(); ++i)
        if (Fault refusal = lineFigureRefusal(d, i); !refusal.text.isEmpty() && refuses(Paper::Refused))
            return refusal;
    if (refuses(Paper::PrintsAsBilled)) {
        std::vector<std::optional<int>> rates;
        rates.reserve(cards.size());
        for (const LineCard &card : cards)
            rates.push_back(card.rate);
        // A line outside the buckets names its row, no cell: the rate is mended in the parameters
        // or on the stock card as well as by the line's code or its deletion.
        const std::optional<LineOutsideBuckets> outside = outsideBuckets(d, rates);
        return {vatBucketsRefusal(d, rates), outside ? outside->row : -1};
    }
    return {};
}

// The lines' cards as the save reads them: each stock card once, by the card posting, whose
// writes of the lines then find the card by its row; a line's rate is the one it was billed at,
// else its card's, and it is the rate its line stores (s.lineRates).
std::vector<LineCard> savedLineCards(Save &s)
{
    const Document &d = s.doc;
    std::vector<LineCard> cards;
    cards.reserve(size_t(d.lineCount()));
    s.lineRates.clear();
    for (int i = 0; i < d.lineCount(); ++i) {
        const DocumentRow &row = d.flex[size_t(i)];
        const auto card = s.cards.stockCard(row[doccol::Code]);
        std::optional<int> rate = billedRate(row);
        if (!rate && card)
            rate = lineVatRate(d.kind, card->sales, card->purchase);
        cards.push_back({bool(card), rate});
        s.lineRates.push_back(rate);
    }
    return cards;
}

// What the save refuses before its transaction: incomplete lines, a locked document (`lock`),
// an empty required box, a date that is none, and limitProblem; the fields it reads into `s` on
// the way. It changes nothing of the document: the taken lines stay locked until a save goes
// through.
Check checkBeforeWriting(Save &s, bool lock)
{
    const Document &doc = s.doc;
    if (!satirkontrol(doc))
        return {Verdict::Refused, QStringLiteral("F a t u r a   S a t ı r l a r ı n ı   E k s i k s i z   D o l d u r u n u z.")};
    if (lock && doc.DocumentLocked) {
        const QString what = doc.kind == DocumentKind::Order ? QStringLiteral("S i p a r i ş   K i l i t l e n m i ş.")
                                                             : QStringLiteral("İ r s a l i y e   K i l i t l e n m i ş.");
        return {Verdict::Refused, what + kLfLf + QStringLiteral("İ ş l e m   Y a p ı l a m a z.")};
    }
    s.number = doc.Text1[docbox::Number].trimmed();
    s.ckod = trUpper(doc.Text1[docbox::Customer]).trimmed();
    s.name = doc.fadi.trimmed();
    const QString date = doc.Text1[docbox::Date].trimmed();
    // A customer code of no card leaves the name box empty (the look-up found no name): the
    // card's refusal is the word, not a silent stop.
    if (s.name.isEmpty() && !s.ckod.isEmpty())
        if (const QString refusal = customerCardRefusal(s.db, doc, s.ckod); !refusal.isEmpty())
            return {Verdict::Refused, refusal, -1, -1, true};
    if (s.number.isEmpty() || date.isEmpty() || s.ckod.isEmpty() || s.name.isEmpty() ||
        doc.Text1[docbox::GrandTotal].isEmpty())
        return {Verdict::Silent, {}};
    const QDate day = dateFromText(date);
    if (!day.isValid())
        return {Verdict::Refused, QStringLiteral("T a r i h   H a t a l ı.") + kLfLf + kNotSaved};
    s.tar = dateSerial(day);
    s.gtop = readAmount(doc.Text1[docbox::GrandTotal]);
    s.dtop = doc.FtTipi.trimmed().startsWith(u'K') ? s.gtop : 0.0;
    for (int i = 0; i < 3; ++i)
        s.footerRates[size_t(i)] = rateOf(doc.alt[size_t(i)]);
    if (const Fault problem = limitProblem(s); !problem.text.isEmpty())
        return {Verdict::Refused, problem.text, problem.row, problem.column};
    return {};
}

} // namespace documentsave

using namespace documentsave;

bool newNumberNotDigits(const Document &doc)
{
    // A kind the program numbers counts on from its saved numbers: letters, however they came
    // into the box, would be a number it can never follow. A document saved under another
    // number by an earlier build keeps it.
    const QString number = doc.Text1[docbox::Number].trimmed();
    if (doc.kindInfo().numberParameter.isEmpty() || allDigits(number))
        return false;
    return doc.NewDocument || number != doc.LoadedNumber.trimmed();
}

QString numberTakenText()
{
    return QStringLiteral("B u   N u m a r a y l a   K a y ı t l ı   B i r   B e l g e   V a r.");
}

bool numberSavedElsewhere(Database &company, const Document &doc)
{
    return doc.NewDocument &&
           headerRow(company, doc.kindInfo().headerTable.toString(), doc.Text1[docbox::Number].trimmed()) != nullptr;
}

int documentNumberLimit(DocumentKind kind)
{
    // The number stands in the movements' `eno` (10 characters) after the kind's letters.
    const DocumentKindInfo &k = documentKindInfo(kind);
    int limit = 9;
    for (QStringView prefix : {k.accountEnoPrefix, k.stockEnoPrefix})
        limit = std::min(limit, 10 - int(prefix.size()));
    return limit;
}

bool numberTooLong(const Document &doc)
{
    return doc.Text1[docbox::Number].trimmed().size() > documentNumberLimit(doc.kind);
}

QString documentNumberTooLongText(DocumentKind kind)
{
    return QStringLiteral("B e l g e   N u m a r a s ı   E n   F a z l a   %1   K a r a k t e r   O l a b i l i r.")
        .arg(documentNumberLimit(kind));
}

QString documentNumberNotDigitsText(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::SalesWaybill: return numberNotDigitsMessage(QStringLiteral("İ r s a l i y e   N o"));
    case DocumentKind::Order: return numberNotDigitsMessage(QStringLiteral("S i p a r i ş   N o"));
    default: return numberNotDigitsMessage(QStringLiteral("F a t u r a   N o"));
    }
}

bool satirkontrol(const Document &doc)
{
    int filled = 0;
    for (const DocumentRow &row : doc.flex)
        if (!row[doccol::Code].isEmpty() || !row[doccol::Name].isEmpty() || !row[doccol::Quantity].isEmpty())
            ++filled;
    if (filled == 0)
        return false;
    for (int r = 0; r < filled; ++r) {
        const DocumentRow &row = doc.flex[size_t(r)];
        if (row[doccol::Code].isEmpty() || row[doccol::Name].isEmpty() || row[doccol::Quantity].isEmpty())
            return false;
    }
    return true;
}


namespace {

// The save's checks in order, the first that fails with its word: those before its transaction,
// then the document's list (contentRefusal) on a copy, the lines' cards read in one query.
Fault firstRefusal(Database &company, const Document &doc, bool paperAsBilled)
{
    Document copy = doc;
    ScriptedMessages quiet; // the check posts nothing and says nothing
    Save s(company, copy, quiet);
    if (const Check check = checkBeforeWriting(s, false); check.verdict != Verdict::Goes)
        return {check.text, check.row, check.column};
    dropSourcesWithoutLines(copy);
    return contentRefusal(company, copy, s.ckod, lineCards(company, copy), paperAsBilled);
}

qint64 boxCents(const QString &box) { return wholeUnits(readAmount(box), 2); }

// The paper of a stored document shown as it was billed prints its billed figures.
bool printsAsBilled(const Document &doc)
{
    return !doc.NewDocument && doc.StoredTotals && !differsFromStored(doc);
}

} // namespace

QString saveRefusal(Database &company, const Document &doc)
{
    return firstRefusal(company, doc, false).text;
}

std::array<qint64, 7> totalsShown(const Document &doc)
{
    return {boxCents(doc.Text1[docbox::LinesTotal]),   boxCents(doc.Text1[docbox::LineDiscounts]),
            boxCents(doc.Text1[docbox::FooterDiscounts]), boxCents(doc.TevTut[0]),
            boxCents(doc.TevTut[1]),                    boxCents(doc.Text1[docbox::DeclaredVat]),
            boxCents(doc.Text1[docbox::GrandTotal])};
}

bool differsFromStored(const Document &doc)
{
    return !doc.NewDocument && doc.StoredTotals && *doc.StoredTotals != totalsShown(doc);
}

QString differsFromStoredText(const Document &doc, bool printing)
{
    static const char *const names[] = {"Toplam", "Satır İskonto", "Alt İskonto", "Toplam KDV",
                                        "Tevkif Edilen KDV", "KDV", "Genel Toplam"};
    const std::array<qint64, 7> shown = totalsShown(doc);
    const std::array<qint64, 7> stored = doc.StoredTotals.value_or(shown);
    // The grand total first, then the first other that differs.
    size_t at = 6;
    for (size_t i = 0; stored[at] == shown[at] && i < 6; ++i)
        at = i;
    const QString figures = QStringLiteral("Kayıtlı %1: %2\nEkrandaki %1: %3")
                                .arg(QString::fromUtf8(names[at]), sayibicim(fromUnits(stored[at], 2)),
                                     sayibicim(fromUnits(shown[at], 2)));
    return QStringLiteral("B e l g e n i n   T o p l a m l a r ı   K a y ı t l ı   O l a n l a r d a n   F a r k l ı.") +
           kLfLf + figures + kLfLf +
           (printing ? QStringLiteral("Belge Kaydedilmedikçe Yazdırılamaz. Önce Kaydediniz (F3).")
                     : QStringLiteral("Satırlar Bu Toplamları Veriyor; Belge Kaydedilmedikçe Yazdırılamaz."));
}

std::pair<int, int> paperRefusedCell(Database &company, const Document &doc)
{
    const Fault fault = firstRefusal(company, doc, printsAsBilled(doc));
    return {fault.row, fault.column};
}

QString customerBoxRefusal(Database &company, const Document &doc)
{
    return customerCardRefusal(company, doc, trUpper(doc.Text1[docbox::Customer]).trimmed());
}

QString paperRefusal(Database &company, const Document &doc)
{
    // What the save would refuse is told first: it is what to mend before the save.
    const bool differs = differsFromStored(doc);
    if (const QString refusal = firstRefusal(company, doc, printsAsBilled(doc)).text; !refusal.isEmpty())
        return refusal;
    // What another workstation did meanwhile refuses the paper as it refuses the save: a new
    // document's number saved there since it was proposed, a loaded one changed or deleted. Read
    // as the save reads it, inside a transaction, which writes nothing.
    if (doc.NewDocument) {
        if (numberSavedElsewhere(company, doc))
            return numberTakenText();
    } else if (!doc.LoadedNumber.isEmpty()) {
        Transaction tx(company);
        const QString refusal = loadedDocumentRefusal(company, doc, LoadedDocumentPosting::Print);
        tx.commit();
        if (!refusal.isEmpty())
            return refusal;
    }
    if (!differs)
        return {};
    return doc.BilledRatesUnread ? billedRatesUnreadText(doc) : differsFromStoredText(doc, true);
}

} // namespace melvork
