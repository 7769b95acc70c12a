// The collection, interest, list and follow-up windows driven by keys.
#include "instalments/faiz.h"
#include "instalments/listtak.h"
#include "instalments/listtsat.h"
#include "instalments/senett.h"
#include "instalments/sentah.h"

#include "platform/printrecorder.h"
#include "ui/vbcolor.h"
#include "common/qtprint.h"
#include "windowfixture.h"

#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>

using namespace melvork;
using namespace melvork::instalments;

namespace {

class InstalmentKeysTest : public test::InstalmentWindowTest
{
protected:
    static QString cellOf(QTableWidget *grid, int row, int col)
    {
        QTableWidgetItem *i = grid->item(row, col);
        return i ? i->text() : QString();
    }
    static QString viewCell(QTableView *grid, int row, int col)
    {
        return grid->model()->index(row, col).data().toString();
    }
};

TEST_F(InstalmentKeysTest, CollectionWalksTheBoxesAndPostsToTheListedCustomer)
{
    addNote("1001", "500", "A", QDate(2025, 1, 15), 100);
    addNote("1002", "500", "A", QDate(2025, 2, 15), 100);
    Senett *w = show<Senett>([] { openCollection(); });
    EXPECT_EQ(w->text1(0)->text(), dateText(QDate::currentDate()));
    w->text1(0)->setText("10.04.2025");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->text1(1));
    EXPECT_FALSE(w->text1(0)->isEnabled());
    type("zz");
    key(Qt::Key_Return); // no such card: the message, the focus stays
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Aranan Cari Hesap Kaydı Bulunamadı!\nYeni Bir Giriş İçin ENTER\n"
                                "Cari Kart Penceresi İçin F9 tuşunu kullanabilirsiniz.");
    EXPECT_EQ(QApplication::focusWidget(), w->text1(1));
    typeOver("a");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->text1(2));
    EXPECT_EQ(w->name()->text(), "Müşteri A");
    EXPECT_EQ(w->title()->text(), "Ünvan A");
    EXPECT_EQ(cellOf(w->flex(), 1, 0), "1002");
    EXPECT_EQ(w->total(2)->text(), "200.00");
    type("150,5");
    EXPECT_EQ(w->text1(2)->text(), "150.5");
    // Back to the customer box, another code typed without Enter: F3 still collects for A.
    key(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), w->text1(1));
    typeOver("b,1");
    EXPECT_EQ(w->text1(1)->text(), "b,1"); // a comma stays a comma in a code
    key(Qt::Key_F3);
    EXPECT_EQ(rows("takhar", "ckod", "A", {"senn", "odenen", "drm"}), QStringList({"1001|100|2", "1002|50.5|1"}));
    EXPECT_EQ(card("cari", "A", "alc"), 150.5);
    EXPECT_EQ(card("cari", "B", "alc"), 0);
    // The window is empty again, the date box ready.
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_TRUE(w->text1(1)->text().isEmpty());
    EXPECT_TRUE(cellOf(w->flex(), 0, 0).isEmpty());
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(InstalmentKeysTest, CollectionRefusesTooMuchAndKeepsTheAmountBoxReady)
{
    addNote("1001", "500", "A", QDate(2025, 1, 15), 100);
    Senett *w = show<Senett>([] { openCollection(); });
    key(Qt::Key_Return);
    type("A");
    key(Qt::Key_Return);
    type("100.01");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.last().text, "Tahsil Edilmeye Çalışılan Tutar\nMüşterinin Borcundan Fazla!");
    EXPECT_TRUE(w->text1(2)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->text1(2));
    EXPECT_TRUE(rows("carihar", "ckod", "A", {"ref"}).isEmpty());
}

// "184467440737096000" typed as a collection was read as whole cents past the 64 bits, collected
// as 483.84 and the note paid 483.84 without a word: the amount box refuses it, quoting it, the
// text and the focus kept, and nothing is posted, by F3 as by Enter.
TEST_F(InstalmentKeysTest, ACollectionTooLargeToKeepWasPostedAsAnotherAmount)
{
    addNote("1001", "500", "A", QDate(2025, 1, 15), 1000);
    Senett *w = show<Senett>([] { openCollection(); });
    key(Qt::Key_Return);
    type("A");
    key(Qt::Key_Return);
    type("184467440737096000");
    const QString typed = w->text1(2)->text();
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_Return}) {
        msgs.clear();
        key(k);
        ASSERT_EQ(msgs.count(), 1) << k;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(typed)) << k;
        EXPECT_TRUE(msgs.last().text.startsWith("U Y A R I -> Girilen Tutar Çok Büyük: 184,467,440,737,096,000\n"));
        EXPECT_EQ(w->text1(2)->text(), typed) << k;
        EXPECT_EQ(QApplication::focusWidget(), w->text1(2)) << k;
    }
    EXPECT_EQ(rows("takhar", "ckod", "A", {"senn", "odenen", "drm"}), QStringList({"1001|0|1"}));
    EXPECT_TRUE(rows("carihar", "ckod", "A", {"ref"}).isEmpty());
    EXPECT_EQ(card("cari", "A", "alc"), 0);
}

TEST_F(InstalmentKeysTest, InterestAsksRunsAndCloses)
{
    addNote("1005", "500", "A", QDate(2025, 1, 15), 100.10);
    // The window deletes itself once closed.
    QPointer<Faiz> w = show<Faiz>([] { openInterest(); });
    ASSERT_EQ(QApplication::focusWidget(), w->rate());
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, "Faiz Oranını Giriniz.");
    type("05");
    msgs.answer(mbr::No);
    key(Qt::Key_Return);
    EXPECT_TRUE(w->rate()->text().isEmpty()); // No empties the rate
    type("5");
    msgs.answer(mbr::Yes);
    w->date()->setText("10.06.2025");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.boxes()[msgs.count() - 2].text, interestQuestion(5));
    EXPECT_EQ(msgs.last().text, " 1 Adet Senete Gecikme Faizi Uygulandı.");
    EXPECT_EQ(rows("carihar", "eno", "F1005", {"tar", "ack", "brc"}),
              QStringList({"10.06.2025|Senet No:1005 Faiz % 5|5.01"}));
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(InstalmentKeysTest, SalesListRunsPrintsAndGoesBack)
{
    addSale("100001", "A", QDate(2025, 3, 1), 6, 600);
    addSale("100002", "B", QDate(2025, 3, 2), 0, 40);
    Listtsat *w = show<Listtsat>([] { openSalesList(); });
    EXPECT_EQ(w->criteriaBox(0)->text(), "A");
    EXPECT_EQ(w->criteriaBox(2)->text(), "B");
    // A code typed without Enter gets its name looked up by F5, and shows and prints as its
    // card stores it.
    w->criteriaBox(2)->setText("a");
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(QApplication::focusWidget(), w->grid());
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(viewCell(w->grid(), 0, 2), "Taksit- 6");
    EXPECT_EQ(viewCell(w->grid(), 0, 4), "Müşteri A");
    EXPECT_EQ(w->result(6)->text(), "Müşteri A");
    EXPECT_EQ(w->result(7)->text(), "01.01.2000");
    EXPECT_EQ(w->result(2)->text(), "600.00");
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Rapor Yazıcıya Gönderilecek!\nOnaylıyor musunuz?");
    EXPECT_EQ(msgs.last().style, 4);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(w->criteriaBox(2)->text(), "A");
    EXPECT_NE(recorder.findText("Son Müşteri: A-Müşteri A"), nullptr);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_TRUE(w->result(2)->text().isEmpty());
    // Missing criteria: refused, the criteria stay.
    w->criteriaBox(0)->clear();
    QApplication::focusWidget()->setFocus();
    key(Qt::Key_F5);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Rapor Kriterlerini Eksiksiz Doldurunuz!");
    EXPECT_FALSE(w->showingList());
}

TEST_F(InstalmentKeysTest, CriteriaEnterPassesThroughTheLockedNameBoxes)
{
    g().formMode = 1;
    Listtak *w = show<Listtak>([] { openNoteList(); });
    w->criteriaBox(0)->setText("b");
    w->criteriaBox(0)->setFocus();
    // A code found: its name, and the focus to the name box, which takes no typing.
    key(Qt::Key_Return);
    EXPECT_EQ(w->criteriaBox(1)->text(), "Müşteri B");
    ASSERT_EQ(QApplication::focusWidget(), w->criteriaBox(1));
    key(Qt::Key_X);
    EXPECT_EQ(w->criteriaBox(1)->text(), "Müşteri B");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->criteriaBox(2));
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->criteriaBox(3));
    // Round the ring both ways.
    w->criteriaBox(0)->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->criteriaBox(5));
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->criteriaBox(0));
    // A code not found: the message, the name emptied, the focus stays.
    w->criteriaBox(0)->setText("ZZ");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->criteriaBox(1)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->criteriaBox(0));
}

TEST_F(InstalmentKeysTest, NoteListOfUnpaidNotes)
{
    addNote("1001", "500", "A", QDate(2020, 1, 15), 100, 40);
    addNote("1002", "500", "A", QDate(2999, 1, 15), 100);
    g().formMode = 4;
    Listtak *w = show<Listtak>([] { openNoteList(); });
    EXPECT_EQ(w->windowTitle(), "Ödenmemiş Taksit Listesi");
    w->criteriaBox(4)->setText("01.01.2020");
    w->criteriaBox(5)->setText("31.13.2020"); // not a date: refused
    key(Qt::Key_F5);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Rapor Kriterlerini Eksiksiz Doldurunuz!");
    w->criteriaBox(5)->setText("31.12.2020");
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    ASSERT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(viewCell(w->grid(), 0, 6), "Müşteri A-");
    EXPECT_EQ(viewCell(w->grid(), 0, 7), "Ödenmemiş");
    EXPECT_EQ(w->total(4)->text(), " 1");
    EXPECT_EQ(w->total(11)->text(), "40.00");
    EXPECT_TRUE(w->total(0)->text().isEmpty());
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_NE(recorder.findText("İlk Tarih: 01.01.2020"), nullptr);
}

// The letters "KISMİ" of the note list stand one under another down the totals' four rows,
// between the amounts and the partial figures at whose left they stand, not as one line in the
// collected notes' row.
TEST_F(InstalmentKeysTest, ThePartialLettersStandDownTheirCellLeftOfThePartialTotals)
{
    addNote("1001", "500", "A", QDate(2020, 1, 15), 100, 40);
    g().formMode = 1;
    Listtak *w = show<Listtak>([] { openNoteList(); });
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    auto *letters = w->findChild<QLabel *>(QStringLiteral("Frame1"));
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->text().split(u'\n'), QStringList({"K", "I", "S", "M", "İ"}));
    const auto at = [w](const QWidget *x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
    const QRect band = at(letters);
    EXPECT_GE(band.height(), 5 * letters->fontMetrics().height());
    // Down the rows of the waiting notes to the general total.
    EXPECT_LE(band.top(), at(w->total(9)).top());
    EXPECT_GE(band.bottom(), at(w->total(13)).bottom());
    // After the amounts, before the partial paid amounts.
    for (int amount : {1, 3, 5, 7})
        EXPECT_GT(band.left(), at(w->total(amount)).right()) << amount;
    for (int partial : {9, 11, 13})
        EXPECT_LT(band.right(), at(w->total(partial)).left()) << partial;
}

// The pair of the notes paid in part read amount then count ("0.25 | 1"), the other way round
// from every pair beside it: in each row the partial count stands left of the partial paid
// amount, as the row's own count stands left of its amount, on the same line.
TEST_F(InstalmentKeysTest, ThePartialPairShowedItsAmountLeftOfItsCount)
{
    addNote("1001", "500", "A", QDate(2020, 1, 15), 100, 40);
    addNote("1002", "500", "A", QDate(2999, 1, 15), 100, 0.25);
    g().formMode = 1;
    Listtak *w = show<Listtak>([] { openNoteList(); });
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    const auto at = [w](const QWidget *x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
    const struct
    {
        const char *row;
        int count, amount, partialCount, partialAmount;
        const char *shown; // partial count | partial amount
    } rows[] = {{"waiting", 0, 1, 8, 9, " 1|0.25"}, {"unpaid", 4, 5, 10, 11, " 1|40.00"}, {"general", 6, 7, 12, 13, " 2|40.25"}};
    for (const auto &r : rows) {
        QLineEdit *count = w->total(r.partialCount), *amount = w->total(r.partialAmount);
        EXPECT_EQ(count->text() + u'|' + amount->text(), QString::fromLatin1(r.shown)) << r.row;
        EXPECT_LT(at(w->total(r.count)).right(), at(w->total(r.amount)).left()) << r.row;
        EXPECT_LT(at(count).right(), at(amount).left()) << r.row << ": the partial count stands left of its amount";
        EXPECT_EQ(at(count).top(), at(w->total(r.count)).top()) << r.row;
        EXPECT_EQ(at(amount).top(), at(w->total(r.count)).top()) << r.row;
    }
}

// The colour a box takes with the focus: the note list's criteria and the interest window's
// boxes keep the idle background, the follow-up by sale number takes its own light red.
TEST_F(InstalmentKeysTest, BoxWithTheFocusTakesItsWindowsColour)
{
    g().formMode = 1;
    Listtak *notes = show<Listtak>([] { openNoteList(); });
    const QList<QLineEdit *> noteBoxes{notes->criteriaBox(0), notes->criteriaBox(2), notes->criteriaBox(4)};
    Faiz *interest = show<Faiz>([] { openInterest(); });
    const QList<QLineEdit *> interestBoxes{interest->rate(), interest->date()};
    Sentah *followUp = show<Sentah>([] { openSaleFollowUp(); });
    const QList<QLineEdit *> followUpBoxes{followUp->text1(0)};
    const struct
    {
        QWidget *window;
        QList<QLineEdit *> boxes;
        quint32 focusedBack;
    } cases[] = {
        {notes, noteBoxes, focuscolor::IdleBack},
        {interest, interestBoxes, focuscolor::IdleBack},
        {followUp, followUpBoxes, focuscolor::AltBack},
    };
    for (const auto &c : cases) {
        QApplication::setActiveWindow(c.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        for (QLineEdit *box : c.boxes) {
            box->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), box) << c.window->objectName().toStdString();
            EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), vbColor(c.focusedBack))
                << c.window->objectName().toStdString() << " " << box->objectName().toStdString();
        }
    }
    // The name boxes the program fills have that background too.
    for (int i : {1, 3}) {
        EXPECT_EQ(notes->criteriaBox(i)->palette().color(QPalette::Active, QPalette::Base), vbColor(focuscolor::IdleBack));
    }
}

TEST_F(InstalmentKeysTest, FollowUpBySaleNumber)
{
    addNote("1001", "700", "A", QDate(2025, 1, 15), 100);
    addNote("1002", "700", "A", QDate(2025, 2, 15), 100, 100, "2");
    {
        auto rs = db().openTable("takbor");
        rs->addNew();
        rs->setValue("bno", "700");
        rs->setValue("ckod", "A");
        rs->setValue("ack", "Koltuk");
        rs->update();
    }
    Sentah *w = show<Sentah>([] { openSaleFollowUp(); });
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Bordro Numarası Boş Geçilemez.");
    type("700 ");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(3)->text(), "Müşteri A");
    EXPECT_EQ(w->text1(4)->text(), "Koltuk");
    EXPECT_EQ(cellOf(w->flex(), 0, 0), "1001");
    EXPECT_EQ(cellOf(w->flex1(), 0, 2), "100.00");
    EXPECT_EQ(QApplication::focusWidget(), w->flex());
    // An unknown number empties the header.
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w->text1(0));
    EXPECT_TRUE(w->text1(3)->text().isEmpty());
    type("999");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(2)->text().isEmpty());
    EXPECT_TRUE(cellOf(w->flex(), 0, 0).isEmpty());
}

} // namespace
