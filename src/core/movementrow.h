#pragma once
// A movement row as a window loaded it: the row a correction's dialog read, or a list's row as
// its grid showed it when the user deleted it. Found again by its `ref` and compared in every
// field but the running balance `bak`, which listings and postings rewrite for every later row
// of the card: a change of the row itself, its deletion, or a new row written under its freed
// `ref` is seen; another row posted before it is not.
#include "core/loadedrows.h"

#include <QString>

namespace melvork {

class Database;

// The part of the movement `ref` of `table` (`carihar`, `stokhar`, `perhar`, `kasahar` ...).
LoadedPart movementRowPart(const QString &table, qint64 ref);

// The movement `ref` as stored now; a dialog reads it before the row it shows, so it is never
// newer than the boxes. Throws DbError.
LoadedRows readMovementRow(Database &company, const QString &table, qint64 ref);

} // namespace melvork
