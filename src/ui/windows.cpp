#include "ui/windows.h"

#include "ui/look.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QHeaderView>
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

} // namespace

QWidget *find(std::type_index type)
{
    auto it = open().find(type);
    return it == open().end() ? nullptr : it->second.data();
}

void remember(std::type_index type, QWidget *w)
{
    installWindowKeys();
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
