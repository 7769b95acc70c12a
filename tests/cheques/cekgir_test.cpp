#include "cheques/cekgir.h"
#include "cheques/cekkayit.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/recordset.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/printsystem.h"
#include "platform/qtprinter.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/windows.h"
#include "common/tempcompany.h"
#include "chequerows.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// One company for the suite with customer "C"; each test uses bordro numbers of its own.
class ChequeInWindow : public test::ChequeWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addCustomers(*company->db, {"C"});
    }

    static ChequeLine line(const char *number, const char *amount)
    {
        ChequeLine l;
        l[ColD] = "A";
        l[ColBank] = "Banka";
        l[ColNumber] = QString::fromLatin1(number);
        l[ColDue] = "11.03.2017";
        l[ColAmount] = QString::fromLatin1(amount);
        return l;
    }
    // A stored bordro of one cheque in state `dur`.
    static void stored(const QString &number, const char *dur, const QString &project = QString())
    {
        ChequeInForm f;
        f.number = number;
        f.project = project;
        f.date = "01.03.2017";
        f.customer = "C";
        f.customerName = "Müşteri C";
        f.grid[0] = line("K1", "400.00");
        f.totals = bordroTotals(f.date, f.grid);
        ScriptedMessages quiet;
        ASSERT_EQ(saveChequeInBordro(*company->db, f, BordroLookup::of(number, std::nullopt), quiet),
                  PostingOutcome::Done);
        auto rs = company->db->openQuery(Query("cekhar").where(F("bno") == number));
        rs->moveFirst();
        rs->edit();
        rs->setValue("dur", dur);
        rs->update();
    }
    static qint64 rows(const char *table)
    {
        return company->table(QString::fromLatin1(table))->recordCount();
    }

    Cekgir *open()
    {
        openChequeIn();
        return active<Cekgir>();
    }
    // Insert on the grid: the cheque row dialog, active.
    static QPointer<Cekkayit> rowDialog()
    {
        key(Qt::Key_Insert);
        QPointer<Cekkayit> d = openWindow<Cekkayit>();
        EXPECT_TRUE(d);
        if (d) {
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        }
        return d;
    }
    // Number, date and customer accepted by Enter: the grid has the focus.
    Cekgir *header(const QString &number)
    {
        Cekgir *w = open();
        w->text1(0)->setText(number);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        if (w->text1(3)->text().isEmpty())
            type("C");
        key(Qt::Key_Return);
        return w;
    }
};

TEST_F(ChequeInWindow, OpensOnTheProposedNumberAndToday)
{
    Cekgir *w = open();
    EXPECT_EQ(w->windowTitle(), "Çek Bordrosu Girişi");
    EXPECT_EQ(w->text1(0)->text(), proposeBordroNumber(*company->db, *chequeBordro("cekbor")));
    EXPECT_EQ(w->text1(1)->text(), dateText(QDate::currentDate()));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_FALSE(w->flex()->isEnabled());
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ChequeInWindow, LockedBordroRefusesChanges)
{
    stored("71001", "C");
    Cekgir *w = header("71001");
    ASSERT_EQ(QApplication::focusWidget(), w->flex());
    EXPECT_EQ(w->text1(4)->text(), "1");
    EXPECT_EQ(w->text1(7)->text(), "400.00");
    EXPECT_TRUE(w->lookup().locked);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F3, Qt::Key_F6}) {
        msgs.clear();
        key(k);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, lockedMessage());
    }
    msgs.clear();
    key(Qt::Key_Insert);
    EXPECT_EQ(msgs.count(), 0);
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith("S a t ı r   İ p t a l"));
    EXPECT_EQ(w->rows()[0][ColNumber], "K1");
    EXPECT_EQ(w->flex()->item(0, ColNumber)->text(), "K1");
    EXPECT_EQ(rows("cekbor"), 1);
}

TEST_F(ChequeInWindow, EmptiedDateBoxPullsTheFocusBack)
{
    Cekgir *w = open();
    w->text1(0)->setText("71002");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->text1(1));
    w->text1(1)->clear();
    w->text1(3)->setFocus(); // the date box is left empty
    QApplication::processEvents();
    type("C");
    EXPECT_EQ(QApplication::focusWidget(), w->text1(1));
    EXPECT_EQ(w->text1(3)->text(), "");
    w->text1(3)->setText("C");
    w->text1(3)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(w->musName()->text(), "Müşteri C");
    EXPECT_FALSE(w->flex()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->text1(1));
}

// An account code that is no card, typed after a known one, kept the known account's name
// beside it.
TEST_F(ChequeInWindow, AnUnknownAccountAfterAKnownOneKeptTheKnownOnesName)
{
    Cekgir *w = open();
    w->text1(0)->setText("71002");
    key(Qt::Key_Return);
    w->text1(3)->setText("C");
    w->text1(3)->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(w->musName()->text(), "Müşteri C");
    w->text1(3)->setText("YOK");
    w->text1(3)->setFocus();
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(w->musName()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->text1(3));
}

// A customer code typed over and left by a click, not Enter, kept the name of the account before
// beside it, and F3 saved and printed the bordro under the typed code. The name goes as soon as
// another code is in the box, however it is left, and F3 looks the typed code up first: a code
// that is no account is refused in its box, nothing written; an account's is saved with its name.
TEST_F(ChequeInWindow, ACustomerCodeLeftByAClickKeptTheNameOfTheAccountBefore)
{
    auto cari = company->table(QStringLiteral("cari"));
    cari->addNew();
    cari->setValue(QStringLiteral("kod"), QStringLiteral("D7"));
    cari->setValue(QStringLiteral("adi"), QStringLiteral("Müşteri D7"));
    cari->update();
    Cekgir *w = header("71030");
    ASSERT_EQ(w->musName()->text(), "Müşteri C");
    w->rows()[0] = line("N30", "250.00");
    w->rowWritten();
    const qint64 bordros = rows("cekbor"), cheques = rows("cekhar");
    const auto leaveByClick = [w](const QString &code) {
        QTest::mouseClick(w->text1(3), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w->text1(3));
        w->text1(3)->selectAll();
        type(code);
        QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {},
                          w->flex()->visualItemRect(w->flex()->item(0, 1)).center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w->flex());
    };

    leaveByClick("YOK7");
    EXPECT_EQ(w->musName()->text(), "") << "no name of the account before beside a code that is no account";
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, customerNotFoundMessage());
    EXPECT_EQ(QApplication::focusWidget(), w->text1(3));
    EXPECT_EQ(rows("cekbor"), bordros);
    EXPECT_EQ(rows("cekhar"), cheques);
    EXPECT_EQ(w->rows()[0][ColNumber], "N30") << "the cheques stay on screen";

    leaveByClick("d7");
    EXPECT_EQ(w->musName()->text(), "") << "a name only once the code is looked up";
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    const auto stored = loadChequeInBordro(*company->db, "71030");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->customer, "D7");
    EXPECT_EQ(stored->customerName, "Müşteri D7");
}

// A loaded bordro's project code of 15 characters, the width of its field, shows whole and
// passes the project box as a known project when the user walks through the header.
TEST_F(ChequeInWindow, ALoadedBordrosProjectOfFifteenCharactersPassesTheProjectBoxWhole)
{
    const QString project = QStringLiteral("PROJE-KODU-0015");
    ASSERT_EQ(project.size(), 15);
    {
        auto rs = company->db->openTable(QStringLiteral("proje"));
        rs->addNew();
        rs->setValue("kod", project);
        rs->setValue("ack", QStringLiteral("Proje"));
        rs->update();
    }
    const auto projects = [](const char *sw) {
        ensureParameterRow(*company->db, ParameterWriter::CashAndBordros);
        auto rs = company->db->openTable(QStringLiteral("fatpar"));
        rs->moveFirst();
        rs->edit();
        rs->setValue("ProjeVar", QString::fromLatin1(sw));
        rs->update();
    };
    projects("E");
    // The suite's other tests walk a header without the project box.
    const std::shared_ptr<void> restore(nullptr, [&](void *) {
        projects("H");
        g().projectsEnabled = false;
    });
    stored("71010", "P", project);
    Cekgir *w = open();
    EXPECT_EQ(w->text1(2)->maxLength(), 15);
    w->text1(0)->setText("71010");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(2)->text(), project);
    key(Qt::Key_Return); // the date
    ASSERT_EQ(QApplication::focusWidget(), w->text1(2));
    key(Qt::Key_Return); // the project
    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
    EXPECT_EQ(QApplication::focusWidget(), w->text1(3));
    EXPECT_EQ(w->text1(2)->text(), project);
    key(Qt::Key_Escape);
}

TEST_F(ChequeInWindow, F3WithoutChequesKeepsTheScreen)
{
    Cekgir *w = header("71003");
    ASSERT_TRUE(w->flex()->isEnabled());
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->text1(0)->text(), "71003");
    EXPECT_EQ(w->text1(3)->text(), "C");
    EXPECT_TRUE(w->flex()->isEnabled());
    EXPECT_FALSE(loadChequeInBordro(*company->db, "71003"));
}

TEST_F(ChequeInWindow, F3AfterTheNumberWasTypedOverIsRefused)
{
    Cekgir *w = header("71004");
    w->rows()[0] = line("N1", "250.00");
    w->rowWritten();
    w->text1(0)->setText("71005");
    w->flex()->setFocus();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, numberChangedMessage());
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_EQ(w->rows()[0][ColNumber], "N1");
    EXPECT_FALSE(loadChequeInBordro(*company->db, "71004"));
    EXPECT_FALSE(loadChequeInBordro(*company->db, "71005"));

    // Looked up again, the save goes through, asks to print and prints on Yes.
    w->text1(0)->setFocus();
    key(Qt::Key_Return);           // a new number: the header and grid are emptied
    w->text1(3)->setText("C");
    w->text1(3)->setFocus();
    key(Qt::Key_Return);
    w->rows()[0] = line("N1", "250.00");
    w->rowWritten();
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, saveDoneQuestion());
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_TRUE(loadChequeInBordro(*company->db, "71005"));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0)); // emptied for the next bordro
}

// Alt with a letter (a menu's key, the menu locked) typed its letter into the bordro number and
// the cheque's amount, and a bordro could be saved under a number of letters. Alt types
// nothing, and a number that is not all digits is refused at the save, writing nothing.
TEST_F(ChequeInWindow, AltWithALetterTypedIntoTheBordroNumberAndTheAmountAndABordroWasSavedUnderLetters)
{
    Cekgir *w = open();
    ASSERT_EQ(QApplication::focusWidget(), w->text1(0));
    const QString proposed = w->text1(0)->text();
    key(Qt::Key_C, Qt::AltModifier);
    key(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(w->text1(0)->text(), proposed);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = header("71011");
    QPointer<Cekkayit> d = rowDialog();
    ASSERT_TRUE(d);
    d->text1(6)->setFocus();
    type("40");
    key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(d->text1(6)->text(), "40");
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = header("ck");
    w->rows()[0] = line("N1", "250.00");
    w->rowWritten();
    w->flex()->setFocus();
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, bordroNumberNotDigitsMessage());
    EXPECT_FALSE(loadChequeInBordro(*company->db, "ck"));
    EXPECT_EQ(w->text1(0)->text(), "ck");
}

// A bordro number pasted with letters was refused at F3 and the only way to mend it was to type
// the number again and press Enter, which looked the new number up and emptied the cheques
// typed. The number box takes digits only; the refusal, in the windows' one wording naming the
// box, opens it with its text selected over the bordro kept as typed; the number typed over it
// and Enter take the bordro back to its grid, and F3 saves it, nothing retyped.
TEST_F(ChequeInWindow, APastedBordroNumberRefusedAtTheSaveCouldNotBeMendedInItsBox)
{
    Cekgir *w = open();
    w->text1(0)->selectAll();
    type("71ab");
    EXPECT_EQ(w->text1(0)->text(), "71");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = header("7ab"); // pasted
    w->rows()[0] = line("N2", "250.00");
    w->rowWritten();
    w->flex()->setFocus();
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("B o r d r o   N o   Y a l n ı z   R a k a m l a r d a n   O l u ş u r.\n\n"
                                               "K a y ı t   Y a p ı l a m a z."));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_EQ(w->text1(0)->selectedText(), "7ab");
    type("71041");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
    EXPECT_EQ(w->rows()[0][ColNumber], "N2") << "the mended number loads nothing over the cheques";
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    const auto saved = loadChequeInBordro(*company->db, "71041");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(loadChequeInBordro(*company->db, "7ab"));
}

// "müşteri001" typed in the bordro's customer box found the card "MÜŞTERİ001", but the box
// kept the small letters and the bordro printed them. The box takes the code as the card
// stores it, and the bordro is stored and printed with it.
TEST_F(ChequeInWindow, ACustomerCodeTypedInSmallLettersPrintsAsTheCardStoresIt)
{
    auto cari = company->table(QStringLiteral("cari"));
    cari->addNew();
    cari->setValue(QStringLiteral("kod"), QStringLiteral("MÜŞTERİ001"));
    cari->setValue(QStringLiteral("adi"), QStringLiteral("Küçük Harfli Müşteri"));
    cari->update();
    Cekgir *w = open();
    w->text1(0)->setText("71021");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    w->text1(3)->setText(QStringLiteral("müşteri001"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(3)->text(), QStringLiteral("MÜŞTERİ001"));
    w->rows()[0] = line("N21", "250.00");
    w->rowWritten();
    w->flex()->setFocus();
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(recorder.jobCount(), 1);
    QStringList printed;
    for (const PrintedItem &item : recorder.textItems())
        printed << item.text;
    EXPECT_TRUE(printed.join(u'|').contains(QStringLiteral("MÜŞTERİ001"))) << printed.join(u'|').toStdString();
    EXPECT_FALSE(printed.join(u'|').contains(QStringLiteral("müşteri001")));
    const auto stored = loadChequeInBordro(*company->db, "71021");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->customer, QStringLiteral("MÜŞTERİ001"));
}

TEST_F(ChequeInWindow, ABordroChangedElsewhereSinceItsLookupIsNeitherSavedNorCancelledAndStaysOnScreen)
{
    stored("71011", "P");
    Cekgir *w = header("71011");
    ASSERT_EQ(QApplication::focusWidget(), w->flex());
    w->rows()[0] = line("K1", "450.00");
    w->rowWritten();
    // Another workstation changes the cheque to 500.00.
    {
        auto rs = company->db->openQuery(Query("cekhar").where(F("bno") == "71011"));
        rs->moveFirst();
        rs->edit();
        rs->setValue("tut", 500.0);
        rs->update();
    }
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, bordroChangedSaveMessage("71011"));
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F6);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].text, cancelQuestion());
    EXPECT_EQ(msgs.last().text, bordroChangedCancelMessage("71011"));
    // What was typed stays; the file keeps the other workstation's change.
    EXPECT_EQ(w->text1(0)->text(), "71011");
    EXPECT_EQ(w->rows()[0][ColAmount], "450.00");
    EXPECT_EQ(w->text1(7)->text(), "450.00");
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
    EXPECT_EQ(loadChequeInBordro(*company->db, "71011")->grid[0][ColAmount], "500.00");

    // Looked up again, it shows the stored bordro and saves.
    w->text1(0)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(w->rows()[0][ColAmount], "500.00");
    w->rows()[0] = line("K1", "450.00");
    w->rowWritten();
    w->flex()->setFocus();
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, saveDoneQuestion());
    EXPECT_EQ(loadChequeInBordro(*company->db, "71011")->grid[0][ColAmount], "450.00");
}

TEST_F(ChequeInWindow, RowDialogByKeys)
{
    Cekgir *w = header("71006");
    QPointer<Cekkayit> d = rowDialog();
    ASSERT_TRUE(d);
    EXPECT_FALSE(w->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), d->text1(0));
    type("c");
    key(Qt::Key_Return);
    EXPECT_EQ(d->text1(0)->text(), "C");
    EXPECT_EQ(d->text1(2)->text(), "Müşteri C");
    EXPECT_EQ(d->text1(1)->text(), "");
    d->text1(1)->setFocus();
    type("Ali, Veli");
    EXPECT_EQ(d->text1(1)->text(), "Ali, Veli");
    d->text1(4)->setText("Ç-9");
    d->text1(5)->setText("21.03.2017");
    d->text1(6)->setFocus();
    type("12,5");
    EXPECT_EQ(d->text1(6)->text(), "12.5");

    // The bank box is empty: refused, the dialog stays with what was typed.
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, incompleteRowMessage());
    EXPECT_TRUE(d && d->isVisible());
    EXPECT_FALSE(w->rows()[0].filled());

    d->text1(3)->setText("İş Bankası");
    d->text1(3)->setFocus();
    key(Qt::Key_F3);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->rows()[0][ColD], "C");
    EXPECT_EQ(w->rows()[0][ColAmount], "12.50");
    EXPECT_EQ(w->text1(4)->text(), "1");
    EXPECT_EQ(w->text1(7)->text(), "12.50");
}

// A cheque amount of 100.005 left by a click on another box of the row, not Enter, stayed in
// its box; F3 wrote the row, and the bordro stored a cheque and a total of 100.005 and credited
// the customer the same. The click brings the refusal the keys bring, the box open on the text,
// and F3 pressed before the refusal came (the click and the key at once) is refused the same
// way, once: no row is written and the bordro stores nothing.
TEST_F(ChequeInWindow, AChequeAmountOf100005LeftByAClickWasStored)
{
    Cekgir *w = header("71040");
    const qint64 bordros = rows("cekbor"), cheques = rows("cekhar"), movements = rows("carihar");
    QPointer<Cekkayit> d = rowDialog();
    ASSERT_TRUE(d);
    type("a");
    key(Qt::Key_Return);
    d->text1(3)->setText("İş Bankası");
    d->text1(4)->setText("Ç-40");
    d->text1(5)->setText("21.03.2027");
    d->text1(6)->setFocus();
    type("100.005");
    const auto clickTheBank = [d] { QTest::mouseClick(d->text1(3), Qt::LeftButton); };

    msgs.clear();
    clickTheBank();
    QTRY_COMPARE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("100.005")));
    EXPECT_EQ(QApplication::focusWidget(), d->text1(6));
    EXPECT_EQ(d->text1(6)->text(), "100.005");

    msgs.clear();
    clickTheBank();
    ASSERT_EQ(QApplication::focusWidget(), d->text1(3));
    key(Qt::Key_F3);
    QTest::qWait(50);
    ASSERT_EQ(msgs.count(), 1) << "one refusal";
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("100.005")));
    ASSERT_TRUE(d && d->isVisible()) << "the row stays open to mend";
    EXPECT_EQ(QApplication::focusWidget(), d->text1(6));
    EXPECT_EQ(d->text1(6)->text(), "100.005");
    EXPECT_FALSE(w->rows()[0].filled());

    // Given up with Esc, F3 on the bordro has no cheque to store.
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(d.isNull());
    msgs.clear();
    msgs.setDefaultAnswer(mbr::No);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("cekbor"), bordros);
    EXPECT_EQ(rows("cekhar"), cheques);
    EXPECT_EQ(rows("carihar"), movements);
    EXPECT_FALSE(loadChequeInBordro(*company->db, "71040"));
}

TEST_F(ChequeInWindow, ViewFromTheAccountMovementList)
{
    stored("71007", "P");
    int listFocused = 0;
    g().openedFrom = 0;
    openChequeInView("71007", [&] { ++listFocused; });
    QPointer<Cekgir> w = openWindow<Cekgir>();
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), "Çek Giriş Bordrosu İzleme");
    EXPECT_EQ(g().openedFrom, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->text1(i)->isEnabled());
    EXPECT_EQ(w->rows()[0][ColNumber], "K1");
    ASSERT_EQ(QApplication::focusWidget(), w->flex());
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F1, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6})
        key(k);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_TRUE(w->rows()[0].filled());
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(listFocused, 1);
    EXPECT_EQ(g().openedFrom, 0);
    EXPECT_EQ(unlocks, 0); // the menu stays locked
}

TEST_F(ChequeInWindow, PrinterFailureIsReported)
{
    Cekgir *w = header("71008");
    w->rows()[0] = line("P1", "10.00");
    w->rowWritten();
    recorder.failNextBegin();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith("Bordro yazdırılamadı."));
    EXPECT_EQ(w->rows()[0][ColNumber], "P1");
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
}

// F5, Evet on a printer set not to accept jobs showed nothing and printed nothing; once it takes
// jobs again the same print is one job named after the bordro.
TEST_F(ChequeInWindow, ABordroPrintedToAPrinterThatRefusesJobsSaysSo)
{
    Cekgir *w = header("71010");
    w->rows()[0] = line("R1", "10.00");
    w->rowWritten();
    ScriptedPrintSystem system(QStringLiteral("PDF"));
    PrintSystemGuard guard(&system);
    QtPrintSurface printer(PrintTarget::systemPrinter());
    installPrintSurface(&printer);
    system.answer({PrinterRefusal::NotAccepting, QStringLiteral("PDF"), QStringLiteral("Kağıt bitti"), 0});
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Bordro yazdırılamadı.\n\n\"PDF\" yazıcısı iş kabul etmiyor; belge "
                                               "yazdırılmadı.\nYazıcı işleri yeniden kabul edince yeniden yazdırın."
                                               "\n\nYazdırma sisteminin yanıtı: Kağıt bitti"));
    EXPECT_TRUE(system.jobs().isEmpty());

    system.answer({PrinterRefusal::None, QStringLiteral("PDF"), QString(), 0});
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    installPrintSurface(&recorder);
    EXPECT_EQ(msgs.count(), 3) << "no message after the question";
    ASSERT_EQ(system.jobs().size(), 1);
    EXPECT_EQ(system.jobs().first().name, QStringLiteral("Çek Giriş Bordrosu 71010"));
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
}

TEST_F(ChequeInWindow, DeleteMovesRowsUpAndEscAbandonsTheBordro)
{
    Cekgir *w = header("71009");
    for (int r = 0; r < 4; ++r)
        w->rows()[r] = line(QByteArray::number(r).constData(), "100.00");
    w->rowWritten();
    EXPECT_EQ(w->text1(7)->text(), "400.00");
    w->flex()->setGridRow(1);
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(w->rows()[1][ColNumber], "2");
    EXPECT_EQ(w->rows()[2][ColNumber], "3");
    EXPECT_FALSE(w->rows()[3].filled());
    EXPECT_EQ(w->flex()->item(3, ColNumber)->text(), "");
    EXPECT_EQ(w->text1(4)->text(), "3");
    EXPECT_EQ(w->text1(7)->text(), "300.00");

    key(Qt::Key_Escape); // no question, nothing written, the next number proposed
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(w->rows()[0].filled());
    EXPECT_FALSE(w->flex()->isEnabled());
    EXPECT_EQ(w->text1(0)->text(), proposeBordroNumber(*company->db, *chequeBordro("cekbor")));
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_FALSE(loadChequeInBordro(*company->db, "71009"));
}

// A company of its own: its highest number changes the numbers the suite's windows propose.
class ChequeInNumber : public ChequeInWindow
{
};

// The bordro number after the highest one of the nine digits the number box takes,
// "1000000000", showed cut as "100000000", another bordro's number. It shows whole.
TEST_F(ChequeInNumber, ANumberProposedPastTheDigitsItsBoxTakesShowsWhole)
{
    stored("999999999", "P");
    Cekgir *w = open();
    EXPECT_EQ(w->text1(0)->text(), "1000000000");
    EXPECT_EQ(typingLimit(w->text1(0)), 9);
    key(Qt::Key_Escape);
}

} // namespace

// The bordro grew from 1053 to 1079 px as its first row was written (the largest amount in
// its amount column, sized for fourteen digits). Its columns take their widest texts from the
// start: a first row of the largest amount, the widest number and date and names of their
// field's length widens nothing.
TEST_F(ChequeInWindow, TheBordroGrewWiderAsItsFirstRowWasWritten)
{
    Cekgir *w = header("71090");
    QApplication::processEvents();
    const int opened = w->width();
    QPointer<Cekkayit> d = rowDialog();
    ASSERT_TRUE(d);
    type("a");
    key(Qt::Key_Return);
    d->text1(1)->setText(QString(40, u'W'));
    d->text1(2)->setText(QString(40, u'M'));
    d->text1(3)->setText(QStringLiteral("ZİRAAT BANKASI"));
    d->text1(4)->setText(QStringLiteral("9999999999"));
    d->text1(5)->setText("21.03.2017");
    d->text1(6)->setFocus();
    type("999999999999.99");
    key(Qt::Key_F3);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(d.isNull());
    ASSERT_EQ(w->rows()[0][ColAmount], "999,999,999,999.99");
    QApplication::processEvents();
    EXPECT_EQ(w->width(), opened);
}
