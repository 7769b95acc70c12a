// The report windows driven by keys: defaults, refused criteria, Esc back, a code typed
// without Enter showing its own name after F5, F5 in the grid with its question; the criteria
// keys of the detailed report, the movement report's captions, the windows' pictures.
#include "reportsfixture.h"
#include "common/keyboard.h"
#include "common/pictures.h"

#include "account_reports/caridetay.h"
#include "account_reports/carhar.h"
#include "account_reports/mgenrap.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace melvork;
using namespace melvork::test;

using ReportWindowsTest = ReportsTest;

TEST_F(ReportWindowsTest, MovementReportByKeys)
{
    auto *w = showActive<Carhar>();
    // Defaults: the first and the last account with their names, empty dates.
    EXPECT_EQ(w->box(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->nameBox(0)->text(), QStringLiteral("Bir"));
    EXPECT_EQ(w->box(1)->text(), QStringLiteral("O61"));
    EXPECT_TRUE(w->box(2)->text().isEmpty());

    // One date only: refused, still the criteria.
    w->box(2)->setText(QStringLiteral("01.01.2020"));
    w->box(0)->setFocus();
    QTest::keyClick(w->box(0), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz."));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(w->showingList());

    // Codes typed without Enter: F5 shows their own names; both dates empty: this year.
    w->box(2)->clear();
    w->box(0)->setText(QStringLiteral("100"));
    w->box(1)->setText(QStringLiteral("2"));
    EXPECT_EQ(w->nameBox(0)->text(), QString()) << "no name of the code before";
    QTest::keyClick(w->box(1), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->box(2)->text(), QStringLiteral("01.01"));
    EXPECT_EQ(w->display(1)->text(), QStringLiteral("Yüz"));
    EXPECT_EQ(w->display(3)->text(), QStringLiteral("İki"));
    EXPECT_EQ(w->display(9)->text(), QStringLiteral("3.00"));  // carried: 1 January 1000
    EXPECT_EQ(w->display(7)->text(), QStringLiteral("20.00")); // grand credit
    EXPECT_EQ(w->display(8)->text(), QStringLiteral("17.00"));
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(w->rowName()->text(), QStringLiteral("Yüz"));
    EXPECT_EQ(w->carriedLabel()->text(), QStringLiteral("01.01.%1 Tarihinden Önceki Bakiyeler ").arg(thisYear()));

    // F5 in the grid asks; Yes prints.
    msgs.clear();
    msgs.answer(mbr::Yes);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_NE(recorder.findText(QStringLiteral("İlk Müşteri: 100 Yüz")), nullptr);

    // Esc: back to the criteria with the copies emptied; Esc there closes.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_TRUE(w->display(1)->text().isEmpty());
    EXPECT_TRUE(w->box(0)->hasFocus());
    EXPECT_TRUE(escCloses(w, w->box(0)));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(ReportWindowsTest, StatusReportKindsByKeys)
{
    g().formMode = 3;
    auto *banks = showWindow<Mgenrap>();
    EXPECT_TRUE(banks->showingList()); // banks are listed at once
    EXPECT_EQ(banks->grid()->model()->rowCount(), 1);
    EXPECT_EQ(banks->total(2)->text(), QStringLiteral("-1,500.00")); // a credit balance
    EXPECT_TRUE(escCloses(banks, banks->grid()));

    g().formMode = 1;
    auto *w = showWindow<Mgenrap>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteriler C/H Genel Durum Raporu"));
    EXPECT_FALSE(w->showingList());
    EXPECT_EQ(w->groupCombo()->count(), 3);
    w->option(4)->setChecked(true);
    w->option(4)->setFocus();
    QTest::keyClick(w->option(4), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(w->grid()->model()->rowCount(), 2);
    EXPECT_EQ(w->grid()->currentIndex().row(), 1); // the last account
    EXPECT_EQ(w->total(0)->text(), QStringLiteral(".00"));
    msgs.answer(mbr::Yes);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    EXPECT_NE(recorder.findText(QStringLiteral("HİÇ ÇALIŞMAMIŞ OLANLAR")), nullptr);
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_FALSE(w->showingList());
    EXPECT_TRUE(w->total(0)->text().isEmpty());
}

// Esc from the list gave the focus to "Tamamı" while "Kapalı Hesaplar" stayed on, so Down moved
// the focus without choosing and F5 listed the closed accounts again. The focus now stands on
// the option that is on, and the arrows choose the option they move to.
TEST_F(ReportWindowsTest, StatusCriteriaFocusAfterEscStandsOnTheChosenOptionAndTheArrowsChoose)
{
    g().formMode = 1;
    auto *w = showActive<Mgenrap>();
    const auto listed = [w] {
        QStringList codes;
        for (int r = 0; r < w->grid()->model()->rowCount(); ++r)
            codes << w->grid()->model()->index(r, 0).data().toString();
        return codes;
    };
    const auto chosen = [w] {
        for (int k = 0; k < 5; ++k)
            if (w->option(k)->isChecked())
                return k;
        return -1;
    };
    ASSERT_EQ(KeyClicks::focus(), w->option(0));
    for (int i = 0; i < 3; ++i)
        KeyClicks::key(Qt::Key_Down);
    EXPECT_EQ(KeyClicks::focus(), w->option(3));
    EXPECT_EQ(chosen(), 3); // "Kapalı Hesaplar"
    KeyClicks::key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1")});

    KeyClicks::key(Qt::Key_Escape);
    ASSERT_FALSE(w->showingList());
    EXPECT_EQ(KeyClicks::focus(), w->option(3));
    EXPECT_EQ(chosen(), 3);

    KeyClicks::key(Qt::Key_Down);
    EXPECT_EQ(KeyClicks::focus(), w->option(4));
    EXPECT_EQ(chosen(), 4); // "Hiç Çalışmamış Hesaplar"
    KeyClicks::key(Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("10"), QStringLiteral("A100")}));

    KeyClicks::key(Qt::Key_Escape);
    EXPECT_EQ(KeyClicks::focus(), w->option(4));
    KeyClicks::key(Qt::Key_Up);
    KeyClicks::key(Qt::Key_Up);
    EXPECT_EQ(KeyClicks::focus(), w->option(2));
    EXPECT_EQ(chosen(), 2); // "Alacak Bakiyesi Verenler"
    KeyClicks::key(Qt::Key_F5);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("2")});

    // Even with the focus put on an option that is off, the arrow chooses where it goes.
    KeyClicks::key(Qt::Key_Escape);
    w->option(0)->setFocus();
    KeyClicks::key(Qt::Key_Down);
    EXPECT_EQ(KeyClicks::focus(), w->option(1));
    EXPECT_EQ(chosen(), 1); // "Borç Bakiyesi Verenler"
    KeyClicks::key(Qt::Key_F5);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("100")});
}

// The totals under the list, and those the printout puts under the last page, keep their
// signs as the rows show theirs: a net credit balance is not shown as a debit.
TEST_F(ReportWindowsTest, StatusTotalsKeepTheirSignOnScreenAndOnPaper)
{
    struct Card
    {
        const char *kod;
        double brc, alc;
    };
    const struct
    {
        const char *name;
        std::vector<Card> cards;
        QStringList screen;  // "Genel Toplam": debit, credit, balance
        QStringList printed; // debit, credit, debit balance, credit balance
    } cases[] = {
        {"mixed, a net credit", {{"C1", 118, 0}, {"C2", 0, 295}}, {"118.00", "295.00", "-177.00"},
         {"118", "295", "118", "295"}},
        {"all credit, one debit total below zero", {{"C2", 0, 295}, {"C3", -10, 0}}, {"-10.00", "295.00", "-305.00"},
         {"-10", "295", "0.00", "305"}},
        {"all debit", {{"C1", 118, 0}, {"C4", 50, 20}}, {"168.00", "20.00", "148.00"}, {"168", "20", "148", "0.00"}},
    };
    for (const auto &c : cases) {
        Transaction cards(db());
        for (const Card &card : c.cards) // suppliers, of which the company has none else
            account(QString::fromLatin1(card.kod), QStringLiteral("Satıcı"), "1", card.brc, card.alc);
        g().formMode = 2;
        auto *w = showActive<Mgenrap>();
        w->option(0)->setFocus();
        QTest::keyClick(w->option(0), Qt::Key_F5);
        ASSERT_TRUE(w->showingList()) << c.name;
        EXPECT_EQ((QStringList{w->total(0)->text(), w->total(1)->text(), w->total(2)->text()}), c.screen) << c.name;

        recorder.clear();
        msgs.answer(mbr::Yes);
        QTest::keyClick(w->grid(), Qt::Key_F5);
        ASSERT_FALSE(recorder.documents().isEmpty()) << c.name;
        // The totals are the lowest line of the last page, in their columns' order.
        EXPECT_EQ(lowestLineTexts(recorder.documents().last().pages.last()), c.printed) << c.name;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cards.rollback();
    }
}

TEST_F(ReportWindowsTest, DetailedReportByKeys)
{
    auto *w = showActive<CariDetay>();
    EXPECT_EQ(w->box(2)->text(), QStringLiteral("01.01.2013"));
    EXPECT_EQ(w->box(3)->text(), dateText(QDate::currentDate()));
    // F5 and Esc do nothing in the criteria boxes.
    w->box(0)->setFocus();
    QTest::keyClick(w->box(0), Qt::Key_F5);
    QTest::keyClick(w->box(0), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(msgs.count(), 0);
    // A code in small letters found by Enter; an unknown one keeps the focus.
    w->box(0)->setText(QStringLiteral("a100"));
    QTest::keyClick(w->box(0), Qt::Key_Return);
    EXPECT_EQ(w->nameBox(0)->text(), QStringLiteral("Harfli"));
    EXPECT_TRUE(w->box(1)->hasFocus());

    // A partial date: refused, the grid reset to its empty row.
    w->box(2)->setText(QStringLiteral("01.01"));
    w->box(3)->setText(QStringLiteral("31.12.20"));
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz."));
    EXPECT_EQ(w->rows()->rowCount(), 1);

    // Account P, 2001, with the invoice note column: 66 rows between row 0 and the totals.
    w->box(0)->setText(QStringLiteral("P"));
    w->box(1)->setText(QStringLiteral("P"));
    w->box(2)->setText(QStringLiteral("01.01.2001"));
    w->box(3)->setText(QStringLiteral("31.12.2001"));
    w->invoiceNote()->setChecked(true);
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    EXPECT_EQ(w->rows()->rowCount(), 1 + 66 + 4);
    EXPECT_FALSE(w->grid()->isColumnHidden(8));
    EXPECT_TRUE(w->nameBox(0)->text().isEmpty()); // looked up again: P has no card
    EXPECT_TRUE(w->grid()->hasFocus());

    // F5 in the grid: the letter-spaced question; the header shows the run's criteria.
    msgs.clear();
    msgs.answer(mbr::Yes);
    w->box(0)->setText(QStringLiteral("1"));
    QTest::keyClick(w->grid(), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("R a p o r")));
    EXPECT_NE(recorder.findText(QStringLiteral("İlk Müşteri: P ")), nullptr);
    EXPECT_TRUE(escCloses(w, w->grid()));
}

// The blank row 0 of the detailed report is never its current row: before a run no row stands
// selected; a run stands on its first row, whose whole texts the boxes under the grid show at
// once, and Home and Up stop there.
TEST_F(ReportWindowsTest, TheDetailedReportStandsOnItsFirstRowNeverOnTheBlankRow)
{
    auto *w = showActive<CariDetay>();
    EXPECT_FALSE(w->grid()->currentIndex().isValid());
    EXPECT_TRUE(w->grid()->selectionModel()->selectedIndexes().isEmpty());
    w->box(0)->setText(QStringLiteral("P"));
    w->box(1)->setText(QStringLiteral("P"));
    w->box(2)->setText(QStringLiteral("01.01.2001"));
    w->box(3)->setText(QStringLiteral("31.12.2001"));
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    ASSERT_GT(w->rows()->rowCount(), 3);
    EXPECT_EQ(w->grid()->currentIndex().row(), 1);
    auto *description = w->findChild<QLineEdit *>(QStringLiteral("satir_0"));
    ASSERT_NE(description, nullptr);
    EXPECT_FALSE(description->text().isEmpty());
    EXPECT_EQ(description->text(), w->rows()->rowTexts(1).value(3).trimmed());
    QTest::keyClick(w->grid(), Qt::Key_Down);
    QTest::keyClick(w->grid(), Qt::Key_Home);
    EXPECT_EQ(w->grid()->currentIndex().row(), 1);
    QTest::keyClick(w->grid(), Qt::Key_Up);
    EXPECT_EQ(w->grid()->currentIndex().row(), 1);
    EXPECT_FALSE(w->grid()->selectionModel()->isRowSelected(0, QModelIndex()));
}

// The roomier check boxes and option buttons above the detailed report's grid took their room
// from it: 15 movement rows showed where 18 had, in a window of the same height, and a hundred
// PageDowns reached row 1,390 instead of 1,592. The grid keeps its 18 rows.
TEST_F(ReportWindowsTest, TheDetailedReportsOptionsTookThreeRowsFromItsGrid)
{
    auto *w = showActive<CariDetay>();
    w->box(0)->setText(QStringLiteral("P"));
    w->box(1)->setText(QStringLiteral("P"));
    w->box(2)->setText(QStringLiteral("01.01.2001"));
    w->box(3)->setText(QStringLiteral("31.12.2001"));
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    ASSERT_GT(w->rows()->rowCount(), 40);
    QApplication::processEvents();
    QTableView *grid = w->grid();
    ASSERT_EQ(grid->rowAt(0), 0) << "the blank first row, then the movements";
    int movements = 0;
    for (int r = 1; r < grid->model()->rowCount(); ++r, ++movements)
        if (grid->visualRect(grid->model()->index(r, 0)).bottom() >= grid->viewport()->height())
            break;
    EXPECT_GE(movements, 18) << "movement rows wholly in view; window " << w->height() << " px, grid "
                             << grid->height() << " px";
    EXPECT_LE(w->frameGeometry().height(), w->screen()->availableGeometry().height());
}

TEST_F(ReportWindowsTest, UpAndDownKeepTheFocusInTheDetailedReportCriteria)
{
    auto *w = showActive<CariDetay>();
    for (int i = 0; i < 4; ++i) {
        w->box(i)->setFocus();
        QTest::keyClick(w->box(i), Qt::Key_Up);
        EXPECT_TRUE(w->box(i)->hasFocus()) << "Up in box " << i;
        QTest::keyClick(w->box(i), Qt::Key_Down);
        EXPECT_TRUE(w->box(i)->hasFocus()) << "Down in box " << i;
    }
    // Enter moves on, from the last date round to the first account.
    QTest::keyClick(w->box(3), Qt::Key_Return);
    EXPECT_TRUE(w->box(0)->hasFocus());
    QTest::keyClick(w->box(0), Qt::Key_Return);
    EXPECT_TRUE(w->box(1)->hasFocus());
    EXPECT_EQ(msgs.count(), 0);
}

// A code typed in the criteria without Enter kept the name of the account before beside it
// until F5. The name goes as the code changes, typed or picked; Enter shows the new one's.
TEST_F(ReportWindowsTest, ACodeTypedWithoutEnterKeptTheNameOfTheAccountBefore)
{
    auto *w = showActive<Carhar>();
    ASSERT_EQ(w->nameBox(0)->text(), QStringLiteral("Bir"));
    ASSERT_EQ(w->nameBox(1)->text(), QStringLiteral("Diğer 61"));
    w->box(0)->setFocus();
    w->box(0)->selectAll();
    QTest::keyClicks(w->box(0), QStringLiteral("10"));
    EXPECT_EQ(w->nameBox(0)->text(), QString());
    EXPECT_EQ(w->nameBox(1)->text(), QStringLiteral("Diğer 61")) << "the other code's name stays";
    QTest::keyClicks(w->box(0), QStringLiteral("0"));
    QTest::keyClick(w->box(0), Qt::Key_Return);
    EXPECT_EQ(w->nameBox(0)->text(), QStringLiteral("Yüz"));
    w->box(1)->setText(QStringLiteral("2")); // as the picker hands a code over
    EXPECT_EQ(w->nameBox(1)->text(), QString());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ReportWindowsTest, ClickingACaptionOfTheMovementReportRefillsTheAccountRange)
{
    auto *w = showActive<Carhar>();
    auto caption = [w](const QString &text) -> QLabel * {
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text() == text)
                return l;
        return nullptr;
    };
    auto changeRange = [w] {
        w->box(0)->setText(QStringLiteral("100"));
        w->nameBox(0)->setText(QStringLiteral("Yüz"));
        w->box(1)->setText(QStringLiteral("2"));
        w->nameBox(1)->clear();
    };
    auto refilled = [w] {
        return w->box(0)->text() == QStringLiteral("1") && w->nameBox(0)->text() == QStringLiteral("Bir") &&
               w->box(1)->text() == QStringLiteral("O61") && w->nameBox(1)->text() == QStringLiteral("Diğer 61");
    };
    w->box(2)->setText(QStringLiteral("01.01.2001"));
    w->box(3)->setText(QStringLiteral("31.12.2001"));
    for (const char *text : {"İlk Müşteri ", "Son Tarih "}) {
        changeRange();
        QLabel *l = caption(QString::fromUtf8(text));
        ASSERT_TRUE(l) << text;
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_TRUE(refilled()) << text;
        EXPECT_EQ(w->box(2)->text(), QStringLiteral("01.01.2001")) << "the dates stay";
    }
    // In the list face the column titles do the same.
    w->box(0)->setFocus();
    QTest::keyClick(w->box(0), Qt::Key_F5);
    ASSERT_TRUE(w->showingList());
    changeRange();
    QTest::mouseClick(caption(QStringLiteral(" Açıklama")), Qt::LeftButton);
    EXPECT_TRUE(refilled());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ReportWindowsTest, MovementAndStatusReportsShowTheAccountPictureTheDetailedReportNone)
{
    makeWindowPicture(QStringLiteral("cari"));
    EXPECT_TRUE(windowPicture(showWindow<Carhar>()));
    g().formMode = 1;
    EXPECT_TRUE(windowPicture(showWindow<Mgenrap>()));
    EXPECT_FALSE(windowPicture(showWindow<CariDetay>()));
    removeWindowPicture(QStringLiteral("cari"));
}

// The statement added its rows as doubles: a debit of 34,567,890,123,456.74 (the last running
// balance) printed "TOPLAM" and "BAKİYE" 34,567,890,123,456.72, and a card at the limit,
// 70,368,744,177,663.99, 70,368,744,177,664.03, past the limit the postings keep; the screen
// showed the same. Now the totals on screen and on paper are the exact sums of the rows.
TEST_F(ReportWindowsTest, StatementTotalsWereSumsOfDoublesNotOfTheirRows)
{
    const struct
    {
        const char *code;
        int largest;      // movements of 999,999,999,999.99
        qint64 lastCents; // then one of this many cents
        QString total;
    } cases[] = {
        {"Z1", 34, 56789012345708, QStringLiteral("34,567,890,123,456.74")},
        {"Z2", 70, 36874417766469, QStringLiteral("70,368,744,177,663.99")},
    };
    Transaction tx(db());
    int eno = 0;
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        account(code, QStringLiteral("Sınır ") + code, "1");
        qint64 balance = 0; // cents
        for (int i = 0; i <= c.largest; ++i) {
            const qint64 cents = i < c.largest ? 99999999999999 : c.lastCents;
            balance += cents;
            row(QStringLiteral("carihar"),
                {{"ref", ++ref}, {"eno", QStringLiteral("Z%1").arg(++eno)}, {"tar", dateSerial(QDate(2007, 3, 1))},
                 {"ckod", code}, {"tip", QStringLiteral("SF")}, {"ack", QStringLiteral("Satış")},
                 {"brc", fromUnits(cents, 2)}, {"alc", 0.0}, {"bak", fromUnits(balance, 2)}});
        }
    }
    auto *w = showActive<Carhar>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        w->box(0)->setText(code);
        w->box(1)->setText(code);
        w->box(2)->setText(QStringLiteral("01.01.2007"));
        w->box(3)->setText(QStringLiteral("31.12.2007"));
        w->box(0)->setFocus();
        QTest::keyClick(w->box(0), Qt::Key_F5);
        ASSERT_TRUE(w->showingList());
        EXPECT_EQ(w->display(6)->text(), c.total);
        EXPECT_EQ(w->display(7)->text(), QStringLiteral(".00"));
        EXPECT_EQ(w->display(8)->text(), c.total);

        recorder.clear();
        msgs.clear();
        msgs.answer(mbr::Yes);
        QTest::keyClick(w->grid(), Qt::Key_F5);
        ASSERT_GE(recorder.jobCount(), 1);
        // On the last page: the last row's running balance, "TOPLAM" and "BAKİYE", each the sum.
        int shown = 0;
        for (const auto &page : recorder.documents().last().pages)
            for (const PrintedItem &i : page)
                shown += i.text.trimmed() == c.total;
        EXPECT_EQ(shown, 3);
        QTest::keyClick(w->grid(), Qt::Key_Escape); // back to the criteria
    }
    tx.rollback();
}
