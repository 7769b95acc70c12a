#include "documents/satis.h"
#include "ui/sourceviews.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dberror.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "documents/billedrates.h"
#include "documents/documentchecks.h"
#include "documents/documententry.h"
#include "documents/posting.h"
#include "documents/printdocument.h"
#include "documents/totals.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "stock/stokkart.h"
#include "ui/boxarray.h"
#include "ui/editorgrid.h"
#include "ui/numbermending.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace melvork {

namespace {

// The menu's hand-over: FormMode and OpenedFrom (0 from the menu item).
DocumentOpening menuOpening()
{
    return {g().formMode, g().openedFrom, g().pickerCode.trimmed(), {}, {}};
}

// Enter in an empty number box: loaded by it or mended in it, a document needs its number.
QString numberEmptyMessage()
{
    return QStringLiteral("F a t u r a   N u m a r a s ı   B o ş   G e ç i l e m e z.");
}

} // namespace

Satis::Satis(QWidget *parent) : Satis(menuOpening(), parent)
{
}

Satis::Satis(const DocumentOpening &opening, QWidget *parent)
    : DocumentForm(parent), walker_(*this, *this), opening_(opening)
{
    openedFrom_ = quint8(opening.openedFrom);
    // The view gives the focus back to the list it was opened from.
    if (!entry())
        handBackOnClose([this] {
            if (QWidget *list = opening_.returnTo.data()) {
                g().openedFrom = 0;
                list->setFocus(Qt::OtherFocusReason);
            } else {
                // Opened by a movement list through its viewer: back to that list.
                sourceview::returnToList(openedFrom_);
            }
            opening_.returnTo = nullptr;
        });
    if (const DocumentKindInfo *info = documentKind(opening.formMode))
        doc_.kind = info->kind;
    connectKeys();
    load();
}

Satis::~Satis() = default;

bool Satis::entry() const
{
    return openedFrom_ == 0;
}

void Satis::connectKeys()
{
    header_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });
    project_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) { return projectKey(key); });
    misc_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return miscKey(i, key); });
    connect(tevCheck_, &QCheckBox::toggled, this, [this](bool on) { withholdingToggled(on); });
    for (int k = 0; k < 5; ++k)
        for (bool plus : {true, false})
            connect(nudge(k + 5, plus), &QToolButton::clicked, this, [this, k, plus] {
                pull();
                kdvduzelt(doc_, plus ? QStringLiteral("+") : QStringLiteral("-"), k + 5);
                push();
            });
    footerRates_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return footerKey(i, key); });
    withholding_->setKeyHandler(
        [this](int i, int key, Qt::KeyboardModifiers m) { return withholdingKey(i, key, m); });
    for (QLineEdit *e : tevText_)
        e->installEventFilter(this);
    flex_->setGridKeys([this](int key) { return gridKey(key); });
    flex_->setGridClick([this] {
        tevCheck_->setEnabled(true);
        walker_.gridClicked();
    });

    registerAccountTarget(accountcaller::Satis, text1_[docbox::Customer]);
    registerStockTarget(stockcaller::Satis, flex_->editor());
    registerProjectTarget(projectcaller::DocumentHeader, prjText_);
    registerProjectTarget(projectcaller::DocumentLine, flex_->editor());
    installHelpKey(this);
}

// ---- the Load ----

void Satis::load()
{
    const DocumentKindInfo &info = doc_.kindInfo();
    doc_.WaybillsTakenOver = doc_.LinesTakenOver = doc_.SourcesTakenOver = false;
    doc_.MiscFrameOpen = doc_.DocumentLocked = false;
    if (documentKind(opening_.formMode))
        setWindowTitle(info.caption.toString());
    showKind(doc_.kind);

    openCompany();

    std::optional<CompanyParameters> params;
    if (db_) {
        try {
            if (entry()) {
                doc_.Text1[docbox::Date] = dateText(QDate::currentDate());
                params = parametreoku(*db_, doc_);
                yenino(doc_);
            } else {
                params = readCompanyParameters(*db_);
            }
        } catch (const DbError &) {
        }
    }
    if (params)
        parametreuygula(*params, doc_, g().projectsEnabled);
    doc_.clearGrid();
    flex_->setRowCountEmpty(doc_.RowCount);
    flex_->setCurrent(0, 0);

    if (entry()) {
        push();
        text1_[docbox::Number]->setFocus(Qt::OtherFocusReason);
        return;
    }
    showView();
}

// The view of a posted document: from the stock movement list the grid lands on the last line
// of the list's stock.
void Satis::showView()
{
    static const struct
    {
        int from;
        DocumentKind kind;
        const char *caption;
    } views[] = {
        {1, DocumentKind::SalesInvoice, "Müşteri Hareketlerinden Satış Faturası İzleme"},
        {1, DocumentKind::PurchaseInvoice, "Müşteri Hareketlerinden Alış Faturası İzleme"},
        {2, DocumentKind::SalesInvoice, "Stok Hareketlerinden Satış Faturası İzleme"},
        {2, DocumentKind::SalesWaybill, "Stok Hareketlerinden Satış İrsaliyesi İzleme"},
        {2, DocumentKind::PurchaseInvoice, "Stok Hareketlerinden Alış Faturası İzleme"},
        {2, DocumentKind::PurchaseWaybill, "Stok Hareketlerinden Alış İrsaliyesi İzleme"},
    };
    for (const auto &v : views)
        if (v.from == openedFrom_ && v.kind == doc_.kind)
            setWindowTitle(QString::fromUtf8(v.caption));
    lockHeader();
    doc_.Text1[docbox::Number] = opening_.number.trimmed();
    belgeoku(doc_.Text1[docbox::Number], openedFrom_ == 2 ? opening_.stockCode.trimmed() : QString());
    doc_.GridCol = 0;
    push();
    tellStoredTotalsDiffer();
    flex_->setEnabled(true);
    flex_->setCurrent(doc_.GridRow, 0);
    flex_->setFocus(Qt::OtherFocusReason);
}

void Satis::belgeoku(const QString &number, const QString &landOn)
{
    if (db_) {
        try {
            evrakgetir(*db_, doc_, number, landOn);
        } catch (const DbError &e) {
            message(e.message(), mb::OkOnly | mb::Critical);
        }
    } else {
        // No company: a new document under the typed number.
        doc_.DocumentLocked = false;
        doc_.NewDocument = true;
        baslikbosalt(doc_, QDate::currentDate());
        satirbosalt(doc_);
        doc_.Text1[docbox::Number] = number;
    }
    // The withholding switch, its ratio and the totals stay as the load set them from the
    // document: its own handling would put the parameter's ratio and fresh totals over them.
}

// A loaded document whose lines give other totals than it stores shows what its lines give,
// which its save will store: the user is told, and its paper waits for the save.
void Satis::tellStoredTotalsDiffer()
{
    if (differsFromStored(doc_))
        message(doc_.BilledRatesUnread ? billedRatesUnreadText(doc_) : differsFromStoredText(doc_, false),
                mb::OkOnly | mb::Exclamation);
}

// After F3 or F5 refused the customer code (no account card has it), its box is reached again,
// the lines kept: Enter looks the code up and walks back to the lines.
void Satis::reachCustomer()
{
    QWidget *box = text1_[docbox::Customer];
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
}

// ---- the document and the controls ----

void Satis::pull()
{
    DocumentForm::pull(doc_);
}

void Satis::push()
{
    DocumentForm::push(doc_);
}

void Satis::message(const QString &text, int style)
{
    say(text, style);
}

int Satis::ask(const QString &text, int style)
{
    return say(text, style);
}

void Satis::totals()
{
    if (!db_)
        return;
    try {
        totalsOnLines(*db_, doc_);
    } catch (const DbError &) {
    }
    // Once the key that changed the lines is done: footer discounts it left past them.
    if (!footerCheckPending_) {
        footerCheckPending_ = true;
        QTimer::singleShot(0, this, [this] {
            footerCheckPending_ = false;
            refuseFooterPastLines();
        });
    }
}

// Footer discounts that a line deleted or changed after them left past the lines are refused
// with a word, and their rate boxes open to enter the rates again on the lines as they stand
// (Delete empties a rate; Esc keeps what was entered).
void Satis::refuseFooterPastLines()
{
    for (QLineEdit *rate : {alt_[0], alt_[1], alt_[2]})
        if (rate->isEnabled())
            return; // the rates are being entered
    if (!entry() || readAmount(doc_.Text1[docbox::FooterDiscounts]) == 0)
        return;
    const std::optional<QString> past = footerDiscountsPastLines(doc_);
    if (!past)
        return;
    message(*past, mb::OkOnly | mb::Critical);
    for (int i = 0; i < 3; ++i)
        alt_[size_t(i)]->setEnabled(true);
    alt_[0]->setFocus(Qt::OtherFocusReason);
    alt_[0]->selectAll();
}

void Satis::moveFocus(QWidget *from, QWidget *to)
{
    if (from && from != to)
        from->setEnabled(false);
    to->setEnabled(true);
    to->setFocus(Qt::OtherFocusReason);
}

// The grid enabled and focused; with resetCell its current cell becomes row 0, column 0.
void Satis::toGrid(bool resetCell)
{
    flex_->setEnabled(true);
    if (resetCell) {
        doc_.GridRow = doc_.GridCol = 0;
        flex_->setCurrent(0, 0);
    }
    flex_->setFocus(Qt::OtherFocusReason);
}

// ---- the header ----

bool Satis::headerKey(int index, int key)
{
    if (mending_ && mending_->active() && index == docbox::Number)
        return mending_->key(key);
    pull();
    int target = index;
    switch (key) {
    case vbkey::Tab:
        if (index == docbox::Number && db_) {
            try {
                nobul(*db_, doc_);
            } catch (const DbError &e) {
                message(e.message(), mb::OkOnly | mb::Critical);
            }
            push();
        }
        break;
    case vbkey::Return:
        if (index == docbox::Number) {
            const QString number = doc_.Text1[docbox::Number].trimmed();
            if (number.isEmpty()) {
                message(numberEmptyMessage(), mb::OkOnly | mb::Critical);
                return true;
            }
            // A number longer than the kind keeps is refused here, the box kept to mend it.
            if (numberTooLong(doc_)) {
                message(documentNumberTooLongText(doc_.kind), mb::OkOnly | mb::Critical);
                text1_[docbox::Number]->setFocus(Qt::OtherFocusReason);
                text1_[docbox::Number]->selectAll();
                return true;
            }
            belgeoku(number);
            push();
            tellStoredTotalsDiffer();
            moveFocus(text1_[docbox::Number], ftTipi_);
            return true;
        }
        if (index == docbox::Date)
            target = doc_.Text1[docbox::Date].size() == 10 ? docbox::Customer : docbox::Date;
        else if (index == docbox::Customer)
            target = docbox::Term;
        else if (index == docbox::Term) {
            leaveTerm();
            return true;
        }
        break;
    case vbkey::Up:
        target = index > 0 ? index - 1 : 0;
        break;
    case vbkey::F9:
        if (index == docbox::Customer)
            openAccountPicker(this, accountcaller::Satis, trUpper(doc_.Text1[docbox::Customer].trimmed()));
        return true;
    case vbkey::Escape:
        close();
        return true;
    case vbkey::F5:
        return true;
    default:
        break;
    }

    // Step 2: the miscellaneous customer, or the lookup when the walk goes to the term box.
    if (isMiscCustomer(doc_)) {
        if (doc_.NewDocument && !doc_.MiscFrameOpen) {
            openMiscFrame(doc_);
            push();
            showCustomerFrame();
        }
    } else if (target == docbox::Term && db_) {
        try {
            const CustomerLookup r = lookupCustomer(*db_, doc_);
            push();
            if (r == CustomerLookup::NotFound) {
                message(customerNotFoundMessage(), mb::OkOnly | mb::Critical);
                target = docbox::Customer;
            } else if (r == CustomerLookup::RiskRefused) {
                message(riskRefusedMessage(), mb::OkOnly | mb::Critical);
                target = docbox::Customer;
            }
        } catch (const DbError &e) {
            message(e.message(), mb::OkOnly | mb::Critical);
            target = docbox::Customer;
        }
    }

    // Step 3.
    const bool moves = target != index;
    if (moves)
        text1_[size_t(index)]->setEnabled(false);
    if (!doc_.MiscFrameOpen) {
        text1_[size_t(target)]->setEnabled(true);
        if (moves || !text1_[size_t(target)]->hasFocus())
            text1_[size_t(target)]->setFocus(Qt::OtherFocusReason);
    }
    // Plain keys go on into the box that still has the focus.
    if (key == vbkey::Return || key == vbkey::Up || key == vbkey::Down || key == vbkey::Tab)
        return true;
    return moves || doc_.MiscFrameOpen;
}

// A number the save refused stays in its box for correction, the document on screen as typed:
// Enter takes a number the save would take (digits, or a loaded document's own number, within
// the characters its kind keeps) and goes back to the lines, Esc goes back as it is (the next F3
// refuses it again), Tab proposes the next number; the document is neither loaded nor dropped.
void Satis::mendNumber()
{
    if (!mending_) {
        NumberMending::Rules rules;
        rules.emptyText = numberEmptyMessage();
        rules.notDigitsText = documentNumberNotDigitsText(doc_.kind);
        rules.keeps = [this](const QString &) {
            pull();
            return !newNumberNotDigits(doc_);
        };
        rules.refusal = [this](const QString &) {
            pull();
            if (numberTooLong(doc_))
                return documentNumberTooLongText(doc_.kind);
            // A number saved meanwhile elsewhere is refused here too; Tab proposes a free one.
            try {
                if (db_ && numberSavedElsewhere(*db_, doc_))
                    return numberTakenText();
            } catch (const DbError &) {
                // A read that fails here leaves the number to the save, which refuses it in its
                // transaction and reports the failure.
            }
            return QString();
        };
        rules.take = [this](const QString &) { pull(); };
        rules.back = [this] { toGrid(false); };
        rules.tab = [this] {
            pull();
            if (!db_)
                return;
            try {
                nobul(*db_, doc_);
            } catch (const DbError &e) {
                message(e.message(), mb::OkOnly | mb::Critical);
            }
            push();
        };
        mending_ = std::make_unique<NumberMending>(text1_[docbox::Number], flex_, std::move(rules));
    }
    mending_->open();
}

void Satis::leaveTerm()
{
    QWidget *term = text1_[docbox::Term];
    if (doc_.VatModeSelectable) {
        moveFocus(term, kdvSor_);
    } else if (g().projectsEnabled) {
        moveFocus(term, prjText_);
    } else {
        term->setEnabled(false);
        toGrid(true);
    }
}

bool Satis::comboKey(QComboBox *combo, int key)
{
    if (combo == ftTipi_) {
        switch (key) {
        case vbkey::Return: moveFocus(ftTipi_, text1_[docbox::Date]); return true;
        case vbkey::Left: moveFocus(ftTipi_, text1_[docbox::Number]); return true;
        case vbkey::Escape: close(); return true;
        case vbkey::Up:
        case vbkey::Down:
            if (!ftTipi_->property("locked").toBool())
                ftTipi_->setCurrentIndex(key == vbkey::Down ? 1 : 0);
            return true;
        default: return ftTipi_->property("locked").toBool();
        }
    }
    switch (key) {
    case vbkey::Return:
        pull();
        if (g().projectsEnabled) {
            moveFocus(kdvSor_, prjText_);
        } else {
            kdvSor_->setEnabled(false);
            toGrid(false);
        }
        return true;
    case vbkey::Left: moveFocus(kdvSor_, text1_[docbox::Term]); return true;
    case vbkey::Escape: return true;
    default: return false;
    }
}

bool Satis::projectKey(int key)
{
    pull();
    const QString code = trUpper(doc_.PrjText.trimmed());
    switch (key) {
    case vbkey::Return: {
        bool goOn = false;
        switch (checkProjectBox(db_.get(), code)) {
        case ProjectBox::Empty:
            goOn = ask(projectEmptyQuestion(), mb::YesNo | mb::Critical) == mbr::Yes;
            break;
        case ProjectBox::Known:
            goOn = true;
            break;
        case ProjectBox::Unknown:
            message(projectNotFound(), mb::OkOnly | mb::Critical);
            prjText_->clear();
            doc_.PrjText.clear();
            break;
        }
        if (goOn) {
            prjText_->setEnabled(false);
            toGrid(true);
        }
        return true;
    }
    case vbkey::F9:
        openProjectPicker(this, projectcaller::DocumentHeader, code);
        return true;
    case vbkey::Escape:
        close();
        return true;
    case vbkey::Up:
    case vbkey::Down:
        return true;
    default: return false;
    }
}

bool Satis::miscKey(int index, int key)
{
    int next = index;
    switch (key) {
    case vbkey::Return:
    case vbkey::Down: next = (index + 1) % 9; break;
    case vbkey::Up: next = (index + 8) % 9; break;
    case vbkey::Escape: {
        pull();
        const bool kept = closeMiscFrame(doc_);
        fatbil_->hide();
        push();
        if (kept) {
            text1_[docbox::Customer]->setEnabled(false);
            toGrid(true);
        } else {
            moveFocus(nullptr, text1_[docbox::Customer]);
        }
        return true;
    }
    default: return false;
    }
    text4_[size_t(next)]->setFocus(Qt::OtherFocusReason);
    return true;
}

void Satis::setTevCheck(bool on)
{
    if (tevCheck_->isChecked() != on)
        tevCheck_->setChecked(on); // the toggled handler runs the switch's handling
    else if (doc_.TevCheck != on)
        withholdingToggled(on);
}

void Satis::withholdingToggled(bool on)
{
    pull();
    doc_.TevCheck = on;
    const std::optional<QString> refused = withholdingChanged(doc_);
    on = doc_.TevCheck; // off again where the company's ratio withholds nothing
    // A document's own ratio: the ratio boxes take it while the switch is on.
    const bool own = on && doc_.MultiWithholding;
    for (QLineEdit *e : tevText_)
        e->setEnabled(own);
    totals();
    push();
    QFrame *open = nullptr;
    for (QFrame *f : {irsGir_, irsTGir_, ftAck_, fatbil_})
        if (f->isVisible())
            open = f;
    if (open) {
        if (QLineEdit *e = open->findChild<QLineEdit *>())
            e->setFocus(Qt::OtherFocusReason);
    } else if (own) {
        tevText_[0]->setFocus(Qt::OtherFocusReason);
    } else if (tevCheck_->isEnabled() && flex_->isEnabled()) {
        flex_->setFocus(Qt::OtherFocusReason);
    }
    if (refused)
        message(*refused, mb::OkOnly | mb::Exclamation);
}

void Satis::labelClicked(QLabel *label)
{
    const bool gridInUse = flex_->isEnabled() && !flex_->editorOpen() && !strIsk_->isVisible();
    if (!gridInUse)
        return;
    const DocumentKind k = doc_.kind;
    const bool invoice = k == DocumentKind::SalesInvoice || k == DocumentKind::PurchaseInvoice;
    const bool notes = invoice || k == DocumentKind::Order;
    if (label == irsLabel_ && notes)
        showNoteFrame(irsGir_, text5_, doc_.Irsaliye.trimmed());
    else if ((label == irsTLabel_ && notes) || (label == label6_ && invoice))
        showNoteFrame(irsTGir_, text8_, doc_.IrsaliyeTarih.trimmed());
    else if (label == label1_[29] && entry())
        showNoteFrame(ftAck_, text7_, doc_.Text7);
}

void Satis::pickCustomer()
{
    if (text1_[docbox::Customer]->isEnabled())
        openAccountPicker(this, accountcaller::Satis, trUpper(text1_[docbox::Customer]->text().trimmed()));
}

bool Satis::frameKey(QLineEdit *box, int key)
{
    if (key == vbkey::Escape)
        return true; // these frames close by Enter only
    if (key != vbkey::Return)
        return false;
    if (box == text5_) {
        doc_.Irsaliye = text5_->text().trimmed();
        irsGir_->hide();
    } else if (box == text8_) {
        doc_.IrsaliyeTarih = text8_->text().trimmed();
        irsTGir_->hide();
    } else {
        doc_.Text7 = text7_->text();
        ftAck_->hide();
    }
    push();
    toGrid(false);
    return true;
}

// ---- the grid and its commands ----

bool Satis::gridKey(int key)
{
    doc_.GridRow = std::max(0, flex_->currentRow());
    doc_.GridCol = std::max(0, flex_->currentColumn());
    if (!entry())
        return viewKey(key);
    pull();
    switch (key) {
    case vbkey::Return:
    case vbkey::Up:
    case vbkey::Down:
    case vbkey::Insert:
    case vbkey::Delete: return walker_.gridKey(key);
    case vbkey::Escape:
        setTevCheck(false);
        tevCheck_->setEnabled(false);
        newDocument(doc_, QDate::currentDate());
        showNewDocument(doc_);
        return true;
    case vbkey::F1: openHelp(this); break;
    case vbkey::F3: save(); return true;
    case vbkey::F4: footerDiscounts(); break;
    case vbkey::F5: print(); break;
    case vbkey::F6:
        if (remove())
            return true;
        break;
    case vbkey::F8: takeOrders(); break;
    case vbkey::F9: takeOver(); break;
    default: return true;
    }
    walker_.showRow();
    return true;
}

// The grid of the view: the rows are walked, Esc closes.
bool Satis::viewKey(int key)
{
    if (key == vbkey::Escape) {
        close();
        return true;
    }
    if (key == vbkey::Up || key == vbkey::Down) {
        walker_.showRow();
        return false;
    }
    if (key == vbkey::F5)
        flex_->setFocus(Qt::OtherFocusReason);
    return true;
}

void Satis::save()
{
    if (!db_)
        return;
    try {
        // The totals take the VAT rates as they are now, a rate just added in the parameters
        // window included, and the save stores what they show.
        if (refreshVatBuckets(*db_, doc_))
            push();
        footerToRates();
        // A new number with anything but digits (pasted, or come some other way) is mended in
        // its box, the document kept as typed.
        if (newNumberNotDigits(doc_)) {
            doc_.SavedOk = false;
            message(documentNumberNotDigitsText(doc_.kind), mb::OkOnly | mb::Critical);
            mendNumber();
            return;
        }
        // So is a number longer than the kind keeps (come in before its box refused it).
        if (numberTooLong(doc_)) {
            doc_.SavedOk = false;
            message(documentNumberTooLongText(doc_.kind) + QStringLiteral("\n\nK a y ı t   Y a p ı l a m a z."),
                    mb::OkOnly | mb::Critical);
            mendNumber();
            return;
        }
        evrakkaydet(*db_, doc_, messages());
    } catch (const DbError &e) {
        doc_.SavedOk = false;
        message(e.message(), mb::OkOnly | mb::Critical);
    }
    if (!doc_.SavedOk) {
        push();
        // A number another workstation saved meanwhile is mended in its box, the lines kept; so is
        // a customer code of no card, and a line in its cell at fault.
        if (doc_.NumberRefused) {
            mendNumber();
            return;
        }
        if (doc_.CustomerRefused) {
            reachCustomer();
            return;
        }
        if (doc_.RefusedRow >= 0) {
            walker_.reachCell(doc_.RefusedRow, doc_.RefusedColumn);
            return;
        }
        flex_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The save recomputed the running balances of every account it touched. The print question
    // of the kind, then the next document.
    printDocument(*db_, doc_, PrintAsker::AfterSave);
    newDocumentAfterPosting(doc_, QDate::currentDate());
    showNewDocument(doc_);
}

void Satis::footerDiscounts()
{
    if (!doc_.FooterDiscountsEnabled) {
        message(QStringLiteral("F i r m a   P a r a m e t r e l e r i n d e   F a t u r a   A l t ı   İ s k o n t o s u   K a p a l ı.\n"
                               "F a t u r a   A l t ı   İ s k o n t o s u   Y a p a m a z s ı n ı z."),
                mb::OkOnly | mb::Critical);
        flex_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (db_ && !tekkdv(*db_, doc_)) {
        // Lines of several rates take no footer discounts; rates left standing over them (a line
        // of another rate typed after them) can always be emptied here.
        if (footerDiscountsStand(doc_)) {
            if (ask(differentVatRatesRefusal() + QStringLiteral("\n\n") + footerRatesEmptiedQuestion(),
                    mb::YesNo | mb::Critical | mb::DefaultButton2) == mbr::Yes) {
                alttemizle(doc_);
                totals();
                push();
            }
        } else {
            message(differentVatRatesRefusal(), mb::OkOnly | mb::Critical);
        }
        flex_->setFocus(Qt::OtherFocusReason);
        return;
    }
    alttemizle(doc_);
    totals();
    push();
    for (int i = 0; i < 3; ++i)
        alt_[size_t(i)]->setEnabled(true);
    alt_[0]->setFocus(Qt::OtherFocusReason);
}

// A footer rate left without Enter (a click away) counts as its box shows it: the amounts and
// totals follow it before the save stores or the paper prints them.
void Satis::footerToRates()
{
    // The amounts follow their rates first (as they stood, should the totals fail); the totals
    // then take them in one run.
    const std::array<QString, 6> shown = doc_.alt;
    if (footerDiscountsFollowRates(doc_)) {
        try {
            totalsOnLines(*db_, doc_);
        } catch (...) {
            doc_.alt = shown;
            throw;
        }
        push();
    }
}

// The document printing asks its own questions and leaves the grid on row 0, column 0.
void Satis::print()
{
    if (!db_)
        return;
    // The rates taken afresh and the checks of the paper read the lines' cards once.
    const CardReadsOfOneKey once;
    try {
        // The paper takes the VAT rates as they are now, as the save does.
        if (refreshVatBuckets(*db_, doc_))
            push();
        footerToRates();
    } catch (const DbError &e) {
        message(e.message(), mb::OkOnly | mb::Critical);
        return;
    }
    const PrintOutcome outcome = printDocument(*db_, doc_, PrintAsker::PrintKey);
    push();
    flex_->setCurrent(0, 0);
    // The paper refused as the save refuses: the box at fault is reached as after F3.
    if (outcome == PrintOutcome::Refused && entry()) {
        try {
            if (numberSavedElsewhere(*db_, doc_)) {
                mendNumber();
                return;
            }
            if (!customerBoxRefusal(*db_, doc_).isEmpty()) {
                reachCustomer();
                return;
            }
            if (const auto [row, col] = paperRefusedCell(*db_, doc_); row >= 0) {
                walker_.reachCell(row, col);
                return;
            }
        } catch (const DbError &) {
            // The refusal was told; a read that fails here leaves the lines as they are.
        }
    }
    flex_->setFocus(Qt::OtherFocusReason);
}

bool Satis::remove()
{
    if (doc_.DocumentLocked || !db_)
        return false;
    bool deleted = false;
    try {
        deleted = evraksil(*db_, doc_, messages());
    } catch (const DbError &e) {
        message(e.message(), mb::OkOnly | mb::Critical);
    }
    if (!deleted) {
        push();
        return false;
    }
    newDocumentAfterPosting(doc_, QDate::currentDate());
    showNewDocument(doc_);
    return true;
}

// ---- the footer ----

bool Satis::footerKey(int index, int key)
{
    if (key == vbkey::Escape) {
        pull();
        footerLeft(doc_);
        totals();
        push();
        for (int i = 0; i < 3; ++i)
            alt_[size_t(i)]->setEnabled(false);
        toGrid(false);
        return true;
    }
    if (key != vbkey::Return)
        return false;
    pull();
    if (!footerRateEntered(doc_, index)) {
        // The box keeps the rate for correction.
        message(footerRateRefusal(doc_, index).value_or(footerRateNotWhole()), mb::OkOnly | mb::Critical);
        alt_[size_t(index)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    alt_[size_t(index)]->setEnabled(false);
    totals();
    if (index == 2) {
        totals();
        push();
        for (int i = 0; i < 3; ++i)
            alt_[size_t(i)]->setEnabled(false);
        toGrid(false);
    } else {
        push();
        alt_[size_t(index + 1)]->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// The document's own withholding ratio. Enter in the numerator goes on to the denominator; the
// ratio is asked as the cursor leaves the two boxes, by Enter in the denominator (which goes on
// to the grid), Tab out of the denominator or Shift+Tab out of the numerator (which go where
// they lead when the ratio is taken), or a click away (withholdingRatioClickedAway).
bool Satis::withholdingKey(int index, int key, Qt::KeyboardModifiers modifiers)
{
    if (key == vbkey::Tab) {
        const bool back = modifiers & Qt::ShiftModifier;
        if (back != (index == 0))
            return false; // on to the other box of the ratio
        return !withholdingRatioLeft();
    }
    if (key != vbkey::Return)
        return false;
    if (index == 0) {
        tevText_[1]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (withholdingRatioLeft() && flex_->isEnabled())
        flex_->setFocus(Qt::OtherFocusReason);
    return true;
}

// The ratio's rule asked and the totals recomputed: a ratio the rule refuses (above one,
// negative) is told naming its box, which keeps the cursor, the switch left on for it to be
// corrected; one that withholds nothing turns the switch off with its word. True when the ratio
// withholds.
bool Satis::withholdingRatioLeft()
{
    pull();
    const std::optional<RatioRefusal> refused = withholdingRatioEntered(doc_);
    if (refused && refused->box < 0) {
        setTevCheck(false);
    } else {
        totals();
        push();
        if (refused)
            tevText_[size_t(refused->box)]->setFocus(Qt::OtherFocusReason);
    }
    if (refused)
        message(refused->text, mb::OkOnly | mb::Exclamation);
    return !refused;
}

// A click away from the ratio boxes asks the ratio as a key leaving them does, once the click
// is done; not when it went to the switch (whose click decides) or left the window, nor for a
// text that is no whole number (the box itself refuses that).
void Satis::withholdingRatioClickedAway(QLineEdit *left)
{
    QWidget *now = QApplication::focusWidget();
    if (!isVisible() || !isActiveWindow() || !doc_.TevCheck || !left->isEnabled() || now == tevText_[0] ||
        now == tevText_[1] || now == tevCheck_ || !wholeNumberText(left->text()))
        return;
    withholdingRatioLeft();
}

// ---- events ----

bool Satis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *l = qobject_cast<QLabel *>(watched)) {
            pull();
            labelClicked(l);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut && (watched == tevText_[0] || watched == tevText_[1])) {
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            QPointer<QLineEdit> left = static_cast<QLineEdit *>(watched);
            QTimer::singleShot(0, this, [this, left] {
                if (left)
                    withholdingRatioClickedAway(left);
            });
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return DocumentForm::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const int key = vbKeyCode(k->key(), k->modifiers());
    if (watched == ftTipi_ || watched == kdvSor_)
        return comboKey(static_cast<QComboBox *>(watched), key);
    if (watched == text5_ || watched == text7_ || watched == text8_)
        return frameKey(static_cast<QLineEdit *>(watched), key);
    return DocumentForm::eventFilter(watched, event);
}

} // namespace melvork
