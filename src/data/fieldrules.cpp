/*
 * Turns values into the form a field's type stores, checks them against the field's limits, and
 * translates field declarations to and from the type text of a column. Coercion settles only the
 * kind of value: text, whole number or finite double. Widths, number ranges, empty text and null
 * keys are left to the check, so a value needs both, coercion first. Refusals are thrown as
 * DbError carrying the field's name. The two type-text functions mirror each other, so a change to
 * one spelling must be made in both.
 */
#include "data/fieldrules.h"

#include "data/dberror.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace melvork {

namespace {

QString q(const QString &name)
{
    return QStringLiteral("\"%1\"").arg(name);
}

bool isWholeType(FieldType t)
{
    return t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long;
}

[[noreturn]] void mismatch(const FieldDecl &f)
{
    throw DbError(DbError::Code::TypeMismatch,
                  QStringLiteral("%1 alanına bu değer yazılamaz: sayı bekleniyor.").arg(q(f.name)), f.name);
}

// Infinity and NaN (a text of 400 nines reads as infinity) are no number a field can hold.
void requireFinite(const FieldDecl &f, double d)
{
    if (!std::isfinite(d))
        throw DbError(DbError::Code::OutOfRange,
                      QStringLiteral("%1 alanına sonlu bir sayı yazılmalıdır: değer sonsuz ya da tanımsız.").arg(q(f.name)),
                      f.name);
}

} // namespace

QString cutToWidth(const QString &text, qsizetype width)
{
    if (width <= 0)
        return QString();
    if (text.size() <= width)
        return text;
    // A cut between the halves of a surrogate pair would leave half a character, which
    // invalidCharAt reports, so the whole pair is dropped: a text of two letters and an emoji (4
    // units) cut to 3 keeps the 2 letters.
    if (text.at(width - 1).isHighSurrogate() && text.at(width).isLowSurrogate())
        --width;
    return text.left(width);
}

// Gives the index, in UTF-16 units, of the first surrogate without its partner, or -1 when there
// is none.
qsizetype invalidCharAt(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

Value coerceToField(const FieldDecl &f, const Value &v)
{
    if (v.isNull())
        return v;
    if (f.type == FieldType::Text) {
        if (!v.isText())
            return Value(v.toString());
        // The index counts UTF-16 units, but the message counts characters from 1: after an emoji
        // and a letter the index is 3 and the message says character 3, as the emoji is one
        // character of two units.
        if (const qsizetype bad = invalidCharAt(*v.text()); bad >= 0)
            throw DbError(DbError::Code::TypeMismatch,
                          QStringLiteral("%1 alanına yazılacak metnin %2. karakteri geçersiz (yarım kalmış bir karakter).")
                              .arg(q(f.name))
                              .arg(v.toString().left(bad).toUcs4().size() + 1),
                          f.name);
        return v;
    }

    double d = 0;
    if (v.isText()) {
        bool ok = false;
        // Reads in the C locale whatever the user's settings, so "1.5" is a number and "1,5" is
        // refused; empty text is refused too.
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            mismatch(f);
    } else {
        d = v.toDouble();
    }
    requireFinite(f, d);
    if (isWholeType(f.type)) {
        // An integer goes back as it came, since a trip through double would lose digits beyond
        // 2^53.
        if (v.kind() == Value::Kind::Integer)
            return v;
        // Keeps the cast below inside 64 bits, where an overflow would be undefined; the field's
        // own, narrower range is tested in checkFieldValue.
        if (std::fabs(d) > 9.0e18)
            throw DbError(DbError::Code::OutOfRange,
                          QStringLiteral("%1 alanının değeri sınırların dışında.").arg(q(f.name)), f.name);
        // Whole-number fields round a fraction half to even, as the engine did.
        return Value(qint64(std::nearbyint(d)));
    }
    return Value(d);
}

void checkFieldValue(const FieldDecl &f, const Value &v, bool primaryKey)
{
    if (v.isNull()) {
        if (primaryKey)
            throw DbError(DbError::Code::NullKey,
                          QStringLiteral("%1 alanı boş bırakılamaz: kaydın anahtarıdır.").arg(q(f.name)), f.name);
        return;
    }
    switch (f.type) {
    case FieldType::Text: {
        QString converted;
        const QString &s = v.isText() ? *v.text() : (converted = v.toString());
        if (s.isEmpty() && !f.allowEmpty)
            throw DbError(DbError::Code::EmptyText,
                          QStringLiteral("%1 alanına boş metin yazılamaz.").arg(q(f.name)), f.name);
        // Both sizes are in UTF-16 units, the measure cutToWidth cuts by, so an emoji takes two of
        // the field's places.
        if (s.size() > f.size)
            throw DbError(DbError::Code::TooLong,
                          QStringLiteral("%1 alanı en çok %2 karakter alabilir; yazılmak istenen %3 karakter.")
                              .arg(q(f.name)).arg(f.size).arg(s.size()),
                          f.name);
        return;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        // The starting bounds are those of Byte; the other two types replace them.
        qint64 lo = 0, hi = 255;
        if (f.type == FieldType::Integer) {
            lo = -32768;
            hi = 32767;
        } else if (f.type == FieldType::Long) {
            lo = std::numeric_limits<qint32>::min();
            hi = std::numeric_limits<qint32>::max();
        }
        const qint64 n = v.toInt();
        if (n < lo || n > hi)
            throw DbError(DbError::Code::OutOfRange,
                          QStringLiteral("%1 alanının değeri %2 ile %3 arasında olmalıdır.")
                              .arg(q(f.name)).arg(lo).arg(hi),
                          f.name);
        return;
    }
    case FieldType::Double:
    case FieldType::Date:
        requireFinite(f, v.toDouble());
        return;
    }
}

QString declaredType(const FieldDecl &f)
{
    switch (f.type) {
    case FieldType::Text:
        return (f.allowEmpty ? QStringLiteral("TEXT(%1)") : QStringLiteral("NONEMPTY TEXT(%1)")).arg(f.size);
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("LONG INTEGER");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATE REAL");
    }
    return QString();
}

bool parseDeclaredType(const QString &declared, FieldDecl &f)
{
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression text(QStringLiteral("^(NONEMPTY )?TEXT\\((\\d+)\\)$"));
    const auto m = text.match(t);
    // Both are reset before any match, so they change even when the type is not recognised and
    // false is returned; f.type then keeps its old value.
    f.size = 0;
    f.allowEmpty = true;
    if (m.hasMatch()) {
        f.type = FieldType::Text;
        // The first group captures only when the NONEMPTY prefix is there: "NONEMPTY TEXT(20)"
        // gives size 20 with empty text refused, "TEXT(20)" the same size with it allowed.
        f.allowEmpty = m.capturedLength(1) == 0;
        f.size = m.captured(2).toInt();
        return true;
    }
    if (t == QLatin1String("TINYINT")) f.type = FieldType::Byte;
    else if (t == QLatin1String("SMALLINT")) f.type = FieldType::Integer;
    else if (t == QLatin1String("LONG INTEGER")) f.type = FieldType::Long;
    else if (t == QLatin1String("DOUBLE")) f.type = FieldType::Double;
    else if (t == QLatin1String("DATE REAL")) f.type = FieldType::Date;
    else return false;
    return true;
}

} // namespace melvork
