#pragma once
// Keys the kit gives every window, through one application-wide event filter that the first
// window shown by showWindow() installs:
//   - Enter (either Enter key) on a focused button presses it, as Space does;
//   - Esc closes a working window (windows.h) when nothing in it gives Esc a meaning of its own:
//     the key reached the window itself, and the window's own handlers left it unaccepted.
//   - Alt with a letter (a menu's key) types nothing into a box, whether the menu takes the key
//     or is locked;
//   - Tab and Shift+Tab leave a grid that edits no cells for the next and the previous control,
//     as from any other control, instead of walking its cells.
// Tab and Shift+Tab follow the window's focus chain, which BoxArray lays in the order of its
// boxes; a control that stands in for a box while it has the focus (a combo over a box) moves
// on from its box's place in the chain (tabFrom()).
class QWidget;

namespace melvork {

// Either Enter key: the main one or the keypad's.
bool isEnterKey(int key);

// Installs the filter once; later calls do nothing.
void installWindowKeys();

// The control Tab (forward) or Shift+Tab after `from` gives the focus to in its window: the
// next in the focus chain that is visible, enabled and takes the focus by Tab, round the ends
// of the chain, passing over `standIn` (the control standing in for `from`); nullptr when
// there is none.
QWidget *tabNeighbour(QWidget *from, bool forward, const QWidget *standIn = nullptr);
// Gives tabNeighbour(from, forward, standIn) the focus; false when there is none.
bool tabFrom(QWidget *from, bool forward, const QWidget *standIn = nullptr);

} // namespace melvork
