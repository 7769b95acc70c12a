#pragma once
// The window `cekdur`: in FormMode 1 a cheque at the bank collected through clearing
// ("Takasta Tahsil Edilen Çek Girişi"), in FormMode 2 a bounced cheque ("Karşılıksız Çıkan Çek
// Girişi"). The user types a cheque number or picks it with F9, Enter looks it up and shows it
// in the full form, F3 posts it after a confirmation and the window empties itself for the
// next cheque. A cheque picked with F9 is that cheque, whoever else's carries its number; a
// typed number that stands on several cheques the mode accepts is told and the list of those
// cheques opens, for the user to choose. The three input boxes form a ring; Esc in the number
// box closes the window.
#include "cheques/chequechoice.h"
#include "cheques/chequeclearing.h"
#include "ui/workingwindow.h"

#include <memory>
#include <optional>

class QLineEdit;

namespace melvork {
class BoxArray;
class Database;
} // namespace melvork

namespace melvork::cheques {

class Cekdur : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Cekdur(int formMode, QWidget *parent = nullptr);
    ~Cekdur() override;

    QLineEdit *cek1(int i) const; // cek1(0) .. cek1(14)
    ClearingMode mode() const { return mode_; }
    bool fullForm() const { return full_; }
    const std::optional<ShownCheque> &accepted() const { return accepted_; }

    // The window heights in pixels: the short form shows the three input rows, the full form
    // every row.
    static int shortHeight();
    static int fullHeight();

protected:
    // The short form is as wide as the full one: an accepted cheque changes only the height.
    void showEvent(QShowEvent *event) override;

private:
    bool key(int box, int key);
    bool lookUp();  // Enter in cek1(0); true when the cheque was accepted
    void picked(qint64 ref); // the picker handed over the cheque of `ref` with its number
    void post();    // F3
    void reset();   // empties, short form, cek1(0) unlocked and focused
    void setFull(bool full);
    void clearBoxes(); // cektemizle

    ClearingMode mode_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> cek1_;
    QWidget *details_ = nullptr;
    std::optional<ShownCheque> accepted_;
    QString lookedUpNumber_; // the number box's text the accepted lookup was made for
    ChosenCheque chosen_; // what the number box names
    bool full_ = false;
};

// Shows the window from the menu in FormMode 1 or 2 (the menu item has tested the company and
// locked the menu).
void openChequeClearing(int formMode);

} // namespace melvork::cheques
