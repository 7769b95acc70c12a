// The cash windows driven by keys: the entry window's header (box look-up, date reset, lock
// date, the side and kind lists), its four panels (focus rings, look-ups, the cheque panel's
// two Esc, commas), the posting with the receipt question; the box card's lock-date unlock and
// what the card says of it; the box list's delete.
#include "accounts/accountsfixture.h"

#include "cash/cashwiring.h"
#include "cash/kasagir.h"
#include "cash/kasahepsi.h"
#include "cash/kasatan.h"
#include "cash/receipt.h"
#include "core/genel.h"
#include "data/dates.h"
#include "platform/printrecorder.h"
#include "platform/printsystem.h"
#include "platform/qtprinter.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QStyle>

using namespace melvork;
using namespace melvork::cash;
using namespace melvork::test;

namespace {

class CashWindows : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        g().formMode = 1;
        installPrintSurface(&recorder);
        addBox("kasa", "01", "Merkez", QDate(2014, 12, 31), 0, 0);
        addBox("kasa", "02", "Şube", std::nullopt, 0, 0);
        addBox("banka", "B1", "Ziraat", std::nullopt, 0, 0);
        addAccounts({{"C1", QStringLiteral("Müşteri Bir"), 100, 40}});
        for (const char *dur : {"P", "X", "C", "B", "T", "K"})
            addCheque(QStringLiteral("Ç%1").arg(QString::fromLatin1(dur)), QString::fromLatin1(dur));
    }
    void TearDown() override
    {
        AccountsTest::TearDown();
        installPrintSurface(nullptr);
        g().passwordRequired = false;
        setPasswordCheck({});
    }

    void addBox(const char *table, const char *kod, const char *adi, std::optional<QDate> lock, double in, double out)
    {
        auto rs = company.table(QString::fromLatin1(table));
        rs->addNew();
        rs->setValue("kod", kod);
        rs->setValue("adi", QString::fromUtf8(adi));
        if (lock)
            rs->setValue("kil", dateSerial(*lock));
        rs->setValue("gir", in);
        rs->setValue("cik", out);
        rs->update();
    }
    void addCheque(const QString &number, const QString &dur)
    {
        auto rs = company.table("cekhar");
        rs->addNew();
        rs->setValue("ref", qint64(rs->recordCount() + 1));
        rs->setValue("cekn", number);
        rs->setValue("dur", dur);
        rs->setValue("ckod", "C1");
        rs->setValue("asl", QStringLiteral("Asıl Borçlu"));
        rs->setValue("vad", dateSerial(QDate(2015, 3, 1)));
        rs->setValue("tut", 2500.0);
        rs->update();
    }

    Kasagir *open(int formMode)
    {
        g().formMode = quint8(formMode);
        openCashEntry();
        Kasagir *w = openWindow<Kasagir>();
        activate(w);
        return w;
    }
    // The header filled by keys up to the kind list: box "01", date, side.
    void header(Kasagir *w, const char *date = "15.01.2015", const char *side = "Gelir", const char *box = "01")
    {
        w->text1(0)->setFocus();
        w->text1(0)->setText(QString::fromLatin1(box));
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->text1(2));
        w->text1(2)->setText(QString::fromLatin1(date));
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->tip());
        w->tip()->setCurrentText(QString::fromUtf8(side));
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->tur());
    }
    void openKind(Kasagir *w, const char *kind)
    {
        w->tur()->setCurrentText(QString::fromUtf8(kind));
        key(Qt::Key_Return);
    }
    // The account panel of the header's book opened, account "C1" taken by Enter and the
    // number and description passed: the amount box has the focus.
    void upToTheAmount(Kasagir *w)
    {
        header(w);
        openKind(w, "Cari");
        w->cari1(0)->setText("C1");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->cari1(3));
    }
    // The open account panel filled by keys for account "C1" and 150, then F3 with the receipt
    // question answered.
    void postC1(Kasagir *w, int receiptAnswer)
    {
        w->cari1(0)->setText("C1");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type("150");
        msgs.answer(receiptAnswer);
        key(Qt::Key_F3);
    }
    qint64 rows(const char *table) { return company.table(QString::fromLatin1(table))->recordCount(); }

    PrintRecorder recorder;
};

TEST_F(CashWindows, BoxLookUpAndTheDateResetOnLeaving)
{
    Kasagir *w = open(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kasa Giriş ve Çıkış İşlemleri"));
    EXPECT_EQ(w->text1(0)->text(), "01") << "the first box is proposed, not looked up";
    EXPECT_TRUE(w->kasaName()->text().isEmpty());
    EXPECT_FALSE(w->text1(1)->isEnabled()) << "projects are off";
    EXPECT_EQ(w->heightTwips(), kHeaderHeight);

    key(Qt::Key_Return);
    const QString today = dateText(QDate::currentDate());
    EXPECT_EQ(w->kasaName()->text(), QStringLiteral("Merkez"));
    EXPECT_EQ(w->kilit()->text(), "31.12.2014");
    EXPECT_EQ(w->text1(2)->text(), today);
    EXPECT_EQ(focus(), w->text1(2)) << "the disabled project box is passed over";

    // Back to the code box and out of it again: the date is today's again.
    w->text1(2)->setText("15.01.2015");
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), w->text1(0));
    w->text1(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w->text1(2)->text(), today);
    EXPECT_EQ(msgs.count(), 0);

    // A code not on file, by Enter and by leaving.
    w->text1(0)->setFocus();
    w->text1(0)->setText("99");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" K a s a   K a y d ı   B u l u n a m a d ı "));
    EXPECT_TRUE(w->text1(0)->text().isEmpty());
    EXPECT_TRUE(w->text1(2)->text().isEmpty());
    EXPECT_TRUE(w->kilit()->text().isEmpty());
    EXPECT_EQ(w->kasaName()->text(), QStringLiteral("Merkez")) << "the name keeps its text";
    EXPECT_EQ(focus(), w->text1(0));
    w->text1(0)->setText("98");
    w->text1(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" K a s a    K a y d ı    B u l u n a m a d ı "));
    EXPECT_EQ(focus(), w->text1(0));
}

TEST_F(CashWindows, LockDateRefusesItsDayAndTheBankBookSaysBanka)
{
    Kasagir *w = open(1);
    key(Qt::Key_Return);
    w->text1(2)->setText("31.12.2014");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("31.12.2014  T a r i h i n d e   K a s a   K i l i t l e n m i ş \n"
                                               " İ ş l e m   Y a p a m a z s ı n ı z "));
    EXPECT_EQ(focus(), w->text1(2));
    w->text1(2)->setText("01.01.2015");
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->tip());
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Kasagir *b = open(2);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Banka Giriş ve Çıkış İşlemleri"));
    EXPECT_EQ(b->text1(0)->text(), "B1");
}

TEST_F(CashWindows, FirstDownInTheSideAndKindListsTakesTheFirstItem)
{
    Kasagir *w = open(1);
    key(Qt::Key_Return);
    w->text1(2)->setText("15.01.2015");
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->tip());
    EXPECT_EQ(w->tip()->currentText(), "");
    key(Qt::Key_Down);
    EXPECT_EQ(w->tip()->currentText(), QStringLiteral("Gelir"));
    key(Qt::Key_Down);
    EXPECT_EQ(w->tip()->currentText(), QStringLiteral("Gider"));
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->tur());
    key(Qt::Key_Down);
    EXPECT_EQ(w->tur()->currentText(), QStringLiteral("Cari"));

    // Back in the side box: the list stands on the side it shows.
    key(Qt::Key_Left);
    ASSERT_EQ(focus(), w->tip());
    EXPECT_EQ(w->tip()->currentText(), QStringLiteral("Gider"));
    key(Qt::Key_Up);
    EXPECT_EQ(w->tip()->currentText(), QStringLiteral("Gelir"));
}

// The kind list showed "c" as "cari" and "ç" as "çek", and Enter opened no panel without a word:
// a side and a kind typed in small letters, or their beginning, are that side and kind and open
// its panel; a kind the list has not is refused in the list, which keeps it and the focus.
TEST_F(CashWindows, AKindTypedInSmallLettersOpensItsPanelAndOneNotListedIsRefusedInTheList)
{
    const struct
    {
        const char *side;
        const char *sideTaken;
        const char *typed;
        Panel panel;
        const char *kind;
    } cases[] = {
        {"g", "Gelir", "c", Panel::Account, "Cari"},       {"gelir", "Gelir", "ç", Panel::Cheque, "Çek"},
        {"GELİR", "Gelir", "çek", Panel::Cheque, "Çek"},   {"gid", "Gider", "fatura", Panel::Invoice, "Fatura"},
        {"Gider", "Gider", "DİĞER", Panel::Other, "Diğer"}, {"g", "Gelir", "personel", Panel::Account, "Personel"},
    };
    Kasagir *w = open(1);
    for (const auto &c : cases) {
        header(w, "15.01.2015", c.side);
        EXPECT_EQ(w->text1(3)->text(), QString::fromUtf8(c.sideTaken)) << c.side;
        type(QString::fromUtf8(c.typed));
        key(Qt::Key_Return);
        EXPECT_EQ(msgs.count(), 0) << c.typed;
        EXPECT_EQ(w->openPanel(), c.panel) << c.typed;
        EXPECT_EQ(w->text1(4)->text(), QString::fromUtf8(c.kind)) << c.typed;
        key(Qt::Key_Escape);
        ASSERT_EQ(w->openPanel(), Panel::None);
    }
    header(w);
    type("kasa");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, notInListMessage(QStringLiteral("İ ş l e m   T ü r ü")));
    EXPECT_EQ(w->openPanel(), Panel::None);
    EXPECT_EQ(focus(), w->tur());
    EXPECT_EQ(w->tur()->currentText(), QStringLiteral("kasa"));
}

TEST_F(CashWindows, KindListStaysOverItsBoxAfterEscInAPanel)
{
    Kasagir *w = open(1);
    for (const char *kind : {"Diğer", "Çek", "Cari"}) {
        header(w);
        openKind(w, kind);
        ASSERT_NE(w->openPanel(), Panel::None) << kind;
        key(Qt::Key_Escape);
        ASSERT_EQ(focus(), w->tur()) << kind;
        QApplication::processEvents();
        EXPECT_EQ(w->tur()->geometry(), w->text1(4)->geometry()) << kind;
        EXPECT_FALSE(w->tur()->geometry().intersects(w->kilit()->geometry())) << kind;
        EXPECT_FALSE(w->tur()->geometry().intersects(w->text1(1)->geometry())) << kind;
    }
}

TEST_F(CashWindows, SideAndKindBoxesLookIdleOnceTheirListsClose)
{
    const QColor idle = vbColor(focuscolor::IdleBack);
    auto back = [](QWidget *box) { return box->palette().color(QPalette::Active, QPalette::Base); };
    Kasagir *w = open(1);
    header(w);
    EXPECT_EQ(back(w->text1(3)), idle) << "the side box under a closed list";
    EXPECT_EQ(back(w->text1(4)), idle) << "the kind box, its list over it";
    EXPECT_EQ(back(w->tur()), vbColor(focuscolor::Back)) << "the open list shows where the focus is";
    // Esc in the kind list: back to the date, the only box in the focus colours.
    key(Qt::Key_Escape);
    ASSERT_EQ(focus(), w->text1(2));
    EXPECT_EQ(back(w->text1(2)), vbColor(focuscolor::Back));
    for (int i : {0, 3, 4})
        EXPECT_EQ(back(w->text1(i)), idle) << i;
}

TEST_F(CashWindows, EachPanelHasItsFocusRingAndHeight)
{
    struct Case
    {
        const char *kind;
        int height;
        int last; // the last box of the ring
        std::function<QLineEdit *(Kasagir *, int)> box;
    } cases[] = {
        {"Cari", 4100, 3, [](Kasagir *w, int i) { return w->cari1(i); }},
        {"Çek", 4600, 3, [](Kasagir *w, int i) { return w->cek1(i); }},
        {"Fatura", 3750, 5, [](Kasagir *w, int i) { return w->fat1(i); }},
        {"Diğer", 2770, 2, [](Kasagir *w, int i) { return w->diger1(i); }},
    };
    Kasagir *w = open(1);
    for (const Case &c : cases) {
        header(w);
        openKind(w, c.kind);
        EXPECT_EQ(w->heightTwips(), c.height) << c.kind;
        EXPECT_EQ(focus(), c.box(w, 0)) << c.kind;
        EXPECT_FALSE(w->text1(0)->isEnabled()) << "the header is locked while a panel is open";
        key(Qt::Key_Up);
        EXPECT_EQ(focus(), c.box(w, c.last)) << c.kind;
        key(Qt::Key_Return);
        EXPECT_EQ(focus(), c.box(w, 0)) << c.kind;
        // Esc in box 0 closes every panel, the cheque panel too.
        key(Qt::Key_Escape);
        EXPECT_EQ(w->heightTwips(), kHeaderHeight) << c.kind;
        EXPECT_EQ(w->openPanel(), Panel::None);
        EXPECT_EQ(focus(), w->tur()) << "Esc hands the focus to the kind";
        EXPECT_TRUE(w->text1(0)->isEnabled());
    }
    // "Çek" with "Gider" opens nothing.
    header(w, "15.01.2015", "Gider");
    openKind(w, "Çek");
    EXPECT_EQ(w->openPanel(), Panel::None);
    EXPECT_EQ(msgs.count(), 0);
}

// Each box of the header and the panels is as wide as its field, not as wide as the widest box
// of its column (a box code of 3 characters once stood as wide as the description), so that
// the window keeps near its drawn 640 pixels, wider only by the room a name of 40 of the
// font's widest letters takes and the room the boxes keep for the font's overhangs. The panels stand under the header on its columns: a box's left
// edge in line with the header's boxes above it, a name on the right ending where the right
// column ends, captions clear of their boxes; the window keeps its width from the header alone
// to every panel, its height the panel's own.
TEST_F(CashWindows, EachBoxIsAsWideAsItsFieldInLineUnderTheHeaderAndTheWindowNearItsDrawnWidth)
{
    struct Case
    {
        const char *kind;
        int boxes;
        std::function<QLineEdit *(Kasagir *, int)> box;
    } cases[] = {
        {"Cari", 8, [](Kasagir *w, int i) { return w->cari1(i); }},
        {"Çek", 10, [](Kasagir *w, int i) { return w->cek1(i); }},
        {"Fatura", 6, [](Kasagir *w, int i) { return w->fat1(i); }},
        {"Diğer", 3, [](Kasagir *w, int i) { return w->diger1(i); }},
    };
    // No wider than its field in wide capitals.
    const auto atField = [](const QLineEdit *e) {
        return e->maxLength() > kWidestField || e->width() <= boxWidthForField(e, e->maxLength(), false);
    };
    for (int book : {1, 2}) {
        Kasagir *w = open(book);
        QApplication::processEvents();
        const int width = w->width();
        // The name's room beyond four fifths of its field in capital "M"s, the room it once had.
        const int nameGrowth = boxWidthForField(w->cari1(4), 40, false) - boxWidthFor(w->cari1(4), QString(32, u'M'));
        // And the room each box keeps free for the font's overhangs, two boxes in the name's row.
        const int overhangs = 2 * (boxRoomFor(w->cari1(4), QString()) - 1);
        EXPECT_LE(width, 680 + nameGrowth + overhangs) << "book " << book;
        const auto at = [w](const QWidget *x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(atField(w->text1(i))) << "header box " << i << " is " << w->text1(i)->width() << " px wide";
        // The header's two columns of boxes: the code's and the date's; the right one ends where
        // its widest box, the side's, ends.
        const int left = at(w->text1(0)).left(), right = at(w->text1(2)).left(), end = at(w->text1(3)).right();
        ASSERT_EQ(at(w->text1(1)).left(), left);
        ASSERT_EQ(at(w->text1(3)).left(), right);
        for (const Case &c : cases) {
            header(w, "15.01.2015", "Gelir", book == 1 ? "01" : "B1");
            openKind(w, c.kind);
            QApplication::processEvents();
            ASSERT_NE(w->openPanel(), Panel::None) << c.kind;
            EXPECT_EQ(w->width(), width) << c.kind;
            EXPECT_EQ(w->height(), twipsToPixels(panelHeight(w->openPanel()))) << c.kind;
            QList<QRect> boxes;
            for (int i = 0; i < c.boxes; ++i) {
                const QLineEdit *e = c.box(w, i);
                const QRect b = at(e);
                boxes << b;
                EXPECT_TRUE(atField(e)) << c.kind << " box " << i << " is " << b.width() << " px wide";
                const bool inLine = b.left() == left || b.left() == right || (b.left() > left && b.right() == end);
                EXPECT_TRUE(inLine) << c.kind << " box " << i << " at " << b.left() << ".." << b.right()
                                    << ", the header's boxes at " << left << " and " << right << ".." << end;
            }
            for (const QLabel *l : w->findChildren<QLabel *>()) {
                if (!l->isVisible() || l->text().isEmpty())
                    continue;
                const QRect cap = at(l);
                const int text = cap.right() - (cap.width() - l->sizeHint().width());
                for (const QRect &b : boxes) {
                    if (b.top() < cap.bottom() && cap.top() < b.bottom() && b.left() > cap.left()) {
                        EXPECT_GE(b.left() - text, 4) << c.kind << ": \"" << l->text().toStdString() << "\"";
                    }
                }
            }
            key(Qt::Key_Escape);
        }
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CashWindows, AccountPanelLooksUpAndKeepsCommasOutOfAmountsOnly)
{
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Personel");
    EXPECT_EQ(w->cariLabel(0)->text(), QStringLiteral("Personel Kodu "));
    EXPECT_EQ(w->cari1(1)->text(), "100000");
    EXPECT_EQ(w->cari1(2)->text(), QStringLiteral("01/Merkez/Kasa Gir"));
    type("X9");
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(focus(), w->cari1(0));
    w->cari1(0)->setText("C1");
    key(Qt::Key_Return);
    EXPECT_EQ(w->cari1(4)->text(), QStringLiteral("Müşteri Bir"));
    EXPECT_EQ(w->cari1(7)->text(), "60.00");
    EXPECT_EQ(focus(), w->cari1(1));
    key(Qt::Key_Return);
    w->cari1(2)->clear();
    type("Kira, Ocak");
    EXPECT_EQ(w->cari1(2)->text(), QStringLiteral("Kira, Ocak")) << "a description keeps its comma";
    key(Qt::Key_Return);
    type("1,5");
    EXPECT_EQ(w->cari1(3)->text(), "1.5") << "an amount takes a point";
}

// An amount of 1,234.567 left by a click on the description, not Enter, stayed in its box, and
// F3 from there posted 1,234.57 while the box still showed 1,234.567. The click and F3 at once
// bring one refusal, the box open on its text, and nothing is posted.
TEST_F(CashWindows, AnAmountOf1234567LeftByAClickWasPostedRounded)
{
    Kasagir *w = open(1);
    upToTheAmount(w);
    type("1234.567");
    const QString kept = w->cari1(3)->text();
    msgs.clear();
    msgs.answer(mbr::No);
    QTest::mouseClick(w->cari1(2), Qt::LeftButton);
    ASSERT_EQ(focus(), w->cari1(2));
    key(Qt::Key_F3);
    QTest::qWait(20);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(kept));
    EXPECT_EQ(focus(), w->cari1(3));
    EXPECT_EQ(w->cari1(3)->text(), kept);
    EXPECT_EQ(rows("kasahar"), 0);
    EXPECT_EQ(w->openPanel(), Panel::Account);
}

// "48.750,00" typed the Turkish way emptied the amount box at its second point, and F3 posted
// 0.00 without a word: the box keeps the text and refuses it, saying how to type an amount, F3
// posts nothing, and an amount of 0.00 is refused as an empty one; 48750 then posts 48,750.00.
TEST_F(CashWindows, AnAmountTypedTheTurkishWayIsRefusedInTheBoxAndZeroIsNotPosted)
{
    Kasagir *w = open(1);
    upToTheAmount(w);
    type("48.750,00");
    EXPECT_EQ(w->cari1(3)->text(), "48.750,00") << "kept as typed";
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab, Qt::Key_F3}) {
        msgs.clear();
        key(k);
        ASSERT_EQ(msgs.count(), 1) << k;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage("48.750,00")) << k;
        EXPECT_EQ(msgs.last().style, 16) << k;
        EXPECT_EQ(focus(), w->cari1(3)) << k;
        EXPECT_EQ(w->cari1(3)->text(), "48.750,00") << k;
    }
    EXPECT_EQ(rows("kasahar"), 0);
    EXPECT_EQ(w->openPanel(), Panel::Account);

    // 0.00 is refused as an empty amount: the panel stays as typed.
    w->cari1(3)->selectAll();
    type("0");
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral(" B i l g i   K u t u l a r ı n ı    E k s i k s i z   D o l d u r u n u z "));
    EXPECT_EQ(rows("kasahar"), 0);
    EXPECT_EQ(w->openPanel(), Panel::Account);
    EXPECT_EQ(w->cari1(0)->text(), "C1");

    w->cari1(3)->selectAll();
    type("48750");
    EXPECT_EQ(w->cari1(3)->text(), "48,750");
    msgs.clear();
    msgs.answer(mbr::No); // no receipt
    key(Qt::Key_F3);
    ASSERT_EQ(rows("kasahar"), 1);
    auto rs = company.db->openQuery(Query("kasahar").orderBy("ref"));
    rs->moveFirst();
    EXPECT_EQ(rs->number("tut"), 48750);
    EXPECT_EQ(w->openPanel(), Panel::None);
}

// A cash collection of 1,234,567,890.12 was posted and its receipt printed "YALNIZ" and nothing
// after it: an amount of ten digits had no words. It prints "BİRMİLYAR..." on the words line(s).
// "184467440737096000" typed as the amount was posted as another amount: the box refuses it,
// quoting it, and F3 posts nothing.
TEST_F(CashWindows, ACollectionOfTenDigitsPrintedNoWordsOnItsReceipt)
{
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Cari");
    g().collectionReceiptCopies = 1;
    w->cari1(0)->setText("C1");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->cari1(3));
    type("184467440737096000");
    const QString huge = w->cari1(3)->text();
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_Return}) {
        msgs.clear();
        key(k);
        ASSERT_EQ(msgs.count(), 1) << k;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(huge)) << k;
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Çok Büyük"))) << k;
        EXPECT_EQ(focus(), w->cari1(3)) << k;
        EXPECT_EQ(w->cari1(3)->text(), huge) << k;
    }
    EXPECT_EQ(rows("kasahar"), 0);
    EXPECT_EQ(recorder.jobCount(), 0);

    w->cari1(3)->selectAll();
    type("1234567890.12");
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(rows("kasahar"), 1);
    auto rs = company.db->openQuery(Query("kasahar").orderBy("ref"));
    rs->moveFirst();
    EXPECT_EQ(rs->number("tut"), 1234567890.12);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_TRUE(recorder.findText(QStringLiteral("Tutar       :1,234,567,890.12")));
    // The words, on as many lines as the receipt gives them, joined back.
    QString words;
    for (const PrintedItem &item : recorder.textItems()) {
        if (item.text.startsWith(QStringLiteral("YUKARIDA")))
            break;
        if (!words.isEmpty() || item.text.startsWith(QStringLiteral("YALNIZ ")))
            words += item.text;
    }
    EXPECT_TRUE(words.startsWith(QStringLiteral("YALNIZ BİRMİLYAR"))) << words.toStdString();
    EXPECT_EQ(words, QStringLiteral("YALNIZ BİRMİLYARİKİYÜZOTUZDÖRTMİLYONBEŞYÜZALTMIŞYEDİBİNSEKİZYÜZDOKSAN TL ONİKİ KR"));
}

// The account panel's debit, credit and balance boxes once kept a typing limit of 15 and cut
// a longer total the program put in ("-99,999,999,998.99" lost its last digits); they show
// every total whole.
TEST_F(CashWindows, AnAccountsTotalsLongerThanFifteenCharactersShowWhole)
{
    addAccounts({{"C9", QStringLiteral("Büyük Müşteri"), 1, 99999999999.99}});
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Cari");
    w->cari1(0)->setText("C9");
    key(Qt::Key_Return);
    EXPECT_EQ(w->cari1(5)->text(), "1.00");
    EXPECT_EQ(w->cari1(6)->text(), "99,999,999,999.99");
    EXPECT_EQ(w->cari1(7)->text(), "-99,999,999,998.99");
}

// The receipt number after the highest one of the nine digits the number box takes,
// "1000000000", showed cut as "100000000", another receipt's number. It shows whole.
TEST_F(CashWindows, AReceiptNumberProposedPastTheDigitsItsBoxTakesShowsWhole)
{
    ScriptedMessages elsewhere;
    ASSERT_TRUE(postAccountEntry(*company.db, {bookOf(1), "01", "", "15.01.2015", kIncome},
                                 {"C1", "999999999", "", "5", "", ""}, elsewhere)
                    .done());
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Cari");
    EXPECT_EQ(w->cari1(1)->text(), "1000000000");
    EXPECT_EQ(typingLimit(w->cari1(1)), 9);
    // Posted as shown, the number the receipt file cannot hold is refused with a word, not
    // written as another.
    postC1(w, mbr::No);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Evrak No en fazla 9 karakter olabilir."));
    EXPECT_EQ(rows("kasahar"), 1);
}

TEST_F(CashWindows, PostingAskesForTheReceiptAndReturnsToTheHeader)
{
    Kasagir *w = open(1);
    g().collectionReceiptCopies = 1;
    header(w);
    openKind(w, "Cari");
    postC1(w, mbr::No);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(msgs.last().text, receiptQuestion("Gelir"));
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_EQ(rows("kasahar"), 1);
    EXPECT_EQ(rows("carihar"), 1);
    EXPECT_EQ(w->openPanel(), Panel::None);
    EXPECT_EQ(w->heightTwips(), kHeaderHeight);
    EXPECT_TRUE(w->cari1(0)->text().isEmpty());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_EQ(w->text1(2)->text(), "15.01.2015") << "the header keeps its values";

    // The next receipt number follows the one just written.
    w->text1(4)->setFocus();
    openKind(w, "Cari");
    EXPECT_EQ(w->cari1(1)->text(), "100001");
}

// The receipt after a posting went nowhere without a word when the printer did not accept jobs;
// the posting stays saved and the message says so and why.
TEST_F(CashWindows, APostingWhosePrintWasRefusedStaysSaved)
{
    Kasagir *w = open(1);
    g().collectionReceiptCopies = 1;
    header(w);
    openKind(w, "Cari");
    ScriptedPrintSystem system(QStringLiteral("Makbuz"));
    PrintSystemGuard guard(&system);
    system.answer({PrinterRefusal::NotAccepting, QStringLiteral("Makbuz"), QString(), 0});
    QtPrintSurface printer(PrintTarget::systemPrinter());
    installPrintSurface(&printer);
    postC1(w, mbr::Yes);
    installPrintSurface(&recorder);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Makbuz yazdırılamadı; kayıt yapıldı.\n\n\"Makbuz\" yazıcısı iş kabul "
                                               "etmiyor; belge yazdırılmadı.\nYazıcı işleri yeniden kabul edince "
                                               "yeniden yazdırın."));
    EXPECT_TRUE(system.jobs().isEmpty());
    EXPECT_EQ(rows("kasahar"), 1);
    EXPECT_EQ(rows("carihar"), 1);
    EXPECT_DOUBLE_EQ(card(QStringLiteral("C1"))->value(QStringLiteral("alc")).toDouble(), 190);

    // Taken, the receipt is one job named after it.
    system.answer({PrinterRefusal::None, QStringLiteral("Makbuz"), QString(), 0});
    installPrintSurface(&printer);
    w->text1(4)->setFocus();
    openKind(w, "Cari");
    postC1(w, mbr::Yes);
    installPrintSurface(&recorder);
    ASSERT_EQ(system.jobs().size(), 1);
    EXPECT_EQ(system.jobs().first().name, QStringLiteral("Tahsilat Makbuzu 100001"));
}

// Another workstation wrote the number proposed here while the panel was open: the entry takes
// the next number, and the receipt bears the number written.
TEST_F(CashWindows, ReceiptBearsTheNumberTakenAtTheSave)
{
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Cari");
    ASSERT_EQ(w->cari1(1)->text(), "100000");
    ScriptedMessages elsewhere;
    ASSERT_TRUE(postAccountEntry(*company.db, {bookOf(1), "01", "", "15.01.2015", kIncome},
                                 {"C1", "100000", "", "5", "", "100000"}, elsewhere)
                    .done());
    g().collectionReceiptCopies = 1;
    postC1(w, mbr::Yes);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_TRUE(recorder.findText(QStringLiteral("Makbuz No:100001")));
    auto rs = company.db->openQuery(Query("kasahar").orderBy("ref"));
    rs->moveLast();
    EXPECT_EQ(rs->text("eno"), "100001");
}

// "istanbul" typed as the account of a cash entry found the card "İSTANBUL", but the box kept
// the small letters and the receipt printed "Müşteri Kodu: istanbul". The box takes the code as
// the card stores it, and the entry and its receipt carry it.
TEST_F(CashWindows, AnAccountCodeTypedInSmallLettersPrintsOnTheReceiptAsTheCardStoresIt)
{
    addAccounts({{QStringLiteral("İSTANBUL"), QStringLiteral("İstanbul Gıda Pazarı, Şişli")}});
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Cari");
    g().collectionReceiptCopies = 1;
    w->cari1(0)->setText(QStringLiteral("istanbul"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->cari1(0)->text(), QStringLiteral("İSTANBUL"));
    EXPECT_EQ(w->cari1(4)->text(), QStringLiteral("İstanbul Gıda Pazarı, Şişli"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("150");
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_TRUE(recorder.findText(QStringLiteral("Müşteri Kodu: İSTANBUL")));
    for (const PrintedItem &item : recorder.textItems())
        EXPECT_FALSE(item.text.contains(QStringLiteral("istanbul"))) << item.text.toStdString();
    auto rs = company.db->openQuery(Query("carihar").orderBy("ref"));
    rs->moveLast();
    EXPECT_EQ(rs->text("ckod"), QStringLiteral("İSTANBUL"));
}

TEST_F(CashWindows, ChequePanelLooksUpPortfolioChequesAndHasTwoEsc)
{
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Çek");
    for (const char *dur : {"X", "C", "B", "T", "K"}) {
        msgs.clear();
        w->cek1(0)->setText(QStringLiteral("Ç%1").arg(QString::fromLatin1(dur)));
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1) << dur;
        EXPECT_EQ(msgs.last().text, QStringLiteral(" G i r i l e n   Ç e k   P o r t f ö y d e   D e ğ i l ")) << dur;
        EXPECT_EQ(focus(), w->cek1(0));
        EXPECT_TRUE(w->cek1(3)->text().isEmpty());
    }
    w->cek1(0)->setText(QStringLiteral("ÇP"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->cek1(2)->text(), QStringLiteral("ÇP Nolu Çek Tahsilatı"));
    EXPECT_EQ(w->cek1(3)->text(), "2,500.00");
    EXPECT_EQ(w->cek1(8)->text(), QStringLiteral("Portföy"));
    EXPECT_TRUE(w->cek1(0)->isReadOnly());
    EXPECT_EQ(focus(), w->cek1(1));

    // First Esc: the cheque is dropped, the panel waits for another number.
    key(Qt::Key_Escape);
    EXPECT_EQ(w->openPanel(), Panel::Cheque);
    EXPECT_TRUE(w->cek1(2)->text().isEmpty());
    EXPECT_FALSE(w->cek1(0)->isReadOnly());
    EXPECT_EQ(focus(), w->cek1(0));
    // Second Esc, in the number box: the panel closes.
    key(Qt::Key_Escape);
    EXPECT_EQ(w->openPanel(), Panel::None);
    EXPECT_EQ(focus(), w->tur());

    // Cashed by F3.
    openKind(w, "Çek");
    w->cek1(0)->setText(QStringLiteral("ÇP"));
    key(Qt::Key_Return);
    type("77");
    key(Qt::Key_F3);
    EXPECT_EQ(rows("kasahar"), 1);
    EXPECT_EQ(w->openPanel(), Panel::None);
    EXPECT_FALSE(w->cek1(0)->isReadOnly());
}

TEST_F(CashWindows, InvoicePanelSplitsOnTheRate)
{
    Kasagir *w = open(1);
    header(w);
    openKind(w, "Fatura");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("118");
    key(Qt::Key_Return);
    // The rate is stored whole: a fraction typed stays and is refused, never stored cut to 8.
    const QString vatBefore = w->fat1(5)->text();
    type("8,5");
    EXPECT_EQ(w->fat1(3)->text(), "8,");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "K d v   O r a n ı   T a m   S a y ı   O l m a l ı d ı r.");
    EXPECT_EQ(focus(), w->fat1(3));
    EXPECT_EQ(w->fat1(5)->text(), vatBefore) << "no split";
    w->fat1(3)->selectAll();
    type("18");
    key(Qt::Key_Return);
    EXPECT_EQ(w->fat1(4)->text(), "100.00");
    EXPECT_EQ(w->fat1(5)->text(), "18.00");
    EXPECT_EQ(focus(), w->fat1(4));
}

// A bank's name takes 50 characters: typed into a new bank card, such a name shows whole in
// its box, not some seventeen characters of it.
TEST_F(CashWindows, BankCardShowsALongNameWholeWhileItIsTyped)
{
    g().formMode = 2;
    Kasahepsi *list = openFromMenu<Kasahepsi>();
    ASSERT_TRUE(list);
    key(Qt::Key_Insert);
    Kasatan *c = openWindow<Kasatan>();
    ASSERT_TRUE(c);
    activate(c);
    EXPECT_EQ(c->text1(1)->maxLength(), 50);
    c->text1(0)->setText("B2");
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), c->text1(1));
    const QString name = QStringLiteral("Ziraat Bankası Ankara Kızılay Şubesi Ticari Hesabı");
    ASSERT_EQ(name.size(), 50);
    type(name);
    QApplication::processEvents();
    QLineEdit *box = c->text1(1);
    EXPECT_EQ(box->text(), name);
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() - 4;
    EXPECT_LE(box->fontMetrics().horizontalAdvance(name), room);
    key(Qt::Key_Escape);
}

TEST_F(CashWindows, CardLockDateOpensByThreePressesAndThePassword)
{
    Kasahepsi *list = openFromMenu<Kasahepsi>();
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->currentRow(), 0) << "storage order, first row";
    key(Qt::Key_Return);
    Kasatan *c = openWindow<Kasatan>();
    ASSERT_TRUE(c);
    activate(c);
    EXPECT_FALSE(c->text1(0)->isEnabled());
    EXPECT_EQ(c->text1(1)->maxLength(), 15);
    EXPECT_EQ(c->text1(2)->text(), "31.12.2014");
    EXPECT_FALSE(c->lockDateOpen());
    EXPECT_EQ(focus(), c->text1(1));

    // Two presses, Enter between, one more: still locked.
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    key(Qt::Key_Return);
    key(Qt::Key_F6);
    EXPECT_FALSE(c->lockDateOpen());
    EXPECT_EQ(c->unlockPresses(), 1);
    type("ABC");
    EXPECT_EQ(c->unlockPresses(), 1) << "letters typed count nothing";

    // With a login password it is asked first.
    g().passwordRequired = true;
    setPasswordCheck([](const QString &typed) { return typed == QStringLiteral("kzt"); });
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    ASSERT_TRUE(c->passwordBox()->isVisible());
    EXPECT_EQ(focus(), c->passwordBox());
    type("yok");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(c->lockDateOpen());
    for (int i = 0; i < kUnlockPresses; ++i)
        key(Qt::Key_F6);
    type("kzt");
    key(Qt::Key_Return);
    EXPECT_TRUE(c->lockDateOpen());
    EXPECT_EQ(focus(), c->text1(2));
    c->text1(2)->setText("31.01.2015");
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(p));
    auto rs = company.table("kasa");
    rs->setIndex("kod");
    rs->seek("=", "01");
    EXPECT_EQ(dateFromSerial(rs->number("kil")), QDate(2015, 1, 31));
}

TEST_F(CashWindows, CardSaysUnderItsLockDateThatF6ThreeTimesOpensIt)
{
    Kasahepsi *list = openFromMenu<Kasahepsi>();
    key(Qt::Key_Return);
    Kasatan *c = openWindow<Kasatan>();
    ASSERT_TRUE(c);
    activate(c);
    ASSERT_FALSE(c->lockDateOpen());
    ASSERT_TRUE(c->lockHint()->isVisible()) << "an edited box tells how its lock date opens";
    EXPECT_EQ(c->lockHint()->text(), QStringLiteral("Kilidi Açmak İçin F6 Tuşuna 3 Kez Basınız"));
    EXPECT_GT(c->lockHint()->geometry().top(), c->text1(2)->geometry().top()) << "under the lock date";
    EXPECT_LT(c->lockHint()->geometry().top(), c->text1(3)->geometry().top());
    for (int i = 0; i < kUnlockPresses; ++i)
        key(Qt::Key_F6);
    EXPECT_TRUE(c->lockDateOpen());
    EXPECT_FALSE(c->lockHint()->isVisible());
    c->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new box's lock date is open from the start: nothing to say.
    activate(list);
    key(Qt::Key_Insert);
    Kasatan *n = openWindow<Kasatan>();
    ASSERT_TRUE(n);
    activate(n);
    EXPECT_TRUE(n->lockDateOpen());
    EXPECT_FALSE(n->lockHint()->isVisible());
}

TEST_F(CashWindows, TheCardsTotalsMovedUpWhenItsLockDateOpened)
{
    openFromMenu<Kasahepsi>();
    key(Qt::Key_Return);
    Kasatan *c = openWindow<Kasatan>();
    ASSERT_TRUE(c);
    activate(c);
    ASSERT_TRUE(c->lockHint()->isVisible());
    const QRect in = c->text1(3)->geometry();
    const QRect out = c->text1(4)->geometry();
    for (int i = 0; i < kUnlockPresses; ++i)
        key(Qt::Key_F6);
    ASSERT_TRUE(c->lockDateOpen());
    QApplication::processEvents();
    EXPECT_EQ(c->text1(3)->geometry(), in) << "Giren Tutar where it stood";
    EXPECT_EQ(c->text1(4)->geometry(), out) << "Çıkan Tutar where it stood";
    key(Qt::Key_Escape);
}

TEST_F(CashWindows, RefusedCardStaysOnScreen)
{
    Kasahepsi *list = openFromMenu<Kasahepsi>();
    key(Qt::Key_Insert);
    Kasatan *c = openWindow<Kasatan>();
    ASSERT_TRUE(c);
    activate(c);
    type("03");
    key(Qt::Key_Return);
    QPointer<QWidget> p(c);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Kasa Tanımlaması Yapılamadı.\n\nKasa Adı Boş Geçilemez."));
    EXPECT_FALSE(gone(p));
    c->text1(1)->setText(QStringLiteral("Yeni Kasa"));
    c->text1(2)->setText("31.12.2014");
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(list->currentCode(), "03");
    EXPECT_EQ(shown(list, 3), ".00");
}

TEST_F(CashWindows, ListDeletesOnlyAnUnusedBox)
{
    addBox("kasa", "03", "Yarım", std::nullopt, 0.5, 0);
    addBox("kasa", "04", "Hareketli", std::nullopt, 0, 0);
    auto m = company.table("kasahar");
    m->addNew();
    m->setValue("ref", qint64(1));
    m->setValue("kkod", "04");
    m->update();
    Kasahepsi *list = openFromMenu<Kasahepsi>();
    const QString refusal = QStringLiteral(" K a s a    İ p t a l   E d i l e m e z \n K a s a   İ ş l e m   G ö r m ü ş ");
    for (int row : {2, 3}) {
        list->selectRow(row);
        msgs.clear();
        msgs.answer(mbr::Yes);
        key(Qt::Key_Delete);
        ASSERT_EQ(msgs.count(), 2) << row;
        EXPECT_EQ(msgs.boxes().at(0).text, QStringLiteral(" K a s a   S i l i n e c  e k \n O n a y l ı y o r   m u s u n u z ? "));
        EXPECT_EQ(msgs.last().text, refusal) << row;
    }
    EXPECT_EQ(list->rowCount(), 4);
    list->selectRow(1);
    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->currentRow(), 2) << "the last row becomes current";
}

TEST_F(CashWindows, ListPicksForTheEntryWindow)
{
    Kasagir *w = open(1);
    w->text1(0)->setText("0");
    key(Qt::Key_F9);
    Kasahepsi *list = openWindow<Kasahepsi>();
    ASSERT_TRUE(list);
    activate(list);
    list->selectRow(1);
    key(Qt::Key_Space);
    EXPECT_FALSE(list->searchFrame()->isVisible()) << "no search frame";
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(0)->text(), "02");
}

} // namespace
