#include "cheques/cekgir.h"

#include "accounts/carikart.h"
#include "cheques/bordroprint.h"
#include "cheques/cekkayit.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/recordset.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace melvork::cheques {

namespace {

enum Box { Number = 0, Date, Project, Customer, Count, Days, Due, Total, kBoxCount };

struct HeaderBox
{
    const char *label;
    int maxLength;
};
constexpr HeaderBox kHeader[kBoxCount] = {{"Bordro No ", 9},     {"Tarih ", 10},        {"Proje Kodu ", 10},
                                          {"Müşteri ", 10},      {"Çek Sayısı  ", 0},   {"Ortalama Gün ", 0},
                                          {"Ortalama Vade ", 0}, {"Genel Toplam ", 0}};

int ask(const char *text, int style)
{
    return messages().show(QString::fromUtf8(text), style, g().messageTitle.value());
}

constexpr int kYesNoCritical = mb::YesNo | mb::Critical;                          // 20
constexpr int kYesNoCriticalNo = mb::YesNo | mb::Critical | mb::DefaultButton2;   // 276

} // namespace

Cekgir::Cekgir(QWidget *parent) : QWidget(parent)
{
    build();
    flex_->setEnabled(false);
    try {
        if (db_) {
            ensureParameterRow(*db_, ParameterWriter::CashAndBordros); // fatparvarsay
            if (auto p = readCompanyParameters(*db_))                  // projeoku
                p->applyProjects(g().projectsEnabled);
        }
    } catch (const DbError &) {
    }
    text1_[Project]->setEnabled(g().projectsEnabled);
    emptyForNext();
}

Cekgir::Cekgir(const QString &viewNumber, std::function<void()> onViewClosed, QWidget *parent)
    : QWidget(parent), view_(true), onViewClosed_(std::move(onViewClosed))
{
    build();
    setWindowTitle(QStringLiteral("Çek Giriş Bordrosu İzleme"));
    text1_[Number]->setText(viewNumber.trimmed());
    bordrogetir(viewNumber.trimmed());
    for (int i = Number; i <= Customer; ++i) // basligikilitle
        text1_[i]->setEnabled(false);
    musName_->setEnabled(false);
    flex_->setEnabled(true);
    focusGrid();
}

Cekgir::~Cekgir() = default;

void Cekgir::build()
{
    setObjectName(QStringLiteral("cekgir"));
    setWindowTitle(QStringLiteral("Çek Bordrosu Girişi"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("cek"));
    try {
        db_ = openCompanyDatabase(g().dataFolder);
    } catch (const DbError &) {
        db_.reset();
    }

    boxes_ = new BoxArray(this, true);
    auto *header = new QGridLayout;
    for (int i = 0; i < kBoxCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (kHeader[i].maxLength > 0)
            box->setMaxLength(kHeader[i].maxLength);
        if (i >= Count) {
            box->setEnabled(false);
            box->setAlignment(i == Total ? Qt::AlignRight : Qt::AlignCenter);
            QPalette p = box->palette();
            p.setColor(QPalette::Disabled, QPalette::Text, vbColor(0xFF));
            box->setPalette(p);
        }
        text1_.append(box);
        boxes_->add(box, i == Date ? BoxKind::Date : BoxKind::Text);
        const int row = i < Count ? i : i - Count;
        const int col = i < Count ? 0 : 3;
        header->addWidget(new QLabel(QString::fromUtf8(kHeader[i].label), this), row, col, Qt::AlignRight);
        header->addWidget(box, row, col + 1);
    }
    musName_ = new QLineEdit(this);
    musName_->setObjectName(QStringLiteral("MusName"));
    musName_->setMaxLength(40);
    musName_->setReadOnly(true);
    musName_->setFocusPolicy(Qt::NoFocus);
    header->addWidget(musName_, Customer, 2);
    header->setColumnStretch(2, 1);

    flex_ = new BordroGridView(kChequeColumns, this);
    flex_->installEventFilter(this);
    auto *page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(flex_, 1);
    resize(780, 560);

    registerAccountTarget(accountcaller::Cekgir, text1_[Customer]);
    registerProjectTarget(projectcaller::ChequesIn, text1_[Project]);
    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });
}

QLineEdit *Cekgir::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

int Cekgir::currentRow() const
{
    return flex_->gridRow();
}

QString Cekgir::accountName() const
{
    return musName_->text();
}

// ---- header ------------------------------------------------------------------------------

bool Cekgir::headerKey(int box, int key)
{
    if (view_)
        return key != vbkey::Escape ? true : (close(), true);
    switch (key) {
    case vbkey::Escape:
        close();
        return true;
    case vbkey::F5:
        return true;
    case vbkey::F9:
        if (box == Customer)
            openAccountPicker(this, accountcaller::Cekgir, text1_[Customer]->text().trimmed());
        else if (box == Project && g().projectsEnabled)
            openProjectPicker(this, projectcaller::ChequesIn, trUpper(text1_[Project]->text().trimmed()));
        return true;
    case vbkey::Return:
    case vbkey::Down:
        headerEnter(box);
        return true;
    case vbkey::Up: {
        const int to = box == Number ? Customer
                     : box == Customer ? (g().projectsEnabled ? Project : Date)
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

void Cekgir::applyDateRule()
{
    if (!dateFromText(text1_[Date]->text()).isValid()) {
        flex_->setEnabled(false);
        boxes_->focusBox(Date);
    }
}

void Cekgir::headerEnter(int box)
{
    switch (box) {
    case Number: {
        const QString number = text1_[Number]->text().trimmed();
        if (number.isEmpty()) {
            ask("B o r d r o   N u m a r a s ı   B o ş   G e ç i l e m e z.", mb::Critical);
            boxes_->focusBox(Number);
            return;
        }
        bordrogetir(number);
        boxes_->focusBox(Date);
        break;
    }
    case Date:
        if (text1_[Date]->text().size() != 10) {
            boxes_->focusBox(Date);
            return;
        }
        boxes_->focusBox(g().projectsEnabled ? Project : Customer);
        break;
    case Project: {
        const QString code = trUpper(text1_[Project]->text().trimmed());
        if (code.isEmpty()) {
            const int answer = ask("P r o j e   U y g u l a m a s ı   A k t i f.\n\nP r o j e   K o d u   B o ş   O l a r a k    G e ç i l i y o r.\n\nO n a y l ı y o r    m u s u n u z ?",
                                    kYesNoCritical);
            boxes_->focusBox(answer == mbr::Yes ? Customer : Project);
            break;
        }
        bool found = false;
        try {
            auto rs = db_->openTable(QStringLiteral("proje"));
            rs->setIndex(QStringLiteral("kod"));
            rs->seek(QStringLiteral("="), code);
            found = !rs->noMatch();
        } catch (const DbError &) {
        }
        if (!found) {
            ask("P r o j e   K a y d ı   B u l u n a m a d ı .\n\nK a y ı t l ı   P r o j e l e r   P e n c e r e s i   İ ç i n   F 9  T u ş u n u   K u l l a n a b i l i r s i n i z.",
                 mb::Critical);
            text1_[Project]->clear();
            boxes_->focusBox(Project);
            return;
        }
        boxes_->focusBox(Customer);
        break;
    }
    case Customer: {
        QString name;
        bool found = false;
        try {
            auto rs = db_->openTable(QStringLiteral("cari"));
            rs->setIndex(QStringLiteral("kod"));
            rs->seek(QStringLiteral("="), text1_[Customer]->text().trimmed());
            found = !text1_[Customer]->text().trimmed().isEmpty() && !rs->noMatch();
            if (found)
                name = rs->text("adi");
        } catch (const DbError &) {
        }
        if (!found) {
            ask("A r a n a n   C a r i   H e s a p   K a y d ı   B u l u n a m a d ı.\n\nC a r i   K a r t   P e n c e r e s i   İ ç i n   F9  T u ş u n u   K u l l a n a b i l i r s i n i z.",
                 mb::Critical);
            boxes_->focusBox(Customer);
            break;
        }
        musName_->setText(name);
        if (dateFromText(text1_[Date]->text()).isValid()) {
            flex_->setEnabled(true);
            focusGrid();
            return;
        }
        break;
    }
    default:
        break;
    }
    applyDateRule();
}

void Cekgir::clearHeader()
{
    for (int i = Date; i < kBoxCount; ++i)
        text1_[i]->clear();
    text1_[Date]->setText(dateText(QDate::currentDate()));
    musName_->clear();
}

void Cekgir::showTotals(const BordroTotals &t)
{
    text1_[Count]->setText(t.count);
    text1_[Days]->setText(t.days);
    text1_[Due]->setText(t.dueDate);
    text1_[Total]->setText(t.total);
}

void Cekgir::bordrogetir(const QString &number)
{
    std::optional<StoredBordro> found;
    try {
        if (db_)
            found = loadChequeInBordro(*db_, number);
    } catch (const DbError &e) {
        messages().show(e.message(), mb::Critical, g().messageTitle.value());
    }
    lookup_ = BordroLookup::of(number, found);
    lookedUp_ = true;
    grid_ = {};
    if (!found) {
        clearHeader();
    } else {
        text1_[Date]->setText(found->date);
        text1_[Project]->setText(found->project);
        text1_[Customer]->setText(found->customer);
        musName_->setText(found->customerName);
        showTotals(found->totals);
        grid_ = found->grid;
    }
    flex_->display(grid_);
    flex_->setGridRow(0);
}

void Cekgir::altToplam()
{
    showTotals(bordroTotals(text1_[Date]->text(), grid_));
}

void Cekgir::emptyForNext()
{
    text1_[Number]->clear();
    clearHeader();
    grid_ = {};
    flex_->display(grid_);
    flex_->setGridRow(0);
    flex_->setEnabled(false);
    lookedUp_ = false;
    lookup_ = {};
    try {
        if (db_)
            text1_[Number]->setText(proposeBordroNumber(*db_, *chequeBordro(QStringLiteral("cekbor"))));
    } catch (const DbError &) {
    }
    boxes_->focusBox(Number);
}

// ---- grid --------------------------------------------------------------------------------

void Cekgir::focusGrid()
{
    flex_->setCurrentCell(flex_->gridRow(), 0);
    flex_->setFocus();
}

bool Cekgir::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == flex_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        return gridKey(vbKeyCode(e->key(), e->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}

bool Cekgir::gridKey(int key)
{
    if (view_) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        // Arrows move; nothing else has an effect.
        return !(key == vbkey::Up || key == vbkey::Down || key == vbkey::Left || key == vbkey::Right
                 || key == vbkey::PageUp || key == vbkey::PageDown || key == vbkey::Home || key == vbkey::End);
    }
    const bool locked = lookup_.locked && lookedUp_;
    auto refuseLocked = [this] {
        messages().show(lockedMessage(), mb::Critical, g().messageTitle.value());
        focusGrid();
    };
    switch (key) {
    case vbkey::Return:
        if (locked)
            refuseLocked();
        else if (grid_[currentRow()].filled())
            openRow(false);
        return true;
    case vbkey::Insert:
        if (locked)
            return true;
        if (grid_[currentRow()].filled()) {
            ask("L ü t f e n   Y e n i   B i r  K a y ı t   İ ç i n   B o ş   B i r   S a t ı r d a   INSERT  T u ş u n a    B a s ı n ı z.",
                 mb::Critical);
            focusGrid();
        } else {
            openRow(true);
        }
        return true;
    case vbkey::Delete:
        deleteRow();
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    case vbkey::F3:
        if (locked)
            refuseLocked();
        else
            save();
        return true;
    case vbkey::F5:
        if (ask("Ç e k   B o r d r o s u   Y a z ı c ı y a   G ö n d e r i l e c e k.\n\nO n a y l ı y o r   m u s u n u z?",
                 kYesNoCritical) == mbr::Yes)
            print();
        focusGrid();
        return true;
    case vbkey::F6:
        if (locked)
            refuseLocked();
        else
            cancelBordro();
        return true;
    case vbkey::Escape:
        emptyForNext();
        return true;
    default:
        return false;
    }
}

void Cekgir::deleteRow()
{
    const int answer = ask("S a t ı r   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?", kYesNoCriticalNo);
    const bool locked = lookup_.locked && lookedUp_;
    const int row = currentRow();
    if (answer == mbr::Yes && !locked && grid_[row].filled()) {
        removeRow(grid_, row);
        flex_->display(grid_);
    }
    flex_->setGridRow(row);
    focusGrid();
    if (!locked) // a locked bordro keeps its stored totals
        altToplam();
}

void Cekgir::openRow(bool adding)
{
    g().addingNew = adding;
    showDependent<Cekkayit>(this, this, adding);
}

void Cekgir::rowWritten()
{
    flex_->display(grid_);
    altToplam();
}

void Cekgir::rowDialogClosed()
{
    setEnabled(true);
    activateWindow();
    focusGrid();
}

bool Cekgir::numberIsLookedUp()
{
    if (lookedUp_ && text1_[Number]->text().trimmed() == lookup_.number)
        return true;
    messages().show(numberChangedMessage(), mb::Critical, g().messageTitle.value());
    boxes_->focusBox(Number);
    return false;
}

ChequeInForm Cekgir::form() const
{
    ChequeInForm f;
    f.number = text1_[Number]->text();
    f.date = text1_[Date]->text();
    f.project = text1_[Project]->text();
    f.customer = text1_[Customer]->text();
    f.customerName = musName_->text();
    f.totals = {text1_[Count]->text(), text1_[Days]->text(), text1_[Due]->text(), text1_[Total]->text()};
    f.grid = grid_;
    return f;
}

void Cekgir::save()
{
    if (!db_ || !numberIsLookedUp())
        return;
    const PostingOutcome outcome = saveChequeInBordro(*db_, form(), lookup_);
    if (outcome != PostingOutcome::Done) {
        // Nothing was written: what was typed stays on screen.
        focusGrid();
        return;
    }
    if (messages().show(saveDoneQuestion(), kYesNoCriticalNo, g().messageTitle.value()) == mbr::Yes)
        print();
    emptyForNext();
}

void Cekgir::cancelBordro()
{
    if (!db_ || !lookedUp_ || lookup_.isNew)
        return;
    if (!numberIsLookedUp())
        return;
    const ChequeInForm f = form();
    if (f.number.trimmed().isEmpty() || f.date.trimmed().isEmpty() || f.customer.trimmed().isEmpty()
        || f.customerName.trimmed().isEmpty() || f.totals.count.trimmed().isEmpty())
        return;
    if (messages().show(cancelQuestion(), kYesNoCriticalNo, g().messageTitle.value()) != mbr::Yes) {
        focusGrid();
        return;
    }
    if (cancelChequeInBordro(*db_, lookup_) == PostingOutcome::Done)
        emptyForNext();
    else
        focusGrid();
}

void Cekgir::print()
{
    const BordroTotals totals{text1_[Count]->text(), text1_[Days]->text(), text1_[Due]->text(), text1_[Total]->text()};
    const PrintResult r = printBordro(printSurface(), chequeInPrintout(text1_[Number]->text(), text1_[Date]->text(),
                                                                      text1_[Customer]->text(), musName_->text(),
                                                                      totals, grid_));
    if (!r)
        messages().show(QStringLiteral("Bordro yazdırılamadı.\n\n") + r.message, mb::Critical, g().messageTitle.value());
}

void Cekgir::closeEvent(QCloseEvent *e)
{
    e->accept();
    if (closed_)
        return;
    closed_ = true;
    g().pickerMode = false;
    if (view_) {
        g().openedFrom = 0;
        if (onViewClosed_)
            onViewClosed_();
    } else {
        menuUnlock();
    }
}

// ---- opening ----------------------------------------------------------------------------

void openChequeIn()
{
    g().openedFrom = 0;
    showWindow<Cekgir>();
}

QWidget *openChequeInView(const QString &number, std::function<void()> onClose)
{
    g().openedFrom = 1;
    g().pickerCode = number.trimmed();
    return showWindow<Cekgir>(number, std::move(onClose));
}

} // namespace melvork::cheques
