/*
 * Holds one process-wide callback that frees the menu, and runs it, or the caller's own hand-back,
 * when a window closes for the first time.
 */
#include "ui/menulock.h"

#include "core/state.h"

namespace melvork {

namespace {
std::function<void()> &unlocker()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void setMenuUnlock(std::function<void()> unlock)
{
    unlocker() = std::move(unlock);
}

void menuUnlock()
{
    if (unlocker())
        unlocker()();
}

bool closeWorkingWindow(bool &closed, const std::function<void()> &handBack)
{
    if (closed)
        return false;
    // Set before the callback runs, so a close re-entered from it returns false.
    closed = true;
    g().pickerMode = false;
    if (handBack)
        handBack();
    else
        menuUnlock();
    return true;
}

} // namespace melvork
