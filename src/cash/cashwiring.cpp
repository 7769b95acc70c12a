#include "cash/cashwiring.h"

#include "cash/kasagir.h"
#include "cash/kasahepsi.h"
#include "cash/kasaiz.h"
#include "cash/listnak.h"
#include "core/state.h"
#include "ui/windows.h"

namespace melvork {

void registerCashWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("kasagir"), [] { cash::openCashEntry(); });
    registerWindow(QStringLiteral("kasahepsi"), [] {
        g().pickerMode = false;
        showWindow<cash::Kasahepsi>();
    });
    registerWindow(QStringLiteral("kasaiz"), [] { showWindow<cash::Kasaiz>(); });
    registerWindow(QStringLiteral("listnak"), [] { showWindow<cash::Listnak>(); });
}

} // namespace melvork
