#pragma once
// Window tests of the parameter windows: a temporary company, scripted message boxes and a
// counter in place of the main window's menu unlock.
#include "common/keyboard.h"
#include "common/tempcompany.h"
#include "platform/messages.h"
#include "ui/menulock.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

class WindowTest : public ::testing::Test, public KeyClicks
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
};

} // namespace melvork::test
