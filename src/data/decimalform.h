#pragma once
// Decimal forms of doubles: a figure read one way (Decimal::figure: its 15 significant digits,
// from 10^12 on the shortest decimal that reads back as it) by every rounding, sum, comparison
// and display, and card totals kept as whole thousandths, so that sums of typed amounts carry no
// binary remainder.
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace melvork {

// A double as its 15 significant decimal digits: value = 0.digits x 10^point, no trailing
// zeros in digits, digits empty for zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int point = 0;

    static Decimal of(double v) { return read(v, 14); }

    // The shortest decimal that reads back as the same double (up to 17 digits): the decimal a
    // typed or decimally summed amount stands for where 15 digits would cut it (the cents of
    // 10,999,999,999,999.89).
    static Decimal shortest(double v) { return read(v, -1); }

    // The one reading of a figure, which every rounding, total, comparison and display of a
    // double takes: its 15 significant digits (of) below 10^12, where they reach past the
    // thousandths every figure is kept to and so give a typed figure back as typed and a
    // computed one as the decimal its figures make (3 x 0.145, the double 0.43499999999999994,
    // reads 0.435, as 2.675 and 1.005 read as typed); from 10^12 on, where 15 digits stop short
    // of the thousandths, the shortest decimal that reads back as it (shortest).
    static Decimal figure(double v) { return std::fabs(v) < 1e12 ? of(v) : shortest(v); }

    // The scientific text of |v| with `precision` digits after the first (the shortest when
    // negative), read into digits and point.
    static Decimal read(double v, int precision)
    {
        Decimal d;
        if (v == 0 || !std::isfinite(v))
            return d;
        d.negative = v < 0;
        char buf[64];
        const auto r = precision < 0
                           ? std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific)
                           : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision);
        // d[.ddd]e[+-]xx, read in place
        const char *e = std::find(buf, r.ptr, 'e');
        d.digits.assign(1, buf[0]);
        if (e > buf + 1)
            d.digits.append(buf + 2, size_t(e - (buf + 2)));
        int exponent = 0;
        std::from_chars(e + 1 + (e + 1 < r.ptr && e[1] == '+' ? 1 : 0), r.ptr, exponent);
        d.point = exponent + 1;
        d.trim();
        return d;
    }

    void trim()
    {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }

    bool isZero() const { return digits.empty(); }

    // Rounds to the given number of decimals, halves away from zero.
    void roundTo(int places)
    {
        const int keep = point + places;
        if (keep >= int(digits.size()))
            return;
        if (keep < 0) {
            digits.clear();
            return;
        }
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        trim();
    }

    // The digits before the point; empty when there are none.
    std::string integerPart() const
    {
        if (point <= 0 || digits.empty())
            return std::string();
        std::string s = digits.substr(0, std::min<size_t>(point, digits.size()));
        s.append(point - s.size(), '0');
        return s;
    }

    // The i-th decimal (0 is the first after the point).
    char decimal(int i) const
    {
        const int at = point + i;
        return at >= 0 && at < int(digits.size()) ? digits[at] : '0';
    }

    int decimals() const { return std::max(0, int(digits.size()) - point); }
};

// A value as its decimal (Decimal::figure) in whole numbers: units x 10^-scale (scale >= 0),
// the decimal rounded to `maxScale` decimals; nothing for a value of 1e15 or more, or not
// finite.
struct ExactDecimal
{
    __int128 units = 0;
    int scale = 0;
};
std::optional<ExactDecimal> exactDecimal(double value, int maxScale);

// units / 10^shift rounded to a whole number, halves away from zero.
__int128 roundedShift(__int128 units, int shift);

// a x b worked on the decimals of both (Decimal::figure) as whole numbers, then rounded to `decimals`
// (halves away from zero): 0.333 x 1.5 is 0.4995 and so 0.5 to the thousandth, where the
// double product 0.49949999999999994 would round down. A factor of 10^15 or more: the double
// product rounded to `decimals`. A product of any size comes back as the size it has.
double decimalProduct(double a, double b, int decimals);
// a x b / c worked on the decimals of the three (Decimal::figure) as whole numbers, then rounded to
// `decimals` (halves away from zero): a VAT of 18 % on 0.25 is 0.045 and so 0.05, and 0.03
// with a VAT of 20 % in it leaves 0.025 and so 0.03 before the VAT, however the doubles of the
// steps fall. Past what 128 bits hold, or for a c of 0: the double a x b / c rounded to
// `decimals`.
double decimalRatio(double a, double b, double c, int decimals);

// ---- Card totals -------------------------------------------------------------------------

// The decimals a card's totals are kept to. Amounts show and are kept with up to three
// decimals ("#,###.00#"; typed amounts have two), stock quantities with three: a total kept to
// the thousandth is the decimal sum of what was posted and loses no third decimal.
inline constexpr int kMoneyDecimals = 3;
inline constexpr int kQuantityDecimals = 3;
// How far a stored total (a REAL of lira or of units of stock) keeps its decimals: the double
// nearest to each whole thousandth is a double of its own, and reads back as that thousandth,
// below 2^43 (8,796,093,022,208); each whole cent below 2^46 (70,368,744,177,664), past which
// neighbouring cents share one double. An account, personnel or cash card's totals are kept to
// the cent up to kLargestCardTotal; a stock card's, whose quantities have thousandths, up to
// kLargestStockTotal. Every writer of card totals adds through CardSum and refuses a total
// past its card's largest: the postings (the total function below, so the posting writes
// nothing), the card and movement rebuilds and the carry-over (before they write anything).
inline constexpr double kLargestCardTotal = 70368744177663.99;
inline constexpr double kLargestStockTotal = 8796093022207.999;

// What a card's totals are kept to: their decimals, the largest total as whole units of
// those decimals (the limit is decided on the units), and the decimals a total is told with at
// least (amounts "#,###.00#", quantities with their thousandths: 8,796,093,022,208.000).
struct CardTotalRule
{
    int decimals = kMoneyDecimals;
    qint64 largestUnits = 0;
    int shownDecimals = 2;
};
inline constexpr CardTotalRule kMoneyTotals{kMoneyDecimals, 70368744177663990, 2};
inline constexpr CardTotalRule kQuantityTotals{kQuantityDecimals, 8796093022207999, kQuantityDecimals};

// Which of a card's totals a figure is: the running sum of one side (`brc`, `alc`: a
// posting adds to it, so over the card's life it only grows), or the balance (`bak`).
enum class CardTotalKind { Side, Balance };

// A card's total worked on whole units of its rule's decimals: each value added as its decimal
// form (read as wholeUnits reads it: 69,999,999,999,999.30 is its own cents), the sum exact on
// 128 bits, so that seventy largest amounts add up to 69,999,999,999,999.30 and not .34. The
// one place where card totals are added: the postings' total function, the rebuilds and the
// carry-over all add through it, and it tells a sum past the rule's largest total.
class CardSum
{
public:
    CardSum() : rule_(kMoneyTotals) {}
    explicit CardSum(const CardTotalRule &rule) : rule_(rule) {}
    // The sum of so many whole units of the rule's decimals.
    static CardSum ofUnits(__int128 units, const CardTotalRule &rule = kMoneyTotals)
    {
        CardSum s(rule);
        s.units_ = units;
        return s;
    }
    // A value that is no number (NaN, an infinity, or past 10^37 units) makes the sum no number,
    // which is past every limit.
    CardSum &add(double value);
    CardSum &subtract(double value);
    CardSum &add(const CardSum &other);
    CardSum &subtract(const CardSum &other);

    __int128 units() const { return units_; }
    int decimals() const { return rule_.decimals; }
    bool isNumber() const { return number_; }
    const CardTotalRule &rule() const { return rule_; }
    // -1, 0 or 1 (0 for no number).
    int sign() const { return number_ ? (units_ < 0 ? -1 : units_ > 0 ? 1 : 0) : 0; }
    // The sum without its sign.
    CardSum absolute() const
    {
        CardSum s = *this;
        s.units_ = units_ < 0 ? -units_ : units_;
        return s;
    }
    friend bool operator==(const CardSum &a, const CardSum &b)
    {
        return a.number_ == b.number_ && a.units_ == b.units_ && a.rule_.decimals == b.rule_.decimals;
    }
    // The double nearest to the sum, as a card stores it (0 for 0, never -0; NaN for no number).
    double value() const;
    // The refusal of the sum past the rule's largest total, or of no number, quoting it as its
    // totals are told (amounts "#,###.00#", quantities with their thousandths) beside the
    // largest; nothing within it.
    std::optional<std::string> tooLarge() const;
    // The sum as its totals are told: thousands grouped, amounts "#,###.00#", quantities with
    // their thousandths ("NaN" for no number).
    std::string shown() const;
    // Whether the double nearest to the sum (value()) reads back as the sum itself: every sum
    // within the largest total does; past it, only some.
    bool keptExactly() const;
    // The card limit on a total that a posting, a rebuild or a carry-over moves from `before`
    // to this sum: it refuses only what passes the limit. Nothing (it goes through) when the
    // total ends within the largest, or when it ends past it but no farther from it than it was
    // before (the same or nearer to zero: a card an earlier version left past the limit can
    // be brought back, and a posting that leaves such a total as it is goes through). A side's
    // running sum that was already past the limit may also grow while the stored total still
    // reads back as its exact sum (keptExactly): it cannot come back by use, and refusing it
    // would stop every posting of the card; the balance still may not move away. Else the
    // refusal of tooLarge.
    std::optional<std::string> passedFrom(const CardSum &before, CardTotalKind kind) const;

private:
    CardTotalRule rule_;
    __int128 units_ = 0;
    bool number_ = true;
};

// The value as the card total it stands for, under the rule: its units.
inline CardSum cardSumOf(double value, const CardTotalRule &rule = kMoneyTotals)
{
    return CardSum(rule).add(value);
}

// The value as a whole number of units of `decimals`: the one reading of a figure
// (Decimal::figure) that every sum and comparison of totals makes (CardSum, melvork_sum,
// cardTotal, cardBalance, compareTotals), as yuvarla, roundAsShown, decimalProduct and the
// displays read it, rounded to the decimals (halves away from zero): 0.30000000000000004 is 30
// cents, 1.005 is 101 cents, the double of 3 x 0.145 is 44 cents, 10,999,999,999,999.89 is its
// own cents and 9,005,478,118,853.691 its own thousandths (the double it shares with .692 reads
// back shortest as .691). A value that is a whole number of
// units as it stands is told without the text only where each unit has a double of its own
// (below 2^43 in thousandths, 2^46 in cents).
// Units past the 64 bits (1.8446744073709600e17 in cents) stand at the largest qint64 with
// the value's sign: never wrapped round to a small number.
qint64 wholeUnits(double value, int decimals);
// The double nearest to units / 10^decimals (0 for 0, never -0).
double fromUnits(qint64 units, int decimals);
// A total as a card stores it: the sum rounded to its decimals, so that sums of typed amounts
// carry no binary remainder (0.1 + 0.2 is stored 0.3). A value of any size keeps its size.
double cardTotal(double value, int decimals);
// The balance debit - credit worked out on whole units: 0.30000000000000004 - 0.3 is 0.
// Totals past the 64 bits are worked on 128 bits, past those as doubles, never wrapped.
double cardBalance(double debit, double credit, int decimals);
// Two totals compared as decimals (whole units): -1, 0 or 1. Every decision on a card's totals
// (closed, sold out, at a limit, zero) asks this, or the sign of cardBalance. Totals of any
// size compare as the sizes they have.
int compareTotals(double a, double b, int decimals);

// The name of the SQL function that rounds a value as cardTotal does: melvork_total(x, decimals),
// Null for Null. Registered on every connection, with kBalanceFunction.
inline constexpr const char *kTotalFunction = "melvork_total";
// The name of the SQL aggregate that adds a column as CardSum adds (whole thousandths, exact on
// 128 bits): melvork_sum(x), Nulls adding nothing, 0 over no rows. A report's totals are summed
// by it, never by the engine's sum of doubles; its result is read by summedColumn.
inline constexpr const char *kSumFunction = "melvork_sum";
// The decimal digits of a whole number of units without its sign ("" for 0): the one writer of
// 128-bit units as text (a total's display, melvork_sum's result past 64 bits).
std::string magnitudeDigits(__int128 units);
// The result of melvork_sum in the statement's column, as the CardSum it stands for.
CardSum summedColumn(sqlite3_stmt *st, int column);

// The name of the SQL function that works out debit - credit through CardSum:
// melvork_balance(debit, credit, decimals [, largest units, shown decimals [, before debit,
// before credit, kind]]), Null for Null, so that an UPDATE adding to a card's totals stores
// their exact decimal sum in the same statement. Without the fourth and fifth arguments the
// rule is kMoneyTotals' at those decimals. With the total before the posting (its debit and
// credit, and the CardTotalKind as 0 for a side, 1 for the balance) the limit is
// CardSum::passedFrom's, else tooLarge's. A result the limit refuses (or no number) is an
// error of the code kCardLimitError whose message is the refusal: the statement, and so the
// posting, fails, and the database layer reports the refusal as it stands
// (DbError::Code::Refused), not as an engine failure.
inline constexpr const char *kBalanceFunction = "melvork_balance";
// The engine's extended result code of that refusal (SQLITE_CONSTRAINT_FUNCTION).
extern const int kCardLimitError;
// The refusal of a card total past the rule's largest total, quoting it; nothing within it.
std::optional<std::string> cardTotalTooLarge(double total, const CardTotalRule &rule = kMoneyTotals);
void registerTotalFunction(sqlite3 *db);

} // namespace melvork
