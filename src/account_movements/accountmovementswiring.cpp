#include "account_movements/accountmovementswiring.h"

#include "account_movements/hargir.h"
#include "ui/windows.h"

namespace melvork {

void registerAccountMovementWindows(
    const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("hargir"), [] { showWindow<Hargir>(); });
}

} // namespace melvork
