// What the kit gives every window: working windows owned by the main window or their opener,
// the window that comes back to the front, and the keys (Enter on buttons, Esc, Tab).
#include "common/mainwindowstandin.h"
#include "common/shownwhole.h"
#include "ui/boxarray.h"
#include "ui/cardwindow.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/screenfit.h"
#include "ui/windowkeys.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace melvork;

namespace {

struct Menuwin : QWidget
{
};
struct Cardwin : QWidget
{
};
struct Helpwin : QWidget
{
};

void flush()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True once `w` is the active window. (A window owned by another counts as active while its
// owner is, so isActiveWindow() cannot tell them apart.)
bool becomesActive(QWidget *w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
}

bool activate(QWidget *w)
{
    w->activateWindow();
    return becomesActive(w);
}

class KitWindows : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &main.window)
                w->close();
        flush();
    }
    test::MainWindowStandIn main;
};

QWindow *ownerOf(QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

} // namespace

TEST_F(KitWindows, WorkingWindowsBelongToTheMainWindowAndDialogsToTheirOpener)
{
    Menuwin *list = showWindow<Menuwin>();
    ASSERT_TRUE(main.window.windowHandle());
    EXPECT_EQ(ownerOf(list), main.window.windowHandle());
    EXPECT_TRUE(windows::isWorkingWindow(list));
    // X11 marks only dialog windows as owned; the window keeps its title bar buttons.
    EXPECT_EQ(list->windowType(), Qt::Dialog);
    EXPECT_TRUE(list->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));

    Cardwin *card = showDependent<Cardwin>(list);
    EXPECT_EQ(ownerOf(card), list->windowHandle()) << "a dialog stays above its opener";
    card->close();
    flush();

    // A window shown inside an opener's scope (a list showing its card through a hook).
    {
        windows::OpenerScope scope(list);
        EXPECT_EQ(ownerOf(showWindow<Helpwin>()), list->windowHandle());
    }
    openWindow<Helpwin>()->close();
    flush();
    EXPECT_EQ(ownerOf(showWindow<Helpwin>()), main.window.windowHandle()) << "the scope has ended";

    // Without a main window (the start, the login, the end) a window stands on its own.
    list->close();
    openWindow<Helpwin>()->close();
    flush();
    windows::setMainWindow(nullptr);
    Menuwin *alone = showWindow<Menuwin>();
    EXPECT_EQ(ownerOf(alone), nullptr);
    EXPECT_FALSE(windows::isWorkingWindow(alone));
    EXPECT_EQ(alone->windowType(), Qt::Window);
}

TEST_F(KitWindows, FrontWindowIsTheLastShownThatCanTakeTheFocus)
{
    EXPECT_EQ(windows::frontWindow(), nullptr);
    Menuwin *list = showWindow<Menuwin>();
    EXPECT_EQ(windows::frontWindow(), list);
    Cardwin *card = showDependent<Cardwin>(list);
    EXPECT_EQ(windows::frontWindow(), card);

    // The card is hidden: its list is still disabled until the card is gone.
    card->hide();
    EXPECT_EQ(windows::frontWindow(), nullptr);
    card->show();
    EXPECT_EQ(windows::frontWindow(), card);
    card->close();
    flush();
    EXPECT_EQ(windows::frontWindow(), list);

    // A window brought to the front again comes before one shown after it.
    Helpwin *help = showWindow<Helpwin>();
    EXPECT_EQ(windows::frontWindow(), help);
    showWindow<Menuwin>();
    EXPECT_EQ(windows::frontWindow(), list);

    // A window of its own (shown without an owner) is never the one.
    list->close();
    help->close();
    flush();
    auto *own = new QWidget;
    own->setAttribute(Qt::WA_DeleteOnClose);
    own->show();
    EXPECT_EQ(windows::frontWindow(), nullptr);
    own->close();
}

TEST_F(KitWindows, BringingBackActivatesTheFrontWindow)
{
    Menuwin *list = showWindow<Menuwin>();
    Cardwin *card = showDependent<Cardwin>(list);
    ASSERT_TRUE(activate(&main.window));
    EXPECT_TRUE(windows::bringBackFront());
    EXPECT_TRUE(becomesActive(card));

    // A click on the list that waits for its card brings the card back.
    QList<QWindow *> focused;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, card, [&focused](QWindow *w) { focused.append(w); });
    list->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused.size() >= 2; }, 2000));
    EXPECT_EQ(focused.value(0), list->windowHandle());
    EXPECT_EQ(focused.value(1), card->windowHandle());
    EXPECT_TRUE(becomesActive(card));

    card->close();
    list->close();
    flush();
    ASSERT_TRUE(activate(&main.window));
    EXPECT_FALSE(windows::bringBackFront()) << "no working window: the main window keeps the focus";
    EXPECT_EQ(QApplication::activeWindow(), &main.window);
}

// ---- Whole on the screen -------------------------------------------------------------------

// Where the kit moves a window's frame so that it stands whole in the screen's available area.
TEST(WindowPlacement, AFrameIsMovedInNoFurtherThanItTakes)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect belowPanel(0, 30, 1280, 994); // a panel along the top
    const struct
    {
        const char *what;
        QRect frame, area;
        QPoint at;
    } cases[] = {
        {"inside stays", {100, 80, 700, 500}, screen, {100, 80}},
        {"filling the area stays", {0, 0, 1280, 1024}, screen, {0, 0}},
        {"off the right edge (the bordro at x = 250)", {249, 219, 1049, 585}, screen, {231, 219}},
        {"off the left edge", {-40, 100, 700, 500}, screen, {0, 100}},
        {"off the bottom", {100, 700, 700, 500}, screen, {100, 524}},
        {"off the top", {100, -20, 700, 500}, screen, {100, 0}},
        {"off two edges", {900, 900, 700, 500}, screen, {580, 524}},
        {"under the panel", {100, 10, 700, 500}, belowPanel, {100, 30}},
        {"off the bottom of an area below a panel", {100, 800, 700, 500}, belowPanel, {100, 524}},
        {"wider than the area: its left edge on the area's", {300, 100, 1400, 500}, screen, {0, 100}},
        {"higher than the area: its top on the area's", {100, 300, 700, 1100}, belowPanel, {100, 30}},
        {"on a second screen to the right", {2400, 100, 700, 500}, QRect(1280, 0, 1280, 1024), {1860, 100}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windows::placeInside(c.frame, c.area), c.at) << c.what;
}

namespace {

struct Widewin : QWidget
{
};

QRect availableArea(const QWidget *w)
{
    return w->screen()->availableGeometry();
}

// True once the window is on the screen with its frame inside the available area.
bool becomesWhole(QWidget *w)
{
    return QTest::qWaitFor([w] { return w->windowHandle() && w->windowHandle()->isExposed() &&
                                        availableArea(w).contains(w->frameGeometry()); },
                           2000);
}

} // namespace

// A window shown where part of it falls off the screen opens whole inside the available area,
// its size kept; a window that grows once shown is moved in again. A move after it is on the
// screen is the user's own and stays.
TEST_F(KitWindows, AWindowPartlyOffTheScreenOpensWholeAndStaysWholeWhenItGrows)
{
    auto *w = new Widewin;
    const QRect area = availableArea(&main.window);
    const QSize size(area.width() * 4 / 5, area.height() / 2);
    w->resize(size);
    w->move(area.right() - size.width() / 2, area.top() + 40); // half of it off the right edge
    windows::remember(typeid(Widewin), w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ASSERT_TRUE(becomesWhole(w)) << "frame from x " << w->frameGeometry().left() << " to " << w->frameGeometry().right()
                                 << ", the area to " << area.right();
    EXPECT_EQ(w->size(), size);
    EXPECT_EQ(w->frameGeometry().right(), area.right()) << "moved in no further than it takes";

    // Growing once shown (a record loaded): moved in again, the size it grew to kept.
    w->move(area.left() + 50, w->frameGeometry().top());
    flush();
    const QSize grown(area.width() - 20, size.height());
    w->resize(grown);
    ASSERT_TRUE(becomesWhole(w));
    EXPECT_EQ(w->size(), grown);

    // The user puts it partly off the screen: it stays there.
    const QPoint put(area.right() - 100, area.top() + 40);
    w->move(put);
    flush();
    EXPECT_EQ(w->pos(), put);
}

namespace {

// A window whose contents ask for more room as it shows; `box` is one of its boxes.
struct GrowingWindow : QWidget
{
    QLineEdit *box = new QLineEdit(this);
};

// A grid fitted before its window's layout holds it, as a line grid fits in its constructor:
// its columns ask for more than the window's own width once it is laid out.
struct GridWindow : GrowingWindow
{
    GridWindow()
    {
        auto *grid = new QTableWidget(3, 4, this);
        for (int c = 0; c < 4; ++c)
            setColumnField(grid, c, 15, false);
        fitColumns(grid);
        auto *page = new QVBoxLayout(this);
        page->addWidget(box);
        page->addWidget(grid);
        resize(300, 200);
    }
};

// A window that lines up its columns as it shows, raising its layout's minimum.
struct AligningWindow : GrowingWindow
{
    QGridLayout *columns = new QGridLayout(this);
    AligningWindow()
    {
        columns->addWidget(new QLabel(QStringLiteral("Kasa Kodu "), this), 0, 0);
        columns->addWidget(box, 0, 1);
        resize(300, 100);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        columns->setColumnMinimumWidth(0, 500);
        QWidget::showEvent(event);
    }
};

// Criteria centred in their area, as a report's stand, their form a frame of its own whose box
// widens as the window shows: the new width reaches each layout holding it one at a time, and
// the box moves.
struct CentredWindow : GrowingWindow
{
    CentredWindow()
    {
        auto *area = new QWidget(this);
        auto *centre = new QGridLayout(area);
        auto *criteria = new QWidget(area);
        centre->addWidget(criteria, 0, 0, Qt::AlignCenter);
        auto *frame = new QWidget(criteria);
        (new QVBoxLayout(criteria))->addWidget(frame);
        box->setParent(frame);
        auto *form = new QGridLayout(frame);
        form->addWidget(new QLabel(QStringLiteral("Cari Kod "), frame), 0, 0);
        form->addWidget(box, 0, 1);
        (new QVBoxLayout(this))->addWidget(area);
        resize(600, 300);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        box->setMinimumWidth(400);
        QWidget::showEvent(event);
    }
};

std::pair<int, int> at(const GrowingWindow *w)
{
    const QPoint p = w->box->mapTo(w, QPoint(0, 0));
    return {p.x(), p.y()};
}

// The window's width and where its box stands as the window maps.
struct Mapped : QObject
{
    GrowingWindow *window;
    int width = 0;
    std::pair<int, int> boxAt;
    explicit Mapped(GrowingWindow *w) : window(w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent && width == 0) {
            width = window->width();
            boxAt = at(window);
        }
        return false;
    }
};

} // namespace

// A window grew or moved its boxes just after it mapped, as its grids fitted their columns,
// its own lining up reached its layout or an inner frame was placed again, all through events
// posted for later: the window manager had placed it by its first size ("Çek Bordrosu Girişi"
// mapped 780 pixels wide and grew to 1,047 at once). Every window maps at the size it keeps.
TEST_F(KitWindows, AWindowMapsAtTheSizeItKeepsNotGrowingOnceShown)
{
    windows::keepWindowsOnScreen();
    const struct
    {
        const char *what;
        std::function<GrowingWindow *()> make;
    } cases[] = {
        {"a grid wider than the window", [] { return new GridWindow; }},
        {"columns lined up on showing", [] { return new AligningWindow; }},
        {"criteria whose box widened", [] { return new CentredWindow; }},
    };
    for (const auto &c : cases) {
        GrowingWindow *w = c.make();
        w->setAttribute(Qt::WA_DeleteOnClose);
        Mapped mapped(w);
        w->show();
        for (int i = 0; i < 5; ++i)
            flush();
        EXPECT_EQ(mapped.width, w->width()) << c.what;
        EXPECT_EQ(mapped.boxAt, at(w)) << c.what;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << c.what;
        EXPECT_GE(w->box->width(), w->box->minimumWidth()) << c.what;
        w->close();
        flush();
    }
}

// ---- Windows larger than the screen ---------------------------------------------------------

namespace {

// A window of boxes one under another, `height` pixels of them in all, with a caption placed by
// hand beside the last box; it counts the keys its boxes leave to it.
struct TallWindow : QWidget
{
    std::vector<QLineEdit *> boxes;
    QLabel *caption = new QLabel(QStringLiteral("Genel Toplam"), this);
    std::vector<int> keys;
    explicit TallWindow(int height)
    {
        setMinimumWidth(520);
        caption->adjustSize();
        auto *l = new QVBoxLayout(this);
        for (int top = 0; top < height; top += 40) {
            auto *b = new QLineEdit(this);
            b->setFixedSize(300, 30);
            l->addWidget(b);
            boxes.push_back(b);
        }
    }

protected:
    void keyPressEvent(QKeyEvent *e) override { keys.push_back(e->key()); }
};

} // namespace

// A window taller than the screen ran past the screen's bottom: its last boxes and what stood
// by them out of sight and out of reach. It fits the screen now, its boxes at their sizes in a
// view that scrolls to the box with the focus; the keys its boxes leave still go to the window,
// and a window that fits keeps its widgets as they were.
TEST_F(KitWindows, AWindowTallerThanTheScreenRanPastTheScreensBottom)
{
    using test::shownWhole;
    windows::keepWindowsOnScreen();
    const QRect area = availableArea(&main.window);
    auto *w = new TallWindow(area.height() * 3 / 2);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ASSERT_TRUE(becomesWhole(w)) << "frame " << w->frameGeometry().height() << " px high, the area " << area.height();
    ASSERT_NE(windows::fitScrollOf(w), nullptr);
    EXPECT_EQ(windows::contentOf(w), windows::fitScrollOf(w)->widget());
    EXPECT_EQ(w->boxes.back()->height(), 30);
    ASSERT_TRUE(activate(w));
    QLineEdit *last = w->boxes.back();
    // Placed by hand in the widget holding the boxes, beside the last box.
    w->caption->move(last->geometry().topRight() + QPoint(10, 0));
    last->setFocus();
    flush();
    EXPECT_TRUE(shownWhole(last)) << "the last box with the focus";
    EXPECT_TRUE(shownWhole(w->caption)) << "the caption beside it";
    EXPECT_FALSE(shownWhole(w->boxes.front()));
    QTest::keyClick(last, Qt::Key_PageDown);
    EXPECT_EQ(w->keys, std::vector<int>{Qt::Key_PageDown}) << "the key the box left went to the window";
    w->boxes.front()->setFocus();
    flush();
    EXPECT_TRUE(shownWhole(w->boxes.front()));
    // The boxes' layout still places them: a box hidden, the one under it moves up.
    const int third = w->boxes[2]->y();
    w->boxes[1]->hide();
    flush();
    EXPECT_LT(w->boxes[2]->y(), third);

    auto *fits = new TallWindow(area.height() / 3);
    fits->setAttribute(Qt::WA_DeleteOnClose);
    fits->show();
    ASSERT_TRUE(becomesWhole(fits));
    EXPECT_EQ(windows::fitScrollOf(fits), nullptr);
    EXPECT_EQ(windows::contentOf(fits), fits);
    EXPECT_EQ(fits->boxes.back()->parentWidget(), fits);
}

namespace {

// A window of a body `bodyHeight` pixels high and a last box under it, with two rows under them
// hidden until a record needs them, their room kept (an empty band below the last box). A
// growing body (a grid) takes the room the window has beyond its widgets.
struct BandWindow : QWidget
{
    QWidget *body = new QWidget(this);
    QLineEdit *last = new QLineEdit(this);
    std::vector<QLineEdit *> band;
    explicit BandWindow(int bodyHeight, bool growing = false)
    {
        auto *l = new QVBoxLayout(this);
        if (growing)
            body->setMinimumSize(400, bodyHeight);
        else
            body->setFixedSize(400, bodyHeight);
        last->setFixedSize(300, 30);
        l->addWidget(body);
        l->addWidget(last);
        for (int i = 0; i < 2; ++i) {
            auto *row = new QLineEdit(this);
            row->setFixedSize(300, 30);
            QSizePolicy keep = row->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            row->setSizePolicy(keep);
            row->hide();
            l->addWidget(row);
            band.push_back(row);
        }
    }
};

} // namespace

// A window a little taller than the screen because of the empty band below its last box (the
// document windows' rows of rates no longer listed) scrolled for that band. The band gives way
// first: such a window fits without scrolling, a row of the band shown later takes its room
// back below the last box, and a window that still does not fit scrolls only for its widgets.
TEST_F(KitWindows, AWindowScrolledForTheEmptyBandBelowItsLastBox)
{
    using test::shownWhole;
    windows::keepWindowsOnScreen();
    const QRect area = availableArea(&main.window);
    const struct
    {
        const char *what;
        int bodyHeight;
        bool fits;
    } cases[] = {{"its boxes fit without the band", area.height() - 100, true},
                 {"its boxes do not fit", area.height(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *w = new BandWindow(c.bodyHeight);
        w->setAttribute(Qt::WA_DeleteOnClose);
        const int drawn = w->layout()->totalMinimumSize().height();
        ASSERT_GT(drawn, area.height()) << "the window with its band is taller than the screen";
        w->show();
        ASSERT_TRUE(becomesWhole(w)) << "frame " << w->frameGeometry().height() << " px high, the area " << area.height();
        if (c.fits) {
            EXPECT_EQ(windows::fitScrollOf(w), nullptr) << "it scrolls for its band";
            EXPECT_TRUE(shownWhole(w->last));
            const QPoint lastAt = w->last->pos();
            const int height = w->height();
            w->band.front()->show();
            flush();
            EXPECT_TRUE(becomesWhole(w));
            EXPECT_EQ(windows::fitScrollOf(w), nullptr);
            EXPECT_GT(w->height(), height) << "the row took its room back";
            EXPECT_EQ(w->last->pos(), lastAt);
            EXPECT_TRUE(shownWhole(w->band.front()));
        } else {
            ASSERT_NE(windows::fitScrollOf(w), nullptr);
            const int page = windows::fitScrollOf(w)->widget()->minimumHeight();
            EXPECT_LE(page, drawn - 60) << "the page keeps the band's room";
        }
        w->close();
        flush();
    }
}

// A window whose band gave way to the screen as it showed was handed its size as drawn back by
// the window system (its reports of the mapping and of the frame come late on a busy machine):
// fitted again within the screen, it kept that height and gave the band's room to the grid
// above its last box, which dropped once the window was shown (the document windows' footer,
// 44 px at 1366 x 768 under openbox). The band's room leaves the window again: nothing moves.
TEST_F(KitWindows, ASizeHandedBackAfterTheBandGaveWayMovedTheBoxesBelowTheGrid)
{
    windows::keepWindowsOnScreen();
    const QRect area = availableArea(&main.window);
    auto *w = new BandWindow(area.height() - 100, true);
    w->setAttribute(Qt::WA_DeleteOnClose);
    const int drawn = w->layout()->totalMinimumSize().height();
    ASSERT_GT(drawn, area.height());
    w->show();
    ASSERT_TRUE(becomesWhole(w));
    ASSERT_EQ(windows::fitScrollOf(w), nullptr);
    const QPoint lastAt = w->last->pos();
    const QSize body = w->body->size();
    const QSize fitted = w->size();
    ASSERT_LT(fitted.height(), drawn) << "the band gave way";
    for (const int handedBack : {drawn, area.height() + 1}) {
        SCOPED_TRACE(handedBack);
        w->resize(w->width(), handedBack);
        flush();
        EXPECT_TRUE(becomesWhole(w));
        EXPECT_EQ(w->size(), fitted);
        EXPECT_EQ(w->body->size(), body) << "the grid took the band's room";
        EXPECT_EQ(w->last->pos(), lastAt);
    }
    w->close();
    flush();
}

// A row of the given-up band shown grew the window for its room (or made it scroll, where the
// screen had no room for the row), and the window kept that room once the row hid again (the
// next document loaded): the grid above took it, the last box stood lower than in the window
// as it opened. The room goes back with the row.
TEST_F(KitWindows, TheRoomARowOfTheBandTookWasKeptAfterTheRowWent)
{
    windows::keepWindowsOnScreen();
    const QRect area = availableArea(&main.window);
    BandWindow probe(100);
    const QMargins margins = probe.layout()->contentsMargins();
    // The body that leaves the window without its band 10 px short of the screen's height.
    const int tight = area.height() - 10 - (margins.top() + margins.bottom() + probe.layout()->spacing() + 30);
    const struct
    {
        const char *what;
        int bodyHeight;
        bool scrolls;
    } cases[] = {{"the row fits", area.height() - 100, false}, {"the row does not fit", tight, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *w = new BandWindow(c.bodyHeight);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        ASSERT_TRUE(becomesWhole(w));
        ASSERT_EQ(windows::fitScrollOf(w), nullptr);
        const auto lastAt = [w] { return w->last->mapTo(w, QPoint(0, 0)); };
        const QPoint last = lastAt();
        const QSize opened = w->size();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            w->band.front()->show();
            flush();
            ASSERT_TRUE(becomesWhole(w));
            if (c.scrolls)
                ASSERT_NE(windows::fitScrollOf(w), nullptr) << "no room for the row";
            else
                ASSERT_GT(w->height(), opened.height()) << "the row took its room back";
            w->band.front()->hide();
            flush();
            EXPECT_EQ(w->size(), opened) << "the room went with the row";
            EXPECT_EQ(lastAt(), last);
            EXPECT_TRUE(becomesWhole(w));
        }
        w->close();
        flush();
    }
}

// ---- Keys ----------------------------------------------------------------------------------

namespace {

struct Buttons : QWidget
{
    QPushButton *push = new QPushButton(QStringLiteral("Kaydet"), this);
    QToolButton *tool = new QToolButton(this);
    QCheckBox *check = new QCheckBox(QStringLiteral("Alıcı"), this);
    QLineEdit *plainBox = new QLineEdit(this);
    int pushed = 0;
    int tooled = 0;
    Buttons()
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(push);
        l->addWidget(tool);
        l->addWidget(check);
        l->addWidget(plainBox);
        connect(push, &QPushButton::clicked, this, [this] { ++pushed; });
        connect(tool, &QToolButton::clicked, this, [this] { ++tooled; });
    }
};

// A window with a box that gives Esc a meaning of its own (it empties the box).
struct EscBox : QWidget
{
    QLineEdit *box = new QLineEdit(this);
    EscBox()
    {
        auto *boxes = new BoxArray(this);
        boxes->add(box);
        boxes->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
            if (key != 27)
                return false;
            box->clear();
            return true;
        });
    }
};

// A window that takes Esc in its own key handler.
struct EscWindow : QWidget
{
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape)
            ++escapes;
        else
            QWidget::keyPressEvent(e);
    }
};

} // namespace

TEST_F(KitWindows, EnterOnAFocusedButtonPressesIt)
{
    Buttons *w = showWindow<Buttons>();
    ASSERT_TRUE(activate(w));
    w->push->setFocus();
    QTest::keyClick(w->push, Qt::Key_Return);
    QTest::keyClick(w->push, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w->pushed, 2);
    QTest::keyClick(w->push, Qt::Key_Space);
    EXPECT_EQ(w->pushed, 3) << "Space still presses it";
    // Held down, Enter presses once.
    QTest::sendKeyEvent(QTest::KeyAction::Press, w->push, Qt::Key_Return, QString(), Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w->push, &repeat);
    QTest::sendKeyEvent(QTest::KeyAction::Release, w->push, Qt::Key_Return, QString(), Qt::NoModifier);
    EXPECT_EQ(w->pushed, 4);

    w->tool->setFocus();
    QTest::keyClick(w->tool, Qt::Key_Return);
    EXPECT_EQ(w->tooled, 1);

    // A check box keeps Space as its only key.
    w->check->setFocus();
    QTest::keyClick(w->check, Qt::Key_Return);
    EXPECT_FALSE(w->check->isChecked());
}

TEST_F(KitWindows, EscClosesAWorkingWindowWhoseOwnKeysLeaveIt)
{
    // Nothing in the window takes Esc: it closes, from a button or from a plain box.
    for (bool fromButton : {true, false}) {
        QPointer<Buttons> buttons = showWindow<Buttons>();
        ASSERT_TRUE(activate(buttons));
        QWidget *from = fromButton ? static_cast<QWidget *>(buttons->push) : buttons->plainBox;
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        flush();
        EXPECT_TRUE(buttons.isNull()) << (fromButton ? "button" : "box");
    }

    // A box that takes Esc keeps its window open.
    QPointer<EscBox> box = showWindow<EscBox>();
    ASSERT_TRUE(activate(box));
    box->box->setText(QStringLiteral("metin"));
    box->box->setFocus();
    QTest::keyClick(box->box, Qt::Key_Escape);
    flush();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->box->text().isEmpty());
    box->close();

    // So does the window's own key handler.
    QPointer<EscWindow> own = showWindow<EscWindow>();
    ASSERT_TRUE(activate(own));
    QTest::keyClick(own, Qt::Key_Escape);
    flush();
    ASSERT_FALSE(own.isNull());
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->escapes, 1);
    own->close();
    flush();

    // A window of its own (the start and exit windows, shown without a main window) stays.
    windows::setMainWindow(nullptr);
    QPointer<Buttons> alone = showWindow<Buttons>();
    ASSERT_TRUE(activate(alone));
    alone->push->setFocus();
    QTest::keyClick(alone->push, Qt::Key_Escape);
    flush();
    EXPECT_FALSE(alone.isNull());
}

namespace {

// Boxes made out of their order, a check box made between them, a disabled box and a combo
// lying over box 2.
struct Boxes : QWidget
{
    QLineEdit *b3 = new QLineEdit(this);
    QCheckBox *check = new QCheckBox(QStringLiteral("Satıcı"), this);
    QLineEdit *b0 = new QLineEdit(this);
    QLineEdit *b1 = new QLineEdit(this);
    QLineEdit *b2 = new QLineEdit(this);
    QLineEdit *off = new QLineEdit(this);
    QComboBox *combo = new QComboBox(this);
    BoxArray *boxes = new BoxArray(this, true);
    Boxes()
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(b0), static_cast<QWidget *>(b1), static_cast<QWidget *>(b2),
                           static_cast<QWidget *>(off), static_cast<QWidget *>(b3), static_cast<QWidget *>(check)})
            l->addWidget(w);
        for (QLineEdit *b : {b0, b1, b2, off, b3})
            boxes->add(b);
        off->setEnabled(false);
        new OverlayCombo(boxes, 2, combo, {}, {});
        combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    }
};

} // namespace

TEST_F(KitWindows, TabFollowsTheBoxOrderReachesEveryControlAndWraps)
{
    Boxes *w = showWindow<Boxes>();
    ASSERT_TRUE(activate(w));
    w->b0->setFocus();
    flush();
    const QList<QWidget *> forward = {w->b1, w->combo, w->b3, w->check, w->b0, w->b1};
    for (QWidget *expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        flush();
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
    const QList<QWidget *> backward = {w->b0, w->check, w->b3, w->combo, w->b1, w->b0};
    for (QWidget *expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        flush();
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
    EXPECT_FALSE(w->combo->isVisible()) << "the combo shows only while it has the focus";
}

namespace {

// A box of each kind of a BoxArray, an editable list box and a text area.
struct EveryBox : QWidget
{
    BoxArray *boxes = new BoxArray(this);
    QList<QLineEdit *> e;
    QComboBox *combo = new QComboBox(this);
    QPlainTextEdit *area = new QPlainTextEdit(this);
    EveryBox()
    {
        auto *l = new QVBoxLayout(this);
        for (BoxKind k : {BoxKind::Text, BoxKind::Code, BoxKind::Amount, BoxKind::Price, BoxKind::Quantity,
                          BoxKind::Whole, BoxKind::Digits, BoxKind::Year, BoxKind::Date}) {
            auto *b = new QLineEdit(this);
            l->addWidget(b);
            boxes->add(b, k);
            e << b;
        }
        combo->setEditable(true);
        l->addWidget(combo);
        l->addWidget(area);
    }
};

// A box, a grid of items, an empty grid and a button, in that order; the grids edit no cells
// and would walk their cells on Tab.
struct Grids : QWidget
{
    QLineEdit *box = new QLineEdit(this);
    QTableWidget *filled = new QTableWidget(2, 3, this);
    QTableWidget *empty = new QTableWidget(0, 3, this);
    QPushButton *button = new QPushButton(QStringLiteral("Kaydet"), this);
    Grids()
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{box, filled, empty, button})
            l->addWidget(w);
        for (QTableWidget *t : {filled, empty})
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                filled->setItem(r, c, new QTableWidgetItem(QStringLiteral("S%1").arg(r * 3 + c)));
        filled->setCurrentCell(0, 0);
    }
};

} // namespace

// With the menu locked, Alt+T then Alt+S typed "ts" into the box with the focus, digit boxes
// included: the letter came with Alt and passed the filters of plain keys. Alt with a letter
// or a digit types nothing into any box; a plain letter still types where the box takes one.
TEST_F(KitWindows, AltWithALetterTypedTheMenusKeyIntoTheBox)
{
    EveryBox *w = showWindow<EveryBox>();
    ASSERT_TRUE(activate(w));
    QList<QWidget *> all;
    for (QLineEdit *b : w->e)
        all << b;
    all << w->combo << w->area;
    const auto text = [w](QWidget *x) {
        if (auto *b = qobject_cast<QLineEdit *>(x))
            return b->text();
        if (x == w->combo)
            return w->combo->currentText();
        return w->area->toPlainText();
    };
    for (QWidget *x : all) {
        SCOPED_TRACE(x == w->combo ? "combo" : x == w->area ? "area" : qPrintable(QString::number(w->e.indexOf(static_cast<QLineEdit *>(x)))));
        x->setFocus();
        flush();
        ASSERT_EQ(QApplication::focusWidget(), x);
        QTest::keyClicks(x, QStringLiteral("12"));
        flush();
        const QString before = text(x);
        ASSERT_FALSE(before.isEmpty());
        for (Qt::Key k : {Qt::Key_T, Qt::Key_S, Qt::Key_F, Qt::Key_M, Qt::Key_2}) {
            QTest::keyClick(x, k, Qt::AltModifier);
            QTest::keyClick(x, k, Qt::AltModifier | Qt::ShiftModifier);
        }
        flush();
        EXPECT_EQ(text(x), before);
    }
    w->e[0]->setFocus();
    flush();
    w->e[0]->end(false);
    QTest::keyClicks(w->e[0], QStringLiteral("ts"));
    EXPECT_EQ(w->e[0]->text(), QStringLiteral("12ts")) << "plain letters type";
}

// In a grid that edits no cells, once it held an item, Tab and Shift+Tab only moved between its
// cells: the controls after it were out of reach of the keys. They leave the grid, filled or
// empty, for the next and the previous control, as from any other control.
TEST_F(KitWindows, TabNeverLeftAGridThatEditsNoCells)
{
    Grids *w = showWindow<Grids>();
    ASSERT_TRUE(activate(w));
    w->box->setFocus();
    flush();
    for (QWidget *expected : std::initializer_list<QWidget *>{w->filled, w->empty, w->button}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        flush();
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
    for (QWidget *expected : std::initializer_list<QWidget *>{w->empty, w->filled, w->box}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        flush();
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
    EXPECT_EQ(w->filled->currentRow(), 0);
    EXPECT_EQ(w->filled->currentColumn(), 0) << "the grid's cursor stays where it was";
}
