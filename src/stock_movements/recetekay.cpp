#include "stock_movements/recetekay.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dberror.h"
#include "stock_movements/recipes.h"
#include "ui/boxarray.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/picker.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace melvork {

Recetekay::Recetekay(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("recetekay"), QStringLiteral("Reçete Kayıtları"));
    // The recipe picker holds no menu lock of its own: its close hands back to the recipe box.
    if (g().pickerMode)
        handBackOnClose([] {
            if (g().pickerCaller == recipecaller::Recetekal)
                picker::refocus(kRecipeList, recipecaller::Recetekal);
        });
    auto *column = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    setListRows(grid_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // A description of its field's whole length in the widest letters shows whole from the
    // start: no description saved widens the window.
    setColumnWidest(grid_, 1, widestField(windowFont(), 50, false));
    // A screenful of recipes, whether the edit panel shows under them or not.
    grid_->setMinimumHeight(10 * grid_->verticalHeader()->defaultSectionSize() + 2 * grid_->frameWidth());
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        if (g().pickerMode)
            gridEnter();
    });
    column->addWidget(columnHeadings(grid_, this, {QStringLiteral(" Reçete Kodu"), QStringLiteral(" Reçete Açıklama")}));
    column->addWidget(grid_, 1);

    gruplar_ = new QWidget(this);
    gruplar_->setObjectName(QStringLiteral("gruplar"));
    auto *form = new QGridLayout(gruplar_);
    boxes_ = new BoxArray(this, true);
    const char *labels[] = {"Reçete Kodu", "Reçete Açıklama "};
    for (int i = 0; i < 2; ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(labels[i]), gruplar_), i, 0);
        auto *e = new QLineEdit(gruplar_);
        e->setObjectName(QStringLiteral("Text1_%1").arg(i));
        e->setMaxLength(i == 0 ? 15 : 50);
        sizeForLongField(e);
        form->addWidget(e, i, 1);
        boxes_->add(e, i == 0 ? BoxKind::Code : BoxKind::Text);
    }
    column->addWidget(gruplar_);
    gruplar_->hide();
    boxes_->setKeyHandler([this](int index, int key, Qt::KeyboardModifiers) {
        switch (key) {
        case vbkey::Return:
            if (index == 0 && adding_ && db_) {
                bool taken = false;
                try {
                    taken = findRecipe(*db_, box(0)->text()).has_value();
                } catch (const DbError &) {
                }
                if (taken) {
                    refuse(recipetext::codeTaken());
                    box(0)->clear();
                    box(1)->clear();
                    box(0)->setFocus();
                    return true;
                }
            }
            [[fallthrough]];
        case vbkey::Up:
            if (!adding_) {
                box(1)->setFocus();
                return true;
            }
            return false;
        case vbkey::Down:
            return true;
        case vbkey::F3:
            if (recetekaydet())
                closePanel();
            return true;
        case vbkey::Escape:
            closePanel();
            return true;
        default:
            return false;
        }
    });

    openCompany(CompanyFailure::Refused);
    relist();
    grid_->setFocus();
}

Recetekay::~Recetekay() = default;

QLineEdit *Recetekay::box(int i) const
{
    return boxes_->edit(i);
}

void Recetekay::relist(const QString &current)
{
    if (!db_)
        return;
    CursorModel *old = model_;
    QItemSelectionModel *oldSelection = grid_->selectionModel();
    model_ = new CursorModel(db_, recipeListQuery(),
                             {listColumn(QStringLiteral("kod"), QString()), listColumn(QStringLiteral("ack"), QString())},
                             this);
    grid_->setModel(model_);
    delete oldSelection;
    delete old;
    grid_->setColumnWidth(0, twipsToPixels(1800));
    // The description takes the room beside the code, asking only for its own width: the list
    // read again after a save keeps the window's width.
    setFillColumn(grid_, 1);
    int row = model_->rowCount() - 1;
    for (int r = 0; !current.isEmpty() && r < model_->rowCount(); ++r)
        if (model_->value(r, QStringLiteral("kod")).toString() == current)
            row = r;
    if (row >= 0)
        grid_->setCurrentIndex(model_->index(row, 0));
}

QString Recetekay::currentCode() const
{
    const QModelIndex i = grid_->currentIndex();
    if (!model_ || model_->rowCount() == 0)
        return QString();
    return model_->value(i.isValid() ? i.row() : 0, QStringLiteral("kod")).toString();
}

void Recetekay::openPanel(bool adding)
{
    adding_ = adding;
    box(0)->clear();
    box(1)->clear();
    box(0)->setEnabled(adding);
    shown_.clear();
    if (!adding && model_) {
        // The row as the list shows it: what the panel shows and its save compares.
        const int r = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
        const Value kod = model_->value(r, QStringLiteral("kod"));
        shown_ = model_->shownRow(r, recipeRowPart(kod));
        box(0)->setText(kod.toString());
        box(1)->setText(model_->value(r, QStringLiteral("ack")).toString());
    }
    if (gruplar_->isHidden())
        heightWithoutPanel_ = height();
    gruplar_->show();
    box(adding ? 0 : 1)->setFocus();
}

// The panel hidden, the room it took below the list is given back: the window and its list stand
// as they did before it showed.
void Recetekay::closePanel()
{
    gruplar_->hide();
    if (QLayout *l = layout())
        l->activate(); // the window's least height without the panel, before the resize
    if (heightWithoutPanel_ > 0 && height() > heightWithoutPanel_)
        resize(width(), std::max(heightWithoutPanel_, minimumSizeHint().height()));
    heightWithoutPanel_ = 0;
    grid_->setFocus();
}

void Recetekay::gridEnter()
{
    const QString code = currentCode().trimmed();
    if (g().pickerMode) {
        if (g().pickerCaller == recipecaller::Recetekal && !code.isEmpty())
            picker::deliver(kRecipeList, recipecaller::Recetekal, code);
        close();
        return;
    }
    // On an empty list the panel adds.
    openPanel(code.isEmpty());
}

bool Recetekay::recetekaydet()
{
    if (!db_)
        return false;
    // The code is checked as Enter checks it, so a taken code never reaches the save.
    RecipeSaveResult r;
    try {
        r = melvork::recetekaydet(*db_, box(0)->text(), box(1)->text(), adding_, shown_);
    } catch (const DbError &e) {
        refuse(e.message());
        return false;
    }
    if (!r.saved) {
        // The panel keeps what was typed; the list shows the rows as stored now, so that
        // Enter on the row loads it again.
        refuse(r.refusal);
        if (!adding_)
            relist(box(0)->text());
        box(adding_ ? 0 : 1)->setFocus();
        return false;
    }
    relist(adding_ ? QString() : box(0)->text());
    if (adding_ && model_ && model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
    return true;
}

bool Recetekay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier)) {
        case vbkey::Return:
            gridEnter();
            return true;
        case vbkey::Insert:
            openPanel(true);
            return true;
        case vbkey::Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return WorkingWindow::eventFilter(watched, event);
}

} // namespace melvork
