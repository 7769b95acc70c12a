/*
 * Drives the cheque-out window, its cheque picker and own-cheque dialog, and the clearing window
 * by key presses, then checks focus, messages, print jobs and the stored rows. One company serves
 * the whole suite, so what a test stores is still there for the next, and the cheque and bordro
 * numbers must not clash. Answers are queued on `msgs` before the key that raises the question. A
 * closed window is deleted by a posted event, so tests send those events before they look at what
 * closing did. Steps inside a test build on each other: the focus left by one key decides where
 * the next one lands.
 */
#include "cheques/cekbak.h"
#include "cheques/cekcik.h"
#include "cheques/cekdur.h"
#include "cheques/cekkayit.h"
#include "cheques/chequeclearing.h"
#include "cheques/chequeout.h"

#include "company/companies.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "ui/cursormodel.h"
#include "ui/menulock.h"
#include "ui/windows.h"
#include "common/tempcompany.h"
#include "windowfixture.h"
#include "chequerows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// One company for the suite: supplier "S", customer "C", bank "BANKA", and the company list
// naming its authorised person. Each test writes cheques of its own numbers.
class ChequeOutWindow : public test::ChequeWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addAccounts(*company->db, {{"S", "1"}, {"C", "2"}, {"BANKA", "3"}});
        // The company list is created first, then opened to add the row under the current
        // company's code.
        firmadosyaolustur(g().dataRoot);
        auto firms = openFirmaDb(g().dataRoot)->openTable("kart");
        firms->addNew();
        firms->setValue("kod", g().companyCode.value().trimmed());
        firms->setValue("adi", "Firma");
        // The own-cheque dialog fills its drawer box with this text; OwnChequeDialog expects it
        // there and in the grid row.
        firms->setValue("yet", "Ali Yetkili");
        firms->update();
    }

    // Adds a cheque in state `dur`, due 31.03.2017, and returns its `ref`, the key that state()
    // and pick() find it by. `ckod1` is the account or bank the cheque was passed to, empty for
    // one still in the portfolio.
    static qint64 cheque(const char *number, const char *dur, double amount, const char *ckod1 = "")
    {
        return test::addCheque(*company->db, {number, dur, amount, "31.03.2017", ckod1});
    }
    // Reads `dur` from the table again at each call, so it shows what is stored and not what a
    // window holds. In these tests "P" is in the portfolio, "C" on a bordro to an account, "B" at
    // the bank, "T" collected and "K" bounced. A missing row gives a null string, which equals
    // none of these letters.
    static QString state(qint64 ref)
    {
        auto rs = test::chequeRow(*company->db, ref);
        return rs->noMatch() ? QString() : rs->text("dur");
    }
    // Counts the rows of the whole table, those of earlier tests included.
    static qint64 rows(const char *table) { return company->table(QString::fromLatin1(table))->recordCount(); }

    // The window of `mode` with the number, today's date and the account typed by keys.
    Cekcik *header(const QString &mode, const QString &number, const QString &account)
    {
        openChequeOut(mode);
        Cekcik *w = active<Cekcik>();
        w->text1(0)->setText(number);
        // Box 2 is disabled, so the two Returns go from the number over the date to the account in
        // box 3. Return there runs the look-up: the grid takes the focus if the account is
        // accepted, box 3 keeps it if not.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(account);
        key(Qt::Key_Return);
        return w;
    }
    // An own cheque as a grid row. `ColRef` stays empty, as no portfolio cheque stands behind it,
    // so there is nothing to give back when the row is dropped.
    static ChequeLine own(const char *number, const char *amount)
    {
        ChequeLine l;
        l[ColD] = "A";
        l[ColBank] = "Vakıf";
        l[ColNumber] = QString::fromLatin1(number);
        l[ColDue] = "15.04.2017";
        l[ColAmount] = QString::fromLatin1(amount);
        return l;
    }
    // F9 on the current row, the cheques of `refs` marked and handed over by Enter.
    void pick(Cekcik *w, std::initializer_list<qint64> refs)
    {
        key(Qt::Key_F9);
        Cekbak *p = active<Cekbak>();
        ASSERT_TRUE(p);
        EXPECT_FALSE(w->isEnabled());
        // The keypad plus marks whichever row is selected, so every ref passed in must be in the
        // picker's list.
        for (qint64 ref : refs) {
            for (int r = 0; r < p->model()->rowCount(); ++r)
                if (p->model()->value(r, "ref").toInt() == ref)
                    p->selectRow(r);
            key(Qt::Key_Plus, Qt::KeypadModifier);
        }
        key(Qt::Key_Return);
        // Without a running event loop processEvents() does not carry out deferred deletions, so
        // they are sent by type first. After both calls the picker is gone and the bordro window
        // can take keys again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// Mode "2" refuses the customer "C" and mode "1" refuses the bank. A refusal keeps the focus in
// the account box and the grid disabled; correcting the account to "S" and pressing Return opens
// the grid.
TEST_F(ChequeOutWindow, AccountKindRuleOfEachMode)
{
    Cekcik *w = header("2", "81001", "C");
    EXPECT_EQ(w->windowTitle(), "Takasa Çek Çıkışı");
    EXPECT_FALSE(w->text1(2)->isEnabled());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, accountKindRefusal("2"));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(3));
    EXPECT_FALSE(w->flex()->isEnabled());
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    msgs.clear();
    w = header("1", "61001", "BANKA");
    EXPECT_EQ(w->windowTitle(), "Cari Hesaba Çek Çıkışı");
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, accountKindRefusal("1"));
    w->text1(3)->setText("S");
    key(Qt::Key_Return);
    EXPECT_EQ(w->musName()->text(), "Hesap S");
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
}

// An account accepted once is not enough for F3: the text standing in the box at that moment is
// looked up again, so a bordro cannot be saved to an account that was typed over later.
TEST_F(ChequeOutWindow, F3LooksTheTypedOverAccountUpAgain)
{
    Cekcik *w = header("1", "61002", "S");
    ASSERT_EQ(QApplication::focusWidget(), w->flex());
    w->rows()[0] = own("K1", "10.00");
    w->rowWritten();
    w->text1(3)->setText("BANKA"); // typed over without Enter
    // setText() does not move the focus; the grid gets it so that F3 is pressed there, with no
    // Return in the account box beforehand.
    w->flex()->setFocus();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, accountKindRefusal("1"));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(3));
    // This zero, and the one after the save below, hold as long as no test ahead of this one
    // leaves a bordro in `cekcik`.
    EXPECT_EQ(rows("cekcik"), 0);
    EXPECT_TRUE(w->rows()[0].filled()); // the bordro stays on screen

    w->text1(3)->setText("S");
    w->flex()->setFocus();
    msgs.clear();
    // Yes brings the print job. The answer does not decide the save:
    // LoadedBordroRefusesChangesAndIsViewedFromACcRow answers No and still finds its bordro
    // stored.
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, chequeouttext::saveDoneQuestion());
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(rows("cekcik"), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_EQ(w->text1(0)->text(), proposeBordroNumber(*company->db, *chequeOutBordro("1")));
    // One past the 61002 just saved.
    EXPECT_EQ(w->text1(0)->text(), "61003");
}

// Picking takes a cheque out of the portfolio before the bordro is saved, so each way of
// abandoning it has to put the cheque back: deleting the row, Esc on the new bordro and closing
// the window.
TEST_F(ChequeOutWindow, PickedChequesGoBackByDeleteEscAndClosing)
{
    const qint64 a = cheque("PA", "P", 100), b = cheque("PB", "P", 200), c = cheque("PC", "P", 300);
    Cekcik *w = header("1", "61010", "S");
    pick(w, {a, b});
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
    // Already "C" in the table although F3 was not pressed.
    EXPECT_EQ(state(a), "C");
    EXPECT_EQ(state(b), "C");
    EXPECT_EQ(w->rows()[0][ColRef], QString::number(a));
    EXPECT_EQ(w->rows()[1][ColRef], QString::number(b));
    EXPECT_EQ(w->text1(4)->text(), "2");
    EXPECT_EQ(w->text1(7)->text(), "300.00");

    // F9 on a filled row is refused.
    msgs.clear();
    key(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, chequeouttext::pickerRefusal());

    // Delete on the first row: back in the portfolio at once, the rows move up.
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(state(a), "P");
    EXPECT_EQ(w->rows()[0][ColRef], QString::number(b));
    EXPECT_EQ(w->text1(7)->text(), "200.00");

    // Esc drops the new bordro and returns what is left.
    w->flex()->setGridRow(1);
    // An own cheque beside the picked one: Esc has to clear both rows, but only `b` has a stored
    // cheque to return.
    w->rows()[1] = own("K1", "5.00");
    w->rowWritten();
    key(Qt::Key_Escape);
    EXPECT_EQ(state(b), "P");
    EXPECT_FALSE(w->rows()[0].filled());
    EXPECT_FALSE(w->flex()->isEnabled());
    EXPECT_EQ(w->text1(0)->text(), proposeBordroNumber(*company->db, *chequeOutBordro("1")));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));

    // Closing the window with a picked cheque returns it too.
    w->text1(0)->setText("61011");
    // The same keys as in header(), typed into the window still open, since Esc emptied the bordro
    // without closing it.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("S");
    key(Qt::Key_Return);
    pick(w, {c});
    EXPECT_EQ(state(c), "C");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state(c), "P");
    // Esc above kept the window and so the menu lock; the single unlock comes from closing.
    EXPECT_EQ(unlocks, 1);
}

// Insert asks first, then opens the dialog with the bordro window disabled. A complete cheque goes
// into the grid and the dialog deletes itself; an incomplete one leaves the dialog open and the
// grid as it was.
TEST_F(ChequeOutWindow, OwnChequeDialog)
{
    Cekcik *w = header("2", "81002", "BANKA");
    msgs.answer(mbr::Yes);
    key(Qt::Key_Insert);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, chequeouttext::ownChequeQuestion());
    // QPointer turns null when the dialog is deleted, so the check after F3 does not touch a dead
    // object.
    QPointer<Cekborc> d = active<Cekborc>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Borç Çeki Kayıt");
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(d->text1(0)->text(), "A");
    EXPECT_EQ(d->text1(1)->text(), "Ali Yetkili");
    type("c");
    EXPECT_EQ(d->text1(0)->text(), "A"); // cannot be changed
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->text1(1));
    d->text1(2)->setFocus();
    type("x");
    EXPECT_EQ(d->text1(2)->text(), ""); // no endorser
    d->text1(4)->setFocus();
    type("B,7");
    EXPECT_EQ(d->text1(4)->text(), "B,7"); // "," stays a comma outside the date and amount
    d->text1(6)->setFocus();
    // In the amount box the comma becomes a point: "12,5" reads "12.5" and reaches the bordro's
    // total as "12.50".
    type("12,5");
    EXPECT_EQ(d->text1(6)->text(), "12.5");

    // Incomplete (no bank, no due date): refused with the dialog's own text, the dialog stays.
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, "Çek Bilgilerini Eksiksiz Doldurunuz.");
    EXPECT_TRUE(d && d->isVisible());
    EXPECT_FALSE(w->rows()[0].filled());

    d->text1(3)->setText("Vakıf");
    d->text1(5)->setText("15.04.2017");
    d->text1(5)->setFocus();
    key(Qt::Key_F3);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->rows()[0][ColDrawer], "Ali Yetkili");
    // Empty, unlike the rows filled by pick(), which carry the cheque's `ref`.
    EXPECT_EQ(w->rows()[0][ColRef], "");
    EXPECT_EQ(w->text1(7)->text(), "12.50");

    // Mode "2" saves without a question.
    msgs.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 0);
    // Mode "2" stores its header in `cekban`, mode "1" in `cekcik`. The count of 1 needs this to
    // be the first test that saves to a bank.
    EXPECT_EQ(rows("cekban"), 1);
}

TEST_F(ChequeOutWindow, LoadedBordroRefusesChangesAndIsViewedFromACcRow)
{
    const qint64 a = cheque("VA", "P", 1500);
    // Earlier tests have saved bordros here, so the save is checked against this count and not
    // against a fixed number.
    const qint64 saved = rows("cekcik");
    Cekcik *w = header("1", "61020", "S");
    pick(w, {a});
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_EQ(rows("cekcik"), saved + 1);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state(a), "C"); // saved: closing leaves it on its bordro

    msgs.clear();
    w = header("1", "61020", "S");
    EXPECT_FALSE(w->lookup().isNew);
    EXPECT_EQ(w->rows()[0][ColNumber], "VA");
    // In the entry window each of these keys answers with the refusal; in the view opened further
    // down they do nothing and show no message.
    for (Qt::Key k : {Qt::Key_F9, Qt::Key_Insert, Qt::Key_F3}) {
        msgs.clear();
        key(k);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, chequeouttext::changeRefusal());
    }
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    int listFocused = 0;
    // Closing the two entry windows above has counted unlocks. The view is opened from a list, not
    // from the menu, so it must add none.
    unlocks = 0;
    msgs.clear();
    openChequeOutView("61020", [&] { ++listFocused; });
    QPointer<Cekcik> v = active<Cekcik>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Çek Çıkış Bordrosu İnceleme");
    EXPECT_EQ(g().openedFrom, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(v->text1(i)->isEnabled());
    EXPECT_EQ(v->text1(0)->text(), "61020");
    EXPECT_EQ(v->rows()[0][ColNumber], "VA");
    ASSERT_EQ(QApplication::focusWidget(), v->flex());
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_Insert, Qt::Key_Delete})
        key(k);
    EXPECT_EQ(msgs.count(), 0);
    // In the view Esc closes the window at once, calls the list's callback and sets `openedFrom`
    // back to 0, where in the entry window it would drop the bordro.
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(listFocused, 1);
    EXPECT_EQ(g().openedFrom, 0);
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(state(a), "C");
}

// Two portfolio cheques endorsed to a supplier, overdue by 264 and 244 days: the window showed
// and printed "Ortalama Gün -254", and the bordro loaded again showed "254", the 3 characters
// its header keeps. Loaded again it now shows and prints -254; the header keeps "254".
TEST_F(ChequeOutWindow, AnOverdueBordrosAverageDaysKeepTheirSignWhenItIsLoadedAgain)
{
    Cekcik *w = header("1", "61040", "S");
    // Due dates are counted from the date the window itself shows, so the day figures hold
    // whenever the test runs.
    const QDate date = dateFromText(w->text1(1)->text());
    ASSERT_TRUE(date.isValid());
    const QByteArray early = dateText(date.addDays(-264)).toLatin1(), late = dateText(date.addDays(-244)).toLatin1();
    const qint64 a = test::addCheque(*company->db, {"OD1", "P", 1000, early.constData()});
    const qint64 b = test::addCheque(*company->db, {"OD2", "P", 1000, late.constData()});
    pick(w, {a, b});
    // Equal amounts: (1000 × -264 + 1000 × -244) / 2000 = -254.
    EXPECT_EQ(w->text1(5)->text(), "-254");
    const QString due = dateText(date.addDays(-254));
    EXPECT_EQ(w->text1(6)->text(), due);
    // Gathers every printed line with this caption, so comparing with a list of one also proves it
    // was printed once.
    const auto printedDays = [&] {
        QStringList days;
        for (const PrintedItem &item : recorder.textItems())
            if (item.text.startsWith(QStringLiteral("Ortalama Gün")))
                days << item.text;
        return days;
    };
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(printedDays(), QStringList{QStringLiteral("Ortalama Gün   : -254")});
    auto head = company->table("cekcik");
    head->setIndex("bno");
    head->seek("=", "61040");
    // "-254" has four characters and the last three are kept, so the sign shown after loading
    // cannot come from `ogun`.
    EXPECT_EQ(head->text("ogun"), "254") << "the field keeps its 3 characters";
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Drops the first print, so that the job count and printedDays() below speak of the loaded
    // bordro alone.
    recorder.clear();
    w = header("1", "61040", "S");
    ASSERT_FALSE(w->lookup().isNew);
    EXPECT_EQ(w->text1(5)->text(), "-254");
    EXPECT_EQ(w->text1(6)->text(), due);
    msgs.clear();
    msgs.answer(mbr::Yes);
    // F5 prints the bordro as loaded; F3 would be refused as a change to a stored one.
    key(Qt::Key_F5);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(printedDays(), QStringList{QStringLiteral("Ortalama Gün   : -254")});
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window starts short with the number box alone in use, grows when a look-up succeeds and
// shrinks again after Esc or a posting. An unknown number gives a message and leaves it short.
TEST_F(ChequeOutWindow, ClearingWindowHeightsRingAndPosting)
{
    const qint64 ref = cheque("TK1", "B", 1234.5, "BANKA");
    openChequeClearing(1);
    Cekdur *w = active<Cekdur>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Takasta Tahsil Edilen Çek Girişi");
    EXPECT_EQ(g().chequeOutMode.value(), "4");
    EXPECT_FALSE(w->fullForm());
    EXPECT_EQ(w->height(), Cekdur::shortHeight());
    ASSERT_EQ(QApplication::focusWidget(), w->cek1(0));

    type("YOK");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, chequeNotFoundMessage(ClearingMode::Collection));
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(0));

    w->cek1(0)->setText("TK1");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->fullForm());
    EXPECT_EQ(w->height(), Cekdur::fullHeight());
    EXPECT_TRUE(w->cek1(0)->isReadOnly());
    // Grouped but not padded to two decimals, unlike the totals of a bordro.
    EXPECT_EQ(w->cek1(8)->text(), "1,234.5");
    EXPECT_EQ(w->cek1(7)->text(), "Takasa Verilmiş");
    EXPECT_EQ(w->cek1(10)->text(), "BANKA");
    EXPECT_EQ(w->cek1(2)->text(), "TK1 Nolu Çek Tahsil");
    EXPECT_EQ(w->cek1(1)->text(), dateText(QDate::currentDate()));
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(1));

    // The ring: Enter 1 -> 2 -> 0, Up 0 -> 2 -> 1 -> 0.
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(2));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(0));
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(2));
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(1));
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(0));

    // Esc in the date box: back to the empty short form.
    w->cek1(1)->setFocus();
    // Esc depends on the box: in the date box it empties the form, in the number box, as at the
    // end of this test, it closes the window.
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->fullForm());
    EXPECT_EQ(w->height(), Cekdur::shortHeight());
    EXPECT_EQ(w->cek1(8)->text(), "");
    EXPECT_FALSE(w->cek1(0)->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(0));

    // Looked up again and posted.
    type("TK1");
    key(Qt::Key_Return);
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, clearingQuestion(ClearingMode::Collection, "TK1"));
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(state(ref), "T");
    EXPECT_FALSE(w->fullForm());
    EXPECT_EQ(w->cek1(0)->text(), "");

    // Esc in the number box closes the window and unlocks the menu.
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(openWindow<Cekdur>());
    EXPECT_EQ(unlocks, 1);
}

// A posting goes through only while the stored cheque still matches the one looked up. Otherwise
// it is refused, nothing is written, and the form keeps what was typed until the number is looked
// up again.
TEST_F(ChequeOutWindow, AClearingPostingRefusedForAChangeElsewhereKeepsTheChequeOnScreen)
{
    const qint64 ref = cheque("TK7", "B", 500, "BANKA");
    openChequeClearing(1);
    Cekdur *w = active<Cekdur>();
    ASSERT_TRUE(w);
    type("TK7");
    key(Qt::Key_Return);
    ASSERT_TRUE(w->fullForm());
    w->cek1(2)->setText("Banka tahsilatı");
    // Another workstation puts the cheque on another bordro of the bank.
    {
        // Written straight to the table after the look-up, so the window knows nothing of the new
        // `bno1`.
        auto rs = test::chequeRow(*company->db, ref);
        rs->edit();
        rs->setValue("bno1", "80009");
        rs->update();
    }
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    // The question answered with Yes, then the refusal.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, clearingChequeChangedMessage("TK7"));
    EXPECT_EQ(state(ref), "B");
    EXPECT_TRUE(w->fullForm());
    EXPECT_EQ(w->cek1(2)->text(), "Banka tahsilatı");
    // Still the value from the look-up: the refusal does not refresh the form, Return on the
    // number does.
    EXPECT_EQ(w->cek1(14)->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->cek1(0));

    // Enter on the number shows the cheque as it is stored now; F3 then posts it.
    key(Qt::Key_Return);
    EXPECT_EQ(w->cek1(14)->text(), "80009");
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(state(ref), "T");
    EXPECT_FALSE(w->fullForm());
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ChequeOutWindow, BouncedChequeFromThePickerAndF3OnlyForTheLookedUpNumber)
{
    const qint64 ref = cheque("KR1", "C", 70, "S");
    // A portfolio cheque could be recorded as bounced too, so F3 below is not refused for the
    // state of KR2 but for the missing look-up.
    cheque("KR2", "P", 30);
    openChequeClearing(2);
    Cekdur *w = active<Cekdur>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Karşılıksız Çıkan Çek Girişi");
    key(Qt::Key_F9);
    Cekbak *p = active<Cekbak>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Portföyde Bekleyen, Takasta Bekleyen ve Ciro Edilmiş Çekler");
    for (int r = 0; r < p->model()->rowCount(); ++r)
        if (p->model()->value(r, "ref").toInt() == ref)
            p->selectRow(r);
    // No row is marked with plus here; Enter hands over the selected one. The picker just fills in
    // the number, and Return still has to look it up.
    key(Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(w->cek1(0)->text(), "KR1");
    ASSERT_EQ(QApplication::focusWidget(), w->cek1(0));
    key(Qt::Key_Return);
    ASSERT_TRUE(w->fullForm());

    // Another number put into the box without a lookup: F3 posts nothing.
    w->cek1(0)->setText("KR2");
    w->cek1(1)->setFocus();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(state(ref), "C");
    // Back to the short form, so the cheque shown before cannot be posted until its number is
    // looked up once more.
    EXPECT_FALSE(w->fullForm());

    w->cek1(0)->setText("KR1");
    key(Qt::Key_Return);
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(state(ref), "K");
}

} // namespace
