/*
 * Checks the printer alignment template, a grid of 75 rows of 110 digits, as recorded print items,
 * as text read back from a PDF, and through the Devir window opened with 3. The first tests hand a
 * surface straight to printAlignmentTemplate. The window tests install a recorder as the print
 * surface and script the answer to the confirmation, which decides whether a document is printed.
 */
#include "common/mainwindowstandin.h"
#include "common/pdftools.h"
#include "core/state.h"
#include "maintenance/devir.h"
#include "maintenance/template.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QPointer>
#include <QTemporaryDir>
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
    // The recorder's A4 sheet less its quarter-inch margins holds the lines of rows 1 to 72
    // (row 72's line ends at 15840 + 204 of 16118 twips); rows 73 to 75 go on to page 2,
    // from the first row's place.
    const PrintedDocument &d = rec.documents().at(0);
    ASSERT_EQ(d.pages.size(), 2);
    ASSERT_EQ(d.pages[0].size(), 72 * 110);
    ASSERT_EQ(d.pages[1].size(), 3 * 110);
    for (int r = 1; r <= 75; ++r) {
        const bool first = r <= 72;
        const QVector<PrintedItem> &page = d.pages[first ? 0 : 1];
        // Rows count from 1 again on page 2: row 73 becomes 1 and is expected at y 220, row 75
        // becomes 3 and is expected at 660.
        const int row = first ? r : r - 72;
        QString digits;
        for (int c = 1; c <= 110; ++c) {
            // Items lie row by row in printing order, so column 1 of row 2 is item 110 and the
            // last digit of row 72 is item 7919.
            const PrintedItem &it = page[(row - 1) * 110 + (c - 1)];
            ASSERT_EQ(it.x, c * 100.0);
            ASSERT_EQ(it.y, row * 220.0);
            ASSERT_EQ(it.fontName, QStringLiteral("Courier New Tur"));
            ASSERT_EQ(it.fontSize, 9.0);
            digits += it.text;
        }
        ASSERT_EQ(digits, QStringLiteral("1234567890").repeated(11));
    }
}

// A sheet tall enough for the whole grid (Legal) holds every row on one page, each at r × 220.
TEST(AlignmentTemplate, ATallSheetHoldsEveryRowOnOnePage)
{
    struct LegalRecorder : PrintRecorder
    {
        // Legal is 14 inches tall; less half an inch that leaves 13.5 × 1440 = 19440 twips, enough
        // for row 75, which starts at 16500.
        QSizeF printableSize() const override { return (sheetInches({PaperSize::Legal}) - QSizeF(0.5, 0.5)) * 1440; }
    } rec;
    ASSERT_TRUE(printAlignmentTemplate(rec).ok);
    const PrintedDocument &d = rec.documents().at(0);
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(d.pages[0].last().y, 75 * 220.0);
}

// The reported fault: the template printed 74 of its 75 rows, the last ones below the paper.
// Read back from the PDF: 75 lines of the digits 1 to 9 and 0 eleven times, every one of them
// inside its page.
TEST(AlignmentTemplate, AllSeventyFiveRowsReachThePaper)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sablon.pdf"));
    QtPrintSurface pdf(PrintTarget::pdfFile(path));
    ASSERT_TRUE(printAlignmentTemplate(pdf).ok);

    int rows = 0;
    for (const QString &line : test::pdfLayoutText(path).split(u'\n')) {
        // The layout text may space the digits apart, and pdftotext puts a form feed between
        // pages; both go, so that a line holds digits alone and blank lines are not counted as
        // rows.
        const QString digits = QString(line).remove(u' ').remove(u'\f');
        if (!digits.isEmpty()) {
            EXPECT_EQ(digits, QStringLiteral("1234567890").repeated(11)) << rows;
            ++rows;
        }
    }
    EXPECT_EQ(rows, 75);
    const test::PdfText text = test::readPdf(path);
    ASSERT_EQ(text.pages.size(), 2);
    // Page numbers start at 1 and the vector at 0, hence the minus one; yMax is the lower edge of
    // a word, measured from the top of its page.
    for (const test::PdfWord &w : text.words)
        EXPECT_LE(w.yMax, text.pages[w.page - 1].height()) << w.text.toStdString();
}

struct TemplateWindowFixture : ::testing::Test
{
    ScriptedMessages msgs;
    // Declared after msgs, so it is destroyed first and does not outlive the service it points to.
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
        // The unlock callback captures this fixture and the installed surface is its member, so
        // both are taken out before the fixture is destroyed.
        setMenuUnlock({});
        installPrintSurface(nullptr);
    }

    // The answer must be scripted before this call, since the question is asked and answered
    // within it.
    void runTemplateWindow()
    {
        QPointer<Devir> w = showWindow<Devir>(quint8(3));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Yazıcı Şablon Basımı"));
        EXPECT_TRUE(w->text1()->isHidden() && w->heading()->isHidden());
        // The QPointer turns null when the window is deleted. QTRY_VERIFY keeps the event loop
        // running meanwhile, so the counts below are read after the window has finished.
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
    // The failure is set for the end of the job: no job is counted, and the error text follows the
    // question as a second message. The window must still close and unlock the menu once, which
    // runTemplateWindow checks.
    rec.failNextEnd(QStringLiteral("Belge yazıcıya gönderilemedi."));
    msgs.answer(mbr::Yes);
    runTemplateWindow();
    EXPECT_EQ(rec.jobCount(), 0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Belge yazıcıya gönderilemedi."));
    EXPECT_EQ(msgs.last().style, 16);
}
