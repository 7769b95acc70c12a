/*
 * Shows cheques in a list and either marks several of them for a cheque-out bordro or returns one
 * to the box that asked for it. The constructor resolves the mode, opens the company database and
 * builds the ChequePicker, which does the marking, and then the CursorModel, which supplies the
 * rows. Keys reach the window through eventFilter, which passes them to toggleMark, handOver,
 * search and cekdetay. A database error while opening leaves a window without a model, so the
 * methods test for it before they touch a row. Closing releases the picker's marks and runs the
 * hook set in the constructor.
 */
#include "cheques/cekbak.h"

#include "accounts/accountcard.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dates.h"
#include "data/dberror.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/picker.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace melvork::cheques {

namespace {

// The order of the columns is relied on by position: search reads columns 0, 1 and 4, the
// constructor narrows column 7, and the shared heading spans columns 5 and 6, whose own headers
// are empty. Move a column and these numbers must follow. A null amount shows as empty text, not
// as zero.
QList<ListColumn> pickerColumns()
{
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("cekn"), QStringLiteral("Çek Numarası"), left, {}},
        {QStringLiteral("vad"), QStringLiteral("Vade Tarihi"), left, storedDateText},
        {QStringLiteral("tut"), QStringLiteral("Çek Tutarı "), Qt::AlignRight | Qt::AlignVCenter,
         [](const Value &v) { return v.isNull() ? QString() : sayibicim(v.toDouble()); }},
        {QStringLiteral("bnk"), QStringLiteral(" Banka"), left, {}},
        {QStringLiteral("ckod"), QStringLiteral("Veren Kod"), left, {}},
        {QStringLiteral("tar"), QString(), left, storedDateText},
        {QStringLiteral("bno"), QString(), left, {}},
        {QStringLiteral("dur"), QStringLiteral("X"), Qt::AlignCenter, {}},
    };
}

// Indexed by searchKind_ - 1, because the kinds count from 1 to 3; search maps the same kinds to
// grid columns.
const char *const kSearchKinds[] = {"Vade Tarihine Göre Arama", "Veren Müşteri Koduna Göre Arama",
                                    "Çek Numarasına Göre Arama"};

} // namespace

Cekbak::Cekbak(const QString &mode, ChequeOutGrid *grid, const QString &number, QWidget *parent)
    : WorkingWindow(parent), mode_(pickerMode(mode)), target_(grid)
{
    // An unknown mode falls back to "3", a picker that returns one cheque, so mode_ can be
    // dereferenced from here on.
    if (!mode_)
        mode_ = pickerMode(QStringLiteral("3"));
    setUp(QStringLiteral("cekbak"), mode_->caption, QStringLiteral("cek"));
    // The marking picker's totals go; the others give the focus back to their box when nothing
    // was picked.
    handBackOnClose([this] {
        if (mode_->marking) {
            for (QLabel *l : al_)
                l->clear();
        } else if (!pickMade_) {
            // The mode's number is the key under which the asking box is registered, the same one
            // handOver delivers to. pickMade_ is read when the window closes, so handOver has to
            // set it before calling close.
            picker::refocus(kChequePickerList, mode_->code.toInt());
        }
    });

    // A list grid, its rows as high as those of every list.
    grid_ = newListGrid(this, QStringLiteral("grid"));
    grid_->installEventFilter(this);
    // The picker is created before the model, so a non-null model_ implies a picker_; toggleMark
    // relies on this. After an error the window still opens, with an empty grid.
    try {
        if (openCompany()) {
            picker_ = std::make_unique<ChequePicker>(db_, *mode_, g().dataFolder);
            model_ = new CursorModel(db_, pickerQuery(*mode_, number), pickerColumns(), this);
            grid_->setModel(model_);
            grid_->setColumnWidth(7, 24);
            fitColumns(grid_);
        }
    } catch (const DbError &) {
        model_ = nullptr;
    }
    connect(grid_, &QTableView::doubleClicked, this, [this] { toggleMark(); });
    // The headings stand as labels over the grid, the entry date and bordro under one.
    QStringList texts;
    for (const ListColumn &c : pickerColumns())
        texts << c.header;
    const HeadingMaker bold = [](QWidget *parent, const QString &text) {
        auto *l = new QLabel(text, parent);
        l->setFont(windowFont(8.25, true));
        return l;
    };
    ColumnHeadings *heads = columnHeadings(grid_, this, texts, bold);
    // Starts at column 5 and covers two columns, the entry date and the bordro number.
    heads->add(bold(heads, QStringLiteral("Giriş Tarihi ve Bordro No")), 5, 2);

    // Detail panel.
    auto *detail = new QGridLayout;
    const char *labels[] = {"Veren Müşteri ", "Asıl Borçlu ", "Ciro Eden "};
    for (int i = 0; i < 3; ++i) {
        text2_[i] = new QLineEdit(this);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        text2_[i]->setReadOnly(true);
        text2_[i]->setFocusPolicy(Qt::NoFocus);
        // An account's name, a drawer, an endorser: as wide as a name before a cheque is shown.
        text2_[i]->setMaxLength(40);
        detail->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0, Qt::AlignRight);
        detail->addWidget(text2_[i], i, 1);
    }
    // Totals panel (modes "1" and "2" only).
    auto *totals = new QVBoxLayout;
    const char *captions[] = {"Çek Sayısı  ", "Ortalama Gün ", "Ortalama Vade ", "Genel Toplam "};
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(captions[i]), this);
        al_[i] = new QLabel(this);
        al_[i]->setObjectName(QStringLiteral("al_%1").arg(i));
        al_[i]->setAlignment(Qt::AlignCenter);
        // The value's place shows while it is empty.
        al_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        al_[i]->setMinimumHeight(al_[i]->fontMetrics().height() + 6);
        // The totals are built in each mode and just hidden when the mode does not mark, so code
        // that writes to al_ needs no null test.
        caption->setVisible(mode_->marking);
        al_[i]->setVisible(mode_->marking);
        totals->addWidget(caption);
        totals->addWidget(al_[i]);
    }
    totals->addStretch(1);
    // Search frame.
    ara_ = new QGroupBox(QStringLiteral("Cari Hesap Arama"), this);
    aragir_ = new QLineEdit(ara_);
    aragir_->setObjectName(QStringLiteral("aragir"));
    aragir_->installEventFilter(this);
    kindLabel_ = new QLabel(QString::fromUtf8(kSearchKinds[0]), ara_);
    auto *araLayout = new QHBoxLayout(ara_);
    araLayout->addWidget(kindLabel_);
    araLayout->addWidget(aragir_);
    ara_->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(heads);
    left->addWidget(grid_, 1);
    left->addWidget(ara_);
    left->addLayout(detail);
    auto *page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addLayout(totals);
    resize(mode_->marking ? 900 : 667, 480);

    if (model_ && model_->rowCount() > 0)
        selectRow(0);
    grid_->setFocus();
}

Cekbak::~Cekbak() = default;

int Cekbak::currentRow() const
{
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

// Clamps the row into the list, so callers may pass a position that no longer exists: with 10
// rows, 12 selects row 9 and -1 selects row 0. An empty list leaves the selection alone.
void Cekbak::selectRow(int row)
{
    if (!model_ || model_->rowCount() == 0)
        return;
    row = qBound(0, row, model_->rowCount() - 1);
    grid_->setCurrentIndex(model_->index(row, 0));
}

// Flips the mark of the current cheque through the picker, identified by its `ref`, and then
// rereads the list and the totals. In the modes that return one cheque it does nothing, so a
// double click there has no effect.
void Cekbak::toggleMark()
{
    if (!mode_->marking || !model_ || currentRow() < 0)
        return;
    const int row = currentRow();
    try {
        picker_->toggle(model_->value(row, QStringLiteral("ref")).toInt());
    } catch (const DbError &e) {
        refuse(e.message());
    }
    // The list is reread even after a refusal, so the X column shows what the database holds. The
    // row number was taken beforehand to put the cursor back afterwards.
    model_->refresh();
    selectRow(row);
    isaretlitoplam();
    grid_->setFocus();
}

// The bordro date comes from the cheque-out window, since the picker's totals depend on it;
// without that window an empty date is passed. If the totals cannot be read, the labels take the
// values of a fresh BordroTotals.
void Cekbak::isaretlitoplam()
{
    BordroTotals t;
    try {
        if (picker_)
            t = picker_->totals(target_ ? target_->bordroDate() : QString());
    } catch (const DbError &) {
    }
    al_[0]->setText(t.count);
    al_[1]->setText(t.days);
    al_[2]->setText(t.dueDate);
    al_[3]->setText(t.total);
}

// Only the giving account's name needs a database lookup; the drawer and the endorser come from
// the row itself. A failed lookup leaves the name empty and still fills the other two.
void Cekbak::cekdetay()
{
    if (!model_ || currentRow() < 0)
        return;
    const int row = currentRow();
    QString name;
    try {
        const QString code = model_->value(row, QStringLiteral("ckod")).toString();
        name = accountName(*db_, code).value_or(QString()); // no name for a missing card
    } catch (const DbError &) {
    }
    text2_[0]->setText(name);
    text2_[1]->setText(model_->value(row, QStringLiteral("asl")).toString());
    text2_[2]->setText(model_->value(row, QStringLiteral("cir")).toString());
}

void Cekbak::handOver()
{
    if (mode_->marking) {
        if (picker_ && target_) {
            try {
                if (picker_->handOver(*target_) == HandOver::Done)
                    pickMade_ = true;
            } catch (const DbError &e) {
                refuse(e.message());
            }
        }
        // The window closes whether or not the hand-over succeeded. The bordro's totals are
        // recomputed last, from the rows it holds by then.
        close();
        if (target_)
            target_->altToplam();
        return;
    }
    if (model_ && currentRow() >= 0) {
        // The row picked goes with its number: other cheques may carry the number.
        const int row = currentRow();
        pickMade_ = picker::deliver(kChequePickerList, mode_->code.toInt(),
                                    model_->value(row, QStringLiteral("cekn")).toString(),
                                    model_->value(row, QStringLiteral("ref")).toInt());
    }
    close();
}

// Looks for the first row whose displayed text equals the typed text, both trimmed. It compares
// whole values, so part of a cheque number finds nothing, and a date must be typed as the grid
// shows it.
void Cekbak::search()
{
    // Kind 1 reads the due date in column 1, kind 2 the account code in column 4, kind 3 the
    // cheque number in column 0.
    const int column = searchKind_ == 1 ? 1 : searchKind_ == 2 ? 4 : 0;
    const QString wanted = aragir_->text().trimmed();
    if (model_ && model_->rowCount() > 0) {
        int row = 0;
        const int rows = model_->rowCount();
        for (; row < rows; ++row) {
            if (model_->data(model_->index(row, column)).toString().trimmed() == wanted)
                break;
        }
        // Without a match the cursor goes to the last row: in a list of 20 it lands on row 19.
        selectRow(row < rows ? row : rows - 1);
    }
    ara_->hide();
    aragir_->clear();
    grid_->setFocus();
}

// Returning true keeps a key from the watched widget, returning false lets the widget handle it as
// well. The grid's arrow keys depend on the latter to move the cursor.
bool Cekbak::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        switch (vbKeyCode(e->key(), e->modifiers())) {
        case vbkey::Return:
            handOver();
            return true;
        case vbkey::Escape:
            close();
            return true;
        case vbkey::Add:
            toggleMark();
            return true;
        case vbkey::Space:
            if (ara_->isVisible()) {
                ara_->hide();
                grid_->setFocus();
            } else {
                ara_->show();
                aragir_->setFocus();
            }
            return true;
        // Swallowed so that the grid does not act on them.
        case vbkey::F1:
        case vbkey::Delete:
        case vbkey::Home:
        case vbkey::End:
            return true;
        default:
            return false;
        }
    }
    // Done on release because the grid has moved its cursor during the press, so cekdetay reads
    // the new row.
    if (watched == grid_ && event->type() == QEvent::KeyRelease) {
        const int key = vbKeyCode(static_cast<QKeyEvent *>(event)->key());
        if (key == vbkey::Up || key == vbkey::Down)
            cekdetay();
        return false;
    }
    if (watched == aragir_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        bool handled = true;
        switch (vbKeyCode(e->key(), e->modifiers())) {
        case vbkey::Return: search(); break;
        case vbkey::Escape:
            ara_->hide();
            aragir_->clear();
            grid_->setFocus();
            break;
        case vbkey::Up: searchKind_ = qMax(1, searchKind_ - 1); break;
        case vbkey::Down: searchKind_ = qMin(3, searchKind_ + 1); break;
        // The box still receives the key; for a date search the mask first prepares the text on
        // the press and completes it on the release.
        default:
            handled = false;
            if (searchKind_ == 1)
                dateMaskPress(aragir_, e->text());
            break;
        }
        kindLabel_->setText(QString::fromUtf8(kSearchKinds[searchKind_ - 1]));
        return handled;
    }
    if (watched == aragir_ && event->type() == QEvent::KeyRelease && searchKind_ == 1) {
        const int key = vbKeyCode(static_cast<QKeyEvent *>(event)->key());
        // Up and Down change the search kind and are not text. Going from kind 2 to kind 1 with
        // Up, the release arrives when kind 1 is already set, so without this test the mask would
        // treat it as typing.
        if (key != vbkey::Up && key != vbkey::Down && key != vbkey::Return && key != 0)
            dateMaskRelease(aragir_, key);
        return false;
    }
    return WorkingWindow::eventFilter(watched, event);
}

// A database error is swallowed here, so it cannot stop the window from closing.
void Cekbak::closing()
{
    try {
        if (picker_)
            picker_->release();
    } catch (const DbError &) {
    }
}

// The mode is also stored in the global state, before the window is created; the window itself
// works from its argument.
Cekbak *openChequePicker(QWidget *opener, const QString &mode, ChequeOutGrid *grid, const QString &number)
{
    g().chequeOutMode = mode;
    return showDependent<Cekbak>(opener, mode, grid, number);
}

} // namespace melvork::cheques
