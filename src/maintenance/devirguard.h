#pragma once
// The guard of the transfers: a run that writes a whole company is refused while another
// running program has that company open.
#include <QString>

namespace melvork::maintenance {

// Whether another running program has the company of `companyFolder` open (this program's own
// mark does not count).
bool companyInUseElsewhere(const QString &companyFolder);

} // namespace melvork::maintenance
