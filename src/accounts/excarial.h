#pragma once
// The account card import `ExCariAl` ("Excellden Cari Kart Aktar"): sheet 2 of Aktar.xls.
#include "accounts/cardimportwindow.h"

namespace melvork {

class ExCariAl : public CardImportWindow
{
    Q_OBJECT
public:
    explicit ExCariAl(QWidget *parent = nullptr);
};

} // namespace melvork
