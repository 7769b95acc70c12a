/*
 * Leads the user through three password boxes, of which one is enabled at a time, and stores the
 * new password after the third. Enter in a box runs that box's step, which either moves on, stays
 * or goes back to the second box. Nothing is written before the last step, so Escape at an earlier
 * point leaves the stored password as it was. Closing by either route passes through closeEvent,
 * which calls menuac.
 */
#include "shell/password.h"

#include "data/dberror.h"
#include "platform/messages.h"
#include "shell/ana.h"
#include "shell/flow.h"
#include "shell/paramfile.h"
#include "shell/passwordbox.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

Password::Password(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("password"));
    setWindowTitle(QStringLiteral("Şifre Değişikliği"));
    setFont(windowFont(8.25, true));
    loadBackgroundPicture(this, QStringLiteral("ek"));

    auto *grid = new QGridLayout(this);
    const char *labels[] = {" Lütfen ESKİ Şifrenizi Giriniz -> ", " Lütfen YENİ Şifrenizi Giriniz -> ",
                            " Lütfen YENİ Şifrenizi Tekrar Giriniz -> "};
    // Addresses of the members, so one loop can build the boxes and fill text1_ to text3_ in
    // order.
    QLineEdit **boxes[] = {&text1_, &text2_, &text3_};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        makePasswordBox(box);
        box->installEventFilter(this);
        box->setEnabled(i == 0);
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        grid->addWidget(box, i, 1);
        *boxes[i] = box;
    }
    text1_->setFocus();
}

// Sees the keys of the three boxes before they do. Enter and Escape end here; other keys go on to
// the box.
bool Password::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == text1_)
                enterText1();
            else if (watched == text2_)
                enterText2();
            else if (watched == text3_)
                enterText3();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The order matters: a disabled box cannot take the focus, so `to` is enabled first. `from` is
// disabled last, because disabling the box that holds the focus would let Qt pass it elsewhere.
void Password::moveTo(QLineEdit *from, QLineEdit *to)
{
    to->setEnabled(true);
    to->setFocus();
    from->setEnabled(false);
}

void Password::enterText1()
{
    // Read again on each try, so the check uses the row as it stands now and not the login
    // settings in memory.
    const std::optional<ParamRecord> stored = readParam();
    if (!stored) {
        refuse(QStringLiteral("Genel Parametre Kaydı Bulunamadı."));
        text1_->clear();
        text1_->setFocus();
        return;
    }
    // The stored value is a salted hash: the typed text is checked against it.
    if (checkPassword(text1_->text(), stored->sifre)) {
        text1_->clear();
        moveTo(text1_, text2_);
        return;
    }
    refuse(QStringLiteral("Ş i f r e n i z   H a t a l ı ."));
    text1_->clear();
    text1_->setFocus();
}

void Password::enterText2()
{
    // An empty or all-blank entry is passed over without a message, and the focus stays here.
    if (text2_->text().trimmed().isEmpty())
        return;
    moveTo(text2_, text3_);
}

// Serves a mismatch and a failed write alike; in the second case text3_ is already disabled and
// moveTo simply leaves it so.
void Password::askNewAgain()
{
    text2_->clear();
    text3_->clear();
    moveTo(text3_, text2_);
}

void Password::enterText3()
{
    // Blanks at the ends do not count: "abc " and " abc" agree, and both are stored as the hash of
    // "abc".
    if (text3_->text().trimmed() != text2_->text().trimmed()) {
        refuse(QStringLiteral("Y e n i   Ş i f r e n i z i   H a t a l ı   G i r d i n i z ."));
        askNewAgain();
        return;
    }
    // All three boxes are now disabled; after a failed write askNewAgain enables text2_ again, so
    // the user can go on.
    text3_->setEnabled(false);
    try {
        writeParamPassword(text3_->text().trimmed());
    } catch (const DbError &e) {
        refuse(QStringLiteral("Genel Parametre Dosyası Yazılamıyor -> ") + e.message());
        askNewAgain();
        return;
    }
    text2_->clear();
    text3_->clear();
    // Every box of this window, the success too, carries the critical icon.
    refuse(QStringLiteral("Ş i f r e   D e ğ i ş t i r m e   İ ş l e m i   B a ş a r ı   İ l e   T a m a m l a n d ı."));
    close();
}

void Password::closeEvent(QCloseEvent *event)
{
    // Runs on success and on Escape alike, so the call belongs here and not in the separate steps.
    menuac();
    event->accept();
}

void showPasswordChange()
{
    showWindow<Password>();
}

} // namespace melvork
