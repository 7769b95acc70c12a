#include "instalments/instalmentwindow.h"

#include "core/state.h"
#include "data/company.h"
#include "data/dberror.h"
#include "ui/look.h"

#include <QWidget>

namespace melvork::instalments {

std::shared_ptr<Database> setUpInstalmentWindow(QWidget *window, const QString &name, const QString &caption,
                                                const QString &background)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setFont(windowFont());
    loadBackgroundPicture(window, background);
    try {
        return openCompanyDatabase(g().dataFolder);
    } catch (const DbError &) {
        return nullptr;
    }
}

} // namespace melvork::instalments
