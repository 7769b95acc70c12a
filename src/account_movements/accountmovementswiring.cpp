/*
 * Registers the account movement list under its window name, so that opening it creates a Hargir.
 */
#include "account_movements/accountmovementswiring.h"

#include "account_movements/hargir.h"
#include "ui/windows.h"

namespace melvork {

void registerAccountMovementWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("hargir"), [] { showWindow<Hargir>(); });
}

} // namespace melvork
