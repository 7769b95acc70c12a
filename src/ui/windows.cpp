#include "ui/windows.h"

#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/screenfit.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

namespace melvork {

namespace windows {

namespace {

std::map<std::type_index, QPointer<QWidget>> &open()
{
    static std::map<std::type_index, QPointer<QWidget>> m;
    return m;
}

// The open windows, the one shown or brought to the front last at the end.
std::vector<QPointer<QWidget>> &stack()
{
    static std::vector<QPointer<QWidget>> s;
    return s;
}

void toTop(QWidget *w)
{
    auto &s = stack();
    s.erase(std::remove_if(s.begin(), s.end(), [w](const QPointer<QWidget> &p) { return p.isNull() || p == w; }),
            s.end());
    s.emplace_back(w);
}

QPointer<QWidget> &mainRef()
{
    static QPointer<QWidget> m;
    return m;
}

QPointer<QWidget> &scopeOpener()
{
    static QPointer<QWidget> o;
    return o;
}

const char *const kWorking = "melvorkWorkingWindow";

// Watches the window of an opener that waits for its dialog: activating it (a click on it)
// brings the dialog, or whatever stands in front now, back with the focus. It lives as long as
// the dialog.
class WaitingOpener : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [] { bringBackFront(); });
        return false;
    }
};

// Windows of their own that a window manager places; popups and tool tips Qt places itself.
bool placedByWindowManager(const QWidget *w)
{
    if (!w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::ForeignWindow;
}

void moveInside(QWidget *w)
{
    if (!w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QScreen *screen = w->screen();
    if (!screen)
        return;
    // A window larger than the screen scrolls inside it (now that its frame is known).
    fitToScreen(w);
    const QRect frame = w->frameGeometry();
    const QPoint inside = placeInside(frame, screen->availableGeometry());
    if (inside != frame.topLeft())
        w->move(inside); // a window's position is that of its frame
}

// Applies now what the event loop would apply to `w` and its widgets a moment later: the
// grids' pending column fits, then every layout, inner ones first (an inner layout's new
// needs reach the one holding it only through a posted request, one level at a time).
void activateLayouts(QWidget *w)
{
    for (QObject *child : w->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            activateLayouts(static_cast<QWidget *>(child));
    if (QLayout *l = w->layout())
        l->activate();
}

void settleSize(QWidget *w)
{
    fitPendingColumns(w);
    activateLayouts(w);
}

// How long a window's geometry must stay unchanged, once it is on the screen, before it counts
// as placed.
constexpr int kPlacedAfterMs = 100;
const char *const kPlacing = "melvorkPlacing";

// Where a window manager puts a window, and the frame it gives it, come after it maps the
// window and in several reports (the size the window was mapped with, the size it has grown
// to since, then where the frame stands; its exposure may come between them). So a shown
// window is checked once it is on the screen and these reports have stopped for a moment, and
// afterwards whenever it grows. Moves after that are the user's own.
class OnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose) {
            if (QWidget *w = widgetOf(watched); w && placing(w))
                placing(w)->start();
            return false;
        }
        // A window maps at the size it keeps, and the window manager places it by that size:
        // what its widgets did on showing (grids fitting their columns, inner frames laid out
        // anew) is applied as the window shows, before its own show handling hands its size to
        // the window system, and what that handling did (a window lining up its columns) as
        // its window handle shows, just before it maps.
        if (type == QEvent::Show && !watched->isWidgetType()) {
            if (QWidget *w = widgetOf(watched); w && placedByWindowManager(w)) {
                settleSize(w);
                fitToScreen(w);
            }
            return false;
        }
        // A window laid out anew (a row shown or hidden): its layout is applied first, so that
        // a row hidden again gives back the room it took.
        if (type == QEvent::LayoutRequest && watched->isWidgetType()) {
            if (auto *w = static_cast<QWidget *>(watched); w->isWindow() && w->isVisible() && placedByWindowManager(w)) {
                if (QLayout *l = w->layout())
                    l->activate();
                giveBackBandRoom(w);
            }
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!placedByWindowManager(w))
            return false;
        if (type == QEvent::Show)
            settleSize(w);
        // Fitted again as soon as the window manager frames it (it moves it into its frame).
        else if (w->isVisible())
            fitToScreen(w);
        if (QTimer *t = placing(w))
            t->start();
        else if (type == QEvent::Show)
            startPlacing(w);
        else if (type == QEvent::Resize && w->isVisible())
            moveInside(w);
        return false;
    }

private:
    static QWidget *widgetOf(QObject *handle)
    {
        auto *window = qobject_cast<QWindow *>(handle);
        return window && window->handle() ? QWidget::find(window->winId()) : nullptr;
    }

    static QTimer *placing(QWidget *w) { return w->findChild<QTimer *>(kPlacing, Qt::FindDirectChildrenOnly); }

    static void startPlacing(QWidget *w)
    {
        auto *t = new QTimer(w);
        t->setObjectName(kPlacing);
        t->setSingleShot(true);
        t->setInterval(kPlacedAfterMs);
        QObject::connect(t, &QTimer::timeout, w, [w, t] {
            // Not on the screen yet: its exposure starts the wait again.
            if (!w->windowHandle() || !w->windowHandle()->isExposed())
                return;
            t->setObjectName(QString()); // placed: from now on only growing moves it
            t->deleteLater();
            moveInside(w);
        });
        t->start();
    }
};

} // namespace

QWidget *find(std::type_index type)
{
    auto it = open().find(type);
    return it == open().end() ? nullptr : it->second.data();
}

void remember(std::type_index type, QWidget *w)
{
    installWindowKeys();
    keepWindowsOnScreen();
    installFocusMarks();
    // One font family in every window: a window that chose no font of its own draws in the
    // windows' font, not the desktop's.
    if (!w->testAttribute(Qt::WA_SetFont))
        w->setFont(windowFont());
    // The desktop gives grid headers a font of their own.
    for (QHeaderView *header : w->findChildren<QHeaderView *>())
        if (!header->testAttribute(Qt::WA_SetFont))
            header->setFont(w->font());
    fitBoxesToText(w);
    keepBoxesReadable(w);
    fitWindowToTitle(w);
    open()[type] = w;
    toTop(w);
}

void disableUntilClosed(QWidget *opener, QWidget *child)
{
    opener->setEnabled(false);
    if (QWidget *openerWindow = opener->window(); openerWindow != child)
        openerWindow->installEventFilter(new WaitingOpener(child));
    QPointer<QWidget> o(opener);
    QObject::connect(child, &QObject::destroyed, opener, [o] {
        if (o) {
            o->setEnabled(true);
            o->activateWindow();
        }
    });
}

void bringToFront(QWidget *w)
{
    if (w->isWindow() && w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
    if (find(typeid(*w)) == w)
        toTop(w);
}

void setMainWindow(QWidget *main)
{
    mainRef() = main;
}

QWidget *mainWindow()
{
    return mainRef().data();
}

void own(QWidget *w, QWidget *owner)
{
    if (!w || !w->isWindow())
        return;
    if (!owner)
        owner = scopeOpener().data();
    if (!owner)
        owner = mainWindow();
    QWidget *ownerWindow = owner ? owner->window() : nullptr;
    // An owner that is not on screen cannot keep anything above it.
    if (!ownerWindow || ownerWindow == w || !ownerWindow->isVisible())
        return;
    // X11 tells the window manager about an owner only for dialog windows: a working window
    // becomes one, keeping the title bar buttons of a window of its own.
    if (w->windowType() == Qt::Window)
        w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    w->winId(); // the window handle, made now so that it is owned before it is shown
    ownerWindow->winId();
    if (QWindow *handle = w->windowHandle())
        handle->setTransientParent(ownerWindow->windowHandle());
    w->setProperty(kWorking, true);
}

bool isWorkingWindow(const QWidget *w)
{
    return w && w->property(kWorking).toBool();
}

OpenerScope::OpenerScope(QWidget *opener) : previous_(scopeOpener())
{
    scopeOpener() = opener;
}

OpenerScope::~OpenerScope()
{
    scopeOpener() = previous_;
}

QWidget *frontWindow()
{
    const auto &s = stack();
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        QWidget *w = it->data();
        if (w && w->isWindow() && isWorkingWindow(w) && w->isVisible() && w->isEnabled() && w != mainWindow())
            return w;
    }
    return nullptr;
}

bool bringBackFront()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = frontWindow();
    if (!w)
        return false;
    bringToFront(w);
    return true;
}

QPoint placeInside(const QRect &frame, const QRect &area)
{
    const auto along = [](int at, int length, int from, int room) {
        return std::max(from, std::min(at, from + room - length));
    };
    return {along(frame.x(), frame.width(), area.x(), area.width()),
            along(frame.y(), frame.height(), area.y(), area.height())};
}

bool placedOnScreen(const QWidget *w)
{
    return w && w->isVisible() && !w->findChild<QTimer *>(QLatin1String(kPlacing), Qt::FindDirectChildrenOnly);
}

void keepWindowsOnScreen()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    qApp->installEventFilter(new OnScreen(qApp));
    installed = true;
}

} // namespace windows

namespace {
std::function<void(QWidget *)> &helpOpener()
{
    static std::function<void(QWidget *)> f;
    return f;
}
} // namespace

void setHelpOpener(std::function<void(QWidget *from)> opener)
{
    helpOpener() = std::move(opener);
}

void openHelp(QWidget *from)
{
    if (helpOpener())
        helpOpener()(from);
}

void installHelpKey(QWidget *window)
{
    auto *sc = new QShortcut(QKeySequence(Qt::Key_F1), window);
    sc->setContext(Qt::WindowShortcut);
    QObject::connect(sc, &QShortcut::activated, window, [window] {
        if (helpOpener())
            helpOpener()(window);
    });
}

} // namespace melvork
