#include "common/mainwindowstandin.h"
#include "core/state.h"
#include "maintenance/devir.h"
#include "maintenance/template.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QPointer>
#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::maintenance;

TEST(AlignmentTemplate, SeventyFiveRowsOfDigitsOnTheDocumentGrid)
{
    PrintRecorder rec;
    ASSERT_TRUE(printAlignmentTemplate(rec).ok);
    ASSERT_EQ(rec.jobCount(), 1);
    const QVector<PrintedItem> items = rec.textItems();
    ASSERT_EQ(items.size(), 8250);
    for (int r = 1; r <= 75; ++r) {
        QString row;
        for (int c = 1; c <= 110; ++c) {
            const PrintedItem &it = items[(r - 1) * 110 + (c - 1)];
            ASSERT_EQ(it.x, c * 100.0);
            ASSERT_EQ(it.y, r * 220.0);
            ASSERT_EQ(it.fontName, QStringLiteral("Courier New Tur"));
            ASSERT_EQ(it.fontSize, 9.0);
            row += it.text;
        }
        ASSERT_EQ(row, QStringLiteral("1234567890").repeated(11));
    }
}

struct TemplateWindowFixture : ::testing::Test
{
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    PrintRecorder rec;
    test::MainWindowStandIn main;
    int unlocks = 0;

    void SetUp() override
    {
        g().messageTitle = QStringLiteral("M E L V O R K");
        installPrintSurface(&rec);
        setMenuUnlock([this] { ++unlocks; });
    }
    void TearDown() override
    {
        setMenuUnlock({});
        installPrintSurface(nullptr);
    }

    void runTemplateWindow()
    {
        QPointer<Devir> w = showWindow<Devir>(quint8(3));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Yazıcı Şablon Basımı"));
        EXPECT_TRUE(w->text1()->isHidden() && w->heading()->isHidden());
        QTRY_VERIFY(w.isNull());
        EXPECT_EQ(unlocks, 1);
        ASSERT_GE(msgs.count(), 1);
        EXPECT_EQ(msgs.boxes()[0].style, 260);
        EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Y a z ı c ı   Ş a b l o n   B a s ı m ı   Y a p ı l a c a k.\n"
                                                       "O n a y l ı y o r   m u s u n u z?\n\nYazıcınızı Açınız."));
    }
};

TEST_F(TemplateWindowFixture, YesPrintsOneDocument)
{
    msgs.answer(mbr::Yes);
    runTemplateWindow();
    EXPECT_EQ(rec.jobCount(), 1);
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(TemplateWindowFixture, NoPrintsNothing)
{
    msgs.answer(mbr::No);
    runTemplateWindow();
    EXPECT_TRUE(rec.documents().isEmpty());
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(TemplateWindowFixture, PrinterFailureIsReported)
{
    rec.failNextEnd(QStringLiteral("Belge yazıcıya gönderilemedi."));
    msgs.answer(mbr::Yes);
    runTemplateWindow();
    EXPECT_EQ(rec.jobCount(), 0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Belge yazıcıya gönderilemedi."));
    EXPECT_EQ(msgs.last().style, 16);
}
