// Barcode labels: the settings file, the sheet's positions through the recorder, the barcode of
// a card, the confirmations and the failures of F5 in the stock list, and the settings window.
#include "common/pdftools.h"
#include "stock/stockfixture.h"

#include "core/genel.h"
#include "platform/printfonts.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"
#include "stock/barkod.h"
#include "stock/barkodbi.h"
#include "stock/labels.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>

namespace melvork::test {
namespace {

class Labels : public StockTest
{
protected:
    PrintRecorder recorder;

    void SetUp() override
    {
        StockTest::SetUp();
        installPrintSurface(&recorder);
    }
    void TearDown() override
    {
        installPrintSurface(nullptr);
        StockTest::TearDown();
    }
    void writeSettings(const QByteArray &text)
    {
        QFile f(labelSettingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QVector<PrintedItem> barcodes() const
    {
        QVector<PrintedItem> out;
        for (const PrintedDocument &d : recorder.documents())
            for (const auto &page : d.pages)
                for (const PrintedItem &i : page)
                    if (i.kind == PrintedItem::Kind::Barcode)
                        out.append(i);
        return out;
    }
};

TEST_F(Labels, ExampleSettingsPrintTwoRowsOfThree)
{
    writeSettings("2\n3\n1\n1\n3000\n1500\n24\n");
    addStock({QStringLiteral("S1"), {}, 0, 0, QStringLiteral("4711")});
    msgs.answer(mbr::Yes);
    LabelLayout kept;
    barkodbasim(*company.db, kept, QStringLiteral("S1 "));

    ASSERT_EQ(recorder.jobCount(), 1);
    const QVector<PrintedItem> labels = barcodes();
    ASSERT_EQ(labels.size(), 6);
    const double xs[] = {100, 3100, 6100};
    const double ys[] = {250, 1750};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(labels[i].x, xs[i % 3]) << i;
        EXPECT_DOUBLE_EQ(labels[i].y, ys[i / 3]) << i;
        EXPECT_EQ(labels[i].fontName, QStringLiteral("Code EAN13"));
        EXPECT_DOUBLE_EQ(labels[i].fontSize, 24);
        // A body shorter than 12 digits is filled up with "0" before its check digit.
        EXPECT_EQ(labels[i].symbol.digits, QStringLiteral("4711000000001"));
        EXPECT_EQ(labels[i].text, QStringLiteral("4HLBAKK*aaaaab+"));
    }
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].text, labelPrintQuestion());
    EXPECT_EQ(msgs.boxes()[0].style, 260);
    EXPECT_EQ(msgs.last().text, labelPrintDoneMessage());
    EXPECT_EQ(msgs.last().style, 0);
}

TEST_F(Labels, BarcodeOfTheCard)
{
    const struct
    {
        const char *stored;
        LabelBarcode::Outcome outcome;
        const char *printed;
    } cases[] = {
        {"4006381333931", LabelBarcode::Outcome::Ok, "4006381333931"}, // complete: printed as it is
        {"400638133393", LabelBarcode::Outcome::Ok, "4006381333931"},  // 12 digits get their check digit
        {"4006381333932", LabelBarcode::Outcome::Invalid, ""},         // a wrong check digit
        {"40063813339A", LabelBarcode::Outcome::Invalid, ""},
        {"12345678901234", LabelBarcode::Outcome::Invalid, ""},
        {"   ", LabelBarcode::Outcome::NoBarcode, ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString code = QStringLiteral("K%1").arg(++n);
        addStock({code, {}, 0, 0, QString::fromLatin1(c.stored)});
        const LabelBarcode b = labelBarcode(*company.db, code);
        EXPECT_EQ(b.outcome, c.outcome) << c.stored;
        EXPECT_EQ(ean13DigitsFromText(b.fontText), QString::fromLatin1(c.printed)) << c.stored;
    }
    addStock({QStringLiteral("NULL")});
    EXPECT_EQ(labelBarcode(*company.db, QStringLiteral("NULL")).outcome, LabelBarcode::Outcome::NoBarcode);
    EXPECT_EQ(labelBarcode(*company.db, QStringLiteral("YOK")).outcome, LabelBarcode::Outcome::NoCard);
}

TEST_F(Labels, SettingsItemsConvertOrKeepTheirValues)
{
    LabelLayout l;
    // Nothing read yet: every value is 0.
    applyLabelItems(l, readLabelItems(labelSettingsPath()));
    EXPECT_FALSE(labelLayoutUsable(l));

    writeSettings("2.6\r\n2.5\r\n1\r\n1\r\n3000\r\n1500\r\n24.5\r\n");
    applyLabelItems(l, readLabelItems(labelSettingsPath()));
    EXPECT_EQ(l.rows, 3);   // rounded
    EXPECT_EQ(l.perRow, 2); // a half to the even number
    EXPECT_DOUBLE_EQ(l.fontSize, 24.5);
    EXPECT_TRUE(labelLayoutUsable(l));

    // A comma ends an item: the lines after it shift, and the last one falls off.
    writeSettings("2\n3\n1,5\n1\n3000\n1500\n24\n");
    EXPECT_EQ(readLabelItems(labelSettingsPath()),
              (QStringList{"2", "3", "1", "5", "1", "3000", "1500"}));

    // Items that are not numbers, or missing, leave the values read before.
    writeSettings("x\n\n7\n");
    applyLabelItems(l, readLabelItems(labelSettingsPath()));
    EXPECT_EQ(l.rows, 3);
    EXPECT_EQ(l.perRow, 2);
    EXPECT_DOUBLE_EQ(l.startRow, 7);
    EXPECT_DOUBLE_EQ(l.across, 3000);
    EXPECT_DOUBLE_EQ(l.fontSize, 24.5);

    // Settings that would print an empty sheet are refused like a 0.
    for (auto broken : {&LabelLayout::rows, &LabelLayout::perRow}) {
        LabelLayout b = l;
        b.*broken = -1;
        EXPECT_FALSE(labelLayoutUsable(b));
    }
    LabelLayout negativeFont = l;
    negativeFont.fontSize = -2;
    EXPECT_FALSE(labelLayoutUsable(negativeFont));
    LabelLayout negativeStart = l;
    negativeStart.startRow = -1; // negative positions are the user's choice
    EXPECT_TRUE(labelLayoutUsable(negativeStart));
}

TEST_F(Labels, RefusalsAndFailuresAreReportedNotPrinted)
{
    addStocks({
        {QStringLiteral("GOOD"), {}, 0, 0, QStringLiteral("4006381333931")},
        {QStringLiteral("BAD"), {}, 0, 0, QStringLiteral("40063813339A")},
        {QStringLiteral("NONE"), {}, 0, 0, QString()},
    });
    LabelLayout kept;

    // No settings: the settings message, no question.
    barkodbasim(*company.db, kept, QStringLiteral("GOOD"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, labelSettingsWrongMessage());

    // A zero, and a negative count.
    for (const QByteArray &text : {QByteArray("2\n3\n0\n1\n3000\n1500\n24\n"), QByteArray("-2\n3\n1\n1\n3000\n1500\n24\n")}) {
        msgs = ScriptedMessages();
        kept = LabelLayout();
        writeSettings(text);
        barkodbasim(*company.db, kept, QStringLiteral("GOOD"));
        ASSERT_EQ(msgs.count(), 1) << text.constData();
        EXPECT_EQ(msgs.last().text, labelSettingsWrongMessage());
    }
    writeSettings("1\n2\n1\n1\n3000\n1500\n24\n");

    // No: nothing printed, nothing more said.
    msgs = ScriptedMessages();
    msgs.answer(mbr::No);
    barkodbasim(*company.db, kept, QStringLiteral("GOOD"));
    EXPECT_EQ(msgs.count(), 1);

    // A card without a barcode, or no card: nothing printed, nothing said.
    for (const char *code : {"NONE", "YOK"}) {
        msgs = ScriptedMessages();
        msgs.answer(mbr::Yes);
        barkodbasim(*company.db, kept, QString::fromLatin1(code));
        EXPECT_EQ(msgs.count(), 1) << code;
    }

    // An invalid barcode: said, not printed.
    msgs = ScriptedMessages();
    msgs.answer(mbr::Yes);
    barkodbasim(*company.db, kept, QStringLiteral("BAD"));
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, labelInvalidBarcodeMessage(QStringLiteral("BAD"), QStringLiteral("40063813339A")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(recorder.documents().size(), 0);

    // The printer fails at the start, then at the end: the failure, not the completion.
    for (bool atEnd : {false, true}) {
        msgs = ScriptedMessages();
        msgs.answer(mbr::Yes);
        if (atEnd)
            recorder.failNextEnd(QStringLiteral("Yazıcıya ulaşılamadı."));
        else
            recorder.failNextBegin(QStringLiteral("Yazıcı hazır değil."));
        barkodbasim(*company.db, kept, QStringLiteral("GOOD"));
        ASSERT_EQ(msgs.count(), 2);
        EXPECT_EQ(msgs.last().text, labelPrinterFailedMessage(atEnd ? QStringLiteral("Yazıcıya ulaşılamadı.")
                                                                    : QStringLiteral("Yazıcı hazır değil.")));
        EXPECT_EQ(msgs.last().style, 16);
    }
    EXPECT_EQ(recorder.jobCount(), 0);

    // The values of the last F5 stay when the file goes.
    recorder.clear();
    QFile::remove(labelSettingsPath());
    msgs = ScriptedMessages();
    msgs.answer(mbr::Yes);
    barkodbasim(*company.db, kept, QStringLiteral("GOOD"));
    EXPECT_EQ(msgs.last().text, labelPrintDoneMessage());
    EXPECT_EQ(barcodes().size(), 2);
    EXPECT_EQ(recorder.jobCount(), 1);
}

// Four labels 2,900 twips apart reach past the A4 paper's printable width: the sheet is declined
// before the question, naming the settings, and nothing is printed or said to be done.
TEST_F(Labels, ALabelRowWiderThanThePaperIsDeclinedBeforePrinting)
{
    writeSettings("8\n4\n1\n1\n2900\n1900\n24\n");
    addStock({QStringLiteral("S1"), {}, 0, 0, QStringLiteral("4006381333931")});
    LabelLayout kept;
    barkodbasim(*company.db, kept, QStringLiteral("S1"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(msgs.last().text.startsWith(labelPrinterFailedMessage(QString()))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("\"Sütundaki Etiket Sayısı\"")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("\"Etiket Uzunluğu\"")));
    EXPECT_TRUE(recorder.documents().isEmpty());
    // Printed directly, the same refusal and no document.
    const PrintResult r = printLabelSheet(recorder, kept, QStringLiteral("4006381333931"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(recorder.documents().isEmpty());

    // A first row that does not fit below the top names its own settings.
    LabelLayout low = kept;
    low.perRow = 3;
    low.startRow = 70;
    const LabelSheets plan = labelSheets(low, commonPrintableSize(PageSetup()), labelSize(low.fontSize));
    EXPECT_TRUE(plan.sheets.isEmpty());
    EXPECT_TRUE(plan.refusal.contains(QStringLiteral("\"Etiket Başlangıç Satırı\""))) << plan.refusal.toStdString();
}

// Fourteen rows 1,300 twips apart: the 13th and 14th rows no longer fit whole on A4 and continue
// whole on a second sheet from the first row's place; "done" after every label printed.
TEST_F(Labels, LabelRowsBelowThePaperContinueWholeOnANextSheet)
{
    writeSettings("14\n3\n1\n1\n3000\n1300\n24\n");
    addStock({QStringLiteral("S1"), {}, 0, 0, QStringLiteral("4006381333931")});
    msgs.answer(mbr::Yes);
    LabelLayout kept;
    barkodbasim(*company.db, kept, QStringLiteral("S1"));
    ASSERT_EQ(recorder.jobCount(), 1);
    const PrintedDocument &d = recorder.documents().first();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(d.pages[0].size(), 12 * 3);
    ASSERT_EQ(d.pages[1].size(), 2 * 3);
    EXPECT_DOUBLE_EQ(d.pages[1][0].y, 250);
    EXPECT_DOUBLE_EQ(d.pages[1][3].y, 1550);
    const QSizeF paper = commonPrintableSize(d.setup);
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page) {
            EXPECT_LE(i.symbol.bounds.bottom(), paper.height());
            EXPECT_LE(i.symbol.bounds.right(), paper.width());
        }
    EXPECT_EQ(msgs.last().text, labelPrintDoneMessage());
}

TEST_F(Labels, SettingsWindowShowsAndSavesTheSevenLines)
{
    writeSettings("2\n3\n1\n1\n3000\n1500\n24\n");
    auto *w = new Barkodbi;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> window = w;
    activate(w);
    EXPECT_EQ(w->text1(4)->text(), QStringLiteral("3000"));
    EXPECT_EQ(w->text1(6)->text(), QStringLiteral("24"));

    w->text1(0)->setText(QStringLiteral("  4 "));
    w->text1(6)->clear();
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QFile f(labelSettingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("4\n3\n1\n1\n3000\n1500\n\n"));
    f.close();
    EXPECT_TRUE(w->isVisible()); // "Kaydet" does not close it
    EXPECT_EQ(msgs.count(), 0);

    // A count of labels with a fraction is refused, never written to be read as another count.
    w->text1(1)->setText(QStringLiteral("2.5"));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, wholeNumberMessage(QStringLiteral("E t i k e t   S a y ı s ı")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(QApplication::focusWidget(), w->text1(1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("4\n3\n1\n1\n3000\n1500\n\n")) << "the file as it was";
    f.close();
    w->text1(1)->setText(QStringLiteral("3"));
    msgs.clear();

    // A file that cannot be written is reported.
    QFile::remove(labelSettingsPath());
    ASSERT_TRUE(QDir().mkdir(labelSettingsPath()));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 16);

    EXPECT_EQ(unlocks, 0);
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(Labels, SettingsWindowWithoutFileOpensEmpty)
{
    Barkodbi w;
    for (int i = 0; i < kLabelSettingLines; ++i)
        EXPECT_TRUE(w.text1(i)->text().isEmpty());
}

// Smoke test through a real PDF: the bars of a label land where the recorder says.
TEST(LabelsPdf, SheetDrawsBarsAtTheLabelPositions)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftoppm");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiket.pdf"));
    QtPrintSurface surface(PrintTarget::pdfFile(pdf));
    LabelLayout layout;
    layout.rows = 2;
    layout.perRow = 3;
    layout.startRow = 1;
    layout.startColumn = 1;
    layout.across = 3000;
    layout.down = 1500;
    layout.fontSize = 24;
    ASSERT_TRUE(printLabelSheet(surface, layout, QStringLiteral("4HLBAKK*aaaaab+")));

    QProcess p;
    const QString base = dir.filePath(QStringLiteral("sayfa"));
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    QImage img(base + QStringLiteral(".pgm"));
    ASSERT_FALSE(img.isNull());
    // Dark runs along a pixel row 10 points into the bars of the second row, over its three
    // labels: 30 bars each.
    const double px = 300.0 / 72.0;
    const double margin = QtPrintSurface::kPdfMarginInches * 72.0;
    const int y = int((margin + (250 + 1500) / kTwipsPerPoint + 10) * px);
    for (int c = 0; c < 3; ++c) {
        const double left = margin + (100 + c * 3000) / kTwipsPerPoint;
        int runs = 0;
        bool dark = false;
        for (int x = int(left * px); x < int((left + 113 * 1.2) * px) && x < img.width(); ++x) {
            const bool d = qGray(img.pixel(x, y)) < 128;
            runs += d && !dark;
            dark = d;
        }
        EXPECT_EQ(runs, 30) << "label " << c;
    }
}

} // namespace
} // namespace melvork::test
