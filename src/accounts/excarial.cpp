#include "accounts/excarial.h"

#include "accounts/accountimport.h"

namespace melvork {

ExCariAl::ExCariAl(QWidget *parent) : CardImportWindow(accountImportSpec(), parent)
{
}

} // namespace melvork
