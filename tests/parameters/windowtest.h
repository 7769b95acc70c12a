#pragma once
// Window tests of the parameter windows: a temporary company, scripted message boxes and a
// counter in place of the main window's menu unlock.
#include "common/tempcompany.h"
#include "platform/messages.h"
#include "ui/menulock.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

class WindowTest : public ::testing::Test
{
protected:
    TempCompany company;
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    int unlocks = 0;

    void SetUp() override { setMenuUnlock([this] { ++unlocks; }); }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMenuUnlock({});
    }

    // Shows a window and waits until it is active.
    static void activate(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }

    // A key to the widget with the focus.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        QTest::keyClick(w, k, mods);
        QApplication::processEvents();
    }
    static void type(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        QTest::keyClicks(w, text);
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
