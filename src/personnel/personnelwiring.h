#pragma once
// The windows of the personnel as the main menu opens them. The main window sits above this
// library, so it hands in its registration function:
// registerPersonnelWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork {

// Registers "perkart" (menu use: PickerMode off) and "pergir". The menu item has made the
// company test and locked the menu before it opens them.
void registerPersonnelWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
