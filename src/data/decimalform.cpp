#include "data/decimalform.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <type_traits>

namespace melvork {

namespace {

// 10^decimals as a double, exact for the decimals totals are kept to.
double unitScale(int decimals)
{
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    return decimals >= 0 && decimals <= 6 ? kScale[decimals] : std::pow(10.0, decimals);
}

// The value read as its decimal (Decimal::figure: a typed or stored figure is the decimal it was
// typed or stored as, a computed one the decimal its figures make), rounded to `decimals` (halves away from zero)
// as a whole number of those units; nothing where they would pass 10^37 (a value beyond any
// total the program keeps) or the value is not finite; two of them add or subtract within the
// 128 bits.
std::optional<__int128> wideUnits(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    Decimal d = Decimal::figure(value);
    d.roundTo(decimals);
    if (d.isZero())
        return __int128(0);
    if (d.point + decimals > 37)
        return std::nullopt;
    __int128 units = 0;
    for (int i = 0; i < d.point + decimals; ++i) {
        const char c = i >= 0 && i < int(d.digits.size()) ? d.digits[i] : '0';
        units = units * 10 + (c - '0');
    }
    return d.negative ? -units : units;
}

// The double nearest to units / 10^decimals, read from their decimal text as a typed number is.
double nearestDouble(__int128 units, int decimals)
{
    if (units == 0)
        return 0;
    const bool negative = units < 0;
    unsigned __int128 u = negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    char digits[48];
    char *end = digits + sizeof digits, *p = end;
    for (; u != 0; u /= 10)
        *--p = char('0' + int(u % 10));
    std::string s = negative ? "-" : "";
    s.append(p, size_t(end - p));
    s += 'e';
    s += std::to_string(-decimals);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The decimal form of a value rounded to `decimals`, as a double; a value beyond 10^37 units has
// no decimals left to round: it is itself.
double roundedValue(double value, int decimals)
{
    const std::optional<__int128> units = wideUnits(value, decimals);
    return units ? nearestDouble(*units, decimals) : value;
}

// The magnitude below which every whole unit of `decimals` has a double of its own (the double
// nearest to it is nearer to no other unit: a double's spacing there is below 10^-decimals):
// 2^43 for thousandths, 2^46 for cents. At and past it neighbouring units share a double
// (9,005,478,118,853.691 and .692 are one), so no unit can be told from the double alone.
double distinctUnitsBelow(int decimals)
{
    static constexpr double kBelow[] = {0x1p52, 0x1p49, 0x1p46, 0x1p43, 0x1p39, 0x1p36, 0x1p33};
    return decimals >= 0 && decimals <= 6 ? kBelow[decimals] : 0;
}

// The units of a value that is a whole number of units as it stands, as most stored figures
// are, where each unit has a double of its own: the one unit whose nearest double the value
// is, which is also its decimal (Decimal::figure). Nothing for any other value,
// which the decimal reading tells (wideUnits). The rounding needs no library call: a value it
// would round wrong is no whole number of units, which the test after it tells.
std::optional<qint64> standingUnits(double value, int decimals)
{
    if (!(std::fabs(value) < distinctUnitsBelow(decimals)))
        return std::nullopt;
    const double scale = unitScale(decimals);
    const double x = value * scale;
    const qint64 units = qint64(x < 0 ? x - 0.5 : x + 0.5);
    if (double(units) / scale != value)
        return std::nullopt;
    return units;
}

// The units of a value below 10^12 as its 15 digits (Decimal::figure) give them, told without
// the text where the value lies clear of a half unit: the 15-digit form is within 5 x 10^-15
// of the value's magnitude, so a value farther than that from a half rounds to the same units
// either way. Nothing for a value at a half (0.125 to the cent, or the double of 3 x 0.145),
// which the text decides, and beyond 10^12.
std::optional<qint64> clearOfHalfUnits(double value, int decimals)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e12) || decimals < 0 || decimals > 6)
        return std::nullopt;
    const double x = magnitude * unitScale(decimals);
    if (!(x < 0x1p52))
        return std::nullopt;
    const double whole = std::floor(x);
    const double rest = x - whole; // exact below 2^52
    if (std::fabs(rest - 0.5) <= 1e-14 * x)
        return std::nullopt;
    const qint64 units = qint64(whole) + (rest > 0.5 ? 1 : 0);
    return value < 0 ? -units : units;
}

// The one reading of a figure as whole units of `decimals`: its decimal (Decimal::figure),
// rounded to the decimals (halves away from zero). A value that is a whole number of units as
// it stands is told at once (standingUnits), and so is one clear of a half unit
// (clearOfHalfUnits), any other by its decimal text (wideUnits); nothing for a value that is no
// number or past 10^37 units. CardSum, the engine's sum melvork_sum and wholeUnits (so
// cardTotal, cardBalance and compareTotals) all read through it.
std::optional<__int128> unitsOf(double value, int decimals)
{
    if (const std::optional<qint64> units = standingUnits(value, decimals))
        return __int128(*units);
    if (const std::optional<qint64> units = clearOfHalfUnits(value, decimals))
        return __int128(*units);
    return wideUnits(value, decimals);
}

// Units as totals are told: thousands grouped by ",", `shown` decimals at least (amounts two,
// "#,###.00#"; quantities their three) and the further ones where they are not 0.
std::string groupedUnits(__int128 units, int decimals, int shown)
{
    std::string digits = magnitudeDigits(units);
    if (int(digits.size()) <= decimals)
        digits.insert(digits.begin(), size_t(decimals + 1) - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - size_t(decimals));
    std::string fraction = digits.substr(digits.size() - size_t(decimals));
    while (int(fraction.size()) > shown && fraction.back() == '0')
        fraction.pop_back();
    fraction.append(size_t(std::max(0, shown - int(fraction.size()))), '0');
    std::string s = units < 0 ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i != 0 && (whole.size() - i) % 3 == 0)
            s += ',';
        s += whole[i];
    }
    return s + "." + fraction;
}

} // namespace

const int kCardLimitError = SQLITE_CONSTRAINT_FUNCTION;

CardSum &CardSum::add(double value)
{
    const std::optional<__int128> u = unitsOf(value, rule_.decimals);
    if (!u || __builtin_add_overflow(units_, *u, &units_))
        number_ = false;
    return *this;
}

CardSum &CardSum::subtract(double value)
{
    const std::optional<__int128> u = unitsOf(value, rule_.decimals);
    if (!u || __builtin_sub_overflow(units_, *u, &units_))
        number_ = false;
    return *this;
}

CardSum &CardSum::add(const CardSum &other)
{
    if (!other.number_ || __builtin_add_overflow(units_, other.units_, &units_))
        number_ = false;
    return *this;
}

CardSum &CardSum::subtract(const CardSum &other)
{
    if (!other.number_ || __builtin_sub_overflow(units_, other.units_, &units_))
        number_ = false;
    return *this;
}

double CardSum::value() const
{
    if (!number_)
        return std::numeric_limits<double>::quiet_NaN();
    constexpr __int128 kExact = __int128(1) << 53;
    if (units_ < kExact && units_ > -kExact)
        return fromUnits(qint64(units_), rule_.decimals);
    return nearestDouble(units_, rule_.decimals);
}

std::optional<std::string> CardSum::tooLarge() const
{
    if (number_ && units_ <= rule_.largestUnits && units_ >= -__int128(rule_.largestUnits))
        return std::nullopt;
    return "U Y A R I -> Kart Toplamı Çok Büyük: " +
           (number_ ? groupedUnits(units_, rule_.decimals, rule_.shownDecimals) : "NaN") + "\n\nEn Büyük Kart Toplamı " +
           groupedUnits(rule_.largestUnits, rule_.decimals, rule_.shownDecimals) + " Olabilir.";
}

std::string CardSum::shown() const
{
    return number_ ? groupedUnits(units_, rule_.decimals, rule_.shownDecimals) : "NaN";
}

bool CardSum::keptExactly() const
{
    if (!number_)
        return false;
    const std::optional<__int128> back = unitsOf(value(), rule_.decimals);
    return back && *back == units_;
}

std::optional<std::string> CardSum::passedFrom(const CardSum &before, CardTotalKind kind) const
{
    std::optional<std::string> refusal = tooLarge();
    if (!refusal || !number_ || !before.number_)
        return refusal;
    const auto magnitude = [](__int128 u) { return u < 0 ? -u : u; };
    // No farther from the limit than before: the same total, or one nearer to zero.
    if (magnitude(units_) <= magnitude(before.units_))
        return std::nullopt;
    // A side's running sum past the limit already, still kept to its last decimal.
    if (kind == CardTotalKind::Side && before.tooLarge() && keptExactly())
        return std::nullopt;
    return refusal;
}

std::optional<ExactDecimal> exactDecimal(double value, int maxScale)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    // Whole numbers and whole cents (every typed amount and rate) are told without the text.
    for (int scale : {0, 2}) {
        const double f = scale == 0 ? 1 : 100;
        const double units = std::round(value * f);
        if (units / f == value)
            return ExactDecimal{__int128(units), scale};
    }
    Decimal d = Decimal::figure(value);
    d.roundTo(maxScale);
    ExactDecimal e;
    for (char c : d.digits)
        e.units = e.units * 10 + (c - '0');
    e.scale = int(d.digits.size()) - d.point;
    for (; e.scale < 0; ++e.scale)
        e.units *= 10;
    if (d.negative)
        e.units = -e.units;
    return e;
}

__int128 roundedShift(__int128 units, int shift)
{
    // |units| < 10^38, so past 38 places the quotient is below a half.
    if (shift > 38)
        return 0;
    __int128 divisor = 1;
    for (int i = 0; i < shift; ++i)
        divisor *= 10;
    __int128 q = units / divisor;
    const __int128 rest = units % divisor < 0 ? -(units % divisor) : units % divisor;
    if (rest >= divisor - rest)
        q += units < 0 ? -1 : 1;
    return q;
}

double decimalProduct(double a, double b, int decimals)
{
    // Each factor below 10^15 in whole units of its scale, so the product stays below 10^30
    // and, brought to `decimals` (at most 10^6 times more), within the 128 bits.
    const std::optional<ExactDecimal> x = exactDecimal(a, 20), y = exactDecimal(b, 20);
    if (x && y && decimals >= 0 && decimals <= 6) {
        __int128 units = x->units * y->units;
        const int shift = x->scale + y->scale - decimals;
        for (int i = shift; i < 0; ++i)
            units *= 10;
        units = roundedShift(units, std::max(shift, 0));
        // A whole number of units a double holds exactly is divided at once.
        constexpr __int128 kExact = __int128(1) << 53;
        if (units < kExact && units > -kExact)
            return fromUnits(qint64(units), decimals);
        return nearestDouble(units, decimals);
    }
    return roundedValue(a * b, decimals);
}

double decimalRatio(double a, double b, double c, int decimals)
{
    const std::optional<ExactDecimal> x = exactDecimal(a, 20), y = exactDecimal(b, 20), z = exactDecimal(c, 20);
    if (x && y && z && z->units != 0 && decimals >= 0 && decimals <= 6) {
        // units = x.units x y.units x 10^(z.scale + decimals - x.scale - y.scale) / z.units
        __int128 numerator = 0, denominator = z->units;
        bool fits = !__builtin_mul_overflow(x->units, y->units, &numerator);
        for (int e = z->scale + decimals - x->scale - y->scale; fits && e != 0; e += e > 0 ? -1 : 1)
            fits = e > 0 ? !__builtin_mul_overflow(numerator, __int128(10), &numerator)
                         : !__builtin_mul_overflow(denominator, __int128(10), &denominator);
        if (fits) {
            if (denominator < 0) {
                numerator = -numerator;
                denominator = -denominator;
            }
            __int128 units = numerator / denominator;
            const __int128 rest = numerator % denominator < 0 ? -(numerator % denominator) : numerator % denominator;
            if (rest >= denominator - rest)
                units += numerator < 0 ? -1 : 1;
            constexpr __int128 kExact = __int128(1) << 53;
            if (units < kExact && units > -kExact)
                return fromUnits(qint64(units), decimals);
            return nearestDouble(units, decimals);
        }
    }
    return roundedValue(a * b / c, decimals);
}

qint64 wholeUnits(double value, int decimals)
{
    const std::optional<__int128> units = unitsOf(value, decimals);
    // Past the 64 bits the units stand at their end, with their sign: never a smaller number.
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    if (!units)
        return std::isnan(value) ? 0 : value < 0 ? -kMost : kMost;
    return *units > kMost ? kMost : *units < -kMost ? -kMost : qint64(*units);
}

double fromUnits(qint64 units, int decimals)
{
    if (units == 0)
        return 0;
    const double scale = unitScale(decimals);
    // Both exact below 2^53, so the one division gives the double nearest to the quotient.
    constexpr qint64 kExact = qint64(1) << 53;
    if (units < kExact && units > -kExact)
        return double(units) / scale;
    return nearestDouble(units, decimals);
}

double cardTotal(double value, int decimals)
{
    if (std::fabs(value) < 1e13)
        return fromUnits(wholeUnits(value, decimals), decimals);
    return roundedValue(value, decimals);
}

double cardBalance(double debit, double credit, int decimals)
{
    if (std::fabs(debit) < 1e13 && std::fabs(credit) < 1e13)
        return fromUnits(wholeUnits(debit, decimals) - wholeUnits(credit, decimals), decimals);
    // Wider totals on 128 bits; beyond them, in doubles, as the sizes they have.
    const std::optional<__int128> d = wideUnits(debit, decimals), c = wideUnits(credit, decimals);
    if (d && c)
        return roundedValue(nearestDouble(*d - *c, decimals), decimals);
    return roundedValue(roundedValue(debit, decimals) - roundedValue(credit, decimals), decimals);
}

int compareTotals(double a, double b, int decimals)
{
    if (std::fabs(a) < 1e13 && std::fabs(b) < 1e13) {
        const qint64 x = wholeUnits(a, decimals), y = wholeUnits(b, decimals);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const std::optional<__int128> x = wideUnits(a, decimals), y = wideUnits(b, decimals);
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    const double p = roundedValue(a, decimals), q = roundedValue(b, decimals);
    return p < q ? -1 : (p > q ? 1 : 0);
}

namespace {

void totalFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int decimals = sqlite3_value_int(argv[1]);
    sqlite3_result_double(ctx, cardTotal(sqlite3_value_double(argv[0]), decimals));
}

void balanceFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    CardTotalRule rule = kMoneyTotals;
    rule.decimals = sqlite3_value_int(argv[2]);
    if (argc > 4) {
        rule.largestUnits = sqlite3_value_int64(argv[3]);
        rule.shownDecimals = sqlite3_value_int(argv[4]);
    }
    CardSum balance(rule);
    balance.add(sqlite3_value_double(argv[0])).subtract(sqlite3_value_double(argv[1]));
    std::optional<std::string> refusal;
    if (argc > 7) {
        CardSum before(rule);
        before.add(sqlite3_value_double(argv[5])).subtract(sqlite3_value_double(argv[6]));
        refusal = balance.passedFrom(before, sqlite3_value_int(argv[7]) == 0 ? CardTotalKind::Side : CardTotalKind::Balance);
    } else {
        refusal = balance.tooLarge();
    }
    if (const std::optional<std::string> tooLarge = refusal) {
        // The message first: the code keeps it.
        sqlite3_result_error(ctx, tooLarge->c_str(), -1);
        sqlite3_result_error_code(ctx, kCardLimitError);
        return;
    }
    sqlite3_result_double(ctx, balance.value());
}

// melvork_sum: the sum kept on 64 bits while they hold it, each value read as CardSum reads it
// (unitsOf: a whole number of thousandths as it stands, the figures a report sums, at once),
// which costs what the engine's own sum does; past that a CardSum on 128 bits, kept in the
// aggregate's context as its bytes (the engine's memory is not aligned for 128 bits), copied
// out and back on each step. The engine zeroes the context it gives first.
static_assert(std::is_trivially_copyable_v<CardSum>);
struct SumContext
{
    qint64 units;
    bool wide;
    unsigned char bytes[sizeof(CardSum)];
    CardSum load() const
    {
        CardSum sum;
        std::memcpy(static_cast<void *>(&sum), bytes, sizeof sum);
        return sum;
    }
    void store(const CardSum &sum) { std::memcpy(bytes, static_cast<const void *>(&sum), sizeof sum); }
};

void sumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *c = static_cast<SumContext *>(sqlite3_aggregate_context(ctx, sizeof(SumContext)));
    if (!c) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const double value = sqlite3_value_double(argv[0]);
    if (!c->wide) {
        qint64 sum = 0;
        if (const std::optional<__int128> units = unitsOf(value, kMoneyDecimals);
            units && *units <= std::numeric_limits<qint64>::max() && *units >= std::numeric_limits<qint64>::min() &&
            !__builtin_add_overflow(c->units, qint64(*units), &sum)) {
            c->units = sum;
            return;
        }
        c->store(CardSum::ofUnits(c->units));
        c->wide = true;
    }
    CardSum sum = c->load();
    sum.add(value);
    c->store(sum);
}

// The units as a whole number where 64 bits hold them, else as their decimal text ("NaN" for
// no number).
void sumFinal(sqlite3_context *ctx)
{
    auto *c = static_cast<SumContext *>(sqlite3_aggregate_context(ctx, 0));
    if (!c || !c->wide) {
        sqlite3_result_int64(ctx, c ? c->units : 0);
        return;
    }
    const CardSum sum = c->load();
    const __int128 u = sum.units();
    if (!sum.isNumber()) {
        sqlite3_result_text(ctx, "NaN", -1, SQLITE_TRANSIENT);
    } else if (u <= std::numeric_limits<qint64>::max() && u >= std::numeric_limits<qint64>::min()) {
        sqlite3_result_int64(ctx, qint64(u));
    } else {
        std::string digits = magnitudeDigits(u);
        if (u < 0)
            digits.insert(digits.begin(), '-');
        sqlite3_result_text(ctx, digits.c_str(), int(digits.size()), SQLITE_TRANSIENT);
    }
}

} // namespace

std::string magnitudeDigits(__int128 units)
{
    unsigned __int128 u = units < 0 ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    std::string digits;
    for (; u != 0; u /= 10)
        digits.push_back(char('0' + int(u % 10)));
    return {digits.rbegin(), digits.rend()};
}

CardSum summedColumn(sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return CardSum::ofUnits(sqlite3_column_int64(st, column));
    case SQLITE_TEXT: {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
        const bool negative = *t == '-';
        __int128 u = 0;
        for (const char *p = t + (negative ? 1 : 0); *p; ++p) {
            if (*p < '0' || *p > '9')
                return CardSum().add(std::numeric_limits<double>::quiet_NaN());
            u = u * 10 + (*p - '0');
        }
        return CardSum::ofUnits(negative ? -u : u);
    }
    case SQLITE_NULL: return CardSum();
    default: return CardSum().add(sqlite3_column_double(st, column));
    }
}

std::optional<std::string> cardTotalTooLarge(double total, const CardTotalRule &rule)
{
    return cardSumOf(total, rule).tooLarge();
}

void registerTotalFunction(sqlite3 *db)
{
    sqlite3_create_function_v2(db, kTotalFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               totalFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, kSumFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               nullptr, sumStep, sumFinal, nullptr);
    for (int args : {3, 5, 8})
        sqlite3_create_function_v2(db, kBalanceFunction, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, balanceFunction, nullptr, nullptr, nullptr);
}

} // namespace melvork
