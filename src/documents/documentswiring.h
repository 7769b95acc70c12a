#pragma once
// The document window as the main menu and the movement lists open it. The main window sits
// above this library, so it hands in its registration function:
// registerDocumentWindows(registerWindowTarget).
#include "ui/windows.h"

class QWidget;

namespace melvork {

class Satis;

// Registers "satis": the menu item has set FormMode (the document kind), made the company test
// and locked the menu; the window opens for entry (OpenedFrom 0).
void registerDocumentWindows(const WindowRegistrar &registerWindow);

// Opens a posted document read-only from a movement list: `formMode` its kind (50, 51, 60 or
// 61), `openedFrom` 1 (account movements) or 2 (stock movements), `number` the document number
// without its kind letters, `stockCode` the row's stock (stock movements: the grid goes to its
// last line). When the view closes, `list` gets the focus back; the menu stays as the list
// holds it.
Satis *openDocumentView(int formMode, int openedFrom, const QString &number, const QString &stockCode,
                        QWidget *list);

} // namespace melvork
