#include "data/schema.h"

namespace melvork {

// The same letters, case counting: the length first, then letter by letter in place (a field
// name is a few letters; a call into the string library would cost more than the comparison).
static bool sameFieldName(const QString &a, const QString &b)
{
    const qsizetype size = b.size();
    if (a.size() != size)
        return false;
    const QChar *x = a.constData(), *y = b.constData();
    for (qsizetype i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

static bool sameFieldName(const QString &a, QLatin1StringView b)
{
    const qsizetype size = b.size();
    if (a.size() != size)
        return false;
    const QChar *x = a.constData();
    const char *y = b.data();
    for (qsizetype i = 0; i < size; ++i)
        if (x[i].unicode() != uchar(y[i]))
            return false;
    return true;
}

template <typename Name>
static int declaredFieldIndex(const std::vector<FieldDecl> &fields, const Name &n)
{
    // Callers nearly always spell the name as declared: an exact match first, far cheaper
    // than the case-blind comparison (two names of one table never differ only in case).
    for (size_t i = 0; i < fields.size(); ++i)
        if (sameFieldName(fields[i].name, n))
            return int(i);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TableDecl::fieldIndex(const QString &n) const
{
    return declaredFieldIndex(fields, n);
}

int TableDecl::fieldIndex(QLatin1StringView n) const
{
    return declaredFieldIndex(fields, n);
}

const FieldDecl *TableDecl::field(const QString &n) const
{
    const int i = fieldIndex(n);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

int engineSize(const FieldDecl &f)
{
    switch (f.type) {
    case FieldType::Text: return f.size;
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Double:
    case FieldType::Date: return 8;
    }
    return 0;
}

QString ownIndexName(const QString &table, const OwnIndex &index)
{
    const QString prefix = table + QStringLiteral(".program.");
    if (index.number)
        return prefix + QStringLiteral("number(%1)").arg(index.fields.value(0));
    return prefix + index.fields.join(QLatin1Char(','));
}

int layoutIndexOrder(const QString &table, const QString &index)
{
    if (!index.startsWith(table + QLatin1Char('.'), Qt::CaseInsensitive))
        return 0;
    const QStringList parts = index.mid(table.size() + 1).split(QLatin1Char('.'));
    bool numbered = false;
    const int n = parts.size() == 2 && !parts[1].isEmpty() ? parts[0].toInt(&numbered) : 0;
    return numbered && n > 0 ? n : 0;
}

bool isOwnIndexName(const QString &table, const QString &index)
{
    return index.startsWith(table + QLatin1Char('.'), Qt::CaseInsensitive) && layoutIndexOrder(table, index) == 0;
}

} // namespace melvork
