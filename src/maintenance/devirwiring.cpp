/*
 * Registers an opener under `devir` that reads the shared form mode at each opening, not at
 * registration.
 */
#include "maintenance/devirwiring.h"

#include "core/state.h"
#include "maintenance/devir.h"
#include "ui/windows.h"

namespace melvork {

void registerDevirWindow(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("devir"), [] { showWindow<Devir>(g().formMode); });
}

} // namespace melvork
