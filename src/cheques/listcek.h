#pragma once
// The bordro list `listcek`: the bordros of one bordro file (FormMode 1 received, 2 endorsed,
// 3 given for clearing) for a range of accounts and dates, with the number of bordros, the
// number of cheques on them and their total, the account name of the current row, and the
// printout.
#include "accounts/accountrangereport.h"
#include "cheques/chequereports.h"

class QLabel;
class QLineEdit;

namespace melvork::cheques {

class Listcek : public AccountRangeReport
{
    Q_OBJECT
public:
    explicit Listcek(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    QLineEdit *display(int i) const { return text1_[i]; } // Text1(0..8)
    QLabel *heading(int i) const { return label2_[i]; }   // Label2(4), (7), (8) as 0, 1, 2
    const bordrolist::Result &list() const { return list_; }

    // F5 in the criteria: completes, checks and builds the list.
    void listeleKey() override;

protected:
    void listEscape() override;
    void printReport() override;

private:
    // The columns at the widths of their design; wider for their headings and fields.
    void designWidths();

    int kind_;
    QLineEdit *text1_[9];
    QLabel *label2_[3];
    bordrolist::Result list_;
};

} // namespace melvork::cheques
