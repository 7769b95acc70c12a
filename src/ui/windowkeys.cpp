#include "ui/windowkeys.h"

#include "ui/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace melvork {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

bool plain(Qt::KeyboardModifiers m)
{
    return !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier));
}

// A push or tool button; check boxes and option buttons keep Space as their only key.
QAbstractButton *pressable(QObject *o)
{
    auto *b = qobject_cast<QAbstractButton *>(o);
    if (!b || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
        return nullptr;
    return b;
}

class WindowKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || asking_)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        if (isEnterKey(k->key()) && plain(k->modifiers() & ~Qt::KeypadModifier)) {
            QAbstractButton *b = pressable(w);
            if (b && b == QApplication::focusWidget() && b->isEnabled()) {
                if (!k->isAutoRepeat())
                    b->click();
                return true;
            }
            return false;
        }
        if (k->key() == Qt::Key_Escape && plain(k->modifiers() & ~Qt::KeypadModifier) && w->isWindow() &&
            windows::isWorkingWindow(w))
            return escape(w, k);
        return false;
    }

private:
    // Esc reached the window itself: every control on its way left it. The window's own
    // handlers see it first; when they leave it too, the window closes.
    bool escape(QWidget *window, QKeyEvent *k)
    {
        QKeyEvent again(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
        asking_ = true;
        QCoreApplication::sendEvent(window, &again);
        asking_ = false;
        if (!again.isAccepted())
            window->close();
        k->accept();
        return true;
    }

    bool asking_ = false;
};

bool takesTab(const QWidget *w, const QWidget *window)
{
    return w->window() == window && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(window) &&
           (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

void installWindowKeys()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    qApp->installEventFilter(new WindowKeys(qApp));
    installed = true;
}

QWidget *tabNeighbour(QWidget *from, bool forward, const QWidget *standIn)
{
    if (!from)
        return nullptr;
    QWidget *window = from->window();
    QWidget *w = from;
    // The focus chain is a ring; it is walked once at most.
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (w != window && w != standIn && takesTab(w, window))
            return w;
    }
    return nullptr;
}

bool tabFrom(QWidget *from, bool forward, const QWidget *standIn)
{
    QWidget *to = tabNeighbour(from, forward, standIn);
    if (!to)
        return false;
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace melvork
