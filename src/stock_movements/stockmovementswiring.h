#pragma once
// The windows of the stock movements, stock reports and production as the main menu opens
// them: "shargir" (`sthrgir`, `gunluk17`), "stokhar" (`shar`, `schar`: the menu hands the kind
// over in PickerCaller), "sgenrap" (`stgen`), "recetekay" (`recete`) and "recetekal"
// (`recetekalem`, `recuyg`: FormMode 1 or 2). The main window sits above this library, so it
// hands in its registration function: registerStockMovementWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork {

void registerStockMovementWindows(const WindowRegistrar &registerWindow);

} // namespace melvork
