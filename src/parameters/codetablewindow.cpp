#include "parameters/codetablewindow.h"

#include "data/dberror.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/panelroom.h"
#include "ui/picker.h"
#include "ui/vbcolor.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTableView>

#include <algorithm>

namespace melvork {

namespace {

ListConfig listOf(const CodeTableDef &t)
{
    ListConfig s;
    s.name = t.window;
    s.caption = t.caption;
    s.picture = t.window;
    s.table = t.table;
    s.codeField = t.fields[0].field;
    s.nameField = t.fields.value(1).field;
    for (const CodeTableField &f : t.fields) {
        ListColumn c;
        c.field = f.field;
        c.header = f.heading;
        s.columns.append(c);
        s.columnTwips.append(f.columnTwips);
        s.titles.append(f.heading);
    }
    s.headers = false;
    // The list itself opens no card and deletes nothing: the panel below does the editing.
    s.maintenance = false;
    return s;
}

} // namespace

CodeTableWindow::CodeTableWindow(const CodeTableDef &def, QWidget *parent)
    : ListWindow(listOf(def), parent), table_(def)
{
    setFont(windowFont(8.25, true));

    // The headings over the columns: white on dark blue.
    for (QLabel *title : findChildren<QLabel *>()) {
        if (!def.fields.isEmpty() && std::none_of(def.fields.begin(), def.fields.end(),
                                                   [title](const CodeTableField &f) { return f.heading == title->text(); }))
            continue;
        title->setAutoFillBackground(true);
        QPalette p = title->palette();
        p.setColor(QPalette::Window, vbColor(0x800000));
        p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
        title->setPalette(p);
    }

    // The edit panel under the list, hidden until Insert or Enter.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("gruplar"));
    panel_->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QGridLayout(panel_);
    boxes_ = new BoxArray(panel_, false);
    // The design's Tahoma, in the windows' one family.
    const QFont tahoma = windowFont(8.25, true);
    QList<QLabel *> labels;
    int sideBySide = 0;
    for (int i = 0; i < table_.fields.size(); ++i) {
        const CodeTableField &f = table_.fields[i];
        auto *box = new QLineEdit(panel_);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(f.boxLength);
        box->setFont(tahoma);
        auto *label = new QLabel(f.panelLabel, panel_);
        const int field = boxWidthForField(box, std::min(f.boxLength, kWidestField), false);
        sideBySide += std::max(field, label->sizeHint().width()) + pl->horizontalSpacing();
        labels.append(label);
        text1_.append(box);
        boxes_->add(box, BoxKind::Text);
    }
    // The boxes stand side by side, each under its label; a panel that would take more than
    // half the screen that way stands as a form, each box beside its label.
    const bool form = sideBySide > kWidestWindow / 2;
    for (int i = 0; i < text1_.size(); ++i) {
        if (form) {
            pl->addWidget(labels[i], i, 0);
            pl->addWidget(text1_[i], i, 1, Qt::AlignLeft);
        } else {
            pl->addWidget(labels[i], 0, i);
            pl->addWidget(text1_[i], 1, i);
        }
    }
    // Each box as wide as what it takes, now, so that the panel's width is known.
    for (QLineEdit *box : text1_)
        fitBoxToField(box);
    boxes_->setKeyHandler([this](int index, int key, Qt::KeyboardModifiers) { return panelKey(index, key); });
    panel_->hide();
    layout()->addWidget(panel_);
    // The panel takes its room from the list, so that the window keeps its height.
    panelTakesRoomFrom(panel_, grid());
    // The window is as wide as the panel from the start, so that it keeps its width when the
    // panel opens.
    layout()->addItem(new QSpacerItem(panel_->minimumSizeHint().width(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));

    // Both ways of opening stand on the first row in the order of entry, whatever was typed
    // in the asking box.
    setOrder(QString());
    selectRow(0);
    grid()->setFocus(Qt::OtherFocusReason);
}

CodeTableWindow::~CodeTableWindow() = default;

QLineEdit *CodeTableWindow::text1(int i) const
{
    return text1_.value(i);
}

bool CodeTableWindow::picking() const
{
    return !table_.pickerList.isEmpty() && g().pickerMode;
}

bool CodeTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        const int key = vbKeyCode(e->key(), e->modifiers() & ~Qt::KeypadModifier);
        switch (key) {
        case vbkey::Return:
            if (!database())
                return true;
            if (picking()) {
                pick();
                return true;
            }
            clearPanel();
            panel_->show();
            showCurrentRow();
            text1_[1]->setFocus(Qt::OtherFocusReason);
            return true;
        case vbkey::Insert:
            if (!database())
                return true;
            clearPanel();
            g().addingNew = true;
            panel_->show();
            text1_[0]->setFocus(Qt::OtherFocusReason);
            return true;
        case vbkey::Space:
        case vbkey::F1:
        case vbkey::F5:
            return true; // no search frame, key help or printing here
        default:
            break;
        }
        // Typed characters do not search in the list.
        if (!e->text().isEmpty() && e->text().at(0).isPrint())
            return true;
    }
    return ListWindow::eventFilter(watched, event);
}

void CodeTableWindow::pick()
{
    // A list without rows hands over an empty code.
    const QString code = rowCount() > 0 ? currentCode().trimmed() : QString();
    picker::deliver(table_.pickerList, g().pickerCaller, code);
    close();
}

void CodeTableWindow::clearPanel()
{
    for (QLineEdit *box : text1_)
        box->clear();
    text1_[0]->setEnabled(true);
}

void CodeTableWindow::showCurrentRow()
{
    const QString code = rowCount() > 0 ? currentCode() : QString();
    if (code.isEmpty()) {
        // No current row: the panel enters a new code, as after Insert.
        g().addingNew = true;
        return;
    }
    g().addingNew = false;
    text1_[0]->setEnabled(false);
    // The row as the list shows it is what the save compares.
    std::vector<Value> shown;
    for (const CodeTableField &f : table_.fields)
        shown.push_back(currentValue(f.field));
    edited_ = codeRowShown(table_, currentBookmark(), shown);
    for (int i = 0; i < table_.fields.size(); ++i)
        text1_[i]->setText(shown[size_t(i)].toString());
}

void CodeTableWindow::hidePanel()
{
    panel_->hide();
    grid()->setFocus(Qt::OtherFocusReason);
}

bool CodeTableWindow::panelKey(int index, int key)
{
    const int n = int(text1_.size());
    int i = index;
    switch (key) {
    case vbkey::Return:
        if (i == 0 && !duplicateTest())
            i = -1;
        ++i;
        break;
    case vbkey::Up:
        --i;
        break;
    case vbkey::F3:
        if (save())
            hidePanel();
        return true;
    case vbkey::Escape:
        hidePanel();
        return true;
    case vbkey::Down:
        break; // stays, its text selected
    default:
        return false; // typing
    }
    if (g().addingNew) {
        if (i >= n)
            i = 0;
        else if (i < 0)
            i = n - 1;
    } else if (i >= n || i <= 0) {
        i = 1; // the code box stays shut while a stored row is edited
    }
    // The box the key leaves the focus in has its whole text selected, also when the focus
    // stays where it was.
    text1_[i]->setFocus(Qt::OtherFocusReason);
    text1_[i]->selectAll();
    return true;
}

bool CodeTableWindow::duplicateTest()
{
    std::optional<qint64> found;
    try {
        found = storedCodeRow(*database(), table_, text1_[0]->text());
    } catch (const DbError &e) {
        refuse(e.message());
        return false;
    }
    if (!found)
        return true;
    refuse(table_.duplicateMessage);
    for (int i = 0; i < table_.clearedByDuplicate && i < text1_.size(); ++i)
        text1_[i]->clear();
    if (model())
        selectRow(model()->rowOf(*found));
    return false;
}

bool CodeTableWindow::save()
{
    if (!database())
        return false;
    QStringList texts;
    for (QLineEdit *box : text1_)
        texts << box->text();
    const CodeSaveResult r = saveCodeRow(*database(), table_, g().addingNew ? std::nullopt : edited_, texts);
    if (!r.saved) {
        // The panel stays open with what was typed; the list shows the rows as they are stored
        // now, so that Enter loads the row again.
        refuse(r.message);
        refreshToLast();
        if (r.box >= 0 && text1_[r.box]->isEnabled())
            text1_[r.box]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    refreshToLast();
    return true;
}

} // namespace melvork
