#pragma once
// The late-payment interest window `faiz` ("Gecikme Faizi"): a base date and a whole rate;
// Enter in the rate box asks, runs the charge and closes the window.
#include "ui/workingwindow.h"

#include <memory>

class QLineEdit;

namespace melvork {
class BoxArray;
class Database;
} // namespace melvork

namespace melvork::instalments {

class Faiz : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Faiz(QWidget *parent = nullptr);

    QLineEdit *rate() const { return text1_; }  // `Text1`
    QLineEdit *date() const { return text2_; }  // `text2`

private:
    bool rateKey(int key);
    bool dateKey(int key);
    void faizuygula(int rate);

    BoxArray *boxes_ = nullptr;
    QLineEdit *text1_;
    QLineEdit *text2_;
};

// The menu item `gecfaiz`.
void openInterest();

} // namespace melvork::instalments
