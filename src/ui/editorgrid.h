#pragma once
// A line grid with a floating cell editor: a table of text cells (no title row) and one edit
// box that is laid over the current cell while a cell is typed. The grid and the editor each
// hand their keys, as classic key codes, to the window's handlers before their own handling;
// while the editor is open the grid is disabled, so its keys never run meanwhile.
#include <QLineEdit>
#include <QTableWidget>

#include <functional>
#include <utility>

namespace melvork {

class EditorGrid : public QTableWidget
{
    Q_OBJECT
public:
    EditorGrid(int columns, QWidget *parent = nullptr);

    // Rows, each cell an empty text.
    void setRowCountEmpty(int rows);
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    // The current cell without selecting a range.
    void setCurrent(int row, int col);
    // How the cells of a column align their text (left unless set), now and for every cell
    // made later: number columns stand right-aligned.
    void setColumnAlignment(int col, Qt::Alignment align);

    // The editor `Text2`: a child of the grid's parent (given at construction), laid over a
    // cell by openEditor.
    QLineEdit *editor() const { return editor_; }
    // Lays the editor over (row, col) with `text`, aligned and read-only as given, disables the
    // grid and gives the editor the focus.
    void openEditor(int row, int col, const QString &text, Qt::Alignment align, bool readOnly);
    // Hides the editor and enables the grid (the focus is the caller's).
    void closeEditor();
    bool editorOpen() const { return editor_->isVisible(); }
    // Where row `row` stands in the editor's parent (its top), for frames laid beside a line.
    int rowTop(int row) const;

    // Key handlers: return true when the key was handled (the widget's own handling is
    // skipped). Key codes are the classic ones (core/genel.h vbkey).
    void setGridKeys(std::function<bool(int key)> h) { gridKeys_ = std::move(h); }
    // The editor's handler also gets the typed text of the key (for its character filters);
    // a key with Ctrl or Alt types none.
    void setEditorKeys(std::function<bool(int key, const QString &typed)> h) { editorKeys_ = std::move(h); }
    // Called on the key release in the editor (live masks).
    void setEditorKeyUp(std::function<void(int key)> h) { editorKeyUp_ = std::move(h); }
    // Called on a mouse click on the grid.
    void setGridClick(std::function<void()> h) { click_ = std::move(h); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    Qt::Alignment alignment(int col) const;
    QLineEdit *editor_;
    QList<Qt::Alignment> alignments_;
    std::function<bool(int)> gridKeys_;
    std::function<bool(int, const QString &)> editorKeys_;
    std::function<void(int)> editorKeyUp_;
    std::function<void()> click_;
};

// The line a walk through a line grid began on, as it stood whole, and Esc's way back to it.
// Every grid that edits its lines in cells keeps its line here as Enter opens it, and again once
// the walk has made it whole; Esc in a cell puts it back, every cell together, so that no line
// is left half changed (another stock's code beside the old one's name, a quantity beside the
// old amount). `Line` is the window's row of cells (hidden ones included).
template <class Line>
class KeptLine
{
public:
    void keep(int row, const Line &line)
    {
        row_ = row;
        line_ = line;
    }
    // Esc in a cell of `row`, whose line `line` is: the editor hidden; a line the walk changed
    // made the kept one again, then `changed` runs (the totals recomputed, the grid shown anew);
    // the grid's cursor on (row, col), the grid with the focus. True when the line was put back.
    bool escape(EditorGrid &grid, int row, int col, Line &line, const std::function<void()> &changed) const
    {
        grid.closeEditor();
        const bool putBack = row == row_ && line != line_;
        if (putBack) {
            line = line_;
            if (changed)
                changed();
        }
        grid.setCurrent(row, col);
        grid.setFocus(Qt::OtherFocusReason);
        return putBack;
    }

private:
    int row_ = -1;
    Line line_{};
};

} // namespace melvork
