#pragma once
// The detailed movement report `CariDetay` ("Müşteri Hareketleri Detay Raporu"): the
// movements of a range of accounts and dates, with the term and, on request, the description
// and the lines of the invoice behind each invoice movement; its criteria stay above the grid
// and the report runs from the button "R A P O R"; the printout is landscape.
#include "account_reports/accountreports.h"
#include "account_reports/detailrows.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace melvork {

class CariDetay : public ReportWindow
{
    Q_OBJECT
public:
    explicit CariDetay(QWidget *parent = nullptr);

    ReportCriteria &criteria() { return *criteria_; }
    QLineEdit *box(int i) const { return text1_[i]; }
    QLineEdit *nameBox(int i) const { return musAd_[i]; }
    QCheckBox *invoiceDetails() const { return fatDetay_; }
    QCheckBox *invoiceNote() const { return fatAck_; }
    QRadioButton *sortButton(int k) const { return raporsira_[k]; }
    QPushButton *runButton() const { return raporOl_; }
    DetailRowsModel *rows() const { return model_; }
    const DetailReport &report() const { return report_; }

    // The click of "R A P O R".
    void raporOl();

protected:
    void listEscape() override { close(); }
    void printReport() override;
    void listRowChanged(int row) override;

private:
    void detaybaslik();
    // The whole texts of row `row`'s long columns in the boxes under the grid.
    void showRowTexts(int row);
    void setRows(DetailRowsModel *model);

    ReportCriteria *criteria_;
    QLineEdit *text1_[4];
    QLineEdit *musAd_[2];
    QCheckBox *fatDetay_;
    QCheckBox *fatAck_;
    QCheckBox *sayfabasi_;
    QRadioButton *raporsira_[4];
    QPushButton *raporOl_;
    static constexpr int kRowTextColumns = 4;
    QLabel *rowCaptions_[kRowTextColumns];
    QLineEdit *rowTexts_[kRowTextColumns];
    DetailRowsModel *model_ = nullptr;
    // The file the run reads its rows from: a snapshot of the moment of the run.
    std::shared_ptr<Database> read_;
    DetailReport report_;
    DetailPrintHeader header_;
};

} // namespace melvork
