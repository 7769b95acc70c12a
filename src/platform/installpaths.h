#pragma once
#include <QString>

namespace melvork {

// The program's installed data folder (share/melvork after installation); when the program
// runs from a build tree and nothing is installed, the source tree's resource folder.
QString installedDataDir();

} // namespace melvork
