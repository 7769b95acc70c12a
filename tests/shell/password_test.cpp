// The password change window: present password, new password twice, only a hash stored.
#include "startfixture.h"

#include "shell/flow.h"
#include "shell/password.h"
#include "ui/windows.h"

#include <QLineEdit>
#include <QTest>

using namespace melvork;

namespace {

// The tests compare these texts whole, so the blanks between the letters count as much as the
// letters.
const QString kWrong = QStringLiteral("Ş i f r e n i z   H a t a l ı .");
const QString kMismatch = QStringLiteral("Y e n i   Ş i f r e n i z i   H a t a l ı   G i r d i n i z .");
const QString kDone = QStringLiteral(
    "Ş i f r e   D e ğ i ş t i r m e   İ ş l e m i   B a ş a r ı   İ l e   T a m a m l a n d ı.");

// Each test starts with the window already open over a parameter row whose password is "kzt" and
// whose switch is "H".
class PasswordTest : public melvork::test::StartFixture
{
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        makeParam(QStringLiteral("H"), QStringLiteral("kzt"));
        paryolu();
        // Needs the row made above. Hashes are salted, so an equal string later proves that the
        // field was not rewritten, even with the same password.
        storedBefore = readParam()->sifre;
        open();
    }

    // Also called again by a test that closes the window first, since w must then point to the new
    // one.
    void open()
    {
        showPasswordChange();
        w = openWindow<Password>();
        ASSERT_NE(w, nullptr);
    }

    // Typing adds to what the box already holds. Pending deletions run before returning, so
    // isOpen() can be asked right after the Return that closes the window.
    void enter(QLineEdit *box, const QString &text)
    {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        flushDeletes();
    }

    // Which box asks: 1, 2 or 3 (the only enabled one).
    int asking() const
    {
        const bool e[] = {w->text1()->isEnabled(), w->text2()->isEnabled(), w->text3()->isEnabled()};
        // With no box or several enabled the answer is 0, which matches no expected step and fails
        // the test.
        if (int(e[0]) + int(e[1]) + int(e[2]) != 1)
            return 0;
        return e[0] ? 1 : e[1] ? 2 : 3;
    }

    bool isOpen() const { return openWindow<Password>() != nullptr; }

    // Set by open(). Once a window has closed, the tests ask isOpen() and leave this pointer
    // alone.
    Password *w = nullptr;
    QString storedBefore;
};

} // namespace

TEST_F(PasswordTest, ChangeStoresOnlyTheHashOfTheTrimmedNewPassword)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Şifre Değişikliği"));
    EXPECT_EQ(asking(), 1);
    EXPECT_EQ(w->focusWidget(), w->text1());
    for (QLineEdit *b : {w->text1(), w->text2(), w->text3()}) {
        EXPECT_EQ(b->echoMode(), QLineEdit::Password);
        EXPECT_EQ(b->maxLength(), 10);
        // Every typed character shows as "*", not as the style's bullet.
        b->setText(QStringLiteral("ab"));
        EXPECT_EQ(b->displayText(), QStringLiteral("**"));
        // Left in place, "ab" would stand before the password typed below.
        b->clear();
    }
    const QString loginBefore = g().loginPassword;

    enter(w->text1(), QStringLiteral(" kzt "));
    EXPECT_EQ(asking(), 2);
    EXPECT_EQ(w->focusWidget(), w->text2());
    // The blanks here and their absence in the repetition show that both entries are compared
    // trimmed: " yeni1 " equals "yeni1".
    enter(w->text2(), QStringLiteral(" yeni1 "));
    EXPECT_EQ(asking(), 3);
    EXPECT_EQ(w->focusWidget(), w->text3());
    enter(w->text3(), QStringLiteral("yeni1"));

    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kDone);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(isOpen());
    const ParamRecord r = *readParam();
    EXPECT_FALSE(r.sifre.contains(QStringLiteral("yeni1")));
    EXPECT_TRUE(checkPassword(QStringLiteral("yeni1"), r.sifre));
    EXPECT_FALSE(checkPassword(QStringLiteral("kzt"), r.sifre));
    EXPECT_EQ(r.sifrevar, QStringLiteral("H")); // the switch is left as it is
    EXPECT_EQ(g().loginPassword, loginBefore);  // the running login keeps its setting
}

TEST_F(PasswordTest, WrongPresentPasswordIsRefusedAsOftenAsTyped)
{
    // Wrong case, nothing at all, and one character too many. An empty present password gets the
    // message too, unlike an empty new one.
    for (const QString &typed : {QStringLiteral("KZT"), QStringLiteral(""), QStringLiteral("kzt1")}) {
        enter(w->text1(), typed);
        EXPECT_EQ(msgs.last().text, kWrong);
        EXPECT_EQ(msgs.last().style, 16);
        // The next round relies on the emptied box, as its text would otherwise be added to the
        // refused one.
        EXPECT_TRUE(w->text1()->text().isEmpty());
        EXPECT_EQ(asking(), 1);
        EXPECT_EQ(w->focusWidget(), w->text1());
    }
    // One message for each of the three tries; the loop itself looks only at the last.
    EXPECT_EQ(msgs.count(), 3);
    enter(w->text1(), QStringLiteral("kzt"));
    EXPECT_EQ(asking(), 2);
}

TEST_F(PasswordTest, EmptyNewPasswordAndDifferentRepetitionAreRefused)
{
    enter(w->text1(), QStringLiteral("kzt"));
    enter(w->text2(), QStringLiteral("   "));
    // A blank new password is turned down silently and the step stays at the second box.
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(asking(), 2);

    w->text2()->clear();
    enter(w->text2(), QStringLiteral("abc"));
    enter(w->text3(), QStringLiteral("abd"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kMismatch);
    EXPECT_EQ(msgs.last().style, 16);
    // A mismatch goes back to the first entry of the new password, not just to its repetition.
    EXPECT_EQ(asking(), 2);
    EXPECT_EQ(w->focusWidget(), w->text2());
    EXPECT_TRUE(w->text2()->text().isEmpty());
    EXPECT_TRUE(w->text3()->text().isEmpty());
    EXPECT_EQ(readParam()->sifre, storedBefore);

    // The present password is not asked again.
    enter(w->text2(), QStringLiteral("abc"));
    enter(w->text3(), QStringLiteral("abc "));
    EXPECT_EQ(msgs.last().text, kDone);
    EXPECT_TRUE(checkPassword(QStringLiteral("abc"), readParam()->sifre));
}

TEST_F(PasswordTest, EscWritesNothingFromAnyStep)
{
    enter(w->text1(), QStringLiteral("kzt"));
    enter(w->text2(), QStringLiteral("yeni"));
    // The repetition matches but is not confirmed with Return, so Esc meets a change that is one
    // key from being stored.
    QTest::keyClicks(w->text3(), QStringLiteral("yeni"));
    QTest::keyClick(w->text3(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(readParam()->sifre, storedBefore);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(PasswordTest, WithoutAParameterRowNothingIsCompared)
{
    closeAllWindows();
    // The window still opens without the file; the missing row is reported only when the present
    // password is entered.
    QFile::remove(paramDbPath());
    open();
    enter(w->text1(), QStringLiteral("kzt"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Genel Parametre Kaydı Bulunamadı."));
    EXPECT_EQ(asking(), 1);
    EXPECT_TRUE(isOpen());
    // The failed attempt must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(paramDbPath()));
}
