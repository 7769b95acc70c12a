// The program's titled message: every box under the message title (the fixed 20-character
// text "M E L V O R K"), through the service a posting is handed or the program's own.
#include "core/state.h"
#include "core/titledmessage.h"

#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Fixture that sends boxes posted without a service of their own to msgs. SetUp sets the title
// before each test, and TearDown clears the shared state so that no title is carried into the next
// one.
class TitledMessage : public ::testing::Test
{
protected:
    ScriptedMessages msgs;
    // Declared after msgs, so it is destroyed first and never outlives the object it points to.
    MessageServiceGuard guard{&msgs};

    void SetUp() override { baslikyaz(); }
    void TearDown() override { g().reset(); }
};

TEST_F(TitledMessage, EveryBoxCarriesTheMessageTitleAndItsStyle)
{
    // One scripted answer for each of the five boxes below, in the order of the calls.
    msgs.answer({mbr::Ok, mbr::Cancel, mbr::Yes, mbr::No, mbr::Ok});
    EXPECT_EQ(say(QStringLiteral("bilgi")), mbr::Ok);
    EXPECT_EQ(say(QStringLiteral("seçim"), mb::OkCancel | mb::Critical), mbr::Cancel);
    EXPECT_TRUE(ask(QStringLiteral("soru")));
    EXPECT_FALSE(ask(QStringLiteral("ikinci soru"), mb::YesNo | mb::Critical | mb::DefaultButton2));
    refuse(QStringLiteral("ret"));

    // Styles are sums of flags: 17 is OkCancel 1 plus Critical 16, and 276 is YesNo 4 plus
    // Critical 16 plus DefaultButton2 256.
    const struct
    {
        const char *text;
        int style;
    } expected[] = {{"bilgi", 0}, {"seçim", 17}, {"soru", 4}, {"ikinci soru", 276}, {"ret", 16}};
    ASSERT_EQ(msgs.count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(msgs.boxes()[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(msgs.boxes()[i].style, expected[i].style);
        EXPECT_EQ(msgs.boxes()[i].title, g().messageTitle.value());
    }
}

TEST_F(TitledMessage, APostingsOwnServiceShowsItsBoxes)
{
    ScriptedMessages own;
    own.answer(mbr::Yes);
    EXPECT_TRUE(ask(own, QStringLiteral("devam?")));
    refuse(own, QStringLiteral("olmaz"));
    say(own, QStringLiteral("tamam"));
    // Zero here shows that no box fell back to the program's service.
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(own.count(), 3);
    EXPECT_EQ(own.boxes()[1].style, mb::OkOnly | mb::Critical);
    EXPECT_EQ(own.boxes()[2].title, g().messageTitle.value());
}

TEST_F(TitledMessage, BeforeTheTitleIsSetTheBoxesHaveAnEmptyTitle)
{
    g().reset();
    refuse(QStringLiteral("başlangıç"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().title.isEmpty());
}

} // namespace
