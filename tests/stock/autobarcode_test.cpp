// The automatic barcode assignment: which cards get a number, what number, and the count.
#include "stock/stockfixture.h"

#include "common/mainwindowstandin.h"
#include "stock/autobarcode.h"
#include "stock/barkodot.h"

#include <QPushButton>
#include <QRadioButton>

namespace melvork::test {
namespace {

// Tests the barcode assignment on three levels: the number derived from a card's code, the run
// over the stock file for one chosen barcode field, and the window that asks, runs and reports.
// The run writes to a card only where the chosen field holds an empty text and the code has a
// digit, and it returns how many cards it wrote. The window tests drive the same run by keyboard
// and mouse, then read the cards back to see what changed.
TEST(AutoBarcode, NumberComesFromTheDigitsOfTheCode)
{
    // The digits of the code, at most the last twelve, are filled with zeros on the right to
    // twelve, and an EAN-13 check digit follows. The check digit weights the digits 1, 3, 1, 3
    // from the left and completes the sum to a multiple of ten. For "4711" that is 4 + 21 + 1 + 3
    // = 29, so the check digit is 1; for "A12" it is 1 + 6 = 7, so 3. A code without digits gives
    // an empty text.
    const struct
    {
        const char *code;
        const char *number;
    } cases[] = {
        {"ST-0042", "0042000000000"},
        {"A-1234567890123", "2345678901234"}, // the rightmost 12 digits
        {"A12", "1200000000003"},
        {"B-120", "1200000000003"}, // trailing zeros and letters make no difference
        {" 4711 ", "4711000000001"},
        {"ABC", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(barcodeForCode(QString::fromUtf8(c.code)), QString::fromLatin1(c.number)) << c.code;
}

class AutoBarcodeRun : public StockTest
{
};

TEST_F(AutoBarcodeRun, FillsOnlyEmptyTextsOfTheChosenField)
{
    // The last three values of a card are Barkod1 to Barkod3. QString() is stored as an empty text
    // and std::nullopt as Null, a difference the run depends on.
    addStocks({
        {QStringLiteral("ST-0042"), {}, 0, 0, QString(), QString(), QString()},
        {QStringLiteral("A12"), {}, 0, 0, QStringLiteral("111"), QString(), std::nullopt},
        {QStringLiteral("B-120"), {}, 0, 0, std::nullopt, std::nullopt, QString()},
        {QStringLiteral("HAM"), {}, 0, 0, QString(), QString(), QString()}, // no digit
        {QStringLiteral("C7"), {}, 0, 0, QStringLiteral("   "), QStringLiteral("  "), QStringLiteral("x")},
    });

    // Field 2: the empty texts of ST-0042 and A12; Null (B-120), blanks (C7) and a code without
    // digits (HAM) are passed over.
    EXPECT_EQ(assignBarcodes(*company.db, 2), 2);
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod2")), Value("0042000000000"));
    EXPECT_EQ(stock(QStringLiteral("A12"))->value(QStringLiteral("Barkod2")), Value("1200000000003"));
    EXPECT_TRUE(stock(QStringLiteral("B-120"))->value(QStringLiteral("Barkod2")).isNull());
    EXPECT_EQ(stock(QStringLiteral("HAM"))->value(QStringLiteral("Barkod2")), Value(""));
    EXPECT_EQ(stock(QStringLiteral("C7"))->value(QStringLiteral("Barkod2")), Value("  "));
    // The other fields are as they were.
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod1")), Value(""));
    EXPECT_EQ(stock(QStringLiteral("A12"))->value(QStringLiteral("Barkod1")), Value("111"));
    EXPECT_TRUE(stock(QStringLiteral("A12"))->value(QStringLiteral("Barkod3")).isNull());

    // A second run finds nothing to do.
    EXPECT_EQ(assignBarcodes(*company.db, 2), 0);

    // Field 1 and field 3 on their own.
    EXPECT_EQ(assignBarcodes(*company.db, 1), 1); // ST-0042 only: HAM has no digit
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod1")), Value("0042000000000"));
    // A12 is passed over for its Null, C7 for its "x" and HAM for having no digit.
    EXPECT_EQ(assignBarcodes(*company.db, 3), 2); // ST-0042 and B-120
    EXPECT_EQ(stock(QStringLiteral("B-120"))->value(QStringLiteral("Barkod3")), Value("1200000000003"));
    EXPECT_EQ(stock(QStringLiteral("HAM"))->value(QStringLiteral("Barkod3")), Value(""));
}

TEST_F(AutoBarcodeRun, EmptyFileWritesNothing)
{
    EXPECT_EQ(assignBarcodes(*company.db, 1), 0);
    EXPECT_EQ(barcodeAssignedMessage(5), QStringLiteral(" 5   A d e t   B a r k o d   O l u ş t u r u l d u "));
}

TEST_F(AutoBarcodeRun, WindowAsksBeforeItWritesAndClosesAfterTheCount)
{
    addStocks({
        {QStringLiteral("ST-0042"), {}, 0, 0, QString(), QString(), QString()},
        {QStringLiteral("HAM"), {}, 0, 0, QString(), QString(), QString()},
    });
    // Created directly, so delete-on-close is set by hand; the QPointer then turns null when the
    // window is really gone.
    auto *w = new Barkodot;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> window = w;
    activate(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Otomatik Barkod Tanımlama"));
    EXPECT_TRUE(w->option(1)->isChecked());
    EXPECT_EQ(focus(), w->runButton());

    // No: nothing written, the window stays.
    msgs.answer(mbr::No);
    // Space presses the run button, which has the focus when the window opens.
    key(Qt::Key_Space);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, barcodeAssignQuestion());
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod1")), Value(""));
    EXPECT_TRUE(w->isVisible());

    w->option(3)->click();
    EXPECT_EQ(w->chosenField(), 3);
    msgs.answer(mbr::Yes);
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    // One message from the refused attempt, then the question again and the count.
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, barcodeAssignedMessage(1)) << "the card without digits is not counted";
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod3")), Value("0042000000000"));
    // The first option was checked at the start, but the field chosen at the moment of the run
    // decides, so Barkod1 stays empty.
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod1")), Value(""));
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(AutoBarcodeRun, EnterOnTheRunButtonAsksAndEscClosesTheWindow)
{
    addStocks({{QStringLiteral("ST-0042"), {}, 0, 0, QString(), QString(), QString()}});
    MainWindowStandIn main;
    Barkodot *w = showWindow<Barkodot>();
    QPointer<QWidget> window = w;
    activate(w);
    ASSERT_EQ(focus(), w->runButton());

    msgs.answer(mbr::No);
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1) << "Enter presses the focused button, as Space does";
    EXPECT_EQ(msgs.last().text, barcodeAssignQuestion());
    EXPECT_EQ(stock(QStringLiteral("ST-0042"))->value(QStringLiteral("Barkod1")), Value(""));
    // Checked before w is used again, because w would dangle if answering No had closed the
    // window.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(focus(), w->runButton());

    // Esc has no other meaning here: the window closes and unlocks the menu.
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(unlocks, 1);
    // Still only the question from before: Esc closes without asking or reporting.
    EXPECT_EQ(msgs.count(), 1);
}

} // namespace
} // namespace melvork::test
