#pragma once
// A read snapshot: one read transaction held over a scope, so that a report's many look-ups
// read the file as it stood when the first of them ran, and the engine takes its locks and
// checks the file once rather than for every statement. Only outside a transaction: inside
// one (a posting) it does nothing. Nothing may begin a transaction or write while it is held.
#include "data/database.h"

#include <sqlite3.h>

namespace melvork {

class ReadSnapshot
{
public:
    explicit ReadSnapshot(Database &db) : db_(db)
    {
        if (db_.transactionDepth() == 0 && sqlite3_get_autocommit(db_.handle())) {
            db_.exec(QStringLiteral("BEGIN"));
            began_ = true;
        }
    }
    ~ReadSnapshot()
    {
        if (!began_ || sqlite3_get_autocommit(db_.handle()))
            return;
        try {
            db_.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                db_.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
    }
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    Database &db_;
    bool began_ = false;
};

} // namespace melvork
