/*
 * Runs the shared code-table window on the project table; a picker request reaches it through g(),
 * filled before showing.
 */
#include "parameters/proje.h"

#include "core/state.h"
#include "ui/picker.h"
#include "ui/windows.h"

namespace melvork {

Proje::Proje(QWidget *parent) : CodeTableWindow(projectTable(), parent)
{
}

void registerProjectTarget(int caller, QLineEdit *box)
{
    picker::registerTarget(projectTable().pickerList, caller, box);
}

Proje *openProjectPicker(QWidget *opener, int caller, const QString &typed)
{
    g().pickerMode = true;
    // The cast keeps one byte, so caller numbers must stay within 0 to 255: 257 would become 1.
    g().pickerCaller = quint8(caller);
    g().pickerCode = typed.trimmed();
    return showDependent<Proje>(opener);
}

} // namespace melvork
