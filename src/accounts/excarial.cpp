/*
 * Opens the shared card import window with the account import's configuration.
 */
#include "accounts/excarial.h"

#include "accounts/accountimport.h"

namespace melvork {

ExCariAl::ExCariAl(QWidget *parent) : CardImportWindow(accountImportConfig(), parent)
{
}

} // namespace melvork
