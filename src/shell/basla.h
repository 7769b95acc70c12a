#pragma once
// The start-up window `basla`: the first window of every run. On the first run on a machine
// it makes the program's folder tree; it then shows the product name, the version, the date
// and the time for three seconds, reads the login settings and hands over to the login
// window or, when no password is asked, to the main window.
#include <QTimer>
#include <QWidget>

namespace melvork {

class Basla : public QWidget
{
    Q_OBJECT
public:
    explicit Basla(QWidget *parent = nullptr);

    // The first-run test and set-up, run before the window is shown: when the program's data
    // folder is missing, asks whether the program is to run for the first time and on Yes
    // makes the folder tree. Returns false when the user answered No: the program ends.
    static bool ilkcalistirma();

    // Timer1: fires once, 3000 ms after the window loaded.
    QTimer *timer1() { return &timer1_; }
    // What Timer1 runs: reads the login settings, unloads the window and shows the next one.
    void timer1Fired();

private:
    // ParamFolder, PasswordRequired and LoginPassword from param.db; a file that is missing,
    // unreadable or empty asks no password.
    static void sifreoku();

    QTimer timer1_;
};

} // namespace melvork
