#pragma once
// What a window loaded from the file, checked again when it writes. Another workstation may
// have changed or deleted a document, bordro, sale, movement or card since this one loaded it;
// saving the older screen over it would lose that change without a word.
//
// A load keeps a digest of the rows it shows (a document's header and lines, a card's row, a
// movement found by its `ref` ...). The save, delete or cancel reads the same rows again
// inside its transaction, after the write lock is taken (so nothing can change between the
// check and the writes), and writes nothing when they differ: a row changed, deleted or added.
// No table carries a version field for it; the rows themselves are compared, so a row found
// again by its `ref` after the other workstation deleted it and wrote a new one under the
// freed `ref` counts as changed.
//
// A posting that writes what it loaded reads the digest again before its commit (reread), so
// the same window saving again is not refused for its own change.
#include "data/query.h"
#include "data/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace melvork {

class Database;

// One set of rows a window loaded: the rows `query` selects, in its order (storage order after
// it), compared in the fields `fields` (empty: every field but `ignored`, such as the totals
// postings keep on a card and no screen writes).
struct LoadedPart
{
    Query query;
    QStringList fields = {};
    QStringList ignored = {};
};

class LoadedRows
{
public:
    // Nothing loaded (a new record): nothing to compare, unchanged() is true.
    LoadedRows() = default;

    // Reads the rows of the parts now. A window reads the digest before what it shows (or in
    // the same read transaction), so the digest is never newer than the screen: a change
    // committed in between refuses the save rather than being lost. Throws DbError.
    static LoadedRows read(Database &db, std::vector<LoadedPart> parts);
    // What a list shows of rows it read earlier: `rows` hold, row by row in the part's order,
    // the values of `part.fields` in that order (a movement list's row as its grid holds it).
    static LoadedRows shown(LoadedPart part, const std::vector<std::vector<Value>> &rows);

    bool isLoaded() const { return !parts_.empty(); }

    // Whether the rows are stored as they were loaded. Inside the posting's transaction; throws
    // DbError when no transaction is open.
    bool unchanged(Database &db) const;
    // After the window's own writes, inside the same transaction: what is stored now is what it
    // loaded. Throws DbError.
    void reread(Database &db);
    // Forgets what was loaded (the window turned to a new record).
    void clear();

private:
    static QByteArray digestOf(Database &db, const std::vector<LoadedPart> &parts);
    std::vector<LoadedPart> parts_;
    QByteArray digest_;
};

// A stored row a window opened for editing (a card, a row of a code table): where it is, and
// what was loaded of it.
struct LoadedRow
{
    qint64 row = 0;
    LoadedRows loaded;
};

} // namespace melvork
