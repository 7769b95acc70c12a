/*
 * Builds a table description in memory, checking each field and index before it is appended.
 * Converting a declared table runs its fields, then its indexes, through these same checks, since
 * an index is accepted only over a field already present. Nothing here touches a database.
 */
#include "data/tabledef.h"

namespace melvork {

namespace {

bool validName(const QString &n)
{
    // Letters of any script pass, as do digits and underscore; a space, quote or 65th character is
    // refused.
    if (n.isEmpty() || n.size() > 64)
        return false;
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

bool knownType(int t)
{
    switch (FieldType(t)) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::Text: return true;
    }
    return false;
}

} // namespace

bool createfield(TableDef &table, NewField *&field, const QString &name, int type, bool required,
                 bool allowZeroLength, long attributes, int size)
{
    // A refused call leaves the handle on this blank object, which every call shares and resets,
    // so the return value alone tells refusal.
    static NewField scratch;
    scratch = NewField();
    field = &scratch;
    NewField f;
    if (!validName(name))
        return false;
    f.decl.name = name;
    if (!knownType(type))
        return false;
    f.decl.type = FieldType(type);
    f.required = required;
    f.decl.allowEmpty = f.decl.type == FieldType::Text ? allowZeroLength : true;
    f.attributes |= attributes;
    if (f.decl.type == FieldType::Text) {
        if (size < 1 || size > 255)
            return false;
        f.decl.size = size;
    } else {
        // A size passed for another type is dropped, not checked.
        f.decl.size = 0;
    }
    // Case is ignored, so `Stkod` and `stkod` clash.
    for (const NewField &other : table.fields)
        if (other.decl.name.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    table.fields.push_back(f);
    field = &table.fields.back();
    return true;
}

bool createinx(TableDef &table, NewIndex *&index, const QString &name, const QString &fields,
               bool unique, bool primary, bool ignoreNulls, bool required)
{
    static NewIndex scratch;
    scratch = NewIndex();
    index = &scratch;
    if (!validName(name))
        return false;
    // Only the field name is trimmed; its case stays as given, so index `stkod` over `Stkod` is
    // accepted.
    NewIndex x{name, fields.trimmed(), unique, primary, ignoreNulls, required};
    bool found = false;
    for (const NewField &f : table.fields)
        if (f.decl.name.compare(x.fields, Qt::CaseInsensitive) == 0)
            found = true;
    if (!found)
        return false;
    for (const NewIndex &other : table.indexes)
        if (other.name.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    table.indexes.push_back(x);
    index = &table.indexes.back();
    return true;
}

TableDef tableDefFrom(const TableDecl &decl)
{
    TableDef def;
    def.name = decl.name;
    NewField *field = nullptr;
    NewIndex *index = nullptr;
    std::vector<FieldDecl> fields = decl.fields;
    fields.insert(fields.end(), decl.ownFields.begin(), decl.ownFields.end());
    for (const FieldDecl &f : fields) {
        const int size = f.type == FieldType::Text ? f.size : engineSize(f);
        createfield(def, field, f.name, int(f.type), false, f.allowEmpty, 0, size);
    }
    bool first = true;
    for (const QString &i : decl.indexes) {
        // Each index bears its field's name: with {"kod", "adi"}, `kod` becomes the unique,
        // required primary key and `adi` a plain index.
        createinx(def, index, i, i, first, first, false, first);
        first = false;
    }
    // Copied unchecked, as these may span several fields, which createinx cannot express.
    def.ownIndexes = decl.ownIndexes;
    return def;
}

} // namespace melvork
