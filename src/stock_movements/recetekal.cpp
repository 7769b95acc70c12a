/*
 * One window either edits the two item lists of a recipe or enters a production run of it, as
 * g().formMode says when it is built. lookupRecipe loads the recipe into items_ and keeps its
 * stored code in lookedUp_, and showItems draws both grids from items_. addItem and removeItem
 * change items_ and redraw, so the grids are a view and item data is not read back from them.
 * command1 ends either use: it passes the typed code, lookedUp_ and items_ to kalemkaydet, or
 * packs them with the production fields for uretimkaydet. After a successful save or posting,
 * clearEntry empties the recipe and its items.
 */
#include "stock_movements/recetekal.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dberror.h"
#include "platform/messages.h"
#include "stock/stokkart.h"
#include "stock_movements/recetekay.h"
#include "stock_movements/stockreports.h"
#include "ui/boxarray.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/picker.h"
#include "ui/windows.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace melvork {

namespace {

// A maxLength of 0 or less leaves the limit of QLineEdit itself. A locked box still takes the
// focus and text set by code; it refuses only typing.
QLineEdit *lineBox(QWidget *parent, const QString &name, int maxLength, bool locked = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(locked);
    // A name longer than a box is sized for (a description, a stock's name) has the widest
    // box's room from the start, so that the window keeps its width when one is loaded.
    sizeForLongField(e);
    return e;
}

// Starts with no rows; showItems sets the count. The four columns follow the order of the panel's
// boxes and of the cells in showItems, so a change of order has to be made in all three.
QTableWidget *itemGrid(QWidget *parent, const QString &name)
{
    auto *t = new QTableWidget(0, 4, parent);
    t->setObjectName(name);
    setListRows(t);
    t->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Birim"),
                                  QStringLiteral("Birim Çarpanı")});
    // Widths in twips, 1440 to the inch: the 1500 of the last column is a little over an inch.
    const int widths[] = {1750, 4000, 750, 1500};
    for (int c = 0; c < 4; ++c)
        t->setColumnWidth(c, twipsToPixels(widths[c]));
    // As wide as their fields before any item: the stock's code, name and unit, the quantity.
    setColumnField(t, 0, 15, false);
    setColumnField(t, 1, 50, false);
    setColumnField(t, 2, 5, false);
    setColumnField(t, 3, 10, true);
    // The name takes the room the boxes above give the grid.
    setFillColumn(t, 1);
    // Text typed into a cell would not reach items_ and would be lost at the next redraw, so
    // editing is off.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // removeItem takes the first selected row, so no more than one may be selected at a time.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    // Room for a few items under the heading.
    t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + 5 * t->verticalHeader()->defaultSectionSize() +
                        2 * t->frameWidth());
    return t;
}

} // namespace

// ---- Recetekal -----------------------------------------------------------------------------

Recetekal::Recetekal(QWidget *parent) : WorkingWindow(parent), production_(g().formMode == 2)
{
    // production_ was read from g().formMode in the initializer list, so the caller has to set
    // formMode before building the window; changing it afterwards does not switch this window.
    setUp(QStringLiteral("recetekal"),
          production_ ? QStringLiteral("Reçete Uygulama") : QStringLiteral("Reçete Kalemleri"));
    auto *column = new QVBoxLayout(this);

    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral(" Reçete Kodu"), this), 0, 0);
    head->addWidget(new QLabel(QStringLiteral(" Reçete Açıklama"), this), 0, 2);
    text1_[0] = lineBox(this, QStringLiteral("Text1_0"), 15);
    text1_[1] = lineBox(this, QStringLiteral("Text1_1"), 50, true);
    // The pictures beside the code boxes ask their pickers, as F9 does.
    images_[0] = pickerImage(this, QStringLiteral("Image1"), [this] { pickRecipe(); });
    head->addWidget(text1_[0], 1, 0);
    head->addWidget(images_[0], 1, 1);
    head->addWidget(text1_[1], 1, 2);
    column->addLayout(head);
    recipeBoxes_ = new BoxArray(this);
    recipeBoxes_->setArrowKeys(false);
    recipeBoxes_->add(text1_[0], BoxKind::Code);
    recipeBoxes_->add(text1_[1], BoxKind::Text);
    // pickRecipe puts this same caller number into g().pickerCaller, which is how the recipe
    // list's choice is matched to this box.
    picker::registerTarget(kRecipeList, recipecaller::Recetekal, text1_[0]);

    // The item panels: code, name, unit and quantity per unit, with their grids.
    const char *caps[] = {" Stok Kodu", " Stok Adı", " Birim", " Birim Çarpanı"};
    QLabel *entryCaptions[2][4];
    // Builds one side of the recipe: side 0 is the produced stocks, side 1 the consumed ones. The
    // array and grid come in by reference because the members are assigned here, while the click
    // handlers capture `side` by value since they outlive this call.
    auto panel = [&](QLineEdit **boxes, const QString &prefix, BoxArray *&array, const QString &heading,
                     QTableWidget *&grid, const QString &gridName, int side) {
        auto *box = new QGridLayout;
        box->addWidget(new QLabel(heading, this), 0, 0, 1, 4);
        // Enter goes round to the code box; Up in the code box stays there.
        array = new BoxArray(this, true);
        array->setUpFromFirst(BoxArray::kStay);
        for (int i = 0; i < 4; ++i) {
            entryCaptions[side][i] = new QLabel(QString::fromUtf8(caps[i]), this);
            box->addWidget(entryCaptions[side][i], 1, i);
            // The code, the stock's name and unit (shown), the quantity.
            const int lengths[] = {15, 50, 5, kPerUnitChars};
            // Name and unit are locked because lookupStock fills them from the code; the user
            // types only the code and the quantity.
            boxes[i] = lineBox(this, prefix.arg(i), lengths[i], i == 1 || i == 2);
            // Adding in loop order makes a box's index in the array equal to its index in `boxes`.
            // The key handler and refuseUnread(3) in addItem depend on that.
            array->add(boxes[i], i == 0 ? BoxKind::Code : i == 3 ? BoxKind::Quantity : BoxKind::Text);
            if (i > 0) {
                box->addWidget(boxes[i], 2, i);
                continue;
            }
            // images_[0] is the recipe's picture, so the sides use 1 and 2, while the object names
            // count from 1: side 0 is images_[1], named "Image2".
            images_[1 + side] =
                pickerImage(this, QStringLiteral("Image%1").arg(2 + side), [this, side] { pickStock(side == 0); });
            auto *code = new QHBoxLayout;
            code->setSpacing(2);
            code->addWidget(boxes[0], 1);
            code->addWidget(images_[1 + side]);
            box->addLayout(code, 2, 0);
        }
        grid = itemGrid(this, gridName);
        // The grids belong to no BoxArray, so Esc pressed in them is caught by eventFilter.
        grid->installEventFilter(this);
        box->addWidget(grid, 3, 0, 1, 4);
        add_[side] = new QPushButton(QStringLiteral("Ekle"), this);
        remove_[side] = new QPushButton(QStringLiteral("Çıkar"), this);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add_[side]);
        buttons->addWidget(remove_[side]);
        buttons->addStretch(1);
        box->addLayout(buttons, 4, 0, 1, 4);
        column->addLayout(box);
    };
    panel(text2_, QStringLiteral("Text2_%1"), producedBoxes_, QStringLiteral(" Üretimi Yapılacak Stok (lar)"), flexCik_,
          QStringLiteral("flexCik"), 0);
    panel(text3_, QStringLiteral("Text3_%1"), consumedBoxes_, QStringLiteral(" Üretimi Oluşturan Stok (lar)"), flexGir_,
          QStringLiteral("flexGir"), 1);
    // The same two numbers are passed by pickStock; if they differed, a stock chosen for one side
    // would land in another box.
    registerStockTarget(stockcaller::RecipeProduced, text2_[0]);
    registerStockTarget(stockcaller::RecipeConsumed, text3_[0]);
    for (int side = 0; side < 2; ++side) {
        connect(add_[side], &QPushButton::clicked, this, [this, side] { addItem(side == 0); });
        connect(remove_[side], &QPushButton::clicked, this, [this, side] { removeItem(side == 0); });
    }

    // The production fields.
    auto *run = new QGridLayout;
    const char *runCaps[] = {" Üretim No", " Üretim Tarihi", " Üretim Adedi", " Açıklama"};
    // Enter and Down in the last box go round to the first; Up in the first box stays there.
    runBoxes_ = new BoxArray(this, true);
    runBoxes_->setUpFromFirst(BoxArray::kStay);
    for (int i = 0; i < 4; ++i) {
        run->addWidget(new QLabel(QString::fromUtf8(runCaps[i]), this), 0, i);
        // Limits by box: 9 for the number, 10 for the date, kProductionCountChars for the count,
        // 30 for the description. The number is locked because uretimno supplies it.
        text4_[i] = lineBox(this, QStringLiteral("Text4_%1").arg(i), i == 0 ? 9 : i == 2 ? kProductionCountChars : i == 3 ? 30 : 10,
                            i == 0);
        run->addWidget(text4_[i], 1, i);
        runBoxes_->add(text4_[i], i == 1 ? BoxKind::Date : i == 2 ? BoxKind::Quantity : BoxKind::Text);
    }
    // The count is posted to the thousandth: a fourth decimal is refused in the box, as the run.
    runBoxes_->setThousandths(2);
    // The production fields sit in one widget so that recipe editing can hide them, captions
    // included, with a single call.
    auto *frame1 = new QWidget(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setLayout(run);
    column->addWidget(frame1);
    command1_ = new QPushButton(production_ ? QStringLiteral("Reçete Çalıştır") : QStringLiteral("Reçete Kaydet"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    connect(command1_, &QPushButton::clicked, this, [this] { command1(); });
    column->addWidget(command1_);

    if (production_) {
        // The items cannot be changed while a run is entered: the entry boxes and their
        // captions are not shown, only the grids.
        for (int i = 0; i < 4; ++i) {
            text2_[i]->setEnabled(false);
            text3_[i]->setEnabled(false);
            text2_[i]->hide();
            text3_[i]->hide();
            entryCaptions[0][i]->hide();
            entryCaptions[1][i]->hide();
        }
        images_[1]->hide();
        images_[2]->hide();
        for (int side = 0; side < 2; ++side) {
            add_[side]->hide();
            remove_[side]->hide();
        }
    } else {
        frame1->hide();
    }

    // Keys: Enter looks the codes up; F9 asks the pickers; Esc closes.
    recipeBoxes_->setKeyHandler([this](int index, int key, Qt::KeyboardModifiers) {
        // Returning true ends the handling of the key here; false leaves it to the array's own
        // movement between boxes.
        switch (key) {
        case vbkey::Escape:
            close();
            return true;
        case vbkey::F9:
            if (index == 0)
                pickRecipe();
            return true;
        case vbkey::Return:
            // lookupRecipe places the focus itself, on the description when found or back on the
            // code when not, so nothing may move it afterwards.
            if (index == 0) {
                lookupRecipe();
                return true;
            }
            (production_ ? text4_[0] : text2_[0])->setFocus();
            return true;
        default:
            return false;
        }
    });
    for (int side = 0; side < 2; ++side) {
        BoxArray *array = side == 0 ? producedBoxes_ : consumedBoxes_;
        array->setKeyHandler([this, side](int index, int key, Qt::KeyboardModifiers) {
            QLineEdit **boxes = side == 0 ? text2_ : text3_;
            switch (key) {
            case vbkey::Escape:
                close();
                return true;
            case vbkey::F9:
                if (index == 0)
                    pickStock(side == 0);
                return true;
            case vbkey::Return:
                if (index == 0 && !production_) {
                    lookupStock(side == 0);
                    return true;
                }
                // Goes round the four boxes: from the quantity, index 3, (3 + 1) % 4 gives 0, the
                // code box, ready for another item.
                boxes[(index + 1) % 4]->setFocus();
                return true;
            default:
                return false;
            }
        });
    }
    runBoxes_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        return false;
    });
    // eventFilter writes the proposed description when this box gets the focus.
    text4_[3]->installEventFilter(this);

    // db_ can still be null after this, which is why the code below and the lookups test it:
    // without a company a lookup ends as not found and command1 does nothing.
    openCompany(CompanyFailure::Refused);
    if (production_ && db_) {
        // If the number cannot be read, its locked box stays empty, but the window still opens and
        // today's date is still filled in.
        try {
            text4_[0]->setText(uretimno(*db_));
        } catch (const DbError &e) {
            refuse(e.message());
        }
        text4_[1]->setText(dateText(QDate::currentDate()));
    }
    text1_[0]->setFocus();
}

Recetekal::~Recetekal() = default;

void Recetekal::lookupRecipe()
{
    // Cleared before the search, so that a failed lookup cannot leave the previous recipe's items
    // or code behind for command1 to use.
    items_ = RecipeItems();
    lookedUp_.clear();
    std::optional<Recipe> r;
    try {
        if (db_)
            r = findRecipe(*db_, text1_[0]->text());
    } catch (const DbError &e) {
        refuse(e.message());
    }
    if (!r) {
        // items_ is empty here, so this clears both grids. A database error also arrives at this
        // branch, after its own message.
        showItems();
        refuse(recipetext::recipeNotFound());
        text1_[0]->clear();
        text1_[1]->clear();
        text1_[0]->setFocus();
        return;
    }
    text1_[1]->setText(r->ack);
    // The code as stored, not as typed. Later typing in the code box does not change it, and
    // command1 passes both on to the save or the run.
    lookedUp_ = r->kod;
    try {
        items_ = kalemoku(*db_, r->kod);
    } catch (const DbError &e) {
        // Items that could not be read are never saved over: the recipe counts as not found.
        lookedUp_.clear();
        refuse(e.message());
    }
    // After a failed read items_ is still empty, since the assignment never took place, so the
    // grids show no rows although the description is filled.
    showItems();
    text1_[1]->setFocus();
}

void Recetekal::pickRecipe()
{
    // The picker's state has to be in place before the list is shown. The text already typed goes
    // along, trimmed.
    g().pickerMode = true;
    g().pickerCaller = recipecaller::Recetekal;
    g().pickerCode = trUpper(text1_[0]->text().trimmed());
    windows::OpenerScope owner(this);
    showWindow<Recetekay>();
}

void Recetekal::pickStock(bool produced)
{
    // The items are not changed while a run is entered.
    if (production_)
        return;
    // openStockPicker sets the picker's globals itself, so they are not set here as they are in
    // pickRecipe.
    openStockPicker(this, produced ? stockcaller::RecipeProduced : stockcaller::RecipeConsumed,
                    trUpper((produced ? text2_ : text3_)[0]->text().trimmed()));
}

// Fills the name and unit from the typed stock code. No company, a database error and an unknown
// code all end the same way: the not-found message, with the focus back on the code.
void Recetekal::lookupStock(bool produced)
{
    QLineEdit **boxes = produced ? text2_ : text3_;
    // Optional, so that a stock whose name is empty still counts as found.
    std::optional<QString> name;
    QString unit;
    try {
        if (db_) {
            if (const std::optional<RecipeStock> stock = recipeStock(*db_, boxes[0]->text())) {
                name = stock->name;
                unit = stock->unit;
            }
        }
    } catch (const DbError &) {
    }
    if (!name) {
        refuse(recipetext::stockNotFound());
        // Stops before index 3: a quantity already typed is kept while the code is corrected.
        for (int i = 0; i < 3; ++i)
            boxes[i]->clear();
        boxes[0]->setFocus();
        return;
    }
    boxes[1]->setText(*name);
    boxes[2]->setText(unit);
    boxes[1]->setFocus();
}

// Redraws both grids in full from items_. Grid row r is item r of its list, which removeItem
// relies on to find what to erase.
void Recetekal::showItems()
{
    for (int side = 0; side < 2; ++side) {
        QTableWidget *grid = side == 0 ? flexCik_ : flexGir_;
        const std::vector<RecipeItem> &list = side == 0 ? items_.produced : items_.consumed;
        grid->clearContents();
        grid->setRowCount(int(list.size()));
        for (int r = 0; r < int(list.size()); ++r) {
            const RecipeItem &i = list[size_t(r)];
            const QString cells[] = {i.code, i.name, i.unit, i.perUnit};
            for (int c = 0; c < 4; ++c) {
                auto *cell = new QTableWidgetItem(cells[c]);
                // The quantity per unit is a number.
                if (c == 3)
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The table takes ownership of the cell; clearContents deletes it at the next
                // redraw.
                grid->setItem(r, c, cell);
            }
        }
    }
}

void Recetekal::addItem(bool produced)
{
    QLineEdit **boxes = produced ? text2_ : text3_;
    // A quantity its box does not take (too long, or no number) is refused as the box refuses it.
    if ((produced ? producedBoxes_ : consumedBoxes_)->refuseUnread(3))
        return;
    RecipeItem item{boxes[0]->text().trimmed(), boxes[1]->text(), boxes[2]->text(), boxes[3]->text()};
    // A refused item leaves the boxes as typed. The result of perUnitBoxText is dereferenced
    // unchecked just below, so canAddItem must not accept a quantity for which that yields
    // nothing.
    if (!canAddItem(item))
        return;
    // The quantity as its box shows it, grouping commas included.
    item.perUnit = *perUnitBoxText(item.perUnit);
    (produced ? items_.produced : items_.consumed).push_back(item);
    showItems();
    // The item just added is the grid's current row, in view below the rows before it.
    QTableWidget *grid = produced ? flexCik_ : flexGir_;
    // push_back put the item last, so it is the last row: with two items before it, rowCount() is
    // 3 and the row is 2.
    grid->setCurrentCell(grid->rowCount() - 1, 0);
    grid->scrollToItem(grid->currentItem());
    for (int i = 0; i < 4; ++i)
        boxes[i]->clear();
    boxes[0]->setFocus();
}

void Recetekal::removeItem(bool produced)
{
    std::vector<RecipeItem> &list = produced ? items_.produced : items_.consumed;
    QTableWidget *grid = produced ? flexCik_ : flexGir_;
    // A sole item is removed without having to be selected. With an empty list the other branch
    // finds no selected row and returns, so erase is not reached.
    if (list.size() == 1) {
        list.clear();
    } else {
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        if (selected.isEmpty())
            return;
        // The grid row serves directly as the list index: with row 1 of three selected, begin() +
        // 1 is erased and the third item moves up to row 1.
        list.erase(list.begin() + selected.first().row());
    }
    showItems();
}

// Leaves the production fields alone; command1 clears those itself after a posted run.
void Recetekal::clearEntry()
{
    for (QLineEdit *e : text1_)
        e->clear();
    for (int i = 0; i < 4; ++i) {
        text2_[i]->clear();
        text3_[i]->clear();
    }
    items_ = RecipeItems();
    lookedUp_.clear();
    showItems();
}

void Recetekal::command1()
{
    if (!db_)
        return;
    if (!production_) {
        RecipeSaveResult r;
        try {
            // The typed code and the looked-up one go separately, so the save can tell when they
            // differ.
            r = kalemkaydet(*db_, text1_[0]->text(), lookedUp_, items_);
        } catch (const DbError &e) {
            refuse(e.message());
            return;
        }
        // A refusal or a database error keeps the entry and items_ intact, so the user can correct
        // and save again.
        if (!r.saved) {
            say(r.refusal, mb::OkOnly);
            text1_[0]->setFocus();
            return;
        }
        clearEntry();
        text1_[0]->setFocus();
        return;
    }
    // A count its box does not take (too long, or no number), however the button was reached,
    // is refused as the box refuses it and mended there.
    if (runBoxes_->refuseUnread(2))
        return;
    ProductionRun run;
    run.typedCode = text1_[0]->text();
    run.lookedUp = lookedUp_;
    run.description = text1_[1]->text();
    run.number = text4_[0]->text();
    run.date = text4_[1]->text();
    run.quantity = text4_[2]->text();
    run.text = text4_[3]->text();
    run.items = items_;
    // Checked before the question, so the user is not asked to confirm a run that would be turned
    // down.
    if (const auto refusal = productionRefusal(run)) {
        say(*refusal, mb::OkOnly);
        text1_[0]->setFocus();
        return;
    }
    if (!ask(productionQuestion(run)))
        return;
    try {
        const ProductionResult r = uretimkaydet(*db_, run);
        // The posting can still refuse a run that passed the check above; the entry then stays as
        // it was.
        if (!r.posted) {
            say(r.refusal, mb::OkOnly);
            return;
        }
        clearEntry();
        for (QLineEdit *e : text4_)
            e->clear();
        // The number box is locked and has just been cleared, so the next run's number has to be
        // put in here, as the constructor does for the first run.
        text4_[0]->setText(uretimno(*db_));
        text4_[1]->setText(dateText(QDate::currentDate()));
    } catch (const DbError &e) {
        refuse(e.message());
        return;
    }
    text1_[0]->setFocus();
}

bool Recetekal::eventFilter(QObject *watched, QEvent *event)
{
    // Each time the description box gets the focus while the date is valid, its text is rebuilt
    // from the date, recipe code and count, replacing what stood there. With an invalid date the
    // text stays. The event itself goes on, so the box still receives its focus.
    if (watched == text4_[3] && event->type() == QEvent::FocusIn && dateFromText(text4_[1]->text().trimmed()).isValid())
        text4_[3]->setText(productionDescription(text4_[1]->text(), text1_[0]->text(), text4_[2]->text()));
    if ((watched == flexCik_ || watched == flexGir_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return WorkingWindow::eventFilter(watched, event);
}

void Recetekal::closing()
{
    // Once the window closes, the global no longer names one of its boxes as the one asking.
    g().pickerCaller = 0;
}

} // namespace melvork
