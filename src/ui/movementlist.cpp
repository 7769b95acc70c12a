/*
 * Runs the list of one card's movements as a window with two states, in which at most one of the
 * code box and the grid is enabled. A typed code goes from lookup() to findCard(), then relist()
 * has the balances recomputed, puts a new cursor model in the grid and fills the total boxes;
 * listed_ remembers which code they belong to. Keys reach the code box through the BoxArray
 * handler and the grid through eventFilter() and gridKey(), and end in hooks that a derived class
 * overrides. The close event and the destructor both go through closeRoutine(), whose work is done
 * once.
 */
#include "ui/movementlist.h"

#include "core/genel.h"
#include "core/movementrow.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/reportwindow.h"
#include "ui/sourceviews.h"
#include "ui/windows.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace melvork {

MovementTotals sumMovements(Database &company, const QString &table, const QString &codeField, const QString &code)
{
    // Codes are compared in this form: " ab1 " becomes "AB1", and a row stored as "ab1", though
    // the query returns it, is left out of the sums.
    const QString k = trUpper(code.trimmed());
    // Added on whole units as the card's totals are, so the totals are the decimal sums.
    CardSum debit, credit;
    auto rs = company.openQuery(Query(table).where(F(codeField) == k));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text(codeField) != k) // the query ignores case, the totals do not
            continue;
        debit.add(rs->number("brc"));
        credit.add(rs->number("alc"));
    }
    return MovementTotals{debit.value(), credit.value()};
}

// A Null amount stays blank while a stored zero is still formatted, so the two look different in
// the grid.
QString amountCellText(const Value &v)
{
    return v.isNull() ? QString() : formatAmount(v.toDouble());
}

ListColumn amountColumn(const QString &field, const QString &header, const QString &widest)
{
    ListColumn c = listColumn(field, header, Qt::AlignRight | Qt::AlignVCenter, amountCellText);
    c.widest = widest;
    return c;
}

// The order matters to the window: `brc` has index 5, the default totalColumn, so the total boxes
// stand under it and `alc`; `ref` must stay last because the last column is the one hidden.
QList<ListColumn> movementColumns(const QString &debitHeader, const QString &creditHeader)
{
    return {
        listColumn(QStringLiteral("tar"), QStringLiteral("Tarih"), Qt::AlignLeft | Qt::AlignVCenter, storedDateText),
        listColumn(QStringLiteral("eno"), QStringLiteral("Evrak No")),
        listColumn(QStringLiteral("tip"), QStringLiteral("İşlem")),
        listColumn(QStringLiteral("PrjK"), QStringLiteral("Proje Kodu")),
        listColumn(QStringLiteral("ack"), QStringLiteral("Açıklama")),
        amountColumn(QStringLiteral("brc"), debitHeader),
        amountColumn(QStringLiteral("alc"), creditHeader),
        amountColumn(QStringLiteral("bak"), QStringLiteral("Bakiye"), kWidestTotal),
        listColumn(QStringLiteral("ref"), QStringLiteral("ref")),
    };
}

// Eight widths for nine columns: the ninth, `ref`, is hidden and needs none.
QList<int> movementColumnTwips()
{
    return {1050, 1215, 660, 1605, 3900, 1395, 1395, 1395};
}

MovementListWindow::MovementListWindow(MovementListConfig config, QWidget *parent)
    : QWidget(parent), config_(std::move(config))
{
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    setFont(windowFont());
    loadBackgroundPicture(this, config_.picture);

    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(config_.codeCaption, this);
    label->setObjectName(QStringLiteral("Label2_6"));
    top->addWidget(label);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Text1_0"));
    code_->setMaxLength(config_.codeLength);
    code_->setFixedWidth(twipsToPixels(1785));
    top->addWidget(code_);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setFixedSize(twipsToPixels(300), twipsToPixels(300));
    image_->setFrameShape(QFrame::Box);
    // The picture of a list: the box opens the card list.
    image_->setAlignment(Qt::AlignCenter);
    // Four pixels less each way keep the icon inside the frame of the box.
    image_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(image_->size() - QSize(4, 4)));
    image_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the mouse press is caught in eventFilter().
    image_->installEventFilter(this);
    top->addWidget(image_);
    // The name and the totals are shown, never typed into: read-only, readable.
    name_ = readOnlyBox(this);
    name_->setObjectName(QStringLiteral("Text1_1"));
    top->addWidget(name_, 1);
    column->addLayout(top);

    grid_ = newListGrid(this, QStringLiteral("grid"));
    grid_->setMinimumSize(twipsToPixels(13035), twipsToPixels(6255));
    grid_->setEnabled(false);
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { enterKey(); });
    column->addWidget(grid_, 1);
    // The columns from the start, as wide as their fields, so that the window is as wide
    // before a card is listed as after.
    showColumns();

    auto *bottom = new ColumnFooter(grid_, this);
    for (int r = 0; r < config_.totalRows.size(); ++r) {
        auto *l = new QLabel(config_.totalRows[r], this);
        // The numbers run downwards: with two rows, row 0 is Label2_8 and row 1 is Label2_7.
        l->setObjectName(QStringLiteral("Label2_%1").arg(8 - r));
        bottom->addCaption(l, r);
    }
    for (int i = 0; i < 2 * int(config_.totalRows.size()); ++i) {
        auto *t = readOnlyBox(this, Qt::AlignRight | Qt::AlignVCenter);
        t->setObjectName(QStringLiteral("Text2_%1").arg(i));
        // Room for the widest total under its column (as large as a card holds), so that the
        // window keeps its width when a total comes.
        t->setMinimumWidth(boxWidthForWidest(t, kWidestTotal));
        // Debit side first, row by row: with totalColumn 5, box 3 stands under column 6 (5 + 3 %
        // 2) in row 1 (3 / 2).
        bottom->add(t, config_.totalColumn + i % 2, 1, i / 2);
        totals_.push_back(t);
    }
    column->addWidget(bottom);

    // The code box: coloured while it has the focus, its text selected on Enter, Esc, Up and
    // Down released; its own keys below.
    codeBoxes_ = new BoxArray(this);
    codeBoxes_->add(code_, BoxKind::Code);
    // The name, rows and totals shown belong to the code listed: another code in the box,
    // typed or picked, shows none of them until it is looked up.
    connect(code_, &QLineEdit::textChanged, this, [this] {
        // Compared in trimmed capitals, so changing "AB1" to "ab1 " keeps the listing. While
        // nothing is listed, listed_ is empty and differs from any text.
        if (listed_ != code())
            forgetListed();
    });
    codeBoxes_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
        switch (key) {
        case vbkey::Return:
            lookup();
            return true;
        case vbkey::F9:
            openPicker();
            return true;
        case vbkey::Escape:
            close();
            return true;
        default:
            return false;
        }
    });

    // A database that cannot be opened does not stop the window: the error is shown and db_ stays
    // empty, which is why each later use tests it first.
    try {
        db_ = openCompanyDatabase(g().dataFolder.trimmed());
    } catch (const DbError &e) {
        db_.reset();
        refuse(e.message());
    }
    if (config_.openedFrom > 0)
        sourceview::setListReturn(config_.openedFrom, [w = QPointer<MovementListWindow>(this)] {
            // The callback is stored outside the window, so it holds a QPointer, which turns null
            // if the window is destroyed. It takes the focus only while browsing, since a disabled
            // grid cannot have it.
            if (w && w->grid_->isEnabled()) {
                windows::bringToFront(w);
                w->grid_->setFocus();
            }
        });
    code_->setFocus();
}

// Covers a window destroyed without a close event; after one, closed_ is already true and this
// returns at once.
MovementListWindow::~MovementListWindow()
{
    closeRoutine();
}

// The grid's enabled state is itself the browsing flag, so this is also false while a row dialog
// holds the list disabled.
bool MovementListWindow::browsing() const
{
    return grid_->isEnabled();
}

QString MovementListWindow::code() const
{
    return trUpper(code_->text().trimmed());
}

// Gives nothing both without a database and when no card has the key. A card with an empty name
// still counts as found, because the result is then an empty string and not nullopt.
std::optional<QString> MovementListWindow::findCard(const QString &code)
{
    if (!db_)
        return std::nullopt;
    auto rs = findByKey(*db_, config_.cardTable, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    return rs->text("adi");
}

// The card is read before anything on screen changes: a database error leaves the window as it
// was, while an unknown code empties the name, rows and totals.
void MovementListWindow::lookup()
{
    std::optional<QString> name;
    try {
        name = findCard(code());
    } catch (const DbError &e) {
        refuse(e.message());
        return;
    }
    if (!name) {
        refuse(notFoundText());
        forgetListed();
        code_->setFocus();
        return;
    }
    name_->setText(*name);
    listed_ = code();
    relist();
    setCurrentColumn(0);
    // The order counts: Qt ignores setFocus() on a disabled widget, so the grid is enabled first,
    // and the code box is disabled only after it has lost the focus, or Qt would pick the next
    // widget itself.
    grid_->setEnabled(true);
    grid_->setFocus();
    code_->setEnabled(false);
}

bool MovementListWindow::relist()
{
    const QString k = code();
    // The grid still shows the old model while the new one is built, so it is kept alive here
    // until replaceModel() takes it over.
    CursorModel *old = model_;
    model_ = nullptr;
    bool ok = true;
    std::optional<QStringList> texts;
    try {
        // Thrown so that a missing database takes the same path as a failed read: message, empty
        // totals, false returned.
        if (!db_)
            throw DbError(DbError::Code::Open, QStringLiteral("Şirket veritabanı açılamadı."));
        // Comes before the model is made, so that the rows it reads carry the rewritten balances.
        const std::optional<MovementTotals> read = recomputeBalances(k);
        // In date and `ref` order, which the movement file's own index over the code, the date
        // and `ref` serves: the last screen is read backwards from the last row, nothing sorted.
        model_ = new CursorModel(db_,
                                 Query(config_.movementTable)
                                     .where(F(config_.codeField) == k)
                                     .orderBy(QStringList{config_.dateField, config_.refField}),
                                 config_.columns, this);
        // The rows stay as listed: a Delete acts on the row the user saw.
        model_->setHoldsRows(true);
        // The totals have three sources, tried in turn: the texts of the listTotals() hook, the
        // sums recomputeBalances() already has, and last a separate pass over the rows.
        texts = listTotals(k);
        if (!texts)
            sums_ = read ? *read : sumMovements(*db_, config_.movementTable, config_.codeField, k);
    } catch (const DbError &e) {
        // model_ may be null here, or already set when only the totals failed; the total boxes are
        // emptied in both cases.
        ok = false;
        sums_ = MovementTotals{};
        refuse(QStringLiteral("H a r e k e t l e r   L i s t e l e n e m e d i.\n\n") + e.message());
    }
    replaceModel(old, config_.columnTwips);
    if (!config_.columns.isEmpty())
        grid_->setColumnHidden(int(config_.columns.size()) - 1, true);
    if (!ok)
        showTotals({});
    else if (texts)
        showTotals(*texts);
    else {
        const TotalTexts t = totalTexts(sums_);
        showTotals({t.debit, t.credit, t.debitBalance, t.creditBalance});
    }
    // The last row is the latest one in date and `ref` order; an empty list passes -1.
    selectRow(rowCount() - 1);
    return ok;
}

// The name and totals are cleared before the model is tested, because they can be filled while no
// model exists after a failed listing.
void MovementListWindow::forgetListed()
{
    listed_.reset();
    name_->clear();
    showTotals({});
    if (!model_)
        return;
    CursorModel *old = model_;
    model_ = nullptr;
    // Fetched before showColumns(), since setModel() gives the view a new selection model and
    // deletes neither the old one nor the old model. Both are deleted only once the view has let
    // go of them.
    QItemSelectionModel *oldSelection = grid_->selectionModel();
    showColumns();
    delete oldSelection;
    delete old;
}

void MovementListWindow::showColumns()
{
    const TableDecl *table = companyTable(config_.movementTable);
    if (!table)
        return;
    // Made once and reused each time the rows are dropped; the grid is its parent and deletes it.
    if (!columns_)
        columns_ = new ColumnsModel(config_.columns, *table, grid_);
    grid_->setModel(columns_);
    for (int c = 0; c < config_.columnTwips.size(); ++c)
        grid_->setColumnWidth(c, twipsToPixels(config_.columnTwips[c]));
    if (!config_.columns.isEmpty())
        grid_->setColumnHidden(int(config_.columns.size()) - 1, true);
    fitColumns(grid_);
}

// Boxes beyond the end of `texts` are emptied, so an empty list clears them all and two texts for
// four boxes clear the last two.
void MovementListWindow::showTotals(const QStringList &texts)
{
    for (size_t i = 0; i < totals_.size(); ++i)
        totals_[i]->setText(qsizetype(i) < texts.size() ? texts[qsizetype(i)] : QString());
}

// Only the totals are cleared. The name, the rows and listed_ stay until the text in the code box
// becomes another code.
void MovementListWindow::backToCode()
{
    for (QLineEdit *t : totals_)
        t->clear();
    grid_->setEnabled(false);
    code_->setEnabled(true);
    code_->setFocus();
}

// ---- Rows ----------------------------------------------------------------------------------

QString MovementListWindow::cellText(int column) const
{
    const int r = currentRow();
    return model_ && r >= 0 ? model_->data(model_->index(r, column)).toString() : QString();
}

std::optional<qint64> MovementListWindow::currentRef() const
{
    const Value v = currentValue(config_.refField);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// ---- Files ---------------------------------------------------------------------------------

void MovementListWindow::onDatabase(const std::function<void(Database &)> &then)
{
    // Silent, as the constructor has already reported that the database did not open.
    if (!db_)
        return;
    try {
        then(*db_);
    } catch (const DbError &e) {
        refuse(e.message());
    }
}

// ---- Keys ----------------------------------------------------------------------------------

void MovementListWindow::enterKey()
{
    if (rowCount() > 0)
        openSource();
    setCurrentColumn(0);
}

// The same openRowDialog() hook serves new and corrected movements; addingNew tells them apart and
// so must be set before the call, true here and false in correctCurrentRow().
void MovementListWindow::insertKey()
{
    g().addingNew = true;
    openRowDialog();
}

void MovementListWindow::deleteKeyPressed()
{
    if (rowCount() > 0)
        deleteRow();
    setCurrentColumn(0);
    // Skipped when deleteRow() has left the grid disabled, for instance by attaching a row dialog.
    if (grid_->isEnabled())
        grid_->setFocus();
}

void MovementListWindow::correctCurrentRow()
{
    g().addingNew = false;
    openRowDialog();
}

// The list is read again even after a refused or failed deletion, so the user then sees the rows
// as they are now stored.
void MovementListWindow::deleteAfterQuestion(const QString &question,
                                             const std::function<void(Database &, const LoadedRows &)> &remove)
{
    // The row the question is about, as it stands on the screen.
    const LoadedRows shown = shownRow(currentRow());
    if (ask(question, mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        try {
            if (db_)
                remove(*db_, shown);
        } catch (const DbError &e) {
            refuse(e.message());
        }
    }
    relist();
}

// An empty LoadedRows stands for no model, no current row or a Null `ref`. deleteAfterQuestion()
// passes it on unchanged, so a `remove` function has to cope with it.
LoadedRows MovementListWindow::shownRow(int row) const
{
    if (!model_ || row < 0)
        return LoadedRows();
    const Value ref = model_->value(row, config_.refField);
    if (ref.isNull())
        return LoadedRows();
    return model_->shownRow(row, movementRowPart(config_.movementTable, ref.toInt()));
}

void MovementListWindow::attachRowDialog(QWidget *dialog)
{
    holdForDialog(this, dialog);
}

QWidget *MovementListWindow::openSourceWindow(const QString &window)
{
    if (!sourceview::hasViewer(window))
        return nullptr;
    // The window exists once: an open one is closed so the row just chosen is loaded. Its
    // close routine puts OpenedFrom back to 0, so the hand-over is set again afterwards.
    const quint8 formMode = g().formMode;
    const QString pickerCode = g().pickerCode.value();
    const QString outMode = g().chequeOutMode.value();
    for (auto &[name, w] : sources_)
        if (name == window && w) {
            w->close();
            // Qt normally destroys a widget given to deleteLater() on return to the event loop.
            // Sending those events now removes such a window before its successor is made, and
            // turns its QPointer null for the clean-up below.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    g().formMode = formMode;
    g().pickerCode = pickerCode;
    g().chequeOutMode = outMode;
    g().openedFrom = quint8(config_.openedFrom);
    QWidget *w = nullptr;
    {
        windows::OpenerScope owner(this);
        w = sourceview::show(window);
    }
    // Entries whose window is gone are dropped here, so sources_ does not grow with each row
    // opened.
    std::erase_if(sources_, [](const auto &s) { return s.second.isNull(); });
    if (w)
        sources_.emplace_back(window, w);
    return w;
}

// Returns true when the key was used. Keys without a case here go to rowKey(), and its answer is
// passed on.
bool MovementListWindow::gridKey(int key)
{
    switch (key) {
    case vbkey::Return:
        enterKey();
        return true;
    case vbkey::Insert:
        insertKey();
        return true;
    case vbkey::Delete:
        deleteKeyPressed();
        return true;
    case vbkey::Escape:
        backToCode();
        return true;
    default:
        return rowKey(key, this);
    }
}

bool MovementListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The keypad flag is removed so that a key on the numeric keypad is translated with the
        // same modifiers as one on the main keyboard.
        if (gridKey(vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier)))
            return true;
        // Typed characters are swallowed; otherwise the table view's keyboard search would move
        // the current row.
        return isTypedText(k);
    }
    if (watched == image_ && event->type() == QEvent::MouseButtonPress) {
        // The picker opens only during code entry, but the press is consumed in both states.
        if (code_->isEnabled())
            openPicker();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Closing -------------------------------------------------------------------------------

void MovementListWindow::closeRoutine()
{
    if (closed_)
        return;
    // Withdrawn before the source windows are closed, so that none of them can bring this list
    // back to the front while it is being taken down.
    if (config_.openedFrom > 0)
        sourceview::setListReturn(config_.openedFrom, {});
    // Source windows opened from the list close with it; left open they would later act as
    // opened from the menu.
    for (auto &[name, w] : sources_)
        if (w)
            w->close();
    sources_.clear();
    // The view must let go of the model before it is deleted below.
    if (grid_)
        grid_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    // Then the close path every working window shares, which marks the list closed.
    closeWorkingWindow(closed_);
    // Reset last, after the source windows opened with this value have been closed.
    g().openedFrom = 0;
}

void MovementListWindow::closeEvent(QCloseEvent *event)
{
    // The close is accepted whatever happened before, so the list cannot refuse to close.
    closeRoutine();
    event->accept();
}

} // namespace melvork
