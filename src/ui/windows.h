#pragma once
// Working windows: each exists at most once, is built afresh at every show (its constructor
// is its Load), is modeless and top-level, and is deleted when it closes. A window that opens
// a picker or dialog is disabled until that window closes.
//
// A working window belongs to the window that opened it: a window shown from the menu to the
// main window, a card, picker or row dialog to its opener. Its window handle's transient
// parent is its owner's, so the window manager keeps it above its owner and minimises it with
// it. The main window is known to the kit only through setMainWindow(), which the shell calls;
// without one (the start, the login, the end) a window stands on its own.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <typeindex>

namespace melvork {

namespace windows {

// The open instance of a window class, or nullptr.
QWidget *find(std::type_index type);
void remember(std::type_index type, QWidget *w);

// Disables `opener` until `child` is destroyed (the opener must not be the child's parent
// in a way that destroys it first).
void disableUntilClosed(QWidget *opener, QWidget *child);

// Raises and activates a window (a minimised one is shown again).
void bringToFront(QWidget *w);

// The main window the working windows belong to; nullptr while there is none.
void setMainWindow(QWidget *main);
QWidget *mainWindow();

// Makes top-level `w` a working window owned by `owner`'s window, or, with no owner, by the
// opener of the innermost OpenerScope, else by the main window. Without any of them `w` stays
// a window of its own and is not a working window.
void own(QWidget *w, QWidget *owner = nullptr);
// True for a window that own() gave an owner.
bool isWorkingWindow(const QWidget *w);

// While alive, the windows shown by showWindow() belong to `opener` (a list showing its card
// through a hook of its subsystem).
class OpenerScope
{
public:
    explicit OpenerScope(QWidget *opener);
    ~OpenerScope();
    OpenerScope(const OpenerScope &) = delete;
    OpenerScope &operator=(const OpenerScope &) = delete;

private:
    QPointer<QWidget> previous_;
};

// The working window that should have the focus: of the working windows that are open,
// visible, top-level and enabled, the one shown (or brought to the front) last; nullptr when
// there is none. A list whose card is open is disabled, so its card is the one.
QWidget *frontWindow();
// Brings a modal box that is up, else frontWindow(), to the front with the focus. False when
// there is neither.
bool bringBackFront();

// Where a window whose frame (title bar and borders included) is `frame` stands whole inside
// `area`: the frame's top-left, moved no further than it takes. A frame wider or higher than
// the area keeps its left or top edge on the area's, so its title bar stays in reach.
QPoint placeInside(const QRect &frame, const QRect &area);

// Keeps every top-level window (working windows, cards, pickers, dialogs, message boxes, the
// main window) whole inside its screen's available area: once it is on the screen (a window
// manager frames and places it only when it maps it) it is moved in where its frame stands
// partly outside, and so again whenever it grows. A window larger than the area scrolls inside
// it (fitToScreen, screenfit.h), as it maps and whenever it grows. Windows the user moves stay
// where they are put. A window maps at the size it keeps: as it shows, the column fits its
// grids have pending (fitPendingColumns) and its layouts, inner ones first, are applied at
// once, not after it is on the screen. Installs one application-wide filter; later calls do
// nothing.
void keepWindowsOnScreen();
// Whether keepWindowsOnScreen has placed the shown window `w` (on the screen, its window
// manager's reports over, fitted to its frame); false while it waits for them.
bool placedOnScreen(const QWidget *w);

} // namespace windows

// How a subsystem's wiring (`register<Folder>Windows`, in its `<folder>wiring.h`) registers the
// window a menu item opens: the window's menu name and what opens it. The main window sits
// above the subsystems, so it hands in its own registration function.
using WindowRegistrar = std::function<void(const QString &window, std::function<void()> open)>;

// Shows the one instance of W: raises it when it is open, else builds it (running its Load)
// with the given arguments and shows it. Returns it.
template <class W, class... Args>
W *showWindow(Args &&...args)
{
    if (QWidget *open = windows::find(typeid(W))) {
        windows::bringToFront(open);
        return static_cast<W *>(open);
    }
    W *w = new W(std::forward<Args>(args)...);
    w->setAttribute(Qt::WA_DeleteOnClose);
    windows::remember(typeid(W), w);
    windows::own(w);
    w->show();
    windows::bringToFront(w);
    return w;
}

template <class W>
W *openWindow()
{
    return static_cast<W *>(windows::find(typeid(W)));
}

// Shows W for `opener` (a picker, card or row dialog): W belongs to the opener, and the opener
// is disabled until W closes.
template <class W, class... Args>
W *showDependent(QWidget *opener, Args &&...args)
{
    windows::OpenerScope scope(opener);
    W *w = showWindow<W>(std::forward<Args>(args)...);
    if (opener)
        windows::disableUntilClosed(opener, w);
    return w;
}

// F1 in `window` (anywhere inside it) opens the key-help window through the opener the shell
// installs; without one installed, F1 does nothing.
void installHelpKey(QWidget *window);
void setHelpOpener(std::function<void(QWidget *from)> opener);
// Opens the key-help window for `from` now (a window that takes F1 in its own key handler);
// without an opener installed, nothing happens.
void openHelp(QWidget *from);

} // namespace melvork
