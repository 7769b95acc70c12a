/*
 * Pairs window names with callbacks that each open one window class, and hands them to the
 * registrar passed in; registering shows no window, since showWindow sits inside the callbacks.
 */
#include "stock_movements/stockmovementswiring.h"

#include "stock_movements/recetekal.h"
#include "stock_movements/recetekay.h"
#include "stock_movements/sgenrap.h"
#include "stock_movements/shargir.h"
#include "stock_movements/stokhar.h"
#include "ui/windows.h"

namespace melvork {

void registerStockMovementWindows(const WindowRegistrar &registerWindow)
{
    // The lambdas capture nothing, so they stay valid however long the registrar keeps them after
    // this function returns.
    registerWindow(QStringLiteral("shargir"), [] { showWindow<Shargir>(); });
    registerWindow(QStringLiteral("stokhar"), [] { showWindow<Stokhar>(); });
    registerWindow(QStringLiteral("sgenrap"), [] { showWindow<Sgenrap>(); });
    registerWindow(QStringLiteral("recetekay"), [] { showWindow<Recetekay>(); });
    registerWindow(QStringLiteral("recetekal"), [] { showWindow<Recetekal>(); });
}

} // namespace melvork
