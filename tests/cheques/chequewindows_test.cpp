// The cheque report windows driven by keys: the criteria faces of the bordro list and of the
// general cheque reports, their defaults and refusals, a code typed over without Enter shown
// and printed under its own name, Esc back to the criteria, Home and End on an empty list,
// the print question and a printer failure; the cheque picture of both windows.
#include "chequereportsfixture.h"
#include "common/pictures.h"

#include "cheques/cgenrap.h"
#include "cheques/listcek.h"
#include "ui/listgrid.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace melvork;
using namespace melvork::cheques;
using namespace melvork::test;

using ChequeWindowsTest = ChequeReportsTest;

TEST_F(ChequeWindowsTest, BordroListByKeys)
{
    g().formMode = 1;
    auto *w = showActive<Listcek>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Giriş Bordroları Raporu"));
    EXPECT_EQ(w->heading(0)->text(), QStringLiteral(" Giriş Tarihi"));
    EXPECT_EQ(w->heading(1)->text(), QStringLiteral("Giriş Bordro Sayısı "));
    // The first and the last account with their names; empty dates.
    EXPECT_EQ(w->criteriaBox(0)->text(), QStringLiteral("100"));
    EXPECT_EQ(w->criteriaBox(1)->text(), QStringLiteral("Yüz"));
    EXPECT_EQ(w->criteriaBox(2)->text(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(w->criteriaBox(3)->text(), QStringLiteral("Apostrof"));
    EXPECT_TRUE(w->criteriaBox(4)->text().isEmpty());
    EXPECT_TRUE(w->criteriaBox(0)->hasFocus());

    // The last code found on Enter: the focus to its name box, then on to the first date.
    w->criteriaBox(2)->setFocus();
    QTest::keyClick(w->criteriaBox(2), Qt::Key_Return);
    EXPECT_EQ(w->criteriaBox(3)->text(), QStringLiteral("Apostrof"));
    ASSERT_TRUE(w->criteriaBox(3)->hasFocus());
    QTest::keyClick(w->criteriaBox(3), Qt::Key_Return);
    EXPECT_TRUE(w->criteriaBox(4)->hasFocus());
    w->criteriaBox(0)->setFocus();

    // F5 at once: first to last account over the clock's year; the last bordro current.
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->display(4)->text(), QStringLiteral("01.01.%1").arg(thisYear()));
    EXPECT_EQ(w->display(5)->text(), QStringLiteral("31.12.%1").arg(thisYear()));
    EXPECT_EQ(w->display(6)->text(), QStringLiteral("3"));
    EXPECT_EQ(w->display(7)->text(), QStringLiteral("4"));
    EXPECT_EQ(w->display(8)->text(), QStringLiteral("350.00"));
    EXPECT_EQ(w->grid()->currentIndex().row(), 2);
    EXPECT_EQ(w->rowName()->text(), QStringLiteral("Apostrof"));

    // Esc: the display boxes emptied, the criteria kept.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_TRUE(w->display(6)->text().isEmpty());
    EXPECT_EQ(w->criteriaBox(4)->text(), QStringLiteral("01.01"));
    EXPECT_TRUE(w->criteriaBox(0)->hasFocus());

    // Codes typed over without Enter: looked up again, shown and printed under their names.
    w->criteriaBox(0)->setText(QStringLiteral("A1"));
    w->criteriaBox(2)->setText(QStringLiteral("a1"));
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->display(1)->text(), QStringLiteral("Harfli"));
    EXPECT_EQ(w->display(6)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->display(8)->text(), QStringLiteral("0.00"));
    msgs.answer(mbr::Yes);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Yazıcıya Gönderilecek.\nOnaylıyor musunuz?"));
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_NE(recorder.findText(QStringLiteral("İlk Müşteri: A1-Harfli")), nullptr);
    EXPECT_TRUE(w->grid()->hasFocus());
    // A printer that fails: Yes, then the failure reported.
    msgs.clear();
    msgs.answer(mbr::Yes);
    recorder.failNextBegin();
    QTest::keyClick(w->grid(), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Yazıcı hazır değil."));
    EXPECT_EQ(recorder.jobCount(), 1);

    // An unknown code typed over: its name emptied and the criteria refused.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    msgs.clear();
    w->criteriaBox(2)->setText(QStringLiteral("YOK"));
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz."));
    EXPECT_TRUE(w->criteriaBox(3)->text().isEmpty());
    EXPECT_FALSE(w->showingList());

    // An emptied code: the whole range, every code; an empty list keeps Home, End and F5 still.
    msgs.clear();
    w->criteriaBox(2)->clear();
    w->criteriaBox(4)->setText(QStringLiteral("01.01.1990"));
    w->criteriaBox(5)->setText(QStringLiteral("02.01.1990"));
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->criteriaBox(0)->text(), allCodesFirst());
    EXPECT_EQ(w->criteriaBox(3)->text(), QStringLiteral("TAMAMI"));
    EXPECT_EQ(w->display(6)->text(), QStringLiteral("0"));
    EXPECT_EQ(w->display(8)->text(), QStringLiteral("0.00"));
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_F5})
        QTest::keyClick(w->grid(), key);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->rowName()->text().isEmpty());

    // Esc twice: the window closes and unlocks the menu.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_TRUE(escCloses(w, w->criteriaBox(0)));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ChequeWindowsTest, ClearingBordroListNamesTheBank)
{
    g().formMode = 3;
    auto *w = showWindow<Listcek>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Çıkış Bordroları Raporu (Takasa Verilenler)"));
    EXPECT_EQ(w->heading(2)->text(), QStringLiteral(" Banka Kodu"));
    EXPECT_EQ(w->heading(1)->text(), QStringLiteral("Takas Bordro Sayısı "));
    QTest::keyClick(w->criteriaBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->display(6)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->rowName()->text(), QStringLiteral("Banka Hesabı"));
}

TEST_F(ChequeWindowsTest, AllCustomerChequesByStatus)
{
    g().formMode = 1;
    auto *w = showActive<Cgenrap>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteri Çekleri"));
    EXPECT_EQ(w->accountBox(0), nullptr);
    EXPECT_EQ(w->dueBox(0), nullptr);
    EXPECT_TRUE(w->statusOption(0)->isChecked());
    EXPECT_TRUE(w->statusOption(0)->hasFocus());
    EXPECT_EQ(w->statusOption(5)->text(), QStringLiteral("Karşılıksız Çıkanlar"));

    // "Tamamı": every customer cheque, the reserved one too; the names of the last row.
    QTest::keyClick(w->statusOption(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("6"));
    EXPECT_EQ(w->total(1)->text(), QStringLiteral("367.00"));
    EXPECT_EQ(w->grid()->currentIndex().row(), 5);
    EXPECT_EQ(w->rowName(0)->text(), QStringLiteral("Apostrof"));
    EXPECT_EQ(w->rowName(1)->text(), QStringLiteral("Banka Hesabı"));
    // Home: the first row.
    QTest::keyClick(w->grid(), Qt::Key_Home);
    EXPECT_EQ(w->grid()->currentIndex().row(), 0);

    // Esc: count and total emptied, the option kept; one status only.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_TRUE(w->total(0)->text().isEmpty());
    EXPECT_TRUE(w->statusOption(0)->hasFocus());
    w->statusOption(1)->setChecked(true);
    QTest::keyClick(w->statusOption(1), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->rowName(1)->text().isEmpty());
    msgs.answer(mbr::Yes);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_NE(recorder.findText(QStringLiteral("Çek Durumu         : PORTFÖYDEKİ ÇEKLER")), nullptr);
    EXPECT_NE(recorder.findText(QStringLiteral("MÜŞTERİ ÇEKLERİ RAPORU")), nullptr);
}

TEST_F(ChequeWindowsTest, ChequesReceivedFromAnAccount)
{
    const int y = thisYear();
    g().formMode = 3;
    auto *w = showActive<Cgenrap>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Alınan Müşteriye Göre Çek Raporları"));
    ASSERT_NE(w->accountBox(0), nullptr);
    EXPECT_TRUE(w->accountBox(0)->hasFocus());

    // No account: refused, the dates defaulted all the same.
    QTest::keyClick(w->accountBox(0), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz."));
    EXPECT_EQ(w->accountBox(2)->text(), QStringLiteral("01.01"));
    EXPECT_EQ(w->accountBox(3)->text(), QStringLiteral("31.12"));
    EXPECT_FALSE(w->showingList());

    // Up from the code reaches the last date; Enter on a known code names it.
    QTest::keyClick(w->accountBox(0), Qt::Key_Up);
    EXPECT_TRUE(w->accountBox(3)->hasFocus());
    w->accountBox(0)->setFocus();
    QTest::keyClicks(w->accountBox(0), QStringLiteral("100"));
    QTest::keyClick(w->accountBox(0), Qt::Key_Return);
    EXPECT_EQ(w->accountBox(1)->text(), QStringLiteral("Yüz"));
    // The focus on the name box, which takes no typing; Down and Up go round through it.
    ASSERT_TRUE(w->accountBox(1)->hasFocus());
    QTest::keyClick(w->accountBox(1), Qt::Key_X);
    EXPECT_EQ(w->accountBox(1)->text(), QStringLiteral("Yüz"));
    QTest::keyClick(w->accountBox(1), Qt::Key_Down);
    ASSERT_TRUE(w->accountBox(2)->hasFocus());
    QTest::keyClick(w->accountBox(2), Qt::Key_Up);
    ASSERT_TRUE(w->accountBox(1)->hasFocus());
    QTest::keyClick(w->accountBox(1), Qt::Key_Return);
    EXPECT_TRUE(w->accountBox(2)->hasFocus());
    QTest::keyClick(w->accountBox(2), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->criteriaCopy(0)->text(), QStringLiteral("100"));
    EXPECT_EQ(w->criteriaCopy(1)->text(), QStringLiteral("Yüz"));
    EXPECT_EQ(w->criteriaCopy(2)->text(), QStringLiteral("01.01.%1").arg(y));
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("3"));

    // A code typed over without Enter: reported and printed under its own name.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_TRUE(w->criteriaCopy(0)->text().isEmpty());
    EXPECT_TRUE(w->total(0)->text().isEmpty());
    w->accountBox(0)->setText(QStringLiteral("O'NEIL"));
    QTest::keyClick(w->accountBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->criteriaCopy(1)->text(), QStringLiteral("Apostrof"));
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("1"));
    msgs.clear();
    msgs.answer(mbr::Yes);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    EXPECT_NE(recorder.findText(QStringLiteral("Müşteri Kodu ve Adı: O'NEIL-Apostrof")), nullptr);

    // An unknown code typed over, or one date only: refused.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    msgs.clear();
    w->accountBox(0)->setText(QStringLiteral("YOK"));
    QTest::keyClick(w->accountBox(0), Qt::Key_F5);
    EXPECT_TRUE(w->accountBox(1)->text().isEmpty());
    w->accountBox(0)->setText(QStringLiteral("100"));
    w->accountBox(3)->clear();
    QTest::keyClick(w->accountBox(0), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz."));
    EXPECT_FALSE(w->showingList());
}

TEST_F(ChequeWindowsTest, DueDateEvaluationKeepsItsTotals)
{
    g().formMode = 6;
    auto *w = showActive<Cgenrap>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vade Tarihine Göre Çek Değerlendirme Raporu -> Müşteri Çekleri"));
    ASSERT_NE(w->dueBox(0), nullptr);
    EXPECT_TRUE(w->dueBox(0)->hasFocus());
    QTest::keyClick(w->dueBox(0), Qt::Key_Up);
    EXPECT_TRUE(w->dueBox(1)->hasFocus());
    QTest::keyClick(w->dueBox(1), Qt::Key_Down);
    EXPECT_TRUE(w->dueBox(0)->hasFocus());

    // Both dates empty: the clock's year.
    QTest::keyClick(w->dueBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->criteriaCopy(3)->text(), QStringLiteral("31.12.%1").arg(thisYear()));
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("6"));
    // Esc keeps the count and the total in view.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("6"));
    EXPECT_EQ(w->total(1)->text(), QStringLiteral("367.00"));
    EXPECT_TRUE(w->criteriaCopy(3)->text().isEmpty());
    EXPECT_TRUE(w->dueBox(0)->hasFocus());

    // An empty result: "0" and "0.00"; Home, End and F5 do nothing.
    w->dueBox(0)->setText(QStringLiteral("01.01.1990"));
    w->dueBox(1)->setText(QStringLiteral("02.01.1990"));
    QTest::keyClick(w->dueBox(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->total(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(w->total(1)->text(), QStringLiteral("0.00"));
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_F5})
        QTest::keyClick(w->grid(), key);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_TRUE(w->rowName(0)->text().isEmpty());
}

// A general cheque report stands on its thirteen columns from the start, each heading over its
// column before any run; a run keeps the window's width, the current row's drawer and endorser
// show whole under the grid, and the count stands under the total, no wider than it.
TEST_F(ChequeWindowsTest, GeneralChequeReportsStandOnTheirThirteenColumnsFromTheStart)
{
    for (int kind : {1, 3, 6}) {
        g().formMode = quint8(kind);
        auto *w = showActive<Cgenrap>();
        QApplication::processEvents();
        QTableView *grid = w->grid();
        ASSERT_NE(grid->model(), nullptr) << kind << ": the columns before a run";
        ASSERT_EQ(grid->model()->columnCount(), 13) << kind;
        const ColumnHeadings *heads = ColumnHeadings::of(grid);
        ASSERT_NE(heads, nullptr);
        for (int c = 0; c < 13; ++c) {
            const QLabel *over = nullptr;
            for (const QLabel *l : heads->labels())
                if (heads->columnOf(l) == c && heads->spanOf(l) == 1)
                    over = l;
            ASSERT_NE(over, nullptr) << kind << ": column " << c;
            EXPECT_EQ(over->width(), grid->columnWidth(c)) << kind << ": " << over->text().toStdString();
            EXPECT_EQ(over->mapTo(w, QPoint(0, 0)).x(),
                      grid->viewport()->mapTo(w, QPoint(grid->columnViewportPosition(c), 0)).x())
                << kind << ": " << over->text().toStdString();
        }
        const int width = w->width();
        if (kind == 3) {
            w->accountBox(0)->setText(QStringLiteral("100"));
            QTest::keyClick(w->accountBox(0), Qt::Key_Return);
        }
        QWidget *criteria = kind == 1 ? static_cast<QWidget *>(w->statusOption(0))
                            : kind == 3 ? static_cast<QWidget *>(w->accountBox(0))
                                        : static_cast<QWidget *>(w->dueBox(0));
        QTest::keyClick(criteria, Qt::Key_F5);
        QApplication::processEvents();
        ASSERT_TRUE(w->showingList()) << kind;
        EXPECT_EQ(w->width(), width) << kind;
        EXPECT_EQ(w->rowDrawer(0)->text(), QStringLiteral("ASIL BORÇLU ADI UZUN BİR AD OLUR BURADA")) << kind;
        EXPECT_EQ(w->rowDrawer(1)->text(), QStringLiteral("CİRO")) << kind;
        EXPECT_LE(w->total(0)->width(), w->total(1)->width()) << kind;
        EXPECT_GT(w->total(0)->y(), w->total(1)->y()) << kind;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The general cheque reports laid out columns wider than their grid, a sideways scroll bar
// hiding the last column "?", and set their columns again once the grid showed. Their columns
// are set once at a run and stand whole within the grid, the last too.
TEST_F(ChequeWindowsTest, TheGeneralChequeReportsRanTheirLastColumnPastTheGridsEdge)
{
    for (int kind : {1, 3, 6}) {
        g().formMode = quint8(kind);
        auto *w = showActive<Cgenrap>();
        QApplication::processEvents();
        QTableView *grid = w->grid();
        if (kind == 3) {
            w->accountBox(0)->setText(QStringLiteral("100"));
            QTest::keyClick(w->accountBox(0), Qt::Key_Return);
        }
        QWidget *criteria = kind == 1 ? static_cast<QWidget *>(w->statusOption(0))
                            : kind == 3 ? static_cast<QWidget *>(w->accountBox(0))
                                        : static_cast<QWidget *>(w->dueBox(0));
        int resized = 0;
        const QMetaObject::Connection counting =
            QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, [&resized] { ++resized; });
        QTest::keyClick(criteria, Qt::Key_F5);
        ASSERT_TRUE(w->showingList()) << kind;
        const int widthsAtRun = resized;
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents();
        }
        EXPECT_EQ(resized, widthsAtRun) << kind << ": columns set again after the run";
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << kind << ": a sideways scroll bar";
        EXPECT_LE(grid->columnViewportPosition(12) + grid->columnWidth(12), grid->viewport()->width())
            << kind << ": the last column \"?\" cut";
        QObject::disconnect(counting);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


namespace {

// Counts the paints of a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs what the event loop holds (posted events, timers due at once) until nothing is left of
// it: every paint that is coming has come.
void runToIdle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

} // namespace

// The general cheque reports painted their grid twice at a run: the columns set for the rows
// before the grid showed were laid out and painted again by the grid on a timer of its own,
// after its first paint. The grid paints once at opening and once at each run.
TEST_F(ChequeWindowsTest, TheGeneralChequeReportsPaintedTheirGridTwiceAtOpening)
{
    for (int kind : {1, 3, 6}) {
        g().formMode = quint8(kind);
        auto *w = showActive<Cgenrap>();
        QTableView *grid = w->grid();
        PaintCount count(grid->viewport());
        runToIdle();
        EXPECT_LE(count.paints, 1) << kind << ": at opening";
        if (kind == 3) {
            w->accountBox(0)->setText(QStringLiteral("100"));
            QTest::keyClick(w->accountBox(0), Qt::Key_Return);
        }
        // The first run sets the columns for its rows, the second finds them set; a third on
        // other rows (all statuses, another account) sets them anew.
        for (int run = 0; run < 3; ++run) {
            if (run == 2) {
                if (kind == 3)
                    w->accountBox(0)->setText(QStringLiteral("A1"));
                w->statusOption(5)->setChecked(true);
            }
            QWidget *criteria = kind == 1 ? static_cast<QWidget *>(w->statusOption(0))
                                : kind == 3 ? static_cast<QWidget *>(w->accountBox(0))
                                            : static_cast<QWidget *>(w->dueBox(0));
            runToIdle();
            count.paints = 0;
            QTest::keyClick(criteria, Qt::Key_F5);
            ASSERT_TRUE(w->showingList()) << kind;
            runToIdle();
            EXPECT_EQ(count.paints, 1) << kind << ": run " << run;
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << kind << ": a sideways scroll bar";
            QTest::keyClick(grid, Qt::Key_Escape);
            ASSERT_FALSE(w->showingList()) << kind;
        }
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChequeWindowsTest, BordroListAndChequeReportsShowTheChequePicture)
{
    makeWindowPicture(QStringLiteral("cek"));
    auto shown = [](QWidget *w) {
        const bool picture = windowPicture(w);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return picture;
    };
    for (int kind : {1, 3}) {
        g().formMode = quint8(kind);
        EXPECT_TRUE(shown(showWindow<Listcek>())) << kind;
    }
    for (int kind : {1, 3, 6}) {
        g().formMode = quint8(kind);
        EXPECT_TRUE(shown(showWindow<Cgenrap>())) << kind;
    }
    removeWindowPicture(QStringLiteral("cek"));
}
