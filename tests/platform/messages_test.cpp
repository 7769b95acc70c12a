#include "platform/messages.h"
#include "platform/windowfont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

QStringList captions(const QMessageBox &box)
{
    QStringList out;
    // buttons() follows the order the buttons were added in.
    for (QAbstractButton *b : box.buttons())
        out << b->text();
    return out;
}

} // namespace

TEST(Messages, StyleBitsGiveButtonsDefaultAndIcon)
{
    struct Case
    {
        int style;
        QList<int> buttons;
        int defaultButton;
        BoxLayout::Icon icon;
    };
    using I = BoxLayout::Icon;
    const Case cases[] = {
        {0, {mbr::Ok}, mbr::Ok, I::None},
        {1, {mbr::Ok, mbr::Cancel}, mbr::Ok, I::None},
        {4, {mbr::Yes, mbr::No}, mbr::Yes, I::None},
        {16, {mbr::Ok}, mbr::Ok, I::Critical},
        {17, {mbr::Ok, mbr::Cancel}, mbr::Ok, I::Critical},
        {20, {mbr::Yes, mbr::No}, mbr::Yes, I::Critical},
        {260, {mbr::Yes, mbr::No}, mbr::No, I::None},
        {275, {mbr::Yes, mbr::No, mbr::Cancel}, mbr::No, I::Critical},
        {276, {mbr::Yes, mbr::No}, mbr::No, I::Critical},
        {36, {mbr::Yes, mbr::No}, mbr::Yes, I::Question},
        {48, {mbr::Ok}, mbr::Ok, I::Exclamation},
        {64, {mbr::Ok}, mbr::Ok, I::Information},
        {256, {mbr::Ok}, mbr::Ok, I::None}, // no second button: the first stays default
    };
    for (const Case &c : cases) {
        const BoxLayout l = decodeStyle(c.style);
        EXPECT_EQ(l.buttons, c.buttons) << c.style;
        EXPECT_EQ(l.defaultButton, c.defaultButton) << c.style;
        EXPECT_EQ(l.icon, c.icon) << c.style;
    }
}

TEST(Messages, ScriptedServiceAnswersAndRecords)
{
    ScriptedMessages script;
    MessageServiceGuard guard(&script);
    script.answer({mbr::Yes, mbr::Cancel});

    EXPECT_EQ(messages().show(QStringLiteral("K a y ı t   Y a p ı l d ı.\r\nO n a y l ı y o r   m u s u n u z?."), 276,
                              QStringLiteral("M E L V O R K       ")),
              mbr::Yes);
    EXPECT_EQ(msgbox(QStringLiteral("Tasarım yok"), 17), mbr::Cancel);
    // Queue empty: the box's default button is pressed.
    EXPECT_EQ(msgbox(QStringLiteral("Sil?"), 276, QStringLiteral("T")), mbr::No);
    EXPECT_EQ(msgbox(QStringLiteral("Devam?"), 20, QStringLiteral("T")), mbr::Yes);
    script.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(msgbox(QStringLiteral("Sil?"), 276, QStringLiteral("T")), mbr::Yes);
    // A title of zero characters (a fixed text never assigned) is an empty title.
    msgbox(QStringLiteral("İlk"), 16, QString(20, QChar(0)));

    ASSERT_EQ(script.count(), 6);
    const auto &first = script.boxes()[0];
    EXPECT_EQ(first.text, QStringLiteral("K a y ı t   Y a p ı l d ı.\nO n a y l ı y o r   m u s u n u z?."));
    EXPECT_EQ(first.style, 276);
    EXPECT_EQ(first.title, QStringLiteral("M E L V O R K       "));
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("Melvork")); // no title of its own
    EXPECT_EQ(script.boxes()[1].answer, mbr::Cancel);
    EXPECT_EQ(script.last().title, QString());
    EXPECT_EQ(script.last().style, 16);
}

TEST(Messages, GuardPutsTheEarlierServiceBack)
{
    ScriptedMessages outer, inner;
    MessageServiceGuard g1(&outer);
    {
        MessageServiceGuard g2(&inner);
        msgbox(QStringLiteral("a"));
    }
    msgbox(QStringLiteral("b"));
    EXPECT_EQ(inner.count(), 1);
    EXPECT_EQ(outer.count(), 1);
}

TEST(Messages, QtBoxHasTurkishButtonsAndTheRightDefault)
{
    {
        auto box = QtMessageService::build(QStringLiteral("Program İlk Kez Çalıştırılacak."), 276, QString());
        EXPECT_EQ(captions(*box), (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır")}));
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Hayır"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->text(), QStringLiteral("Program İlk Kez Çalıştırılacak."));
    }
    {
        auto box = QtMessageService::build(QStringLiteral("x"), 20, QStringLiteral("M E L V O R K"));
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Evet"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("M E L V O R K"));
    }
    {
        auto box = QtMessageService::build(QStringLiteral("x"), 1, QString());
        EXPECT_EQ(captions(*box), (QStringList{QStringLiteral("Tamam"), QStringLiteral("İptal")}));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    }
}

// The real service: Enter presses the default button, Esc the escape button, a click its own.
TEST(Messages, QtServiceReturnsThePressedButton)
{
    MessageServiceGuard qtOnly(nullptr);
    auto act = [](std::function<void(QMessageBox *)> f) {
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, f] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                f(box);
            }
        });
        timer->start();
    };
    auto press = [](QMessageBox *box, const QString &caption) {
        for (QAbstractButton *b : box->buttons())
            if (b->text() == caption)
                b->click();
    };

    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(msgbox(QStringLiteral("Sil?"), 276, QStringLiteral("T")), mbr::No);
    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(msgbox(QStringLiteral("Devam?"), 20, QStringLiteral("T")), mbr::Yes);
    act([&](QMessageBox *box) { press(box, QStringLiteral("Evet")); });
    EXPECT_EQ(msgbox(QStringLiteral("Sil?"), 276, QStringLiteral("T")), mbr::Yes);
    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(msgbox(QStringLiteral("Yazdır?"), 17, QStringLiteral("T")), mbr::Cancel);
    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(msgbox(QStringLiteral("Sil?"), 20, QStringLiteral("T")), mbr::No);
    act([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(msgbox(QStringLiteral("Bilgi")), mbr::Ok);
}

// Inside a letter-spaced word the blanks do not break; the gaps between the words, and the
// blanks of ordinary text, do.
TEST(Messages, LetterSpacedWordsKeepTogether)
{
    const QChar nb(0x00A0);
    struct Case
    {
        QString text, shown;
    };
    const Case cases[] = {
        {"T a m a m l a n d ı .", QString("T_a_m_a_m_l_a_n_d_ı_.").replace('_', nb)},
        {"K a r t   K a y d e d i l e m e d i.", QString("K_a_r_t   K_a_y_d_e_d_i_l_e_m_e_d_i.").replace('_', nb)},
        {"F i r m a  S e ç i m i", QString("F_i_r_m_a  S_e_ç_i_m_i").replace('_', nb)},
        {"S i l i n e c  e k.\nFirma veritabanı açılamadı.",
         QString("S_i_l_i_n_e_c  e_k.\nFirma veritabanı açılamadı.").replace('_', nb)},
        {"Program İlk Kez Çalıştırılacak.", "Program İlk Kez Çalıştırılacak."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keepLetterSpacedWords(c.text), c.shown) << c.text.toStdString();
}

// A shown box: a long letter-spaced text wraps only at the gaps between its words, and the
// box is as wide as its title needs.
TEST(Messages, ShownBoxWrapsAtWordGapsAndFitsItsTitle)
{
    const QString text = QStringLiteral(
        "Ş i f r e   D e ğ i ş t i r m e   İ ş l e m i   B a ş a r ı   İ l e   T a m a m l a n d ı.   "
        "Y e n i   Ş i f r e   B i r   S o n r a k i   G i r i ş t e   G e ç e r l i d i r.");
    auto box = QtMessageService::build(text, 0, QStringLiteral("M E L V O R K"));
    box->show();
    QApplication::processEvents();
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->wordWrap()) << "the text is longer than one line of the box";
    QTextLayout layout(label->text(), label->font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QList<int> ends;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        ends << line.textStart() + line.textLength();
    }
    layout.endLayout();
    ASSERT_GT(ends.size(), 1);
    for (int k = 0; k + 1 < ends.size(); ++k)
        EXPECT_EQ(label->text().mid(ends[k] - 3, 3), QStringLiteral("   ")) << "a line ends inside a word";
    box->hide();

    const QString title = QStringLiteral("Barkod Etiket Bilgileri Kaydedilemedi");
    auto small = QtMessageService::build(QStringLiteral("x"), 0, title);
    small->show();
    QApplication::processEvents();
    EXPECT_GE(small->width(), titleBarWidth(title));
    EXPECT_GT(titleBarWidth(title), QFontMetrics(small->font()).horizontalAdvance(title));
}

// Lines the program gives stay whole where the screen has room for them: the box widens to its
// longest line instead of wrapping it.
TEST(Messages, ShownBoxKeepsEachGivenLineWhole)
{
    const QString lines[] = {QStringLiteral("D İ K K A T"),
                             QStringLiteral("D o s y a   S e r v i s   S e ç e n e k l e r i   Ç a l ı ş t ı r ı l m a d a n   Ö n c e;"),
                             QStringLiteral("P r o g r a m ı n   D i ğ e r   T e r m i n a l l e r d e   Ç a l ı ş m a d ı ğ ı n d a n   E m i n   O l u n u z,")};
    auto box = QtMessageService::build(lines[0] + QStringLiteral("\n\n") + lines[1] + QStringLiteral("\n\n") + lines[2], 16,
                                       QStringLiteral("M E L V O R K"));
    box->show();
    QApplication::processEvents();
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    for (const QString &line : lines)
        EXPECT_LE(label->fontMetrics().horizontalAdvance(keepLetterSpacedWords(line)), label->contentsRect().width());
    EXPECT_GE(box->height(), 5 * label->fontMetrics().height()) << "every line has its room";
}

// A message of hundreds of lines gave a box thousands of pixels tall, its button off the screen.
// However long its text, a box stands whole in the screen's available area, its button on it:
// the first and last lines kept, a line in place of those between saying how many were left
// out, and a line that runs on and on cut.
TEST(Messages, AMessageOfManyLinesPushedTheBoxsButtonOffTheScreen)
{
    QStringList many;
    for (int i = 1; i <= 400; ++i)
        many << QStringLiteral("Hata satırı %1.").arg(i);
    const struct
    {
        const char *what;
        QString text;
        QString first, last; // lines the box keeps
    } cases[] = {
        {"400 lines", QStringLiteral("Yazıcıya gönderilemedi.\n\n") + many.join(u'\n'),
         QStringLiteral("Yazıcıya gönderilemedi."), QStringLiteral("Hata satırı 400.")},
        {"one line of 14,000 characters", QStringLiteral("Kağıt yok 123 ").repeated(1000) + QStringLiteral("\nSon satır."),
         QStringLiteral("Kağıt yok 123 "), QStringLiteral("Son satır.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto box = QtMessageService::build(c.text, mb::OkOnly | mb::Critical, QStringLiteral("M E L V O R K"));
        box->show();
        QApplication::processEvents();
        const QRect area = box->screen()->availableGeometry();
        EXPECT_LE(box->height(), area.height());
        EXPECT_TRUE(area.contains(box->geometry())) << box->geometry().y() << " " << box->geometry().height();
        ASSERT_EQ(box->buttons().size(), 1);
        const QAbstractButton *ok = box->buttons().first();
        EXPECT_TRUE(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << "the button is off the screen";
        const QStringList shown = box->text().split(u'\n');
        EXPECT_TRUE(shown.first().startsWith(c.first)) << shown.first().toStdString();
        EXPECT_EQ(shown.last(), c.last);
        box->hide();
    }
    // A box that fits keeps its text as it was given.
    auto small = QtMessageService::build(many.mid(0, 10).join(u'\n'), mb::OkOnly, QStringLiteral("T"));
    small->show();
    QApplication::processEvents();
    EXPECT_EQ(small->text(), many.mid(0, 10).join(u'\n'));
}

// Narrow boxes cut their title to "M E L V …R K" ("Şifreniz Hatalı.", "Ay Listede Yok."): a box
// of a short text is as wide as its title needs in the title bar, as the window manager draws
// it, the bar's icon and buttons beside it.
TEST(Messages, ANarrowBoxCutItsTitle)
{
    const QString title = QStringLiteral("M E L V O R K");
    for (const QString &text : {QStringLiteral("Ş i f r e n i z   H a t a l ı ."), QStringLiteral("A y   L i s t e d e   Y o k ."),
                               QStringLiteral("x")}) {
        SCOPED_TRACE(text.toStdString());
        auto box = QtMessageService::build(text, mb::OkOnly | mb::Critical, title);
        box->show();
        QApplication::processEvents();
        EXPECT_GE(box->width(), titleBarWidth(title));
        box->hide();
    }
}

// The program's message title is a text of 20 characters, "M E L V O R K" and seven blanks: the
// box handed the blanks to the window manager, which counted them in the title bar and still cut
// the title to "M E L V …R K" over "Şifreniz Hatalı.". The box shows the title without them.
TEST(Messages, ATitlePaddedWithBlanksWasCutInTheTitleBar)
{
    const QString padded = QStringLiteral("M E L V O R K").leftJustified(20, u' ');
    auto box = QtMessageService::build(QStringLiteral("Ş i f r e n i z   H a t a l ı ."), mb::OkOnly | mb::Critical, padded);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("M E L V O R K"));
    box->show();
    QApplication::processEvents();
    EXPECT_GE(box->width(), titleBarWidth(QStringLiteral("M E L V O R K")));
    box->hide();
    // A title of blanks alone is no title.
    EXPECT_TRUE(QtMessageService::build(QStringLiteral("x"), 0, QStringLiteral("   "))->windowTitle().trimmed().isEmpty());
}

// The first "Şifreniz Hatalı." stood at the screen's top-left corner, not over its window: no
// window was active yet, so the box had no window to stand over. A box stands centred over the
// window it speaks for, the active one or, before the window manager has activated it, the
// window shown last; its first show too, and a box widened for its title as well.
TEST(Messages, ABoxStoodInTheScreensCornerNotOverItsWindow)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Şifre"));
    window.resize(420, 260);
    window.move(190, 170);
    window.show();
    QApplication::processEvents();
    // As the window manager leaves it until it activates the window.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    for (const QString &title : {QStringLiteral("M E L V O R K"),
                                 QStringLiteral("Barkod Etiket Bilgileri Kaydedilemedi, Tekrar Deneyiniz")}) {
        SCOPED_TRACE(title.toStdString());
        auto box = QtMessageService::build(QStringLiteral("Ş i f r e n i z   H a t a l ı ."), mb::Critical, title);
        EXPECT_EQ(box->parentWidget(), &window) << "the box speaks for the window shown last";
        box->show();
        QApplication::processEvents();
        const QPoint offset = box->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 1) << box->frameGeometry().x() << " over " << window.frameGeometry().x();
        EXPECT_LE(std::abs(offset.y()), 1) << box->frameGeometry().y() << " over " << window.frameGeometry().y();
        box->hide();
    }
}

// "Belge Basılamadı" cut its own quoted words at its right edge: the amount in words, one word
// wider than the widest box, ran past it. Every word of a box's text shows within the box, a
// word wider than the box wrapped where it reaches the edge, and the box within the screen.
TEST(Messages, ABoxCutAQuotedWordAtItsRightEdge)
{
    const QString words = QStringLiteral("YALNIZ") + QStringLiteral("DOKUZYÜZDOKSANDOKUZMİLYAR").repeated(6) + QStringLiteral("TL");
    const QString text = QStringLiteral("Belge Basılamadı.\n\"%1\" (satır 40, sütun 5) kağıttan taşıyor. "
                                        "Yazıcı dizaynında yerini değiştiriniz.").arg(words);
    auto box = QtMessageService::build(text, mb::OkOnly | mb::Critical, QStringLiteral("M E L V O R K"));
    box->show();
    QApplication::processEvents();
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->wordWrap());
    QString shown = label->text();
    shown.remove(QChar(0x200B));
    EXPECT_EQ(shown, keepLetterSpacedWords(text)) << "every character of the text is there";
    QTextLayout layout(label->text(), label->font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        EXPECT_LE(line.naturalTextWidth(), label->contentsRect().width()) << "line " << lines << " runs past the box";
        ++lines;
    }
    layout.endLayout();
    EXPECT_GT(lines, 2);
    EXPECT_TRUE(box->screen()->availableGeometry().contains(box->geometry()));
}

namespace {

// A box with Enter as a window's key: a message, then the window keeps the box's text or puts
// another into it (the next cell's), as the document lines do after a refusal or a warning.
class MessageOnEnter : public QObject
{
public:
    MessageOnEnter(QLineEdit *box, QString after) : box_(box), after_(std::move(after)) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return)
            return false;
        msgbox(QStringLiteral("G i r i l e n   T u t a r   O k u n a m ı y o r."), 16, QStringLiteral("T"));
        if (!after_.isNull())
            box_->setText(after_);
        return true;
    }

private:
    QLineEdit *box_;
    QString after_;
};

} // namespace

// Whenever a message box closes, the box that keeps or takes the focus has its whole text
// selected, so that what is typed next replaces it: with the real box and with the scripted
// one, the text kept or put into the box after the box closed.
TEST(Messages, AfterABoxTheFocusedBoxHasItsWholeTextSelected)
{
    for (bool shown : {true, false}) {
        for (const QString &after : {QString(), QStringLiteral("FATURA STOK")}) {
            ScriptedMessages scripted;
            MessageServiceGuard guard(shown ? nullptr : &scripted);
            QWidget w;
            auto *box = new QLineEdit(QStringLiteral("1.234,56"), &w);
            MessageOnEnter onEnter(box, after);
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            box->setFocus();
            box->end(false);
            if (shown) {
                auto *timer = new QTimer;
                timer->setInterval(10);
                QObject::connect(timer, &QTimer::timeout, [timer] {
                    if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                        timer->stop();
                        timer->deleteLater();
                        QTest::keyClick(b, Qt::Key_Return);
                    }
                });
                timer->start();
            }
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow() && box->hasFocus(); }, 2000));
            QApplication::processEvents();
            const QString expected = after.isNull() ? QStringLiteral("1.234,56") : after;
            EXPECT_EQ(box->selectedText(), expected) << shown << " " << after.toStdString();
            QTest::keyClicks(box, "7");
            EXPECT_EQ(box->text(), QStringLiteral("7")) << shown << " " << after.toStdString();
        }
    }
}
