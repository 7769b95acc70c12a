#pragma once
// The cash and bank report window `listnak`, one of eight CashReportKinds by FormMode
// (cash/cashreports.h): the account and date criteria over the list, the count and the total,
// the account name of the current row, and the printout.
#include "accounts/accountrangereport.h"
#include "cash/cashreports.h"

class QLabel;
class QLineEdit;

namespace melvork::cash {

class Listnak : public AccountRangeReport
{
    Q_OBJECT
public:
    explicit Listnak(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    QLineEdit *display(int i) const { return text1_[i]; }     // Text1(0..7)
    QLabel *amountCaption() const { return amountCaption_; }  // Label2(5)
    QLabel *countCaption() const { return countCaption_; }    // Label2(7)
    const CashReport &report() const { return report_; }

    // F5 in the criteria: completes, checks and builds the list.
    void listeleKey() override;

protected:
    void listEscape() override;
    void printReport() override;

private:
    int kind_;
    QLineEdit *text1_[8];
    QLabel *amountCaption_;
    QLabel *countCaption_;
    CashReport report_;
};

} // namespace melvork::cash
