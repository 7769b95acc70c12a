#pragma once
// A cursor over the rows of one table: a table cursor (every row, ordered by the current
// index, with Seek) or a query cursor (the rows a Query selects, in its order). Both can add,
// edit and delete rows.
//
// The cursor holds a window of rows around its position, never the whole table. Rows are
// read in batches by key ranges, so opening, seeking and moving cost the same on ten rows as
// on a million. When any cursor of the database writes to the table, the window is dropped
// and read again from the current row, so every cursor sees every change. Commits of other
// programs are noticed where the cursor reads afresh (seek, first, last, requery, a jump) and
// when a transaction begins; then every cursor's window is dropped the same way.
#include "data/database.h"
#include "data/decimalform.h"

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace melvork {

class Recordset
{
public:
    // `fields`: the fields a row is read with (empty: all); see Query::select. `unindexed`:
    // see Query::unindexed.
    // `orderFields`: the order (see Query::orderBy); empty: storage order.
    Recordset(std::shared_ptr<Database> db, const TableInfo &table, const Cond &where,
              const QStringList &orderFields, bool tableCursor, const QStringList &fields = {},
              const QStringList &unindexed = {});

    const TableDecl &decl() const { return t_->decl; }
    std::shared_ptr<Database> database() const { return db_; }

    // --- table cursors: the current index and Seek ---
    // Sets the order to the index over `name` (an index name, which is its field's name) and
    // makes the first row current. An empty name returns to storage order.
    void setIndex(const QString &name);
    QString index() const;
    // op is "=", ">=", ">", "<=" or "<". Positions on the first row (for "<", "<=": the last)
    // whose key matches; noMatch() tells whether one was found.
    void seek(const QString &op, const Value &key);
    bool noMatch() const { return noMatch_; }
    // Every row whose key in the current index equals `key` (through the collation), in index
    // order, as values in field order, read by one statement; the cursor does not move. For
    // reports that look many keys up. With `rowids`, each row's id is appended there.
    std::vector<std::vector<Value>> matches(const Value &key, std::vector<qint64> *rowids = nullptr);
    // Every row whose key equals one of `keys` (through the collation), each row once, read by
    // one statement for every hundred keys, the rows of one key in stored order; the cursor
    // does not move. For reports that look up the keys of a whole result at once.
    std::vector<std::vector<Value>> matchesOfAny(const std::vector<Value> &keys);

    // --- moving ---
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof();
    bool eof();
    bool hasCurrent();
    qint64 recordCount();
    // The number of rows the cursor selects, counting no further than `limit`: what a report
    // asks before it chooses how to read them (a few through an index, most in storage order).
    qint64 countUpTo(qint64 limit);
    // The sums of number fields over every row the cursor selects, in one aggregate query
    // (a Null adds nothing; no rows give 0), each the nearest double to the exact sum of the
    // values on whole thousandths (CardSum), never a sum of doubles. Throws DbError(NoField)
    // for an unknown field.
    std::vector<double> sums(const QStringList &fields);
    // The highest value of a field over every row the cursor selects, by one aggregate query
    // (an index over the field gives it in one step); Null when no row has one.
    Value highest(const QString &field);
    // The longest text of a text field over every row the cursor selects (one of them where
    // several are as long), by one query; empty when no row has one.
    QString longestText(const QString &field);
    // One term of sums(terms): `field`, times `times` when given, counted only on rows where
    // `field` is above 0 when `positiveOnly` (a Null in either adds nothing). A term without
    // `times` or `value` is summed exactly, as sums(fields) sums; a product as doubles.
    // With `when`, the term counts only the rows where that condition holds; an empty `field`
    // counts the rows themselves (1 each), so one aggregate gives the counts and sums of
    // several groups of rows.
    // With `value` (groupTotals only), the term adds, for each row, `value` of the numbers of
    // `field` and then of the fields `with`, in that order (a Null among `with` read as 0, a row
    // whose `field` is Null adding nothing): a figure the program computes from several fields
    // of a row by its own rule (a line's net after its discounts), summed in the same one pass.
    // With `card` (groupTotals only), the term adds as a card's totals are added: each row's
    // number on whole units of the rule's decimals (CardSum), the group's sum in `cards` and
    // its nearest double in `sums`; the card rebuilds and the carry-over sum a card's movements
    // so.
    struct SumTerm
    {
        QString field;
        QString times;
        bool positiveOnly = false;
        Cond when = {};
        QStringList with = {};
        std::function<double(const double *numbers)> value = {};
        std::optional<CardTotalRule> card = {};
    };
    std::vector<double> sums(const std::vector<SumTerm> &terms);
    // The same sums as CardSums (a product's rounded to thousandths), and, with `doubles`
    // (sized to the terms), as sums(terms) gives them.
    std::vector<CardSum> cardSums(const std::vector<SumTerm> &terms, std::vector<double> *doubles = nullptr);
    // The number of rows and the sums of number fields, in the same one aggregate query.
    // Each field summed as card totals are (CardSum): `cards` the exact sums, `sums` their
    // nearest doubles.
    struct Totals
    {
        qint64 count = 0;
        std::vector<double> sums;
        std::vector<CardSum> cards;
    };
    Totals totals(const QStringList &fields);
    // The number of rows and the sums of number fields for each value of `groupField`
    // (equal through the field's collation, the key spelled as the group's first row read),
    // in one pass over the rows, in the order of the groups' values; rows whose group field
    // is Null form a group of their own, first.
    struct GroupTotals
    {
        Value key;
        qint64 count = 0;
        std::vector<double> sums;
        std::vector<CardSum> cards; // one a term, its exact sum (a computed term's nearest)
    };
    std::vector<GroupTotals> groupTotals(const QString &groupField, const QStringList &fields);
    // The same with terms (see sums(terms)): the counts and sums of several groups of rows, or
    // of both sides of a card, from one pass. The rows of each group are added in the order
    // the engine reads them: storage order, unless an index serves the cursor's condition.
    // With GroupKey::Trimmed a text group field is read without the blanks around it, as the
    // program compares codes: "Q1 " and "q1" are one group, keyed by its first row's code
    // without its blanks ("Q1"); a text of blanks alone joins the empty text's group.
    enum class GroupKey { AsStored, Trimmed };
    std::vector<GroupTotals> groupTotals(const QString &groupField, const std::vector<SumTerm> &terms,
                                         GroupKey groupKey = GroupKey::AsStored);
    // Every row the cursor selects, in its order, read by one statement and handed to `row`
    // as its values in field order (valid during the call); the cursor does not move. For a
    // printout that walks a whole report once.
    void forEachRow(const std::function<void(const std::vector<Value> &values)> &row);
    // The same with each row's id.
    void forEachRow(const std::function<void(qint64 rowid, const std::vector<Value> &values)> &row);
    // A walk over the rows the cursor selects, in its order, a row at a time, by one statement
    // from the first row (or as few as the position needs, from the row `fromRowid` on,
    // including it): for a report read as it is shown, which stops after a screen and goes on
    // later, without each batch of rows being gathered and sorted again. The walk holds its
    // statement open until it ends; the cursor must outlive it.
    class Stream;
    // Throws DbError(NoCurrentRow) when the row `fromRowid` is gone.
    std::unique_ptr<Stream> stream(qint64 fromRowid = -1);

    void requery();
    // Makes the row at position i (0 = first in the cursor's order) current; past the ends,
    // BOF or EOF. Costs a count and a skip over i rows (or over the rows after it, from the
    // end), so lists use it only to jump, and move from there.
    void setAbsolutePosition(qint64 i);
    // Tells the cursor that the caller is about to move over `rows` rows from where the next
    // move or jump lands: the next read takes them in one statement (up to the largest batch)
    // instead of in growing batches. Every read of a query with a condition and an order may
    // have the engine gather and sort all the rows the condition selects, so a list reading a
    // block of rows asks for the whole block at once.
    void readAhead(int rows);

    // --- values ---
    // The current row's value (the pending row between AddNew/Edit and Update). Null when
    // there is no current row. Throws DbError(NoField) for an unknown field.
    Value value(const QString &field);
    Value value(int field);
    QString text(const QString &field) { return value(field).toString(); }
    double number(const QString &field) { return value(field).toDouble(); }
    int fieldCount() const { return int(t_->decl.fields.size()); }
    int fieldIndex(const QString &field) const; // throws DbError(NoField)
    int fieldIndex(QLatin1StringView field) const;
    // A field named by a literal is looked up without making a QString of its name.
    template <size_t N>
    int fieldIndex(const char (&field)[N]) const
    {
        return fieldIndex(QLatin1StringView(field, qsizetype(N - 1)));
    }
    template <size_t N>
    Value value(const char (&field)[N])
    {
        return value(fieldIndex(field));
    }
    template <size_t N>
    QString text(const char (&field)[N])
    {
        return value(fieldIndex(field)).toString();
    }
    template <size_t N>
    double number(const char (&field)[N])
    {
        return value(fieldIndex(field)).toDouble();
    }

    // --- writing ---
    void addNew();
    void edit();
    void setValue(const QString &field, const Value &v);
    void setValue(int field, const Value &v);
    template <size_t N>
    void setValue(const char (&field)[N], const Value &v)
    {
        setValue(fieldIndex(field), v);
    }
    void update();
    void cancelUpdate();
    void deleteRow();
    // Deletes the rows of these ids (a row already gone is passed over), each a row write,
    // through one prepared statement; the cursor does not move, and reads its current row
    // afresh as after any other cursor's write. For postings that remove many rows they found.
    void deleteRows(const std::vector<qint64> &rowids);
    bool editing() const { return mode_ != Mode::None; }

    // --- writes over many rows (maintenance runs) ---
    // Each is one statement (or one prepared statement stepped per key), every value checked as
    // a row write checks it, and counts as one row write. Returns the number of rows changed.
    // Sets `fields` to `values` in every row the cursor selects.
    qint64 updateAll(const QStringList &fields, const std::vector<Value> &values);
    // One key and the values of `fields` for it.
    struct KeyedValues
    {
        Value key;
        std::vector<Value> values;
    };
    // Sets `fields`, in the rows the cursor selects whose `keyField` equals each key (through
    // the field's collation; an empty `keyField` means the row id), to that key's values.
    qint64 updateByKey(const QString &keyField, const QStringList &fields, const std::vector<KeyedValues> &rows);
    // Deletes the rows the cursor selects whose `keyField` equals one of `keys` (empty
    // `keyField`: the row id).
    qint64 deleteByKey(const QString &keyField, const std::vector<Value> &keys);

    // --- adding to the fields of a row found by its key (postings to cards) ---
    // One prepared statement, made once per cursor for each set of fields: adds `amounts` to
    // the number fields `add` (a Null counting as 0) in the rows the cursor selects whose
    // `keyField` equals `key` (through the field's collation); with `difference` (-1: none)
    // sets that field to the new value of the first added field less that of the second (a
    // card's balance); sets the fields `set` to `values`. Every value is checked as a row write
    // checks it, and the call counts as one row write. Returns the number of rows changed: 0
    // when no row has that key.
    // The lists are given in place (a posting calls it for every card it touches).
    qint64 addByKey(int keyField, const Value &key, std::initializer_list<int> add, std::initializer_list<double> amounts,
                    int difference = -1, std::initializer_list<int> set = {}, std::initializer_list<Value> values = {});
    // The same on the row of that id (a card a posting found before), when it still meets the
    // cursor's condition: no key sought.
    qint64 addByRowid(qint64 rowid, std::initializer_list<int> add, std::initializer_list<double> amounts,
                      int difference = -1, std::initializer_list<int> set = {}, std::initializer_list<Value> values = {});
    // Makes addByKey and addByRowid add as a card's totals are added (CardSum, decimalform.h):
    // each sum, and the difference, worked on whole units of the rule's decimals, and a sum the
    // card limit refuses against the row's total before (CardSum::passedFrom: an added field
    // as a side's running sum, the difference as the balance) refused (DbError::Code::Refused,
    // the card limit's own message; nothing is written). Without it, as summed.
    void roundSumsTo(const CardTotalRule &rule)
    {
        sumDecimals_ = rule.decimals;
        sumLargest_ = rule.largestUnits;
        sumShown_ = rule.shownDecimals;
    }

    // Row identity: the current row's id, and the row last added or changed.
    qint64 bookmark();
    void setBookmark(qint64 rowid); // makes that row current; throws when it is gone
    qint64 lastModified() const { return lastModified_; }

private:
    struct Row
    {
        qint64 rowid = 0;
        std::vector<Value> vals;
    };
    enum class Pos { Row, Bof, Eof, Empty, Deleted, Unfetched };
    enum class Mode { None, Adding, Editing };

    void ensureFresh();
    void startAfresh();
    void resolve();
    void fetchForward(int limit);
    void fetchBackward(int limit);
    std::vector<Row> runFetch(const QString &extra, const std::vector<Value> &extraParams,
                              const QString &order, int limit, qint64 offset = 0);
    QString fetchSql(const QString &extra, const QString &order, bool offset) const;
    QString selectSql(const QString &extra, const QString &order) const;
    std::vector<Row> runStatement(sqlite3_stmt *st, const std::vector<Value> &extraParams, int limit,
                                  qint64 offset = 0);
    std::vector<Row> fetchAnyRow(qint64 rowid);
    // Runs "SELECT <columns> FROM table WHERE <the cursor's condition> <tail>" and hands each
    // result row to `row`.
    void aggregate(const QString &columns, const QString &tail, const QString &step,
                   const std::function<void(sqlite3_stmt *)> &row, const std::vector<Value> &columnParams = {},
                   bool withWhere = true);
    // The same with the statement made already.
    void aggregate(sqlite3_stmt *st, const QString &step, const std::function<void(sqlite3_stmt *)> &row,
                   const std::vector<Value> &columnParams = {}, bool withWhere = true);
    QString addSql(std::initializer_list<int> add, int difference, std::initializer_list<int> set, int keyField) const;
    // The DELETE of one row by its id.
    sqlite3_stmt *deleteStatement();
    // A condition that only asks whether a text field equals one of some texts: the field and
    // the texts as the field holds them (UTF-8).
    struct TextTest
    {
        int field = -1;
        std::vector<QByteArray> texts;
    };
    std::optional<TextTest> textTest(const Cond &c) const;
    QStringList termValues(const std::vector<SumTerm> &terms, std::vector<Value> &params) const;
    QString totalsList(const std::vector<SumTerm> &terms, std::vector<Value> &params) const;
    Row readRow(sqlite3_stmt *st) const;
    // The fields read into a row already sized to the table (a field not read stays as it is).
    void readRowInto(sqlite3_stmt *st, Row &r) const;
    struct Step
    {
        QString cond;
        std::vector<Value> params;
        QString order;
    };
    std::vector<Step> stepsAfter(const Row &b, bool including) const;
    // The key of a statement of this cursor (Database::shapedStatement): `kind` and `parts`,
    // then the table, the fields a row is read with and the cursor's condition.
    std::string shapeKey(char kind, std::initializer_list<int> parts) const;
    // addByKey on the field `keyField`, or on the row id when it is kRowidKey.
    static constexpr int kRowidKey = -2;
    qint64 addTo(int keyField, const Value &key, std::initializer_list<int> add, std::initializer_list<double> amounts,
                 int difference, std::initializer_list<int> set, std::initializer_list<Value> values);
    QString orderSql(size_t from, bool desc) const;
    QString sameKeys(size_t count, const Row &r, std::vector<Value> &params) const;
    void setWindow(std::vector<Row> rows, int cur);
    Row *current();
    int nextBatch();
    int takeAhead(int limit);

    std::shared_ptr<Database> db_;
    const TableInfo *t_;
    Cond where_;
    QString whereSql_;
    std::vector<Value> whereParams_;
    std::vector<int> order_; // the order fields; none: storage (rowid) order
    int orderField_ = -1;    // the first of them (a table cursor's index), -1 when none
    std::vector<int> readFields_; // the fields rows are read with, in select order
    QString selectList_;          // rowid and those fields, as SQL
    bool tableCursor_;

    std::deque<Row> rows_;
    int cur_ = -1;
    Pos pos_ = Pos::Unfetched;
    Row anchor_;            // the row the position is taken from when the window is dropped
    bool haveAnchor_ = false;
    Database::Stamp stamp_;
    bool noMatch_ = false;
    // The seek statements of the index seekField_, by operator (=, >=, >, <=, <); the
    // connection owns them.
    std::array<sqlite3_stmt *, 5> seekStmts_{};
    int seekField_ = -2;
    // The statement of matches() on the index matchField_.
    sqlite3_stmt *matchStmt_ = nullptr;
    int matchField_ = -2;
    // The statement of matchesOfAny() on the index anyField_, of anyPlaces_ keys.
    sqlite3_stmt *anyStmt_ = nullptr;
    int anyField_ = -2;
    int anyPlaces_ = 0;
    int batch_ = 16;
    int ahead_ = 0; // readAhead's rows, taken by the next read

    Mode mode_ = Mode::None;
    Row pending_;
    std::vector<bool> dirty_;
    std::vector<int> cols_; // the fields an update writes, kept to spare an allocation per row
    // The statements of addByKey(), each with the fields it was made for.
    std::vector<std::pair<std::vector<int>, sqlite3_stmt *>> addStmts_;
    std::vector<int> addShape_;
    int sumDecimals_ = -1;
    qint64 sumLargest_ = 0;
    int sumShown_ = 2;
    qint64 lastModified_ = 0;

    qint64 count_ = -1;
    Database::Stamp countStamp_;
};

class Recordset::Stream
{
public:
    ~Stream();
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;
    // The next row; false at the end.
    bool next();
    qint64 rowid() const { return rowid_; }
    const std::vector<Value> &values() const { return vals_; } // in field order

private:
    friend class Recordset;
    explicit Stream(Recordset &rs) : rs_(rs) {}
    Recordset &rs_;
    std::vector<Step> steps_;
    size_t step_ = 0;
    sqlite3_stmt *st_ = nullptr;
    qint64 rowid_ = 0;
    std::vector<Value> vals_;
};

} // namespace melvork
