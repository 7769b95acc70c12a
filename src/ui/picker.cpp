#include "ui/picker.h"

#include <QLineEdit>
#include <QPointer>

#include <map>

namespace melvork::picker {

namespace {
std::map<std::pair<QString, int>, QPointer<QLineEdit>> &targets()
{
    static std::map<std::pair<QString, int>, QPointer<QLineEdit>> t;
    return t;
}
} // namespace

void registerTarget(const QString &list, int caller, QLineEdit *box)
{
    targets()[{list, caller}] = box;
}

QLineEdit *target(const QString &list, int caller)
{
    auto it = targets().find({list, caller});
    if (it == targets().end())
        return nullptr;
    QLineEdit *box = it->second.data();
    if (!box || !box->window()->isVisible()) {
        if (!box)
            targets().erase(it);
        return nullptr;
    }
    return box;
}

bool deliver(const QString &list, int caller, const QString &code)
{
    QLineEdit *box = target(list, caller);
    if (!box)
        return false;
    box->setText(code);
    box->window()->setEnabled(true);
    box->window()->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace melvork::picker
