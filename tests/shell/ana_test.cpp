// The main window: its start, the menu lock around the working windows, the company test,
// the menu tree, the quick menu, the company-hiding gestures and the program's end.
#include "shell/ana.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "shell/flow.h"
#include "shell/menutree.h"
#include "startfixture.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <array>

using namespace melvork;

namespace {

// A working window: it unlocks the menu when it closes, as every window opened from the
// menu does.
class WorkWindow : public QWidget
{
protected:
    void closeEvent(QCloseEvent *e) override
    {
        menuac();
        e->accept();
    }
};

const QString kRefusalText =
    QStringLiteral("F i r m a  S e ç i m i  Y a p ı l m a m ı ş.\n\n\n"
                   "L ü t f e n  Ç a l ı ş ı l a c a k  F i r m a y ı  S e ç i n.");

class AnaTest : public test::StartFixture
{
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        ASSERT_TRUE(createProgramTree() || QDir(paramFolder()).exists());
        resetMenuTargets();
    }
    void TearDown() override
    {
        resetMenuTargets();
        StartFixture::TearDown();
    }

    // Shows the main window without a company list and makes it the active window, so its
    // shortcut keys work.
    Ana *start()
    {
        showMainWindow();
        Ana *a = Ana::instance();
        EXPECT_TRUE(a);
        if (a) {
            a->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(a));
        }
        return a;
    }

    // Registers a target for an item (or a window) that opens a WorkWindow and counts.
    std::function<void()> workTarget()
    {
        return [this] {
            ++opened;
            seenFormMode = g().formMode;
            auto *w = new WorkWindow;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            work = w;
        };
    }

    int opened = 0;
    int seenFormMode = -1;
    QPointer<QWidget> work;
};

} // namespace

TEST_F(AnaTest, StartMakesTheParameterFileAndOpensTheCompanyListLocked)
{
    int listShown = 0;
    bool modeSeen = false;
    bool lockedSeen = false;
    setCompanyListOpener([&] {
        ++listShown;
        modeSeen = g().companySelectMode;
        lockedSeen = menuLocked();
    });
    g().dataRoot.clear();

    Ana *a = start();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->windowTitle(), QStringLiteral(" M e l v o r k"));
    EXPECT_EQ(g().messageTitle.trimmed(), QStringLiteral("M E L V O R K"));
    EXPECT_EQ(g().imageFolder, imageFolder());
    EXPECT_EQ(g().paramFolder, paramFolder());

    const auto r = readParam();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->yol, paramFolder());
    EXPECT_EQ(r->sifrevar, QStringLiteral("H"));
    EXPECT_TRUE(checkPassword(QStringLiteral("kzt"), r->sifre));
    EXPECT_EQ(g().dataRoot, paramFolder());

    EXPECT_EQ(companyCaption(), QStringLiteral("Lütfen Firma Seçimi Yapınız"));
    EXPECT_EQ(listShown, 1);
    EXPECT_TRUE(modeSeen);
    EXPECT_TRUE(lockedSeen);
    EXPECT_TRUE(a->isLocked());
    for (const QString &name : lockSet()) {
        if (name == u"firmayaz")
            EXPECT_FALSE(a->companyBox()->isEnabled());
        else
            EXPECT_FALSE(a->menu(name)->menuAction()->isEnabled()) << name.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);

    // The list unlocks when it closes (windows below the shell do it through the kit).
    menuUnlock();
    EXPECT_FALSE(a->isLocked());
    EXPECT_TRUE(a->companyBox()->isEnabled());
}

TEST_F(AnaTest, WithoutACompanyListTheMenuIsNotLeftLocked)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isLocked());
    EXPECT_TRUE(g().companySelectMode);
    // No pictures in the image folder: the window shows without them.
    EXPECT_TRUE(a->workArea()->background().texture().isNull());
}

TEST_F(AnaTest, PicturesComeFromTheImageFolder)
{
    makePicture(QStringLiteral("ana1"));
    makePicture(QStringLiteral("ana2"));
    Ana *a = start();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->workArea()->background().texture().size(), QSize(40, 30));
    bool boxPicture = false;
    for (QLabel *l : a->companyBox()->findChildren<QLabel *>())
        boxPicture = boxPicture || l->pixmap().size() == QSize(40, 30);
    EXPECT_TRUE(boxPicture);
}

TEST_F(AnaTest, DataRootIsTheTrimmedStoredPath)
{
    makeParam(QStringLiteral("H"));
    const QString root = home.path() + QStringLiteral("/baska");
    {
        auto rs = Database::open(paramDbPath())->openTable(QStringLiteral("kart"));
        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("yol"), root + QStringLiteral("   "));
        rs->update();
    }
    start();
    EXPECT_EQ(g().dataRoot, root);
}

TEST_F(AnaTest, ParameterFileThatCannotBeMadeIsReportedAndTheStartGoesOn)
{
    ASSERT_TRUE(QDir(paramFolder()).removeRecursively());
    Ana *a = start();
    ASSERT_TRUE(a);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Genel Parametre Dosyası Açılamıyor -> ")));
    EXPECT_GT(msgs.last().text.size(), 40); // the reason follows
    EXPECT_EQ(msgs.last().style, 0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Melvork"));
    EXPECT_EQ(companyCaption(), QStringLiteral("Lütfen Firma Seçimi Yapınız"));
    // The data root falls back to the default one rather than the current folder.
    EXPECT_EQ(g().dataRoot, paramFolder());
}

TEST_F(AnaTest, OneWorkingWindowAtATime)
{
    registerWindowTarget(QStringLiteral("satis"), workTarget());
    Ana *a = start();
    ASSERT_TRUE(a);
    g().dataFolder = g().dataRoot + QStringLiteral("F1/");
    g().formMode = 0;

    QTest::keyClick(a, Qt::Key_F5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seenFormMode, 50);
    EXPECT_TRUE(a->isLocked());
    ASSERT_TRUE(work);

    // Locked: neither a shortcut nor a chosen item opens a second window, and the main
    // window does not close.
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    QTest::keyClick(a, Qt::Key_F6);
    a->runItem(QStringLiteral("alfat"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g().formMode, 50);
    a->popupQuickMenu(QPoint(10, 10));
    EXPECT_FALSE(a->menu(QStringLiteral("gunluk"))->isVisible());
    EXPECT_FALSE(a->close());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(windows::find(typeid(Bitir)));
    EXPECT_EQ(msgs.count(), 0);

    // Closing the working window unlocks the menu; the next item works again.
    work->close();
    flushDeletes();
    EXPECT_FALSE(a->isLocked());
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    QTest::keyClick(a, Qt::Key_F6);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(seenFormMode, 60);
}

namespace {
// A working window shown the way the menu's targets show theirs.
class OwnedWork : public WorkWindow
{
};

// True once `w` is the active window.
bool becomesActive(QWidget *w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
}
} // namespace

TEST_F(AnaTest, WorkingWindowStaysWithTheMainWindow)
{
    QPointer<QWidget> shown;
    registerWindowTarget(QStringLiteral("satis"), [&shown] { shown = showWindow<OwnedWork>(); });
    Ana *a = start();
    ASSERT_TRUE(a);
    g().dataFolder = g().dataRoot + QStringLiteral("F1/");
    QTest::keyClick(a, Qt::Key_F5);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->windowHandle());
    EXPECT_EQ(shown->windowHandle()->transientParent(), a->windowHandle())
        << "the window manager keeps it above the main window and minimises it with it";
    EXPECT_TRUE(becomesActive(shown));

    // Locked: the main window that becomes active (a click, a key) hands the focus back.
    QList<QWindow *> focused;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, a, [&focused](QWindow *w) { focused.append(w); });
    a->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused.size() >= 2; }, 2000));
    EXPECT_EQ(focused.value(0), a->windowHandle());
    EXPECT_EQ(focused.value(1), shown->windowHandle());
    EXPECT_TRUE(becomesActive(shown));

    // Unlocked: the main window keeps the focus.
    shown->close();
    flushDeletes();
    EXPECT_FALSE(a->isLocked());
    a->activateWindow();
    EXPECT_TRUE(becomesActive(a));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), a);
}

TEST_F(AnaTest, CompanyBoundItemWithoutACompanyIsRefused)
{
    int listShown = 0;
    registerWindowTarget(QStringLiteral("satis"), workTarget());
    registerMenuTarget(QStringLiteral("cargir"), workTarget());
    Ana *a = start();
    ASSERT_TRUE(a);
    ASSERT_FALSE(a->isLocked());
    setCompanyListOpener([&] {
        ++listShown;
        EXPECT_TRUE(g().companySelectMode);
        EXPECT_TRUE(menuLocked());
    });
    g().dataFolder.clear();
    g().formMode = 99;
    g().companySelectMode = false;

    QTest::keyClick(a, Qt::Key_F5);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kRefusalText);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(msgs.last().title, g().messageTitle.value());
    EXPECT_EQ(g().formMode, 99); // no hand-over value written
    EXPECT_EQ(listShown, 1);
    EXPECT_TRUE(a->isLocked()); // until the list closes
    EXPECT_TRUE(g().companySelectMode);

    // The list closes without a choice: unlocked, still no company.
    menuac();
    a->runItem(QStringLiteral("cargir"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(msgs.count(), 2);
    menuac();

    // The items that need no company open their windows.
    registerMenuTarget(QStringLiteral("dyol"), workTarget());
    a->runItem(QStringLiteral("dyol"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(a->isLocked());
}

TEST_F(AnaTest, MenuTreeCaptionsAndKeys)
{
    Ana *a = start();
    ASSERT_TRUE(a);

    QStringList bar;
    for (QAction *m : a->menuBar()->actions())
        bar << m->text();
    EXPECT_EQ(bar, QStringList({"Firm&a İşlemleri", "&Müşteri İşlemleri", "&Stok İşlemleri",
                                "&Fatura İşlemleri", "&Üretim", "Proje &Uygulamaları",
                                "&Kasa İşlemleri", "&Banka İşlemleri", "&Çek İşlemleri",
                                "&Personel İşlemleri", "&Taksitli Satış", "&Ek İşlemler",
                                "Pr&ogram Sonu"}));
    EXPECT_EQ(a->menu(QStringLiteral("gunluk"))->title(), QStringLiteral("Günlük"));

    struct Want
    {
        const char *name, *caption, *parent, *key;
    };
    const Want wants[] = {
        {"firgir", "Firma Giriş ve Düzeltme", "firis", "Ctrl+F2"},
        {"satfat", "Satış Faturası ", "fatura", "F5"},
        {"irssat", "Satış İrsaliyesi ", "fatura", "Ctrl+F5"},
        {"cikcek1", "Cari Hesaba Çek Çıkışı", "tahsilat", "Ctrl+C"},
        {"cargen1", "Müşteriler", "cargen", ""},
        {"cekcik2", "Takas", "cekcikrap", ""},
        {"gunluk3", "Satış Faturası", "gunluk2", ""},
        {"gunluk18", "Program Sonu", "gunluk", ""},
        {"cik", "Çıkış", "son", "Ctrl+S"},
    };
    for (const Want &w : wants) {
        SCOPED_TRACE(w.name);
        QAction *act = a->action(QString::fromUtf8(w.name));
        ASSERT_TRUE(act);
        EXPECT_EQ(act->text(), QString::fromUtf8(w.caption));
        EXPECT_EQ(act->shortcut(), QKeySequence(QString::fromUtf8(w.key)));
        EXPECT_TRUE(act->associatedObjects().contains(a->menu(QString::fromUtf8(w.parent))));
    }
    EXPECT_EQ(a->menu(QStringLiteral("cargen"))->title(), QStringLiteral("C/H Genel Durum Raporu "));

    // 21 items carry a key, no two the same.
    QSet<QKeySequence> keys;
    int withKey = 0;
    for (const MenuEntry &e : menuTree())
        if (QAction *act = a->action(e.name); act && !act->shortcut().isEmpty()) {
            ++withKey;
            keys.insert(act->shortcut());
        }
    EXPECT_EQ(withKey, 21);
    EXPECT_EQ(keys.size(), 21);
}

// The bar's items all show on a screen 1280 pixels wide: none is pushed behind the "»" button.
TEST_F(AnaTest, MenuBarFitsAScreen1280PixelsWide)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    a->showNormal();
    a->resize(1280, 800);
    QApplication::processEvents();
    QMenuBar *bar = a->menuBar();
    ASSERT_EQ(bar->width(), 1280);
    int right = 0;
    for (QAction *m : bar->actions()) {
        const QRect r = bar->actionGeometry(m);
        EXPECT_FALSE(r.isEmpty()) << m->text().toStdString();
        right = std::max(right, r.right());
    }
    EXPECT_LT(right, 1280);
    auto *more = bar->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible());
}

TEST_F(AnaTest, HandOverValues)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    g().dataFolder = g().dataRoot + QStringLiteral("F1/");

    struct Seen
    {
        int formMode, pickerCaller;
        QString cheque;
        bool select;
    } seen{};
    auto record = [&] {
        seen = {g().formMode, g().pickerCaller, g().chequeOutMode.trimmed(),
                g().companySelectMode};
        menuac(); // the window closes at once
    };
    for (const char *w : {"stokhar", "cekcik", "devir", "kasaiz", "listnak", "firmalar"})
        registerWindowTarget(QString::fromUtf8(w), record);

    struct Case
    {
        const char *item;
        Seen want;
    };
    const Case cases[] = {
        // item      formMode picker cheque select
        {"shar", {77, 4, "9", false}},     // writes PickerCaller only
        {"schar", {77, 21, "9", false}},
        {"cikcek2", {77, 0, "2", false}},  // ChequeOutMode only
        {"gunluk10", {77, 0, "1", false}},
        {"takdev", {10, 0, "9", false}},
        {"gunluk7", {1, 0, "9", false}},
        {"banka08", {6, 0, "9", false}},
        {"firsec", {77, 0, "9", true}},
        {"firgir", {77, 0, "9", false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        g().formMode = 77;
        g().pickerCaller = 0;
        g().chequeOutMode = QStringLiteral("9");
        // Only the company items write CompanySelectMode; for the others it keeps its value.
        const bool writesSelect = QByteArray(c.item).startsWith("fir");
        g().companySelectMode = writesSelect ? !c.want.select : c.want.select;
        seen = {-1, -1, QString(), false};
        a->runItem(QString::fromUtf8(c.item));
        EXPECT_EQ(seen.formMode, c.want.formMode);
        EXPECT_EQ(seen.pickerCaller, c.want.pickerCaller);
        EXPECT_EQ(seen.cheque, c.want.cheque);
        EXPECT_EQ(seen.select, c.want.select);
        EXPECT_FALSE(a->isLocked());
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(AnaTest, ItemsWithoutAWindowAreDisabled)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    ASSERT_FALSE(a->isLocked());
    // The shell's own windows and the end are there; the working windows not yet.
    for (const char *on : {"dyol", "sifredeg", "cik", "gunluk18", "recizle"})
        EXPECT_TRUE(a->action(QString::fromUtf8(on))->isEnabled()) << on;
    for (const char *off : {"satfat", "alfat", "gunluk3", "cargir", "firsec", "takdev"})
        EXPECT_FALSE(a->action(QString::fromUtf8(off))->isEnabled()) << off;

    // A window registered later enables every item that opens it, and only those.
    registerWindowTarget(QStringLiteral("satis"), workTarget());
    for (const char *on : {"satfat", "alfat", "gunluk3", "siptakip"})
        EXPECT_TRUE(a->action(QString::fromUtf8(on))->isEnabled()) << on;
    EXPECT_FALSE(a->action(QStringLiteral("satlist"))->isEnabled());

    // A disabled item does nothing, even when asked directly.
    g().dataFolder.clear();
    a->runItem(QStringLiteral("cargir"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(a->isLocked());

    // "Reçete İzleme ve İptal" does nothing and leaves the menu unlocked.
    a->runItem(QStringLiteral("recizle"));
    EXPECT_FALSE(a->isLocked());

    // While locked every item is off, so its key reaches the window that has the focus.
    menukapat();
    EXPECT_FALSE(a->action(QStringLiteral("satfat"))->isEnabled());
    EXPECT_FALSE(a->action(QStringLiteral("cik"))->isEnabled());
    menuac();
    EXPECT_TRUE(a->action(QStringLiteral("satfat"))->isEnabled());
}

TEST_F(AnaTest, WindowWhoseLoadFailsDoesNotLeaveTheMenuLocked)
{
    registerMenuTarget(QStringLiteral("dyol"), [] {
        throw DbError(DbError::Code::Open, QStringLiteral("Dosya açılamadı."));
    });
    Ana *a = start();
    ASSERT_TRUE(a);
    a->runItem(QStringLiteral("dyol"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Dosya açılamadı."));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(a->isLocked());
}

TEST_F(AnaTest, QuickMenuOnTheRightButtonOnlyWhileUnlocked)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    QWidget *back = a->workArea()->viewport();
    QMenu *gunluk = a->menu(QStringLiteral("gunluk"));
    EXPECT_FALSE(a->menuBar()->actions().contains(gunluk->menuAction()));

    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(gunluk->isVisible());
    QTest::mousePress(back, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(gunluk->isVisible());
    gunluk->hide();

    menukapat();
    QTest::mousePress(back, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(gunluk->isVisible());
}

namespace {

// firma.db in the data root with rows (code, tax office, kont).
void makeCompanies(const QList<std::array<const char *, 3>> &rows)
{
    auto db = Database::create(joinPath(g().dataRoot, QStringLiteral("firma.db")));
    db->createTable(firmaTable());
    auto rs = db->openTable(QStringLiteral("kart"));
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromUtf8(r[0]));
        rs->setValue(QStringLiteral("adi"), QStringLiteral("Firma ") + QString::fromUtf8(r[0]));
        rs->setValue(QStringLiteral("vda"), QString::fromUtf8(r[1]));
        rs->setValue(QStringLiteral("kont"), QString::fromUtf8(r[2]));
        rs->update();
    }
}

QString kontOf(const QString &code)
{
    auto rs = Database::open(joinPath(g().dataRoot, QStringLiteral("firma.db")))
                  ->openTable(QStringLiteral("kart"));
    rs->setIndex(QStringLiteral("kod"));
    rs->seek(QStringLiteral("="), code);
    return rs->noMatch() ? QString() : rs->text(QStringLiteral("kont"));
}

} // namespace

TEST_F(AnaTest, DoubleClicksHideAndListTheYokCompanies)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    makeCompanies({{"A", "yok", "V"}, {"B", "Yok", "V"}, {"C", "yok ", "V"}, {"D", "yok", "Y"},
                   {"E", "Kadıköy", "V"}});
    const QString open = joinPath(g().dataRoot, QStringLiteral("E")) + QStringLiteral("/");
    const QPoint edge(2, 2); // on the box itself, beside its labels

    // No company open: nothing happens.
    g().dataFolder.clear();
    QTest::mouseDClick(a->companyBox(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(kontOf(QStringLiteral("A")), QStringLiteral("V"));

    // Locked: nothing happens either.
    g().dataFolder = open;
    setCompanyCaption(QStringLiteral("Firma -> E"));
    menukapat();
    QTest::mouseDClick(a->companyBox(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(kontOf(QStringLiteral("A")), QStringLiteral("V"));
    menuac();

    // The caption line takes the double click and does nothing.
    QTest::mouseDClick(a->captionLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(kontOf(QStringLiteral("A")), QStringLiteral("V"));
    EXPECT_EQ(g().dataFolder, open);

    // The box: exactly "yok" and listed becomes hidden; the open company is closed.
    QTest::mouseDClick(a->companyBox(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(kontOf(QStringLiteral("A")), QStringLiteral("Y"));
    EXPECT_EQ(kontOf(QStringLiteral("B")), QStringLiteral("V"));
    EXPECT_EQ(kontOf(QStringLiteral("C")), QStringLiteral("V"));
    EXPECT_EQ(kontOf(QStringLiteral("E")), QStringLiteral("V"));
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(companyCaption(), QStringLiteral("Lütfen Firma Seçimi Yapınız"));
    EXPECT_FALSE(a->isLocked());

    // Nothing left to hide: the open company stays open.
    g().dataFolder = open;
    setCompanyCaption(QStringLiteral("Firma -> E"));
    QTest::mouseDClick(a->companyBox(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(g().dataFolder, open);
    EXPECT_EQ(companyCaption(), QStringLiteral("Firma -> E"));

    // The product name lists the hidden ones again.
    QTest::mouseDClick(a->productLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(kontOf(QStringLiteral("A")), QStringLiteral("V"));
    EXPECT_EQ(kontOf(QStringLiteral("D")), QStringLiteral("V"));
    EXPECT_TRUE(g().dataFolder.isEmpty());

    // A company list that cannot be opened changes nothing.
    g().dataFolder = open;
    g().dataRoot = home.path() + QStringLiteral("/yok");
    QTest::mouseDClick(a->companyBox(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(g().dataFolder, open);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(AnaTest, ExitClearsTheCompanyAndShowsTheExitWindow)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    g().dataFolder = g().dataRoot + QStringLiteral("F1/");

    QTest::keyClick(a, Qt::Key_S, Qt::ControlModifier);
    flushDeletes();
    EXPECT_FALSE(Ana::instance());
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_TRUE(windows::find(typeid(Bitir)));
}

TEST_F(AnaTest, QuickMenuEndAndClosingWhileUnlocked)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    g().dataFolder = g().dataRoot + QStringLiteral("F1/");
    a->action(QStringLiteral("gunluk18"))->trigger();
    flushDeletes();
    EXPECT_FALSE(Ana::instance());
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_TRUE(windows::find(typeid(Bitir)));
}

TEST_F(AnaTest, SessionEndIsNotHeldUpByTheLock)
{
    Ana *a = start();
    ASSERT_TRUE(a);
    g().dataFolder = g().dataRoot + QStringLiteral("F1/");
    menukapat();
    EXPECT_FALSE(a->close());
    a->endSession();
    EXPECT_TRUE(a->close());
    flushDeletes();
    EXPECT_FALSE(Ana::instance());
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_FALSE(windows::find(typeid(Bitir)));
}
