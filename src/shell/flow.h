#pragma once
// How the shell's windows hand over to each other. Each function shows (or raises) one window;
// the window's own file implements it.
class QWidget;

namespace melvork {

void showStartup();              // basla: the first window of every run
void showLogin();                // sifre
void showMainWindow();           // Ana
void showExit();                 // bitir: ends the program after three seconds
void showHelp(QWidget *opener);  // yardim: the key-help window of `opener`
void showProgramParameters();    // the program parameters window
void showPasswordChange();       // the password change window

} // namespace melvork
