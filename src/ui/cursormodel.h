#pragma once
// The table model of every list window: the rows of a query over one table, read on demand in
// blocks, so a list over a million rows opens at once. Scrolling reads the next block from the
// one beside it; a jump (End, a search, the scroll bar) positions a cursor directly.
#include "core/loadedrows.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/schema.h"

#include <QAbstractTableModel>

#include <functional>
#include <map>

namespace melvork {

struct ListColumn
{
    QString field;
    QString header;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const Value &)> format = {}; // default: the value's text
    // The characters the column shows (negative: digits alone), for its width before any row
    // is on hand (kFieldWidthRole); 0: those of its field's declaration.
    int chars = 0;
    // The widest text the column shows, where its field's characters do not measure it (an
    // amount column's kWidestAmount): the column is as wide from the start (kWidestTextRole).
    QString widest = {};
};

// The characters a field shows, as kFieldWidthRole gives them: a text its size in wide
// capitals; a date, an amount or a whole number as many digits as its widest value takes
// ("31.12.2026", "999,999,999.99"), negative.
int fieldChars(const FieldDecl &field);

class CursorModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // How the model knows its row count.
    //   Exact: counted when the model is made and at every refresh.
    //   Deferred: for a query without a condition, the model starts from the count the
    //     table's first and last row ids give (exact unless rows were deleted) and reads the
    //     rows near the end backwards from the last row, so a list that opens on its last row
    //     and goes to its end counts nothing, however long the table. The count is made exact
    //     the first time something needs absolute positions (a row far from the end, a row
    //     search, rowOf, ensureExactCount); a difference to the estimate is then inserted or
    //     removed at the top of the rows, so the rows at the end keep their places on screen.
    //     A query with a condition is always counted.
    enum class Count { Exact, Deferred };

    // The rows `query` selects, in its order (its ORDER BY field, then storage order).
    CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns,
                QObject *parent = nullptr);
    CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns, Count count,
                QObject *parent = nullptr);
    // The rows of `query`, which the caller has just counted (a report's count with its
    // totals, from one aggregate): the model starts from that count instead of counting
    // again; a refresh counts.
    CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns, qint64 knownCount,
                QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Row identity (the cursor bookmark) and any field of a row; -1 / Null outside the rows.
    qint64 bookmark(int row) const;
    Value value(int row, const QString &field) const;
    // The row of a bookmark, -1 when it is not among the rows.
    int rowOf(qint64 bookmark) const;
    // The first row whose ordering field is at least `key` (the list's search); the last row
    // when every key is smaller, -1 for an empty list.
    int rowAtLeast(const Value &key) const;

    // The row `row` as the model holds it, as a LoadedRows of `part` (a query that finds the
    // row again, by its key): what a list shows of it when the user acts on it (a Delete). The
    // part is compared in its `fields`, or, when it names none, in every field of its table but
    // its `ignored` ones, with the values the model read for the view.
    LoadedRows shownRow(int row, LoadedPart part) const;

    // Whether rows once read stay as they were read until refresh(), although the table changed
    // since (another program's commit noticed by any read of this connection): a list whose
    // row the user acts on as shown, which is a picture of the file when it was listed (a
    // movement list, whose totals and running balances belong to that moment too). Off (the
    // default): rows read before a change are read again when next asked for.
    void setHoldsRows(bool hold) { holdsRows_ = hold; }

    // Reads the rows again (after a change) and tells the views.
    void refresh();

    // The longest text column `column` shows over all the rows, as it shows it, when the
    // column shows a text field (read once by one query until the rows are read again); empty
    // otherwise.
    QString longestText(int column) const;

    // Whether rowCount() is the counted number of rows (always true for Count::Exact).
    bool countIsExact() const { return exact_; }
    // Counts the rows now when the count is still an estimate. Not to be called while a view
    // paints: the rows may change.
    void ensureExactCount();

    const Query &query() const { return query_; }

private:
    struct Row
    {
        qint64 id = 0;
        std::vector<Value> vals;
    };
    using Block = std::vector<Row>;
    const Row *row(int r) const;
    Row currentRow() const;
    const Block &block(int b) const;
    void dropIfStale() const;
    // The query's cursor, its columns' fields, the count and the table's stamp.
    void openRows();
    void countRows();
    bool readNearEnd(Block &rows, qint64 first, int want) const;
    void syncFor(int r) const;
    void scheduleExactCount() const;

    std::shared_ptr<Database> db_;
    Query query_;
    QList<ListColumn> columns_;
    std::vector<int> columnField_;
    const TableInfo *table_;
    mutable std::map<int, QString> longest_;
    std::shared_ptr<Recordset> rs_;
    qint64 count_ = 0;
    Count countMode_ = Count::Exact;
    qint64 knownCount_ = -1; // the caller's count, taken by the first countRows
    bool exact_ = true;
    bool holdsRows_ = false;
    mutable bool exactPending_ = false;
    mutable std::map<int, Block> blocks_;
    mutable std::vector<int> lru_;
    mutable Database::Stamp stamp_;
    Database::Stamp countStamp_; // the table's stamp when the exact count was taken
};

} // namespace melvork
