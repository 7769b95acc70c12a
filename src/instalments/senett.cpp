/*
 * Runs the window that collects a customer's instalment notes. The date, customer and amount boxes
 * are walked in that order: Enter on the customer looks up the card and loads the open notes into
 * list_, from which the grid and the three totals are filled. F3 hands list_, the date and the
 * amount to the posting function, whose outcome decides what is emptied and what stays on screen.
 * list_ is the state these steps share, so the customer lookup has to come before the posting.
 */
#include "instalments/senett.h"

#include "accounts/carikart.h"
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
#include "ui/windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace melvork::instalments {

namespace {

// The values index text1_ and the kinds array of the constructor, and key() steps back with box -
// 1, so their order is also the order of the walk.
enum CollectionBox { DateBox, CustomerBox, AmountBox };
constexpr int kCollectionGridRows = 50; // the grid grows past them for a customer with more notes

// Being disabled as well as read-only, the field takes no focus and stays out of the walk through
// the entry boxes. The parent owns it.
QLineEdit *collectionDisplay(QWidget *parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setAlignment(align);
    keepReadable(e);
    return e;
}

} // namespace

Senett::Senett(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("senett"), QStringLiteral("Taksit Tahsilat"), QStringLiteral("kasa"));
    openCompany();

    boxes_ = new BoxArray(this);
    const BoxKind kinds[3] = {BoxKind::Date, BoxKind::Code, BoxKind::Amount};
    for (int i = 0; i < 3; ++i) {
        text1_[i] = new QLineEdit(this);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Ten characters hold a full date, the length key() asks for before it leaves the date
        // box. 32767 is QLineEdit's own default, so the amount gets no limit of its own.
        text1_[i]->setMaxLength(i == AmountBox ? 32767 : 10);
        boxes_->add(text1_[i], kinds[i]);
    }
    text1_[AmountBox]->setAlignment(Qt::AlignRight);
    // The amount as wide as the largest amount a note holds.
    const TableDecl &notes = *companyTable(tables::takhar);
    showsField(text1_[AmountBox], *notes.field(QStringLiteral("tut")));
    // The customer's title and name, as wide as their fields.
    const TableDecl &accounts = *companyTable(tables::cari);
    text2_ = collectionDisplay(this);
    showsField(text2_, *accounts.field(QStringLiteral("unv")));
    cadi_ = collectionDisplay(this);
    showsField(cadi_, *accounts.field(QStringLiteral("adi")));
    auto *head = new QGridLayout;
    const auto pink = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        setCaptionBackground(l, 0x8080FF);
        return l;
    };
    head->addWidget(pink(QStringLiteral("Tarih ")), 0, 0);
    head->addWidget(text1_[DateBox], 0, 1);
    head->addWidget(pink(QStringLiteral("Açıklama ")), 0, 2);
    head->addWidget(text2_, 0, 3);
    head->addWidget(pink(QStringLiteral("Müşteri Kodu ")), 1, 0);
    head->addWidget(text1_[CustomerBox], 1, 1);
    head->addWidget(cadi_, 1, 2, 1, 2);
    head->addWidget(pink(QStringLiteral("Tahsilat Tutarı ")), 2, 0);
    head->addWidget(text1_[AmountBox], 2, 1);
    head->setColumnStretch(3, 1);

    flex_ = new QTableWidget(kCollectionGridRows, 5, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->horizontalHeader()->hide();
    flex_->verticalHeader()->hide();
    flex_->verticalHeader()->setDefaultSectionSize(flex_->fontMetrics().height() + 6);
    flex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid takes no focus, so a click on it leaves the keyboard with the boxes, where key()
    // handles F3 and Escape.
    flex_->setFocusPolicy(Qt::NoFocus);
    const int twips[5] = {900, 900, 1700, 1700, 1700};
    // Fifteen twips make one pixel at 96 dpi: 900 gives 60 and 1700 gives 113, the fraction
    // dropped by the integer division.
    for (int c = 0; c < 5; ++c)
        flex_->setColumnWidth(c, twips[c] / 15);
    // The note's number, its due date and three amounts, each as wide as its field.
    setColumnField(flex_, 0, notes.field(QStringLiteral("senn"))->size, false);
    // Column 1 is sized by the due date's field; columns 2 to 4 share the field of the note's
    // amount.
    for (int c = 1; c < 5; ++c)
        setColumnField(flex_, c, -fieldChars(*notes.field(QString::fromLatin1(c == 1 ? "vad" : "tut"))), true);
    fitColumns(flex_);
    QStringList headings;
    for (const char *t : {"Senet No ", " Vade", "Senet Tutarı ", "Ödenen Tutar ", "Kalan Tutar "})
        headings << QString::fromUtf8(t);
    ColumnHeadings *titles = columnHeadings(flex_, this, headings, reportHeading);
    // The three totals under the amounts they add up.
    auto *foot = new ColumnFooter(flex_, this);
    for (int i = 0; i < 3; ++i) {
        text3_[i] = collectionDisplay(this, Qt::AlignRight);
        text3_[i]->setFont(windowFont(8.25, true));
        // 2 + i skips the number and the due date: total 0 stands under column 2, total 2 under
        // column 4.
        foot->add(text3_[i], 2 + i);
    }
    auto *page = new QVBoxLayout(this);
    page->addLayout(head);
    page->addWidget(titles);
    page->addWidget(flex_, 1, Qt::AlignLeft);
    page->addWidget(foot);
    resize(506, 369);

    // Ties the customer box to the caller id that key() passes to the account picker on F9.
    registerAccountTarget(accountcaller::Senett, text1_[CustomerBox]);
    boxes_->setKeyHandler([this](int i, int k, Qt::KeyboardModifiers) { return key(i, k); });

    text1_[CustomerBox]->setEnabled(false);
    text1_[AmountBox]->setEnabled(false);
    text1_[DateBox]->setText(dateText(QDate::currentDate()));
    boxes_->focusBox(DateBox);
}

// Only the box being typed in is enabled.
void Senett::moveTo(int from, int to)
{
    // A disabled widget cannot take the focus, so the target is enabled before focusBox().
    text1_[to]->setEnabled(true);
    // tahsilatyaz() may move from the amount box to itself; without this test the box just enabled
    // would be disabled again.
    if (from != to)
        text1_[from]->setEnabled(false);
    boxes_->focusBox(to);
}

// Returns true for a key dealt with here and false for one left to the box, so ordinary typing
// goes through.
bool Senett::key(int box, int key)
{
    switch (key) {
    case vbkey::Return:
        if (box == DateBox) {
            if (text1_[DateBox]->text().size() == 10)
                moveTo(DateBox, CustomerBox);
        } else if (box == CustomerBox) {
            if (lookUpCustomer())
                moveTo(CustomerBox, AmountBox);
        }
        return true;
    case vbkey::Up:
        if (box != DateBox)
            moveTo(box, box - 1);
        return true;
    case vbkey::Down:
        // Swallowed without a move: the way forward is Enter, which checks the date's length and
        // the customer first.
        return true;
    case vbkey::F3:
        tahsilatyaz();
        return true;
    case vbkey::F9:
        if (box == CustomerBox)
            openAccountPicker(nullptr, accountcaller::Senett, trUpper(text1_[CustomerBox]->text().trimmed()));
        return true;
    case vbkey::Escape:
        close();
        return true;
    default:
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

// On true the grid, totals and names show the customer found, and key() may go on to the amount.
// On false they are all empty and the typed code stays in its box.
bool Senett::lookUpCustomer()
{
    std::optional<CustomerCard> card;
    try {
        if (db_)
            card = findCustomer(*db_, text1_[CustomerBox]->text().trimmed());
    } catch (const DbError &) {
    }
    // No open database and a failed read end here too, with the same message as an unknown code.
    if (!card) {
        say(QStringLiteral("U Y A R I -> Aranan Cari Hesap Kaydı Bulunamadı!\nYeni Bir Giriş İçin ENTER\n"
                            "Cari Kart Penceresi İçin F9 tuşunu kullanabilirsiniz."));
        gridbosalt();
        return false;
    }
    // The notes come first because senetlistele() starts with gridbosalt(), which clears the name
    // and title; set earlier, they would be wiped.
    senetlistele(text1_[CustomerBox]->text());
    cadi_->setText(card->name);
    text2_->setText(card->title.trimmed());
    return true;
}

void Senett::senetlistele(const QString &customer)
{
    // Emptied before the read, so that without a database the previous customer's notes and totals
    // do not stay on screen.
    gridbosalt();
    try {
        if (db_)
            list_ = instalments::senetlistele(*db_, customer);
    } catch (const DbError &) {
        list_ = CollectionList();
    }
    // 12 notes keep the 50 rows, 72 notes make 72.
    flex_->setRowCount(std::max<int>(kCollectionGridRows, int(list_.notes.size())));
    for (int r = 0; r < int(list_.notes.size()); ++r) {
        const QStringList cells = collectionRow(list_.notes[size_t(r)]);
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item; clearContents() deletes it later.
            flex_->setItem(r, c, item);
        }
    }
    text3_[0]->setText(list_.totalText());
    text3_[1]->setText(list_.paidText());
    text3_[2]->setText(list_.remainingText());
}

void Senett::tahsilatyaz()
{
    QLineEdit *amount = text1_[AmountBox];
    // An amount the box does not take is refused there and kept as typed.
    if (boxes_->refuseUnread(AmountBox))
        return;
    amount->setText(tutarduzen(amount->text()));
    // The amount is already tidied in its box at this point, even when nothing is posted.
    if (!db_ || text1_[CustomerBox]->text().trimmed().isEmpty())
        return;
    const PostingOutcome outcome = instalments::tahsilatyaz(*db_, list_, text1_[DateBox]->text(), amount->text());
    switch (outcome) {
    case PostingOutcome::Done:
        // Both calls are needed: the first resets the entry boxes, the second drops list_ and
        // clears the name, which the first leaves alone.
        baslikbosalt();
        gridbosalt();
        break;
    case PostingOutcome::Refused:
        amount->clear();
        // A negative index means the focus is in none of the boxes; the move then runs from the
        // amount box to itself and disables nothing.
        moveTo(boxes_->indexOf(focusWidget()) < 0 ? AmountBox : boxes_->indexOf(focusWidget()), AmountBox);
        break;
    case PostingOutcome::Failed:
        // Nothing was written: the notes as they stand now.
        senetlistele(list_.customer);
        break;
    // Other outcomes leave the entries and the notes on screen.
    default:
        break;
    }
}

// Puts the entry boxes back to the state the constructor leaves: today's date, with the date box
// alone enabled.
void Senett::baslikbosalt()
{
    for (QLineEdit *e : text1_)
        e->clear();
    text2_->clear();
    text1_[DateBox]->setText(dateText(QDate::currentDate()));
    text1_[DateBox]->setEnabled(true);
    text1_[CustomerBox]->setEnabled(false);
    text1_[AmountBox]->setEnabled(false);
    boxes_->focusBox(DateBox);
}

void Senett::gridbosalt()
{
    list_ = CollectionList();
    flex_->clearContents();
    // clearContents() keeps the row count, so a grid that grew to 72 rows is brought back to 50
    // here.
    flex_->setRowCount(kCollectionGridRows);
    for (QLineEdit *e : text3_)
        e->clear();
    cadi_->clear();
    text2_->clear();
}

void openCollection()
{
    showWindow<Senett>();
}

} // namespace melvork::instalments
