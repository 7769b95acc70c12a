#include "ui/menulock.h"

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

} // namespace melvork
