#include "common/keyboard.h"
#include "core/genel.h"
#include "core/state.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/cardwindow.h"
#include "ui/picker.h"
#include "ui/reportwindow.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

struct Form
{
    QWidget w;
    QList<QLineEdit *> e;
    BoxArray *boxes;
    // `maxLength`: the typing limit the first box is given before it is added; 0: none.
    explicit Form(const QList<BoxKind> &kinds, bool wrap = false, int maxLength = 0)
    {
        auto *lay = new QVBoxLayout(&w);
        boxes = new BoxArray(&w, wrap);
        for (BoxKind k : kinds) {
            auto *ed = new QLineEdit(&w);
            if (maxLength > 0 && e.isEmpty())
                ed->setMaxLength(maxLength);
            lay->addWidget(ed);
            e << ed;
            boxes->add(ed, k);
        }
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        e[0]->setFocus();
        QApplication::processEvents();
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
};

} // namespace

TEST(BoxArray, EnterDownUpMoveAndWrapOnlyWhenAsked)
{
    Form f({BoxKind::Text, BoxKind::Text, BoxKind::Text});
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(f.focus(), f.e[1]);
    f.e[2]->setEnabled(false); // a disabled box is passed over
    QTest::keyClick(f.e[1], Qt::Key_Down);
    EXPECT_EQ(f.focus(), f.e[1]) << "no wrap: stays at the end";
    QTest::keyClick(f.e[1], Qt::Key_Up);
    EXPECT_EQ(f.focus(), f.e[0]);
    QTest::keyClick(f.e[0], Qt::Key_Up);
    EXPECT_EQ(f.focus(), f.e[0]);

    Form g({BoxKind::Text, BoxKind::Text}, true);
    QTest::keyClick(g.e[0], Qt::Key_Up);
    EXPECT_EQ(g.focus(), g.e[1]) << "a card window wraps";
    // A key box that refuses keeps the focus.
    g.boxes->setAccept([](int i) { return i != 1; });
    QTest::keyClick(g.e[1], Qt::Key_Return);
    EXPECT_EQ(g.focus(), g.e[1]);
}

TEST(BoxArray, UpInTheFirstBoxCanStayOrGoToANamedBoxAndArrowsCanBeOff)
{
    // Enter wraps while Up in the first box stays (or goes to a named box).
    for (int target : {BoxArray::kStay, 1}) {
        Form f({BoxKind::Text, BoxKind::Text, BoxKind::Text}, true);
        f.boxes->setUpFromFirst(target);
        QTest::keyClick(f.e[0], Qt::Key_Up);
        EXPECT_EQ(f.focus(), target == BoxArray::kStay ? f.e[0] : f.e[1]) << target;
        f.e[2]->setFocus();
        QTest::keyClick(f.e[2], Qt::Key_Return);
        EXPECT_EQ(f.focus(), f.e[0]) << target;
        QTest::keyClick(f.e[0], Qt::Key_Down);
        QTest::keyClick(f.e[1], Qt::Key_Up);
        EXPECT_EQ(f.focus(), f.e[0]) << target;
    }
    // Arrows off: Up and Down keep the focus, Enter moves on.
    Form g({BoxKind::Text, BoxKind::Text}, true);
    g.boxes->setArrowKeys(false);
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(g.e[0], k);
        EXPECT_EQ(g.focus(), g.e[0]) << k;
    }
    QTest::keyClick(g.e[0], Qt::Key_Return);
    EXPECT_EQ(g.focus(), g.e[1]);
}

// A box that hands the focus on while it takes it (to a list laid over it) does not stay in
// the focus colours.
TEST(BoxArray, BoxHandingTheFocusOnAtOnceLooksIdle)
{
    Form f({BoxKind::Text, BoxKind::Text});
    auto *over = new QLineEdit(&f.w);
    over->show();
    struct HandOn : QObject
    {
        QWidget *to;
        explicit HandOn(QWidget *t) : to(t) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusIn)
                to->setFocus();
            return false;
        }
    } handOn(over);
    f.e[1]->installEventFilter(&handOn); // installed last: runs before the array's
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(f.focus(), over);
    EXPECT_EQ(f.e[1]->palette().color(QPalette::Base), vbColor(focuscolor::IdleBack));
    EXPECT_EQ(f.e[0]->palette().color(QPalette::Base), vbColor(focuscolor::IdleBack));
}

TEST(BoxArray, FocusColoursAndWholeTextSelected)
{
    Form f({BoxKind::Text, BoxKind::Text});
    f.e[1]->setText("metin");
    QTest::keyClick(f.e[0], Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.e[1]->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(f.e[1]->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(f.e[0]->palette().color(QPalette::Base), vbColor(0xC0E0FF));
    EXPECT_EQ(vbColor(0xC0E0FF), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_EQ(f.e[1]->selectedText(), QStringLiteral("metin"));
}

// A box that is left, and a box the window fills while it has no focus, show their text
// from its start; a box being typed into keeps its caret.
TEST(BoxArray, BoxWithoutTheFocusShowsItsTextFromItsStart)
{
    Form f({BoxKind::Text, BoxKind::Text, BoxKind::Text});
    const QString name = QStringLiteral("Deneme Ticaret ve Sanayi Anonim Şirketi");
    f.e[0]->setText(name);
    QTest::keyClick(f.e[0], Qt::Key_End);
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(f.e[0]->cursorPosition(), 0) << "left with Enter";
    f.e[2]->setText(name);
    EXPECT_EQ(f.e[2]->cursorPosition(), 0) << "filled by the window";
    QTest::keyClicks(f.e[1], "abc");
    EXPECT_EQ(f.e[1]->cursorPosition(), 3);
    f.e[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.e[1]->cursorPosition(), 0) << "left with a click elsewhere";
    EXPECT_EQ(f.e[1]->text(), QStringLiteral("abc"));
}

// A disabled box, and a locked box without the focus, look inactive: grey text on the
// window's background instead of the boxes' colours.
TEST(BoxArray, DisabledAndLockedBoxesLookInactive)
{
    Form f({BoxKind::Text, BoxKind::Text, BoxKind::Text});
    const QColor windowBack = f.w.palette().color(QPalette::Active, QPalette::Window);
    const QColor grey = vbColor(focuscolor::InactiveText);
    f.e[1]->setEnabled(false);
    EXPECT_EQ(f.e[1]->palette().color(QPalette::Disabled, QPalette::Base), windowBack);
    EXPECT_EQ(f.e[1]->palette().color(QPalette::Disabled, QPalette::Text), grey);
    EXPECT_NE(windowBack, vbColor(focuscolor::IdleBack));

    f.e[2]->setReadOnly(true);
    EXPECT_EQ(f.e[2]->palette().color(QPalette::Active, QPalette::Base), windowBack);
    EXPECT_EQ(f.e[2]->palette().color(QPalette::Active, QPalette::Text), grey);
    f.e[2]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.e[2]->palette().color(QPalette::Active, QPalette::Base), vbColor(focuscolor::Back))
        << "with the focus it shows where the focus is";
    f.e[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.e[2]->palette().color(QPalette::Active, QPalette::Base), windowBack);
    f.e[2]->setReadOnly(false);
    EXPECT_EQ(f.e[2]->palette().color(QPalette::Active, QPalette::Base), vbColor(focuscolor::IdleBack));
    EXPECT_EQ(f.e[2]->palette().color(QPalette::Active, QPalette::Text), vbColor(focuscolor::IdleText));
}

TEST(BoxArray, KeyFiltersAndMasks)
{
    g().workingYear = QStringLiteral("2015");
    Form f({BoxKind::Amount, BoxKind::Whole, BoxKind::Date, BoxKind::Text});
    QTest::keyClicks(f.e[0], "12a34,5");
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("1,234.5")) << "letters dropped, comma typed as a point, grouped";
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("1,234.50")) << "display form on leaving";
    QTest::keyClicks(f.e[1], "4x 2");
    EXPECT_EQ(f.e[1]->text(), QStringLiteral("42")) << "letters and blanks skipped in a whole number";
    QTest::keyClick(f.e[1], Qt::Key_Return);
    QTest::keyClicks(f.e[2], "1205");
    EXPECT_EQ(f.e[2]->text(), QStringLiteral("12.05.2015"));
    QTest::keyClick(f.e[2], Qt::Key_Return);
    EXPECT_EQ(f.e[2]->text(), QStringLiteral("12.05.2015"));
    f.e[2]->setFocus();
    f.e[2]->setText("31.02.2015"); // not a date: emptied on leaving
    QTest::keyClick(f.e[2], Qt::Key_Return);
    EXPECT_EQ(f.e[2]->text(), QString());
    g().reset();
}

namespace {

// A lone box masked as a date by the kit's two calls, as a search box by date is.
class MaskedBox : public QObject
{
public:
    QLineEdit *box;
    explicit MaskedBox(QLineEdit *b) : box(b) { b->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            dateMaskPress(box, static_cast<QKeyEvent *>(event)->text());
        else if (event->type() == QEvent::KeyRelease)
            if (const int key = vbKeyCode(static_cast<QKeyEvent *>(event)->key()); key != vbkey::Return && key != 0)
                dateMaskRelease(box, key);
        return false;
    }
};

} // namespace

// The mask completed the working year as soon as day and month were typed and the box's ten
// characters dropped the year typed after it: "15012027" gave 15.01.2026, "29022028" in a common
// working year an empty box. Digits typed after the completed year replace it, in every kind of
// date box; a day and month alone still take the working year.
TEST(BoxArray, ADateTypedWholeKeepsTheYearTypedNotTheWorkingYear)
{
    g().workingYear = QStringLiteral("2026");
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    BoxArray boxes(&w);
    ReportCriteria criteria(&w, false);
    QLineEdit *date = new QLineEdit(&w), *reportDate = new QLineEdit(&w), *search = new QLineEdit(&w), *after = new QLineEdit(&w);
    for (QLineEdit *e : {date, reportDate, search, after}) {
        e->setMaxLength(10);
        lay->addWidget(e);
    }
    date->setObjectName(QStringLiteral("date"));
    reportDate->setObjectName(QStringLiteral("report date"));
    search->setObjectName(QStringLiteral("search"));
    boxes.add(date, BoxKind::Date);
    criteria.addDate(reportDate);
    MaskedBox masked(search);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const struct
    {
        const char *typed;
        int backspaces;
        const char *shown; // while typing
        const char *kept;  // after leaving the box (the search box keeps what it shows)
    } cases[] = {
        {"15012027", 0, "15.01.2027", "15.01.2027"},
        {"31122025", 0, "31.12.2025", "31.12.2025"},
        {"29022028", 0, "29.02.2028", "29.02.2028"},   // a leap day of a year typed in a common working year
        {"15.01.2027", 0, "15.01.2027", "15.01.2027"}, // typed with separators
        {"1501", 0, "15.01.2026", "15.01.2026"},       // day and month alone: the working year
        {"2902", 0, "29.02.2026", ""},                 // no leap day in the working year: emptied on leaving
        {"150120", 0, "15.01.20", ""},                 // a year begun and not ended
        {"1501", 2, "15.01.20", ""},                   // Backspace shortens the completed year as before
        {"150120251", 0, "15.01.2025", "15.01.2025"},  // no digit past a year typed whole
    };
    for (QLineEdit *e : {date, reportDate, search})
        for (const auto &c : cases) {
            e->setFocus();
            e->clear();
            QTest::keyClicks(e, c.typed);
            for (int i = 0; i < c.backspaces; ++i)
                QTest::keyClick(e, Qt::Key_Backspace);
            EXPECT_EQ(e->text(), QString::fromUtf8(c.shown)) << e->objectName().toStdString() << " typed " << c.typed;
            after->setFocus();
            QApplication::processEvents();
            if (e != search) {
                EXPECT_EQ(e->text(), QString::fromUtf8(c.kept)) << e->objectName().toStdString() << " typed " << c.typed << " and left";
            }
        }
    g().reset();
}

// The movement dialogs' type lists completed "th" to "th-Tahsilat", which the save refused after
// the whole entry ("İşlem Tipi Listede Yok"), and the card's group boxes kept "grp03" in small
// letters. A combo of a fixed list takes the item its text names on Enter and on F3, or refuses
// the text there, keeping it and the focus, and nothing is saved; a combo of codes takes its
// code in capitals; a combo of a fixed list in a BoxArray (Evet / Hayır) the same on Enter.
TEST(OverlayCombo, AFixedListTakesItsItemInSmallLettersAndRefusesATextNamingNoneWhereTyped)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    BoxArray boxes(&w, true);
    QLineEdit *e[3];
    for (QLineEdit *&box : e) {
        box = new QLineEdit(&w);
        lay->addWidget(box);
        boxes.add(box, BoxKind::Text);
    }
    auto *types = new QComboBox(&w);
    types->addItems({"TH-Tahsilat", "TD-Tediye", "SI-Satış İade Fatura"});
    auto *groups = new QComboBox(&w);
    groups->addItems({"GRP01", "GRP03"});
    auto *yesNo = new QComboBox(&w);
    yesNo->setEditable(true);
    yesNo->setInsertPolicy(QComboBox::NoInsert);
    yesNo->addItems({"Hayır", "Evet"});
    for (QComboBox *c : {types, groups, yesNo})
        lay->addWidget(c);
    boxes.setFixedList(boxes.add(yesNo, BoxKind::Text), QStringLiteral("G i r i l e n   D e ğ e r"));
    int saves = 0;
    (new OverlayCombo(&boxes, 1, types, [&] { ++saves; }, {}))->setFixedList(QStringLiteral("İ ş l e m   T i p i"));
    (new OverlayCombo(&boxes, 2, groups, {}, {}))->setCodes();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const struct
    {
        QComboBox *combo;
        QLineEdit *box; // the box it lies over; none for the BoxArray's own combo
        const char *typed;
        Qt::Key key;
        const char *taken; // what the box (the combo) holds; empty: refused
    } cases[] = {
        {types, e[1], "th", Qt::Key_Return, "TH-Tahsilat"},
        {types, e[1], "td", Qt::Key_F3, "TD-Tediye"},
        {types, e[1], "si", Qt::Key_Return, "SI-Satış İade Fatura"},
        {types, e[1], "zz", Qt::Key_Return, ""},
        {types, e[1], "zz", Qt::Key_F3, ""},
        {groups, e[2], "grp03", Qt::Key_Return, "GRP03"},
        {groups, e[2], "yeni1", Qt::Key_F3, "YENİ1"}, // a code not listed, in capitals
        {yesNo, nullptr, "e", Qt::Key_Return, "Evet"},
        {yesNo, nullptr, "hayır", Qt::Key_Return, "Hayır"},
        {yesNo, nullptr, "x", Qt::Key_Return, ""},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const bool refused = !*c.taken;
        if (c.box) {
            c.box->setText(QStringLiteral("önceki"));
            c.box->setFocus();
        } else {
            c.combo->setFocus();
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.combo) << c.typed;
        c.combo->lineEdit()->selectAll();
        test::KeyboardDriver::type(typed);
        const int before = msgs.count(), savesBefore = saves;
        QTest::keyClick(c.combo, c.key);
        QApplication::processEvents();
        if (refused) {
            EXPECT_EQ(msgs.count(), before + 1) << c.typed;
            EXPECT_EQ(msgs.last().text, notInListMessage(c.box ? QStringLiteral("İ ş l e m   T i p i")
                                                               : QStringLiteral("G i r i l e n   D e ğ e r")));
            EXPECT_EQ(QApplication::focusWidget(), c.combo) << c.typed << ": the focus stays where it was typed";
            EXPECT_EQ(c.combo->currentText(), typed) << c.typed;
            if (c.box) {
                EXPECT_EQ(c.box->text(), QStringLiteral("önceki")) << c.typed;
            }
            EXPECT_EQ(saves, savesBefore) << c.typed << ": nothing saved";
        } else {
            EXPECT_EQ(msgs.count(), before) << c.typed;
            EXPECT_EQ(c.box ? c.box->text() : c.combo->currentText(), QString::fromUtf8(c.taken)) << c.typed;
            if (c.key == Qt::Key_F3 && c.combo == types) {
                EXPECT_EQ(saves, savesBefore + 1) << c.typed;
            }
        }
    }
}

// "48.750,00" typed the Turkish way became "00" in an amount box and posted 0.00 without a word:
// the box keeps what was typed and refuses it, by Enter, the arrows, Tab or a function key,
// saying how to type an amount; the program's own forms leave the box in display form.
TEST(BoxArray, AnAmountBoxRefusesATextThatIsNoAmountAndKeepsIt)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    Form f({BoxKind::Amount, BoxKind::Text});
    int windowKeys = 0;
    f.boxes->setKeyHandler([&](int, int key, Qt::KeyboardModifiers) { return key == vbkey::F3 && ++windowKeys; });
    QTest::keyClicks(f.e[0], "48.750,00");
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("48.750,00"));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab, Qt::Key_F3}) {
        msgs.clear();
        QTest::keyClick(f.e[0], k);
        ASSERT_EQ(msgs.count(), 1) << k;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("48.750,00"))) << k;
        EXPECT_EQ(msgs.last().style, 16) << k;
        EXPECT_EQ(f.focus(), f.e[0]) << k;
        EXPECT_EQ(f.e[0]->text(), QStringLiteral("48.750,00")) << k;
    }
    EXPECT_EQ(windowKeys, 0) << "F3 never reached the window";
    // Left by the mouse: the refusal comes once the click is done, and the focus comes back.
    msgs.clear();
    QTest::mouseClick(f.e[1], Qt::LeftButton);
    QTRY_COMPARE(msgs.count(), 1);
    EXPECT_EQ(f.focus(), f.e[0]);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("48.750,00"));

    // Typed the program's way, each leaves in display form; empty and 0 leave too (the
    // posting decides about them). A negative amount the window puts in reads as it shows.
    const std::pair<const char *, const char *> good[] = {
        {"48750", "48,750.00"}, {"48750.5", "48,750.50"}, {"48750,25", "48,750.25"}, {"0", "0.00"}, {"", ""},
    };
    for (const auto &[typed, shown] : good) {
        msgs.clear();
        f.e[0]->setFocus();
        f.e[0]->clear();
        QTest::keyClicks(f.e[0], typed);
        QTest::keyClick(f.e[0], Qt::Key_Return);
        EXPECT_EQ(msgs.count(), 0) << typed;
        EXPECT_EQ(f.focus(), f.e[1]) << typed;
        EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(shown)) << typed;
    }
    f.e[0]->setFocus();
    f.e[0]->setText(QStringLiteral("-12.30"));
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("-12.30"));
    EXPECT_EQ(msgs.count(), 0);
    // A locked box is never refused: it takes no typing.
    f.e[0]->setText(QStringLiteral("1.2.3"));
    f.e[0]->setReadOnly(true);
    f.e[0]->setFocus();
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
}

// "1.500" typed the Turkish way (one thousand five hundred) left an amount box as "1.50", and
// "199.999" as "200.00": a third decimal was rounded away. A money box keeps the cents: a
// text with more than two decimals is refused, quoted as typed, and kept for mending.
TEST(BoxArray, AnAmountBoxRoundedAThirdDecimalAway)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    Form f({BoxKind::Amount, BoxKind::Text});
    for (const char *typed : {"1.500", "199.999", "0.005", "12.3456"}) {
        msgs.clear();
        f.e[0]->setFocus();
        f.e[0]->clear();
        QTest::keyClicks(f.e[0], typed);
        QTest::keyClick(f.e[0], Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1) << typed;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QString::fromLatin1(typed))) << typed;
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("U Y A R I -> Girilen Tutarın Noktadan Sonra İkiden Fazla "
                                                               "Basamağı Var: ") + QString::fromLatin1(typed)))
            << msgs.last().text.toStdString();
        EXPECT_EQ(f.focus(), f.e[0]) << typed;
        EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(typed)) << typed;
    }
}

// A money box left by a click with "10.005" was refused only once the click was done: a save
// run before that (the click and F3 at once, or a save that the click itself started) read the
// box and stored 10.005. Every save asks the boxes first (refuseAnyUnread): the box is refused
// there, once, the focus and the text back in it, and the refusal the click left pending does
// not come again. A price box (setThousandths) takes the thousandths its field keeps, shows
// them as typed, and refuses a fourth decimal in a price's words, by a click as by Enter.
TEST(BoxArray, AnAmountLeftByAClickWasReadByASaveBeforeItsRefusalCame)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    const struct
    {
        bool price;
        const char *typed;
        const char *shown; // empty: refused
    } cases[] = {
        {false, "10.005", ""},      {false, "199.999", ""},    {false, "10.00", "10.00"},
        {true, "12.3456", ""},      {true, "12.345", "12.345"}, {true, "1234.5", "1,234.50"},
        {true, "0.005", "0.005"},   {true, "48.750,00", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.price ? "price " : "amount ") + c.typed);
        Form f({BoxKind::Amount, BoxKind::Text});
        if (c.price)
            f.boxes->setThousandths(0);
        const QString typed = QString::fromLatin1(c.typed);
        const QString refusal = c.price ? priceUnreadableMessage(typed) : amountUnreadableMessage(typed);
        QTest::keyClicks(f.e[0], typed);
        msgs.clear();
        QTest::mouseClick(f.e[1], Qt::LeftButton);
        // The save asked at once, before the click's refusal came.
        const bool refused = f.boxes->refuseAnyUnread();
        QTest::qWait(20);
        if (*c.shown == 0) {
            EXPECT_TRUE(refused);
            ASSERT_EQ(msgs.count(), 1) << "one refusal";
            EXPECT_EQ(msgs.last().text, refusal);
            EXPECT_EQ(f.focus(), f.e[0]);
            EXPECT_EQ(f.e[0]->text(), typed);
            // Left by a click alone, the refusal comes once the click is done.
            msgs.clear();
            QTest::mouseClick(f.e[1], Qt::LeftButton);
            QTRY_COMPARE(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, refusal);
            EXPECT_EQ(f.focus(), f.e[0]);
            EXPECT_EQ(f.e[0]->text(), typed);
        } else {
            EXPECT_FALSE(refused);
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_EQ(f.focus(), f.e[1]);
            EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.shown));
        }
    }
    EXPECT_TRUE(priceUnreadableMessage(QStringLiteral("12.3456"))
                    .startsWith(QStringLiteral("U Y A R I -> Girilen Fiyatın Noktadan Sonra Üçten Fazla Basamağı Var: 12.3456")));
    EXPECT_TRUE(priceUnreadableMessage(QStringLiteral("48.750,00")).startsWith(QStringLiteral("U Y A R I -> Girilen Fiyat Okunamıyor")));
}

// "1.234,56" typed in an amount box was refused with "Girilen Tutar Okunamıyor: 1.234.56", a
// text the user never typed: the box had turned the "," into a second point. A "," is the
// decimal point only where the text has none yet; after one it stays, so the box shows and the
// refusal quotes what was typed. "12,5" is still 12.5, a "," typed over a selection counts
// the text without it.
TEST(BoxArray, ARefusedAmountQuotesTheCommaItWasTypedWithNotASecondPoint)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    const QString amount = QStringLiteral("Girilen Tutar Okunamıyor: 1.234,56");
    const struct
    {
        BoxKind kind;
        BoxArray::Reads reads;
        const char *shown; // before the box is typed in, all selected; empty: none
        const char *typed;
        const char *kept;  // as the box shows it once typed
        const char *left;  // after Enter; nullptr: refused
    } cases[] = {
        {BoxKind::Amount, BoxArray::Reads::Amount, "", "1.234,56", "1.234,56", nullptr},
        {BoxKind::Text, BoxArray::Reads::Amount, "", "1.234,56", "1.234,56", nullptr},
        {BoxKind::Quantity, BoxArray::Reads::Quantity, "", "1.500,5", "1.500,5", nullptr},
        {BoxKind::Amount, BoxArray::Reads::Amount, "", "12,5", "12.5", "12.50"},
        {BoxKind::Amount, BoxArray::Reads::Amount, "1.5", ",75", ".75", "0.75"},
        {BoxKind::Text, BoxArray::Reads::Anything, "", "1.234,56", "1.234,56", "1.234,56"},
    };
    for (const auto &c : cases) {
        Form f({c.kind, BoxKind::Text});
        f.boxes->setReads(0, c.reads);
        f.e[0]->setText(QString::fromLatin1(c.shown));
        f.e[0]->setFocus();
        f.e[0]->selectAll();
        msgs.clear();
        QTest::keyClicks(f.e[0], c.typed);
        EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.kept)) << c.typed;
        QTest::keyClick(f.e[0], Qt::Key_Return);
        if (c.left) {
            EXPECT_EQ(msgs.count(), 0) << c.typed;
            EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.left)) << c.typed;
            continue;
        }
        ASSERT_EQ(msgs.count(), 1) << c.typed;
        const QString quoted = QString::fromLatin1(c.typed);
        EXPECT_EQ(msgs.last().text, c.kind == BoxKind::Quantity ? quantityUnreadableMessage(quoted)
                                                                : amountUnreadableMessage(quoted));
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral(": ") + quoted + QLatin1Char('\n'))) << c.typed;
        EXPECT_EQ(f.focus(), f.e[0]) << c.typed;
        EXPECT_EQ(f.e[0]->text(), quoted) << "kept as typed";
    }
    EXPECT_TRUE(amountUnreadableMessage(QStringLiteral("1.234,56")).startsWith(QStringLiteral("U Y A R I -> ") + amount));
}

// "184467440737096000" typed in an amount box was taken and posted as 483.84, its cents past the
// 64 bits: an amount, price or quantity past the largest amount the program keeps to the cent
// is refused where it is typed, quoted, the focus and the text kept; the largest is taken.
TEST(BoxArray, AnAmountTooLargeToKeepWasTakenAsAnotherAmount)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    const struct
    {
        BoxKind kind;
        BoxArray::Reads reads;
        const char *typed;
        const char *left; // after Enter; nullptr: refused
    } cases[] = {
        {BoxKind::Amount, BoxArray::Reads::Amount, "184467440737096000", nullptr},
        {BoxKind::Amount, BoxArray::Reads::Amount, "1000000000000", nullptr},
        {BoxKind::Amount, BoxArray::Reads::Amount, "999999999999.995", nullptr},
        {BoxKind::Amount, BoxArray::Reads::Amount, "99999999999999999999999999999999999999999", nullptr},
        {BoxKind::Quantity, BoxArray::Reads::Quantity, "184467440737096000", nullptr},
        {BoxKind::Text, BoxArray::Reads::Amount, "7770000000000000", nullptr},
        {BoxKind::Amount, BoxArray::Reads::Amount, "999999999999.99", "999,999,999,999.99"},
        {BoxKind::Amount, BoxArray::Reads::Amount, "1234567890.12", "1,234,567,890.12"},
        {BoxKind::Quantity, BoxArray::Reads::Quantity, "999999999999.99", "999,999,999,999.99"},
    };
    for (const auto &c : cases) {
        Form f({c.kind, BoxKind::Text});
        f.boxes->setReads(0, c.reads);
        f.e[0]->setFocus();
        msgs.clear();
        QTest::keyClicks(f.e[0], c.typed);
        const QString shown = f.e[0]->text();
        QTest::keyClick(f.e[0], Qt::Key_Return);
        if (c.left) {
            EXPECT_EQ(msgs.count(), 0) << c.typed;
            EXPECT_EQ(f.focus(), f.e[1]) << c.typed;
            EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.left)) << c.typed;
            continue;
        }
        ASSERT_EQ(msgs.count(), 1) << c.typed;
        const QString what = c.kind == BoxKind::Quantity ? QStringLiteral("Miktar") : QStringLiteral("Tutar");
        EXPECT_EQ(msgs.last().text, QStringLiteral("U Y A R I -> Girilen %1 Çok Büyük: %2\n\n"
                                                   "En Büyük %1 999,999,999,999.99 Olabilir.")
                                        .arg(what, shown))
            << c.typed;
        EXPECT_EQ(f.focus(), f.e[0]) << c.typed;
        EXPECT_EQ(f.e[0]->text(), shown) << c.typed << ": kept as typed";
    }
}

// A quantity typed the Turkish way ("1.500,5") once lost its second point as it was typed and
// read as 1.5005; it now stays as typed and is refused until it reads as one number.
TEST(BoxArray, AQuantityBoxKeepsASecondPointAndRefusesItInsteadOfReadingAnotherQuantity)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    Form f({BoxKind::Quantity, BoxKind::Text});
    QTest::keyClicks(f.e[0], "1.500,5");
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("1.500,5"));
    QTest::keyClick(f.e[0], Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, quantityUnreadableMessage(QStringLiteral("1.500,5")));
    EXPECT_EQ(f.focus(), f.e[0]);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("1.500,5"));
    msgs.clear();
    f.e[0]->clear();
    QTest::keyClicks(f.e[0], "1500,5");
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(f.focus(), f.e[1]);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("1,500.5"));
}

// "2.5" typed into a whole-number box (a rate, a count, days) lost its point and was taken as 25
// without a word. The box keeps "." and "," as typed, also in a full box ("18.5" is not cut to
// 18), and refuses the fraction when it is left, naming what it holds, the focus and the text
// kept; a whole number and the empty box are taken as before. The digit kinds of codes,
// document numbers and years still skip other keys.
TEST(BoxArray, AWholeNumberBoxRefusesATypedFractionInsteadOfReadingTwentyFive)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    const QString kdv = QStringLiteral("K d v   O r a n ı");
    struct Case
    {
        BoxKind kind;
        QString name;
        int maxLength; // 0: none
        bool commaAsPoint;
        const char *typed;
        const char *shown;
        bool refused;
    };
    const Case cases[] = {
        {BoxKind::Whole, {}, 0, false, "2.5", "2.5", true},
        {BoxKind::Whole, {}, 0, false, "2,5", "2,5", true},
        {BoxKind::Whole, {}, 0, true, "2,5", "2,5", true},
        {BoxKind::Whole, kdv, 2, false, "2.5", "2.", true},
        {BoxKind::Whole, kdv, 2, false, "18.5", "18.", true},
        {BoxKind::Whole, kdv, 2, false, "25", "25", false},
        {BoxKind::Whole, {}, 0, false, "0", "0", false},
        {BoxKind::Whole, {}, 0, false, "", "", false},
        {BoxKind::Digits, {}, 0, false, "2.5", "25", false},
        {BoxKind::Year, {}, 0, false, "2,5", "25", false},
    };
    for (const Case &c : cases) {
        const std::string what = std::string(c.typed) + " in a box of kind " + std::to_string(int(c.kind));
        Form f({c.kind, BoxKind::Text});
        if (c.maxLength > 0)
            f.e[0]->setMaxLength(c.maxLength);
        f.boxes->setWholeName(0, c.name);
        if (c.commaAsPoint)
            f.boxes->setCommaAsPoint(0);
        msgs.clear();
        QTest::keyClicks(f.e[0], c.typed);
        EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.shown)) << what;
        const QList<Qt::Key> leaving = c.refused ? QList<Qt::Key>{Qt::Key_Return, Qt::Key_Down, Qt::Key_Tab, Qt::Key_F3}
                                                 : QList<Qt::Key>{Qt::Key_Return};
        for (Qt::Key k : leaving) {
            msgs.clear();
            QTest::keyClick(f.e[0], k);
            if (c.refused) {
                ASSERT_EQ(msgs.count(), 1) << what << " " << k;
                EXPECT_EQ(msgs.last().text, wholeNumberMessage(c.name)) << what;
                EXPECT_EQ(msgs.last().style, 16) << what;
                EXPECT_EQ(f.focus(), f.e[0]) << what << " " << k;
            } else {
                EXPECT_EQ(msgs.count(), 0) << what;
                EXPECT_EQ(f.focus(), f.e[1]) << what;
            }
            EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.shown)) << what;
        }
    }
    EXPECT_EQ(wholeNumberMessage(), QStringLiteral("G i r i l e n   D e ğ e r   T a m   S a y ı   O l m a l ı d ı r."));
    EXPECT_EQ(wholeNumberMessage(kdv), QStringLiteral("K d v   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."));

    // Left by the mouse, the fraction comes back with the refusal; corrected, the box takes the
    // whole number and holds no more than its own limit again.
    Form f({BoxKind::Whole, BoxKind::Text});
    f.e[0]->setMaxLength(2);
    QTest::keyClicks(f.e[0], "18.");
    msgs.clear();
    QTest::mouseClick(f.e[1], Qt::LeftButton);
    QTRY_COMPARE(msgs.count(), 1);
    EXPECT_EQ(f.focus(), f.e[0]);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("18."));
    f.e[0]->end(false);
    QTest::keyClick(f.e[0], Qt::Key_Backspace);
    QTest::keyClick(f.e[0], Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(f.focus(), f.e[1]);
    EXPECT_EQ(f.e[0]->text(), QStringLiteral("18"));
    EXPECT_EQ(f.e[0]->maxLength(), 2);
}

TEST(Picker, DeliversOnlyIntoAnOpenWindow)
{
    auto *w = new QWidget;
    auto *box = new QLineEdit(w);
    w->show();
    picker::registerTarget("carikart", 1, box);
    EXPECT_TRUE(picker::deliver("carikart", 1, "C001"));
    EXPECT_EQ(box->text(), QStringLiteral("C001"));
    EXPECT_FALSE(picker::deliver("carikart", 2, "C002")) << "no box for that caller";
    delete w;
    EXPECT_FALSE(picker::deliver("carikart", 1, "C003")) << "the window is gone";
}

namespace {
struct Dialog : QWidget
{
};
struct Working : QWidget
{
    static int loads;
    Working() { ++loads; }
};
int Working::loads = 0;
} // namespace

TEST(Windows, OneInstanceBuiltAfreshAndOpenerDisabled)
{
    Working *a = showWindow<Working>();
    Working *b = showWindow<Working>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Working::loads, 1);
    Dialog *d = showDependent<Dialog>(a);
    EXPECT_FALSE(a->isEnabled());
    d->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(openWindow<Dialog>(), nullptr);
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    showWindow<Working>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Working::loads, 2) << "a closed window is built again at its next show";
}

// Ctrl+A and Shift+Home select in every kind of box, its mask and key filter included: a box
// holding a wrong figure is typed over at once, not emptied key by key.
TEST(BoxArray, CtrlAAndShiftHomeSelectInEveryKindOfBox)
{
    g().workingYear = QStringLiteral("2015");
    const struct
    {
        BoxKind kind;
        const char *text;
    } cases[] = {
        {BoxKind::Text, "FATURA STOK"},  {BoxKind::Code, "C1"},         {BoxKind::Amount, "1.234,56"},
        {BoxKind::Amount, "1,234.56"},   {BoxKind::Price, "12.50"},     {BoxKind::Rate, "18"},
        {BoxKind::Quantity, "1,500.5"},  {BoxKind::Whole, "2.5"},       {BoxKind::Digits, "101"},
        {BoxKind::Year, "2015"},         {BoxKind::Date, "12.05.2015"}, {BoxKind::ReportDate, "01.01"},
    };
    for (const auto &c : cases) {
        Form f({c.kind, BoxKind::Text});
        QLineEdit *box = f.e[0];
        box->setText(QString::fromUtf8(c.text));
        box->end(false);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), QString::fromUtf8(c.text)) << "Ctrl+A " << c.text;
        box->end(false);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        EXPECT_EQ(box->selectedText(), QString::fromUtf8(c.text)) << "Shift+Home " << c.text;
        QTest::keyClicks(box, "7");
        EXPECT_EQ(box->text(), QStringLiteral("7")) << c.text;
    }
    g().reset();
}

// A quantity box of 10 characters drew its thousands separators inside its typing limit:
// 999999999999 typed left "99,999,999" without a word. A box that groups thousands counts the
// characters its field keeps of the number, not the commas it draws: the whole field shows
// grouped, and a number past it, typed or pasted, stays as shown and is refused with a word,
// the focus and the text kept.
TEST(BoxArray, AGroupedBoxCountedItsSeparatorsInItsTypingLimit)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    const struct
    {
        BoxKind kind;
        const char *typed;
        bool pasted;
        const char *shown; // once typed
        const char *left;  // after Enter; nullptr: refused as too long
    } cases[] = {
        {BoxKind::Quantity, "9999999999", false, "9,999,999,999", "9,999,999,999"},
        {BoxKind::Quantity, "1234567.25", false, "1,234,567.25", "1,234,567.25"},
        {BoxKind::Quantity, "999999999999", false, "999,999,999,999", nullptr},
        {BoxKind::Quantity, "999999999999", true, "999,999,999,999", nullptr},
        {BoxKind::Amount, "9999999999", false, "9,999,999,999", "9,999,999,999.00"},
        {BoxKind::Amount, "99999999999", false, "99,999,999,999", nullptr},
    };
    for (const auto &c : cases) {
        Form f({c.kind, BoxKind::Text}, false, 10);
        f.e[0]->setFocus();
        msgs.clear();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(f.e[0], Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(f.e[0], c.typed);
        }
        EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.shown)) << c.typed;
        QTest::keyClick(f.e[0], Qt::Key_Return);
        if (c.left) {
            EXPECT_EQ(msgs.count(), 0) << c.typed;
            EXPECT_EQ(f.focus(), f.e[1]) << c.typed;
            EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.left)) << c.typed;
            continue;
        }
        ASSERT_EQ(msgs.count(), 1) << c.typed;
        EXPECT_EQ(msgs.last().text, numberTooLongMessage(QString::fromLatin1(c.shown), 10, c.kind == BoxKind::Quantity));
        EXPECT_EQ(f.focus(), f.e[0]) << c.typed;
        EXPECT_EQ(f.e[0]->text(), QString::fromLatin1(c.shown)) << c.typed << ": kept as shown";
    }
    EXPECT_EQ(numberTooLongMessage(QStringLiteral("999,999,999,999"), 10, true),
              QStringLiteral("U Y A R I -> Girilen Miktar Çok Uzun: 999,999,999,999\n\n"
                             "Bu Kutu Binlik Ayracı Dışında En Çok 10 Hane Alır."));
}

// "12ab" pasted into a number box or cell was regrouped as "1,2ab" and quoted so by its
// refusal. A text holding a character no number has stays as pasted and is quoted as pasted.
TEST(BoxArray, APastedTextWasQuotedRegrouped)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    for (BoxKind kind : {BoxKind::Quantity, BoxKind::Amount}) {
        Form f({kind, BoxKind::Text});
        f.e[0]->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
        QTest::keyClick(f.e[0], Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.e[0]->text(), QStringLiteral("12ab"));
        msgs.clear();
        QTest::keyClick(f.e[0], Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kind == BoxKind::Quantity ? quantityUnreadableMessage(QStringLiteral("12ab"))
                                                              : amountUnreadableMessage(QStringLiteral("12ab")));
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral(": 12ab\n")));
        EXPECT_EQ(f.e[0]->text(), QStringLiteral("12ab"));
    }
    // The number cells (document lines, instalment sale) run the same masks.
    for (int key : {vbkey::Key0 + 5, int('V')}) {
        EXPECT_EQ(quantityBoxMask(QStringLiteral("12ab"), key), QStringLiteral("12ab"));
        EXPECT_EQ(amountBoxMask(QStringLiteral("12ab"), key), QStringLiteral("12ab"));
    }
    EXPECT_EQ(quantityBoxMask(QStringLiteral("1234"), vbkey::Key0 + 4), QStringLiteral("1,234"));
}

// Paste from a number box's context menu went through the typing limit of the box and cut the
// pasted number: "1,234,567,890.55" came in as "1,234,567,890" and was taken without a word.
// The menu's Paste goes in whole as Ctrl+V does, for the box to refuse it as too long.
TEST(BoxArray, APasteFromTheMenuWasCutToTheTypingLimit)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    const QString pasted = QStringLiteral("1,234,567,890.55");
    Form f({BoxKind::Amount, BoxKind::Text}, false, 10);
    f.e[0]->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), f.e[0]->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f.e[0], &menuKey);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Paste chosen: the menu closes, then its Paste runs the box's paste().
    menu->close();
    f.e[0]->paste();
    EXPECT_EQ(f.e[0]->text(), pasted);
    msgs.clear();
    QTest::keyClick(f.e[0], Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, numberTooLongMessage(pasted, 10, false));
    EXPECT_EQ(f.focus(), f.e[0]);
    EXPECT_EQ(f.e[0]->text(), pasted);
}
