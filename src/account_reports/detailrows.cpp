/*
 * Feeds the detailed report's grid from two readers over one database: one walks the whole result
 * just to learn how many rows each block makes, the other reads a block's cells again when the
 * grid asks for them. Counted blocks are appended to a list, and the grid has been told only of
 * the first inGrid_ of them, so row numbers follow from the last block of that prefix. Counting is
 * driven by a zero-interval timer and by the grid's own fetching. The totals rows join once
 * counting has ended and the prefix covers the list.
 */
#include "account_reports/detailrows.h"

#include "platform/memory.h"

#include <QElapsedTimer>

#include <algorithm>

namespace melvork {

namespace {

// The blocks in the grid when it first shows, and those that join it each time its last row
// comes into view; the rest is counted in steps of this long while the program waits for the
// user.
constexpr int kBlocksAtOnce = 4;
constexpr qint64 kStepMs = 20;

const char *const kDetailHeadings[] = {"Tarih", "Evrak No", "Vade", "Açıklama", "Cari Kod", "Cari Adı",
                                       "Borç", "Alacak", "Fatura Açıklama"};

} // namespace

DetailRowsModel::DetailRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

DetailRowsModel::DetailRowsModel(std::shared_ptr<Database> company, const DetailReport &report, QObject *parent)
    : QAbstractTableModel(parent), company_(std::move(company)), report_(report)
{
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, [this] {
        QElapsedTimer t;
        t.start();
        // The clock is looked at between blocks, so a step can outlast the limit by the block in
        // progress.
        while (!complete_ && t.elapsed() < kStepMs)
            count(1);
        countLater();
    });
    // A failed or empty report has nothing to count: complete_ and allInGrid_ are both true, so no
    // timer starts and nothing is fetched.
    complete_ = !report_.ok || report_.movements == 0;
    if (complete_) {
        totals_ = report_.totalsRows();
        return;
    }
    // Cleared before show(), which adds the totals rows only while this is false.
    allInGrid_ = false;
    try {
        counter_ = std::make_unique<DetailReader>(*company_, report_.criteria, false);
        counter_->start();
        reader_ = std::make_unique<DetailReader>(*company_, report_.criteria);
    } catch (const DbError &) {
        // Without a counter the first count() ends at once, so the model still completes, with no
        // report rows.
        counter_.reset();
    }
    show(kBlocksAtOnce);
    countLater();
}

DetailRowsModel::~DetailRowsModel()
{
    // The rows' bookkeeping of a large report (the grid keeps some for every row) goes back to
    // the system, not only to the heap.
    counter_.reset();
    reader_.reset();
    shown_.clear();
    blocks_ = {};
    giveFreeMemoryBack();
}

void DetailRowsModel::countLater()
{
    if (!complete_)
        later_.start();
}

void DetailRowsModel::completeNow()
{
    later_.stop();
    // Counting inserts no report rows by itself, so those still missing join the grid in the one
    // insertion below.
    while (!complete_)
        count(64);
    show(blocks_.size() - inGrid_);
}

bool DetailRowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !allInGrid_;
}

void DetailRowsModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        show(kBlocksAtOnce);
}

int DetailRowsModel::reportRows() const
{
    // The last grid row that a report row takes, 0 before any block is in. With blocks of 70 and
    // 64 rows the second starts at row 71, which gives 71 + 64 - 1 = 134.
    return inGrid_ == 0 ? 0 : blocks_[inGrid_ - 1].firstRow + blocks_[inGrid_ - 1].rows - 1;
}

void DetailRowsModel::count(int blocks)
{
    bool end = !counter_;
    int next = blocks_.empty() ? 1 : blocks_.back().firstRow + blocks_.back().rows;
    try {
        for (int b = 0; b < blocks && !end; ++b) {
            Block block;
            block.firstRow = next;
            for (; block.movements < kBlockMovements; ++block.movements) {
                // Each call moves on by one movement and returns the rows it makes; 0 means that
                // the movements are over.
                const int rows = counter_->next(nullptr);
                if (rows == 0) {
                    end = true;
                    break;
                }
                if (block.movements == 0)
                    block.first = counter_->rowid();
                block.rows += rows;
            }
            // A block left empty, as when the movements end exactly on a block's edge, is dropped,
            // so each kept block has a first movement to start reading from.
            if (block.movements > 0) {
                next += block.rows;
                blocks_.push_back(block);
            }
        }
    } catch (const DbError &) {
        // The snapshot could not be read further: the rows counted so far stand.
        end = true;
    }
    if (end) {
        counter_.reset();
        complete_ = true;
        show(0); // the totals rows, when every row is in the grid already
    }
}

void DetailRowsModel::show(size_t blocks)
{
    const size_t want = inGrid_ + blocks;
    // When counting ends in here, count() calls show(0) itself. complete_ is set by then, so that
    // call does not count again, and allInGrid_ keeps the totals rows from being added twice.
    if (blocks_.size() < want && !complete_)
        count(int(want - blocks_.size()));
    const size_t to = std::min(want, blocks_.size());
    if (to > inGrid_) {
        // The range is worked out before inGrid_ moves, because reportRows() depends on it; Qt
        // expects the row count to change between the begin and end calls.
        beginInsertRows(QModelIndex(), 1 + reportRows(), blocks_[to - 1].firstRow + blocks_[to - 1].rows - 1);
        inGrid_ = to;
        endInsertRows();
    }
    if (complete_ && inGrid_ == blocks_.size() && !allInGrid_) {
        allInGrid_ = true;
        const std::vector<QStringList> totals = report_.totalsRows();
        if (!totals.empty()) {
            beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(totals.size()) - 1);
            totals_ = totals;
            endInsertRows();
        }
    }
}

// recent_ holds the keys of shown_, each once, the least recently used in front, and the front one
// goes when the cache is full. The returned reference lasts only until its block is dropped, so
// callers copy what they need before asking for other blocks.
const std::vector<DetailRow> &DetailRowsModel::cells(size_t block) const
{
    if (auto it = shown_.find(block); it != shown_.end()) {
        recent_.erase(std::find(recent_.begin(), recent_.end(), block));
        recent_.push_back(block);
        return it->second;
    }
    const Block &b = blocks_[block];
    std::vector<DetailRow> rows;
    rows.reserve(size_t(b.rows));
    try {
        reader_->start(b.first);
        for (int m = 0; m < b.movements && reader_->next(&rows) > 0; ++m) {
        }
    } catch (const DbError &) {
    }
    // Read from a snapshot a block makes the rows it was counted with; without one (a file on a
    // network file system) the file may have changed since, and the block keeps its place.
    rows.resize(size_t(b.rows));
    if (shown_.size() >= kBlocksKept) {
        shown_.erase(recent_.front());
        recent_.pop_front();
    }
    recent_.push_back(block);
    return shown_[block] = std::move(rows);
}

QStringList DetailRowsModel::rowTexts(int r) const
{
    const int rows = reportRows();
    if (r <= 0 || r >= rowCount())
        return QStringList(9);
    if (r > rows) {
        const QStringList &t = totals_[size_t(r - rows - 1)];
        return t.size() == 9 ? t : QStringList(9);
    }
    // The block before the first one that starts after r holds r. With starts 1 and 71, row 71
    // finds index 2, hence block 1 at offset 0. The checks above keep r from 1 to reportRows(), so
    // such a block exists.
    const auto at = std::upper_bound(blocks_.begin(), blocks_.begin() + std::ptrdiff_t(inGrid_), r,
                                     [](int row, const Block &b) { return row < b.firstRow; });
    const size_t block = size_t(at - blocks_.begin()) - 1;
    const DetailRow &row = cells(block)[size_t(r - blocks_[block].firstRow)];
    return row.cells.size() == 9 ? row.cells : QStringList(9);
}

bool DetailRowsModel::isInvoiceDetail(const QStringList &cells)
{
    return cells.value(0).trimmed().isEmpty() && !cells.value(1).isEmpty();
}

int DetailRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + reportRows() + int(totals_.size());
}

int DetailRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 9;
}

QVariant DetailRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // The row's texts are fetched only for columns 3 to 5, where the alignment depends on
        // them, since fetching may read a block from the database.
        const bool figure = c == 6 || c == 7 || (c >= 3 && c <= 5 && isInvoiceDetail(rowTexts(index.row())));
        return QVariant::fromValue(figure ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    return rowTexts(index.row()).value(index.column());
}

Qt::ItemFlags DetailRowsModel::flags(const QModelIndex &index) const
{
    return index.row() == 0 ? Qt::NoItemFlags : QAbstractTableModel::flags(index);
}

QVariant DetailRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < 9)
        return QString::fromUtf8(kDetailHeadings[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

} // namespace melvork
