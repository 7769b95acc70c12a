#pragma once
// The follow-up window `sentah` ("Satış Numarasına Göre Senet İzleme"): the header of a sale's
// note set and its notes, waiting on the left, collected on the right.
#include "ui/workingwindow.h"

#include <memory>

class QLineEdit;
class QTableWidget;

namespace melvork {
class BoxArray;
class Database;
} // namespace melvork

namespace melvork::instalments {

class Sentah : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Sentah(QWidget *parent = nullptr);

    QLineEdit *text1(int i) const { return text1_[i]; } // number, date, customer, name, description
    QTableWidget *flex() const { return flex_; }        // waiting notes
    QTableWidget *flex1() const { return flex1_; }      // collected notes

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool key(int box, int key);
    void focusPosition(int position);
    void lookUp();
    void clearGrids();
    bool waitingGridKey(int key);

    BoxArray *boxes_ = nullptr;
    QLineEdit *text1_[5];
    QTableWidget *flex_;
    QTableWidget *flex1_;
};

// The menu item `takizle`.
void openSaleFollowUp();

} // namespace melvork::instalments
