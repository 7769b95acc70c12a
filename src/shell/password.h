#pragma once
// The password change window `password` ("Şifre Değişikliği"): the present password, then the
// new one twice. Only the salted hash of the new password is stored; the running program keeps
// the login settings it read at start, so the new password counts from the next start.
#include <QWidget>

class QLineEdit;

namespace melvork {

class Password : public QWidget
{
    Q_OBJECT
public:
    explicit Password(QWidget *parent = nullptr);

    QLineEdit *text1() const { return text1_; } // present password
    QLineEdit *text2() const { return text2_; } // new password
    QLineEdit *text3() const { return text3_; } // new password again

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterText1();
    void enterText2();
    void enterText3();
    // Enables `to`, gives it the focus and disables `from`.
    void moveTo(QLineEdit *from, QLineEdit *to);
    // Back to asking for the new password, both new-password boxes emptied.
    void askNewAgain();

    QLineEdit *text1_;
    QLineEdit *text2_;
    QLineEdit *text3_;
};

} // namespace melvork
