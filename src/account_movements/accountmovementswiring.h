#pragma once
// The windows of the account movements as the main menu opens them: "hargir" (menu items
// `chhargir` and `gunluk14`). The main window sits above this library, so it hands in its
// registration function: registerAccountMovementWindows(registerWindowTarget).
#include <QString>

#include <functional>

namespace melvork {

void registerAccountMovementWindows(
    const std::function<void(const QString &window, std::function<void()> open)> &registerWindow);

} // namespace melvork
