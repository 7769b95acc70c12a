#pragma once
// The windows of the company parameters, layouts, projects and withholding rates, as the main
// menu opens them. The main window sits above this library, so it hands in its registration
// function: registerParameterWindows(registerWindowTarget).
#include <QString>

#include <functional>

namespace melvork {

using WindowRegistrar = std::function<void(const QString &window, std::function<void()> open)>;

// Registers "fatpar", "dizayn", "proje" and "tevkifat". The menu item has made the company
// test, locked the menu and set FormMode (the layout kind for "dizayn") before it opens them.
void registerParameterWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
