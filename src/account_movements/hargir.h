#pragma once
// The account movement list `hargir` ("Müşteri Hareket Girişi"): the movements of one account
// in date order with their running balances and the account's totals. Manual movements are
// entered and corrected in its row dialog `hargirkay`; Enter on an invoice or bordro row opens
// it read-only; Delete takes a row back with what it did to the cards, notes and cheques.
#include "ui/movementlist.h"
#include "ui/movementrowdialog.h"

namespace melvork {

class Hargir : public MovementListWindow
{
    Q_OBJECT
public:
    explicit Hargir(QWidget *parent = nullptr);

    // Lists the account in the code box again (balances, rows, totals), the latest row current.
    void hartoplam() { relist(); }

protected:
    std::optional<MovementTotals> recomputeBalances(const QString &code) override;
    void openPicker() override;
    void openSource() override;
    void openRowDialog() override;
    void deleteRow() override;
    QString notFoundText() const override;
};

// The row dialog `hargirkay` ("Cari Hareket Girişi"): project, type, date, document number,
// description and amount of one manual movement of the listed account.
class Hargirkay : public MovementRowDialog
{
    Q_OBJECT
public:
    explicit Hargirkay(Hargir *list, QWidget *parent = nullptr);

protected:
    bool save() override;
    void openProjectPicker() override;
};

// The columns of the list, the hidden `ref` last.
QList<ListColumn> accountMovementColumns();
// The seventeen entries of the type list.
QStringList accountMovementTypeEntries();

} // namespace melvork
