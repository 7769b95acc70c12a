#pragma once
// The personnel list `perkart` ("Personel Kartı Giriş ve Düzeltme"): every personnel card of
// the open company. From the menu it maintains the cards (the card window `perkayit` for a new
// card or the current row, deleting a card that carries no totals and no movements); as the
// personnel picker of the salary movement list it hands the chosen code to its code box.
#include "ui/listwindow.h"

class QLineEdit;

namespace melvork {

// The caller numbers of the personnel picker.
namespace personnelcaller {
inline constexpr int Pergir = 1; // `pergir` Text1(0), enabled before it gets the code and the focus
} // namespace personnelcaller

// Registers the code box of `pergir` as caller 1 of the list (the registration lives as long
// as the box).
void registerPersonnelTarget(QLineEdit *box);

// F9 (or the picture button) in `pergir`'s code box: the list as its picker, seeking the names
// from the typed text, trimmed and in capitals.
class Perkart;
Perkart *openPersonnelPicker(QWidget *opener, const QString &typed);

class Perkart : public ListWindow
{
    Q_OBJECT
public:
    explicit Perkart(QWidget *parent = nullptr);

protected:
    QWidget *showCard() override;
    QString deleteQuestion() const override;
    bool deleteCurrent() override; // `personelsil`
};

const ListConfig &perkartConfig();

} // namespace melvork
