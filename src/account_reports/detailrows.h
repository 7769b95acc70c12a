#pragma once
// The grid rows of the detailed movement report, read and formatted as the grid shows them:
// row 0 empty, the report's rows, then the spacer and the three totals rows (from the report's
// aggregate).
//
// A run counts its rows a block of movements at a time (their numbers and types and their
// invoices' line numbers only), the first blocks at once and the rest while the program waits
// for the user. The rows join the grid as the grid reaches them (fetchMore: a few blocks each
// time the grid's last row comes into view, every row at End), so the grid's own bookkeeping,
// which grows with its rows, holds only the rows the user has reached; the totals rows follow
// the last. For each block the model keeps where it begins and how many rows it makes; the
// cells of a block are read again when it is shown, and only the last few blocks shown are
// kept. Everything is read from the run's own snapshot of the file (Database::readSnapshot),
// so the rows stay those of the run whatever is written meanwhile.
#include "account_reports/accountreports.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace melvork {

class DetailRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Before a run: the empty row 0 alone.
    explicit DetailRowsModel(QObject *parent = nullptr);
    // The rows of `report`, read from `company`; the first blocks are counted at once.
    DetailRowsModel(std::shared_ptr<Database> company, const DetailReport &report, QObject *parent = nullptr);
    ~DetailRowsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Row 0, the blank line before the report's rows, is neither selected nor current.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The next blocks join the grid, the totals rows after the last.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The nine texts of row r.
    QStringList rowTexts(int r) const;
    // Whether a row of these texts is the heading or a line of an invoice's details (no date,
    // a stock code), whose columns 3 to 6 hold figures.
    static bool isInvoiceDetail(const QStringList &cells);
    // Whether every row is counted (not all of them need be in the grid).
    bool complete() const { return complete_; }
    // Counts the rest at once and puts every row into the grid.
    void completeNow();

    // Movements a block holds, and blocks kept with their cells.
    static constexpr int kBlockMovements = 64;
    static constexpr size_t kBlocksKept = 6;

private:
    struct Block
    {
        qint64 first = 0; // the row id of its first movement
        int movements = 0;
        int firstRow = 0; // its first row in the grid
        int rows = 0;
    };
    // Counts the rows of up to `blocks` more blocks.
    void count(int blocks);
    void countLater();
    // Puts up to `blocks` more counted blocks into the grid (counting them first when they are
    // not yet), the totals rows once the last is in.
    void show(size_t blocks);
    const std::vector<DetailRow> &cells(size_t block) const;
    int reportRows() const;

    std::shared_ptr<Database> company_;
    DetailReport report_;
    std::unique_ptr<DetailReader> counter_;
    mutable std::unique_ptr<DetailReader> reader_;
    std::vector<Block> blocks_; // every block counted
    size_t inGrid_ = 0;         // the first of them, in the grid
    bool complete_ = true;
    bool allInGrid_ = true; // every row and the totals rows
    mutable std::map<size_t, std::vector<DetailRow>> shown_;
    mutable std::deque<size_t> recent_;
    std::vector<QStringList> totals_;
    QTimer later_;
};

} // namespace melvork
