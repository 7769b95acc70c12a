#pragma once
// The base of the cheque window tests: one company for the suite, which the derived fixture
// makes and fills in its SetUpTestSuite; scripted messages, a print recorder and the menu
// unlocks counted for every test, every window closed after it; keys and text sent to the
// widget with the focus.
#include "common/tempcompany.h"
#include "core/state.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

class ChequeWindowTest : public ::testing::Test
{
protected:
    static inline TempCompany *company = nullptr;
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    PrintRecorder recorder;
    int unlocks = 0;

    static void TearDownTestSuite()
    {
        delete company;
        company = nullptr;
    }
    void SetUp() override
    {
        baslikyaz();
        setMenuUnlock([this] { ++unlocks; });
        installPrintSurface(&recorder);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMenuUnlock({});
        installPrintSurface(nullptr);
    }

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
    // The open window of type `W`, made active.
    template <class W>
    static W *active()
    {
        W *w = openWindow<W>();
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        return w;
    }
};

} // namespace melvork::test
