/*
 * Lends a normally guarded number box back to the user until Enter gives an acceptable number or
 * Esc gives up. The window calls open() and then passes the box's keys to key(), which ends the
 * mending through finish() or opens the box again.
 */
#include "ui/numbermending.h"

#include "core/genel.h"
#include "core/titledmessage.h"

#include <QLineEdit>
#include <QWidget>

namespace melvork {

NumberMending::NumberMending(QLineEdit *box, QWidget *grid, Rules rules)
    : box_(box), grid_(grid), rules_(std::move(rules))
{
}

void NumberMending::open()
{
    // Remembered on the first opening alone. A box that was disabled is enabled by the time a
    // refusal opens it again, and storing that would leave it enabled after finish().
    if (!active_)
        boxWasEnabled_ = box_->isEnabled();
    active_ = true;
    grid_->setEnabled(false);
    box_->setEnabled(true);
    box_->setFocus(Qt::OtherFocusReason);
    box_->selectAll();
}

bool NumberMending::key(int key)
{
    switch (key) {
    case vbkey::Return: {
        const QString number = box_->text().trimmed();
        QString refusal;
        if (number.isEmpty())
            refusal = rules_.emptyText;
        else if (!allDigits(number) && !(rules_.keeps && rules_.keeps(number)))
            refusal = rules_.notDigitsText;
        else if (rules_.refusal)
            refusal = rules_.refusal(number);
        if (!refusal.isEmpty()) {
            refuse(refusal);
            open();
            return true;
        }
        if (rules_.take)
            rules_.take(number);
        finish();
        return true;
    }
    case vbkey::Escape:
        finish();
        return true;
    case vbkey::Tab:
        if (rules_.tab)
            rules_.tab();
        open();
        return true;
    case vbkey::Up:
    case vbkey::Down: return true;
    // Function keys are swallowed while mending.
    default: return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

void NumberMending::finish()
{
    active_ = false;
    box_->setEnabled(boxWasEnabled_);
    grid_->setEnabled(true);
    if (rules_.back)
        rules_.back();
}

} // namespace melvork
