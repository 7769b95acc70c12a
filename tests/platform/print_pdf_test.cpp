// The Qt print surface through a real PDF: the text stands where it was asked (read back with
// pdftotext -bbox), Turkish letters survive, and an EAN-13 symbol is drawn as bars.
#include "common/pdftools.h"
#include "platform/ean13.h"
#include "platform/printfonts.h"
#include "platform/printsystem.h"
#include "platform/qtprinter.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvork;
using melvork::test::PdfText;
using melvork::test::PdfWord;
using melvork::test::readPdf;

namespace {

// A tenth of a point is two twips, so a position off by more than that fails.
constexpr double kTolerance = 0.1; // points
// The surface counts its twips from inside the margin, while the PDF is read back from the paper's
// corner. Expected positions therefore add this margin to the converted twips.
constexpr double kMargin = QtPrintSurface::kPdfMarginInches * 72.0;

// There are 20 twips to a point, so X 1000 becomes 50 points.
double pt(double twips)
{
    return twips / kTwipsPerPoint;
}

// Dark runs along one pixel row of page 1 of a PDF rendered at 300 dpi, between two x in points.
int darkRuns(const QString &pdf, double yPoints, double x0Points, double x1Points)
{
    // Returns -1 when the page cannot be rendered or loaded, which can never match an expected
    // count of bars.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                         QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), pdf, base});
    // A tool that fails to start, or is still running after a minute, also ends up here.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    // With -gray and -singlefile the tool writes exactly base plus .pgm, with no page number in
    // the name.
    QImage img(base + QStringLiteral(".pgm"));
    if (img.isNull())
        return -1;
    // At 300 dpi a point is about 4.17 pixels, so a 1.2 point barcode module is 5 pixels wide,
    // enough to keep neighbouring bars apart.
    const double px = 300.0 / 72.0;
    const int y = int(yPoints * px);
    int runs = 0;
    bool dark = false;
    for (int x = int(x0Points * px); x < int(x1Points * px) && x < img.width(); ++x) {
        const bool d = qGray(img.pixel(x, y)) < 128;
        // A run is counted where light turns dark, so a bar several pixels wide counts once.
        if (d && !dark)
            ++runs;
        dark = d;
    }
    return runs;
}

class PdfPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MELVORK_REQUIRE_PDF_TOOLS("pdftotext", "pdftoppm");
        ASSERT_TRUE(dir.isValid());
    }
    // Each test gets its own fixture object and so an empty folder, which matters where the
    // surface numbers its file names.
    QTemporaryDir dir;
};

} // namespace

TEST_F(PdfPrint, TextBarcodeAndRulesLandWhereAsked)
{
    const QString path = dir.filePath(QStringLiteral("fatura.pdf"));
    QtPrintSurface surface(PrintTarget::pdfFile(path));
    ASSERT_TRUE(surface.beginDocument());
    surface.setFont(QStringLiteral("Courier New Tur"), 9);
    surface.printAt(1000, 1540, QStringLiteral("Şipariş Veren Müşteri: İĞÜÖÇ ığüşöç"));
    const QString amount = QStringLiteral("1,736.00");
    // Measured while the 9 point font is still set: 8 characters of about 5.4 points make 864
    // twips, so the amount starts near 5136.
    const double amountX = 6000 - surface.textWidth(amount);
    surface.printAt(amountX, 4400, amount);
    surface.setFontSize(14);
    surface.printAt(300, 250, QStringLiteral("RAPOR"));
    surface.line(300, 5000, 9000, 5000);
    surface.setFont(QStringLiteral("Code EAN13"), 24);
    surface.printAt(1000, 6000, QStringLiteral("1CDOFQR*ijabci+"));
    // The file is read back only after this call, once the document is closed.
    ASSERT_TRUE(surface.endDocument());
    EXPECT_EQ(surface.lastOutputPath(), path);

    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_NEAR(pdf.pages[0].width(), 595.28, 0.5); // A4 portrait
    EXPECT_NEAR(pdf.pages[0].height(), 841.89, 0.5);

    // Each word's box begins at X and its top is Y, the top of the text line.
    const char *words[] = {"Şipariş", "Veren", "Müşteri:", "İĞÜÖÇ", "ığüşöç"};
    // The fixed pitch is 1229/2048 of the font size, about 5.4 points here.
    const double mono9 = 9 * 1229.0 / 2048.0; // advance of one character, points
    double x = 1000;
    for (const char *w : words) {
        // Decoded first so that size() counts letters. In UTF-8 a letter such as Ş takes two
        // bytes, which would push the later words too far right.
        const QString word = QString::fromUtf8(w);
        const PdfWord *found = pdf.find(word);
        ASSERT_NE(found, nullptr) << w;
        EXPECT_NEAR(found->xMin, kMargin + pt(x), kTolerance) << w;
        EXPECT_NEAR(found->yMin, kMargin + pt(1540), kTolerance) << w;
        // The extra character is the space. "Şipariş" takes 7 + 1 characters, or 864 twips, so
        // "Veren" is expected at about 1864.
        x += (word.size() + 1) * mono9 * kTwipsPerPoint;
    }
    const PdfWord *a = pdf.find(amount);
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->xMax, kMargin + pt(6000), kTolerance); // right-aligned to X 6000
    EXPECT_NEAR(a->yMin, kMargin + pt(4400), kTolerance);
    const PdfWord *title = pdf.find(QStringLiteral("RAPOR"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->xMin, kMargin + pt(300), kTolerance);
    EXPECT_NEAR(title->yMin, kMargin + pt(250), kTolerance);

    // The barcode: its digits under the bars, and 30 bars across the symbol.
    for (const char *digits : {"1", "234567", "890128"}) {
        const PdfWord *d = pdf.find(QString::fromLatin1(digits));
        ASSERT_NE(d, nullptr) << digits;
        EXPECT_GT(d->yMin, kMargin + pt(6000));
        EXPECT_LT(d->yMax, kMargin + pt(6000) + pt(ean13SymbolHeight(24)) + kTolerance);
    }
    const double barY = kMargin + pt(6000) + 10; // 10 points into the bars
    // The symbol is 113 modules of 1.2 points wide, quiet zones included. Its three guards have 2
    // bars each and its twelve drawn digits 2 each: 6 + 24 = 30.
    EXPECT_EQ(darkRuns(path, barY, kMargin + pt(1000), kMargin + pt(1000) + 113 * 1.2), 30);
}

TEST_F(PdfPrint, LandscapePagesAndOneFilePerDocument)
{
    const QString path = dir.filePath(QStringLiteral("rapor.pdf"));
    QtPrintSurface surface(PrintTarget::pdfFile(path));
    PageSetup landscape;
    landscape.orientation = PageOrientation::Landscape;
    ASSERT_TRUE(surface.beginDocument(landscape));
    surface.setFont(QStringLiteral("Courier New Tur"), 9);
    surface.printAt(13500, 700, QStringLiteral("Sayfa:  1"));
    ASSERT_TRUE(surface.newPage());
    surface.printAt(13500, 700, QStringLiteral("Sayfa:  2"));
    surface.printAt(300, 1350, QStringLiteral("Açıklama"));
    ASSERT_TRUE(surface.endDocument());

    // The next document is portrait again and goes to a file of its own.
    ASSERT_TRUE(surface.beginDocument(PageSetup::custom(8.5, 5.5)));
    surface.printAt(300, 250, QStringLiteral("MAKBUZ"));
    ASSERT_TRUE(surface.endDocument());
    // The first document keeps the given name, and the next one gets its number before the
    // extension.
    const QString second = dir.filePath(QStringLiteral("rapor-2.pdf"));
    EXPECT_EQ(surface.lastOutputPath(), second);

    // Read after the second document has ended, so finding both pages also shows that it did not
    // overwrite the first.
    const PdfText first = readPdf(path);
    ASSERT_EQ(first.pages.size(), 2);
    EXPECT_NEAR(first.pages[0].width(), 841.89, 0.5);
    EXPECT_NEAR(first.pages[0].height(), 595.28, 0.5);
    // find() counts pages from 1, whereas pages is indexed from 0. The two spaces in the printed
    // text make the number a word of its own.
    const PdfWord *p2 = first.find(QStringLiteral("2"), 2);
    ASSERT_NE(p2, nullptr);
    const PdfWord *desc = first.find(QStringLiteral("Açıklama"), 2);
    ASSERT_NE(desc, nullptr);
    EXPECT_NEAR(desc->xMin, kMargin + pt(300), kTolerance);
    EXPECT_NEAR(desc->yMin, kMargin + pt(1350), kTolerance);
    // X 13500 twips fits a landscape A4 line, which a portrait page would not hold.
    const PdfWord *label = first.find(QStringLiteral("Sayfa:"), 1);
    ASSERT_NE(label, nullptr);
    // 13500 twips are 675 points, already beyond the 595 points of a portrait sheet.
    EXPECT_NEAR(label->xMin, kMargin + pt(13500), kTolerance);

    const PdfText receipt = readPdf(second);
    ASSERT_EQ(receipt.pages.size(), 1);
    // A custom size is used as given: 612 by 396 points stays wider than high although the
    // orientation is portrait.
    EXPECT_NEAR(receipt.pages[0].width(), 8.5 * 72, 0.5);
    EXPECT_NEAR(receipt.pages[0].height(), 5.5 * 72, 0.5);
    ASSERT_NE(receipt.find(QStringLiteral("MAKBUZ")), nullptr);
}

TEST_F(PdfPrint, FolderTargetNumbersItsDocuments)
{
    // The same factory takes an existing folder, and the surface then picks the file names itself.
    QtPrintSurface surface(PrintTarget::pdfFile(dir.path()));
    for (const char *name : {"belge.pdf", "belge-2.pdf"}) {
        ASSERT_TRUE(surface.beginDocument());
        surface.printAt(300, 250, QStringLiteral("Kopya"));
        ASSERT_TRUE(surface.endDocument());
        EXPECT_EQ(surface.lastOutputPath(), dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(QFile::exists(surface.lastOutputPath()));
    }
}

TEST_F(PdfPrint, PrinterThatCannotStartGivesAMessage)
{
    // A PDF that cannot be written.
    QtPrintSurface surface(PrintTarget::pdfFile(dir.filePath(QStringLiteral("yok/klasör/belge.pdf"))));
    // The parent folders do not exist and beginning a document does not create them, so it fails
    // here, before anything is drawn.
    const PrintResult r = surface.beginDocument();
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_FALSE(surface.documentOpen());
    // Printing with no open document must be harmless, because callers may carry on after a failed
    // begin.
    surface.printAt(100, 100, QStringLiteral("hiçbir yere"));
    EXPECT_FALSE(surface.endDocument());

    // No printer on the system: the system-printer target says so instead of printing nothing.
    ScriptedPrintSystem none;
    // Declared after the scripted system, so it is destroyed first, while the object it points to
    // is still alive.
    PrintSystemGuard guard(&none);
    none.answer({PrinterRefusal::NoDefaultPrinter, QString(), QString(), 0});
    QtPrintSurface system(PrintTarget::systemPrinter());
    const PrintResult refused = system.beginDocument();
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("Yazıcı bulunamadı"))) << refused.message.toStdString();
}

TEST(PrintTarget, EnvironmentChoosesPdfOrPrinter)
{
    // The environment is shared by the whole process, so the old value is put back at the end. The
    // checks between are EXPECTs, which do not leave the test early and skip that.
    const QByteArray saved = qgetenv("MELVORK_PDF");
    // Kept separately because an unset variable and an empty one both read as empty bytes.
    const bool had = qEnvironmentVariableIsSet("MELVORK_PDF");
    qputenv("MELVORK_PDF", "/tmp/belgeler/fatura.pdf");
    EXPECT_EQ(PrintTarget::fromEnvironment().kind, PrintTarget::Kind::PdfFile);
    EXPECT_EQ(PrintTarget::fromEnvironment().pdfPath, QStringLiteral("/tmp/belgeler/fatura.pdf"));
    // An empty value counts as no PDF path. The changed answer also shows that the variable is
    // read again on each call.
    qputenv("MELVORK_PDF", "");
    EXPECT_EQ(PrintTarget::fromEnvironment().kind, PrintTarget::Kind::SystemPrinter);
    if (had)
        qputenv("MELVORK_PDF", saved);
    else
        qunsetenv("MELVORK_PDF");
}
