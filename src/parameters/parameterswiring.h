#pragma once
// The windows of the company parameters, layouts, projects and withholding rates, as the main
// menu opens them. The main window sits above this library, so it hands in its registration
// function: registerParameterWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork {

// Registers "fatpar", "dizayn", "proje" and "tevkifat". The menu item has made the company
// test, locked the menu and set FormMode (the layout kind for "dizayn") before it opens them.
void registerParameterWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
