#include "parameters/codetablewindow.h"
#include "parameters/proje.h"
#include "parameters/tevkifat.h"
#include "core/state.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace melvork;

namespace {

class CodeTableWindows : public test::WindowTest
{
protected:
    void addRow(const QString &table, const QStringList &values)
    {
        auto rs = company.table(table);
        rs->addNew();
        const QStringList fields = {"kod", "ack", "pay", "payda"};
        for (int i = 0; i < values.size(); ++i)
            rs->setValue(fields[i], Value(values[i]));
        rs->update();
    }
    QStringList row(const QString &table, const QString &code)
    {
        auto rs = company.table(table);
        rs->setIndex("kod");
        rs->seek("=", Value(code));
        if (rs->noMatch())
            return {};
        QStringList out;
        for (int i = 0; i < rs->fieldCount(); ++i)
            out << rs->value(i).toString();
        return out;
    }
};

// A window with a project box registered as a picker caller, as the asking windows do.
struct Asker
{
    QWidget w;
    QLineEdit *box;
    explicit Asker(int caller)
    {
        auto *l = new QVBoxLayout(&w);
        box = new QLineEdit(&w);
        l->addWidget(box);
        registerProjectTarget(caller, box);
    }
};

// A double click on a row of the list, as the mouse gives it: a click, then the double click.
void doubleClick(QTableView *grid, int row)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace

TEST_F(CodeTableWindows, ProjectPickerHandsTheTrimmedCodeToItsCaller)
{
    addRow("proje", {"  P1 ", "Birinci"});
    addRow("proje", {"P2", "İkinci"});
    Asker asker(projectcaller::CashEntry);
    Asker other(projectcaller::StockMovement);
    activate(&asker.w);
    asker.box->setText("yaz");

    QPointer<QWidget> list = openProjectPicker(&asker.w, projectcaller::CashEntry, " yaz ");
    activate(list);
    EXPECT_EQ(g().pickerCode.trimmed(), "yaz");
    EXPECT_FALSE(asker.w.isEnabled()) << "the asking window waits";
    auto *proje = static_cast<Proje *>(list.data());
    EXPECT_TRUE(proje->grid()->hasFocus());
    EXPECT_EQ(proje->currentRow(), 0) << "the first row, whatever was typed";
    EXPECT_TRUE(proje->panel()->isHidden());

    key(Qt::Key_Return);
    EXPECT_TRUE(gone(list));
    EXPECT_EQ(asker.box->text(), "P1");
    EXPECT_TRUE(asker.w.isEnabled());
    EXPECT_TRUE(asker.box->hasFocus());
    EXPECT_EQ(other.box->text(), "") << "only the caller's box";
    EXPECT_TRUE(g().pickerMode) << "the asking window clears it";
    EXPECT_EQ(unlocks, 0);

    // Esc gives the focus back and leaves the text; a double click picks.
    list = openProjectPicker(&asker.w, projectcaller::CashEntry, asker.box->text());
    activate(list);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(list));
    EXPECT_EQ(asker.box->text(), "P1");
    EXPECT_TRUE(asker.box->hasFocus());

    list = openProjectPicker(&asker.w, projectcaller::CashEntry, "");
    activate(list);
    proje = static_cast<Proje *>(list.data());
    doubleClick(proje->grid(), 1);
    EXPECT_TRUE(gone(list));
    EXPECT_EQ(asker.box->text(), "P2");
    EXPECT_EQ(unlocks, 0);
}

TEST_F(CodeTableWindows, PickOnAnEmptyListEmptiesTheBox)
{
    Asker asker(projectcaller::DocumentHeader);
    activate(&asker.w);
    asker.box->setText("ESKİ");
    QPointer<QWidget> list = openProjectPicker(&asker.w, projectcaller::DocumentHeader, "ESKİ");
    activate(list);
    key(Qt::Key_Return);
    EXPECT_TRUE(gone(list));
    EXPECT_EQ(asker.box->text(), "");
}

TEST_F(CodeTableWindows, ProjectsAreAddedAndEditedFromTheMenu)
{
    addRow("proje", {"A1", "Eski"});
    QPointer<QWidget> list = showWindow<Proje>();
    activate(list);
    auto *w = static_cast<Proje *>(list.data());

    // A double click while maintaining changes nothing; Delete and Space do nothing.
    doubleClick(w->grid(), 0);
    key(Qt::Key_Delete);
    key(Qt::Key_Space);
    key(Qt::Key_F1);
    EXPECT_TRUE(w->panel()->isHidden());
    EXPECT_TRUE(w->searchFrame()->isHidden()) << "no search frame here";
    EXPECT_TRUE(w->grid()->hasFocus());
    EXPECT_EQ(w->model()->rowCount(), 1);

    // Insert, a stored code (after trimming): refused, both boxes emptied.
    key(Qt::Key_Insert);
    EXPECT_FALSE(w->panel()->isHidden());
    EXPECT_TRUE(g().addingNew);
    EXPECT_TRUE(w->text1(0)->hasFocus());
    type(" A1 ");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Proje Kodu Daha Önce Kullanılmış.\n\nLütfen Yeni Bir Kod Giriniz.");
    EXPECT_EQ(w->text1(0)->text(), "");
    EXPECT_TRUE(w->text1(0)->hasFocus());

    // A new code: Enter to the description, Enter back to the code, Up to the description.
    type("B2 ");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(1)->hasFocus());
    type("Yeni proje");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(0)->hasFocus()) << "Enter never saves";
    key(Qt::Key_Up);
    EXPECT_TRUE(w->text1(1)->hasFocus());
    key(Qt::Key_F3);
    EXPECT_TRUE(w->panel()->isHidden());
    EXPECT_TRUE(w->grid()->hasFocus());
    EXPECT_EQ(row("proje", "B2 "), QStringList({"B2 ", "Yeni proje"})) << "stored as typed";
    EXPECT_EQ(w->currentRow(), 1) << "the last row is current";

    // Edit the first row: the code box stays shut, only the description changes.
    w->grid()->setCurrentIndex(w->model()->index(0, 0));
    key(Qt::Key_Return);
    EXPECT_FALSE(g().addingNew);
    EXPECT_FALSE(w->text1(0)->isEnabled());
    EXPECT_EQ(w->text1(0)->text(), "A1");
    EXPECT_TRUE(w->text1(1)->hasFocus());
    QApplication::processEvents();
    w->text1(1)->deselect();
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(1)->hasFocus()) << "editing: Enter stays";
    EXPECT_EQ(w->text1(1)->selectedText(), "Eski") << "with the box's text selected";
    type("Duzeltildi");
    key(Qt::Key_F3);
    EXPECT_EQ(row("proje", "A1"), QStringList({"A1", "Duzeltildi"}));
    EXPECT_EQ(w->model()->rowCount(), 2);

    // Insert then Esc saves nothing.
    key(Qt::Key_Insert);
    type("C3");
    key(Qt::Key_Escape);
    EXPECT_TRUE(w->panel()->isHidden());
    EXPECT_EQ(company.table("proje")->recordCount(), 2);

    // A stored code saved with F3 before Enter: refused, the panel keeps it.
    key(Qt::Key_Insert);
    type("A1");
    key(Qt::Key_F3);
    EXPECT_FALSE(w->panel()->isHidden());
    EXPECT_EQ(w->text1(0)->text(), "A1");
    EXPECT_EQ(company.table("proje")->recordCount(), 2);
    key(Qt::Key_Escape);

    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(list));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CodeTableWindows, WithholdingRatesAddEditAndNoDelete)
{
    addRow("tevkifat", {"T1", "Yapı", "4", "10"});
    QPointer<QWidget> list = showWindow<Tevkifat>();
    activate(list);
    auto *w = static_cast<Tevkifat *>(list.data());
    EXPECT_EQ(w->windowTitle(), "Tevkifat Oranları");

    // Add by keys through the four boxes; the last one wraps to the code box.
    key(Qt::Key_Insert);
    type("T2");
    key(Qt::Key_Return);
    type("Temiz");
    key(Qt::Key_Return);
    type("9");
    key(Qt::Key_Return);
    type("10");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(0)->hasFocus());
    key(Qt::Key_Up);
    EXPECT_TRUE(w->text1(3)->hasFocus());
    key(Qt::Key_F3);
    EXPECT_EQ(row("tevkifat", "T2"), QStringList({"T2", "Temiz", "9", "10"}));

    // A refused code empties the code and the description, the ratio stays.
    key(Qt::Key_Insert);
    type("T1");
    w->text1(1)->setText("x");
    w->text1(2)->setText("5");
    w->text1(3)->setText("10");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(0)->text(), "");
    EXPECT_EQ(w->text1(1)->text(), "");
    EXPECT_EQ(w->text1(2)->text(), "5");
    EXPECT_EQ(w->text1(3)->text(), "10");

    // Texts longer than their fields can be typed but are refused on F3, the panel kept.
    type("T333");
    EXPECT_EQ(w->text1(0)->text(), "T333");
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.last().text, "Tevkifat Kodu En Fazla 3 Karakter Olabilir.");
    EXPECT_FALSE(w->panel()->isHidden());
    EXPECT_EQ(w->text1(0)->text(), "T333");
    key(Qt::Key_Escape);
    EXPECT_EQ(company.table("tevkifat")->recordCount(), 2);

    // Edit: Enter in the last box goes to the description, Up there stays.
    w->grid()->setCurrentIndex(w->model()->index(0, 0));
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(1)->hasFocus());
    key(Qt::Key_Up);
    EXPECT_TRUE(w->text1(1)->hasFocus());
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(3)->hasFocus());
    w->text1(3)->selectAll();
    type("20");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(1)->hasFocus());
    key(Qt::Key_F3);
    EXPECT_EQ(row("tevkifat", "T1"), QStringList({"T1", "Yapı", "4", "20"}));

    // Delete deletes nothing; a double click does nothing.
    key(Qt::Key_Delete);
    doubleClick(w->grid(), 0);
    EXPECT_EQ(company.table("tevkifat")->recordCount(), 2);
    EXPECT_TRUE(w->panel()->isHidden());

    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(list));
    EXPECT_EQ(unlocks, 1);
}

// The withholding and project tables grew taller the first time their panel opened and never
// gave the room back: the window keeps the size it opened at while the panel opens and closes
// (and after a save), the list giving the panel its room and taking it back.
TEST_F(CodeTableWindows, ACodeTableGrewTallerAtItsPanelsFirstOpeningAndKeptTheRoom)
{
    addRow("tevkifat", {"T1", "Yapı", "4", "10"});
    for (int kind = 0; kind < 2; ++kind) {
        QPointer<QWidget> list = kind == 0 ? static_cast<QWidget *>(showWindow<Tevkifat>()) : showWindow<Proje>();
        activate(list);
        auto *w = static_cast<CodeTableWindow *>(list.data());
        const auto settled = [] {
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
        };
        settled();
        const QSize opened = w->size();
        const int listHeight = w->grid()->height();
        key(Qt::Key_Insert);
        settled();
        ASSERT_TRUE(w->text1(0)->isVisible()) << kind;
        EXPECT_EQ(w->size(), opened) << kind << ": the panel's first opening";
        key(Qt::Key_Escape);
        settled();
        EXPECT_EQ(w->size(), opened) << kind;
        EXPECT_EQ(w->grid()->height(), listHeight) << kind << ": the list took the panel's room back";
        key(Qt::Key_Insert);
        type("Z9");
        key(Qt::Key_Return);
        type("Yeni");
        if (kind == 0) {
            key(Qt::Key_Return);
            type("1");
            key(Qt::Key_Return);
            type("2");
        }
        key(Qt::Key_F3);
        settled();
        EXPECT_EQ(w->size(), opened) << kind << ": after a save";
        EXPECT_EQ(w->grid()->height(), listHeight) << kind;
        w->close();
        settled();
    }
}
