#pragma once
// What the benchmarks share: timing, medians, and a program started offscreen on a program
// root of its own.
#include "data/company.h"
#include "platform/folders.h"
#include "core/genel.h"
#include "core/state.h"
#include "platform/messages.h"
#include "ui/windows.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace melvork::bench {

// The number of runs the benchmark's first argument asks for (at least one), else `fallback`.
inline int runsArg(int argc, char **argv, int fallback)
{
    return argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : fallback;
}

inline double seconds(const std::function<void()> &fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The times of one measure of our side against plain SQLite doing the same work, in seconds.
struct AgainstPlain
{
    std::vector<double> ours, plain;
    double ratio() const { return median(ours) / median(plain); }
};

enum class PlainSide { Second, First };

// `runs` rounds of our side and plain SQLite's in turn, each timed on its own; plain SQLite
// second or first; `beforeRound`(round), when given, sets the round's work up untimed.
inline AgainstPlain timeAgainstPlain(int runs, PlainSide plainSide, const std::function<void()> &ours,
                                     const std::function<void()> &plain,
                                     const std::function<void(int)> &beforeRound = nullptr)
{
    AgainstPlain t;
    for (int r = 0; r < runs; ++r) {
        if (beforeRound)
            beforeRound(r);
        if (plainSide == PlainSide::First)
            t.plain.push_back(seconds(plain));
        t.ours.push_back(seconds(ours));
        if (plainSide == PlainSide::Second)
            t.plain.push_back(seconds(plain));
    }
    return t;
}

// Prints "<what>: <ours> ms, plain SQLite <plain> ms, ratio <r> (goal <= <goal>)", the times
// with `decimals` places; returns the ratio.
inline double printAgainstPlain(const char *what, const AgainstPlain &t, double goal, int decimals = 2)
{
    const double ratio = t.ratio();
    std::printf("%s: %.*f ms, plain SQLite %.*f ms, ratio %.2f (goal <= %g)\n", what, decimals, median(t.ours) * 1000,
                decimals, median(t.plain) * 1000, ratio, goal);
    return ratio;
}

// The processor time of the calling process, in seconds: the work without the waits for the
// disk, which vary far more from run to run than the work.
inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The wall and processor times of each run of one side of a measure, in seconds.
struct WallAndCpu
{
    std::vector<double> wall, cpu;

    void time(const std::function<void()> &fn)
    {
        const double c0 = cpuSeconds();
        wall.push_back(seconds(fn));
        cpu.push_back(cpuSeconds() - c0);
    }
};

// Prints the medians of a posting and of plain statements making the same writes, wall and
// processor time, and the ratio of the wall times against the goal of 1.3; returns the ratio.
inline double reportPostingAgainstPlain(const char *what, const WallAndCpu &posting, const WallAndCpu &plain)
{
    const double ratio = median(posting.wall) / median(plain.wall);
    std::printf("%s: posting median %.3f ms, plain statements %.3f ms\n", what, median(posting.wall) * 1000,
                median(plain.wall) * 1000);
    std::printf("  processor time: posting median %.3f ms, plain statements %.3f ms (ratio %.2f)\n",
                median(posting.cpu) * 1000, median(plain.cpu) * 1000, median(posting.cpu) / median(plain.cpu));
    std::printf("ratio posting / plain: %.2f  (goal <= 1.3)%s\n", ratio, ratio <= 1.3 ? "" : "  OVER");
    return ratio;
}

// A message service that gives every question the one answer, and shows nothing.
class AnswerAlways : public MessageService
{
public:
    explicit AnswerAlways(int answer) : answer_(answer) {}

protected:
    int present(const QString &, int, const QString &) override { return answer_; }

private:
    int answer_;
};

// Before the QApplication is made: windows offscreen (unless QT_QPA_PLATFORM says otherwise),
// and the offscreen platform's notes about window features it lacks kept quiet.
inline void offscreenQuietly()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (!m.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

// The program root `root` made and the program-wide state set as the program starts.
inline void startProgramAt(const QString &root)
{
    qputenv("MELVORK_HOME", QFile::encodeName(root));
    createProgramTree();
    g().reset();
    baslikyaz();
}

// The program started on the benchmark's root: MELVORK_BENCH_DIR when set (its companies are
// kept there for the next run), else `temp`. Returns the data root, which DataRoot is set to.
inline QString startBenchRoot(const QString &temp)
{
    const QString keep = qEnvironmentVariable("MELVORK_BENCH_DIR");
    startProgramAt(keep.isEmpty() ? temp : keep);
    const QString root = withTrailingSeparator(paramFolder());
    g().dataRoot = root;
    return root;
}

// The company `code` under the root, made and filled by `fill`(folder) unless it is there
// already (kept under MELVORK_BENCH_DIR); `writing` is printed before the fill, its time after.
inline QString companyFilledOnce(const QString &root, const QString &code, const QString &writing,
                                 const std::function<void(const QString &)> &fill)
{
    const QString folder = joinPath(root, code);
    if (!QFile::exists(companyDbPath(folder))) {
        QDir().mkpath(folder);
        createCompanyDatabase(folder);
        std::printf("%s\n", qPrintable(writing));
        std::printf("  written in %.1f s\n", seconds([&] { fill(folder); }));
    }
    return folder;
}

// One opening of the working window W, in ms: shown, `work`(window) done and its grid painted;
// then, untimed, `check`(window) and the window closed and deleted.
template <class W, class Work, class Check>
double timeOpening(const Work &work, const Check &check)
{
    const auto t0 = std::chrono::steady_clock::now();
    W *w = showWindow<W>();
    QApplication::processEvents();
    work(w);
    w->grid()->viewport()->repaint();
    QApplication::processEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    check(w);
    w->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// One opening of the movement list W on card `code`: the code typed and looked up, the last row
// painted; says so when the list does not show `expectRows` rows standing on the last.
template <class W>
double timeMovementList(const QString &code, int expectRows)
{
    return timeOpening<W>(
        [&](W *w) {
            w->codeBox()->setText(code);
            w->lookup();
        },
        [&](W *w) {
            if (w->rowCount() != expectRows || w->currentRow() != expectRows - 1)
                std::fprintf(stderr, "the list shows %d rows, not %d\n", w->rowCount(), expectRows);
        });
}

// One size of a company measured against another.
struct SizeCase
{
    int rows;
    QString folder;
    std::vector<double> times; // ms
};

// The company of each case, code `prefix` and its size: kept from an earlier run under
// MELVORK_BENCH_DIR, else made by `make`(root, code, rows) and its time printed.
inline void prepareCases(std::vector<SizeCase> &cases, const QString &root, const QString &prefix, const char *unit,
                         const std::function<QString(const QString &, const QString &, int)> &make)
{
    for (SizeCase &c : cases) {
        const QString code = prefix + QString::number(c.rows);
        if (!qEnvironmentVariable("MELVORK_BENCH_DIR").isEmpty() && QFile::exists(companyDbPath(joinPath(root, code)))) {
            c.folder = withTrailingSeparator(joinPath(root, code));
            continue;
        }
        const double s = seconds([&] { c.folder = make(root, code, c.rows); });
        std::printf("company with %d %s made in %.1f s\n", c.rows, unit, s);
    }
}

// A warm-up on the first case (the first window of a run pays for fonts and styles), then
// `runs` rounds over the cases, interleaved so that every size meets the same machine state;
// DataFolder is the case's folder during its measure.
inline void measureCases(std::vector<SizeCase> &cases, int runs, const std::function<double(const SizeCase &)> &measure)
{
    g().dataFolder = cases.front().folder;
    measure(cases.front());
    for (int r = 0; r < runs; ++r)
        for (SizeCase &c : cases) {
            g().dataFolder = c.folder;
            c.times.push_back(measure(c));
        }
}

// Prints each case's median, minimum and maximum, and the ratio of the last case to the first
// against the goal of 1.5; returns the ratio.
inline double reportCases(const std::vector<SizeCase> &cases, const char *unit, const char *what)
{
    for (const SizeCase &c : cases)
        std::printf("%8d %s: %s  median %7.2f ms  (min %.2f, max %.2f, %d runs)\n", c.rows, unit, what,
                    median(c.times), *std::min_element(c.times.begin(), c.times.end()),
                    *std::max_element(c.times.begin(), c.times.end()), int(c.times.size()));
    const double ratio = median(cases.back().times) / median(cases.front().times);
    std::printf("ratio %d / %d: %.2f  (goal <= 1.5)%s\n", cases.back().rows, cases.front().rows, ratio,
                ratio <= 1.5 ? "" : "  OVER");
    return ratio;
}

} // namespace melvork::bench
