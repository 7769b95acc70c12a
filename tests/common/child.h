#pragma once
// Tests that need a second process run their own executable again with
// "--child=<name> args...": the test main then calls the function registered under that name
// instead of running the tests.
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>

namespace melvork::test {

using ChildMain = std::function<int(const QStringList &args)>;

// Registers a child entry point; use at namespace scope: static bool r = registerChild(...).
// A child without windows (widgets = false) runs under a QCoreApplication, which starts in a
// fraction of the time an offscreen QApplication takes.
bool registerChild(const char *name, ChildMain fn, bool widgets = true);
// Whether argv asks for a registered child that needs no windows.
bool childWithoutWidgetsAsked(int argc, char **argv);
// Runs the child named in argv, if any; returns -1 when argv names none.
int runChildIfAsked(int argc, char **argv);

// A registered child run as a process of its own that answers each command line it reads on
// its standard input with one line.
class ChildSession
{
public:
    ChildSession(const char *name, const QStringList &args);
    ~ChildSession(); // kills it when it still runs
    ChildSession(const ChildSession &) = delete;
    ChildSession &operator=(const ChildSession &) = delete;

    bool started() const { return started_; }
    // Its answer; empty when none came within ten seconds.
    QString ask(const QString &command);
    // Kills it with SIGKILL and waits for its end.
    void kill();
    // Sends the command (when given), closes its input and waits for its end: true when it
    // ended normally with exit code 0.
    bool end(const QString &command = QString());

private:
    QProcess p_;
    bool started_ = false;
};

// The loop of a child that the test kills at random moments: each line it reads forks one
// process that calls `work` with the line's words and ends with exit code 0 when it returns
// true (a fork starts in a fraction of the time a new test program takes); the child answers
// that process's id. "reap PID" collects such a process once the test has killed it and
// answers "reaped". Returns when its input ends.
int forkOnEachLine(const std::function<bool(const QStringList &words)> &work);

// Starts this executable as the child `name` with `args`; its error output goes to ours.
std::unique_ptr<QProcess> startChild(const char *name, const QStringList &args);
// The next line the child writes, without its line end; empty when none comes in time.
QByteArray readChildLine(QProcess &child, int timeoutMs = 20000);

} // namespace melvork::test
