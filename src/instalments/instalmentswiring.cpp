#include "instalments/instalmentswiring.h"

#include "instalments/faiz.h"
#include "instalments/listtak.h"
#include "instalments/listtsat.h"
#include "instalments/senduz.h"
#include "instalments/senett.h"
#include "instalments/sentah.h"
#include "instalments/taksat.h"

namespace melvork {

void registerInstalmentWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("taksat"), [] { instalments::openInstalmentSale(); });
    registerWindow(QStringLiteral("senduz"), [] { instalments::openNoteCorrection(); });
    registerWindow(QStringLiteral("senett"), [] { instalments::openCollection(); });
    registerWindow(QStringLiteral("faiz"), [] { instalments::openInterest(); });
    registerWindow(QStringLiteral("listtsat"), [] { instalments::openSalesList(); });
    registerWindow(QStringLiteral("listtak"), [] { instalments::openNoteList(); });
    registerWindow(QStringLiteral("sentah"), [] { instalments::openSaleFollowUp(); });
}

} // namespace melvork
