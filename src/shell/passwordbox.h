#pragma once
// The password boxes of the login, password change and parameter windows: every typed
// character shows as "*" (whatever bullet the widget style would draw), and a box takes at
// most as many characters as the stored password may have.
class QLineEdit;

namespace melvork {

// The most characters a password box takes (the width of `sifre`).
inline constexpr int kPasswordLength = 10;

// Turns `box` into a password box.
void makePasswordBox(QLineEdit *box);

} // namespace melvork
