#include "reports/reportswiring.h"

#include "reports/cgenrap.h"
#include "reports/listcek.h"
#include "reports/listfat.h"
#include "reports/listkdv.h"
#include "reports/prjgenrap.h"
#include "ui/windows.h"

namespace melvork {

void registerReportWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("listfat"), [] { showWindow<Listfat>(); });
    registerWindow(QStringLiteral("listkdv"), [] { showWindow<Listkdv>(); });
    registerWindow(QStringLiteral("prjgenrap"), [] { showWindow<Prjgenrap>(); });
    registerWindow(QStringLiteral("listcek"), [] { showWindow<Listcek>(); });
    registerWindow(QStringLiteral("cgenrap"), [] { showWindow<Cgenrap>(); });
}

} // namespace melvork
