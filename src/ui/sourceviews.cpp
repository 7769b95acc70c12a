/*
 * Keeps two maps of callbacks, window viewers by name and list returns by number, filled by
 * registration and called by key.
 */
#include "ui/sourceviews.h"

#include "core/state.h"

#include <map>

namespace melvork::sourceview {

namespace {
std::map<QString, std::function<QWidget *()>> &viewers()
{
    static std::map<QString, std::function<QWidget *()>> v;
    return v;
}
std::map<int, std::function<void()>> &returns()
{
    static std::map<int, std::function<void()>> r;
    return r;
}
} // namespace

void registerViewer(const QString &window, std::function<QWidget *()> show)
{
    if (show)
        viewers()[window] = std::move(show);
    else
        viewers().erase(window);
}

bool hasViewer(const QString &window)
{
    return viewers().count(window) > 0;
}

QWidget *show(const QString &window)
{
    // Indexing with [] would add an empty entry, which hasViewer would count as registered.
    auto it = viewers().find(window);
    return it == viewers().end() ? nullptr : it->second();
}

void setListReturn(int openedFrom, std::function<void()> back)
{
    // One callback per number: a later one replaces the earlier.
    if (back)
        returns()[openedFrom] = std::move(back);
    else
        returns().erase(openedFrom);
}

void returnToList(int openedFrom)
{
    // Reset before the lookup, so it is 0 even with no list registered, and already while the
    // callback runs.
    g().openedFrom = 0;
    auto it = returns().find(openedFrom);
    if (it != returns().end())
        it->second();
}

} // namespace melvork::sourceview
