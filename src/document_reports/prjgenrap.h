#pragma once
// The project report `prjgenrap`: kind 1 ("Proje Toplam Genel Gelir ve Gider Raporu") the
// month table, one row per project with its income, expense and profit; kind 2 ("Proje Gelir
// ve Gider Hareketleri Raporu") the sales invoice lines, then the purchase invoice lines, with
// three totals. "R A P O R" runs it once a month and a project are chosen.
#include "document_reports/docreports.h"
#include "ui/workingwindow.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace melvork {

class Prjgenrap : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Prjgenrap(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    QComboBox *monthList() const { return ayName_; }
    QComboBox *projectList() const { return projeName_; }
    QPushButton *runButton() const { return command1_; }
    QTableView *grid() const { return flex_; }
    ReportRowsModel *rows() const { return model_; }
    QLineEdit *total(int i) const { return text1_[i]; } // Text1(0..2)
    // The current row's project (0) and description (1), whole under the grid.
    QLineEdit *rowText(int i) const { return rowText_[i]; }
    QLabel *notice() const { return notice_; }

    // One run of the report for the chosen month and project.
    void run();

private:
    void updateButton();
    void showRows(std::vector<QStringList> rows);
    void showRow(int row);

    int kind_;
    std::vector<ProjectEntry> entries_;
    QComboBox *ayName_;
    QComboBox *projeName_;
    QPushButton *command1_;
    QTableView *flex_;
    ReportRowsModel *model_;
    QLineEdit *text1_[3];
    QLineEdit *rowText_[2];
    QLabel *notice_;
};

} // namespace melvork
