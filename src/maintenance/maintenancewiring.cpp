/*
 * Binds window names to functions that open the maintenance windows. The ones that need FormMode
 * read it when they are called, not at registration, so it must already hold the right value when
 * the window is opened.
 */
#include "maintenance/maintenancewiring.h"

#include "core/state.h"
#include "maintenance/devir.h"
#include "maintenance/senedevret.h"
#include "maintenance/koddegis.h"
#include "maintenance/kodgenis.h"
#include "maintenance/servis.h"
#include "ui/windows.h"

namespace melvork::maintenance {

void registerMaintenanceWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("servis"), [] { showWindow<Servis>(); });
    registerWindow(QStringLiteral("koddegis"), [] { showWindow<Koddegis>(int(g().formMode)); });
    registerWindow(QStringLiteral("kodgenis"), [] { showWindow<Kodgenis>(int(g().formMode)); });
    registerWindow(QStringLiteral("senedevret"), [] { showWindow<Senedevret>(g().formMode); });
    registerWindow(QStringLiteral("devir"), [] { showWindow<Devir>(g().formMode); });
}

} // namespace melvork::maintenance
