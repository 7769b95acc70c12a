#include "ui/windows.h"

#include <QShortcut>

#include <map>

namespace melvork {

namespace windows {

namespace {
std::map<std::type_index, QPointer<QWidget>> &open()
{
    static std::map<std::type_index, QPointer<QWidget>> m;
    return m;
}
} // namespace

QWidget *find(std::type_index type)
{
    auto it = open().find(type);
    return it == open().end() ? nullptr : it->second.data();
}

void remember(std::type_index type, QWidget *w)
{
    open()[type] = w;
}

void disableUntilClosed(QWidget *opener, QWidget *child)
{
    opener->setEnabled(false);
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
    w->raise();
    w->activateWindow();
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
