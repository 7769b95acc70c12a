/*
 * Exercises the cheque picker twice: first its logic by itself, then its window driven by keys.
 * Marking a cheque writes "X" into its row at once, so other workstations see it as taken; handing
 * over turns the marks into "C" or "B" and fills the bordro grid, and releasing or closing turns
 * them back to "P". Each picker has to act on its own marks only, even when others stand in the
 * same table. The logic tests use a plain grid in memory as the target, the window tests also look
 * at focus, search and the life of the window.
 */
#include "cheques/cekbak.h"
#include "cheques/chequepicker.h"

#include "core/genel.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/picker.h"
#include "cheques/bordrogrid.h"
#include "common/suitecompany.h"
#include "chequerows.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// The cheque-out window as the picker sees it.
class TestGrid : public ChequeOutGrid
{
public:
    // Public, so a test can choose where the hand-over starts and look at the rows afterwards.
    int row = 0;
    BordroGrid grid;
    // Counts the calls of `altToplam`, to show that the target's totals are run once after a
    // hand-over and not when the picker is left without one.
    int totalsRun = 0;
    int currentRow() const override { return row; }
    const BordroGrid &rows() const override { return grid; }
    void setRow(int r, const ChequeLine &line) override { grid[r] = line; }
    QString bordroDate() const override { return QStringLiteral("01.03.2017"); }
    void altToplam() override { ++totalsRun; }
};

// One company for the suite. Each test writes its own cheques and deletes every cheque when
// it ends.
class ChequePickerTest : public test::SuiteCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        SuiteCompanyTest::SetUpTestSuite();
        test::addCustomers(*company->db, {"C"});
    }
    void TearDown() override
    {
        SuiteCompanyTest::TearDown();
        auto rs = company->table("cekhar");
        // Goes back to the first row after each deletion, because the current row is no longer
        // there to move on from. The loop ends when the table is empty.
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst())
            rs->deleteRow();
    }

    // A cheque due `days` after 01.03.2017.
    static qint64 cheque(const char *number, const char *dur, int days, double amount = 1000)
    {
        // Goes on rising over the whole suite while the rows are deleted after each test, so a
        // `ref` does not come back and a picker cannot take a new cheque for an old one.
        static qint64 ref = 0;
        auto rs = company->table("cekhar");
        rs->addNew();
        rs->setValue("ref", ++ref);
        rs->setValue("bno", "50001");
        rs->setValue("ckod", "C");
        rs->setValue("dur", dur);
        rs->setValue("tip", "M");
        rs->setValue("drm", "A");
        rs->setValue("asl", "Asıl");
        rs->setValue("bnk", "Banka");
        rs->setValue("cekn", number);
        rs->setValue("vad", dateSerial(QDate(2017, 3, 1).addDays(days)));
        rs->setValue("tut", amount);
        rs->update();
        return ref;
    }
    // Reads the row from the table and not from the picker, so it shows what another workstation
    // would see.
    static QString state(qint64 ref)
    {
        auto rs = company->table("cekhar");
        rs->setIndex("ref");
        rs->seek("=", ref);
        return rs->text("dur");
    }
    static ChequePicker picker(const char *mode = "1", const QString &folder = QString())
    {
        return ChequePicker(company->db, *pickerMode(QString::fromLatin1(mode)), folder);
    }
};

TEST_F(ChequePickerTest, MarksTotalAndHandOverInDueDateOrder)
{
    const qint64 late = cheque("L", "P", 60);
    const qint64 early = cheque("E", "P", 30);
    const qint64 third = cheque("T", "P", 90, 500);
    ChequePicker p = picker("1");
    // The later cheque is marked first on purpose: the hand-over below must follow the due dates,
    // not the order of marking.
    EXPECT_TRUE(p.toggle(late));
    EXPECT_TRUE(p.toggle(early));
    EXPECT_EQ(state(late), "X");
    const BordroTotals t = p.totals("01.03.2017");
    EXPECT_EQ(t.count, "2");
    // Two equal amounts due in 60 and 30 days average 45 days, and 01.03.2017 plus 45 is
    // 15.04.2017.
    EXPECT_EQ(t.days, "45");
    EXPECT_EQ(t.dueDate, "15.04.2017");
    EXPECT_EQ(t.total, "2,000.00");
    EXPECT_TRUE(p.toggle(third));

    TestGrid g;
    // Three cheques from row 47 fill rows 47 to 49, the last of the grid, so this is the tightest
    // hand-over that still fits.
    g.row = 47;
    ASSERT_EQ(p.handOver(g), HandOver::Done);
    EXPECT_EQ(g.grid[47][ColNumber], "E");
    EXPECT_EQ(g.grid[48][ColNumber], "L");
    EXPECT_EQ(g.grid[49][ColNumber], "T");
    EXPECT_EQ(g.grid[49][ColAmount], "500.00");
    EXPECT_EQ(g.grid[47][ColRef], QString::number(early));
    EXPECT_EQ(g.grid[47][ColDue], "31.03.2017");
    EXPECT_EQ(state(early), "C");
    EXPECT_EQ(state(third), "C");
    // Once handed over, the cheques belong to the bordro. Were they still among the marks, a later
    // release could send them back to the portfolio.
    EXPECT_TRUE(p.ownMarks().empty());
}

TEST_F(ChequePickerTest, ChequesDueOnOneDayAverageThatDay)
{
    struct Case
    {
        const char *name;
        std::vector<double> amounts;
        int days;
        const char *due;
    } cases[] = {
        {"1,000.10 and 2,000.20", {1000.10, 2000.20}, 30, "31.03.2017"},
        {"twelve of 1,000.10", std::vector<double>(12, 1000.10), 364, "28.02.2018"},
    };
    for (const Case &c : cases) {
        ChequePicker p = picker("1");
        for (double amount : c.amounts)
            EXPECT_TRUE(p.toggle(cheque("N", "P", c.days, amount)));
        const BordroTotals t = p.totals("01.03.2017");
        EXPECT_EQ(t.days, QString::number(c.days)) << c.name;
        EXPECT_EQ(t.dueDate, c.due) << c.name;
        p.release();
    }
}

TEST_F(ChequePickerTest, HandOverThatDoesNotFitIsRefused)
{
    const qint64 refs[] = {cheque("1", "P", 1), cheque("2", "P", 2), cheque("3", "P", 3)};
    ChequePicker p = picker("2");
    for (qint64 r : refs)
        p.toggle(r);
    TestGrid g;
    g.row = 48; // rows 48 and 49 only
    // Three cheques and two free rows: the hand-over is all or nothing, so it must not fill the
    // two.
    EXPECT_EQ(p.handOver(g), HandOver::NoRoom);
    g.row = 40;
    // From row 40 the cheques need 40 to 42, and the last of these is taken. Row 40 staying empty
    // shows that all rows are checked before the first is written. The marks stay too, so the user
    // can try from another row.
    g.grid[42][ColD] = "A"; // a cheque already stands in the way
    EXPECT_EQ(p.handOver(g), HandOver::NoRoom);
    EXPECT_EQ(g.grid[40][ColD], "");
    for (qint64 r : refs)
        EXPECT_EQ(state(r), "X");
    p.release();
    for (qint64 r : refs)
        EXPECT_EQ(state(r), "P");
    // After the release there is nothing marked, which has its own outcome, apart from a lack of
    // room.
    EXPECT_EQ(p.handOver(g), HandOver::Nothing);
    // Mode "2" gives the cheques to the bank.
    p.toggle(refs[0]);
    g.row = 0;
    ASSERT_EQ(p.handOver(g), HandOver::Done);
    EXPECT_EQ(state(refs[0]), "B");
}

TEST_F(ChequePickerTest, EachPickerActsOnItsOwnMarks)
{
    const qint64 mine = cheque("M", "P", 10);
    const qint64 theirs = cheque("T", "P", 20);
    const qint64 gone = cheque("G", "C", 30);
    ChequePicker a = picker("1");
    ChequePicker b = picker("1");
    EXPECT_TRUE(a.toggle(mine));
    EXPECT_TRUE(b.toggle(theirs));
    EXPECT_FALSE(a.toggle(theirs)); // another picker's mark is left alone
    EXPECT_FALSE(a.toggle(gone));   // neither "P" nor "X": nothing written
    EXPECT_EQ(state(gone), "C");
    EXPECT_EQ(a.totals("01.03.2017").count, "1");
    a.release();
    // Only the mark of `a` goes back. The release must go by the picker's own list, since the "X"
    // in the table does not tell whose it is.
    EXPECT_EQ(state(mine), "P");
    EXPECT_EQ(state(theirs), "X");
    // A picker that opens while no other program has the company open returns stranded marks.
    ChequePicker c = picker("1", g().dataFolder);
    EXPECT_EQ(state(theirs), "P");
}

class PickerWindowTest : public ChequePickerTest
{
protected:
    // Sends the key to whatever has the focus, as a user's keyboard would, so a test also notices
    // when the focus has gone astray. A failed `ASSERT_TRUE` leaves only this helper; the calling
    // test goes on.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        QTest::keyClick(w, k, mods);
        QApplication::processEvents();
    }
    // A widget gets the keyboard focus only in the active window, so the window has to be active
    // before `key` can find its target.
    static void show(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
};

TEST_F(PickerWindowTest, MarkingByKeysAndHandOverByEnter)
{
    cheque("A", "P", 30);
    cheque("B", "P", 60);
    const qint64 other = cheque("O", "P", 90);
    cheque("Z", "T", 10);                      // collected: not listed
    TestGrid target;
    target.row = 3;
    QWidget opener;
    opener.show();
    // A `QPointer` turns null when the window is deleted, which lets the test ask whether it is
    // gone without touching freed memory.
    QPointer<Cekbak> w = openChequePicker(&opener, "1", &target);
    show(w);
    EXPECT_EQ(w->windowTitle(), "Portföyde Bekleyen Çekler");
    ASSERT_EQ(w->model()->rowCount(), 3);
    // Marked at another workstation while this picker is open.
    {
        auto rs = company->table("cekhar");
        rs->setIndex("ref");
        rs->seek("=", other);
        rs->edit();
        rs->setValue("dur", "X");
        rs->update();
    }
    EXPECT_FALSE(opener.isEnabled());
    w->grid()->setFocus();
    // The first row is current when the window opens, and rows go by due date: this marks "A" at
    // 30 days, and after Down the next one marks "B" at 60. The average of the two is 45.
    key(Qt::Key_Plus, Qt::KeypadModifier);
    key(Qt::Key_Down);
    EXPECT_EQ(w->text2(0)->text(), "Müşteri C");
    key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w->al(0)->text(), "2");
    EXPECT_EQ(w->al(1)->text(), "45");
    EXPECT_EQ(w->al(3)->text(), "2,000.00");
    key(Qt::Key_Return);
    // `processEvents` does not carry out deferred deletions, so they are sent by hand here;
    // without this the window would still exist at the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_EQ(target.grid[3][ColNumber], "A");
    EXPECT_EQ(target.grid[4][ColNumber], "B");
    EXPECT_FALSE(target.grid[5].filled());
    EXPECT_EQ(target.totalsRun, 1);
    EXPECT_EQ(state(other), "X"); // the other workstation's mark stays
}

// The picker's rows are as high as those of every list, and so are the bordro grid's.
TEST_F(PickerWindowTest, RowsAreAsHighAsEveryListsRows)
{
    cheque("A", "P", 30);
    QWidget opener;
    opener.show();
    QPointer<Cekbak> w = openChequePicker(&opener, "3");
    show(w);
    // A list of the picker's font.
    QWidget list;
    // Row height follows from the font, so the comparison means something only when both sides use
    // the same one. The bordro grid is checked for that before its height is compared.
    list.setFont(w->grid()->font());
    const int listRow = newListGrid(&list, QStringLiteral("grid"))->verticalHeader()->defaultSectionSize();
    ASSERT_GT(w->model()->rowCount(), 0);
    EXPECT_EQ(w->grid()->rowHeight(0), listRow);
    BordroGridView bordro(kChequeColumns);
    ASSERT_EQ(bordro.font(), w->grid()->font());
    EXPECT_EQ(bordro.rowHeight(0), listRow);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PickerWindowTest, EscAndCloseReturnTheMarks)
{
    const qint64 a = cheque("A", "P", 30);
    TestGrid target;
    QWidget opener;
    // Both ways of leaving use the same cheque, so the second round can mark it only if the first
    // has really returned it to "P".
    for (bool esc : {true, false}) {
        QPointer<Cekbak> w = openChequePicker(&opener, "1", &target);
        show(w);
        w->grid()->setFocus();
        key(Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(state(a), "X");
        if (esc)
            key(Qt::Key_Escape);
        else
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(state(a), "P");
        EXPECT_EQ(target.totalsRun, 0);
    }
}

TEST_F(PickerWindowTest, ModeFourListsChequesAtTheBankAndHandsOverTheNumber)
{
    cheque("P1", "P", 1);
    cheque("B1", "B", 20);
    cheque("B2", "B", 10);
    cheque("C1", "C", 5);
    QWidget caller;
    auto *box = new QLineEdit(&caller);
    // In mode "4" there is no bordro grid to fill. The chosen number goes to the line edit
    // registered for this list and mode, so it must be registered before a cheque is chosen.
    picker::registerTarget(kChequePickerList, 4, box);
    caller.show();
    QPointer<Cekbak> w = openChequePicker(&caller, "4");
    show(w);
    EXPECT_EQ(w->windowTitle(), "Takasta Bekleyen Çekler");
    ASSERT_EQ(w->model()->rowCount(), 2);
    // "B2" is due after 10 days and "B1" after 20, so the order of due dates puts "B2" first
    // although it was added last. The cheques in states "P" and "C" are left out.
    EXPECT_EQ(w->model()->value(0, "cekn").toString(), "B2");
    EXPECT_FALSE(w->al(0)->isVisible());
    // Search by cheque number: Space, Down twice, the number, Enter.
    w->grid()->setFocus();
    // The search opens at kind 1, so pressing Down twice reaches 3, the cheque number.
    key(Qt::Key_Space);
    ASSERT_TRUE(w->searchFrame()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(w->searchKind(), 3);
    QTest::keyClicks(w->searchBox(), "NONE");
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentRow(), 1); // no match: the last row
    EXPECT_FALSE(w->searchFrame()->isVisible());
    // The failed search has left the last row current, so the test goes back to the first. With
    // the search frame closed, Enter chooses the row again and no longer searches.
    w->selectRow(0);
    key(Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(box->text(), "B2");
}

} // namespace
