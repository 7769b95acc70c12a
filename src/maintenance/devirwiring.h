#pragma once
// The window `devir` as the main menu opens it ("kartdev", "stdev", "takdev", "sablon", "yedek";
// FormMode set by the menu item). The main window sits above this library, so it hands in its
// registration function: registerDevirWindow(registerWindowTarget).
#include <QString>

#include <functional>

namespace melvork {

void registerDevirWindow(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow);

} // namespace melvork
