#pragma once
// The monthly VAT report `listkdv` ("Aylık KDV Raporu"): Enter in the month combo shows, for
// that month of the company's working year, the base, VAT and grand total of the month's
// purchase, sales and return invoices with their withheld VAT, those of the cash and bank
// books' invoice expenses and incomes, and the VAT and withheld VAT totals of the purchase and
// the sales side. Esc closes it.
#include "document_reports/docreports.h"
#include "ui/workingwindow.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace melvork {

class Listkdv : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Listkdv(QWidget *parent = nullptr);

    QComboBox *monthCombo() const { return kdv_; }
    QLineEdit *box(int i) const { return text1_[i]; } // the boxes of VatReport, 0 to 27

    // Enter in the combo: the figures of the month its text names; a text that names no
    // month empties the boxes.
    void kdvhesaplaKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *kdv_;
    QLineEdit *text1_[VatReport::kBoxes];
};

} // namespace melvork
