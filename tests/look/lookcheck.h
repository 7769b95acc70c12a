#pragma once
// What a user sees of a window, measured with the fonts the window draws with: texts that do
// not fit their widget, widgets over one another or outside their window, grid columns too
// narrow for their cells or headings, numbers not right-aligned, columns without a heading,
// heading labels that do not stand over their columns, grids that scroll sideways.
#include <QString>
#include <QStringList>

class QWidget;

namespace melvork::test {

struct LookFault
{
    QString widget; // the widget at fault, by its name, class and text
    QString what;
};

// Every fault of the window `top` as it stands on screen now. The grids are scrolled sideways
// to their end and back to see whether their headings follow them.
QList<LookFault> lookFaults(QWidget *top);

// Saves the picture of `top` as <folder>/<name>.png; false when it could not be written.
bool saveWindowPicture(QWidget *top, const QString &folder, const QString &name);

// The fault list as lines "<window>: <widget>: <what>".
QString faultText(const QString &window, const QList<LookFault> &faults);

} // namespace melvork::test
