#pragma once
// The entry side of the trade document as plain functions over the document on screen: the
// parameters, a new document, the number proposal, the customer lookup with its risk check,
// the miscellaneous customer, the withholding switch, the line walk's lookups and sums, and the
// footer discounts. The window `satis` calls them and shows the result; tests call them alone.
#include "documents/document.h"
#include "parameters/companyparams.h"

#include <QDate>

#include <optional>

namespace melvork {

class Database;
struct CompanyParameters;

// ---- parameters ----

// parametreoku: the parameter row (the window's default row first when the table has none);
// the last sales invoice, sales waybill and order numbers into the document. Throws DbError.
CompanyParameters parametreoku(Database &company, Document &doc);
// parametreuygula: the row into the document's switches, VAT rates, withholding ratio, grid
// rows and copies, the VAT mode of `KdvSor` and ProjectsEnabled. A switch that is neither "E"
// nor "H" is off (each opening starts afresh).
void parametreuygula(const CompanyParameters &p, Document &doc, bool &projectsEnabled);
// The five VAT rates read again from the parameter row into the document, where the save and
// the line walk need them: a rate the refusal of a line sent the user to add in the parameters
// window counts at once, in the document on screen. When the rates, or the rates of the lines'
// stocks, put the lines into other buckets than the last run of the totals did, the totals run
// again (an adjustment of their VAT is dropped then). True when they ran. A table without a row
// changes no rate. Throws DbError.
bool refreshVatBuckets(Database &company, Document &doc);

// ---- a new document ----

// baslikbosalt: header, totals and side boxes emptied; date `today`, term "0", "Açık".
void baslikbosalt(Document &doc, const QDate &today);
// alttemizle: the six footer discount boxes emptied.
void alttemizle(Document &doc);
// satirbosalt: every cell emptied (RowCount rows), GridRow and GridCol 0.
void satirbosalt(Document &doc);
// yenino: the taken-over numbers (and what the take-overs read of them) emptied; the number
// box gets the kind's next number, or is emptied for the kinds whose numbers are typed.
void yenino(Document &doc);
// The new-document sequence: baslikbosalt, satirbosalt, yenino.
void newDocument(Document &doc, const QDate &today);
// After a save or a delete: the new-document sequence, and the loaded values of the document
// just gone reset with it (NewDocument set, DocumentLocked off, the loaded number, customer,
// rows and totals emptied), so the number on screen and the loaded values always belong to
// one document.
void newDocumentAfterPosting(Document &doc, const QDate &today);

// nobul (Tab in the number box): walks the stored numbers from the highest down in numeric
// order, passing over numbers that are not numeric. A typed number that continues an unbroken
// run of the highest numbers stays; where the run below it breaks, the number after the one
// that breaks it is proposed; any other typed number, and an empty box, gives the highest
// number plus 1. Nothing changes when no number is stored. Throws DbError.
void nobul(Database &company, Document &doc);

// ---- the customer ----

QString miscCustomerCode();  // "MUHTELİF"
bool isMiscCustomer(const Document &doc);
// Opens the miscellaneous customer's boxes: the code in capitals, the card totals emptied, the
// nine boxes emptied, `fadi` "MUHTELİF MÜŞTERİLER", MiscFrameOpen set.
void openMiscFrame(Document &doc);
// Esc in the frame: closes it. False when the name, both addresses, the district or the city
// is empty: the customer box and `fadi` are emptied then.
bool closeMiscFrame(Document &doc);

enum class CustomerLookup { Found, NotFound, RiskRefused };
// The customer of Text1(2) looked up in capitals: its code as the card stores it into Text1(2)
// (so the box and every print show it so, whatever case it was typed in), the card's name, price type, days, risk,
// totals and discounts into the boxes; the risk check for sales invoices and waybills when it
// is on. A code that is no card empties the name and the card's boxes. Throws DbError.
CustomerLookup lookupCustomer(Database &company, Document &doc);
QString customerNotFoundMessage();
QString riskRefusedMessage();

// ---- withholding ----

// The withholding kind a document shows and stores: "Tek" (one ratio, the company's or the
// document's own) while withholding is on, "Yok" while it is off.
QString withholdingKind(bool on);
// Whether a withholding ratio withholds anything: both its parts read other than 0.
bool ratioWithholds(const QString &numerator, const QString &denominator);
// What a document does with a withholding ratio, by the ratio's one rule
// (withholdingRatioFault): it withholds; it withholds nothing (whole parts, one of them 0 or
// empty: 0 / 0, 0 / 10, 5 / 0); or it is refused (a part that is no whole number or is
// negative, a numerator above its denominator), the part at fault in `fault`.
enum class RatioUse { Withholds, Nothing, Refused };
struct RatioVerdict
{
    RatioUse use;
    WithholdingRatioRefusal fault; // for Refused
};
RatioVerdict judgeWithholdingRatio(const QString &numerator, const QString &denominator);
// Whether the document withholds VAT: the switch on at a ratio that withholds. The totals
// withhold and the save stores "Tek" only then.
bool withholdingApplies(const Document &doc);
// The name of the ratio's box `part` (0 the numerator, 1 the denominator), letter-spaced, as
// every refusal of the box names it.
QString withholdingRatioBoxName(int part);
// The fault of a refused ratio, naming its box: "T e v k i f a t   O r a n ı   P a y ı   P a y d a s ı n d a n
// B ü y ü k   O l a m a z."
QString withholdingRatioFaultText(const WithholdingRatioRefusal &fault);
// The handling of every change of TevCheck (the caller recomputes the totals after it). Ticked
// where the company's one ratio withholds nothing (0 / 0 by default) or breaks the ratio's rule
// (9 / 1 or -3 / 10 stored by an earlier version) it turns withholding off again and gives the
// word that says so and where the ratio is set.
std::optional<QString> withholdingChanged(Document &doc);
// The document's own ratio left (several ratios in use), by any key or a click away. A ratio
// refused by the rule gives its word and the box at fault (`box` 0 or 1), the switch kept for
// the ratio to be corrected; a ratio that withholds nothing turns withholding off and gives the
// word (`box` -1). Nothing for a ratio that withholds, or with the switch off.
struct RatioRefusal
{
    QString text;
    int box = -1;
};
std::optional<RatioRefusal> withholdingRatioEntered(Document &doc);

// ---- the line walk ----

struct StockCard
{
    QString code; // as the card stores it
    QString name;
    double fiy = 0, fiy2 = 0, fiy3 = 0, Afiy = 0, Afiy2 = 0, Afiy3 = 0;
    int kdv = 0, Akdv = 0;
    double son = 0, Ason = 0, bak = 0, min = 0, max = 0;
};
// The stock card `code` (trimmed); nothing when it is missing. Throws DbError.
std::optional<StockCard> readStockCard(Database &company, const QString &code);
// The price proposed for a line by kind and the customer's price type.
double proposedPrice(DocumentKind kind, const QString &priceType, const StockCard &card);
// The stock warning of the stock check (empty when there is none to give).
QString stockWarning(const Document &doc, const StockCard &card);

// Enter on the code column: looks the stock up and sets the stock values of the document
// (StockName, ProposedPrice, LineVatRate, LastPurchasePrice, LastSalePrice, StockOnHand); a
// missing card clears them. Returns the card.
std::optional<StockCard> acceptStockCode(Database &company, Document &doc, const QString &code);
QString stockNotFoundMessage();
QString quantityEmptyMessage();
QString priceEmptyMessage();
// Whether a price of 0 is refused: on the invoices, not on waybills and orders.
bool priceRequired(DocumentKind kind);

// The amount of column 4 from quantity, price and rate: net of VAT when `KdvSor` reads
// "Dahil"; rounded, amount format. Any other VAT mode text gives nothing.
std::optional<QString> lineAmountText(const Document &doc, double quantity, double price, int rate);
// Applies the rates texts to row `row`: columns 5 to 7 get them as typed, column 8 the net
// (lineNet), the same whether the rates were left by Enter or by Esc.
void applyLineDiscounts(Document &doc, int row, const std::array<QString, 3> &rates);
// The line without line discounts: columns 5 to 7 emptied, column 8 a copy of column 4.
void noLineDiscounts(Document &doc, int row);

// Insert at `row`: the lines from there move one row down. False, changing nothing, when the
// last row holds a line.
bool insertLine(Document &doc, int row);
// The word of a full grid: a line past the last row (Enter after the walk left the last row,
// Insert while the last row holds a line) is refused with it, every line kept.
QString linesFullMessage();
// Delete at `row`: the row is removed, the rows below move up. A waybill or order taken over
// whose last line it held leaves the document (takeover.h, dropSourcesWithoutLines).
void removeLine(Document &doc, int row);

// The row of a view from the stock movement list: the last line of that stock (its code
// compared as the collation compares it, case ignored), else row 0.
int viewRow(const Document &doc, const QString &stockCode);

// The VAT rate of line `row` as the totals give it (totals.h's rowRate: the rate it was billed
// at, else its stock's); 0 when it has neither. Throws DbError.
int rowVatRate(Database &company, const Document &doc, int row);

// ---- footer discounts ----

// Enter in footer rate box `index` (0..2): its amount from what the lines' net total (of the
// last totals) less the footer discounts before it leaves, so that rates entered anew after a
// line changed apply to the lines as they stand; a box that is empty, 0 or not a number is left
// out (and emptied, its amount with it). The header keeps the rates as whole numbers: a rate with a fraction
// (however it came into the box) or over 100 (more than the lines leave) is refused, returning
// false and changing nothing (footerRateRefusal says why); a whole rate is shown as the file
// keeps it ("05" as "5"). The caller runs the totals.
bool footerRateEntered(Document &doc, int index);
// The amount footer rate `rate` takes at step `index` (0..2) of a net lines total, given the
// amounts of the steps before it: each step works on what the earlier ones left, rounded to the
// cent at every step; a step whose base is not above zero takes nothing. The entry, the totals
// after a change of the lines, the load and the save all work them so.
double footerDiscountAmount(double netLinesTotal, const std::array<double, 3> &amounts, int index, double rate);
// The amounts three footer rate texts take of a net lines total, one after another: a rate
// read as the header stores it (its leading number); nothing for a rate that reads 0 or less.
std::array<std::optional<double>, 3> footerDiscountAmounts(double netLinesTotal, const std::array<QString, 3> &rates);
// The footer amount boxes worked again from their rates on the net lines total of the last
// totals (NetLinesTotal): after a line is deleted, changed, added or taken over, each discount
// is its rate on the lines as they stand, and a rate that is empty or 0 has no amount. True
// when an amount box changed (the caller runs the totals again).
bool footerDiscountsFollowRates(Document &doc);
// Why footerRateEntered refuses the rate in box `index`; nothing when it does not.
std::optional<QString> footerRateRefusal(const Document &doc, int index);
// The refusal of a discount rate over 100, naming the rate letter-spaced.
QString rateOver100Message(const QString &spacedName);
// The rate box's text for a footer-discount rate: the whole number as the header keeps it
// ("5"), and the empty box for 0, which is no footer discount (a rate of 0 leaves its amount box
// empty too). Enter in a rate box and the load of a document give a rate this one text, so a
// document shows and prints its footer discounts the same after its save and after a load.
QString footerRateText(double rate);
// The names of the discount rates in their refusals, letter-spaced.
QString footerRateName();       // "A l t   İ s k o n t o   O r a n ı"
QString lineDiscountRateName(); // "S a t ı r   İ s k o n t o   O r a n ı"
// The refusal of a footer rate with a fraction (wholeNumberMessage of footerRateName).
QString footerRateNotWhole();
// Esc in the footer rate boxes: rates whose amount was not computed are emptied, and amounts
// whose rate was emptied with them, so only the rates the totals apply are kept.
void footerLeft(Document &doc);

} // namespace melvork
