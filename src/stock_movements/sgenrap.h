#pragma once
// The window `sgenrap` ("Stok Genel Durum Raporu"): the stock cards by balance option, with
// their in, out and balance totals.
#include "stock_movements/stockreports.h"
#include "ui/cursormodel.h"
#include "ui/reportwindow.h"

#include <QPointer>

#include <memory>

class QLineEdit;
class QRadioButton;

namespace melvork {

class Sgenrap : public ReportWindow
{
    Q_OBJECT
public:
    explicit Sgenrap(QWidget *parent = nullptr);

    QRadioButton *option(int k) const { return dursec_[k]; }
    QLineEdit *total(int i) const { return text1_[i]; }
    const StockStatusReport &report() const { return report_; }
    // F5 in the options.
    void stokgetir();

protected:
    void listEscape() override;
    void printReport() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StockStatus status() const;

    QRadioButton *dursec_[5];
    QLineEdit *text1_[3];
    QPointer<CursorModel> model_;
    StockStatusReport report_;
    StockStatus listed_ = StockStatus::All;
};

} // namespace melvork
