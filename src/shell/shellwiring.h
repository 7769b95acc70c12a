#pragma once
// Connects the windows of the subsystems below the shell to the main window: the company
// list opens in the work area of `Ana` and writes its caption line, the main window's items
// that show the list open it, and every subsystem registers the windows its menu items open.
namespace melvork {

// Call once at start, before the main window shows the company list.
void wireWindows();

} // namespace melvork
