#pragma once
// A wait on the window's thread for a program outside this one (the text printer's command).
// While it lasts the windows go on being drawn, the busy cursor and, once the wait has lasted a
// moment, a short notice over the window in use say what the program waits for, and nothing the
// user types or clicks meanwhile reaches a window or closes one: a key typed during the wait is
// dropped, not handed to the document once the wait is over. One wait runs at a time.
#include <QString>

class QProcess;

namespace melvork {

// How long a wait runs before its notice shows, so that a command that ends at once shows none.
inline constexpr int kWaitNoticeDelayMs = 300;

// Waits for a started process to end, at most `timeoutMs`; true when it ended in time. Outside
// the program's thread, or without an application object, it is a plain blocking wait.
bool waitWhileDrawn(QProcess &process, int timeoutMs, const QString &notice);

// Whether a wait runs now: whatever would start a second one turns away.
bool waitRunning();

} // namespace melvork
