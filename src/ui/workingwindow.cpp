#include "ui/workingwindow.h"

#include "core/state.h"
#include "data/company.h"
#include "data/database.h"
#include "ui/menulock.h"

#include <QCloseEvent>

namespace melvork {

WorkingWindow::WorkingWindow(QWidget *parent) : QWidget(parent) {}

WorkingWindow::~WorkingWindow() = default;

void WorkingWindow::setUp(const QString &name, const QString &caption, const QString &picture,
                          const std::optional<QFont> &font)
{
    // The program's style from the first control on, so that the sizes a window takes from
    // its controls before it shows (the room of the focus mark) are the ones it shows with.
    installFocusMarks();
    setObjectName(name);
    setWindowTitle(caption);
    if (font)
        setFont(*font);
    if (!picture.isEmpty())
        loadBackgroundPicture(this, picture);
}

std::shared_ptr<Database> WorkingWindow::openCompany(CompanyFailure failure)
{
    QString error;
    db_ = openCurrentCompany(&error);
    if (!db_ && failure == CompanyFailure::Refused)
        refuse(error);
    return db_;
}

Database &WorkingWindow::requireCompany()
{
    if (!db_)
        db_ = openCompanyDatabase(g().dataFolder);
    return *db_;
}

void WorkingWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (closed_)
        return;
    closing();
    db_.reset();
    closeWorkingWindow(closed_, handBack_);
}

} // namespace melvork
