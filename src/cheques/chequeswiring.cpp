/*
 * Maps the five window names to the calls that open them. The modes handed over are read from the
 * global state inside the lambdas, when a window opens, so a value set after registration still
 * counts.
 */
#include "cheques/chequeswiring.h"

#include "cheques/cekcik.h"
#include "cheques/cgenrap.h"
#include "cheques/cekdur.h"
#include "cheques/cekgir.h"
#include "cheques/listcek.h"
#include "core/state.h"
#include "ui/windows.h"

namespace melvork::cheques {

void registerChequeWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("cekgir"), [] { openChequeIn(); });
    registerWindow(QStringLiteral("cekcik"), [] { openChequeOut(g().chequeOutMode.value()); });
    registerWindow(QStringLiteral("cekdur"), [] { openChequeClearing(g().formMode); });
    registerWindow(QStringLiteral("listcek"), [] { showWindow<Listcek>(); });
    registerWindow(QStringLiteral("cgenrap"), [] { showWindow<Cgenrap>(); });
}

} // namespace melvork::cheques
