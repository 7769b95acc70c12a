// The company list and the company card, driven by keys: both modes of the list, a new
// company made through the card and then opened, edits, deletion and refused codes.
#include "companyfixture.h"

#include "company/companies.h"
#include "company/firma.h"
#include "company/firmalar.h"
#include "data/company.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using namespace melvork;

namespace {

const QString kUsed = QStringLiteral("G i r i l e n   F i r m a   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
                                     "Y e n i   B i r   F i r m a   K o d u   G i r i n.");
const QString kEmpty = QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z.");
const QString kConfirm = QStringLiteral("F i r m a   S i l i n e c e k.\nO n a y l ı y o r   m u s u n u z?");

class CompanyWindows : public test::CompanyFixture
{
protected:
    void TearDown() override
    {
        if (Firma *c = openWindow<Firma>())
            c->close();
        if (Firmalar *l = openWindow<Firmalar>())
            l->firmalarkapat();
        CompanyFixture::TearDown();
    }

    // firma.db with rows, written before the list opens.
    void seed(std::initializer_list<std::array<const char *, 4>> rows)
    {
        ASSERT_EQ(firmadosyaolustur(root()), QString());
        auto db = openFirmaDb(root());
        for (const auto &r : rows)
            addRow(*db, QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                   QString::fromUtf8(r[3]));
    }

    Firmalar *openList(bool choice)
    {
        g().companySelectMode = choice;
        list = showCompanyList();
        return list;
    }

    QStringList codes() const
    {
        QStringList c;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            c << list->model()->value(r, QStringLiteral("kod")).toString();
        return c;
    }
    int row() const { return list->grid()->currentIndex().row(); }
    void key(QWidget *w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        flushDeletes();
    }
    void gridKey(Qt::Key k) { key(list->grid(), k); }

    Firma *card() const { return openWindow<Firma>(); }
    QLineEdit *box(int i) const { return card()->boxes()->edit(i); }
    QWidget *focused() const { return card()->focusWidget(); }
    void type(int i, const QString &text)
    {
        box(i)->setFocus();
        box(i)->selectAll();
        QTest::keyClick(box(i), Qt::Key_Delete);
        // Key clicks carry Latin-1 letters only; Turkish letters are put in as typed text.
        bool latin1 = true;
        for (QChar ch : text)
            latin1 = latin1 && ch.unicode() < 0x80;
        if (latin1)
            QTest::keyClicks(box(i), text);
        else
            box(i)->insert(text);
    }
    bool listOpen() const { return openWindow<Firmalar>() != nullptr; }

    QPointer<Firmalar> list;
};

} // namespace

TEST_F(CompanyWindows, ListMakesItsFileAndShowsListedCompaniesInCodeOrderOnTheLastRow)
{
    // No firma.db yet: the list makes it and opens empty.
    openList(true);
    EXPECT_TRUE(QFileInfo::exists(firmaDbPath(root())));
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Firma Giriş Düzeltme ve İptal"));
    EXPECT_EQ(msgs.count(), 0);
    gridKey(Qt::Key_Escape);
    EXPECT_FALSE(listOpen());

    seed({{{"K3", "Üç", "2015", "V"}}, {{"A1", "Bir", "2014", "V"}}, {{"H9", "Gizli", "2015", "Y"}},
          {{"B2", "İki", "2016", "V"}}});
    openList(false);
    EXPECT_EQ(codes(), QStringList({"A1", "B2", "K3"}));
    EXPECT_EQ(row(), 2);
    auto *m = list->model();
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Firma Kodu", "Firma Adı", "Firma Ünvanı", "Çalışma Yılı"}));

    // Space, F5 and letters do nothing; the arrows move.
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_F5, Qt::Key_A})
        gridKey(k);
    EXPECT_EQ(row(), 2);
    EXPECT_FALSE(card());
    gridKey(Qt::Key_Up);
    EXPECT_EQ(row(), 1);
}

TEST_F(CompanyWindows, HomeAndEndInTheCompanyListGoToTheFirstAndLastRow)
{
    seed({{{"K3", "Üç", "2015", "V"}}, {{"A1", "Bir", "2014", "V"}}, {{"B2", "İki", "2016", "V"}}});
    openList(true);
    ASSERT_EQ(row(), 2);
    list->grid()->setCurrentIndex(list->model()->index(2, 1));
    gridKey(Qt::Key_Home);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(list->grid()->currentIndex().column(), 1) << "the column stays";
    gridKey(Qt::Key_End);
    EXPECT_EQ(row(), 2);
    EXPECT_FALSE(card());
    EXPECT_TRUE(listOpen());
}

TEST_F(CompanyWindows, EscAndEmptyChoiceCloseTheListUnlockingTheMenu)
{
    seed({});
    g().dataFolder = QStringLiteral("/onceki/");
    openList(true);
    gridKey(Qt::Key_Escape);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(g().dataFolder, QStringLiteral("/onceki/")); // Esc opens and closes nothing

    // Enter on an empty list in choice mode: no company, the caption asks for one.
    openList(true);
    gridKey(Qt::Key_Return);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(unlocks, 2);
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Lütfen Firma Seçimi Yapınız"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CompanyWindows, NewCompanyMadeThroughTheCardThenOpened)
{
    seed({{{"A1", "Bir", "2014", "V"}}, {{"Z9", "Son", "2014", "V"}}});
    openList(false);
    gridKey(Qt::Key_Insert);
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->adding());
    EXPECT_FALSE(list->grid()->isEnabled());
    EXPECT_EQ(card()->windowTitle(), QStringLiteral("Firma Giriş Düzeltme"));
    EXPECT_EQ(focused(), box(0));
    EXPECT_EQ(box(0)->maxLength(), 5);
    EXPECT_EQ(box(1)->maxLength(), 40);

    type(0, QStringLiteral("M5"));
    key(box(0), Qt::Key_Return);
    EXPECT_EQ(focused(), box(1));
    type(1, QStringLiteral("Deneme Ltd"));
    type(3, QStringLiteral("20a1-5"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("2015")); // digits only, four at most
    type(12, QStringLiteral("Ayşe"));
    key(box(12), Qt::Key_F3);

    // Saved: folder and database, the row, the list on the new row, the grid back.
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(card());
    EXPECT_TRUE(QFileInfo::exists(companyDbPath(folderOf(QStringLiteral("M5")))));
    EXPECT_EQ(codes(), QStringList({"A1", "M5", "Z9"}));
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(list->grid()->currentIndex().column(), 0);
    EXPECT_TRUE(list->grid()->isEnabled());
    EXPECT_TRUE(listOpen());
    gridKey(Qt::Key_Escape);

    // F2: choice mode, Enter on the new row opens it with its first parameter row.
    openList(true);
    gridKey(Qt::Key_Up);
    gridKey(Qt::Key_Down);
    gridKey(Qt::Key_Up); // Z9 -> M5
    ASSERT_EQ(list->cell(QStringLiteral("kod")), QStringLiteral("M5"));
    gridKey(Qt::Key_Return);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(caption, QStringLiteral("Firma -> M5-Deneme Ltd          Dönem -> 2015"));
    EXPECT_EQ(g().dataFolder, folderOf(QStringLiteral("M5")) + u'/');
    EXPECT_EQ(g().workingYear.value(), QStringLiteral("2015"));
    auto c = openCompanyDatabase(folderOf(QStringLiteral("M5")));
    EXPECT_EQ(c->openTable(QStringLiteral("fatpar"))->recordCount(), 1);
    c.reset();

    // Opened again: still one parameter row.
    openList(true);
    gridKey(Qt::Key_Up);
    gridKey(Qt::Key_Return);
    EXPECT_EQ(openCompanyDatabase(folderOf(QStringLiteral("M5")))->openTable(QStringLiteral("fatpar"))->recordCount(), 1);
}

TEST_F(CompanyWindows, CardRefusesUsedEmptyAndUnsafeCodes)
{
    seed({{{"A1", "Bir", "2014", "V"}}});
    openList(true); // Insert works in choice mode too
    gridKey(Qt::Key_Insert);
    ASSERT_TRUE(card());

    type(0, QStringLiteral("a1"));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Down, Qt::Key_F3}) {
        msgs.clear();
        key(box(0), k);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kUsed);
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_EQ(msgs.last().title, g().messageTitle.value());
        EXPECT_EQ(focused(), box(0));
    }
    // Up leaves the code box without a check; F3 elsewhere still refuses.
    msgs.clear();
    key(box(0), Qt::Key_Up);
    EXPECT_EQ(focused(), box(17));
    EXPECT_EQ(msgs.count(), 0);
    key(box(17), Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(focused(), box(0));

    type(0, QStringLiteral("  "));
    msgs.clear();
    key(box(0), Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, kEmpty);
    key(box(0), Qt::Key_F3);
    EXPECT_EQ(msgs.last().text, kEmpty);

    // A code that would name a folder outside the data root.
    for (const QString &bad : {QStringLiteral("../x"), QStringLiteral(".a"), QStringLiteral("a/b")}) {
        type(0, bad);
        msgs.clear();
        key(box(0), Qt::Key_F3);
        ASSERT_EQ(msgs.count(), 1) << bad.toStdString();
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_EQ(focused(), box(0));
    }
    EXPECT_TRUE(card());
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4); // the program tree only

    // Esc writes nothing and gives the grid back.
    key(box(0), Qt::Key_Escape);
    EXPECT_FALSE(card());
    EXPECT_TRUE(list->grid()->isEnabled());
    EXPECT_EQ(list->model()->rowCount(), 1);
}

TEST_F(CompanyWindows, FailedCreationWritesNoRowAndKeepsTheCard)
{
    seed({});
    QFile blocker(folderOf(QStringLiteral("EX"))); // a file where the folder would be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openList(false);
    gridKey(Qt::Key_Insert);
    type(0, QStringLiteral("EX"));
    key(box(0), Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Firma Dosyaları Oluşturulamıyor -> ")));
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Melvork"));
    EXPECT_TRUE(card());
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(openFirmaDb(root())->openTable(QStringLiteral("kart"))->recordCount(), 0);
    EXPECT_TRUE(QFileInfo(folderOf(QStringLiteral("EX"))).isFile());
}

TEST_F(CompanyWindows, ACompanyFolderWithADamagedDatabaseIsListedAndRefusesToOpen)
{
    seed({});
    const QString folder = folderOf(QStringLiteral("HS"));
    QDir().mkpath(folder);
    QFile damaged(companyDbPath(folder));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    // The card reports the folder that was there, as the creation's failure, and lists it.
    openList(false);
    gridKey(Qt::Key_Insert);
    type(0, QStringLiteral("HS"));
    type(1, QStringLiteral("Hasarlı"));
    key(box(1), Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Firma Dosyaları Oluşturulamıyor -> Firma Klasörü Zaten Var, "
                                               "İçindeki Dosyalara Dokunulmadı -> ") + folder);
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_FALSE(card());
    EXPECT_EQ(codes(), QStringList({"HS"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("sirket.db")}));
    gridKey(Qt::Key_Escape);

    // Chosen from the list: the opening's message, and no company open.
    openList(true);
    gridKey(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Firma Açılamıyor -> "))) << msgs.last().text.toStdString();
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(listOpen());
    EXPECT_TRUE(g().dataFolder.isEmpty());
}

TEST_F(CompanyWindows, EditingARowFromTheList)
{
    seed({{{"A1", "Bir", "2014", "V"}}, {{"B2", "İki", "2016", "V"}}, {{"C3", "Üç", "2015", "V"}}});
    openList(false);
    gridKey(Qt::Key_Up); // B2
    gridKey(Qt::Key_Right);
    gridKey(Qt::Key_Return);
    ASSERT_TRUE(card());
    EXPECT_FALSE(card()->adding());
    EXPECT_EQ(list->sira(), 1);
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_EQ(box(0)->text(), QStringLiteral("B2"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("İki"));
    EXPECT_EQ(focused(), box(1));
    // The cycle skips the code box both ways.
    key(box(1), Qt::Key_Up);
    EXPECT_EQ(focused(), box(17));
    key(box(17), Qt::Key_Return);
    EXPECT_EQ(focused(), box(1));

    type(1, QStringLiteral("İki Yeni"));
    type(3, QString());
    key(box(3), Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(card());
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(list->cell(QStringLiteral("adi")), QStringLiteral("İki Yeni"));
    EXPECT_EQ(list->cell(QStringLiteral("yil")), QString());
    // No company files for an edit.
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("B2"))));
}

// Enter on an empty list opens the card for an edit that has no row: its save writes nothing
// and says so in the card's own words.
TEST_F(CompanyWindows, EditWithoutARowWritesNothing)
{
    seed({});
    openList(false);
    gridKey(Qt::Key_Return);
    ASSERT_TRUE(card());
    EXPECT_FALSE(card()->adding());
    type(0, QStringLiteral("YN"));
    key(box(0), Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Firma Dosyaları Oluşturulamıyor -> Düzeltilecek Firma Kaydı Bulunamadı."));
    EXPECT_FALSE(card());
    EXPECT_EQ(openFirmaDb(root())->openTable(QStringLiteral("kart"))->recordCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("YN"))));
}

TEST_F(CompanyWindows, DeletingFromTheList)
{
    seed({});
    auto db = openFirmaDb(root());
    for (const char *c : {"A1", "B2", "C3"})
        ASSERT_TRUE(saveNewCompany(*db, root(), {QString::fromLatin1(c), QStringLiteral("Ad"), QString(), QStringLiteral("2015")}).ok);
    db.reset();
    ASSERT_EQ(firmaac(root(), QStringLiteral("B2"), QStringLiteral("Ad"), QStringLiteral("2015")).outcome,
              OpenResult::Outcome::Opened);

    openList(false);
    gridKey(Qt::Key_Up); // B2, the open company
    gridKey(Qt::Key_Right);
    msgs.answer(mbr::No);
    gridKey(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kConfirm);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(codes(), QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(list->grid()->currentIndex().column(), 0);
    EXPECT_FALSE(g().dataFolder.isEmpty());

    msgs.answer(mbr::Yes);
    gridKey(Qt::Key_Delete);
    EXPECT_EQ(codes(), QStringList({"A1", "C3"}));
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("B2"))));
    EXPECT_TRUE(QFileInfo::exists(folderOf(QStringLiteral("A1"))));
    EXPECT_EQ(row(), 0); // one above the deleted row
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Lütfen Firma Seçimi Yapınız"));

    // From row 0, the list stays on its first row.
    msgs.answer(mbr::Yes);
    gridKey(Qt::Key_Delete);
    EXPECT_EQ(codes(), QStringList({"C3"}));
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(msgs.count(), 3);
}

TEST_F(CompanyWindows, DeleteOnARowWithoutCodeAsksNothing)
{
    seed({{{"", "Kodsuz", "2015", "V"}}});
    openList(false);
    gridKey(Qt::Key_Delete);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(list->model()->rowCount(), 1);
}

TEST_F(CompanyWindows, ListOpensInsideTheMainWorkArea)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    CompanyHooks h = companyHooks();
    h.workArea = [&area] { return &area; };
    setCompanyHooks(h);
    seed({{{"A1", "Bir", "2014", "V"}}});

    openList(true);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().first()->widget(), list.data());
    EXPECT_EQ(showCompanyList(), list.data()); // one instance
    EXPECT_EQ(area.subWindowList().size(), 1);

    gridKey(Qt::Key_Escape);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(unlocks, 1);

    // Closed by its own close box: the menu is unlocked all the same.
    openList(true);
    area.subWindowList().first()->close();
    flushDeletes();
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(unlocks, 2);
}

TEST_F(CompanyWindows, MouseF1AndACompanyThatCannotBeOpened)
{
    seed({{{"A1", "Bir", "2014", "V"}}, {{"B2", "İki", "2016", "V"}}});
    int helps = 0;
    setHelpOpener([&](QWidget *from) { helps += from == list.data(); });
    openList(false);
    gridKey(Qt::Key_F1);
    EXPECT_EQ(helps, 1);
    setHelpOpener({});

    // Right button: a new card. Double click in maintenance mode: the card of that row.
    QTest::mouseClick(list->grid()->viewport(), Qt::RightButton);
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->adding());
    key(box(0), Qt::Key_Escape);
    const QPoint firstRow = list->grid()->visualRect(list->model()->index(0, 1)).center();
    QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton, {}, firstRow);
    ASSERT_TRUE(card());
    EXPECT_FALSE(card()->adding());
    EXPECT_EQ(box(0)->text(), QStringLiteral("A1"));
    key(box(1), Qt::Key_Escape);
    gridKey(Qt::Key_Escape);

    // Choice mode on a listed company without a folder: a clear message, no company open.
    g().dataFolder = QStringLiteral("/onceki/");
    openList(true);
    gridKey(Qt::Key_Return); // B2
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Firma Açılamıyor -> ")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(listOpen());
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Lütfen Firma Seçimi Yapınız"));
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("B2"))));
}

// The first company brings no row-number column and no sideways scroll bar: the list is as
// wide with one company of the longest name and title as empty, each column shows its title
// ("Çalışma Yılı" whole) and the columns all show, also after the card saved a row.
TEST_F(CompanyWindows, TheFirstCompanyBringsNoRowNumbersAndNoSidewaysScroll)
{
    QMdiArea area;
    area.resize(1272, 900);
    area.show();
    CompanyHooks h = companyHooks();
    h.workArea = [&area] { return &area; };
    setCompanyHooks(h);
    seed({});
    openList(false);
    QApplication::processEvents();
    const int emptyWidth = list->grid()->width();
    gridKey(Qt::Key_Escape);

    {
        const QString longest(40, QChar(u'M'));
        auto rs = openFirmaDb(root())->openTable(QStringLiteral("kart"));
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QStringLiteral("A1"));
        rs->setValue(QStringLiteral("adi"), longest);
        rs->setValue(QStringLiteral("unv"), longest);
        rs->setValue(QStringLiteral("yil"), QStringLiteral("2014"));
        rs->setValue(QStringLiteral("kont"), QStringLiteral("V"));
        rs->update();
    }
    openList(false);
    QApplication::processEvents();
    const auto shows = [&](const char *when) {
        QTableView *grid = list->grid();
        EXPECT_FALSE(grid->verticalHeader()->isVisible()) << when;
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << when;
        EXPECT_EQ(grid->width(), emptyWidth) << when;
        for (int c = 0; c < 4; ++c)
            EXPECT_GE(grid->columnWidth(c), headerSectionWidth(grid->horizontalHeader(), c)) << when << " column " << c;
        EXPECT_LE(grid->width(), list->width()) << when;
    };
    shows("with one company");
    gridKey(Qt::Key_Return);
    ASSERT_TRUE(card());
    key(box(1), Qt::Key_F3);
    EXPECT_FALSE(card());
    QApplication::processEvents();
    shows("after the card saved it");
}
