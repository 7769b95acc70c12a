// The login window: the typed password against the stored hash, the three tries, Esc.
#include "startfixture.h"

#include "shell/ana.h"
#include "shell/bitir.h"
#include "shell/flow.h"
#include "shell/sifre.h"
#include "ui/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace melvork;

namespace {

// Drives the login window with simulated keystrokes and judges each outcome by which window is
// open afterwards: the login, the main window or the exit window. SetUp stores "kzt" in param.db,
// copies the stored hash into the global state and opens the login. type() submits a text and
// flushes pending deletions, so a test can look for windows directly after it. Once a login is
// accepted, abandoned or refused for the third time, w points to a deleted window.
const QString kWrongPasswordTwoLines = QStringLiteral(
    "Ş i f r e n i z   H a t a l ı .\n\n"
    "L ü t f e n    Ş i f r e n i z i    K o n t r o l    E d i n i z .");

class SifreTest : public melvork::test::StartFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it points MELVORK_HOME at the temporary folder that makeParam then
        // writes to.
        StartFixture::SetUp();
        makeParam(QStringLiteral("E"), QStringLiteral("kzt"));
        paryolu();
        g().passwordRequired = true;
        g().loginPassword = readParam()->sifre;
        // The main window's picture is there, but ImageFolder is not set yet at the login.
        makePicture(QStringLiteral("ana1"));
        showLogin();
        w = openWindow<Sifre>();
        ASSERT_NE(w, nullptr);
    }

    void type(const QString &text)
    {
        QTest::keyClicks(w->text1(), text);
        QTest::keyClick(w->text1(), Qt::Key_Return);
        flushDeletes();
    }

    Sifre *w = nullptr;
};

} // namespace

TEST_F(SifreTest, RightPasswordWithBlanksAroundOpensTheMainWindow)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Lütfen Şifrenizi Giriniz."));
    EXPECT_EQ(w->focusWidget(), w->text1());
    EXPECT_EQ(w->text1()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->text1()->maxLength(), 10);
    QTest::keyClicks(w->text1(), QStringLiteral("ab"));
    EXPECT_EQ(w->text1()->displayText(), QStringLiteral("**"));
    // Without this the trial "ab" would stay in front of the password typed next.
    w->text1()->clear();
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("backgroundPicture")), nullptr);

    type(QStringLiteral("  kzt "));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(openWindow<Sifre>(), nullptr);
    EXPECT_NE(Ana::instance(), nullptr);
    EXPECT_EQ(openWindow<Bitir>(), nullptr);
}

TEST_F(SifreTest, WrongPasswordsAreRefusedAndTheThirdEndsTheProgram)
{
    // Letter case counts; the user-code box is not read.
    QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("kzt"));
    // A wrong case and an empty box each count as a miss, so missCount() is 2 after the loop.
    for (const QString &typed : {QStringLiteral("KZT"), QStringLiteral("")}) {
        type(typed);
        ASSERT_NE(openWindow<Sifre>(), nullptr);
        EXPECT_EQ(msgs.last().text, kWrongPasswordTwoLines);
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_EQ(msgs.last().title, QString());
        EXPECT_TRUE(w->text1()->text().isEmpty());
        EXPECT_EQ(w->focusWidget(), w->text1());
        EXPECT_EQ(openWindow<Bitir>(), nullptr);
    }
    EXPECT_EQ(w->missCount(), 2);

    // The third miss still shows the message, then closes the login; w must not be used from here
    // on.
    type(QStringLiteral("kz"));
    EXPECT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, kWrongPasswordTwoLines);
    EXPECT_EQ(openWindow<Sifre>(), nullptr);
    EXPECT_EQ(Ana::instance(), nullptr);
    Bitir *bitir = openWindow<Bitir>();
    ASSERT_NE(bitir, nullptr);
    EXPECT_EQ(ends, 0);
    // The program end waits for the exit window's timer; the handler is called directly to avoid
    // the wait.
    bitir->timer1Fired();
    EXPECT_EQ(ends, 1);
}

TEST_F(SifreTest, EscLeavesAtOnceWithoutMessage)
{
    QTest::keyClick(w->text1(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(openWindow<Sifre>(), nullptr);
    EXPECT_EQ(Ana::instance(), nullptr);
    EXPECT_NE(openWindow<Bitir>(), nullptr);
}

TEST_F(SifreTest, StoredValueThatIsNoHashLetsNobodyIn)
{
    // An empty or damaged stored password never opens the program, not even with an empty box.
    g().loginPassword = QString();
    type(QString());
    EXPECT_EQ(msgs.count(), 1);
    // The stored value now equals the typed text, so a plain comparison would let it in. The
    // window was already open when the value changed.
    g().loginPassword = QStringLiteral("kzt");
    type(QStringLiteral("kzt"));
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(Ana::instance(), nullptr);
}
