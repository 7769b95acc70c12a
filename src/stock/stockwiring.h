#pragma once
// The windows of the stock as the main menu opens them. The main window sits above this
// library, so it hands in its registration function: registerStockWindows(registerWindowTarget).
#include <QString>

#include <functional>

namespace melvork {

// Registers "stokkart" (menu use: PickerMode off), "barkodot", "barkodbi" and "ExStokAl". The
// menu item has made the company test and locked the menu before it opens them.
void registerStockWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow);

} // namespace melvork
