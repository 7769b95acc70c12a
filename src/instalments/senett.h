#pragma once
// The collection window `senett` ("Taksit Tahsilat"): date, customer and amount; the customer's
// open notes with their totals; F3 collects the amount on them, oldest first.
#include "instalments/collection.h"
#include "ui/workingwindow.h"

#include <memory>

class QLineEdit;
class QTableWidget;

namespace melvork {
class BoxArray;
class Database;
} // namespace melvork

namespace melvork::instalments {

class Senett : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Senett(QWidget *parent = nullptr);

    QLineEdit *text1(int i) const { return text1_[i]; } // date, customer, amount
    QLineEdit *title() const { return text2_; }         // `Text2`, the customer's title
    QLineEdit *name() const { return cadi_; }
    QLineEdit *total(int i) const { return text3_[i]; }
    QTableWidget *flex() const { return flex_; }
    const CollectionList &listed() const { return list_; }

private:
    bool key(int box, int key);
    void moveTo(int from, int to);
    bool lookUpCustomer();
    void senetlistele(const QString &customer);
    void tahsilatyaz();
    void baslikbosalt();
    void gridbosalt();

    BoxArray *boxes_ = nullptr;
    QLineEdit *text1_[3];
    QLineEdit *text2_;
    QLineEdit *cadi_;
    QLineEdit *text3_[3];
    QTableWidget *flex_;
    CollectionList list_;
};

// The menu item `senettah`.
void openCollection();

} // namespace melvork::instalments
