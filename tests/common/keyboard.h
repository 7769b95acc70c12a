#pragma once
// Windows driven by keys as a user drives them. Both drivers make a window active, name the
// widget with the focus and see a closed window's end; KeyClicks sends keys and text as QTest
// clicks, KeyboardDriver also deletes at once the windows a key closed and types Turkish
// letters key by key. A fixture takes one of them by deriving from it.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

struct WindowFocus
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
    // True once a window closed by WA_DeleteOnClose is gone.
    static bool gone(const QPointer<QWidget> &w)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
    }
};

struct KeyClicks : WindowFocus
{
    // A key to the widget with the focus.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        QTest::keyClick(w, k, mods);
        QApplication::processEvents();
    }
    // Text to the widget with the focus, as QTest types it.
    static void type(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
};

struct KeyboardDriver : WindowFocus
{
    // A key to the widget with the focus; the windows it closed are deleted.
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
};

} // namespace melvork::test
