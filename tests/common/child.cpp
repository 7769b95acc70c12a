/*
 * Runs the test executable again as a child process and hands control to the function registered
 * under the name in its first argument. Registrations fill one map, which the child's side looks
 * up by name, so they must come before main asks for a child. The parent's side starts the same
 * executable through QProcess and talks to it in text lines.
 */
#include "common/child.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace melvork::test {

namespace {
struct Child
{
    ChildMain fn;
    bool widgets = true;
};

std::map<std::string, Child> &children()
{
    // Built on first use, because registrations at namespace scope in other source files may run
    // before this file's own statics exist.
    static std::map<std::string, Child> c;
    return c;
}

// The child argv names, or null.
const Child *askedChild(int argc, char **argv)
{
    if (argc < 2)
        return nullptr;
    const std::string a = argv[1];
    if (a.rfind("--child=", 0) != 0)
        return nullptr;
    // The prefix is 8 characters long, so "--child=stock" looks up "stock".
    auto it = children().find(a.substr(8));
    return it == children().end() ? nullptr : &it->second;
}
} // namespace

int forkOnEachLine(const std::function<bool(const QStringList &words)> &work)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u' ');
        if (words[0] == u"reap") {
            ::waitpid(pid_t(words.value(1).toInt()), nullptr, 0);
            std::cout << "reaped" << std::endl;
            continue;
        }
        // A fork copies unflushed output, which could then appear twice.
        std::cout.flush();
        const pid_t pid = ::fork();
        // _exit skips the exit handlers and static destructors copied from the parent process.
        if (pid == 0)
            ::_exit(work(words) ? 0 : 1);
        std::cout << pid << std::endl;
    }
    return 0;
}

bool registerChild(const char *name, ChildMain fn, bool widgets)
{
    children()[name] = Child{std::move(fn), widgets};
    return true;
}

bool childWithoutWidgetsAsked(int argc, char **argv)
{
    const Child *c = askedChild(argc, argv);
    return c && !c->widgets;
}

int runChildIfAsked(int argc, char **argv)
{
    // Without the prefix the answer is -1; with it, an unregistered name ends in 2 instead.
    if (argc < 2 || std::string(argv[1]).rfind("--child=", 0) != 0)
        return -1;
    const Child *c = askedChild(argc, argv);
    if (!c)
        return 2;
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return c->fn(args);
}

ChildSession::ChildSession(const char *name, const QStringList &args)
{
    p_.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child=") + QLatin1String(name)} + args);
    started_ = p_.waitForStarted();
}

ChildSession::~ChildSession()
{
    if (p_.state() != QProcess::NotRunning)
        kill();
}

QString ChildSession::ask(const QString &command)
{
    p_.write((command + u'\n').toUtf8());
    // The limit applies to each wait, so a partial line starts the ten seconds again.
    while (!p_.canReadLine())
        if (!p_.waitForReadyRead(10000))
            return QString();
    return QString::fromUtf8(p_.readLine()).trimmed();
}

void ChildSession::kill()
{
    ::kill(pid_t(p_.processId()), SIGKILL);
    p_.waitForFinished();
}

bool ChildSession::end(const QString &command)
{
    if (!command.isEmpty())
        p_.write((command + u'\n').toUtf8());
    // End of input is what lets a loop such as forkOnEachLine return.
    p_.closeWriteChannel();
    return p_.waitForFinished() && p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
}

std::unique_ptr<QProcess> startChild(const char *name, const QStringList &args)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
             QStringList{QStringLiteral("--child=%1").arg(QLatin1String(name))} + args);
    p->waitForStarted();
    return p;
}

QByteArray readChildLine(QProcess &child, int timeoutMs)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(timeoutMs))
            return QByteArray();
    return child.readLine().trimmed();
}

} // namespace melvork::test
