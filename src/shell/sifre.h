#pragma once
// The login window `sifre`: shown at start when the program parameters ask for a password.
// The right password opens the main window; a wrong one is refused, and the third wrong one
// or Esc ends the program through the exit window.
#include <QWidget>

class QLineEdit;

namespace melvork {

class Sifre : public QWidget
{
    Q_OBJECT
public:
    explicit Sifre(QWidget *parent = nullptr);

    QLineEdit *text1() const { return text1_; } // the password box
    int missCount() const { return missCount_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkEntered();
    // Unloads the window and shows the exit window.
    void sifrekapat();

    QLineEdit *text1_;
    QLineEdit *text2_;
    int missCount_ = 0;
};

} // namespace melvork
