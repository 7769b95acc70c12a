#include "cash/kasagir.h"

#include "accounts/carikart.h"
#include "cash/kasahepsi.h"
#include "cash/receipt.h"
#include "cheques/cekbak.h"
#include "cheques/chequechoice.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/picker.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace melvork::cash {

namespace {

enum Header { Code, Project, Date, Side, Kind, HeaderCount };

// How a panel box takes input: typed, locked (takes the focus, not typing) or display only.
enum class Take { Entry, Locked, Display };

// Between a caption and its box.
constexpr int kCaptionGap = 6;

struct BoxSpec
{
    const char *label;
    int maxLength; // 0: none
    BoxKind kind;
    Take take;
};

const BoxSpec kAccountBoxes[] = {
    {"Cari Kod ", 10, BoxKind::Code, Take::Entry},       {"Evrak No ", 9, BoxKind::Text, Take::Entry},
    {"Açıklama ", 30, BoxKind::Text, Take::Entry},       {"Tutar ", 0, BoxKind::Amount, Take::Entry},
    // The account's totals take no typing, so no typing limit cuts a long total.
    {"Cari Adı ", 0, BoxKind::Text, Take::Display},      {"B O R Ç ", 0, BoxKind::Amount, Take::Display},
    {"A L A C A K ", 0, BoxKind::Amount, Take::Display},  {"B A K İ Y E ", 0, BoxKind::Amount, Take::Display},
};
const BoxSpec kChequeBoxes[] = {
    {"Çek Numarası ", 10, BoxKind::Code, Take::Entry},   {"Evrak No ", 9, BoxKind::Text, Take::Entry},
    {"Açıklama ", 30, BoxKind::Text, Take::Entry},       {"Tutar ", 0, BoxKind::Text, Take::Locked},
    {"Asıl Borçlu ", 0, BoxKind::Text, Take::Display},   {"Ciro Eden ", 0, BoxKind::Text, Take::Display},
    {"Bankası ", 15, BoxKind::Text, Take::Display},      {"Vade Tarihi ", 10, BoxKind::Date, Take::Display},
    {"Durumu  ", 10, BoxKind::Text, Take::Display},      {"Alınan Cari Kod ", 10, BoxKind::Code, Take::Display},
};
const BoxSpec kInvoiceBoxes[] = {
    {"Evrak No ", 9, BoxKind::Text, Take::Entry},  {"Açıklama ", 30, BoxKind::Text, Take::Entry},
    {"Tutar ", 0, BoxKind::Amount, Take::Entry},   {"Kdv % ", 2, BoxKind::Whole, Take::Entry},
    {"Matrah ", 0, BoxKind::Text, Take::Locked},   {"Kdv Tutarı ", 0, BoxKind::Text, Take::Locked},
};
const BoxSpec kOtherBoxes[] = {
    {"Evrak No ", 9, BoxKind::Text, Take::Entry},
    {"Açıklama ", 30, BoxKind::Text, Take::Entry},
    {"Tutar ", 0, BoxKind::Amount, Take::Entry},
};

int panelIndex(Panel p)
{
    return int(p) - 1;
}

// The name displays (an account's name, a cheque's drawer and endorser: 40 characters) are as
// wide as their field before a name is looked up: the stored field's length is their limit, as
// the kit sizes a display of a stored field (showsField).
constexpr int kNameChars = 40;
bool showsName(Panel which, int index)
{
    return (which == Panel::Account && index == 4) || (which == Panel::Cheque && (index == 4 || index == 5));
}

// Every box as wide as its field (its typing limit, a name, an amount) and no wider, whatever
// room its column has.
void sizeToField(QLineEdit *box, bool name, bool amount)
{
    if (name)
        box->setMaxLength(kNameChars);
    else if (amount)
        showsAmount(box);
    keepAtField(box);
}

// A row whose right-hand box is a name, wider than the right column: the row's left box, and
// the name with its caption ending where the right column ends.
QHBoxLayout *rowWithName(QLineEdit *left, QLabel *caption, QLineEdit *name)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(kCaptionGap);
    row->addWidget(left);
    row->addStretch(1);
    row->addWidget(caption);
    row->addWidget(name);
    return row;
}

// A display: readable, never taking the focus.
void makeDisplay(QLineEdit *box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
}

} // namespace

struct Kasagir::PanelBoxes
{
    QWidget *frame = nullptr;
    BoxArray *boxes = nullptr;
    QList<QLabel *> labels;
    QList<QLineEdit *> edits;
    QGridLayout *grid = nullptr;
};

int panelHeight(Panel panel)
{
    switch (panel) {
    case Panel::Account: return 4100;
    case Panel::Cheque: return 4600;
    case Panel::Invoice: return 3750;
    case Panel::Other: return 2770;
    case Panel::None: break;
    }
    return kHeaderHeight;
}

Kasagir::Kasagir(QWidget *parent) : WorkingWindow(parent)
{
    book_ = bookOf(g().formMode);
    if (!book_)
        book_ = &cashBooks()[0];
    const bool bank = isBankBook(*book_);
    setUp(QStringLiteral("kasagir"),
          bank ? QStringLiteral("Banka Giriş ve Çıkış İşlemleri") : QStringLiteral("Kasa Giriş ve Çıkış İşlemleri"),
          QStringLiteral("kasa"));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(2);
    buildHeader();
    auto panelBoxes = [](const auto &boxes) {
        QList<std::pair<QString, int>> out;
        for (int i = 0; i < int(std::size(boxes)); ++i)
            out.append({QString::fromUtf8(boxes[i].label), i});
        return out;
    };
    buildPanel(Panel::Account, panelBoxes(kAccountBoxes));
    buildPanel(Panel::Cheque, panelBoxes(kChequeBoxes));
    buildPanel(Panel::Invoice, panelBoxes(kInvoiceBoxes));
    buildPanel(Panel::Other, panelBoxes(kOtherBoxes));
    page->addStretch(1);
    resize(640, twipsToPixels(kHeaderHeight));

    registerBoxTarget(text1_[Code]);
    registerProjectTarget(projectcaller::CashEntry, text1_[Project]);
    registerAccountTarget(accountcaller::Kasagir, cari1(0));
    picker::registerTarget(cheques::kChequePickerList, 3, cek1(0), [this](qint64 ref) { chequePicked(ref); });
    // A number typed over names no cheque chosen before.
    connect(cek1(0), &QLineEdit::textEdited, this, [this] { chosenCheque_.forget(); });

    load();
    text1_[Code]->setFocus();
}

Kasagir::~Kasagir() = default;

void Kasagir::showEvent(QShowEvent *event)
{
    if (!aligned_) {
        aligned_ = true;
        alignColumns();
    }
    WorkingWindow::showEvent(event);
}

void Kasagir::alignColumns()
{
    // The header and the four panels share their columns: captions, boxes, captions, boxes,
    // each as wide as its widest widget in any of them, so that the boxes of a panel stand in
    // line under those of the header and the window keeps its width from panel to panel. The
    // boxes keep their fields' widths in their columns; the room the window has beyond them
    // stays after the last column.
    QList<QGridLayout *> grids{headGrid_};
    for (const auto &p : panels_)
        grids << p->grid;
    constexpr int columns = 4;
    int need[columns] = {};
    for (QGridLayout *g : grids)
        for (int i = 0; i < g->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            g->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            if (columnSpan == 1 && column < columns)
                need[column] = std::max(need[column], g->itemAt(i)->minimumSize().width());
        }
    for (QGridLayout *g : grids) {
        for (int c = 0; c < columns; ++c) {
            g->setColumnMinimumWidth(c, need[c]);
            g->setColumnStretch(c, 0);
        }
        g->setColumnStretch(columns, 1);
    }
}

void Kasagir::buildHeader()
{
    const bool bank = isBankBook(*book_);
    head_ = new BoxArray(this, false);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kCaptionGap);
    grid->setVerticalSpacing(2);
    headGrid_ = grid;
    const int limits[HeaderCount] = {3, 15, 10, 15, 15};
    const BoxKind kinds[HeaderCount] = {BoxKind::Code, BoxKind::Code, BoxKind::Date, BoxKind::Text, BoxKind::Text};
    for (int i = 0; i < HeaderCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(limits[i]);
        keepAtField(box);
        text1_.append(box);
        head_->add(box, kinds[i]);
    }
    kasaName_ = new QLineEdit(this);
    kasaName_->setObjectName(QStringLiteral("KasaName"));
    kilit_ = new QLineEdit(this);
    kilit_->setObjectName(QStringLiteral("kilit"));
    for (QLineEdit *display : {kasaName_, kilit_}) {
        display->setEnabled(false);
        display->setFocusPolicy(Qt::NoFocus);
    }
    // The box's name and lock date as wide as their fields before a box is looked up (a bank's
    // name of 50 characters in the room of 40 wide capitals).
    const FieldDecl *name = companyTable(book_->cardTable.toString())->field(QStringLiteral("adi"));
    kasaName_->setMaxLength(name ? name->size : kNameChars);
    sizeForLongField(kasaName_);
    showsDate(kilit_);
    keepAtField(kasaName_);
    keepAtField(kilit_);
    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(label(bank ? QStringLiteral("Banka Kodu ve Adı ") : QStringLiteral("Kasa Kodu ve Adı "), "Label2_0"), 0, 0, Qt::AlignRight);
    // The name right after the code.
    auto *codeAndName = new QHBoxLayout;
    codeAndName->setSpacing(kCaptionGap);
    codeAndName->addWidget(text1_[Code]);
    codeAndName->addWidget(kasaName_);
    codeAndName->addStretch(1);
    grid->addLayout(codeAndName, 0, 1, 1, 3);
    grid->addWidget(label(bank ? QStringLiteral("Banka Kilit Tarihi ") : QStringLiteral("Kasa Kilit Tarihi "), "Label2_3"), 1, 0, Qt::AlignRight);
    grid->addWidget(kilit_, 1, 1);
    grid->addWidget(label(QStringLiteral("Tarih "), "Label2_23"), 1, 2, Qt::AlignRight);
    grid->addWidget(text1_[Date], 1, 3);
    grid->addWidget(label(QStringLiteral("Proje Kodu "), "Label2_4"), 2, 0, Qt::AlignRight);
    grid->addWidget(text1_[Project], 2, 1);
    grid->addWidget(label(QStringLiteral("Gelir / Gider "), "Label2_1"), 2, 2, Qt::AlignRight);
    grid->addWidget(text1_[Side], 2, 3);
    grid->addWidget(label(QStringLiteral("İşlem Türü "), "Label2_2"), 3, 0, Qt::AlignRight);
    grid->addWidget(text1_[Kind], 3, 1);
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);

    tip_ = new QComboBox(this);
    tip_->setObjectName(QStringLiteral("tip"));
    tip_->setEditable(true);
    tip_->addItems({kIncome, kExpense});
    tur_ = new QComboBox(this);
    tur_->setObjectName(QStringLiteral("tur"));
    tur_->setEditable(true);
    tur_->addItems({QStringLiteral("Cari"), QStringLiteral("Personel"), QStringLiteral("Fatura"), QStringLiteral("Çek"),
                    QStringLiteral("Diğer")});
    // A list stands for its box while it is open: it takes the focus colours in its place.
    auto *lists = new BoxArray(this, false);
    lists->add(tip_, BoxKind::Text);
    lists->add(tur_, BoxKind::Text);
    for (QComboBox *c : {tip_, tur_}) {
        c->setMaxCount(c->count());
        c->setInsertPolicy(QComboBox::NoInsert);
        c->hide();
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    text1_[Code]->installEventFilter(this);
    text1_[Side]->installEventFilter(this);
    text1_[Kind]->installEventFilter(this);

    head_->setAccept([this](int i) {
        switch (i) {
        case Code: return lookUpBox(false);
        case Project: return acceptProject();
        case Date: return acceptDate();
        default: return true;
        }
    });
    head_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });
}

Kasagir::PanelBoxes &Kasagir::buildPanel(Panel which, const QList<std::pair<QString, int>> &labels)
{
    const BoxSpec *specs = which == Panel::Account   ? kAccountBoxes
                           : which == Panel::Cheque  ? kChequeBoxes
                           : which == Panel::Invoice ? kInvoiceBoxes
                                                     : kOtherBoxes;
    const char *names[] = {"cari", "cek", "fat", "diger"};
    const QString name = QString::fromLatin1(names[panelIndex(which)]);
    auto p = std::make_unique<PanelBoxes>();
    p->frame = new QWidget(this);
    p->frame->setObjectName(name);
    p->boxes = new BoxArray(this, true);
    auto *grid = new QGridLayout(p->frame);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(kCaptionGap);
    grid->setVerticalSpacing(2);
    p->grid = grid;
    for (const auto &[text, i] : labels) {
        const BoxSpec &s = specs[i];
        auto *label = new QLabel(text, p->frame);
        label->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        auto *box = new QLineEdit(p->frame);
        box->setObjectName(name + QStringLiteral("1_") + QString::number(i));
        if (s.maxLength > 0)
            box->setMaxLength(s.maxLength);
        if (s.take == Take::Locked)
            box->setReadOnly(true);
        if (s.take == Take::Display)
            makeDisplay(box);
        const bool amount = s.kind == BoxKind::Amount || (which == Panel::Cheque && i == 3) ||
                            (which == Panel::Invoice && i >= 4);
        sizeToField(box, showsName(which, i), amount && s.maxLength == 0);
        if (amount || s.kind == BoxKind::Whole)
            box->setAlignment(Qt::AlignRight);
        p->labels.append(label);
        p->edits.append(box);
        // The VAT rate is kept whole: a fraction typed is refused, never stored cut.
        if (const int index = p->boxes->add(box, s.kind); s.kind == BoxKind::Whole)
            p->boxes->setWholeName(index, QStringLiteral("K d v   O r a n ı"));
    }
    // Two columns of boxes, the first half on the left; a name on the right ends where the
    // right column ends, its caption before it.
    const int rows = (int(labels.size()) + 1) / 2;
    for (int row = 0; row < rows; ++row) {
        const int right = row + rows;
        grid->addWidget(p->labels[row], row, 0, Qt::AlignRight);
        if (right < p->edits.size() && showsName(which, right)) {
            grid->addLayout(rowWithName(p->edits[row], p->labels[right], p->edits[right]), row, 1, 1, 3);
            continue;
        }
        grid->addWidget(p->edits[row], row, 1);
        if (right < p->edits.size()) {
            grid->addWidget(p->labels[right], row, 2, Qt::AlignRight);
            grid->addWidget(p->edits[right], row, 3);
        }
    }
    p->boxes->setAccept([this, which](int i) { return acceptPanelBox(which, i); });
    p->boxes->setKeyHandler([this, which](int i, int key, Qt::KeyboardModifiers) { return panelKey(which, i, key); });
    p->frame->hide();
    static_cast<QVBoxLayout *>(layout())->addWidget(p->frame);
    panels_[panelIndex(which)] = std::move(p);
    return *panels_[panelIndex(which)];
}

// Load: every step may fail; the window opens all the same.
void Kasagir::load()
{
    if (openCompany()) {
        try {
            text1_[Code]->setText(firstBoxCode(*db_, *book_));
        } catch (const DbError &) {
        }
        try {
            const CompanyParameters p = loadCompanyParameters(*db_, ParameterWriter::CashAndBordros);
            p.applyProjects(g().projectsEnabled);
            takeReceiptSettings(p);
        } catch (const DbError &) {
        }
    }
    setHeightTwips(kHeaderHeight);
    text1_[Project]->setEnabled(g().projectsEnabled);
}

// ---- Access --------------------------------------------------------------------------------

QLineEdit *Kasagir::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

Kasagir::PanelBoxes &Kasagir::panel(Panel which) const
{
    return *panels_[panelIndex(which)];
}

QLineEdit *Kasagir::cari1(int i) const
{
    return panel(Panel::Account).edits.value(i);
}
QLineEdit *Kasagir::cek1(int i) const
{
    return panel(Panel::Cheque).edits.value(i);
}
QLineEdit *Kasagir::fat1(int i) const
{
    return panel(Panel::Invoice).edits.value(i);
}
QLineEdit *Kasagir::diger1(int i) const
{
    return panel(Panel::Other).edits.value(i);
}
QLabel *Kasagir::cariLabel(int i) const
{
    return panel(Panel::Account).labels.value(i);
}

void Kasagir::setHeightTwips(int twips)
{
    heightTwips_ = twips;
    setFixedHeight(twipsToPixels(twips));
}

EntryHeader Kasagir::header() const
{
    return {book_, text1_[Code]->text(), text1_[Project]->text(), text1_[Date]->text(), text1_[Side]->text()};
}

// ---- Header --------------------------------------------------------------------------------

bool Kasagir::lookUpBox(bool leaving)
{
    std::optional<BoxCard> box;
    if (db_) {
        try {
            box = findBox(*db_, *book_, text1_[Code]->text());
        } catch (const DbError &) {
            box.reset();
        }
    }
    if (box) {
        text1_[Date]->setText(dateText(QDate::currentDate()));
        kasaName_->setText(box->name);
        kilit_->setText(box->lock ? dateText(*box->lock) : QString());
        return true;
    }
    const QString word = spacedBookWord(*book_);
    const QString gap = leaving ? QStringLiteral("    ") : QStringLiteral("   ");
    refuse(u' ' + word + gap + QStringLiteral("K a y d ı") + gap + QStringLiteral("B u l u n a m a d ı "));
    text1_[Code]->clear();
    text1_[Date]->clear();
    kilit_->clear();
    if (leaving)
        head_->focusBox(Code);
    return false;
}

bool Kasagir::acceptProject()
{
    switch (checkProjectBox(db_.get(), text1_[Project]->text())) {
    case ProjectBox::Empty:
        return ask(QStringLiteral(" P r o j e   U y g u l a m a s ı   A k t i f \n\n"
                                  " P r o j e   K o d u   B o ş   O l a r a k    G e ç i l i y o r \n\n"
                                  " O n a y l ı y o r    m u s u n u z ? "),
                   mb::YesNo | mb::Critical);
    case ProjectBox::Known:
        return true;
    case ProjectBox::Unknown:
        break;
    }
    refuse(QStringLiteral(" P r o j e   K a y d ı   B u l u n a m a d ı \n\n"
                          " K a y ı t l ı   P r o j e l e r   P e n c e r e s i   İ ç i n   F 9  "
                          "T u ş u n u   K u l l a n a b i l i r s i n i z "));
    text1_[Project]->clear();
    return false;
}

bool Kasagir::acceptDate()
{
    const QString t = text1_[Date]->text();
    if (t.size() != 10)
        return false;
    const QDate lock = dateFromText(kilit_->text().trimmed());
    if (lockedOn(lock, dateFromText(t))) {
        refuse(lockMessage(*book_, lock));
        return false;
    }
    return true;
}

bool Kasagir::headerKey(int index, int key)
{
    switch (key) {
    case vbkey::Escape:
        close();
        return true;
    case vbkey::F9:
        if (index == Code)
            openBoxPicker(text1_[Code]->text());
        else if (index == Project && g().projectsEnabled)
            openProjectPicker(nullptr, projectcaller::CashEntry, trUpper(text1_[Project]->text().trimmed()));
        return true;
    default:
        // Function keys other than F9 do nothing in the header.
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

void Kasagir::showCombo(QComboBox *combo, int box)
{
    combo->setGeometry(text1_[box]->geometry());
    // The list's index follows the text: none for a text that is no item, so that the first
    // Down takes the first item.
    const QString text = text1_[box]->text();
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    combo->show();
    combo->raise();
    combo->setFocus();
    combo->lineEdit()->selectAll();
}

void Kasagir::copyCombo(QComboBox *combo, int box)
{
    // The item the typed text names ("c" is "Cari"), else the text as typed.
    const int item = namedListItem(combo);
    text1_[box]->setText(item >= 0 ? combo->itemText(item) : combo->currentText());
}

bool Kasagir::comboKey(QComboBox *combo, int key)
{
    const int box = combo == tip_ ? Side : Kind;
    // The text goes into the box, the focus moves on, then the list hides (hiding it first
    // would hand the focus on by itself).
    auto moveTo = [this, combo, box](int next) {
        copyCombo(combo, box);
        text1_[next]->setFocus();
        combo->hide();
    };
    switch (key) {
    case vbkey::Return:
        // A text that names no item is refused here, in its list.
        if (!takeListItem(combo, combo == tip_ ? QStringLiteral("G e l i r   /   G i d e r")
                                               : QStringLiteral("İ ş l e m   T ü r ü")))
            return true;
        if (combo == tip_)
            moveTo(Kind);
        else
            openPanelOfKind();
        return true;
    case vbkey::Left:
        moveTo(combo == tip_ ? Date : Side);
        return true;
    case vbkey::Escape:
        // The text is kept; the focus goes back to the date, where Enter leads on again.
        moveTo(Date);
        return true;
    default:
        return false;
    }
}

void Kasagir::openPanelOfKind()
{
    copyCombo(tur_, Kind);
    if (text1_[Code]->text().isEmpty() || text1_[Date]->text().isEmpty() || text1_[Side]->text().isEmpty()) {
        tur_->lineEdit()->selectAll();
        return;
    }
    const QString kind = text1_[Kind]->text();
    const QString side = text1_[Side]->text();
    Panel which = Panel::None;
    if (kind == u"Cari" || kind == u"Personel") {
        const bool personnel = kind == u"Personel";
        cariLabel(0)->setText(personnel ? QStringLiteral("Personel Kodu ") : QStringLiteral("Cari Kodu "));
        cariLabel(4)->setText(personnel ? QStringLiteral("Personel Adı ") : QStringLiteral("Cari Adı "));
        which = Panel::Account;
    } else if (kind == u"Fatura") {
        which = Panel::Invoice;
    } else if (kind == u"Diğer") {
        which = Panel::Other;
    } else if (kind == u"Çek" && side == kIncome) {
        which = Panel::Cheque;
    }
    if (which == Panel::None) {
        tur_->lineEdit()->selectAll();
        return;
    }
    kutukapat();
    if (which == Panel::Account) {
        cari1(2)->setText(defaultDescription(*book_, text1_[Code]->text(), kasaName_->text(), side));
        cari1(1)->clear();
        proposedNumber_.clear();
        if (db_) {
            try {
                proposedNumber_ = proposeReceiptNumber(*db_, *book_);
                // Whole, also past the nine digits the box takes from typing.
                showStoredText(cari1(1), proposedNumber_);
            } catch (const DbError &) {
            }
        }
    }
    showPanel(which);
    panel(which).boxes->focusBox(0);
    tur_->hide();
}

void Kasagir::kutukapat()
{
    for (QLineEdit *box : text1_)
        box->setEnabled(false);
}

void Kasagir::kutuac()
{
    for (QLineEdit *box : text1_)
        box->setEnabled(true);
    text1_[Project]->setEnabled(g().projectsEnabled);
    text1_[Project]->clear();
}

// ---- Panels --------------------------------------------------------------------------------

void Kasagir::showPanel(Panel which)
{
    for (Panel p : {Panel::Account, Panel::Cheque, Panel::Invoice, Panel::Other})
        panel(p).frame->setVisible(p == which);
    panel_ = which;
    setHeightTwips(panelHeight(which));
}

bool Kasagir::acceptPanelBox(Panel which, int index)
{
    if (index != 0 && !(which == Panel::Invoice && index == 3))
        return true;
    switch (which) {
    case Panel::Account: return lookUpAccount();
    case Panel::Cheque: return lookUpCheque();
    case Panel::Invoice: splitVat(); return true;
    default: return true;
    }
}

bool Kasagir::lookUpAccount()
{
    std::optional<AccountCard> a;
    if (db_) {
        try {
            a = findAccount(*db_, cari1(0)->text());
        } catch (const DbError &) {
        }
    }
    if (!a) {
        refuse(QStringLiteral(" A r a n a n   C a r i   H e s a p   K a y d ı    B u l u n a m a d ı \n\n"
                              " C a r i    K a r t   P e n c e r e s i   İ ç i n   F9  "
                              "T u ş u n u    K u l l a n a b i l i r s i n i z "));
        return false;
    }
    // The box shows the code as the card stores it; the entry is posted and its receipt printed
    // with it.
    cari1(0)->setText(a->code);
    cari1(4)->setText(a->name);
    cari1(5)->setText(sayibicim(a->debit));
    cari1(6)->setText(sayibicim(a->credit));
    cari1(7)->setText(sayibicim(a->balance));
    return true;
}

bool Kasagir::lookUpCheque()
{
    const QString number = cek1(0)->text();
    ChequeLookUp found;
    if (db_) {
        try {
            found = findCheque(*db_, number, chosenCheque_.refFor(number));
        } catch (const DbError &) {
        }
    }
    if (found.several) {
        // Never the first of them: the user chooses in the list of the number's cheques.
        refuse(cheques::severalChequesMessage());
        g().chequeOutMode = QStringLiteral("3");
        cheques::openChequePicker(this, QStringLiteral("3"), nullptr, number.trimmed());
        return false;
    }
    const std::optional<PortfolioCheque> &c = found.cheque;
    if (!c) {
        refuse(chequeNotFoundMessage());
        return false;
    }
    if (c->status != chequeStatusCode(ChequeStatus::InPortfolio)) {
        refuse(chequeNotInPortfolioMessage());
        return false;
    }
    chequeRef_ = c->ref;
    chosenCheque_.choose(c->ref, number);
    cek1(0)->setReadOnly(true);
    cek1(2)->setText(cek1(0)->text() + QStringLiteral(" Nolu Çek Tahsilatı"));
    cek1(3)->setText(sayibicim(c->amount));
    cek1(4)->setText(c->drawer);
    cek1(5)->setText(c->endorser);
    cek1(6)->setText(c->bank);
    cek1(7)->setText(c->due ? dateText(*c->due) : QString());
    cek1(8)->setText(QStringLiteral("Portföy"));
    cek1(9)->setText(c->account);
    return true;
}

void Kasagir::chequePicked(qint64 ref)
{
    chosenCheque_.choose(ref, cek1(0)->text());
    if (chequeRef_ >= 0 && chequeRef_ != ref) {
        // Another cheque than the one shown: the shown one goes, Enter brings the picked one.
        for (int i = 2; i < panel(Panel::Cheque).edits.size(); ++i)
            cek1(i)->clear();
        chequeRef_ = -1;
        cek1(0)->setReadOnly(false);
    }
}

void Kasagir::splitVat()
{
    const VatSplit s = vatSplit(readAmount(fat1(2)->text()), int(numberValue(fat1(3)->text())));
    fat1(4)->setText(sayibicim(s.base));
    fat1(5)->setText(sayibicim(s.vat));
}

bool Kasagir::panelKey(Panel which, int index, int key)
{
    switch (key) {
    case vbkey::Escape:
        if (which == Panel::Cheque && index >= 1 && index <= 3) {
            // The first Esc drops the cheque and waits for another in the number box.
            emptyPanel(Panel::Cheque);
            panel(Panel::Cheque).boxes->focusBox(0);
        } else {
            leavePanel(which, true);
        }
        return true;
    case vbkey::F3:
        post(which);
        return true;
    case vbkey::F9:
        if (index == 0 && which == Panel::Account) {
            openAccountPicker(nullptr, accountcaller::Kasagir, cari1(0)->text());
        } else if (index == 0 && which == Panel::Cheque) {
            g().chequeOutMode = QStringLiteral("3");
            cheques::openChequePicker(this, QStringLiteral("3"));
        }
        return true;
    default:
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

void Kasagir::emptyPanel(Panel which)
{
    for (QLineEdit *box : panel(which).edits)
        box->clear();
    if (which == Panel::Cheque) {
        cek1(0)->setReadOnly(false);
        chequeRef_ = -1;
        chosenCheque_.forget();
    }
}

void Kasagir::leavePanel(Panel which, bool toKind)
{
    emptyPanel(which);
    panel(which).frame->hide();
    setHeightTwips(kHeaderHeight);
    kutuac();
    panel_ = Panel::None;
    text1_[toKind ? Kind : Code]->setFocus();
}

void Kasagir::post(Panel which)
{
    if (!db_)
        return;
    // A figure left in a box by a click is refused as leaving the box refuses it.
    if (panel(which).boxes->refuseAnyUnread())
        return;
    PostingResult r;
    switch (which) {
    case Panel::Account: {
        const AccountEntry e{cari1(0)->text(), cari1(1)->text(), cari1(2)->text(), cari1(3)->text(), cari1(4)->text(),
                             proposedNumber_};
        r = postAccountEntry(*db_, header(), e);
        if (!r.done())
            return;
        showStoredText(cari1(1), r.number); // the receipt bears the number written
        cari1(3)->setText(r.amountText);
        const ReceiptContent content{text1_[Side]->text(), cari1(0)->text(), cari1(1)->text(), cari1(4)->text(),
                                     text1_[Date]->text(), cari1(2)->text(), r.amountText};
        offerReceipts(*book_, content);
        break;
    }
    case Panel::Cheque:
        r = postChequeEntry(*db_, header(),
                            {cek1(0)->text(), cek1(1)->text(), cek1(2)->text(), cek1(3)->text(), cek1(9)->text(), chequeRef_});
        break;
    case Panel::Invoice:
        r = postInvoiceEntry(*db_, header(), {fat1(0)->text(), fat1(1)->text(), fat1(2)->text(), fat1(3)->text()});
        break;
    case Panel::Other:
        r = postOtherEntry(*db_, header(), {diger1(0)->text(), diger1(1)->text(), diger1(2)->text()});
        break;
    case Panel::None:
        return;
    }
    if (r.done())
        leavePanel(which, false);
}

// ---- Events --------------------------------------------------------------------------------

bool Kasagir::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        QComboBox *combo = watched == tip_ || watched == tip_->lineEdit()   ? tip_
                           : watched == tur_ || watched == tur_->lineEdit() ? tur_
                                                                           : nullptr;
        if (combo) {
            auto *k = static_cast<QKeyEvent *>(event);
            return comboKey(combo, vbKeyCode(k->key(), k->modifiers()));
        }
    }
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && (watched == text1_[Side] || watched == text1_[Kind])) {
        // A list stays laid over its box when the layout moves the box (a panel closing).
        QComboBox *combo = watched == text1_[Side] ? tip_ : tur_;
        combo->setGeometry(static_cast<QWidget *>(watched)->geometry());
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == text1_[Side] || watched == text1_[Kind]) {
            // The box hands the focus to its list at once and takes none itself: no focus
            // colours, no caret left in it.
            showCombo(watched == text1_[Side] ? tip_ : tur_, watched == text1_[Side] ? Side : Kind);
            return true;
        } else if (watched == tur_) {
            // Choosing the kind again closes any panel; the side keeps what its list showed.
            for (Panel p : {Panel::Account, Panel::Cheque, Panel::Invoice, Panel::Other})
                panel(p).frame->hide();
            panel_ = Panel::None;
            setHeightTwips(kHeaderHeight);
            if (tip_->isVisible()) {
                copyCombo(tip_, Side);
                tip_->hide();
            }
        }
    }
    if (event->type() == QEvent::FocusOut && (watched == tip_ || watched == tur_)) {
        // A list left another way (the mouse) hides, keeping its text in its box.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        auto *combo = static_cast<QComboBox *>(watched);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && combo->isVisible()) {
            copyCombo(combo, combo == tip_ ? Side : Kind);
            QTimer::singleShot(0, combo, [combo] {
                if (!combo->hasFocus())
                    combo->hide();
            });
        }
    }
    if (event->type() == QEvent::FocusOut && watched == text1_[Code] && !isClosed()) {
        // Leaving the code box inside the window looks the code up again (a message box or
        // another window taking the focus is no leaving).
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && text1_[Code]->isEnabled())
            QTimer::singleShot(0, this, [this] {
                if (!isClosed() && text1_[Code]->isEnabled() && !text1_[Code]->hasFocus())
                    lookUpBox(true);
            });
    }
    return QWidget::eventFilter(watched, event);
}


void openCashEntry()
{
    showWindow<Kasagir>();
}

} // namespace melvork::cash
