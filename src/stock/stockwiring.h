#pragma once
// The windows of the stock as the main menu opens them. The main window sits above this
// library, so it hands in its registration function: registerStockWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork {

// Registers "stokkart" (menu use: PickerMode off), "barkodot", "barkodbi" and "ExStokAl". The
// menu item has made the company test and locked the menu before it opens them.
void registerStockWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
