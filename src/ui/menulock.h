#pragma once
// The menu unlock a working window calls in its close path. The windows sit below the main
// window, so the main window installs its unlock here when it starts; without one installed
// (tests, a window shown alone) menuUnlock() does nothing.
#include <functional>

namespace melvork {

void setMenuUnlock(std::function<void()> unlock);
void menuUnlock();

} // namespace melvork
