// The report windows driven by keys: the document list's criteria, defaults and refusal, a
// code given without Enter printed with its own name, Esc back, F5 in the grid with its
// question; the VAT month combo; the project report's choices and its run; the pictures.
#include "docreportsfixture.h"
#include "common/keyboard.h"
#include "common/pictures.h"

#include "document_reports/listfat.h"
#include "document_reports/listkdv.h"
#include "ui/vbcolor.h"
#include "document_reports/prjgenrap.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace melvork;
using namespace melvork::test;

using ReportWindowsTest = DocReportsTest;

namespace {

// The open company's working year, put back when the test ends.
struct KeptWorkingYear
{
    QString year = g().workingYear.trimmed();
    ~KeptWorkingYear() { g().workingYear = year; }
};

} // namespace

TEST_F(ReportWindowsTest, DocumentListByKeys)
{
    g().formMode = 1;
    auto *w = showActive<Listfat>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Satış Faturaları Raporu"));
    // The first and the last account with their names; empty dates.
    EXPECT_EQ(w->criteriaBox(0)->text(), QStringLiteral("100"));
    EXPECT_EQ(w->criteriaBox(1)->text(), QStringLiteral("Yüz"));
    EXPECT_EQ(w->criteriaBox(2)->text(), QStringLiteral("O'NEIL"));
    EXPECT_TRUE(w->criteriaBox(4)->text().isEmpty());

    // A code found on Enter: its name, and the focus to the name box, which takes no typing;
    // Enter, Down and Up walk on through the name boxes.
    w->criteriaBox(0)->setFocus();
    QTest::keyClick(w->criteriaBox(0), Qt::Key_Return);
    EXPECT_EQ(w->criteriaBox(1)->text(), QStringLiteral("Yüz"));
    ASSERT_TRUE(w->criteriaBox(1)->hasFocus());
    QTest::keyClick(w->criteriaBox(1), Qt::Key_X);
    EXPECT_EQ(w->criteriaBox(1)->text(), QStringLiteral("Yüz"));
    QTest::keyClick(w->criteriaBox(1), Qt::Key_Return);
    ASSERT_TRUE(w->criteriaBox(2)->hasFocus());
    QTest::keyClick(w->criteriaBox(2), Qt::Key_Return);
    ASSERT_TRUE(w->criteriaBox(3)->hasFocus());
    QTest::keyClick(w->criteriaBox(3), Qt::Key_Down);
    ASSERT_TRUE(w->criteriaBox(4)->hasFocus());
    QTest::keyClick(w->criteriaBox(4), Qt::Key_Up);
    EXPECT_TRUE(w->criteriaBox(3)->hasFocus());
    EXPECT_EQ(msgs.count(), 0);

    // An unknown code on Enter: the message of its box, the name emptied.
    w->criteriaBox(2)->setText(QStringLiteral("YOK"));
    w->criteriaBox(2)->setFocus();
    QTest::keyClick(w->criteriaBox(2), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Aranan Cari Hesap Kaydı Bulunamadı."));
    EXPECT_TRUE(w->criteriaBox(3)->text().isEmpty());

    // The first code emptied: the whole range, "TAMAMI", this year; the letter-initial code
    // and the apostrophe listed; the last document current.
    msgs.clear();
    w->criteriaBox(0)->clear();
    QTest::keyClick(w->criteriaBox(2), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->criteriaBox(0)->text(), allCodesFirst());
    EXPECT_EQ(w->criteriaBox(3)->text(), QStringLiteral("TAMAMI"));
    EXPECT_EQ(w->criteriaBox(4)->text(), QStringLiteral("01.01"));
    EXPECT_EQ(w->display(4)->text(), QStringLiteral("01.01.%1").arg(thisYear()));
    EXPECT_EQ(w->display(5)->text(), QStringLiteral("31.12.%1").arg(thisYear()));
    EXPECT_EQ(w->display(6)->text(), QStringLiteral("4"));
    EXPECT_EQ(w->display(11)->text(), QStringLiteral("193.70"));
    EXPECT_EQ(w->grid()->model()->rowCount(), 4);
    EXPECT_EQ(w->grid()->currentIndex().row(), 3);
    EXPECT_EQ(w->rowName()->text(), QStringLiteral("İki Yüz"));

    // Esc: back to the criteria with the display boxes emptied, the criteria kept.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_TRUE(w->display(6)->text().isEmpty());
    EXPECT_EQ(w->criteriaBox(1)->text(), QStringLiteral("TAMAMI"));
    EXPECT_TRUE(w->criteriaBox(0)->hasFocus());

    // One date only: refused.
    w->criteriaBox(5)->clear();
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz."));
    EXPECT_FALSE(w->showingList());

    // Codes put in as a pick puts them (no Enter): F5 looks them up, the list and the
    // printout show their own names.
    msgs.clear();
    w->criteriaBox(4)->clear();
    w->criteriaBox(0)->setText(QStringLiteral("200"));
    w->criteriaBox(2)->setText(QStringLiteral("200"));
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->display(1)->text(), QStringLiteral("İki Yüz"));
    EXPECT_EQ(w->display(6)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->display(7)->text(), QStringLiteral(".00")); // the Null footer discount
    msgs.answer(mbr::Yes);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Yazıcıya Gönderilecek.\nOnaylıyor musunuz?"));
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_NE(recorder.findText(QStringLiteral("İlk Cari:200-İki Yüz")), nullptr);
    EXPECT_TRUE(w->grid()->hasFocus());
    // No: nothing printed.
    msgs.answer(mbr::No);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    EXPECT_EQ(recorder.jobCount(), 1);

    // Esc in the grid, then Esc in a criteria box closes the window and unlocks the menu.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_TRUE(escCloses(w, w->criteriaBox(0)));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ReportWindowsTest, OrderListInWritingOrder)
{
    g().formMode = 9;
    auto *w = showWindow<Listfat>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Teslim Edilmeyen Siparişler"));
    w->criteriaBox(0)->clear();
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    ASSERT_EQ(w->grid()->model()->rowCount(), 2);
    EXPECT_EQ(w->grid()->model()->index(0, 0).data().toString(), QStringLiteral("9"));
    EXPECT_EQ(w->grid()->model()->index(1, 0).data().toString(), QStringLiteral("5"));
}

// The month lies in the open company's working year whatever the clock says (the clock's year
// only while the working year is blank), and the boxes stand on their sides.
// The month box did nothing, without a word, for "aralık" where "12" worked: a month typed by its
// name in small or capital letters, or by its number, is that month and Enter builds it; a text
// naming no month is refused in the box, which keeps it.
TEST_F(ReportWindowsTest, AMonthTypedByItsNameInSmallLettersIsThatMonth)
{
    auto *w = showActive<Listkdv>();
    w->monthCombo()->setFocus();
    const struct
    {
        const char *typed;
        const char *month;
    } cases[] = {{"aralık", "12-ARALIK"}, {"ARALIK", "12-ARALIK"}, {"12", "12-ARALIK"}, {"şubat", "02-ŞUBAT"}, {"2", "02-ŞUBAT"}};
    for (const auto &c : cases) {
        w->monthCombo()->setEditText(QString());
        w->box(0)->clear();
        KeyboardDriver::type(QString::fromUtf8(c.typed));
        KeyboardDriver::key(Qt::Key_Return);
        EXPECT_EQ(msgs.count(), 0) << c.typed;
        EXPECT_EQ(w->monthCombo()->currentText(), QString::fromUtf8(c.month)) << c.typed;
        EXPECT_FALSE(w->box(0)->text().isEmpty()) << c.typed << ": the month is built";
    }
    w->monthCombo()->setEditText(QString());
    w->box(0)->clear();
    KeyboardDriver::type(QStringLiteral("aralk"));
    KeyboardDriver::key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, notInListMessage(QStringLiteral("A y")));
    EXPECT_EQ(w->monthCombo()->currentText(), QStringLiteral("aralk"));
    EXPECT_EQ(WindowFocus::focus(), w->monthCombo());
    EXPECT_TRUE(w->box(0)->text().isEmpty()) << "nothing built";
    w->close();

    // The project report's month list, which takes no text, chooses the month as it is typed.
    g().formMode = 1;
    auto *p = showActive<Prjgenrap>();
    p->monthList()->setFocus();
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(50);
    const struct
    {
        const char *typed;
        const char *month;
    } listed[] = {{"aralık", "12-Aralık"}, {"MAYIS", "05-Mayıs"}, {"3", "03-Mart"}, {"tamamı", "00-Tamamı"}};
    for (const auto &c : listed) {
        QTest::qWait(80); // a pause: the typing starts anew
        KeyboardDriver::type(QString::fromUtf8(c.typed));
        EXPECT_EQ(p->monthList()->currentText(), QString::fromUtf8(c.month)) << c.typed;
    }
    QApplication::setKeyboardInputInterval(interval);
}

// "KASA ÖDEME" and "KASA TAHSİLAT" added the bank book's rows too, and the withheld VAT stood
// on no line: the captions name both books, and each column shows its withheld VAT between its
// VAT and its grand total, every column adding up as shown.
TEST_F(ReportWindowsTest, TheVatReportsCaptionsNamedTheCashBookAloneAndTheWithheldVatStoodOnNoLine)
{
    const KeptWorkingYear kept;
    auto *w = showActive<Listkdv>();
    QStringList captions;
    for (QLabel *l : w->findChildren<QLabel *>())
        captions << l->text();
    for (const char *c : {"KASA/BANKA ÖDEME", "KASA/BANKA TAHSİLAT", "Tevkifat Toplamı "})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    EXPECT_FALSE(captions.contains(QStringLiteral("KASA ÖDEME")));
    EXPECT_FALSE(captions.contains(QStringLiteral("KASA TAHSİLAT")));
    g().workingYear = QStringLiteral("2023");
    w->monthCombo()->setEditText(QStringLiteral("08-AĞUSTOS"));
    QTest::keyClick(w->monthCombo(), Qt::Key_Return);
    // The purchase column: base, VAT, withheld VAT, grand total, top to bottom in one column.
    const int purchase[] = {0, 1, 20, 2};
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        shown << w->box(purchase[i])->text();
        EXPECT_EQ(w->box(purchase[i])->x(), w->box(0)->x());
        if (i > 0) {
            EXPECT_GT(w->box(purchase[i])->y(), w->box(purchase[i - 1])->y());
        }
    }
    EXPECT_EQ(shown, (QStringList{"10,000.00", "100.00", "50.00", "10,050.00"}));
    // The books' expenses: a cash and a bank row of 106,507.63.
    EXPECT_EQ(w->box(12)->text(), QStringLiteral("180,521.40"));
    EXPECT_EQ(w->box(13)->text(), QStringLiteral("32,493.86"));
    EXPECT_EQ(w->box(24)->text(), QStringLiteral(".00"));
    EXPECT_EQ(w->box(14)->text(), QStringLiteral("213,015.26"));
    EXPECT_EQ(w->box(15)->text(), QStringLiteral("32,593.86"));
    EXPECT_EQ(w->box(26)->text(), QStringLiteral("50.00"));
    EXPECT_EQ(w->box(26)->y(), w->box(20)->y()); // on the withheld VAT's line
    w->close();
}

TEST_F(ReportWindowsTest, VatMonthLiesInTheWorkingYearNotTheClocks)
{
    const KeptWorkingYear kept;
    auto *w = showActive<Listkdv>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Aylık KDV Raporu"));
    EXPECT_TRUE(w->monthCombo()->currentText().isEmpty());
    EXPECT_EQ(w->monthCombo()->itemText(0), QStringLiteral("01-OCAK"));
    auto build = [&](const QString &year, const QString &month) { // the month chosen, Enter
        g().workingYear = year;
        w->monthCombo()->setEditText(month);
        QTest::keyClick(w->monthCombo(), Qt::Key_Return);
    };
    // A company of 2020, "02-ŞUBAT" chosen: February 2020; the cash book's invoice income on the
    // sales side.
    build(QStringLiteral("2020"), QStringLiteral("02-ŞUBAT"));
    EXPECT_EQ(w->box(0)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(w->box(3)->text(), QStringLiteral("190.00"));
    EXPECT_EQ(w->box(12)->text(), QStringLiteral(".00"));
    EXPECT_EQ(w->box(17)->text(), QStringLiteral("20.00"));
    EXPECT_EQ(w->box(19)->text(), QStringLiteral("23.60"));
    EXPECT_EQ(w->box(15)->text(), QStringLiteral("19.80"));
    EXPECT_EQ(w->box(16)->text(), QStringLiteral("40.50"));
    // "5" typed in this year's company: May, its last day included.
    g().workingYear = QString::number(thisYear());
    w->monthCombo()->setEditText(QString());
    QTest::keyClicks(w->monthCombo(), QStringLiteral("5"));
    QTest::keyClick(w->monthCombo(), Qt::Key_Return);
    EXPECT_EQ(w->box(0)->text(), QStringLiteral("7.00"));
    EXPECT_EQ(w->box(1)->text(), QStringLiteral("1.26"));
    EXPECT_EQ(w->box(15)->text(), QStringLiteral("1.26"));
    // No working year: the clock's January, its one sales invoice after its line discount.
    build(QString(), QStringLiteral("01"));
    EXPECT_EQ(w->box(3)->text(), QStringLiteral("9.00"));
    EXPECT_EQ(w->box(16)->text(), QStringLiteral("1.80"));
    EXPECT_EQ(w->box(0)->text(), QStringLiteral(".00"));
    // A text that names no month is refused in the box; the figures shown stay.
    build(QStringLiteral("2020"), QStringLiteral("13"));
    EXPECT_EQ(w->box(0)->text(), QStringLiteral(".00"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, notInListMessage(QStringLiteral("A y")));
    // Esc closes.
    EXPECT_TRUE(escCloses(w, w->monthCombo()));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ReportWindowsTest, ProjectReportChoices)
{
    g().formMode = 1;
    auto *w = showWindow<Prjgenrap>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Proje Toplam Genel Gelir ve Gider Raporu"));
    ASSERT_EQ(w->projectList()->count(), 4);
    EXPECT_EQ(w->projectList()->itemText(0), QStringLiteral("Tamamı"));
    EXPECT_EQ(w->projectList()->itemText(3), QStringLiteral("P3-Üçüncü"));
    EXPECT_FALSE(w->runButton()->isEnabled());
    w->monthList()->setCurrentIndex(0);
    EXPECT_FALSE(w->runButton()->isEnabled());
    w->projectList()->setCurrentIndex(0);
    ASSERT_TRUE(w->runButton()->isEnabled());
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    // Every date: the working year, one row per project with lines, room for the third.
    ASSERT_EQ(w->rows()->rowCount(), 3);
    EXPECT_EQ(w->rows()->row(0).at(0), QStringLiteral("2015"));
    EXPECT_EQ(w->rows()->row(0).at(3), QStringLiteral("1,100.00"));
    EXPECT_TRUE(w->rows()->row(2).at(1).isEmpty());
    EXPECT_EQ(w->total(2)->text(), QStringLiteral("0.00"));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Kind 2, one project: its lines and the totals.
    g().formMode = 2;
    auto *m = showWindow<Prjgenrap>();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Proje Gelir ve Gider Hareketleri Raporu"));
    m->monthList()->setCurrentIndex(0);
    m->projectList()->setCurrentIndex(2); // P2
    QTest::mouseClick(m->runButton(), Qt::LeftButton);
    EXPECT_EQ(m->rows()->rowCount(), 3);
    EXPECT_EQ(m->total(0)->text(), QStringLiteral("10.00"));
    EXPECT_EQ(m->total(2)->text(), QStringLiteral("7.00"));
}

// A month of the project report lies in the company's working year, as the VAT report's: May
// chosen in the company of 2018 shows its lines of May 2018 whatever the clock says.
TEST_F(ReportWindowsTest, ProjectMonthLiesInTheWorkingYearNotTheClocks)
{
    const KeptWorkingYear kept;
    g().workingYear = QStringLiteral("2018");
    g().formMode = 1;
    auto *w = showWindow<Prjgenrap>();
    w->monthList()->setCurrentIndex(5); // "05-Mayıs"
    w->projectList()->setCurrentIndex(0);
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    ASSERT_GE(w->rows()->rowCount(), 2);
    EXPECT_EQ(w->rows()->row(0).mid(0, 4), (QStringList{"MAYIS", "P1-Birinci", "Birinci", "100.00"}));
    EXPECT_EQ(w->rows()->row(1).at(3), QStringLiteral("10.00"));
}

// The month table's project and description columns may give way to keep the amounts in view:
// the current row's project and description show whole under the grid, following the row.
TEST_F(ReportWindowsTest, ProjectReportShowsTheCurrentRowsProjectUnderTheGrid)
{
    g().formMode = 1;
    auto *w = showWindow<Prjgenrap>();
    EXPECT_TRUE(w->rowText(0)->text().isEmpty());
    w->monthList()->setCurrentIndex(0);
    w->projectList()->setCurrentIndex(0);
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    ASSERT_GE(w->rows()->rowCount(), 2);
    EXPECT_EQ(w->rowText(0)->text(), w->rows()->row(0).at(1));
    EXPECT_EQ(w->rowText(1)->text(), w->rows()->row(0).at(2));
    w->grid()->setCurrentIndex(w->rows()->index(1, 3));
    EXPECT_EQ(w->rowText(0)->text(), w->rows()->row(1).at(1));
    EXPECT_FALSE(w->rowText(0)->text().isEmpty());
    EXPECT_EQ(w->rowText(1)->text(), w->rows()->row(1).at(2));
}

TEST_F(ReportWindowsTest, DocumentListAndVatReportShowTheInvoicePictureTheProjectReportNone)
{
    makeWindowPicture(QStringLiteral("fatura"));
    g().formMode = 1;
    EXPECT_TRUE(windowPicture(showWindow<Listfat>()));
    EXPECT_TRUE(windowPicture(showWindow<Listkdv>()));
    EXPECT_FALSE(windowPicture(showWindow<Prjgenrap>()));
    removeWindowPicture(QStringLiteral("fatura"));
}

// The VAT report's boxes and month list, and the project report's lists, stand on the box
// colour; the project report on its window colour.
TEST_F(ReportWindowsTest, TheVatAndProjectReportsShowTheirColours)
{
    const QColor box = vbColor(0xC0E0FF);
    auto *vat = showActive<Listkdv>();
    EXPECT_EQ(vat->box(0)->palette().color(QPalette::Base), box);
    EXPECT_EQ(vat->box(16)->palette().color(QPalette::Base), box);
    EXPECT_EQ(vat->box(19)->palette().color(QPalette::Base), box);
    EXPECT_EQ(vat->monthCombo()->palette().color(QPalette::Base), box);
    vat->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    g().formMode = 1;
    auto *project = showWindow<Prjgenrap>();
    EXPECT_EQ(project->monthList()->palette().color(QPalette::Button), box);
    EXPECT_EQ(project->projectList()->palette().color(QPalette::Button), box);
    EXPECT_EQ(project->palette().color(QPalette::Window), vbColor(0xD9C2B7));
}
