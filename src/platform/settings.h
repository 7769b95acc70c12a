#pragma once
// Settings the program takes from its environment rather than from a file.
#include <QString>

namespace melvork {

// The password a new parameter file starts with: $MELVORK_INITIAL_PASSWORD when it holds
// something other than blanks, else "kzt". Only its hash is ever stored.
QString initialPassword();

} // namespace melvork
