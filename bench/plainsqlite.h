#pragma once
// What the benchmarks that measure against plain SQLite share: a plain connection to a
// company database with the program's collation, and the small steps of filling it.
#include "data/collation.h"
#include "data/company.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace melvork::bench {

inline void exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err);
        sqlite3_free(err);
    }
}

inline void bindText(sqlite3_stmt *st, int i, const QString &t)
{
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Stops the benchmark on a failed plain statement: a time of work not done would mean nothing.
inline void checkRc(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(2);
    }
}

// The first column of the first row of `sql` as a whole number; 0 without a row.
inline sqlite3_int64 scalar(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_int64 v = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// The statement of `sql`, its failure said.
inline sqlite3_stmt *prepared(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return st;
}

inline sqlite3_stmt *prepared(sqlite3 *db, const QString &sql)
{
    return prepared(db, sql.toUtf8().constData());
}

// Runs an insert and makes its statement ready for the next one.
inline void step(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// Runs the insert `sql` once for each number of `first` .. `last`, `bind` setting its
// parameters for that number.
inline void insertEach(sqlite3 *db, const char *sql, int first, int last,
                       const std::function<void(sqlite3_stmt *, int)> &bind)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = first; i <= last; ++i) {
        bind(st, i);
        step(db, st);
    }
    sqlite3_finalize(st);
}

// The code of account card `i` in a benchmark company: "A" and seven digits.
inline QString benchCardCode(int i)
{
    return QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The insert of an account movement that bindAccountMovement fills.
inline constexpr const char *kAccountMovementInsert =
    "INSERT INTO carihar (ref,eno,tar,ckod,href,tip,ack,brc,alc) VALUES (?,?,?,?,0,?,'x',?,?)";

// The parameters of movement `ref` (document "S<ref>") for kAccountMovementInsert.
inline void bindAccountMovement(sqlite3_stmt *st, int ref, double date, const QString &code, const char *tip,
                                double debit, double credit)
{
    sqlite3_bind_int64(st, 1, ref);
    bindText(st, 2, QStringLiteral("S%1").arg(ref));
    sqlite3_bind_double(st, 3, date);
    bindText(st, 4, code);
    sqlite3_bind_text(st, 5, tip, -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 6, debit);
    sqlite3_bind_double(st, 7, credit);
}

// A plain connection to the company database of `folder` with the Turkish collation and the
// program's wait for a busy file, no other setting; a benchmark adds the settings its work needs.
inline sqlite3 *openPlainBare(const QString &folder)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(companyDbPath(folder)).constData(), &db);
    registerTurkishCollation(db);
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// The program's write settings (write-ahead log, full sync) on a plain connection, so that its
// commits wait for the disk as the program's do.
inline void writeLikeTheProgram(sqlite3 *db)
{
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
}

// A bare plain connection with the write settings, for a benchmark that measures saves.
inline sqlite3 *openPlainWriting(const QString &folder)
{
    sqlite3 *db = openPlainBare(folder);
    writeLikeTheProgram(db);
    return db;
}

// A plain connection to the company database of `folder`, with the Turkish collation and the
// program's read settings (memory map, page cache), so that a ratio measures the layer and
// the work, not the settings.
inline sqlite3 *openPlain(const QString &folder)
{
    sqlite3 *db = openPlainBare(folder);
    exec(db, "PRAGMA mmap_size=1073741824");
    exec(db, "PRAGMA cache_size=-16384");
    return db;
}

// The read settings and the write settings, for work that reads much and commits.
inline sqlite3 *openPlainReadWrite(const QString &folder)
{
    sqlite3 *db = openPlain(folder);
    writeLikeTheProgram(db);
    return db;
}

// The running balances of every movement of account `code`, in date and ref order, each
// written. The rows are read first: the balance is a column of an index that serves the read,
// which a write during the read would move ahead of it.
inline void rewriteEveryBalance(sqlite3 *db, const char *code)
{
    sqlite3_stmt *st = nullptr, *up = nullptr;
    sqlite3_prepare_v2(db, "SELECT ref, coalesce(brc,0) - coalesce(alc,0) FROM carihar WHERE ckod = ? ORDER BY tar, ref",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, code, -1, SQLITE_STATIC);
    std::vector<std::pair<sqlite3_int64, double>> rows;
    double bak = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        bak += sqlite3_column_double(st, 1);
        rows.emplace_back(sqlite3_column_int64(st, 0), bak);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "UPDATE carihar SET bak = ? WHERE ref = ?", -1, &up, nullptr);
    for (const auto &[ref, balance] : rows) {
        sqlite3_bind_double(up, 1, balance);
        sqlite3_bind_int64(up, 2, ref);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
}

// Persistent prepared statements of a plain save, finalized together, and its small steps.
class PlainStatements
{
public:
    explicit PlainStatements(sqlite3 *h) : db(h) {}
    ~PlainStatements()
    {
        for (sqlite3_stmt *st : all_)
            sqlite3_finalize(st);
    }
    PlainStatements(const PlainStatements &) = delete;
    PlainStatements &operator=(const PlainStatements &) = delete;

    sqlite3_stmt *prep(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        checkRc(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr), db, sql);
        all_.push_back(st);
        return st;
    }
    static void text(sqlite3_stmt *st, int i, const QByteArray &t)
    {
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    // The first column of a one-value query.
    static sqlite3_int64 single(sqlite3_stmt *st)
    {
        sqlite3_step(st);
        const sqlite3_int64 v = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        return v;
    }
    // Runs a write and makes it ready for the next.
    void step(sqlite3_stmt *st) { checkRc(sqlite3_step(st), db, "step"), sqlite3_reset(st); }
    void exec(const char *sql) { checkRc(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

    sqlite3 *db;

private:
    std::vector<sqlite3_stmt *> all_;
};

// The writes of the save of a sales invoice of customer "C1" by plain statements, as the
// posting makes them: the number stored back, the customer's card and movement "SF", each
// line (billed at its stocks' 18 %) with its stock card and movement at the price 10, the
// customer's running balances.
// A benchmark adds the header and whatever else its save writes.
class PlainInvoiceSave : public PlainStatements
{
public:
    explicit PlainInvoiceSave(sqlite3 *h) : PlainStatements(h)
    {
        param_ = prep("UPDATE fatpar SET FatNo=? WHERE rowid=(SELECT min(rowid) FROM fatpar)");
        cardRead_ = prep("SELECT rowid,brc,alc FROM cari WHERE kod=?");
        cardWrite_ = prep("UPDATE cari SET brc=?,alc=?,bak=? WHERE rowid=?");
        maxAccountRef_ = prep("SELECT max(ref) FROM carihar");
        accountMove_ = prep("INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) VALUES (?,?,?,?,'SF',?,?,0,'')");
        maxLineRef_ = prep("SELECT max(ref) FROM sathar");
        lineIns_ = prep("INSERT INTO sathar (ref,eno,ckod,tar,Stkod,adet,fiy,tut,isk1,isk2,isk3,PrjK,kdv) "
                        "VALUES (?,?,?,?,?,?,10,?,0,0,0,'',18)");
        stockRead_ = prep("SELECT rowid,brc,alc FROM stok WHERE kod=?");
        stockWrite_ = prep("UPDATE stok SET brc=?,alc=?,bak=?,son=? WHERE rowid=?");
        maxStockRef_ = prep("SELECT max(ref) FROM stokhar");
        stockMove_ = prep("INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc,PrjK) "
                          "VALUES (?,?,?,?,?,10,'SF','MÜŞTERİ',0,?,'               ')");
        balanceRead_ = prep("SELECT rowid,brc,alc,bak FROM carihar WHERE ckod=? ORDER BY tar,ref");
        balanceWrite_ = prep("UPDATE carihar SET bak=? WHERE rowid=?");
    }

    void storeNumber(const QByteArray &no)
    {
        text(param_, 1, no);
        step(param_);
    }

    // The customer's card debited with `total` and its movement of the invoice.
    void postToCustomer(const QByteArray &no, double tar, double total)
    {
        text(cardRead_, 1, "C1");
        sqlite3_step(cardRead_);
        const sqlite3_int64 card = sqlite3_column_int64(cardRead_, 0);
        const double brc = sqlite3_column_double(cardRead_, 1) + total, alc = sqlite3_column_double(cardRead_, 2);
        sqlite3_reset(cardRead_);
        sqlite3_bind_double(cardWrite_, 1, brc);
        sqlite3_bind_double(cardWrite_, 2, alc);
        sqlite3_bind_double(cardWrite_, 3, brc - alc);
        sqlite3_bind_int64(cardWrite_, 4, card);
        step(cardWrite_);
        sqlite3_bind_int64(accountMove_, 1, single(maxAccountRef_) + 1);
        text(accountMove_, 2, "S" + no);
        sqlite3_bind_double(accountMove_, 3, tar);
        text(accountMove_, 4, "C1");
        text(accountMove_, 5, no + " Nolu Faturamız");
        sqlite3_bind_double(accountMove_, 6, total);
        step(accountMove_);
    }

    // The highest ref of the invoice lines so far.
    sqlite3_int64 lastLineRef() { return single(maxLineRef_); }

    // Line `ref` of `quantity` of stock `code`, its stock card and its stock movement.
    void line(sqlite3_int64 ref, const QByteArray &no, double tar, const QByteArray &code, double quantity)
    {
        sqlite3_bind_int64(lineIns_, 1, ref);
        text(lineIns_, 2, no);
        text(lineIns_, 3, "C1");
        sqlite3_bind_double(lineIns_, 4, tar);
        text(lineIns_, 5, code);
        sqlite3_bind_double(lineIns_, 6, quantity);
        sqlite3_bind_double(lineIns_, 7, quantity * 10);
        step(lineIns_);
        stockOut(code, quantity, 10);
        sqlite3_bind_int64(stockMove_, 1, single(maxStockRef_) + 1);
        text(stockMove_, 2, "S" + no);
        sqlite3_bind_double(stockMove_, 3, tar);
        text(stockMove_, 4, code);
        text(stockMove_, 5, "C1");
        sqlite3_bind_double(stockMove_, 6, quantity);
        step(stockMove_);
    }

    // Adds to a stock card's out side and sets its last price.
    void stockOut(const QByteArray &code, double quantity, double price)
    {
        text(stockRead_, 1, code);
        sqlite3_step(stockRead_);
        const sqlite3_int64 row = sqlite3_column_int64(stockRead_, 0);
        const double in = sqlite3_column_double(stockRead_, 1), out = sqlite3_column_double(stockRead_, 2) + quantity;
        sqlite3_reset(stockRead_);
        sqlite3_bind_double(stockWrite_, 1, in);
        sqlite3_bind_double(stockWrite_, 2, out);
        sqlite3_bind_double(stockWrite_, 3, in - out);
        sqlite3_bind_double(stockWrite_, 4, price);
        sqlite3_bind_int64(stockWrite_, 5, row);
        step(stockWrite_);
    }

    // The customer's running balances; only the rows whose balance changes are written, as
    // the posting writes them.
    void rewriteBalances()
    {
        text(balanceRead_, 1, "C1");
        std::vector<std::pair<sqlite3_int64, double>> balances;
        double balance = 0;
        while (sqlite3_step(balanceRead_) == SQLITE_ROW) {
            balance += sqlite3_column_double(balanceRead_, 1) - sqlite3_column_double(balanceRead_, 2);
            if (sqlite3_column_type(balanceRead_, 3) == SQLITE_NULL || sqlite3_column_double(balanceRead_, 3) != balance)
                balances.emplace_back(sqlite3_column_int64(balanceRead_, 0), balance);
        }
        sqlite3_reset(balanceRead_);
        for (const auto &[row, b] : balances) {
            sqlite3_bind_double(balanceWrite_, 1, b);
            sqlite3_bind_int64(balanceWrite_, 2, row);
            step(balanceWrite_);
        }
    }

private:
    sqlite3_stmt *param_, *cardRead_, *cardWrite_, *maxAccountRef_, *accountMove_, *maxLineRef_, *lineIns_,
        *stockRead_, *stockWrite_, *maxStockRef_, *stockMove_, *balanceRead_, *balanceWrite_;
};

} // namespace melvork::bench
