#pragma once
// Working windows: each exists at most once, is built afresh at every show (its constructor
// is its Load), is modeless and top-level, and is deleted when it closes. A window that opens
// a picker or dialog is disabled until that window closes.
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

// Raises and activates a window.
void bringToFront(QWidget *w);

} // namespace windows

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
    w->show();
    windows::bringToFront(w);
    return w;
}

template <class W>
W *openWindow()
{
    return static_cast<W *>(windows::find(typeid(W)));
}

// Shows W for `opener` (a picker, card or row dialog): the opener is disabled until W closes.
template <class W, class... Args>
W *showDependent(QWidget *opener, Args &&...args)
{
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
