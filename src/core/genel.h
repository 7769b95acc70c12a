#pragma once
// The shared procedures every window uses: amount and quantity texts and their live masks,
// rounding, number reading, the date separator and date mask, amounts in words, the letters
// of the text printer, Turkish upper and lower case, and the key codes the masks take.
//
// Number texts always use "." as the decimal point and "," as the thousands separator; a blank
// is the space character only.
#include "data/decimalform.h"

#include <QDate>
#include <QString>
#include <optional>
#include <qnamespace.h>

namespace melvork {

class Database;
class Value;

// ---- Amount and number texts ------------------------------------------------------------

// The text without every "," and every blank.
QString virgulsil(const QString &text);
// Thousands separators put into an ungrouped number text ("-1234.50" -> "-1,234.50"); the
// part from the first "." on is kept as it is.
QString binlikayir(const QString &text);
// Display form of an amount, pattern "#,###.00#": rounded to three decimals (halves away from
// zero, on the value's decimal, Decimal::figure), the third decimal only when it is not 0, "0"
// before a leading "." (so "-.50" keeps its form). Empty gives empty; a text that is no
// number comes back unchanged.
QString sayibicim(const QString &text);
QString sayibicim(double value); // sayibicim of the value's decimal text
QString sayibicim(const CardSum &sum); // the same of a total summed on whole units, exact
// An amount as a message quotes it: sayibicim's form with "0" before the point after a minus
// too ("-0.01", never "-.01"), so the figure a refusal names reads as the amount it is.
QString quotedAmount(double value);
QString quotedAmount(const CardSum &sum);
// A total summed on whole units as its decimal text with thousands grouped: rounded to
// `maxDecimals`, no trailing zeros, "0" before the point ("1,234.5", "0.25", "-0.5", "0").
QString groupedDecimalText(const CardSum &sum, int maxDecimals = 3);
// Rounds to the cent as every total, comparison and display reads a figure (wholeUnits: its
// decimal, Decimal::figure, halves away from zero): 2.675 -> 2.68, 1.005 -> 1.01, and the double
// 3 x 0.145 (0.43499999999999994, whose 15 digits read 0.435) -> 0.44, as compareTotals,
// roundAsShown, decimalProduct and sayibicim read it; a value with 2 decimals or fewer comes
// back as the very same double. A product, share or quotient of figures is
// worked on their decimals (decimalProduct, decimalRatio) before it is rounded, never read off
// the double of its steps.
double yuvarla(double value);
// The net of a document line: its amount less its three line discount rates in turn, each step
// A - A x r / 100 worked exactly on the decimals of the amount and the rate and rounded to the
// cent, halves away from zero (7.35 less 90 % is 0.74). The line
// entry, the take-overs, the load of a document and the reports of its lines all take a line's
// net this way, so a stored line always comes back to the net it was saved and posted with.
double lineNet(double amount, double r1, double r2, double r3);
// An amount box's text when the box is left: empty for empty or blanks, else the rounded
// amount in display form; a text that is no number comes back unchanged.
QString tutarduzen(const QString &text);
// Live masks on key release: amount boxes and quantity boxes.
QString tutaryazim(const QString &text, int keyCode);
QString miktaryazim(const QString &text, int keyCode);

// The decimal text of a double, its one reading (Decimal::figure): at most 15 significant
// digits below 10^12, the shortest decimal that reads back as it from there on; never in
// exponent form, "0" before the point, no trailing zeros ("2.675", "0.00005", "120", "-0.5").
QString decimalText(double value);
// The value in the pattern "#,###.00#" (grouped) or "###.00#": no integer digit when the
// integer part is 0 (".50"), "-" before a negative value that does not round to zero. With
// maxDecimals 4 the pattern is "#,###.00##" (rounded to four decimals, two to four shown).
QString formatAmount(double value, bool grouped = true, int maxDecimals = 3);
// A total summed on whole units (CardSum) in the same pattern, to its exact last decimal at
// every size: a report's totals are shown and printed so.
QString formatAmount(const CardSum &sum, bool grouped = true, int maxDecimals = 3);
// A stored amount as the lists show and print it: formatAmount of the value ("#,###.00#",
// ".00" for zero); a Null amount shows nothing.
QString listAmount(const Value &v);
// The value rounded as formatAmount rounds it (halves away from zero, on the value's decimal,
// Decimal::figure): the number a display box shows, for totals of shown values.
double roundAsShown(double value, int decimals = 3);
// Groups a run of characters by thousands from the right: "1234567" -> "1,234,567"; three
// characters or fewer stay as they are.
QString groupThousands(const QString &run);

// Lenient reading: the longest leading part that forms a number (sign, digits, ".", exponent),
// blanks anywhere ignored; 0 when there is none ("12abc" -> 12, "1,234" -> 1, "-" -> 0).
double readLenient(const QString &text);
// Strict reading: the whole text, blanks around it aside, must be a number (sign, digits with
// "," among the integer digits, ".", exponent); otherwise nothing.
std::optional<double> readStrict(const QString &text);
// An amount read back from a box, cell or label: readLenient(virgulsil(text)).
double readAmount(const QString &text);
// The mask of the kit's amount boxes (and the instalment sale's price cell): `tutaryazim`, but
// a text with a second point stays as typed, for the box to refuse (readAmountBox) instead of
// emptying it, and so does a text holding a character no number has (pasted: "12ab"), for the
// refusal to quote it as pasted rather than regrouped ("1,2ab").
QString amountBoxMask(const QString &text, int keyCode);
// The largest amount, price or quantity a box takes, in magnitude: twelve integer digits and
// the cents; no total the program saves of a document, sale or bordro passes it either
// (totalTooLarge), so what is kept prints in figures and in words whole. Summed on a card,
// such amounts are kept to the cent up to kLargestCardTotal (70,368,744,177,663.99, below
// 2^46, where a stored double still tells every cent from its neighbour), quantities on a
// stock card to the thousandth up to kLargestStockTotal (8,796,093,022,207.999, below 2^43).
// Every writer of card totals adds on whole units through CardSum and keeps that limit: a
// posting that would carry a card total past it is refused with "U Y A R I -> Kart Toplamı
// Çok Büyük: ..." and writes nothing; a rebuild or carry-over that would is refused before it
// writes (decimalform.h, cardposting.h).
inline constexpr double kLargestAmount = 999999999999.99;
// Whether a value, rounded to the cent, is no larger in magnitude than kLargestAmount; never
// for NaN or an infinity.
bool withinLargestAmount(double value);
// An amount box's text read as one amount under the program's convention: blanks aside, a "-"
// in front, digits with "," only among the integer digits, at most one "." with the decimals
// after it ("48,750.00", "48750", "48750.5", "-12.30", "1,234."). Nothing for an empty text and
// for any other: a second point ("48.750.00"), a "," after the point ("48.750,00" typed the
// Turkish way), a lone "." or "-", letters, an exponent, and for an amount past kLargestAmount
// ("184467440737096000"), which the box refuses rather than keep as another number.
std::optional<double> readAmountBox(const QString &text);
// Whether an amount box's text that reads as one amount (readAmountBox) has more than two
// decimals ("199.999", "1.500" typed the Turkish way): money is kept to the cent, so a money box
// refuses such a text rather than keep it rounded to another amount.
bool amountPastCents(const QString &text);
// The refusal of an amount box whose text does not read as one amount: it names the text and
// says how to type an amount, or, for an amount past kLargestAmount, says it is too large and
// names the largest, or, for an amount past its cents (amountPastCents), says that an amount
// takes two decimals.
QString amountUnreadableMessage(const QString &text);
// A price is kept to the thousandth ("#,###.00#"): whether a price box's text that reads as one
// amount has more than three decimals ("12.3456"), which the box refuses rather than keep it
// rounded to another price.
bool pricePastThousandths(const QString &text);
// The refusal of a price box's text: a price past its thousandths, one that reads as no price,
// or one past kLargestAmount, each in a price's words.
QString priceUnreadableMessage(const QString &text);
// A price box's text when it is left: empty for empty or blanks, else the price as typed in
// display form ("#,###.00#"), never rounded: a text that is no number, or a price past its
// thousandths, comes back unchanged.
QString priceBoxText(const QString &text);
// What every save asks of an amount text that reached it, however it came past its box (a box
// left by a click, a caller of the save): an amount with a third decimal (amountPastCents) is
// refused with the money box's own word (amountUnreadableMessage), never rounded to another
// amount; nothing for any other text.
std::optional<QString> pastCentsRefusal(const QString &text);
// The refusal of a total the program would keep past kLargestAmount (or no number), naming it
// by its caption ("GENEL TOPLAM") and quoting it with the largest amount; nothing for a total
// within it. Every save of a total summed from lines asks it before it writes anything.
std::optional<QString> totalTooLarge(const QString &name, double total);
// The refusal of a line whose amount, quantity x price, would pass kLargestAmount, naming the
// amount; nothing for a line within it.
std::optional<QString> lineAmountTooLarge(double quantity, double price);
// The refusal of a quantity the program would keep past kLargestAmount (or no number), worked
// out rather than typed (a take-over's merged line, a production run's movement), naming its
// stock and quoting it with the largest quantity; nothing for a quantity within it.
std::optional<QString> quantityTooLarge(const QString &stockCode, double quantity);
// The quantity mask of the kit's quantity boxes and the document lines: `miktaryazim`, but a
// text with a second point stays as typed for the box to refuse, instead of losing the point
// so that "1.500,5" typed the Turkish way would read as 1.5005; a text holding a character no
// number has stays as pasted, as in amountBoxMask.
QString quantityBoxMask(const QString &text, int keyCode);
// The refusal of a quantity box whose text does not read as one number (readAmountBox), or
// reads as one past kLargestAmount.
QString quantityUnreadableMessage(const QString &text);
// The characters a number box's field keeps of the number its text reads as (readAmountBox):
// its plain decimal form (decimalText), without the grouping commas the box draws ("100,000"
// keeps 6, "1,234.50" keeps "1234.5", 6); nothing for a text that reads as no number. A box's
// typing limit counts these, never the separators.
std::optional<int> numberFieldChars(const QString &text);
// The refusal of a number box's text whose number takes more characters than its field keeps,
// quoting the text as the box shows it and the limit; `quantity` names a quantity, else an
// amount.
QString numberTooLongMessage(const QString &text, int chars, bool quantity);
// A whole-number box's text (a rate, a percentage, a count, days): blanks aside, digits only;
// an empty text too. Anything else, a fraction ("2.5", "2,5") above all, is no whole number:
// the box refuses it rather than read it as another number.
bool wholeNumberText(const QString &text);
// The refusal of a whole number with a fraction or other characters in it, naming what the
// box holds letter-spaced ("K d v   O r a n ı"), or "G i r i l e n   D e ğ e r" without a name:
// "<name>   T a m   S a y ı   O l m a l ı d ı r."
QString wholeNumberMessage(const QString &spacedName = {});
// The refusal at a save of a new number with anything but digits in a kind the program numbers
// on from its saved numbers (documents, instalment sales, bordros), naming the number box
// letter-spaced ("F a t u r a   N o"): "<name>   Y a l n ı z   R a k a m l a r d a n
// O l u ş u r.", a blank line and "K a y ı t   Y a p ı l a m a z."
QString numberNotDigitsMessage(const QString &spacedName);

// ---- Dates -------------------------------------------------------------------------------

// The date separator: "."
QString tarihayrac();
// Live mask of a date box on key release; may set the working year when it is blank.
QString tarihduzen(const QString &text, int keyCode);
// The year a day and month alone fall in, as the date mask completes them: the open
// company's working year, the clock's year while it is blank (or holds no year).
int workingYearNumber();
// A date as day, month, four-digit year joined by the separator ("05.01.2015").
QString dateText(const QDate &date);
// dateText of a stored date serial; empty for a null value.
QString storedDateText(const Value &v);
// The date a box holds when it holds exactly 10 characters forming a valid day.month.year;
// otherwise an invalid QDate.
QDate dateFromText(const QString &text);

// ---- Printing ----------------------------------------------------------------------------

// An amount of lira in capital Turkish words ("2001" -> "İKİBİNBİR TL ", "1000000000" ->
// "BİRMİLYAR TL "). The amount is rounded to kuruş; a negative one is its magnitude after the
// word "EKSİ" ("-5" -> "EKSİBEŞ TL ").
// Empty for a text that is no number and for amounts of more than 15 integer digits (past the
// trillions, beyond any total the program keeps to the cent).
QString yaziyla(const QString &text);
// The same text as its words, in order: "EKSİ" for a negative amount, the number words
// ("DOKUZ", "YÜZ", "DOKSAN", "MİLYAR", "MİLYON", "BİN" ...), " TL " and " KR"; joined without a
// separator they give yaziyla's text, so a line that has no room for it all breaks between two
// number words, never inside one.
QStringList yaziylaWords(const QString &text);
// İ Ş Ö Ğ Ü Ç replaced by I S O G U C; a line of blanks only gives an empty text.
QString harfcevir(const QString &text);

// ---- Turkish case ------------------------------------------------------------------------

// True when the text is not empty and every character is one of 0-9.
bool allDigits(const QString &text);

QString trUpper(const QString &text); // i -> İ, ı -> I
QString trLower(const QString &text); // I -> ı, İ -> i

// ---- Fixed lists -------------------------------------------------------------------------

// The item of a fixed list (a combo's items) that a typed text names, blanks around it ignored
// and small or capital letters alike by Turkish rules ("ç" is "Ç", "i" is "İ"): the item
// itself; its leading code, the part before its "-" ("th" for "TH-Tahsilat", "12" or "1" for
// "12-ARALIK" and "01-OCAK"), alone or with another name after it; its name, the part after the "-" ("aralık"); else the beginning of
// the text or the name of an item, the first such item as the combo's completion shows it ("c"
// for "Cari", "ç" for "Çek"). -1 when it names none; an empty text names none.
int fixedListItem(const QStringList &items, const QString &typed);
// The refusal of a text that names no item of the list a box offers, the box's name
// letter-spaced ("İ ş l e m   T i p i"): "<name>   L i s t e d e   Y o k."
QString notInListMessage(const QString &spacedName);

// ---- The project box ---------------------------------------------------------------------

// The messages of a project box while projects are on: an empty code (asked) and a code
// without a project card.
QString projectEmptyQuestion();
QString projectNotFound();

// The project box rule, while projects are on: an empty box is asked about (going on without a
// project), a typed code (trimmed, in Turkish capitals) must be the code of a project card, and
// one that is not is refused and the box emptied. The window shows its own messages; this says
// which case the box is in. A company that cannot be read (or none) has no project cards.
enum class ProjectBox { Empty, Known, Unknown };
ProjectBox checkProjectBox(Database *company, const QString &typed);

// ---- Keys --------------------------------------------------------------------------------

// The key codes the masks and key handlers take (virtual-key numbers).
namespace vbkey {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18; // Alt
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Key0 = 48; // "0" to "9": 48 to 57
inline constexpr int KeyA = 65; // "A" to "Z": 65 to 90
inline constexpr int Numpad0 = 96; // keypad digits: 96 to 105
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112; // F1 to F12: 112 to 123
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
} // namespace vbkey

// The key code of a Qt key; the keypad modifier gives the keypad codes (96 to 111). Keys
// without a code give 0.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// ---- Account balances --------------------------------------------------------------------


// Which rows of a card's movements belong to the card: those whose code equals it exactly
// (same letters, same case), or every row the one collation finds for it (a code stored in
// small letters too).
enum class CodeMatch { ExactCase, Collation };

// Sums of the debit (`brc`) and credit (`alc`) amounts of a card's movements, every amount
// counted whatever its sign.
struct MovementTotals
{
    double debit = 0;
    double credit = 0;
};

// The texts of a movement list's total boxes: debit, credit, debit balance, credit balance
// (at most one balance filled; totals whose difference shows as zero fill neither, so sums
// that differ only in binary noise count as equal).
struct TotalTexts
{
    QString debit, credit, debitBalance, creditBalance;
};
TotalTexts totalTexts(const MovementTotals &t);

// Rewrites the running balance `bak` of the movements in `movementTable` (`carihar`, `perhar`)
// of one card (code trimmed and in Turkish capitals): the rows taken by date and, within a
// day, by `ref`; a positive `brc` adds, a positive `alc` takes away, so a row with a negative
// amount repeats the balance before it. One query on the card's rows, in one transaction; a row
// whose balance is already right is not written again. Gives the totals of the same rows.
MovementTotals rewriteRunningBalances(Database &company, const QString &movementTable, const QString &code,
                                      CodeMatch match);

// Rewrites the running balance `bak` of every movement of one account (code trimmed and in
// Turkish capitals), the rows taken by date and, within a day, by `ref`; all in one
// transaction. Rows whose code differs from it in letter case are neither counted nor
// written; a row whose `bak` is right already is not written again. The first form works on
// the open company (DataFolder); it throws DbError.
void bakiyehesap(const QString &code);
void bakiyehesap(Database &company, const QString &code);

} // namespace melvork
