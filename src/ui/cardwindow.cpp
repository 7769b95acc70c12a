#include "ui/cardwindow.h"

#include "core/genel.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace melvork {

// ---- CardColumns ---------------------------------------------------------------------------

namespace {
// The grid's columns: caption and box of the left column, a gap, caption and box of the right.
constexpr int kGap = 2;
int captionColumn(int side)
{
    return side == 0 ? 0 : kGap + 1;
}
} // namespace

CardColumns::CardColumns(QWidget *card) : card_(card), grid_(new QGridLayout(card))
{
    grid_->setHorizontalSpacing(6);
    grid_->setColumnMinimumWidth(kGap, 6);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(kGap + 2, 1);
}

void CardColumns::add(int side, const QString &caption, QWidget *box, QWidget *over)
{
    const int row = next_[side]++;
    const int column = captionColumn(side);
    if (!caption.isEmpty())
        grid_->addWidget(new QLabel(caption, card_), row, column, Qt::AlignRight | Qt::AlignVCenter);
    grid_->addWidget(box, row, column + 1);
    if (over)
        grid_->addWidget(over, row, column + 1);
}

void CardColumns::addAcross(int side, QWidget *w)
{
    grid_->addWidget(w, next_[side]++, captionColumn(side), 1, 2);
}

void CardColumns::heading(int side, const QString &text)
{
    // As high as its text, also on a row beside a box.
    grid_->addWidget(sectionHeading(text, card_), next_[side]++, captionColumn(side), 1, 2, Qt::AlignVCenter);
}

void CardColumns::level()
{
    next_[0] = next_[1] = std::max(next_[0], next_[1]);
}

void CardColumns::finish()
{
    grid_->setRowStretch(std::max(next_[0], next_[1]), 1);
}

// ---- OverlayCombo --------------------------------------------------------------------------

OverlayCombo::OverlayCombo(BoxArray *boxes, int index, QComboBox *combo, std::function<void()> save,
                           std::function<void()> escape)
    : QObject(combo), boxes_(boxes), index_(index), combo_(combo), save_(std::move(save)), escape_(std::move(escape))
{
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    markOverlay(combo_);
    combo_->hide();
    if (QWidget *box = boxes_->box(index_))
        box->installEventFilter(this);
    combo_->installEventFilter(this);
    if (combo_->lineEdit())
        combo_->lineEdit()->installEventFilter(this);
    // Left standing while another window had the focus, the combo goes once the focus comes back
    // to any other widget of its window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && combo_->isVisible() && now != combo_ && now != combo_->lineEdit() &&
            now->window() == combo_->window()) {
            paint(false);
            combo_->hide();
        }
    });
    paint(false);
}

void OverlayCombo::paint(bool focused)
{
    QPalette p = combo_->palette();
    const QColor back = vbColor(focused ? focuscolor::Back : focuscolor::IdleBack);
    const QColor fore = vbColor(focused ? focuscolor::Text : focuscolor::IdleText);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, fore);
    combo_->setPalette(p);
}

bool OverlayCombo::take()
{
    // What the box held already stays as it is (a stored row's type the list does not offer).
    if (combo_->currentText() == boxes_->text(index_))
        return true;
    if (!listName_.isEmpty())
        return takeListItem(combo_, listName_);
    if (codes_)
        combo_->setEditText(trUpper(combo_->currentText().trimmed()));
    return true;
}

bool OverlayCombo::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *box = boxes_->box(index_);
    if (watched == box) {
        // The box hands the focus on to its combo at once, with the box's text.
        if (event->type() == QEvent::FocusIn) {
            if (opens_ && !opens_())
                return false;
            // The combo's list stands on the box's text (or on nothing), so Up and Down move
            // from there and not from an earlier choice.
            const QString text = boxes_->text(index_);
            combo_->setCurrentIndex(combo_->findText(text));
            combo_->setEditText(text);
            combo_->show();
            combo_->raise();
            combo_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == combo_) {
            paint(true);
            if (combo_->lineEdit())
                combo_->lineEdit()->selectAll();
        }
        break;
    case QEvent::FocusOut:
        // The combo stays over its box while its own list or another window (a message box)
        // has the focus: the window gives the focus back to the combo, with what was typed.
        if (const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            watched == combo_ && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason &&
            !combo_->view()->isVisible()) {
            paint(false);
            combo_->hide();
        }
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier)) {
        case vbkey::Return:
            if (!take())
                return true;
            boxes_->setText(index_, combo_->currentText());
            boxes_->focusNext(index_);
            combo_->hide();
            return true;
        case vbkey::Left:
            boxes_->focusPrevious(index_);
            combo_->hide();
            return true;
        case vbkey::F3:
            if (!take())
                return true;
            boxes_->setText(index_, combo_->currentText());
            if (save_)
                save_();
            return true;
        case vbkey::Escape:
            if (escape_)
                escape_();
            return true;
        default:
            break;
        }
        // Tab and Shift+Tab go on from the box's place in the window's tab order: the combo
        // stands in for its box, and leaving it this way drops what was typed.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            tabFrom(box, forward, combo_);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// ---- CardWindow ----------------------------------------------------------------------------

CardWindow::CardWindow(ListWindow *list, QWidget *parent) : QWidget(parent), list_(list)
{
    boxes_ = new BoxArray(this, true);
    boxes_->setAccept([this](int i) { return i != 0 || checkCode(); });
    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) {
        if (cardKey(i, key))
            return true;
        switch (key) {
        case vbkey::Escape:
            close();
            return true;
        case vbkey::F3:
            save();
            return true;
        case vbkey::Insert:
            if (i == 0) {
                proposeCode();
                boxes_->focusBox(0);
                return true;
            }
            return false;
        default:
            return false;
        }
    });
}

CardWindow::~CardWindow() = default;

void CardWindow::setNewCard(bool isNew)
{
    newCard_ = isNew;
    if (QWidget *code = boxes_->box(0))
        code->setEnabled(isNew);
}

QComboBox *CardWindow::addOverlay(int index, const QString &name, int maxLength, const QString &fixedListName)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    auto *overlay = new OverlayCombo(boxes_, index, combo, [this] { save(); }, [this] { close(); });
    if (fixedListName.isEmpty())
        overlay->setCodes();
    else
        overlay->setFixedList(fixedListName);
    combo->lineEdit()->setMaxLength(maxLength);
    return combo;
}

void CardWindow::watchKeys(QWidget *control)
{
    control->installEventFilter(this);
}

bool CardWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const int key = vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier);
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        if (key == vbkey::F3) {
            save();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CardWindow::save()
{
    // A figure left in a box by a click is refused as leaving the box refuses it.
    if (boxes_->refuseAnyUnread())
        return;
    if (boxes_->text(0).trimmed().isEmpty()) {
        close();
        return;
    }
    if (newCard_ && !checkCode()) {
        boxes_->focusBox(0);
        return;
    }
    const std::optional<QString> saved = write();
    if (!saved)
        return;
    if (ListWindow *l = list_.data())
        l->showSaved(*saved);
    close();
}

} // namespace melvork
