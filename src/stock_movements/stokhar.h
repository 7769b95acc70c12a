#pragma once
// The window `stokhar` ("Stok Hareket Raporu" and "Stok-Müşteri Hareket Raporu", the kind read
// once from PickerCaller when the window opens).
#include "stock_movements/stockreports.h"
#include "ui/cursormodel.h"
#include "ui/reportwindow.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace melvork {

class Stokhar : public ReportWindow
{
    Q_OBJECT
public:
    explicit Stokhar(QWidget *parent = nullptr);

    StockReportKind kind() const { return kind_; }
    ReportCriteria &criteria() { return *criteria_; }
    QLineEdit *box(int i) const { return boxes_[size_t(i)]; }     // Text1(0..3) or Text3(0..5)
    QLineEdit *nameBox(int i) const { return names_[size_t(i)]; } // stadi, sadi, madi by box index
    QLineEdit *display(int i) const { return text2_[i]; }         // Text2(0..15)
    QLineEdit *rowName() const { return adtext_; }
    QRadioButton *sortButton(int k) const { return raporsira_[k]; }
    QCheckBox *pageBreakBox() const { return sayfabasi_; }
    QCheckBox *stockNameBox() const { return stadivar_; }
    // The captions a click on which runs kriterdoldur: the criteria rows and the header's
    // stock and date rows.
    const std::vector<QLabel *> &captions() const { return captions_; }

    // Fills the code ranges with the first and last cards.
    void kriterdoldur();
    // F5 in the criteria: completes, checks and runs the report.
    void stokkriter();

protected:
    void listEscape() override;
    void printReport() override;
    void listRowChanged(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StockReportKind kind_;
    ReportCriteria *criteria_;
    std::vector<QLineEdit *> boxes_;
    std::vector<QLineEdit *> names_;
    std::vector<QLabel *> captions_;
    QLineEdit *text2_[16];
    QLineEdit *adtext_;
    QRadioButton *raporsira_[5];
    QCheckBox *sayfabasi_;
    QCheckBox *stadivar_;
    QPointer<CursorModel> model_;
    StockReport report_;
    StockReportHeader header_;
    StockPrintOptions options_;
};

} // namespace melvork
