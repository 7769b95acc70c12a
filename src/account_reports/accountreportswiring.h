#pragma once
// The account reports as the main menu opens them: "carhar", "mgenrap" (FormMode 1 to 4) and
// "CariDetay". The menu item has made the company test, locked the menu and set FormMode.
#include "ui/windows.h"

namespace melvork {

void registerAccountReportWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
