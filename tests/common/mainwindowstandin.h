#pragma once
// A plain window in the place of the main window: the working windows shown while it lives
// belong to it (windows.h), as they belong to the main window in the program.
#include "ui/windows.h"

#include <QWidget>

namespace melvork::test {

struct MainWindowStandIn
{
    QWidget window;
    MainWindowStandIn()
    {
        window.setObjectName(QStringLiteral("mainStandIn"));
        window.show();
        windows::setMainWindow(&window);
    }
    ~MainWindowStandIn() { windows::setMainWindow(nullptr); }
    MainWindowStandIn(const MainWindowStandIn &) = delete;
    MainWindowStandIn &operator=(const MainWindowStandIn &) = delete;
};

} // namespace melvork::test
