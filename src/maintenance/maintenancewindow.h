#pragma once
// What the maintenance windows share: the working-window base, a busy pointer while a run lasts
// and the two fixed warnings of the code windows.
#include "ui/workingwindow.h"

#include <QString>

class QBoxLayout;

namespace melvork::maintenance {

class MaintenanceWindow : public WorkingWindow
{
public:
    using WorkingWindow::WorkingWindow;
};

// A busy pointer while it lives.
struct MaintenanceBusy
{
    MaintenanceBusy();
    ~MaintenanceBusy();
    MaintenanceBusy(const MaintenanceBusy &) = delete;
    MaintenanceBusy &operator=(const MaintenanceBusy &) = delete;
};

// The two fixed warnings, white on red, under the code change and widening windows.
void addMaintenanceWarnings(QBoxLayout *layout, QWidget *parent);

} // namespace melvork::maintenance
