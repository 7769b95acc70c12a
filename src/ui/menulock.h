#pragma once
// The menu unlock a working window calls in its close path. The windows sit below the main
// window, so the main window installs its unlock here when it starts; without one installed
// (tests, a window shown alone) menuUnlock() does nothing.
#include <functional>

namespace melvork {

void setMenuUnlock(std::function<void()> unlock);
void menuUnlock();

// The close path the working windows share: on the first close only (closed still false) it
// marks the window closed, leaves picker mode and unlocks the menu, or, given `handBack` (a
// window opened from another working window), runs it in place of the unlock. Returns false
// when the window had already been closed.
bool closeWorkingWindow(bool &closed, const std::function<void()> &handBack = {});

} // namespace melvork
