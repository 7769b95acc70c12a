#pragma once
// The two fixed warnings, white on red, under the code change and widening windows.
class QBoxLayout;
class QWidget;

namespace melvork {

void addMaintenanceWarnings(QBoxLayout *layout, QWidget *parent);

} // namespace melvork
