/*
 * Ties four window names to the code that opens them: each goes to the caller's registrar with a
 * callback that captures nothing, so no window is opened during registration itself.
 */
#include "parameters/parameterswiring.h"

#include "parameters/dizayn.h"
#include "parameters/fatpar.h"
#include "parameters/proje.h"
#include "parameters/tevkifat.h"
#include "ui/windows.h"

namespace melvork {

void registerParameterWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("fatpar"), [] { showWindow<Fatpar>(); });
    registerWindow(QStringLiteral("dizayn"), [] { showWindow<Dizayn>(); });
    registerWindow(QStringLiteral("proje"), [] { showWindow<Proje>(); });
    registerWindow(QStringLiteral("tevkifat"), [] { showWindow<Tevkifat>(); });
}

} // namespace melvork
