// The print surface through the recorder: positions, fonts, measured widths, documents, pages,
// jobs, failures, and the EAN-13 symbols drawn in place of the barcode font.
#include "platform/ean13.h"
#include "platform/printfonts.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Liberation Mono, like Courier New, advances 1229/2048 em per character.
constexpr double kMonoAdvance = 1229.0 / 2048.0;

} // namespace

TEST(PrintFonts, WindowsNamesMapToTheirMetricTwins)
{
    EXPECT_EQ(printFontFamily(QStringLiteral("Courier New Tur")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(printFontFamily(QStringLiteral(" courier  new TUR ")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(printFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(printReferenceFont(QStringLiteral("Courier New Tur"))).family(),
              QStringLiteral("Liberation Mono"));
    // A name no font has is kept and resolved by fontconfig to some installed font.
    EXPECT_EQ(printFontFamily(QStringLiteral("Standart Font")), QStringLiteral("Standart Font"));
    EXPECT_FALSE(QFontInfo(printReferenceFont(QStringLiteral("Standart Font"))).family().isEmpty());
    EXPECT_TRUE(isBarcodeFontName(QStringLiteral("code ean13")));
    EXPECT_FALSE(isBarcodeFontName(QStringLiteral("Courier New Tur")));
}

TEST(PrintSurface, TextLandsAtTwipsWithYAsTheTopOfTheLine)
{
    PrintRecorder rec;
    ASSERT_TRUE(rec.beginDocument());
    rec.setFont(QStringLiteral("Courier New Tur"), 9);
    // The line of Courier New and of its twin: ascent 1705 and descent 615 of 2048 units.
    const double line9 = rec.textHeight();
    EXPECT_NEAR(line9, (1705.0 + 615.0) / 2048.0 * 9 * kTwipsPerPoint, 0.5);
    rec.setCurrentX(300);
    rec.setCurrentY(1350);
    rec.print(QStringLiteral("Tarih"));
    // Printing moves to the start of the next text line.
    EXPECT_DOUBLE_EQ(rec.currentX(), 0);
    EXPECT_DOUBLE_EQ(rec.currentY(), 1350 + line9);
    rec.print(QStringLiteral("İşlem"));
    rec.setFontSize(10);
    rec.printAt(4600, 250, QStringLiteral("Açıklama"));
    ASSERT_TRUE(rec.endDocument());

    const auto items = rec.textItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, QStringLiteral("Tarih"));
    EXPECT_DOUBLE_EQ(items[0].x, 300);
    EXPECT_DOUBLE_EQ(items[0].y, 1350);
    EXPECT_EQ(items[0].fontName, QStringLiteral("Courier New Tur"));
    EXPECT_DOUBLE_EQ(items[0].fontSize, 9);
    EXPECT_EQ(items[0].orientation, PageOrientation::Portrait);
    EXPECT_DOUBLE_EQ(items[1].x, 0);
    EXPECT_DOUBLE_EQ(items[1].y, 1350 + line9); // one text line lower
    EXPECT_DOUBLE_EQ(items[2].fontSize, 10);
    EXPECT_DOUBLE_EQ(items[2].x, 4600);
    EXPECT_DOUBLE_EQ(items[2].y, 250);
}

TEST(PrintSurface, MeasuredWidthRightAlignsAndCentres)
{
    PrintRecorder rec;
    ASSERT_TRUE(rec.beginDocument());
    rec.setFont(QStringLiteral("Courier New Tur"), 9);
    const QString amount = QStringLiteral("1,736.00");
    const double w = rec.textWidth(amount);
    EXPECT_NEAR(w, 8 * kMonoAdvance * 9 * kTwipsPerPoint, 0.01);
    // The same width whatever the letters: Turkish letters are not wider in a fixed-pitch font.
    EXPECT_DOUBLE_EQ(rec.textWidth(QStringLiteral("ŞİĞÜÖÇış")), w);
    // Twice the size, twice the width: sizes scale exactly.
    rec.setFontSize(18);
    EXPECT_NEAR(rec.textWidth(amount), 2 * w, 1e-9);
    rec.setFontSize(9);

    rec.printAt(60 * 100 - w, 20 * 220, amount);             // right-aligned to column 60
    rec.printAt(40 * 100 - rec.textWidth(QStringLiteral("12 AD")) / 2, 20 * 220,
                QStringLiteral("12 AD"));                     // centred on column 40
    ASSERT_TRUE(rec.endDocument());
    const auto items = rec.textItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_NEAR(items[0].x + items[0].width, 6000, 1e-9);
    EXPECT_NEAR(items[1].x + items[1].width / 2, 4000, 1e-9);
    EXPECT_DOUBLE_EQ(items[0].y, 4400);
}

TEST(PrintSurface, OrientationAndPaperBelongToOneDocumentOnly)
{
    PrintRecorder rec;
    PageSetup landscape;
    landscape.orientation = PageOrientation::Landscape;
    ASSERT_TRUE(rec.beginDocument(landscape));
    rec.printAt(13500, 700, QStringLiteral("Sayfa:  1"));
    ASSERT_TRUE(rec.endDocument());

    // The next document asks nothing about orientation and is portrait again.
    ASSERT_TRUE(rec.beginDocument());
    rec.printAt(300, 250, QStringLiteral("RAPOR"));
    ASSERT_TRUE(rec.endDocument());

    ASSERT_TRUE(rec.beginDocument(PageSetup::custom(8.5, 5.5)));
    rec.printAt(300, 250, QStringLiteral("MAKBUZ"));
    ASSERT_TRUE(rec.endDocument());

    ASSERT_EQ(rec.documents().size(), 3);
    EXPECT_EQ(rec.documents()[0].setup.orientation, PageOrientation::Landscape);
    EXPECT_EQ(rec.findText(QStringLiteral("Sayfa:  1"))->orientation, PageOrientation::Landscape);
    EXPECT_EQ(rec.documents()[1].setup, PageSetup());
    EXPECT_EQ(rec.findText(QStringLiteral("RAPOR"))->orientation, PageOrientation::Portrait);
    EXPECT_EQ(rec.documents()[2].setup.paper, PaperSize::Custom);
    EXPECT_DOUBLE_EQ(rec.documents()[2].setup.heightInches, 5.5);

    // A custom paper without a size is refused and opens nothing.
    const PrintResult bad = rec.beginDocument(PageSetup::custom(0, 5.5));
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.message.isEmpty());
    EXPECT_FALSE(rec.documentOpen());
}

TEST(PrintSurface, EachDocumentIsOneJobWithItsPages)
{
    PrintRecorder rec;
    for (int copy = 1; copy <= 3; ++copy) {
        ASSERT_TRUE(rec.beginDocument());
        rec.printAt(1000, 1100, QStringLiteral("Kopya %1").arg(copy));
        if (copy == 3) {
            ASSERT_TRUE(rec.newPage());
            EXPECT_EQ(rec.pageNumber(), 2);
            EXPECT_DOUBLE_EQ(rec.currentY(), 0); // a new page starts at the top
            rec.printAt(1000, 1100, QStringLiteral("İkinci sayfa"));
            rec.line(300, 1550, 9800, 1550);
            rec.box(100, 100, 2000, 900);
        }
        ASSERT_TRUE(rec.endDocument());
    }
    EXPECT_EQ(rec.jobCount(), 3);
    ASSERT_EQ(rec.documents().size(), 3);
    EXPECT_EQ(rec.documents()[0].pages.size(), 1);
    const auto &last = rec.documents()[2];
    ASSERT_EQ(last.pages.size(), 2);
    ASSERT_EQ(last.pages[1].size(), 3);
    EXPECT_EQ(last.pages[1][0].text, QStringLiteral("İkinci sayfa"));
    EXPECT_EQ(last.pages[1][1].kind, PrintedItem::Kind::Line);
    EXPECT_DOUBLE_EQ(last.pages[1][1].x2, 9800);
    EXPECT_EQ(last.pages[1][2].kind, PrintedItem::Kind::Box);
    EXPECT_DOUBLE_EQ(last.pages[1][2].y2, 900);

    // Beginning a document while one is open ends the open one first: never two in one job.
    ASSERT_TRUE(rec.beginDocument());
    ASSERT_TRUE(rec.beginDocument());
    ASSERT_TRUE(rec.endDocument());
    EXPECT_EQ(rec.jobCount(), 5);
    // Ending twice is an error, not a second job.
    EXPECT_FALSE(rec.endDocument());
    EXPECT_EQ(rec.jobCount(), 5);
}

TEST(PrintSurface, PrinterFailureIsReturnedAndNothingIsSent)
{
    PrintRecorder rec;
    rec.failNextBegin(QStringLiteral("Yazıcı kağıtsız."));
    const PrintResult begun = rec.beginDocument();
    EXPECT_FALSE(begun);
    EXPECT_EQ(begun.message, QStringLiteral("Yazıcı kağıtsız."));
    EXPECT_FALSE(rec.documentOpen());
    rec.printAt(100, 100, QStringLiteral("kayıp"));
    EXPECT_FALSE(rec.newPage());
    EXPECT_FALSE(rec.endDocument());
    EXPECT_TRUE(rec.documents().isEmpty());

    // A failure when the job is handed over: the document is not counted as printed.
    ASSERT_TRUE(rec.beginDocument());
    rec.printAt(100, 100, QStringLiteral("yarım"));
    rec.failNextEnd();
    const PrintResult ended = rec.endDocument();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(ended.message.isEmpty());
    EXPECT_FALSE(rec.documentOpen());
    EXPECT_EQ(rec.jobCount(), 0);

    // The printer works again afterwards.
    ASSERT_TRUE(rec.beginDocument());
    ASSERT_TRUE(rec.endDocument());
    EXPECT_EQ(rec.jobCount(), 1);
}

TEST(Ean13, CheckDigitAndFontTextGiveTheThirteenDigits)
{
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("123456789012")), 8);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("471100000000")), 1);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("001000000000")), 9);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("12345678901")), -1);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("12345678901A")), -1);

    const struct {
        const char *text;
        const char *digits;
    } cases[] = {
        {"1CDOFQR*ijabci+", "1234567890128"},
        {"4HLBAKK*aaaaab+", "4711000000001"},
        {"0ABAAAA*aaaaaj+", "0010000000009"},
        {" 1234567890128 ", "1234567890128"},
        {"1CDEFQR*ijabci+", ""},  // set A where the leading digit asks set B
        {"1CDOFQR-ijabci+", ""},  // no centre mark
        {"1CDOFQR*ijabcz+", ""},  // not a set-C digit
        {":BCDE*fgha+", ""},      // EAN-8 is not drawn
        {"", ""},
        {"123456789012", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ean13DigitsFromText(QString::fromLatin1(c.text)), QString::fromLatin1(c.digits))
            << c.text;
}

TEST(Ean13, ModulesFollowTheParityOfTheLeadingDigit)
{
    // 1 selects odd, odd, even, odd, even, even for the left six digits.
    const QString expected = QStringLiteral("101"
                                            "0010011" "0111101" "0011101" "0110001" "0000101" "0010001"
                                            "01010"
                                            "1001000" "1110100" "1110010" "1100110" "1101100" "1001000"
                                            "101");
    EXPECT_EQ(ean13Modules(QStringLiteral("1234567890128")), expected);
    EXPECT_TRUE(ean13Modules(QStringLiteral("123456789012")).isEmpty());

    const Ean13Symbol s = ean13Symbol(QStringLiteral("1234567890128"), 100, 250, 24);
    ASSERT_EQ(s.bars.size(), 30);
    const double module = 24.0; // twips at 24 points
    EXPECT_DOUBLE_EQ(s.bounds.left(), 100);
    EXPECT_DOUBLE_EQ(s.bounds.top(), 250);
    EXPECT_DOUBLE_EQ(s.bounds.width(), 113 * module);
    EXPECT_DOUBLE_EQ(s.bounds.height(), 2 * 24 * kTwipsPerPoint);
    EXPECT_DOUBLE_EQ(s.bars.first().left(), 100 + 11 * module); // start guard after the quiet zone
    EXPECT_DOUBLE_EQ(s.bars.last().right(), 100 + 106 * module);
    // Guard bars are longer than the digit bars; every bar starts at the top of the line.
    EXPECT_GT(s.bars.first().height(), s.bars[2].height());
    for (const QRectF &bar : s.bars) {
        EXPECT_DOUBLE_EQ(bar.top(), 250);
        EXPECT_LE(bar.bottom(), s.bounds.bottom());
    }
    ASSERT_EQ(s.captions.size(), 3);
    EXPECT_EQ(s.captions[0].text, QStringLiteral("1"));
    EXPECT_EQ(s.captions[1].text, QStringLiteral("234567"));
    EXPECT_EQ(s.captions[2].text, QStringLiteral("890128"));
    EXPECT_LT(s.captions[0].x + printTextWidth(s.captionFont, s.captionSize, QStringLiteral("1")),
              s.bars.first().left());
    EXPECT_GT(s.captions[1].y, s.bars[2].bottom() - 1e-9);
}

TEST(PrintSurface, BarcodeFontPrintsBarsOnTheLabelGrid)
{
    // The label sheet of settings 2, 3, 1, 1, 3000, 1500, 24: two rows of three labels.
    PrintRecorder rec;
    ASSERT_TRUE(rec.beginDocument());
    rec.setFont(QStringLiteral("Code EAN13"), 24);
    const QString fontText = QStringLiteral("1CDOFQR*ijabci+");
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            rec.setCurrentX(1 * 100 + (c - 1) * 3000.0);
            rec.setCurrentY(1 * 250 + (r - 1) * 1500.0);
            rec.print(fontText);
        }
    rec.printAt(100, 5000, QString()); // an empty label text draws nothing
    rec.printAt(100, 5000, QStringLiteral("12A000000000"));
    ASSERT_TRUE(rec.endDocument());

    const auto &items = rec.documents().first().pages.first();
    ASSERT_EQ(items.size(), 6);
    const double xs[] = {100, 3100, 6100, 100, 3100, 6100};
    const double ys[] = {250, 250, 250, 1750, 1750, 1750};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i].kind, PrintedItem::Kind::Barcode);
        EXPECT_EQ(items[i].symbol.digits, QStringLiteral("1234567890128"));
        EXPECT_EQ(items[i].fontName, QStringLiteral("Code EAN13"));
        EXPECT_DOUBLE_EQ(items[i].fontSize, 24);
        EXPECT_DOUBLE_EQ(items[i].x, xs[i]);
        EXPECT_DOUBLE_EQ(items[i].y, ys[i]);
        EXPECT_EQ(items[i].symbol.bars.size(), 30);
        EXPECT_DOUBLE_EQ(items[i].symbol.bounds.left(), xs[i]);
        EXPECT_DOUBLE_EQ(items[i].symbol.bounds.top(), ys[i]);
    }
    // The labels do not run into each other, across a row or down the sheet.
    EXPECT_LT(items[0].width, 3000);
    EXPECT_LT(items[0].symbol.bounds.height(), 1500);
    EXPECT_DOUBLE_EQ(rec.textWidth(fontText), items[0].width);
    EXPECT_DOUBLE_EQ(rec.textWidth(QStringLiteral("1234567890128")), items[0].width);
}

TEST(PrintSurface, InstalledRecorderTakesTheProgramsPrinting)
{
    PrintRecorder rec;
    installPrintSurface(&rec);
    PrintSurface &surface = printSurface();
    ASSERT_TRUE(surface.beginDocument());
    surface.printAt(100, 100, QStringLiteral("kayıtta"));
    ASSERT_TRUE(surface.endDocument());
    installPrintSurface(nullptr);
    EXPECT_NE(rec.findText(QStringLiteral("kayıtta")), nullptr);
    EXPECT_NE(dynamic_cast<QtPrintSurface *>(&printSurface()), nullptr);
}
