/*
 * CardImportWindow does the work; stockImportConfig() sets it up for stock cards.
 */
#include "stock/exstokal.h"

#include "stock/stockimport.h"

namespace melvork {

ExStokAl::ExStokAl(QWidget *parent) : CardImportWindow(stockImportConfig(), parent)
{
}

} // namespace melvork
