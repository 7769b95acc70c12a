#pragma once
// The document, VAT, project and cheque reports as the main menu opens them: "listfat"
// (FormMode 1 to 9), "listkdv", "prjgenrap" (FormMode 1 or 2), "listcek" (FormMode 1 to 3)
// and "cgenrap" (FormMode 1 to 7). The menu item has made the company test, locked the menu
// and set FormMode.
#include <QString>

#include <functional>

namespace melvork {

void registerReportWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow);

} // namespace melvork
