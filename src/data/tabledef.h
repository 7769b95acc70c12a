#pragma once
// Building a table field by field and index by index, the way every table of the program is
// created: createfield and createinx add to a TableDef, Database::appendTable writes it.
#include "data/schema.h"

#include <deque>

namespace melvork {

struct NewField
{
    FieldDecl decl;
    bool required = false;
    long attributes = 0;
};

struct NewIndex
{
    QString name;
    QString fields; // the one indexed field
    bool unique = false;
    bool primary = false;
    bool ignoreNulls = false;
    bool required = false;
};

struct TableDef
{
    QString name;
    std::deque<NewField> fields; // a deque, so handles to earlier fields stay valid
    std::deque<NewIndex> indexes;
    std::vector<OwnIndex> ownIndexes; // the program's own, see TableDecl
};

// Adds a field (type is the engine's type number: 2 Byte, 3 Integer, 4 Long, 7 Double, 8 Date,
// 10 Text). allowZeroLength applies to Text only. Returns false and leaves the table as it was
// when the name, type or size is refused or the name is taken; `field` then holds the object
// that was made, or nullptr.
bool createfield(TableDef &table, NewField *&field, const QString &name, int type, bool required,
                 bool allowZeroLength, long attributes, int size);

// Adds a one-field index named `name` over the field `fields`. Returns false when the name is
// taken or the field does not exist.
bool createinx(TableDef &table, NewIndex *&index, const QString &name, const QString &fields,
               bool unique, bool primary, bool ignoreNulls, bool required);

// The creation sequence for a declared table: every field in order, then the program's own
// fields, then every index, the first as the primary key, then the program's own indexes.
TableDef tableDefFrom(const TableDecl &decl);

} // namespace melvork
