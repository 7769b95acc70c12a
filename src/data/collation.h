#pragma once
// The Turkish, case-insensitive collation every text column, index and seek uses:
// ICU locale "tr" at secondary strength (ı/I and i/İ are two letters; case is ignored,
// accents are not).
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace melvork {

// Registers the collation "tr" on a connection. Throws DbError when ICU has no Turkish rules
// (a fall-back to the root locale would sort Turkish text wrongly).
void registerTurkishCollation(sqlite3 *db);

// The same comparison for text held in memory: <0, 0 or >0.
int trCompare(const QString &a, const QString &b);
// The comparison the collation registered on a connection makes of two UTF-8 texts, with its
// shortcuts (the same bytes, digits alone, ASCII letters and digits alone): -1, 0 or 1.
int trCompareUtf8(const QByteArray &a, const QByteArray &b);

// The key of a text under the same comparison: two texts compare equal exactly when their keys
// are equal, so a hash set of keys finds in one step the texts the collation takes as one.
QByteArray trSortKey(const QString &text);

} // namespace melvork
