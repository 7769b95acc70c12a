#pragma once
// The code widening window `kodgenis`: FormMode 1 the account cards of the chosen kind, 2 every
// stock card. The width box takes one digit; "İşleme Başla" asks, widens the codes with the
// file being rewritten shown in the progress line, shows the four counts and closes the window.
// Esc in the width box closes it.
#include "maintenance/codechange.h"

#include "maintenance/maintenancewindow.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

class Kodgenis : public MaintenanceWindow
{
    Q_OBJECT
public:
    explicit Kodgenis(int formMode, QWidget *parent = nullptr);
    ~Kodgenis() override;

    QLineEdit *text1() const { return width_; }
    QPushButton *command1() const { return command1_; }
    QRadioButton *option(int i) const { return options_[i - 1]; } // Option1 .. Option4
    QLabel *label2() const { return label2_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();

    int formMode_;
    QLineEdit *width_ = nullptr;
    QPushButton *command1_ = nullptr;
    QRadioButton *options_[4] = {};
    QLabel *label2_ = nullptr;
};

} // namespace melvork::maintenance
