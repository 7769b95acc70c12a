#pragma once
// Document numbers taken as numbers. A number field is text, so its index orders "1000" before
// "999"; the number proposals need the numeric order. Only texts made of digits alone (at most
// 18; numbers are stored trimmed) count as numbers; other texts are passed over.
#include <QString>

#include <functional>
#include <optional>

namespace melvork {

class Database;

// The highest number stored in `field` of `table`; nothing when no row holds a number.
// One pass over the table (a second one only when a text that is no number reads higher than
// every number). Throws DbError.
std::optional<qint64> highestNumber(Database &db, const QString &table, const QString &field);

// Hands the distinct numbers of `field` to `visit`, highest first, until it returns false.
// Throws DbError.
void visitNumbersDescending(Database &db, const QString &table, const QString &field,
                            const std::function<bool(qint64)> &visit);

} // namespace melvork
