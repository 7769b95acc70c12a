#pragma once
// What the maintenance windows share: the close that unlocks the menu once, the title of their
// boxes, a busy pointer while a run lasts and the two fixed warnings of the code windows.
#include <QString>
#include <QWidget>

class QBoxLayout;

namespace melvork::maintenance {

class MaintenanceWindow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Every way of closing: PickerMode cleared and the menu unlocked, once.
    void closeEvent(QCloseEvent *e) override;

private:
    bool closed_ = false;
};

// MessageTitle, the title of every box of these windows.
QString maintenanceTitle();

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
