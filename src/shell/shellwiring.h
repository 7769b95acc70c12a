#pragma once
// Connects the windows of the subsystems below the shell to the main window: the company
// list opens in the work area of `Ana` and writes its caption line, the main window's items
// that show the list open it, every subsystem registers the windows its menu items open, and
// every window shows the program's icon.
namespace melvork {

// Call once at start, before the main window shows the company list.
void wireWindows();

} // namespace melvork
