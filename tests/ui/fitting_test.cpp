// The kit's sizing from contents: grid columns as wide as their cells and headings (never
// narrower than the design's), heading labels over their columns while the grid scrolls,
// number columns of a line grid right-aligned, boxes widened to a text put into them, windows
// widened to their titles.
#include "ui/editorgrid.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/panelroom.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

void settleEvents()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QStandardItemModel *rowsOf(const QList<QStringList> &rows, QObject *parent)
{
    auto *m = new QStandardItemModel(int(rows.size()), int(rows.value(0).size()), parent);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            m->setItem(r, c, new QStandardItem(rows[r][c]));
    return m;
}

} // namespace

TEST(Fitting, ColumnsTakeTheirWidestCellAndHeadingButNeverShrink)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid);
    const QString longName = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    grid->setModel(rowsOf({{QStringLiteral("C1"), longName}, {QStringLiteral("C2"), QStringLiteral("Kısa")}}, &window));
    grid->setColumnWidth(0, 200); // the design's width, wider than "C1"
    grid->setColumnWidth(1, 40);
    ColumnHeadings *heads = addColumnHeadings(column, 0, grid, {QStringLiteral(" Kod"), QStringLiteral(" Müşteri Adı")});
    window.show();
    settleEvents();
    EXPECT_EQ(grid->columnWidth(0), 200) << "a design width wider than the cells stays";
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(longName));
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the window grew to show every column";
    ASSERT_EQ(heads->labels().size(), 2);
    EXPECT_EQ(heads->columnOf(heads->labels()[1]), 1);
}

TEST(Fitting, HeadingsFollowTheirColumnsWhenTheGridScrollsSideways)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *grid = new QTableView(&window);
    column->addWidget(grid);
    QList<QStringList> rows;
    QStringList row;
    for (int c = 0; c < 8; ++c)
        row << QStringLiteral("Değer %1").arg(c);
    rows << row;
    grid->setModel(rowsOf(rows, &window));
    QStringList texts;
    for (int c = 0; c < 8; ++c) {
        grid->setColumnWidth(c, 300);
        texts << QStringLiteral(" Başlık %1").arg(c);
    }
    ColumnHeadings *heads = columnHeadings(grid, &window, texts);
    column->insertWidget(0, heads);
    window.resize(600, 300);
    window.show();
    settleEvents();
    QScrollBar *bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "eight wide columns do not fit a window the test keeps small";
    for (int value : {bar->maximum(), 0}) {
        bar->setValue(value);
        settleEvents();
        for (QLabel *l : heads->labels()) {
            const int c = heads->columnOf(l);
            const int columnX = grid->viewport()->mapTo(&window, QPoint(grid->columnViewportPosition(c), 0)).x();
            EXPECT_EQ(l->mapTo(&window, QPoint(0, 0)).x(), columnX) << "column " << c << " at scroll " << value;
            EXPECT_EQ(l->width(), grid->columnWidth(c));
        }
    }
}

TEST(Fitting, NumberColumnsOfALineGridStandRightAligned)
{
    QWidget window;
    auto *grid = new EditorGrid(3, &window);
    grid->setColumnAlignment(1, Qt::AlignRight);
    grid->setRowCountEmpty(2);
    grid->setCellText(0, 1, QStringLiteral("1,234.50"));
    grid->setCellText(1, 2, QStringLiteral("ad"));
    EXPECT_TRUE(Qt::Alignment(grid->item(0, 1)->textAlignment()) & Qt::AlignRight);
    EXPECT_TRUE(Qt::Alignment(grid->item(1, 1)->textAlignment()) & Qt::AlignRight) << "an empty cell too";
    EXPECT_FALSE(Qt::Alignment(grid->item(1, 2)->textAlignment()) & Qt::AlignRight);
}

// A line grid's cells typed one by one: a text within its column leaves the widths, one wider
// widens its column while the fill column gives the room (the columns still reach the grid's
// edge), and a name wider than the fill column's room keeps the grid that wide.
TEST(Fitting, ACellWiderThanItsColumnWidensItAndTheFillColumnGivesTheRoom)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *grid = new EditorGrid(3, &window);
    column->addWidget(grid);
    grid->setRowCountEmpty(3);
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, 60);
    setFillColumn(grid, 1);
    window.resize(700, 300);
    window.show();
    settleEvents();
    const auto widths = [&] {
        QList<int> out;
        for (int c = 0; c < 3; ++c)
            out << grid->columnWidth(c);
        return out;
    };
    const auto reachBar = [&] {
        const QList<int> w = widths();
        return w[0] + w[1] + w[2] == grid->viewport()->width();
    };
    EXPECT_TRUE(reachBar());
    const QList<int> before = widths();
    grid->setCellText(0, 0, QStringLiteral("S1"));
    grid->setCellText(0, 2, QStringLiteral("2"));
    settleEvents();
    EXPECT_EQ(widths(), before) << "texts within their columns";

    const QString code = QStringLiteral("ÇOK UZUN BİR STOK KODU");
    grid->setCellText(1, 0, code);
    settleEvents();
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(code));
    EXPECT_LT(grid->columnWidth(1), before[1]) << "the fill column gave the room";
    EXPECT_TRUE(reachBar());

    const QString name = QString(70, u'W');
    grid->setCellText(1, 1, name);
    settleEvents();
    window.resize(window.minimumSizeHint());
    settleEvents();
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(name)) << "the window narrowed";
    EXPECT_TRUE(reachBar());
}

// The fill column kept the vertical scroll bar's room while no scroll bar showed: the rows and
// their highlight stopped a bar's width short of the grid's edge. It reaches the edge while the
// rows fit, and stands beside the scroll bar once they do not, with no sideways scroll bar.
TEST(Fitting, TheFillColumnStoppedAScrollBarsWidthShortOfTheGridsEdge)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid);
    auto *rows = new QStandardItemModel(2, 2, &window);
    grid->setModel(rows);
    grid->setColumnWidth(0, 80);
    setFillColumn(grid, 1);
    window.resize(500, 300);
    window.show();
    settleEvents();
    const auto reachEdge = [grid] {
        return grid->columnViewportPosition(1) + grid->columnWidth(1) == grid->viewport()->width();
    };
    ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(reachEdge()) << "column ends at " << grid->columnViewportPosition(1) + grid->columnWidth(1)
                             << ", the view at " << grid->viewport()->width();
    rows->setRowCount(60);
    settleEvents();
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(reachEdge()) << "beside the scroll bar";
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "no sideways scroll bar";
    rows->setRowCount(2);
    settleEvents();
    ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(reachEdge()) << "the rows gone again";
}

// A column hidden at the last fit was skipped when a changed cell asked for more room: once
// shown again it kept its old width whatever its text.
TEST(Fitting, AColumnHiddenAtTheLastFitNeverWidenedOnceShownAgain)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid);
    auto *rows = rowsOf({{QStringLiteral("K1"), QStringLiteral("A"), QStringLiteral("B")}}, &window);
    grid->setModel(rows);
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, 50);
    grid->setColumnHidden(2, true);
    fitColumns(grid);
    window.show();
    settleEvents();
    grid->setColumnHidden(2, false);
    settleEvents();
    const QString text = QStringLiteral("ÇOK UZUN BİR AÇIKLAMA METNİ");
    rows->setData(rows->index(0, 2), text);
    settleEvents();
    EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(text));
    const QString wider = text + text;
    rows->setData(rows->index(0, 2), wider);
    settleEvents();
    EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(wider)) << "fitted like the others from then on";
}

TEST(Fitting, ABoxWidensToAProgramTextAndAWindowToItsTitle)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Personel Maaş Hareket Girişi"));
    auto *row = new QHBoxLayout(&window);
    auto *name = new QLineEdit(&window);
    name->setFixedWidth(60);
    row->addWidget(name);
    auto *typed = new QLineEdit(&window);
    row->addWidget(typed);
    fitBoxesToText(&window);
    fitWindowToTitle(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    typed->setFocus();
    settleEvents();
    EXPECT_GE(window.width(), titleBarWidth(window.windowTitle()));
    const QString text = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ");
    name->setText(text);
    settleEvents();
    EXPECT_GT(name->width(), name->fontMetrics().horizontalAdvance(text));
    // What the user types into the box with the focus scrolls there as usual.
    const int before = typed->width();
    typed->setText(text + text + text);
    settleEvents();
    EXPECT_EQ(typed->width(), before);
}

// Totals stand right under their columns, follow them as they widen, and widen a column that
// is narrower than a total's text; a heading over numbers stands right, as they do.
TEST(Fitting, TotalsStandUnderTheirColumnsAndHeadingsAlignWithTheirCells)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid);
    auto *model = rowsOf({{QStringLiteral("Kira"), QStringLiteral("1,234.50")}, {QStringLiteral("Su"), QStringLiteral("12.00")}},
                         &window);
    for (int r = 0; r < 2; ++r)
        model->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setModel(model);
    ColumnHeadings *heads = addColumnHeadings(column, 0, grid, {QStringLiteral(" Açıklama"), QStringLiteral(" Tutar")});
    auto *footer = new ColumnFooter(grid, &window);
    auto *caption = footer->addCaption(new QLabel(QStringLiteral("Genel Toplam "), &window));
    auto *total = new QLineEdit(&window);
    footer->add(total, 1);
    column->addWidget(footer);
    window.show();
    settleEvents();
    total->setText(QStringLiteral("123,456,789,012.50"));
    settleEvents();
    const auto left = [&](const QWidget *w) { return w->mapTo(&window, QPoint(0, 0)).x(); };
    const int columnLeft = grid->viewport()->mapTo(&window, QPoint(grid->columnViewportPosition(1), 0)).x();
    EXPECT_EQ(left(total), columnLeft);
    EXPECT_EQ(total->width(), grid->columnWidth(1));
    EXPECT_GE(total->width(), boxWidthForText(total)) << "the column widened for the total";
    EXPECT_LE(left(caption) + caption->width(), left(total)) << "the caption stands before the total";
    EXPECT_TRUE(heads->labels()[1]->alignment() & Qt::AlignRight) << "the heading over the amounts stands right";
    EXPECT_FALSE(heads->labels()[0]->alignment() & Qt::AlignRight);
}

// Before a grid has columns its headings stand apart, as over columns of the default width,
// and the totals under them.
TEST(Fitting, HeadingsAndTotalsOfAGridWithoutColumnsStandApart)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid);
    ColumnHeadings *heads = addColumnHeadings(column, 0, grid, {QStringLiteral("Toplam Borç "), QStringLiteral(" Açıklama")});
    auto *footer = new ColumnFooter(grid, &window);
    auto *total = footer->add(new QLineEdit(&window), 0);
    column->addWidget(footer);
    window.resize(600, 300);
    window.show();
    settleEvents();
    const QList<QLabel *> labels = heads->labels();
    ASSERT_EQ(labels.size(), 2);
    // The first stands right, the second left: their texts keep apart.
    const int firstEnds = labels[0]->geometry().right() - labels[0]->contentsMargins().right();
    const int secondStarts = labels[1]->geometry().left() + labels[1]->contentsMargins().left();
    EXPECT_GE(secondStarts - firstEnds, 8);
    EXPECT_EQ(total->mapTo(&window, QPoint(0, 0)).x(), labels[0]->mapTo(&window, QPoint(0, 0)).x());
}

// Under a grid's columns a caption shows whole, and a box with a typing limit (a name) as wide
// as its field before any text comes: the columns widen for them from the start.
TEST(Fitting, CaptionsAndFieldsUnderColumnsWidenTheirColumnsFromTheStart)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid);
    grid->setModel(rowsOf({{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1.00")}}, &window));
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, 30);
    auto *footer = new ColumnFooter(grid, &window);
    auto *caption = new QLabel(QStringLiteral("Toplam Fatura Tutarı "), &window);
    footer->add(caption, 2, 1, 0);
    auto *name = new QLineEdit(&window);
    name->setMaxLength(40);
    footer->add(name, 0, 2, 1);
    column->addWidget(footer);
    window.show();
    settleEvents();
    EXPECT_GE(grid->columnWidth(2), caption->sizeHint().width());
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    EXPECT_GE(grid->columnWidth(0) + grid->columnWidth(1), boxWidthForField(name, 40, false));
    EXPECT_GE(name->width(), boxWidthForField(name, 40, false));
}

// A display box is as wide as the widest text it is to show before that text comes; a
// disabled display keeps its text dark.
TEST(Fitting, DisplayBoxesAreWideForTheirWidestTextAndReadableWhenDisabled)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *total = new QLineEdit(&window);
    auto *pale = new QLineEdit(&window);
    row->addWidget(total);
    row->addWidget(pale);
    showsText(total, QStringLiteral("-99,999,999,999.99"));
    keepReadable(total);
    total->setEnabled(false);
    pale->setEnabled(false);
    fitBoxesToText(&window); // as every working window gets when it is shown
    window.show();
    settleEvents();
    const int before = total->width();
    total->setText(QStringLiteral("-99,999,999,999.99"));
    EXPECT_GE(total->width(), boxWidthForText(total));
    EXPECT_EQ(total->width(), before);
    const auto gray = [](const QWidget *w) { return qGray(w->palette().color(QPalette::Disabled, QPalette::Text).rgb()); };
    EXPECT_LT(gray(total), 0x50);
    EXPECT_LT(gray(total), gray(pale));
}

// A list read again (another model, its current row set at once, as a window relists after a
// save) kept the scroll range of its old rows, so the view's own scrolling to the new current
// row stopped short of it: the row out of view, or cut at the bottom. A panel below the list that
// hides and gives its room back leaves it in view too. Scrolled away by the user (the wheel, the
// bar), the list stays where the user put it when it changes height.
TEST(Fitting, TheCurrentRowWentOutOfViewWhenTheListWasReadAgain)
{
    const auto rows = [](int count, QObject *parent) {
        QList<QStringList> r;
        for (int i = 0; i < count; ++i)
            r << QStringList{QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Satır %1").arg(i)};
        return rowsOf(r, parent);
    };
    const auto wholeInView = [](const QTableView *grid, int row) {
        const int top = grid->rowViewportPosition(row);
        return top >= 0 && top + grid->rowHeight(row) <= grid->viewport()->height();
    };
    const struct
    {
        const char *name;
        int before, after, current;
        bool panelCloses;
    } cases[] = {
        {"a row added, the last current", 30, 31, 30, false},
        {"as many rows, the last current", 30, 30, 29, false},
        {"a row in the middle current", 30, 31, 15, false},
        {"the panel gives its room back", 30, 31, 30, true},
        {"from no rows to many", 0, 40, 39, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
        column->addWidget(grid, 1);
        auto *panel = new QLineEdit(&window);
        column->addWidget(panel);
        grid->setModel(rows(c.before, &window));
        grid->setMinimumHeight(10 * grid->verticalHeader()->defaultSectionSize());
        window.show();
        settleEvents();
        if (c.before > 0)
            grid->setCurrentIndex(grid->model()->index(0, 0));
        settleEvents();
        if (c.panelCloses) {
            panel->setMinimumHeight(120);
            settleEvents();
        }
        // Read again, as a window does after a save.
        QItemSelectionModel *oldSelection = grid->selectionModel();
        grid->setModel(rows(c.after, &window));
        delete oldSelection;
        grid->setCurrentIndex(grid->model()->index(c.current, 0));
        if (c.panelCloses) {
            panel->hide();
            window.resize(window.width(), window.minimumSizeHint().height());
        }
        settleEvents();
        EXPECT_EQ(grid->currentIndex().row(), c.current);
        EXPECT_TRUE(wholeInView(grid, c.current))
            << "row " << c.current << " at " << grid->rowViewportPosition(c.current) << ", the view "
            << grid->viewport()->height() << " high, scrolled to " << grid->verticalScrollBar()->value() << " of "
            << grid->verticalScrollBar()->maximum();
    }

    // The user's own scrolling is kept when the list changes height.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
    column->addWidget(grid, 1);
    grid->setModel(rows(60, &window));
    grid->setMinimumHeight(10 * grid->verticalHeader()->defaultSectionSize());
    window.show();
    settleEvents();
    grid->setCurrentIndex(grid->model()->index(59, 0));
    settleEvents();
    ASSERT_TRUE(wholeInView(grid, 59));
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    settleEvents();
    window.resize(window.width(), window.height() + 40);
    settleEvents();
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0) << "the list went back to its current row";
}

// Windows that grew after they opened, by the kit: a list whose header stretches its last
// column widened its window at every fit (a list read again after each save), a panel under a
// list made its window taller at its first opening and kept the room, and a code wider than
// its field, typed into a line grid or there before the window showed, widened the window
// rather than take its room from the fill column. Each window keeps the size it opened at.
TEST(Fitting, WindowsGrewAfterTheyOpenedByRefitsPanelsAndWideCodes)
{
    const QString wide(15, u'W');
    struct Case
    {
        const char *what;
        std::function<void(QWidget &window)> make;   // builds the window before it shows
        std::function<void(QWidget &window)> drive;  // what the user does once it shows
    };
    const auto stretchedList = [](QWidget &window) {
        auto *column = new QVBoxLayout(&window);
        QTableView *grid = newListGrid(&window, QStringLiteral("grid"));
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setMinimumSize(400, 300);
        column->addWidget(grid);
        grid->setModel(rowsOf({{QStringLiteral("K1"), QStringLiteral("Bir")}}, &window));
        fitColumns(grid);
        return grid;
    };
    const auto lineGrid = [](QWidget &window) {
        auto *column = new QVBoxLayout(&window);
        auto *grid = new EditorGrid(3, &window);
        column->addWidget(grid);
        grid->setRowCountEmpty(3);
        for (int c = 0; c < 3; ++c)
            grid->setColumnWidth(c, 80);
        setColumnField(grid, 0, 15, false);
        setColumnField(grid, 1, 50, false);
        setFillColumn(grid, 1);
        return grid;
    };
    const std::vector<Case> cases = {
        {"a list read again ten times", [&](QWidget &w) { stretchedList(w); },
         [](QWidget &w) {
             auto *grid = w.findChild<QTableView *>();
             for (int i = 0; i < 10; ++i) {
                 grid->setModel(rowsOf({{QStringLiteral("K%1").arg(i), QStringLiteral("Grup")}}, &w));
                 fitColumns(grid);
                 settleEvents();
             }
         }},
        {"a panel under a list opened and closed",
         [&](QWidget &w) {
             QTableView *grid = stretchedList(w);
             auto *panel = new QLineEdit(&w);
             panel->setObjectName(QStringLiteral("panel"));
             panel->setMinimumHeight(80);
             w.layout()->addWidget(panel);
             panel->hide();
             panelTakesRoomFrom(panel, grid);
         },
         [](QWidget &w) {
             auto *panel = w.findChild<QLineEdit *>(QStringLiteral("panel"));
             const int list = w.findChild<QTableView *>()->height();
             panel->show();
             settleEvents();
             EXPECT_LT(w.findChild<QTableView *>()->height(), list) << "the list gave the panel its room";
             panel->hide();
             settleEvents();
             EXPECT_EQ(w.findChild<QTableView *>()->height(), list) << "the list took the room back";
         }},
        {"a wide code typed into a line", [&](QWidget &w) { lineGrid(w); },
         [&](QWidget &w) {
             auto *grid = w.findChild<EditorGrid *>();
             grid->setCellText(0, 0, wide);
             settleEvents();
             EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(wide)) << "the code whole";
         }},
    };
    // The width a line grid's window opens at, empty, and with the wide code there before it shows.
    QSize empty;
    for (bool loaded : {false, true}) {
        QWidget window;
        EditorGrid *grid = lineGrid(window);
        if (loaded)
            grid->setCellText(0, 0, wide);
        window.show();
        settleEvents();
        if (!loaded)
            empty = window.size();
        else
            EXPECT_EQ(window.size(), empty) << "a loaded line opens as wide as an empty one";
    }
    for (const Case &c : cases) {
        QWidget window;
        c.make(window);
        window.show();
        settleEvents();
        const QSize opened = window.size();
        c.drive(window);
        settleEvents();
        EXPECT_EQ(window.size(), opened) << c.what;
    }
}
