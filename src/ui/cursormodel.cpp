#include "ui/cursormodel.h"

#include "ui/listgrid.h"

#include <algorithm>

namespace melvork {

namespace {
constexpr int kBlock = 128;
constexpr size_t kMaxBlocks = 64;
// Deferred counting: rows this close to the end are read backwards from the last row; a
// table whose estimate is this small is simply counted.
constexpr qint64 kNearEnd = 8 * kBlock;
} // namespace

CursorModel::CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns, QObject *parent)
    : CursorModel(std::move(db), query, std::move(columns), Count::Exact, parent)
{
}

CursorModel::CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns, Count count,
                         QObject *parent)
    : QAbstractTableModel(parent), db_(std::move(db)), query_(query), columns_(std::move(columns)), countMode_(count)
{
    openRows();
}

CursorModel::CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns,
                         qint64 knownCount, QObject *parent)
    : QAbstractTableModel(parent), db_(std::move(db)), query_(query), columns_(std::move(columns)),
      knownCount_(knownCount)
{
    openRows();
}

void CursorModel::openRows()
{
    table_ = &db_->table(query_.table());
    rs_ = db_->openQuery(query_);
    for (const ListColumn &c : columns_)
        columnField_.push_back(rs_->fieldIndex(c.field));
    countRows();
    stamp_ = db_->stamp(*table_);
}

void CursorModel::countRows()
{
    exact_ = true;
    countStamp_ = db_->stamp(*table_);
    if (knownCount_ >= 0) {
        count_ = knownCount_;
        knownCount_ = -1;
        return;
    }
    if (countMode_ == Count::Deferred && query_.condition().isEmpty()) {
        // The first and last row ids of the table, each found through its primary key.
        auto byId = db_->openTable(query_.table());
        byId->moveLast();
        if (!byId->hasCurrent()) {
            count_ = 0;
            return;
        }
        const qint64 last = byId->bookmark();
        byId->moveFirst();
        const qint64 estimate = last - byId->bookmark() + 1;
        if (estimate > kNearEnd) {
            count_ = estimate;
            exact_ = false;
            return;
        }
    }
    count_ = rs_->recordCount();
}

void CursorModel::ensureExactCount()
{
    exactPending_ = false;
    if (exact_)
        return;
    exact_ = true;
    countStamp_ = db_->stamp(*table_);
    const qint64 n = rs_->recordCount();
    if (n == count_)
        return;
    // The estimate was off (rows were deleted, or added meanwhile): the difference goes at the
    // top, so every row keeps its distance from the end.
    blocks_.clear();
    lru_.clear();
    if (n > count_) {
        beginInsertRows(QModelIndex(), 0, int(n - count_ - 1));
        count_ = n;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), 0, int(count_ - n - 1));
        count_ = n;
        endRemoveRows();
    }
}

// Counts once the event loop runs again: a view asking for rows must not see them change.
void CursorModel::scheduleExactCount() const
{
    if (exactPending_)
        return;
    exactPending_ = true;
    QMetaObject::invokeMethod(const_cast<CursorModel *>(this), &CursorModel::ensureExactCount, Qt::QueuedConnection);
}

void CursorModel::syncFor(int r) const
{
    if (!exact_ && count_ - r > kNearEnd)
        const_cast<CursorModel *>(this)->ensureExactCount();
}

CursorModel::Row CursorModel::currentRow() const
{
    Row r;
    r.id = rs_->bookmark();
    r.vals.resize(size_t(rs_->fieldCount()));
    for (int f = 0; f < rs_->fieldCount(); ++f)
        r.vals[size_t(f)] = rs_->value(f);
    return r;
}

// Reads rows [first, first + want) near the end backwards from the last row. When the count is
// an estimate and the table begins sooner than it says, the missing rows at the front stay
// empty (the count is then put right once no view is painting).
bool CursorModel::readNearEnd(Block &rows, qint64 first, int want) const
{
    const qint64 after = count_ - (first + want);
    if (after > kNearEnd)
        return false;
    rs_->readAhead(int(after) + want);
    rs_->moveLast();
    for (qint64 k = 0; k < after && !rs_->bof(); ++k)
        rs_->movePrevious();
    // No move past the block's first row: it would read rows nobody asked for.
    while (!rs_->bof()) {
        rows.push_back(currentRow());
        if (int(rows.size()) == want)
            break;
        rs_->movePrevious();
    }
    if (int(rows.size()) < want) {
        Row none;
        none.id = -1;
        rows.resize(size_t(want), none);
        scheduleExactCount();
    }
    std::reverse(rows.begin(), rows.end());
    return true;
}

int CursorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(count_);
}

int CursorModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

void CursorModel::dropIfStale() const
{
    const Database::Stamp s = db_->stamp(*table_);
    if (s == stamp_)
        return;
    stamp_ = s;
    if (holdsRows_)
        return;
    blocks_.clear();
    lru_.clear();
}

const CursorModel::Block &CursorModel::block(int b) const
{
    dropIfStale();
    if (auto it = blocks_.find(b); it != blocks_.end()) {
        lru_.erase(std::remove(lru_.begin(), lru_.end(), b), lru_.end());
        lru_.push_back(b);
        return it->second;
    }
    const qint64 first = qint64(b) * kBlock;
    const int want = int(std::min<qint64>(kBlock, count_ - first));
    Block rows;
    rows.reserve(size_t(std::max(want, 0)));
    // Takes the current row and the rows after it (or before it, `back`) until the block is
    // full; no move past the last one wanted. The move that lands on the first row has asked
    // the cursor for the whole block (readAhead).
    auto takeRun = [&](bool back) {
        while (!(back ? rs_->bof() : rs_->eof())) {
            rows.push_back(currentRow());
            if (int(rows.size()) == want)
                break;
            if (back)
                rs_->movePrevious();
            else
                rs_->moveNext();
        }
    };
    bool done = false;
    // From the block before or after, when it is at hand: a keyed step instead of a skip.
    if (auto prev = blocks_.find(b - 1); want > 0 && prev != blocks_.end() && int(prev->second.size()) == kBlock) {
        try {
            rs_->setBookmark(prev->second.back().id);
            rs_->readAhead(want);
            rs_->moveNext();
            takeRun(false);
            done = true;
        } catch (const DbError &) {
            rows.clear();
        }
    } else if (auto next = blocks_.find(b + 1); want > 0 && next != blocks_.end() && !next->second.empty()) {
        try {
            rs_->setBookmark(next->second.front().id);
            rs_->readAhead(want);
            rs_->movePrevious();
            takeRun(true);
            std::reverse(rows.begin(), rows.end());
            done = true;
        } catch (const DbError &) {
            rows.clear();
        }
    }
    // Near the end (a list opens on its last row), rows are read backwards from the last row
    // rather than by a skip over every row before them.
    // An exact count taken before the table last changed may be off, and rows read from the end
    // would then stand one place off: such a block is read from the front.
    const bool nearEnd = count_ - (first + want) <= kNearEnd && countStamp_ == db_->stamp(*table_);
    if (!done && want > 0 && (!exact_ || nearEnd)) {
        if (!readNearEnd(rows, first, want)) {
            // Far from the end while the count is an estimate: nothing is read until the
            // count is exact, which happens as soon as no view is painting.
            scheduleExactCount();
            static const Block none;
            return none;
        }
        done = true;
    }
    if (!done && want > 0) {
        rs_->readAhead(want);
        rs_->setAbsolutePosition(first);
        takeRun(false);
    }
    if (blocks_.size() >= kMaxBlocks && !lru_.empty()) {
        blocks_.erase(lru_.front());
        lru_.erase(lru_.begin());
    }
    lru_.push_back(b);
    return blocks_[b] = std::move(rows);
}

const CursorModel::Row *CursorModel::row(int r) const
{
    if (r < 0 || r >= count_)
        return nullptr;
    const Block &bl = block(r / kBlock);
    const size_t i = size_t(r % kBlock);
    return i < bl.size() ? &bl[i] : nullptr;
}

QVariant CursorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const ListColumn &c = columns_[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.align);
    if (role != Qt::DisplayRole)
        return QVariant();
    const Row *r = row(index.row());
    if (!r || r->vals.empty())
        return QVariant();
    const Value &v = r->vals[size_t(columnField_[size_t(index.column())])];
    return c.format ? c.format(v) : v.toString();
}

int fieldChars(const FieldDecl &field)
{
    switch (field.type) {
    case FieldType::Text:
        return field.size;
    case FieldType::Date:
        return -10;
    case FieldType::Double:
        return -14;
    case FieldType::Byte:
        return -3;
    case FieldType::Integer:
        return -6;
    case FieldType::Long:
        return -11;
    }
    return 0;
}

QVariant CursorModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < columns_.size())
        return columns_[section].header;
    if (role == kFieldWidthRole && o == Qt::Horizontal && section >= 0 && section < columns_.size()) {
        const ListColumn &c = columns_[section];
        if (c.chars != 0)
            return c.chars;
        const FieldDecl *f = table_->decl.field(c.field);
        return f ? fieldChars(*f) : 0;
    }
    if (role == kWidestTextRole && o == Qt::Horizontal && section >= 0 && section < columns_.size())
        return columns_[section].widest;
    return QAbstractTableModel::headerData(section, o, role);
}

qint64 CursorModel::bookmark(int r) const
{
    syncFor(r);
    const Row *x = row(r);
    return x && !x->vals.empty() ? x->id : -1;
}

Value CursorModel::value(int r, const QString &field) const
{
    syncFor(r);
    const Row *x = row(r);
    return x && !x->vals.empty() ? x->vals[size_t(rs_->fieldIndex(field))] : Value();
}

LoadedRows CursorModel::shownRow(int r, LoadedPart part) const
{
    if (part.fields.isEmpty()) {
        for (const FieldDecl &f : db_->table(part.query.table()).decl.fields)
            if (!part.ignored.contains(f.name, Qt::CaseInsensitive))
                part.fields << f.name;
    }
    std::vector<std::vector<Value>> rows;
    syncFor(r);
    if (const Row *x = row(r); x && !x->vals.empty()) {
        std::vector<Value> values;
        values.reserve(size_t(part.fields.size()));
        for (const QString &f : part.fields)
            values.push_back(x->vals[size_t(rs_->fieldIndex(f))]);
        rows.push_back(std::move(values));
    }
    return LoadedRows::shown(std::move(part), rows);
}

int CursorModel::rowAtLeast(const Value &key) const
{
    const_cast<CursorModel *>(this)->ensureExactCount();
    if (count_ == 0)
        return -1;
    const QString order = query_.order();
    if (order.isEmpty())
        return 0;
    Query before(query_.table());
    before.where(query_.condition() && (F(order).isNull() || (F(order) < key)));
    const qint64 n = db_->openQuery(before)->recordCount();
    return int(std::min<qint64>(n, count_ - 1));
}

int CursorModel::rowOf(qint64 id) const
{
    const_cast<CursorModel *>(this)->ensureExactCount();
    if (count_ == 0)
        return -1;
    int start = 0;
    if (!query_.order().isEmpty()) {
        try {
            rs_->setBookmark(id);
        } catch (const DbError &) {
            return -1;
        }
        const Value key = rs_->value(query_.order());
        if (!key.isNull())
            start = rowAtLeast(key);
    }
    for (int r = start; r < count_; ++r) {
        const Row *x = row(r);
        if (!x)
            break;
        if (x->id == id)
            return r;
        if (!query_.order().isEmpty() && r - start > 4 * kBlock)
            break;
    }
    return -1;
}

QString CursorModel::longestText(int column) const
{
    if (column < 0 || column >= columns_.size())
        return QString();
    if (auto it = longest_.find(column); it != longest_.end())
        return it->second;
    const ListColumn &c = columns_[column];
    const FieldDecl *f = table_->decl.field(c.field);
    QString text;
    if (f && f->type == FieldType::Text) {
        const Value v(rs_->longestText(c.field));
        text = c.format ? c.format(v) : v.toString();
    }
    longest_[column] = text;
    return text;
}

void CursorModel::refresh()
{
    beginResetModel();
    longest_.clear();
    blocks_.clear();
    lru_.clear();
    rs_->requery();
    countRows();
    stamp_ = db_->stamp(*table_);
    endResetModel();
}

} // namespace melvork
