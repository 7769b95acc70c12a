/*
 * Shows one table of the company database as a read-only list that either hands a code back to a
 * waiting box or opens cards for maintenance, according to the global picker mode. Keys and mouse
 * presses reach it through one event filter, which passes them to the grid's or the search box's
 * key handler. A change of order builds a new model and drops the old one; a separate recordset
 * seeks keys, and the model then turns the key into a row. Closing releases files first, then
 * gives the focus or the menu back.
 */
#include "ui/listwindow.h"

#include "data/company.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/picker.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>


namespace melvork {

namespace {
const QString kByName = QStringLiteral("Ada Göre Arama");
const QString kByCode = QStringLiteral("Koda Göre Arama");
} // namespace

ListWindow::ListWindow(ListConfig config, QWidget *parent) : QWidget(parent), config_(std::move(config))
{
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    setFont(windowFont());
    loadBackgroundPicture(this, config_.picture);

    auto *column = new QVBoxLayout(this);

    // The search frame: hidden until Space.
    ara_ = new QGroupBox(config_.searchCaption, this);
    ara_->setObjectName(QStringLiteral("Ara"));
    auto *araRow = new QHBoxLayout(ara_);
    text1_ = new QLineEdit(ara_);
    text1_->setObjectName(QStringLiteral("Text1"));
    label2_ = new QLabel(kByName, ara_);
    label2_->setObjectName(QStringLiteral("Label2"));
    araRow->addWidget(text1_, 1);
    araRow->addWidget(label2_);
    text1_->installEventFilter(this);
    column->addWidget(ara_);
    ara_->hide();

    grid_ = newListGrid(this, QStringLiteral("grid1"));
    grid_->horizontalHeader()->setVisible(config_.headers);
    if (!config_.headers && !config_.titles.isEmpty())
        addColumnHeadings(column, column->count(), grid_, config_.titles);
    // Both sizes must be set, otherwise the layout decides; 6000 by 3000 twips becomes a minimum
    // of 400 by 200 pixels.
    if (config_.gridTwipsWidth > 0 && config_.gridTwipsHeight > 0)
        grid_->setMinimumSize(twipsToPixels(config_.gridTwipsWidth), twipsToPixels(config_.gridTwipsHeight));
    // Key presses arrive at the grid itself but mouse presses at its viewport, so the filter has
    // to sit on both.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { pickOrEdit(); });
    column->addWidget(grid_, 1);

    // Load: every step may fail; a company database that cannot be opened leaves the list
    // empty and the window opens all the same.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
        finder_ = db_->openTable(config_.table);
    } catch (const DbError &) {
        // Dropped together, so that a check of db_ elsewhere covers finder_ too, even when the
        // database opened and the table did not.
        db_.reset();
        finder_.reset();
    }
    // Tested before the picker mode, so such a list ignores PickerCode even when opened as a
    // picker.
    if (config_.storageOrder) {
        setOrder(QString());
        selectRow(0);
    } else if (g().pickerMode) {
        searchOrder_ = 2;
        seekAtLeast(config_.nameField, g().pickerCode.trimmed());
    } else {
        searchOrder_ = 1;
        setOrder(config_.codeField);
        selectRow(rowCount() - 1);
    }
    grid_->setFocus();
}

ListWindow::~ListWindow() = default;

// ---- Rows ----------------------------------------------------------------------------------

QString ListWindow::currentCode() const
{
    return currentValue(config_.codeField).toString();
}

qint64 ListWindow::currentBookmark() const
{
    const int r = currentRow();
    return model_ && r >= 0 ? model_->bookmark(r) : -1;
}

// The order is recorded even without a database. A model that cannot be built leaves model_ null,
// yet replaceModel still runs so that the old one is taken out of the grid.
void ListWindow::setOrder(const QString &field)
{
    order_ = field;
    if (!db_)
        return;
    Query q(config_.table);
    if (!field.isEmpty())
        q.orderBy(field);
    CursorModel *old = model_;
    try {
        // The count is made only when something needs it: a list that opens on its last row
        // costs the same on any number of rows.
        model_ = new CursorModel(db_, q, config_.columns, CursorModel::Count::Deferred, this);
    } catch (const DbError &) {
        model_ = nullptr;
    }
    replaceModel(old, config_.columnTwips);
}

// The recordset decides whether a key exists at or after the one asked for, and the model, already
// in the same order, gives its row. With codes 100, 120 and 200, key 110 lands on 120 and returns
// true; key 300 finds nothing, so the order falls back to storage and the result is false.
bool ListWindow::seekAtLeast(const QString &field, const QString &key)
{
    if (!db_)
        return false;
    setOrder(field);
    bool found = false;
    try {
        finder_->setIndex(field);
        finder_->seek(QStringLiteral(">="), key);
        found = !finder_->noMatch();
    } catch (const DbError &) {
        found = false;
    }
    if (!found) {
        setOrder(QString());
        selectRow(0);
        return false;
    }
    selectRow(model_->rowAtLeast(key));
    return true;
}

void ListWindow::showSaved(const QString &code)
{
    if (!db_)
        return;
    setOrder(config_.codeField);
    try {
        finder_->setIndex(config_.codeField);
        // When the code is not found or the seek fails, the list stays in code order with no row
        // selected.
        if (seekKey(*finder_, code))
            selectRow(model_->rowAtLeast(code));
    } catch (const DbError &) {
    }
}

void ListWindow::refreshToLast()
{
    setOrder(QString());
    selectRow(rowCount() - 1);
}

// ---- Keys ----------------------------------------------------------------------------------

void ListWindow::pickOrEdit()
{
    setCurrentColumn(0);
    if (!g().pickerMode) {
        if (config_.maintenance)
            openCard(false);
        return;
    }
    if (currentRow() < 0)
        return; // an empty list hands nothing over
    const QString code = currentCode();
    // The code is kept as read while the box gets the handed form: by default "120 " is kept with
    // its blank and delivered as "120".
    keepPicked(code);
    // The code goes only to a box of a window that is open; with no such box the list just
    // closes.
    picker::deliver(config_.name, g().pickerCaller, handedCode(code));
    // Comes after the delivery, because closing gives the focus back to the asking box, which by
    // then holds its code.
    close();
}

void ListWindow::keepPicked(const QString &code)
{
    g().pickedCode = code;
}

void ListWindow::openCard(bool adding)
{
    if (!config_.maintenance)
        return;
    setCurrentColumn(0);
    startCard(adding);
}

// Apart from openCard so that the right button can start a card without moving the column.
// AddingNew is set before showCard, which may depend on it; a null card leaves the list enabled.
void ListWindow::startCard(bool adding)
{
    g().addingNew = adding;
    QWidget *card = nullptr;
    {
        // The card belongs to the list: the window manager keeps it above the list.
        windows::OpenerScope owner(this);
        card = showCard();
    }
    holdForDialog(this, card);
}

void ListWindow::deleteKey()
{
    if (!config_.maintenance)
        return;
    setCurrentColumn(0);
    const QString question = deleteQuestion();
    // An empty code or question skips the message. No is the default button, and a refused
    // deletion keeps the present order and row.
    if (!currentCode().isEmpty() && !question.isEmpty() &&
        messages().show(question, mb::YesNo | mb::Critical | mb::DefaultButton2, g().messageTitle.value()) == mbr::Yes) {
        if (deleteCurrent())
            refreshToLast();
    }
    setCurrentColumn(0);
    grid_->setFocus();
}

void ListWindow::toggleSearch()
{
    if (!config_.searchFrame)
        return;
    if (ara_->isVisible()) {
        ara_->hide();
        grid_->setFocus();
        return;
    }
    ara_->show();
    text1_->setFocus();
}

void ListWindow::search()
{
    // Seeks before the box is cleared, since the key is its text. The chosen order stays, or
    // storage order when nothing matches.
    seekAtLeast(searchOrder_ == 1 ? config_.nameField : config_.codeField, searchKey(text1_->text()));
    ara_->hide();
    text1_->clear();
    grid_->setFocus();
}

bool ListWindow::gridKey(int key)
{
    switch (key) {
    case vbkey::Return:
        pickOrEdit();
        return true;
    case vbkey::Insert:
        openCard(true);
        return true;
    case vbkey::Delete:
        deleteKey();
        return true;
    case vbkey::Space:
        toggleSearch();
        return true;
    case vbkey::F5:
        print();
        return true;
    case vbkey::Escape:
        close();
        return true;
    default:
        return rowKey(key, this);
    }
}

bool ListWindow::searchBoxKey(int key)
{
    switch (key) {
    case vbkey::Return:
        search();
        return true;
    case vbkey::Escape:
        ara_->hide();
        text1_->clear();
        grid_->setFocus();
        return true;
    // Up and Down change just what the next Return will seek by; the rows keep their order until
    // then.
    case vbkey::Up:
        searchOrder_ = 1;
        label2_->setText(kByName);
        return true;
    case vbkey::Down:
        searchOrder_ = 2;
        label2_->setText(kByCode);
        return true;
    default:
        return false;
    }
}

bool ListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The keypad modifier is removed so that it plays no part in the key code.
        const int key = vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier);
        if (watched == grid_) {
            if (gridKey(key))
                return true;
            // Typed letters do not search the grid: the list's search is its frame.
            return isTypedText(k);
        }
        if (watched == text1_)
            return searchBoxKey(key);
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // A new card, as Insert, without moving the current column.
        if (config_.maintenance)
            startCard(true);
        // Swallowed even when the list has no maintenance, so a right press does not reach the
        // grid's own handling.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Closing -------------------------------------------------------------------------------

void ListWindow::closeRoutine()
{
    // Runs once however many close events come, so that files are not released, nor the menu
    // unlocked, a second time.
    if (closed_)
        return;
    closed_ = true;
    releaseFiles();
    if (g().pickerMode)
        picker::refocus(config_.name, g().pickerCaller);
    else
        menuUnlock();
}

void ListWindow::closeEvent(QCloseEvent *event)
{
    closeRoutine();
    event->accept();
}

} // namespace melvork
