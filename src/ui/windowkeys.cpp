#include "ui/windowkeys.h"

#include "ui/windows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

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

// A control that takes typed text: a box, an editable list box, a text area.
bool takesText(const QObject *o)
{
    if (qobject_cast<const QLineEdit *>(o) || qobject_cast<const QTextEdit *>(o) ||
        qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QAbstractSpinBox *>(o))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(o);
    return combo && combo->isEditable();
}

// A key that comes with Alt and carries a character: the letter of a menu's key, never text.
bool altCharacter(const QKeyEvent *k)
{
    const QString t = k->text();
    return (k->modifiers() & Qt::AltModifier) && !t.isEmpty() && t.at(0).isPrint();
}

// A grid that edits no cells and whose Tab would walk its cells.
bool readOnlyGrid(const QObject *o)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(o);
    return view && view->editTriggers() == QAbstractItemView::NoEditTriggers && view->tabKeyNavigation();
}

class WindowKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWidgetType() ||
            asking_)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        // Alt with a letter is a menu's key: it types nothing, also while the menu is locked
        // and the key finds no item, and its release runs no mask of the box.
        if (altCharacter(k) && takesText(w))
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        // Tab and Shift+Tab leave a grid that edits no cells, as they leave any other control.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && readOnlyGrid(w) &&
            w == QApplication::focusWidget()) {
            tabFrom(w, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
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
