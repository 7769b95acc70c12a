#include "instalments/instalmentswiring.h"

#include "instalments/senduz.h"
#include "instalments/taksat.h"

namespace melvork {

void registerInstalmentWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("taksat"), [] { instalments::openInstalmentSale(); });
    registerWindow(QStringLiteral("senduz"), [] { instalments::openNoteCorrection(); });
}

} // namespace melvork
