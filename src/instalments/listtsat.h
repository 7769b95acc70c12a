#pragma once
// The sales list `listtsat` ("Satış Listesi"): the instalment and cash sales of a customer range
// and a date range in date order, with the instalment, cash and grand totals, and its printout.
#include "instalments/instalmentreport.h"

#include <QPointer>

namespace melvork {
class CursorModel;
} // namespace melvork

namespace melvork::instalments {

class Listtsat : public InstalmentReportWindow
{
    Q_OBJECT
public:
    explicit Listtsat(QWidget *parent = nullptr);

    QLineEdit *result(int i) const { return text2_[i]; } // Text2(0..8)
    const SalesList &list() const { return list_; }

protected:
    bool runList(const InstalmentCriteria &c) override;
    void clearList() override;
    void printReport() override;

private:
    QLineEdit *text2_[9];
    QPointer<CursorModel> model_;
    SalesList list_;
};

// The menu item `taklist`.
void openSalesList();

} // namespace melvork::instalments
