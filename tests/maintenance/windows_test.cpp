// The maintenance windows driven by keys: the file service's warning, marks and confirmations,
// the code change's two lookups and its button, the widening's run and refusals.
#include "maintenancefixture.h"
#include "common/keyboard.h"
#include "common/qtprint.h"
#include "common/workstations.h"

#include "core/state.h"
#include "data/tables.h"
#include "maintenance/codechange.h"
#include "maintenance/koddegis.h"
#include "maintenance/kodgenis.h"
#include "maintenance/servis.h"
#include "platform/messages.h"
#include "ui/menulock.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace melvork;
using namespace melvork::maintenance;
using melvork::test::addRow;

namespace {

class MaintenanceWindows : public test::MaintenanceFixture
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        baslikyaz();
        setMenuUnlock([this] { ++unlocks; });
        test::addCard(db(), "cari", "C1", "Bir", 100, 0);
        test::addCard(db(), "cari", "C2", "İki", 0, 0);
        addRow(db(), "carihar", {{"ref", 1}, {"eno", "S5"}, {"ckod", "C1"}, {"tip", "SF"}, {"brc", 10.005}, {"alc", 0.0}});
        addRow(db(), "satis", {{"eno", "9"}, {"ckod", "C1"}});
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMenuUnlock({});
        MaintenanceFixture::TearDown();
    }
    QString everything() { return test::dumpTables(db(), {"cari", "carihar", "stok", "stokhar", "satis"}); }

    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    int unlocks = 0;
};

} // namespace

// Down through the file service started each option in turn as the mark reached it: the arrows
// move the mark and run nothing; Enter (or Space) runs the marked option.
TEST_F(MaintenanceWindows, ArrowKeysThroughTheFileServiceStartNoOption)
{
    QPointer<Servis> w = showWindow<Servis>();
    QApplication::processEvents();
    const QString before = everything();
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    const auto marked = [&]() -> QRadioButton * {
        for (int i = 0; i < 23; ++i)
            if (w->servis1(i)->isChecked())
                return w->servis1(i);
        return nullptr;
    };
    // Down through every row round to the heading, Up the same, Right on to the first option.
    const struct { Qt::Key key; int presses, last; } walks[] = {
        {Qt::Key_Down, 23, 16}, {Qt::Key_Up, 23, 16}, {Qt::Key_Right, 24, 0}};
    for (const auto &walk : walks) {
        for (int n = 0; n < walk.presses; ++n)
            QTest::keyClick(marked(), walk.key);
        EXPECT_EQ(marked(), w->servis1(walk.last)) << walk.key;
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(everything(), before);

    // Enter runs the marked option (here the first): it asks, and No leaves everything.
    msgs.answer(mbr::No);
    QTest::keyClick(w->servis1(0), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Müşteri Kartları Dosyası Servise Alınacak.\nOnaylıyor musunuz?");
    // Space too; Enter on the heading runs nothing.
    msgs.clear();
    msgs.answer(mbr::No);
    QTest::keyClick(w->servis1(0), Qt::Key_Space);
    EXPECT_EQ(msgs.count(), 1);
    msgs.clear();
    QTest::keyClick(w->servis1(16), Qt::Key_Enter);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(everything(), before);
}

TEST_F(MaintenanceWindows, FileServiceWarnsMovesTheMarkByArrowsAsksFirstAndUnlocksTheMenuOnEsc)
{
    QPointer<Servis> w = showWindow<Servis>();
    QApplication::processEvents();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("D İ K K A T\n\n")));
    EXPECT_TRUE(w->servis1(16)->isChecked());

    // The heading does nothing.
    msgs.clear();
    w->servis1(16)->click();
    EXPECT_EQ(msgs.count(), 0);

    // Down from the heading marks the first option; Enter asks; No changes nothing.
    const QString before = everything();
    msgs.answer(mbr::No);
    QTest::keyClick(w->servis1(16), Qt::Key_Down);
    EXPECT_TRUE(w->servis1(0)->isChecked());
    EXPECT_EQ(msgs.count(), 0);
    QTest::keyClick(w->servis1(0), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Müşteri Kartları Dosyası Servise Alınacak.\nOnaylıyor musunuz?");
    EXPECT_EQ(msgs.last().style, 276);
    // Up goes back to the heading, which runs nothing.
    msgs.clear();
    msgs.answer(mbr::No);
    QTest::keyClick(w->servis1(0), Qt::Key_Up);
    EXPECT_TRUE(w->servis1(16)->isChecked());
    EXPECT_EQ(msgs.count(), 0);

    // No at every option's confirmation changes nothing and asks nothing more.
    for (int i = 0; i <= 22; ++i) {
        if (i == 16)
            continue;
        msgs.clear();
        msgs.answer(mbr::No);
        w->choose(i);
        EXPECT_EQ(msgs.count(), 1) << i;
        EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("\nOnaylıyor musunuz?"))) << i;
    }
    EXPECT_EQ(everything(), before);

    // Yes runs: a check reports each finding, then its end notice; a service writes and ends.
    msgs.clear();
    msgs.answer(mbr::Yes);
    w->choose(2);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.boxes()[1].text, "9 Numaralı Satış Faturası Müşteri Hesaplarına Geçmemiş.");
    EXPECT_EQ(msgs.last().text, "Satış Faturaları Kontrolü Tamamlandı.");
    msgs.clear();
    msgs.answer(mbr::Yes);
    w->servis1(18)->click();
    EXPECT_EQ(msgs.last().text, "Müşteri Kartları Hareket Dosyası Tekrar Oluşturuldu.");
    EXPECT_EQ(test::rowText(db(), "carihar", "ref", "1", {"brc"}), "10.01");

    QTest::keyClick(w->servis1(18), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(MaintenanceWindows, CodeChangeAcceptsTwoLookedUpCodesAndRunsOnlyThoseWithTheButton)
{
    g().formMode = 1;
    QPointer<Koddegis> w = showWindow<Koddegis>(1);
    QLineEdit *oldBox = w->text1(0);
    QLineEdit *newBox = w->text1(1);

    QTest::keyClicks(oldBox, "C9");
    QTest::keyClick(oldBox, Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, oldCodeMissingText(CodeKind::Account));
    EXPECT_EQ(oldBox->text(), QString());

    QTest::keyClicks(oldBox, "c1 ");
    QTest::keyClick(oldBox, Qt::Key_Return);
    EXPECT_EQ(w->cadi()->text(), "Bir");
    QTest::keyClicks(newBox, "C2");
    QTest::keyClick(newBox, Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, newCodeTakenText(CodeKind::Account));
    EXPECT_EQ(newBox->text(), QString());
    EXPECT_FALSE(w->buton()->isEnabled());

    // The old code edited after its Enter is no longer accepted.
    QTest::keyClick(oldBox, Qt::Key_Backspace);
    QTest::keyClicks(newBox, "n1");
    QTest::keyClick(newBox, Qt::Key_Return);
    EXPECT_FALSE(w->buton()->isEnabled());
    QTest::keyClick(oldBox, Qt::Key_Return);
    EXPECT_TRUE(w->buton()->isEnabled());
    EXPECT_TRUE(oldBox->isReadOnly() && newBox->isReadOnly());

    // No empties the window and changes nothing.
    const QString before = everything();
    msgs.answer(mbr::No);
    w->buton()->click();
    EXPECT_EQ(msgs.last().text, codeChangeConfirmText(CodeKind::Account, "c1", "N1"));
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(w->buton()->isEnabled());
    EXPECT_EQ(oldBox->text() + newBox->text() + w->cadi()->text(), QString());

    QTest::keyClicks(oldBox, "C1");
    QTest::keyClick(oldBox, Qt::Key_Return);
    QTest::keyClicks(newBox, "N1");
    QTest::keyClick(newBox, Qt::Key_Return);
    msgs.answer(mbr::Yes);
    w->buton()->click();
    EXPECT_EQ(msgs.last().text, codeChangeDoneText(CodeKind::Account));
    EXPECT_EQ(test::rowText(db(), "carihar", "ref", "1", {"ckod"}), "N1");
    EXPECT_EQ(test::rowText(db(), "cari", "kod", "N1", {"adi"}), "Bir");
    EXPECT_EQ(w->label2()->text(), QString());

    QTest::keyClick(oldBox, Qt::Key_Escape);
    EXPECT_EQ(unlocks, 1);
}

// The code boxes took 10 characters of a stock code of 15: "ÜRÜN-KODU-00001" typed stopped at
// "ÜRÜN-KODU-", which no card has, and was refused. Typed by keys, the whole code is looked up
// and changed in every file that holds stock codes; the other stock's rows keep theirs and each
// card's totals stay those of its movements.
TEST_F(MaintenanceWindows, AStockCodeOfFifteenCharactersWasCutAtTenAndRefused)
{
    const QString oldCode = QStringLiteral("ÜRÜN-KODU-00001");
    const QString newCode = QStringLiteral("ÜRÜN-KODU-10001");
    const QString other = QStringLiteral("ÜRÜN-KODU-00002");
    test::addCard(db(), "stok", oldCode, "Vida", 12, 5);
    test::addCard(db(), "stok", other, "Somun", 3, 0);
    const struct { const QString &code; double brc, alc; } moves[] = {
        {oldCode, 10, 0}, {oldCode, 0, 5}, {oldCode, 2, 0}, {other, 3, 0}};
    int ref = 0;
    for (const auto &m : moves)
        addRow(db(), "stokhar", {{"ref", ++ref}, {"skod", m.code}, {"brc", m.brc}, {"alc", m.alc}});
    // One row of each stock in every other file that holds stock codes.
    for (const CodeColumn &c : stockCodeColumns()) {
        if (c.table.view() == tables::stokhar.view())
            continue;
        const bool numbered = companyTable(c.table)->field(QStringLiteral("ref")) != nullptr;
        for (const QString &code : {oldCode, other}) {
            auto rs = db().openTable(c.table);
            rs->addNew();
            if (numbered)
                rs->setValue(QStringLiteral("ref"), ++ref);
            rs->setValue(QString::fromLatin1(c.field), code);
            rs->update();
        }
    }
    ASSERT_EQ(test::stockCardsOffTheirMovements(db()), "");

    g().formMode = 2;
    QPointer<Koddegis> w = showWindow<Koddegis>(2);
    QApplication::setActiveWindow(w);
    w->text1(0)->setFocus();
    test::KeyboardDriver::type(oldCode);
    EXPECT_EQ(w->text1(0)->text(), oldCode);
    test::KeyboardDriver::key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0) << msgs.last().text.toStdString();
    EXPECT_EQ(w->cadi()->text(), "Vida");
    ASSERT_EQ(QApplication::focusWidget(), w->text1(1));
    test::KeyboardDriver::type(newCode);
    EXPECT_EQ(w->text1(1)->text(), newCode);
    test::KeyboardDriver::key(Qt::Key_Return);
    ASSERT_TRUE(w->buton()->isEnabled());
    // On to the button by Tab, pressed by Space, Yes to the question.
    msgs.answer(mbr::Yes);
    test::KeyboardDriver::key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->buton());
    test::KeyboardDriver::key(Qt::Key_Space);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].text, codeChangeConfirmText(CodeKind::Stock, oldCode, newCode));
    EXPECT_EQ(msgs.last().text, codeChangeDoneText(CodeKind::Stock));

    const auto codesIn = [&](TableName table, const char *field) {
        QStringList out;
        auto rs = db().openTable(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->text(QString::fromLatin1(field));
        return out.join(u',');
    };
    EXPECT_EQ(codesIn(tables::stokhar, "skod"), QStringList({newCode, newCode, newCode, other}).join(u','));
    for (const CodeColumn &c : stockCodeColumns()) {
        if (c.table.view() != tables::stokhar.view()) {
            EXPECT_EQ(codesIn(c.table, c.field), newCode + u',' + other) << c.field << " of " << QString(c.table).toStdString();
        }
    }
    EXPECT_EQ(codesIn(tables::stok, "kod"), newCode + u',' + other);
    EXPECT_EQ(test::rowText(db(), "stok", "kod", newCode, {"adi", "brc", "alc", "bak"}), "Vida|12|5|7");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

// The code change and the widening change no colours on focus: their boxes keep the idle
// background while they have the focus, unlike the boxes of the entry and report windows.
TEST_F(MaintenanceWindows, CodeBoxesKeepTheIdleBackgroundWithTheFocus)
{
    const auto checkBoxes = [](QWidget *w, const QList<QLineEdit *> &boxes) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        for (QLineEdit *box : boxes) {
            box->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString();
            EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), vbColor(focuscolor::IdleBack))
                << w->objectName().toStdString() << " " << box->objectName().toStdString();
        }
        w->close();
    };
    g().formMode = 1;
    Koddegis *change = showWindow<Koddegis>(1);
    // Its button has a colour of its own, disabled as it opens or not.
    EXPECT_FALSE(change->buton()->isEnabled());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        EXPECT_EQ(change->buton()->palette().color(group, QPalette::Button), vbColor(0x8080FF));
    }
    checkBoxes(change, {change->text1(0), change->text1(1)});
    Kodgenis *widening = showWindow<Kodgenis>(1);
    checkBoxes(widening, {widening->text1()});
}

TEST_F(MaintenanceWindows, WideningAsksRefusesABadWidthAndClosesAfterItsCounts)
{
    QPointer<Kodgenis> w = showWindow<Kodgenis>(1);
    w->option(3)->setChecked(true); // the banks
    test::addCard(db(), "cari", "B7", "Banka", 0, 0);
    {
        auto rs = db().openQuery(Query("cari").where(F("kod") == "B7"));
        rs->updateAll({"drm"}, {"3"});
    }
    QTest::keyClicks(w->text1(), "0");
    msgs.answer(mbr::Yes);
    w->command1()->click();
    EXPECT_EQ(msgs.last().text, widenWidthRefusalText());
    ASSERT_FALSE(w.isNull());

    const QString before = everything();
    w->text1()->clear();
    QTest::keyClicks(w->text1(), "3");
    msgs.answer(mbr::No);
    w->command1()->click();
    EXPECT_EQ(msgs.last().text, widenConfirmText(CodeKind::Account, "3"));
    EXPECT_EQ(everything(), before);

    msgs.answer(mbr::Yes);
    w->command1()->click();
    EXPECT_EQ(msgs.last().text, widenSummaryText({1, 0, 0, 0}));
    EXPECT_EQ(test::rowText(db(), "cari", "adi", "Banka", {"kod"}), "B007");
    EXPECT_EQ(test::rowText(db(), "cari", "adi", "Bir", {"kod"}), "C1");
    EXPECT_EQ(unlocks, 1);
}
