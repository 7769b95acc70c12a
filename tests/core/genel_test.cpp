#include "core/genel.h"
#include "core/notepayment.h"
#include "core/state.h"
#include "common/desktopnumbers.h"

#include <QDate>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Types keys into a box the way a window does: the key changes the text (a character is added,
// "\b" removes the last one, any other key leaves it), then the mask runs on key release.
// Returns the box's text after each key.
using Mask = std::function<QString(const QString &, int)>;
struct Key
{
    QString typed; // "" for a key that types nothing
    int code;
};
Key digit(char c) { return {QString(QLatin1Char(c)), vbkey::Key0 + (c - '0')}; }
Key point() { return {QStringLiteral("."), 190}; }
Key back() { return {QStringLiteral("\b"), vbkey::Back}; }

QStringList typeKeys(const Mask &mask, QString text, const QList<Key> &keys)
{
    QStringList after;
    for (const Key &k : keys) {
        if (k.typed == QStringLiteral("\b"))
            text.chop(1);
        else
            text += k.typed;
        text = mask(text, k.code);
        after << text;
    }
    return after;
}

QList<Key> digits(const char *s)
{
    QList<Key> out;
    for (; *s; ++s)
        out << (*s == '.' ? point() : digit(*s));
    return out;
}

} // namespace

TEST(Genel, BlanksAndThousandsCommasLeaveAnAmountText)
{
    EXPECT_EQ(virgulsil(QStringLiteral("1,234,567.50")), QStringLiteral("1234567.50"));
    EXPECT_EQ(virgulsil(QStringLiteral(" 1 234 ")), QStringLiteral("1234"));
    EXPECT_EQ(virgulsil(QString()), QString());
    EXPECT_EQ(virgulsil(QStringLiteral("1\t2")), QStringLiteral("1\t2")); // only blanks go
}

TEST(Genel, WholeDigitsAreGroupedInThreesByCommas)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1234567.5", "1,234,567.5"}, {"-1234.50", "-1,234.50"}, {"123", "123"},
        {"123456", "123,456"},        {".50", ".50"},            {"-", "-"},
        {"1.2.3", "1.2.3"},           {" 1234567", "1,234,567"}, {"1234.", "1,234."},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(binlikayir(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(Genel, AnAmountShowsTwoToThreeDecimalsDecidedOnItsDecimalForm)
{
    const std::pair<const char *, const char *> cases[] = {
        {" 1234.5", "1,234.50"},   {"1234.5678", "1,234.568"}, {"1234.5604", "1,234.56"},
        {" .5", "0.50"},           {" 0", "0.00"},             {"-.5", "-.50"},
        {"", ""},                  {"1,234.5", "1,234.50"},    {"2.675", "2.675"},
        {"1.0005", "1.001"},       {"-1234567.0004", "-1,234,567.00"}, {"5.55E-17", "0.00"},
        {"1e3", "1,000.00"},       {"abc", "abc"},             {"   ", "   "},
        {"-0.0004", "0.00"},       {"0.9995", "1.00"},         {"999.9996", "1,000.00"},
        {"123456789012.345", "123,456,789,012.345"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(sayibicim(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    // From a computed value: decided on the 15-digit decimal form, not on the binary value.
    EXPECT_EQ(sayibicim(0.1 + 0.2), QStringLiteral("0.30"));
    EXPECT_EQ(sayibicim(5.55E-17), QStringLiteral("0.00"));
    EXPECT_EQ(sayibicim(1.0005), QStringLiteral("1.001")); // the double lies below 1.0005
    EXPECT_EQ(sayibicim(decimalText(yuvarla(0.145))), QStringLiteral("0.15"));
    EXPECT_EQ(formatAmount(1234.5, false), QStringLiteral("1234.50"));
    EXPECT_EQ(formatAmount(0.5, false), QStringLiteral(".50"));
    // Four decimals at most: "#,###.00##".
    EXPECT_EQ(formatAmount(1234.56789, true, 4), QStringLiteral("1,234.5679"));
    EXPECT_EQ(formatAmount(1234.5, true, 4), QStringLiteral("1,234.50"));
    EXPECT_EQ(formatAmount(0.125, true, 4), QStringLiteral(".125"));
    EXPECT_EQ(formatAmount(0, true, 4), QStringLiteral(".00"));
    // Beyond the 15 digits kept the whole part is padded with zeros.
    EXPECT_EQ(formatAmount(-1e20, true, 4), QStringLiteral("-100,000,000,000,000,000,000.00"));
    // The number a box shows, for totals of shown values.
    EXPECT_EQ(roundAsShown(100.0004), 100.0);
    EXPECT_EQ(roundAsShown(1.0005), 1.001);
    EXPECT_EQ(roundAsShown(-2.0015), -2.002);
    EXPECT_EQ(roundAsShown(0.0004), 0.0);
    EXPECT_EQ(roundAsShown(100.0004) + roundAsShown(18.0004), 118.0);
}

TEST(Genel, ADoubleReadsAsItsFifteenDigitDecimalForm)
{
    EXPECT_EQ(decimalText(2.675), QStringLiteral("2.675"));
    EXPECT_EQ(decimalText(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(decimalText(0.00005), QStringLiteral("0.00005"));
    EXPECT_EQ(decimalText(120), QStringLiteral("120"));
    EXPECT_EQ(decimalText(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(decimalText(0), QStringLiteral("0"));
    EXPECT_EQ(decimalText(1e15), QStringLiteral("1000000000000000"));
    EXPECT_EQ(decimalText(5.55E-17), QStringLiteral("0.0000000000000000555"));
    EXPECT_EQ(decimalText(0.1 + 0.2), QStringLiteral("0.3"));
}

// Rounding to the cent gives the double nearest to the cents of the value's one reading: the
// rounded amount reads back as its cents, as a card total is kept.
TEST(Genel, RoundingToCentsGivesTheDoubleNearestToItsCents)
{
    struct Case
    {
        double in;
        double expected;
        const char *shown;
    };
    const Case cases[] = {
        {12.344, 12.34, "12.34"},
        {12.345, 12.35, "12.35"},
        {2.675, 2.68, "2.68"},
        {1.005, 1.01, "1.01"},
        {1.999, 2, "2"},
        {-1.234, -1.23, "-1.23"},
        {-1.235, -1.24, "-1.24"},
        {0.004, 0.0, "0"},
        {-0.004, 0.0, "0"},
        {5.55E-17, 0.0, "0"},
        {0.145, 0.15, "0.15"},
        {0.1 + 0.2, 0.3, "0.3"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(yuvarla(c.in), c.expected) << c.in;
        EXPECT_EQ(decimalText(yuvarla(c.in)), QString::fromLatin1(c.shown)) << c.in;
    }
    EXPECT_FALSE(std::signbit(yuvarla(-0.004)));

    // Two decimals or fewer: the very same double; past what a double holds cents of, the value.
    for (double v : {1234567890123.45, -0.07, 19.99, 0.0, 1e15, 1e20, -3e17})
        EXPECT_EQ(yuvarla(v), v) << v;
}

// yuvarla gave 0.44 for 3 x 0.145 (the double 0.43499999999999994, whose 15 digits read 0.435)
// while the card totals and their comparisons read it as 0.43: two cents for one figure. Every
// rounding to the cent reads the value as compareTotals does, at every size and sign: by its 15
// digits, the decimal its figures make (Decimal::figure), so 0.44 both; a product of figures is
// worked on their decimals first all the same.
TEST(Genel, YuvarlaGave044For3x0145WhereTheTotalsRead043)
{
    const double product = 3 * 0.145;
    EXPECT_EQ(wholeUnits(product, 2), 44);
    EXPECT_EQ(yuvarla(product), 0.44);
    EXPECT_EQ(compareTotals(yuvarla(product), product, 2), 0);
    EXPECT_EQ(decimalProduct(3, 0.145, 2), 0.44) << "the line's amount: 3 x 0.145 is 0.435";
    EXPECT_EQ(decimalRatio(0.25, 18, 100, 2), 0.05) << "18 % of 0.25 is 0.045";
    EXPECT_EQ(decimalRatio(0.03, 100, 120, 2), 0.03) << "0.03 with 20 % in it leaves 0.025";
    EXPECT_EQ(decimalRatio(-0.03, 100, 120, 2), -0.03);

    // The decimal text of each value (its 15 digits, its one reading), rounded to the cent by its
    // digits: the oracle.
    const auto byDecimalText = [](double value) {
        std::string t = decimalText(value).toStdString();
        const bool negative = !t.empty() && t[0] == '-';
        if (negative)
            t.erase(0, 1);
        size_t dot = t.find('.');
        if (dot == std::string::npos) {
            t += ".";
            dot = t.size() - 1;
        }
        t.append(3, '0');
        long long cents = std::stoll(t.substr(0, dot) + t.substr(dot + 1, 2));
        if (t[dot + 3] >= '5')
            ++cents;
        const double v = double(cents) / 100;
        return negative && cents != 0 ? -v : v;
    };
    std::vector<double> values = {0.0,        0.005,       -0.005,          0.015,          2.675,  1.005,
                                  47.595,     0.1 + 0.2,   3 * 0.1,         9.045,          product, -product,
                                  1.1 * 1.1,  0.7 * 3,     123456789.125,   99999999999.995, 1e13 + 0.5,
                                  5.55E-17,   std::nextafter(0.125, 1.0), std::nextafter(0.125, 0.0)};
    // Amounts less line discounts in doubles, and products of prices and quantities.
    for (int cents = 1; cents <= 10000; cents += 7)
        for (int rate = 1; rate < 100; rate += 3) {
            const double amount = cents / 100.0;
            values.push_back(amount - amount * rate / 100);
            values.push_back(-(amount - amount * rate / 100));
            values.push_back(rate * (amount + 0.005));
        }
    for (const double v : values) {
        SCOPED_TRACE(decimalText(v).toStdString());
        EXPECT_EQ(yuvarla(v), byDecimalText(v));
        EXPECT_EQ(wholeUnits(yuvarla(v), 2), wholeUnits(v, 2));
        EXPECT_EQ(compareTotals(yuvarla(v), v, 2), 0);
        EXPECT_EQ(cardTotal(v, 2), yuvarla(v));
    }
}

// Card totals summed in binary floating point carry remainders (0.1 + 0.2 is
// 0.30000000000000004): kept and compared as whole cents or thousandths, two debits and a credit
// of their decimal sum balance to zero for every pair of typed amounts.
TEST(Genel, CardTotalsSummedInFloatingPointCompareAndStoreAsTheirDecimals)
{
    EXPECT_EQ(wholeUnits(0.1 + 0.2, 2), 30);
    EXPECT_EQ(wholeUnits(-1.005, 2), -101);
    EXPECT_EQ(wholeUnits(0.125, kMoneyDecimals), 125);
    EXPECT_EQ(wholeUnits(0.1 + 0.2 - 0.3, kQuantityDecimals), 0);
    EXPECT_EQ(wholeUnits(12345678901.234, kQuantityDecimals), 12345678901234);
    EXPECT_EQ(cardTotal(0.1 + 0.2, kMoneyDecimals), 0.3);
    EXPECT_EQ(cardTotal(3.773 + 2.123, kQuantityDecimals), 5.896);
    EXPECT_EQ(cardBalance(0.1 + 0.2, 0.3, kQuantityDecimals), 0.0);
    EXPECT_FALSE(std::signbit(cardBalance(0.3, 0.1 + 0.2, kMoneyDecimals)));
    EXPECT_EQ(compareTotals(18.17 + 784.92, 803.09, kMoneyDecimals), 0);
    EXPECT_EQ(compareTotals(527.65 + 587.19, 1114.84, kMoneyDecimals), 0);
    EXPECT_EQ(compareTotals(0.004, 0.005, kQuantityDecimals), -1);
    EXPECT_EQ(fromUnits(-4, kQuantityDecimals), -0.004);
    int wrong = 0;
    for (int a = 1; a <= 100000; a += 37)
        for (int b = 1; b <= 100000; b += 113) {
            const double x = a / 100.0, y = b / 100.0, sum = (a + b) / 100.0;
            wrong += cardBalance(x + y, sum, kMoneyDecimals) != 0.0;
            wrong += cardTotal(x + y, kMoneyDecimals) != sum;
            wrong += compareTotals(x + y, sum, kMoneyDecimals) != 0;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(Genel, ALeftAmountBoxShowsTwoDecimalsRoundedHalfUp)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},          {"   ", ""},        {"1,234.567", "1,234.57"}, {".5", "0.50"},
        {"0", "0.00"},     {"-12.345", "-12.35"}, {"2.675", "2.68"},     {"1.005", "1.01"},
        {" 12 ", "12.00"}, {".", "."},          {"-", "-"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(tutarduzen(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(Genel, AnAmountBoxRegroupsItsDigitsAtEachKey)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1,2345", "12,345"}, {"1,234.", "1,234."}, {"1,234.5", "1,234.5"}, {"1.2.", ""},
        {"0123", "0,123"},    {"", ""},             {"-1234", "1,234"},     {"012", "012"},
        {"-", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(tutaryazim(QString::fromLatin1(in), vbkey::Key0 + 5), QString::fromLatin1(out)) << in;
    EXPECT_EQ(tutaryazim(QStringLiteral("1234"), vbkey::Return), QStringLiteral("1234"));
    for (int key : {vbkey::Numpad0 + 5, vbkey::Back, vbkey::Delete, vbkey::Left, vbkey::F4})
        EXPECT_EQ(tutaryazim(QStringLiteral("1234"), key), QStringLiteral("1,234")) << key;
}

TEST(Genel, AnAmountTypedKeyByKeyIsGroupedAsItGrows)
{
    EXPECT_EQ(typeKeys(tutaryazim, QString(), digits("12345.5")),
              (QStringList{"1", "12", "123", "1,234", "12,345", "12,345.", "12,345.5"}));
    // A second point empties the box.
    EXPECT_EQ(typeKeys(tutaryazim, QStringLiteral("12,345.5"), {point()}), QStringList{""});
    // In the kit's amount boxes it stays as typed, for the box to refuse when it is left: emptied,
    // what was typed next became another amount ("48.750,00" gave "00").
    EXPECT_EQ(typeKeys(amountBoxMask, QStringLiteral("12,345.5"), {point()}), QStringList{"12,345.5."});
    EXPECT_EQ(typeKeys(amountBoxMask, QStringLiteral("48.750."), digits("00")), (QStringList{"48.750.0", "48.750.00"}));
    EXPECT_EQ(typeKeys(amountBoxMask, QString(), digits("12345.5")),
              (QStringList{"1", "12", "123", "1,234", "12,345", "12,345.", "12,345.5"}));
    // Backspace regroups.
    EXPECT_EQ(typeKeys(tutaryazim, QStringLiteral("12,345"), {back(), back()}), (QStringList{"1,234", "123"}));
    // Deleting the point lets the digits regroup with the decimals.
    EXPECT_EQ(typeKeys(tutaryazim, QStringLiteral("1,234."), {back(), digit('5')}),
              (QStringList{"1,234", "12,345"}));
}

// "48.750,00" typed the Turkish way (its "," a point by the key filter) must not read as an
// amount; the program's own forms must read as what they show.
TEST(Genel, AnAmountTextTheTurkishWayOrWithTwoPointsDoesNotReadAsAnAmount)
{
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"48,750.00", 48750}, {"48750", 48750},   {"48750.5", 48750.5}, {"-12.30", -12.3},   {"1,234.", 1234},
        {" 1 234 ", 1234},    {"-.50", -0.5},     {"0", 0},             {"0.00", 0},         {".5", 0.5},
        {"48.750,00", {}},    {"48.750.00", {}},  {"1.2.", {}},         {"", {}},            {"  ", {}},
        {".", {}},            {"-", {}},          {",5", {}},           {"12a", {}},         {"1e5", {}},
        {"+5", {}},           {"5-", {}},         {"12.3,4", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readAmountBox(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(amountUnreadableMessage(QStringLiteral(" 48.750.00 ")),
              QStringLiteral("U Y A R I -> Girilen Tutar Okunamıyor: 48.750.00\n\n"
                             "Tutarı Binlik Ayracı Olmadan, Kuruşları Noktadan Sonra Yazınız.\n"
                             "Örnek: 48750.00 (Kutuda 48,750.00 Olarak Görünür)"));
}

// A merged take-over's quantity cell holds its sum ungrouped ("1200000000000"): its refusal
// quoted it so, while the save's refusal of the same line quoted "1,200,000,000,000". A quantity
// past the largest is quoted grouped, as the box shows it, however it came into the box.
// A refusal quoted a negative discount of a cent as "-.01", the display form of an amount box:
// an amount a message names has its "0" before the point after a minus too, while the box's
// own form stays as it is.
TEST(Genel, ANegativeAmountBelowOneWasQuotedWithoutItsZero)
{
    const std::pair<double, const char *> cases[] = {
        {-0.01, "-0.01"}, {-0.5, "-0.50"}, {-0.05, "-0.05"}, {0.01, "0.01"},
        {0, "0.00"},      {-1, "-1.00"},   {-1234.5, "-1,234.50"},
    };
    for (const auto &[value, quoted] : cases) {
        EXPECT_EQ(quotedAmount(value), QString::fromLatin1(quoted)) << value;
        EXPECT_EQ(quotedAmount(CardSum().add(value)), QString::fromLatin1(quoted)) << value;
    }
    EXPECT_EQ(sayibicim(-0.01), QStringLiteral("-.01"));
}

TEST(Genel, AQuantityPastTheLargestWasQuotedUngrouped)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1200000000000", "1,200,000,000,000"},
        {" 1,200,000,000,000 ", "1,200,000,000,000"},
        {"-1200000000000.5", "-1,200,000,000,000.5"},
    };
    for (const auto &[in, quoted] : cases) {
        const QString limit = QStringLiteral("\n\nEn Büyük Miktar 999,999,999,999.99 Olabilir.");
        EXPECT_EQ(quantityUnreadableMessage(QString::fromLatin1(in)),
                  QStringLiteral("U Y A R I -> Girilen Miktar Çok Büyük: ") + QString::fromLatin1(quoted) + limit)
            << in;
    }
}

TEST(Genel, AQuantityBoxDropsSignsLeadingZerosAndASecondPoint)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.2.", "1.2"}, {"1..", "1."},   {"0", ""},        {"05", "5"},   {"0.", "0."},
        {"-5", "5"},     {"012", "12"},   {"1234", "1,234"}, {"...", "."}, {"1.2.3.", "1.2."},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(miktaryazim(QString::fromLatin1(in), vbkey::Key0 + 5), QString::fromLatin1(out)) << in;
    EXPECT_EQ(miktaryazim(QStringLiteral("1234"), vbkey::Return), QStringLiteral("1234"));
    EXPECT_EQ(miktaryazim(QStringLiteral("1234"), vbkey::Numpad0 + 1), QStringLiteral("1,234"));
}

TEST(Genel, AQuantityTypedKeyByKeyIsGroupedAsItGrows)
{
    // A leading zero goes at each release; a point typed after an earlier one is dropped.
    EXPECT_EQ(typeKeys(miktaryazim, QString(), digits("012345..5.")),
              (QStringList{"", "1", "12", "123", "1,234", "12,345", "12,345.", "12,345.", "12,345.5", "12,345.5"}));
    EXPECT_EQ(typeKeys(miktaryazim, QString(), digits(".5")), (QStringList{".", ".5"}));
}

class DateMask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g().reset();
        g().workingYear = QStringLiteral("2015");
    }
    void TearDown() override { g().reset(); }

    static QString mask(const QString &t, int k) { return tarihduzen(t, k); }
};

TEST_F(DateMask, DayAndMonthAreCompletedWithTheWorkingYear)
{
    EXPECT_EQ(tarihayrac(), QStringLiteral("."));
    EXPECT_EQ(typeKeys(mask, QString(), digits("1205")), (QStringList{"1", "12", "12.0", "12.05.2015"}));
    // Deleting the year digit by digit; the separator left at the end is dropped.
    EXPECT_EQ(typeKeys(mask, QStringLiteral("12.05.2015"), {back(), back(), back(), back(), back()}),
              (QStringList{"12.05.201", "12.05.20", "12.05.2", "12.05", "12.0"}));
    // A different year typed after the day and month.
    EXPECT_EQ(typeKeys(mask, QStringLiteral("12.05.2"), digits("016")), (QStringList{"12.05.20", "12.05.201", "12.05.2016"}));
    // A ninth digit empties the box.
    EXPECT_EQ(typeKeys(mask, QStringLiteral("12.05.2015"), digits("6")), QStringList{""});
}

TEST_F(DateMask, FiveCharactersAreCompletedAtAnyKey)
{
    for (int key : {vbkey::Back, vbkey::Left, vbkey::Up, vbkey::Return, vbkey::KeyA, vbkey::Key0})
        EXPECT_EQ(tarihduzen(QStringLiteral("12.05"), key), QStringLiteral("12.05.2015")) << key;
    // Backspace from "12.05." gives "12.05" in that call; the year comes at the next release.
    EXPECT_EQ(tarihduzen(QStringLiteral("12.05."), vbkey::Back), QStringLiteral("12.05"));
}

TEST_F(DateMask, LettersShortenAnIncompleteDateAndEnterLeavesItAsTyped)
{
    EXPECT_EQ(tarihduzen(QStringLiteral("1205"), vbkey::Return), QStringLiteral("1205"));
    // Letter keys (65 to 95) shorten an incomplete date and leave a complete one alone.
    EXPECT_EQ(tarihduzen(QStringLiteral("12.0"), vbkey::KeyA), QStringLiteral("12."));
    EXPECT_EQ(tarihduzen(QStringLiteral("12.05.20"), 95), QStringLiteral("12.05.2"));
    EXPECT_EQ(tarihduzen(QStringLiteral("12.05.2015"), vbkey::KeyA + 5), QStringLiteral("12.05.2015"));
    EXPECT_EQ(tarihduzen(QString(), vbkey::KeyA), QString());
    // Keypad digits (96 and up) go through the digit path.
    EXPECT_EQ(tarihduzen(QStringLiteral("123"), vbkey::Numpad0 + 3), QStringLiteral("12.3"));
    EXPECT_EQ(tarihduzen(QStringLiteral(".."), vbkey::Key0 + 1), QString());
    EXPECT_EQ(tarihduzen(QString(), vbkey::Key0 + 1), QString());
    EXPECT_EQ(tarihduzen(QStringLiteral("1234567"), vbkey::Key0 + 7), QStringLiteral("12.34.567"));
}

TEST_F(DateMask, BlankWorkingYearTakesTheCurrentYear)
{
    const QString year = QString::number(QDate::currentDate().year());
    g().workingYear = QStringLiteral("    ");
    EXPECT_EQ(tarihduzen(QStringLiteral("01.01"), vbkey::Key0 + 1), QStringLiteral("01.01.") + year);
    EXPECT_EQ(g().workingYear.value(), year);

    // A working year never assigned (zero characters) is blank too.
    g().reset();
    EXPECT_EQ(tarihduzen(QStringLiteral("31.12"), vbkey::Key0 + 2), QStringLiteral("31.12.") + year);
    EXPECT_EQ(g().workingYear.value(), year);
}

TEST(Genel, DatesReadAndShowAsDayMonthAndFourDigitYear)
{
    EXPECT_EQ(dateText(QDate(2015, 1, 5)), QStringLiteral("05.01.2015"));
    EXPECT_EQ(dateFromText(QStringLiteral("05.01.2015")), QDate(2015, 1, 5));
    EXPECT_EQ(dateFromText(QStringLiteral("01.01.1000")), QDate(1000, 1, 1));
    for (const char *bad : {"31.02.2015", "5.01.2015", "05.01.15", "05/01/2015", "", "aa.bb.cccc", "05.01.2015 "})
        EXPECT_FALSE(dateFromText(QString::fromLatin1(bad)).isValid()) << bad;
}

TEST(Genel, AnAmountInWordsNamesItsLiraAndItsKurus)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1234.56", "BİNİKİYÜZOTUZDÖRT TL ELLİALTI KR"},
        {"2001", "İKİBİNBİR TL "},
        {"21000", "YİRMİBİRBİN TL "},
        {"101000", "YÜZBİRBİN TL "},
        {"1000000", "BİRMİLYON TL "},
        {"1001000", "BİRMİLYONBİN TL "},
        {"0.05", " TL BEŞ KR"},
        {"999999999.99", "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ TL DOKSANDOKUZ KR"},
        {"0", " TL "},
        {"0.5", " TL ELLİ KR"},
        {"100", "YÜZ TL "},
        {"1000", "BİN TL "},
        {"11000", "ONBİRBİN TL "},
        {"1234.567", "BİNİKİYÜZOTUZDÖRT TL ELLİYEDİ KR"},
        {"-5", "EKSİBEŞ TL "},
        {"-12345678.9", "EKSİONİKİMİLYONÜÇYÜZKIRKBEŞBİNALTIYÜZYETMİŞSEKİZ TL DOKSAN KR"},
        {"0.995", "BİR TL "},
        {"1,500", "BİNBEŞYÜZ TL "},
        // No number: nothing.
        {"", ""},
        {"abc", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(yaziyla(QString::fromLatin1(in)), QString::fromUtf8(out)) << in;
}

// An invoice refused for its footer discounts printed Genel Toplam -114.22 beside the words
// "YÜZONDÖRT TL YİRMİİKİ KR": the words dropped the minus the figure kept. A negative amount is
// written "EKSİ" and its magnitude; an amount that rounds to zero has no sign.
TEST(Genel, ANegativeAmountLostItsMinusInWords)
{
    const std::pair<const char *, const char *> cases[] = {
        {"-114.22", "EKSİYÜZONDÖRT TL YİRMİİKİ KR"},
        {"-0.05", "EKSİ TL BEŞ KR"},
        {"-0.004", " TL "},
        {"-1000", "EKSİBİN TL "},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(yaziyla(QString::fromLatin1(in)), QString::fromUtf8(out)) << in;
    EXPECT_EQ(yaziylaWords(QStringLiteral("-2001")),
              (QStringList{QStringLiteral("EKSİ"), QStringLiteral("İKİ"), QStringLiteral("BİN"), QStringLiteral("BİR"),
                           QStringLiteral(" TL ")}));
}

// An amount of ten digits or more had no words: a receipt of 1,234,567,890.12 printed "YALNIZ"
// and nothing after it. Milliards are written as millions are, "BİRMİLYAR" for one, up to the
// largest amount a box takes and the totals beyond it.
TEST(Genel, AnAmountOfTenDigitsHadNoWords)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1000000000", "BİRMİLYAR TL "},
        {"1234567890.12", "BİRMİLYARİKİYÜZOTUZDÖRTMİLYONBEŞYÜZALTMIŞYEDİBİNSEKİZYÜZDOKSAN TL ONİKİ KR"},
        {"999999999.995", "BİRMİLYAR TL "},
        {"2000001000", "İKİMİLYARBİN TL "},
        {"11000000000", "ONBİRMİLYAR TL "},
        {"100000000000", "YÜZMİLYAR TL "},
        {"-100000000", "EKSİYÜZMİLYON TL "},
        {"-1000000000.5", "EKSİBİRMİLYAR TL ELLİ KR"},
        {"1000000000000", "BİRTRİLYON TL "},
        {"999999999999999", "DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYON"
                            "DOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ TL "},
        // Past the trillions no total is kept to the cent: nothing.
        {"1000000000000000", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(yaziyla(QString::fromLatin1(in)), QString::fromUtf8(out)) << in;
    // The largest amount a box takes, as the box shows it.
    EXPECT_EQ(yaziyla(virgulsil(sayibicim(kLargestAmount))),
              QStringLiteral("DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                             "DOKUZYÜZDOKSANDOKUZ TL DOKSANDOKUZ KR"));
    EXPECT_EQ(yaziylaWords(QStringLiteral("1000000000")),
              (QStringList{QStringLiteral("BİR"), QStringLiteral("MİLYAR"), QStringLiteral(" TL ")}));
}

// "184467440737096000" typed as a collection became whole cents past the 64 bits and wrapped
// round to 483.84; cardTotal and decimalProduct wrapped the same way. Past its range a helper
// keeps the size a value has: it totals, multiplies and compares as that size.
TEST(Genel, ADecimalHelperPastItsRangeWrappedRoundToASmallNumber)
{
    const double huge = 1.8446744073709600e17;
    EXPECT_EQ(cardTotal(huge, 2), huge);
    EXPECT_EQ(cardTotal(-huge, kMoneyDecimals), -huge);
    EXPECT_EQ(cardTotal(1e300, kQuantityDecimals), 1e300);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(cardTotal(-inf, kMoneyDecimals), -inf);
    EXPECT_EQ(compareTotals(inf, 1e300, kMoneyDecimals), 1);
    EXPECT_EQ(decimalProduct(1e14, 1000, 3), 1e17);
    EXPECT_EQ(decimalProduct(1e14, -1000, 3), -1e17);
    EXPECT_EQ(decimalProduct(123456789012.34, 1000, 2), 123456789012340.0);
    EXPECT_EQ(decimalProduct(1e200, 1e100, 3), 1e300);
    EXPECT_EQ(wholeUnits(huge, 2), std::numeric_limits<qint64>::max());
    EXPECT_EQ(wholeUnits(-huge, 2), -std::numeric_limits<qint64>::max());
    EXPECT_EQ(cardBalance(huge, 483.84, 2), cardTotal(huge - 483.84, 2));
    EXPECT_EQ(cardBalance(0, huge, kMoneyDecimals), -huge);
    EXPECT_EQ(cardBalance(1e300, 1e300, kMoneyDecimals), 0.0);
    const struct
    {
        double a, b;
        int expected;
    } compared[] = {
        {huge, 483.84, 1},  {483.84, huge, -1}, {-huge, 0, -1},      {huge, huge, 0},
        {1e300, 1, 1},      {-1e300, 1, -1},    {1e300, 1e299, 1},   {1e20, 1.001e20, -1},
    };
    for (const auto &c : compared)
        EXPECT_EQ(compareTotals(c.a, c.b, kMoneyDecimals), c.expected) << c.a << " " << c.b;
    // A note's paid amount adds and decides as its size.
    EXPECT_EQ(notePaidAfter(0, huge), huge);
    EXPECT_FALSE(notePaidInPart(100, huge));
    EXPECT_TRUE(notePaidInPart(huge, 100));
}

// withinLargestAmount took NaN and the infinities for amounts within the largest (their
// decimal form has no digits), so a line of 1e300 x 1e300 went through. What is no number is
// within no limit; the largest amount itself is, a cent more is not.
TEST(Genel, TheLargestAmountsHelpersTookWhatIsNoNumberForWithinTheLimit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double value;
        bool within;
    } cases[] = {
        {nan, false},           {inf, false},           {-inf, false},          {kLargestAmount, true},
        {-kLargestAmount, true}, {999999999999.994, true}, {999999999999.995, false}, {1000000000000.0, false},
        {-1000000000000.0, false}, {0, true},           {1e300, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withinLargestAmount(c.value), c.within) << c.value;
    ASSERT_TRUE(lineAmountTooLarge(1e300, 1e300));
    EXPECT_TRUE(lineAmountTooLarge(1e300, 1e300)->startsWith(QStringLiteral("U Y A R I -> Satır Tutarı Çok Büyük: ")));
    EXPECT_TRUE(lineAmountTooLarge(nan, 1));
    EXPECT_TRUE(lineAmountTooLarge(1, inf));
    EXPECT_FALSE(lineAmountTooLarge(1, kLargestAmount));
    EXPECT_TRUE(lineAmountTooLarge(2, kLargestAmount));
    EXPECT_FALSE(totalTooLarge(QStringLiteral("Genel Toplam"), kLargestAmount));
    EXPECT_EQ(totalTooLarge(QStringLiteral("Genel Toplam"), 1179999999999.99).value_or(QString()),
              QStringLiteral("U Y A R I -> Genel Toplam Çok Büyük: 1,179,999,999,999.99\n\n"
                             "En Büyük Tutar 999,999,999,999.99 Olabilir."));
    EXPECT_TRUE(totalTooLarge(QStringLiteral("Genel Toplam"), nan));
}

// Card totals past 10^13 lost their cents: the 15-digit decimal form of 10,999,999,999,999.89
// is 10,999,999,999,999.9, so eleven largest amounts on one card came out a cent off, and two
// 14-digit totals a cent apart compared equal. Up to the largest card total each cent counts.
TEST(Genel, CardTotalsPastTenTrillionLostTheirCents)
{
    for (int decimals : {2, kMoneyDecimals}) {
        double total = 0;
        for (int i = 0; i < 11; ++i)
            total = cardBalance(total, -kLargestAmount, decimals);
        EXPECT_EQ(total, 10999999999999.89) << decimals;
        EXPECT_EQ(compareTotals(total, 10999999999999.89, decimals), 0);
        EXPECT_EQ(sayibicim(total), QStringLiteral("10,999,999,999,999.89"));
        for (int i = 0; i < 11; ++i)
            total = cardBalance(total, kLargestAmount, decimals);
        EXPECT_EQ(total, 0.0) << decimals;
    }
    const struct
    {
        double a, b;
        int expected;
    } compared[] = {
        {12345678901234.56, 12345678901234.57, -1},
        {12345678901234.57, 12345678901234.56, 1},
        {-12345678901234.56, -12345678901234.57, 1},
        {70368744177663.98, 70368744177663.99, -1},
        {10999999999999.89, 10999999999999.89, 0},
    };
    for (const auto &c : compared) {
        EXPECT_EQ(compareTotals(c.a, c.b, kMoneyDecimals), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(compareTotals(c.a, c.b, 2), c.expected) << c.a << " " << c.b;
    }
    EXPECT_EQ(cardBalance(12345678901234.57, 12345678901234.56, kMoneyDecimals), 0.01);
    EXPECT_EQ(cardTotal(12345678901234.57, kMoneyDecimals), 12345678901234.57);
    EXPECT_EQ(wholeUnits(12345678901234.57, 2), 1234567890123457);
    EXPECT_EQ(wholeUnits(9999999999999.9, kMoneyDecimals), 9999999999999900);
    // Every thousandth below 2^43 is its own.
    EXPECT_EQ(compareTotals(8796093022207.998, 8796093022207.999, kMoneyDecimals), -1);
    // The largest card total is the last that keeps its cents; a posting past it is refused.
    EXPECT_FALSE(cardTotalTooLarge(kLargestCardTotal));
    EXPECT_FALSE(cardTotalTooLarge(-kLargestCardTotal));
    EXPECT_EQ(cardTotalTooLarge(70368744177664.0).value_or(std::string()),
              "U Y A R I -> Kart Toplamı Çok Büyük: 70,368,744,177,664.00\n\n"
              "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.");
    EXPECT_TRUE(cardTotalTooLarge(std::numeric_limits<double>::quiet_NaN()));
}

// Seventy largest amounts added as doubles came to 69,999,999,999,999.34, thirty-five to .62,
// sixty to .42: the rebuilds and the carry-over summed a card's movements so. A card's sum is
// worked on whole units, as its postings add, and tells a total past the card's largest: the
// cent up to 70,368,744,177,663.99 for money, the thousandth up to 8,796,093,022,207.999 for
// stock.
TEST(Genel, SeventyLargestAmountsAddedAsDoublesCameTo34Cents)
{
    const struct
    {
        int count;
        qint64 cents;
    } cases[] = {{70, 6999999999999930}, {35, 3499999999999965}, {60, 5999999999999940}, {11, 1099999999999989}};
    for (const auto &c : cases) {
        CardSum sum;
        double doubles = 0;
        for (int i = 0; i < c.count; ++i) {
            sum.add(kLargestAmount);
            doubles += kLargestAmount;
        }
        EXPECT_EQ(sum.units(), __int128(c.cents) * 10) << c.count;
        EXPECT_EQ(wholeUnits(sum.value(), 2), c.cents) << c.count;
        EXPECT_FALSE(sum.tooLarge()) << c.count;
        if (c.count != 11) {
            EXPECT_NE(wholeUnits(doubles, 2), c.cents) << c.count; // what the doubles made of it
        }
    }
    CardSum twice = cardSumOf(69999999999999.30);
    twice.add(69999999999999.30);
    EXPECT_EQ(twice.tooLarge().value_or(std::string()),
              "U Y A R I -> Kart Toplamı Çok Büyük: 139,999,999,999,998.60\n\n"
              "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.");
    EXPECT_FALSE(cardSumOf(-kLargestCardTotal).tooLarge());
    EXPECT_TRUE(cardSumOf(kLargestCardTotal).add(0.001).tooLarge()); // past it by a thousandth

    // Stock: every thousandth below 2^43, none past it.
    CardSum stock = cardSumOf(8796093022207.0, kQuantityTotals);
    stock.add(0.999);
    EXPECT_EQ(stock.value(), kLargestStockTotal);
    EXPECT_FALSE(stock.tooLarge());
    stock.add(0.001);
    EXPECT_EQ(stock.tooLarge().value_or(std::string()),
              "U Y A R I -> Kart Toplamı Çok Büyük: 8,796,093,022,208.000\n\n"
              "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.");
    EXPECT_EQ(cardTotalTooLarge(8796093022208.0, kQuantityTotals), stock.tooLarge());
    EXPECT_FALSE(cardTotalTooLarge(8796093022208.0));
    // No number is past every limit.
    EXPECT_TRUE(cardSumOf(std::numeric_limits<double>::infinity()).tooLarge());
    EXPECT_TRUE(std::isnan(cardSumOf(std::numeric_limits<double>::quiet_NaN()).value()));
}

TEST(Genel, TurkishCapitalsBecomePlainLettersAndABlankTextEmpty)
{
    EXPECT_EQ(harfcevir(QStringLiteral("ÜÇ İKİ DÖRT BEŞ DAĞ")), QStringLiteral("UC IKI DORT BES DAG"));
    EXPECT_EQ(harfcevir(QStringLiteral("dağ ışık çöğüş")), QStringLiteral("dağ ışık çöğüş"));
    EXPECT_EQ(harfcevir(QStringLiteral("     ")), QString());
    EXPECT_EQ(harfcevir(QStringLiteral(" ÇİZGİ  ")), QStringLiteral(" CIZGI  ")); // width kept
}

TEST(Genel, ALenientReadingTakesTheLeadingNumberAStrictOneRefusesAnyRest)
{
    const std::pair<const char *, double> lenient[] = {
        {"12abc", 12}, {"1,234", 1},  {"-", 0},    {"", 0},       {" 1 2 3", 123}, {".5", 0.5},
        {"-.5", -0.5}, {"1.2.3", 1.2}, {"1e3", 1000}, {"1e", 1},  {"abc", 0},      {"+5", 5},
        {"1d2", 100},  {"12.", 12},   {".", 0},    {"- 7", -7},
    };
    for (const auto &[in, v] : lenient)
        EXPECT_EQ(readLenient(QString::fromLatin1(in)), v) << in;
    EXPECT_EQ(readAmount(QStringLiteral("1,234,567.50")), 1234567.5);
    EXPECT_EQ(readAmount(QStringLiteral("-.50")), -0.5);

    const std::pair<const char *, double> strict[] = {
        {"1,234.5", 1234.5}, {" -12 ", -12}, {".5", 0.5}, {"5.", 5}, {"1e3", 1000}, {"-.5", -0.5}, {"+2", 2},
    };
    for (const auto &[in, v] : strict) {
        ASSERT_TRUE(readStrict(QString::fromLatin1(in)).has_value()) << in;
        EXPECT_EQ(*readStrict(QString::fromLatin1(in)), v) << in;
    }
    for (const char *bad : {".", "-", "1.2.3", "12a", "1e", "", "   ", ",5", "1.2,3", "1e999", "1 2"})
        EXPECT_FALSE(readStrict(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Genel, CaseFollowsTheTurkishDottedAndDotlessI)
{
    EXPECT_EQ(trUpper(QStringLiteral("istanbul ığdır çöğüş")), QStringLiteral("İSTANBUL IĞDIR ÇÖĞÜŞ"));
    EXPECT_EQ(trUpper(QStringLiteral("ab12-x")), QStringLiteral("AB12-X"));
    EXPECT_EQ(trLower(QStringLiteral("IĞDIR İZMİR")), QStringLiteral("ığdır izmir"));
}

// The fixed lists took an item typed in small letters as no item ("cari", "th-Tahsilat" refused
// after the whole entry, "aralık" no month): a text names an item in any case by Turkish rules,
// by its leading code or its name, or by its beginning; a text naming none gives -1.
TEST(Genel, AFixedListTakesAnItemTypedInSmallLettersByItsCodeOrName)
{
    const QStringList kinds{"Cari", "Personel", "Fatura", "Çek", "Diğer"};
    const QStringList sides{"Gelir", "Gider"};
    const QStringList accountTypes{"FT-Fatura", "SI-Satış İade Fatura", "TH-Tahsilat", "TD-Tediye"};
    const QStringList salaryTypes{"M1-Maaş", "M2-Mesai", "MO-Maaş Ödeme"};
    const QStringList stockTypes{"GS-Giren", "CS-Çıkan", "DG-Diğer Giren"};
    const QStringList months{"01-OCAK", "02-ŞUBAT", "04-NİSAN", "08-AĞUSTOS", "10-EKİM", "12-ARALIK"};
    const QStringList yesNo{"Hayır", "Evet"};
    const struct
    {
        const QStringList &items;
        const char *typed;
        int item; // -1: names none
    } cases[] = {
        {kinds, "c", 0},          {kinds, "ç", 3},         {kinds, "çek", 3},      {kinds, "CARİ", 0},
        {kinds, "diğer", 4},      {kinds, " personel ", 1}, {kinds, "x", -1},      {kinds, "", -1},
        {sides, "g", 0},          {sides, "gid", 1},       {sides, "GİDER", 1},
        {accountTypes, "th", 2},  {accountTypes, "th-tahsilat", 2}, {accountTypes, "si", 1},
        {accountTypes, "t", 2},   {accountTypes, "tx", -1},  {accountTypes, "TD-Ted.", 3},
        {salaryTypes, "m1", 0},   {salaryTypes, "mo", 2},  {salaryTypes, "m9", -1},
        {stockTypes, "gs", 0},    {stockTypes, "çıkan", 1}, {stockTypes, "cs", 1},
        {months, "aralık", 5},    {months, "ARALIK", 5},   {months, "12", 5},      {months, "1", 0},
        {months, "nisan", 2},     {months, "şubat", 1},    {months, "13", -1},     {months, "ocakk", -1},
        {yesNo, "e", 1},          {yesNo, "hayir", 0},     {yesNo, "evt", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixedListItem(c.items, QString::fromUtf8(c.typed)), c.item) << c.typed << " in " << c.items.join(',').toStdString();
    EXPECT_EQ(notInListMessage(QStringLiteral("A y")), QStringLiteral("A y   L i s t e d e   Y o k."));
}

TEST(Genel, QtKeysGiveTheClassicKeyCodes)
{
    const std::tuple<int, Qt::KeyboardModifiers, int> cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 13},  {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Up, Qt::NoModifier, 38},      {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Left, Qt::NoModifier, 37},    {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_Escape, Qt::NoModifier, 27},  {Qt::Key_Insert, Qt::NoModifier, 45},
        {Qt::Key_Delete, Qt::NoModifier, 46},  {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F3, Qt::NoModifier, 114},     {Qt::Key_F9, Qt::NoModifier, 120},
        {Qt::Key_5, Qt::NoModifier, 53},       {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_0, Qt::KeypadModifier, 96},   {Qt::Key_A, Qt::ShiftModifier, 65},
        {Qt::Key_Z, Qt::NoModifier, 90},       {Qt::Key_Period, Qt::NoModifier, 190},
        {Qt::Key_Period, Qt::KeypadModifier, 110}, {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Home, Qt::NoModifier, 36},    {Qt::Key_End, Qt::NoModifier, 35},
    };
    for (const auto &[key, mods, code] : cases)
        EXPECT_EQ(vbKeyCode(key, mods), code) << key;
}

// On a desktop whose language writes "," as the decimal mark the C library's number reader
// stops at "." and the program rounded every shown amount to 0 (the account card rebuild
// stored 0, collections and cash invoices posted short). Every number text is read, rounded
// and written alike under the languages of such desktops as under C.
TEST(Genel, NumberTextsReadAndRoundAlikeOnATurkishOrGermanDesktop)
{
    struct Case
    {
        const char *text;
        double read;      // readAmount
        const char *shown; // sayibicim
        double rounded;   // roundAsShown(read)
        double cents;     // yuvarla(read)
    } cases[] = {
        {"118.00", 118, "118.00", 118, 118},
        {"1,786,739.56", 1786739.56, "1,786,739.56", 1786739.56, 1786739.56},
        {"-603,258.00", -603258, "-603,258.00", -603258, -603258},
        {"10.1234", 10.1234, "10.123", 10.123, 10.12},
        {"2.675", 2.675, "2.675", 2.675, 2.68},
        {"1.0005", 1.0005, "1.001", 1.001, 1},
        {"0.9995", 0.9995, "1.00", 1, 1},
        {"-2.0015", -2.0015, "-2.002", -2.002, -2},
        {".5", 0.5, "0.50", 0.5, 0.5},
        {"48750", 48750, "48,750.00", 48750, 48750},
    };
    for (const char *language : {"tr_TR.UTF-8", "de_DE.UTF-8"}) {
        test::DesktopNumbers desktop(language);
        ASSERT_TRUE(desktop.decimalCommaInForce()) << desktop.missing();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.text);
            const QString text = QString::fromLatin1(c.text);
            EXPECT_EQ(readAmount(text), c.read);
            EXPECT_EQ(readStrict(text), std::optional<double>(c.read));
            EXPECT_EQ(readAmountBox(text), std::optional<double>(c.read));
            EXPECT_EQ(sayibicim(text), QString::fromLatin1(c.shown));
            EXPECT_EQ(roundAsShown(c.read), c.rounded);
            EXPECT_DOUBLE_EQ(yuvarla(c.read), c.cents); // 2.67 + 0.01 lies a bit off 2.68
            EXPECT_EQ(readAmount(decimalText(c.read)), c.read);
            EXPECT_EQ(readAmount(formatAmount(c.read, true, 4)), roundAsShown(c.read, 4));
        }
        EXPECT_EQ(roundAsShown(100.0004) + roundAsShown(18.0004), 118.0);
        EXPECT_EQ(tutarduzen(QStringLiteral("1234.567")), QStringLiteral("1,234.57"));
    }
}
