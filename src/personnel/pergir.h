#pragma once
// The salary movement list `pergir` ("Personel Maaş Hareketleri"): the movements of one person
// in date order with their running balances, the salary and payment totals and the balance.
// Manual ("E") movements are entered and corrected in its row dialog `pergirkay`; Delete takes
// a manual row back with its amount on the person's card. The carried-over rows ("BD", "AD")
// are deleted with their reversal but not opened for correction.
#include "ui/movementlist.h"
#include "ui/movementrowdialog.h"

namespace melvork {

class Pergir : public MovementListWindow
{
    Q_OBJECT
public:
    explicit Pergir(QWidget *parent = nullptr);

    // Lists the person in the code box again (running balances, rows, totals), the latest row
    // current.
    void hartoplam() { relist(); }

protected:
    std::optional<MovementTotals> recomputeBalances(const QString &code) override;
    void openPicker() override;
    void openSource() override;
    void openRowDialog() override;
    void deleteRow() override; // harsil
    QString notFoundText() const override;
};

// The row dialog `pergirkay` ("Personel Maaş Hareket Girişi"): type, date, document number,
// description and amount of one manual salary movement of the listed person.
class Pergirkay : public MovementRowDialog
{
    Q_OBJECT
public:
    explicit Pergirkay(Pergir *list, QWidget *parent = nullptr);

protected:
    bool save() override; // harkaydet

private:
    bool adding_ = true; // AddingNew as the dialog opened
};

// The six entries of the type list ("M1-Maaş" ... "AO-Avans Ödeme").
QStringList salaryMovementTypeEntries();

} // namespace melvork
