#pragma once
// The window `senedevret`: the year-end carry-over from another company (as a rule last
// year's) into the open company, FormMode 1 accounts, 2 personnel, 3 stock. It shows the
// cut-off (1 January of WorkingYear), looks the typed code up, asks and runs the carry-over of
// the mode (carryover.h), shows its outcome and closes. A blank working year closes it at once.
#include "ui/workingwindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace melvork::maintenance {

class Senedevret : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Senedevret(quint8 formMode, QWidget *parent = nullptr);

    quint8 formMode() const { return formMode_; }
    QLineEdit *text1() const { return text1_; }
    QLineEdit *text2() const { return text2_; }
    QLineEdit *text3() const { return text3_; }
    QCheckBox *aktarsor() const { return aktarsor_; }
    QLabel *heading() const { return heading_; } // Label3(1)

    // Enter in `Text1`: the checks of the code, the confirmation and, on Yes, the carry-over of
    // the mode, its message and `kapat`.
    void sourceEntered();
    // The close routine: unlocks the menu and closes the window (once, whatever closes it).
    void kapat();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runCarryOver(const QString &sourceCode);

    quint8 formMode_;
    QLabel *heading_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QCheckBox *aktarsor_ = nullptr;
    int year_ = 0; // 0: the company has no working year
    bool activated_ = false;
};

} // namespace melvork::maintenance
