/*
 * Dresses an instalment window first and opens the company database last, so a nullptr result
 * still leaves the window named, titled and with its font set.
 */
#include "instalments/instalmentwindow.h"

#include "core/state.h"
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
    return openCurrentCompany();
}

} // namespace melvork::instalments
