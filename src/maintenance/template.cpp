#include "maintenance/template.h"

namespace melvork::maintenance {

PrintResult printAlignmentTemplate(PrintSurface &surface)
{
    // The printer's own page size and orientation: the default setup.
    if (PrintResult begun = surface.beginDocument(); !begun)
        return begun;
    for (int r = 1; r <= kTemplateRows; ++r) {
        for (int c = 1; c <= kTemplateColumns; ++c) {
            surface.setFont(QStringLiteral("Courier New Tur"), 9);
            surface.setCurrentY(r * 220.0);
            surface.setCurrentX(c * 100.0);
            surface.print(QString::number(c % 10));
        }
    }
    return surface.endDocument();
}

} // namespace melvork::maintenance
