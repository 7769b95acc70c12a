#pragma once
// The cash and bank report window `listnak`, one of eight CashReportKinds by FormMode
// (cash/cashreports.h): the account and date criteria over the list, the count and the total,
// the account name of the current row, and the printout.
#include "cash/cashreports.h"
#include "ui/reportwindow.h"

#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;

namespace melvork {

class CursorModel;
class Database;

namespace cash {

class Listnak : public ReportWindow
{
    Q_OBJECT
public:
    explicit Listnak(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    ReportCriteria &criteria() { return *criteria_; }
    QLineEdit *criteriaBox(int i) const { return text2_[i]; } // Text2(0..5)
    QLineEdit *display(int i) const { return text1_[i]; }     // Text1(0..7)
    QLineEdit *rowName() const { return adtext_; }            // `adtext`
    QLabel *amountCaption() const { return amountCaption_; }  // Label2(5)
    QLabel *countCaption() const { return countCaption_; }    // Label2(7)
    const CashReport &report() const { return report_; }

    // F5 in the criteria: completes, checks and builds the list.
    void runReport();

protected:
    void listEscape() override;
    void printReport() override;
    void listRowChanged(int row) override;

private:
    int kind_;
    std::shared_ptr<Database> db_;
    ReportCriteria *criteria_;
    QLineEdit *text2_[6];
    QLineEdit *text1_[8];
    QLineEdit *adtext_;
    QLabel *amountCaption_;
    QLabel *countCaption_;
    QPointer<CursorModel> model_;
    CashReport report_;
};

} // namespace cash
} // namespace melvork
