#include "common/child.h"

#include <map>
#include <string>

namespace melvork::test {

namespace {
std::map<std::string, ChildMain> &children()
{
    static std::map<std::string, ChildMain> c;
    return c;
}
} // namespace

bool registerChild(const char *name, ChildMain fn)
{
    children()[name] = std::move(fn);
    return true;
}

int runChildIfAsked(int argc, char **argv)
{
    if (argc < 2)
        return -1;
    const std::string a = argv[1];
    if (a.rfind("--child=", 0) != 0)
        return -1;
    auto it = children().find(a.substr(8));
    if (it == children().end())
        return 2;
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return it->second(args);
}

} // namespace melvork::test
