#include "personnel/perkayit.h"

#include "data/dberror.h"
#include "data/tables.h"
#include "personnel/personnelcard.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QLabel>
#include <QLineEdit>

namespace melvork {

namespace {

struct BoxLook
{
    const char *label;
    int maxLength; // 0: no limit
};

// The name box takes 40 characters although its field holds 50.
constexpr BoxLook kBoxes[personnelbox::Count] = {
    {"Kodu ", 10},     {" Adı Soyadı ", 40}, {"Notlar ", 40},   {"Adres ", 30},          {"", 30},
    {"İlçe ", 20},     {"İl ", 20},          {"İl Kodu ", 2},   {"Posta Kodu ", 5},      {"V. Dairesi ", 20},
    {"TC No ", 11},    {"Notlar ", 40},      {"", 40},          {"Telefon ", 40},        {"Cep Tel ", 40},
    {"e-posta ", 40},  {"TOPLAM MAAŞ ", 0},  {"TOPLAM ÖDENEN ", 0}, {"BAKİYE", 0},
};

} // namespace

Perkayit::Perkayit(ListWindow *list, QWidget *parent)
    : CardCodeWindow(list, tables::personel, personnelMessages(), parent)
{
    setObjectName(QStringLiteral("perkayit"));
    setWindowTitle(QStringLiteral("Personel Kartı Kayıt ve Düzeltme"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("cari"));

    for (int i = 0; i < personnelbox::Count; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (kBoxes[i].maxLength > 0)
            box->setMaxLength(kBoxes[i].maxLength);
        if (i >= personnelbox::Salary) {
            // The totals: shown, never entered, so navigation passes over them.
            box->setAlignment(Qt::AlignRight);
            box->setFont(windowFont(8.25, true));
            box->setEnabled(false);
        }
        text1_.append(box);
        boxes()->add(box, i == personnelbox::Code ? BoxKind::Code : BoxKind::Text);
    }

    // Left: code, name and notes, then the address and the identity; right: the contact
    // details; below: the totals with the balance beside them. The boxes of a side stand with
    // their left edges in line.
    CardColumns form(this);
    const auto add = [&](int side, std::initializer_list<int> boxesOfSection) {
        for (int i : boxesOfSection)
            form.add(side, QString::fromUtf8(kBoxes[i].label), text1_[i]);
    };
    add(0, {0, 1, 2});
    form.heading(0, QStringLiteral("Adres Bilgileri"));
    add(0, {3, 4, 5, 6, 7, 8});
    form.heading(0, QStringLiteral("TC Kimlik No"));
    add(0, {9, 10});
    form.heading(1, QStringLiteral("İletişim Bilgileri"));
    add(1, {11, 12, 13, 14, 15});
    form.level();
    form.heading(0, QStringLiteral("GENEL TOPLAM"));
    form.level();
    add(0, {16, 17});
    add(1, {18});
    form.finish();

    start();
}

QLineEdit *Perkayit::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

void Perkayit::showCard(qint64 row)
{
    std::optional<QStringList> card;
    try {
        card = readPersonnelCard(*database(), row);
    } catch (const DbError &) {
        card.reset();
    }
    if (!card)
        return;
    // A field wider than its box (the name) shows whole and is saved whole.
    for (int i = 0; i < personnelbox::Count; ++i)
        showStoredText(text1_[i], card->value(i));
}

CardSaveResult Perkayit::writeCard(Database &company, const std::optional<LoadedRow> &edited)
{
    QStringList entered;
    for (int i = personnelbox::Code; i <= personnelbox::LastEntry; ++i)
        entered.append(text1_[i]->text());
    return savePersonnelCard(company, edited, entered);
}

} // namespace melvork
