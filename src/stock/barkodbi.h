#pragma once
// The window `barkodbi` ("Barkod Etiket Bilgileri"): shows the seven label settings of the
// company (`barkod.ini` in the company folder) and saves them as typed, trimmed.
#include "ui/workingwindow.h"

class QLineEdit;
class QPushButton;

namespace melvork {

class Barkodbi : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Barkodbi(QWidget *parent = nullptr);

    QLineEdit *text1(int i) const; // Text1(0) to Text1(6)
    QPushButton *saveButton() const { return command1_; }
    QPushButton *backButton() const { return command2_; }

    void save(); // Command1 "Kaydet": the window stays open

private:
    QList<QLineEdit *> text1_;
    QPushButton *command1_ = nullptr;
    QPushButton *command2_ = nullptr;
};

} // namespace melvork
