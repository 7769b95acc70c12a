/*
 * Edits one cheque row of a bordro grid in seven boxes, for a customer cheque or, with own_ set,
 * an own cheque. The dialog reaches the grid only through its ChequeRowHost: the constructor reads
 * the current row when not adding, and satiryaz() writes the boxes back and calls rowWritten().
 * Enter is judged by the accept handler, F3 and Esc by the key handler. Every accepted close ends
 * in closeEvent(), which tells the host once and drops the pointer.
 */
#include "cheques/cekkayit.h"

#include "company/companies.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/look.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork::cheques {

namespace {

struct RowBox
{
    const char *label;
    int maxLength; // 0: no limit
    BoxKind kind;
};

// The position in this table is the grid column: the constructor, the loading and satiryaz() use
// one index for the box, its entry here and the field of the ChequeLine, so the order must follow
// the Col constants.
constexpr RowBox kBoxes[kChequeColumns] = {
    {"(C)iro / (A)sıl ", 1, BoxKind::Code}, {"Asıl Borçlu ", 40, BoxKind::Text},
    {"Ciro Eden ", 40, BoxKind::Text},      {"Çekin Bankası ", 15, BoxKind::Text},
    {"Çek No  ", 10, BoxKind::Text},        {"Çekin Vadesi ", 10, BoxKind::Date},
    {"Çek Tutarı", 0, BoxKind::Amount},
};

} // namespace

// The two texts differ only in the closing full stop.
QString incompleteRowMessage(bool own)
{
    return own ? QStringLiteral("Çek Bilgilerini Eksiksiz Doldurunuz.") : QStringLiteral("Çek Bilgilerini Eksiksiz Doldurunuz");
}

QString companyAuthorisedPerson()
{
    const std::optional<CompanyRow> row = companyListRow(g().dataRoot, g().companyCode.trimmed());
    return row ? row->value(QStringLiteral("yet")) : QString();
}

Cekkayit::Cekkayit(ChequeRowHost *host, bool adding, QWidget *parent) : Cekkayit(host, adding, false, parent)
{
}

// Passes adding as true, so no grid row is loaded over the fixed texts that the shared constructor
// puts in.
Cekborc::Cekborc(ChequeRowHost *host, QWidget *parent) : Cekkayit(host, true, true, parent)
{
}

Cekkayit::Cekkayit(ChequeRowHost *host, bool adding, bool own, QWidget *parent)
    : QWidget(parent), own_(own), host_(host)
{
    setObjectName(own ? QStringLiteral("cekborc") : QStringLiteral("cekkayit"));
    setWindowTitle(own ? QStringLiteral("Borç Çeki Kayıt") : QStringLiteral(" Müşteri Çeki Giriş"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("cek"));

    boxes_ = new BoxArray(this, true);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < kChequeColumns; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (kBoxes[i].maxLength > 0)
            box->setMaxLength(kBoxes[i].maxLength);
        if (i == ColAmount)
            box->setAlignment(Qt::AlignRight);
        text1_.append(box);
        boxes_->add(box, kBoxes[i].kind);
        grid->addWidget(new QLabel(QString::fromUtf8(kBoxes[i].label), this), i, 0, Qt::AlignRight);
        grid->addWidget(box, i, 1);
    }
    // D takes A and C only; it is kept in capitals.
    connect(text1_[ColD], &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typing "c" leaves "C", typing "b" empties the box. setText() does not emit textEdited,
        // so this handler does not call itself.
        const QString up = trUpper(t);
        text1_[ColD]->setText(up == QLatin1String("A") || up == QLatin1String("C") ? up : QString());
    });
    // Tab: D, endorser, bank, number, due date, amount, drawer.
    const int tabs[] = {ColD, ColEndorser, ColBank, ColNumber, ColDue, ColAmount, ColDrawer};
    // Links neighbouring pairs, so seven boxes need six calls and k stops at 5.
    for (int k = 0; k + 1 < kChequeColumns; ++k)
        setTabOrder(text1_[tabs[k]], text1_[tabs[k + 1]]);

    if (own_) {
        // D stays "A" and the endorser empty; the drawer is the company's authorised person.
        text1_[ColD]->setText(QStringLiteral("A"));
        text1_[ColD]->setReadOnly(true);
        text1_[ColEndorser]->setReadOnly(true);
        text1_[ColDrawer]->setText(companyAuthorisedPerson().trimmed());
    }
    boxes_->setAccept([this](int i) {
        // An own cheque skips this branch, because cirokontrol() would replace the authorised
        // person in the drawer box with the account name. For a customer cheque an empty D box is
        // not accepted.
        if (i == ColD && !own_) {
            cirokontrol();
            return !text1_[ColD]->text().isEmpty();
        }
        // Only the length is tested here: ten characters pass, an empty or shorter text does not.
        if (i == ColDue)
            return text1_[ColDue]->text().size() == 10;
        return true;
    });
    boxes_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
        // The key counts as handled even when satiryaz() refuses the row; the dialog then simply
        // stays open.
        if (key == vbkey::F3) {
            satiryaz();
            return true;
        }
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        return false;
    });

    if (!adding && host_) {
        const ChequeLine &line = host_->rows()[host_->currentRow()];
        for (int i = 0; i < kChequeColumns; ++i)
            text1_[i]->setText(line[i]);
    }
    boxes_->focusBox(ColD);
}

Cekkayit::~Cekkayit() = default;

QLineEdit *Cekkayit::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

// Both name boxes are cleared before one is filled, so changing D from "A" to "C" moves the
// account name from drawer to endorser and leaves no copy behind. Names typed there by hand are
// replaced as well. An empty D changes nothing.
void Cekkayit::cirokontrol()
{
    const QString d = text1_[ColD]->text();
    if (d.isEmpty())
        return;
    const QString name = host_ ? host_->accountName() : QString();
    text1_[ColDrawer]->clear();
    text1_[ColEndorser]->clear();
    text1_[d.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? ColDrawer : ColEndorser]->setText(name.trimmed());
}

bool Cekkayit::satiryaz()
{
    // A box holding a figure it does not read (an amount with a third decimal left by a click)
    // is refused before the row is written.
    if (boxes_->refuseAnyUnread())
        return false;
    // The box being left gets its leave form first (the amount's display form).
    if (QWidget *f = focusWidget())
        f->clearFocus();
    // The first empty box in this order gets the focus, and blanks alone count as empty. Drawer
    // and endorser are not demanded, since cirokontrol() fills just one of them.
    for (int i : {ColD, ColBank, ColNumber, ColDue, ColAmount}) {
        if (text1_[i]->text().trimmed().isEmpty()) {
            refuse(incompleteRowMessage(own_));
            boxes_->focusBox(i);
            return false;
        }
    }
    if (host_) {
        // The row is looked up at the moment of writing, so the host's current row must not move
        // while the dialog is open.
        ChequeLine &line = host_->rows()[host_->currentRow()];
        for (int i = 0; i < kChequeColumns; ++i)
            line[i] = text1_[i]->text();
        // The capitals rule above covers typed text only; a D loaded from the grid by setText()
        // bypasses it and is raised here. rowWritten() follows once the line is complete.
        line[ColD] = trUpper(line[ColD]);
        host_->rowWritten();
    }
    close();
    return true;
}

void Cekkayit::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    boxes_->focusBox(ColD);
}

void Cekkayit::closeEvent(QCloseEvent *e)
{
    e->accept();
    if (host_) {
        // host_ is emptied before the call, so a further close event, even one caused by
        // rowDialogClosed() itself, does not notify the host again.
        ChequeRowHost *host = host_;
        host_ = nullptr;
        host->rowDialogClosed();
    }
}

} // namespace melvork::cheques
