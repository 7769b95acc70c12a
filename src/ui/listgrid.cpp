#include "ui/listgrid.h"

#include "core/genel.h"
#include "ui/cursormodel.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <map>

namespace melvork {

namespace {

// The widest a window may grow to show its grid's columns.
constexpr int kScreenWidth = 1280;

const char *const kFitterName = "melvorkColumnFitter";
const char *const kHeadingsProperty = "melvorkColumnHeadings";

int headingTextWidth(const QLabel *l)
{
    int w = 0;
    for (const QString &line : l->text().split(u'\n'))
        w = std::max(w, l->fontMetrics().horizontalAdvance(line));
    const QMargins m = l->contentsMargins();
    // A few pixels apart from the next heading.
    return w + m.left() + m.right() + 2 * l->margin() + std::max(0, l->indent()) + 8;
}

} // namespace

int headerSectionWidth(const QHeaderView *header, int section)
{
    const QAbstractItemModel *m = header->model();
    if (!m)
        return 0;
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = section;
    opt.orientation = header->orientation();
    opt.text = m->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    const QVariant font = m->headerData(section, header->orientation(), Qt::FontRole);
    opt.fontMetrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : header->fontMetrics();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
}

namespace {

// Keeps a grid's columns fitted to their headings and rows (fitColumns).
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTableView *grid) : QObject(grid), grid_(grid)
    {
        setObjectName(QLatin1String(kFitterName));
        grid->installEventFilter(this);
    }

    void watchModel()
    {
        QAbstractItemModel *m = grid_->model();
        if (m == model_)
            return;
        if (model_)
            disconnect(model_, nullptr, this, nullptr);
        model_ = m;
        if (!m)
            return;
        const auto later = [this] { schedule(); };
        connect(m, &QAbstractItemModel::modelReset, this, later);
        connect(m, &QAbstractItemModel::rowsInserted, this, later);
        connect(m, &QAbstractItemModel::columnsInserted, this, later);
        connect(m, &QAbstractItemModel::dataChanged, this, later);
        connect(m, &QAbstractItemModel::layoutChanged, this, later);
        connect(m, &QAbstractItemModel::headerDataChanged, this, later);
    }

    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fit();
        });
    }

    void fit()
    {
        watchModel();
        QAbstractItemModel *m = grid_->model();
        if (!m)
            return;
        QHeaderView *header = grid_->horizontalHeader();
        const ColumnHeadings *heads = ColumnHeadings::of(grid_);
        const int margin = grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
        const int rows = m->rowCount();
        std::vector<int> measured;
        const auto addRange = [&](int from, int to) {
            for (int r = std::max(0, from); r < std::min(rows, to); ++r)
                measured.push_back(r);
        };
        if (rows <= 300) {
            addRange(0, rows);
        } else {
            // A long list: the rows on screen when it opens (its end) and around its current row.
            const int current = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : rows - 1;
            addRange(current - 100, current + 100);
            addRange(rows - 200, rows);
        }
        int total = 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid_->isColumnHidden(c))
                continue;
            int need = 0;
            if (!header->isHidden())
                need = headerSectionWidth(header, c);
            if (heads)
                for (const QLabel *l : heads->labels())
                    if (heads->columnOf(l) == c && heads->spanOf(l) == 1)
                        need = std::max(need, headingTextWidth(l));
            for (int r : measured) {
                const QModelIndex i = m->index(r, c);
                const QString t = i.data(Qt::DisplayRole).toString();
                if (t.isEmpty())
                    continue;
                const QVariant f = i.data(Qt::FontRole);
                const QFontMetrics fm = f.isValid() ? QFontMetrics(f.value<QFont>()) : grid_->fontMetrics();
                need = std::max(need, fm.horizontalAdvance(t) + 2 * margin + 2);
            }
            if (need > grid_->columnWidth(c))
                grid_->setColumnWidth(c, need);
            total += grid_->columnWidth(c);
        }
        // Beside the columns: the frame (and the row header), and room for the vertical scroll
        // bar whether it shows or not, so that it never pushes the columns out of sight.
        const QScrollBar *vbar = grid_->verticalScrollBar();
        const int shownBar = vbar->isVisibleTo(grid_) ? vbar->width() : 0;
        int beside = std::max(2 * grid_->frameWidth() +
                                  (grid_->verticalHeader()->isHidden() ? 0 : grid_->verticalHeader()->sizeHint().width()),
                              grid_->isVisible() ? grid_->width() - grid_->viewport()->width() - shownBar : 0);
        if (grid_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            beside += std::max({shownBar, vbar->sizeHint().width(),
                                grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_)});
        total += beside + 1;
        growFor(total);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == grid_ && event->type() == QEvent::Show)
            schedule();
        return false;
    }

private:
    // The grid asks for `width`, as far as the screen has room beside the rest of its window.
    void growFor(int width)
    {
        QWidget *top = grid_->window();
        int screen = kScreenWidth;
        if (const QScreen *s = top->screen())
            screen = std::min(screen, s->availableGeometry().width());
        const bool placed = top->isVisible() || grid_->testAttribute(Qt::WA_Resized);
        const int beside = placed ? std::max(0, top->width() - grid_->width()) : 40;
        width = std::min(width, screen - beside);
        QWidget *parent = grid_->parentWidget();
        const bool laidOut = isLaidOut(grid_);
        if (laidOut || !parent) {
            if (grid_->maximumWidth() < width)
                grid_->setMaximumWidth(width);
            if (width > grid_->minimumWidth())
                grid_->setMinimumWidth(width);
            // Never wider than the screen with the rest of its window.
            if (QLayout *l = top->layout()) {
                l->invalidate();
                const int excess = l->totalMinimumSize().width() - screen;
                if (excess > 0)
                    grid_->setMinimumWidth(std::max(0, grid_->minimumWidth() - excess));
            }
            return;
        }
        // A grid placed by hand: it widens in place, and its window with it.
        if (width > grid_->width()) {
            grid_->resize(width, grid_->height());
            const int right = grid_->mapTo(top, QPoint(grid_->width(), 0)).x();
            if (right + 8 > top->width())
                top->resize(std::min(screen, right + 8), top->height());
        }
    }

    QTableView *grid_;
    QPointer<QAbstractItemModel> model_;
    bool pending_ = false;
};

} // namespace

void fitColumns(QTableView *grid)
{
    // The fitter is the grid's only child of that name.
    auto *fitter = static_cast<ColumnFitter *>(grid->findChild<QObject *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
    if (!fitter)
        fitter = new ColumnFitter(grid);
    fitter->fit();
    // Again once the window has set the widths of its design.
    fitter->schedule();
}

// ---- Headings over the columns -------------------------------------------------------------

ColumnHeadings *addColumnHeadings(QBoxLayout *layout, int index, QTableView *grid, const QStringList &texts,
                                  const HeadingMaker &make)
{
    ColumnHeadings *heads = columnHeadings(grid, layout->parentWidget(), texts, make);
    layout->insertWidget(index, heads);
    return heads;
}

ColumnHeadings *columnHeadings(QTableView *grid, QWidget *parent, const QStringList &texts, const HeadingMaker &make)
{
    auto *heads = new ColumnHeadings(grid, parent);
    for (int c = 0; c < texts.size(); ++c) {
        const QString &t = texts[c];
        if (t.isEmpty())
            continue;
        QLabel *l = make ? make(heads, t) : new QLabel(t, heads);
        const bool right = t.endsWith(u' ') && !t.startsWith(u' ');
        l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        heads->add(l, c);
    }
    fitColumns(grid);
    return heads;
}

ColumnHeadings::ColumnHeadings(QTableView *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    grid->setProperty(kHeadingsProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    grid->horizontalHeader()->hide();
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ColumnHeadings::place);
    connect(header, &QHeaderView::sectionMoved, this, &ColumnHeadings::place);
    connect(header, &QHeaderView::geometriesChanged, this, &ColumnHeadings::place);
    connect(header, &QHeaderView::sectionCountChanged, this, &ColumnHeadings::place);
    // Queued: the grid moves its columns on the same signal, perhaps after this.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnHeadings::place, Qt::QueuedConnection);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

QLabel *ColumnHeadings::add(const QString &text, int column, int span, int row)
{
    return add(new QLabel(text, this), column, span, row);
}

QLabel *ColumnHeadings::add(QLabel *label, int column, int span, int row)
{
    label->setParent(this);
    label->show();
    headings_.append({label, column, std::max(1, span), row});
    updateGeometry();
    place();
    return label;
}

QList<QLabel *> ColumnHeadings::labels() const
{
    QList<QLabel *> out;
    for (const Heading &h : headings_)
        if (h.label)
            out.append(h.label);
    return out;
}

int ColumnHeadings::columnOf(const QLabel *label) const
{
    for (const Heading &h : headings_)
        if (h.label == label)
            return h.column;
    return -1;
}

int ColumnHeadings::spanOf(const QLabel *label) const
{
    for (const Heading &h : headings_)
        if (h.label == label)
            return h.span;
    return 0;
}

ColumnHeadings *ColumnHeadings::of(const QTableView *grid)
{
    return qobject_cast<ColumnHeadings *>(grid->property(kHeadingsProperty).value<QObject *>());
}

QList<int> ColumnHeadings::rows() const
{
    QList<int> out;
    for (const Heading &h : headings_)
        if (!out.contains(h.row))
            out.append(h.row);
    std::sort(out.begin(), out.end());
    return out;
}

QSize ColumnHeadings::sizeHint() const
{
    int h = fontMetrics().height() + 2;
    for (const Heading &x : headings_)
        if (x.label)
            h = std::max(h, x.label->sizeHint().height());
    return QSize(0, h * std::max(1, int(rows().size())));
}

QSize ColumnHeadings::minimumSizeHint() const
{
    return sizeHint();
}

bool ColumnHeadings::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        if (watched == grid_ || watched == grid_->viewport())
            place();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ColumnHeadings::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ColumnHeadings::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    place();
}

void ColumnHeadings::place()
{
    QWidget *top = window();
    const int origin = grid_->viewport()->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x();
    const int columns = grid_->model() ? grid_->model()->columnCount() : 0;
    const QList<int> rowList = rows();
    const int rowHeight = height() / std::max(1, int(rowList.size()));
    if (columns == 0) {
        // No rows yet: the headings stand side by side, each as wide as its text.
        std::map<int, int> next;
        for (const Heading &h : headings_) {
            if (!h.label)
                continue;
            int &x = next[h.row];
            h.label->setGeometry(origin + x, rowList.indexOf(h.row) * rowHeight, h.label->sizeHint().width(), rowHeight);
            h.label->show();
            x += h.label->sizeHint().width() + 4;
        }
        return;
    }
    for (const Heading &h : headings_) {
        if (!h.label)
            continue;
        int x = 0, width = 0;
        bool shown = false;
        for (int c = h.column; c < h.column + h.span && c < columns; ++c) {
            if (grid_->isColumnHidden(c))
                continue;
            if (!shown)
                x = grid_->columnViewportPosition(c);
            shown = true;
            width += grid_->columnWidth(c);
        }
        h.label->setVisible(shown);
        if (!shown)
            continue;
        h.label->setGeometry(origin + x, rowList.indexOf(h.row) * rowHeight, width, rowHeight);
    }
}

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
    fitColumns(grid);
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
    fitColumns(grid_);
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
