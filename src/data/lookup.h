#pragma once
// The look-up of a row by its key: a table cursor on one index, positioned on the row whose key
// equals the one sought. Every keyed look-up of the program goes through here, so the key is
// read one way everywhere:
// - a text key is trimmed at both ends (codes and numbers are stored trimmed; blanks typed
//   around a key are not part of it), and an empty one finds no row;
// - its case stays as given: the index compares through the Turkish collation, which ignores
//   case (i and İ are one letter, ı and I another), so a key need not be put in capitals;
// - a number key (a `ref`) is sought as it is.
#include "data/recordset.h"

#include <memory>

namespace melvork {

// The key as it is sought: a text trimmed, anything else as it is.
Value lookupKey(const Value &key);

// Positions the table cursor `rs`, on its current index, on the first row whose key equals
// `key`; false when there is none (the cursor then has no current row) or the key is Null or an
// empty text. For a cursor kept open over many look-ups, or one that adds the row when it is
// missing.
bool seekKey(Recordset &rs, const Value &key);

// A table cursor over `table` ordered by `index`, on the first row whose key equals `key`;
// nullptr when there is none (see seekKey).
std::shared_ptr<Recordset> findByKey(Database &db, const QString &table, const QString &index, const Value &key);

// The highest `ref` of the rows the cursor selects, or of `table`; 0 when there is none. What a
// posting numbers its new rows after, read under its transaction's write lock: one step on the
// `ref` index, no row read.
qint64 highestRefOf(Recordset &rs);
qint64 highestRef(Database &db, const QString &table);

} // namespace melvork
