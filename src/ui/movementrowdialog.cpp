/*
 * Builds a column of labelled boxes from a config and runs the keys that edit one movement row.
 * Construction fixes the box indexes, and the project box, the type list and the key handler refer
 * to those same indexes. Keys go first to the subclass through boxKey, except Esc and F3, then to
 * the handling here, and what is left goes back to BoxArray. A correction calls readCorrectedRow
 * to fill the boxes and to keep the row as stored, which the subclass's save can compare. The list
 * window is held weakly, so each use of it or its database copes with null.
 */
#include "ui/movementrowdialog.h"

#include "core/genel.h"
#include "core/movementrow.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/cardwindow.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/movementlist.h"
#include "ui/vbcolor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

MovementRowDialog::MovementRowDialog(MovementListWindow *list, RowDialogConfig config, QWidget *parent)
    : QWidget(parent), config_(std::move(config)), list_(list)
{
    // The argument was moved into config_ in the initializer list, so everything from here on
    // reads config_.
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    setFont(windowFont());
    loadBackgroundPicture(this, config_.picture);

    auto *layout = new QGridLayout(this);
    boxes_ = new BoxArray(this, true);
    for (int i = 0; i < config_.boxes.size(); ++i) {
        const RowBox &b = config_.boxes[i];
        auto *label = new QLabel(b.label, this);
        label->setObjectName(QStringLiteral("Label2_%1").arg(i));
        if (config_.labelBack)
            setCaptionBackground(label, *config_.labelBack);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (b.maxLength > 0)
            edit->setMaxLength(b.maxLength);
        edit->setAlignment(b.align);
        layout->addWidget(label, i, 0);
        layout->addWidget(edit, i, 1);
        // The boxes are added in config order, so box i of the config is index i in boxes_ and
        // stands in grid row i. projectBox, typeBox and setThousandths count on that.
        boxes_->add(edit, b.kind);
        if (b.price)
            boxes_->setThousandths(i);
        label->setBuddy(edit);
    }
    // With typeBox at -1 no combo is made and typeList() gives null.
    if (config_.typeBox >= 0) {
        typeList_ = new QComboBox(this);
        typeList_->setObjectName(QStringLiteral("tip"));
        typeList_->addItems(config_.typeEntries);
        // The same cell as the edit of box typeBox, so the combo lies exactly over it.
        layout->addWidget(typeList_, config_.typeBox, 1);
        auto *overlay = new OverlayCombo(boxes_, config_.typeBox, typeList_, [this] { saveKey(); }, [this] { close(); });
        overlay->setOpensWhen([this] { return typeListOpens(); });
        overlay->setFixedList(QStringLiteral("İ ş l e m   T i p i"));
    }
    if (config_.projectBox >= 0)
        box(config_.projectBox)->setEnabled(g().projectsEnabled);

    // Esc and F3 are kept from boxKey, so a subclass cannot take closing or saving away from a
    // box. Returning false leaves the key to BoxArray, which is how Enter moves on from an
    // ordinary box.
    boxes_->setKeyHandler([this](int index, int key, Qt::KeyboardModifiers) {
        if (key != vbkey::Escape && key != vbkey::F3 && boxKey(index, key))
            return true;
        switch (key) {
        case vbkey::Escape:
            close();
            return true;
        case vbkey::F3:
            saveKey();
            return true;
        case vbkey::Return:
            // Only Enter tests the project code; leaving the box any other way tests nothing.
            if (index != config_.projectBox || !g().projectsEnabled)
                return false;
            if (projectCheck())
                boxes_->focusNext(index);
            return true;
        // F9 counts as handled in every box, though it opens the picker from the project box
        // alone.
        case vbkey::F9:
            if (index == config_.projectBox)
                openProjectPicker();
            return true;
        default:
            return false;
        }
    });
}

MovementRowDialog::~MovementRowDialog() = default;

MovementListWindow *MovementRowDialog::list() const
{
    return list_.data();
}

QLineEdit *MovementRowDialog::box(int i) const
{
    return boxes_->edit(i);
}

void MovementRowDialog::focusFirst()
{
    // Moving on from the last box wraps round to the start and passes over disabled boxes, so a
    // disabled box 0 is skipped.
    boxes_->focusNext(boxes_->count() - 1);
}

void MovementRowDialog::saveKey()
{
    // A figure left in a box by a click is refused as leaving the box refuses it.
    if (boxes_->refuseAnyUnread())
        return;
    if (save())
        close();
}

std::shared_ptr<Database> MovementRowDialog::listDatabase() const
{
    MovementListWindow *l = list();
    return l ? l->database() : nullptr;
}

bool MovementRowDialog::readCorrectedRow(const QString &table, const std::function<void(Database &, Recordset &)> &fill)
{
    MovementListWindow *l = list();
    if (!l)
        return true;
    // Kept before anything is read: if the row turns out to be gone, false is returned with ref_
    // still set. A read error clears it again and returns true, as the message has been shown
    // already.
    ref_ = l->currentRef();
    try {
        auto db = l->database();
        if (db && ref_) {
            // Before the row itself, so what the save compares is never newer than the boxes.
            loaded_ = readMovementRow(*db, table, *ref_);
            auto rs = findByKey(*db, table, QStringLiteral("ref"), *ref_);
            if (!rs)
                return false;
            fill(*db, *rs);
            // A figure of the row past what its box takes today can stay as stored.
            boxes_->takeStoredTexts();
        }
    } catch (const DbError &e) {
        // Nothing read, nothing to compare: the save refuses rather than write unchecked.
        forgetCorrectedRow();
        refuse(e.message());
    }
    return true;
}

bool MovementRowDialog::projectCheck()
{
    QLineEdit *b = box(config_.projectBox);
    switch (checkProjectBox(listDatabase().get(), b->text())) {
    case ProjectBox::Empty:
        // An empty code is allowed if the user says so, and the answer decides whether Enter moves
        // on.
        return ask(melvork::projectEmptyQuestion(), mb::YesNo | mb::Critical);
    case ProjectBox::Known:
        return true;
    case ProjectBox::Unknown:
        break;
    }
    refuse(melvork::projectNotFound());
    b->clear();
    return false;
}

} // namespace melvork
