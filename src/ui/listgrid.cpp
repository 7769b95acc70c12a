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
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace melvork {

namespace {

const char *const kFitterName = "melvorkColumnFitter";
// Between a caption and its box, and a label under a column and the widget before it.
constexpr int kFooterGap = 6;
// The most rows a list reads through for its short columns' longest texts.
constexpr int kLongestTextRows = 200000;
const char *const kFieldsProperty = "melvorkColumnFields";
const char *const kColumnWidestProperty = "melvorkColumnWidest";
const char *const kCellEditorProperty = "melvorkCellEditor";
const char *const kFillColumnProperty = "melvorkFillColumn";
const char *const kGivenWayProperty = "melvorkGivenWay";
const char *const kHeadingsProperty = "melvorkColumnHeadings";
const char *const kFooterProperty = "melvorkColumnFooter";

int headingTextWidth(const QLabel *l)
{
    int w = 0;
    for (const QString &line : l->text().split(u'\n'))
        w = std::max(w, l->fontMetrics().horizontalAdvance(line));
    const QMargins m = l->contentsMargins();
    // A few pixels apart from the next heading.
    return w + m.left() + m.right() + 2 * l->margin() + std::max(0, l->indent()) + 8;
}

// The width a widget under a column needs: a box its whole text, and its whole field when it
// has a typing limit (a name shown under the list), a caption its text.
int footerWidth(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    auto *box = qobject_cast<const QLineEdit *>(w);
    if (!box)
        return 0;
    const int field = box->maxLength() <= kWidestField ? boxWidthForField(box, box->maxLength(), false) : 0;
    return std::max({boxWidthForText(box), field, box->minimumWidth()});
}

// What changed in a model's cells: its first and last cell and the roles (none: every role).
using CellsChanged = std::function<void(const QModelIndex &, const QModelIndex &, const QList<int> &)>;

// Runs `act` on `owner` whenever the rows, columns or headings of `m` change, `followed` being
// the model it follows so far (a grid given another model is followed anew, once); a change
// of cells runs `cells` instead, when given.
void followRows(QObject *owner, QPointer<QAbstractItemModel> &followed, QAbstractItemModel *m,
                const std::function<void()> &act, Qt::ConnectionType type, const CellsChanged &cells = {})
{
    if (m == followed)
        return;
    if (followed)
        QObject::disconnect(followed, nullptr, owner, nullptr);
    followed = m;
    if (!m)
        return;
    QObject::connect(m, &QAbstractItemModel::modelReset, owner, act, type);
    QObject::connect(m, &QAbstractItemModel::rowsInserted, owner, act, type);
    QObject::connect(m, &QAbstractItemModel::columnsInserted, owner, act, type);
    if (cells)
        QObject::connect(m, &QAbstractItemModel::dataChanged, owner, cells, type);
    else
        QObject::connect(m, &QAbstractItemModel::dataChanged, owner, act, type);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, owner, act, type);
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, owner, act, type);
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
        // The viewport narrows or widens without the grid resizing as the vertical scroll bar
        // comes or goes: the fill column follows it.
        grid->viewport()->installEventFilter(this);
        // Rows scrolled into view that a fit did not measure (the middle of a long list).
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { rowsInView(); });
    }

    // The rows in view ask for a fit where a text is wider than its column was fitted to.
    void rowsInView()
    {
        QAbstractItemModel *m = grid_->model();
        const int first = grid_->rowAt(0);
        if (pending_ || !m || first < 0 || fitted_.size() != size_t(m->columnCount()))
            return;
        int last = grid_->rowAt(grid_->viewport()->height() - 1);
        if (last < 0)
            last = m->rowCount() - 1;
        cellsChanged(m->index(first, 0), m->index(last, m->columnCount() - 1), {});
    }

    void watchModel()
    {
        followRows(this, model_, grid_->model(), [this] { schedule(); }, Qt::AutoConnection,
                   [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                       cellsChanged(from, to, roles);
                   });
    }

    // Changed cells ask for a fit only where one's text is wider than its column was fitted
    // to: a text typed or shown within the widths leaves the columns (and the grid's picture)
    // as they are.
    void cellsChanged(const QModelIndex &from, const QModelIndex &to, const QList<int> &roles)
    {
        if (pending_)
            return;
        if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole) &&
            !roles.contains(Qt::FontRole))
            return;
        QAbstractItemModel *m = grid_->model();
        const int columns = m ? m->columnCount() : 0;
        if (!m || fitted_.size() != size_t(columns) || !from.isValid() || !to.isValid() ||
            qint64(to.row() - from.row() + 1) * (to.column() - from.column() + 1) > 300) {
            schedule();
            return;
        }
        const int margin = cellMargin();
        for (int c = from.column(); c <= to.column(); ++c) {
            if (grid_->isColumnHidden(c) || fitted_[size_t(c)] == kRowsNeverWiden)
                continue;
            for (int r = from.row(); r <= to.row(); ++r)
                if (cellNeed(m->index(r, c), margin) > fitted_[size_t(c)]) {
                    schedule();
                    return;
                }
        }
    }

    // A widget under the columns changed its text: the columns are fitted again where it needs
    // more room than they were fitted to.
    void footerChanged()
    {
        const ColumnFooter *footer = ColumnFooter::of(grid_);
        QAbstractItemModel *m = grid_->model();
        const int columns = m ? m->columnCount() : 0;
        if (!footer || fitted_.size() != size_t(columns)) {
            fit();
            return;
        }
        const auto shown = [&](int first, int span) {
            int width = 0;
            for (int c = std::max(0, first); c < first + span && c < columns; ++c)
                if (!grid_->isColumnHidden(c))
                    width += c == fillColumn() ? fillNeed_ : grid_->columnWidth(c);
            return width;
        };
        bool wider = false;
        for (const auto &[column, width] : footer->columnNeeds())
            wider = wider || (column < columns && !grid_->isColumnHidden(column) && width > shown(column, 1));
        for (const auto &[first, span, w] : footer->spannedWidgets())
            wider = wider || footerWidth(w) > shown(first, span);
        for (const auto &[first, room] : footer->captionRoom())
            wider = wider || room > shown(0, first);
        if (wider)
            fit();
    }

    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { fitIfPending(); });
    }

    // The posted fit, unless it ran already (fitPendingColumns).
    void fitIfPending()
    {
        if (!pending_)
            return;
        pending_ = false;
        fit();
    }

    // The field of column `c`: the characters, negative for digits alone; 0 when none is known.
    int fieldOf(int c) const
    {
        const QVariantMap set = grid_->property(kFieldsProperty).toMap();
        if (auto it = set.find(QString::number(c)); it != set.end())
            return it->toInt();
        QAbstractItemModel *m = grid_->model();
        return m ? m->headerData(c, Qt::Horizontal, kFieldWidthRole).toInt() : 0;
    }

    // The widest text column `c` shows, as its model gives it; empty when none is given.
    QString widestOf(int c) const
    {
        const QVariantMap set = grid_->property(kColumnWidestProperty).toMap();
        if (auto it = set.find(QString::number(c)); it != set.end())
            return it->toString();
        QAbstractItemModel *m = grid_->model();
        return m ? m->headerData(c, Qt::Horizontal, kWidestTextRole).toString() : QString();
    }

    // The width a column's field takes before any row is on hand: `field` characters, each a
    // capital "M" (a "0" where it holds digits alone).
    int fieldWidth(int field, int margin) const
    {
        if (field == 0)
            return 0;
        return std::abs(field) * grid_->fontMetrics().horizontalAdvance(field < 0 ? u'0' : u'M') + 2 * margin + 2;
    }

    // Whether the grid is a list: rows selected whole, no cell edited in place (a bordro's
    // grid, written cell by cell, is none).
    bool isList() const
    {
        return !grid_->property(kCellEditorProperty).isValid() &&
               grid_->selectionBehavior() == QAbstractItemView::SelectRows;
    }

    // Whether column `c` of a list shows a short code or number: a field of fewer characters
    // than a name's, no widest text of its own (an amount's), its texts standing left. Such a
    // column is as wide as the texts it shows under its heading.
    bool showsShortText(int c, int field, const std::vector<int> &measured) const
    {
        if (!isList() || field == 0 || std::abs(field) >= kGivingWayChars || !widestOf(c).isEmpty())
            return false;
        QAbstractItemModel *m = grid_->model();
        for (int r : measured) {
            const QModelIndex i = m->index(r, c);
            if (i.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            return !(Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
        }
        // No row on hand: a text field holds codes, digits alone may be figures.
        return field > 0;
    }

    // The room a cell's text keeps from the column's edges.
    int cellMargin() const { return grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1; }

    // The width a cell needs for its text; 0 for none.
    int cellNeed(const QModelIndex &i, int margin) const
    {
        const QString t = i.data(Qt::DisplayRole).toString();
        if (t.isEmpty())
            return 0;
        const QVariant f = i.data(Qt::FontRole);
        const QFontMetrics fm = f.isValid() ? QFontMetrics(f.value<QFont>()) : grid_->fontMetrics();
        return fm.horizontalAdvance(t) + 2 * margin + 2;
    }

    // The columns are planned in `widths` and each one whose width changes is set once, so
    // that the grid is laid out and painted once for a fit.
    void fit()
    {
        // Another model's columns start from their own widths.
        if (model_ != grid_->model())
            spareGiven_.clear();
        watchModel();
        QAbstractItemModel *m = grid_->model();
        if (!m)
            return;
        QHeaderView *header = grid_->horizontalHeader();
        const ColumnHeadings *heads = ColumnHeadings::of(grid_);
        const ColumnFooter *footer = ColumnFooter::of(grid_);
        const int margin = cellMargin();
        std::vector<int> widths(size_t(m->columnCount()), 0);
        // The room a column was given beyond its need at the last fit is given anew.
        spareGiven_.resize(size_t(m->columnCount()), 0);
        for (int c = 0; c < m->columnCount(); ++c)
            widths[size_t(c)] = grid_->columnWidth(c) - spareGiven_[size_t(c)];
        std::fill(spareGiven_.begin(), spareGiven_.end(), 0);
        // A last column the header stretches to the grid's edge asks for what it holds, not the
        // room it was stretched to (which would widen the window a little at every fit).
        const int stretched = stretchedColumn();
        if (stretched >= 0)
            widths[size_t(stretched)] = 0;
        const auto planned = [&widths](int c) -> int & { return widths[size_t(c)]; };
        fitted_.assign(size_t(m->columnCount()), kRowsNeverWiden);
        int fill = fillColumn();
        if (fill >= m->columnCount() || (fill >= 0 && grid_->isColumnHidden(fill)))
            fill = -1;
        // The width each column takes beside its rows' texts: the window's own for it (one the
        // fitter did not set) or its heading's and field's. What rows need past it is taken
        // from the fill column, so that a code typed, saved or loaded never widens the window
        // and a loaded document opens as wide as a new one.
        designs_.resize(size_t(m->columnCount()), 0);
        given_.resize(size_t(m->columnCount()), -1);
        int fillLeast = 0, fillCells = 0;
        int rowsExtra = 0;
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
            // And its first rows, the oldest (cheques given out long ago), where the rows are
            // counted: reading them asks no count of a table read from its end.
            const auto *cursor = qobject_cast<const CursorModel *>(m);
            if (!cursor || cursor->countIsExact())
                addRange(0, 100);
            // And the rows in view.
            const int first = grid_->rowAt(0);
            if (first >= 0)
                addRange(first, first + grid_->viewport()->height() / std::max(1, grid_->rowHeight(first)) + 1);
        }
        // What the grid asks of its window: a short code or number column its field's width,
        // whatever its rows, so that the window is as wide with any rows as without; and what
        // the columns take: such a column as wide as the texts it shows.
        int total = 0;
        int taken = 0;
        std::vector<int> needs(size_t(m->columnCount()), 0);
        std::vector<int> asked(size_t(m->columnCount()), 0);
        std::vector<int> leasts(size_t(m->columnCount()), 0);
        std::vector<int> shortColumns;
        // The text columns that may give way, with the least width each keeps (its heading).
        std::vector<std::pair<int, int>> giving;
        for (int c = 0; c < m->columnCount(); ++c) {
            // A hidden column is measured when it shows again: until then any text of it asks
            // for a fit.
            if (grid_->isColumnHidden(c)) {
                fitted_[size_t(c)] = 0;
                continue;
            }
            int need = 0;
            if (!header->isHidden())
                need = headerSectionWidth(header, c);
            if (heads)
                for (const QLabel *l : heads->labels())
                    if (heads->columnOf(l) == c && heads->spanOf(l) == 1)
                        need = std::max(need, headingTextWidth(l));
            if (footer)
                for (const auto &[column, width] : footer->columnNeeds())
                    if (column == c)
                        need = std::max(need, width);
            const int field = fieldOf(c);
            const int least = need;
            leasts[size_t(c)] = least;
            if (c == fill)
                fillLeast = std::max(least, 12 * grid_->fontMetrics().horizontalAdvance(u'M') + 2 * margin + 2);
            if (showsShortText(c, field, measured)) {
                for (int r : measured)
                    need = std::max(need, cellNeed(m->index(r, c), margin));
                // A long list's rows beyond those measured: its longest text, by one query where
                // it is counted and a scan of its rows is short.
                if (rows > 300 && rows <= kLongestTextRows)
                    if (const auto *cursor = qobject_cast<const CursorModel *>(m); cursor && cursor->countIsExact())
                        if (const QString longest = cursor->longestText(c); !longest.isEmpty())
                            need = std::max(need, grid_->fontMetrics().horizontalAdvance(longest) + 2 * margin + 2);
                planned(c) = need;
                needs[size_t(c)] = need;
                fitted_[size_t(c)] = need;
                asked[size_t(c)] = std::max(least, fieldWidth(field, margin));
                total += asked[size_t(c)];
                taken += need;
                shortColumns.push_back(c);
                continue;
            }
            need = std::max(need, fieldWidth(field, margin));
            if (const QString widest = widestOf(c); !widest.isEmpty()) {
                need = std::max(need, grid_->fontMetrics().horizontalAdvance(widestForm(grid_->font(), widest)) + 2 * margin + 2);
                if (auto *editor = qobject_cast<QLineEdit *>(grid_->property(kCellEditorProperty).value<QObject *>()))
                    need = std::max(need, boxWidthForWidest(editor, widest));
            }
            if (field >= kGivingWayChars) {
                // Its rows never widen it: the field's width holds them.
                giving.emplace_back(c, std::max(least, 12 * grid_->fontMetrics().horizontalAdvance(u'M') + 2 * margin + 2));
                planned(c) = std::max(planned(c), need);
                needs[size_t(c)] = need;
                total += planned(c);
                taken += planned(c);
                continue;
            }
            if (const int current = grid_->columnWidth(c); given_[size_t(c)] != current)
                designs_[size_t(c)] = current;
            const int plain = std::max(designs_[size_t(c)], need);
            for (int r : measured) {
                const int cell = cellNeed(m->index(r, c), margin);
                need = std::max(need, cell);
                if (c == fill)
                    fillCells = std::max(fillCells, cell);
            }
            planned(c) = std::max(planned(c), need);
            if (c != fill && fill >= 0)
                rowsExtra += std::max(0, planned(c) - plain);
            needs[size_t(c)] = need;
            fitted_[size_t(c)] = need;
            total += planned(c);
            taken += planned(c);
        }
        // A caption under the grid: the column before its row's first box widens by the room
        // the caption lacks.
        if (footer)
            for (const auto &[first, room] : footer->captionRoom()) {
                int before = 0, last = -1;
                for (int c = 0; c < first && c < m->columnCount(); ++c)
                    if (!grid_->isColumnHidden(c)) {
                        before += planned(c);
                        last = c;
                    }
                if (last >= 0 && before < room) {
                    planned(last) += room - before;
                    total += room - before;
                    taken += room - before;
                }
            }
        // A box under several columns: the widest of them widens by what the box lacks.
        if (footer)
            for (const auto &[first, span, w] : footer->spannedWidgets()) {
                int shown = 0, widest = -1;
                for (int c = first; c < first + span && c < m->columnCount(); ++c) {
                    if (grid_->isColumnHidden(c))
                        continue;
                    shown += planned(c);
                    if (widest < 0 || planned(c) > planned(widest))
                        widest = c;
                }
                // A label stands clear of the widget before it (in a list, whose short columns
                // leave it no room of their own).
                const bool gap = qobject_cast<const QLabel *>(w) && isList();
                const int lack = footerWidth(w) + (gap ? kFooterGap : 0) - shown;
                if (widest >= 0 && lack > 0) {
                    planned(widest) += lack;
                    total += lack;
                    taken += lack;
                }
            }
        // The column that fills the grid asks for its fitted width only, not the room it took,
        // less what the other columns' rows took beyond their widths (down to its least, and
        // never below its own rows' texts).
        if (fill >= 0) {
            if (fillNeed_ == 0)
                fillNeed_ = planned(fill);
            fillNeed_ = std::max(fillNeed_, needs[size_t(fill)]);
            const int keep = std::max({std::min(fillNeed_, fillLeast), fillCells, fillNeed_ - rowsExtra});
            total -= planned(fill) - keep;
            taken -= planned(fill) - keep;
            planned(fill) = keep;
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
        taken += beside + 1;
        // Columns that kept the grid's default width, wider than their texts, narrow down to
        // them when the columns would not all show.
        const int defaultWidth = header->defaultSectionSize();
        for (int c = 0; c < m->columnCount() && total > room(); ++c)
            if (!grid_->isColumnHidden(c) && planned(c) == defaultWidth && needs[size_t(c)] > 0 &&
                needs[size_t(c)] < defaultWidth) {
                total -= defaultWidth - needs[size_t(c)];
                taken -= defaultWidth - needs[size_t(c)];
                planned(c) = needs[size_t(c)];
            }
        // The columns get what the grid asks, within the screen, and within its width once its
        // window shows: a window keeps the width it opened at.
        // A grid written in its cells fits as before: its window follows what is typed.
        const bool shown = settled() && isList();
        const int limit = shown ? std::min(room(), grid_->width()) : room();
        // Once shown the columns keep the room they took, whatever their rows (a model read
        // again gives the design's widths back): nothing under them moves.
        const int width = std::min(shown ? std::max(total, shownWidth_) : total, limit);
        // Beyond it the long text columns give way, the fill column too, each by its share of
        // what they can give, so that every other column (the figures, a code saved wider than
        // the others) stays in view.
        QVariantList gaveWay;
        if (fill >= 0 && std::none_of(giving.begin(), giving.end(), [fill](auto g) { return g.first == fill; }))
            giving.emplace_back(fill, std::max(1, leasts[size_t(fill)]));
        if (taken > width) {
            int can = 0;
            for (const auto &[c, least] : giving)
                can += std::max(0, planned(c) - least);
            const int excess = std::min(can, taken - width);
            int given = 0;
            for (size_t k = 0; k < giving.size() && can > 0; ++k) {
                const auto [c, least] = giving[k];
                const int spare = std::max(0, planned(c) - least);
                const int give = k + 1 == giving.size() ? excess - given : int(qint64(excess) * spare / can);
                if (give <= 0)
                    continue;
                planned(c) -= give;
                given += give;
                gaveWay << c;
            }
            taken -= given;
        } else if (taken < width && fill < 0) {
            // The room the short columns leave goes to the long text columns, else back to the
            // short columns up to their fields' widths.
            int spare = width - taken;
            const std::vector<int> &to = giving.empty() ? shortColumns : std::vector<int>();
            if (!giving.empty()) {
                const int each = spare / int(giving.size());
                for (size_t k = 0; k < giving.size(); ++k) {
                    const int more = k + 1 == giving.size() ? spare - each * int(k) : each;
                    planned(giving[k].first) += more;
                    spareGiven_[size_t(giving[k].first)] = more;
                }
                spare = 0;
            }
            for (int c : to) {
                const int more = std::min(spare, asked[size_t(c)] - planned(c));
                if (more > 0) {
                    planned(c) += more;
                    spare -= more;
                    spareGiven_[size_t(c)] = more;
                }
            }
            taken = width - spare;
        }
        total = std::max(width, taken);
        shownWidth_ = frame()->isVisible() ? total : 0;
        grid_->setProperty(kGivenWayProperty, gaveWay);
        if (fill >= 0) {
            fillLeast_ = planned(fill);
            planned(fill) = fillWidth(widths);
        }
        std::vector<std::pair<int, int>> changed;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grid_->isColumnHidden(c) && c != stretched && planned(c) != grid_->columnWidth(c))
                changed.emplace_back(c, planned(c));
        setColumnWidths(changed);
        for (int c = 0; c < m->columnCount(); ++c)
            given_[size_t(c)] = grid_->columnWidth(c);
        growFor(total);
        fillRoom();
        if (frame()->isVisible() && (grid_->isVisible() || settled()))
            shownFit_ = true;
    }

    // Sets the widths of the columns (column, width), laid out and painted once for them all:
    // the view itself would lay out its columns and paint them again on a timer of its own once
    // per change, after the grid's first paint when it was fitted before it showed (a report's
    // list filled behind its criteria), so that a grid just shown painted twice.
    void setColumnWidths(const std::vector<std::pair<int, int>> &widths)
    {
        if (widths.empty())
            return;
        QHeaderView *header = grid_->horizontalHeader();
        {
            const QSignalBlocker quiet(header);
            for (const auto &[c, width] : widths)
                grid_->setColumnWidth(c, width);
        }
        // What the view does for a changed column, at once: its scroll bars and its picture.
        grid_->doItemsLayout();
        // What follows the columns (the headings above, the totals under them).
        for (ColumnBand *band : grid_->window()->findChildren<ColumnBand *>())
            if (band->grid() == grid_)
                band->columnsChanged();
    }

    // Whether the window took its width: the grid was fitted while it showed, or it stands
    // laid out behind another face of a shown window (a report's list behind its criteria).
    // From then on its columns keep to the width the window opened at.
    bool settled() const
    {
        return frame()->isVisible() && (grid_->isVisible() ? shownFit_ : grid_->testAttribute(Qt::WA_Resized));
    }

    // The fill column takes the grid's room beyond the other columns, to the edge of its view:
    // the whole width while no vertical scroll bar shows, the room beside it while one does
    // (the view narrows for it); never less than its fitted width.
    void fillRoom()
    {
        const int fill = fillColumn();
        QAbstractItemModel *m = grid_->model();
        if (fill < 0 || !m || fill >= m->columnCount() || grid_->isColumnHidden(fill) || fillLeast_ <= 0)
            return;
        std::vector<int> widths(size_t(m->columnCount()), 0);
        for (int c = 0; c < m->columnCount(); ++c)
            widths[size_t(c)] = grid_->columnWidth(c);
        const int width = fillWidth(widths);
        if (width != grid_->columnWidth(fill))
            grid_->setColumnWidth(fill, width);
    }

    // The fill column's width beside the other columns at `widths`.
    int fillWidth(const std::vector<int> &widths) const
    {
        const int fill = fillColumn();
        int others = 0;
        for (int c = 0; c < int(widths.size()); ++c)
            if (c != fill && !grid_->isColumnHidden(c))
                others += widths[size_t(c)];
        return std::max(fillLeast_, grid_->viewport()->width() - others);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == grid_ && event->type() == QEvent::Show)
            schedule();
        if ((watched == grid_ || watched == grid_->viewport()) && event->type() == QEvent::Resize)
            fillRoom();
        return false;
    }

private:
    int fillColumn() const
    {
        const QVariant v = grid_->property(kFillColumnProperty);
        return v.isValid() ? v.toInt() : -1;
    }

    // The last shown column, where the header stretches it to the grid's edge; -1 otherwise.
    int stretchedColumn() const
    {
        const QHeaderView *header = grid_->horizontalHeader();
        if (!header->stretchLastSection())
            return -1;
        for (int v = header->count() - 1; v >= 0; --v)
            if (const int c = header->logicalIndex(v); !header->isSectionHidden(c))
                return c;
        return -1;
    }

    // The width the fill column was fitted to, before it took the grid's room, and the least it
    // keeps (less where it gave way to the figures).
    int fillNeed_ = 0;
    int fillLeast_ = 0;
    // What each column's texts needed at the last fit (kRowsNeverWiden for a column its rows
    // never widen): a changed cell asks for a fit only past it.
    static constexpr int kRowsNeverWiden = std::numeric_limits<int>::max();
    std::vector<int> fitted_;
    // Each column's width without its rows (the window's design, fitted to its heading and
    // field) and the width the last fit left it at: a width other than that one is the
    // window's own.
    std::vector<int> designs_;
    std::vector<int> given_;

    // The window the grid stands in: its top-level window, or the working window of a
    // sub-window inside the main window's work area (the company list), which grows on its own.
    QWidget *frame() const
    {
        for (QWidget *p = grid_->parentWidget(); p; p = p->parentWidget())
            if (p->isWindow() || qobject_cast<QMdiSubWindow *>(p->parentWidget()))
                return p;
        return grid_->window();
    }

    int screenWidth() const
    {
        int screen = kWidestWindow;
        if (const QScreen *s = grid_->window()->screen())
            screen = std::min(screen, s->availableGeometry().width());
        return screen;
    }

    // The margins of the layouts between a laid-out grid and its window: the least room
    // beside it.
    int layoutMargins() const
    {
        int margins = 0;
        QWidget *top = frame();
        for (QWidget *p = grid_->parentWidget(); p; p = p->parentWidget()) {
            if (QLayout *l = p->layout())
                margins += l->contentsMargins().left() + l->contentsMargins().right();
            if (p == top)
                break;
        }
        return margins;
    }

    // The widest the grid may grow: the screen beside the rest of its window.
    int room() const
    {
        QWidget *top = frame();
        if (isLaidOut(grid_)) {
            // Measured beside the grid while both show (a grid on a hidden face of its window
            // keeps an old width), never less than the layouts' margins: a grid its layout has
            // not placed yet may stand wider than its window.
            const int least = layoutMargins();
            const bool settled = top->isVisible() && grid_->isVisible();
            return screenWidth() - (settled ? std::max(least, top->width() - grid_->width()) : least);
        }
        const bool placed = top->isVisible() || grid_->testAttribute(Qt::WA_Resized);
        const int beside = placed ? std::max(0, top->width() - grid_->width()) : 40;
        return screenWidth() - beside;
    }

    // The grid asks for `width`, as far as the screen has room beside the rest of its window.
    void growFor(int width)
    {
        QWidget *top = frame();
        const int screen = screenWidth();
        width = std::min(width, room());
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
    bool shownFit_ = false;
    // The room the columns took at the last fit in the shown window.
    int shownWidth_ = 0;
    // The room each column was given at the last fit beyond its need (the room the short
    // columns left).
    std::vector<int> spareGiven_;
};

} // namespace

namespace {

const char *const kKeeperName = "melvorkCurrentRowKeeper";

// Keeps a grid's current row whole in view (keepCurrentRowInView). A view given another model
// sets the current row before it has laid out the new rows, so its own scrolling to that row
// stops at the old scroll range: the row is brought into view again once the rows are laid out.
class CurrentRowKeeper : public QObject
{
public:
    explicit CurrentRowKeeper(QTableView *grid) : QObject(grid), grid_(grid)
    {
        setObjectName(QLatin1String(kKeeperName));
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        QScrollBar *bar = grid->verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, [this] { schedule(); });
        // The user's own scrolling (the wheel, the bar's arrows, pages or slider) leaves the
        // current row where it went; the program's own scrolling triggers no action.
        connect(bar, &QScrollBar::actionTriggered, this, [this](int action) {
            if (action != QAbstractSlider::SliderNoAction)
                follow_ = false;
        });
        watchSelection();
    }

    void schedule()
    {
        watchSelection();
        if (!follow_ || pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { keep(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // The view makes a selection model for every model it is given (a child still being
            // made, told by its type only later): once it is the view's, the rows are new.
            if (watched == grid_)
                QMetaObject::invokeMethod(this, [this] { schedule(); }, Qt::QueuedConnection);
            break;
        case QEvent::Show:
        case QEvent::Resize:
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Follows the current row of the grid's selection model, a new one followed from the start.
    void watchSelection()
    {
        QItemSelectionModel *s = grid_->selectionModel();
        if (s == selection_)
            return;
        if (selection_)
            disconnect(selection_, nullptr, this, nullptr);
        selection_ = s;
        follow_ = true;
        if (s)
            connect(s, &QItemSelectionModel::currentChanged, this, [this] {
                follow_ = true;
                schedule();
            });
    }

    bool wholeInView(int row) const
    {
        const int top = grid_->rowViewportPosition(row);
        return top >= 0 && top + grid_->rowHeight(row) <= grid_->viewport()->height();
    }

    void keep()
    {
        pending_ = false;
        watchSelection();
        const QModelIndex current = grid_->currentIndex();
        if (!follow_ || !current.isValid() || !grid_->isVisible() || grid_->isRowHidden(current.row()))
            return;
        if (wholeInView(current.row()))
            return;
        // The rows laid out, and the scroll range with them, before scrolling.
        grid_->doItemsLayout();
        if (wholeInView(current.row()))
            return;
        // Up or down only: the column at the view's left edge stays there.
        const int left = grid_->columnAt(0);
        grid_->scrollTo(left >= 0 ? current.siblingAtColumn(left) : current);
    }

    QTableView *grid_;
    QPointer<QItemSelectionModel> selection_;
    bool follow_ = true;
    bool pending_ = false;
};

} // namespace

void keepCurrentRowInView(QTableView *grid)
{
    if (!grid->findChild<QObject *>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly))
        new CurrentRowKeeper(grid);
}

void setColumnField(QTableView *grid, int column, int chars, bool digits)
{
    QVariantMap set = grid->property(kFieldsProperty).toMap();
    set[QString::number(column)] = digits ? -chars : chars;
    grid->setProperty(kFieldsProperty, set);
}

void setColumnWidest(QTableView *grid, int column, const QString &widest)
{
    QVariantMap set = grid->property(kColumnWidestProperty).toMap();
    set[QString::number(column)] = widest;
    grid->setProperty(kColumnWidestProperty, set);
}

void setFillColumn(QTableView *grid, int column)
{
    grid->setProperty(kFillColumnProperty, column);
    fitColumns(grid);
}

void setCellEditor(QTableView *grid, QLineEdit *editor)
{
    grid->setProperty(kCellEditorProperty, QVariant::fromValue(static_cast<QObject *>(editor)));
}

QList<int> givenWayColumns(const QTableView *grid)
{
    QList<int> out;
    for (const QVariant &c : grid->property(kGivenWayProperty).toList())
        out << c.toInt();
    return out;
}

namespace {

// The fitter is the grid's only child of that name.
ColumnFitter *fitterOf(const QTableView *grid)
{
    return static_cast<ColumnFitter *>(grid->findChild<QObject *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
}

// A widget under the grid's columns changed its text.
void fitFooter(QTableView *grid)
{
    if (ColumnFitter *fitter = fitterOf(grid))
        fitter->footerChanged();
    else
        fitColumns(grid);
}

} // namespace

void fitColumns(QTableView *grid)
{
    ColumnFitter *fitter = fitterOf(grid);
    if (!fitter)
        fitter = new ColumnFitter(grid);
    keepCurrentRowInView(grid);
    fitter->fit();
    // Again once the window has set the widths of its design.
    fitter->schedule();
}

void fitPendingColumns(QWidget *window)
{
    for (QTableView *grid : window->findChildren<QTableView *>())
        if (ColumnFitter *fitter = fitterOf(grid))
            fitter->fitIfPending();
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
        l->setAlignment(headingAlignment(t));
        heads->add(l, c);
    }
    fitColumns(grid);
    return heads;
}

Qt::Alignment headingAlignment(const QString &text)
{
    const bool right = text.endsWith(u' ') && !text.startsWith(u' ');
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

namespace {

// The alignment of the cells of a column: that of its first cell with a text among the first
// rows; nothing while the column shows none.
std::optional<Qt::Alignment> cellAlignment(const QAbstractItemModel *m, int column)
{
    const int rows = std::min(m->rowCount(), 50);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = m->index(r, column);
        if (i.data(Qt::DisplayRole).toString().isEmpty())
            continue;
        const QVariant a = i.data(Qt::TextAlignmentRole);
        return a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return std::nullopt;
}

} // namespace

ColumnBand::ColumnBand(QTableView *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QHeaderView *header = grid->horizontalHeader();
    const auto again = [this] { place(); };
    connect(header, &QHeaderView::sectionResized, this, again);
    connect(header, &QHeaderView::sectionMoved, this, again);
    connect(header, &QHeaderView::geometriesChanged, this, again);
    connect(header, &QHeaderView::sectionCountChanged, this, again);
    // Queued: the grid moves its columns on the same signal, perhaps after this.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, again, Qt::QueuedConnection);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

bool ColumnBand::eventFilter(QObject *watched, QEvent *event)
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

void ColumnBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ColumnBand::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    place();
}

int ColumnBand::origin() const
{
    QWidget *top = window();
    return grid_->viewport()->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x();
}

std::optional<std::pair<int, int>> ColumnBand::columnsAt(int column, int span) const
{
    const int columns = grid_->model() ? grid_->model()->columnCount() : 0;
    int x = 0, width = 0;
    bool shown = false;
    for (int c = column; c < column + span && c < columns; ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        if (!shown)
            x = grid_->columnViewportPosition(c);
        shown = true;
        width += grid_->columnWidth(c);
    }
    if (!shown)
        return std::nullopt;
    return std::make_pair(origin() + x, width);
}

ColumnHeadings::ColumnHeadings(QTableView *grid, QWidget *parent) : ColumnBand(grid, parent)
{
    grid->setProperty(kHeadingsProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    grid->horizontalHeader()->hide();
}

QLabel *ColumnHeadings::add(const QString &text, int column, int span, int row)
{
    return add(new QLabel(text, this), column, span, row);
}

QLabel *ColumnHeadings::add(QLabel *label, int column, int span, int row)
{
    label->setParent(this);
    label->show();
    // The text keeps from the column's edges as the cells' texts do, so that a heading
    // standing right and the next one standing left read apart.
    const QMargins m = label->contentsMargins();
    label->setContentsMargins(std::max(m.left(), 6), m.top(), std::max(m.right(), 6), m.bottom());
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

void ColumnHeadings::watchModel()
{
    // Once for the changes made before the event loop runs again (a document's every cell as it
    // loads), after the grid has moved its columns for them.
    followRows(
        this, model_, grid_->model(),
        [this] {
            if (placePending_)
                return;
            placePending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    placePending_ = false;
                    place();
                },
                Qt::QueuedConnection);
        },
        Qt::AutoConnection);
}

void ColumnHeadings::place()
{
    watchModel();
    const int columns = grid_->model() ? grid_->model()->columnCount() : 0;
    const QList<int> rowList = rows();
    const int rowHeight = height() / std::max(1, int(rowList.size()));
    if (columns == 0) {
        // No columns yet: the headings stand side by side, each over a column as wide as its
        // text and some room beside it (at least the grid's default width), in the order of
        // their columns; a heading over several columns spans theirs.
        int count = 0;
        for (const Heading &h : headings_)
            count = std::max(count, h.column + h.span);
        std::vector<int> widths(size_t(count), grid_->horizontalHeader()->defaultSectionSize());
        for (const Heading &h : headings_)
            if (h.label && h.span == 1)
                widths[size_t(h.column)] = std::max(widths[size_t(h.column)], h.label->sizeHint().width() + 16);
        for (const Heading &h : headings_) {
            if (!h.label || h.span == 1)
                continue;
            int sum = 0;
            for (int c = h.column; c < h.column + h.span; ++c)
                sum += widths[size_t(c)];
            widths[size_t(h.column + h.span - 1)] += std::max(0, h.label->sizeHint().width() + 16 - sum);
        }
        std::vector<int> at(size_t(count) + 1, 0);
        for (int c = 0; c < count; ++c)
            at[size_t(c) + 1] = at[size_t(c)] + widths[size_t(c)];
        for (const Heading &h : headings_) {
            if (!h.label)
                continue;
            h.label->setGeometry(origin() + at[size_t(h.column)], rowList.indexOf(h.row) * rowHeight,
                                 at[size_t(h.column + h.span)] - at[size_t(h.column)], rowHeight);
            h.label->show();
        }
        return;
    }
    for (const Heading &h : headings_) {
        if (!h.label)
            continue;
        const auto at = columnsAt(h.column, h.span);
        h.label->setVisible(bool(at));
        if (!at)
            continue;
        int left = at->first;
        if (h.span > 1 && !(h.label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
            if (const auto first = columnsAt(h.column, 1)) {
                // A heading over several columns whose text would stand over the first alone
                // (a code column as wide as a long code) stands across the line after it, so
                // that it heads both.
                const int text = headingTextWidth(h.label);
                if (text <= first->second)
                    left = std::max(at->first, first->first + first->second - text / 2);
            }
        h.label->setGeometry(left, rowList.indexOf(h.row) * rowHeight, at->first + at->second - left, rowHeight);
        // Over the numbers of a column the heading stands right, as they do.
        if (h.span == 1)
            if (const std::optional<Qt::Alignment> a = cellAlignment(grid_->model(), h.column)) {
                const Qt::Alignment horizontal = *a & Qt::AlignHorizontal_Mask;
                h.label->setAlignment((horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter);
            }
    }
}

// ---- Widgets under the columns ---------------------------------------------------------------

ColumnFooter::ColumnFooter(QTableView *grid, QWidget *parent) : ColumnBand(grid, parent)
{
    grid->setProperty(kFooterProperty, QVariant::fromValue(static_cast<QObject *>(this)));
}

QWidget *ColumnFooter::add(QWidget *w, int column, int span, int row, int rows)
{
    w->setParent(this);
    w->show();
    // The footer gives the width; a box's text widens its column instead.
    if (auto *box = qobject_cast<QLineEdit *>(w)) {
        sizedByOwner(box);
        connect(box, &QLineEdit::textChanged, this, [this] { fitFooter(grid_); });
    }
    cells_.append({w, column, std::max(1, span), row, std::max(1, rows)});
    updateGeometry();
    place();
    return w;
}

QLabel *ColumnFooter::addCaption(QLabel *caption, int row)
{
    caption->setParent(this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->show();
    captions_.append({caption, row});
    updateGeometry();
    place();
    return caption;
}

QList<const ColumnFooter::Cell *> ColumnFooter::stripsBeside(const Cell &c) const
{
    QList<const Cell *> out;
    for (const Cell &s : cells_)
        if (&s != &c && s.widget && s.rows > 1 && c.rows == 1 && s.column == c.column && c.row >= s.row &&
            c.row < s.row + s.rows)
            out.append(&s);
    return out;
}

namespace {

// The room a widget over several rows takes beside the others: the widest line of its text.
int stripWidth(const QWidget *w)
{
    return w->sizeHint().width();
}

bool isLabel(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w);
}

} // namespace

QList<std::tuple<int, int, const QWidget *>> ColumnFooter::spannedWidgets() const
{
    QList<std::tuple<int, int, const QWidget *>> out;
    for (const Cell &c : cells_)
        if (c.widget && c.span > 1)
            out.append({c.column, c.span, c.widget.data()});
    return out;
}

QList<std::pair<int, int>> ColumnFooter::captionRoom() const
{
    QList<std::pair<int, int>> out;
    for (const auto &[caption, row] : captions_) {
        if (!caption)
            continue;
        int first = -1;
        for (const Cell &c : cells_)
            if (c.widget && c.row == row && (first < 0 || c.column < first))
                first = c.column;
        if (first >= 0)
            out.append({first, caption->sizeHint().width() + kFooterGap});
    }
    return out;
}

QList<std::pair<int, int>> ColumnFooter::columnNeeds() const
{
    QList<std::pair<int, int>> out;
    for (const Cell &c : cells_) {
        if (!c.widget || c.span != 1)
            continue;
        if (c.rows > 1) {
            out.append({c.column, kFooterGap + stripWidth(c.widget)});
            continue;
        }
        int need = footerWidth(c.widget) + (isLabel(c.widget) ? kFooterGap : 0);
        for (const Cell *s : stripsBeside(c))
            need += kFooterGap + stripWidth(s->widget) + 2;
        out.append({c.column, need});
    }
    return out;
}

ColumnFooter *ColumnFooter::of(const QTableView *grid)
{
    return qobject_cast<ColumnFooter *>(grid->property(kFooterProperty).value<QObject *>());
}

int ColumnFooter::rowHeight() const
{
    int h = fontMetrics().height() + 8;
    for (const Cell &c : cells_)
        if (c.widget && c.rows == 1)
            h = std::max(h, c.widget->sizeHint().height());
    for (const auto &[caption, row] : captions_)
        if (caption)
            h = std::max(h, caption->sizeHint().height());
    return h + 4;
}

QSize ColumnFooter::sizeHint() const
{
    int rows = 1;
    for (const Cell &c : cells_)
        rows = std::max(rows, c.row + c.rows);
    for (const auto &[caption, row] : captions_)
        rows = std::max(rows, row + 1);
    int h = rows * rowHeight();
    // A widget over several rows shows whole.
    for (const Cell &c : cells_)
        if (c.widget && c.rows > 1)
            h = std::max(h, c.row * rowHeight() + c.widget->sizeHint().height() + 4);
    return QSize(0, h);
}

QSize ColumnFooter::minimumSizeHint() const
{
    return sizeHint();
}

bool ColumnFooter::event(QEvent *event)
{
    // A caption's new text asks for room.
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

void ColumnFooter::place()
{
    QWidget *top = window();
    const int columns = grid_->model() ? grid_->model()->columnCount() : 0;
    const int least = grid_->horizontalHeader()->defaultSectionSize();
    const int step = rowHeight();
    std::vector<std::pair<const Cell *, QRect>> placed;
    for (const Cell &c : cells_) {
        if (!c.widget)
            continue;
        int x = 0, width = 0;
        if (columns == 0) {
            // No columns yet: under the headings, or where columns of the grid's default width
            // would stand.
            x = origin() + c.column * least;
            width = c.span * least;
            if (const ColumnHeadings *heads = ColumnHeadings::of(grid_))
                for (const QLabel *l : heads->labels())
                    if (heads->columnOf(l) == c.column && heads->spanOf(l) == 1) {
                        x = l->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x();
                        width = 0;
                        for (const QLabel *m : heads->labels())
                            if (heads->columnOf(m) >= c.column && heads->columnOf(m) < c.column + c.span)
                                width = m->geometry().right() + 1 - l->geometry().left();
                    }
        } else {
            const auto at = columnsAt(c.column, c.span);
            c.widget->setVisible(bool(at));
            if (!at)
                continue;
            x = at->first;
            width = at->second;
        }
        if (c.rows > 1) {
            // At the column's left edge, down its rows.
            placed.push_back({&c, QRect(x + kFooterGap, c.row * step + 2, stripWidth(c.widget), c.rows * step - 4)});
            continue;
        }
        // After the widgets over several rows beside it; a label clear of the widget before it.
        int inset = isLabel(c.widget) ? kFooterGap : 0;
        for (const Cell *s : stripsBeside(c))
            inset += kFooterGap + stripWidth(s->widget) + 2;
        inset = std::min(inset, std::max(0, width - 20));
        const int h = c.widget->sizeHint().height();
        placed.push_back({&c, QRect(x + inset, c.row * step + (step - h) / 2, width - inset, h)});
    }
    // The captions of rows whose first widgets start at one edge take the widest one's width,
    // and keep their room: those first widgets start after it where the columns leave too
    // little before them.
    std::map<int, QRect *> first; // each captioned row's first widget
    std::map<int, int> widest;    // by the left edge of the rows' first widgets
    for (const auto &[caption, row] : captions_) {
        if (!caption)
            continue;
        QRect *f = nullptr;
        for (auto &[c, at] : placed)
            if (c->rows == 1 && c->row == row && (!f || at.left() < f->left()))
                f = &at;
        first[row] = f;
        int &w = widest[f ? f->left() : -1];
        w = std::max(w, caption->sizeHint().width());
    }
    std::map<int, int> captionWidth; // by row
    for (const auto &[row, f] : first) {
        const int w = widest[f ? f->left() : -1];
        captionWidth[row] = w;
        if (f && f->left() < w + kFooterGap)
            f->setLeft(std::min(w + kFooterGap, f->right() - 40));
    }
    for (const auto &[c, at] : placed) {
        // Under headings that may move after this, once more when they have.
        if (columns == 0 && at != c->widget->geometry())
            QTimer::singleShot(0, this, &ColumnFooter::place);
        c->widget->setGeometry(at);
    }
    for (const auto &[caption, row] : captions_) {
        if (!caption)
            continue;
        const QRect *f = first[row];
        const int w = captionWidth[row];
        const int right = f ? f->left() - kFooterGap : origin() + w;
        // As high as the row's boxes, so that captions on a colour stand apart.
        caption->setGeometry(std::max(0, right - w), row * step + 2, std::min(w, std::max(0, right)), step - 4);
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
    setListRows(grid);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    setGridBackground(grid, 0xC0C0C0);
    fitColumns(grid);
    return grid;
}

void setListRows(QTableView *grid)
{
    grid->setWordWrap(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    keepCurrentRowInView(grid);
}

void keepRowsInView(QTableView *grid, int rows)
{
    const QHeaderView *headings = grid->horizontalHeader();
    // The frame as the program's style draws it, wide enough for the focus mark, whether or
    // not that style is installed yet.
    const int frame = std::max(grid->frameWidth(), kFocusMarkWidth + 1);
    grid->setMinimumHeight((headings->isHidden() ? 0 : headings->sizeHint().height()) +
                           rows * grid->verticalHeader()->defaultSectionSize() + 2 * frame);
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
