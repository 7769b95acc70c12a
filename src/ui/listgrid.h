#pragma once
// The grid of a list window (ListWindow, MovementListWindow, a report's list): whole rows
// selected one at a time, nothing edited in place, fixed row heights, no Tab keys inside, the
// grey background. GridRows answers for its rows: the current row and column, moving
// between rows, the model's replacement, the keys every list grid shares, the focus back from
// a dialog.
#include "data/value.h"

#include <QList>
#include <QString>

class QKeyEvent;
class QTableView;
class QWidget;

namespace melvork {

class CursorModel;

// A new list grid of `parent`, named `name`.
QTableView *newListGrid(QWidget *parent, const QString &name);

// Typed text in a grid: a printable character without Ctrl or Alt. The lists swallow it, as a
// type-ahead over a long table would read every row.
bool isTypedText(const QKeyEvent *event);

// The rows of a list window's grid; the window makes the grid and its models.
class GridRows
{
public:
    QTableView *grid() const { return grid_; }
    CursorModel *model() const { return model_; } // nullptr without a database

    int rowCount() const;
    int currentRow() const; // the first while none is current; -1 without rows
    int currentColumn() const; // 0 while none is current
    // Puts the list on a row (clamped), the current column kept. Any row but the last first
    // makes a deferred row count exact, so the row has its place.
    void selectRow(int row);
    void setCurrentColumn(int column);
    // A field of the current row; Null without rows.
    Value currentValue(const QString &field) const;

protected:
    // Shows `model_` in the grid in place of `old`, which is deleted with the grid's selection
    // model, and sets the column widths (in twips).
    void replaceModel(CursorModel *old, const QList<int> &columnTwips);
    // Home and End go to the first and the last row, F1 opens the key help of `window`; true
    // when `key` is one of them.
    bool rowKey(int key, QWidget *window);
    // A dialog the list opened (a card, a row dialog): `window` is disabled until it closes,
    // then the grid gets the focus on column 0. Nothing without a dialog.
    void holdForDialog(QWidget *window, QWidget *dialog);

    QTableView *grid_ = nullptr;
    CursorModel *model_ = nullptr;
};

} // namespace melvork
