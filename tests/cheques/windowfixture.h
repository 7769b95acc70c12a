#pragma once
// The base of the cheque window tests: one company for the suite, which the derived fixture
// makes and fills in its SetUpTestSuite; scripted messages, a print recorder and the menu
// unlocks counted for every test, every window closed after it; keys and text sent as clicks.
#include "common/keyboard.h"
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

class ChequeWindowTest : public ::testing::Test, public KeyClicks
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
