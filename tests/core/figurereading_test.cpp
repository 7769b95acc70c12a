// The one reading of a computed double: every rounder and every display of a figure gives the
// cent (or thousandth) that exact decimal arithmetic on the typed figures gives.
#include "core/genel.h"
#include "data/decimalform.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

// A figure computed in doubles from typed figures, with what it is exactly: num / den.
struct Computed
{
    double value;
    __int128 num;
    __int128 den;
};

__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// num / den in whole units of `decimals`, halves away from zero: the cents of exact arithmetic.
qint64 exactUnits(const Computed &c, int decimals)
{
    const __int128 n = c.num * power10(decimals);
    const __int128 magnitude = n < 0 ? -n : n;
    __int128 q = magnitude / c.den;
    if (2 * (magnitude % c.den) >= c.den)
        ++q;
    return qint64(n < 0 ? -q : q);
}

// The families of figures the program computes from typed ones, each with its exact value:
// a line's amount, quantity x price; an amount less a line discount (as A x (100 - r) / 100: an
// amount less its own 97 % in doubles, 2.25 - 2.1825, loses the 15th digit itself, which no
// reading gives back); the VAT of an amount; the
// base of an amount with its VAT in it; a net unit price after two discounts over a quantity;
// and sums of three typed figures. Each also with its sign turned.
std::vector<Computed> computedFigures()
{
    std::vector<Computed> out;
    const auto add = [&out](double v, __int128 num, __int128 den) {
        out.push_back({v, num, den});
        out.push_back({-v, -num, den});
    };
    // Prices with three decimals times whole and decimal quantities.
    for (int p = 1; p <= 40000; p += 7)
        for (int q : {2, 3, 6, 7, 9, 11, 13, 15, 25, 125}) {
            add(q * (p / 1000.0), __int128(q) * p, 1000);
            add((q / 10.0) * (p / 1000.0), __int128(q) * p, 10000);
        }
    // Amounts in cents less a discount rate, and the VAT on them.
    for (int a = 1; a <= 60000; a += 13)
        for (int r = 1; r < 100; r += 8) {
            const double amount = a / 100.0;
            add(amount * (100 - r) / 100, __int128(a) * (100 - r), 10000);
            add(amount * r / 100, __int128(a) * r, 10000);
            add(amount / (1 + r / 100.0), a, 100 + r);
        }
    // A net unit price: an amount less two discounts, over a quantity.
    for (int a = 100; a <= 2000000; a += 997)
        for (int q : {3, 4, 8, 16, 40, 400})
            add(a * 0.95 * 0.98 / q, __int128(a) * 95 * 98, __int128(10000) * q);
    // Sums of three figures with three decimals.
    for (int x = 1; x <= 3000; x += 11)
        for (int y = 1; y <= 3000; y += 13) {
            const int z = (x * 7 + y * 3) % 1000;
            add(x / 1000.0 + y / 1000.0 + z / 1000.0, x + y + z, 1000);
        }
    return out;
}

} // namespace

// yuvarla, wholeUnits and compareTotals read a computed double as its shortest decimal, while
// decimalProduct, decimalRatio, roundAsShown and sayibicim read its 15 digits: 3 x 0.145, the
// double 0.43499999999999994, was 0.43 to yuvarla and 0.44 to the others. Over the figures a
// document computes, each rounder and display now gives what exact decimal arithmetic gives,
// and so each the same as every other.
TEST(FigureReading, AComputedFigureWas043ToYuvarlaAnd044ToTheOtherRounders)
{
    const double product = 3 * 0.145;
    EXPECT_EQ(yuvarla(product), 0.44);
    EXPECT_EQ(wholeUnits(product, 2), 44);
    EXPECT_EQ(compareTotals(product, 0.44, 2), 0);
    EXPECT_EQ(roundAsShown(product, 2), 0.44);
    EXPECT_EQ(decimalProduct(product, 1, 2), 0.44);
    EXPECT_EQ(formatAmount(product, true, 2), QStringLiteral(".44"));

    // What each function gives for a figure, against what exact arithmetic gives.
    struct Reader
    {
        const char *name;
        std::function<bool(double v, qint64 cents, qint64 thousandths)> agrees;
    };
    const Reader readers[] = {
        {"yuvarla", [](double v, qint64 c, qint64) { return yuvarla(v) == fromUnits(c, 2); }},
        {"wholeUnits", [](double v, qint64 c, qint64 t) { return wholeUnits(v, 2) == c && wholeUnits(v, 3) == t; }},
        {"compareTotals", [](double v, qint64 c, qint64) { return compareTotals(v, fromUnits(c, 2), 2) == 0; }},
        {"cardTotal", [](double v, qint64 c, qint64) { return cardTotal(v, 2) == fromUnits(c, 2); }},
        {"roundAsShown", [](double v, qint64 c, qint64 t) {
             return roundAsShown(v, 2) == fromUnits(c, 2) && roundAsShown(v, 3) == fromUnits(t, 3);
         }},
        {"decimalProduct", [](double v, qint64 c, qint64) { return decimalProduct(v, 1, 2) == fromUnits(c, 2); }},
        {"decimalRatio", [](double v, qint64 c, qint64) { return decimalRatio(v, 100, 100, 2) == fromUnits(c, 2); }},
        {"sayibicim", [](double v, qint64, qint64 t) { return sayibicim(v) == sayibicim(fromUnits(t, 3)); }},
        {"formatAmount", [](double v, qint64 c, qint64) {
             return formatAmount(v, true, 2) == formatAmount(fromUnits(c, 2), true, 2);
         }},
    };
    constexpr int kReaders = int(std::size(readers));

    const std::vector<Computed> figures = computedFigures();
    int differ[kReaders] = {};
    int disagreeing = 0; // figures on which two of the functions give different figures
    for (const Computed &c : figures) {
        const qint64 cents = exactUnits(c, 2), thousandths = exactUnits(c, 3);
        int right = 0;
        for (int i = 0; i < kReaders; ++i) {
            if (readers[i].agrees(c.value, cents, thousandths)) {
                ++right;
            } else if (++differ[i] <= 3) {
                ADD_FAILURE() << readers[i].name << " of " << decimalText(c.value).toStdString() << " ("
                              << std::to_string(c.value) << ") is no " << cents << " cents";
            }
        }
        disagreeing += right != 0 && right != kReaders;
    }
    std::string counts;
    for (int i = 0; i < kReaders; ++i)
        counts += std::string(readers[i].name) + " " + std::to_string(differ[i]) + "  ";
    std::printf("%zu computed figures; differing from exact arithmetic: %s; the functions disagreeing on %d\n",
                figures.size(), counts.c_str(), disagreeing);
    EXPECT_EQ(disagreeing, 0);
    for (int i = 0; i < kReaders; ++i)
        EXPECT_EQ(differ[i], 0) << readers[i].name;
}
