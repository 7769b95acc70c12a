#include "stock/stokkayit.h"

#include "core/genel.h"
#include "core/titledmessage.h"
#include "data/dberror.h"
#include "data/tables.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

namespace {

// The most characters each box takes (0: no limit). The barcodes take no more than their
// fields hold.
constexpr int kMaxLength[stockbox::Count] = {
    15, 50, 5, 5, 5, 5, 5, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 5, 5, 0, 0, 2, 2, 2, 15, 15, 15, 0, 0, 0,
};

// Boxes whose text is regrouped by thousands while it is typed.
bool maskedWhileTyping(int i)
{
    return (i >= stockbox::PurchasePrice1 && i <= stockbox::PurchasePrice3) || i == stockbox::MinQuantity ||
           i == stockbox::MaxQuantity;
}

// The sales and purchase prices the card takes (the last prices are the postings').
bool isPriceBox(int i)
{
    return (i >= stockbox::SalesPrice1 && i <= stockbox::SalesPrice3) ||
           (i >= stockbox::PurchasePrice1 && i <= stockbox::PurchasePrice3);
}

QLabel *caption(const QString &text, quint32 back, quint32 fore, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, vbColor(back));
    p.setColor(QPalette::WindowText, vbColor(fore));
    l->setPalette(p);
    return l;
}

} // namespace

Stokkayit::Stokkayit(ListWindow *list, QWidget *parent) : CardCodeWindow(list, tables::stok, stockMessages(), parent)
{
    setObjectName(QStringLiteral("stokkayit"));
    setWindowTitle(QStringLiteral("Stok Kartı Kayıt ve Düzeltme"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("stok"));

    for (int i = 0; i < stockbox::Count; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        if (kMaxLength[i] > 0)
            box->setMaxLength(kMaxLength[i]);
        // The name of 50: as wide as the widest field, on a new card as on a stored one.
        sizeForLongField(box);
        box->setAlignment(i >= stockbox::SalesVat ? Qt::AlignRight : Qt::AlignLeft);
        if (i <= stockbox::Name)
            box->setFont(windowFont(8.25, true));
        if (i == stockbox::LastSalesPrice || i == stockbox::LastPurchasePrice)
            box->setReadOnly(true);
        if (i >= stockbox::QuantityIn)
            box->setEnabled(false);
        // The VAT and discount rates are whole numbers, as the card keeps them: a fraction typed
        // is refused, never stored rounded.
        const bool vat = i == stockbox::SalesVat || i == stockbox::PurchaseVat;
        const bool discount = i >= stockbox::Discount1 && i <= stockbox::Discount3;
        BoxKind kind = BoxKind::Text;
        if (vat || discount)
            kind = BoxKind::Whole;
        else if (i >= stockbox::SalesPrice1 && i <= stockbox::SalesPrice3)
            kind = BoxKind::Amount;
        boxes()->add(box, kind);
        if (vat || discount)
            boxes()->setWholeName(i, vat ? QStringLiteral("K d v   O r a n ı") : QStringLiteral("İ s k o n t o   O r a n ı"));
        // The purchase prices and the limits, masked below, are refused unless they read as one
        // number, as the amount boxes are.
        if (maskedWhileTyping(i))
            boxes()->setReads(i, i <= stockbox::PurchasePrice3 ? BoxArray::Reads::Amount : BoxArray::Reads::Quantity);
        // A sales or purchase price is kept to the thousandth ("#,###.00#"), as it shows.
        if (isPriceBox(i))
            boxes()->setThousandths(i);
        // A typed "," is the decimal point of the numbers (the unit factors as the prices and
        // limits); the name, the units, the barcodes and the codes keep it.
        if (i == stockbox::Factor2 || i == stockbox::Factor3)
            boxes()->setCommaAsPoint(i);
        // After the array's own filter, so that these keys reach the card first.
        if (maskedWhileTyping(i))
            box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, i] { changed_.insert(i); });
        text1_.append(box);
    }
    for (int i = 0; i < 2; ++i) {
        auto *repeat = new QLineEdit(this);
        repeat->setObjectName(QStringLiteral("Text2_%1").arg(i));
        repeat->setFont(windowFont(8.25, true));
        repeat->setEnabled(false);
        text2_.append(repeat);
    }
    boxes()->setLeave([this](int i) {
        if (i >= stockbox::PurchasePrice1 && i <= stockbox::PurchasePrice3)
            text1_[i]->setText(priceBoxText(text1_[i]->text()));
        if (i == stockbox::Unit1)
            for (QLineEdit *repeat : text2_)
                repeat->setText(text1_[i]->text());
    });
    // Enter or Down in the code box: the check, and the company's VAT for a code not on file.
    boxes()->setAccept([this](int i) {
        if (i != stockbox::Code)
            return true;
        enterCheck_ = true;
        const bool ok = checkCode();
        enterCheck_ = false;
        return ok;
    });

    grup1_ = addOverlay(stockbox::Group1, QStringLiteral("grup1"), kMaxLength[stockbox::Group1]);
    grup2_ = addOverlay(stockbox::Group2, QStringLiteral("grup2"), kMaxLength[stockbox::Group2]);

    // Layout: code, name, units, sales VAT and prices, groups, limits and discounts on the
    // left; purchase VAT and prices, barcodes and quantities on the right.
    auto column = [this](std::initializer_list<int> boxesOfColumn) {
        auto *g = new QGridLayout;
        int r = 0;
        for (int i : boxesOfColumn) {
            quint32 back = 0x8080FF, fore = 0x0;
            if (i >= stockbox::Barcode1 && i <= stockbox::Barcode3)
                back = 0xC00000, fore = 0xFFFFFF;
            else if (i >= stockbox::QuantityIn)
                back = 0xC0, fore = 0xFFFFFF;
            g->addWidget(caption(stockBoxLabel(i), back, fore, this), r, 0);
            if (i == 3 || i == 5) {
                // Unit 2 (3) and unit 3 (5): the unit, an arrow, its factor, the first unit.
                auto *row = new QHBoxLayout;
                row->addWidget(text1_[i]);
                auto *arrow = new QLabel(QStringLiteral("->"), this);
                arrow->setObjectName(i == 3 ? QStringLiteral("Label2") : QStringLiteral("Label3"));
                row->addWidget(arrow);
                row->addWidget(text1_[i + 1]);
                row->addWidget(text2_[i == 3 ? 0 : 1]);
                g->addLayout(row, r, 1);
            } else {
                g->addWidget(text1_[i], r, 1);
                if (i == stockbox::Group1)
                    g->addWidget(grup1_, r, 1);
                else if (i == stockbox::Group2)
                    g->addWidget(grup2_, r, 1);
            }
            ++r;
        }
        g->setColumnStretch(1, 1);
        g->setRowStretch(r, 1);
        return g;
    };
    auto *page = new QHBoxLayout(this);
    page->addLayout(column({0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 17, 18, 19, 20, 21, 22, 23}), 1);
    page->addLayout(column({12, 13, 14, 15, 16, 24, 25, 26, 27, 28, 29}), 1);
    resize(760, 520);

    // Load: every step may fail and the next one runs.
    listGroups(grup1_, tables::sgrp1);
    listGroups(grup2_, tables::sgrp2);
    start();
}

QLineEdit *Stokkayit::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

QLineEdit *Stokkayit::text2(int i) const
{
    return i >= 0 && i < text2_.size() ? text2_[i] : nullptr;
}

void Stokkayit::showCard(qint64 row)
{
    std::optional<QStringList> card;
    try {
        card = readStockCard(*database(), row);
    } catch (const DbError &) {
        card.reset();
    }
    if (!card)
        return;
    // A stored value longer than its box takes from typing (a rate of 100 to 255 from the
    // stock import, a unit factor of more digits) shows whole.
    for (int i = 0; i < stockbox::Count; ++i)
        showStoredText(text1_[i], card->value(i));
    for (QLineEdit *repeat : text2_)
        repeat->setText(card->value(stockbox::Unit1));
}

void Stokkayit::putDefaultVat()
{
    std::optional<int> vat;
    try {
        vat = defaultStockVat(*database());
    } catch (const DbError &) {
        vat.reset();
    }
    if (!vat)
        return;
    showStoredText(text1_[stockbox::SalesVat], QString::number(*vat));
    showStoredText(text1_[stockbox::PurchaseVat], QString::number(*vat));
    // Written as shown: the user did not type them, but they are the card's values now.
    changed_.insert(stockbox::SalesVat);
    changed_.insert(stockbox::PurchaseVat);
}

// A code that is not on file (or none yet) gets the company's VAT, on Enter or Down only: the
// check that F3 runs must not undo the rates the user has typed since.
void Stokkayit::codeLookedUp(CardCodeCheck check)
{
    if (enterCheck_ && check != CardCodeCheck::Used)
        putDefaultVat();
}

CardSaveResult Stokkayit::writeCard(Database &company, const std::optional<LoadedRow> &edited)
{
    // The card stores the prices as they show, to their thousandths.
    for (int i = 0; i < stockbox::QuantityIn; ++i)
        if (isPriceBox(i))
            text1_[i]->setText(priceBoxText(text1_[i]->text()));
    QStringList texts;
    for (QLineEdit *box : text1_)
        texts.append(box->text());
    const CardSaveResult r = saveStockCard(company, edited, texts, changed_);
    // Saved at a VAT rate the company lacks: the user hears it now, not first at a document.
    if (r.saved) {
        QString notice;
        try {
            notice = stockVatNotice(company, r.code, int(readLenient(texts[stockbox::SalesVat])),
                                    int(readLenient(texts[stockbox::PurchaseVat])));
        } catch (const DbError &) {
        }
        if (!notice.isEmpty())
            say(notice, mb::OkOnly | mb::Critical);
    }
    return r;
}

bool Stokkayit::eventFilter(QObject *watched, QEvent *event)
{
    const int i = int(text1_.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (i < 0 || !maskedWhileTyping(i))
        return CardWindow::eventFilter(watched, event);
    // The purchase prices and the limits are regrouped as they are typed; their keys are
    // otherwise the box array's.
    if (event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        const int key = vbKeyCode(k->key(), k->modifiers() & ~Qt::KeypadModifier);
        QLineEdit *box = text1_[i];
        if (key != vbkey::Return && key != vbkey::Up && key != vbkey::Down && key != vbkey::Escape && key != 0 &&
            !maskWaits(box)) {
            const QString out = amountBoxMask(box->text(), key);
            if (out != box->text()) {
                box->setText(out);
                box->setCursorPosition(int(out.size()));
            }
        }
    }
    return false;
}

} // namespace melvork
