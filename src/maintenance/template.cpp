#include "maintenance/template.h"

namespace melvork::maintenance {

PrintResult printAlignmentTemplate(PrintSurface &surface)
{
    const PrintJobName job(QStringLiteral("Yazıcı Şablonu"));
    // The printer's own page size and orientation: the default setup.
    if (PrintResult begun = surface.beginDocument(); !begun)
        return begun;
    const double bottom = surface.printableSize().height();
    int rowsBefore = 0; // rows of the grid on the pages before this one
    for (int r = 1; r <= kTemplateRows; ++r) {
        surface.setFont(QStringLiteral("Courier New Tur"), 9);
        // A row whose line would end below the printable area goes on to the next page, where
        // the grid goes on from its first row's place.
        if ((r - rowsBefore) * kTemplateRowTwips + surface.textHeight() > bottom && r - rowsBefore > 1) {
            if (PrintResult page = surface.newPage(); !page) {
                surface.endDocument();
                return page;
            }
            rowsBefore = r - 1;
        }
        for (int c = 1; c <= kTemplateColumns; ++c) {
            surface.setFont(QStringLiteral("Courier New Tur"), 9);
            surface.setCurrentY((r - rowsBefore) * kTemplateRowTwips);
            surface.setCurrentX(c * kTemplateColumnTwips);
            surface.print(QString::number(c % 10));
        }
    }
    return surface.endDocument();
}

} // namespace melvork::maintenance
