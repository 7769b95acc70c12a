// The account movement list `hargir` and its row dialog `hargirkay`, driven by keys: listing,
// totals and balance boxes, new movements with and without projects, refused saves, the
// sources of rows and deletion.
#include "movementsfixture.h"

#include "common/keyboard.h"
#include "common/suitecompany.h"
#include "common/movementlists.h"
#include "account_movements/accountmovements.h"
#include "account_movements/hargir.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "data/query.h"
#include "parameters/companyparams.h"
#include "ui/menulock.h"
#include "ui/sourceviews.h"
#include "ui/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace melvork;
using namespace melvork::test;

namespace {

class HargirTest : public SuiteCompanyTest, public KeyboardDriver
{
protected:
    static void SetUpTestSuite()
    {
        SuiteCompanyTest::SetUpTestSuite();
        MovementsData d(*company->db);
        // C1: debit 1,234,567.50 and credit 1.50 over three dates, entered out of date order.
        d.addAccount("C1", "2", 1234567.5, 1.5);
        d.add({"S100501", "SF", "C1", 1234567.5, 0, "Satış", QDate(2015, 1, 7)});
        d.add({"M50003", "CG", "C1", 0, 1.5, "Çek girişi", QDate(2015, 1, 5)});
        d.add({"C60002", "CC", "C1", 0, 0, "Çek çıkışı", QDate(2015, 1, 6)});
        d.add({"E77", "SF", "C1", 0, 0, "Elle fatura", QDate(2015, 1, 6)});
        // C2: credit above debit; C3: equal; C4: no movements.
        d.addAccount("C2", "1", 10, 60);
        d.add({"E1", "DB", "C2", 10, 0});
        d.add({"E2", "TH", "C2", 0, 60});
        d.addAccount("C3", "2", 0.125, 0.125);
        d.add({"E3", "DB", "C3", 0.125, 0});
        d.add({"E4", "TH", "C3", 0, 0.125});
        d.addAccount("C4", "2");
        // C9: totals of eleven digits.
        d.addAccount("C9", "2", 39506182843.91, 12345678901.23);
        d.add({"E91", "DB", "C9", 39506182843.91, 0});
        d.add({"E92", "TH", "C9", 0, 12345678901.23});
        d.addAccount("N1", "2");
        d.addAccount("D1", "2", 0, 100);
        // C5: a carried row an earlier version stored past the amount box.
        d.addAccount("C5", "2", 1999999999999.98, 0);
        d.add({"E", "BD", "C5", 1999999999999.98, 0, "Devreden Borç Bakiye", QDate(2015, 1, 1)});
        auto p = company->table("proje");
        p->addNew();
        p->setValue("kod", "P1");
        p->setValue("ack", "Birinci proje");
        p->update();
    }
    void SetUp() override
    {
        SuiteCompanyTest::SetUp();
        for (const char *w : {"satis", "cekgir", "cekcik"})
            sourceview::registerViewer(w, [this, name = QString::fromLatin1(w)] {
                opened.push_back({name, g().formMode, g().pickerCode.trimmed(), g().openedFrom,
                                  g().chequeOutMode.trimmed()});
                auto *v = new QWidget;
                v->setAttribute(Qt::WA_DeleteOnClose);
                v->setObjectName(name);
                v->show();
                views.append(v);
                return v;
            });
    }
    void TearDown() override
    {
        SuiteCompanyTest::TearDown();
        for (const char *w : {"satis", "cekgir", "cekcik"})
            sourceview::registerViewer(w, {});
        g().projectsEnabled = false;
    }

    // The list opened from the menu, active, with `code` typed and looked up.
    Hargir *openList(const QString &code)
    {
        Hargir *w = showWindow<Hargir>();
        activate(w);
        EXPECT_EQ(focus(), w->codeBox());
        type(code);
        key(Qt::Key_Return);
        return w;
    }
    // The rows of the list as shown: document number per row.
    static QStringList enos(Hargir *w)
    {
        QStringList s;
        for (int r = 0; r < w->rowCount(); ++r)
            s << w->model()->data(w->model()->index(r, 1)).toString();
        return s;
    }
    static QStringList totals(Hargir *w)
    {
        return {w->totalBox(0)->text(), w->totalBox(1)->text(), w->totalBox(2)->text(), w->totalBox(3)->text()};
    }
    // Puts the list on the row of a document number.
    static void onRow(Hargir *w, const QString &eno)
    {
        const int r = int(enos(w).indexOf(eno));
        ASSERT_GE(r, 0) << eno.toStdString();
        w->selectRow(r);
    }
    Hargirkay *dialog() { return activeDialog<Hargirkay>(); }
    static void setProjects(const QString &sw) { setMovementProjects(*company->db, sw); }

    struct Opened
    {
        QString window;
        int formMode;
        QString pickerCode;
        int openedFrom;
        QString outMode;
    };

    std::vector<Opened> opened;
    QList<QPointer<QWidget>> views;
    MovementsData data{*company->db};
};

TEST_F(HargirTest, ALookupListsTheAccountInDateOrderWithItsTotals)
{
    Hargir *w = showWindow<Hargir>();
    activate(w);
    EXPECT_EQ(w->windowTitle(), "Müşteri Hareket Girişi");
    EXPECT_FALSE(w->grid()->isEnabled());

    // An empty box and an unknown code are refused; the box keeps the focus.
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, movementtext::accountNotFound());
    EXPECT_EQ(msgs.last().style, 16);
    type(" c1 ");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(w->codeBox()->text(), " c1 ") << "the box keeps the text as typed";
    EXPECT_EQ(w->nameBox()->text(), "Hesap C1");
    EXPECT_TRUE(w->grid()->isEnabled());
    EXPECT_FALSE(w->codeBox()->isEnabled());
    EXPECT_EQ(focus(), w->grid());
    EXPECT_EQ(enos(w), (QStringList{"M50003", "C60002", "E77", "S100501"}));
    EXPECT_EQ(w->currentRow(), 3) << "the latest row is current";
    EXPECT_EQ(w->currentColumn(), 0);
    EXPECT_EQ(totals(w), (QStringList{"1,234,567.50", "1.50", "1,234,566.00", ""}));
    EXPECT_EQ(w->cellText(0), "07.01.2015");
    EXPECT_EQ(w->cellText(5), "1,234,567.50");
    EXPECT_EQ(w->cellText(7), "1,234,566.00") << "the running balance was recomputed";
    EXPECT_TRUE(w->grid()->isColumnHidden(8));

    key(Qt::Key_Home);
    EXPECT_EQ(w->currentRow(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(w->currentRow(), 3);

    // Esc goes back to the code box, which keeps the code; Enter lists it again.
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->codeBox());
    EXPECT_FALSE(w->grid()->isEnabled());
    EXPECT_EQ(totals(w), (QStringList{"", "", "", ""}));
    EXPECT_EQ(w->nameBox()->text(), "Hesap C1");
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->grid());

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

// A code that is no account, typed after a listed one, left the listed account's name and
// movement rows on screen beside it. The name, the rows and the totals go as the code changes,
// and a code without a card lists nothing.
TEST_F(HargirTest, AnUnknownCodeAfterAKnownOneLeftTheKnownOnesNameAndRowsOnScreen)
{
    Hargir *w = openList("C1");
    ASSERT_EQ(enos(w).size(), 4);
    key(Qt::Key_Escape);
    ASSERT_EQ(focus(), w->codeBox());
    ASSERT_EQ(w->nameBox()->text(), "Hesap C1");
    w->codeBox()->selectAll();
    type("YOK1");
    EXPECT_EQ(w->nameBox()->text(), "") << "typed, not yet looked up";
    EXPECT_EQ(w->rowCount(), 0);
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, movementtext::accountNotFound());
    EXPECT_EQ(w->codeBox()->text(), "YOK1");
    EXPECT_EQ(w->nameBox()->text(), "");
    EXPECT_EQ(w->rowCount(), 0);
    EXPECT_EQ(totals(w), (QStringList{"", "", "", ""}));
    EXPECT_EQ(w->grid()->model()->columnCount(), 9) << "the columns stay";
    EXPECT_EQ(focus(), w->codeBox());

    // A known code lists its own again; one picked into the box empties it as well.
    w->codeBox()->selectAll();
    type("C2");
    key(Qt::Key_Return);
    EXPECT_EQ(w->nameBox()->text(), "Hesap C2");
    EXPECT_EQ(enos(w), (QStringList{"E1", "E2"}));
    key(Qt::Key_Escape);
    w->codeBox()->setText("C3");
    EXPECT_EQ(w->nameBox()->text(), "");
    EXPECT_EQ(w->rowCount(), 0);
}

// Fault: a day's rows were listed in the order they were written while their running balances
// ran by `ref`, so a day of rows written out of `ref` order showed balances that jumped. Both
// follow date and `ref` now, read through the movement file's own index.
TEST_F(HargirTest, TheRunningBalancesFollowTheListOrderOnADayOfRowsWrittenOutOfRefOrder)
{
    data.addAccount("R1", "2");
    const struct { qint64 ref; const char *eno; double brc, alc; QDate tar; } rows[] = {
        {9002, "E92", 10, 0, QDate(2015, 2, 1)},
        {9001, "E91", 0, 4, QDate(2015, 2, 1)},
        {9003, "E93", 1, 0, QDate(2015, 2, 1)},
        {9004, "E94", 100, 0, QDate(2015, 1, 31)},
    };
    for (const auto &r : rows) {
        auto rs = company->table("carihar");
        rs->addNew();
        rs->setValue("ref", r.ref);
        rs->setValue("eno", QString::fromLatin1(r.eno));
        rs->setValue("tip", r.brc > 0 ? "DB" : "TH");
        rs->setValue("ckod", "R1");
        rs->setValue("tar", dateSerial(r.tar));
        rs->setValue("brc", r.brc);
        rs->setValue("alc", r.alc);
        rs->setValue("bak", -1.0);
        rs->update();
    }
    Hargir *w = openList("R1");
    EXPECT_EQ(enos(w), (QStringList{"E94", "E91", "E92", "E93"}));
    QStringList balances;
    for (int r = 0; r < w->rowCount(); ++r)
        balances << w->model()->data(w->model()->index(r, 7)).toString();
    EXPECT_EQ(balances, (QStringList{"100.00", "96.00", "106.00", "107.00"}));
    EXPECT_EQ(w->currentRow(), 3);
    EXPECT_EQ(totals(w), (QStringList{"111.00", "4.00", "107.00", ""}));
    // The balances shown are those stored.
    auto rs = company->db->openQuery(Query("carihar").where(F("ckod") == "R1").orderBy("ref"));
    QStringList stored;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        stored << QString::number(rs->number("bak"));
    EXPECT_EQ(stored, (QStringList{"96", "106", "107", "100"}));
}

TEST_F(HargirTest, F9AsksTheAccountPickerWhichHandsTheCodeBack)
{
    Hargir *w = showWindow<Hargir>();
    activate(w);
    type("c2");
    key(Qt::Key_F9);
    Carikart *picker = openWindow<Carikart>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(g().pickerMode);
    EXPECT_EQ(g().pickerCaller, 18);
    EXPECT_EQ(g().pickerCode.trimmed(), "C2");
    EXPECT_TRUE(w->isEnabled()) << "the list stays enabled while the picker is open";
    QPointer<QWidget> p(picker);
    picker->pickOrEdit();
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->codeBox()->text(), g().pickedCode.trimmed());
    EXPECT_TRUE(w->codeBox()->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->codeBox());
    activate(w);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->grid());
    QPointer<QWidget> list(w);
    w->close();
    ASSERT_TRUE(gone(list));
    EXPECT_FALSE(g().pickerMode) << "closing the list ends the picker hand-over";
}

TEST_F(HargirTest, TheBalanceStandsOnTheLargerSide)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"C2", {"10.00", "60.00", "", "50.00"}},
        {"C3", {".125", ".125", "", ""}},
        {"C4", {".00", ".00", "", ""}},
    };
    for (const auto &[code, expected] : cases) {
        Hargir *w = openList(code);
        EXPECT_EQ(totals(w), expected) << code;
        EXPECT_EQ(focus(), w->grid()) << code;
        QPointer<QWidget> p(w);
        w->close();
        ASSERT_TRUE(gone(p));
    }
}

// Totals of eleven digits once came into boxes as wide as their column's field and widened the
// list after it was shown; the totals have the room of the widest amount from the start.
TEST_F(HargirTest, ElevenDigitTotalsFitTheirBoxesAndKeepTheWindowsWidth)
{
    Hargir *w = showWindow<Hargir>();
    activate(w);
    QApplication::processEvents();
    const int width = w->width();
    QList<int> boxWidths;
    for (int i = 0; i < 3; ++i)
        boxWidths << w->totalBox(i)->width();
    type("C9");
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(totals(w), (QStringList{"39,506,182,843.91", "12,345,678,901.23", "27,160,503,942.68", ""}));
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(w->totalBox(i)->fontMetrics().horizontalAdvance(w->totalBox(i)->text()),
                  w->totalBox(i)->contentsRect().width() - 4) << i;
    EXPECT_EQ(w->width(), width);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->totalBox(i)->width(), boxWidths[i]) << i;
}

TEST_F(HargirTest, InsertAddsAMovementThroughTheDialog)
{
    Hargir *w = openList("N1");
    key(Qt::Key_Insert);
    Hargirkay *d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Cari Hareket Girişi");
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(d->box(0)->isEnabled()) << "projects are off";
    EXPECT_EQ(focus(), d->typeList()) << "the type list takes the focus of the type box";
    EXPECT_EQ(d->box(2)->text(), dateText(QDate::currentDate()));
    EXPECT_EQ(d->typeList()->count(), 17);

    type("TH-Tahsilat");
    key(Qt::Key_Return);
    EXPECT_EQ(d->box(1)->text(), "TH-Tahsilat");
    EXPECT_EQ(focus(), d->box(2));
    d->box(2)->setText("05.01.2015");
    key(Qt::Key_Down);
    type("42");
    key(Qt::Key_Return);
    type("Kasa, elden");
    EXPECT_EQ(d->box(4)->text(), "Kasa, elden") << "a description keeps its commas";
    key(Qt::Key_Return);
    type("1,5");
    EXPECT_EQ(d->box(5)->text(), "1.5") << "a comma typed in the amount is its point";

    QPointer<QWidget> p(d);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(focus(), w->grid());
    EXPECT_EQ(enos(w), QStringList{"E42"});
    EXPECT_EQ(w->cellText(4), "Kasa, elden");
    EXPECT_EQ(totals(w), (QStringList{".00", "1.50", "", "1.50"}));
    EXPECT_DOUBLE_EQ(data.card("N1")->number("alc"), 1.5);

    // Enter on the row opens it for correction; a debit type moves it across.
    key(Qt::Key_Return);
    d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->box(1)->text(), "TH-Tahsilat");
    EXPECT_EQ(d->box(3)->text(), "42");
    EXPECT_EQ(d->box(5)->text(), "1.50");
    d->typeList()->setEditText("DB-Diğer Borç");
    p = d;
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(totals(w), (QStringList{"1.50", ".00", "1.50", ""}));
    EXPECT_EQ(w->rowCount(), 1);
}

// The type list completed "th" to "th-Tahsilat" and F3 then refused the whole entry with
// "İşlem Tipi Listede Yok": a type typed in small letters, by its code or whole, is that type
// and F3 saves it; a text naming no type is refused in the list, where it was typed.
TEST_F(HargirTest, ATypeTypedInSmallLettersIsSavedAndOneNotListedIsRefusedWhereTyped)
{
    Hargir *w = openList("N1");
    for (const char *typed : {"th", "th-tahsilat"}) {
        key(Qt::Key_Insert);
        Hargirkay *d = dialog();
        ASSERT_TRUE(d);
        type(QString::fromUtf8(typed));
        key(Qt::Key_Return);
        EXPECT_EQ(d->box(1)->text(), "TH-Tahsilat") << typed;
        ASSERT_EQ(focus(), d->box(2)) << typed;
        d->box(2)->setText("05.01.2015");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type("10");
        QPointer<QWidget> p(d);
        key(Qt::Key_F3);
        ASSERT_TRUE(gone(p)) << typed;
        EXPECT_EQ(msgs.count(), 0) << typed;
    }
    EXPECT_DOUBLE_EQ(data.card("N1")->number("alc"), 20);
    const int rows = w->rowCount();

    key(Qt::Key_Insert);
    Hargirkay *d = dialog();
    ASSERT_TRUE(d);
    type("tx");
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F3}) {
        const int before = msgs.count();
        key(k);
        ASSERT_EQ(msgs.count(), before + 1) << k;
        EXPECT_EQ(msgs.last().text, notInListMessage(QStringLiteral("İ ş l e m   T i p i"))) << k;
        EXPECT_EQ(openWindow<Hargirkay>(), d);
        EXPECT_EQ(focus(), d->typeList()) << k;
        EXPECT_EQ(d->typeList()->currentText(), "tx") << k;
    }
    key(Qt::Key_Escape);
    EXPECT_EQ(w->rowCount(), rows);
}

// A message shown as a window of its own, as the program shows it: it takes the focus from the
// window and gives it back when it closes.
class WindowedMessages : public ScriptedMessages
{
protected:
    int present(const QString &text, int style, const QString &title) override
    {
        QDialog box;
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
        return ScriptedMessages::present(text, style, title);
    }
};

// The refusal's message box took the focus from the type list, which hid itself: the typed text
// was lost and the focus fell to the dialog's first box once the message closed.
TEST_F(HargirTest, ATypeRefusedBehindAMessageWindowKeepsItsTextAndTheFocus)
{
    openList("N1");
    key(Qt::Key_Insert);
    Hargirkay *d = dialog();
    ASSERT_TRUE(d);
    WindowedMessages shown;
    MessageServiceGuard windowed(&shown);
    type("tx");
    key(Qt::Key_Return);
    // The window is active again once the message closes, as a window manager makes it.
    QApplication::setActiveWindow(d->window());
    QApplication::processEvents();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.last().text, notInListMessage(QStringLiteral("İ ş l e m   T i p i")));
    EXPECT_TRUE(d->typeList()->isVisible());
    EXPECT_EQ(focus(), d->typeList());
    EXPECT_EQ(d->typeList()->currentText(), "tx");
    // Where the focus comes back to another box, the list goes from over its own box.
    d->box(2)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(d->typeList()->isVisible());
    key(Qt::Key_Escape);
}

TEST_F(HargirTest, ARefusedSaveKeepsTheDialogWithWhatWasTyped)
{
    Hargir *w = openList("N1");
    const int rows = w->rowCount();
    key(Qt::Key_Insert);
    Hargirkay *d = dialog();
    ASSERT_TRUE(d);
    type("TH-Tahsilat");
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    type("7");
    key(Qt::Key_Return);
    type("Eksik, tutar yok");
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, movementtext::incompleteEntry());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(openWindow<Hargirkay>(), d);
    EXPECT_EQ(d->box(3)->text(), "7");
    EXPECT_EQ(d->box(4)->text(), "Eksik, tutar yok");
    EXPECT_EQ(d->box(1)->text(), "TH-Tahsilat");
    EXPECT_EQ(w->rowCount(), rows);

    // F3 in a date box not yet left: the incomplete date is refused the same way.
    d->box(5)->setText("3");
    d->box(2)->setFocus();
    d->box(2)->setText("05.01");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(openWindow<Hargirkay>(), d);

    QPointer<QWidget> p(d);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->rowCount(), rows);
    EXPECT_EQ(focus(), w->grid());
}

TEST_F(HargirTest, WithProjectsTheProjectBoxIsCheckedOnEnter)
{
    setProjects("E");
    Hargir *w = openList("N1");
    const int rows = w->rowCount();
    key(Qt::Key_Insert);
    Hargirkay *d = dialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->box(0)->isEnabled());
    EXPECT_EQ(focus(), d->box(0));

    // Empty: asked, No stays; unknown: refused and emptied; known: on to the type list.
    msgs.answer(mbr::No);
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, movementtext::projectEmptyQuestion());
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(focus(), d->box(0));
    type("YOK");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, movementtext::projectNotFound());
    EXPECT_TRUE(d->box(0)->text().isEmpty());
    EXPECT_EQ(focus(), d->box(0));
    type("p1");
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), d->typeList());
    type("DB");
    key(Qt::Key_Return);
    d->box(2)->setText("08.01.2015");
    d->box(5)->setText("20");
    QPointer<QWidget> p(d);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->rowCount(), rows + 1);
    EXPECT_EQ(w->cellText(3), "P1");
    EXPECT_EQ(w->cellText(2), "DB");
    setProjects("H");
}

TEST_F(HargirTest, EnterOpensTheSourceOfTheRow)
{
    Hargir *w = openList("C1");
    // A source window may take the focus: each Enter goes to the list's grid.
    auto enterOn = [w](const QString &eno) {
        onRow(w, eno);
        activate(w);
        w->grid()->setFocus();
        key(Qt::Key_Return);
    };
    enterOn("S100501");
    enterOn("M50003");
    enterOn("C60002");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].window, "satis");
    EXPECT_EQ(opened[0].formMode, 50);
    EXPECT_EQ(opened[0].pickerCode, "100501");
    EXPECT_EQ(opened[0].openedFrom, 1);
    EXPECT_EQ(opened[1].window, "cekgir");
    EXPECT_EQ(opened[1].pickerCode, "50003");
    EXPECT_EQ(opened[2].window, "cekcik");
    EXPECT_EQ(opened[2].pickerCode, "60002");
    EXPECT_EQ(opened[2].outMode, "1");
    EXPECT_TRUE(w->isEnabled()) << "the list stays usable while a source is open";
    EXPECT_EQ(w->currentColumn(), 0);

    // The same kind again: the open window makes way for the row just chosen.
    onRow(w, "S100501");
    w->openSourceWindow("satis");
    EXPECT_TRUE(gone(views[0]));
    EXPECT_EQ(opened.size(), 4u);

    // A manual row of type "SF" opens the row dialog, not the invoice.
    enterOn("E77");
    Hargirkay *d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->box(1)->text(), "SF-Satış Fatura");
    EXPECT_EQ(opened.size(), 4u);
    QPointer<QWidget> p(d);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));

    // Closing the list closes the source windows it opened.
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget> &v : views)
        EXPECT_TRUE(gone(v));
    EXPECT_EQ(g().openedFrom, 0);
}

// A carried row of 1,999,999,999,999.98 an earlier version stored could not have its
// description corrected: leaving its amount box, and F3, refused the amount it was loaded
// with. Kept as loaded, the amount is taken and the correction saved; an amount changed past
// the box is still refused where it is typed.
TEST_F(HargirTest, ACarriedRowPastTheAmountBoxCouldNotHaveItsDescriptionCorrected)
{
    Hargir *w = openList("C5");
    const auto openRow = [&] {
        onRow(w, "E");
        activate(w);
        w->grid()->setFocus();
        key(Qt::Key_Return);
        return dialog();
    };
    Hargirkay *d = openRow();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->box(5)->text(), "1,999,999,999,999.98");
    d->box(4)->setFocus();
    d->box(4)->selectAll();
    type("Geçen Yıldan Devir");
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), d->box(5));
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0) << "the amount as loaded is taken";
    QPointer<QWidget> p(d);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p)) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
    auto row = company->db->openQuery(Query("carihar").where(F("ckod") == "C5"));
    row->moveFirst();
    EXPECT_EQ(row->text("ack"), "Geçen Yıldan Devir");
    EXPECT_EQ(wholeUnits(row->number("brc"), kMoneyDecimals), 1999999999999980);
    EXPECT_EQ(wholeUnits(data.card("C5")->number("brc"), kMoneyDecimals), 1999999999999980);

    d = openRow();
    ASSERT_TRUE(d);
    d->box(5)->setFocus();
    d->box(5)->setText("1999999999999.97");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage("1999999999999.97"));
    EXPECT_EQ(focus(), d->box(5));
    p = d;
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
}

TEST_F(HargirTest, DeleteAsksRefusesOtherKindsAndTakesTheRowBack)
{
    const qint64 keep = data.add({"E20", "DB", "D1", 30, 0});
    data.add({"E21", "TH", "D1", 0, 100, "", QDate(2015, 1, 9)});
    data.add({"S9", "SF", "D1", 5, 0, "", QDate(2015, 1, 3)});
    Hargir *w = openList("D1");
    ASSERT_EQ(enos(w), (QStringList{"S9", "E20", "E21"}));

    // An invoice row: the five-line refusal, nothing changes.
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, movementtext::deleteRefusal());
    EXPECT_EQ(msgs.last().text.count('\n'), 4);
    EXPECT_EQ(w->rowCount(), 3);

    // No: nothing changes, the latest row current again.
    key(Qt::Key_End);
    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, movementtext::deleteQuestion());
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(w->rowCount(), 3);
    EXPECT_EQ(w->currentRow(), 2);

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(enos(w), (QStringList{"S9", "E20"}));
    EXPECT_EQ(totals(w), (QStringList{"35.00", ".00", "35.00", ""}));
    EXPECT_DOUBLE_EQ(data.card("D1")->number("alc"), 0);
    EXPECT_DOUBLE_EQ(data.movement(keep)->number("bak"), 35);
    EXPECT_EQ(focus(), w->grid());
}

} // namespace
