/*
 * Takes a base date and a whole percentage from two boxes and, once the user says yes, starts the
 * late-interest charge on the company database. Both boxes send their keys through one handler,
 * which picks the rate or the date routine by box index. Enter in the date box only moves on to
 * the rate; Enter in the rate box checks the rate, asks, checks the date, runs the charge and
 * closes. Escape in either box closes without charging.
 */
#include "instalments/faiz.h"

#include "instalments/interest.h"

#include "core/genel.h"
#include "core/state.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork::instalments {

namespace {

const QString kRunTitle = QStringLiteral("V U K A");

QString retypeDateMessage()
{
    return QStringLiteral("Gecikme Faizi Uygulanacak Tarihi Tekrar Giriniz.");
}

// The text comes in as UTF-8 bytes because the warnings hold Turkish letters; the parent widget
// owns the label.
QLabel *warningLabel(QWidget *parent, const char *text, bool bold = false)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet(bold ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: red;"));
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

} // namespace

Faiz::Faiz(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("faiz"), QStringLiteral("Gecikme Faizi"), QStringLiteral("ek"), windowFont(9.75));

    boxes_ = new BoxArray(this);
    boxes_->setFocusColours(false);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    // Two characters keep a typed rate at 99 or less.
    text1_->setMaxLength(2);
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("text2"));
    text2_->setMaxLength(10);
    // The order of adding fixes the indexes: 0 is the rate, 1 the date. The key handler below
    // relies on it.
    boxes_->add(text1_, BoxKind::Whole);
    boxes_->setWholeName(0, QStringLiteral("F a i z   O r a n ı"));
    boxes_->add(text2_, BoxKind::Date);

    auto *form = new QGridLayout(this);
    form->addWidget(new QLabel(QStringLiteral("Faiz Uygulanmasında Baz Alınacak Tarih ->"), this), 0, 0, Qt::AlignRight);
    form->addWidget(text2_, 0, 1);
    form->addWidget(warningLabel(this, "DİKKAT", true), 1, 0, 1, 2);
    form->addWidget(warningLabel(this, "Bu seçenek çalıştırıldığında;"), 2, 0, 1, 2);
    form->addWidget(warningLabel(this, "vadesinde ödenmeyen senetlere gecikme faizi hesaplanarak"), 3, 0, 1, 2);
    form->addWidget(warningLabel(this, "müşteri hesaplarına borç kaydı yapılır."), 4, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Uygulanacak Gecikme Faizi %"), this), 5, 0, Qt::AlignRight);
    form->addWidget(text1_, 5, 1);
    setTabOrder(text1_, text2_);
    resize(444, 133);

    boxes_->setKeyHandler([this](int i, int k, Qt::KeyboardModifiers) { return i == 0 ? rateKey(k) : dateKey(k); });

    openCompany();
    text2_->setText(dateText(QDate::currentDate()));
    text1_->setFocus();
}

// Returns true for a key dealt with here. Up, Down and F1 to F12 count as dealt with though they
// do nothing.
bool Faiz::rateKey(int key)
{
    if (key == vbkey::Escape) {
        close();
        return true;
    }
    if (key != vbkey::Return)
        return key == vbkey::Up || key == vbkey::Down || (key >= vbkey::F1 && key <= vbkey::F12);
    const std::optional<int> rate = interestRate(text1_->text());
    if (!rate) {
        messages().show(QStringLiteral("Faiz Oranını Giriniz."), mb::OkOnly, kRunTitle);
        text1_->setFocus();
        return true;
    }
    if (messages().show(interestQuestion(*rate), mb::YesNo, kRunTitle) != mbr::Yes) {
        text1_->clear();
        text1_->setFocus();
        return true;
    }
    // The date box lets any 10 characters through, so "99.99.9999" gets this far and is stopped
    // here. The rate stays in its box, and the next Enter there asks again.
    if (text2_->text().size() != 10 || !dateFromText(text2_->text()).isValid()) {
        messages().show(retypeDateMessage(), mb::OkOnly, kRunTitle);
        text2_->setFocus();
        return true;
    }
    faizuygula(*rate);
    return true;
}

bool Faiz::dateKey(int key)
{
    // Undoes the disabling below, which keeps focus out of the rate box after a date of the wrong
    // length.
    text1_->setEnabled(true);
    switch (key) {
    case vbkey::Return:
        if (text2_->text().size() != 10) {
            messages().show(retypeDateMessage(), mb::OkOnly, kRunTitle);
            text1_->setEnabled(false);
            text2_->setFocus();
        } else {
            text1_->setFocus();
        }
        return true;
    case vbkey::Escape:
        close();
        return true;
    default:
        return key == vbkey::Up || key == vbkey::Down || (key >= vbkey::F1 && key <= vbkey::F12);
    }
}

// The run, its message, and the window closes.
void Faiz::faizuygula(int rate)
{
    // The qualified name is needed: the member of the same name hides the free function that does
    // the charging.
    if (db_)
        instalments::faizuygula(*db_, rate, dateFromText(text2_->text()));
    close();
}

void openInterest()
{
    showWindow<Faiz>();
}

} // namespace melvork::instalments
