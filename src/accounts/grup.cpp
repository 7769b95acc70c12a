/*
 * Shows one group code table in a grid and edits its rows in a panel below. eventFilter handles
 * the keys pressed in the grid (open the panel, delete, close) and panelKey those pressed in the
 * panel's boxes (move, save, cancel). The shared g().addingNew tells a new row from a change, and
 * edited_ holds the row under change as the list showed it; gruptemizle empties the panel before
 * either path fills it. After a write or a refused save, reread builds the list anew from the
 * file.
 */
#include "accounts/grup.h"

#include "accounts/groups.h"
#include "data/codes.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/panelroom.h"
#include "ui/vbcolor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace melvork {

Grup::Grup(QWidget *parent) : WorkingWindow(parent)
{
    // The mode is copied once from the shared state, so a later change of g().formMode does not
    // turn an open window to another table or another refusal text.
    formMode_ = g().formMode;
    info_ = groupTableByMode(formMode_);
    setUp(QStringLiteral("grup"), groupCaption(formMode_));

    auto *column = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    setListRows(grid_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    grid_->setMinimumSize(twipsToPixels(6000), twipsToPixels(4500));
    column->addWidget(columnHeadings(grid_, this, {QStringLiteral(" Grup Kodu"), QStringLiteral("Açıklama")}));
    column->addWidget(grid_, 1);

    // The edit panel, hidden until Enter or Insert.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("gruplar"));
    panel_->setFrameShape(QFrame::Panel);
    auto *pg = new QGridLayout(panel_);
    code_ = new QLineEdit(panel_);
    code_->setObjectName(QStringLiteral("Text1_0"));
    code_->setMaxLength(5);
    ack_ = new QLineEdit(panel_);
    ack_->setObjectName(QStringLiteral("Text1_1"));
    ack_->setMaxLength(30);
    pg->addWidget(new QLabel(QStringLiteral("Kodu "), panel_), 0, 0);
    pg->addWidget(code_, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Açıklama "), panel_), 1, 0);
    pg->addWidget(ack_, 1, 1);
    pg->setColumnStretch(1, 1);
    column->addWidget(panel_);
    panel_->hide();
    // The panel lies over the lower part of the list: it takes its room from the list.
    panelTakesRoomFrom(panel_, grid_);

    boxes_ = new BoxArray(this, true);
    boxes_->add(code_, BoxKind::Text);
    boxes_->add(ack_, BoxKind::Text);
    // The handler gets the index of the box, 0 for the code and 1 for the description, in the
    // order of the add calls above; the modifiers are not passed on.
    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return panelKey(i, key); });

    // Load: the group file of FormMode; a file that cannot be opened leaves the list empty.
    if (info_)
        openCompany();
    reread();
    grid_->setFocus();
}

Grup::~Grup() = default;

QLineEdit *Grup::text1(int i) const
{
    return i == 0 ? code_ : i == 1 ? ack_ : nullptr;
}

int Grup::currentRow() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Grup::reread()
{
    if (!db_ || !info_)
        return;
    CursorModel *old = model_;
    // setModel gives the view a new selection model and does not delete the former one, so both
    // old objects are remembered here and deleted after the switch. On the first call there is no
    // old model and its delete does nothing.
    QItemSelectionModel *oldSelection = grid_->selectionModel();
    try {
        model_ = new CursorModel(db_, Query(info_->table.toString()),
                                 {listColumn(QStringLiteral("kod"), QStringLiteral("Grup Kodu")),
                                  listColumn(QStringLiteral("ack"), QStringLiteral("Açıklama"))},
                                 this);
    } catch (const DbError &) {
        // Without a model the grid is simply empty, and currentRow then gives -1, which stops
        // grupoku and grupsil.
        model_ = nullptr;
    }
    grid_->setModel(model_);
    grid_->setColumnWidth(0, twipsToPixels(1200));
    fitColumns(grid_);
    delete oldSelection;
    delete old;
    toLastRow();
}

void Grup::toLastRow()
{
    if (model_ && model_->rowCount() > 0) {
        const QModelIndex i = model_->index(model_->rowCount() - 1, 0);
        grid_->setCurrentIndex(i);
        grid_->scrollTo(i);
    }
}

// Dropping edited_ matters as much as clearing the boxes: a row left from an earlier change could
// otherwise stay the target of the next save. The code box is enabled again because grupoku
// disables it.
void Grup::gruptemizle()
{
    edited_.reset();
    code_->clear();
    ack_->clear();
    code_->setEnabled(true);
}

void Grup::grupoku()
{
    const int r = currentRow();
    if (!model_ || r < 0)
        return;
    const QString code = model_->value(r, QStringLiteral("kod")).toString();
    if (code.isEmpty())
        return;
    g().addingNew = false;
    // The row as the list shows it is what the save compares.
    const Value ack = model_->value(r, QStringLiteral("ack"));
    edited_ = groupRowShown(info_->table.toString(), model_->bookmark(r), model_->value(r, QStringLiteral("kod")), ack);
    // An existing row keeps its code, so only the description can be typed; grupkaydet later looks
    // at this state to choose the box that gets the focus.
    code_->setEnabled(false);
    code_->setText(code);
    ack_->setText(ack.toString());
}

void Grup::hidePanel()
{
    panel_->hide();
    grid_->setFocus();
}

bool Grup::codeCheck()
{
    if (!db_ || !info_)
        return true;
    bool used = false;
    try {
        used = groupRow(*db_, info_->table.toString(), code_->text()).has_value();
    } catch (const DbError &) {
        // An unreadable table lets the code pass here; saveGroupRow checks it again when the row
        // is written.
        used = false;
    }
    if (!used)
        return true;
    refuse(groupCodeUsedMessage());
    code_->clear();
    ack_->clear();
    toLastRow();
    code_->setFocus();
    return false;
}

bool Grup::panelKey(int index, int key)
{
    switch (key) {
    case vbkey::Return:
    case vbkey::Down:
        // A refused code still counts as a handled key: codeCheck has already put the focus back
        // on the code box.
        if (index == 0 && !codeCheck())
            return true;
        // With two boxes, 1 - index is the other one: from 0 to 1, from 1 to 0. In a change the
        // code box is disabled, so the focus stays on 1.
        boxes_->focusBox(g().addingNew ? 1 - index : 1);
        return true;
    case vbkey::Up:
        boxes_->focusBox(g().addingNew ? 1 - index : 1);
        return true;
    case vbkey::Escape:
        hidePanel();
        return true;
    case vbkey::F3:
        grupkaydet();
        return true;
    default:
        return false;
    }
}

void Grup::grupkaydet()
{
    if (!db_ || !info_) {
        hidePanel();
        return;
    }
    // Changing with no row shown (Enter on an empty table): there is nothing to change.
    if (!g().addingNew && !edited_) {
        hidePanel();
        return;
    }
    const GroupSaveResult r =
        saveGroupRow(*db_, info_->table.toString(), g().addingNew ? std::nullopt : edited_, code_->text(), ack_->text());
    if (r.outcome == GroupSaveResult::Outcome::Refused) {
        // The panel stays with what was typed; the list shows the rows as they are stored now,
        // so that Enter loads the row again.
        refuse(r.message);
        reread();
        if (code_->isEnabled())
            code_->setFocus();
        else
            ack_->setFocus();
        return;
    }
    // Skipped wrote nothing, so the list is left as it is and the panel just closes.
    if (r.outcome == GroupSaveResult::Outcome::Saved)
        reread();
    hidePanel();
}

void Grup::grupsil()
{
    const int r = currentRow();
    if (!db_ || !info_ || !model_ || r < 0) {
        grid_->setFocus();
        return;
    }
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (ask(groupDeleteQuestion(), mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        // Starting from Missing keeps the branches below quiet after a DbError, whose own message
        // has been shown by then.
        GroupDeleteOutcome outcome = GroupDeleteOutcome::Missing;
        try {
            outcome = deleteGroupRow(*db_, *info_,
                                     groupRowShown(info_->table.toString(), model_->bookmark(r),
                                                   model_->value(r, QStringLiteral("kod")),
                                                   model_->value(r, QStringLiteral("ack"))));
        } catch (const DbError &e) {
            refuse(e.message());
        }
        if (outcome == GroupDeleteOutcome::InUse)
            refuse(groupInUseRefusal(formMode_));
        else if (outcome == GroupDeleteOutcome::Changed)
            refuse(groupChangedDeleteRefusal());
        if (outcome == GroupDeleteOutcome::Deleted || outcome == GroupDeleteOutcome::Changed)
            reread();
    }
    toLastRow();
    grid_->setFocus();
}

bool Grup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier)) {
        // The order counts: gruptemizle resets edited_, so it has to come before grupoku, which
        // fills it.
        case vbkey::Return:
            gruptemizle();
            panel_->show();
            grupoku();
            ack_->setFocus();
            return true;
        case vbkey::Insert:
            gruptemizle();
            g().addingNew = true;
            panel_->show();
            code_->setFocus();
            return true;
        case vbkey::Delete:
            grupsil();
            return true;
        case vbkey::Escape:
            close();
            return true;
        // Keys without text, such as the arrows, go on to the grid, and so do letters pressed with
        // Ctrl or Alt; a plain letter is swallowed.
        default:
            // No other key acts here: a typed letter must not move the row that Enter or
            // Delete then takes (the grid's own type-ahead would).
            return !k->text().isEmpty() && k->text().at(0).isPrint() &&
                   !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace melvork
