/*
 * A table whose cells are edited in one shared line edit laid over the current cell, never by the
 * table's own editors. openEditor moves the current cell, places the line edit there and gives it
 * the focus; closeEditor hands the focus back to the grid. While the editor has the focus its keys
 * pass through eventFilter to the editor callbacks; otherwise keyPressEvent offers them to the
 * grid's callback. What was typed is not written back here: that takes a call of setCellText.
 */
#include "ui/editorgrid.h"

#include "core/genel.h"
#include "ui/listgrid.h"
#include "ui/look.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace melvork {

EditorGrid::EditorGrid(int columns, QWidget *parent) : QTableWidget(0, columns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The editor stands beside the grid in its window, so that the grid can be disabled while
    // the editor is in use.
    editor_ = new QLineEdit(parent ? parent : this);
    editor_->setObjectName(QStringLiteral("Text2"));
    markOverlay(editor_);
    setCellEditor(this, editor_);
    editor_->hide();
    editor_->installEventFilter(this);
    fitColumns(this);
}

// Gives each cell a fresh empty item that carries its column's alignment, so column alignments set
// beforehand hold for the new rows.
void EditorGrid::setRowCountEmpty(int rows)
{
    clearContents();
    setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            auto *it = new QTableWidgetItem(QString());
            it->setTextAlignment(alignment(c));
            setItem(r, c, it);
        }
}

Qt::Alignment EditorGrid::alignment(int col) const
{
    return col < alignments_.size() ? alignments_[col] : Qt::AlignLeft | Qt::AlignVCenter;
}

void EditorGrid::setColumnAlignment(int col, Qt::Alignment align)
{
    // The list grows only as far as needed: with it empty, column 2 first appends three defaults,
    // then replaces the third. Columns beyond its end get the same default from alignment().
    while (alignments_.size() <= col)
        alignments_.append(Qt::AlignLeft | Qt::AlignVCenter);
    alignments_[col] = align | Qt::AlignVCenter;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alignments_[col]);
}

QString EditorGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void EditorGrid::setCellText(int row, int col, const QString &text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(alignment(col));
        setItem(row, col, it);
    }
    // An unchanged text is not set again, which would have the table report a change.
    if (it->text() != text)
        it->setText(text);
}

void EditorGrid::setCurrent(int row, int col)
{
    if (row >= 0 && row < rowCount() && col >= 0 && col < columnCount())
        setCurrentCell(row, col);
}

int EditorGrid::rowTop(int row) const
{
    // The result is in the coordinates of the editor's parent, which mapTo requires to be an
    // ancestor of the viewport.
    QWidget *w = editor_->parentWidget();
    return viewport()->mapTo(w, QPoint(0, rowViewportPosition(row))).y();
}

void EditorGrid::openEditor(int row, int col, const QString &text, Qt::Alignment align, bool readOnly)
{
    setCurrent(row, col);
    // Scrolling comes before visualRect, which gives the cell's place in the viewport as it is
    // scrolled at that moment.
    scrollTo(model()->index(row, col));
    editor_->setAlignment(align | Qt::AlignVCenter);
    editor_->setReadOnly(readOnly);
    QRect r = visualRect(model()->index(row, col));
    if (editor_->parentWidget() != viewport())
        r.translate(viewport()->mapTo(editor_->parentWidget(), QPoint(0, 0)));
    editor_->setGeometry(r);
    editor_->setText(text);
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
    // The focus has already moved to the editor, so disabling the grid does not send it elsewhere.
    // An editor that is the grid's own child would be disabled with it, hence the test.
    if (editor_->parentWidget() != this)
        setEnabled(false);
    // Selects once the event loop runs again, and only if the editor still has the focus by then.
    QTimer::singleShot(0, editor_, [e = editor_] {
        if (e->hasFocus())
            e->selectAll();
    });
}

void EditorGrid::closeEditor()
{
    // A disabled widget cannot take the focus, so enabling comes first; the editor is hidden last,
    // since hiding it while focused would let Qt choose the next widget.
    setEnabled(true);
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

bool EditorGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const int key = vbKeyCode(k->key(), k->modifiers());
            // A key with Ctrl or Alt types nothing (Ctrl+A selects, Ctrl+C copies): no character
            // filter takes it for a letter.
            const bool typing = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (editorKeys_ && editorKeys_(key, typing ? k->text() : QString()))
                return true;
            // Tab stays in the editor: the walk moves only by Enter and Up.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Down)
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (editorKeyUp_)
                editorKeyUp_(vbKeyCode(k->key(), k->modifiers()));
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void EditorGrid::keyPressEvent(QKeyEvent *e)
{
    const int key = vbKeyCode(e->key(), e->modifiers());
    if (gridKeys_ && gridKeys_(key))
        return;
    // Only movement keys reach the table; any other is ignored and so goes on to the parent
    // widget, which also keeps letters from starting the table's keyboard search.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left ||
        e->key() == Qt::Key_Right || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown ||
        e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
        QTableWidget::keyPressEvent(e);
        return;
    }
    e->ignore();
}

void EditorGrid::mousePressEvent(QMouseEvent *e)
{
    // The table handles the press first, so the callback already finds the clicked cell current.
    QTableWidget::mousePressEvent(e);
    if (click_)
        click_();
}

} // namespace melvork
