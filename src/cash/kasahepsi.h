#pragma once
// The cash box and bank list `kasahepsi` ("Kasa İşlemleri" / "Banka İşlemleri"): the cards of
// the book of FormMode (1 `kasa`, 2 `banka`) in storage order, without a search frame or a
// print key. From the menu it maintains the cards (the card window `kasatan`; Delete removes
// a box whose totals are 0 and that no movement names); as the picker of the entry window's
// box code (list "kasa", caller 5) Enter hands the code over.
#include "ui/listwindow.h"

class QLineEdit;

namespace melvork::cash {

// The list name and caller number of the box picker.
inline const QString kBoxPickerList = QStringLiteral("kasa");
inline constexpr int kEntryBoxCaller = 5; // `kasagir` Text1(0)

// Registers the entry window's box code box (the registration lives as long as the box).
void registerBoxTarget(QLineEdit *box);

class Kasahepsi;
// F9 in the entry window's box code box: the list of the current book as its picker.
Kasahepsi *openBoxPicker(const QString &typed);

class Kasahepsi : public ListWindow
{
    Q_OBJECT
public:
    explicit Kasahepsi(QWidget *parent = nullptr);

protected:
    QWidget *showCard() override;
    QString deleteQuestion() const override;
    bool deleteCurrent() override; // `kasasil`
};

} // namespace melvork::cash
