// The stock list `stokkart`, driven by keys: the start positions, the search frame, the pick
// into a registered box, Esc, and F5 printing labels. The deletion with its refusals is a
// shared card window case (stokkayit_test.cpp).
#include "stock/stockfixture.h"

#include "platform/printrecorder.h"
#include "stock/labels.h"
#include "stock/stockcard.h"
#include "stock/stokkart.h"
#include "stock/stokkayit.h"
#include "ui/windows.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>

namespace melvork::test {
namespace {


class StokkartTest : public StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addStocks({{QStringLiteral("S03"), QStringLiteral("Somun"), 12.5, 0.0},
                   {QStringLiteral("S01"), QStringLiteral("Vida")},
                   {QStringLiteral("S05"), QStringLiteral("Civata"), 0.0, 3.0},
                   {QStringLiteral("S02"), QStringLiteral("Pul")},
                   {QStringLiteral("S04"), QStringLiteral("Çivi")}});
    }
    Stokkart *openFromMenu() { return AccountsTest::openFromMenu<Stokkart>(); }
    // Label settings of two labels a row and the stock S07 with a barcode to print.
    void labelledStock()
    {
        QFile f(labelSettingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1\n2\n1\n1\n3000\n1500\n20\n");
        f.close();
        addStock({QStringLiteral("S07"), QStringLiteral("Barkodlu"), 0, 0, QStringLiteral("4006381333931")});
    }
};

TEST_F(StokkartTest, FromTheMenuStandsOnTheHighestCodeAndSearches)
{
    Stokkart *w = openFromMenu();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stok Kartları Kayıt ve Düzeltme"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("S05"));
    EXPECT_EQ(w->order(), QStringLiteral("kod"));
    EXPECT_EQ(focus(), w->grid());
    // The quantities show as stored.
    EXPECT_EQ(shown(w, 3), QStringLiteral("3"));
    EXPECT_EQ(shown(w, 4), QStringLiteral("-3"));
    EXPECT_EQ(w->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Giren"));
    EXPECT_EQ(w->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Kalan"));

    key(Qt::Key_Home);
    EXPECT_EQ(w->currentCode(), QStringLiteral("S01"));
    EXPECT_EQ(shown(w, 2), QStringLiteral("0"));

    // A search by name, then End: the last name.
    key(Qt::Key_Space);
    EXPECT_EQ(w->searchFrame()->title(), QStringLiteral("Cari Hesap Arama"));
    type(QStringLiteral("pu"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentCode(), QStringLiteral("S02"));
    EXPECT_EQ(w->order(), QStringLiteral("adi"));
    key(Qt::Key_End);
    EXPECT_EQ(w->currentCode(), QStringLiteral("S01")) << "Vida is the last name";

    // A search by code, then Home: the lowest code.
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    EXPECT_EQ(w->searchLabel()->text(), QStringLiteral("Koda Göre Arama"));
    type(QStringLiteral("s04  "));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentCode(), QStringLiteral("S04"));
    key(Qt::Key_Home);
    EXPECT_EQ(w->currentCode(), QStringLiteral("S01"));

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(StokkartTest, PickerHandsTheCodeToTheAskingBox)
{
    EXPECT_EQ(stockPickerCallers().size(), 9u);
    Asker asker(3);
    activate(&asker);
    EXPECT_TRUE(registerStockTarget(stockcaller::Satis, asker.boxes[0]));
    EXPECT_TRUE(registerStockTarget(stockcaller::Shargir, asker.boxes[1]));
    EXPECT_FALSE(registerStockTarget(2, asker.boxes[2])) << "2 is no caller of the stock list";
    EXPECT_FALSE(registerStockTarget(11, asker.boxes[2]));

    asker.boxes[0]->setText(QStringLiteral("so"));
    Stokkart *w = openStockPicker(&asker, stockcaller::Satis, asker.boxes[0]->text());
    activate(w);
    EXPECT_FALSE(asker.isEnabled());
    EXPECT_EQ(w->order(), QStringLiteral("adi"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("S03")) << "Somun: the first name at or after \"so\"";
    key(Qt::Key_Down);
    QPointer<QWidget> p(w);
    key(Qt::Key_Return);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(asker.boxes[0]->text(), QStringLiteral("S01"));
    EXPECT_EQ(g().pickedStockCode.value(), QStringLiteral("S01            "));
    EXPECT_TRUE(asker.isEnabled());
    EXPECT_EQ(focus(), asker.boxes[0]);
    EXPECT_EQ(unlocks, 0) << "a picker leaves the menu locked";

    // Caller 3: the disabled box is enabled and focused after a pick and after Esc.
    asker.boxes[1]->setEnabled(false);
    w = openStockPicker(&asker, stockcaller::Shargir, QStringLiteral("zzz"));
    activate(w);
    EXPECT_EQ(w->order(), QString()) << "a text after every name: storage order";
    EXPECT_EQ(w->currentCode(), QStringLiteral("S03"));
    key(Qt::Key_Return);
    EXPECT_TRUE(asker.boxes[1]->isEnabled());
    EXPECT_EQ(asker.boxes[1]->text(), QStringLiteral("S03"));

    asker.boxes[1]->setEnabled(false);
    w = openStockPicker(&asker, stockcaller::Shargir, QString());
    activate(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(asker.boxes[1]->isEnabled());
    EXPECT_EQ(asker.boxes[1]->text(), QStringLiteral("S03")) << "Esc writes nothing";
    EXPECT_EQ(focus(), asker.boxes[1]);
    EXPECT_EQ(unlocks, 0);
    g().pickerMode = false;
}

TEST_F(StokkartTest, EmptyListMovesNothingAndAsksNothing)
{
    for (auto rs = company.table(QStringLiteral("stok")); rs->moveFirst(), !rs->eof();)
        rs->deleteRow();
    Stokkart *w = openFromMenu();
    EXPECT_EQ(w->rowCount(), 0);
    key(Qt::Key_Home);
    key(Qt::Key_End);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(StokkartTest, F5PrintsLabelsOfTheCurrentCard)
{
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    ASSERT_NO_FATAL_FAILURE(labelledStock());
    Stokkart *w = openFromMenu();
    ASSERT_EQ(w->currentCode(), QStringLiteral("S07"));
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    installPrintSurface(nullptr);
    ASSERT_EQ(recorder.jobCount(), 1);
    const auto &page = recorder.documents().first().pages.first();
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page[1].symbol.digits, QStringLiteral("4006381333931"));
    EXPECT_DOUBLE_EQ(page[1].x, 3100);
    EXPECT_EQ(msgs.last().text, labelPrintDoneMessage());
    EXPECT_EQ(w->labelLayout().perRow, 2);
    EXPECT_EQ(focus(), w->grid());
}

// The label print's boxes shown as a user sees them and answered by keys, as a user answers
// them; the Esc after them goes to the list, which closes.
TEST_F(StokkartTest, OneEscClosesTheStockListAfterALabelPrint)
{
    MessageServiceGuard realBoxes(nullptr);
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    ASSERT_NO_FATAL_FAILURE(labelledStock());
    Stokkart *list = openFromMenu();
    ASSERT_EQ(list->currentCode(), QStringLiteral("S07"));
    const QPointer<QWidget> w(list);
    // Each box is answered by keys to the widget with the focus: Shift+Tab onto "Evet" and Enter,
    // then Enter on the closing message.
    QStringList answered;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        // Keys go to the box only once it has the focus; on a loaded machine the box shows
        // before its button takes the focus, and keys sent then would leave it open for ever.
        QWidget *focused = QApplication::focusWidget();
        if (!focused || (focused != box && !box->isAncestorOf(focused)))
            return;
        box->setProperty("answered", true);
        answered << box->text();
        if (box->buttons().size() > 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    boxes.start(10);
    key(Qt::Key_F5);
    boxes.stop();
    installPrintSurface(nullptr);
    ASSERT_EQ(answered, (QStringList{keepLetterSpacedWords(labelPrintQuestion()),
                                     keepLetterSpacedWords(labelPrintDoneMessage())}));
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(w)) << "the first Esc after the print closes the list";
}

} // namespace
} // namespace melvork::test
