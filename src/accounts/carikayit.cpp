#include "accounts/carikayit.h"

#include "accounts/accountcard.h"
#include "core/genel.h"
#include "data/dberror.h"
#include "data/tables.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QComboBox>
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

constexpr BoxLook kBoxes[accountbox::Count] = {
    {"Kodu ", 10},           {" Adı ", 40},           {"Ünvanı ", 40},          {"Adres ", 30},
    {"", 30},                {"İlçe ", 20},           {"İl ", 20},              {"İl Kodu ", 2},
    {"Posta Kodu ", 5},      {"V. Dairesi ", 20},     {"V. Nosu ", 11},         {"Yetkili ", 30},
    {"Telefon ", 25},        {"Fax ", 15},            {"Cep Tel ", 15},         {"e-mail ", 40},
    {"http://", 40},         {"İskonto Oranı 1 ", 2}, {"İskonto Oranı 2 ", 2},  {"İskonto Oranı 3 ", 2},
    {"Vade ", 3},            {"Grup 1 ", 5},          {"Grup 2 ", 5},           {"Satış Fiyatı Tipi ", 1},
    {"Toplam Risk ", 0},     {"BORÇ", 0},             {"ALACAK", 0},            {"BAKİYE", 0},
};

} // namespace

Carikayit::Carikayit(ListWindow *list, QWidget *parent)
    : CardCodeWindow(list, tables::cari, accountMessages(), parent)
{
    setObjectName(QStringLiteral("carikayit"));
    setWindowTitle(QStringLiteral("Müşteri Kartı Kayıt ve Düzeltme"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("cari"));

    // The boxes, in index order.
    for (int i = 0; i < accountbox::Count; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (kBoxes[i].maxLength > 0)
            box->setMaxLength(kBoxes[i].maxLength);
        if ((i >= accountbox::Discount1 && i <= accountbox::DueDays) || i >= accountbox::Risk)
            box->setAlignment(Qt::AlignRight);
        if (i == 1 || i == 2 || i >= accountbox::Debit)
            box->setFont(windowFont(8.25, true));
        if (i >= accountbox::Debit)
            box->setEnabled(false);
        text1_.append(box);
        // The discount rates and the due days are whole numbers, as the card keeps them: a
        // fraction typed is refused, never stored as another number.
        const bool whole = i >= accountbox::Discount1 && i <= accountbox::DueDays;
        boxes()->add(box, i == accountbox::Risk ? BoxKind::Amount : whole ? BoxKind::Whole : BoxKind::Text);
        if (whole)
            boxes()->setWholeName(i, i == accountbox::DueDays ? QStringLiteral("V a d e")
                                                              : QStringLiteral("İ s k o n t o   O r a n ı"));
    }

    // The kinds and the combos.
    const struct
    {
        const char *name;
        const char *caption;
    } kinds[] = {{"sat", "Satıcı"}, {"al", "Alıcı"}, {"ban", "Banka"}, {"dig", "Diğer"}};
    auto *kindRow = new QHBoxLayout;
    for (const auto &k : kinds) {
        auto *c = new QCheckBox(QString::fromUtf8(k.caption), this);
        c->setObjectName(QString::fromLatin1(k.name));
        c->setFont(windowFont(8.25, true));
        // White bold captions on dark red, the box white.
        setCaptionBackground(c, 0xC0, 0xFFFFFF);
        connect(c, &QCheckBox::clicked, this, [this, c] { tick(c); });
        watchKeys(c);
        kinds_.append(c);
    }
    // On screen, and in the Tab order: Alıcı, Satıcı, Banka, Diğer.
    for (int i : {1, 0, 2, 3})
        kindRow->addWidget(kinds_[i]);
    QWidget::setTabOrder(kinds_[1], kinds_[0]);
    QWidget::setTabOrder(kinds_[0], kinds_[2]);
    // A combo takes no more than its field holds.
    grup1_ = addOverlay(accountbox::Group1, QStringLiteral("grup1"), kBoxes[accountbox::Group1].maxLength);
    grup2_ = addOverlay(accountbox::Group2, QStringLiteral("grup2"), kBoxes[accountbox::Group2].maxLength);
    fiyat_ = addOverlay(accountbox::PriceType, QStringLiteral("fiyat"), kBoxes[accountbox::PriceType].maxLength,
                        QStringLiteral("F i y a t   T i p i"));
    fiyat_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    // Layout: code, name and title with the kinds beside them at the top; below, the address,
    // invoice and totals sections on the left, contact and terms on the right; the boxes of a
    // side with their left edges in line.
    CardColumns form(this);
    const auto add = [&](int side, std::initializer_list<int> boxesOfSection) {
        for (int i : boxesOfSection)
            form.add(side, QString::fromUtf8(kBoxes[i].label), text1_[i],
                     i == accountbox::Group1 ? grup1_ : i == accountbox::Group2 ? grup2_ : i == accountbox::PriceType ? fiyat_ : nullptr);
    };
    add(0, {0, 1, 2});
    auto *kindBoxes = new QWidget(this);
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindBoxes->setLayout(kindRow);
    form.addAcross(1, kindBoxes);
    form.level();
    form.heading(0, QStringLiteral("ADRES BİLGİLERİ"));
    form.heading(1, QStringLiteral("YETKİLİ-TELEFON-FAX-İNTERNET"));
    add(0, {3, 4, 5, 6, 7, 8});
    add(1, {11, 12, 13, 14, 15, 16});
    form.level();
    form.heading(0, QStringLiteral("FATURA BİLGİLERİ"));
    form.heading(1, QStringLiteral("İSKONTO-VADE-GRUP-RİSK-SATIŞ FİYATI"));
    add(0, {9, 10});
    form.heading(0, QStringLiteral("GENEL TOPLAM"));
    add(0, {25, 26, 27});
    add(1, {17, 18, 19, 20, 21, 22, 23, 24});
    form.finish();

    // Load: every step may fail and the next one runs.
    listGroups(grup1_, tables::cgrp1);
    listGroups(grup2_, tables::cgrp2);
    start();
}

QLineEdit *Carikayit::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

QCheckBox *Carikayit::kindBox(const QString &code) const
{
    static const QStringList order = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const int i = int(order.indexOf(code));
    return i >= 0 ? kinds_[i] : nullptr;
}

QString Carikayit::kind() const
{
    for (int i = 0; i < kinds_.size(); ++i)
        if (kinds_[i]->isChecked())
            return QString::number(i + 1);
    return QString();
}

void Carikayit::tick(QCheckBox *box)
{
    if (!box->isChecked())
        return;
    for (QCheckBox *other : kinds_)
        if (other != box)
            other->setChecked(false);
}

void Carikayit::startNewCard()
{
    text1_[accountbox::PriceType]->setText(QStringLiteral("1"));
}

void Carikayit::showCard(qint64 row)
{
    std::optional<AccountCardTexts> card;
    try {
        card = readAccountCard(*database(), row);
    } catch (const DbError &) {
        card.reset();
    }
    if (!card)
        return;
    // A stored value longer than its box takes from typing (a discount rate of 100 to 255)
    // shows whole.
    for (int i = 0; i < accountbox::Count; ++i)
        showStoredText(text1_[i], card->boxes.value(i));
    if (QCheckBox *k = kindBox(card->kind))
        k->setChecked(true);
}

CardSaveResult Carikayit::writeCard(Database &company, const std::optional<LoadedRow> &edited)
{
    QLineEdit *risk = text1_[accountbox::Risk];
    risk->setText(tutarduzen(risk->text()));
    // No kind ticked: the card becomes a customer.
    if (kind().isEmpty())
        kindBox(QStringLiteral("2"))->setChecked(true);
    AccountCardTexts card;
    for (QLineEdit *box : text1_)
        card.boxes.append(box->text());
    card.kind = kind();
    return saveAccountCard(company, edited, card);
}

} // namespace melvork
