#include "ui/panelroom.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace melvork {

namespace {

// Settles the window's shape as it first shows, before it maps: the list's least
// height goes down by the room the panel takes, and the window keeps, as its own least height,
// what its layout needed with the panel closed. The panel's opening then asks for no more
// height than the window has: the list gives it the room, and takes it back when it closes.
// (Qt lays out the panel's window before the panel is told it shows, so its room cannot be
// taken at that moment.) The list is at least as wide as the panel from the start. What the
// window's showing did to its widgets is laid out before the window maps (windows.cpp).
class PanelRoom : public QObject
{
public:
    PanelRoom(QWidget *panel, QWidget *list) : QObject(panel), panel_(panel), list_(list)
    {
        panel->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == panel_->window() && list_ && !settled_) {
            settled_ = true;
            settle();
        }
        return false;
    }

private:
    // The room the panel takes in its layout: its height and the spacing before it.
    int room() const
    {
        int spacing = 0;
        if (const QLayout *l = panel_->parentWidget() ? panel_->parentWidget()->layout() : nullptr)
            spacing = std::max(0, l->spacing());
        return panel_->sizeHint().expandedTo(panel_->minimumSizeHint()).height() + spacing;
    }

    void settle()
    {
        QWidget *window = panel_->window();
        QLayout *layout = window->layout();
        if (!layout || !panel_->isHidden())
            return;
        const int panelWidth = panel_->minimumSizeHint().width();
        if (list_->minimumWidth() < panelWidth)
            list_->setMinimumWidth(panelWidth);
        const int kept = std::max(list_->minimumHeight(), list_->minimumSizeHint().height());
        list_->setMinimumHeight(kept);
        layout->invalidate();
        const int closed = layout->totalMinimumSize().height();
        list_->setMinimumHeight(std::max(list_->minimumSizeHint().height(), kept - room()));
        window->setMinimumHeight(std::max(window->minimumHeight(), closed));
    }

    QWidget *panel_;
    QPointer<QWidget> list_;
    bool settled_ = false;
};

} // namespace

void panelTakesRoomFrom(QWidget *panel, QWidget *list)
{
    new PanelRoom(panel, list);
}

} // namespace melvork
