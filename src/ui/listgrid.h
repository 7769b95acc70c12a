#pragma once
// The grid of a list window (ListWindow, MovementListWindow, a report's list): whole rows
// selected one at a time, nothing edited in place, fixed row heights, no Tab keys inside, the
// grey background. GridRows answers for its rows: the current row and column, moving
// between rows, the model's replacement, the keys every list grid shares, the focus back from
// a dialog.
#include "data/value.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

class QAbstractItemModel;
class QLineEdit;
class QBoxLayout;
class QHeaderView;
class QKeyEvent;
class QLabel;
class QTableView;

namespace melvork {

class CursorModel;

// A new list grid of `parent`, named `name`.
QTableView *newListGrid(QWidget *parent, const QString &name);
// Rows as high as a list grid's: one line of the grid's font and a little room, fixed.
void setListRows(QTableView *grid);
// Keeps `rows` whole rows of the grid in view, with its headings and its frame: the grid asks
// for that height, so that its window grows for it (within the screen) rather than the grid
// giving its rows to what stands above or below it. Asked once the grid has its columns, whose
// headings give their height.
void keepRowsInView(QTableView *grid, int rows);

// Keeps the current row of `grid` whole in its view once the grid is shown, its rows read again
// (another model, the model reset) or its height changed (a panel below it giving its room back,
// a window fitted to its screen), until the user scrolls away from it (the scroll bar, the
// wheel); a new current row follows again. setListRows and fitColumns install it, once a grid.
void keepCurrentRowInView(QTableView *grid);

// Makes the columns of `grid` at least as wide as their headings (the grid's header, or the
// labels of its ColumnHeadings) and the widest cell of the rows on hand, never narrower than
// the widths the window gave them, and lets the grid ask for the room of all its columns, so
// that its window grows to show them (within the screen; beyond it the grid scrolls
// sideways). From then on the columns are fitted again whenever the rows change a width: rows
// come or go, or a changed cell's text is wider than its column was fitted to; call it again
// after giving the grid another model.
void fitColumns(QTableView *grid);
// Runs now the column fits that wait for the event loop in the grids of `window` (a fit is
// posted when a grid shows or its rows change), so that a window about to map has the width
// its grids ask for (windows::keepWindowsOnScreen does this as a window maps).
void fitPendingColumns(QWidget *window);
// The width a section of a header needs for its heading.
int headerSectionWidth(const QHeaderView *header, int section);

// The field a grid column shows, which sets its width before any row is on hand, so that a
// window is as wide when it first shows as when its rows come: `chars` characters, digits
// alone (amounts, dates, numbers; as many of the font's widest digit) or text (as many of its
// widest letter). A model gives it as the header data of kFieldWidthRole (the characters,
// negative for digits alone; CursorModel does from the declarations of its fields); one set on
// the grid wins.
inline constexpr int kFieldWidthRole = Qt::UserRole + 0x4657;
void setColumnField(QTableView *grid, int column, int chars, bool digits);
// The widest text a column shows, where the characters of its field do not measure it (an
// amount of up to twelve digits with its sign and separators, kWidestAmount): the column is at
// least as wide before any row is on hand, so that the window keeps its width when such a
// value is listed. A model gives it as the header data of this role (CursorModel and
// ColumnsModel from ListColumn::widest); a line grid without such a model is given it by
// setColumnWidest (a price or a cheque's amount: kWidestAmount), which wins.
inline constexpr int kWidestTextRole = Qt::UserRole + 0x4658;
void setColumnWidest(QTableView *grid, int column, const QString &widest);
// The box laid over a grid's cell to edit it (EditorGrid's): a column's widest text is then as
// wide as that box needs to show it from its first to its last character (boxWidthFor).
void setCellEditor(QTableView *grid, QLineEdit *editor);
// The column that takes the room a grid has beyond its columns (a description), so that a grid
// its window made wider than its columns (boxes above it wider) shows no empty band beside them.
// It is never narrower than fitColumns makes it, and the grid asks no room for what it takes.
void setFillColumn(QTableView *grid, int column);
// A text column of this many characters or more (a name, a description, an address) gives way
// when the columns would not all fit the screen: it narrows, so that the figures stay in view,
// and the window shows the current row's whole text in a box of its own.
inline constexpr int kGivingWayChars = 20;
// The columns of `grid` that gave way: narrower than their field.
QList<int> givenWayColumns(const QTableView *grid);

// A row of widgets along a grid's columns, placed from the columns' geometry and placed
// again whenever a column changes width or the grid scrolls sideways or resizes: the base of
// the headings above a grid and of the totals under it.
class ColumnBand : public QWidget
{
    Q_OBJECT
public:
    ColumnBand(QTableView *grid, QWidget *parent);
    QTableView *grid() const { return grid_; }
    // The grid's columns changed width without a word from its header (fitColumns sets them
    // all at once): the widgets are placed again.
    void columnsChanged() { place(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // Places the widgets from the columns.
    virtual void place() = 0;
    // Where the columns `column` to `column + span - 1` stand in this widget (their shown
    // part, the hidden ones left out): left edge and width; nothing when none shows.
    std::optional<std::pair<int, int>> columnsAt(int column, int span) const;
    // The left edge of the grid's cells in this widget.
    int origin() const;

    QTableView *grid_;
};

// Column headings drawn as labels over a grid (the grid's own header hidden): each label
// stands over its column, its place and width taken from the grid's columns, and follows them
// when a column changes width or the grid scrolls sideways. Put it right above the grid.
class ColumnHeadings : public ColumnBand
{
    Q_OBJECT
public:
    ColumnHeadings(QTableView *grid, QWidget *parent);

    // A label over `column` (and the `span` - 1 columns after it); returns it for its look.
    // Headings of a lower `row` stand above those of a higher one (row 0: the column titles,
    // row -1: a heading over a group of columns above them).
    QLabel *add(const QString &text, int column, int span = 1, int row = 0);
    // Places an existing label as a heading.
    QLabel *add(QLabel *label, int column, int span = 1, int row = 0);

    QList<QLabel *> labels() const;
    int columnOf(const QLabel *label) const;
    int spanOf(const QLabel *label) const;
    // The heading row of a grid, or nullptr.
    static ColumnHeadings *of(const QTableView *grid);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void place() override;

private:
    struct Heading
    {
        QPointer<QLabel> label;
        int column;
        int span;
        int row;
    };
    QList<int> rows() const;
    // Follows the rows of the grid's model: a heading takes the alignment of its column's
    // cells when they come, whether or not the columns change width.
    void watchModel();
    QList<Heading> headings_;
    QPointer<QAbstractItemModel> model_;
    bool placePending_ = false;
};

// Widgets standing under a grid's columns (the totals of a list): each as wide as its column
// (or the columns it spans) and right under it, following the columns when they change width
// or the grid scrolls sideways. The caption of a row stands right before the row's first
// widget, its text right-aligned; the captions of rows whose first widgets start at one edge
// are one width, the widest's, so that their left edges line up too (a caption on a colour
// shows it). A label under a column stands clear of the widget before it; a widget over
// several rows (letters down a cell) stands at its column's left edge, the widgets of those
// rows in that column after it. The columns widen to show a box's whole text (and whole
// field, when it has a typing limit) and a caption placed under them whole. Put it right
// below the grid.
class ColumnFooter : public ColumnBand
{
    Q_OBJECT
public:
    ColumnFooter(QTableView *grid, QWidget *parent);

    // `w` under `column` (and the `span` - 1 columns after it) in `row` (0 the first) and the
    // `rows` - 1 rows after it.
    QWidget *add(QWidget *w, int column, int span = 1, int row = 0, int rows = 1);
    // The caption of `row`.
    QLabel *addCaption(QLabel *caption, int row = 0);

    // The room the widgets standing alone under one column need there: column, width.
    QList<std::pair<int, int>> columnNeeds() const;
    // The boxes under several columns: first column, span, box.
    QList<std::tuple<int, int, const QWidget *>> spannedWidgets() const;
    // For each row with a caption: the column of the row's first widget and the room the
    // caption needs before it.
    QList<std::pair<int, int>> captionRoom() const;
    // The footer of a grid, or nullptr.
    static ColumnFooter *of(const QTableView *grid);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void place() override;

private:
    struct Cell
    {
        QPointer<QWidget> widget;
        int column;
        int span;
        int row;
        int rows;
    };
    int rowHeight() const;
    // The widgets over several rows that stand at the left of `c`'s column in its rows.
    QList<const Cell *> stripsBeside(const Cell &c) const;
    QList<Cell> cells_;
    QList<std::pair<QPointer<QLabel>, int>> captions_;
};

// How a heading of that text stands over its column: a text with a blank at its end and none
// at its start right-aligned (a number column), any other left-aligned. Once the grid has
// rows, a heading over one column takes the alignment of the column's cells.
Qt::Alignment headingAlignment(const QString &text);

// Headings over the columns 0, 1, 2 ... of `grid`, one text a column (an empty text leaves its
// column without a label), for the window to put right above the grid, each aligned by
// headingAlignment(). `make` makes each label (a plain label when empty).
using HeadingMaker = std::function<QLabel *(QWidget *parent, const QString &text)>;
ColumnHeadings *columnHeadings(QTableView *grid, QWidget *parent, const QStringList &texts,
                               const HeadingMaker &make = {});
// The same, inserted into `layout` at `index`.
ColumnHeadings *addColumnHeadings(QBoxLayout *layout, int index, QTableView *grid, const QStringList &texts,
                                  const HeadingMaker &make = {});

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
