#pragma once
// The window `barkodot` ("Otomatik Barkod Tanımlama"): gives every stock card without a
// barcode in the chosen field (Barkod 1, 2 or 3) the EAN-13 number of its code, after a
// confirmation, reports how many cards it wrote and closes.
#include "ui/workingwindow.h"

#include <memory>

class QPushButton;
class QRadioButton;

namespace melvork {

class Database;

class Barkodot : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Barkodot(QWidget *parent = nullptr);
    ~Barkodot() override;

    QRadioButton *option(int which) const; // 1 to 3
    QPushButton *runButton() const { return command1_; }
    QPushButton *backButton() const { return command2_; }
    int chosenField() const; // 1 to 3

    void run(); // Command1

private:
    QRadioButton *options_[3] = {};
    QPushButton *command1_ = nullptr;
    QPushButton *command2_ = nullptr;
};

} // namespace melvork
