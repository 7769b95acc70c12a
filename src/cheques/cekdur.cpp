#include "cheques/cekdur.h"

#include "cheques/bordrogrid.h"
#include "cheques/cekbak.h"
#include "cheques/chequechoice.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/picker.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace melvork::cheques {

namespace {

enum Box { Number = 0, OpDate, Description, Drawer, Endorser, Bank, Due, State, Amount, Giver, Target,
           GiverDate, TargetDate, GiverBordro, TargetBordro, kBoxCount };

const char *const kLabels[kBoxCount] = {
    "Çek Numarası ", "İşlem Tarihi ", "Açıklama ", "Asıl Borçlu ", "Ciro Eden ", "Bankası ", "Vade Tarihi ",
    "Durumu  ", "Çek Tutarı ", "Alınan Cari Kod ", "Verilen Cari Kod ", "Alış Tarihi ", "Çıkış Tarihi ",
    "Alış Bordro No ", "Çıkış Bordro No "};

// What the displays show, as wide as their fields: the characters of a text, or the digits of
// a date, an amount or a number (negative).
constexpr int kShown[kBoxCount] = {0, 0, 0, 40, 40, 15, -10, 15, -14, 10, 10, -10, -10, -9, -9};

// The picker's list of each mode: the cheques at the bank, or those in the portfolio, endorsed
// or at the bank.
QString pickerModeOf(ClearingMode mode)
{
    return mode == ClearingMode::Collection ? QStringLiteral("4") : QStringLiteral("5");
}

} // namespace

int Cekdur::shortHeight()
{
    return 1750 / 15;
}

int Cekdur::fullHeight()
{
    return 4400 / 15;
}

Cekdur::Cekdur(int formMode, QWidget *parent)
    : WorkingWindow(parent), mode_(formMode == 2 ? ClearingMode::Bounced : ClearingMode::Collection)
{
    setUp(QStringLiteral("cekdur"),
          mode_ == ClearingMode::Collection ? QStringLiteral("Takasta Tahsil Edilen Çek Girişi")
                                            : QStringLiteral("Karşılıksız Çıkan Çek Girişi"),
          kChequePicture);
    openCompany();
    g().chequeOutMode = pickerModeOf(mode_);

    boxes_ = new BoxArray(this, true);
    auto *inputs = new QGridLayout;
    auto *detailGrid = new QGridLayout;
    details_ = new QWidget(this);
    details_->setLayout(detailGrid);
    for (int i = 0; i < kBoxCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("cek1_%1").arg(i));
        cek1_.append(box);
        auto *label = new QLabel(QString::fromUtf8(kLabels[i]), this);
        if (i <= Description) {
            box->setMaxLength(i == Number ? 10 : i == OpDate ? 10 : 30);
            boxes_->add(box, i == OpDate ? BoxKind::Date : BoxKind::Text);
            inputs->addWidget(label, i, 0, Qt::AlignRight);
            inputs->addWidget(box, i, 1);
            continue;
        }
        // A display: readable, never taking the focus, as wide as what it shows before a cheque
        // comes.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        setIdleBackground(box);
        if (kShown[i] > 0) {
            box->setMaxLength(kShown[i]);
            keepAtField(box);
        } else {
            box->setMinimumWidth(boxWidthForField(box, -kShown[i], true));
            box->setMaximumWidth(box->minimumWidth());
        }
        if (i == Amount)
            box->setAlignment(Qt::AlignRight);
        box->setParent(details_);
        label->setParent(details_);
        // Six rows in one column, then two rows of three columns.
        int row = 0, col = 0;
        if (i <= Amount) {
            row = i - Drawer;
        } else {
            const int k = i - Giver; // 0 Giver, 1 Target, 2 GiverDate, 3 TargetDate, 4 GiverBordro, 5 TargetBordro
            row = 6 + k % 2;
            col = 2 * (k / 2);
        }
        detailGrid->addWidget(label, row, col, Qt::AlignRight);
        detailGrid->addWidget(box, row, col + 1);
    }
    auto *page = new QVBoxLayout(this);
    page->addLayout(inputs);
    page->addWidget(details_);
    page->addStretch(1);
    resize(9180 / 15, shortHeight());
    setFull(false);

    picker::registerTarget(kChequePickerList, pickerModeOf(mode_).toInt(), cek1_[Number],
                           [this](qint64 ref) { picked(ref); });
    // A number typed over names no cheque chosen before.
    connect(cek1_[Number], &QLineEdit::textEdited, this, [this] { chosen_.forget(); });
    boxes_->setAccept([this](int i) { return i == Number ? lookUp() : true; });
    boxes_->setKeyHandler([this](int i, int k, Qt::KeyboardModifiers) { return key(i, k); });
    boxes_->focusBox(Number);
}

Cekdur::~Cekdur() = default;

void Cekdur::showEvent(QShowEvent *event)
{
    WorkingWindow::showEvent(event);
    const QMargins m = layout()->contentsMargins();
    const int full = details_->minimumSizeHint().width() + m.left() + m.right();
    if (full > width())
        resize(full, height());
}

QLineEdit *Cekdur::cek1(int i) const
{
    return i >= 0 && i < cek1_.size() ? cek1_[i] : nullptr;
}

void Cekdur::setFull(bool full)
{
    full_ = full;
    details_->setVisible(full);
    setFixedHeight(full ? fullHeight() : shortHeight());
}

void Cekdur::clearBoxes()
{
    for (QLineEdit *box : cek1_)
        box->clear();
}

void Cekdur::reset()
{
    clearBoxes();
    accepted_.reset();
    chosen_.forget();
    lookedUpNumber_.clear();
    setFull(false);
    cek1_[Number]->setReadOnly(false);
    boxes_->focusBox(Number);
}

void Cekdur::picked(qint64 ref)
{
    chosen_.choose(ref, cek1_[Number]->text());
    if (accepted_ && accepted_->ref != ref) {
        // Another cheque than the one shown: the shown one goes, Enter brings the picked one.
        const QString number = cek1_[Number]->text();
        clearBoxes();
        cek1_[Number]->setText(number);
        accepted_.reset();
        lookedUpNumber_.clear();
        setFull(false);
        cek1_[Number]->setReadOnly(false);
    }
}

bool Cekdur::key(int box, int key)
{
    switch (key) {
    case vbkey::F3:
        post();
        return true;
    case vbkey::F9:
        if (box == Number)
            openChequePicker(this, pickerModeOf(mode_));
        return true;
    case vbkey::Escape:
        if (box == Number) {
            clearBoxes();
            cek1_[Number]->setReadOnly(false);
            close();
        } else {
            reset();
        }
        return true;
    default:
        return false;
    }
}

bool Cekdur::lookUp()
{
    const QString number = cek1_[Number]->text();
    ChequeLookup found;
    try {
        if (db_)
            found = lookupClearingCheque(*db_, mode_, number, chosen_.refFor(number));
    } catch (const DbError &e) {
        refuse(e.message());
        return false;
    }
    if (found.several) {
        // Never the first of them: the user chooses in the list of the number's cheques.
        refuse(severalChequesMessage());
        openChequePicker(this, pickerModeOf(mode_), nullptr, number.trimmed());
        return false;
    }
    if (!found.cheque) {
        refuse(chequeNotFoundMessage(mode_));
        return false;
    }
    if (!found.accepted) {
        if (!found.refusal.isEmpty())
            refuse(found.refusal);
        return false;
    }
    const ShownCheque &c = *found.cheque;
    accepted_ = c;
    lookedUpNumber_ = number.trimmed();
    chosen_.choose(c.ref, lookedUpNumber_);
    cek1_[Number]->setReadOnly(true);
    setFull(true);
    cek1_[Drawer]->setText(c.asl);
    cek1_[Endorser]->setText(c.cir);
    cek1_[Bank]->setText(c.bnk);
    cek1_[Due]->setText(c.due);
    cek1_[State]->setText(chequeStateText(c.dur));
    cek1_[Amount]->setText(clearingAmountText(c.amount));
    cek1_[Giver]->setText(c.ckod);
    cek1_[GiverDate]->setText(c.ckod.trimmed().isEmpty() ? QString() : c.tar);
    cek1_[Target]->setText(c.ckod1);
    cek1_[TargetDate]->setText(c.ckod1.trimmed().isEmpty() ? QString() : c.tar1);
    cek1_[GiverBordro]->setText(c.bno);
    cek1_[TargetBordro]->setText(c.bno1);
    cek1_[OpDate]->setText(dateText(QDate::currentDate()));
    cek1_[Description]->setText(clearingDescription(mode_, cek1_[Number]->text()));
    return true;
}

void Cekdur::post()
{
    const QString number = cek1_[Number]->text();
    // The boxes' texts as they stand; the date box gets its leave rule first.
    if (QWidget *f = focusWidget())
        f->clearFocus();
    if (number.isEmpty() || cek1_[OpDate]->text().isEmpty() || cek1_[Description]->text().isEmpty()) {
        refuse(clearingIncompleteMessage());
    } else if (!accepted_ || lookedUpNumber_ != number.trimmed()) {
        // Only the cheque the last lookup accepted, still named in the number box, is posted.
        refuse(QStringLiteral("Ç e k   N u m a r a s ı n d a   E N T E R   T u ş u n a   B a s a r a k   Ç e k i   G e t i r i n i z."));
    } else if (ask(clearingQuestion(mode_, number), clearingQuestionStyle(mode_))) {
        if (db_ && postClearing(*db_, mode_, *accepted_, cek1_[OpDate]->text()) != PostingOutcome::Done) {
            // Nothing was written: the cheque and what was typed stay on screen; Enter on the
            // number looks the cheque up again.
            boxes_->focusBox(Number);
            return;
        }
    }
    reset();
}

void openChequeClearing(int formMode)
{
    g().openedFrom = 0;
    showWindow<Cekdur>(formMode);
}

} // namespace melvork::cheques
