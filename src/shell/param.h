#pragma once
// The program parameters window `param` ("Genel Parametreler"): shows the program's folders
// and changes the data path and the password switch of param.db. The changes take effect at
// the next start. Switching the password check on or off first asks for the present
// password, the same right the password change window guards.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace melvork {

class BoxArray;

class Param : public QWidget
{
    Q_OBJECT
public:
    explicit Param(QWidget *parent = nullptr);

    BoxArray *boxes() const { return text1_; } // Text1(0..3)
    QLineEdit *passwordBox() const { return sifre_; } // asked only to change the switch

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // F3: tests the boxes and writes them; true when the window may close. A refused save
    // keeps the window and the boxes as they are.
    bool save();
    bool write();
    void askPassword(bool ask);
    void passwordEntered();

    BoxArray *text1_;
    QLabel *sifreLabel_;
    QLineEdit *sifre_;
};

} // namespace melvork
