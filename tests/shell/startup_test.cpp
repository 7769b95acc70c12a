// The start-up window basla (first run, hand-over to the login or the main window) and the
// exit window bitir.
#include "startfixture.h"

#include "common/child.h"

#include "shell/ana.h"
#include "shell/basla.h"
#include "shell/bitir.h"
#include "shell/flow.h"
#include "core/genel.h"
#include "shell/sifre.h"
#include "ui/windows.h"

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>

using namespace melvork;
using melvork::test::StartFixture;

namespace {

const QString kFirstRun = QStringLiteral("Program İlk Kez Çalıştırılacak.");

bool isDir(const QString &sub)
{
    return QFileInfo(joinPath(programRoot(), sub)).isDir();
}

QString labelText(QWidget *w, const char *name)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}

// A program run that declines the first run: the event loop must end by itself.
int declinedStart(const QStringList &)
{
    // The answer is queued before showStartup() because the question is asked, and the program end
    // requested, inside that call. The request therefore comes before exec() runs, and a plain
    // quit() has no effect while no loop is running.
    ScriptedMessages msgs;
    msgs.answer(mbr::No);
    MessageServiceGuard guard(&msgs);
    showStartup();
    // Exit code 0 needs both a normal end of the loop and exactly one message; 2 marks a failure,
    // and the parent test accepts only 0.
    return QApplication::exec() == 0 && msgs.count() == 1 ? 0 : 2;
}

// A program run that reaches the exit window (its timer shortened) while another window is
// still open, as the main window may be: the loop must end all the same.
int exitWindowRun(const QStringList &)
{
    // With this window open, Qt's own rule of quitting when the last window closes cannot end the
    // loop; only the program end can.
    QWidget other;
    other.show();
    showExit();
    // Restarts the running timer with 10 ms in place of 3000.
    openWindow<Bitir>()->timer1()->start(10);
    return QApplication::exec();
}

// Runs while static objects are initialised, so both names are known before a child process looks
// up the one it was given. The result is kept so that the test can assert it.
const bool startupRegistered = test::registerChild("declined-start", declinedStart)
                        && test::registerChild("exit-window", exitWindowRun);

} // namespace

using StartupTest = StartFixture;

// Separate processes are needed because the fixture replaces the program end with a counter here.
// The children inherit MELVORK_HOME from the environment, so they too work in the temporary root.
TEST_F(StartupTest, TheRealProgramEndLeavesTheEventLoop)
{
    ASSERT_TRUE(startupRegistered);
    for (const char *child : {"declined-start", "exit-window"}) {
        SCOPED_TRACE(child);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + QLatin1String(child)});
        ASSERT_TRUE(p.waitForStarted());
        const bool finished = p.waitForFinished(20000);
        // A child whose loop never ends is killed after 20 seconds, so it fails the test instead
        // of hanging it.
        if (!finished)
            p.kill();
        EXPECT_TRUE(finished);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }
    // Declining the first run must not have created the data folder, and neither must the exit
    // window.
    EXPECT_FALSE(QFileInfo::exists(joinPath(programRoot(), QStringLiteral("data"))));
}

TEST_F(StartupTest, FirstRunYesMakesTheTreeAndTheMainWindowFollowsWithoutLogin)
{
    msgs.answer(mbr::Yes);
    showStartup();

    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kFirstRun);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(msgs.last().title, QString()); // the message title is not set yet
    for (const char *sub : {"data", "image", "yedek", "servis"})
        EXPECT_TRUE(isDir(QString::fromLatin1(sub))) << sub;
    EXPECT_TRUE(QFileInfo::exists(importWorkbookPath()));
    EXPECT_EQ(g().programFolderName, QStringLiteral("Melvork"));

    Basla *basla = openWindow<Basla>();
    ASSERT_NE(basla, nullptr);
    // The interval is only read, not waited for; the handler is called by hand below.
    EXPECT_EQ(basla->timer1()->interval(), 3000);
    EXPECT_TRUE(basla->timer1()->isActive());
    EXPECT_TRUE(basla->timer1()->isSingleShot());

    // No param.db yet: no password is asked, the main window comes (and makes the file).
    basla->timer1Fired();
    flushDeletes();
    EXPECT_EQ(openWindow<Basla>(), nullptr);
    EXPECT_EQ(openWindow<Sifre>(), nullptr);
    EXPECT_NE(Ana::instance(), nullptr);
    EXPECT_FALSE(g().passwordRequired);
    EXPECT_EQ(g().paramFolder, paramFolder());
    EXPECT_EQ(ends, 0);
}

TEST_F(StartupTest, FirstRunNoCreatesNothingEndsTheProgramAndAsksAgainNextTime)
{
    msgs.answer(mbr::No);
    showStartup();
    // The recorded end does not stop this process, which is why the start can be repeated below
    // and the count reaches 2.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(openWindow<Basla>(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(programRoot() + QStringLiteral("/data")));
    EXPECT_FALSE(isDir(QStringLiteral("servis")));

    msgs.answer(mbr::No);
    showStartup();
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, kFirstRun);
    EXPECT_EQ(ends, 2);
}

TEST_F(StartupTest, ExistingDataFolderAsksNothingAndShowsVersionDateAndTime)
{
    // The data folder alone marks an earlier run. The absent image folder neither brings the
    // question back nor gets created.
    ASSERT_TRUE(QDir().mkpath(paramFolder())); // the other folders are missing
    showStartup();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(isDir(QStringLiteral("image")));

    Basla *basla = openWindow<Basla>();
    ASSERT_NE(basla, nullptr);
    EXPECT_EQ(basla->windowTitle(), QStringLiteral("M e l v  o r k"));
    EXPECT_EQ(labelText(basla, "Label1_0"), QStringLiteral("version 2015.1.1"));
    EXPECT_EQ(labelText(basla, "Label1_5"), dateText(QDate::currentDate()));
    EXPECT_EQ(labelText(basla, "Label1_8").size(), 8); // hh:mm:ss
    EXPECT_EQ(labelText(basla, "Label1_10"), QStringLiteral("M E L V O R K"));
}

TEST_F(StartupTest, PasswordSwitchDecidesBetweenLoginAndMainWindow)
{
    // What param.db holds: nothing, an empty table, or a row with this switch.
    enum class File { Missing, Empty, Row };
    // Only the letter E, in either case, asks for the password. Other letters, an empty table and
    // a missing file lead straight to the main window.
    const struct
    {
        File file;
        const char *sifrevar;
        bool login;
    } cases[] = {
        {File::Row, "E", true}, {File::Row, "e", true}, {File::Row, "H", false},
        {File::Row, "X", false}, {File::Empty, "", false}, {File::Missing, "", false},
    };
    for (const auto &c : cases) {
        // Names the failing case by the number of its File value and its switch: a row with "E"
        // reads "2 E".
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.file)).arg(QLatin1String(c.sifrevar)).toStdString());
        // Each case needs a clean start: a login or main window left from the case before would
        // satisfy or break the checks below, and an old param.db would decide the switch.
        closeAllWindows();
        g().reset();
        QDir(paramFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(paramFolder()));
        if (c.file == File::Row)
            makeParam(QString::fromLatin1(c.sifrevar));
        else if (c.file == File::Empty) {
            ASSERT_TRUE(createParamDb().isEmpty());
        }

        showStartup();
        Basla *basla = openWindow<Basla>();
        ASSERT_NE(basla, nullptr);
        // The hand-over happens in this handler, so the password switch and the next window are
        // checked only after it.
        basla->timer1Fired();
        flushDeletes();
        EXPECT_EQ(openWindow<Basla>(), nullptr);
        EXPECT_EQ(g().passwordRequired, c.login);
        EXPECT_EQ(openWindow<Sifre>() != nullptr, c.login);
        EXPECT_EQ(Ana::instance() != nullptr, !c.login);
        if (c.file == File::Row) {
            // The login setting is the stored hash, never the password in clear.
            EXPECT_NE(g().loginPassword, QStringLiteral("kzt"));
            // The hash is tested through checkPassword(), not against a fixed text.
            EXPECT_TRUE(checkPassword(QStringLiteral("kzt"), g().loginPassword));
        } else {
            EXPECT_TRUE(g().loginPassword.isEmpty());
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(StartupTest, ExitWindowEndsTheProgramAfterItsTimerWithOrWithoutPicture)
{
    // The pass without a picture has to come first, because the picture made in the second pass
    // stays in the image folder.
    for (bool picture : {false, true}) {
        SCOPED_TRACE(picture);
        closeAllWindows();
        // The counter runs on through the whole test, so it is cleared to let each pass expect
        // exactly one end.
        ends = 0;
        if (picture)
            makePicture(QStringLiteral("bitir"));
        showExit();
        showExit(); // a second show raises the same window
        Bitir *bitir = openWindow<Bitir>();
        ASSERT_NE(bitir, nullptr);
        EXPECT_EQ(bitir->windowTitle(), QStringLiteral("M e l v o r k"));
        EXPECT_EQ(bitir->findChild<QLabel *>(QStringLiteral("backgroundPicture")) != nullptr, picture);
        EXPECT_EQ(bitir->timer1()->interval(), 3000);
        EXPECT_TRUE(bitir->timer1()->isActive());
        EXPECT_EQ(ends, 0);

        bitir->timer1Fired();
        flushDeletes();
        EXPECT_EQ(openWindow<Bitir>(), nullptr);
        EXPECT_EQ(ends, 1);
    }
}
