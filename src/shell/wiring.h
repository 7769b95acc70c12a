#pragma once
// Connects the windows of the subsystems below the shell to the main window: the company
// list opens in the work area of `Ana` and writes its caption line, and the main window's
// items that show the list open it.
namespace melvork {

// Call once at start, before the main window shows the company list.
void wireCompanyWindows();

} // namespace melvork
