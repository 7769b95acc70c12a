#pragma once
// Fixture of the start, login, parameter, password and help window tests: a fresh program
// root in a temporary folder, scripted message boxes, a recorded program end, and every window
// removed afterwards.
#include "common/pictures.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "shell/bitir.h"
#include "shell/paramfile.h"
#include "core/state.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace melvork::test {

class StartFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        hadHome = qEnvironmentVariableIsSet("MELVORK_HOME");
        savedHome = qgetenv("MELVORK_HOME");
        qputenv("MELVORK_HOME", home.path().toLocal8Bit());
        // Opening a company makes its folder the working folder; it goes with the temporary root.
        savedCwd = QDir::currentPath();
        g().reset();
        ends = 0;
        setProgramEnd([this] { ++ends; });
    }

    void TearDown() override
    {
        closeAllWindows();
        setProgramEnd({});
        g().reset();
        QDir::setCurrent(savedCwd);
        if (hadHome)
            qputenv("MELVORK_HOME", savedHome);
        else
            qunsetenv("MELVORK_HOME");
    }

    // Deletes every top-level window (without their close handlers) and runs pending deletes.
    static void closeAllWindows()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            open.append(w);
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        flushDeletes();
    }

    // Windows closed with WA_DeleteOnClose are deleted later; this deletes them now.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The data folder with param.db holding its row: the data root, the switch and the hash
    // of `password`.
    static void makeParam(const QString &sifrevar, const QString &password = QStringLiteral("kzt"))
    {
        ASSERT_TRUE(QDir().mkpath(paramFolder()));
        ASSERT_TRUE(createParamDb().isEmpty());
        openParamDb();
        writeParamSettings(paramFolder(), sifrevar);
        writeParamPassword(password);
    }

    // A picture for a window in the image folder.
    static void makePicture(const QString &window) { makeWindowPicture(window); }

    QTemporaryDir home;
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    int ends = 0;

private:
    bool hadHome = false;
    QByteArray savedHome;
    QString savedCwd;
};

} // namespace melvork::test
