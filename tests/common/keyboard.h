#pragma once
// Windows driven by keys as a user drives them: a window made active, keys and text sent to the
// widget with the focus (the events they leave run, windows they closed deleted), and the end
// of a closed window. A fixture takes these by deriving from KeyboardDriver.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

struct KeyboardDriver
{
    // Shows a window and waits until it is active.
    static void activate(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // A key to the widget with the focus.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        QTest::keyClick(w, k, mods);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types text into the widget with the focus, Turkish letters included.
    static void type(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(w, char(ch.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        }
        QApplication::processEvents();
    }
    // True once a window closed by WA_DeleteOnClose is gone.
    static bool gone(const QPointer<QWidget> &w)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
    }
};

} // namespace melvork::test
