#include "ui/screenfit.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace melvork::windows {

namespace {

const char *const kFitName = "screenFit";
const char *const kPageName = "screenFitPage";
// Room kept around the control with the focus when it is scrolled into view.
constexpr int kFocusMargin = 8;
// The room kept for each border a window manager may draw around a window, where only a
// maximised window, drawn without borders, tells the frame.
constexpr int kBorderAllowance = 4;

// On a screen scaled by a fraction, `size` made a little larger, within `room`, or else
// smaller, so that both sides are whole screen pixels (at 150 % an even number of logical
// pixels): the window system then gives the window back the very size it was given, with
// nothing rounded away.
QSize wholeOnScreen(const QSize &size, const QSize &room, qreal scale)
{
    const auto whole = [scale](int length, int limit) {
        const auto exact = [scale](int l) { return l * scale == std::floor(l * scale); };
        for (int step = 0; step < 8; ++step) {
            if (length + step <= limit && exact(length + step))
                return length + step;
            if (length - step > 0 && exact(length - step))
                return length - step;
        }
        return length;
    };
    return {whole(size.width(), room.width()), whole(size.height(), room.height())};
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
    // only the place of its text cursor as ensureWidgetVisible would.
    void showWhole(const QWidget *w)
    {
        const QRect r(w->mapTo(widget(), QPoint(0, 0)), w->size());
        ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + kFocusMargin, r.height() / 2 + kFocusMargin);
    }

protected:
    // The keys a control leaves go to the window, not to scrolling.
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The page grows as its layout needs more room, as the window did before it scrolled.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
        return QScrollArea::eventFilter(watched, event);
    }
};

// What a window manager adds around a window: the window's own frame once it is framed (kept
// for the windows that follow), else the frame last seen on a window of normal state, else
// that of another framed window (a maximised one, which has lost its borders, only when there
// is no other, with room for borders); none off a window manager.
QSize decoration(const QWidget *w)
{
    static QSize lastSeen;
    const auto around = [](const QWidget *t) { return t->frameGeometry().size() - t->size(); };
    const auto framed = [](const QSize &d) { return d.width() > 0 || d.height() > 0; };
    const auto normal = [](const QWidget *t) {
        return !(t->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    };
    if (const QSize own = around(w); framed(own)) {
        if (normal(w))
            lastSeen = own;
        return own;
    }
    if (framed(lastSeen))
        return lastSeen;
    QSize maximised(0, 0);
    for (const QWidget *t : QApplication::topLevelWidgets()) {
        if (t == w || !t->isVisible() || t->windowType() == Qt::Popup || t->windowType() == Qt::ToolTip)
            continue;
        const QSize other = around(t);
        if (!framed(other))
            continue;
        if (normal(t))
            return lastSeen = other;
        maximised = maximised.expandedTo(other + QSize(2 * kBorderAllowance, 2 * kBorderAllowance));
    }
    return maximised;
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

// Moves the widgets and the layout of `w` into a page inside a scroll area filling it, where
// they stand as they stood, the focus where it was.
FitScroll *makeScroll(QWidget *w)
{
    const QPointer<QWidget> focus = w->focusWidget();
    const QSize base = w->size();
    auto *scroll = new FitScroll(w);
    auto *page = new QWidget(w);
    page->setObjectName(QLatin1String(kPageName));
    // Which widgets are hidden (a panel not open, the face of a stack not shown; before the
    // window shows, those hidden on purpose), before the move hides them all.
    std::vector<std::pair<QWidget *, bool>> moved;
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && c != scroll && c != page)
            moved.emplace_back(c, c->isHidden() && (w->isVisible() || c->testAttribute(Qt::WA_WState_ExplicitShowHide)));
    // The layout first, with the widgets it manages: a widget taken from the window while the
    // window still held the layout would leave the layout.
    if (QLayout *l = w->layout())
        page->setLayout(l);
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

bool fitToScreen(QWidget *window)
{
    if (!window || !window->isWindow() || sizesItself(window) ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return false;
    const QSize room = roomFor(window);
    const bool fits = window->width() <= room.width() && window->height() <= room.height();
    auto *scroll = static_cast<FitScroll *>(fitScrollOf(window));
    if (!scroll) {
        if (fits)
            return false;
        scroll = makeScroll(window);
        window->resize(scroll->windowSize(scroll->widget()->minimumSize(), room));
    } else if (!fits) {
        window->resize(wholeOnScreen(window->size().boundedTo(room), room, window->devicePixelRatio()));
    }
    return true;
}

} // namespace melvork::windows
