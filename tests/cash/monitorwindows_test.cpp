// The monitoring window and the report window driven by keys: look-up, list, Delete with No
// and Yes, the lock of the list, the last row deleted, Esc; the report's criteria, its list,
// the account name of the row and the print question.
#include "accounts/accountsfixture.h"
#include "cashreportsfixture.h"

#include "cash/kasaiz.h"
#include "cash/listnak.h"
#include "cash/monitoring.h"
#include "common/postingrows.h"
#include "core/cardposting.h"
#include "data/lookup.h"
#include "ui/menulock.h"
#include "ui/vbcolor.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

#include <utility>

using namespace melvork;
using namespace melvork::cash;
using namespace melvork::test;

namespace {

// Cash box "01" locked on 31.12.2014 with two movements of 15.01.2015 (a collection of 150
// from "C1" and another expense of 40) and an invoice income of 10 on 20.01.2015; box "02"
// empty.
class KasaizWindow : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        for (const char *kod : {"01", "02"}) {
            auto rs = company.table("kasa");
            rs->addNew();
            rs->setValue("kod", kod);
            rs->setValue("adi", QStringLiteral("Kasa %1").arg(QString::fromLatin1(kod)));
            if (QByteArray(kod) == "01")
                rs->setValue("kil", dateSerial(QDate(2014, 12, 31)));
            rs->setValue("gir", 0.0);
            rs->setValue("cik", 0.0);
            rs->update();
        }
        addAccounts({{"C1", QStringLiteral("Müşteri Bir"), 0, 0}});
        const CashBookInfo *cash = bookOf(1);
        const EntryHeader in{cash, "01", QString(), "15.01.2015", kIncome};
        const EntryHeader out{cash, "01", QString(), "15.01.2015", kExpense};
        const EntryHeader later{cash, "01", QString(), "20.01.2015", kIncome};
        ASSERT_TRUE(postAccountEntry(*company.db, in, {"C1", "1", "Tahsilat", "150", "", {}}, msgs).done());
        ASSERT_TRUE(postOtherEntry(*company.db, out, {"2", "Kira", "40"}, msgs).done());
        ASSERT_TRUE(postInvoiceEntry(*company.db, later, {"3", "Satış", "10", "0"}, msgs).done());
        g().formMode = 1;
    }

    Kasaiz *openMonitor()
    {
        Kasaiz *w = showWindow<Kasaiz>();
        activate(w);
        return w;
    }
    static QString cell(Kasaiz *w, int row, int column)
    {
        return w->grid()->model()->index(row, column).data().toString();
    }
    static int listed(Kasaiz *w) { return w->grid()->model() ? w->grid()->model()->rowCount() : 0; }
    static QStringList dayTotals(Kasaiz *w)
    {
        QStringList t;
        for (int i = 0; i < 4; ++i)
            t << w->text2(i)->text();
        return t;
    }
    qint64 rows(const char *table) { return company.table(QString::fromLatin1(table))->recordCount(); }
};

TEST_F(KasaizWindow, LookUpListDeleteWithNoAndYesThenEsc)
{
    Kasaiz *w = openMonitor();
    EXPECT_EQ(w->windowTitle(), "Kasa İzleme");
    EXPECT_EQ(w->text1(0)->text(), "01") << "the first box";
    EXPECT_TRUE(w->text1(2)->text().isEmpty()) << "nothing looked up at opening";

    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text1(1));
    EXPECT_EQ(w->text1(1)->text(), dateText(QDate::currentDate()));
    EXPECT_EQ(w->text1(2)->text(), "Kasa 01");
    EXPECT_EQ(w->text1(3)->text(), "31.12.2014");
    EXPECT_EQ(w->text1(4)->text(), "160.00");
    EXPECT_EQ(w->text1(5)->text(), "40.00");
    EXPECT_EQ(w->text1(6)->text(), "120.00");

    w->text1(1)->setText("15.01.2015");
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->grid());
    ASSERT_EQ(listed(w), 2) << "the movement of 20.01 is after the list date";
    EXPECT_EQ(cell(w, 0, 1), "TH-Cari");
    EXPECT_EQ(cell(w, 0, 4), "150.00");
    EXPECT_EQ(cell(w, 0, 5), "");
    EXPECT_EQ(cell(w, 1, 1), "DO-Diğer");
    EXPECT_EQ(cell(w, 1, 5), "40.00");
    EXPECT_EQ(dayTotals(w), QStringList({"150.00", "40.00", "110.00", "0.00"}));
    EXPECT_FALSE(w->boxLocked());
    EXPECT_TRUE(w->lockLabel()->text().isEmpty());

    // No: nothing changes.
    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, deleteQuestion(*bookOf(1)));
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(listed(w), 2);
    EXPECT_EQ(rows("kasahar"), 3);

    // Yes on the collection: box, account and list follow; a negative balance after a
    // deletion leaves the balance box empty.
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(rows("kasahar"), 2);
    EXPECT_EQ(rows("carihar"), 0);
    ASSERT_EQ(listed(w), 1);
    EXPECT_EQ(cell(w, 0, 1), "DO-Diğer");
    EXPECT_EQ(dayTotals(w), QStringList({"0.00", "40.00", "0.00", "40.00"}));
    EXPECT_EQ(w->text1(4)->text(), "10.00");
    EXPECT_EQ(w->text1(6)->text(), "");
    EXPECT_EQ(w->negativeLabel()->text(), "Kasa 30.00 TL Eksi (-) Bakiye Veriyor");
    EXPECT_EQ(focus(), w->grid());

    // The last listed row: the list and its totals are rebuilt empty.
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(dayTotals(w), QStringList({"0.00", "0.00", ".00", ".00"}));
    EXPECT_EQ(w->text1(6)->text(), "10.00");
    EXPECT_EQ(w->negativeLabel()->text(), "");

    // Esc in the grid: back to the date box with an empty, disabled grid.
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->text1(1));
    EXPECT_FALSE(w->grid()->isEnabled());
    EXPECT_EQ(dayTotals(w), QStringList({"", "", "", ""}));
    // Esc in a box closes the window and unlocks the menu.
    QPointer<QWidget> alive(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(alive));
    EXPECT_EQ(unlocks, 1);
}

// A box's totals of eleven digits once came into boxes sized for fourteen digits of a smaller
// kind and widened the window after it was shown; the totals have the room of the widest
// amount from the start.
TEST_F(KasaizWindow, ElevenDigitTotalsFitTheirBoxesAndKeepTheWindowsWidth)
{
    const EntryHeader in{bookOf(1), "02", QString(), "15.01.2015", kIncome};
    ASSERT_TRUE(postOtherEntry(*company.db, in, {"9", "Büyük", "39506182843.91"}, msgs).done());
    Kasaiz *w = openMonitor();
    const int width = w->width();
    w->text1(0)->setText("02");
    key(Qt::Key_Return);
    QApplication::processEvents();
    for (int i : {4, 6}) {
        QLineEdit *box = w->text1(i);
        EXPECT_EQ(box->text(), "39,506,182,843.91");
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width() - 4) << i;
    }
    EXPECT_EQ(w->width(), width);
}

// Listed up to 16.12.2026 with the lock at 15.12.2026, a movement inside the lock was deleted
// after one question: the window read the lock against the list's date. Delete on it is refused
// at once and changes nothing; a movement after the lock is still deleted.
TEST_F(KasaizWindow, ADeletionInsideTheLockDateIsRefusedWhateverTheListDate)
{
    {
        auto rs = findByKey(*company.db, QStringLiteral("kasa"), QStringLiteral("kod"), QStringLiteral("01"));
        rs->edit();
        rs->setValue("kil", dateSerial(QDate(2026, 12, 15)));
        rs->update();
    }
    const EntryHeader after{bookOf(1), "01", QString(), "16.12.2026", kExpense};
    ASSERT_TRUE(postOtherEntry(*company.db, after, {"4", "Sonra", "7"}, msgs).done());
    msgs.clear();
    const QString before = test::dumpTables(*company.db, {"kasa", "kasahar", "cari", "carihar"});

    Kasaiz *w = openMonitor();
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(3)->text(), "15.12.2026");
    w->text1(1)->setText("16.12.2026");
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->grid());
    ASSERT_EQ(listed(w), 4);
    EXPECT_FALSE(w->boxLocked());
    EXPECT_EQ(cell(w, 0, 1), "TH-Cari") << "the collection of 15.01.2015";

    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1) << "no question first";
    EXPECT_EQ(msgs.last().text, "15.12.2026  T a r i h i n d e   K a s a   K i l i t l e n m i ş \n İ ş l e m   "
                                "Y a p a m a z s ı n ı z ");
    EXPECT_EQ(msgs.last().style, mb::Critical);
    EXPECT_EQ(test::dumpTables(*company.db, {"kasa", "kasahar", "cari", "carihar"}), before);
    EXPECT_EQ(listed(w), 4);
    EXPECT_EQ(focus(), w->grid());

    // The movement after the lock: asked, and deleted.
    msgs.clear();
    w->grid()->setCurrentIndex(w->grid()->model()->index(3, 0));
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, deleteQuestion(*bookOf(1)));
    EXPECT_EQ(listed(w), 3);
    EXPECT_EQ(rows("kasahar"), 3);
}

TEST_F(KasaizWindow, LockedListRefusesDeleteAndTheListBelongsToTheBoxLookedUp)
{
    {
        Transaction tx(*company.db);
        CardPosting p(*company.db, msgs);
        CashMovement m;
        m.box = "01";
        m.tar = dateSerial(QDate(2014, 12, 31));
        m.tip = "DT";
        m.tut = 5;
        p.addCashMovement(*bookOf(1), m);
        tx.commit();
    }
    Kasaiz *w = openMonitor();
    key(Qt::Key_Return);
    w->text1(1)->setText("31.12.2014");
    key(Qt::Key_Return);
    ASSERT_EQ(listed(w), 1);
    EXPECT_TRUE(w->boxLocked());
    EXPECT_EQ(w->lockLabel()->text(), "Kasa Kilitlenmiş. Sadece İzleme Yapabilirsiniz.");
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, listLockedMessage(*bookOf(1)));
    EXPECT_EQ(msgs.last().style, mb::Critical);
    EXPECT_EQ(rows("kasahar"), 4);

    // A day later the list is open, yet the movement of the lock date stays: refused before
    // any question, naming the lock date.
    key(Qt::Key_Escape);
    w->text1(1)->setText("01.01.2015");
    key(Qt::Key_Return);
    EXPECT_FALSE(w->boxLocked());
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, lockMessage(*bookOf(1), QDate(2014, 12, 31)));
    EXPECT_EQ(rows("kasahar"), 4);

    // Another code typed without Enter: the list stays that of the box last looked up.
    key(Qt::Key_Escape);
    w->text1(0)->setText("02");
    w->text1(1)->setFocus();
    w->text1(1)->setText("20.01.2015");
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentBox(), "01");
    EXPECT_EQ(listed(w), 4);

    // Looking the other box up takes that list off the screen; its own list is empty.
    w->text1(0)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentBox(), "02");
    EXPECT_EQ(listed(w), 0);
    EXPECT_FALSE(w->grid()->isEnabled());
    EXPECT_EQ(dayTotals(w), QStringList({"", "", "", ""}));
    w->text1(1)->setText("20.01.2015");
    key(Qt::Key_Return);
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(dayTotals(w), QStringList({"0.00", "0.00", ".00", ".00"}));

    // A code without a card: the message, the name emptied, the focus kept.
    w->text1(0)->setFocus();
    w->text1(0)->setText("99");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, " K a s a   K a y d ı   B u l u n a m a d ı ");
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_EQ(w->text1(2)->text(), "");
}

// A code that is no box, typed after a listed box, left that box's totals and movement rows
// on screen beside it. They go with the refusal.
TEST_F(KasaizWindow, AnUnknownBoxAfterAKnownOneKeptTheKnownOnesListAndTotals)
{
    Kasaiz *w = openMonitor();
    key(Qt::Key_Return);
    w->text1(1)->setText("15.01.2015");
    key(Qt::Key_Return);
    ASSERT_EQ(listed(w), 2);
    w->text1(0)->setFocus(); // a click in the box, the list on screen
    w->text1(0)->setText("99");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_EQ(listed(w), 0);
    EXPECT_EQ(dayTotals(w), QStringList({"", "", "", ""}));
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(w->text1(i)->text(), "") << i;
    // A list date now lists nothing: no box is looked up.
    w->text1(1)->setFocus();
    w->text1(1)->setText("15.01.2015");
    key(Qt::Key_Return);
    EXPECT_EQ(listed(w), 0);
}

// A key to the widget with the focus.
void focusedKey(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QApplication::processEvents();
}

using ListnakWindow = CashReportsTest;

TEST_F(ListnakWindow, ReportByKeys)
{
    g().formMode = 1;
    auto *w = showActive<Listnak>();
    EXPECT_EQ(w->windowTitle(), "Kasa Tahsilat Raporu");
    EXPECT_EQ(w->amountCaption()->text(), "Tahsilat Tutarı ");
    EXPECT_EQ(w->countCaption()->text(), "Tahsilat Sayısı ");
    EXPECT_EQ(w->criteriaBox(0)->text(), "100");
    EXPECT_EQ(w->criteriaBox(2)->text(), "A1");
    EXPECT_EQ(w->criteriaBox(3)->text(), "Harfli");

    // Empty dates: this year; the range of the first and last account takes every row.
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->display(4)->text(), QStringLiteral("01.01.%1").arg(thisYear()));
    EXPECT_EQ(w->display(5)->text(), QStringLiteral("31.12.%1").arg(thisYear()));
    EXPECT_EQ(w->display(6)->text(), "2");
    EXPECT_EQ(w->display(7)->text(), "107.00");
    EXPECT_EQ(w->rowName()->text(), "Harfli") << "the last row is current";
    focusedKey(Qt::Key_Up);
    EXPECT_EQ(w->rowName()->text(), "Yüz");

    // Esc: back to the criteria; a code typed over without Enter is reported under its name.
    focusedKey(Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_EQ(w->display(0)->text(), "");
    w->criteriaBox(2)->setText("200");
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    EXPECT_EQ(w->display(2)->text(), "200");
    EXPECT_EQ(w->display(3)->text(), "İki Yüz");
    EXPECT_EQ(w->display(6)->text(), "1");

    // Print: Yes sends the pages.
    msgs.answer(mbr::Yes);
    focusedKey(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Rapor Yazıcıya Gönderilecek.\nOnaylıyor musunuz?");
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_NE(recorder.findText("Son Cari:200-İki Yüz"), nullptr);

    // A first code after the last: an empty list, no print question.
    focusedKey(Qt::Key_Escape);
    w->criteriaBox(0)->setText("200");
    w->criteriaBox(2)->setText("100");
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    EXPECT_EQ(w->display(6)->text(), "0");
    EXPECT_EQ(w->display(7)->text(), ".00");
    EXPECT_EQ(w->rowName()->text(), "");
    focusedKey(Qt::Key_F5);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(recorder.jobCount(), 1);

    // An emptied code: the whole range, "TAMAMI".
    focusedKey(Qt::Key_Escape);
    w->criteriaBox(2)->clear();
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    EXPECT_EQ(w->display(0)->text(), allCodesFirst());
    EXPECT_EQ(w->display(1)->text(), "TAMAMI");
    EXPECT_EQ(w->display(6)->text(), "2");

    // A movement file that cannot be read: told, and the criteria stay for another try.
    focusedKey(Qt::Key_Escape);
    db().exec("ALTER TABLE kasahar RENAME TO kasahar_saklı");
    msgs.clear();
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    db().exec("ALTER TABLE kasahar_saklı RENAME TO kasahar");
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith("Rapor hazırlanamadı."));
    EXPECT_FALSE(w->showingList());
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    EXPECT_TRUE(w->showingList());
    EXPECT_EQ(w->display(6)->text(), "2");

    // Esc in a criteria box closes.
    focusedKey(Qt::Key_Escape);
    QPointer<QWidget> alive(w);
    QTest::keyClick(w->criteriaBox(0), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(unlocks, 1);
}

// A criteria box shows where the focus is: red with white text while it has the focus, the
// idle colours once it is left, and red again when Esc brings the criteria back from the list.
TEST_F(ListnakWindow, CriteriaBoxWithTheFocusShowsTheFocusColours)
{
    setMenuUnlock([] {});
    g().formMode = 1;
    auto *w = showWindow<Listnak>();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    const auto colours = [w](int i) {
        const QPalette p = w->criteriaBox(i)->palette();
        return std::pair{p.color(QPalette::Active, QPalette::Base), p.color(QPalette::Active, QPalette::Text)};
    };
    const std::pair focused{vbColor(focuscolor::Back), vbColor(focuscolor::Text)};
    const std::pair idle{vbColor(focuscolor::IdleBack), vbColor(focuscolor::IdleText)};

    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(0));
    EXPECT_EQ(colours(0), focused);
    EXPECT_EQ(colours(4), idle);
    focusedKey(Qt::Key_Up); // wraps to the last date
    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(5));
    EXPECT_EQ(colours(5), focused);
    EXPECT_EQ(colours(0), idle);
    // A code found on Enter passes the focus to its locked name box; Enter goes on from there.
    focusedKey(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(0));
    focusedKey(Qt::Key_Return);
    EXPECT_EQ(w->criteriaBox(1)->text(), "Yüz");
    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(1));
    EXPECT_EQ(colours(1), focused);
    focusedKey(Qt::Key_X);
    EXPECT_EQ(w->criteriaBox(1)->text(), "Yüz");
    focusedKey(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(2));
    EXPECT_NE(colours(1), focused);
    w->criteriaBox(5)->setFocus();

    focusedKey(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    focusedKey(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(0));
    EXPECT_EQ(colours(0), focused);
    EXPECT_EQ(colours(5), idle);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMenuUnlock({});
}

} // namespace

// The cash report added its rows as doubles: a page of rows adding to 67,000,000,385,925.21
// printed a page total of 67,000,000,385,925.25, and its grand total 71,368,745,224,207.10 for
// an exact 71,368,745,224,207.05; the screen showed the same. Now each page total, the grand
// total and the screen's total are the exact sums of the rows.
TEST_F(ListnakWindow, PageAndGrandTotalsWereSumsOfDoublesNotOfTheirRows)
{
    constexpr qint64 kLargest = 99999999999999; // 999,999,999,999.99 in cents
    const struct
    {
        int year;
        std::vector<std::pair<int, qint64>> rows; // so many rows of so many cents, in date order
        QStringList pageTotals;
    } cases[] = {
        {2005, {{67, kLargest}, {3, 12864196}, {4, kLargest}, {1, 36874483828188}},
         {QStringLiteral("67,000,000,385,925.21"), QStringLiteral("71,368,745,224,207.05")}},
        {2006, {{70, kLargest}, {1, 36874417766469}},
         {QStringLiteral("69,999,999,999,999.30"), QStringLiteral("70,368,744,177,663.99")}},
    };
    Transaction tx(db());
    int ref = 100000;
    for (const auto &c : cases) {
        int day = 0;
        for (const auto &[count, cents] : c.rows)
            for (int i = 0; i < count; ++i, ++day)
                row(QStringLiteral("kasahar"),
                    {{"ref", ++ref}, {"kkod", QStringLiteral("09")}, {"tip", QStringLiteral("DT")},
                     {"tar", dateSerial(QDate(c.year, 1, 1).addDays(day))}, {"tut", fromUnits(cents, 2)},
                     {"eno", QStringLiteral("G%1").arg(ref)}, {"ack", QStringLiteral("Gelir")}});
    }
    g().formMode = 3; // income: no account range
    auto *w = showActive<Listnak>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        w->criteriaBox(4)->setText(QStringLiteral("01.01.%1").arg(c.year));
        w->criteriaBox(5)->setText(QStringLiteral("31.12.%1").arg(c.year));
        QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
        ASSERT_TRUE(w->showingList());
        EXPECT_EQ(w->display(7)->text(), c.pageTotals.last());

        recorder.clear();
        msgs.clear();
        msgs.answer(mbr::Yes);
        focusedKey(Qt::Key_F5);
        // Each page's lowest text: its running total.
        QStringList printed;
        for (const PrintedDocument &d : recorder.documents()) {
            const PrintedItem *lowest = nullptr;
            for (const PrintedItem &i : d.pages.last())
                if (i.kind == PrintedItem::Kind::Text && (!lowest || i.y > lowest->y))
                    lowest = &i;
            printed << (lowest ? lowest->text.trimmed() : QString());
        }
        EXPECT_EQ(printed, c.pageTotals);
        focusedKey(Qt::Key_Escape); // back to the criteria
    }
    tx.rollback();
}
