// The barcode module: EAN-13 and EAN-8 numbers, their font texts and the module's variables.
#include "stock/stockfixture.h"
#include "platform/ean13.h"
#include "stock/barkod.h"

#include <gtest/gtest.h>

namespace melvork {
namespace {

struct Ean13Case
{
    const char *code;
    const char *digits;
    const char *text;
};

TEST(Barkod, Ean13ExamplesGiveNumberAndFontText)
{
    const Ean13Case cases[] = {
        {"123456789012", "1234567890128", "1CDOFQR*ijabci+"},
        {"4711", "4711000000001", "4HLBAKK*aaaaab+"},
        {"001", "0010000000009", "0ABAAAA*aaaaaj+"},
        {"  4711  ", "4711000000001", "4HLBAKK*aaaaab+"}, // blanks around are not part of the body
        {"47", "4700000000005", nullptr},
        {"470", "4700000000005", nullptr}, // trailing zeros give the same body
    };
    for (const Ean13Case &c : cases) {
        const QString text = barkodcevir(QString::fromLatin1(c.code), 13);
        EXPECT_EQ(barcodeDigits(), QString::fromLatin1(c.digits)) << c.code;
        EXPECT_EQ(barcodeBodyLength(), 12);
        if (c.text) {
            EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.code;
        }
        // The print surface reads the same number back from the font text.
        EXPECT_EQ(ean13DigitsFromText(text), barcodeDigits()) << c.code;
    }
}

TEST(Barkod, EveryLeadingDigitRoundTripsThroughThePrintSurface)
{
    // Each leading digit selects its own parity pattern; the surface must draw the number the
    // text was made from.
    for (int lead = 0; lead <= 9; ++lead) {
        QString body = QString::number(lead) + QStringLiteral("90817263549");
        const QString text = ean13cevir(body);
        ASSERT_EQ(body.size(), 13);
        EXPECT_EQ(ean13DigitsFromText(text), body) << lead;
        EXPECT_EQ(body.at(12).digitValue(), ean13CheckDigit(body.left(12)));
    }
}

TEST(Barkod, CheckDigitIsZeroWhenTheSumIsAMultipleOfTen)
{
    QString body = QStringLiteral("1234567");
    EXPECT_EQ(ean8cevir(body), QStringLiteral(":BCDE*fgha+"));
    EXPECT_EQ(body, QStringLiteral("12345670"));

    EXPECT_EQ(barkodcevir(QStringLiteral("4711"), 8), QStringLiteral(":EHBB*aaah+"));
    EXPECT_EQ(barcodeDigits(), QStringLiteral("47110007"));
    EXPECT_EQ(barcodeBodyLength(), 7);

    // 12 digits whose weighted sum ends in 0.
    QString zero = QStringLiteral("000000000000");
    ean13cevir(zero);
    EXPECT_EQ(zero, QStringLiteral("0000000000000"));
}

TEST(Barkod, RefusedBodiesGiveNoTextAndKeepTheirDigits)
{
    barkodcevir(QStringLiteral("4711"), 13);
    // Blanks only: nothing changes.
    EXPECT_TRUE(barkodcevir(QStringLiteral("   "), 13).isEmpty());
    EXPECT_EQ(barcodeDigits(), QStringLiteral("4711000000001"));
    EXPECT_EQ(barcodeBodyLength(), 12);

    // A letter anywhere, also in the last place: the filled-up body without a check digit.
    EXPECT_TRUE(barkodcevir(QStringLiteral("12A"), 13).isEmpty());
    EXPECT_EQ(barcodeDigits(), QStringLiteral("12A000000000"));
    EXPECT_TRUE(barkodcevir(QStringLiteral("12345678901X"), 13).isEmpty());
    EXPECT_TRUE(barkodcevir(QStringLiteral("1 2"), 13).isEmpty());
    // Longer than the body: refused, never cut.
    EXPECT_TRUE(barkodcevir(QStringLiteral("1234567890123"), 13).isEmpty());
    EXPECT_TRUE(barkodcevir(QStringLiteral("12345678"), 8).isEmpty());

    // The encoders called directly with a wrong length leave the body as it was.
    for (const char *b : {"12345678901", "1234567890123", "", "-12345678901"}) {
        QString body = QString::fromLatin1(b);
        EXPECT_TRUE(ean13cevir(body).isEmpty()) << b;
        EXPECT_EQ(body, QString::fromLatin1(b));
    }
    for (const char *b : {"123456", "12345678", "12345a7"}) {
        QString body = QString::fromLatin1(b);
        EXPECT_TRUE(ean8cevir(body).isEmpty()) << b;
        EXPECT_EQ(body, QString::fromLatin1(b));
    }
}

} // namespace
} // namespace melvork
