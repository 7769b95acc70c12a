#pragma once
// What the benchmarks share: timing, medians, and a program started offscreen on a program
// root of its own.
#include "platform/folders.h"
#include "core/genel.h"
#include "core/state.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace melvork::bench {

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

} // namespace melvork::bench
