/*
 * Gives the maintenance windows a scoped busy pointer and the red warning labels. Qt keeps
 * override cursors on a stack, so the constructor's push must be matched by the destructor's pop,
 * which also happens when an exception unwinds the block.
 */
#include "maintenance/maintenancewindow.h"

#include "ui/vbcolor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

namespace melvork::maintenance {

MaintenanceBusy::MaintenanceBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

MaintenanceBusy::~MaintenanceBusy()
{
    QApplication::restoreOverrideCursor();
}

void addMaintenanceWarnings(QBoxLayout *layout, QWidget *parent)
{
    for (const QString &text : {QStringLiteral(" DİKKAT! BU SEÇENEĞİ ÇALIŞTIRMADAN ÖNCE MUTLAKA YEDEK ALINIZ."),
                                QStringLiteral(" DİĞER TERMİNALLERDE PROGRAMIN ÇALIŞMADIĞINDAN EMİN OLUNUZ. ")}) {
        auto *l = new QLabel(text, parent);
        // Without this the label does not fill its background and the red would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, vbColor(0xFF));
        p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
        l->setPalette(p);
        layout->addWidget(l);
    }
}

} // namespace melvork::maintenance
