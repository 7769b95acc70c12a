#pragma once
// The account card import (`ExCariAl`): sheet 2 of the import workbook, columns A to N, into
// the account file.
#include "accounts/cardimport.h"

namespace melvork {

const CardImportConfig &accountImportConfig();

} // namespace melvork
