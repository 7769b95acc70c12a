// The working-window base: its set-up (name, caption, font, picture, the open company, or the
// engine's message when it cannot be opened and the window shows it) and its close path (the
// window's own close work once, the company let go, picker mode left, the menu unlocked or the
// opener handed back to; a window busy with a run stays open).
#include "common/pictures.h"
#include "common/tempcompany.h"
#include "core/state.h"
#include "data/dberror.h"
#include "platform/messages.h"
#include "ui/menulock.h"
#include "ui/workingwindow.h"

#include <QApplication>
#include <QCloseEvent>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

class Plain : public WorkingWindow
{
public:
    explicit Plain(std::optional<QFont> font = windowFont(9.75), CompanyFailure failure = CompanyFailure::Quiet)
    {
        setUp(QStringLiteral("plain"), QStringLiteral("Düz Pencere"), QStringLiteral("plain"), font);
        openCompany(failure);
    }
    static constexpr CompanyFailure kRefused = CompanyFailure::Refused;
    void handBackTo(std::function<void()> back) { handBackOnClose(std::move(back)); }
    Database &runCompany() { return requireCompany(); }
    bool busy = false;
    int closings = 0;
    bool closedWhileClosing = false;

protected:
    bool mayClose() const override { return !busy; }
    void closing() override
    {
        ++closings;
        // The window's own close work still has its company.
        closedWhileClosing = db_ == nullptr;
    }
};

class WorkingWindowBase : public ::testing::Test
{
protected:
    test::TempCompany company;
    int unlocks = 0;

    void SetUp() override
    {
        test::makeWindowPicture(QStringLiteral("plain"));
        setMenuUnlock([this] { ++unlocks; });
    }
    void TearDown() override { setMenuUnlock({}); }
};

TEST_F(WorkingWindowBase, SetUpNamesTitlesDressesTheWindowAndOpensTheCompany)
{
    Plain w;
    EXPECT_EQ(w.objectName(), QStringLiteral("plain"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Düz Pencere"));
    EXPECT_DOUBLE_EQ(w.font().pointSizeF(), 9.75);
    EXPECT_NE(test::windowPicture(&w), nullptr);
    ASSERT_NE(w.database(), nullptr);
    EXPECT_FALSE(w.isClosed());

    // Without a font of its own the window keeps the desktop's.
    Plain desktop(std::nullopt);
    EXPECT_EQ(desktop.font(), QApplication::font());
}

TEST_F(WorkingWindowBase, AWindowWhoseCompanyCannotBeOpenedOpensAllTheSame)
{
    g().dataFolder = company.home.filePath(QStringLiteral("gone"));
    Plain w;
    EXPECT_EQ(w.database(), nullptr);
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(WorkingWindowBase, AWindowThatShowsTheEnginesMessageRefusesWithItThenOpens)
{
    g().dataFolder = company.home.filePath(QStringLiteral("gone"));
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    QString engine;
    ASSERT_EQ(openCurrentCompany(&engine), nullptr);
    ASSERT_FALSE(engine.isEmpty());

    Plain quiet;
    EXPECT_EQ(msgs.count(), 0);
    Plain w(windowFont(9.75), Plain::kRefused);
    EXPECT_EQ(w.database(), nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, engine);
    EXPECT_EQ(msgs.last().style, mb::OkOnly | mb::Critical);
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(WorkingWindowBase, ARunOpensTheCompanyTheWindowOpenedWithoutOrFailsWithTheEnginesMessage)
{
    const QString folder = g().dataFolder;
    g().dataFolder = company.home.filePath(QStringLiteral("gone"));
    Plain w;
    ASSERT_EQ(w.database(), nullptr);
    QString engine;
    openCurrentCompany(&engine);
    try {
        w.runCompany();
        ADD_FAILURE() << "no company to run on";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), engine);
    }
    EXPECT_EQ(w.database(), nullptr);

    // The company back in place: the run opens it and the window keeps it.
    g().dataFolder = folder;
    Database &db = w.runCompany();
    ASSERT_NE(w.database(), nullptr);
    EXPECT_EQ(&db, w.database().get());
    EXPECT_EQ(&w.runCompany(), &db);
}

TEST_F(WorkingWindowBase, TheClosePathRunsOnceLettingTheCompanyGoAndUnlockingTheMenu)
{
    Plain w;
    w.show();
    g().pickerMode = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.closings, 1);
    EXPECT_FALSE(w.closedWhileClosing);
    EXPECT_EQ(w.database(), nullptr);
    EXPECT_FALSE(g().pickerMode);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(w.isClosed());

    // A second close (the window manager's after the program's own) changes nothing.
    QCloseEvent again;
    QApplication::sendEvent(&w, &again);
    EXPECT_TRUE(again.isAccepted());
    EXPECT_EQ(w.closings, 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(WorkingWindowBase, AWindowBusyWithARunStaysOpenUntilTheRunEnds)
{
    Plain w;
    w.show();
    w.busy = true;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.closings, 0);
    EXPECT_EQ(unlocks, 0);
    EXPECT_NE(w.database(), nullptr);

    w.busy = false;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.closings, 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(WorkingWindowBase, AWindowOpenedFromAnotherHandsBackInsteadOfUnlockingTheMenu)
{
    Plain w;
    int handedBack = 0;
    w.handBackTo([&handedBack] { ++handedBack; });
    w.show();
    g().pickerMode = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(g().pickerMode);
    EXPECT_EQ(w.database(), nullptr);
}

} // namespace
