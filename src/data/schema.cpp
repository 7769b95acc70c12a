#include "data/schema.h"

namespace melvork {

template <typename Name>
static int declaredFieldIndex(const std::vector<FieldDecl> &fields, const Name &n)
{
    // Callers nearly always spell the name as declared: an exact match first, far cheaper
    // than the case-blind comparison (two names of one table never differ only in case).
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == n)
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

QString ownIndexName(const QString &table, const QStringList &fields)
{
    return table + QStringLiteral(".program.") + fields.join(QLatin1Char(','));
}

} // namespace melvork
