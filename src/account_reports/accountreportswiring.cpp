/*
 * Hands the registrar one opener per report window, keyed by name; showing happens inside the
 * lambdas, so registering alone opens nothing.
 */
#include "account_reports/accountreportswiring.h"

#include "account_reports/caridetay.h"
#include "account_reports/carhar.h"
#include "account_reports/mgenrap.h"
#include "ui/windows.h"

namespace melvork {

void registerAccountReportWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("carhar"), [] { showWindow<Carhar>(); });
    // One entry serves all four modes: the lambda passes none, so FormMode must be set before it
    // runs.
    registerWindow(QStringLiteral("mgenrap"), [] { showWindow<Mgenrap>(); });
    registerWindow(QStringLiteral("CariDetay"), [] { showWindow<CariDetay>(); });
}

} // namespace melvork
