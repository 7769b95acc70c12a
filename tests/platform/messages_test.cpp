#include "platform/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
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
