// The group table window `grup`, driven by keys, and its delete rule.
#include "accountsfixture.h"

#include "accounts/groups.h"
#include "accounts/grup.h"
#include "data/codes.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"

#include <QFrame>
#include <QLineEdit>
#include <QTableView>

using namespace melvork;
using namespace melvork::test;

namespace {

class GrupTest : public AccountsTest
{
protected:
    void addGroup(const QString &table, const QString &kod, const QString &ack)
    {
        auto rs = company.table(table);
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), kod);
        rs->setValue(QStringLiteral("ack"), ack);
        rs->update();
    }
    Grup *open(int formMode)
    {
        g().formMode = quint8(formMode);
        Grup *w = showWindow<Grup>();
        activate(w);
        return w;
    }
    QString cell(Grup *w, int row, const char *field) { return w->model()->value(row, field).toString(); }
};

} // namespace

TEST_F(GrupTest, AddsARowRefusesAUsedCodeAndChangesADescription)
{
    addGroup(QStringLiteral("cgrp1"), QStringLiteral("TOP"), QStringLiteral("Toptancı"));
    Grup *w = open(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteri Grup Kayıtları ->Grup1"));
    EXPECT_EQ(focus(), w->grid());

    // Insert, a code that is there, Enter: refused, both boxes emptied, the code box keeps
    // the focus.
    key(Qt::Key_Insert);
    EXPECT_TRUE(w->panel()->isVisible());
    EXPECT_EQ(focus(), w->text1(0));
    type(QStringLiteral("top"));
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, groupCodeUsedMessage());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(w->text1(0)->text().isEmpty());
    EXPECT_EQ(focus(), w->text1(0));

    // A new code, a description, F3: added, the panel closes, the new row is current.
    type(QStringLiteral("per"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text1(1));
    type(QStringLiteral("Perakende"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->text1(0)) << "adding: the two boxes form a ring";
    key(Qt::Key_F3);
    EXPECT_FALSE(w->panel()->isVisible());
    EXPECT_EQ(focus(), w->grid());
    ASSERT_EQ(w->model()->rowCount(), 2);
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_EQ(cell(w, 1, "kod"), QStringLiteral("per")) << "stored as typed";
    EXPECT_EQ(cell(w, 1, "ack"), QStringLiteral("Perakende"));

    // Insert with an empty description: nothing is saved, no message.
    key(Qt::Key_Insert);
    type(QStringLiteral("X"));
    key(Qt::Key_F3);
    EXPECT_EQ(w->model()->rowCount(), 2);
    EXPECT_EQ(msgs.count(), 1);

    // Enter on the first row: its code shown and fixed, the description changed.
    key(Qt::Key_Up);
    EXPECT_EQ(w->currentRow(), 0);
    key(Qt::Key_Return);
    EXPECT_FALSE(w->text1(0)->isEnabled());
    EXPECT_EQ(w->text1(0)->text(), QStringLiteral("TOP"));
    EXPECT_EQ(focus(), w->text1(1));
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), w->text1(1)) << "changing: the description box is always next";
    w->text1(1)->selectAll();
    type(QStringLiteral("Bayi"));
    key(Qt::Key_F3);
    EXPECT_EQ(cell(w, 0, "ack"), QStringLiteral("Bayi"));
    EXPECT_EQ(cell(w, 1, "ack"), QStringLiteral("Perakende"));

    // A code that is there, typed after the check: F3 refuses it and keeps the panel.
    key(Qt::Key_Insert);
    type(QStringLiteral("new"));
    key(Qt::Key_Return);
    type(QStringLiteral("Yeni"));
    key(Qt::Key_Up);
    w->text1(0)->selectAll();
    type(QStringLiteral("TOP"));
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.last().text, groupCodeUsedMessage());
    EXPECT_TRUE(w->panel()->isVisible());
    EXPECT_EQ(w->model()->rowCount(), 2);

    key(Qt::Key_Escape);
    EXPECT_FALSE(w->panel()->isVisible());
    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(GrupTest, DeleteIsRefusedWhileACardUsesTheGroup)
{
    addGroup(QStringLiteral("cgrp1"), QStringLiteral("G1"), QStringLiteral("Bir"));
    addGroup(QStringLiteral("cgrp1"), QStringLiteral("G2"), QStringLiteral("İki"));
    // G2 stands only in the other group field: it may go.
    addAccounts({{QStringLiteral("C1"), QStringLiteral("A"), 0, 0, QStringLiteral("g1"), QString()},
                 {QStringLiteral("C2"), QStringLiteral("B"), 0, 0, QString(), QStringLiteral("G2")}});
    Grup *w = open(1);
    ASSERT_EQ(w->currentRow(), 1);
    type(QStringLiteral("G"));
    EXPECT_EQ(w->currentRow(), 1) << "a letter typed in the grid moves nothing";

    msgs.answer(mbr::No);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, groupDeleteQuestion());
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(w->model()->rowCount(), 2);

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(w->model()->rowCount(), 1);
    EXPECT_EQ(w->currentRow(), 0);

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Bu Gruba Bağlı Müşteriler Var.\n\nGrup İptal Edilemez."));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->model()->rowCount(), 1);
    EXPECT_EQ(focus(), w->grid());
}

TEST_F(GrupTest, EachFormModeKeepsItsOwnTableAndTestsItsOwnCardField)
{
    for (int mode = 1; mode <= 4; ++mode) {
        const GroupTableInfo &info = *groupTableByMode(mode);
        addGroup(info.table.toString(), QStringLiteral("K%1").arg(mode), QStringLiteral("Kullanılan"));
        auto cards = company.table(info.cardTable.toString());
        cards->addNew();
        cards->setValue(QStringLiteral("kod"), QStringLiteral("CARD%1").arg(mode));
        cards->setValue(info.cardField.toString(), QStringLiteral("K%1").arg(mode));
        cards->update();
    }
    for (int mode = 1; mode <= 4; ++mode) {
        const GroupTableInfo &info = *groupTableByMode(mode);
        const qint64 row = *groupRow(*company.db, info.table.toString(), QStringLiteral("K%1").arg(mode));
        EXPECT_EQ(deleteGroupRow(*company.db, info,
                                 groupRowShown(info.table.toString(), row, QStringLiteral("K%1").arg(mode),
                                               QStringLiteral("Kullanılan"))),
                  GroupDeleteOutcome::InUse)
            << mode;
        EXPECT_TRUE(groupInUseRefusal(mode).startsWith(mode <= 2 ? QStringLiteral("Bu Gruba Bağlı Müşteriler")
                                                                 : QStringLiteral("Bu Gruba Bağlı Stoklar")));
    }
    EXPECT_EQ(groupCaption(4), QStringLiteral("Stok Grup Kayıtları ->Grup2"));
    EXPECT_EQ(groupCodes(*company.db, QStringLiteral("sgrp1")), QStringList{QStringLiteral("K3")});
}

// The group list reads its rows again after each save and puts the last row current, as the
// recipe list does: with more groups than the list shows, each group saved stands current and
// whole in view once the panel has closed.
TEST_F(GrupTest, EachGroupSavedStandsCurrentAndWholeInView)
{
    for (int i = 0; i < 30; ++i)
        addGroup(QStringLiteral("cgrp1"), QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Grup %1").arg(i));
    Grup *w = open(1);
    for (const char *code : {"Y1", "Y2", "Y3"}) {
        key(Qt::Key_Insert);
        type(QString::fromLatin1(code));
        key(Qt::Key_Return);
        type(QStringLiteral("Yeni"));
        key(Qt::Key_F3);
        ASSERT_FALSE(w->panel()->isVisible()) << code;
        QApplication::sendPostedEvents();
        QTableView *grid = w->grid();
        const int row = w->currentRow();
        EXPECT_EQ(cell(w, row, "kod"), QString::fromLatin1(code));
        const int top = grid->rowViewportPosition(row);
        EXPECT_TRUE(top >= 0 && top + grid->rowHeight(row) <= grid->viewport()->height())
            << code << ": the current row at " << top << ", the view " << grid->viewport()->height() << " high";
    }
}

// The group window grew 2 px wider at every save, edit and delete, without end, and its list
// grew taller the first time the panel opened and never gave the room back: after ten saves,
// an edit and a delete the window has the size it opened at, the panel's opening takes its
// room from the list, and its closing gives it back to the list.
TEST_F(GrupTest, TheGroupWindowGrewWiderAtEverySaveAndTallerAtItsPanelsFirstOpening)
{
    addGroup(QStringLiteral("sgrp1"), QStringLiteral("A0"), QStringLiteral("Birinci"));
    Grup *w = open(3);
    QApplication::sendPostedEvents();
    const QSize opened = w->size();
    const int listHeight = w->grid()->height();
    const auto settled = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };

    key(Qt::Key_Insert);
    settled();
    EXPECT_TRUE(w->panel()->isVisible());
    EXPECT_EQ(w->size(), opened) << "the panel's first opening";
    EXPECT_LT(w->grid()->height(), listHeight) << "the panel took its room from the list";
    key(Qt::Key_Escape);
    settled();
    EXPECT_EQ(w->size(), opened);
    EXPECT_EQ(w->grid()->height(), listHeight) << "the list took the panel's room back";

    for (int i = 1; i <= 10; ++i) {
        key(Qt::Key_Insert);
        type(QStringLiteral("G%1").arg(i));
        key(Qt::Key_Return);
        type(QStringLiteral("Grup %1").arg(i));
        key(Qt::Key_F3);
        settled();
        ASSERT_EQ(w->model()->rowCount(), 1 + i);
        EXPECT_EQ(w->size(), opened) << "after save " << i;
    }
    key(Qt::Key_Return);
    type(QStringLiteral("Değişti"));
    key(Qt::Key_F3);
    settled();
    EXPECT_EQ(w->size(), opened) << "after an edit";
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    settled();
    ASSERT_EQ(w->model()->rowCount(), 10);
    EXPECT_EQ(w->size(), opened) << "after a delete";
    EXPECT_EQ(w->grid()->height(), listHeight);
}
