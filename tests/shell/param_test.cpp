// The program parameters window: the stored row, the box cycle, the save and its refusals,
// and the present password asked before the password switch changes.
#include "startfixture.h"

#include "shell/ana.h"
#include "shell/flow.h"
#include "shell/param.h"
#include "shell/password.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace melvork;

namespace {

const QString kWrongPassword = QStringLiteral("Ş i f r e n i z   H a t a l ı .");

class ParamTest : public melvork::test::StartFixture
{
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        makeParam(QStringLiteral("H"));
        paryolu();
        open();
    }

    void open()
    {
        showProgramParameters();
        w = openWindow<Param>();
        ASSERT_NE(w, nullptr);
    }

    QLineEdit *box(int i) const { return w->boxes()->edit(i); }

    // Replaces the text of a box as the user would.
    void retype(int i, const QString &text)
    {
        box(i)->setFocus();
        box(i)->selectAll();
        QTest::keyClick(box(i), Qt::Key_Delete);
        QTest::keyClicks(box(i), text);
    }

    void press(Qt::Key key, QWidget *in = nullptr)
    {
        QTest::keyClick(in ? in : w->focusWidget(), key);
        flushDeletes();
    }

    bool isOpen() const { return openWindow<Param>() != nullptr; }

    Param *w = nullptr;
};

} // namespace

TEST_F(ParamTest, ShowsTheFoldersAndTheStoredRowAndCyclesThroughAllFourBoxes)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Genel Parametreler"));
    EXPECT_EQ(box(0)->text(), programRoot() + u'/');
    EXPECT_EQ(box(1)->text(), imageFolder());
    EXPECT_EQ(box(2)->text(), paramFolder());
    EXPECT_EQ(box(3)->text(), QStringLiteral("H"));
    EXPECT_EQ(box(2)->maxLength(), 50);
    EXPECT_EQ(box(3)->maxLength(), 1);
    EXPECT_EQ(w->focusWidget(), box(0));
    // Tab goes from the first fixed box to the data path.
    EXPECT_EQ(box(0)->nextInFocusChain(), box(2));

    // The fixed boxes take the focus but no text.
    QTest::keyClicks(box(0), QStringLiteral("x"));
    EXPECT_EQ(box(0)->text(), programRoot() + u'/');

    press(Qt::Key_Up, box(0));
    EXPECT_EQ(w->focusWidget(), box(3));
    press(Qt::Key_Return, box(3));
    EXPECT_EQ(w->focusWidget(), box(0));
    press(Qt::Key_Down, box(0));
    EXPECT_EQ(w->focusWidget(), box(1));
    EXPECT_FALSE(w->passwordBox()->isVisibleTo(w));
}

TEST_F(ParamTest, SaveStoresTheTrimmedPathWithOrWithoutFinalSeparator)
{
    for (const QString &typed : {QStringLiteral("  /srv/veri  "), QStringLiteral("/srv/veri/")}) {
        SCOPED_TRACE(typed.toStdString());
        if (!isOpen())
            open();
        const QString dataRootBefore = g().dataRoot;
        retype(2, typed);
        press(Qt::Key_F3, box(2));
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(readParam()->yol, typed.trimmed());
        EXPECT_EQ(readParam()->sifrevar, QStringLiteral("H"));
        // Both forms name the same data root for the files inside it.
        EXPECT_EQ(joinPath(readParam()->yol, QStringLiteral("firma.db")),
                  QStringLiteral("/srv/veri/firma.db"));
        EXPECT_EQ(g().dataRoot, dataRootBefore); // takes effect at the next start
    }
}

TEST_F(ParamTest, RefusedSaveKeepsTheWindowAndTheEdits)
{
    const struct
    {
        const char *path;
        const char *sifrevar;
        const char *message;
        int focus;
    } cases[] = {
        {"   ", "H", "D a ta   P a t h   B o ş   G e ç i l e m e z.", 2},
        {"", "H", "D a ta   P a t h   B o ş   G e ç i l e m e z.", 2},
        {"/yeni/yol", " ", "Ş i f r e   K o n t r o l ü   B o ş   G e ç i l e m e z.", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        msgs.clear();
        retype(2, QString::fromUtf8(c.path));
        retype(3, QString::fromUtf8(c.sifrevar));
        press(Qt::Key_F3);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(msgs.last().style, 16);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(box(2)->text(), QString::fromUtf8(c.path));
        EXPECT_EQ(box(3)->text(), QString::fromUtf8(c.sifrevar));
        EXPECT_EQ(w->focusWidget(), box(c.focus));
        EXPECT_EQ(readParam()->yol, paramFolder());
        EXPECT_EQ(readParam()->sifrevar, QStringLiteral("H"));
    }
}

TEST_F(ParamTest, EscClosesWithoutWriting)
{
    retype(2, QStringLiteral("/baska"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(readParam()->yol, paramFolder());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ParamTest, SwitchingThePasswordCheckAsksForThePresentPassword)
{
    retype(2, QStringLiteral("/yeni"));
    retype(3, QStringLiteral("E"));
    press(Qt::Key_F3);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_TRUE(w->passwordBox()->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), w->passwordBox());
    EXPECT_EQ(w->passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(box(2)->isEnabled());

    // A wrong password writes nothing and may be retyped.
    QTest::keyClicks(w->passwordBox(), QStringLiteral("KZT"));
    press(Qt::Key_Return, w->passwordBox());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kWrongPassword);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(w->passwordBox()->text().isEmpty());
    EXPECT_EQ(readParam()->sifrevar, QStringLiteral("H"));

    // Esc there goes back to the boxes with the edits kept.
    press(Qt::Key_Escape, w->passwordBox());
    ASSERT_TRUE(isOpen());
    EXPECT_FALSE(w->passwordBox()->isVisibleTo(w));
    EXPECT_TRUE(box(2)->isEnabled());
    EXPECT_EQ(box(2)->text(), QStringLiteral("/yeni"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("E"));
    EXPECT_EQ(readParam()->sifrevar, QStringLiteral("H"));

    // The right one writes both boxes and closes.
    press(Qt::Key_F3);
    QTest::keyClicks(w->passwordBox(), QStringLiteral(" kzt"));
    press(Qt::Key_Return, w->passwordBox());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(readParam()->sifrevar, QStringLiteral("E"));
    EXPECT_EQ(readParam()->yol, QStringLiteral("/yeni"));
    EXPECT_FALSE(g().passwordRequired); // takes effect at the next start

    // "E" to "e" leaves the check on: no password asked; switching it off asks again.
    open();
    retype(3, QStringLiteral("e"));
    press(Qt::Key_F3);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(readParam()->sifrevar, QStringLiteral("e"));
    open();
    retype(3, QStringLiteral("H"));
    press(Qt::Key_F3);
    ASSERT_TRUE(isOpen());
    EXPECT_TRUE(w->passwordBox()->isVisibleTo(w));
}

// "Genel Parametreler" widened from about 460 to 583 pixels and moved every box when its
// password row appeared, and stayed wide after Esc: the window is laid out for the row from the
// start and keeps its size, and its boxes their places, when the row appears and goes.
TEST_F(ParamTest, TheWindowWidenedAndMovedEveryBoxWhenItsPasswordRowAppeared)
{
    const auto settle = [] {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    };
    settle();
    const QSize size = w->size();
    QList<QRect> places;
    for (int i = 0; i < 4; ++i)
        places << box(i)->geometry();
    const auto expectKept = [&](const char *when) {
        settle();
        EXPECT_EQ(w->size(), size) << when;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(box(i)->geometry(), places[i]) << when << ": box " << i;
    };

    retype(3, QStringLiteral("E"));
    press(Qt::Key_F3);
    ASSERT_TRUE(w->passwordBox()->isVisibleTo(w));
    expectKept("the password row shown");
    EXPECT_TRUE(w->rect().contains(w->passwordBox()->geometry())) << "the row shows whole";
    press(Qt::Key_Escape, w->passwordBox());
    ASSERT_FALSE(w->passwordBox()->isVisibleTo(w));
    expectKept("the password row gone again");
}

TEST_F(ParamTest, WithoutAParameterRowTheBoxesAreEmptyAndTheSaveIsRefused)
{
    closeAllWindows();
    QFile::remove(paramDbPath());
    open();
    EXPECT_TRUE(box(2)->text().isEmpty());
    EXPECT_TRUE(box(3)->text().isEmpty());
    retype(2, QStringLiteral("/veri"));
    retype(3, QStringLiteral("H"));
    press(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Genel Parametre Kaydı Bulunamadı."));
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(QFileInfo::exists(paramDbPath()));
}

TEST_F(ParamTest, BothSettingWindowsUnlockTheMenuInEveryWayOfClosing)
{
    closeAllWindows();
    showMainWindow();
    ASSERT_NE(Ana::instance(), nullptr);
    const struct
    {
        bool passwordWindow;
        int how; // 0 Esc, 1 close box, 2 F3 (parameters only)
    } cases[] = {{false, 0}, {false, 1}, {false, 2}, {true, 0}, {true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.passwordWindow * 10 + c.how);
        menukapat();
        ASSERT_TRUE(menuLocked());
        QWidget *win;
        if (c.passwordWindow) {
            showPasswordChange();
            win = openWindow<Password>();
        } else {
            showProgramParameters();
            win = openWindow<Param>();
        }
        ASSERT_NE(win, nullptr);
        QWidget *focus = win->focusWidget();
        if (c.how == 1)
            win->close();
        else
            QTest::keyClick(focus, c.how == 0 ? Qt::Key_Escape : Qt::Key_F3);
        flushDeletes();
        EXPECT_EQ(openWindow<Param>(), nullptr);
        EXPECT_EQ(openWindow<Password>(), nullptr);
        EXPECT_FALSE(menuLocked());
    }
}

// A program root deeper than the 50 characters the data path box takes from typing: the two
// fixed folders and the stored data path show whole, and a save writes the data path whole
// instead of the first 50 characters of it.
TEST_F(ParamTest, ALongProgramRootAndDataPathShowWholeAndAreSavedWhole)
{
    press(Qt::Key_Escape, box(0));
    ASSERT_FALSE(isOpen());
    const QString root = home.path() + QStringLiteral("/Muhasebe Programları ve Yedekleri/Şirket Defterleri/Melvork");
    ASSERT_TRUE(QDir().mkpath(root));
    qputenv("MELVORK_HOME", QFile::encodeName(root));
    paryolu();
    makeParam(QStringLiteral("H"));
    open();
    ASSERT_GT(paramFolder().size(), 50);
    EXPECT_EQ(box(0)->text(), programRoot() + u'/');
    EXPECT_EQ(box(1)->text(), imageFolder());
    EXPECT_EQ(box(2)->text(), paramFolder());
    EXPECT_EQ(typingLimit(box(2)), 50);
    press(Qt::Key_F3, box(2));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(readParam()->yol, paramFolder());
}
