/*
 * Shows the notes of one sale, looked up by its number. Enter in the number box reads the sale
 * into a SaleNotes, which fills the header boxes and the two grids; nothing is written back. Keys
 * come in by two paths: those of the boxes through key(), those of the waiting grid through the
 * event filter and waitingGridKey(). focusPosition() joins the two, as it lets the walk through
 * the boxes pass into the waiting grid in place of the date box.
 */
#include "instalments/sentah.h"

#include "instalments/instalmentlists.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/reportwindow.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace melvork::instalments {

namespace {

constexpr int kFollowUpRows = 50; // a grid grows past them
// The positions the box keys walk: 1 stands for the waiting grid, not for the date box.
constexpr int kFollowUpPositions = 5;

// Builds either grid, so that both have the same columns, widths and colour. The parent owns the
// result.
QTableWidget *followUpGrid(QWidget *parent, const QString &name)
{
    auto *g = new QTableWidget(kFollowUpRows, 3, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setGridBackground(g, 0xC0C0FF);
    const int twips[3] = {900, 900, 1700};
    for (int c = 0; c < 3; ++c)
        g->setColumnWidth(c, twips[c] / 15);
    // The note's number, due date and amount, each as wide as its field.
    const TableDecl &notes = *companyTable(tables::takhar);
    setColumnField(g, 0, notes.field(QStringLiteral("senn"))->size, false);
    setColumnField(g, 1, -fieldChars(*notes.field(QStringLiteral("vad"))), true);
    setColumnField(g, 2, -fieldChars(*notes.field(QStringLiteral("tut"))), true);
    fitColumns(g);
    return g;
}

// Fills a grid with its rows and puts its current cell on the last one (row 0 when empty).
void fillFollowUpGrid(QTableWidget *grid, const std::vector<QStringList> &rows)
{
    grid->setRowCount(std::max<int>(kFollowUpRows, int(rows.size())));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 3; ++c) {
            // value() gives an empty string past the end of the list, so a row with fewer than
            // three texts leaves blank cells.
            auto *item = new QTableWidgetItem(rows[size_t(r)].value(c));
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    grid->setCurrentCell(std::max(0, int(rows.size()) - 1), 0);
}

} // namespace

Sentah::Sentah(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("sentah"), QStringLiteral("Satış Numarasına Göre Senet İzleme"), QStringLiteral("kasa"));
    openCompany();

    boxes_ = new BoxArray(this);
    boxes_->setFocusBack(focuscolor::AltBack);
    boxes_->setLockedLook(false);
    const int lengths[5] = {10, 10, 10, 40, 40};
    for (int i = 0; i < 5; ++i) {
        text1_[i] = new QLineEdit(this);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1_[i]->setMaxLength(lengths[i]);
        // The number alone is typed; the other boxes are filled by lookUp(), since read-only stops
        // typing but not setText().
        text1_[i]->setReadOnly(i > 0);
        boxes_->add(text1_[i], i == 1 ? BoxKind::Date : BoxKind::Text);
    }
    auto *head = new QGridLayout;
    const char *labels[5] = {"Satış No ", "Tarih ", "Müşteri Kodu ", "Müşteri Adı ", "Açıklama "};
    // Row and column of each caption, its box going one column to the right: the customer's code
    // (i = 2) has its caption at row 0, column 2 and its box in column 3, the one that stretches.
    const int at[5][2] = {{1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(QString::fromUtf8(labels[i]), this);
        label->setFont(windowFont(8.25, true));
        setCaptionBackground(label, 0x8080FF);
        head->addWidget(label, at[i][0], at[i][1]);
        head->addWidget(text1_[i], at[i][0], at[i][1] + 1);
    }
    head->setColumnStretch(3, 1);
    flex_ = followUpGrid(this, QStringLiteral("flex"));
    flex1_ = followUpGrid(this, QStringLiteral("flex1"));
    auto *grids = new QGridLayout;
    // The titles in white, on the dark blue of the headings.
    grids->addWidget(reportHeading(this, QStringLiteral("BEKLEYEN TAKSİTLER")), 0, 0);
    grids->addWidget(reportHeading(this, QStringLiteral("TAHSİL EDİLEN TAKSİTLER")), 0, 1);
    QStringList headings;
    for (const char *t : {"Taksit No ", " Vade", "Taksit Tutarı "})
        headings << QString::fromUtf8(t);
    grids->addWidget(columnHeadings(flex_, this, headings, reportHeading), 1, 0);
    grids->addWidget(columnHeadings(flex1_, this, headings, reportHeading), 1, 1);
    grids->addWidget(flex_, 2, 0);
    grids->addWidget(flex1_, 2, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(head);
    page->addLayout(grids, 1);
    resize(543, 348);
    // Tab follows an order of its own: it meets the waiting grid after the name, while Enter and
    // the arrows reach it straight after the number.
    setTabOrder(text1_[0], text1_[1]);
    setTabOrder(text1_[1], text1_[2]);
    setTabOrder(text1_[2], text1_[3]);
    setTabOrder(text1_[3], flex_);
    setTabOrder(flex_, text1_[4]);
    setTabOrder(text1_[4], flex1_);

    boxes_->setKeyHandler([this](int i, int k, Qt::KeyboardModifiers) { return key(i, k); });
    // The left grid alone is watched; keys pressed in the collected grid do not reach
    // waitingGridKey().
    flex_->installEventFilter(this);

    // Today's date stands here until a lookup replaces it with the sale's.
    text1_[1]->setText(dateText(QDate::currentDate()));
    boxes_->focusBox(0);
}

void Sentah::focusPosition(int position)
{
    // Adding 5 before the remainder keeps it from going negative: Up from box 0 asks for -1 and
    // gets 4, Down from box 4 asks for 5 and gets 0.
    const int p = (position + kFollowUpPositions) % kFollowUpPositions;
    if (p == 1) {
        // Escape in the grid leaves it disabled, and a disabled widget refuses the focus, so it is
        // enabled again first.
        flex_->setEnabled(true);
        flex_->setFocus(Qt::OtherFocusReason);
    } else {
        boxes_->focusBox(p);
    }
}

// Returns true for a key used up here. Escape closes the window from a box, whereas in the waiting
// grid it clears the sale.
bool Sentah::key(int box, int key)
{
    switch (key) {
    case vbkey::Escape:
        close();
        return true;
    case vbkey::F5:
    case vbkey::F9:
        return true;
    case vbkey::Return:
        if (box == 0) {
            if (text1_[0]->text().isEmpty()) {
                say(QStringLiteral("U Y A R I -> Bordro Numarası Boş Geçilemez."));
                // Returning here keeps the focus on the number and leaves the sale on screen
                // untouched.
                return true;
            }
            lookUp();
        }
        // From box 0 this is position 1, the waiting grid, whether or not the lookup brought any
        // notes.
        focusPosition(box + 1);
        return true;
    case vbkey::Down:
        focusPosition(box + 1);
        return true;
    case vbkey::Up:
        focusPosition(box - 1);
        return true;
    default:
        // A key typed into the locked date box moves on to the waiting grid.
        if (box == 1 && key < vbkey::F1) {
            focusPosition(1);
            return true;
        }
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

// Replaces the whole screen with what was read. After a failed read, or without a database, notes
// is still empty, so the header and both grids are blanked and no earlier sale stays under the new
// number.
void Sentah::lookUp()
{
    SaleNotes notes;
    try {
        if (db_)
            notes = saleNotes(*db_, text1_[0]->text());
    } catch (const DbError &e) {
        refuse(e.message());
    }
    text1_[1]->setText(notes.date);
    text1_[2]->setText(notes.customer);
    text1_[3]->setText(notes.name);
    text1_[4]->setText(notes.description);
    // Filling writes just the rows it has: after a sale with 12 waiting notes, one with 4 would
    // otherwise still show the old rows 5 to 12.
    clearGrids();
    fillFollowUpGrid(flex_, notes.waiting);
    fillFollowUpGrid(flex1_, notes.collected);
}

void Sentah::clearGrids()
{
    for (QTableWidget *grid : {flex_, flex1_}) {
        grid->clearContents();
        // Also takes back the rows added for a sale with more than 50 notes.
        grid->setRowCount(kFollowUpRows);
        grid->setCurrentCell(0, 0);
    }
}

// Returns true for the keys it uses up; the rest, such as the arrows, stay with the table for
// moving between rows.
bool Sentah::waitingGridKey(int key)
{
    switch (key) {
    case vbkey::Escape:
        for (QLineEdit *e : text1_)
            e->clear();
        clearGrids();
        // Closed until focusPosition() opens it again, so an emptied grid cannot be clicked into.
        flex_->setEnabled(false);
        boxes_->focusBox(0);
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    default:
        return false;
    }
}

bool Sentah::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == flex_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        // Returning true stops the event before the table sees it. Qt key codes are translated
        // first, because waitingGridKey() compares vbkey values.
        if (waitingGridKey(vbKeyCode(e->key(), e->modifiers())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void openSaleFollowUp()
{
    showWindow<Sentah>();
}

} // namespace melvork::instalments
