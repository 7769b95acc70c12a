/*
 * Hands the registrar one opener per window name; no window is shown until its opener runs, after
 * the menu has set the form mode.
 */
#include "cash/cashwiring.h"

#include "cash/kasagir.h"
#include "cash/kasahepsi.h"
#include "cash/kasaiz.h"
#include "cash/listnak.h"
#include "core/state.h"
#include "ui/windows.h"

namespace melvork::cash {

void registerCashWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("kasagir"), [] { openCashEntry(); });
    registerWindow(QStringLiteral("kasahepsi"), [] {
        // The flag is shared state, so a true left from earlier use would otherwise still stand
        // when the menu opens this window.
        g().pickerMode = false;
        showWindow<Kasahepsi>();
    });
    registerWindow(QStringLiteral("kasaiz"), [] { showWindow<Kasaiz>(); });
    registerWindow(QStringLiteral("listnak"), [] { showWindow<Listnak>(); });
}

} // namespace melvork::cash
