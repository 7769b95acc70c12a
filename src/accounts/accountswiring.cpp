#include "accounts/accountswiring.h"

#include "accounts/carikart.h"
#include "accounts/excarial.h"
#include "accounts/grup.h"
#include "core/state.h"
#include "ui/windows.h"

namespace melvork {

void registerAccountWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("carikart"), [] {
        // From the menu the list maintains the cards; it is a picker only when a window asks.
        g().pickerMode = false;
        showWindow<Carikart>();
    });
    registerWindow(QStringLiteral("grup"), [] { showWindow<Grup>(); });
    registerWindow(QStringLiteral("ExCariAl"), [] { showWindow<ExCariAl>(); });
}

} // namespace melvork
