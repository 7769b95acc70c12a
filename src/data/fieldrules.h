#pragma once
// What a field accepts: converting a value to the field's type and checking it against the
// field's size, empty-text rule and range before it is written.
#include "data/schema.h"
#include "data/value.h"

namespace melvork {

// The value in the field's own kind (text for Text, whole number for Byte/Integer/Long, real
// for Double/Date). Null stays Null. Throws DbError(TypeMismatch) when it cannot be converted,
// and for a text that is not valid Unicode (a lone surrogate): such a text is refused, never
// changed.
Value coerceToField(const FieldDecl &f, const Value &v);

// Throws the DbError that says why `v` (already coerced) cannot be written to `f`.
void checkFieldValue(const FieldDecl &f, const Value &v, bool primaryKey);

// A Text field's size counts UTF-16 units, as a text box's length limit does: a character
// outside the Basic Multilingual Plane (an emoji) takes two. Text is cut to a width only with
// this function, which never cuts a character in two: the longest start of `text` of at most
// `width` units that does not end inside a surrogate pair.
QString cutToWidth(const QString &text, qsizetype width);
// Position of the first unit that is no whole character (a lone surrogate); -1 when none.
qsizetype invalidCharAt(const QString &text);

// Declared column type that records a field's type, size and empty-text rule, and back.
QString declaredType(const FieldDecl &f);
bool parseDeclaredType(const QString &declared, FieldDecl &f);

} // namespace melvork
