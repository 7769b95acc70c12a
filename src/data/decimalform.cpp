#include "data/decimalform.h"

#include <sqlite3.h>

namespace melvork {

namespace {

// 10^decimals as a double, exact for the decimals totals are kept to.
double unitScale(int decimals)
{
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    return decimals >= 0 && decimals <= 6 ? kScale[decimals] : std::pow(10.0, decimals);
}

} // namespace

qint64 wholeUnits(double value, int decimals)
{
    const double scale = unitScale(decimals);
    // A value that is a whole number of units as it stands (most stored totals) is told at once.
    if (std::fabs(value) < 1e13) {
        const double units = std::round(value * scale);
        if (units / scale == value)
            return qint64(units);
    }
    Decimal d = Decimal::of(value);
    d.roundTo(decimals);
    if (d.isZero())
        return 0;
    qint64 units = 0;
    for (int i = 0; i < d.point + decimals; ++i) {
        const char c = i >= 0 && i < int(d.digits.size()) ? d.digits[i] : '0';
        units = units * 10 + (c - '0');
    }
    return d.negative ? -units : units;
}

double fromUnits(qint64 units, int decimals)
{
    if (units == 0)
        return 0;
    const double scale = unitScale(decimals);
    // Both exact below 2^53, so the one division gives the double nearest to the quotient.
    return double(units) / scale;
}

double cardTotal(double value, int decimals)
{
    return fromUnits(wholeUnits(value, decimals), decimals);
}

double cardBalance(double debit, double credit, int decimals)
{
    return fromUnits(wholeUnits(debit, decimals) - wholeUnits(credit, decimals), decimals);
}

int compareTotals(double a, double b, int decimals)
{
    const qint64 x = wholeUnits(a, decimals), y = wholeUnits(b, decimals);
    return x < y ? -1 : (x > y ? 1 : 0);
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

} // namespace

void registerTotalFunction(sqlite3 *db)
{
    sqlite3_create_function_v2(db, kTotalFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               totalFunction, nullptr, nullptr, nullptr);
}

} // namespace melvork
