/*
 * Fills and empties the on-screen document while it is being entered, from the company's
 * parameters, customer cards and stock cards. The parameters come first: they set the last numbers
 * a new document is numbered from and the switches the later steps test. Looking up the customer
 * then leaves a price type in the document, and accepting a stock code uses it to propose the
 * line's price. Line amounts and discounts are worked out cell by cell, and footer discounts are
 * taken from the lines' net total. The state passes through the Document itself, mostly as box
 * texts, so the order of the calls matters. Nothing here stores the document; refusals go back to
 * the window as texts or results.
 */
#include "documents/documententry.h"
#include "documents/takeover.h"
#include "documents/totals.h"

#include "company/fatpardefault.h"
#include "core/genel.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/decimalform.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "parameters/companyparams.h"

#include <algorithm>
#include <cmath>

namespace melvork {

// ---- parameters ----

CompanyParameters parametreoku(Database &company, Document &doc)
{
    // The three last numbers are kept in the document because yenino proposes from them without
    // reading the parameters again. A stale value here would propose a number already used.
    CompanyParameters p = loadCompanyParameters(company, ParameterWriter::DocumentWindow);
    doc.LastInvoiceNo = p.FatNo;
    doc.LastWaybillNo = p.IrsNo;
    doc.LastOrderNo = p.SipNo;
    return p;
}

// Copies the switches and rates into the document but not the last numbers, which parametreoku
// sets. The projects switch goes back through its own argument because it is not kept in the
// document here.
void parametreuygula(const CompanyParameters &p, Document &doc, bool &projectsEnabled)
{
    for (size_t k = 0; k < 5; ++k)
        doc.VatRates[k] = p.kdv[k];
    projectsEnabled = CompanyParameters::yes(p.ProjeVar);
    doc.MergeSameStock = CompanyParameters::yes(p.irsbir);
    doc.LineDiscountsEnabled = CompanyParameters::yes(p.SIsk);
    doc.FooterDiscountsEnabled = CompanyParameters::yes(p.AIsk);
    doc.VatModeSelectable = CompanyParameters::yes(p.KdvSor);
    // Only "D" gives prices with VAT included; any other value, an empty one too, gives "Hariç".
    // lineAmountText later branches on the first letter of this text, so changing either word
    // changes how lines are calculated.
    doc.KdvSor = p.Kdv == QLatin1String("D") ? QStringLiteral("Dahil") : QStringLiteral("Hariç");
    doc.RiskCheckEnabled = CompanyParameters::yes(p.risk);
    doc.StockCheckEnabled = CompanyParameters::yes(p.stok);
    // With a single company ratio the document carries that ratio, and withholdingChanged copies
    // it into the boxes. With several ratios in use the company ratio is emptied, as each document
    // has its own typed in.
    if (CompanyParameters::no(p.CokluTevVar)) {
        doc.MultiWithholding = false;
        doc.WithholdingNumerator = p.TevPay;
        doc.WithholdingDenominator = p.TevPayda;
    } else {
        doc.MultiWithholding = CompanyParameters::yes(p.CokluTevVar);
        doc.WithholdingNumerator.clear();
        doc.WithholdingDenominator.clear();
    }
    // A row stored without lines (an earlier version saved 0) opens the grid at the first
    // row's count: a document of no line rows could take no line.
    doc.RowCount = p.FatSat > 0 ? parameterCount("FatSat", p.FatSat) : kDefaultDocumentLines;
    doc.PrintCopies = parameterCount("FatBas", p.FatBas);
    doc.TextPrinting = CompanyParameters::yes(p.yazne);
}

bool refreshVatBuckets(Database &company, Document &doc)
{
    // The rates and bases are saved before the fresh read because the next step overwrites
    // VatRates, and the comparison below needs the values the screen was calculated with.
    const std::array<int, 5> rates = doc.VatRates;
    const std::array<double, 5> bases = doc.VatBase;
    // When the parameters cannot be read the document keeps its rates, and the comparison then
    // only finds bases that the lines would now give differently.
    if (const std::optional<CompanyParameters> p = readCompanyParameters(company))
        doc.VatRates = p->kdv;
    // The grouping is tried on a copy. If rates and bases come out the same, the document's totals
    // stay exactly as they are and false tells that nothing changed.
    Document now = doc;
    kdvgrupla(company, now);
    if (now.VatRates == rates && now.VatBase == bases)
        return false;
    totalsOnLines(company, doc);
    return true;
}

// ---- a new document ----

void alttemizle(Document &doc)
{
    // In `alt` the three footer rates stand at 0 to 2 and their amounts at 3 to 5, so the amount
    // of rate i is at i + 3. The footer methods below rely on this layout.
    for (QString &t : doc.alt)
        t.clear();
}

void baslikbosalt(Document &doc, const QDate &today)
{
    alttemizle(doc);
    doc.FtTipi = QStringLiteral("Açık");
    doc.LinesTakenOver = false;
    // The loop starts at 1, so the box at index 0 keeps its text here.
    for (int i = 1; i < docbox::Count; ++i)
        doc.Text1[size_t(i)].clear();
    for (QString &t : doc.KdvBox)
        t.clear();
    doc.UnlistedVat.clear();
    doc.VatNudgeShown.fill(false);
    for (QString &t : doc.TakenWaybills)
        t.clear();
    for (QString &t : doc.TakenOrders)
        t.clear();
    doc.TakenSources.clear();
    doc.ReleasedSources.clear();
    doc.TevTut[0].clear();
    doc.TevTut[1].clear();
    doc.fadi.clear();
    doc.Irsaliye.clear();
    doc.IrsaliyeTarih.clear();
    doc.SprBox.clear();
    // The defaults for date and term are set after the loop that empties the boxes, or it would
    // wipe them.
    doc.Text1[docbox::Date] = dateText(today);
    doc.Text1[docbox::Term] = QStringLiteral("0");
    doc.Text7.clear();
    doc.PrjText.clear();
}

void satirbosalt(Document &doc)
{
    doc.clearGrid();
    doc.GridRow = 0;
    doc.GridCol = 0;
}

// A new number means a document that has taken nothing over, so the sources go too; left in place,
// they would tie the new document to the waybills and orders of the one before. This also holds
// when it is called without baslikbosalt.
void yenino(Document &doc)
{
    for (QString &t : doc.TakenWaybills)
        t.clear();
    for (QString &t : doc.TakenOrders)
        t.clear();
    doc.TakenSources.clear();
    doc.ReleasedSources.clear();
    // Only sales invoices, sales waybills and orders get a proposed number. The other kinds start
    // with an empty box for the number to be typed in.
    switch (doc.kind) {
    case DocumentKind::SalesInvoice: doc.Text1[docbox::Number] = nextDocumentNumber(doc.LastInvoiceNo); break;
    case DocumentKind::SalesWaybill: doc.Text1[docbox::Number] = nextDocumentNumber(doc.LastWaybillNo); break;
    case DocumentKind::Order: doc.Text1[docbox::Number] = nextDocumentNumber(doc.LastOrderNo); break;
    default: doc.Text1[docbox::Number].clear(); break;
    }
}

// The number comes last, since emptying the header clears the boxes and would take a number
// proposed earlier with it.
void newDocument(Document &doc, const QDate &today)
{
    baslikbosalt(doc, today);
    satirbosalt(doc);
    yenino(doc);
}

// Besides emptying the boxes, this drops every trace of the document just stored: its loaded
// number, customer, content and totals. Otherwise the next document could be taken for a re-save
// of the last one. The last numbers in the document must already be current, as newDocument
// proposes from them.
void newDocumentAfterPosting(Document &doc, const QDate &today)
{
    newDocument(doc, today);
    doc.NewDocument = true;
    doc.DocumentLocked = false;
    doc.LoadedNumber.clear();
    doc.LoadedCustomer.clear();
    doc.Loaded.clear();
    doc.GrandTotal = doc.ClosedTotal = doc.LoadedGrandTotal = doc.LoadedClosedTotal = 0;
}

// Replaces the typed number with a proposal, usually the highest stored number plus 1. With 1, 2,
// 5 and 6 stored, typing 3 gives 7, but typing 7, which continues the highest, gives 3, the start
// of the gap. If the stored numbers cannot be read, the box keeps what was typed.
void nobul(Database &company, Document &doc)
{
    const QString table = doc.kindInfo().headerTable.toString();
    const QString field = QStringLiteral("eno");
    const qint64 a = numberValue(doc.Text1[docbox::Number]);
    qint64 highest = 0;
    bool unbroken = false;
    // Only a typed number whose predecessor is stored can continue the highest number; any
    // other gives the highest plus 1.
    if (a >= 1 && numberStored(company, table, field, a - 1)) {
        const std::optional<NumberRange> range = numberRange(company, table, field);
        if (!range)
            return;
        // The range query also tells whether the numbers have gaps; with none, the list of all
        // numbers need not be read below.
        highest = range->highest;
        unbroken = range->unbroken;
    } else {
        const std::optional<qint64> h = highestNumber(company, table, field);
        if (!h)
            return;
        highest = *h;
    }
    qint64 result = highest + 1;
    if (highest == a - 1 && unbroken) {
        result = a; // the numbers run without a gap down to the lowest
    } else if (highest == a - 1) {
        // The typed number continues the highest one: the unbroken run below it, at most as
        // long as there are numbers, ends at `bottom`; the number after the next lower one is
        // proposed, or the typed one when the run reaches the lowest number.
        const std::vector<qint64> numbers = storedNumbers(company, table, field);
        // The window reaches as far below the highest number as there are stored numbers. Its size
        // thus follows their count, not their value, and a few very high numbers need no huge
        // vector. The run cannot be longer than the count, so its lower end always falls inside.
        const qint64 low = std::max<qint64>(0, highest - qint64(numbers.size()));
        std::vector<bool> stored(size_t(highest - low + 1), false);
        qint64 below = -1; // the highest number under the window
        for (qint64 v : numbers) {
            if (v >= low && v <= highest)
                stored[size_t(v - low)] = true;
            else if (v < low)
                below = std::max(below, v);
        }
        // Walks down from the highest number while the one below is stored. With 1, 2, 5 and 6 the
        // window is 2 to 6 and bottom stops at 5. The test against low comes first and keeps the
        // index from going negative.
        qint64 bottom = highest;
        while (bottom - 1 >= low && stored[size_t(bottom - 1 - low)])
            --bottom;
        // Skips the gap under the run. In the same example next passes 4 and 3, stops at the
        // stored 2, and 3 is proposed.
        qint64 next = bottom - 1;
        while (next >= low && !stored[size_t(next - low)])
            --next;
        // When the gap reaches past the window, the highest number under it decides. With 1, 9 and
        // 10 stored and 11 typed, the window is 7 to 10, below is 1 and the proposal is 2. With
        // nothing under the window the typed number stands.
        if (next >= low)
            result = next + 1;
        else
            result = below >= 0 ? below + 1 : a;
    }
    doc.Text1[docbox::Number] = QString::number(result);
}

// ---- the customer ----

QString miscCustomerCode()
{
    return QStringLiteral("MUHTELİF");
}

bool isMiscCustomer(const Document &doc)
{
    return trUpper(doc.Text1[docbox::Customer].trimmed()) == miscCustomerCode();
}

void openMiscFrame(Document &doc)
{
    // The code as the document stores and prints it, whatever case it was typed in.
    doc.Text1[docbox::Customer] = miscCustomerCode();
    doc.Text1[docbox::CardDebit].clear();
    doc.Text1[docbox::CardCredit].clear();
    doc.Text1[docbox::CardBalance].clear();
    doc.fadi = QStringLiteral("MUHTELİF MÜŞTERİLER");
    for (QString &t : doc.Text4)
        t.clear();
    doc.MiscFrameOpen = true;
}

bool closeMiscFrame(Document &doc)
{
    // The frame closes whether or not its boxes are complete. An incomplete one takes the customer
    // code and name away and returns false, so the customer has to be entered again.
    doc.MiscFrameOpen = false;
    // Box 1 is left out of the list: it may stay empty without the customer being dropped.
    for (int i : {0, 2, 3, 4, 5})
        if (doc.Text4[size_t(i)].isEmpty()) {
            doc.Text1[docbox::Customer].clear();
            doc.fadi.clear();
            return false;
        }
    return true;
}

QString customerNotFoundMessage()
{
    return QStringLiteral("A r a n a n   C a r i   H e s a p   K a y d ı   B u l u n a m a d ı.\n\n"
                          "C a r i   K a r t   P e n c e r e s i   İ ç i n   F9  T u ş u n u   K u l l a n a b i l i r s i n i z.");
}

QString riskRefusedMessage()
{
    return QStringLiteral("M ü ş t e r i    R i s k    L i m i t l e r i n i    K o n t r o l    E d i n i z .\n\n"
                          "S a t ı ş    İ ş l e m i    O n a y l a n m ı y o r .");
}

// On RiskRefused the document already holds the card's name, price type and figures, just as on
// Found. The result alone carries the refusal, so a caller that ignores it goes on with a customer
// over the limit.
CustomerLookup lookupCustomer(Database &company, Document &doc)
{
    auto rs = findByKey(company, tables::cari, QStringLiteral("kod"), doc.Text1[docbox::Customer]);
    if (!rs) {
        // Nothing of the card looked up before stays beside a code that is no card.
        doc.fadi.clear();
        doc.CustomerPriceType.clear();
        // This depends on the card boxes standing together in docbox, from CardDebit to CardRisk.
        // A box added between them is emptied here too.
        for (int box = docbox::CardDebit; box <= docbox::CardRisk; ++box)
            doc.Text1[size_t(box)].clear();
        return CustomerLookup::NotFound;
    }
    // The box shows the code as the card stores it, and the prints take it from there.
    doc.Text1[docbox::Customer] = rs->text(QStringLiteral("kod"));
    const double risk = rs->number(QStringLiteral("risk"));
    const double bak = rs->number(QStringLiteral("bak"));
    doc.fadi = rs->text(QStringLiteral("adi"));
    doc.CustomerPriceType = rs->text(QStringLiteral("fiyT"));
    doc.Text1[docbox::CardTerm] = rs->text(QStringLiteral("gun")).trimmed() + QStringLiteral(" Gün");
    doc.Text1[docbox::CardRisk] = QStringLiteral("Risk: ") + sayibicim(risk) + QStringLiteral(" TL");
    doc.Text1[docbox::CardDebit] = sayibicim(rs->number(QStringLiteral("brc")));
    doc.Text1[docbox::CardCredit] = sayibicim(rs->number(QStringLiteral("alc")));
    doc.Text1[docbox::CardBalance] = sayibicim(bak);
    // The card's discount rates are cut to whole numbers for display, so a stored 7.5 shows as 7.
    doc.Text1[docbox::CardDiscount1] = QString::number(int(rs->number(QStringLiteral("isk1"))));
    doc.Text1[docbox::CardDiscount2] = QString::number(int(rs->number(QStringLiteral("isk2"))));
    doc.Text1[docbox::CardDiscount3] = QString::number(int(rs->number(QStringLiteral("isk3"))));
    // The risk limit holds back sales invoices and sales waybills only. A limit of 0 means no
    // limit, and a balance that has just reached the limit is already refused.
    const bool sale = doc.kind == DocumentKind::SalesInvoice || doc.kind == DocumentKind::SalesWaybill;
    // Compared as decimals (compareTotals): a balance stored as 803.0899999999999 (18.17 +
    // 784.92 added in binary) is at a limit of 803.09.
    if (doc.RiskCheckEnabled && sale && wholeUnits(risk, kMoneyDecimals) != 0
        && compareTotals(bak, risk, kMoneyDecimals) >= 0)
        return CustomerLookup::RiskRefused;
    return CustomerLookup::Found;
}

// ---- withholding ----

QString withholdingKind(bool on)
{
    return on ? QStringLiteral("Tek") : QStringLiteral("Yok");
}

bool ratioWithholds(const QString &numerator, const QString &denominator)
{
    return readLenient(numerator) != 0 && readLenient(denominator) != 0;
}

// AboveOne is the one fault that still goes through the zero test, since 5 / 0 also counts as
// above one. So 5 / 0 withholds nothing, 12 / 10 is refused and 5 / 10 withholds. A negative or
// fractional part is refused even beside a 0.
RatioVerdict judgeWithholdingRatio(const QString &numerator, const QString &denominator)
{
    const std::optional<WithholdingRatioRefusal> fault = withholdingRatioFault(numerator, denominator);
    // A ratio of whole parts with a part of 0 (0 / 0, 0 / 10, 5 / 0) is no ratio: nothing is
    // withheld, as where the switch is off.
    if (!fault || fault->fault == WithholdingRatioFault::AboveOne)
        if (!ratioWithholds(numerator, denominator))
            return {RatioUse::Nothing, {}};
    if (fault)
        return {RatioUse::Refused, *fault};
    return {RatioUse::Withholds, {}};
}

// The tick alone is not enough: a ticked document with a ratio of 0 or a refused one does not
// withhold.
bool withholdingApplies(const Document &doc)
{
    return doc.TevCheck && judgeWithholdingRatio(doc.TevText[0], doc.TevText[1]).use == RatioUse::Withholds;
}

namespace {

// The ratio as the boxes hold it ("0" for an empty part).
QString ratioShown(const QString &numerator, const QString &denominator)
{
    auto part = [](const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed(); };
    return part(numerator) + QStringLiteral(" / ") + part(denominator);
}

const QString kCompanyRatioBox = QStringLiteral(
    "O r a n ı   F i r m a   P a r a m e t r e l e r i n d e ,   \" T e v k i f a t   O r a n ı   P a y / P a y d a \"   "
    "K u t u s u n a   G i r i n i z.");

// The ratio and the withholding left off.
QString ratioNotAppliedText(const QString &numerator, const QString &denominator)
{
    return QStringLiteral("T e v k i f a t   O r a n ı   %1   O l d u ğ u n d a n   T e v k i f a t   "
                          "U y g u l a n m a d ı.\n\n")
        .arg(ratioShown(numerator, denominator));
}

// The ratio, the withholding left off, and where the ratio is set.
QString ratioWithholdsNothingMessage(const QString &numerator, const QString &denominator, bool own)
{
    // Points to where the ratio can be mended: the document's own boxes where several ratios are
    // in use, otherwise the company parameters.
    return ratioNotAppliedText(numerator, denominator) +
           (own ? QStringLiteral("T e v k i f a t   U y g u l a ' y ı   İ ş a r e t l e y i p   O r a n ı   "
                                 "P a y   v e   P a y d a   K u t u l a r ı n a   G i r i n i z.")
                : kCompanyRatioBox);
}

// Tick, kind and both ratio parts change together, so no ratio stays behind an unticked box. A
// ratio typed into the document is lost.
void withholdingOff(Document &doc)
{
    doc.TevCheck = false;
    doc.TevTipi = withholdingKind(false);
    doc.TevText[0] = QStringLiteral("0");
    doc.TevText[1] = QStringLiteral("0");
}

} // namespace

QString withholdingRatioBoxName(int part)
{
    return part == 0 ? QStringLiteral("T e v k i f a t   O r a n ı   P a y ı")
                     : QStringLiteral("T e v k i f a t   O r a n ı   P a y d a s ı");
}

QString withholdingRatioFaultText(const WithholdingRatioRefusal &fault)
{
    const QString box = withholdingRatioBoxName(fault.part);
    switch (fault.fault) {
    case WithholdingRatioFault::NotWhole: return box + QStringLiteral("   T a m   S a y ı   O l m a l ı d ı r.");
    case WithholdingRatioFault::Negative: return box + QStringLiteral("   E k s i   O l a m a z.");
    case WithholdingRatioFault::AboveOne: break;
    }
    return box + QStringLiteral("   P a y d a s ı n d a n   B ü y ü k   O l a m a z.");
}

// Follows a change of the withholding tick. A returned text means the withholding was switched off
// again and why; no text means either that it is off by choice or that it is on. With several
// ratios in use the boxes are not judged here but in withholdingRatioEntered.
std::optional<QString> withholdingChanged(Document &doc)
{
    if (!doc.TevCheck) {
        withholdingOff(doc);
        return std::nullopt;
    }
    // Where several ratios are in use the document's own ratio is typed into its boxes (kept
    // as they are); either way one ratio is applied.
    if (!doc.MultiWithholding) {
        const QString &numerator = doc.WithholdingNumerator;
        const QString &denominator = doc.WithholdingDenominator;
        const RatioVerdict verdict = judgeWithholdingRatio(numerator, denominator);
        if (verdict.use != RatioUse::Withholds) {
            // A ratio the parameters window would refuse (stored by an earlier version) is no
            // more applied than one of 0: the word names it and the box it is set in.
            const QString word =
                verdict.use == RatioUse::Nothing
                    ? ratioWithholdsNothingMessage(numerator, denominator, false)
                    : withholdingRatioFaultText(verdict.fault) + QStringLiteral("\n\n") +
                          ratioNotAppliedText(numerator, denominator) + kCompanyRatioBox;
            withholdingOff(doc);
            return word;
        }
        doc.TevText[0] = numerator;
        doc.TevText[1] = denominator;
    }
    doc.TevTipi = withholdingKind(true);
    return std::nullopt;
}

// Judges the ratio typed into the document's boxes. A refused ratio keeps the tick and the boxes
// and names the part at fault, so the window can return to it. A ratio that withholds nothing
// switches the withholding off and gives -1, as there is no part to mend.
std::optional<RatioRefusal> withholdingRatioEntered(Document &doc)
{
    if (!doc.TevCheck)
        return std::nullopt;
    const RatioVerdict verdict = judgeWithholdingRatio(doc.TevText[0], doc.TevText[1]);
    switch (verdict.use) {
    case RatioUse::Withholds: return std::nullopt;
    case RatioUse::Refused:
        return RatioRefusal{withholdingRatioFaultText(verdict.fault) + QStringLiteral("\n\n") +
                                QStringLiteral("T e v k i f a t   O r a n ı   %1   U y g u l a n a m a z.")
                                    .arg(ratioShown(doc.TevText[0], doc.TevText[1])),
                            verdict.fault.part};
    case RatioUse::Nothing: break;
    }
    // The text is built before withholdingOff, which sets both boxes to "0"; built after it, the
    // message would name 0 / 0 instead of the ratio typed.
    RatioRefusal off{ratioWithholdsNothingMessage(doc.TevText[0], doc.TevText[1], doc.MultiWithholding), -1};
    withholdingOff(doc);
    return off;
}

// ---- the line walk ----

std::optional<StockCard> readStockCard(Database &company, const QString &code)
{
    auto rs = findByKey(company, tables::stok, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    StockCard c;
    c.code = rs->text(QStringLiteral("kod"));
    c.name = rs->text(QStringLiteral("adi"));
    c.fiy = rs->number(QStringLiteral("fiy"));
    c.fiy2 = rs->number(QStringLiteral("fiy2"));
    c.fiy3 = rs->number(QStringLiteral("fiy3"));
    c.Afiy = rs->number(QStringLiteral("Afiy"));
    c.Afiy2 = rs->number(QStringLiteral("Afiy2"));
    c.Afiy3 = rs->number(QStringLiteral("Afiy3"));
    c.kdv = int(rs->number(QStringLiteral("kdv")));
    c.Akdv = int(rs->number(QStringLiteral("Akdv")));
    c.son = rs->number(QStringLiteral("son"));
    c.Ason = rs->number(QStringLiteral("Ason"));
    c.bak = rs->number(QStringLiteral("bak"));
    c.min = rs->number(QStringLiteral("min"));
    c.max = rs->number(QStringLiteral("max"));
    return c;
}

// The customer's price type picks among the card's prices: type "2" gives fiy2 on a sales invoice
// and Afiy2 on a purchase invoice. An empty or unknown type gives fiy on both sides, and Afiy
// comes only with type "1". Orders ignore the type.
double proposedPrice(DocumentKind kind, const QString &priceType, const StockCard &c)
{
    switch (kind) {
    case DocumentKind::SalesInvoice:
    case DocumentKind::SalesWaybill:
    case DocumentKind::SalesReturn:
        return priceType == QLatin1String("2") ? c.fiy2 : priceType == QLatin1String("3") ? c.fiy3 : c.fiy;
    case DocumentKind::PurchaseReturn:
    case DocumentKind::PurchaseInvoice:
    case DocumentKind::PurchaseWaybill:
        return priceType == QLatin1String("1")   ? c.Afiy
               : priceType == QLatin1String("2") ? c.Afiy2
               : priceType == QLatin1String("3") ? c.Afiy3
                                                 : c.fiy;
    case DocumentKind::Order: return c.fiy;
    }
    return c.fiy;
}

// Empty means there is nothing to warn about. The card's stock is compared as it stands, without
// the quantity of the line being entered, and returns and orders get no warning.
QString stockWarning(const Document &doc, const StockCard &c)
{
    if (!doc.StockCheckEnabled)
        return QString();
    // The stock on hand is taken in thousandths, as its movements add up in decimals: a card
    // stored with 3.773 + 2.123 added in binary is at a minimum of 5.896, one whose movements
    // cancel out holds 0.
    const auto quantity = [](double v) { return decimalText(cardTotal(v, kQuantityDecimals)); };
    const QString head = c.name + QStringLiteral("\n\nE l i m i z d e   O l a n   S t o k   M i k t a r ı:") +
                         quantity(c.bak) + QLatin1Char('\n');
    const QString tail = QStringLiteral("\n\nS t o k    D u r u m u n u    K o n t r o l    E d i n i z .");
    const bool sale = doc.kind == DocumentKind::SalesInvoice || doc.kind == DocumentKind::SalesWaybill;
    const bool purchase = doc.kind == DocumentKind::PurchaseInvoice || doc.kind == DocumentKind::PurchaseWaybill;
    // Reaching the minimum already warns: 5 on hand with a minimum of 5 does. Unlike the maximum,
    // a minimum of 0 is not skipped, so a sale from a card holding 0 warns too.
    if (sale && compareTotals(c.bak, c.min, kQuantityDecimals) <= 0)
        return head + QStringLiteral("M i n i m u m   S t o k   M i k t a r ı:") + quantity(c.min) + tail;
    // A maximum of 0 means that none is set; without this test every purchase of a card with stock
    // on hand would warn.
    if (purchase && wholeUnits(c.max, kQuantityDecimals) != 0 && compareTotals(c.bak, c.max, kQuantityDecimals) >= 0)
        return head + QStringLiteral("M a k s i m u m   S t o k   M i k t a r ı:") + quantity(c.max) + tail;
    return QString();
}

// The proposed price depends on CustomerPriceType, so the customer has to be looked up before the
// lines. The result is the card itself, for the caller to go on with, or nothing when the code has
// no card.
std::optional<StockCard> acceptStockCode(Database &company, Document &doc, const QString &code)
{
    std::optional<StockCard> c = readStockCard(company, code);
    if (!c) {
        // An unknown code must not leave the former card's name, price or VAT rate to be taken
        // into the line.
        doc.StockName.clear();
        doc.ProposedPrice = 0;
        doc.LineVatRate = 0;
        return c;
    }
    doc.StockName = c->name;
    doc.LastPurchasePrice = c->Ason;
    doc.LastSalePrice = c->son;
    doc.StockOnHand = c->bak;
    doc.ProposedPrice = proposedPrice(doc.kind, doc.CustomerPriceType, *c);
    doc.LineVatRate = lineVatRate(doc.kind, c->kdv, c->Akdv);
    return c;
}

QString stockNotFoundMessage()
{
    return QStringLiteral("A r a n a n   S t o k   K a y d ı   B u l u n a m a d ı.\n\n"
                          "S t o k   K a r t   P e n c e r e s i   İ ç i n   F9 T u ş u n u   K u l l a n a b i l i r s i n i z.");
}

QString quantityEmptyMessage()
{
    return QStringLiteral("M i k t a r   B o ş   G e ç i l e m e z.");
}

QString priceEmptyMessage()
{
    return QStringLiteral("B i r i m    F i y a t   B o ş   G e ç i l e m e z.");
}

bool priceRequired(DocumentKind kind)
{
    // Invoices and returns of both sides need a price on each line; waybills and orders may go
    // without one.
    return kind == DocumentKind::SalesInvoice || kind == DocumentKind::PurchaseReturn ||
           kind == DocumentKind::PurchaseInvoice || kind == DocumentKind::SalesReturn;
}

std::optional<QString> lineAmountText(const Document &doc, double quantity, double price, int rate)
{
    // Without VAT in the price, the amount is quantity times price to the cent and the rate plays
    // no part. With VAT included, 2 pieces at 118 and a rate of 18 give 236 x 100 / 118 = 200.
    // Rounding only at that division keeps an earlier rounding from shifting a cent.
    if (doc.KdvSor.startsWith(QLatin1Char('H')))
        return sayibicim(decimalProduct(price, quantity, 2));
    // A price with its VAT: the product, exact to its sixth decimal, less the VAT in it.
    if (doc.KdvSor.startsWith(QLatin1Char('D')))
        return sayibicim(decimalRatio(decimalProduct(price, quantity, 6), 100, 100 + rate, 2));
    return std::nullopt;
}

// The net is worked out from the text in the Amount cell, so the amount must be written before the
// discounts. The row has to exist, as it is not checked here.
void applyLineDiscounts(Document &doc, int row, const std::array<QString, 3> &rates)
{
    DocumentRow &r = doc.flex[size_t(row)];
    const double a = readAmount(r[doccol::Amount]);
    r[doccol::Disc1] = rates[0];
    r[doccol::Disc2] = rates[1];
    r[doccol::Disc3] = rates[2];
    doc.DiscountScratch = lineNet(a, readLenient(rates[0]), readLenient(rates[1]), readLenient(rates[2]));
    r[doccol::Net] = sayibicim(doc.DiscountScratch);
}

void noLineDiscounts(Document &doc, int row)
{
    DocumentRow &r = doc.flex[size_t(row)];
    r[doccol::Disc1].clear();
    r[doccol::Disc2].clear();
    r[doccol::Disc3].clear();
    // The Amount text is copied as it stands, so a line without discounts has a net equal to its
    // amount to the last digit.
    r[doccol::Net] = r[doccol::Amount];
}

// Opens an empty row by moving the lines below it down one. False means either a row outside the
// grid or no room; in both cases the grid is unchanged.
bool insertLine(Document &doc, int row)
{
    const int n = int(doc.flex.size());
    if (row < 0 || row >= n)
        return false;
    // The last row is overwritten by the move, so it must be wholly empty. The range check above
    // has already turned away a grid without rows, for which back() would be invalid.
    for (const QString &cell : doc.flex.back())
        if (!cell.isEmpty())
            return false;
    for (int i = n - 1; i > row; --i)
        doc.flex[size_t(i)] = doc.flex[size_t(i - 1)];
    doc.flex[size_t(row)] = DocumentRow{};
    return true;
}

QString linesFullMessage()
{
    return QStringLiteral("B e l g e n i n   S a t ı r l a r ı   D o l u.\n"
                          "Y e n i   B i r   S a t ı r   E k l e n e m e z.");
}

void removeLine(Document &doc, int row)
{
    const int n = int(doc.flex.size());
    if (row < 0 || row >= n)
        return;
    for (int i = row; i < n - 1; ++i)
        doc.flex[size_t(i)] = doc.flex[size_t(i + 1)];
    // After the shift the last line stands twice, so its old place is emptied. When the last row
    // itself is removed, the loop does nothing and this alone clears it.
    doc.flex.back() = DocumentRow{};
    // A waybill or order taken over may have lost its last line with this row, so the sources are
    // matched against the remaining lines.
    dropSourcesWithoutLines(doc);
}

// The last line with the code wins: if rows 1 and 4 hold it, the result is 4. Row 0 is also the
// answer for an empty code or one not in the grid, so the result does not tell whether the code
// was found.
int viewRow(const Document &doc, const QString &stockCode)
{
    const QString code = stockCode.trimmed();
    int found = 0;
    for (int i = 0; i < int(doc.flex.size()); ++i)
        if (!code.isEmpty() && trCompare(doc.flex[size_t(i)][doccol::Code].trimmed(), code) == 0)
            found = i;
    return found;
}

int rowVatRate(Database &company, const Document &doc, int row)
{
    auto stok = company.openTable(tables::stok);
    // A line for which no rate can be found counts as 0 here, which the caller cannot tell from a
    // true rate of 0.
    return rowRate(*stok, doc.kind, doc.flex[size_t(row)]).value_or(0);
}

// ---- footer discounts ----

std::optional<QString> footerRateRefusal(const Document &doc, int index)
{
    // A text that is empty or no number is not refused here, because footerRateEntered empties
    // such a box instead.
    const QString &rate = doc.alt[size_t(index)];
    const std::optional<double> p = rate.isEmpty() ? std::nullopt : readStrict(rate);
    if (!p)
        return std::nullopt;
    // Wholeness is tested first, so 100.5 is told as not whole rather than over 100. A rate of
    // exactly 100 passes.
    if (*p != std::floor(*p))
        return footerRateNotWhole();
    if (*p > 100)
        return rateOver100Message(footerRateName());
    return std::nullopt;
}

QString rateOver100Message(const QString &spacedName)
{
    return spacedName + QStringLiteral("   1 0 0 ' ü   G e ç e m e z.");
}

// Takes one footer rate and fills in its amount. False means a refused rate, with both boxes left
// as they were for footerRateRefusal to word. The amounts of later rates are not touched, though
// they depend on this one; footerDiscountsFollowRates brings them into line.
bool footerRateEntered(Document &doc, int index)
{
    QString &rate = doc.alt[size_t(index)];
    // An emptied rate takes its amount with it.
    const std::optional<double> p = rate.isEmpty() ? std::nullopt : readStrict(rate);
    if (!p) {
        rate.clear();
        doc.alt[size_t(index + 3)].clear();
        return true;
    }
    if (footerRateRefusal(doc, index))
        return false;
    // The earlier discounts are read from their amount boxes, not worked out again, so those boxes
    // must already be right when a later rate is entered.
    std::array<double, 3> before{};
    for (int j = 0; j < index; ++j)
        before[size_t(j)] = readAmount(doc.alt[size_t(j + 3)]);
    // The box is rewritten in whole digits. A rate of 0 becomes an empty box, and its amount is
    // then emptied as well.
    rate = footerRateText(*p);
    doc.alt[size_t(index + 3)] =
        rate.isEmpty() ? QString() : sayibicim(footerDiscountAmount(doc.NetLinesTotal, before, index, *p));
    return true;
}

// Each footer discount is taken from what the earlier ones left. On a net of 1000 with rates of 10
// and 5, the first is 100 and the second is 5 percent of 900, which is 45. A base used up by
// earlier discounts, or below zero, gives 0.
double footerDiscountAmount(double netLinesTotal, const std::array<double, 3> &amounts, int index, double rate)
{
    double base = yuvarla(netLinesTotal);
    for (int j = 0; j < index; ++j)
        base = yuvarla(base - amounts[size_t(j)]);
    if (base <= 0 || rate <= 0)
        return 0;
    return decimalRatio(base, rate, 100, 2);
}

// Works out all three amounts from the rates alone, in order, since each needs the amounts before
// it. A rate of 0 or less gives no value instead of 0, so its box can stay empty, and the next
// rate then works on an undiminished base.
std::array<std::optional<double>, 3> footerDiscountAmounts(double netLinesTotal, const std::array<QString, 3> &rates)
{
    std::array<std::optional<double>, 3> out;
    std::array<double, 3> amounts{};
    for (int i = 0; i < 3; ++i) {
        const double rate = readLenient(rates[size_t(i)]);
        if (rate <= 0)
            continue;
        amounts[size_t(i)] = footerDiscountAmount(netLinesTotal, amounts, i, rate);
        out[size_t(i)] = amounts[size_t(i)];
    }
    return out;
}

// Brings the amount boxes back in line after the net total or a rate has changed: at a rate of 10,
// a net falling from 1000 to 800 turns 100 into 80. True means that at least one box changed, and
// with it the totals that rest on the footer.
bool footerDiscountsFollowRates(Document &doc)
{
    const auto amounts = footerDiscountAmounts(doc.NetLinesTotal, {doc.alt[0], doc.alt[1], doc.alt[2]});
    bool changed = false;
    for (size_t i = 0; i < 3; ++i) {
        const QString text = amounts[i] ? sayibicim(*amounts[i]) : QString();
        if (doc.alt[i + 3] != text) {
            doc.alt[i + 3] = text;
            changed = true;
        }
    }
    return changed;
}

QString footerRateText(double rate)
{
    // The conversion drops a fraction without a word, so the rate must have been checked for
    // wholeness first, as footerRateEntered does.
    return rate == 0 ? QString() : QString::number(qint64(rate));
}

QString footerRateName()
{
    return QStringLiteral("A l t   İ s k o n t o   O r a n ı");
}

QString lineDiscountRateName()
{
    return QStringLiteral("S a t ı r   İ s k o n t o   O r a n ı");
}

QString footerRateNotWhole()
{
    return wholeNumberMessage(footerRateName());
}

void footerLeft(Document &doc)
{
    // Rate and amount are kept only as a pair. A rate typed but never entered has no amount and is
    // dropped, and an amount without a positive rate goes as well.
    for (size_t i = 0; i < 3; ++i)
        if (doc.alt[i + 3].isEmpty() || readLenient(doc.alt[i]) <= 0) {
            doc.alt[i].clear();
            doc.alt[i + 3].clear();
        }
}

} // namespace melvork
