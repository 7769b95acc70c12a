// The stock movement list `shargir` with its dialog `sharkay`, and the recipe windows, driven
// by keys: the source view of a waybill row, the delete refusal, the dialog's focus rings with
// projects on and off, a refused F3, the recipe panel's duplicate refusal, the recipe window's
// pickers and focus rings and the run's question; the reports' criteria rings and pictures.
#include "stockfixture.h"

#include "common/keyboard.h"
#include "common/movementlists.h"
#include "common/pictures.h"
#include "common/suitecompany.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "parameters/companyparams.h"
#include "platform/printrecorder.h"
#include "stock_movements/recetekal.h"
#include "stock_movements/recetekay.h"
#include "stock_movements/sgenrap.h"
#include "stock_movements/shargir.h"
#include "stock_movements/stockmovements.h"
#include "stock_movements/stokhar.h"
#include "stock/stokkart.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/sourceviews.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

using namespace melvork;
using namespace melvork::test;

namespace {

class StockWindowsTest : public SuiteCompanyTest, public KeyboardDriver
{
protected:
    static void SetUpTestSuite()
    {
        SuiteCompanyTest::SetUpTestSuite();
        StockData d(*company->db);
        d.addStock("A1", 10, 2);
        d.addStock("P", 0, 0, "Ürün");
        d.addStock("H", 100, 0, "Hammadde");
        d.addAccount("C1");
        d.add({"E5", "GS", "A1", 10, 0, QDate(2015, 1, 3)});
        d.add({"IS200501", "IS", "A1", 0, 2, QDate(2015, 1, 4)});
        d.addRecipe("R01", "Birinci");
        d.addItem("R01", "P", "1", "A");
        d.addItem("R01", "H", "2", "E");
        auto p = company->table("proje");
        p->addNew();
        p->setValue("kod", "P1");
        p->update();
    }
    void SetUp() override
    {
        SuiteCompanyTest::SetUp();
        sourceview::registerViewer("satis", [this] {
            viewed.push_back({g().formMode, g().pickerCode.trimmed(), g().openedFrom, g().pickedStockCode.trimmed()});
            auto *v = new QWidget;
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->show();
            return v;
        });
    }
    void TearDown() override
    {
        SuiteCompanyTest::TearDown();
        sourceview::registerViewer("satis", {});
        g().projectsEnabled = false;
        g().pickerMode = false;
    }

    Shargir *openList(const QString &code)
    {
        Shargir *w = showWindow<Shargir>();
        activate(w);
        type(code);
        key(Qt::Key_Return);
        return w;
    }
    static void onRow(Shargir *w, const QString &eno)
    {
        for (int r = 0; r < w->rowCount(); ++r)
            if (w->model()->data(w->model()->index(r, 1)).toString() == eno)
                w->selectRow(r);
    }
    // The list of A1 with the dialog of a new movement open, projects off.
    Sharkay *newMovementOfA1()
    {
        setProjects("H");
        listed = openList("A1");
        key(Qt::Key_Insert);
        return dialog();
    }
    Sharkay *dialog() { return activeDialog<Sharkay>(); }
    static void setProjects(const QString &sw) { setMovementProjects(*company->db, sw); }
    // The box of the dialog that has the focus: its index, the type list counting as box 1.
    static int focusIndex(Sharkay *d)
    {
        QWidget *f = focus();
        if (f == d->typeList() || (d->typeList() && f && f->parentWidget() == d->typeList()))
            return 1;
        for (int i = 0; i < 8; ++i)
            if (f == d->box(i))
                return i;
        return -1;
    }

    struct Viewed
    {
        int formMode;
        QString number;
        int openedFrom;
        QString stock;
    };

    std::vector<Viewed> viewed;
    Shargir *listed = nullptr;
    StockData data{*company->db};
};

TEST_F(StockWindowsTest, TheListShowsTheStockWithItsTotals)
{
    Shargir *w = openList(" a1 ");
    EXPECT_EQ(w->windowTitle(), "Stok Hareket Girişi");
    EXPECT_EQ(w->nameBox()->text(), "Stok A1");
    EXPECT_EQ(focus(), w->grid());
    EXPECT_EQ(w->rowCount(), 2);
    EXPECT_EQ(w->currentRow(), 1) << "the latest row is current";
    const QStringList totals = {w->totalBox(0)->text(), w->totalBox(1)->text(), w->totalBox(2)->text(),
                                w->totalBox(3)->text(), w->totalBox(4)->text(), w->totalBox(5)->text()};
    EXPECT_EQ(totals, QStringList({"10", "2", "8", "", ".00", ".00"}));
    EXPECT_TRUE(w->grid()->isColumnHidden(9));
}

TEST_F(StockWindowsTest, EnterOnAWaybillRowOpensItsView)
{
    Shargir *w = openList("A1");
    onRow(w, "IS200501");
    key(Qt::Key_Return);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].formMode, 51);
    EXPECT_EQ(viewed[0].number, "200501") << "the number without its kind letters";
    EXPECT_EQ(viewed[0].openedFrom, 2);
    EXPECT_EQ(viewed[0].stock, "A1");
    EXPECT_TRUE(w->isEnabled()) << "the list stays enabled while the view is open";
}

TEST_F(StockWindowsTest, DeleteIsRefusedOnAPostedRowAndAskedOnAManualOne)
{
    Shargir *w = openList("A1");
    onRow(w, "IS200501");
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, stocktext::deleteRefusal());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->rowCount(), 2);

    onRow(w, "E5");
    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, stocktext::deleteQuestion());
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(w->rowCount(), 2) << "No deletes nothing; the list is reloaded";
}

TEST_F(StockWindowsTest, DialogRingWithoutProjects)
{
    setProjects("H");
    openList("A1");
    key(Qt::Key_Insert);
    Sharkay *d = dialog();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->box(0)->isEnabled());
    EXPECT_EQ(focusIndex(d), 1) << "the dialog starts in the type list";
    EXPECT_EQ(d->box(2)->text(), dateText(QDate::currentDate()));
    key(Qt::Key_Down); // the type list's first entry
    key(Qt::Key_Return);
    EXPECT_EQ(d->box(1)->text(), "GS-Giren");
    EXPECT_EQ(focusIndex(d), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(focusIndex(d), 1) << "Up in the date goes back to the type list";
    d->box(7)->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Return);
    EXPECT_EQ(focusIndex(d), 1) << "past the unit price: the type box";
}

TEST_F(StockWindowsTest, DialogRingWithProjects)
{
    setProjects("E");
    openList("A1");
    key(Qt::Key_Insert);
    Sharkay *d = dialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->box(0)->isEnabled());
    EXPECT_EQ(focusIndex(d), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(focusIndex(d), 7) << "Up in the project box goes to the unit price";
    key(Qt::Key_Down);
    EXPECT_EQ(focusIndex(d), 0);
    type("p1");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(focusIndex(d), 1);
    setProjects("H");
}

// As the other movement dialogs' type lists, the stock dialog's takes a type typed in small
// letters as that type in its list, and refuses there a text naming none.
TEST_F(StockWindowsTest, ATypeTypedInSmallLettersIsTakenInTheListAndOneNotListedRefusedThere)
{
    Sharkay *d = newMovementOfA1();
    ASSERT_TRUE(d);
    ASSERT_EQ(focus(), d->typeList());
    type("gs");
    key(Qt::Key_Return);
    EXPECT_EQ(d->box(1)->text(), "GS-Giren");
    EXPECT_EQ(msgs.count(), 0);
    key(Qt::Key_Up);
    ASSERT_EQ(focus(), d->typeList());
    type("gx");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, notInListMessage(QStringLiteral("İ ş l e m   T i p i")));
    EXPECT_EQ(focus(), d->typeList());
    EXPECT_EQ(d->box(1)->text(), "GS-Giren");
}

// The quantity box of a manual movement took 1.2345, which the save refuses: the box refuses a
// fourth decimal in a quantity's words by Enter and by F3, the box open on it, nothing stored;
// 1.234 is taken.
TEST_F(StockWindowsTest, AQuantityPastItsThousandthsWasTakenByItsBox)
{
    Sharkay *d = newMovementOfA1();
    ASSERT_TRUE(d);
    const qint64 rowsBefore = listed->rowCount();
    d->box(1)->setText("GS-Giren");
    d->box(6)->setFocus();
    type("1.2345");
    for (int k : {int(Qt::Key_Return), int(Qt::Key_F3)}) {
        msgs.clear();
        key(Qt::Key(k));
        ASSERT_EQ(msgs.count(), 1) << k;
        EXPECT_EQ(msgs.last().text, quantityPastThousandthsMessage(QStringLiteral("1.2345"))) << k;
        EXPECT_EQ(focusIndex(d), 6) << k;
        EXPECT_EQ(d->box(6)->text(), "1.2345") << k;
    }
    EXPECT_EQ(listed->rowCount(), rowsBefore);
    d->box(6)->selectAll();
    type("1.234");
    msgs.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
}

// The unit price of a manual movement refused 12.345 with the amount's word, "Tutar Kuruşuna
// Kadar Tutulur", though a movement's price is kept to the thousandth and shown so. The price
// box takes 12.345 (the save stores it as typed); a fourth decimal is refused in a price's
// words, by Enter, by a click and by F3 alike, the box open on it and nothing stored.
TEST_F(StockWindowsTest, AUnitPriceOf12345WasRefusedWithTheAmountsWord)
{
    Sharkay *d = newMovementOfA1();
    ASSERT_TRUE(d);
    const qint64 rowsBefore = listed->rowCount();
    d->box(1)->setText("GS-Giren");
    d->box(6)->setText("2");
    const auto refusedIn7 = [&](const char *how) {
        ASSERT_EQ(msgs.count(), 1) << how;
        EXPECT_EQ(msgs.last().text, priceUnreadableMessage(QStringLiteral("12.3456"))) << how;
        EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("Tutar Kuruşuna"))) << how;
        EXPECT_EQ(focusIndex(d), 7) << how;
        EXPECT_EQ(d->box(7)->text(), "12.3456") << how;
    };
    d->box(7)->setFocus();
    type("12.3456");
    msgs.clear();
    key(Qt::Key_Return);
    refusedIn7("Enter");
    msgs.clear();
    QTest::mouseClick(d->box(5), Qt::LeftButton);
    QTRY_COMPARE(msgs.count(), 1);
    refusedIn7("a click");
    msgs.clear();
    key(Qt::Key_F3);
    refusedIn7("F3");
    // A click and F3 at once, before the click's refusal came.
    msgs.clear();
    QTest::mouseClick(d->box(5), Qt::LeftButton);
    ASSERT_EQ(focusIndex(d), 5);
    key(Qt::Key_F3);
    QTest::qWait(20);
    refusedIn7("a click and F3");
    EXPECT_EQ(listed->rowCount(), rowsBefore);

    d->box(7)->selectAll();
    type("12.345");
    msgs.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(d->box(7)->text(), "12.345") << "taken as typed, stored so by the save";
    key(Qt::Key_Escape);
}

TEST_F(StockWindowsTest, RefusedF3KeepsTheEntryAndASaveReloadsTheList)
{
    Sharkay *d = newMovementOfA1();
    Shargir *w = listed;
    ASSERT_TRUE(d);
    d->box(1)->setText("CS-Çıkan");
    d->box(5)->setText("Sayım, fark");
    d->box(4)->setText("c1");
    d->box(6)->setText("");
    d->saveKey();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, stocktext::incompleteEntry());
    ASSERT_TRUE(openWindow<Sharkay>()) << "the dialog stays open";
    EXPECT_EQ(d->box(5)->text(), "Sayım, fark");
    EXPECT_FALSE(w->isEnabled());

    d->box(6)->setText("3");
    QPointer<QWidget> p(d);
    d->saveKey();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull() || !p->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->rowCount(), 3);
    EXPECT_EQ(data.card("A1")->number("alc"), 5);
    auto row = data.movement(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("ckod"), "C1");
    // The row is corrected through Enter; then deleted.
    onRow(w, "E");
    w->enterKey();
    Sharkay *c = openWindow<Sharkay>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->box(1)->text(), "CS-Çıkan");
    EXPECT_EQ(c->box(6)->text(), "3");
    EXPECT_EQ(c->customerName()->text(), "Hesap C1");
    c->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    onRow(w, "E");
    msgs.answer(mbr::Yes);
    w->deleteKeyPressed();
    EXPECT_EQ(w->rowCount(), 2);
    EXPECT_EQ(data.card("A1")->number("alc"), 2);
}

TEST_F(StockWindowsTest, RecipePanelRefusesATakenCode)
{
    Recetekay *w = showWindow<Recetekay>();
    activate(w);
    EXPECT_EQ(focus(), w->grid());
    key(Qt::Key_Insert);
    EXPECT_TRUE(w->panel()->isVisible());
    EXPECT_EQ(focus(), w->box(0));
    type("r01");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Reçete Kodu Daha Önce Kullanılmış.\n\nLütfen Yeni Bir Kod Giriniz.");
    EXPECT_EQ(w->box(0)->text(), "");
    EXPECT_EQ(focus(), w->box(0));
    // F3 runs the same check and keeps the panel on a refusal.
    type("R01");
    w->box(1)->setText("x");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(w->panel()->isVisible());
    EXPECT_EQ(data.count("recete"), 1);

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->panel()->isVisible());
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(unlocks, 1);
}

// "Reçete Kayıtları": the description, the grid's fill column, kept the vertical scroll bar's
// room while no scroll bar showed, its rows and their highlight a bar short of the table's edge.
// With few rows and with more than the table shows, the description reaches the edge of the
// view (beside the scroll bar when one shows) and nothing scrolls sideways. A description of its
// field's whole width, saved by F3, shows whole in the window as it opened.
TEST_F(StockWindowsTest, TheRecipeDescriptionLeftAWhiteStripBesideItsRows)
{
    const auto reachEdge = [](const QTableView *grid) {
        return grid->columnViewportPosition(1) + grid->columnWidth(1) == grid->viewport()->width() &&
               grid->horizontalScrollBar()->maximum() == 0;
    };
    const auto cleanUp = qScopeGuard([] { company->db->exec(QStringLiteral("DELETE FROM recete WHERE kod <> 'R01'")); });
    for (const int more : {0, 40}) {
        SCOPED_TRACE(more);
        for (int i = 0; i < more; ++i)
            data.addRecipe(QStringLiteral("R1%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Reçete %1").arg(i));
        Recetekay *w = showWindow<Recetekay>();
        activate(w);
        EXPECT_EQ(w->grid()->verticalScrollBar()->isVisible(), more > 0);
        EXPECT_TRUE(reachEdge(w->grid())) << "the description ends at "
                                          << w->grid()->columnViewportPosition(1) + w->grid()->columnWidth(1)
                                          << ", the view at " << w->grid()->viewport()->width();
        if (more == 0) {
            const int width = w->width();
            key(Qt::Key_Insert);
            type("R02");
            key(Qt::Key_Return);
            const QString widest = widestField(w->box(1)->font(), 50, false);
            w->box(1)->setText(widest);
            key(Qt::Key_F3);
            ASSERT_FALSE(w->panel()->isVisible()) << "saved";
            EXPECT_EQ(w->width(), width) << "the window grew for the description";
            EXPECT_GE(w->grid()->columnWidth(1), w->grid()->fontMetrics().horizontalAdvance(widest));
            EXPECT_TRUE(reachEdge(w->grid()));
            company->db->exec(QStringLiteral("DELETE FROM recete WHERE kod = 'R02'"));
        }
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Reçete Kayıtları": the edit panel grew the window below the list as it showed (234 -> 278),
// and once it closed (Esc, or F3 saving) the window kept that height and the list took it. The
// window is back in its size as it opened, the list with it, however the panel closes.
TEST_F(StockWindowsTest, TheRecipeWindowKeptThePanelsRoomAfterThePanelClosed)
{
    const auto cleanUp = qScopeGuard([] { company->db->exec(QStringLiteral("DELETE FROM recete WHERE kod <> 'R01'")); });
    Recetekay *w = showWindow<Recetekay>();
    activate(w);
    const QSize size = w->size();
    const QSize gridSize = w->grid()->size();
    for (const int close : {int(Qt::Key_Escape), int(Qt::Key_F3)}) {
        SCOPED_TRACE(close);
        key(Qt::Key_Insert);
        ASSERT_TRUE(w->panel()->isVisible());
        QApplication::sendPostedEvents();
        EXPECT_GT(w->height(), size.height()) << "the panel stands below the list";
        if (close == Qt::Key_F3) {
            type("R02");
            key(Qt::Key_Return);
            type("Yeni");
        }
        key(Qt::Key(close));
        ASSERT_FALSE(w->panel()->isVisible());
        QApplication::sendPostedEvents();
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(w->grid()->size(), gridSize);
    }
    EXPECT_EQ(data.count("recete"), 2);
}

// "Reçete Kayıtları" with more recipes than the list shows: the recipe saved by F3 was the
// current row, but once the panel gave its room back the list showed the rows above it, from the
// eighth save on the saved row cut or wholly out of view; the last recipe edited and saved put
// the list back at its top. After each save, new or edited, the current row is the recipe saved
// and stands whole in the list's view.
TEST_F(StockWindowsTest, TheRecipeJustSavedWentOutOfViewWhenThePanelGaveItsRoomBack)
{
    const auto cleanUp = qScopeGuard([] { company->db->exec(QStringLiteral("DELETE FROM recete WHERE kod <> 'R01'")); });
    for (int i = 0; i < 12; ++i)
        data.addRecipe(QStringLiteral("R1%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Reçete %1").arg(i));
    Recetekay *w = showWindow<Recetekay>();
    activate(w);
    const auto expectCurrentInView = [w](const QString &code) {
        QApplication::sendPostedEvents();
        QTableView *grid = w->grid();
        const QModelIndex current = grid->currentIndex();
        ASSERT_TRUE(current.isValid()) << code.toStdString() << ": no current row";
        EXPECT_EQ(current.siblingAtColumn(0).data().toString(), code);
        const QRect row = grid->visualRect(current);
        EXPECT_TRUE(grid->viewport()->rect().contains(row))
            << code.toStdString() << ": the current row stands at " << row.y() << ".." << row.bottom() << ", the view shows 0.."
            << grid->viewport()->height() - 1 << " (scrolled to " << grid->verticalScrollBar()->value() << " of "
            << grid->verticalScrollBar()->maximum() << ")";
    };
    for (const char *code : {"R201", "R202", "R203"}) {
        key(Qt::Key_Insert);
        type(code);
        key(Qt::Key_Return);
        type("Yeni reçete");
        key(Qt::Key_F3);
        ASSERT_FALSE(w->panel()->isVisible()) << code << " saved";
        expectCurrentInView(QString::fromLatin1(code));
    }
    // The last recipe edited: Enter, a new description, F3.
    key(Qt::Key_Return);
    ASSERT_TRUE(w->panel()->isVisible());
    ASSERT_EQ(w->box(0)->text(), "R203");
    w->box(1)->clear();
    type("Düzeltilen");
    key(Qt::Key_F3);
    ASSERT_FALSE(w->panel()->isVisible()) << "edited";
    expectCurrentInView(QStringLiteral("R203"));
    EXPECT_EQ(data.count("recete"), 16);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Reçete Kayıtları": a recipe coded with fifteen wide capitals, saved, widened the window
// (713 -> 734 px), which opened at that width from then on: the code column was sized for fifteen
// "M"s, narrower than the font's widest letter. The column holds its field's widest text from the
// start, and the window keeps its width.
TEST_F(StockWindowsTest, ARecipeCodedInWideCapitalsWidenedTheWindow)
{
    const auto cleanUp = qScopeGuard([] { company->db->exec(QStringLiteral("DELETE FROM recete WHERE kod <> 'R01'")); });
    Recetekay *w = showWindow<Recetekay>();
    activate(w);
    QApplication::sendPostedEvents();
    const int width = w->width();
    const QString wide = widestField(w->box(0)->font(), 15, false);
    key(Qt::Key_Insert);
    w->box(0)->setText(wide);
    key(Qt::Key_Return);
    type("Geniş");
    key(Qt::Key_F3);
    ASSERT_FALSE(w->panel()->isVisible()) << "saved";
    QApplication::sendPostedEvents();
    EXPECT_EQ(w->width(), width) << "the window grew for the code";
    EXPECT_GE(w->grid()->columnWidth(0), w->grid()->fontMetrics().horizontalAdvance(wide));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Recetekay *again = showWindow<Recetekay>();
    activate(again);
    QApplication::sendPostedEvents();
    EXPECT_EQ(again->width(), width) << "the window opened wider with the code listed";
    again->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StockWindowsTest, ProductionRunAsksFirst)
{
    g().formMode = 2;
    Recetekal *w = showWindow<Recetekal>();
    activate(w);
    EXPECT_EQ(w->windowTitle(), "Reçete Uygulama");
    EXPECT_EQ(w->saveButton()->text(), "Reçete Çalıştır");
    EXPECT_EQ(w->runBox(0)->text(), "000000001");
    type("r01");
    key(Qt::Key_Return);
    EXPECT_EQ(w->recipeBox(1)->text(), "Birinci");
    EXPECT_EQ(w->producedGrid()->rowCount(), 1);
    EXPECT_EQ(w->consumedGrid()->item(0, 1)->text(), "Hammadde");
    w->runBox(2)->setText("5");

    const qint64 before = data.count("stokhar");
    msgs.answer(mbr::No);
    w->command1();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 4);
    EXPECT_TRUE(msgs.last().text.startsWith(dateText(QDate::currentDate()) + "\n\nr01   N o l u"));
    EXPECT_EQ(data.count("stokhar"), before) << "No writes nothing";
    EXPECT_EQ(w->recipeBox(1)->text(), "Birinci") << "the entry stays on screen";

    msgs.answer(mbr::Yes);
    w->command1();
    EXPECT_EQ(data.count("stokhar"), before + 2);
    EXPECT_EQ(data.card("H")->number("alc"), 10);
    EXPECT_EQ(w->runBox(0)->text(), "000000002");
    EXPECT_EQ(w->recipeBox(0)->text(), "");
    EXPECT_EQ(w->producedGrid()->rowCount(), 0);
    g().formMode = 0;
}

TEST_F(StockWindowsTest, StockCustomerReportDefaultsItsRangesAndGoesBackToTheCriteria)
{
    g().pickerCaller = 21;
    Stokhar *w = showWindow<Stokhar>();
    activate(w);
    g().pickerCaller = 0; // a picker overwriting it changes nothing of the kind
    EXPECT_EQ(w->windowTitle(), "Stok-Müşteri Hareket Raporu");
    EXPECT_EQ(w->kind(), StockReportKind::Customer);
    EXPECT_EQ(w->box(0)->text(), "A1") << "the ranges start with the first and last cards";
    EXPECT_EQ(w->box(1)->text(), "P");
    EXPECT_EQ(w->box(4)->text(), "C1");
    w->box(2)->clear();
    w->box(3)->clear();
    w->box(5)->clear();
    w->box(0)->setFocus();
    key(Qt::Key_F5);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->showingList());
    EXPECT_EQ(w->display(6)->text(), "0000000000");
    EXPECT_EQ(w->display(8)->text(), "9999999999");
    EXPECT_EQ(w->display(4)->text(), "01.01." + QString::number(QDate::currentDate().year()));
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_EQ(w->display(6)->text(), "");
    EXPECT_EQ(focus(), w->box(0));
    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(StockWindowsTest, TypeListStaysShutWhileTheCustomerCheckHoldsPickerCaller)
{
    Sharkay *d = newMovementOfA1();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->typeList()->isVisible()) << "a new movement starts in the type list";
    d->box(4)->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Return); // an empty customer code: the notice, PickerCaller 21
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(focusIndex(d), 5);
    d->box(1)->setFocus(); // a click on the type box
    QApplication::processEvents();
    EXPECT_EQ(focus(), d->box(1));
    EXPECT_FALSE(d->typeList()->isVisible());
    // Down clears the flag; coming back up opens the list again.
    key(Qt::Key_Down);
    EXPECT_EQ(focusIndex(d), 2);
    key(Qt::Key_Up);
    EXPECT_TRUE(d->typeList()->isVisible());
    EXPECT_EQ(focusIndex(d), 1);
}

TEST_F(StockWindowsTest, StockReportCaptionsFillTheRangesAgainAndF5InTheGridPrints)
{
    g().pickerCaller = 4;
    Stokhar *w = showWindow<Stokhar>();
    activate(w);
    w->box(0)->setText("H");
    w->nameBox(0)->clear();
    w->box(1)->setText("H");
    w->box(2)->setText("01.01.2015");
    w->box(3)->setText("31.12.2015");
    QTest::mouseClick(w->findChild<QLabel *>("Label2_3"), Qt::LeftButton);
    EXPECT_EQ(w->box(0)->text(), "A1");
    EXPECT_EQ(w->nameBox(0)->text(), "Stok A1");
    EXPECT_EQ(w->box(1)->text(), "P");
    EXPECT_EQ(w->box(2)->text(), "01.01.2015") << "the dates stay";

    w->box(0)->setFocus();
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    const int rows = w->grid()->model()->rowCount();
    ASSERT_GT(rows, 1);
    // In the list face the header's captions do the same.
    w->box(1)->setText("H");
    QTest::mouseClick(w->findChild<QLabel *>("Label2_6"), Qt::LeftButton);
    EXPECT_EQ(w->box(1)->text(), "P");

    // F5 asks first; No prints nothing, Yes prints and makes the last row current.
    w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
    msgs.clear();
    msgs.answer({mbr::No, mbr::Yes});
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Rapor Yazıcıya Gönderilecek.\nOnaylıyor musunuz?");
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_EQ(w->grid()->currentIndex().row(), 0);
    EXPECT_EQ(focus(), w->grid());
    key(Qt::Key_F5);
    EXPECT_GE(recorder.jobCount(), 1);
    EXPECT_EQ(w->grid()->currentIndex().row(), rows - 1);
    EXPECT_EQ(focus(), w->grid());
}

TEST_F(StockWindowsTest, StatusReportListsTheChosenOption)
{
    Sgenrap *w = showWindow<Sgenrap>();
    activate(w);
    w->option(1)->setChecked(true);
    w->option(1)->setFocus();
    key(Qt::Key_F5);
    EXPECT_TRUE(w->showingList());
    const StockStatusReport inStock = stokgetir(*company->db, StockStatus::InStock);
    EXPECT_EQ(w->grid()->model()->rowCount(), company->db->openQuery(inStock.query)->recordCount());
    EXPECT_EQ(w->total(2)->text(), stockStatusTotalTexts(inStock)[2]);
    key(Qt::Key_Escape);
    EXPECT_EQ(w->total(0)->text(), "");
    EXPECT_EQ(focus(), w->option(1)) << "the focus back on the option that is on";

    // "Eksi Bakiye Verenler": the remaining total shows its minus sign.
    Transaction shortage(*company->db);
    StockData(*company->db).addStock("S2", 0, 17);
    w->option(2)->setChecked(true);
    w->option(2)->setFocus();
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->total(2)->text(), stockStatusTotalTexts(stokgetir(*company->db, StockStatus::Negative))[2]);
    EXPECT_TRUE(w->total(2)->text().startsWith(u'-')) << w->total(2)->text().toStdString();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shortage.rollback();
}

// A stock received 0.1 + 0.2 (its card's in total 0.30000000000000004) and issued 0.3 is
// listed under "Elimizde Kalmayanlar" with "0" left in its row and the footer, not the
// binary remainder 0.0000000000000000555111512312578.
TEST_F(StockWindowsTest, ASoldOutStockShowsNothingLeftInTheStatusList)
{
    Transaction cards(*company->db);
    StockData(*company->db).addStock("Q", 0.1 + 0.2, 0.3);
    Sgenrap *w = showWindow<Sgenrap>();
    activate(w);
    w->option(3)->setChecked(true);
    w->option(3)->setFocus();
    key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    const QAbstractItemModel *m = w->grid()->model();
    int q = 0;
    while (q < m->rowCount() && m->data(m->index(q, 0)).toString() != "Q")
        ++q;
    ASSERT_LT(q, m->rowCount()) << "Q is sold out";
    const auto cell = [m, q](int c) { return m->data(m->index(q, c)).toString(); };
    EXPECT_EQ(QStringList({cell(0), cell(2), cell(3), cell(4)}), QStringList({"Q", "0.3", "0.3", "0"}));
    EXPECT_EQ(w->total(0)->text(), w->total(1)->text());
    EXPECT_EQ(w->total(2)->text(), "0");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cards.rollback();
}

TEST_F(StockWindowsTest, UpInTheFirstCriteriaBoxFollowsEachStockReport)
{
    // The stock movement report: Up in the first stock box goes to the last stock box; the
    // stock-customer report: it stays. Enter in the last box of both goes to the first.
    struct Case
    {
        int kind, boxes, upFromFirst;
    } cases[] = {{4, 4, 1}, {21, 6, 0}};
    for (const Case &c : cases) {
        g().pickerCaller = c.kind;
        Stokhar *w = showWindow<Stokhar>();
        activate(w);
        w->box(0)->setFocus();
        key(Qt::Key_Up);
        EXPECT_EQ(focus(), w->box(c.upFromFirst)) << c.kind;
        w->box(c.boxes - 1)->setFocus();
        key(Qt::Key_Return); // the last date, or the last account code, found
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_EQ(focus(), w->box(0)) << c.kind;
        key(Qt::Key_Down);
        EXPECT_EQ(focus(), w->box(1)) << c.kind;
        key(Qt::Key_Up);
        EXPECT_EQ(focus(), w->box(0)) << c.kind;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    g().pickerCaller = 0;
}

TEST_F(StockWindowsTest, UpInTheFirstBoxOfTheRunAndOfTheItemPanelsStaysThere)
{
    g().formMode = 2;
    Recetekal *run = showWindow<Recetekal>();
    activate(run);
    run->runBox(0)->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), run->runBox(0)) << "Up in the production number stays";
    run->runBox(3)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), run->runBox(0)) << "Enter in the description goes round";
    run->runBox(3)->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), run->runBox(0));
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), run->runBox(1));
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), run->runBox(0));
    run->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    g().formMode = 1;
    Recetekal *items = showWindow<Recetekal>();
    activate(items);
    for (QLineEdit *code : {items->producedBox(0), items->consumedBox(0)}) {
        code->setFocus();
        key(Qt::Key_Up);
        EXPECT_EQ(focus(), code) << "Up in a stock code box stays";
    }
    // Up and Down do nothing in the recipe code box.
    items->recipeBox(0)->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), items->recipeBox(0));
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), items->recipeBox(0));
    g().formMode = 0;
}

TEST_F(StockWindowsTest, PicturesBesideTheRecipeAndStockCodesAskTheirPickers)
{
    g().formMode = 1;
    Recetekal *w = showWindow<Recetekal>();
    activate(w);
    for (int i : {1, 2, 3}) {
        ASSERT_TRUE(w->image(i)) << i;
        EXPECT_TRUE(w->image(i)->isVisible()) << i;
        EXPECT_EQ(w->image(i)->focusPolicy(), Qt::NoFocus) << i;
    }
    w->recipeBox(0)->setText("r0");
    QTest::mouseClick(w->image(1), Qt::LeftButton);
    Recetekay *recipes = openWindow<Recetekay>();
    ASSERT_TRUE(recipes) << "the recipe list";
    EXPECT_TRUE(g().pickerMode);
    EXPECT_EQ(g().pickerCaller, recipecaller::Recetekal);
    EXPECT_EQ(g().pickerCode.trimmed(), "R0");
    recipes->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const struct
    {
        int image, caller;
    } stockCases[] = {{2, stockcaller::RecipeProduced}, {3, stockcaller::RecipeConsumed}};
    for (const auto &c : stockCases) {
        activate(w);
        QTest::mouseClick(w->image(c.image), Qt::LeftButton);
        Stokkart *stocks = openWindow<Stokkart>();
        ASSERT_TRUE(stocks) << c.image;
        EXPECT_EQ(g().pickerCaller, c.caller) << c.image;
        stocks->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A run changes no items: the stock pictures are not shown.
    g().formMode = 2;
    Recetekal *run = showWindow<Recetekal>();
    activate(run);
    EXPECT_TRUE(run->image(1)->isVisible());
    EXPECT_FALSE(run->image(2)->isVisible());
    EXPECT_FALSE(run->image(3)->isVisible());
    g().formMode = 0;
    g().pickerMode = false;
}

// The seven options of the stock report stand evenly: the five orders on one row with even
// gaps between them, the two print options on the row below, under the first two orders.
TEST_F(StockWindowsTest, TheStockReportsOptionsStandEvenly)
{
    g().pickerCaller = 4;
    Stokhar *w = showWindow<Stokhar>();
    g().pickerCaller = 0;
    activate(w);
    QApplication::processEvents();
    const auto at = [w](QWidget *b) { return QRect(b->mapTo(w, QPoint(0, 0)), b->size()); };
    std::vector<int> gaps;
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(at(w->sortButton(k)).top(), at(w->sortButton(0)).top()) << k;
        if (k > 0)
            gaps.push_back(at(w->sortButton(k)).left() -
                           (at(w->sortButton(k - 1)).left() + w->sortButton(k - 1)->sizeHint().width()));
    }
    const auto [fewest, most] = std::minmax_element(gaps.begin(), gaps.end());
    EXPECT_GE(*fewest, 12) << "the orders stand apart";
    EXPECT_LE(*most - *fewest, 6) << "the gaps between the orders are even";
    for (QWidget *option : {static_cast<QWidget *>(w->pageBreakBox()), static_cast<QWidget *>(w->stockNameBox())})
        EXPECT_GT(at(option).top(), at(w->sortButton(0)).bottom()) << "the print options stand on a row of their own";
    EXPECT_EQ(at(w->pageBreakBox()).left(), at(w->sortButton(0)).left());
    EXPECT_EQ(at(w->stockNameBox()).left(), at(w->sortButton(1)).left());
}

// The manual stock movement shows the customer's name on a row of its own, between the
// customer's code and the description, as wide as the name of an account.
TEST_F(StockWindowsTest, TheCustomerNameHasARowOfItsOwn)
{
    Sharkay *d = newMovementOfA1();
    ASSERT_TRUE(d);
    const auto at = [d](QWidget *b) { return QRect(b->mapTo(d, QPoint(0, 0)), b->size()); };
    const QRect name = at(d->customerName());
    EXPECT_GT(name.top(), at(d->box(4)).bottom());
    EXPECT_LT(name.bottom(), at(d->box(5)).top());
    EXPECT_EQ(name.left(), at(d->box(4)).left());
    EXPECT_GE(name.width(), 40 * d->customerName()->fontMetrics().horizontalAdvance(u'M'));
    EXPECT_FALSE(d->customerName()->focusPolicy() & Qt::TabFocus) << "the name is shown, not typed";
}

TEST_F(StockWindowsTest, StockReportsLoadTheStockPicture)
{
    makeWindowPicture("stok");
    g().pickerCaller = 4;
    Stokhar *movements = showWindow<Stokhar>();
    EXPECT_TRUE(windowPicture(movements));
    Sgenrap *status = showWindow<Sgenrap>();
    EXPECT_TRUE(windowPicture(status));
    removeWindowPicture("stok");
    g().pickerCaller = 0;
}

} // namespace

// In "Reçete Kalemleri", once a grid held an item, Tab and Shift+Tab only moved between its
// cells: with a recipe loaded the consumed stock's boxes could not be reached, no second item
// added, and Esc in the grid closed the window, dropping what was typed. Tab and Shift+Tab leave
// the grids, so that a loaded recipe gets a second consumed item and is saved by keys alone.
TEST_F(StockWindowsTest, TabNeverLeftTheRecipeGridsSoALoadedRecipeCouldNotBeFinishedByKeys)
{
    g().formMode = 1;
    Recetekal *w = showWindow<Recetekal>();
    activate(w);
    type("R01");
    key(Qt::Key_Return);
    ASSERT_EQ(w->producedGrid()->rowCount(), 1);
    ASSERT_EQ(w->consumedGrid()->rowCount(), 1);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->producedBox(0));

    // Tab until `to`; every control passed on the way.
    const auto tabTo = [&](QWidget *to, bool forward) {
        QList<QWidget *> passed;
        for (int i = 0; i < 20 && focus() != to; ++i) {
            key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            passed << focus();
        }
        return passed;
    };
    const QList<QWidget *> toConsumed = tabTo(w->consumedBox(0), true);
    ASSERT_EQ(focus(), w->consumedBox(0));
    EXPECT_TRUE(toConsumed.contains(w->producedGrid())) << "the produced grid is on the way";
    type("A1");
    key(Qt::Key_Return);
    ASSERT_EQ(w->consumedBox(1)->text(), "Stok A1");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->consumedBox(3));
    type("3");
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), w->consumedGrid());
    key(Qt::Key_Tab); // "Ekle"
    auto *ekle = qobject_cast<QPushButton *>(focus());
    ASSERT_TRUE(ekle);
    EXPECT_EQ(ekle->text(), "Ekle");
    key(Qt::Key_Return);
    ASSERT_EQ(w->consumedGrid()->rowCount(), 2);
    EXPECT_EQ(w->consumedGrid()->item(1, 0)->text(), "A1");
    EXPECT_EQ(w->consumedGrid()->item(1, 3)->text(), "3");
    EXPECT_EQ(focus(), w->consumedBox(0));

    // Back into the consumed grid from the save button, and on to it again.
    w->saveButton()->setFocus();
    const QList<QWidget *> back = tabTo(w->consumedGrid(), false);
    EXPECT_EQ(focus(), w->consumedGrid());
    EXPECT_LE(back.size(), 3);
    tabTo(w->saveButton(), true);
    ASSERT_EQ(focus(), w->saveButton());
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->recipeBox(0)->text(), "") << "saved: the entry is emptied";
    auto rs = company->db->openQuery(Query("reckal").where(F("RKod") == "R01").orderBy("SKod"));
    QStringList items;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        items << rs->text("SKod") + "|" + rs->text("BCrp") + "|" + rs->text("Drm");
    EXPECT_EQ(items, (QStringList{"A1|3|E", "H|2|E", "P|1|A"}));
    g().formMode = 0;
}

// In "Reçete Kalemleri" a "Birim Çarpanı" of 100000 showed as "100,000" in its box, which
// groups thousands as it is typed, and was saved as 100: the comma the box draws was read as a
// decimal point. The box is read as it shows, the whole field of 10 digits taken.
TEST_F(StockWindowsTest, AQuantityPerUnitOf100000ShownGroupedWasSavedAs100)
{
    data.addRecipe("R07", "Yedinci");
    g().formMode = 1;
    Recetekal *w = showWindow<Recetekal>();
    activate(w);
    type("R07");
    key(Qt::Key_Return);
    ASSERT_EQ(w->recipeBox(1)->text(), "Yedinci");
    const struct
    {
        const char *typed, *shown, *stored;
    } cases[] = {
        {"100000", "100,000", "100000"},
        {"1.5", "1.5", "1.5"},
        {"1,5", "1.5", "1.5"}, // a typed comma is the decimal point
        {"9999999999", "9,999,999,999", "9999999999"},
    };
    QStringList want;
    for (const auto &c : cases) {
        w->producedBox(0)->setFocus();
        type("P");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->producedBox(3));
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w->producedBox(3)->text(), QString::fromLatin1(c.shown)) << c.typed;
        w->addItem(true);
        want << QStringLiteral("P|%1|A").arg(QString::fromLatin1(c.stored));
    }
    ASSERT_EQ(w->producedGrid()->rowCount(), 4);
    EXPECT_EQ(w->producedGrid()->item(0, 3)->text(), "100000");
    w->consumedBox(0)->setFocus();
    type("H");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("2");
    w->addItem(false);
    want << "H|2|E";
    w->command1();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->recipeBox(0)->text(), "") << "saved";

    auto rs = company->db->openQuery(Query("reckal").where(F("RKod") == "R07"));
    QStringList stored;
    QList<qint64> rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        stored << rs->text("SKod") + "|" + rs->text("BCrp") + "|" + rs->text("Drm");
        rows << rs->bookmark();
    }
    EXPECT_EQ(stored, want);
    // The suite's company goes on without the recipe.
    for (qint64 b : rows) {
        rs->setBookmark(b);
        rs->deleteRow();
    }
    auto recipe = company->table("recete");
    recipe->setIndex("kod");
    recipe->seek("=", Value(QStringLiteral("R07")));
    if (!recipe->noMatch())
        recipe->deleteRow();
    g().formMode = 0;
}

// "Üretim Adedi" drew its thousands separators inside its typing limit of 10 characters:
// 999999999999 typed left "99,999,999" without a word. The limit counts the count's digits: ten
// show whole with their commas, and twelve stay as typed and are refused with a word, in the box
// and by the run, which writes nothing.
TEST_F(StockWindowsTest, AProductionCountDroppedDigitsToItsSeparatorsWithoutAWord)
{
    g().formMode = 2;
    Recetekal *w = showWindow<Recetekal>();
    activate(w);
    type("R01");
    key(Qt::Key_Return);
    ASSERT_EQ(w->recipeBox(1)->text(), "Birinci");
    w->runBox(2)->setFocus();
    type("9999999999");
    EXPECT_EQ(w->runBox(2)->text(), "9,999,999,999");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(focus(), w->runBox(3));

    w->runBox(2)->clear();
    w->runBox(2)->setFocus();
    type("999999999999");
    const QString shown = QStringLiteral("999,999,999,999");
    EXPECT_EQ(w->runBox(2)->text(), shown) << "kept whole";
    const QString refusal = numberTooLongMessage(shown, 10, true);
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, refusal);
    EXPECT_EQ(focus(), w->runBox(2));
    EXPECT_EQ(w->runBox(2)->text(), shown);

    // The run refuses it too, however it came past the box.
    const qint64 movements = data.count("stokhar");
    const qint64 runs = data.count("rechar");
    w->recipeBox(0)->setFocus();
    msgs.clear();
    w->command1();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, refusal);
    EXPECT_EQ(focus(), w->runBox(2)) << "the count is mended where it stands";
    EXPECT_EQ(data.count("stokhar"), movements);
    EXPECT_EQ(data.count("rechar"), runs);
    g().formMode = 0;
}

// "Reçete Kalemleri": an item added by "Ekle" past the five rows its grid shows stood out of
// view with no row current. The item just added is the current row, whole in view.
TEST_F(StockWindowsTest, AnItemAddedPastTheRowsTheGridShowsStayedOutOfViewWithNoRowCurrent)
{
    g().formMode = 1;
    Recetekal *w = showWindow<Recetekal>();
    activate(w);
    type("r01");
    key(Qt::Key_Return);
    ASSERT_EQ(w->recipeBox(1)->text(), "Birinci");
    QTableWidget *grid = w->producedGrid();
    for (int i = 0; i < 8; ++i) {
        w->producedBox(0)->setFocus();
        type("P");
        key(Qt::Key_Return);
        w->producedBox(3)->setText(QString::number(i + 1));
        w->addItem(true);
        QApplication::processEvents();
        const int last = grid->rowCount() - 1;
        ASSERT_EQ(w->items().produced.size(), size_t(last + 1)) << i;
        EXPECT_EQ(grid->currentRow(), last) << i;
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(last, {})) << i;
        const int top = grid->rowViewportPosition(last);
        EXPECT_TRUE(top >= 0 && top + grid->rowHeight(last) <= grid->viewport()->height())
            << i << ": the row at " << top << ", the view " << grid->viewport()->height() << " high";
    }
    g().formMode = 0;
}
