#pragma once
// The guard of every bulk run on a company (rebuilds, code changes, widening, transfers,
// carry-over): the run is refused while another running program has the company open, and the
// run itself holds the company alone and the database's write lock for its one transaction.
#include <QString>

#include <functional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

// The refusal shown when another running program has the company open.
QString bulkRunBusyText();

// Runs `work` on `company` alone: the company is held exclusively (refused, returning the
// reason, when another program has it open or holds it) and `work` runs inside one
// transaction. An engine error (DbError) rolls everything back and comes back as its message;
// so does an error `work` throws as BulkRunRefusal. Returns the empty text when the run
// committed.
QString runAlone(Database &company, const std::function<void()> &work);

// Thrown inside a run to stop it, roll it back and report `text`.
struct BulkRunRefusal
{
    QString text;
};

} // namespace melvork::maintenance
