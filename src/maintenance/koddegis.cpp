/*
 * Changes the code of an account or stock card from a small window. Enter in either code box looks
 * the code up through the event filter: the old code must have a card, the new one must have none.
 * Once both are accepted, the boxes are locked and the button is enabled; a click then asks for
 * confirmation and runs the change. The two flags and the accepted codes carry this state between
 * the steps, and a reset brings the window back to empty boxes.
 */
#include "maintenance/koddegis.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dberror.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace melvork::maintenance {

namespace {

// A code box takes the whole code of the card it changes: an account's 10 characters, a
// stock's 15.
void koddegisBoxLook(QLineEdit *box, CodeKind kind)
{
    // The field pointer is dereferenced unchecked, so both card tables must keep a `kod` field.
    showsField(box, *companyTable(kind == CodeKind::Account ? tables::cari : tables::stok)->field(QStringLiteral("kod")));
    setIdleBackground(box);
}

} // namespace

// Mode 2 means stock and 1 account. Another value also falls to account for the labels and box
// widths, but leaves `modeKnown_` false, so the company is not opened here and `run` does nothing.
Koddegis::Koddegis(int formMode, QWidget *parent)
    : MaintenanceWindow(parent), kind_(formMode == 2 ? CodeKind::Stock : CodeKind::Account),
      modeKnown_(formMode == 1 || formMode == 2)
{
    const bool account = kind_ == CodeKind::Account;
    setUp(QStringLiteral("koddegis"),
          !modeKnown_ ? QStringLiteral("koddegis")
          : account   ? QStringLiteral("Müşteri Kodu Değişikliği")
                      : QStringLiteral("Stok Kodu Değişikliği"),
          QStringLiteral("ek"));
    if (modeKnown_)
        openCompany();
    auto *grid = new QGridLayout;
    old_ = new QLineEdit(this);
    old_->setObjectName(QStringLiteral("Text1_0"));
    new_ = new QLineEdit(this);
    new_->setObjectName(QStringLiteral("Text1_1"));
    cadi_ = new QLineEdit(this);
    cadi_->setObjectName(QStringLiteral("cadi"));
    cadi_->setReadOnly(true);
    cadi_->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *box : {old_, new_}) {
        koddegisBoxLook(box, kind_);
        box->installEventFilter(this);
    }
    // A box edited after its Enter is no longer accepted.
    connect(old_, &QLineEdit::textEdited, this, [this] { oldFound_ = false; });
    // `textEdited` reports only the user's typing, not `setText` or `clear`, so code that empties
    // a box must drop its flag itself.
    connect(new_, &QLineEdit::textEdited, this, [this] { newFree_ = false; });
    grid->addWidget(new QLabel(account ? QStringLiteral("ESKİ Müşteri Kodu") : QStringLiteral("ESKİ Stok Kodu"), this), 0, 0);
    grid->addWidget(new QLabel(account ? QStringLiteral("YENİ Müşteri Kodu") : QStringLiteral("YENİ Stok Kodu"), this), 0, 1);
    grid->addWidget(old_, 1, 0);
    grid->addWidget(new_, 1, 1);
    grid->addWidget(new QLabel(account ? QStringLiteral("Değişen Müşteri Adı") : QStringLiteral("Değişen Stok Adı"), this), 2, 0, 1, 2);
    grid->addWidget(cadi_, 3, 0, 1, 2);
    buton_ = new QPushButton(QStringLiteral("D E Ğ İ Ş T İ R"), this);
    buton_->setObjectName(QStringLiteral("buton"));
    {
        // The button keeps its colour also while it waits, disabled, for the codes.
        QPalette p = buton_->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, QPalette::Button, vbColor(0x8080FF));
        buton_->setPalette(p);
    }
    buton_->setEnabled(false);
    // The button shares the filter only so that Escape closes the window from there too; its other
    // keys pass through.
    buton_->installEventFilter(this);
    connect(buton_, &QPushButton::clicked, this, [this] { run(); });
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addWidget(buton_);
    page->addWidget(label2_);
    addMaintenanceWarnings(page, this);
    setTabOrder(old_, new_);
    setTabOrder(new_, buton_);
    old_->setFocus();
}

Koddegis::~Koddegis() = default;

// Handles key presses alone. Escape closes from any watched widget, while Enter is consumed in the
// code boxes, where it means a look-up.
bool Koddegis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return MaintenanceWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == buton_)
        return MaintenanceWindow::eventFilter(watched, event);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == old_)
            lookUpOld();
        else
            lookUpNew();
        afterKey();
        return true;
    }
    return MaintenanceWindow::eventFilter(watched, event);
}

// Accepts the old code when a card bears it, showing that card's name for the user to check. A
// failed read shows the engine's message and leaves the box as typed.
void Koddegis::lookUpOld()
{
    if (!db_)
        return;
    std::optional<QString> name;
    try {
        name = codeCardName(*db_, kind_, old_->text());
    } catch (const DbError &e) {
        refuse(e.message());
        return;
    }
    if (!name) {
        oldFound_ = false;
        refuse(oldCodeMissingText(kind_));
        old_->clear();
        cadi_->clear();
        old_->setFocus();
        return;
    }
    cadi_->setText(*name);
    oldFound_ = true;
    // Kept trimmed because `run` compares trimmed texts: "P4 " is remembered as "P4".
    acceptedOld_ = old_->text().trimmed();
    new_->setFocus();
}

// The reverse test of `lookUpOld`: finding a card is the refusal here, and finding none accepts
// the code.
void Koddegis::lookUpNew()
{
    if (!db_)
        return;
    bool taken = false;
    try {
        taken = codeCardName(*db_, kind_, new_->text()).has_value();
    } catch (const DbError &e) {
        refuse(e.message());
        return;
    }
    if (taken) {
        newFree_ = false;
        refuse(newCodeTakenText(kind_));
        new_->clear();
    } else {
        newFree_ = true;
        acceptedNew_ = new_->text().trimmed();
    }
    new_->setFocus();
}

// Runs after each Enter, so the codes may be accepted in either order. Locking the boxes keeps the
// accepted texts from being edited before the click.
void Koddegis::afterKey()
{
    if (oldFound_ && newFree_) {
        old_->setReadOnly(true);
        new_->setReadOnly(true);
        buton_->setEnabled(true);
    }
}

void Koddegis::run()
{
    if (!modeKnown_ || !db_)
        return;
    const QString oldCode = old_->text().trimmed();
    const QString newCode = new_->text().trimmed();
    if (oldCode.isEmpty() || newCode.isEmpty())
        return;
    // Only the two codes as they were accepted; the run checks them again on the cards.
    if (!oldFound_ || !newFree_ || oldCode != acceptedOld_ || newCode != acceptedNew_) {
        reset();
        return;
    }
    // The question shows the new code in Turkish capitals, though the run is handed it as typed.
    // Declining skips the change but still resets the window.
    if (ask(codeChangeConfirmText(kind_, oldCode, trUpper(newCode)), mb::YesNo | mb::Critical)) {
        const auto progress = [this](const QString &label) {
            label2_->setText(label);
            // An immediate repaint is needed, as the change runs inside this click and the event
            // loop cannot paint the label meanwhile.
            label2_->repaint();
        };
        QString error;
        {
            // The inner block ends the busy state before the outcome is shown.
            MaintenanceBusy busy;
            error = kind_ == CodeKind::Account ? carikoddegis(*db_, oldCode, newCode, progress)
                                               : stokkoddegis(*db_, oldCode, newCode, progress);
        }
        // `refuse` shows the success text as well as an error.
        refuse(error.isEmpty() ? codeChangeDoneText(kind_) : error);
    }
    reset();
}

void Koddegis::reset()
{
    label2_->clear();
    old_->setReadOnly(false);
    new_->setReadOnly(false);
    buton_->setEnabled(false);
    // Both flags must fall together with the accepted codes, or one Enter in the next round could
    // unlock the button on a stale acceptance.
    oldFound_ = newFree_ = false;
    acceptedOld_.clear();
    acceptedNew_.clear();
    old_->clear();
    new_->clear();
    cadi_->clear();
    old_->setFocus();
}

} // namespace melvork::maintenance
