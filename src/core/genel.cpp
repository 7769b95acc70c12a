#include "core/genel.h"

#include "core/state.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "data/value.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace melvork {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads a clean ASCII number text ("-12.5", ".5", "1e-3") without any locale.
std::optional<double> parseClean(const std::string &s)
{
    if (s.empty())
        return std::nullopt;
    double v = 0;
    const char *b = s.data();
    const char *e = b + s.size();
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString fromStd(const std::string &s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString dropBlanksAround(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

QString regroup(const QString &text)
{
    QString digits = text;
    digits.remove(u',');
    digits.remove(u'.');
    return groupThousands(digits);
}

} // namespace

// ---- Amount and number texts ------------------------------------------------------------

QString virgulsil(const QString &text)
{
    QString s = text;
    s.remove(u',');
    s.remove(u' ');
    return s;
}

QString groupThousands(const QString &run)
{
    const qsizetype n = run.size();
    if (n <= 3)
        return run;
    QString out;
    qsizetype first = n % 3;
    if (first)
        out = run.left(first);
    for (qsizetype i = first; i < n; i += 3) {
        if (!out.isEmpty())
            out += u',';
        out += run.mid(i, 3);
    }
    return out;
}

QString binlikayir(const QString &text)
{
    QString s = text;
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    const qsizetype dot = s.indexOf(u'.');
    const QString integer = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot);
    const QString result = dropBlanksAround(groupThousands(dropBlanksAround(integer)) + fraction);
    return negative ? u'-' + result : result;
}

QString decimalText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const Decimal d = Decimal::figure(value);
    if (d.isZero())
        return QStringLiteral("0");
    std::string s = d.negative ? "-" : "";
    const std::string integer = d.integerPart();
    s += integer.empty() ? "0" : integer;
    const int decimals = d.decimals();
    if (decimals > 0) {
        s += '.';
        for (int i = 0; i < decimals; ++i)
            s += d.decimal(i);
    }
    return fromStd(s);
}

namespace {

// A decimal in the pattern of formatAmount.
QString formatDecimal(Decimal d, bool grouped, int maxDecimals)
{
    d.roundTo(maxDecimals);
    // Built in one buffer and made a text once: reports format hundreds of thousands of amounts.
    std::string out;
    if (d.negative && !d.isZero())
        out += '-';
    const int whole = d.isZero() ? 0 : std::max(0, d.point);
    for (int i = 0; i < whole; ++i) {
        if (grouped && i > 0 && (whole - i) % 3 == 0)
            out += ',';
        out += i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
    }
    out += '.';
    out += d.decimal(0);
    out += d.decimal(1);
    size_t kept = out.size(); // further decimals without their trailing zeros
    for (int i = 2; i < maxDecimals; ++i) {
        out += d.decimal(i);
        if (out.back() != '0')
            kept = out.size();
    }
    out.resize(kept);
    return fromStd(out);
}

} // namespace

QString formatAmount(double value, bool grouped, int maxDecimals)
{
    Decimal d = Decimal::figure(value);
    // From 10^13 on a double holds no thousandth: the cents, so a card's total of 14 digits
    // shows the cents it keeps.
    if (d.point + 2 > 15)
        maxDecimals = std::min(maxDecimals, 2);
    return formatDecimal(std::move(d), grouped, maxDecimals);
}

QString formatAmount(const CardSum &sum, bool grouped, int maxDecimals)
{
    if (!sum.isNumber())
        return QStringLiteral("NaN");
    Decimal d;
    d.negative = sum.units() < 0;
    d.digits = magnitudeDigits(sum.units());
    d.point = int(d.digits.size()) - sum.decimals();
    d.trim();
    return formatDecimal(std::move(d), grouped, maxDecimals);
}

QString listAmount(const Value &v)
{
    return v.isNull() ? QString() : formatAmount(v.toDouble());
}

double roundAsShown(double value, int decimals)
{
    Decimal d = Decimal::figure(value);
    d.roundTo(decimals);
    if (d.isZero())
        return 0;
    // The rounded digits read back as the double nearest to them; from_chars follows no locale,
    // so "0.125e1" is 1.25 whatever the desktop's decimal mark.
    const std::string s = (d.negative ? "-0." : "0.") + d.digits + 'e' + std::to_string(d.point);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

QString sayibicim(const QString &text)
{
    if (text.isEmpty())
        return text;
    const auto v = readStrict(text);
    if (!v)
        return text;
    return sayibicim(*v);
}

QString sayibicim(double value)
{
    const QString s = formatAmount(value, true);
    return s.startsWith(u'.') ? u'0' + s : s;
}

QString sayibicim(const CardSum &sum)
{
    const QString s = formatAmount(sum, true);
    return s.startsWith(u'.') ? u'0' + s : s;
}

namespace {

QString withZeroAfterMinus(QString s)
{
    if (s.startsWith(QLatin1String("-.")))
        s.insert(1, u'0');
    return s;
}

} // namespace

QString quotedAmount(double value)
{
    return withZeroAfterMinus(sayibicim(value));
}

QString quotedAmount(const CardSum &sum)
{
    return withZeroAfterMinus(sayibicim(sum));
}

QString groupedDecimalText(const CardSum &sum, int maxDecimals)
{
    QString s = formatAmount(sum, true, maxDecimals);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s.isEmpty() || s == u'-')
        return QStringLiteral("0");
    const qsizetype point = s.indexOf(u'.');
    if (point == 0 || (point == 1 && s.startsWith(u'-')))
        s.insert(point, u'0');
    return s;
}

double yuvarla(double value)
{
    // The one reading of a figure (wholeUnits: its decimal, Decimal::figure, to the cent, halves
    // away from zero), so that a rounded amount and every total, comparison and display of it
    // have the same cents. Past 10^15 a double holds no cents: the value as it stands.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;
    return fromUnits(wholeUnits(value, 2), 2);
}

double lineNet(double amount, double r1, double r2, double r3)
{
    // Each step is A - A x r / 100 = A x (100 - r) / 100 worked on the decimals of the amount
    // and the rate as whole numbers, then rounded to the cent, halves away from zero
    // (7.35 less 90 % is 0.735 and so 0.74, where the double 0.73499... would give 0.73).
    std::optional<ExactDecimal> a = exactDecimal(amount, 20);
    for (double r : {r1, r2, r3}) {
        const std::optional<ExactDecimal> rate = std::fabs(r) <= 1000 ? exactDecimal(r, 20) : std::nullopt;
        if (!a || !rate || std::fabs(amount) >= 1e13) {
            // Beyond any amount or rate a document holds: worked in doubles.
            amount = yuvarla(amount - amount * r / 100);
            a = exactDecimal(amount, 20);
            continue;
        }
        __int128 hundred = 100;
        for (int i = 0; i < rate->scale; ++i)
            hundred *= 10;
        // In cents: A.units x (100 - r) x 10^-(A.scale + rate.scale); the product stays below 10^38.
        const __int128 cents = roundedShift(a->units * (hundred - rate->units), a->scale + rate->scale);
        a = ExactDecimal{cents, 2};
        amount = fromUnits(qint64(cents), 2);
    }
    return amount;
}

QString tutarduzen(const QString &text)
{
    if (dropBlanksAround(text).isEmpty())
        return QString();
    const auto v = readStrict(virgulsil(text));
    if (!v)
        return text;
    return sayibicim(decimalText(yuvarla(*v)));
}

QString tutaryazim(const QString &text, int keyCode)
{
    if (text.count(u'.') >= 2)
        return QString();
    QString s = text;
    if (s.startsWith(u'-'))
        s.remove(0, 1);
    if (s.contains(u'.'))
        return s;
    if (keyCode == vbkey::Return)
        return s;
    return regroup(s);
}

QString miktaryazim(const QString &text, int keyCode)
{
    QString s = text;
    if (s.startsWith(u'-'))
        s.remove(0, 1);
    if (s.endsWith(u'.')) {
        // Every earlier point drops the last character once: a point typed at the end after
        // an earlier one is removed. Positions are counted on the text as it stood here.
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n - 1; ++i) {
            if (i < s.size() && s[i] == u'.')
                s.chop(1);
        }
    }
    if (s.contains(u'.'))
        return s;
    if (s.startsWith(u'0'))
        s.remove(0, 1);
    if (keyCode == vbkey::Return)
        return s;
    return regroup(s);
}

namespace {

// The leading number of a text whose blanks are gone, as readLenient reads it.
double leadingNumber(QStringView s)
{
    std::string clean;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            clean += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < n && isDigit(s[i])) {
        clean += char(s[i].unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < n && s[i] == u'.') {
        clean += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            clean += char(s[i].unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'-' || s[j] == u'+'))
            exponent += char(s[j++].unicode());
        const qsizetype firstDigit = j;
        while (j < n && isDigit(s[j]))
            exponent += char(s[j++].unicode());
        if (j > firstDigit)
            clean += exponent;
    }
    if (clean.back() == '.')
        clean.pop_back();
    return parseClean(clean).value_or(0.0);
}

// The leading number of `text` read without the characters `dropped` names, wherever they
// stand; a short text is gathered on the stack, without a copy on the heap.
template <typename Dropped>
double leadingNumberWithout(const QString &text, Dropped dropped)
{
    QVarLengthArray<QChar, 64> kept;
    for (const QChar c : text)
        if (!dropped(c))
            kept.append(c);
    return leadingNumber(QStringView(kept.constData(), kept.size()));
}

} // namespace

double readLenient(const QString &text)
{
    return leadingNumberWithout(text, [](QChar c) { return c == u' '; });
}

std::optional<double> readStrict(const QString &text)
{
    const QString s = dropBlanksAround(text);
    std::string clean;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            clean += '-';
        ++i;
    }
    int integerDigits = 0;
    while (i < n && (isDigit(s[i]) || (s[i] == u',' && integerDigits > 0))) {
        if (s[i] != u',') {
            clean += char(s[i].unicode());
            ++integerDigits;
        }
        ++i;
    }
    int fractionDigits = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        std::string fraction;
        while (i < n && isDigit(s[i])) {
            fraction += char(s[i].unicode());
            ++i;
            ++fractionDigits;
        }
        if (fractionDigits)
            clean += '.' + fraction;
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    if (!integerDigits)
        clean.insert(clean.size() - fractionDigits - 1, 1, '0');
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        clean += 'e';
        ++i;
        if (i < n && (s[i] == u'-' || s[i] == u'+'))
            clean += char(s[i++].unicode());
        int exponentDigits = 0;
        while (i < n && isDigit(s[i])) {
            clean += char(s[i++].unicode());
            ++exponentDigits;
        }
        if (!exponentDigits)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    return parseClean(clean);
}

double readAmount(const QString &text)
{
    // readLenient(virgulsil(text)) in one pass.
    return leadingNumberWithout(text, [](QChar c) { return c == u' ' || c == u','; });
}

namespace {

// Whether a number mask leaves the text as it stands: a second point, or a character that is no
// part of a number (a letter pasted), so that the refusal quotes what was typed or pasted.
bool maskKeeps(const QString &text)
{
    if (text.count(u'.') >= 2)
        return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isDigit(c) && c != u'.' && c != u',' && !(c == u'-' && i == 0))
            return true;
    }
    return false;
}

} // namespace

QString amountBoxMask(const QString &text, int keyCode)
{
    // A second point ("48.750.00") stays as typed: the box refuses it when it is left, saying
    // how to type an amount, rather than emptying it so that what is typed next stands for
    // another amount.
    if (maskKeeps(text))
        return text;
    return tutaryazim(text, keyCode);
}

namespace {

// readAmountBox without the largest amount.
std::optional<double> readAmountText(const QString &text)
{
    QString s = text;
    s.remove(u' ');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!isDigit(c) && c != u'.' && c != u',' && !(c == u'-' && i == 0))
            return std::nullopt;
    }
    // One "." at most, "," only among the integer digits, at least one digit.
    return readStrict(s);
}

// The refusal of a number box's text that reads as a number past the largest amount, quoting
// `shown`: nothing for any other text.
std::optional<QString> tooLargeMessage(const QString &text, const QString &what, const QString &shown)
{
    if (!readAmountText(text))
        return std::nullopt;
    return QStringLiteral("U Y A R I -> Girilen %1 Çok Büyük: %2\n\n"
                          "En Büyük %1 %3 Olabilir.")
        .arg(what, shown, sayibicim(kLargestAmount));
}

} // namespace

bool withinLargestAmount(double value)
{
    // What is no number (NaN, an infinity) is within no limit.
    if (!std::isfinite(value))
        return false;
    // Far below the limit whatever the rounding: no decimal form to make (every amount of a
    // document's lines and totals passes here at each check).
    if (std::abs(value) < 1e11)
        return true;
    Decimal d = Decimal::figure(value);
    d.roundTo(2);
    return d.integerPart().size() <= 12;
}

std::optional<double> readAmountBox(const QString &text)
{
    const std::optional<double> v = readAmountText(text);
    if (v && !withinLargestAmount(*v))
        return std::nullopt;
    return v;
}

std::optional<QString> totalTooLarge(const QString &name, double total)
{
    if (withinLargestAmount(total))
        return std::nullopt;
    return QStringLiteral("U Y A R I -> %1 Çok Büyük: %2\n\n"
                          "En Büyük Tutar %3 Olabilir.")
        .arg(name, sayibicim(total), sayibicim(kLargestAmount));
}

std::optional<QString> lineAmountTooLarge(double quantity, double price)
{
    return totalTooLarge(QStringLiteral("Satır Tutarı"), decimalProduct(quantity, price, 2));
}

std::optional<QString> quantityTooLarge(const QString &stockCode, double quantity)
{
    if (withinLargestAmount(quantity))
        return std::nullopt;
    return QStringLiteral("U Y A R I -> %1 Kodlu Stoğun Miktarı Çok Büyük: %2\n\n"
                          "En Büyük Miktar %3 Olabilir.")
        .arg(stockCode.trimmed(), binlikayir(decimalText(quantity)), sayibicim(kLargestAmount));
}

namespace {

// Whether a number box's text that reads as one amount has more than `decimals` decimals.
bool pastDecimals(const QString &text, int decimals)
{
    if (!readAmountBox(text))
        return false;
    QString s = text;
    s.remove(u' ');
    const qsizetype point = s.indexOf(u'.');
    return point >= 0 && s.size() - point - 1 > decimals;
}

} // namespace

bool amountPastCents(const QString &text)
{
    return pastDecimals(text, 2);
}

bool pricePastThousandths(const QString &text)
{
    return pastDecimals(text, 3);
}

QString priceUnreadableMessage(const QString &text)
{
    if (pricePastThousandths(text))
        return QStringLiteral("U Y A R I -> Girilen Fiyatın Noktadan Sonra Üçten Fazla Basamağı Var: %1\n\n"
                              "Fiyat Binde Birine Kadar Tutulur; Noktadan Sonra En Çok Üç Basamak Yazınız.\n"
                              "Örnek: 12.345 (Kutuda 12.345 Olarak Görünür)")
            .arg(text.trimmed());
    if (const std::optional<QString> tooLarge = tooLargeMessage(text, QStringLiteral("Fiyat"), text.trimmed()))
        return *tooLarge;
    return QStringLiteral("U Y A R I -> Girilen Fiyat Okunamıyor: %1\n\n"
                          "Fiyatı Binlik Ayracı Olmadan, Kuruşları Noktadan Sonra Yazınız.\n"
                          "Örnek: 12.345 (Kutuda 12.345 Olarak Görünür)")
        .arg(text.trimmed());
}

QString priceBoxText(const QString &text)
{
    if (dropBlanksAround(text).isEmpty())
        return QString();
    const auto v = readStrict(virgulsil(text));
    if (!v || pricePastThousandths(text))
        return text;
    return sayibicim(decimalText(*v));
}

QString amountUnreadableMessage(const QString &text)
{
    if (amountPastCents(text))
        return QStringLiteral("U Y A R I -> Girilen Tutarın Noktadan Sonra İkiden Fazla Basamağı Var: %1\n\n"
                              "Tutar Kuruşuna Kadar Tutulur; Kuruşları Noktadan Sonra İki Basamakla Yazınız.\n"
                              "Örnek: 48750.00 (Kutuda 48,750.00 Olarak Görünür)")
            .arg(text.trimmed());
    if (const std::optional<QString> tooLarge = tooLargeMessage(text, QStringLiteral("Tutar"), text.trimmed()))
        return *tooLarge;
    return QStringLiteral("U Y A R I -> Girilen Tutar Okunamıyor: %1\n\n"
                          "Tutarı Binlik Ayracı Olmadan, Kuruşları Noktadan Sonra Yazınız.\n"
                          "Örnek: 48750.00 (Kutuda 48,750.00 Olarak Görünür)")
        .arg(text.trimmed());
}

std::optional<QString> pastCentsRefusal(const QString &text)
{
    if (!amountPastCents(text))
        return std::nullopt;
    return amountUnreadableMessage(text);
}

QString quantityBoxMask(const QString &text, int keyCode)
{
    if (maskKeeps(text))
        return text;
    return miktaryazim(text, keyCode);
}

QString quantityUnreadableMessage(const QString &text)
{
    // The quantity quoted grouped, as the box shows it, however it came into the box (a merged
    // take-over writes its sum ungrouped).
    if (const std::optional<QString> tooLarge = tooLargeMessage(text, QStringLiteral("Miktar"), binlikayir(virgulsil(text))))
        return *tooLarge;
    return QStringLiteral("U Y A R I -> Girilen Miktar Okunamıyor: %1\n\n"
                          "Miktarı Binlik Ayracı Olmadan, Kesirini Noktadan Sonra Yazınız.\n"
                          "Örnek: 1500.25 (Kutuda 1,500.25 Olarak Görünür)")
        .arg(text.trimmed());
}

std::optional<int> numberFieldChars(const QString &text)
{
    const std::optional<double> v = readAmountBox(text);
    if (!v)
        return std::nullopt;
    return int(decimalText(*v).size());
}

QString numberTooLongMessage(const QString &text, int chars, bool quantity)
{
    return QStringLiteral("U Y A R I -> Girilen %1 Çok Uzun: %2\n\n"
                          "Bu Kutu Binlik Ayracı Dışında En Çok %3 Hane Alır.")
        .arg(quantity ? QStringLiteral("Miktar") : QStringLiteral("Tutar"), text.trimmed())
        .arg(chars);
}

bool wholeNumberText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || allDigits(t);
}

QString wholeNumberMessage(const QString &spacedName)
{
    return (spacedName.isEmpty() ? QStringLiteral("G i r i l e n   D e ğ e r") : spacedName)
           + QStringLiteral("   T a m   S a y ı   O l m a l ı d ı r.");
}

QString numberNotDigitsMessage(const QString &spacedName)
{
    return spacedName + QStringLiteral("   Y a l n ı z   R a k a m l a r d a n   O l u ş u r.\n\n"
                                       "K a y ı t   Y a p ı l a m a z.");
}

// ---- Dates -------------------------------------------------------------------------------

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString projectEmptyQuestion()
{
    return QStringLiteral("P r o j e   U y g u l a m a s ı   A k t i f.\n\n"
                          "P r o j e   K o d u   B o ş   O l a r a k    G e ç i l i y o r.\n\n"
                          "O n a y l ı y o r    m u s u n u z ?");
}

QString projectNotFound()
{
    return QStringLiteral("P r o j e   K a y d ı   B u l u n a m a d ı .\n\n"
                          "K a y ı t l ı   P r o j e l e r   P e n c e r e s i   İ ç i n   F 9  "
                          "T u ş u n u   K u l l a n a b i l i r s i n i z.");
}

ProjectBox checkProjectBox(Database *company, const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return ProjectBox::Empty;
    if (!company)
        return ProjectBox::Unknown;
    try {
        return findByKey(*company, tables::proje, QStringLiteral("kod"), typed) ? ProjectBox::Known : ProjectBox::Unknown;
    } catch (const DbError &) {
        return ProjectBox::Unknown;
    }
}

QString storedDateText(const Value &v)
{
    return v.isNull() ? QString() : dateText(dateFromSerial(v.toDouble()));
}

QDate dateFromText(const QString &text)
{
    if (text.size() != 10 || text[2] != u'.' || text[5] != u'.')
        return QDate();
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text[i]))
            return QDate();
    }
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
}

QString tarihayrac()
{
    // The third character of today's date in the program's short date form.
    return dateText(QDate::currentDate()).mid(2, 1);
}

QString tarihduzen(const QString &text, int keyCode)
{
    const QString sep = tarihayrac();
    if (text.size() == 5) {
        State &s = g();
        if (s.workingYear.trimmed().remove(u' ').isEmpty())
            s.workingYear = dateText(QDate::currentDate()).right(4);
        QString year = s.workingYear.trimmed();
        year.remove(u' ');
        return dropBlanksAround(text) + sep + year;
    }
    if (keyCode == vbkey::Return)
        return text;
    if (keyCode >= 65 && keyCode <= 95) {
        if (text.size() == 10 || text.isEmpty())
            return text;
        return text.left(text.size() - 1);
    }
    QString d = text;
    d.remove(sep);
    const qsizetype n = d.size();
    if (n == 0 || n >= 9)
        return QString();
    if (n <= 2)
        return d;
    if (n <= 4)
        return d.left(2) + sep + d.mid(2);
    return d.left(2) + sep + d.mid(2, 2) + sep + d.mid(4);
}

// ---- Fixed lists -------------------------------------------------------------------------

namespace {

// A text of a list as typing compares it: in Turkish capitals, with the dotted and the dotless
// capital I taken as one letter, since the lists' codes are written in plain letters ("si" is
// "SI-Satış İade Fatura", "nisan" is "04-NİSAN").
QString listKey(const QString &text)
{
    return trUpper(text.trimmed()).replace(u'İ', u'I');
}

// An item's leading code and name: "TH" and "TAHSILAT" of "TH-Tahsilat"; an item without a "-"
// is its own code and name. Both as listKey writes them.
std::pair<QString, QString> codeAndName(const QString &item)
{
    const QString key = listKey(item);
    const qsizetype dash = key.indexOf(u'-');
    if (dash < 0)
        return {key, key};
    return {key.left(dash).trimmed(), key.mid(dash + 1).trimmed()};
}

} // namespace

int fixedListItem(const QStringList &items, const QString &typed)
{
    const QString t = listKey(typed);
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (listKey(items[i]) == t)
            return i;
    // A code typed with a name after it names the item of that code ("DB-Diğer Brç", as a
    // stored row writes its type, is "DB-Diğer Borç").
    const QString typedCode = t.contains(u'-') ? codeAndName(t).first : t;
    for (int i = 0; i < items.size(); ++i) {
        const auto [code, name] = codeAndName(items[i]);
        if (code == typedCode || name == t || (allDigits(code) && allDigits(t) && code.toInt() == t.toInt()))
            return i;
    }
    // A beginning: the first item it begins, as the combo's completion shows it.
    for (int i = 0; i < items.size(); ++i)
        if (listKey(items[i]).startsWith(t) || codeAndName(items[i]).second.startsWith(t))
            return i;
    return -1;
}

QString notInListMessage(const QString &spacedName)
{
    return spacedName + QStringLiteral("   L i s t e d e   Y o k.");
}

int workingYearNumber()
{
    QString year = g().workingYear.trimmed();
    year.remove(u' ');
    bool ok = false;
    const int n = year.toInt(&ok);
    return ok && n >= 1 ? n : QDate::currentDate().year();
}

// ---- Printing ----------------------------------------------------------------------------

namespace {

const char16_t *const kOnes[10] = {u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t *const kTens[10] = {u"", u"ON", u"YİRMİ", u"OTUZ", u"KIRK", u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};

// A position of the amount text as a digit; the minus sign counts as 0.
int digitAt(const QString &s, int i)
{
    return isDigit(s[i]) ? s[i].unicode() - u'0' : 0;
}

// The number words of the group of three digits at `at`: "DOKUZ", "YÜZ", "DOKSAN", "DOKUZ";
// one hundred is "YÜZ" alone.
QStringList groupWords(const QString &s, int at)
{
    QStringList words;
    const int hundreds = digitAt(s, at);
    if (hundreds > 1)
        words << QString::fromUtf16(kOnes[hundreds]);
    if (hundreds > 0)
        words << QStringLiteral("YÜZ");
    if (const int tens = digitAt(s, at + 1); tens > 0)
        words << QString::fromUtf16(kTens[tens]);
    if (const int ones = digitAt(s, at + 2); ones > 0)
        words << QString::fromUtf16(kOnes[ones]);
    return words;
}

} // namespace

QStringList yaziylaWords(const QString &text)
{
    const auto v = readStrict(text);
    if (!v)
        return {};
    Decimal d = Decimal::figure(*v);
    d.roundTo(2);
    std::string integer = d.integerPart();
    // Groups of three digits up to the trillions: more than any total the program keeps to the
    // cent.
    static const char16_t *const kGroupNames[] = {u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};
    constexpr int kGroups = int(std::size(kGroupNames));
    if (integer.size() > size_t(3 * kGroups))
        return {};
    const QString whole = fromStd(std::string(3 * kGroups - integer.size(), '0') + integer);
    const QString cents = QString(QLatin1Char(d.decimal(0))) + QLatin1Char(d.decimal(1));

    QStringList words;
    // A negative amount keeps its sign in words, "EKSİ" before its magnitude: the words on paper
    // never tell another amount than the figure beside them.
    if (*v < 0 && (whole.count(QLatin1Char('0')) != whole.size() || cents != QLatin1String("00")))
        words << QStringLiteral("EKSİ");
    for (int g = 0; g < kGroups; ++g) {
        const QStringList group = groupWords(whole, 3 * g);
        const QString name = QString::fromUtf16(kGroupNames[g]);
        // One thousand is "BİN" alone; one million, one milliard are "BİRMİLYON", "BİRMİLYAR".
        if (name == QStringLiteral("BİN") && group == QStringList{QStringLiteral("BİR")}) {
            words << name;
        } else if (!group.isEmpty()) {
            words << group;
            if (!name.isEmpty())
                words << name;
        }
    }
    words << QStringLiteral(" TL ");
    const QStringList centWords = groupWords(QStringLiteral("0") + cents, 0);
    if (!centWords.isEmpty())
        words << centWords << QStringLiteral(" KR");
    return words;
}

QString yaziyla(const QString &text)
{
    return yaziylaWords(text).join(QString());
}

QString harfcevir(const QString &text)
{
    if (dropBlanksAround(text).isEmpty())
        return QString();
    QString s = text;
    for (QChar &c : s) {
        switch (c.unicode()) {
        case u'İ': c = u'I'; break;
        case u'Ş': c = u'S'; break;
        case u'Ö': c = u'O'; break;
        case u'Ğ': c = u'G'; break;
        case u'Ü': c = u'U'; break;
        case u'Ç': c = u'C'; break;
        default: break;
        }
    }
    return s;
}

// ---- Turkish case ------------------------------------------------------------------------

namespace {

icu::UnicodeString toIcu(const QString &s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString &u)
{
    return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

const icu::Locale &turkish()
{
    static const icu::Locale tr("tr", "TR");
    return tr;
}

} // namespace

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString trUpper(const QString &text)
{
    // A text of ASCII alone (codes mostly are) needs no locale tables: a-z become A-Z, i
    // becomes İ; one already in capitals is given back as it is. (An empty text goes through
    // the tables, which give an empty text, never a null one.)
    bool ascii = !text.isEmpty(), small = false;
    for (qsizetype i = 0; ascii && i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        ascii = u < 0x80;
        small |= u >= u'a' && u <= u'z';
    }
    if (ascii) {
        if (!small)
            return text;
        QString out = text;
        for (QChar &c : out) {
            const char16_t u = c.unicode();
            if (u == u'i')
                c = QChar(0x0130);
            else if (u >= u'a' && u <= u'z')
                c = QChar(char16_t(u - u'a' + u'A'));
        }
        return out;
    }
    icu::UnicodeString u = toIcu(text);
    u.toUpper(turkish());
    return fromIcu(u);
}

QString trLower(const QString &text)
{
    icu::UnicodeString u = toIcu(text);
    u.toLower(turkish());
    return fromIcu(u);
}

// ---- Keys --------------------------------------------------------------------------------

int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? vbkey::Numpad0 + (qtKey - Qt::Key_0) : vbkey::Key0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vbkey::KeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vbkey::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return vbkey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbkey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbkey::Return;
    case Qt::Key_Shift: return vbkey::Shift;
    case Qt::Key_Control: return vbkey::Control;
    case Qt::Key_Alt: return vbkey::Menu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbkey::Escape;
    case Qt::Key_Space: return vbkey::Space;
    case Qt::Key_PageUp: return vbkey::PageUp;
    case Qt::Key_PageDown: return vbkey::PageDown;
    case Qt::Key_End: return vbkey::End;
    case Qt::Key_Home: return vbkey::Home;
    case Qt::Key_Left: return vbkey::Left;
    case Qt::Key_Up: return vbkey::Up;
    case Qt::Key_Right: return vbkey::Right;
    case Qt::Key_Down: return vbkey::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return vbkey::Insert;
    case Qt::Key_Delete: return vbkey::Delete;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Asterisk: return keypad ? vbkey::Multiply : 0;
    case Qt::Key_Plus: return keypad ? vbkey::Add : 187;
    case Qt::Key_Minus: return keypad ? vbkey::Subtract : 189;
    case Qt::Key_Period: return keypad ? vbkey::Decimal : 190;
    case Qt::Key_Slash: return keypad ? vbkey::Divide : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

} // namespace melvork
