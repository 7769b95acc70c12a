#pragma once
// What a field accepts: converting a value to the field's type and checking it against the
// field's size, empty-text rule and range before it is written.
#include "data/schema.h"
#include "data/value.h"

namespace melvork {

// The value in the field's own kind (text for Text, whole number for Byte/Integer/Long, real
// for Double/Date). Null stays Null. Throws DbError(TypeMismatch) when it cannot be converted.
Value coerceToField(const FieldDecl &f, const Value &v);

// Throws the DbError that says why `v` (already coerced) cannot be written to `f`.
void checkFieldValue(const FieldDecl &f, const Value &v, bool primaryKey);

// Declared column type that records a field's type, size and empty-text rule, and back.
QString declaredType(const FieldDecl &f);
bool parseDeclaredType(const QString &declared, FieldDecl &f);

} // namespace melvork
