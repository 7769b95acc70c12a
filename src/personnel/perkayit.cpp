#include "personnel/perkayit.h"

#include "data/dberror.h"
#include "data/tables.h"
#include "personnel/personnelcard.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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
    // Names, addresses and notes keep a typed comma; the card has no number box.
    boxes()->setCommaAsPoint(false);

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

    auto rows = [this](std::initializer_list<int> boxesOfSection) {
        auto *g = new QGridLayout;
        int r = 0;
        for (int i : boxesOfSection) {
            g->addWidget(new QLabel(QString::fromUtf8(kBoxes[i].label), this), r, 0, Qt::AlignRight);
            g->addWidget(text1_[i], r, 1);
            ++r;
        }
        g->setColumnStretch(1, 1);
        return g;
    };
    // Left: code, name and notes, then the address and the identity; right: the contact
    // details; below: the totals with the balance beside them.
    auto *left = new QVBoxLayout;
    left->addLayout(rows({0, 1, 2}));
    left->addWidget(sectionHeading(QStringLiteral("Adres Bilgileri"), this));
    left->addLayout(rows({3, 4, 5, 6, 7, 8}));
    left->addWidget(sectionHeading(QStringLiteral("TC Kimlik No"), this));
    left->addLayout(rows({9, 10}));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(sectionHeading(QStringLiteral("İletişim Bilgileri"), this));
    right->addLayout(rows({11, 12, 13, 14, 15}));
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *totals = new QVBoxLayout;
    totals->addWidget(sectionHeading(QStringLiteral("GENEL TOPLAM"), this));
    totals->addLayout(rows({16, 17}));
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(totals, 2);
    bottom->addLayout(rows({18}), 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(columns, 1);
    page->addLayout(bottom);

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
