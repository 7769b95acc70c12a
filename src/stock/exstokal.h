#pragma once
// The stock card import `ExStokAl` ("Excellden Stok Kart Aktar"): sheet 1 of Aktar.xls.
#include "accounts/cardimportwindow.h"

namespace melvork {

class ExStokAl : public CardImportWindow
{
    Q_OBJECT
public:
    explicit ExStokAl(QWidget *parent = nullptr);
};

} // namespace melvork
