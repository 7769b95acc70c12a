#include "parameters/companyparams.h"
#include "parameters/fatpar.h"
#include "ui/look.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QComboBox>
#include <QLineEdit>

using namespace melvork;

namespace {

class FatparWindow : public test::WindowTest
{
protected:
    QPointer<QWidget> handle;
    Fatpar *w = nullptr;

    void open()
    {
        w = showWindow<Fatpar>();
        handle = w;
        activate(w);
    }
    Value stored(const QString &field)
    {
        auto rs = company.table("fatpar");
        rs->moveFirst();
        return rs->value(field);
    }
};

} // namespace

TEST_F(FatparWindow, OpensOnTheCompanyRowAndMovesLikeTheDesign)
{
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    open();
    EXPECT_TRUE(w->isk(0)->hasFocus());
    EXPECT_EQ(w->isk(0)->currentText(), "Hayır");
    EXPECT_EQ(w->isk(2)->currentText(), "Hariç");
    EXPECT_EQ(w->text1(0)->text(), "3");
    EXPECT_EQ(w->text1(2)->text(), "18");
    EXPECT_EQ(w->text1(7)->text(), "30");
    EXPECT_EQ(w->text1(14)->text(), "B");
    EXPECT_EQ(w->text1(16)->text(), "") << "receipt fields without a value";

    key(Qt::Key_Left);
    EXPECT_TRUE(w->text1(23)->hasFocus()) << "Left in Isk(0)";
    key(Qt::Key_Return);
    EXPECT_TRUE(w->isk(0)->hasFocus()) << "Enter in Text1(23)";
    w->isk(9)->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(0)->hasFocus()) << "Enter in Isk(9)";
    key(Qt::Key_Up);
    EXPECT_TRUE(w->text1(23)->hasFocus()) << "Up in Text1(0), not Isk(9)";
    key(Qt::Key_Down);
    EXPECT_TRUE(w->text1(23)->hasFocus()) << "Down does not move";
    w->text1(2)->setFocus();
    QApplication::processEvents();
    w->text1(2)->deselect();
    key(Qt::Key_Down);
    EXPECT_EQ(w->text1(2)->selectedText(), "18") << "but selects the box's text";
    w->isk(3)->setFocus();
    key(Qt::Key_Left);
    EXPECT_TRUE(w->isk(2)->hasFocus());

    // Typing: digits only but in the six free boxes, and the box lengths.
    w->text1(2)->setFocus();
    w->text1(2)->selectAll();
    type("a");
    EXPECT_EQ(w->text1(2)->text(), "18") << "a letter is dropped";
    w->text1(14)->setFocus();
    w->text1(14)->selectAll();
    type("K");
    EXPECT_EQ(w->text1(14)->text(), "K");
    w->text1(18)->setFocus();
    type("5.5");
    EXPECT_EQ(w->text1(18)->text(), "5.5");
    w->text1(17)->setFocus();
    type("5.5");
    EXPECT_EQ(w->text1(17)->text(), "5");

    // Esc: nothing stored, the menu unlocked.
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(stored("HOkuTip"), Value("B"));
    EXPECT_TRUE(stored("TahSTip").isNull());
}

// A stored value longer than its box takes from typing showed cut (a VAT rate of 180 as "18", a
// cash box code of three digits in the box of two) and a save wrote it cut. It shows whole; a
// save keeps a text whole, and refuses a number past its box's digits naming the box, nothing
// stored cut.
TEST_F(FatparWindow, AStoredValueLongerThanItsBoxTakesShowsWholeAndStaysStored)
{
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    const struct
    {
        const char *field;
        Value value;
        int box;
        const char *shown;
    } cases[] = {
        {"kdv1", Value(180), 2, "180"},
        {"FatSat", Value(120), 7, "120"},
        {"NKasa", Value("101"), 11, "101"},
        {"HEkrTip", Value("12"), 13, "12"},
    };
    {
        auto rs = company.table("fatpar");
        rs->moveFirst();
        rs->edit();
        for (const auto &c : cases)
            rs->setValue(c.field, c.value);
        rs->update();
    }
    open();
    for (const auto &c : cases)
        EXPECT_EQ(w->text1(c.box)->text(), c.shown) << c.field;
    EXPECT_EQ(typingLimit(w->text1(2)), 2) << "typing keeps its limit";
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Uygulanan Kdv Yüzdesi 1 0 ile 99 Arasında Bir Sayı Olmalıdır.\nKayıt Geçersiz.");
    EXPECT_FALSE(gone(handle));
    EXPECT_EQ(w->text1(2)->text(), "180");
    for (const auto &c : cases)
        EXPECT_EQ(stored(c.field), c.value) << c.field;

    w->text1(2)->selectAll();
    type("18");
    w->text1(7)->setFocus();
    w->text1(7)->selectAll();
    type("12");
    msgs.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("kdv1"), Value(18));
    EXPECT_EQ(stored("FatSat"), Value(12));
    EXPECT_EQ(stored("NKasa"), Value("101"));
    EXPECT_EQ(stored("HEkrTip"), Value("12"));
}

TEST_F(FatparWindow, RefusedSaveKeepsTheWindowAndWhatWasTyped)
{
    open(); // an empty table: the window writes its own default row
    EXPECT_EQ(stored("TahSYuk"), Value("5.5"));
    EXPECT_EQ(w->text1(19)->text(), "8.5");

    w->text1(2)->setFocus();
    w->text1(2)->selectAll();
    type("20");
    w->text1(5)->setFocus();
    w->text1(5)->clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Firma Parametrelerinde Boş Bırakmayınız.\nKayıt Geçersiz.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(gone(handle)) << "the window stays";
    EXPECT_EQ(w->text1(2)->text(), "20") << "and keeps what was typed";
    EXPECT_EQ(stored("kdv1"), Value(18));
    EXPECT_EQ(unlocks, 0);

    // Completed, F3 stores and closes; an empty optional box stores an empty text.
    w->text1(5)->setFocus();
    type("8");
    w->text1(12)->clear();
    w->isk(8)->setFocus();
    key(Qt::Key_Down); // the combo's own item change: "Evet"
    EXPECT_EQ(w->isk(8)->currentText(), "Evet");
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(stored("kdv1"), Value(20));
    EXPECT_EQ(stored("kdv4"), Value(8));
    EXPECT_EQ(stored("ProjeVar"), Value("E"));
    EXPECT_EQ(stored("KKasa"), Value(""));

    // The next opening shows the stored row.
    open();
    EXPECT_EQ(w->text1(2)->text(), "20");
    EXPECT_EQ(w->isk(8)->currentText(), "Evet");
}

// A VAT rate typed "2.5" lost its point and was stored as 25 % without a word; the counts and
// the withholding ratio likewise. Each keeps the point or comma typed and refuses the fraction
// when it is left (Enter, Up, F3), naming what it holds, nothing stored; "25" is taken.
TEST_F(FatparWindow, AVatRateTypedWithAFractionIsRefusedNotReadAsTwentyFive)
{
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    open();
    const struct
    {
        int box;
        const char *typed, *kept, *message;
    } cases[] = {
        {2, "2.5", "2.", "K d v   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."},
        {6, "18,5", "18,", "K d v   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."},
        {7, "2,5", "2,", "S a t ı r   S a y ı s ı   T a m   S a y ı   O l m a l ı d ı r."},
        {9, "0.5", "0.", "T e v k i f a t   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."},
    };
    for (const auto &c : cases) {
        w->text1(c.box)->setFocus();
        w->text1(c.box)->selectAll();
        type(c.typed);
        EXPECT_EQ(w->text1(c.box)->text(), c.kept) << c.typed;
        for (Qt::Key leave : {Qt::Key_Return, Qt::Key_Up, Qt::Key_F3}) {
            msgs.clear();
            key(leave);
            ASSERT_EQ(msgs.count(), 1) << c.typed << " " << leave;
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(msgs.last().style, 16);
            EXPECT_TRUE(w->text1(c.box)->hasFocus());
            EXPECT_EQ(w->text1(c.box)->text(), c.kept);
        }
        EXPECT_FALSE(gone(handle));
        w->text1(c.box)->selectAll();
        type("25");
        EXPECT_EQ(w->text1(c.box)->text(), "25");
    }
    // A ratio of 25 over the default denominator 0 would be no ratio.
    w->text1(10)->setFocus();
    w->text1(10)->selectAll();
    type("50");
    msgs.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("kdv1"), Value(25));
    EXPECT_EQ(stored("kdv5"), Value(25));
    EXPECT_EQ(stored("FatSat"), Value(25));
    EXPECT_EQ(stored("TevPay"), Value("25"));
    EXPECT_EQ(stored("TevPayda"), Value("50"));
}

// "Faturadaki Satır Sayısı" 0 was stored, and every invoice then opened with no line rows and
// nothing could be invoiced. The save refuses it naming the box, the window and what was typed
// kept and the focus back in the box; 1 is taken.
TEST_F(FatparWindow, ADocumentLineCountOfNoneWasStoredAndNoInvoiceCouldTakeALine)
{
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    open();
    w->text1(7)->setFocus();
    w->text1(7)->selectAll();
    type("0");
    w->text1(2)->setFocus();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Faturadaki Satır Sayısı 1 ile 99 Arasında Bir Sayı Olmalıdır.\nKayıt Geçersiz.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(gone(handle));
    EXPECT_TRUE(w->text1(7)->hasFocus()) << "the focus goes back to the box at fault";
    EXPECT_EQ(w->text1(7)->text(), "0");
    EXPECT_EQ(stored("FatSat"), Value(30));

    w->text1(7)->selectAll();
    type("1");
    msgs.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("FatSat"), Value(1));
}
