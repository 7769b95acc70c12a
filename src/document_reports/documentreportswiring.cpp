/*
 * Pairs three window names with callbacks, so registering them opens no report.
 */
#include "document_reports/documentreportswiring.h"

#include "document_reports/listfat.h"
#include "document_reports/listkdv.h"
#include "document_reports/prjgenrap.h"
#include "ui/windows.h"

namespace melvork {

void registerDocumentReportWindows(const WindowRegistrar &registerWindow)
{
    // Listfat's constructor reads FormMode once; a value outside 1 to 9 becomes 1.
    registerWindow(QStringLiteral("listfat"), [] { showWindow<Listfat>(); });
    registerWindow(QStringLiteral("listkdv"), [] { showWindow<Listkdv>(); });
    // Here any FormMode but 2 gives kind 1.
    registerWindow(QStringLiteral("prjgenrap"), [] { showWindow<Prjgenrap>(); });
}

} // namespace melvork
