#pragma once
// Document numbers taken as numbers. A number field is text, so its index orders "1000" before
// "999"; the number proposals need the numeric order. Only texts made of digits alone, without
// leading zeros (numbers are stored trimmed) and below 10^18, count as numbers; other texts
// are passed over.
#include <QString>

#include <optional>
#include <vector>

namespace melvork {

class Database;

// Whether the number is stored in `field` as its plain decimal text. One key lookup.
bool numberStored(Database &db, const QString &table, const QString &field, qint64 number);

// The highest number of `field`; nothing when no row holds a number. A field with a number
// index of the program's own (OwnIndex::numberOf in its table's declaration) is one step on
// that index. Any other:
// one pass inside the engine reading every text as a leading integer, and a lookup of the
// result; only when a text that is no number reads highest, a second pass. Throws DbError.
std::optional<qint64> highestNumber(Database &db, const QString &table, const QString &field);

// The SQL of a number index over a quoted field: the condition of the rows whose field holds a
// number as this file counts them, which a query must repeat word for word for the engine to
// use the index, and the key, the field's number. (The text field's collation would carry
// over to the key, and the engine takes the index's last entry for the highest only when the
// query's collation is the index's: both say BINARY.)
QString holdsNumberSql(const QString &quotedField);
QString numberKeySql(const QString &quotedField);

struct NumberRange
{
    qint64 highest = 0;
    // The rows are as many as the numbers from the lowest to the highest: every one of them is
    // stored. (Rows holding texts that are no numbers can make a gap look closed; what is then
    // proposed is a number after the highest, never a stored one.)
    bool unbroken = false;
};
// The highest number and whether the numbers run without a gap: one pass for the highest and
// lowest readings, the engine's row count and a lookup. Throws DbError.
std::optional<NumberRange> numberRange(Database &db, const QString &table, const QString &field);

// Every number stored in `field` of `table`, in no particular order: one pass over the field.
// Throws DbError.
std::vector<qint64> storedNumbers(Database &db, const QString &table, const QString &field);

} // namespace melvork
