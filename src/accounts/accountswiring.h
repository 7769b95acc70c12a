#pragma once
// The windows of the customer accounts as the main menu opens them. The main window sits above
// this library, so it hands in its registration function:
// registerAccountWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork {

// Registers "carikart" (menu use: PickerMode off), "grup" (the four group tables by FormMode)
// and "ExCariAl". The menu item has made the company test, locked the menu and set FormMode
// before it opens them.
void registerAccountWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
