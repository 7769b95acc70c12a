#pragma once
// The cheque windows as the main menu opens them. The main window sits above this library, so it
// hands in its registration function: registerChequeWindows(registerWindowTarget).
//
// The account movement list opens a bordro read-only through cheques::openChequeInView
// (cheques/cekgir.h) and cheques::openChequeOutView (cheques/cekcik.h).
#include "ui/windows.h"

namespace melvork::cheques {

// Registers "cekgir" (`cekbor` F8 and `gunluk9` of the quick menu), "cekcik" (`cikcek1`,
// `gunluk10`, `cikcek2`, `gunluk11`, by the ChequeOutMode the item hands over) and "cekdur"
// (`taktah`, `karcekgir`, by FormMode), and the cheque reports "listcek" (FormMode 1 to 3) and
// "cgenrap" (FormMode 1 to 7). The menu item has made the company test and locked the menu
// before it opens the window.
void registerChequeWindows(const WindowRegistrar &registerWindow);

} // namespace melvork::cheques
