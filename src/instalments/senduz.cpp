/*
 * Lets the user call up a sale's notes by number, correct them one row at a time and store them.
 * form_ holds the working data and the grid only displays it, so a change goes into form_ first
 * and pushGrid then copies it out. Control passes between two places: Return in the number box
 * loads the sale and opens the grid, while Escape or a successful store in the grid leads back
 * through reset. The row dialog reads the current line when it is built and writes it back on F3;
 * its closing makes the window renew the total.
 */
#include "instalments/senduz.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/editorgrid.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace melvork::instalments {

namespace {

// Indexed by notebox, so the order must follow those constants.
constexpr const char *kLabels[notebox::Boxes] = {
    "Satış No ",           "Tarih ",        "Müşteri Kodu ",          "Müşteri Adı ",           "Açıklama ",
    "Taksitli Satış Top.", "Taksit Sayısı ", "Vade Başlangıç Tarihi ", "Düzeltilen Taksit Top."};
constexpr int kNoteColumnWidths[notecol::Columns] = {1150, 1150, 1700}; // twips

} // namespace

Senduz::Senduz(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("senduz"), QStringLiteral("Senet Düzeltme"), QStringLiteral("fatura"));
    openCompany();
    build();
    // Comes last, as it writes into the boxes and the grid that build creates.
    reset();
}

Senduz::~Senduz() = default;

void Senduz::build()
{
    boxes_ = new BoxArray(this);
    boxes_->setFocusBack(focuscolor::AltBack);
    // The fields the display boxes show: the note set's, the customer's name.
    const TableDecl &notes = *companyTable(tables::takbor);
    // The number box has no field entry; the loop handles it in its own branch and does not follow
    // the null pointer. The base and the corrected total share the field tut, so both are shown
    // alike.
    const std::pair<const TableDecl *, const char *> shown[notebox::Boxes] = {
        {nullptr, nullptr},  {&notes, "tar"},  {&notes, "ckod"}, {companyTable(tables::cari), "adi"},
        {&notes, "ack"},     {&notes, "tut"},  {&notes, "tsay"}, {&notes, "vbas"},
        {&notes, "tut"}};
    auto *header = new QGridLayout;
    for (int i = 0; i < notebox::Boxes; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1_.append(box);
        // The number box is the one box open to input. Its event filter is what makes the window
        // notice the focus coming back to it.
        if (i == notebox::Number) {
            box->setMaxLength(kSaleNumberLength);
            boxes_->add(box, BoxKind::Digits);
            box->installEventFilter(this);
        } else {
            box->setEnabled(false);
            keepReadable(box);
            showsField(box, *shown[i].first->field(QString::fromLatin1(shown[i].second)));
        }
        // Each box as wide as its field.
        keepAtField(box);
        if (i == notebox::Base || i == notebox::Corrected)
            box->setAlignment(Qt::AlignRight);
        header->addWidget(new QLabel(QString::fromUtf8(kLabels[i]), this), i, 0, Qt::AlignRight);
        header->addWidget(box, i, 1);
    }
    header->setColumnStretch(2, 1);

    flex_ = new EditorGrid(notecol::Columns, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setRowCountEmpty(kNoteRows);
    // Twips become pixels at 15 to one, with the fraction dropped: 1150 gives 76 and 1700 gives
    // 113.
    for (int c = 0; c < notecol::Columns; ++c)
        flex_->setColumnWidth(c, kNoteColumnWidths[c] / 15);
    setColumnField(flex_, notecol::Number, companyTable(tables::takhar)->field(QStringLiteral("senn"))->size, false);
    setColumnField(flex_, notecol::Due, 10, true);
    setColumnField(flex_, notecol::Amount, -fieldChars(*companyTable(tables::takhar)->field(QStringLiteral("tut"))), true);
    flex_->setMinimumHeight(200);
    flex_->setColumnAlignment(notecol::Amount, Qt::AlignRight);
    ColumnHeadings *headings =
        columnHeadings(flex_, this, {QStringLiteral("Senet No "), QStringLiteral(" Senet Vadesi "), QStringLiteral("Senet Tutarı ")});

    auto *page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(headings);
    page->addWidget(flex_, 1, Qt::AlignLeft);
    resize(380, 520);

    boxes_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) { return numberKey(key); });
    flex_->setGridKeys([this](int key) { return gridKey(key); });
    connect(flex_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (!flex_->isEnabled())
            return;
        // The clicked cell is made current first, because the dialog reads and writes the grid's
        // current row. An empty cell opens it for a new note, a filled one for editing.
        flex_->setCurrent(row, col);
        openRow(flex_->cellText(row, col).isEmpty());
    });
}

bool Senduz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text1_.value(notebox::Number) && event->type() == QEvent::FocusIn)
        numberFocused();
    // The event is passed on, so the box still takes the focus in the normal way.
    return QWidget::eventFilter(watched, event);
}

// The number box taking the focus empties the rest and takes the grid out of use.
void Senduz::numberFocused()
{
    // form_ is emptied before pushGrid, which would otherwise put the old notes back on screen.
    // Corrections not yet stored are lost here; the number itself stays.
    emptyNoteHeader(form_);
    emptyNoteGrid(form_);
    for (int i = notebox::Date; i < notebox::Boxes; ++i)
        text1_[i]->clear();
    pushGrid();
    flex_->setEnabled(false);
}

// Keys for the number box; true reports the key as dealt with.
bool Senduz::numberKey(int key)
{
    switch (key) {
    case vbkey::Return: {
        const QString number = text1_[notebox::Number]->text().trimmed();
        if (number.isEmpty()) {
            say(QStringLiteral("U Y A R I -> Bordro Numarası Boş Geçilemez."));
            return true;
        }
        form_.Text1[notebox::Number] = text1_[notebox::Number]->text();
        try {
            if (db_)
                bordrogetir(*db_, form_);
        } catch (const DbError &e) {
            refuse(e.message());
        }
        // Starts after the number, which stays as it was typed.
        for (int i = notebox::Date; i < notebox::Boxes; ++i)
            text1_[i]->setText(form_.Text1[size_t(i)]);
        pushGrid();
        // Has to come before setFocus, since a disabled widget does not accept the focus.
        flex_->setEnabled(true);
        showTotal();
        // showTotal has just moved the cursor to the last note's row; this keeps the row and goes
        // to its first column.
        flex_->setCurrent(flex_->currentRow(), 0);
        flex_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case vbkey::Escape:
        close();
        return true;
    case vbkey::Up:
    case vbkey::Down:
        return true;
    default:
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

// Rewrites the whole grid from form_, empty rows included, so rows left over from a longer list
// vanish.
void Senduz::pushGrid()
{
    for (int r = 0; r < kNoteRows; ++r)
        for (int c = 0; c < notecol::Columns; ++c)
            flex_->setCellText(r, c, form_.flex[size_t(r)][size_t(c)]);
}

// `senetkar`: the total into box 8, the cursor on the last note.
void Senduz::showTotal()
{
    const int row = senetkar(form_);
    text1_[notebox::Corrected]->setText(form_.Text1[notebox::Corrected]);
    // The current column is -1 while no cell is current, and is then taken as 0.
    flex_->setCurrent(row, std::max(0, flex_->currentColumn()));
}

bool Senduz::gridKey(int key)
{
    const int row = std::max(0, flex_->currentRow());
    const int col = std::max(0, flex_->currentColumn());
    const bool empty = flex_->cellText(row, col).isEmpty();
    switch (key) {
    case vbkey::Return:
        // Return edits an existing note, so on an empty cell it only clears the flag and opens
        // nothing.
        g().addingNew = false;
        if (!empty)
            openRow(false);
        return true;
    case vbkey::Insert:
        if (empty) {
            openRow(true);
        } else {
            messages().show(QStringLiteral("U Y A R I -> Lütfen yeni bir kayıt için boş bir satırda INSERT tuşuna basınız."),
                            mb::OkOnly, kProgramName);
            flex_->setFocus(Qt::OtherFocusReason);
        }
        return true;
    case vbkey::Delete:
        if (messages().show(QStringLiteral("U Y A R I -> Satır İptal Edilecek! Onaylıyormusunuz?"), mb::OkCancel,
                            kProgramName)
            == mbr::Ok) {
            deleteNote(form_, row);
            pushGrid();
        }
        // Runs after a refused confirmation too. It sends the cursor to the last note, and the
        // next line brings it back to the row of the deletion, where the following note now
        // stands.
        showTotal();
        flex_->setCurrent(row, 0);
        flex_->setFocus(Qt::OtherFocusReason);
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    case vbkey::F3: {
        // Takes the boxes as shown; the total among them is worked out again by duzeltmekaydet.
        // The rows kept in form_ by bordrogetir are left alone, as the store compares against
        // them.
        for (int i = 0; i < notebox::Boxes; ++i)
            form_.Text1[size_t(i)] = text1_[i]->text();
        const PostingOutcome outcome = db_ ? duzeltmekaydet(*db_, form_) : PostingOutcome::Incomplete;
        if (outcome == PostingOutcome::Done)
            reset();
        else // nothing was stored: the corrections stay on screen
            flex_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case vbkey::Escape:
        reset();
        return true;
    // False leaves the cursor keys to the grid's own movement, while the default below reports
    // other keys as handled.
    case vbkey::Up:
    case vbkey::Down:
    case vbkey::Left:
    case vbkey::Right:
    case vbkey::PageUp:
    case vbkey::PageDown:
    case vbkey::Home:
    case vbkey::End:
        return false;
    default:
        return true;
    }
}

void Senduz::openRow(bool adding)
{
    // Set before the dialog is made, because its constructor reads the flag to decide whether to
    // fill the boxes.
    g().addingNew = adding;
    showDependent<Sduzkay>(this, this);
}

void Senduz::reset()
{
    text1_[notebox::Number]->clear();
    // Called directly, since no focus event comes when the number box already has the focus.
    numberFocused();
    // The box was cleared above, so a failed read simply leaves it without a proposed number.
    try {
        if (db_)
            text1_[notebox::Number]->setText(sonnumara(*db_));
    } catch (const DbError &) {
    }
    flex_->setCurrent(0, 0);
    flex_->setEnabled(false);
    // Taking the focus empties the form once more through the event filter, but box 0 is spared
    // and the proposed number survives.
    boxes_->focusBox(notebox::Number);
}

int Senduz::currentRow() const
{
    // Without a current cell the grid gives -1, which must not be used as an index into flex.
    return std::max(0, flex_->currentRow());
}

NoteLine Senduz::currentLine() const
{
    return form_.flex[size_t(currentRow())];
}

void Senduz::writeCurrentLine(const NoteLine &line)
{
    // Changes the line and the display only; the total follows in rowDialogClosed.
    form_.flex[size_t(currentRow())] = line;
    pushGrid();
}

void Senduz::rowDialogClosed()
{
    // The window is enabled first, as it cannot give the grid the focus while disabled.
    setEnabled(true);
    activateWindow();
    showTotal();
    // currentRow is read after showTotal, so the cursor ends on the last note and not on the
    // edited one: with five notes, editing row 1 leads to row 4.
    flex_->setCurrent(currentRow(), 0);
    flex_->setFocus(Qt::OtherFocusReason);
}

// ---- the row dialog `sduzkay` -----------------------------------------------------------

Sduzkay::Sduzkay(Senduz *host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("sduzkay"));
    setWindowTitle(QStringLiteral("Senet Düzeltme"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("fatura"));

    const struct { const char *label; BoxKind kind; } kBoxes[notecol::Columns] = {
        {"Senet No  ", BoxKind::Price}, {"Senet Vadesi ", BoxKind::Date}, {"Senet Tutarı ", BoxKind::Amount}};
    boxes_ = new BoxArray(this, true);
    boxes_->setFocusBack(focuscolor::AltBack);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < notecol::Columns; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Ten characters are the longest note number the store accepts and the exact length of a
        // due date here.
        if (i != notecol::Amount)
            box->setMaxLength(10);
        else
            box->setAlignment(Qt::AlignRight);
        text1_.append(box);
        boxes_->add(box, kBoxes[i].kind);
        grid->addWidget(new QLabel(QString::fromUtf8(kBoxes[i].label), this), i, 0, Qt::AlignRight);
        grid->addWidget(box, i, 1);
    }
    // For a new note the boxes stay empty; otherwise they start with the host's current line.
    if (!g().addingNew && host_) {
        const NoteLine line = host_->currentLine();
        for (int i = 0; i < notecol::Columns; ++i)
            text1_[i]->setText(line[size_t(i)]);
    }
    boxes_->setKeyHandler([this](int i, int k, Qt::KeyboardModifiers) { return key(i, k); });
    boxes_->focusBox(notecol::Number);
}

bool Sduzkay::key(int box, int key)
{
    switch (key) {
    case vbkey::Return:
        // Return does not leave a due date that is not ten characters long, so a six-character
        // entry keeps the focus. Up and Down leave it regardless, which is why satiryaz tests the
        // date again.
        if (box == notecol::Due && text1_[box]->text().size() != 10)
            return true;
        boxes_->focusNext(box);
        return true;
    case vbkey::Down:
        boxes_->focusNext(box);
        return true;
    case vbkey::Up:
        boxes_->focusPrevious(box);
        return true;
    case vbkey::F3:
        // A note's amount left in its box by a click with a figure the box does not read (a
        // third decimal) is refused there, never written into the line rounded.
        if (boxes_->refuseAnyUnread())
            return true;
        // Written before closing, because the close makes the host add up the notes from form_.
        satiryaz();
        close();
        return true;
    case vbkey::Escape:
        // Closes without writing, so the line stays as it was.
        close();
        return true;
    default:
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

// `satiryaz`: the boxes into the host's current row; the date as leaving its box tests it.
void Sduzkay::satiryaz()
{
    if (!host_)
        return;
    NoteLine line;
    line[notecol::Number] = text1_[notecol::Number]->text();
    const QString due = text1_[notecol::Due]->text();
    // A date that is too short or not valid is stored as empty; the store then refuses that note
    // and names its row.
    line[notecol::Due] = due.size() == 10 && dateFromText(due).isValid() ? due : QString();
    line[notecol::Amount] = tutarduzen(text1_[notecol::Amount]->text());
    host_->writeCurrentLine(line);
}

void Sduzkay::closeEvent(QCloseEvent *e)
{
    e->accept();
    // A second close event is accepted but does not call the host again. host_ is a QPointer and
    // is null once the window is gone.
    if (closed_)
        return;
    closed_ = true;
    if (host_)
        host_->rowDialogClosed();
}

void openNoteCorrection()
{
    showWindow<Senduz>();
}

} // namespace melvork::instalments
