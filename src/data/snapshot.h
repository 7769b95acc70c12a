#pragma once
// Consistent reads of a whole database: a read transaction that sees one state of the file
// and refuses every write meanwhile, and a copy of the whole database into a new file through
// the engine's online backup, as one snapshot while other programs may go on writing.
#include "data/database.h"

#include <QString>
#include <QStringList>

namespace melvork {

// While alive, every read through `db` sees the database as it was when the guard began, and
// every write through it fails. Nothing is begun when the connection is inside a transaction
// of its own already (its reads are consistent there). Throws DbError when the engine refuses.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database &db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Database &db_;
    bool begun_ = false;
};

// Copies the whole database of `source` into the new file `target` as one snapshot (the state
// of one moment, whatever other programs write meanwhile). The copy is built under a temporary
// name beside the target and takes the target's name only when it is complete and on disk, so a
// file named `target` is always a whole copy. Throws DbError (Exists when `target` is there
// already; nothing is left behind on any failure).
void snapshotDatabase(Database &source, const QString &target);

// The files a snapshot into `target` is built in before it takes the target's name (the
// temporary name and the engine's files beside it): all that a snapshot cut short can leave.
QStringList snapshotBuildFiles(const QString &target);

} // namespace melvork
