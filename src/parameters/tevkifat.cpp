/*
 * Runs the shared code-table window on withholdingTable(), adding no behaviour of its own.
 */
#include "parameters/tevkifat.h"

namespace melvork {

Tevkifat::Tevkifat(QWidget *parent) : CodeTableWindow(withholdingTable(), parent)
{
}

} // namespace melvork
