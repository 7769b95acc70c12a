#pragma once
// The windows of the account movements as the main menu opens them: "hargir" (menu items
// `chhargir` and `gunluk14`). The main window sits above this library, so it hands in its
// registration function: registerAccountMovementWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork {

void registerAccountMovementWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
