#pragma once
// Whether a widget shows whole where it stands: inside every widget holding it (a view that
// scrolls cuts what lies outside it) and inside its screen's available area.
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace melvork::test {

inline bool shownWhole(const QWidget *w)
{
    QRect r = w->rect();
    for (const QWidget *at = w; !at->isWindow(); at = at->parentWidget()) {
        r.translate(at->pos());
        if (!at->parentWidget()->rect().contains(r))
            return false;
    }
    const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->screen() && w->screen()->availableGeometry().contains(global);
}

} // namespace melvork::test
