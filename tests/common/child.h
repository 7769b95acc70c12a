#pragma once
// Tests that need a second process run their own executable again with
// "--child=<name> args...": the test main then calls the function registered under that name
// instead of running the tests.
#include <QStringList>

#include <functional>

namespace melvork::test {

using ChildMain = std::function<int(const QStringList &args)>;

// Registers a child entry point; use at namespace scope: static bool r = registerChild(...).
bool registerChild(const char *name, ChildMain fn);
// Runs the child named in argv, if any; returns -1 when argv names none.
int runChildIfAsked(int argc, char **argv);

} // namespace melvork::test
