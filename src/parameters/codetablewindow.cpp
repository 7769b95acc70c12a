#include "parameters/codetablewindow.h"

#include "data/company.h"
#include "data/dberror.h"
#include "platform/messages.h"
#include "shell/genel.h"
#include "shell/state.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/picker.h"
#include "ui/vbcolor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace melvork {

namespace {

int px(int twips)
{
    return (twips + 7) / 15;
}

void refuse(const QString &text)
{
    messages().show(text, mb::OkOnly | mb::Critical, g().messageTitle.value());
}

QLabel *heading(QWidget *parent, const QString &text, int widthTwips)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, vbColor(0x800000));
    p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
    l->setPalette(p);
    l->setFixedWidth(px(widthTwips));
    return l;
}

} // namespace

CodeTableWindow::CodeTableWindow(const CodeTableSpec &spec, QWidget *parent)
    : QWidget(parent), spec_(spec)
{
    setObjectName(spec_.window);
    setWindowTitle(spec_.caption);
    setFont(windowFont(8.25, true));
    loadBackgroundPicture(this, spec_.window);

    auto *column = new QVBoxLayout(this);

    // The headings over the list's columns, then the list.
    auto *heads = new QHBoxLayout;
    heads->setSpacing(0);
    QList<ListColumn> columns;
    int width = 0;
    for (const CodeTableField &f : spec_.fields) {
        heads->addWidget(heading(this, f.heading, f.columnTwips));
        ListColumn c;
        c.field = f.field;
        c.header = f.heading;
        columns.append(c);
        width += f.columnTwips;
    }
    heads->addStretch(1);
    column->addLayout(heads);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    {
        QPalette p = grid_->palette();
        p.setColor(QPalette::Base, vbColor(0xC0C0C0));
        grid_->setPalette(p);
    }
    grid_->setMinimumSize(px(width) + 24, 220);
    grid_->installEventFilter(this);
    column->addWidget(grid_, 1);

    // The edit panel, hidden until Insert or Enter.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("gruplar"));
    panel_->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QGridLayout(panel_);
    boxes_ = new BoxArray(panel_, false);
    QFont tahoma = windowFont(8.25, true);
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    for (int i = 0; i < spec_.fields.size(); ++i) {
        const CodeTableField &f = spec_.fields[i];
        auto *box = new QLineEdit(panel_);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(f.boxLength);
        box->setFont(tahoma);
        pl->addWidget(new QLabel(f.panelLabel, panel_), 0, i);
        pl->addWidget(box, 1, i);
        text1_.append(box);
        boxes_->add(box, BoxKind::Text);
    }
    boxes_->setKeyHandler([this](int index, int key, Qt::KeyboardModifiers) { return panelKey(index, key); });
    panel_->hide();
    column->addWidget(panel_);

    // Load: the table in the order it was entered, standing on its first row.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
        model_ = new CursorModel(db_, Query(spec_.table), columns, this);
        grid_->setModel(model_);
        for (int i = 0; i < spec_.fields.size(); ++i)
            grid_->setColumnWidth(i, px(spec_.fields[i].columnTwips));
        connect(grid_, &QTableView::doubleClicked, this, [this] {
            if (picking())
                pick();
        });
        selectRow(0);
    } catch (const DbError &e) {
        refuse(QStringLiteral("Dosya Açılamadı.\n") + e.message());
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

CodeTableWindow::~CodeTableWindow() = default;

QLineEdit *CodeTableWindow::text1(int i) const
{
    return text1_.value(i);
}

int CodeTableWindow::currentRow() const
{
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

bool CodeTableWindow::picking() const
{
    return !spec_.pickerList.isEmpty() && g().pickerMode;
}

void CodeTableWindow::selectRow(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->selectRow(row);
}

bool CodeTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        const int key = vbKeyCode(e->key(), e->modifiers());
        switch (key) {
        case vbkey::Return:
        case vbkey::Insert:
        case vbkey::Escape:
            gridKey(key);
            return true;
        default:
            break;
        }
        // The list's own moves stay; typed characters do not search in it.
        if (!e->text().isEmpty() && e->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CodeTableWindow::gridKey(int key)
{
    if (key == vbkey::Escape) {
        close();
        return;
    }
    if (!db_)
        return;
    if (key == vbkey::Insert) {
        clearPanel();
        g().addingNew = true;
        showPanel();
        text1_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Enter
    if (picking()) {
        pick();
        return;
    }
    clearPanel();
    showPanel();
    showCurrentRow();
    text1_[1]->setFocus(Qt::OtherFocusReason);
}

void CodeTableWindow::pick()
{
    const int row = currentRow();
    const QString code = model_ && row >= 0 ? model_->value(row, QStringLiteral("kod")).toString().trimmed()
                                            : QString();
    picked_ = true;
    picker::deliver(spec_.pickerList, g().pickerCaller, code);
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
    const int row = currentRow();
    const QString code = row >= 0 ? model_->value(row, QStringLiteral("kod")).toString() : QString();
    if (code.isEmpty()) {
        // No current row: the panel enters a new code, as after Insert.
        g().addingNew = true;
        return;
    }
    g().addingNew = false;
    text1_[0]->setEnabled(false);
    editRow_ = model_->bookmark(row);
    for (int i = 0; i < spec_.fields.size(); ++i)
        text1_[i]->setText(model_->value(row, spec_.fields[i].field).toString());
}

void CodeTableWindow::showPanel()
{
    panel_->show();
}

void CodeTableWindow::hidePanel()
{
    panel_->hide();
    grid_->setFocus(Qt::OtherFocusReason);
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
        return true;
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
    text1_[i]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CodeTableWindow::duplicateTest()
{
    std::optional<qint64> found;
    try {
        found = storedCodeRow(*db_, spec_, text1_[0]->text());
    } catch (const DbError &e) {
        refuse(e.message());
        return false;
    }
    if (!found)
        return true;
    refuse(spec_.duplicateMessage);
    for (int i = 0; i < spec_.clearedByDuplicate && i < text1_.size(); ++i)
        text1_[i]->clear();
    selectRow(model_->rowOf(*found));
    return false;
}

bool CodeTableWindow::save()
{
    if (!db_)
        return false;
    QStringList texts;
    for (QLineEdit *box : text1_)
        texts << box->text();
    const std::optional<qint64> row = g().addingNew ? std::nullopt : std::optional<qint64>(editRow_);
    const CodeSaveResult r = saveCodeRow(*db_, spec_, row, texts);
    if (!r.saved) {
        // The panel stays open with what was typed.
        refuse(r.message);
        if (r.box >= 0 && text1_[r.box]->isEnabled())
            text1_[r.box]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    model_->refresh();
    selectRow(model_->rowCount() - 1);
    return true;
}

void CodeTableWindow::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        grid_->setModel(nullptr);
        delete model_;
        model_ = nullptr;
        db_.reset();
        if (!spec_.pickerList.isEmpty() && g().pickerMode) {
            // Back to the asking box, its text untouched (a pick has already filled it).
            if (!picked_)
                if (QLineEdit *box = picker::target(spec_.pickerList, g().pickerCaller)) {
                    box->window()->setEnabled(true);
                    box->window()->activateWindow();
                    box->setFocus(Qt::OtherFocusReason);
                }
        } else {
            menuUnlock();
        }
    }
    event->accept();
}

} // namespace melvork
