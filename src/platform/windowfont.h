#pragma once
// The window font and the room a window's title takes in its title bar: what the window kit
// sizes its windows by, and the message boxes too.
#include <QFont>
#include <QString>

namespace melvork {

// The classic dialog font ("MS Sans Serif") at a size in points; fontconfig picks the nearest
// sans-serif font of this system.
QFont windowFont(double points = 8.25, bool bold = false);

// The width a window needs to show its title whole in the title bar: the title in a bold font
// of the desktop beside the window manager's icon and three buttons.
int titleBarWidth(const QString &title);

} // namespace melvork
