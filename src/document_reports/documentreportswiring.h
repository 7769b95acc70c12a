#pragma once
// The document, VAT and project reports as the main menu opens them: "listfat" (FormMode 1 to
// 9), "listkdv" and "prjgenrap" (FormMode 1 or 2). The menu item has made the company test,
// locked the menu and set FormMode.
#include "ui/windows.h"

namespace melvork {

void registerDocumentReportWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
