#include "cash/kasaiz.h"

#include "cash/monitoring.h"
#include "core/genel.h"
#include "core/movementrow.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/tables.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/reportwindow.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace melvork::cash {

namespace {

// The monitoring rows: an amount shows in the in column or the out column by its type's side;
// a type outside the table shows neither.
class MonitorRowsModel : public CursorModel
{
public:
    using CursorModel::CursorModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && (index.column() == 4 || index.column() == 5)) {
            const Flow flow = cashMovementFlow(value(index.row(), QStringLiteral("tip")).toString().trimmed());
            if (flow != (index.column() == 4 ? Flow::In : Flow::Out))
                return QString();
        }
        return CursorModel::data(index, role);
    }
};

// Column widths of the list in twips; the last column, the hidden `ref`, is 1.
constexpr int kMonitorWidths[7] = {1000, 1200, 1600, 3000, 2200, 2200, 1};
// The column of the amounts in; those out stand beside it.
constexpr int kInColumn = 4;
// The digits of the widest amount a display shows.
constexpr int kAmountDigits = 14;

// A display as wide as `chars` characters of its field (digits) and no wider.
void displayAtField(QLineEdit *box, int chars)
{
    const int w = boxWidthForField(box, chars, true);
    box->setMinimumWidth(w);
    box->setMaximumWidth(w);
}

QList<ListColumn> monitorColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto amount = [](const Value &v) { return v.isNull() ? QString() : sayibicim(v.toDouble()); };
    return {
        listColumn(QStringLiteral("eno"), QString()),
        listColumn(QStringLiteral("tip"), QString(), Qt::AlignLeft | Qt::AlignVCenter,
                   [](const Value &v) {
                       const CashMovementTypeInfo *t = cashMovementType(v.toString().trimmed());
                       return t ? t->monitorLabel.toString() : QString();
                   }),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ack"), QString()),
        listColumn(QStringLiteral("tut"), QString(), right, amount),
        listColumn(QStringLiteral("tut"), QString(), right, amount),
        listColumn(QStringLiteral("ref"), QString()),
    };
}

} // namespace

Kasaiz::Kasaiz(QWidget *parent) : WorkingWindow(parent)
{
    book_ = bookOf(g().formMode);
    if (!book_)
        book_ = &cashBooks()[0];
    const bool bank = isBankBook(*book_);
    setUp(QStringLiteral("kasaiz"), bank ? QStringLiteral("Banka İzleme ve Değiştirme") : QStringLiteral("Kasa İzleme"));

    auto *page = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    const Qt::Alignment aligns[7] = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft, Qt::AlignHCenter,
                                     Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    for (int i = 0; i < 7; ++i) {
        text1_[i] = i < 2 ? new QLineEdit(this) : readOnlyBox(this, aligns[i]);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    text1_[0]->setMaxLength(10);
    text1_[1]->setMaxLength(10);
    // The displays are as wide as what they show before a box is looked up: the name of its
    // card (a bank's name of 50 characters shows in the room of 40 wide capitals), the lock
    // date, the amounts.
    const FieldDecl *name = companyTable(book_->cardTable.toString())->field(QStringLiteral("adi"));
    const int nameChars = name ? name->size : 40;
    text1_[2]->setMaxLength(nameChars);
    if (nameChars > kWidestField)
        text1_[2]->setMinimumWidth(boxWidthForField(text1_[2], kWidestField, false));
    showsDate(text1_[3]);
    for (int i = 4; i < 7; ++i) {
        displayAtField(text1_[i], kAmountDigits);
        // Room for the widest total (as large as a card holds), so that the window keeps its
        // width when one comes.
        const int widest = boxWidthForWidest(text1_[i], kWidestTotal);
        text1_[i]->setMinimumWidth(std::max(text1_[i]->minimumWidth(), widest));
        text1_[i]->setMaximumWidth(std::max(text1_[i]->maximumWidth(), widest));
    }
    for (int i = 0; i < 4; ++i) {
        text2_[i] = readOnlyBox(this, Qt::AlignRight);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    }
    label1_ = new QLabel(this);
    label3_ = new QLabel(this);
    // The lock line and the negative-balance line keep their room while they are empty, so the
    // boxes beside them do not move when one of them appears.
    const int lineRoom = std::max(fontMetrics().horizontalAdvance(lockLine(*book_)),
                                  fontMetrics().horizontalAdvance(cardBalance(*book_, 0, 999999999.99, false).line));
    for (QLabel *l : {label1_, label3_}) {
        l->setStyleSheet(QStringLiteral("color: red;"));
        l->setMinimumWidth(lineRoom + 4);
    }
    auto caption = [this](const QString &t) { return new QLabel(t, this); };
    head->addWidget(caption(bank ? QStringLiteral("Banka Kodu ve Adı ") : QStringLiteral("Kasa Kodu ve Adı ")), 0, 0);
    head->addWidget(text1_[0], 0, 1);
    head->addWidget(text1_[2], 0, 2, 1, 2);
    head->addWidget(caption(QStringLiteral("İşlem Tarihi ")), 1, 0);
    head->addWidget(text1_[1], 1, 1);
    head->addWidget(caption(QStringLiteral("Kilit Tarihi ")), 1, 2, Qt::AlignRight);
    head->addWidget(text1_[3], 1, 3);
    head->addWidget(caption(QStringLiteral("Toplam Giren Tutar ")), 0, 4);
    head->addWidget(text1_[4], 0, 5);
    head->addWidget(caption(QStringLiteral("Toplam Çıkan Tutar ")), 1, 4);
    head->addWidget(text1_[5], 1, 5);
    head->addWidget(label3_, 1, 6);
    head->addWidget(caption(bank ? QStringLiteral("Banka Bakiyesi ") : QStringLiteral("Kasa Bakiyesi ")), 2, 4);
    head->addWidget(text1_[6], 2, 5);
    head->addWidget(label1_, 2, 6);
    // The name takes the room beside the code; the rest stays at the right.
    head->setColumnStretch(2, 1);
    page->addLayout(head);

    grid_ = newListGrid(this, QStringLiteral("flex"));
    grid_->setEnabled(false);
    grid_->installEventFilter(this);
    QStringList heads;
    for (const char *t : {" Evrak No", " İşlem Tipi", " Cari Kod", " Açıklama", "Giren ", "Çıkan "})
        heads << QString::fromUtf8(t);
    showColumns();
    // The description takes the room the boxes above give the grid.
    setFillColumn(grid_, 3);
    page->addWidget(columnHeadings(grid_, this, heads));
    page->addWidget(grid_, 1);
    // The list's totals under the in and out columns.
    auto *foot = new ColumnFooter(grid_, this);
    foot->addCaption(caption(QStringLiteral("Gün Toplamı ")), 0);
    foot->addCaption(caption(QStringLiteral("Gün Bakiyesi ")), 1);
    for (int i = 0; i < 4; ++i)
        foot->add(text2_[i], kInColumn + i % 2, 1, i / 2);
    page->addWidget(foot);
    resize(twipsToPixels(11800), twipsToPixels(6500));

    boxes_ = new BoxArray(this, false);
    boxes_->add(text1_[0], BoxKind::Code);
    boxes_->add(text1_[1], BoxKind::Date);
    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });

    // Opening: the first box is the current card; nothing is looked up on screen.
    try {
        if (openCompany()) {
            const QString first = firstBoxCode(*db_, *book_);
            text1_[0]->setText(first);
            box_ = findBox(*db_, *book_, first);
        }
    } catch (const DbError &) {
    }
    text1_[0]->setFocus();
}

Kasaiz::~Kasaiz() = default;

void Kasaiz::setModel(QAbstractItemModel *model)
{
    QItemSelectionModel *old = grid_->selectionModel();
    QAbstractItemModel *was = grid_->model();
    grid_->setModel(model);
    delete old;
    // The columns without rows go; the rows of a list go with model_.
    if (was && was != model_.data())
        delete was;
    for (int c = 0; c < 7; ++c)
        grid_->setColumnWidth(c, twipsToPixels(kMonitorWidths[c]));
    grid_->setColumnHidden(6, true);
    fitColumns(grid_);
}

void Kasaiz::showColumns()
{
    setModel(new ColumnsModel(monitorColumns(), *companyTable(book_->movementTable.toString()), this));
}

bool Kasaiz::headerKey(int index, int key)
{
    switch (key) {
    case vbkey::Return:
        if (index == 0)
            lookUpBox();
        else
            buildList();
        return true;
    case vbkey::Escape:
        close();
        return true;
    case vbkey::Up:
    case vbkey::Down:
    case vbkey::F9:
        return true;
    default:
        return false;
    }
}

void Kasaiz::lookUpBox()
{
    std::optional<BoxCard> card;
    try {
        if (db_)
            card = findBox(*db_, *book_, text1_[0]->text());
    } catch (const DbError &) {
    }
    if (!card) {
        // Nothing of the box before stays beside a code that is no box: its card and its list.
        clearList();
        box_.reset();
        boxLocked_ = false;
        for (int i = 2; i <= 6; ++i)
            text1_[i]->clear();
        refuse(boxNotFoundMessage(*book_));
        text1_[0]->setFocus();
        text1_[0]->selectAll();
        return;
    }
    // A list belongs to the box it was built for: another box takes it off the screen.
    if (box_ && box_->code != card->code) {
        clearList();
        boxLocked_ = false;
    }
    box_ = card;
    text1_[0]->setText(card->code);
    text1_[1]->setText(dateText(QDate::currentDate()));
    showCard(*card, false);
    text1_[1]->setFocus();
    text1_[1]->selectAll();
}

void Kasaiz::showCard(const BoxCard &card, bool afterDeletion)
{
    text1_[2]->setText(card.name);
    text1_[3]->setText(card.lock ? dateText(*card.lock) : QString());
    text1_[4]->setText(sayibicim(card.in));
    text1_[5]->setText(sayibicim(card.out));
    const CardBalance b = cardBalance(*book_, card.in, card.out, afterDeletion);
    text1_[6]->setText(b.box);
    label1_->setText(b.line);
}

void Kasaiz::buildList()
{
    const QDate date = dateFromText(text1_[1]->text().trimmed());
    if (!date.isValid()) {
        text1_[1]->clear();
        text1_[1]->setFocus();
        return;
    }
    listDate_ = date;
    boxLocked_ = box_ && lockedOn(*box_, listDate_);
    label3_->setText(boxLocked_ ? lockLine(*book_) : QString());
    hareketlistele();
}

void Kasaiz::hareketlistele()
{
    if (!db_ || !box_ || !listDate_.isValid())
        return;
    MonitorTotals t;
    MonitorRowsModel *model = nullptr;
    try {
        t = monitorTotals(*db_, *book_, box_->code, listDate_);
        model = new MonitorRowsModel(db_, monitorQuery(*book_, box_->code, listDate_), monitorColumns(), t.count, this);
        // The rows stay as listed, with the totals beside them: a Delete acts on the row shown.
        model->setHoldsRows(true);
    } catch (const DbError &e) {
        refuse(QStringLiteral("Hareketler okunamadı.\n\n") + e.message());
        return;
    }
    setModel(model);
    delete model_.data();
    model_ = model;
    text2_[0]->setText(sayibicim(t.in));
    text2_[1]->setText(sayibicim(t.out));
    const DayBalance d = dayBalance(t.in, t.out);
    text2_[2]->setText(d.in);
    text2_[3]->setText(d.out);
    grid_->setEnabled(true);
    if (model->rowCount() > 0)
        grid_->setCurrentIndex(model->index(0, 0));
    grid_->setFocus();
}

void Kasaiz::clearList()
{
    label1_->clear();
    label3_->clear();
    for (QLineEdit *e : text2_)
        e->clear();
    showColumns();
    delete model_.data();
    grid_->setEnabled(false);
    text1_[1]->setFocus();
    text1_[1]->selectAll();
}

bool Kasaiz::gridKey(int key)
{
    switch (key) {
    case vbkey::Escape:
        clearList();
        return true;
    case vbkey::Delete:
        deleteCurrent();
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    case vbkey::Return:
    case vbkey::Space:
    case vbkey::Insert:
    case vbkey::F5:
        return true;
    default:
        return false;
    }
}

void Kasaiz::deleteCurrent()
{
    const int row = grid_->currentIndex().row();
    if (!model_ || row < 0)
        return;
    // An empty type cell (a type outside the table) takes no Delete.
    if (model_->index(row, 1).data().toString().isEmpty())
        return;
    if (boxLocked_) {
        refuse(listLockedMessage(*book_));
        grid_->setFocus();
        return;
    }
    // The row the question is about, as the list shows it: the deletion compares it with what
    // is stored.
    const qint64 ref = model_->value(row, QStringLiteral("ref")).toInt();
    // A movement inside its box's lock is refused at once, whatever the list's date; a failed
    // read leaves the refusal to the deletion itself.
    try {
        if (const std::optional<QDate> lock = movementLock(*db_, *book_, ref)) {
            refuse(lockMessage(*book_, *lock));
            grid_->setFocus();
            return;
        }
    } catch (const DbError &) {
    }
    const LoadedRows shown = model_->shownRow(row, movementRowPart(book_->movementTable.toString(), ref));
    if (!ask(deleteQuestion(*book_), mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        grid_->setFocus();
        return;
    }
    const DeleteOutcome outcome = hareketsil(*db_, *book_, ref, shown);
    if (outcome == DeleteOutcome::Deleted) {
        // The card boxes show the box on screen as it now stands.
        try {
            if (const std::optional<BoxCard> card = findBox(*db_, *book_, box_->code)) {
                box_ = card;
                showCard(*card, true);
            }
        } catch (const DbError &) {
        }
    }
    hareketlistele();
    if (model_ && model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(qMin(row, model_->rowCount() - 1), 0));
    grid_->setFocus();
}

bool Kasaiz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        return gridKey(vbKeyCode(k->key(), k->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}


} // namespace melvork::cash
