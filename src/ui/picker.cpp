/*
 * Keeps a process-wide table of boxes that wait for a code, keyed by list name and caller number.
 * Windows register their boxes, and a list later delivers a code or just returns the focus. Both
 * go through live(), which finds a box whose window is visible.
 */
#include "ui/picker.h"

#include <QLineEdit>
#include <QPointer>

#include <map>

namespace melvork::picker {

namespace {
struct Target
{
    QPointer<QLineEdit> box;
    bool enable = false;
    std::function<void(qint64 row)> picked;
};

std::map<std::pair<QString, int>, Target> &targets()
{
    static std::map<std::pair<QString, int>, Target> t;
    return t;
}

// A destroyed box loses its entry here. A box in a hidden window keeps it, since that window may
// be shown again.
const Target *live(const QString &list, int caller)
{
    auto it = targets().find({list, caller});
    if (it == targets().end())
        return nullptr;
    QLineEdit *box = it->second.box.data();
    if (!box || !box->window()->isVisible()) {
        if (!box)
            targets().erase(it);
        return nullptr;
    }
    return &it->second;
}

void focusTarget(const Target &t)
{
    QLineEdit *box = t.box.data();
    if (t.enable)
        box->setEnabled(true);
    // Qt gives no focus to a disabled widget, so the box and its window are enabled first.
    box->window()->setEnabled(true);
    box->window()->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
}
} // namespace

void registerTarget(const QString &list, int caller, QLineEdit *box)
{
    registerTarget(list, caller, box, false);
}

void registerTarget(const QString &list, int caller, QLineEdit *box, bool enableOnHandOver)
{
    // Registering the same list and caller again replaces the earlier box.
    targets()[{list, caller}] = Target{box, enableOnHandOver, {}};
}

void registerTarget(const QString &list, int caller, QLineEdit *box, std::function<void(qint64 row)> picked)
{
    targets()[{list, caller}] = Target{box, false, std::move(picked)};
}

QLineEdit *target(const QString &list, int caller)
{
    const Target *t = live(list, caller);
    return t ? t->box.data() : nullptr;
}

bool deliver(const QString &list, int caller, const QString &code, std::optional<qint64> row)
{
    const Target *found = live(list, caller);
    if (!found)
        return false;
    // A copy: the window may register again while it takes the row.
    const Target t = *found;
    t.box->setText(code);
    if (row && t.picked)
        t.picked(*row);
    // Setting the text or running picked may have destroyed the box, so it is tested again before
    // the focus.
    if (t.box)
        focusTarget(t);
    return true;
}

bool refocus(const QString &list, int caller)
{
    const Target *t = live(list, caller);
    if (!t)
        return false;
    focusTarget(*t);
    return true;
}

} // namespace melvork::picker
