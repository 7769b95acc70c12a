#include "documents/totals.h"

#include "core/genel.h"
#include "documents/documententry.h"
#include "data/database.h"
#include "data/decimalform.h"
#include "data/lookup.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "parameters/companyparams.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace melvork {

namespace {

std::shared_ptr<Recordset> stockCursor(Database &company)
{
    auto rs = company.openTable(tables::stok);
    rs->setIndex(QStringLiteral("kod"));
    return rs;
}

// The rates of the stock cards of `codes` (lineVatRate), read by one statement (for every
// hundred codes), by code in capitals; with `names`, their names (`adi`, trimmed) too.
QHash<QString, int> cardRatesOf(Database &company, DocumentKind kind, const QStringList &codes,
                                QHash<QString, QString> *names = nullptr)
{
    QHash<QString, int> out;
    if (codes.isEmpty())
        return out;
    // The fields read, not the whole card.
    QStringList fields{QStringLiteral("kod"), QStringLiteral("kdv"), QStringLiteral("Akdv")};
    if (names)
        fields << QStringLiteral("adi");
    auto stok = company.openQuery(Query(tables::stok).select(fields));
    stok->setIndex(QStringLiteral("kod"));
    std::vector<Value> keys;
    keys.reserve(size_t(codes.size()));
    for (const QString &code : codes)
        keys.emplace_back(code);
    const int kod = stok->fieldIndex("kod"), kdv = stok->fieldIndex("kdv"), akdv = stok->fieldIndex("Akdv");
    const int adi = names ? stok->fieldIndex("adi") : -1;
    for (const std::vector<Value> &card : stok->matchesOfAny(keys)) {
        const QString code = trUpper(card[size_t(kod)].toString().trimmed());
        out.insert(code, lineVatRate(kind, int(card[size_t(kdv)].toDouble()), int(card[size_t(akdv)].toDouble())));
        if (names)
            names->insert(code, card[size_t(adi)].toString().trimmed());
    }
    return out;
}

// "#,##0.00": two decimals always, "0" before the point.
QString twoDecimals(double v)
{
    double r = yuvarla(v);
    if (r == 0)
        r = 0; // no "-0.00"
    return binlikayir(QString::number(r, 'f', 2));
}

// The VAT rows of a document, numbered on: the five rate rows (0 to 4), then the billed rates
// the five no longer list (UnlistedVat, 5 on).
size_t vatRowCount(const Document &doc)
{
    return 5 + doc.UnlistedVat.size();
}

// A row's VAT and base.
std::pair<double, double> vatRowFigures(const Document &doc, size_t k)
{
    if (k < 5)
        return {doc.VatAmount[k], doc.VatBase[k]};
    const VatRow &r = doc.UnlistedVat[k - 5];
    return {r.amount, r.base};
}

// Whether a row carries VAT, and its rate: a rate row as its boxes show them.
bool vatRowTaxed(const Document &doc, size_t k)
{
    return k < 5 ? readAmount(doc.KdvBox[k + 5]) != 0 : doc.UnlistedVat[k - 5].amount != 0;
}
double vatRowRate(const Document &doc, size_t k)
{
    return k < 5 ? readLenient(doc.KdvBox[k]) : double(doc.UnlistedVat[k - 5].rate);
}

// Sets a row's VAT (a rate row's box with it).
void setVatRow(Document &doc, size_t k, double vat)
{
    if (k < 5) {
        doc.VatAmount[k] = vat;
        setVatAmountBox(doc, int(k) + 5, sayibicim(vat));
    } else {
        doc.UnlistedVat[k - 5].amount = vat;
    }
}

// The VAT of the buckets kdvgrupla filled, after the footer discounts (FooterDiscountTotal,
// SubTotal): the rows whose VAT does not read 0 (the five and the billed rates no longer
// listed) take the VAT of the discounted base, one such row the whole sub-total, several
// sharing the footer discounts by their nets. Writes the VAT boxes, VatAmount and UnlistedVat;
// returns their sum.
double footerVat(Document &doc)
{
    double total = 0;
    if (doc.FooterDiscountTotal == 0) {
        for (size_t k = 0; k < vatRowCount(doc); ++k)
            total += vatRowFigures(doc, k).first;
        return total;
    }
    std::vector<size_t> rows;
    double bases = 0;
    for (size_t k = 0; k < vatRowCount(doc); ++k)
        if (vatRowTaxed(doc, k)) {
            rows.push_back(k);
            bases += vatRowFigures(doc, k).second;
        }
    for (size_t k : rows) {
        double base = doc.SubTotal;
        if (rows.size() > 1 && bases != 0) {
            const double own = vatRowFigures(doc, k).second;
            base = own - doc.FooterDiscountTotal * own / bases;
        }
        const double vat = decimalRatio(vatRowRate(doc, k), base, 100, 2);
        setVatRow(doc, k, vat);
        total += vat;
    }
    return total;
}

// A line's amount with its VAT, before and after its line discounts, on a document whose
// prices include VAT: quantity x price as the line shows them, in cents, its discounts taken
// off as the line entry takes them. Where the line's own amount and net do not come from
// them (a stored row whose amount is not its quantity times its price, a stock whose rate
// changed since), its amount and net with the VAT of `rate` added.
std::pair<double, double> includedAmounts(const DocumentRow &row, int rate)
{
    const double hundredWith = 100 + rate;
    // A cent of each rounding, the price's and the net's, either way.
    const auto fromLine = [hundredWith](double included, double shown) {
        return std::abs(decimalRatio(included, 100, hundredWith, 2) - shown) <= 0.021
                   ? included
                   : decimalRatio(shown, hundredWith, 100, 2);
    };
    const double gross = fromLine(decimalProduct(readAmount(row[doccol::Quantity]), readAmount(row[doccol::Price]), 2),
                                  readAmount(row[doccol::Amount]));
    const double net = fromLine(lineNet(gross, readLenient(row[doccol::Disc1]), readLenient(row[doccol::Disc2]),
                                        readLenient(row[doccol::Disc3])),
                                readAmount(row[doccol::Net]));
    return {gross, net};
}

// The sums of the lines' amount and net columns as the totals take them.
struct LineSums
{
    double amounts = 0;
    double nets = 0;
};

// kdvgrupla: sorts the lines into the five buckets by their rate, and a line billed at a rate
// the five no longer list into a bucket of that rate after them (UnlistedVat, in the order of
// the rates); writes VatBase, VatAmount, UnlistedVat and KdvBox(0..9) and returns the sums of
// the lines. A bucket's VAT is its rate of its base, rounded. Where the prices include VAT
// ("Dahil"), each bucket first sums what its lines include: its base is that sum without the
// VAT of its rate, in cents, and its VAT the rest, so the bucket adds up to what its lines
// include; the lines' sums take the bases, never the rounded nets of the lines. A line in no
// bucket (a card's rate the five do not list, a line without a card) adds its amount and net
// as they stand.
LineSums sortIntoBuckets(Document &doc, const std::vector<std::optional<int>> &rates)
{
    doc.VatBase.fill(0);
    doc.VatAmount.fill(0);
    doc.UnlistedVat.clear();
    doc.GridCol = 0;
    const bool included = doc.KdvSor.startsWith(QLatin1Char('D'));
    // The five buckets, then one for each billed rate the five do not list.
    struct Bucket
    {
        int rate = 0;
        double base = 0, gross = 0, net = 0;
    };
    std::vector<Bucket> buckets;
    for (int rate : doc.VatRates)
        buckets.push_back({rate});
    LineSums sums;
    const int lines = doc.lineCount();
    {
        for (int i = 0; i < lines; ++i) {
            const DocumentRow &row = doc.flex[size_t(i)];
            const double amount = readAmount(row[doccol::Amount]);
            const double lineNet = readAmount(row[doccol::Net]);
            const std::optional<int> rate = size_t(i) < rates.size() ? rates[size_t(i)] : std::nullopt;
            size_t k = 0;
            while (rate && k < 5 && doc.VatRates[k] != *rate)
                ++k;
            bool inBucket = rate && k < 5;
            if (rate && !inBucket && *rate != 0 && billedRate(row) == rate) {
                while (k < buckets.size() && buckets[k].rate != *rate)
                    ++k;
                if (k == buckets.size())
                    buckets.push_back({*rate});
                inBucket = true;
            }
            if (!inBucket) {
                sums.amounts += amount;
                sums.nets += lineNet;
                continue;
            }
            if (included) {
                const auto [g, n] = includedAmounts(row, *rate);
                buckets[k].gross += g;
                buckets[k].net += n;
            } else {
                sums.amounts += amount;
                sums.nets += lineNet;
                buckets[k].base += lineNet;
            }
        }
    }
    std::sort(buckets.begin() + 5, buckets.end(), [](const Bucket &a, const Bucket &b) { return a.rate < b.rate; });
    for (size_t k = 0; k < buckets.size(); ++k) {
        Bucket &b = buckets[k];
        double vat;
        if (included) {
            b.base = decimalRatio(b.net, 100, 100 + b.rate, 2);
            vat = yuvarla(b.net - b.base);
            sums.amounts += decimalRatio(b.gross, 100, 100 + b.rate, 2);
            sums.nets += b.base;
        } else {
            vat = decimalRatio(b.rate, b.base, 100, 2);
        }
        if (k < 5) {
            doc.VatBase[k] = b.base;
            doc.VatAmount[k] = vat;
        } else {
            doc.UnlistedVat.push_back({b.rate, b.base, vat});
        }
    }
    for (int i = 0; i < 5; ++i)
        doc.KdvBox[size_t(i)] = QString::number(doc.VatRates[size_t(i)]);
    for (int i = 5; i < 10; ++i)
        setVatAmountBox(doc, i, sayibicim(doc.VatAmount[size_t(i - 5)]));
    return sums;
}

} // namespace

int lineVatRate(DocumentKind kind, int kdv, int akdv)
{
    switch (kind) {
    case DocumentKind::SalesInvoice:
    case DocumentKind::SalesWaybill:
    case DocumentKind::SalesReturn: return kdv;
    case DocumentKind::PurchaseInvoice:
    case DocumentKind::PurchaseWaybill:
    case DocumentKind::PurchaseReturn: return akdv;
    case DocumentKind::Order: return 0;
    }
    return 0;
}

std::optional<int> stockVatRate(Recordset &stok, DocumentKind kind, const QString &code)
{
    if (stok.index().compare(QLatin1String("kod"), Qt::CaseInsensitive) != 0)
        stok.setIndex(QStringLiteral("kod"));
    if (!seekKey(stok, code))
        return std::nullopt;
    return lineVatRate(kind, int(stok.number(QStringLiteral("kdv"))), int(stok.number(QStringLiteral("Akdv"))));
}

std::optional<int> billedRate(const DocumentRow &row, const QString &code)
{
    const QString &rate = row[doccol::BilledRate];
    if (rate.isEmpty() || row[doccol::BilledCode] != trUpper(code.trimmed()))
        return std::nullopt;
    return rate.toInt();
}

std::optional<int> billedRate(const DocumentRow &row)
{
    return billedRate(row, row[doccol::Code]);
}

void setBilledRate(DocumentRow &row, std::optional<int> rate)
{
    row[doccol::BilledCode] = rate ? trUpper(row[doccol::Code].trimmed()) : QString();
    row[doccol::BilledRate] = rate ? QString::number(*rate) : QString();
}

std::optional<int> rowRate(Recordset &stok, DocumentKind kind, const DocumentRow &row)
{
    if (const std::optional<int> billed = billedRate(row))
        return billed;
    return stockVatRate(stok, kind, row[doccol::Code]);
}

void setVatAmountBox(Document &doc, int index, const QString &text)
{
    doc.KdvBox[size_t(index)] = text;
    if (index >= 5 && index <= 9)
        doc.VatNudgeShown[size_t(index - 5)] = text != QLatin1String("0.00");
}

// The cards read while a CardReadsOfOneKey lives: the rate of each code read (nothing for a
// code that found no card), for one connection and one kind.
struct KeptCards
{
    Database *company = nullptr;
    DocumentKind kind = DocumentKind::SalesInvoice;
    QHash<QString, std::optional<int>> cards;
};

namespace {
KeptCards *keptCards = nullptr;
} // namespace

CardReadsOfOneKey::CardReadsOfOneKey()
{
    if (!keptCards)
        keptCards = kept_ = new KeptCards;
}

CardReadsOfOneKey::~CardReadsOfOneKey()
{
    if (kept_) {
        delete kept_;
        keptCards = nullptr;
    }
}

namespace {
// The cards kept while a CardReadsOfOneKey lives, for this connection and kind; none else.
KeptCards *keptFor(Database &company, DocumentKind kind)
{
    KeptCards *kept = keptCards;
    if (kept && (kept->company != &company || kept->kind != kind)) {
        kept->company = &company;
        kept->kind = kind;
        kept->cards.clear();
    }
    return kept;
}
} // namespace

std::vector<LineCard> lineCards(Database &company, const Document &doc)
{
    KeptCards *kept = keptFor(company, doc.kind);
    const int lines = doc.lineCount();
    std::vector<LineCard> out(static_cast<size_t>(lines));
    QStringList codes;
    QSet<QString> seen;
    for (int i = 0; i < lines; ++i) {
        const QString code = trUpper(doc.flex[size_t(i)][doccol::Code].trimmed());
        if (!code.isEmpty() && !seen.contains(code) && !(kept && kept->cards.contains(code))) {
            seen.insert(code);
            codes << code;
        }
    }
    const QHash<QString, int> rates = cardRatesOf(company, doc.kind, codes);
    std::shared_ptr<Recordset> stok; // for a code the capitals do not find as stored
    for (int i = 0; i < lines; ++i) {
        const DocumentRow &row = doc.flex[size_t(i)];
        const QString code = trUpper(row[doccol::Code].trimmed());
        std::optional<int> card;
        if (kept && kept->cards.contains(code)) {
            card = kept->cards.value(code);
        } else {
            if (const auto found = rates.constFind(code); found != rates.constEnd()) {
                card = *found;
            } else if (!code.isEmpty()) {
                if (!stok)
                    stok = stockCursor(company);
                card = stockVatRate(*stok, doc.kind, row[doccol::Code]);
            }
            if (kept && !code.isEmpty())
                kept->cards.insert(code, card);
        }
        out[size_t(i)] = {card.has_value(), billedRate(row) ? billedRate(row) : card};
    }
    return out;
}

QHash<QString, QString> stockNamesOf(Database &company, DocumentKind kind, const QStringList &codes)
{
    QStringList wanted;
    QSet<QString> seen;
    for (const QString &code : codes)
        if (const QString c = trUpper(code.trimmed()); !c.isEmpty() && !seen.contains(c)) {
            seen.insert(c);
            wanted << c;
        }
    QHash<QString, QString> names;
    const QHash<QString, int> rates = cardRatesOf(company, kind, wanted, &names);
    KeptCards *kept = keptFor(company, kind);
    // A code the capitals do not find as stored is left to the caller and to lineCards.
    if (kept)
        for (auto it = rates.constBegin(); it != rates.constEnd(); ++it)
            kept->cards.insert(it.key(), *it);
    return names;
}

namespace {

std::vector<std::optional<int>> ratesOf(const std::vector<LineCard> &cards)
{
    std::vector<std::optional<int>> rates;
    rates.reserve(cards.size());
    for (const LineCard &c : cards)
        rates.push_back(c.rate);
    return rates;
}

// belgetoplam on the rates of the lines.
void totalsAt(Document &doc, const std::vector<std::optional<int>> &rates)
{
    doc.LinesTotal = doc.NetLinesTotal = doc.FooterDiscountTotal = doc.SubTotal = 0;
    doc.VatTotal = doc.WithheldVat = doc.DeclaredVat = doc.GrandTotal = 0;
    const LineSums sums = sortIntoBuckets(doc, rates);
    doc.LinesTotal = sums.amounts;
    doc.NetLinesTotal = sums.nets;
    doc.FooterDiscountTotal = (readAmount(doc.alt[3]) + readAmount(doc.alt[4])) + readAmount(doc.alt[5]);
    doc.SubTotal = doc.NetLinesTotal - doc.FooterDiscountTotal;
    doc.VatTotal = footerVat(doc);
    doc.TevTut[0] = sayibicim(doc.VatTotal);

    // A ratio its rule refuses (above one, negative) withholds nothing, as one of 0. The share is
    // worked on the decimals of the ratio and the VAT (5/10 of 204.87 is 102.435 and so 102.44).
    doc.WithheldVat = withholdingApplies(doc)
                          ? decimalRatio(readLenient(doc.TevText[0]), doc.VatTotal, readLenient(doc.TevText[1]), 2)
                          : 0;
    doc.DeclaredVat = doc.VatTotal - doc.WithheldVat;
    doc.GrandTotal = doc.SubTotal + doc.DeclaredVat;

    showTotalBoxes(doc);
}

} // namespace

void showTotalBoxes(Document &doc)
{
    doc.Text1[docbox::LinesTotal] = sayibicim(doc.LinesTotal);
    doc.Text1[docbox::LineDiscounts] = sayibicim(doc.LinesTotal - doc.NetLinesTotal);
    doc.Text1[docbox::NetLinesTotal] = sayibicim(doc.NetLinesTotal);
    doc.Text1[docbox::FooterDiscounts] = sayibicim(doc.FooterDiscountTotal);
    doc.Text1[docbox::SubTotal] = sayibicim(doc.SubTotal);
    doc.TevTut[0] = sayibicim(doc.VatTotal);
    doc.TevTut[1] = sayibicim(doc.WithheldVat);
    doc.Text1[docbox::DeclaredVat] = sayibicim(doc.DeclaredVat);
    doc.Text1[docbox::GrandTotal] = sayibicim(doc.GrandTotal);
}

void kdvgrupla(Database &company, Document &doc)
{
    sortIntoBuckets(doc, ratesOf(lineCards(company, doc)));
}

void belgetoplam(Database &company, Document &doc)
{
    totalsAt(doc, ratesOf(lineCards(company, doc)));
}

void totalsAtRates(Document &doc, const std::vector<std::optional<int>> &rates)
{
    totalsAt(doc, rates);
    if (footerDiscountsFollowRates(doc))
        totalsAt(doc, rates);
}

void totalsOnLines(Database &company, Document &doc)
{
    // The lines stay as they are between the two runs: their cards are read once.
    totalsAtRates(doc, ratesOf(lineCards(company, doc)));
}

void loadedVatBoxes(Database &company, Document &doc)
{
    kdvgrupla(company, doc);
    doc.FooterDiscountTotal = readAmount(doc.Text1[docbox::FooterDiscounts]);
    doc.SubTotal = readAmount(doc.Text1[docbox::SubTotal]);
    const double computed = footerVat(doc);
    doc.VatTotal = readAmount(doc.TevTut[0]);
    const double rest = yuvarla(doc.VatTotal - computed);
    if (rest == 0)
        return;
    // What the lines do not give again (a ± nudge at the save, a rate changed since) goes to
    // the row of the largest VAT, or of the largest base when no row has any.
    size_t at = 0;
    for (size_t k = 1; k < vatRowCount(doc); ++k)
        if (vatRowFigures(doc, k) > vatRowFigures(doc, at))
            at = k;
    if (vatRowFigures(doc, at) == std::pair(0.0, 0.0))
        return;
    setVatRow(doc, at, yuvarla(vatRowFigures(doc, at).first + rest));
}

namespace {

// The rate of each line (rowRate), nothing for a line without one: the cards in one query.
std::vector<std::optional<int>> lineRates(Database &company, const Document &doc)
{
    return ratesOf(lineCards(company, doc));
}

// tekkdv of the lines' rates.
bool oneRate(const std::vector<std::optional<int>> &rates)
{
    const std::optional<int> first = rates.empty() ? std::nullopt : rates.front();
    for (const std::optional<int> &rate : rates)
        if (rate && rate != first)
            return false;
    return true;
}

} // namespace

std::optional<LineOutsideBuckets> outsideBuckets(const Document &doc, const std::vector<std::optional<int>> &rates)
{
    for (size_t i = 0; i < rates.size(); ++i)
        if (rates[i] && !vatRateHasBucket(doc.VatRates, *rates[i]))
            return LineOutsideBuckets{int(i), trUpper(doc.flex[i][doccol::Code].trimmed()), *rates[i],
                                      billedRate(doc.flex[i]) == rates[i]};
    return std::nullopt;
}

bool tekkdv(Database &company, const Document &doc)
{
    return oneRate(lineRates(company, doc));
}

namespace {

QString rateNotDefined(const LineOutsideBuckets &line)
{
    return QStringLiteral("%1. Satırdaki %2 Kodlu Stokun %3Kdv Oranı (%4%5) Firma Parametrelerinde Tanımlı Değil.")
        .arg(QString::number(line.row + 1), line.code, line.billed ? QStringLiteral("Faturalandığı ") : QString(),
             QStringLiteral("%"), QString::number(line.rate));
}

} // namespace

QString vatRateRefusal(const LineOutsideBuckets &line)
{
    // A billed rate stays with its line: the card does not change it, a new entry of the line does.
    if (line.billed)
        return rateNotDefined(line) + QStringLiteral("\n\nKayıt Yapılmadı; Oranı Firma Parametrelerine Ekleyiniz veya "
                                                     "Satırı Silip Yeniden Giriniz.");
    return rateNotDefined(line) +
           QStringLiteral("\n\nKayıt Yapılmadı; Oranı Firma Parametrelerine Ekleyiniz veya Stok Kartını Düzeltiniz.");
}

QString vatRateNotice(const LineOutsideBuckets &line)
{
    if (line.billed)
        return rateNotDefined(line) + QStringLiteral("\n\nBelge Bu Oranla Kaydedilemez; Oranı Firma Parametrelerine "
                                                     "Ekleyiniz veya Satırı Silip Yeniden Giriniz.");
    return rateNotDefined(line) + QStringLiteral("\n\nBelge Bu Oranla Kaydedilemez; Oranı Firma Parametrelerine "
                                                 "Ekleyiniz veya Stok Kartını Düzeltiniz.");
}

bool footerDiscountsStand(const Document &doc)
{
    for (size_t i = 0; i < 6; ++i)
        if (readAmount(doc.alt[i]) != 0)
            return true;
    return false;
}

namespace {

// A discount box past the amount it applies to, both read as the save reads and stores them.
std::optional<QString> pastItsBase(const Document &doc, int discount, qint64 baseCents, const QString &words,
                                   const QString &discountName, const QString &baseName)
{
    const qint64 discountCents = wholeUnits(readAmount(doc.Text1[size_t(discount)]), 2);
    if (discountCents <= 0 || discountCents <= baseCents)
        return std::nullopt;
    return words + QStringLiteral("\n\n%1: %2\n%3: %4")
                       .arg(discountName, quotedAmount(readAmount(doc.Text1[size_t(discount)])), baseName,
                            quotedAmount(fromUnits(baseCents, 2)));
}

qint64 boxCents(const Document &doc, int box)
{
    return wholeUnits(readAmount(doc.Text1[size_t(box)]), 2);
}

} // namespace

std::optional<QString> footerDiscountsPastLines(const Document &doc)
{
    // What the line discounts leave of the lines, as the header stores it (`top` - `SIsk`).
    return pastItsBase(doc, docbox::FooterDiscounts, boxCents(doc, docbox::LinesTotal) - boxCents(doc, docbox::LineDiscounts),
                       QStringLiteral("F a t u r a   A l t ı   İ s k o n t o s u   S a t ı r   T o p l a m ı n ı   G e ç e m e z."),
                       QStringLiteral("İskonto TL"), QStringLiteral("Ara Toplam"));
}

std::optional<QString> footerDiscountsOffRates(const Document &doc)
{
    const qint64 base = boxCents(doc, docbox::LinesTotal) - boxCents(doc, docbox::LineDiscounts);
    CardSum given;
    for (const std::optional<double> &amount : footerDiscountAmounts(fromUnits(base, 2), {doc.alt[0], doc.alt[1], doc.alt[2]}))
        if (amount)
            given.add(*amount);
    const double stored = readAmount(doc.Text1[docbox::FooterDiscounts]);
    if (wholeUnits(stored, 2) == wholeUnits(given.value(), 2))
        return std::nullopt;
    return QStringLiteral("F a t u r a   A l t ı   İ s k o n t o s u   O r a n l a r ı n ı   T u t m u y o r.\n\n"
                          "Alt İskonto Toplam: %1\nOranların Tutarı: %2")
        .arg(quotedAmount(stored), quotedAmount(given.value()));
}

std::optional<QString> discountsPastLines(const Document &doc)
{
    if (const std::optional<QString> lines =
            pastItsBase(doc, docbox::LineDiscounts, boxCents(doc, docbox::LinesTotal),
                        QStringLiteral("S a t ı r   İ s k o n t o s u   S a t ı r   T u t a r ı n ı   G e ç e m e z."),
                        QStringLiteral("Satır İskonto Toplam"), QStringLiteral("Toplam")))
        return lines;
    return footerDiscountsPastLines(doc);
}

QString differentVatRatesRefusal()
{
    return QStringLiteral("F a t u r a   K a l e m l e r i n d e   F a r k l ı   K D V   O r a n l a r ı   V a r.\n"
                          "F a t u r a   A l t ı   İ s k o n t o s u   Y a p a m a z s ı n ı z.");
}

QString differentVatRatesSaveRefusal()
{
    return differentVatRatesRefusal() +
           QStringLiteral("\n\nÖnce <F4> İle Fatura Altı İskontolarını Siliniz ya da Farklı Orandaki Satırları Çıkarınız.");
}

QString footerRatesEmptiedQuestion()
{
    return QStringLiteral("F a t u r a   A l t ı   İ s k o n t o l a r ı   S i l i n e c e k.\n"
                          "O n a y l ı y o r   m u s u n u z?");
}

QString footerRatesEmptiedNotice(const std::array<QString, 3> &rates, const QString &totalBefore,
                                 const QString &totalAfter)
{
    QStringList given;
    for (const QString &r : rates)
        if (readAmount(r) != 0)
            given << u'%' + r.trimmed();
    const QString which = given.isEmpty() ? QString() : QStringLiteral(" (") + given.join(QStringLiteral(", ")) + u')';
    return QStringLiteral("F a t u r a   A l t ı   İ s k o n t o l a r ı   S i l i n d i.\n\n"
                          "Satır İskontosu Girildiği İçin Alt İskonto Oranları%1 Boşaltıldı.\n"
                          "Genel Toplam: %2 -> %3\n\n"
                          "Alt İskonto İçin Oranları F4 İle Yeniden Giriniz.")
        .arg(which, totalBefore.trimmed(), totalAfter.trimmed());
}

QString vatBucketsRefusal(const Document &doc, const std::vector<std::optional<int>> &rates)
{
    if (const std::optional<LineOutsideBuckets> line = outsideBuckets(doc, rates))
        return vatRateRefusal(*line);
    if (footerDiscountsStand(doc) && !oneRate(rates))
        return differentVatRatesSaveRefusal();
    return {};
}

QString vatBucketsRefusal(Database &company, const Document &doc, bool billedStands)
{
    const std::vector<std::optional<int>> rates = lineRates(company, doc);
    if (!billedStands)
        return vatBucketsRefusal(doc, rates);
    for (size_t i = 0; i < rates.size(); ++i)
        if (rates[i] && !vatRateHasBucket(doc.VatRates, *rates[i]) && billedRate(doc.flex[i]) != rates[i])
            return vatRateRefusal({int(i), trUpper(doc.flex[i][doccol::Code].trimmed()), *rates[i], false});
    if (footerDiscountsStand(doc) && !oneRate(rates))
        return differentVatRatesSaveRefusal();
    return {};
}

void kdvduzelt(Document &doc, const QString &sign, int index)
{
    if (index < 5 || index > 9)
        return;
    double step;
    if (sign == QLatin1String("+"))
        step = 0.01;
    else if (sign == QLatin1String("-"))
        step = -0.01;
    else
        return;
    auto move = [step](QString &box) { box = twoDecimals(readAmount(box) + step); };
    QString vat = doc.KdvBox[size_t(index)];
    move(vat);
    setVatAmountBox(doc, index, vat);
    move(doc.TevTut[0]);
    move(doc.Text1[docbox::DeclaredVat]);
    move(doc.Text1[docbox::GrandTotal]);
}

} // namespace melvork
