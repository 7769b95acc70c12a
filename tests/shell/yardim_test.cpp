// The key-help window: opened by F1 from a window, one instance, closed by Esc.
#include "startfixture.h"

#include "shell/basla.h"
#include "shell/flow.h"
#include "shell/yardim.h"
#include "ui/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace melvork;

namespace {

// Tests the key-help window through real key events sent to an ordinary window with a line edit.
// SetUp runs the program start once, because that installs the help opener, and deletes the
// start-up window before its timer can hand over to the main window. It then builds the opener,
// attaches the help key and waits until the window is active. The opener has no parent; the
// fixture deletes it with the other top-level windows.
class YardimTest : public melvork::test::StartFixture
{
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        // The start installs the help opener.
        ASSERT_TRUE(QDir().mkpath(paramFolder()));
        showStartup();
        delete openWindow<Basla>();

        opener = new QWidget;
        auto *box = new QLineEdit(opener);
        installHelpKey(opener);
        opener->show();
        opener->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opener));
        box->setFocus();
        focusBox = box;
    }

    // Counts the visible help windows among all top-level ones, since openWindow() returns a
    // single window and would not reveal a second; each match adds 1.
    int helpWindows() const
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<Yardim *>(w) && w->isVisible();
        return n;
    }

    QWidget *opener = nullptr;
    QLineEdit *focusBox = nullptr;
};

} // namespace

TEST_F(YardimTest, F1OpensOneHelpWindowAndEscClosesIt)
{
    QTest::keyClick(focusBox, Qt::Key_F1);
    Yardim *y = openWindow<Yardim>();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->windowTitle(), QStringLiteral("Program Yardım Tuşları"));
    EXPECT_TRUE(opener->isEnabled()); // the opener is left as it is

    QStringList texts;
    for (QLabel *l : y->findChildren<QLabel *>())
        texts << l->text();
    for (const char *t : {"PROGRAMDA KULLANILAN TUŞLAR", "MENÜ HIZLI KULLANIM TUŞLARI", "ANA MENÜDE İKEN",
                          " Pogram Sonu", "Mouse Sağ Tuş", "Aş.Ok", " Aşağı, Arama  Değiştiricisi"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;

    // F1 again shows the same window.
    opener->activateWindow();
    // The help window took the activation, so the opener must have it back before F1 is sent
    // again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(opener));
    QTest::keyClick(focusBox, Qt::Key_F1);
    EXPECT_EQ(openWindow<Yardim>(), y);
    EXPECT_EQ(helpWindows(), 1);

    QTest::keyClick(y, Qt::Key_Escape);
    flushDeletes();
    EXPECT_EQ(openWindow<Yardim>(), nullptr);
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(YardimTest, OtherKeysOnlyBringThePictureWhenThereIsOne)
{
    showHelp(opener);
    Yardim *y = openWindow<Yardim>();
    ASSERT_NE(y, nullptr);
    // Searches again at each call, because the label does not exist until a key brings the
    // picture.
    auto picture = [y] { return y->findChild<QLabel *>(QStringLiteral("backgroundPicture")); };
    QTest::keyClick(y, Qt::Key_A);
    EXPECT_EQ(picture(), nullptr); // no picture installed: ignored
    makePicture(QStringLiteral("yardim"));
    EXPECT_EQ(picture(), nullptr); // not before a key
    QTest::keyClick(y, Qt::Key_Space);
    ASSERT_NE(picture(), nullptr);
    EXPECT_FALSE(picture()->pixmap().isNull());
    EXPECT_EQ(openWindow<Yardim>(), y);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(YardimTest, KeyHelpSaysF6AlsoOpensALockDate)
{
    showHelp(opener);
    Yardim *y = openWindow<Yardim>();
    ASSERT_NE(y, nullptr);
    // The row of F6 in the left column: its key label, then its description.
    const QList<QLabel *> labels = y->findChildren<QLabel *>();
    int f6 = -1;
    // Stops at the first " F6", the one in the left column, as its condition requires f6 to be
    // still negative.
    for (int i = 0; i < labels.size() && f6 < 0; ++i)
        if (labels[i]->text() == QStringLiteral(" F6"))
            f6 = i;
    ASSERT_GE(f6, 0);
    // Guards the f6 + 1 access below; the description is the label that follows its key.
    ASSERT_LT(f6 + 1, labels.size());
    EXPECT_EQ(labels[f6 + 1]->text(), QStringLiteral(" Toplu İptal, Kilit Tarihi Açma (3 Kez)"));
}
