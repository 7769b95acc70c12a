#include "shell/sifre.h"

#include "platform/messages.h"
#include "shell/flow.h"
#include "shell/paramfile.h"
#include "shell/passwordbox.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace melvork {

Sifre::Sifre(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sifre"));
    setWindowTitle(QStringLiteral(" Lütfen Şifrenizi Giriniz."));
    QPalette p = palette();
    p.setColor(QPalette::Window, vbColor(0xD9C2B7));
    setPalette(p);
    setAutoFillBackground(true);
    setFont(windowFont(8.25, true));

    // Load: the background picture comes from ImageFolder, which only the main window sets;
    // at this point of the start it is still empty, so the login shows without it.
    if (!g().imageFolder.isEmpty())
        loadBackgroundPicture(this, QStringLiteral("ana1"));

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    makePasswordBox(text1_);
    text1_->installEventFilter(this);

    // The user-code box: nothing reads it.
    text2_ = new QLineEdit(QStringLiteral("Melvork"), this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMaxLength(10);

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    loadPicture(image1, QStringLiteral("sifre"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(image1, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Şifre "), this), 0, 1);
    grid->addWidget(text1_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Kodu "), this), 1, 1);
    grid->addWidget(text2_, 1, 2);
    setTabOrder(text1_, text2_);

    resize(360, 120);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    text1_->setFocus();
}

bool Sifre::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            checkEntered();
            return true;
        }
        if (key == Qt::Key_Escape) {
            sifrekapat();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Sifre::checkEntered()
{
    // The stored value is a salted hash: the typed password (blanks around it ignored) is
    // checked against it, never compared in clear.
    if (checkPassword(text1_->text(), g().loginPassword)) {
        text1_->clear();
        showMainWindow();
        close();
        return;
    }
    ++missCount_;
    refuse(QStringLiteral("Ş i f r e n i z   H a t a l ı .\n\n"
                          "L ü t f e n    Ş i f r e n i z i    K o n t r o l    E d i n i z ."));
    text1_->clear();
    text1_->setFocus();
    if (missCount_ == 3)
        sifrekapat();
}

void Sifre::sifrekapat()
{
    // The exit window comes first, so the program does not end before it is shown.
    text1_->clear();
    showExit();
    close();
}

void showLogin()
{
    showWindow<Sifre>();
}

} // namespace melvork
