#include "shell/shellwiring.h"

// The card window header uses ListWindow whole; it comes first.
#include "ui/listwindow.h"

#include "company/companyhooks.h"
#include "company/firmalar.h"
#include "account_reports/accountreportswiring.h"
#include "cash/cashwiring.h"
#include "accounts/accountswiring.h"
#include "documents/documentswiring.h"
#include "documents/satis.h"
#include "instalments/instalmentswiring.h"
#include "maintenance/maintenancewiring.h"
#include "cheques/chequeswiring.h"
#include "account_movements/accountmovementswiring.h"
#include "parameters/parameterswiring.h"
#include "personnel/personnelwiring.h"
#include "document_reports/documentreportswiring.h"
#include "shell/ana.h"
#include "shell/paramfile.h"
#include "ui/sourceviews.h"
#include "core/state.h"
#include "cheques/cekcik.h"
#include "cheques/cekgir.h"
#include "stock/stockwiring.h"
#include "stock_movements/stockmovementswiring.h"
#include "ui/look.h"

#include <QApplication>

namespace melvork {

void wireWindows()
{
    // Every window of the program shows its icon: a window without an icon of its own (the
    // main window, the company list, the working windows, the message boxes) shows the
    // application's.
    QApplication::setWindowIcon(programIcon());
    CompanyHooks h;
    h.setCaption = [](const QString &text) { setCompanyCaption(text); };
    h.workArea = []() -> QMdiArea * {
        Ana *a = Ana::instance();
        return a ? a->workArea() : nullptr;
    };
    setCompanyHooks(std::move(h));
    setCompanyListOpener([] { showCompanyList(); });
    registerParameterWindows(registerWindowTarget);
    registerStockWindows(registerWindowTarget);
    registerAccountWindows(registerWindowTarget);
    registerPersonnelWindows(registerWindowTarget);
    registerDocumentWindows(registerWindowTarget);
    cheques::registerChequeWindows(registerWindowTarget);
    registerAccountMovementWindows(registerWindowTarget);
    registerAccountReportWindows(registerWindowTarget);
    cash::registerCashWindows(registerWindowTarget);
    // The lock date of a cash box opens with the login password when the login asks for one.
    cash::setPasswordCheck([](const QString &typed) { return checkPassword(typed, g().loginPassword); });
    instalments::registerInstalmentWindows(registerWindowTarget);
    registerDocumentReportWindows(registerWindowTarget);
    registerStockMovementWindows(registerWindowTarget);
    maintenance::registerMaintenanceWindows(registerWindowTarget);

    // The windows the movement lists open read-only for one of their rows.
    sourceview::registerViewer(QStringLiteral("satis"), [] {
        return static_cast<QWidget *>(openDocumentView(g().formMode, g().openedFrom,
                                                       g().pickerCode.value(),
                                                       g().pickedStockCode.value(), nullptr));
    });
    sourceview::registerViewer(QStringLiteral("cekgir"), [] {
        return cheques::openChequeInView(g().pickerCode.value(),
                                         [] { sourceview::returnToList(1); });
    });
    sourceview::registerViewer(QStringLiteral("cekcik"), [] {
        return cheques::openChequeOutView(g().pickerCode.value(),
                                          [] { sourceview::returnToList(1); });
    });
}

} // namespace melvork
