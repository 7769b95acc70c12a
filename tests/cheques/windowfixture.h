#pragma once
// The base of the cheque window tests: the suite's company with its messages, recorder and
// menu unlocks (suitecompany.h), keys and text sent as clicks.
#include "common/keyboard.h"
#include "common/suitecompany.h"
#include "ui/windows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

class ChequeWindowTest : public SuiteCompanyTest, public KeyClicks
{
protected:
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
