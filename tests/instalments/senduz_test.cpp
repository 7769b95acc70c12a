#include "instalments/senduz.h"

#include "ui/editorgrid.h"
#include "windowfixture.h"

using namespace melvork;
using namespace melvork::instalments;

namespace {

class SenduzWindow : public test::InstalmentWindowTest
{
protected:
    // Two sales of 1,000.00 in 3 instalments (notes 333.33, 333.33, 333.34): 100001 with the
    // rows 2 to 4, 100002 with 6 to 8.
    void SetUp() override
    {
        InstalmentWindowTest::SetUp();
        for (const char *number : {"100001", "100002"}) {
            InstalmentSale s = sale(number, "A", {{"S1", "100", "10.00"}}, "3", "31.01.2025", "");
            ASSERT_EQ(save(s), PostingOutcome::Done);
        }
        msgs.clear();
    }
    // The window on sale 100002, its notes in the grid.
    Senduz *opened()
    {
        Senduz *w = show<Senduz>([] { openNoteCorrection(); });
        EXPECT_EQ(w->text1(notebox::Number)->text(), "100002");
        key(Qt::Key_Return);
        return w;
    }
    Sduzkay *dialog() { return openWindow<Sduzkay>(); }
    // The row dialog that a key opened, made the active window.
    Sduzkay *opening()
    {
        Sduzkay *d = dialog();
        EXPECT_TRUE(d);
        if (d) {
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QApplication::processEvents();
        }
        return d;
    }
    // The dialog closed: the window active again, its grid with the focus.
    static void back(Senduz *w)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    static QString cell(Senduz *w, int row, int col) { return w->flex()->cellText(row, col); }
};

TEST_F(SenduzWindow, StoresNotesThatAddUpToTheBase)
{
    Senduz *w = opened();
    EXPECT_EQ(w->text1(notebox::Name)->text(), "Müşteri A");
    EXPECT_EQ(w->text1(notebox::Corrected)->text(), "1,000.00");
    EXPECT_EQ(w->flex()->currentRow(), 2);
    EXPECT_TRUE(w->flex()->hasFocus());

    // Row 2 made 333.33: the totals differ and the store is refused; the grid stays.
    key(Qt::Key_Return);
    ASSERT_TRUE(opening());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(dialog()->text1(notecol::Amount)->text(), "333.34");
    dialog()->text1(notecol::Amount)->setFocus();
    typeOver("333.33");
    key(Qt::Key_F3);
    back(w);
    EXPECT_FALSE(dialog());
    EXPECT_EQ(cell(w, 2, notecol::Amount), "333.33");
    EXPECT_EQ(w->text1(notebox::Corrected)->text(), "999.99");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.last().title, "V U K A");
    EXPECT_EQ(cell(w, 2, notecol::Amount), "333.33");

    // Back to 333.34: stored, the window proposes the number again.
    w->flex()->setCurrent(2, 0);
    key(Qt::Key_Return);
    opening()->text1(notecol::Amount)->setFocus();
    typeOver("333.34");
    key(Qt::Key_F3);
    back(w);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("takhar", "bno", "100002", {"ref", "senn", "tut", "drm"}),
              (QStringList{"5|1003|333.33|1", "6|1004|333.33|1", "7|1005|333.34|1"}));
    EXPECT_EQ(w->text1(notebox::Number)->text(), "100002");
    EXPECT_EQ(cell(w, 0, notecol::Number), "");
    EXPECT_FALSE(w->flex()->isEnabled());
}

TEST_F(SenduzWindow, ACollectedNoteRefusesTheStore)
{
    collect("1004", 50, false);
    Senduz *w = opened();
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.last().text, "Kayıtlı Senetlerden Tahsil Edilenler Var.\n\nİşleme Devam Edilemez.");
    EXPECT_EQ(msgs.last().title, "V U K A");
    EXPECT_EQ(cell(w, 0, notecol::Number), "1003");
}

TEST_F(SenduzWindow, InsertOnRowSevenStoresItAfterTheHighestRef)
{
    Senduz *w = opened();
    key(Qt::Key_Insert); // row 2 holds a note
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Lütfen yeni bir kayıt için boş bir satırda INSERT tuşuna basınız.");
    EXPECT_EQ(msgs.last().title, kProgramName);
    w->flex()->setCurrent(7, 0);
    key(Qt::Key_Insert);
    ASSERT_TRUE(opening());
    EXPECT_EQ(dialog()->text1(notecol::Number)->text(), "");
    type("2000");
    key(Qt::Key_Return);
    type("1509"); // a day and month are completed with the working year
    EXPECT_EQ(dialog()->text1(notecol::Due)->text(), "15.09.2015");
    key(Qt::Key_Return);
    type("0");
    key(Qt::Key_F3);
    back(w);
    EXPECT_EQ(cell(w, 7, notecol::Number), "2000");
    EXPECT_EQ(cell(w, 7, notecol::Amount), "0.00");
    key(Qt::Key_F3);
    // The highest `ref` left is 4 (sale 100001): the rows 0 to 2 get 5 to 7, row 7 gets 12.
    EXPECT_EQ(rows("takhar", "bno", "100002", {"ref", "senn", "vad"}),
              (QStringList{"5|1003|31.01.2025", "6|1004|28.02.2025", "7|1005|31.03.2025", "12|2000|15.09.2015"}));
}

TEST_F(SenduzWindow, RowDialogEscWritesNothingAndCommaBecomesPoint)
{
    Senduz *w = opened();
    w->flex()->setCurrent(0, 0);
    key(Qt::Key_Return);
    opening()->text1(notecol::Amount)->setFocus();
    typeOver("5");
    key(Qt::Key_Escape);
    back(w);
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(cell(w, 0, notecol::Amount), "333.33");
    EXPECT_EQ(w->text1(notebox::Corrected)->text(), "1,000.00");
    EXPECT_TRUE(w->flex()->hasFocus());

    w->flex()->setCurrent(9, 0);
    key(Qt::Key_Insert);
    opening();
    key(Qt::Key_Up); // wraps to the amount
    ASSERT_TRUE(dialog()->text1(notecol::Amount)->hasFocus());
    type("1,5");
    EXPECT_EQ(dialog()->text1(notecol::Amount)->text(), "1.5");
    key(Qt::Key_Up);
    EXPECT_EQ(dialog()->text1(notecol::Amount)->text(), "1.50");
    EXPECT_TRUE(dialog()->text1(notecol::Due)->hasFocus());
    type("310"); // not 10 characters: Enter keeps the focus
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog()->text1(notecol::Due)->hasFocus());
    type("2"); // 31.02.2015 is no date: F3 in the box writes no due date
    EXPECT_EQ(dialog()->text1(notecol::Due)->text(), "31.02.2015");
    key(Qt::Key_F3);
    back(w);
    EXPECT_EQ(cell(w, 9, notecol::Due), "");
    EXPECT_EQ(cell(w, 9, notecol::Amount), "1.50");
}

// A note's amount of 333.335 left by a click on the number box, then F3 there at once, was
// written into the line as 333.34 without a word. The row is refused in its amount box, the
// text kept to mend, and the line stays as it was.
TEST_F(SenduzWindow, ANoteAmountOf333335LeftByAClickWasWrittenRounded)
{
    Senduz *w = opened();
    w->flex()->setCurrent(0, 0);
    key(Qt::Key_Return);
    Sduzkay *d = opening();
    ASSERT_TRUE(d);
    d->text1(notecol::Amount)->setFocus();
    typeOver("333.335");
    msgs.clear();
    QTest::mouseClick(d->text1(notecol::Number), Qt::LeftButton);
    ASSERT_TRUE(d->text1(notecol::Number)->hasFocus());
    key(Qt::Key_F3);
    QTest::qWait(20);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("333.335")));
    ASSERT_EQ(dialog(), d) << "the row stays open to mend";
    EXPECT_TRUE(d->text1(notecol::Amount)->hasFocus());
    EXPECT_EQ(d->text1(notecol::Amount)->text(), "333.335");
    EXPECT_EQ(cell(w, 0, notecol::Amount), "333.33");
    key(Qt::Key_Escape);
    back(w);
    EXPECT_EQ(cell(w, 0, notecol::Amount), "333.33");
    EXPECT_EQ(w->text1(notebox::Corrected)->text(), "1,000.00");
}

} // namespace
