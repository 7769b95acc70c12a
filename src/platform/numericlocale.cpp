/*
 * Resets only LC_NUMERIC, through setlocale, which acts on the whole process.
 */
#include "platform/numericlocale.h"

#include <clocale>

namespace melvork {

void keepNumericLocaleC()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace melvork
