#pragma once
// The general cheque reports `cgenrap`: the cheques of one report kind (FormMode 1 to 7) with
// a status filter and, by kind, an account and a date range, in due-date order, with their
// count and total, the names of the current row's two accounts, and the printout.
#include "cheques/chequereports.h"

class QLineEdit;
class QRadioButton;

namespace melvork::cheques {

class Cgenrap : public ReportWindow
{
    Q_OBJECT
public:
    explicit Cgenrap(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    // The entry boxes: Text2(0..3) in kinds 3 to 5 (code, name, first and last date),
    // Text4(0..1) in kinds 6 and 7; nullptr where the kind has none.
    QLineEdit *accountBox(int i) const { return text2_[i]; }
    QLineEdit *dueBox(int i) const { return text4_[i]; }
    // The six status options of the kind's frame, "Tamamı" first.
    QRadioButton *statusOption(int i) const { return dursec_[i]; }
    QLineEdit *criteriaCopy(int i) const { return text3_[i]; } // Text3(0..3)
    QLineEdit *total(int i) const { return text1_[i]; }        // Text1(0) count, Text1(1) total
    QLineEdit *rowName(int i) const { return adtext_[i]; }     // adtext(0), adtext(1)
    // The current row's drawer (0) and endorser (1), whole.
    QLineEdit *rowDrawer(int i) const { return rowDrawer_[i]; }

    // F5 in a criteria control: checks the criteria and runs the report.
    void listeleKey();

protected:
    void listEscape() override;
    void printReport() override;
    void listRowChanged(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedStatus() const;
    QWidget *firstControl() const;

    int kind_;
    ReportCriteria *criteria_ = nullptr;
    QLineEdit *text2_[4] = {};
    QLineEdit *text4_[2] = {};
    QRadioButton *dursec_[6] = {};
    QLineEdit *text3_[4];
    QLineEdit *text1_[2];
    QLineEdit *adtext_[2];
    QLineEdit *rowDrawer_[2];
    chequereport::Result result_;
};

} // namespace melvork::cheques
