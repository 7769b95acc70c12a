// The salary movement list `pergir` and its row dialog `pergirkay`, driven by keys: the lookup
// and listing with running balances and totals, the personnel picker, new movements and
// corrections, refused saves that keep the entry, and deletion with the card's reversal.
#include "personnelfixture.h"

#include "data/tables.h"
#include "core/genel.h"
#include "personnel/pergir.h"
#include "personnel/perkart.h"
#include "personnel/personnelwiring.h"
#include "personnel/salarymovements.h"
#include "ui/vbcolor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QTableView>

using namespace melvork;
using namespace melvork::test;

namespace {

const QDate kJan1(2015, 1, 1);

class PergirTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // P1: an accrual and two payments, the last stored with its code in small letters.
        rows.addPerson({QStringLiteral("P1"), QStringLiteral("Ahmet Kaya"), 1000, 500});
        rows.addMovement({1, QStringLiteral("P1"), kJan1, QStringLiteral("M1"), 1000, 0, QStringLiteral("E11")});
        rows.addMovement({2, QStringLiteral("P1"), kJan1.addDays(4), QStringLiteral("MO"), 0, 400, QStringLiteral("E12")});
        rows.addMovement({3, QStringLiteral("p1"), kJan1.addDays(8), QStringLiteral("AO"), 0, 100, QStringLiteral("E13")});
        // P2: a carried-over balance, overtime, a payment and a row that was not entered by hand.
        rows.addPerson({QStringLiteral("P2"), QStringLiteral("Ali Can"), 1000, 400});
        rows.addMovement({4, QStringLiteral("P2"), kJan1, QStringLiteral("BD"), 750, 0, QStringLiteral("E")});
        rows.addMovement({5, QStringLiteral("P2"), kJan1.addDays(1), QStringLiteral("M2"), 250, 0, QStringLiteral("E20")});
        rows.addMovement({6, QStringLiteral("P2"), kJan1.addDays(2), QStringLiteral("MO"), 0, 400, QStringLiteral("E21")});
        rows.addMovement({7, QStringLiteral("P2"), kJan1.addDays(3), QStringLiteral("M1"), 0, 0, QStringLiteral("X7")});
        rows.addPerson({QStringLiteral("P3"), QStringLiteral("Zeynep Er")});
    }
    void TearDown() override
    {
        AccountsTest::TearDown();
        g().pickerMode = false;
    }

    // The list as the menu item opens it, active, its code box focused.
    Pergir *openFromMenu()
    {
        std::function<void()> open;
        registerPersonnelWindows([&open](const QString &window, std::function<void()> o) {
            if (window == QStringLiteral("pergir"))
                open = std::move(o);
        });
        open();
        Pergir *w = openWindow<Pergir>();
        if (w)
            activate(w);
        return w;
    }
    // The list with `code` typed and looked up.
    Pergir *openList(const QString &code)
    {
        Pergir *w = openFromMenu();
        if (!w)
            return nullptr;
        type(code);
        key(Qt::Key_Return);
        return w;
    }
    Pergirkay *dialog()
    {
        Pergirkay *d = openWindow<Pergirkay>();
        if (d)
            activate(d);
        return d;
    }
    // A column of every row as shown.
    static QStringList column(Pergir *w, int c)
    {
        QStringList s;
        for (int r = 0; r < w->rowCount(); ++r)
            s << w->model()->data(w->model()->index(r, c)).toString();
        return s;
    }
    static QStringList totals(Pergir *w)
    {
        return {w->totalBox(0)->text(), w->totalBox(1)->text(), w->totalBox(2)->text(), w->totalBox(3)->text()};
    }
    std::array<double, 3> card(const QString &kod)
    {
        auto rs = rows.person(kod);
        if (!rs)
            return {-1, -1, -1};
        return {rs->number(QStringLiteral("brc")), rs->number(QStringLiteral("alc")), rs->number(QStringLiteral("bak"))};
    }

    PersonnelRows rows{*company.db};
};

using Card = std::array<double, 3>;

} // namespace

TEST_F(PergirTest, ASmallLetterCodeIsLookedUpInCapitalsAndListedByDateWithItsTotals)
{
    Pergir *w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Personel Maaş Hareketleri"));
    EXPECT_EQ(focus(), w->codeBox());
    EXPECT_FALSE(w->grid()->isEnabled());

    // An unknown code: the message, the name emptied, the box keeps the code and the focus.
    type(QStringLiteral("x9"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("A r a n  a n    P e r s o n e l    K a y d ı   B u l u n a m a d ı.\n\n"
                             "P e r s o n e l    K a r t    P e n c e r e s i   İ ç i n   F9   T u ş u n u    "
                             "K u l l a n a b i l i r s i n i z."));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->codeBox()->text(), QStringLiteral("x9"));
    EXPECT_EQ(focus(), w->codeBox());

    w->codeBox()->selectAll();
    type(QStringLiteral("p1"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->nameBox()->text(), QStringLiteral("Ahmet Kaya"));
    EXPECT_EQ(focus(), w->grid());
    EXPECT_FALSE(w->codeBox()->isEnabled());
    const QStringList headers = {QStringLiteral("Tarih"),   QStringLiteral("Evrak No"),   QStringLiteral("İşlem"),
                                 QStringLiteral("Proje Kodu"), QStringLiteral("Açıklama"), QStringLiteral("Maaş"),
                                 QStringLiteral("Ödenen"),  QStringLiteral("Bakiye")};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(w->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_TRUE(w->grid()->isColumnHidden(8)) << "ref";
    // The row stored as "p1" is the person's: listed, balanced and counted.
    EXPECT_EQ(column(w, 1), (QStringList{"E11", "E12", "E13"}));
    EXPECT_EQ(column(w, 0), (QStringList{"01.01.2015", "05.01.2015", "09.01.2015"}));
    EXPECT_EQ(column(w, 7), (QStringList{"1,000.00", "600.00", "500.00"}));
    EXPECT_EQ(totals(w), (QStringList{"1,000.00", "500.00", "500.00", ""}));
    EXPECT_EQ(w->currentRow(), 2);
    key(Qt::Key_Home);
    EXPECT_EQ(w->currentRow(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(w->currentRow(), 2);

    // Esc: back to the code box with code and name kept and the totals emptied.
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->codeBox());
    EXPECT_EQ(w->codeBox()->text(), QStringLiteral("p1"));
    EXPECT_EQ(w->nameBox()->text(), QStringLiteral("Ahmet Kaya"));
    EXPECT_EQ(totals(w), (QStringList{"", "", "", ""}));

    // A person without movements.
    w->codeBox()->selectAll();
    type(QStringLiteral("P3"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->rowCount(), 0);
    EXPECT_EQ(totals(w), (QStringList{".00", ".00", "", ""}));
    key(Qt::Key_End);
    key(Qt::Key_Return);
    EXPECT_EQ(openWindow<Pergirkay>(), nullptr) << "Enter on an empty list opens nothing";

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(PergirTest, F9AsksThePersonnelPickerOnTheTypedName)
{
    Pergir *w = openFromMenu();
    ASSERT_TRUE(w);
    type(QStringLiteral("ah"));
    key(Qt::Key_F9);
    Perkart *picker = openWindow<Perkart>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(g().pickerMode);
    EXPECT_EQ(g().pickerCaller, personnelcaller::Pergir);
    EXPECT_EQ(g().pickerCode.trimmed(), QStringLiteral("AH"));
    EXPECT_EQ(picker->currentCode(), QStringLiteral("P1")) << "Ahmet: the first name at or after AH";

    // Esc: back to the code box, its text unchanged.
    activate(picker);
    QPointer<QWidget> p(picker);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->codeBox()->text(), QStringLiteral("ah"));
    EXPECT_TRUE(w->codeBox()->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->codeBox());
    EXPECT_EQ(unlocks, 0);

    // A pick: the code into the box; Enter lists it.
    activate(w);
    key(Qt::Key_F9);
    picker = openWindow<Perkart>();
    ASSERT_TRUE(picker);
    activate(picker);
    key(Qt::Key_Down);
    p = picker;
    key(Qt::Key_Return);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->codeBox()->text(), QStringLiteral("P2"));
    activate(w);
    EXPECT_EQ(focus(), w->codeBox());
    key(Qt::Key_Return);
    EXPECT_EQ(w->nameBox()->text(), QStringLiteral("Ali Can"));
    EXPECT_EQ(w->rowCount(), 4);

    QPointer<QWidget> list(w);
    w->close();
    ASSERT_TRUE(gone(list));
    EXPECT_FALSE(g().pickerMode) << "closing the list ends the picker hand-over";
}

// The open list of "İşlem Tipi" took its box's focus colours, white on red, and showed its
// current item red on red: moving through it by keys, the user could not tell which item was
// current (and the list, once it took the focus, closed with its box). The list stays open and
// draws in colours of its own, not its box's, its current item apart from the others.
TEST_F(PergirTest, TheOpenTypeListShowedItsCurrentItemRedOnRed)
{
    ASSERT_TRUE(openList(QStringLiteral("P3")));
    key(Qt::Key_Insert);
    Pergirkay *d = dialog();
    ASSERT_TRUE(d);
    QComboBox *types = d->typeList();
    ASSERT_EQ(focus(), types);
    ASSERT_EQ(types->palette().color(QPalette::Base), vbColor(focuscolor::Back)) << "the box has its focus colours";
    types->showPopup();
    QAbstractItemView *list = types->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(list->currentIndex().isValid()) << "an item is current";
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    const auto apart = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 120;
    };
    const QColor box = types->palette().color(QPalette::Base);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette &p = list->palette();
        EXPECT_TRUE(apart(p.color(group, QPalette::Base), box)) << "the list on its box's focus colour";
        EXPECT_TRUE(apart(p.color(group, QPalette::Highlight), box)) << "the current item on its box's focus colour";
        EXPECT_TRUE(apart(p.color(group, QPalette::Highlight), p.color(group, QPalette::Base)))
            << "the current item's ground " << p.color(group, QPalette::Highlight).name().toStdString() << " on "
            << p.color(group, QPalette::Base).name().toStdString();
        EXPECT_TRUE(apart(p.color(group, QPalette::HighlightedText), p.color(group, QPalette::Highlight)))
            << "the current item's text";
        EXPECT_TRUE(apart(p.color(group, QPalette::Text), p.color(group, QPalette::Base))) << "the other items' text";
    }
    types->hidePopup();
}

TEST_F(PergirTest, InsertSavesAMovementWithItsCardAndEnterCorrectsIt)
{
    Pergir *w = openList(QStringLiteral("P3"));
    ASSERT_TRUE(w);
    key(Qt::Key_Insert);
    Pergirkay *d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Personel Maaş Hareket Girişi"));
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(focus(), d->typeList()) << "the dialog starts in the type list";
    EXPECT_EQ(d->typeList()->count(), 6);
    EXPECT_EQ(d->typeList()->itemText(5), QStringLiteral("AO-Avans Ödeme"));
    EXPECT_EQ(d->box(salarybox::Date)->text(), dateText(QDate::currentDate()));

    type(QStringLiteral("M1-Maaş"));
    key(Qt::Key_Return);
    EXPECT_EQ(d->box(salarybox::Type)->text(), QStringLiteral("M1-Maaş"));
    EXPECT_EQ(focus(), d->box(salarybox::Date));
    d->box(salarybox::Date)->setText(QStringLiteral("05.01.2015"));
    key(Qt::Key_Down);
    type(QStringLiteral("12"));
    key(Qt::Key_Return);
    type(QStringLiteral("Ocak, elden"));
    EXPECT_EQ(d->box(salarybox::Description)->text(), QStringLiteral("Ocak, elden")) << "a description keeps its commas";
    key(Qt::Key_Return);
    type(QStringLiteral("1234,5"));
    EXPECT_EQ(d->box(salarybox::Amount)->text(), QStringLiteral("1,234.5")) << "a comma typed in the amount is its point";

    QPointer<QWidget> p(d);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(focus(), w->grid());
    EXPECT_EQ(column(w, 1), QStringList{"E12"});
    EXPECT_EQ(w->cellText(4), QStringLiteral("Ocak, elden"));
    EXPECT_EQ(w->cellText(7), QStringLiteral("1,234.50"));
    EXPECT_EQ(totals(w), (QStringList{"1,234.50", ".00", "1,234.50", ""}));
    EXPECT_EQ(card(QStringLiteral("P3")), (Card{1234.5, 0, 1234.5}));
    ASSERT_TRUE(rows.movement(8)) << "the highest ref of all persons + 1";

    // Enter opens the row for correction; an accrual becomes a payment.
    key(Qt::Key_Return);
    d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->correctedRef(), 8);
    EXPECT_EQ(d->box(salarybox::Type)->text(), QStringLiteral("M1-Maaş"));
    EXPECT_EQ(d->box(salarybox::Date)->text(), QStringLiteral("05.01.2015"));
    EXPECT_EQ(d->box(salarybox::Number)->text(), QStringLiteral("12"));
    EXPECT_EQ(d->box(salarybox::Amount)->text(), QStringLiteral("1,234.50"));
    d->box(salarybox::Amount)->setText(QStringLiteral("40"));
    EXPECT_EQ(focus(), d->typeList());
    d->typeList()->setEditText(QStringLiteral("MO-Maaş Ödeme"));
    p = d;
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->rowCount(), 1);
    EXPECT_EQ(totals(w), (QStringList{".00", "40.00", "", "40.00"}));
    EXPECT_EQ(card(QStringLiteral("P3")), (Card{0, 40, -40}));
    EXPECT_EQ(rows.movement(8)->text(QStringLiteral("tip")), QStringLiteral("MO"));
    EXPECT_EQ(focus(), w->grid());
}

// The type list completed "m1" to "m1-Maaş" and F3 then refused the whole entry: a type typed in
// small letters is that type and F3 saves it.
TEST_F(PergirTest, ATypeTypedInSmallLettersIsSaved)
{
    Pergir *w = openList(QStringLiteral("P3"));
    ASSERT_TRUE(w);
    key(Qt::Key_Insert);
    Pergirkay *d = dialog();
    ASSERT_TRUE(d);
    type(QStringLiteral("m1"));
    key(Qt::Key_Return);
    EXPECT_EQ(d->box(salarybox::Type)->text(), QStringLiteral("M1-Maaş"));
    d->box(salarybox::Date)->setText(QStringLiteral("05.01.2015"));
    d->box(salarybox::Amount)->setText(QStringLiteral("40"));
    QPointer<QWidget> p(d);
    key(Qt::Key_F3);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(card(QStringLiteral("P3")), (Card{40, 0, 40}));
}

TEST_F(PergirTest, ARefusedF3KeepsTheDialogWithWhatWasTyped)
{
    Pergir *w = openList(QStringLiteral("P1"));
    ASSERT_TRUE(w);
    key(Qt::Key_Insert);
    Pergirkay *d = dialog();
    ASSERT_TRUE(d);

    // A type none of the six: refused in the type list, where it is typed.
    d->box(salarybox::Number)->setText(QStringLiteral("5"));
    d->box(salarybox::Description)->setText(QStringLiteral("Avans, nakit"));
    d->box(salarybox::Amount)->setText(QStringLiteral("100.00"));
    type(QStringLiteral("X1-abc"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("İ ş l e m   T i p i   L i s t e d e   Y o k.")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(openWindow<Pergirkay>(), d);
    EXPECT_EQ(focus(), d->typeList()) << "still in the type";
    EXPECT_EQ(d->typeList()->currentText(), QStringLiteral("X1-abc"));
    EXPECT_TRUE(d->box(salarybox::Type)->text().isEmpty());
    EXPECT_EQ(d->box(salarybox::Number)->text(), QStringLiteral("5"));
    EXPECT_EQ(d->box(salarybox::Description)->text(), QStringLiteral("Avans, nakit"));
    EXPECT_EQ(d->box(salarybox::Amount)->text(), QStringLiteral("100.00"));

    // No amount.
    d->box(salarybox::Amount)->clear();
    d->typeList()->setEditText(QStringLiteral("AO-Avans Ödeme"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, salaryEntryIncompleteMessage());
    EXPECT_EQ(openWindow<Pergirkay>(), d);
    EXPECT_EQ(focus(), d->box(salarybox::Amount));

    // F3 in a date box not yet left with a date that is not whole.
    type(QStringLiteral("100"));
    d->box(salarybox::Date)->setFocus();
    d->box(salarybox::Date)->setText(QStringLiteral("05.01"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, salaryEntryIncompleteMessage());
    EXPECT_EQ(openWindow<Pergirkay>(), d);
    EXPECT_EQ(d->box(salarybox::Type)->text(), QStringLiteral("AO-Avans Ödeme"));
    EXPECT_EQ(d->box(salarybox::Amount)->text(), QStringLiteral("100.00"));
    EXPECT_EQ(rows.count(tables::perhar), 7);
    EXPECT_EQ(card(QStringLiteral("P1")), (Card{1000, 500, 500}));

    // Esc: nothing saved, the list as it was.
    QPointer<QWidget> p(d);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(p));
    EXPECT_EQ(w->rowCount(), 3);
    EXPECT_EQ(focus(), w->grid());
}

TEST_F(PergirTest, DeleteTakesAManualRowBackAndACarriedOverRowOpensNothing)
{
    Pergir *w = openList(QStringLiteral("P2"));
    ASSERT_TRUE(w);
    ASSERT_EQ(column(w, 1), (QStringList{"E", "E20", "E21", "X7"}));
    EXPECT_EQ(column(w, 7), (QStringList{"750.00", "1,000.00", "600.00", "600.00"}));

    // Enter on the carried-over row opens nothing.
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    EXPECT_EQ(openWindow<Pergirkay>(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(focus(), w->grid());

    // A row not entered by hand is refused.
    key(Qt::Key_End);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, salaryDeleteNotManualMessage());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->rowCount(), 4);

    // No: nothing changes; the list is rebuilt on its last row.
    w->selectRow(1);
    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, salaryDeleteQuestion());
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(w->rowCount(), 4);
    EXPECT_EQ(w->currentRow(), 3);

    // Yes on the overtime of 250.
    w->selectRow(1);
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(column(w, 1), (QStringList{"E", "E21", "X7"}));
    EXPECT_EQ(card(QStringLiteral("P2")), (Card{750, 400, 350}));
    EXPECT_EQ(totals(w), (QStringList{"750.00", "400.00", "350.00", ""}));
    EXPECT_EQ(column(w, 7), (QStringList{"750.00", "350.00", "350.00"}));

    // The carried-over row is deleted with its reversal on its side.
    key(Qt::Key_Home);
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(column(w, 1), (QStringList{"E21", "X7"}));
    EXPECT_EQ(card(QStringLiteral("P2")), (Card{0, 400, -400}));
    EXPECT_EQ(totals(w), (QStringList{".00", "400.00", "", "400.00"}));
    EXPECT_EQ(focus(), w->grid());
}
