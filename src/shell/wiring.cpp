/*
 * Gives the company windows two callbacks into the main window and passes registerWindowTarget to
 * each subsystem, which registers its own windows through it.
 */
#include "shell/wiring.h"

#include "company/companyhooks.h"
#include "company/firmalar.h"
#include "accounts/accountswiring.h"
#include "documents/documentwindows.h"
#include "account_movements/accountmovementswiring.h"
#include "parameters/parameterwindows.h"
#include "personnel/personnelwindows.h"
#include "shell/ana.h"
#include "stock/stockwindows.h"

namespace melvork {

void wireWindows()
{
    CompanyHooks h;
    h.setCaption = [](const QString &text) { setCompanyCaption(text); };
    h.workArea = []() -> QMdiArea * {
        // Looked up at every call instead of being captured, so the hook holds no pointer to a
        // main window that does not exist yet or has gone.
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
    registerAccountMovementWindows(registerWindowTarget);
}

} // namespace melvork
