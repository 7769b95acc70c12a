#include "stock/stockwiring.h"

#include "core/state.h"
#include "stock/barkodbi.h"
#include "stock/barkodot.h"
#include "stock/exstokal.h"
#include "stock/stokkart.h"
#include "ui/windows.h"

namespace melvork {

void registerStockWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("stokkart"), [] {
        // From the menu the list maintains the cards; it is a picker only when a window asks.
        g().pickerMode = false;
        showWindow<Stokkart>();
    });
    registerWindow(QStringLiteral("barkodot"), [] { showWindow<Barkodot>(); });
    registerWindow(QStringLiteral("barkodbi"), [] { showWindow<Barkodbi>(); });
    registerWindow(QStringLiteral("ExStokAl"), [] { showWindow<ExStokAl>(); });
}

} // namespace melvork
