#pragma once
// The maintenance windows as the main menu opens them. The main window sits above this
// library, so it hands in its registration function:
// registerMaintenanceWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork::maintenance {

// Registers "servis" (item `dser`), "koddegis" (`kodfark`, `kodfark1`: FormMode 1, 2),
// "kodgenis" (`kodartir`, `skodartir`: FormMode 1, 2), "senedevret" (`cdevir`, `pdevir`,
// `sdevir`: FormMode 1, 2, 3) and "devir" (`kartdev`, `stdev`, `takdev`, `sablon`, `yedek`:
// FormMode set by the menu item). The menu item has made the company test, set FormMode and
// locked the menu before it opens them.
void registerMaintenanceWindows(const WindowRegistrar &registerWindow);

} // namespace melvork::maintenance
