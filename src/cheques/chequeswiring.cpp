#include "cheques/chequeswiring.h"

#include "cheques/cekcik.h"
#include "cheques/cgenrap.h"
#include "cheques/cekdur.h"
#include "cheques/cekgir.h"
#include "cheques/listcek.h"
#include "core/state.h"
#include "ui/windows.h"

namespace melvork {

void registerChequeWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("cekgir"), [] { cheques::openChequeIn(); });
    registerWindow(QStringLiteral("cekcik"), [] { cheques::openChequeOut(g().chequeOutMode.value()); });
    registerWindow(QStringLiteral("cekdur"), [] { cheques::openChequeClearing(g().formMode); });
    registerWindow(QStringLiteral("listcek"), [] { showWindow<Listcek>(); });
    registerWindow(QStringLiteral("cgenrap"), [] { showWindow<Cgenrap>(); });
}

} // namespace melvork
