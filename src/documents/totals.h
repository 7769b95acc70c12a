#pragma once
// The totals of the trade document on screen, recomputed from its lines, footer discounts and
// withholding boxes: the five VAT buckets, the sums, the VAT, the withheld VAT and the grand
// total. Each run starts from zero; the results go into the document's members and into its
// total boxes, which the save and the printing read.
#include "documents/document.h"

#include <QHash>

#include <optional>
#include <vector>

namespace melvork {

class Database;
class Recordset;

// The VAT rate the totals give a line's stock card: the sales rate `kdv` for the sales kinds,
// the purchase rate `Akdv` for the purchase kinds, 0 for an order.
int lineVatRate(DocumentKind kind, int kdv, int akdv);
// The rate of the stock card `code` (trimmed) as lineVatRate gives it; nothing when the card
// is missing. One key lookup on `stok` (the cursor's index becomes `kod`), which then stands on
// the card found.
std::optional<int> stockVatRate(Recordset &stok, DocumentKind kind, const QString &code);

// The rate a grid row was billed at (doccol::BilledRate) while it holds the stock it was billed
// for; nothing for a row not billed yet, saved before lines kept their rate, or given another
// stock since. With `code`, as though the row held that stock code.
std::optional<int> billedRate(const DocumentRow &row);
std::optional<int> billedRate(const DocumentRow &row, const QString &code);
// Marks the row billed at `rate` for the stock it holds now; nothing clears the mark.
void setBilledRate(DocumentRow &row, std::optional<int> rate);
// The rate the totals give a grid row: the rate it was billed at, else its stock card's
// (stockVatRate, the one key lookup only then); nothing when neither is there.
std::optional<int> rowRate(Recordset &stok, DocumentKind kind, const DocumentRow &row);

// A line's stock card as the totals and the save's checks read it: whether its code finds a card,
// and the line's rate (rowRate: the rate it was billed at, else its card's; nothing without either).
struct LineCard
{
    bool found = false;
    std::optional<int> rate;
};
// The card of each line of the document, in order: the cards of all its lines read in one query,
// so a computation over the lines reads each card once.
std::vector<LineCard> lineCards(Database &company, const Document &doc);

// While one lives, each stock card lineCards reads is read once: for the work of one key that
// reads the lines' cards for several computations and writes no card between them (F5: the
// VAT rates taken afresh, then the save's checks for the paper). Only the outermost keeps.
struct KeptCards;
class CardReadsOfOneKey
{
public:
    CardReadsOfOneKey();
    ~CardReadsOfOneKey();
    CardReadsOfOneKey(const CardReadsOfOneKey &) = delete;
    CardReadsOfOneKey &operator=(const CardReadsOfOneKey &) = delete;

private:
    KeptCards *kept_ = nullptr;
};

// The names (`adi`, trimmed) of the stock cards of `codes`, by code trimmed in capitals, read in
// one query for a load's lines; a code found so by none (no card, or one stored otherwise than
// in capitals) has none. While a CardReadsOfOneKey lives, the
// cards' rates are kept with them, so that the totals of the same key read no card again.
QHash<QString, QString> stockNamesOf(Database &company, DocumentKind kind, const QStringList &codes);

// Sorts the lines into the five buckets by their rate (rowRate), computes each bucket's VAT and
// writes KdvBox(0..9). A line billed at a rate the five parameter rates no longer list goes into
// a bucket of that rate of its own (UnlistedVat), never into another rate's; a card's rate equal
// to none of the five, or a missing card: no bucket. The lines' cards are read in one query
// (lineCards). A bucket's VAT is its rate of the lines' nets; where
// the prices include VAT (`KdvSor` "Dahil"), the bucket sums what its lines include (quantity x
// price, less the line discounts), its base is that sum without the VAT, in cents, and its VAT
// the rest: the bucket adds up to what its lines include, whatever the rounded nets they show.
void kdvgrupla(Database &company, Document &doc);

// Recomputes every total and rewrites the total boxes. "Toplam" and "Ara Toplam" are the sums
// of the lines' amounts and nets; where the prices include VAT, of the buckets' bases (and of
// the amounts of lines in no bucket), so the grand total is what the lines include. Footer
// discounts lower the VAT base; when the lines carry more than one rate, each rate's base takes
// its share of the footer discounts in proportion to its net (the save refuses such a document).
void belgetoplam(Database &company, Document &doc);

// Writes the total boxes ("Toplam" to "GENEL TOPLAM", the VAT and the VAT withheld) from the
// document's totals (LinesTotal to GrandTotal).
void showTotalBoxes(Document &doc);

// belgetoplam with each line at the rate given (nothing: in no bucket), reading no card; the
// footer discount amounts follow their rates as totalsOnLines has them.
void totalsAtRates(Document &doc, const std::vector<std::optional<int>> &rates);

// belgetoplam where the lines may have changed (a line deleted, changed, added, taken over, a
// document loaded): the footer discount amounts follow their rates on the lines' net total as it
// now stands (footerDiscountsFollowRates), and the totals take them; the lines' cards are read
// once for both.
void totalsOnLines(Database &company, Document &doc);

// A line whose rate (rowRate) falls into none of the document's VAT buckets
// (vatRateHasBucket): the row (from 0), the stock code (trimmed, in capitals), the rate and
// whether it is the rate the line was billed at (a rate since taken out of the parameters).
struct LineOutsideBuckets
{
    int row = 0;
    QString code;
    int rate = 0;
    bool billed = false;
};
// The first such line, each line at its rate in `rates` (lineRates); nothing when every line
// has its bucket.
std::optional<LineOutsideBuckets> outsideBuckets(const Document &doc, const std::vector<std::optional<int>> &rates);
// The save's refusal of such a line (a line without a stock card has no rate and needs none): "%1. Satırdaki %2 Kodlu Stokun Kdv Oranı (%%3) Firma
// Parametrelerinde Tanımlı Değil." and what to do; for a billed rate "... Stokun Faturalandığı
// Kdv Oranı ..." and that the line keeps it until it is entered anew.
QString vatRateRefusal(const LineOutsideBuckets &line);
// The same words where the line is entered, when its stock has been looked up.
QString vatRateNotice(const LineOutsideBuckets &line);

// Footer discounts stand: a footer rate or amount box reads other than 0.
bool footerDiscountsStand(const Document &doc);
// Discounts that take more than the amounts they apply to, read from the total boxes: the line
// discounts past the lines' total, or the footer discounts ("İskonto TL") past what the line
// discounts leave, typed so or left so by a line deleted or changed after them. The refusal
// names the two amounts; nothing when the discounts stand within the lines.
std::optional<QString> discountsPastLines(const Document &doc);
// The footer discounts' part of it.
std::optional<QString> footerDiscountsPastLines(const Document &doc);
// "Alt İskonto Toplam" other than the amounts its rates take of what the line discounts leave of
// the lines (`top` - `SIsk`, footerDiscountAmounts): the header would keep a total its rates do
// not give, which a load would show otherwise. The refusal names the two; nothing when they agree.
std::optional<QString> footerDiscountsOffRates(const Document &doc);
// F4's refusal of footer discounts over lines of several rates, which the save gives too.
QString differentVatRatesRefusal();
// The save's and F5's refusal of footer discounts over lines of several rates: F4's words and the
// key that mends it ("Önce <F4> İle Fatura Altı İskontolarını Siliniz ...").
QString differentVatRatesSaveRefusal();
// F4 over lines of several rates with footer discounts standing: its refusal asks this after it,
// and Yes empties the rates ("F a t u r a   A l t ı   İ s k o n t o l a r ı   S i l i n e c e k.").
QString footerRatesEmptiedQuestion();
// What the window says when a line walked through its discount boxes empties the footer
// discounts that stood: the rates emptied (the footer's rate boxes as they stood), the grand
// total before and after, and that F4 gives them again.
QString footerRatesEmptiedNotice(const std::array<QString, 3> &rates, const QString &totalBefore,
                                 const QString &totalAfter);
// What the save refuses of the lines' VAT, given the rate of each line (its billed rate, else
// lineVatRate of its card; nothing for a line without either), which the save reads once per
// card: the first
// line outside every VAT bucket (vatRateRefusal), else footer discounts over lines of more than
// one rate (differentVatRatesSaveRefusal); empty when neither.
QString vatBucketsRefusal(const Document &doc, const std::vector<std::optional<int>> &lineRates);
// The same with each line's rate read as the totals read it (lineCards), for a check that posts nothing. With `billedStands`, a line billed at a rate
// since taken out of the parameters is not refused: the totals carry it in a row of its own.
QString vatBucketsRefusal(Database &company, const Document &doc, bool billedStands = false);

// The VAT boxes of a loaded document, whose total boxes hold the stored totals: the lines
// sorted into the buckets as kdvgrupla sorts them (a billed rate no longer listed in a row of
// its own), the footer discounts of its "Alt İskonto Toplam" shared out as belgetoplam shares
// them, and what still differs from its "Toplam KDV" (a ± nudge of the save, a card's rate
// changed since under a line saved before lines kept their rate) put on the row of the largest
// VAT, so the rows show the VAT of the save and add up to the stored total.
void loadedVatBoxes(Database &company, Document &doc);

// True when every line whose stock card is found carries the rate of the first line (the rate
// the kind's totals use). A missing first card differs from every rate.
bool tekkdv(Database &company, const Document &doc);

// The ± buttons beside the VAT amounts: moves KdvBox(index), "Toplam KDV", the declared VAT and
// the grand total by 0.01 (sign "+" or "-", index 5 to 9). The next run of the totals drops it.
void kdvduzelt(Document &doc, const QString &sign, int index);

// Writes the text of a VAT-amount box KdvBox(5..9) and shows or hides its two buttons
// ("0.00" hides them).
void setVatAmountBox(Document &doc, int index, const QString &text);

} // namespace melvork
