#include "cheques/chequeswiring.h"

#include "cheques/cekcik.h"
#include "cheques/cekdur.h"
#include "cheques/cekgir.h"
#include "core/state.h"

namespace melvork {

void registerChequeWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("cekgir"), [] { cheques::openChequeIn(); });
    registerWindow(QStringLiteral("cekcik"), [] { cheques::openChequeOut(g().chequeOutMode.value()); });
    registerWindow(QStringLiteral("cekdur"), [] { cheques::openChequeClearing(g().formMode); });
}

} // namespace melvork
