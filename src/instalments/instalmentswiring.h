#pragma once
// The instalment windows as the main menu opens them. The main window sits above this library,
// so it hands in its registration function: registerInstalmentWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork::instalments {

// Registers "taksat" (`taksitsat`), "senduz" (`senetduz`), "senett" (`senettah`), "faiz"
// (`gecfaiz`), "listtsat" (`taklist`), "listtak" (`taksitlist`, `taklist1` to `taklist3`, which
// set FormMode 1 to 4) and "sentah" (`takizle`). The menu item has made the
// company test and locked the menu before it opens the window.
void registerInstalmentWindows(const WindowRegistrar &registerWindow);

} // namespace melvork::instalments
