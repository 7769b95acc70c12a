#include "ui/screenfit.h"

#include "ui/boxarray.h"
#include "ui/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace melvork::windows {

namespace {

const char *const kFitName = "screenFit";
const char *const kPageName = "screenFitPage";
// The size a window had as drawn, kept once it is fitted to a screen smaller than that.
const char *const kDrawnName = "melvorkDrawnSize";
// The size a window was fitted to once its empty band gave way, and the height rows of the
// band shown since grew it to.
const char *const kFittedName = "melvorkFittedSize";
const char *const kGrownHeightName = "melvorkGrownHeight";
// Room kept around the control with the focus when it is scrolled into view.
constexpr int kFocusMargin = 8;

// The resize step, in screen pixels, that Qt asks of the window manager for a window on a
// screen scaled by `scale`: one logical pixel, rounded (2 at 150 %). A window manager sizes
// the window to a whole number of steps, rounding down.
qint64 resizeStep(qreal scale)
{
    return std::max<qint64>(1, qRound(scale));
}

// On a screen scaled by a fraction, `size` made a little larger, within `room`, or else a
// little smaller, so that both sides are whole screen pixels and whole resize steps (at 150 % a
// multiple of 4 logical pixels): the window system then gives the window back the very size
// it was given, with nothing rounded away.
QSize wholeOnScreen(const QSize &size, const QSize &room, qreal scale)
{
    const auto whole = [scale](int length, int limit) {
        const auto exact = [scale](int l) {
            const qreal device = l * scale;
            return device == std::floor(device) && qint64(device) % resizeStep(scale) == 0;
        };
        for (int step = 0; step < 8; ++step)
            if (length + step <= limit && exact(length + step))
                return length + step;
        for (int step = 1; step < 8; ++step)
            if (length - step > 0 && exact(length - step))
                return length - step;
        return length;
    };
    return {whole(size.width(), room.width()), whole(size.height(), room.height())};
}

// Whether a window `length` logical pixels long comes back from the window manager as long:
// at 150 % a window of 1254 (1881 screen pixels, an odd number) came back as 1880 screen
// pixels, 1253, a pixel less than its widgets need.
bool comesBackWhole(int length, qreal scale)
{
    qint64 device = qRound64(length * scale);
    device -= device % resizeStep(scale);
    return qRound64(qreal(device) / scale) >= length;
}

// A window that fits made a pixel longer where the window manager would give it back a pixel
// shorter, on a screen scaled by a fraction.
void keepWholeOnScreen(QWidget *window, const QSize &room)
{
    const qreal scale = window->devicePixelRatio();
    if (scale == std::floor(scale))
        return;
    const auto whole = [scale](int length, int limit) {
        for (int l = length; l < length + 8 && l <= limit; ++l)
            if (comesBackWhole(l, scale))
                return l;
        return length;
    };
    const QSize size(whole(window->width(), room.width()), whole(window->height(), room.height()));
    if (size != window->size())
        window->resize(size);
}

// The scroll area a window's widgets move into. It takes no focus and no keys of its own, so
// that every key goes on to the window as before; the focus scrolls it.
class FitScroll : public QScrollArea
{
public:
    explicit FitScroll(QWidget *window) : QScrollArea(window)
    {
        setObjectName(QLatin1String(kFitName));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && widget() && widget()->isAncestorOf(now))
                showWhole(now);
        });
    }

    // The window's size for a page of `content` inside `room`: the page whole where it fits,
    // with the scroll bars it needs, no larger than the room.
    QSize windowSize(QSize content, const QSize &room) const
    {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        bool down = content.height() > room.height();
        const bool across = content.width() + (down ? bar : 0) > room.width();
        down = down || (across && content.height() + bar > room.height());
        if (down)
            content.rwidth() += bar;
        if (across)
            content.rheight() += bar;
        return wholeOnScreen(content.boundedTo(room), room, devicePixelRatio());
    }

    QSize room() const;

    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->minimumSize() : QSize();
        return windowSize(content, room());
    }

private:
    // Scrolls the whole of `w` into view (its top-left where it is larger than the view), not
    // only the place of its text cursor as ensureWidgetVisible would. The last control that
    // takes the focus brings into view with it what stands below it and takes no focus (the
    // rows and totals under a document's last box), as far as the view holds them with it.
    void showWhole(const QWidget *w)
    {
        QRect r(w->mapTo(widget(), QPoint(0, 0)), w->size());
        r.adjust(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
        if (lastToTakeFocus(w))
            r.setBottom(std::max(r.bottom(), widget()->height() - 1));
        const auto bring = [](QScrollBar *bar, int from, int to, int view) {
            int at = bar->value();
            if (to > at + view)
                at = to - view;
            if (from < at)
                at = from;
            bar->setValue(at);
        };
        bring(horizontalScrollBar(), r.left(), r.right() + 1, viewport()->width());
        bring(verticalScrollBar(), r.top(), r.bottom() + 1, viewport()->height());
    }

    // No control of the page that takes the focus stands below `w`: one enabled, or one the
    // window enables in its turn (a box of a box array, a grid); a box that only shows what
    // the program puts into it takes none.
    bool lastToTakeFocus(const QWidget *w) const
    {
        std::set<const QWidget *> arrayed;
        for (const BoxArray *a : window()->findChildren<BoxArray *>())
            for (int i = 0; i < a->count(); ++i)
                arrayed.insert(a->box(i));
        const int bottom = w->mapTo(widget(), QPoint(0, w->height())).y();
        for (const QWidget *c : widget()->findChildren<QWidget *>()) {
            if (c == w || c->isAncestorOf(w) || w->isAncestorOf(c) || !(c->focusPolicy() & Qt::TabFocus) ||
                !c->isVisibleTo(widget()) ||
                !(c->isEnabled() || arrayed.count(c) || qobject_cast<const QAbstractItemView *>(c)))
                continue;
            if (c->mapTo(widget(), QPoint(0, 0)).y() >= bottom)
                return false;
        }
        return true;
    }

protected:
    // The keys a control leaves go to the window, not to scrolling.
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The page grows as its layout needs more room, as the window did before it scrolled,
        // and the window with it as far as the screen has room (no sideways scroll bar comes
        // from a figure loaded where the screen is wide enough).
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            const QSize was = widget()->minimumSize();
            QSize now = was.expandedTo(widget()->minimumSizeHint());
            QWidget *w = window();
            // A window whose band gave way before it came to scroll (a row of the band shown on
            // a screen with no room for it): once the row hides again, the page and the window
            // give its room back, as far as the height the window was fitted to.
            const QSize fitted = w->property(kFittedName).toSize();
            const int height = std::max(fitted.height(), widget()->minimumSizeHint().height());
            const bool givesBack = fitted.isValid() && height < now.height() && w->size() == windowSize(was, room());
            if (givesBack)
                now.setHeight(height);
            if (now != was) {
                widget()->setMinimumSize(now);
                QSize size = windowSize(now, room()).expandedTo(w->size());
                // Back in the size it was fitted to where the page fits it whole.
                if (givesBack)
                    size = now.width() <= fitted.width() && now.height() <= fitted.height() ? fitted : windowSize(now, room());
                if (size != w->size())
                    w->resize(size);
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }
};

// The kind of a window, as far as its frame goes: windows of one kind get one frame from a
// window manager.
int frameKind(const QWidget *w)
{
    return int(w->windowType()) | (w->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0x10000 : 0);
}

bool normalState(const QWidget *w)
{
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// What a window manager adds around a window, as it measures: the window's own frame once it is
// framed, else the frame of a framed window of the same kind in its normal state (seen before,
// or on the screen now), else nothing: the window is fitted again once it is framed (a
// maximised window, which has lost its borders, or one of another kind tells nothing of it).
std::map<int, QSize> &framesSeen()
{
    static std::map<int, QSize> seen;
    return seen;
}

QSize decoration(const QWidget *w)
{
    std::map<int, QSize> &seen = framesSeen();
    const auto around = [](const QWidget *t) { return t->frameGeometry().size() - t->size(); };
    // A frame read while the window manager frames or sizes the window may come out with a side
    // less than nothing: no frame is known from it.
    const auto framed = [](const QSize &d) { return d.width() >= 0 && d.height() >= 0 && (d.width() > 0 || d.height() > 0); };
    const int kind = frameKind(w);
    if (const QSize own = around(w); framed(own)) {
        if (normalState(w))
            seen[kind] = own;
        return own;
    }
    if (const auto it = seen.find(kind); it != seen.end())
        return it->second;
    for (const QWidget *t : QApplication::topLevelWidgets())
        if (t != w && t->isVisible() && frameKind(t) == kind && normalState(t))
            if (const QSize other = around(t); framed(other))
                return seen[kind] = other;
    return {0, 0};
}

// The room a window's own area has on its screen. On a screen scaled by a fraction the frame's
// size comes rounded to logical pixels, so one more pixel is kept for it.
QSize roomFor(const QWidget *w)
{
    const QScreen *screen = w->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const qreal scale = w->devicePixelRatio();
    const int rounding = scale == std::floor(scale) ? 0 : 1;
    return screen->availableGeometry().size() - decoration(w) - QSize(rounding, rounding);
}

bool sizesItself(const QWidget *w)
{
    return qobject_cast<const QDialog *>(w) || qobject_cast<const QMainWindow *>(w);
}

// Whether a child widget of `w` is hidden on purpose (a panel not open, the face of a stack not
// shown; before the window shows, one hidden explicitly), not only because `w` is not shown.
bool hiddenOnPurpose(const QWidget *w, const QWidget *c)
{
    return c->isHidden() && (w->isVisible() || c->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// The least size `w` needs to show its widgets: what its layout needs, or, for widgets placed
// by hand, how far they reach, with the room the window keeps before the first of them kept
// after the last (the window's background picture left out: it gives way).
QSize leastSize(const QWidget *w)
{
    if (const QLayout *l = w->layout())
        return l->totalMinimumSize().expandedTo(w->minimumSize());
    QRect reach;
    for (const QObject *o : w->children())
        if (auto *c = qobject_cast<const QWidget *>(o); c && !c->isWindow() && !hiddenOnPurpose(w, c) &&
                                                     !isBackgroundPicture(c))
            reach |= c->geometry();
    if (reach.isEmpty())
        return w->size();
    return QSize(reach.right() + 1 + std::max(0, reach.left()), reach.bottom() + 1 + std::max(0, reach.top()))
        .expandedTo(w->minimumSize());
}

// The bottom, in `w`'s coordinates, of the lowest widget `w` shows (its background picture and
// the frames floating over it left out), -1 when it shows none.
int shownBottom(const QWidget *w)
{
    int bottom = -1;
    for (const QWidget *c : w->findChildren<QWidget *>()) {
        if (c->isWindow() || !c->isVisibleTo(w) || isBackgroundPicture(c) || c->property(kOverlayProperty).toBool())
            continue;
        // A widget that holds others reaches as far as they do.
        const bool holds = std::any_of(c->children().cbegin(), c->children().cend(), [w](const QObject *o) {
            return o->isWidgetType() && static_cast<const QWidget *>(o)->isVisibleTo(w);
        });
        if (!holds)
            bottom = std::max(bottom, c->mapTo(w, QPoint(0, c->height())).y());
    }
    return bottom;
}

// The empty band below the last row of widgets `w` shows: the room its layout keeps for widgets
// hidden until a record needs them (rows of figures a document may show), standing wholly below
// every shown widget. It is the first room a window too tall for its screen gives up: those
// widgets keep their room no more, and take it again when they show. True when any gave it up.
bool giveUpEmptyBand(QWidget *w)
{
    QLayout *top = w->layout();
    if (!top)
        return false;
    const int bottom = shownBottom(w);
    bool given = false;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        QSizePolicy policy = c->sizePolicy();
        const QWidget *parent = c->parentWidget();
        if (c->isWindow() || !policy.retainSizeWhenHidden() || !hiddenOnPurpose(w, c) ||
            (parent != w && !parent->isVisibleTo(w)) || c->mapTo(w, QPoint(0, 0)).y() < bottom)
            continue;
        policy.setRetainSizeWhenHidden(false);
        c->setSizePolicy(policy);
        given = true;
    }
    if (given) {
        top->invalidate();
        top->activate();
    }
    return given;
}

// Moves the widgets and the layout of `w` into a page inside a scroll area filling it, where
// they stand as they stood, the focus where it was.
FitScroll *makeScroll(QWidget *w)
{
    const QPointer<QWidget> focus = w->focusWidget();
    const QSize base = w->size();
    auto *scroll = new FitScroll(w);
    auto *page = new QWidget(w);
    page->setObjectName(QLatin1String(kPageName));
    // Which widgets are hidden on purpose, before the move hides them all.
    std::vector<std::pair<QWidget *, bool>> moved;
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && c != scroll && c != page)
            moved.emplace_back(c, hiddenOnPurpose(w, c));
    // The layout first, with the widgets it manages: a widget taken from the window while the
    // window still held the layout would leave the layout.
    // Its margins as they were: a style gives a window's layout wider margins than a child's.
    if (QLayout *l = w->layout()) {
        l->setContentsMargins(l->contentsMargins());
        page->setLayout(l);
    }
    for (const auto &[c, hidden] : moved) {
        if (c->parentWidget() != page) {
            const QRect at = c->geometry();
            c->setParent(page);
            c->setGeometry(at);
        }
        c->setVisible(!hidden);
    }
    page->setMinimumSize(base.expandedTo(page->minimumSize()));
    scroll->setWidget(page);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll);
    scroll->show();
    if (focus && w->focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    return scroll;
}

// The layouts of `l`'s tree, `l` first.
void layoutsOf(QLayout *l, std::vector<QLayout *> &out)
{
    out.push_back(l);
    for (int i = 0; i < l->count(); ++i)
        if (QLayout *inner = l->itemAt(i)->layout())
            layoutsOf(inner, out);
}

// Where a page laid out as wide as its layout needs is wider than `width` (the room beside its
// scroll bar), the gaps of its layouts give way, by steps, before a sideways scroll bar: the
// margins beside the page to 1 px, then the spacing between columns to 3 px. Only on a screen
// too small for the window as drawn.
void narrowGaps(QWidget *page, int width)
{
    QLayout *top = page->layout();
    if (!top || page->minimumWidth() > top->totalMinimumSize().width() || page->minimumWidth() <= width)
        return;
    std::vector<QLayout *> layouts;
    layoutsOf(top, layouts);
    const auto need = [&] {
        top->invalidate();
        top->activate();
        return top->totalMinimumSize().width();
    };
    QMargins m = top->contentsMargins();
    m.setLeft(std::min(m.left(), 1));
    m.setRight(std::min(m.right(), 1));
    top->setContentsMargins(m);
    if (need() > width) {
        for (QLayout *l : layouts) {
            if (auto *grid = qobject_cast<QGridLayout *>(l))
                grid->setHorizontalSpacing(std::min(grid->horizontalSpacing(), 3));
            else if (auto *box = qobject_cast<QBoxLayout *>(l);
                     box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft))
                box->setSpacing(std::min(box->spacing(), 3));
        }
    }
    page->setMinimumWidth(need());
}

QSize FitScroll::room() const
{
    return roomFor(window());
}

} // namespace

QScrollArea *fitScrollOf(const QWidget *window)
{
    return window ? window->findChild<FitScroll *>(QLatin1String(kFitName), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget *contentOf(const QWidget *window)
{
    if (const QScrollArea *scroll = fitScrollOf(window); scroll && scroll->widget())
        return scroll->widget();
    return const_cast<QWidget *>(window);
}

void forgetFrames()
{
    framesSeen().clear();
}

QSize drawnSizeOf(const QWidget *window)
{
    if (const QScrollArea *scroll = fitScrollOf(window); scroll && scroll->widget())
        return scroll->widget()->minimumSize().expandedTo(window->property(kDrawnName).toSize());
    return window->size().expandedTo(window->property(kDrawnName).toSize());
}

void giveBackBandRoom(QWidget *window)
{
    const int fitted = window ? window->property(kFittedName).toSize().height() : -1;
    if (fitted < 0 || fitScrollOf(window) || !normalState(window))
        return;
    const int least = leastSize(window).height();
    const int height = window->height();
    if (height > fitted && height == least) {
        // Grown by a row of the band to what its widgets need.
        window->setProperty(kGrownHeightName, height);
    } else if (height == window->property(kGrownHeightName).toInt() && least < height) {
        const int to = std::max(fitted, least);
        window->setProperty(kGrownHeightName, to > fitted ? QVariant(to) : QVariant());
        window->resize(window->width(), to);
    }
}

bool fitToScreen(QWidget *window)
{
    if (!window || !window->isWindow() || sizesItself(window) || !normalState(window))
        return false;
    const QSize room = roomFor(window);
    const auto inside = [&room](const QSize &size) { return size.width() <= room.width() && size.height() <= room.height(); };
    auto *scroll = static_cast<FitScroll *>(fitScrollOf(window));
    if (!scroll) {
        if (inside(window->size())) {
            keepWholeOnScreen(window, room);
            return false;
        }
        if (!window->property(kDrawnName).isValid())
            window->setProperty(kDrawnName, window->size());
        // The empty band below its last row of widgets gives way first, then room it keeps
        // beyond what its widgets need: a window whose widgets fit then does not scroll, and
        // one whose widgets still do not fit scrolls only for them.
        const int kept = leastSize(window).height();
        const bool gaveBand = giveUpEmptyBand(window);
        if (gaveBand) {
            // The band's room leaves the window, not the widgets above it, so that a row of it
            // shown later takes its room back below them.
            const QSize least = leastSize(window);
            window->resize((window->size() - QSize(0, kept - least.height())).expandedTo(least));
        }
        if (const QSize least = leastSize(window); inside(least)) {
            QSize size = window->size().boundedTo(room).expandedTo(least);
            // A window whose band gave way before keeps no more height than it was fitted to
            // (or its widgets need now): a size it had before, handed back by the window
            // system after the fit (the reports of its mapping and framing come late on a busy
            // machine), would give the band's room to the widgets above it once it is shown.
            if (const QSize fitted = window->property(kFittedName).toSize(); !gaveBand && fitted.isValid())
                size.setHeight(std::min(size.height(), std::max(least.height(), fitted.height())));
            window->resize(size);
            keepWholeOnScreen(window, room);
            if (gaveBand)
                window->setProperty(kFittedName, window->size());
            return false;
        }
        scroll = makeScroll(window);
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        narrowGaps(scroll->widget(), room.width() - (scroll->widget()->minimumHeight() > room.height() ? bar : 0));
        window->resize(scroll->windowSize(scroll->widget()->minimumSize(), room));
    } else if (!inside(window->size())) {
        // Fitted again in a smaller room (its frame known now).
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        narrowGaps(scroll->widget(), room.width() - (scroll->widget()->minimumHeight() > room.height() ? bar : 0));
        window->resize(scroll->windowSize(scroll->widget()->minimumSize(), room));
    }
    return true;
}

} // namespace melvork::windows
