#pragma once
// The cash and bank windows as the main menu opens them. The main window sits above this
// library, so it hands in its registration function: registerCashWindows(registerWindowTarget).
#include "ui/windows.h"

namespace melvork::cash {

// Registers "kasagir" (`kasis` F7, `gunluk6`, `banka01`), "kasahepsi" (`kastan` Ctrl+K,
// `banka05`), "kasaiz" (`kasiz` Ctrl+F7, `gunluk7`, `banka03`) and "listnak" (`naklist`,
// `odelist`, `kasgel`, `kasgid`, `banka07`, `banka08`, `banka10`, `banka11`); the menu items
// set FormMode, make the company test and lock the menu first.
void registerCashWindows(const WindowRegistrar &registerWindow);

// Checks a typed password against the login password; the shell installs it. The box card asks
// for the password before it opens a lock date while the login asks for one; without a check
// installed no password is right.
void setPasswordCheck(std::function<bool(const QString &typed)> check);

} // namespace melvork::cash
