#pragma once
// One SQLite database file with one connection, shared by every cursor that opens it.
//
// Tables describe themselves: each column's declared type holds the field's type, size and
// empty-text rule, and each index is named <table>.<n>.<name> with n its creation order, so a
// table's declaration is read back from the file itself.
#include "data/dberror.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/tabledef.h"
#include "data/value.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace melvork {

class Recordset;

// A table, field or index name as SQL text: in double quotes, an inner quote doubled. Every
// name that reaches SQL goes through it.
QString quoteIdent(const QString &name);
// The statement that makes a program's own index of `table`, its fields spelled as given.
QString ownIndexSql(const QString &table, const OwnIndex &index);

// A table as the database holds it: the declaration plus what the SQL needs.
struct TableInfo
{
    TableDecl decl;
    QString quotedName;
    QStringList quotedFields;  // in field order
    QString selectList;        // rowid, "f1", "f2" ...
    int primaryField = -1;     // field of the first index, -1 when there is no index
    std::vector<int> indexFields; // field number of each index, in index order
    // The fields last found by a name the program spells as a literal, by the literal's
    // address (Recordset::fieldIndex checks the name before it takes one).
    struct NamedField
    {
        const char *name = nullptr;
        qsizetype size = 0;
        int field = -1;
    };
    mutable std::array<NamedField, 64> namedFields{};
    // The change stamp of the table's last write (Database::touch); never the same for two writes
    // of one connection, whatever the table.
    mutable quint64 lastWrite = 0;
};

class Database : public std::enable_shared_from_this<Database>
{
public:
    // Opens an existing database file for reading and writing. The same file opened twice
    // gives the same connection. Throws DbError(Open) when it is missing or no database.
    static std::shared_ptr<Database> open(const QString &path);
    // Creates a new, empty database file. Throws DbError(Exists) when the file exists.
    static std::shared_ptr<Database> create(const QString &path);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return path_; }

    // Writes a table built with createfield/createinx: the table and its indexes, in one
    // transaction. Throws DbError when the table exists or the engine refuses it.
    void appendTable(const TableDef &def);
    // The creation sequence of one declared table (fields, then indexes, then append).
    void createTable(const TableDecl &decl);
    // Builds an existing table anew to its declaration (a field widened, say), in one
    // transaction: the rows are copied with their row ids, field by field where the names
    // match, and the indexes are made again. Throws DbError; on failure the table is as it was.
    void rebuildTable(const TableDecl &decl);

    // Creates the program's own indexes (TableDecl::ownIndexes) of `tables` that the file lacks,
    // and drops those of an earlier version that they no longer declare, in one transaction; the
    // rows stay as they are. Returns how many it made (0 when the file has just the declared
    // ones: then nothing is begun).
    int addOwnIndexes(const std::vector<TableDecl> &tables);
    // Adds the program's own fields (TableDecl::ownFields) of `tables` that the file lacks, after
    // its other fields, in one transaction; the rows stay as they are and read Null there.
    // Returns how many it added.
    int addOwnFields(const std::vector<TableDecl> &tables);

    bool hasTable(const QString &name);
    QStringList tableNames();
    QStringList indexNames();
    // The table's description; throws DbError(NoTable) when there is none.
    const TableInfo &table(const QString &name);

    // Table cursor over every row, positioned on the first row in storage order.
    std::shared_ptr<Recordset> openTable(const QString &name);
    // Query cursor: the rows the query selects, in its order; its rows can be edited.
    std::shared_ptr<Recordset> openQuery(const Query &q);

    int userVersion();
    void setUserVersion(int v);
    QString integrityCheck(); // "ok" when the file is sound
    QString journalMode();

    // A connection of its own to this file that reads the state of this moment for as long as
    // it lives and refuses every write: for a report read as it is shown, while this connection
    // goes on writing. It keeps a small page cache and reads through the memory map. On a
    // network file system, where a read held open keeps other programs from committing, there
    // is no such connection: the result is this connection (each read sees the file as it is).
    std::shared_ptr<Database> readSnapshot();

    // How long a statement waits for another program's write lock before it gives up with
    // DbError(Busy). Ten seconds unless set otherwise.
    void setBusyTimeout(int ms);
    // The next reads of a local file go through the memory map at once, not only after the
    // connection has read more than its cache: for a run that reads most of the file in one
    // statement (a rebuild, a carry-over's source, a whole report).
    void readThroughMap();

    // Transactions (use the Transaction guard rather than these). The outermost begin takes
    // the write lock first, then drops every cursor's rows when another program committed
    // since this connection last looked, so every read inside the transaction sees every
    // commit made before the lock was taken.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // Change stamps: every write bumps its table's counter; a rollback and a commit of
    // another program bump the epoch, so cursors know when rows they hold may be stale.
    struct Stamp
    {
        quint64 table = 0;
        quint64 epoch = 0;
        bool operator==(const Stamp &o) const { return table == o.table && epoch == o.epoch; }
    };
    Stamp stamp(const TableInfo &t) const { return Stamp{t.lastWrite, epoch_}; }
    void touch(const TableInfo &t);
    // Outside a transaction: asks the engine whether another connection (another program)
    // committed since the last look and, if so, bumps the epoch. Cursors call it where they
    // read afresh (seek, first, last, requery, a jump), not per row. Inside a transaction it
    // does nothing: the outermost begin looked after taking the write lock, and no other
    // program can commit while this one holds it.
    void noticeOtherCommits();

    // Row writes (a row added, changed or deleted through a cursor) counted since the database
    // was opened. For tests that force a failure at each write of a posting: failRowWrite(n)
    // makes the n-th row write from now fail with DbError(Sql) before it reaches the file
    // (0: none).
    qint64 rowWrites() const { return rowWrites_; }
    void failRowWrite(qint64 nth) { failAt_ = nth > 0 ? rowWrites_ + nth : 0; }

    // --- used by the cursors of this layer ---
    void beforeRowWrite(); // counts the write; throws when it is the one to fail
    sqlite3 *handle() const { return db_; }
    sqlite3_stmt *prepare(const QString &sql); // cached; the caller resets it after use
    // The INSERT (insert true) or the UPDATE by rowid of table `t` over the fields `cols`,
    // bound in that order (the rowid last for an UPDATE). Its SQL is made and prepared once
    // per connection for each table and set of fields; the caller resets it after use.
    sqlite3_stmt *writeStatement(const TableInfo &t, bool insert, const std::vector<int> &cols);
    // The statement of a shape: `key` names everything its SQL is made of (the kind of
    // statement, the table's description by its address, fields, the condition's SQL), and
    // `sql` makes the SQL the first time that shape is asked for on this connection; a cursor
    // opened afresh for each posting then makes no SQL text. The caller resets it after use.
    sqlite3_stmt *shapedStatement(const std::string &key, const std::function<QString()> &sql);
    void exec(const QString &sql);
    [[noreturn]] void fail(const QString &what, int rc = 0) const;

private:
    explicit Database(const QString &path);
    void connect(bool create);
    TableInfo readTable(const QString &name);
    QStringList schemaNames(bool indexes); // of the tables or of the indexes, in creation order
    // CREATE INDEX of a program's own index; `fieldName` gives each field's stored spelling.
    void createOwnIndex(const QString &table, const OwnIndex &index,
                        const std::function<QString(const QString &)> &fieldName);
    void readDataVersion();
    void mapWhenReadingMuch();
    void unmapAfterOtherCommit();

    QString path_;
    sqlite3 *db_ = nullptr;
    QHash<QString, sqlite3_stmt *> stmts_;
    // The write statements by table, kind and fields, and the statements of shapedStatement by
    // their keys (they are owned by stmts_), and the key buffer a look-up reuses.
    std::unordered_map<std::string, sqlite3_stmt *> writeStmts_;
    std::string writeKey_;
    QHash<QString, std::shared_ptr<TableInfo>> tables_; // by lower-case name
    quint64 writes_ = 0; // the stamps given to writes so far
    quint64 epoch_ = 0;
    qint64 dataVersion_ = -1; // the engine's count of other connections' commits, last seen
    int depth_ = 0;
    quint64 identity_ = 0;
    qint64 rowWrites_ = 0;
    qint64 failAt_ = 0;
    // A local file is read through the memory map (mapped_) once the pages read (missed in the
    // page cache, 16 MB of 4 KB pages) since the connection opened, or since another
    // connection's commit made it drop the map, reach kMapAfterPages.
    bool mapLocal_ = false;
    bool mapped_ = false;
    static constexpr int kMapAfterPages = 4096;
};

// Commits when the scope ends normally, rolls back when it is left by an exception or when
// rollback() was called. Nested guards use savepoints. Call commit() at the end of a posting
// to have a failed commit reported as an exception.
class Transaction
{
public:
    explicit Transaction(Database &db);
    explicit Transaction(const std::shared_ptr<Database> &db) : Transaction(*db) {}
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    Database &db_;
    int exceptions_;
    bool done_ = false;
};

} // namespace melvork
