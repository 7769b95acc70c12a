#pragma once
// A window larger than its screen's available area fits the screen: the room it keeps beyond
// what its widgets need gives way first, and where they do not fit either, its widgets go into a
// scroll area that fills the window, laid out as they were, and the focus, as it moves, scrolls
// the control that takes it into view. A window that fits its screen is left as it is.
// keepWindowsOnScreen (windows.h) fits every window as it shows and whenever it grows.
#include <QSize>

class QScrollArea;
class QWidget;

namespace melvork::windows {

// Fits top-level `window` inside its screen's available area, its frame (title bar and
// borders) included, as the window manager gives it: the window's own once it is framed, else
// that of a framed window of the same kind, else none until the window is framed and fitted
// again. The first time it does not fit, a window whose widgets fit takes the room's size;
// else its widgets and layout move into a scroll area (fitScrollOf), and the window takes the
// size the area leaves it, growing with it as far as the room allows. True when it scrolls.
// Dialog boxes (message boxes) and the main window size themselves and are left as they are.
bool fitToScreen(QWidget *window);

// A window whose empty band gave way to its screen, as it lays itself out anew: a row of the
// band shown grows it below its widgets (its layout asks for the room); once the row hides
// again, the window gives that room back, to the height it was fitted to, so that its grid and
// footer stand where they stood in the window as it opened. keepWindowsOnScreen calls it.
void giveBackBandRoom(QWidget *window);

// Forgets the frames seen so far, as at the program's start: the next window of each kind is
// fitted before its frame is known (the look test opens a window as the first of its kind).
void forgetFrames();

// The scroll area of a window that fitToScreen made scroll, else nullptr.
QScrollArea *fitScrollOf(const QWidget *window);

// The size `window` has as drawn, before any fitting to its screen: the page it scrolls, or the
// size it had before it gave way to a smaller screen, or its size.
QSize drawnSizeOf(const QWidget *window);

// The widget that holds `window`'s widgets: the page inside its scroll area once it scrolls,
// else the window itself. Widgets placed by hand over others are placed in its coordinates.
QWidget *contentOf(const QWidget *window);

} // namespace melvork::windows
