/*
 * Waits for a QProcess to end while a nested event loop keeps the windows painted. waitWhileDrawn
 * raises the waiting flag, puts an input filter on the application object and runs the loop until
 * the process's finished signal or the time limit quits it; a second timer brings up the notice.
 * What was set up before the loop is undone after it, and the answer comes from the process's
 * state, not from which signal ended the loop. waitWhileDrawn does not test the flag itself, so
 * whoever could start a second wait asks waitRunning first.
 */
#include "platform/busywait.h"

#include "platform/messages.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace melvork {

namespace {

// Raised only around the event loop; the plain blocking wait leaves it false.
bool g_waiting = false;

// Drops the user's input to every window while a wait runs; a window asked to close stays open
// (its document and the command's outcome stay in step).
class HoldInput : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            // A close event starts out accepted and Qt reads that flag after delivery, so
            // swallowing the event without ignore() would still let the window close.
            event->ignore();
            return true;
        // Paint, timer and resize events pass here, which keeps the windows drawn.
        default:
            return false;
        }
    }
};

// The notice: a small frame over the middle of the window in use (else of the screen), shown
// without taking the keys from that window.
QLabel *makeNotice(const QString &text)
{
    QWidget *over = windowInUse();
    auto *notice = new QLabel(over, Qt::ToolTip | Qt::FramelessWindowHint);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setText(text);
    notice->setAlignment(Qt::AlignCenter);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setLineWidth(2);
    notice->setMargin(18);
    notice->setAutoFillBackground(true);
    notice->setBackgroundRole(QPalette::Window);
    QFont f = notice->font();
    f.setBold(true);
    notice->setFont(f);
    // The size must be settled after text, font and margin, since the centring below uses it.
    notice->adjustSize();
    QRect area;
    if (over)
        area = over->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        notice->move(area.center() - QPoint(notice->width() / 2, notice->height() / 2));
    return notice;
}

} // namespace

bool waitRunning()
{
    return g_waiting;
}

bool waitWhileDrawn(QProcess &process, int timeoutMs, const QString &notice)
{
    QCoreApplication *core = QCoreApplication::instance();
    if (!core || QThread::currentThread() != core->thread())
        return process.waitForFinished(timeoutMs);
    if (process.state() == QProcess::NotRunning)
        return true;

    g_waiting = true;
    auto *app = qobject_cast<QApplication *>(core);
    HoldInput hold;
    core->installEventFilter(&hold);
    if (app)
        QApplication::setOverrideCursor(Qt::WaitCursor);

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // The notice is a child of the window in use and dies with it; the QPointer then turns null,
    // so the delete after the loop does nothing.
    QPointer<QLabel> shown;
    QTimer later;
    later.setSingleShot(true);
    if (app) {
        // The loop is the connection's context, so the lambda, which holds locals by reference,
        // cannot outlive this call.
        QObject::connect(&later, &QTimer::timeout, &loop, [&] {
            shown = makeNotice(notice);
            shown->show();
        });
        later.start(kWaitNoticeDelayMs);
    }
    // It may have ended before the loop was connected to it.
    if (process.state() != QProcess::NotRunning)
        loop.exec();

    delete shown.data();
    if (app)
        QApplication::restoreOverrideCursor();
    core->removeEventFilter(&hold);
    g_waiting = false;
    // False means the time ran out: the process is still running and is left to the caller.
    return process.state() == QProcess::NotRunning;
}

} // namespace melvork
