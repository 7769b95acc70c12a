#pragma once
// The windows a movement list opens read-only for one of its rows (the document or bordro a
// movement came from). They sit in subsystems above the kit, so each registers how it is shown
// when the program starts; until then opening it does nothing.
//
// The list sets the hand-over variables (FormMode, PickerCode, OpenedFrom, ChequeOutMode)
// before it asks for a window. When such a window closes while OpenedFrom is 1 or 2 it calls
// returnToList(): OpenedFrom goes back to 0 and the list's grid gets the focus, without
// unlocking the menu and without refreshing the list.
#include <QString>

#include <functional>

class QWidget;

namespace melvork::sourceview {

// `window`: "satis", "cekgir", "cekcik". The function shows the window for the hand-over
// variables and returns it (nullptr when it did not open). An empty function unregisters.
void registerViewer(const QString &window, std::function<QWidget *()> show);
bool hasViewer(const QString &window);
// Shows it; nullptr when nothing is registered.
QWidget *show(const QString &window);

// A movement list (OpenedFrom 1: accounts, 2: stock) installs what returning to it does while
// it is open; an empty function when it closes.
void setListReturn(int openedFrom, std::function<void()> back);
// OpenedFrom = 0, then the list of `openedFrom`, when open, takes the focus.
void returnToList(int openedFrom);

} // namespace melvork::sourceview
