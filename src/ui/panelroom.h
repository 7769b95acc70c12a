#pragma once
// An edit panel that opens under a list (the panel of a code or group table) takes its room
// from the list, not from the window: the window keeps the size it opened at, the panel's
// first opening included, and the list takes the room back when the panel closes. The
// window's shape is settled before it is first shown: the list may give up the panel's room,
// the window keeps the height it needs with the panel closed.
class QWidget;

namespace melvork {

void panelTakesRoomFrom(QWidget *panel, QWidget *list);

} // namespace melvork
