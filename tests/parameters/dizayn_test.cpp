#include "parameters/dizayn.h"
#include "parameters/printlayout.h"
#include "core/state.h"
#include "ui/look.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QLabel>
#include <QLineEdit>

using namespace melvork;

namespace {

class DizaynWindow : public test::WindowTest
{
protected:
    QPointer<QWidget> handle;
    Dizayn *w = nullptr;

    void open(int kind)
    {
        g().formMode = quint8(kind);
        w = showWindow<Dizayn>();
        handle = w;
        activate(w);
    }
    bool focused(int i) const { return w->text1(i)->hasFocus(); }
    Value stored(const QString &code, const QString &field)
    {
        auto rs = company.table("fatdiz");
        rs->setIndex("FatSec");
        rs->seek("=", Value(code));
        return rs->value(field);
    }
};

} // namespace

TEST_F(DizaynWindow, CaptionsFollowTheLayoutKind)
{
    struct Case
    {
        int kind;
        const char *title;
        const char *fontLabel;
        const char *waybillLabel;
    };
    for (const Case &c : {Case{1, "Fatura Dizaynı (Laser)", "Font Size ", "İrsaliye No "},
                          Case{2, "Fatura Dizaynı (Dos)", "Satır Sayısı ", "İrsaliye No "},
                          Case{3, "Irsaliye Dizaynı (Laser)", "Font Size ", "İrsaliye No "},
                          Case{4, "Irsaliye Dizaynı (Dos)", "Satır Sayısı ", "İrsaliye No "},
                          Case{5, "Hızlı Satış Dizaynı", "Font Size ", "İşlem No "}}) {
        open(c.kind);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->fontLabel()->text(), QString::fromUtf8(c.fontLabel));
        EXPECT_EQ(w->waybillLabel()->text(), QString::fromUtf8(c.waybillLabel));
        key(Qt::Key_Escape);
        ASSERT_TRUE(gone(handle));
    }
    EXPECT_EQ(unlocks, 5);
}

TEST_F(DizaynWindow, FirstOpeningWritesTheFiveRowsAndShowsTheOneAsked)
{
    open(2);
    EXPECT_EQ(company.table("fatdiz")->recordCount(), 5);
    EXPECT_EQ(w->text1(102)->text(), "60");
    EXPECT_EQ(w->text1(103)->text(), "Standart Font");
    EXPECT_EQ(w->text1(110)->text(), "35");
    EXPECT_EQ(w->text1(20)->text(), "0");
    EXPECT_EQ(w->text1(87)->text(), "Fatura Açıklaması");
    EXPECT_TRUE(w->text1(87)->isReadOnly());
    EXPECT_FALSE(w->text1(85)->isReadOnly());
    EXPECT_TRUE(focused(0));
}

TEST_F(DizaynWindow, FocusFollowsTheIndexesAndWraps)
{
    open(1);
    key(Qt::Key_Up);
    EXPECT_TRUE(focused(114)) << "Up in Text1(0)";
    key(Qt::Key_Return);
    EXPECT_TRUE(focused(0)) << "Enter in Text1(114)";
    w->text1(114)->setFocus();
    key(Qt::Key_Down);
    EXPECT_TRUE(focused(0)) << "Down in Text1(114)";
    w->text1(29)->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(focused(30)) << "HMikSut goes to HFiySut, not to the boxes under it";
    w->text1(99)->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(focused(100)) << "Ack10 goes to VadeSat at the top right";
    key(Qt::Key_Up);
    EXPECT_TRUE(focused(99));
    w->text1(86)->setFocus();
    key(Qt::Key_Down);
    EXPECT_TRUE(focused(87)) << "the read-only box still takes the focus";
    type("X");
    EXPECT_EQ(w->text1(87)->text(), "Fatura Açıklaması");
}

TEST_F(DizaynWindow, F3StoresTheLeadingNumbersAndTrimmedTexts)
{
    open(3);
    w->text1(20)->setText("12abc");
    w->text1(21)->setText("1,5");
    w->text1(26)->setText("1.5");
    w->text1(0)->setText("");
    w->text1(72)->setText("  KDV  ");
    w->text1(20)->setFocus();
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(stored("IL", "TarSat"), Value(12.0));
    EXPECT_EQ(stored("IL", "TarSut"), Value(1.0));
    EXPECT_EQ(stored("IL", "HSat"), Value(1.5));
    EXPECT_EQ(stored("IL", "MKodSat"), Value(0.0));
    EXPECT_EQ(stored("IL", "Ack1"), Value("KDV"));
    EXPECT_EQ(checkLayout(*company.db, "IL"), LayoutCheck::Valid);
    EXPECT_EQ(checkLayout(*company.db, "FL"), LayoutCheck::Invalid);

    open(3);
    EXPECT_EQ(w->text1(20)->text(), "12");
    EXPECT_EQ(w->text1(26)->text(), "1.5");
}

// A stored item row of more digits than its box takes from typing ("HSat", a number of the
// file) showed cut, 1234.5 as "123", and a save wrote 123. It shows whole and a save keeps it.
TEST_F(DizaynWindow, AStoredItemRowLongerThanItsBoxTakesShowsWholeAndStaysStored)
{
    open(3);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(handle));
    {
        auto rs = company.table("fatdiz");
        rs->setIndex("FatSec");
        rs->seek("=", Value("IL"));
        ASSERT_FALSE(rs->noMatch());
        rs->edit();
        rs->setValue("HSat", 12.25);
        rs->update();
    }
    open(3);
    EXPECT_EQ(w->text1(26)->text(), "12.25");
    EXPECT_EQ(typingLimit(w->text1(26)), 3);
    w->text1(20)->setFocus();
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("IL", "HSat"), Value(12.25));
}

// A position beyond the page was saved without a word: F3 says which item is off the page,
// keeps the window open on that box and writes nothing.
TEST_F(DizaynWindow, APositionBeyondThePageIsRefusedWithAWord)
{
    open(2);
    w->text1(102)->setText("72");
    w->text1(94)->setText("73"); // Ack9Sat
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Dizayn Bilgileri Kaydedilemedi.\n"
                                "\"Açıklama 9\" için satır 73 sayfanın dışında kalıyor: sayfa 72 satır ve 136 sütundur.");
    EXPECT_FALSE(gone(handle));
    EXPECT_TRUE(focused(94));
    EXPECT_EQ(stored("FD", "Ack9Sat"), Value(0.0));
    w->text1(94)->setText("72");
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("FD", "Ack9Sat"), Value(72.0));
}

TEST_F(DizaynWindow, EscLeavesTheRowAndARefusedSaveKeepsTheBoxes)
{
    open(1);
    w->text1(20)->setText("9");
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("FL", "TarSat"), Value(0.0));

    open(1);
    w->text1(20)->setText("9");
    w->text1(102)->setText("300");
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Font Size 0 ile 255 Arasında Olmalıdır.");
    EXPECT_FALSE(gone(handle));
    EXPECT_TRUE(focused(102));
    EXPECT_EQ(w->text1(20)->text(), "9");
    EXPECT_EQ(stored("FL", "TarSat"), Value(0.0));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(DizaynWindow, ATableMissingTheRowGetsItWhenOpened)
{
    auto rs = company.table("fatdiz");
    rs->addNew();
    rs->setValue("FatSec", Value("FL"));
    rs->setValue("TarSat", Value(4.0));
    rs->update();
    open(4);
    EXPECT_EQ(company.table("fatdiz")->recordCount(), 5);
    EXPECT_EQ(w->text1(102)->text(), "60");
    EXPECT_EQ(stored("FL", "TarSat"), Value(4.0));
}

// "Vergi No" at column 30 on the title's row: the page invoice printed the 40-character title cut
// at the tax number, and the designer said nothing. F3 saves the layout (a form's positions are
// the paper's, and a shorter title fits) and tells which item begins inside which, keeping the
// window on the tax number's column; Esc then leaves the saved layout. A layout with room closes
// as before.
TEST_F(DizaynWindow, AnItemInsideTheTitlesWidthWasSavedWithoutAWord)
{
    open(1);
    w->text1(4)->setText("9");   // MUnvSat
    w->text1(5)->setText("5");   // MUnvSut
    w->text1(16)->setText("9");  // VNoSat
    w->text1(17)->setText("30"); // VNoSut
    w->text1(20)->setText("3");  // TarSat
    w->text1(0)->setFocus();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Dizayn Bilgileri Kaydedildi.\n"
                                "\"Vergi Numarası\" (satır 9, sütun 30), \"Müşteri Ünvanı\" kaleminin (sütun 5, 40 "
                                "karakter) genişliği içinde başlıyor; \"Müşteri Ünvanı\" ondan önce kesilir.\n"
                                "Yerlerini değiştirip F3 ile yeniden kaydedebilir ya da Esc ile çıkabilirsiniz.");
    EXPECT_FALSE(gone(handle));
    EXPECT_TRUE(focused(17));
    EXPECT_EQ(stored("FL", "VNoSut"), Value(30.0));
    EXPECT_EQ(stored("FL", "TarSat"), Value(3.0));

    // Moved past the title's width: saved again over its own save, and the window closes.
    w->text1(17)->setText("50");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("FL", "VNoSut"), Value(50.0));

    // Told, then left with Esc: the layout stays as saved.
    open(1);
    w->text1(17)->setText("30");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 2);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(stored("FL", "VNoSut"), Value(30.0));
    EXPECT_EQ(unlocks, 2);
}
