/*
 * Builds the card of one cash box or bank and guards its lock date. Showing a stored card makes
 * the lock date read-only; repeated F6 presses counted in cardKey open it, directly or after the
 * password box handled in eventFilter, and both ways end in unlock. Saving passes the typed texts
 * to saveBoxCard. The password check is a function set from outside and shared by all windows of
 * this type.
 */
#include "cash/kasatan.h"

#include "cash/boxcard.h"
#include "cash/cashwiring.h"
#include "cash/cashposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dates.h"
#include "data/dberror.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace melvork::cash {

namespace {

std::function<bool(const QString &)> &passwordCheck()
{
    // Built on first use, so it can be set at any point of the start-up; it stays empty until
    // setPasswordCheck is called.
    static std::function<bool(const QString &)> check;
    return check;
}

} // namespace

void setPasswordCheck(std::function<bool(const QString &typed)> check)
{
    passwordCheck() = std::move(check);
}

Kasatan::Kasatan(ListWindow *list, QWidget *parent)
    : CardCodeWindow(list, currentBook().cardTable.toString(), boxCardMessages(currentBook()), parent)
{
    const bool bank = isBankBook(currentBook());
    setObjectName(QStringLiteral("kasatan"));
    setWindowTitle(bank ? QStringLiteral("Banka İşlemleri") : QStringLiteral("Kasa Tanımlama ve Kilitleme"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("kasa"));

    const QString labels[5] = {bank ? QStringLiteral("Banka Kodu ") : QStringLiteral("Kasa Kodu "),
                               bank ? QStringLiteral("Banka Açıklama ") : QStringLiteral("Kasa Adı "),
                               QStringLiteral("Kilit Tarihi "), QStringLiteral("Giren Tutar "),
                               QStringLiteral("Çıkan Tutar ")};
    // The fallback lengths hold when no company is open or reading the field size fails.
    int nameSize = bank ? 50 : 15;
    try {
        if (database())
            nameSize = boxNameSize(*database(), currentBook());
    } catch (const DbError &) {
    }
    // A limit of 0 sets no maximum length; the two totals are display boxes and need none.
    const int limits[5] = {3, nameSize, 10, 0, 0};
    const BoxKind kinds[5] = {BoxKind::Code, BoxKind::Text, BoxKind::Date, BoxKind::Text, BoxKind::Text};
    auto *grid = new QGridLayout(this);
    // Row 3, under the lock date, tells how an edited box's lock date opens.
    auto gridRow = [](int i) { return i < 3 ? i : i + 1; };
    for (int i = 0; i < 5; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (limits[i] > 0)
            box->setMaxLength(limits[i]);
        if (i >= 3) {
            // The totals: shown, never entered; the keys pass over them.
            box->setAlignment(Qt::AlignRight);
            box->setEnabled(false);
        }
        text1_.append(box);
        boxes()->add(box, kinds[i]);
        auto *label = new QLabel(labels[i], this);
        // The label numbers skip 3 as the grid rows do: the first total, box 3, has Label1_4 and
        // stands in row 4.
        label->setObjectName(QStringLiteral("Label1_%1").arg(i < 3 ? i : i + 1));
        grid->addWidget(label, gridRow(i), 0, Qt::AlignRight);
        grid->addWidget(box, gridRow(i), 1);
    }
    // A bank's name of 50 characters, beyond the widest field a box is sized for, shows in the
    // room of that widest field in wide capitals: a name's letters are narrower on the whole.
    if (nameSize > kWidestField)
        text1_[1]->setMinimumWidth(boxWidthForField(text1_[1], kWidestField, false));
    lockHint_ = new QLabel(kLockHint, this);
    lockHint_->setObjectName(QStringLiteral("kilitAcma"));
    grid->addWidget(lockHint_, 3, 1);
    // Its row keeps its room hidden, so that the totals under it stay put as the lock date opens.
    QSizePolicy hintPolicy = lockHint_->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    lockHint_->setSizePolicy(hintPolicy);
    lockHint_->hide();
    // The password asked before the lock date opens: shown only while it is asked.
    auto *sifreLabel = new QLabel(QStringLiteral("Şifre "), this);
    sifre_ = new QLineEdit(this);
    sifre_->setObjectName(QStringLiteral("sifre"));
    sifre_->setEchoMode(QLineEdit::Password);
    sifre_->setMaxLength(10);
    sifre_->installEventFilter(this);
    // The totals end in row 5, so the password line takes row 6, and the empty row 7 below takes
    // the spare height.
    grid->addWidget(sifreLabel, 6, 0, Qt::AlignRight);
    grid->addWidget(sifre_, 6, 1);
    sifre_->hide();
    sifreLabel->hide();
    sifreLabel_ = sifreLabel;
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);

    // Comes last because the overrides below use the boxes, the hint and the password line built
    // above.
    start();
}

QLineEdit *Kasatan::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

bool Kasatan::lockDateOpen() const
{
    // The read-only flag of the box is itself the state, so there is no second field to keep in
    // step.
    return !text1_[2]->isReadOnly();
}

void Kasatan::showCard(qint64 row)
{
    auto rs = database() ? cardAt(*database(), currentBook().cardTable.toString(), row) : nullptr;
    // Without a row the boxes and the state of the lock date stay as they were.
    if (!rs)
        return;
    try {
        text1_[0]->setText(rs->text("kod"));
        text1_[1]->setText(rs->text("adi"));
        const Value lock = rs->value("kil");
        text1_[2]->setText(lock.isNull() ? QString() : dateText(dateFromSerial(lock.toDouble())));
        text1_[3]->setText(formatAmount(rs->number("gir")));
        text1_[4]->setText(formatAmount(rs->number("cik")));
    } catch (const DbError &) {
    }
    // An edited box's lock date opens only by the unlock key, as the card says under it.
    text1_[2]->setReadOnly(true);
    lockHint_->show();
}

CardSaveResult Kasatan::writeCard(Database &company, const std::optional<LoadedRow> &edited)
{
    // Only the three boxes that can be edited are handed over; the totals on the card are not
    // written from here.
    return saveBoxCard(company, currentBook(), edited, text1_[0]->text(), text1_[1]->text(), text1_[2]->text());
}

bool Kasatan::cardKey(int index, int key)
{
    Q_UNUSED(index);
    switch (key) {
    case vbkey::Return:
    case vbkey::Down:
    case vbkey::Up:
    case vbkey::F3:
        // These keys start the F6 count again but are not consumed; a key that falls to the
        // default leaves the count as it is.
        presses_ = 0;
        return false;
    case vbkey::F6:
        // The press is counted only while the lock date is closed. Each press below kUnlockPresses
        // is swallowed, and the one that reaches it goes on.
        if (lockDateOpen() || ++presses_ < kUnlockPresses)
            return true;
        // Back to 0, so that a cancelled or refused password needs the full number of presses
        // again.
        presses_ = 0;
        if (!g().passwordRequired) {
            unlock();
            return true;
        }
        sifre_->clear();
        sifre_->show();
        sifreLabel_->show();
        sifre_->setFocus();
        return true;
    default:
        return false;
    }
}

void Kasatan::unlock()
{
    // Holds until showCard loads a card again and closes the box.
    text1_[2]->setReadOnly(false);
    lockHint_->hide();
    boxes()->focusBox(2);
}

bool Kasatan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sifre_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Other keys go on to the password box as normal typing; Enter of the number pad counts
        // like Return.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return false;
        // Taken before the box is emptied and hidden, since the check below still needs it.
        const QString typed = sifre_->text();
        sifre_->clear();
        sifre_->hide();
        sifreLabel_->hide();
        if (key == Qt::Key_Escape) {
            // Escape leaves the lock date closed and goes back to the name.
            boxes()->focusBox(1);
            return true;
        }
        // Calling an empty std::function throws, so it is tested first; with no check set, the
        // password is refused.
        if (passwordCheck() && passwordCheck()(typed)) {
            unlock();
        } else {
            refuse(QStringLiteral("Ş i f r e n i z   H a t a l ı ."));
            boxes()->focusBox(1);
        }
        return true;
    }
    return CardCodeWindow::eventFilter(watched, event);
}

} // namespace melvork::cash
