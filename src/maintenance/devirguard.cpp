/*
 * Answers whether a company is in use by asking the data layer.
 */
#include "maintenance/devirguard.h"

#include "data/company.h"

namespace melvork::maintenance {

bool companyInUseElsewhere(const QString &companyFolder)
{
    return companyOpenElsewhere(companyFolder);
}

} // namespace melvork::maintenance
