#pragma once
// The account movement report `carhar` ("Müşteri Hareket Kayıtları"): a range of accounts and
// dates in one of four orders, the carried balances before the first date, the period's
// movements with their stored running balances, the grand totals, and the printout.
#include "account_reports/accountreports.h"
#include "ui/cursormodel.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace melvork {



class Carhar : public ReportWindow
{
    Q_OBJECT
public:
    explicit Carhar(QWidget *parent = nullptr);

    ReportCriteria &criteria() { return *criteria_; }
    QLineEdit *box(int i) const { return text1_[i]; }       // Text1(0..3)
    QLineEdit *nameBox(int i) const { return madi_[i]; }    // madi(0..1)
    QLineEdit *display(int i) const { return text2_[i]; }   // Text2(0..11)
    QLineEdit *rowName() const { return adtext_; }
    QLabel *carriedLabel() const { return label19_; }
    QRadioButton *sortButton(int k) const { return raporsira_[k]; }
    QCheckBox *pageBreakBox() const { return sayfabasi_; }
    const MovementReport &report() const { return report_; }

    // F5 in the criteria: completes, checks and runs the report.
    void raporkriter();

protected:
    void listEscape() override;
    void printReport() override;
    void listRowChanged(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ilksonmusteri();
    MovementSort sort() const;

    ReportCriteria *criteria_;
    QLineEdit *text1_[4];
    QLineEdit *madi_[2];
    QLineEdit *text2_[12];
    QLineEdit *adtext_;
    QLabel *label19_;
    QRadioButton *raporsira_[4];
    QCheckBox *sayfabasi_;
    QPointer<CursorModel> model_;
    MovementReport report_;
    MovementSort runSort_ = MovementSort::Date;
    bool runPageBreak_ = false;
};

} // namespace melvork
