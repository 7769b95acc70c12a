#include "platform/windowfont.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace melvork {

QFont windowFont(double points, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

int titleBarWidth(const QString &title)
{
    // The window manager draws the title in a bold font of the desktop, which may be wider
    // than the window's own: the wider of the two at 9 points.
    QFont desktop = QApplication::font();
    desktop.setPointSizeF(std::max(9.0, desktop.pointSizeF()));
    desktop.setBold(true);
    const int text = std::max(QFontMetrics(windowFont(9, true)).horizontalAdvance(title),
                              QFontMetrics(desktop).horizontalAdvance(title));
    // Icon, three buttons of 24 pixels and the margins between them.
    return text + 16 + 3 * 24 + 24;
}

} // namespace melvork
