#include "cheques/chequeswiring.h"

#include "cheques/cekgir.h"

namespace melvork {

void registerChequeWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("cekgir"), [] { cheques::openChequeIn(); });
}

} // namespace melvork
