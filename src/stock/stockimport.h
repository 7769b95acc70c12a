#pragma once
// The stock card import (`ExStokAl`): sheet 1 of the import workbook, columns A to G (code,
// name, unit, sales VAT, purchase VAT, sales price, purchase price), into the stock file.
#include "accounts/cardimport.h"

namespace melvork {

const CardImportConfig &stockImportConfig();

} // namespace melvork
