#include "ui/listgrid.h"

#include "core/genel.h"
#include "ui/cursormodel.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace melvork {

QTableView *newListGrid(QWidget *parent, const QString &name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    setGridBackground(grid, 0xC0C0C0);
    return grid;
}

bool isTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

int GridRows::rowCount() const
{
    return model_ ? model_->rowCount() : 0;
}

int GridRows::currentRow() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : (rowCount() > 0 ? 0 : -1);
}

int GridRows::currentColumn() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.column() : 0;
}

void GridRows::selectRow(int row)
{
    if (rowCount() == 0)
        return;
    if (row < model_->rowCount() - 1)
        model_->ensureExactCount();
    row = std::clamp(row, 0, model_->rowCount() - 1);
    const QModelIndex i = model_->index(row, std::clamp(currentColumn(), 0, model_->columnCount() - 1));
    grid_->setCurrentIndex(i);
    grid_->scrollTo(i);
}

void GridRows::setCurrentColumn(int column)
{
    if (rowCount() == 0)
        return;
    grid_->setCurrentIndex(model_->index(currentRow(), column));
}

Value GridRows::currentValue(const QString &field) const
{
    const int r = currentRow();
    return model_ && r >= 0 ? model_->value(r, field) : Value();
}

void GridRows::replaceModel(CursorModel *old, const QList<int> &columnTwips)
{
    QItemSelectionModel *oldSelection = grid_->selectionModel();
    grid_->setModel(model_);
    delete oldSelection;
    delete old;
    for (int c = 0; c < columnTwips.size(); ++c)
        grid_->setColumnWidth(c, twipsToPixels(columnTwips[c]));
}

void GridRows::holdForDialog(QWidget *window, QWidget *dialog)
{
    if (!dialog)
        return;
    windows::disableUntilClosed(window, dialog);
    QObject::connect(dialog, &QObject::destroyed, window, [this] {
        setCurrentColumn(0);
        grid_->setFocus();
    });
}

bool GridRows::rowKey(int key, QWidget *window)
{
    switch (key) {
    case vbkey::Home:
        if (rowCount() > 0)
            selectRow(0);
        return true;
    case vbkey::End:
        if (rowCount() > 0)
            selectRow(rowCount() - 1);
        return true;
    case vbkey::F1:
        openHelp(window);
        return true;
    default:
        return false;
    }
}

} // namespace melvork
