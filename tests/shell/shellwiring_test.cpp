// The company windows wired into the main window: the start shows the company list inside the
// work area with the menu locked; a choice writes the caption line and unlocks the menu.
#include "account_movements/hargir.h"
#include "cash/kasaiz.h"
#include "cash/listnak.h"
#include "company/companies.h"
#include "company/companyhooks.h"
#include "company/firmalar.h"
#include "personnel/pergir.h"
#include "cheques/cgenrap.h"
#include "cheques/listcek.h"
#include "shell/ana.h"
#include "shell/flow.h"
#include "shell/shellwiring.h"
#include "cheques/cekcik.h"
#include "cheques/cekdur.h"
#include "cheques/cekgir.h"
#include "ui/sourceviews.h"
#include "startfixture.h"
#include "ui/look.h"
#include "ui/windows.h"
#include "platform/messages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using namespace melvork;

namespace {

class WiringTest : public test::StartFixture
{
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        ASSERT_TRUE(createProgramTree() || QDir(paramFolder()).exists());
        resetMenuTargets();
        wireWindows();
    }
    void TearDown() override
    {
        if (Firmalar *l = openWindow<Firmalar>())
            l->firmalarkapat();
        flushDeletes();
        setCompanyHooks({});
        resetMenuTargets();
        StartFixture::TearDown();
    }
    // One company "AB", made by the program's own code, and the main window shown.
    static void companyAndMainWindow()
    {
        paryolu();
        ASSERT_EQ(firmadosyaolustur(paramFolder()), QString());
        QStringList card(18);
        card[0] = QStringLiteral("AB");
        card[1] = QStringLiteral("Deneme Ltd");
        card[3] = QStringLiteral("2015");
        ASSERT_TRUE(saveNewCompany(*openFirmaDb(paramFolder()), paramFolder(), card).ok);
        showMainWindow();
    }
};

} // namespace

TEST_F(WiringTest, StartShowsTheListInsideAndAChoiceOpensTheCompany)
{
    ASSERT_NO_FATAL_FAILURE(companyAndMainWindow());
    Ana *a = Ana::instance();
    ASSERT_NE(a, nullptr);
    Firmalar *list = openWindow<Firmalar>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(a->workArea()->subWindowList().size(), 1);
    EXPECT_EQ(a->workArea()->subWindowList().first()->widget(), list);
    EXPECT_TRUE(menuLocked());
    EXPECT_EQ(companyCaption(), kNoCompanyCaption);

    QTest::keyClick(list->grid(), Qt::Key_Return);
    flushDeletes();
    EXPECT_EQ(openWindow<Firmalar>(), nullptr);
    EXPECT_FALSE(menuLocked());
    EXPECT_EQ(companyCaption(), QStringLiteral("Firma -> AB-Deneme Ltd          Dönem -> 2015"));
    EXPECT_FALSE(g().dataFolder.isEmpty());

    // F2 shows the list again, in choice mode; Esc closes it and unlocks the menu.
    a->runItem(QStringLiteral("firsec"));
    list = openWindow<Firmalar>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(menuLocked());
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(menuLocked());
    EXPECT_FALSE(g().dataFolder.isEmpty());

    // The cheque-in bordro from the menu (F8) and from the quick menu; closing it unlocks.
    for (const char *item : {"cekbor", "gunluk9"}) {
        a->runItem(QString::fromLatin1(item));
        auto *bordro = openWindow<cheques::Cekgir>();
        ASSERT_NE(bordro, nullptr) << item;
        EXPECT_TRUE(menuLocked());
        bordro->close();
        flushDeletes();
        EXPECT_FALSE(menuLocked());
    }
    // The cheque-out bordro in the mode its item hands over, and the clearing window in its
    // FormMode; the account movement list can open a "CC" row's bordro.
    const struct { const char *item; const char *mode; } outItems[] = {
        {"cikcek1", "1"}, {"gunluk10", "1"}, {"cikcek2", "2"}, {"gunluk11", "2"}};
    for (const auto &o : outItems) {
        a->runItem(QString::fromLatin1(o.item));
        auto *bordro = openWindow<cheques::Cekcik>();
        ASSERT_NE(bordro, nullptr) << o.item;
        EXPECT_EQ(bordro->mode(), QString::fromLatin1(o.mode)) << o.item;
        EXPECT_TRUE(menuLocked());
        bordro->close();
        flushDeletes();
        EXPECT_FALSE(menuLocked());
    }
    const struct { const char *item; cheques::ClearingMode mode; } endItems[] = {
        {"taktah", cheques::ClearingMode::Collection}, {"karcekgir", cheques::ClearingMode::Bounced}};
    for (const auto &e : endItems) {
        a->runItem(QString::fromLatin1(e.item));
        auto *w = openWindow<cheques::Cekdur>();
        ASSERT_NE(w, nullptr) << e.item;
        EXPECT_EQ(w->mode(), e.mode) << e.item;
        w->close();
        flushDeletes();
        EXPECT_FALSE(menuLocked());
    }
    EXPECT_TRUE(sourceview::hasViewer(QStringLiteral("cekcik")));

    // The cheque reports in the kind their items set.
    const struct { const char *item; int kind; bool bordros; } reportItems[] = {
        {"cekgirrap", 1, true}, {"cekcik2", 3, true}, {"almus", 3, false}, {"cekdeg2", 7, false}};
    for (const auto &r : reportItems) {
        a->runItem(QString::fromLatin1(r.item));
        QWidget *w = r.bordros ? static_cast<QWidget *>(openWindow<cheques::Listcek>()) : openWindow<cheques::Cgenrap>();
        ASSERT_NE(w, nullptr) << r.item;
        EXPECT_EQ(r.bordros ? static_cast<cheques::Listcek *>(w)->kind() : static_cast<cheques::Cgenrap *>(w)->kind(), r.kind);
        EXPECT_TRUE(menuLocked());
        w->close();
        flushDeletes();
        EXPECT_FALSE(menuLocked());
    }

    // Ctrl+F3 opens the account movement list with the menu locked; closing it unlocks.
    ASSERT_TRUE(a->action(QStringLiteral("chhargir"))->isEnabled());
    a->runItem(QStringLiteral("chhargir"));
    Hargir *movements = openWindow<Hargir>();
    ASSERT_NE(movements, nullptr);
    EXPECT_TRUE(menuLocked());
    movements->close();
    flushDeletes();
    EXPECT_FALSE(menuLocked());

    // The salary movement list likewise.
    ASSERT_TRUE(a->action(QStringLiteral("personmaas"))->isEnabled());
    a->runItem(QStringLiteral("personmaas"));
    Pergir *salaries = openWindow<Pergir>();
    ASSERT_NE(salaries, nullptr);
    EXPECT_TRUE(menuLocked());
    salaries->close();
    flushDeletes();
    EXPECT_FALSE(menuLocked());

    // Cash and bank monitoring in the book of its item, and the eight cash and bank reports.
    const struct { const char *item; const char *caption; } monitors[] = {
        {"kasiz", "Kasa İzleme"}, {"gunluk7", "Kasa İzleme"}, {"banka03", "Banka İzleme ve Değiştirme"}};
    for (const auto &m : monitors) {
        a->runItem(QString::fromLatin1(m.item));
        auto *w = openWindow<cash::Kasaiz>();
        ASSERT_NE(w, nullptr) << m.item;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(m.caption)) << m.item;
        EXPECT_TRUE(menuLocked());
        w->close();
        flushDeletes();
        EXPECT_FALSE(menuLocked());
    }
    const char *reports[] = {"naklist", "odelist", "kasgel", "kasgid", "banka07", "banka08", "banka10", "banka11"};
    for (int kind = 1; kind <= 8; ++kind) {
        a->runItem(QString::fromLatin1(reports[kind - 1]));
        auto *w = openWindow<cash::Listnak>();
        ASSERT_NE(w, nullptr) << kind;
        EXPECT_EQ(w->kind(), kind);
        EXPECT_EQ(w->windowTitle(), cash::cashReportKind(kind).caption);
        w->close();
        flushDeletes();
        EXPECT_FALSE(menuLocked());
    }
}

namespace {

// The icon a window shows, as the picture the title bar draws.
QImage iconPicture(const QIcon &icon)
{
    return icon.pixmap(32).toImage();
}

} // namespace

// Every window shows the program's icon, not the toolkit's: the application's icon, and so the
// main window, the company list, a working window and a message box, none of which has one of
// its own.
TEST_F(WiringTest, EveryWindowShowsTheProgramsIcon)
{
    const QImage own = iconPicture(programIcon());
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(iconPicture(QApplication::windowIcon()), own);

    ASSERT_NO_FATAL_FAILURE(companyAndMainWindow());
    Ana *a = Ana::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(iconPicture(a->windowIcon()), own);
    Firmalar *list = openWindow<Firmalar>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->parentWidget(), nullptr);
    EXPECT_EQ(iconPicture(list->parentWidget()->windowIcon()), own) << "the company list's frame";
    QTest::keyClick(list->grid(), Qt::Key_Return);
    flushDeletes();

    a->runItem(QStringLiteral("cekbor"));
    auto *bordro = openWindow<cheques::Cekgir>();
    ASSERT_NE(bordro, nullptr);
    EXPECT_EQ(iconPicture(bordro->windowIcon()), own);
    EXPECT_EQ(iconPicture(bordro->window()->windowIcon()), own);
    {
        const std::unique_ptr<QMessageBox> box =
            QtMessageService::build(QStringLiteral("Deneme"), mb::Critical, QStringLiteral("M E L V O R K"), bordro);
        EXPECT_EQ(iconPicture(box->windowIcon()), own) << "a message box";
    }
    bordro->close();
    flushDeletes();
}
