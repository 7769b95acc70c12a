#include "ui/cursormodel.h"

#include <algorithm>

namespace melvork {

namespace {
constexpr int kBlock = 128;
constexpr size_t kMaxBlocks = 64;
} // namespace

CursorModel::CursorModel(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), db_(std::move(db)), query_(query), columns_(std::move(columns))
{
    table_ = &db_->table(query_.table());
    rs_ = db_->openQuery(query_);
    for (const ListColumn &c : columns_)
        columnField_.push_back(rs_->fieldIndex(c.field));
    count_ = rs_->recordCount();
    stamp_ = db_->stamp(*table_);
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
    auto take = [&] {
        Row r;
        r.id = rs_->bookmark();
        r.vals.resize(size_t(rs_->fieldCount()));
        for (int f = 0; f < rs_->fieldCount(); ++f)
            r.vals[size_t(f)] = rs_->value(f);
        rows.push_back(std::move(r));
    };
    bool done = false;
    // From the block before or after, when it is at hand: a keyed step instead of a skip.
    if (auto prev = blocks_.find(b - 1); want > 0 && prev != blocks_.end() && int(prev->second.size()) == kBlock) {
        try {
            rs_->setBookmark(prev->second.back().id);
            for (rs_->moveNext(); !rs_->eof() && int(rows.size()) < want; rs_->moveNext())
                take();
            done = true;
        } catch (const DbError &) {
            rows.clear();
        }
    } else if (auto next = blocks_.find(b + 1); want > 0 && next != blocks_.end() && !next->second.empty()) {
        try {
            rs_->setBookmark(next->second.front().id);
            for (rs_->movePrevious(); !rs_->bof() && int(rows.size()) < want; rs_->movePrevious())
                take();
            std::reverse(rows.begin(), rows.end());
            done = true;
        } catch (const DbError &) {
            rows.clear();
        }
    }
    if (!done && want > 0) {
        rs_->setAbsolutePosition(first);
        for (; !rs_->eof() && int(rows.size()) < want; rs_->moveNext())
            take();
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
    if (!r)
        return QVariant();
    const Value &v = r->vals[size_t(columnField_[size_t(index.column())])];
    return c.format ? c.format(v) : v.toString();
}

QVariant CursorModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < columns_.size())
        return columns_[section].header;
    return QAbstractTableModel::headerData(section, o, role);
}

qint64 CursorModel::bookmark(int r) const
{
    const Row *x = row(r);
    return x ? x->id : -1;
}

Value CursorModel::value(int r, const QString &field) const
{
    const Row *x = row(r);
    return x ? x->vals[size_t(rs_->fieldIndex(field))] : Value();
}

int CursorModel::rowAtLeast(const Value &key) const
{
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

void CursorModel::refresh()
{
    beginResetModel();
    blocks_.clear();
    lru_.clear();
    rs_->requery();
    count_ = rs_->recordCount();
    stamp_ = db_->stamp(*table_);
    endResetModel();
}

} // namespace melvork
