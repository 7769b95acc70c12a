#pragma once
// The account status report `mgenrap`: the account cards of one kind (FormMode 1 customers,
// 2 suppliers, 3 banks, 4 others) with their totals, narrowed by the balance or by a group
// code, the grand totals, and the printout. Banks are listed at once, without criteria.
#include "account_reports/accountreports.h"
#include "ui/cursormodel.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace melvork {



class Mgenrap : public ReportWindow
{
    Q_OBJECT
public:
    explicit Mgenrap(QWidget *parent = nullptr);

    int formMode() const { return formMode_; }
    QRadioButton *option(int k) const { return dursec_[k]; }
    QCheckBox *groupBox() const { return grupbak_; }
    QComboBox *groupCombo() const { return grupbox_; }
    QLineEdit *total(int i) const { return text1_[i]; }
    CursorModel *model() const { return model_; }
    const StatusReport &report() const { return report_; }

    // F5 in the criteria (kinds 1, 2, 4): runs the report and shows the list.
    void genellistele();

protected:
    void listEscape() override;
    void printReport() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BalanceOption chosenOption() const;

    int formMode_;
    QRadioButton *dursec_[5];
    QCheckBox *grupbak_;
    QComboBox *grupbox_;
    std::vector<GroupEntry> groups_;
    QLineEdit *text1_[3];
    QPointer<CursorModel> model_;
    StatusReport report_;
    BalanceOption runOption_ = BalanceOption::All;
};

} // namespace melvork
