/*
 * Hands the registrar one opener per instalment window, keyed by the window's name; the lambdas
 * capture nothing, so they stay valid however long they are kept.
 */
#include "instalments/instalmentswiring.h"

#include "instalments/faiz.h"
#include "instalments/listtak.h"
#include "instalments/listtsat.h"
#include "instalments/senduz.h"
#include "instalments/senett.h"
#include "instalments/sentah.h"
#include "instalments/taksat.h"

namespace melvork::instalments {

void registerInstalmentWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("taksat"), [] { openInstalmentSale(); });
    registerWindow(QStringLiteral("senduz"), [] { openNoteCorrection(); });
    registerWindow(QStringLiteral("senett"), [] { openCollection(); });
    registerWindow(QStringLiteral("faiz"), [] { openInterest(); });
    registerWindow(QStringLiteral("listtsat"), [] { openSalesList(); });
    // All four note lists share this entry: Listtak takes its kind from FormMode in its
    // constructor, so the mode must be set before this runs.
    registerWindow(QStringLiteral("listtak"), [] { openNoteList(); });
    registerWindow(QStringLiteral("sentah"), [] { openSaleFollowUp(); });
}

} // namespace melvork::instalments
