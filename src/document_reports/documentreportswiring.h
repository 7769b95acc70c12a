#pragma once
// The document, VAT and project reports as the main menu opens them: "listfat" (FormMode 1 to
// 9), "listkdv" and "prjgenrap" (FormMode 1 or 2). The menu item has made the company test,
// locked the menu and set FormMode.
#include <QString>

#include <functional>

namespace melvork {

void registerDocumentReportWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow);

} // namespace melvork
