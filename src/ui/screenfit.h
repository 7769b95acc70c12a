#pragma once
// A window larger than its screen's available area fits the screen: its widgets go into a
// scroll area that fills the window, laid out as they were, and the focus, as it moves, scrolls
// the control that takes it into view. A window that fits its screen is left as it is.
// keepWindowsOnScreen (windows.h) fits every window as it shows and whenever it grows.
#include <QSize>

class QScrollArea;
class QWidget;

namespace melvork::windows {

// Fits top-level `window` inside its screen's available area, its frame (title bar and
// borders, known once a window manager framed it, else taken from another framed window)
// included: the first time it does not fit, its widgets and layout move into a scroll area
// (fitScrollOf), and the window takes the size the area leaves it. True when the window scrolls.
// Dialog boxes (message boxes) and the main window size themselves and are left as they are.
bool fitToScreen(QWidget *window);

// The scroll area of a window that fitToScreen made scroll, else nullptr.
QScrollArea *fitScrollOf(const QWidget *window);

// The widget that holds `window`'s widgets: the page inside its scroll area once it scrolls,
// else the window itself. Widgets placed by hand over others are placed in its coordinates.
QWidget *contentOf(const QWidget *window);

} // namespace melvork::windows
