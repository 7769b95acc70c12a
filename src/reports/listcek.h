#pragma once
// The bordro list `listcek`: the bordros of one bordro file (FormMode 1 received, 2 endorsed,
// 3 given for clearing) for a range of accounts and dates, with the number of bordros, the
// number of cheques on them and their total, the account name of the current row, and the
// printout.
#include "reports/chequereports.h"
#include "ui/cursormodel.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace melvork {

class Listcek : public ReportWindow
{
    Q_OBJECT
public:
    explicit Listcek(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    QLineEdit *criteriaBox(int i) const { return text2_[i]; } // Text2(0..5)
    QLineEdit *display(int i) const { return text1_[i]; }     // Text1(0..8)
    QLineEdit *rowName() const { return adtext_; }
    QLabel *heading(int i) const { return label2_[i]; }       // Label2(4), (7), (8) as 0, 1, 2
    const bordrolist::Result &list() const { return list_; }

    // F5 in the criteria: completes, checks and builds the list.
    void listeleKey();

protected:
    void listEscape() override;
    void printReport() override;
    void listRowChanged(int row) override;

private:
    int kind_;
    std::shared_ptr<Database> db_;
    ReportCriteria *criteria_;
    QLineEdit *text2_[6];
    QLineEdit *text1_[9];
    QLineEdit *adtext_;
    QLabel *label2_[3];
    QPointer<CursorModel> model_;
    bordrolist::Result list_;
};

} // namespace melvork
