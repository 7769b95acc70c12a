#include "company/firma.h"

#include "company/companies.h"
#include "company/firmalar.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

namespace {

const QString kSaveError = QStringLiteral("Firma Dosyaları Oluşturulamıyor -> ");

struct BoxLayoutRow
{
    const char *label; // beside the box; nullptr for none
    const char *heading; // a heading above the box; nullptr for none
};

// Box index -> label and the heading that begins a group at that box.
const BoxLayoutRow kRows[18] = {
    {"Firma Kodu ", nullptr},  {"Firma Adı ", nullptr},     {"Firma Ünvanı ", nullptr},
    {"Çalışma Yılı  ", nullptr}, {"Adres ", "ADRES BİLGİLERİ"}, {nullptr, nullptr},
    {"İlçe ", nullptr},        {"İl ", nullptr},            {"İl Kodu ", nullptr},
    {"Posta Kodu ", nullptr},  {"V. Dairesi ", "FATURA BİLGİLERİ"}, {"V. Nosu ", nullptr},
    {"Yetkili ", "YETKİLİ-TELEFON-FAX-İNTERNET"}, {"Telefon ", nullptr}, {"Fax ", nullptr},
    {"Cep Tel ", nullptr},     {"e-mail ", nullptr},        {"http://www.", nullptr},
};

} // namespace

Firma::Firma(Firmalar *list, QWidget *parent)
    : QWidget(parent), list_(list), adding_(g().addingNew)
{
    setObjectName(QStringLiteral("firma"));
    setWindowTitle(QStringLiteral("Firma Giriş Düzeltme"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("firma"));
    if (list_)
        db_ = list_->database();

    bilgi_ = new BoxArray(this, true);
    auto *grid = new QGridLayout(this);
    const QStringList &fields = companyCardFields();
    int line = 0;
    for (int i = 0; i < 18; ++i) {
        if (kRows[i].heading) {
            auto *h = new QLabel(QString::fromUtf8(kRows[i].heading), this);
            h->setFont(windowFont(8.25, true));
            grid->addWidget(h, line++, 0, 1, 2);
        }
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("bilgi_%1").arg(i));
        box->setMaxLength(firmaTable().field(fields[i])->size);
        if (i < 4)
            box->setFont(windowFont(8.25, true));
        if (kRows[i].label)
            grid->addWidget(new QLabel(QString::fromUtf8(kRows[i].label), this), line, 0);
        grid->addWidget(box, line++, 1);
        bilgi_->add(box, i == 0 ? BoxKind::Code : i == 3 ? BoxKind::Year : BoxKind::Text);
    }
    grid->setColumnMinimumWidth(1, 300);

    // Editing: the list's current row fills the boxes and the code cannot change. A row
    // that is gone leaves the boxes empty with the code box open.
    if (!adding_ && list_ && db_) {
        try {
            ListedCompany listed = readListedCompany(*db_, list_->currentBookmark());
            for (int i = 0; i < 18; ++i)
                bilgi_->setText(i, listed.texts[i]);
            edited_ = std::move(listed.row);
        } catch (const DbError &) {
            edited_.reset();
        }
    }
    bilgi_->box(0)->setEnabled(!edited_);

    bilgi_->setAccept([this](int i) { return i != 0 || codeCheck(); });
    bilgi_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
        if (key == vbkey::Escape) {
            firmakapat();
            return true;
        }
        if (key == vbkey::F3) {
            save();
            return true;
        }
        return false;
    });
    bilgi_->focusBox(edited_ ? 1 : 0);
}

QStringList Firma::texts() const
{
    QStringList t;
    for (int i = 0; i < bilgi_->count(); ++i)
        t << bilgi_->text(i);
    return t;
}

bool Firma::codeCheck()
{
    const QString refusal = db_ ? companyCodeRefusal(*db_, bilgi_->text(0))
                                : QStringLiteral("Genel Firma Dosyası Açılamıyor.");
    if (refusal.isEmpty())
        return true;
    refuse(refusal);
    bilgi_->focusBox(0);
    return false;
}

bool Firma::save()
{
    SaveResult r;
    if (adding_) {
        if (!codeCheck())
            return false;
        r = saveNewCompany(*db_, g().dataRoot, texts());
        if (!r.ok) {
            // Nothing was made and nothing written: the card stays for another code.
            msgbox(kSaveError + r.error, mb::OkOnly);
            bilgi_->focusBox(0);
            return false;
        }
        // A folder that was there already: its files are kept and the row lists it.
        if (!r.notice.isEmpty())
            msgbox(kSaveError + r.notice, mb::OkOnly);
    } else {
        if (!edited_ || !db_)
            r.error = QStringLiteral("Düzeltilecek Firma Kaydı Bulunamadı.");
        else
            r = saveCompanyEdit(*db_, *edited_, texts());
        if (!r.ok) {
            msgbox(kSaveError + r.error, mb::OkOnly);
            // A row changed or deleted elsewhere since the card loaded it: the card stays with
            // what was typed.
            if (r.refused) {
                bilgi_->focusBox(1);
                return false;
            }
            firmakapat();
            return true;
        }
    }
    saved_ = true;
    savedRow_ = r.bookmark;
    firmakapat();
    return true;
}

void Firma::firmakapat()
{
    close();
}

void Firma::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (list_)
        list_->cardClosed(saved_, savedRow_);
}

} // namespace melvork
