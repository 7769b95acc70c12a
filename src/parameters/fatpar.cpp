#include "parameters/fatpar.h"

#include "data/company.h"
#include "data/dberror.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/boxarray.h"
#include "ui/look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

Fatpar::Fatpar(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("fatpar"), QStringLiteral("Firma Parametreleri"), QStringLiteral("image"), windowFont(8.25, true));

    boxes_ = new BoxArray(this, true);
    auto *columns = new QHBoxLayout(this);
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addLayout(right);

    // Isk(0..9) down the left column, "Hayır" ("Hariç") to begin with.
    for (int i = 0; i < kParameterSwitches; ++i) {
        const ParameterSwitch &s = parameterSwitches()[size_t(i)];
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Isk_%1").arg(i));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems({switchNoText(s.vatMode), switchYesText(s.vatMode)});
        combo->setCurrentIndex(0);
        left->addWidget(new QLabel(QString::fromUtf8(s.label), this), i, 0);
        left->addWidget(combo, i, 1);
        isk_[size_t(i)] = combo;
        boxes_->setFixedList(boxes_->add(combo, BoxKind::Text), QStringLiteral("G i r i l e n   D e ğ e r"));
    }

    // Text1(0..23): 0 to 8 and the pair 9 "/" 10 under the switches, the rest on the right.
    const ParameterForm opening = openingParameterForm();
    for (int i = 0; i < kParameterBoxes; ++i) {
        const ParameterBox &b = parameterBoxes()[size_t(i)];
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(b.maxLength);
        box->setMinimumWidth(b.maxLength > 2 ? 90 : 60);
        box->setText(opening.boxes[size_t(i)]);
        text1_[size_t(i)] = box;
        const int index = boxes_->add(box, b.typing == ParameterTyping::Whole    ? BoxKind::Whole
                                           : b.typing == ParameterTyping::Digits ? BoxKind::Digits
                                                                                 : BoxKind::Text);
        if (b.wholeName)
            boxes_->setWholeName(index, QString::fromUtf8(b.wholeName));
    }
    for (int i = 0; i <= 8; ++i) {
        left->addWidget(new QLabel(QString::fromUtf8(parameterBoxes()[size_t(i)].label), this), kParameterSwitches + i, 0);
        left->addWidget(text1_[size_t(i)], kParameterSwitches + i, 1);
    }
    {
        auto *pair = new QHBoxLayout;
        pair->addWidget(text1_[9]);
        auto *slash = new QLabel(QStringLiteral("/"), this);
        slash->setObjectName(QStringLiteral("Label2"));
        pair->addWidget(slash);
        pair->addWidget(text1_[10]);
        left->addWidget(new QLabel(QString::fromUtf8(parameterBoxes()[9].label), this), kParameterSwitches + 9, 0);
        left->addLayout(pair, kParameterSwitches + 9, 1);
    }
    for (int i = 11; i < kParameterBoxes; ++i) {
        right->addWidget(new QLabel(QString::fromUtf8(parameterBoxes()[size_t(i)].label), this), i - 11, 0);
        right->addWidget(text1_[size_t(i)], i - 11, 1);
    }
    auto *note = new QLabel(QStringLiteral("Makbuz Kağı Tipi:  1- Letter  2- Legal  3- A4"), this);
    note->setObjectName(QStringLiteral("Label3"));
    right->addWidget(note, kParameterBoxes - 11, 0, 1, 2);
    right->setRowStretch(kParameterBoxes - 11 + 1, 1);

    // Load: the company's row, its default row first when the table has none. A file that
    // cannot be opened or read leaves the boxes at their opening texts, and nothing to save.
    try {
        if (openCompany()) {
            ensureParameterRow(*db_, ParameterWriter::ParametersWindow);
            LoadedParameterForm read = readParameterForm(*db_);
            for (int i = 0; i < kParameterSwitches; ++i)
                boxes_->setText(i, read.form.switches[size_t(i)]);
            // A stored value longer than its box takes from typing (a rate of three digits, a
            // text field wider than its box) shows, and is saved, whole.
            for (int i = 0; i < kParameterBoxes; ++i)
                showStoredText(text1_[size_t(i)], read.form.boxes[size_t(i)]);
            loaded_ = std::move(read.loaded);
        }
    } catch (const DbError &) {
    }

    boxes_->setKeyHandler([this](int index, int key, Qt::KeyboardModifiers) { return onKey(index, key); });
    boxes_->focusBox(0);
}

Fatpar::~Fatpar() = default;

bool Fatpar::onKey(int index, int key)
{
    if (key == vbkey::Escape) {
        close();
        return true;
    }
    if (key == vbkey::F3) {
        if (save())
            close();
        return true;
    }
    if (index < kParameterSwitches) {
        // Enter goes on through the array (Isk(9) to Text1(0)); Up and Down stay the combo's.
        if (key == vbkey::Left) {
            boxes_->focusBox(index == 0 ? boxes_->count() - 1 : index - 1);
            return true;
        }
        return false;
    }
    const int i = index - kParameterSwitches;
    if (key == vbkey::Up) {
        // The text boxes wrap among themselves: Up in Text1(0) goes to Text1(23).
        boxes_->focusBox(kParameterSwitches + (i == 0 ? kParameterBoxes - 1 : i - 1));
        return true;
    }
    if (key == vbkey::Down) {
        // Down does not move; the box's text is selected as after every move key.
        text1_[size_t(i)]->selectAll();
        return true;
    }
    return false;
}

bool Fatpar::save()
{
    if (!db_ || !loaded_) {
        refuse(QStringLiteral("Firma Parametre Dosyası Açılamadı.\nKayıt Geçersiz."));
        return false;
    }
    ParameterForm form;
    for (int i = 0; i < kParameterSwitches; ++i)
        form.switches[size_t(i)] = isk_[size_t(i)]->currentText();
    for (int i = 0; i < kParameterBoxes; ++i)
        form.boxes[size_t(i)] = text1_[size_t(i)]->text();
    const ParameterSaveResult r = saveParameterForm(*db_, form, *loaded_);
    if (r.saved)
        return true;
    refuse(r.message);
    if (r.box >= 0)
        text1_[size_t(r.box)]->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace melvork
