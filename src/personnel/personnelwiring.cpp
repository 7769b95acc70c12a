#include "personnel/personnelwiring.h"

#include "core/state.h"
#include "personnel/pergir.h"
#include "personnel/perkart.h"
#include "ui/windows.h"

namespace melvork {

void registerPersonnelWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("perkart"), [] {
        // From the menu the list maintains the cards; it is a picker only when `pergir` asks.
        g().pickerMode = false;
        showWindow<Perkart>();
    });
    registerWindow(QStringLiteral("pergir"), [] { showWindow<Pergir>(); });
}

} // namespace melvork
