#include "ui/boxarray.h"

#include "core/figurerules.h"
#include "core/genel.h"
#include "core/titledmessage.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

namespace melvork {

namespace {

bool decimalKind(BoxKind k)
{
    return k == BoxKind::Amount || k == BoxKind::Price || k == BoxKind::Rate || k == BoxKind::Quantity;
}

bool digitKind(BoxKind k)
{
    return k == BoxKind::Digits || k == BoxKind::Year || k == BoxKind::Date || k == BoxKind::ReportDate;
}

BoxArray::Reads readsOf(BoxKind k)
{
    if (k == BoxKind::Amount)
        return BoxArray::Reads::Amount;
    if (k == BoxKind::Quantity)
        return BoxArray::Reads::Quantity;
    if (k == BoxKind::Whole)
        return BoxArray::Reads::Whole;
    return BoxArray::Reads::Anything;
}

// The text of a date box as the mask last completed it with the working year.
constexpr char kCompletedYear[] = "melvorkCompletedYear";

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The combo on `item`, its text that item's.
void showItem(QComboBox *combo, int item)
{
    combo->setCurrentIndex(item);
    combo->setEditText(combo->itemText(item));
}

} // namespace

void dateMaskPress(QLineEdit *box, const QString &typed)
{
    const QString completed = box->property(kCompletedYear).toString();
    const bool digit = typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
    if (!digit || completed.isEmpty() || box->text() != completed || box->hasSelectedText()
        || box->cursorPosition() != completed.size())
        return;
    // The digit takes the place of the completed year (day, month and separators stay).
    box->setSelection(6, int(completed.size()) - 6);
}

bool maskWaits(const QLineEdit *box)
{
    return box->hasSelectedText();
}

void dateMaskRelease(QLineEdit *box, int key)
{
    if (maskWaits(box))
        return;
    const QString before = box->text();
    const QString out = tarihduzen(before, key);
    if (out != before) {
        box->setText(out);
        box->setCursorPosition(int(out.size()));
    }
    if (before.size() == 5 && out.size() == 10)
        box->setProperty(kCompletedYear, out);
    else if (out != box->property(kCompletedYear).toString())
        box->setProperty(kCompletedYear, QVariant());
}

void typeDecimalComma(QLineEdit *box)
{
    QString rest = box->text();
    if (box->hasSelectedText())
        rest.remove(box->selectionStart(), box->selectedText().size());
    box->insert(rest.contains(u'.') ? QStringLiteral(",") : QStringLiteral("."));
}

bool numberKeyPress(QLineEdit *box, const QString &typed)
{
    if (typed == QLatin1String(",")) {
        typeDecimalComma(box);
        return true;
    }
    return !(typed.size() == 1 && (typed.at(0).isDigit() || typed == QLatin1String(".")));
}

int namedListItem(const QComboBox *combo)
{
    return fixedListItem(itemsOf(combo), combo->currentText());
}

namespace {

// The typing of chooseByTyping, kept by the list it serves.
class TypedChoice : public QObject
{
public:
    explicit TypedChoice(QComboBox *combo) : QObject(combo), combo_(combo) { combo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (!last_.isValid() || last_.elapsed() > QApplication::keyboardInputInterval())
            typed_.clear();
        last_.start();
        typed_ += t;
        if (const int item = fixedListItem(itemsOf(combo_), typed_); item >= 0)
            combo_->setCurrentIndex(item);
        return true;
    }

private:
    QComboBox *combo_;
    QString typed_;
    QElapsedTimer last_;
};

} // namespace

void chooseByTyping(QComboBox *combo)
{
    new TypedChoice(combo);
}

bool takeListItem(QComboBox *combo, const QString &spacedName)
{
    if (combo->currentText().trimmed().isEmpty())
        return true;
    const int item = namedListItem(combo);
    if (item < 0) {
        refuse(notInListMessage(spacedName));
        combo->setFocus(Qt::OtherFocusReason);
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        return false;
    }
    showItem(combo, item);
    return true;
}

BoxArray::BoxArray(QWidget *window, bool wrap)
    : QObject(window), window_(window), wrap_(wrap), focusBack_(focuscolor::Back)
{
}

int BoxArray::add(QWidget *box, BoxKind kind)
{
    // Tab follows the boxes' order: each box comes right after the one before it in the
    // window's focus chain. A window that wants another order sets it after adding its boxes.
    if (!boxes_.isEmpty())
        if (QWidget *previous = boxes_.last().widget.data(); previous && previous->window() == box->window())
            QWidget::setTabOrder(previous, box);
    boxes_.append(Box{box, kind, readsOf(kind), {}, {}, false, false, 0, {}});
    box->installEventFilter(this);
    QLineEdit *ed = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit()) {
        ed = combo->lineEdit();
        ed->installEventFilter(this);
    }
    // A text the window puts into a box without the focus shows from its start, as a box that
    // is left.
    if (ed)
        showFromStart(ed);
    // A date box is as wide as a date, whatever its typing limit.
    if (ed && (kind == BoxKind::Date || kind == BoxKind::ReportDate))
        showsDate(ed);
    const int i = int(boxes_.size()) - 1;
    groupRoom(i);
    paint(i, false);
    return i;
}

void BoxArray::setReads(int i, Reads reads)
{
    boxes_[i].reads = reads;
    groupRoom(i);
}

void BoxArray::groupRoom(int i)
{
    Box &b = boxes_[i];
    QLineEdit *ed = edit(i);
    if (!ed || b.fieldChars > 0 || (b.reads != Reads::Amount && b.reads != Reads::Quantity))
        return;
    // QLineEdit's own default, 32767, is no limit.
    const int own = typingLimit(ed);
    if (own <= 0 || own >= 32767)
        return;
    b.fieldChars = own;
    groupedTypingLimit(ed, own);
}

void BoxArray::roomToPaste(int i, const QString &pasted)
{
    // A number pasted into a box whose limit counts its field's characters goes in whole, for
    // the box to refuse it as too long rather than cut it to another number.
    QLineEdit *ed = edit(i);
    if (ed && !ed->isReadOnly() && boxes_[i].fieldChars > 0)
        roomPastTypingLimit(ed, int(pasted.size()));
}

bool BoxArray::pasteMenu(int i, const QPoint &at)
{
    QLineEdit *ed = edit(i);
    if (!ed || boxes_[i].fieldChars <= 0)
        return false;
    // The box's own menu, the room Ctrl+V is given made as it closes, before a Paste chosen in it
    // runs (its items carry no name to tell Paste by): the typing limit would cut the text.
    QMenu *menu = ed->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::aboutToHide, this, [this, i] { roomToPaste(i, QGuiApplication::clipboard()->text()); });
    menu->popup(at);
    return true;
}

bool BoxArray::pastField(int i) const
{
    const QLineEdit *ed = edit(i);
    return ed && boxes_[i].fieldChars > 0 && numberFieldChars(ed->text()).value_or(0) > boxes_[i].fieldChars;
}

QWidget *BoxArray::box(int i) const
{
    return i >= 0 && i < boxes_.size() ? boxes_[i].widget.data() : nullptr;
}

QLineEdit *BoxArray::edit(int i) const
{
    return qobject_cast<QLineEdit *>(box(i));
}

int BoxArray::indexOf(const QObject *box) const
{
    for (int i = 0; i < boxes_.size(); ++i) {
        const QWidget *w = boxes_[i].widget.data();
        if (w == box)
            return i;
        if (auto *combo = qobject_cast<const QComboBox *>(w); combo && combo->lineEdit() == box)
            return i;
    }
    return -1;
}

BoxKind BoxArray::kind(int i) const
{
    return boxes_[i].kind;
}

void BoxArray::setKind(int i, BoxKind kind)
{
    boxes_[i].kind = kind;
    boxes_[i].reads = readsOf(kind);
    groupRoom(i);
}

QString BoxArray::text(int i) const
{
    QWidget *w = box(i);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return QString();
}

void BoxArray::setText(int i, const QString &t)
{
    QWidget *w = box(i);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(t);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        const int found = c->findText(t);
        if (found >= 0)
            c->setCurrentIndex(found);
        else if (c->isEditable())
            c->setEditText(t);
    }
}

bool BoxArray::focusable(int i) const
{
    const QWidget *w = box(i);
    return w && w->isEnabled() && w->isVisibleTo(window_) && w->focusPolicy() != Qt::NoFocus;
}

void BoxArray::focusBox(int i)
{
    if (QWidget *w = box(i))
        w->setFocus(Qt::OtherFocusReason);
}

bool BoxArray::focusNext(int i)
{
    const int n = int(boxes_.size());
    for (int step = 1; step <= n; ++step) {
        int j = i + step;
        if (j >= n) {
            if (!wrap_)
                return false;
            j -= n;
        }
        if (focusable(j)) {
            focusBox(j);
            return true;
        }
    }
    return false;
}

bool BoxArray::focusPrevious(int i)
{
    const int n = int(boxes_.size());
    for (int step = 1; step <= n; ++step) {
        int j = i - step;
        if (j < 0) {
            if (upFromFirst_) {
                if (*upFromFirst_ == kStay || !focusable(*upFromFirst_))
                    return false;
                focusBox(*upFromFirst_);
                return true;
            }
            if (!wrap_)
                return false;
            j += n;
        }
        if (focusable(j)) {
            focusBox(j);
            return true;
        }
    }
    return false;
}

void BoxArray::paint(int i, bool focused)
{
    QWidget *w = box(i);
    if (!w)
        return;
    QPalette p = w->palette();
    // A box that takes no input looks it: a disabled box always, a locked one while it has
    // no focus (with the focus it shows where the focus is, as every box). Where the window
    // turns the focus colours off, its boxes keep the idle look throughout, locked or not.
    const QColor inactiveBack = p.color(QPalette::Active, QPalette::Window);
    const QColor inactiveFore = vbColor(focuscolor::InactiveText);
    auto *ed = qobject_cast<QLineEdit *>(w);
    if (auto *c = qobject_cast<QComboBox *>(w))
        ed = c->lineEdit();
    const bool locked = ed && ed->isReadOnly() && !focused && focusColours_ && lockedLook_;
    const QColor back = locked ? inactiveBack : vbColor(focused ? focusBack_ : focuscolor::IdleBack);
    const QColor fore = locked ? inactiveFore : vbColor(focused ? focuscolor::Text : focuscolor::IdleText);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Text, fore);
        p.setColor(group, QPalette::Button, back);
        p.setColor(group, QPalette::ButtonText, fore);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, inactiveBack);
    p.setColor(QPalette::Disabled, QPalette::Text, inactiveFore);
    p.setColor(QPalette::Disabled, QPalette::Button, inactiveBack);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, inactiveFore);
    w->setPalette(p);
}

void BoxArray::takeStoredTexts()
{
    for (int i = 0; i < count(); ++i)
        if (const QLineEdit *ed = edit(i); ed && boxes_[i].reads != Reads::Anything)
            boxes_[i].stored = ed->text();
}

bool BoxArray::unreadNumber(int i) const
{
    if (boxes_[i].reads == Reads::Anything)
        return false;
    const QLineEdit *ed = edit(i);
    if (!ed || !ed->isEnabled() || ed->isReadOnly() || ed->text().trimmed().isEmpty())
        return false;
    if (!boxes_[i].stored.isEmpty() && ed->text() == boxes_[i].stored)
        return false;
    if (boxes_[i].reads == Reads::Whole)
        return !wholeNumberText(ed->text());
    return !readAmountBox(ed->text()) || pastField(i) || pastDecimals(i);
}

bool BoxArray::pastDecimals(int i) const
{
    // A money box keeps the cents and a price box the thousandths: a decimal past them is
    // refused, never rounded away.
    const QLineEdit *ed = edit(i);
    if (ed && boxes_[i].reads == Reads::Quantity)
        return boxes_[i].thousandths && pricePastThousandths(ed->text());
    if (!ed || (boxes_[i].kind != BoxKind::Amount && boxes_[i].reads != Reads::Amount))
        return false;
    return boxes_[i].thousandths ? pricePastThousandths(ed->text()) : amountPastCents(ed->text());
}

void BoxArray::refuseUnreadNumber(int i)
{
    QLineEdit *ed = edit(i);
    if (pastField(i) && readAmountBox(ed->text())) {
        refuse(numberTooLongMessage(ed->text(), boxes_[i].fieldChars, boxes_[i].reads == Reads::Quantity));
        ed->setFocus(Qt::OtherFocusReason);
        return;
    }
    switch (boxes_[i].reads) {
    case Reads::Quantity:
        refuse(pastDecimals(i) ? quantityPastThousandthsMessage(ed->text()) : quantityUnreadableMessage(ed->text()));
        break;
    case Reads::Whole: refuse(wholeNumberMessage(boxes_[i].wholeName)); break;
    default: refuse(boxes_[i].thousandths ? priceUnreadableMessage(ed->text()) : amountUnreadableMessage(ed->text())); break;
    }
    ed->setFocus(Qt::OtherFocusReason);
}

bool BoxArray::refuseUnread(int i)
{
    if (!unreadNumber(i))
        return false;
    refuseUnreadNumber(i);
    return true;
}

bool BoxArray::refuseAnyUnread()
{
    for (int i = 0; i < count(); ++i)
        if (refuseUnread(i))
            return true;
    return false;
}

bool BoxArray::keyPress(int i, QKeyEvent *e)
{
    // An amount box whose text does not read as one amount, or a whole-number box holding a
    // fraction, is neither left nor acted on by a key (Enter, the arrows, Tab, the function keys
    // but F1): the refusal says what the box takes and the box keeps the text for correction.
    // Esc goes on to the window.
    const int qtKey = e->key();
    const bool leaving = isEnterKey(qtKey) || qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab
                         || (arrowKeys_ && (qtKey == Qt::Key_Up || qtKey == Qt::Key_Down))
                         || (qtKey >= Qt::Key_F2 && qtKey <= Qt::Key_F12);
    if (leaving && unreadNumber(i)) {
        refuseUnreadNumber(i);
        return true;
    }
    if (leaving && qtKey != Qt::Key_Up && qtKey != Qt::Key_Down && !boxes_[i].listName.isEmpty())
        if (auto *combo = qobject_cast<QComboBox *>(box(i)); combo && !takeListItem(combo, boxes_[i].listName))
            return true;
    const int key = vbKeyCode(e->key(), e->modifiers());
    if (keys_ && keys_(i, key, e->modifiers()))
        return true;
    auto *combo = qobject_cast<QComboBox *>(box(i));
    const bool arrow = !combo && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up);
    if (arrow && !arrowKeys_)
        return true;
    if (isEnterKey(e->key()) || (arrow && e->key() == Qt::Key_Down)) {
        if (!accept_ || accept_(i))
            focusNext(i);
        return true;
    }
    if (arrow) {
        focusPrevious(i);
        return true;
    }
    QLineEdit *ed = edit(i);
    if (e->matches(QKeySequence::Paste))
        roomToPaste(i, QGuiApplication::clipboard()->text());
    const QString typed = e->text();
    if (!ed || typed.isEmpty() || !typed.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (ed->isReadOnly()) // a locked box takes nothing, not even the point a comma becomes
        return false;
    const BoxKind k = boxes_[i].kind;
    const bool digit = typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
    // A digit or point typed into a full amount or quantity box stays, past its limit, for the box
    // to refuse the number as too long: a key skipped without a word left another number.
    if (boxes_[i].fieldChars > 0 && !ed->hasSelectedText()
        && (digit || typed == QLatin1String(".") || typed == QLatin1String(",")))
        roomPastTypingLimit(ed, 1);
    if (k == BoxKind::Whole) {
        // A point or a comma stays as typed, also in a full box, for the fraction to be refused
        // rather than skipped ("2.5" read as 25) or cut off ("18.5" as 18).
        if (typed == QLatin1String(".") || typed == QLatin1String(",")) {
            if (!ed->hasSelectedText())
                roomPastTypingLimit(ed, 1);
            ed->insert(typed);
            return true;
        }
        return !digit;
    }
    if (decimalKind(k))
        return numberKeyPress(ed, typed);
    // A box masked as a number by its window: its "," is the decimal point too; the text boxes
    // keep it.
    const Reads reads = boxes_[i].reads;
    if (typed == QLatin1String(",") && !digitKind(k)
        && (boxes_[i].commaAsPoint || reads == Reads::Amount || reads == Reads::Quantity)) {
        typeDecimalComma(ed);
        return true;
    }
    if (digitKind(k)) {
        if (digit && (k == BoxKind::Date || k == BoxKind::ReportDate))
            dateMaskPress(ed, typed);
        return !digit;
    }
    return false;
}

void BoxArray::keyRelease(int i, QKeyEvent *e)
{
    QLineEdit *ed = edit(i);
    if (!ed)
        return;
    const int key = vbKeyCode(e->key(), e->modifiers());
    if (key == vbkey::Return || key == vbkey::Up || key == vbkey::Down || key == 0 || maskWaits(ed))
        return;
    QString out;
    switch (boxes_[i].kind) {
    case BoxKind::Amount: out = amountBoxMask(ed->text(), key); break;
    case BoxKind::Quantity: out = quantityBoxMask(ed->text(), key); break;
    case BoxKind::Date:
    case BoxKind::ReportDate: dateMaskRelease(ed, key); return;
    default: return;
    }
    if (out != ed->text()) {
        // The commas the mask draws never cut the number.
        if (out.size() > ed->maxLength())
            roomPastTypingLimit(ed, int(out.size() - ed->text().size()));
        ed->setText(out);
        ed->setCursorPosition(int(out.size()));
    }
}

void BoxArray::leave(int i)
{
    if (QLineEdit *ed = edit(i)) {
        switch (boxes_[i].kind) {
        case BoxKind::Amount:
            // A text that does not read as one amount, or one past the box's field, stays as
            // typed, for correction.
            if (ed->text().trimmed().isEmpty() || (readAmountBox(ed->text()) && !pastField(i) && !pastDecimals(i))) {
                // A price shows as typed, to its thousandths; an amount to its cents.
                const QString shown = boxes_[i].thousandths ? priceBoxText(ed->text()) : tutarduzen(ed->text());
                if (shown.size() > ed->maxLength())
                    roomPastTypingLimit(ed, int(shown.size() - ed->text().size()));
                ed->setText(shown);
            }
            break;
        case BoxKind::Whole:
            // Room a point was given past the limit goes once the text fits again.
            restoreTypingLimit(ed);
            break;
        case BoxKind::Date: {
            const QString t = ed->text();
            if (t.size() != 10 || !dateFromText(t).isValid())
                ed->clear();
            break;
        }
        case BoxKind::ReportDate: {
            // A day and month alone is read in the current year: any such day of a leap year.
            const QString t = ed->text();
            const bool dayMonth = t.size() == 5 && dateFromText(t + tarihayrac() + QStringLiteral("2000")).isValid();
            if (!dayMonth && (t.size() != 10 || !dateFromText(t).isValid()))
                ed->clear();
            break;
        }
        default: break;
        }
        // Room a number was given past the limit goes once the text fits again.
        if (boxes_[i].fieldChars > 0)
            restoreTypingLimit(ed);
    } else if (auto *combo = qobject_cast<QComboBox *>(box(i)); combo && !boxes_[i].listName.isEmpty()) {
        // A combo of a fixed list left another way takes the item its text names; a text naming
        // none stays for the keys that leave to refuse.
        if (const int item = namedListItem(combo); item >= 0 && combo->currentText() != combo->itemText(item))
            showItem(combo, item);
    }
    if (leave_)
        leave_(i);
}

bool BoxArray::eventFilter(QObject *watched, QEvent *event)
{
    const int i = indexOf(watched);
    if (i < 0)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // A box that handed the focus on before its FocusIn came here (to a list laid over
        // it) keeps the idle look: its FocusOut has already been painted.
        paint(i, focusColours_ && box(i) && box(i)->hasFocus());
        // Selected once the focus has settled, unless the box was left meanwhile.
        if (QLineEdit *ed = edit(i))
            QTimer::singleShot(0, ed, [ed] {
                if (ed->hasFocus())
                    ed->selectAll();
            });
        else if (auto *c = qobject_cast<QComboBox *>(box(i)); c && c->lineEdit())
            QTimer::singleShot(0, c->lineEdit(), [c] {
                if (c->hasFocus())
                    c->lineEdit()->selectAll();
            });
        break;
    case QEvent::FocusOut:
        paint(i, false);
        leave(i);
        // An amount or whole-number box left by the mouse with a text it does not read takes
        // the focus back with the refusal, once the click is done; unless a save asked first
        // (refuseAnyUnread), which has already refused it and given it the focus.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && unreadNumber(i)) {
            QPointer<QWidget> left = box(i);
            QTimer::singleShot(0, this, [this, i, left] {
                if (left && left == box(i) && left->isVisible() && !left->hasFocus() && left->window()->isActiveWindow()
                    && unreadNumber(i))
                    refuseUnreadNumber(i);
            });
        }
        // A box that is left shows its text from its start.
        if (QLineEdit *ed = edit(i))
            ed->setCursorPosition(0);
        else if (auto *c = qobject_cast<QComboBox *>(box(i)); c && c->lineEdit())
            c->lineEdit()->setCursorPosition(0);
        break;
    case QEvent::ReadOnlyChange:
        paint(i, box(i) && box(i)->hasFocus() && focusColours_);
        break;
    case QEvent::KeyPress:
        return keyPress(i, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        keyRelease(i, static_cast<QKeyEvent *>(event));
        break;
    // Every other way a text is pasted or dropped in is given the room Ctrl+V is.
    case QEvent::ContextMenu:
        return pasteMenu(i, static_cast<QContextMenuEvent *>(event)->globalPos());
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection())
            roomToPaste(i, QGuiApplication::clipboard()->text(QClipboard::Selection));
        break;
    case QEvent::Drop:
        if (const QMimeData *dropped = static_cast<QDropEvent *>(event)->mimeData())
            roomToPaste(i, dropped->text());
        break;
    default:
        break;
    }
    return false;
}

} // namespace melvork
