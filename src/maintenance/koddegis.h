#pragma once
// The code change window `koddegis`: FormMode 1 an account code, 2 a stock code. Enter in the
// old-code box looks the code up (it must be on a card, whose name is shown), Enter in the
// new-code box checks that no card has the new one; when both are accepted the boxes lock and
// the button "D E Ğ İ Ş T İ R" runs the change after a confirmation, with the file being
// rewritten shown in the progress line. A box edited after its Enter is no longer accepted.
// After a run or a No the window empties itself for the next change; Esc closes it.
#include "maintenance/codechange.h"

#include "maintenance/maintenancewindow.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

class Koddegis : public MaintenanceWindow
{
    Q_OBJECT
public:
    explicit Koddegis(int formMode, QWidget *parent = nullptr);
    ~Koddegis() override;

    QLineEdit *text1(int i) const { return i == 0 ? old_ : new_; }
    QLineEdit *cadi() const { return cadi_; }
    QPushButton *buton() const { return buton_; }
    QLabel *label2() const { return label2_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUpOld();
    void lookUpNew();
    void afterKey();
    void run();
    void reset();

    CodeKind kind_;
    bool modeKnown_;
    QLineEdit *old_ = nullptr;
    QLineEdit *new_ = nullptr;
    QLineEdit *cadi_ = nullptr;
    QPushButton *buton_ = nullptr;
    QLabel *label2_ = nullptr;
    bool oldFound_ = false; // OldCodeFound
    bool newFree_ = false;  // NewCodeFree
    QString acceptedOld_;
    QString acceptedNew_;
};

} // namespace melvork::maintenance
