/*
 * Builds and drives the header boxes, the cheque grid and the number lookup of a bordro window,
 * for entry or for viewing. After build(), startEntry() proposes a number, or startView() loads
 * one bordro and locks its header. Enter in the number box runs bordrogetir(), which replaces
 * lookup_, the boxes and grid_ together; Enter in the account box with a valid date opens the
 * grid. grid_ holds the cheque texts and flex_ merely displays them, so a changed row must go
 * through rowWritten(). A cancel is refused once the number box no longer matches lookup_.number.
 */
#include "cheques/bordrowindow.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "cheques/bordroprint.h"
#include "cheques/chequein.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/numbermending.h"
#include "ui/vbcolor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace melvork::cheques {

namespace {

// The entries of kHeader stand in the order of the box indexes, because build() takes label and
// length by the same index as text1_.
struct HeaderBox
{
    const char *label;
    // 0 sets no limit; build() then leaves the box at Qt's default length.
    int maxLength;
};
// The project box takes a whole project code (`PrjK`, 15 characters), so that a loaded
// bordro's project shows and is looked up whole.
constexpr HeaderBox kHeader[] = {{"Bordro No ", 9},     {"Tarih ", 10},        {"Proje Kodu ", 15},
                                 {"Müşteri ", 10},      {"Çek Sayısı  ", 0},   {"Ortalama Gün ", 0},
                                 {"Ortalama Vade ", 0}, {"Genel Toplam ", 0}};

} // namespace

BordroWindow::BordroWindow(std::function<void()> onViewClosed, QWidget *parent)
    : WorkingWindow(parent), view_(bool(onViewClosed))
{
    // A callback is what makes this a view window. view_ is set from it in the initializer list,
    // before the move here empties onViewClosed.
    if (view_)
        handBackOnClose([back = std::move(onViewClosed)] {
            // Reset before the callback runs, so that the window coming back already finds
            // openedFrom at 0.
            g().openedFrom = 0;
            back();
        });
}

BordroWindow::~BordroWindow() = default;

// Needed once before startEntry() or startView(), which use the boxes and the grid made here.
// openCompany() may leave db_ null: the later users of db_ test it first, so the window still
// opens without a company.
void BordroWindow::build(const Setup &setup)
{
    bordro_ = setup.bordro;
    accountCaller_ = setup.accountCaller;
    projectCaller_ = setup.projectCaller;
    setUp(setup.objectName, setup.caption, kChequePicture);
    openCompany();

    boxes_ = new BoxArray(this, true);
    auto *header = new QGridLayout;
    // The kind of a cheque-out bordro stands in the first row, its box as wide as its text.
    const int top = setup.typeCaption.isEmpty() ? 0 : 1;
    if (top) {
        auto *tip = new QLineEdit(setup.typeCaption, this);
        tip->setObjectName(QStringLiteral("tip"));
        tip->setEnabled(false);
        auto *row = new QHBoxLayout;
        row->addWidget(tip);
        row->addStretch(1);
        header->addWidget(new QLabel(QStringLiteral("Çıkış Tipi "), this), 0, 0, Qt::AlignRight);
        header->addLayout(row, 0, 1, 1, 2);
    }
    // The first four boxes go down the left side and the four totals down the right, on the same
    // rows. With a type row above (top = 1), Customer (3) lands in row 4, and so does Total (7): 1
    // + 7 - 4 = 4.
    for (int i = 0; i < kBoxCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The totals have length 0 and must skip this call: a QLineEdit with a maximum length of 0
        // holds no text, so computed totals could not be shown.
        if (kHeader[i].maxLength > 0)
            box->setMaxLength(kHeader[i].maxLength);
        // The totals are computed, never typed. Being disabled, these boxes are painted from the
        // palette's Disabled group, so the text colour has to be set there to show.
        if (i >= Count) {
            box->setEnabled(false);
            box->setAlignment(i == Total ? Qt::AlignRight : Qt::AlignCenter);
            QPalette p = box->palette();
            p.setColor(QPalette::Disabled, QPalette::Text, vbColor(0xFF));
            box->setPalette(p);
        }
        text1_.append(box);
        boxes_->add(box, i == Date ? BoxKind::Date : i == Number ? BoxKind::Digits : BoxKind::Text);
        const int row = top + (i < Count ? i : i - Count);
        const int col = i < Count ? 0 : 3;
        header->addWidget(new QLabel(QString::fromUtf8(kHeader[i].label), this), row, col, Qt::AlignRight);
        header->addWidget(box, row, col + 1);
    }
    musName_ = new QLineEdit(this);
    musName_->setObjectName(QStringLiteral("MusName"));
    musName_->setMaxLength(40);
    musName_->setReadOnly(true);
    musName_->setFocusPolicy(Qt::NoFocus);
    header->addWidget(musName_, top + Customer, 2);
    // The name stands beside the code it was looked up for: another code, typed or picked, shows
    // none until Enter or F3 looks it up, however the box is left.
    connect(text1_[Customer], &QLineEdit::textChanged, musName_, [this] { musName_->clear(); });
    header->setColumnStretch(2, 1);

    flex_ = new BordroGridView(setup.columns, this);
    // Key presses of the grid reach eventFilter() before the table handles them, which lets the
    // window decide what each key does.
    flex_->installEventFilter(this);
    auto *page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(flex_, 1);
    resize(setup.columns > kChequeColumns ? 820 : 780, 560);

    registerAccountTarget(setup.accountCaller, text1_[Customer]);
    registerProjectTarget(setup.projectCaller, text1_[Project]);
    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });
}

void BordroWindow::startEntry()
{
    flex_->setEnabled(false);
    // A database error here is passed over: the window opens all the same and projectsEnabled
    // keeps the value it had.
    try {
        if (db_) {
            ensureParameterRow(*db_, ParameterWriter::CashAndBordros); // fatparvarsay
            if (auto p = readCompanyParameters(*db_))                  // projeoku
                p->applyProjects(g().projectsEnabled);
        }
    } catch (const DbError &) {
    }
    // Has to follow the reading of the parameters, which can change what projectActive() answers.
    text1_[Project]->setEnabled(projectActive());
    emptyForNext();
}

void BordroWindow::startView(const QString &number, const QString &caption)
{
    setWindowTitle(caption);
    text1_[Number]->setText(number.trimmed());
    bordrogetir(number.trimmed());
    // Only the header is locked. The grid stays enabled so that the arrow and page keys can still
    // walk through the cheques.
    for (int i = Number; i <= Customer; ++i) // basligikilitle
        text1_[i]->setEnabled(false);
    musName_->setEnabled(false);
    flex_->setEnabled(true);
    focusGrid();
}

QLineEdit *BordroWindow::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

int BordroWindow::currentRow() const
{
    return flex_->gridRow();
}

QString BordroWindow::accountName() const
{
    return musName_->text();
}

bool BordroWindow::projectActive() const
{
    return g().projectsEnabled;
}

QString BordroWindow::accountNotFoundText() const
{
    return customerNotFoundMessage();
}

// Takes an account of any kind. When the answer is false, lookUpAccount() puts the focus back on
// the account box and the grid is not opened.
bool BordroWindow::acceptAccount(const QString &)
{
    return true;
}

void BordroWindow::focusBox(int box)
{
    boxes_->focusBox(box);
}

// ---- header ------------------------------------------------------------------------------

bool BordroWindow::headerKey(int box, int key)
{
    // A view window claims every key in the header and acts on Escape alone, so nothing there can
    // start a lookup or a picker.
    if (view_)
        return key != vbkey::Escape ? true : (close(), true);
    // Must come before the switch: Enter would otherwise reach headerEnter() and bordrogetir(),
    // which empties grid_ and would lose the rows already typed.
    if (mending_ && mending_->active() && box == Number)
        return mending_->key(key);
    switch (key) {
    case vbkey::Escape:
        close();
        return true;
    case vbkey::F5:
        return true;
    case vbkey::F9:
        if (box == Customer)
            openAccountPicker(this, accountCaller_, text1_[Customer]->text().trimmed());
        else if (box == Project && projectActive())
            openProjectPicker(this, projectCaller_, trUpper(text1_[Project]->text().trimmed()));
        return true;
    case vbkey::Return:
    case vbkey::Down:
        headerEnter(box);
        return true;
    // Up wraps from the number to the account and steps over the project box while projects are
    // off, as that box is disabled then. With an invalid date applyDateRule() overrides the move
    // and the focus ends on the date.
    case vbkey::Up: {
        const int to = box == Number ? Customer
                     : box == Customer ? (projectActive() ? Project : Date)
                     : box - 1;
        boxes_->focusBox(to);
        applyDateRule();
        return true;
    }
    default:
        break;
    }
    // Any other key in another box while the date is not valid sends the focus to the date.
    if (box != Date && !dateFromText(text1_[Date]->text()).isValid()) {
        boxes_->focusBox(Date);
        return true;
    }
    return false;
}

// Closes the grid but never opens it again: after the date is corrected, Enter in the account box
// does that. The rows in grid_ are kept meanwhile.
void BordroWindow::applyDateRule()
{
    if (!dateFromText(text1_[Date]->text()).isValid()) {
        flex_->setEnabled(false);
        boxes_->focusBox(Date);
    }
}

// Returns true only when the account was found and its kind accepted. An account whose kind is
// refused leaves its code and name in the boxes, with the focus back on the code.
bool BordroWindow::lookUpAccount()
{
    std::optional<AccountNameAndKind> found;
    const QString code = text1_[Customer]->text().trimmed();
    try {
        if (db_)
            found = accountNameAndKind(*db_, code);
    } catch (const DbError &) {
    }
    if (!found) {
        // No name of the account looked up before beside a code that is no account.
        musName_->clear();
        refuse(accountNotFoundText());
        boxes_->focusBox(Customer);
        return false;
    }
    // The box shows the code as the card stores it; the bordro is posted and printed with it.
    text1_[Customer]->setText(found->code);
    // Set after the code: a changed code fires textChanged, which clears this box, so in the other
    // order the name would vanish at once.
    musName_->setText(found->name);
    if (!acceptAccount(found->kind)) {
        boxes_->focusBox(Customer);
        return false;
    }
    return true;
}

// Cases that end in break go on to applyDateRule(), which may move the focus again; those that
// return keep the focus they have set.
void BordroWindow::headerEnter(int box)
{
    switch (box) {
    case Number: {
        const QString number = text1_[Number]->text().trimmed();
        if (number.isEmpty()) {
            refuse(QStringLiteral("B o r d r o   N u m a r a s ı   B o ş   G e ç i l e m e z."));
            boxes_->focusBox(Number);
            return;
        }
        // Enter reads the bordro afresh even when the number is unchanged, so rows not yet saved
        // are replaced by what is stored.
        bordrogetir(number);
        boxes_->focusBox(Date);
        break;
    }
    case Date:
        // Only the length is checked here. Ten characters that form no valid date move the focus
        // on for a moment, then applyDateRule() at the end brings it back and disables the grid.
        if (text1_[Date]->text().size() != 10) {
            boxes_->focusBox(Date);
            return;
        }
        boxes_->focusBox(projectActive() ? Project : Customer);
        break;
    case Project:
        switch (checkProjectBox(db_.get(), text1_[Project]->text())) {
        case ProjectBox::Empty:
            // An empty project is allowed once the user confirms it; any other answer returns to
            // the project box.
            boxes_->focusBox(say(projectEmptyQuestion(), kYesNoCritical) == mbr::Yes ? Customer : Project);
            break;
        case ProjectBox::Known:
            boxes_->focusBox(Customer);
            break;
        case ProjectBox::Unknown:
            refuse(projectNotFound());
            text1_[Project]->clear();
            boxes_->focusBox(Project);
            return;
        }
        break;
    case Customer:
        if (!lookUpAccount())
            break;
        // The one place in entry where the grid opens: the account is known by now, and the date
        // must be valid because the totals count their days from it.
        if (dateFromText(text1_[Date]->text()).isValid()) {
            flex_->setEnabled(true);
            focusGrid();
            return;
        }
        break;
    default:
        break;
    }
    applyDateRule();
}

// Starts at Date, so the number just looked up or about to be proposed is left alone.
void BordroWindow::clearHeader()
{
    for (int i = Date; i < kBoxCount; ++i)
        text1_[i]->clear();
    text1_[Date]->setText(dateText(QDate::currentDate()));
    // Cleared explicitly because textChanged is not emitted when the account box was already
    // empty.
    musName_->clear();
}

void BordroWindow::showTotals(const BordroTotals &t)
{
    text1_[Count]->setText(t.count);
    text1_[Days]->setText(t.days);
    text1_[Due]->setText(t.dueDate);
    text1_[Total]->setText(t.total);
}

BordroTotals BordroWindow::shownTotals() const
{
    // Filled by position, so the order must stay that of the BordroTotals fields: count, days, due
    // date, total.
    return {text1_[Count]->text(), text1_[Days]->text(), text1_[Due]->text(), text1_[Total]->text()};
}

void BordroWindow::bordrogetir(const QString &number)
{
    dropBordro();
    std::optional<StoredBordro> found;
    try {
        if (db_ && bordro_)
            found = loadBordro(*db_, *bordro_, number);
    } catch (const DbError &e) {
        refuse(e.message());
    }
    // Kept from the moment of loading: the later checks of a save or cancel compare the stored
    // rows with what this lookup read.
    lookup_ = BordroLookup::of(number, found);
    lookedUp_ = true;
    grid_ = {};
    if (!found) {
        clearHeader();
    } else {
        text1_[Date]->setText(found->date);
        text1_[Project]->setText(found->project);
        text1_[Customer]->setText(found->customer);
        // After the account code, whose change clears the name.
        musName_->setText(found->customerName);
        showTotals(found->totals);
        grid_ = found->grid;
    }
    flex_->display(grid_);
    flex_->setGridRow(0);
}

// Weighs the filled rows against the date box. With 1 January as the date, 100.00 due on 11
// January and 300.00 due on 31 January give (10000 × 10 + 30000 × 30) / 40000 = 25 days, so the
// average due date is 26 January.
void BordroWindow::altToplam()
{
    showTotals(bordroTotals(text1_[Date]->text(), grid_));
}

void BordroWindow::emptyForNext()
{
    // The number box is about to be emptied for another bordro, so a mending still open on the old
    // number must end first.
    if (mending_)
        mending_->forget();
    text1_[Number]->clear();
    clearHeader();
    grid_ = {};
    flex_->display(grid_);
    flex_->setGridRow(0);
    flex_->setEnabled(false);
    // The proposed number is only a suggestion in the box. Until Enter looks it up,
    // numberIsLookedUp() refuses it, even if the user leaves it as it stands.
    lookedUp_ = false;
    lookup_ = {};
    try {
        if (db_ && bordro_)
            showStoredText(text1_[Number], proposeBordroNumber(*db_, *bordro_)); // whole, also past nine digits
    } catch (const DbError &) {
    }
    boxes_->focusBox(Number);
}

// A copy of the boxes as typed, untrimmed; whoever uses the values trims them. Later changes in
// the window do not reach it.
BordroForm BordroWindow::form() const
{
    BordroForm f;
    f.number = text1_[Number]->text();
    f.date = text1_[Date]->text();
    f.project = text1_[Project]->text();
    f.customer = text1_[Customer]->text();
    f.customerName = musName_->text();
    f.totals = shownTotals();
    f.grid = grid_;
    return f;
}

// Guards against a number typed over without Enter: the grid would still hold the cheques of the
// bordro looked up before, and they would be handled under the wrong number. The box is trimmed
// because lookup_.number is.
bool BordroWindow::numberIsLookedUp()
{
    if (lookedUp_ && text1_[Number]->text().trimmed() == lookup_.number)
        return true;
    refuse(numberChangedMessage());
    boxes_->focusBox(Number);
    return false;
}

bool BordroWindow::cancelConfirmed()
{
    // The number check stands last because it is the one that shows a message; with nothing
    // loaded, or a new bordro, the cancel ends silently.
    if (!db_ || !lookedUp_ || lookup_.isNew || !numberIsLookedUp())
        return false;
    const BordroForm f = form();
    if (f.number.trimmed().isEmpty() || f.date.trimmed().isEmpty() || f.customer.trimmed().isEmpty()
        || f.customerName.trimmed().isEmpty() || f.totals.count.trimmed().isEmpty())
        return false;
    if (!ask(cancelQuestion(), kYesNoCriticalNo)) {
        focusGrid();
        return false;
    }
    return true;
}

void BordroWindow::print()
{
    // A bordro kind without a cheque-out mode prints as cheque-in. The texts come from the window,
    // so rows not yet saved are printed too.
    const auto printout = bordro_ && !bordro_->chequeOutMode.isNull() ? chequeOutPrintout : chequeInPrintout;
    const PrintResult r = printBordro(printSurface(), printout(text1_[Number]->text(), text1_[Date]->text(),
                                                               text1_[Customer]->text(), musName_->text(),
                                                               shownTotals(), grid_));
    if (!r)
        refuse(QStringLiteral("Bordro yazdırılamadı.\n\n") + r.message);
}

// ---- grid --------------------------------------------------------------------------------

void BordroWindow::afterRefusedSave()
{
    // For a loaded bordro, or a number of digits only, the number's form is not what stopped the
    // save, so the user goes back to the rows.
    if (!lookup_.isNew || allDigits(text1_[Number]->text().trimmed())) {
        focusGrid();
        return;
    }
    // Created at the first need and reused. Since take() puts the mended number into lookup_,
    // numberIsLookedUp() accepts it without a new lookup: "12A" mended to "12" matches again and
    // the typed rows stay.
    if (!mending_) {
        NumberMending::Rules rules;
        rules.emptyText = QStringLiteral("B o r d r o   N u m a r a s ı   B o ş   G e ç i l e m e z.");
        rules.notDigitsText = bordroNumberNotDigitsMessage();
        // The new bordro takes the mended number; the save refuses one stored meanwhile.
        rules.take = [this](const QString &number) { lookup_.number = number; };
        rules.back = [this] { focusGrid(); };
        mending_ = std::make_unique<NumberMending>(text1_[Number], flex_, std::move(rules));
    }
    mending_->open();
}

// Keeps the current row and moves to column 0. Qt ignores setFocus() on a disabled widget, so the
// grid has to be enabled before this call.
void BordroWindow::focusGrid()
{
    flex_->setCurrentCell(flex_->gridRow(), 0);
    flex_->setFocus();
}

// Lets through the keys that move about the grid and swallows the rest, Enter and Tab included.
bool BordroWindow::viewGridSwallows(int key)
{
    return !(key == vbkey::Up || key == vbkey::Down || key == vbkey::Left || key == vbkey::Right
             || key == vbkey::PageUp || key == vbkey::PageDown || key == vbkey::Home || key == vbkey::End);
}

bool BordroWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == flex_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        const int key = vbKeyCode(e->key(), e->modifiers());
        if (view_) {
            if (key == vbkey::Escape) {
                close();
                return true;
            }
            return viewGridSwallows(key);
        }
        // A true result stops the key here; with false the table handles it itself, as it does for
        // the arrows.
        return gridKey(key);
    }
    return QWidget::eventFilter(watched, event);
}

// The row dialog writes into grid_ directly, so the display and the totals are both brought up to
// date from it here.
void BordroWindow::rowWritten()
{
    flex_->display(grid_);
    altToplam();
}

void BordroWindow::rowDialogClosed()
{
    // Comes first: while the window is disabled its grid is too, and the focus set below would not
    // take.
    setEnabled(true);
    activateWindow();
    focusGrid();
}

void BordroWindow::closing()
{
    if (!view_)
        dropBordro();
}

} // namespace melvork::cheques
