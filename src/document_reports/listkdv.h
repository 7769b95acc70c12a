#pragma once
// The monthly VAT report `listkdv` ("Aylık KDV Raporu"): Enter in the month combo shows the
// base, VAT and grand total of the month's purchase, sales and return invoices, the VAT base
// and VAT of the cash book's invoice rows, and the two VAT totals. Esc closes it.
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
    QLineEdit *box(int i) const { return text1_[i]; } // Text1(0..16)

    // Enter in the combo: the figures of the month its text names; a text that names no
    // month empties the boxes.
    void kdvhesaplaKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *kdv_;
    QLineEdit *text1_[17];
};

} // namespace melvork
