#pragma once
// The stock movement list `shargir` ("Stok Hareket Girişi"): the movements of one stock card in
// date order with the quantity and amount totals. Manual movements are entered and corrected
// in its row dialog `sharkay`; Enter on an invoice or waybill row opens it read-only; Delete
// takes a manual row back from its card.
#include "ui/movementlist.h"
#include "ui/movementrowdialog.h"

class QLineEdit;

namespace melvork {

class Shargir : public MovementListWindow
{
    Q_OBJECT
public:
    explicit Shargir(QWidget *parent = nullptr);

    // Lists the stock in the code box again, the latest row current.
    void hareket();

protected:
    std::optional<QStringList> listTotals(const QString &code) override;
    void openPicker() override;
    void openSource() override;
    void openRowDialog() override;
    void deleteRow() override;
    QString notFoundText() const override;
};

// The row dialog `sharkay` (" Stok Hareket Girişi"): project, type, date, document number,
// customer, description, quantity and unit price of one manual movement of the listed stock.
class Sharkay : public MovementRowDialog
{
    Q_OBJECT
public:
    explicit Sharkay(Shargir *list, QWidget *parent = nullptr);

    QLineEdit *customerName() const { return cadi_; }

protected:
    bool save() override;
    bool boxKey(int index, int key) override;
    void openProjectPicker() override;
    // Not while PickerCaller holds a picker's number or the customer check's flag.
    bool typeListOpens() const override;

private:
    // Enter in the customer box: `musterikontrol`, then the lookup; the focus moves on.
    void customerStep();

    QLineEdit *cadi_ = nullptr;
};

// The columns of the list, the hidden `ref` last.
QList<ListColumn> stockMovementColumns();

} // namespace melvork
