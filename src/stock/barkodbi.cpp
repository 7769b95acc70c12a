/*
 * Shows the label settings as one row of caption and box per line of the settings file, and writes
 * all of them back on save. A setting is known only by its position: caption i, box i and line i
 * of the file belong together. The constructor creates the boxes first and then fills them from
 * the file.
 */
#include "stock/barkodbi.h"

#include "core/genel.h"
#include "platform/messages.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "stock/labels.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace melvork {

namespace {
// Same order as the items that applyLabelItems() reads; moving a caption alone would label another
// setting.
const char *const kCaptions[kLabelSettingLines] = {
    "Satırdaki Etiket Sayısı", "Sütundaki Etiket Sayısı", "Etiket Başlangıç Satırı", "Etiket Başlangıç Sütunu",
    "Etiket Uzunluğu",         "Etiket Genişliği",        "Etiket Font Büyüklüğü",
};
} // namespace

Barkodbi::Barkodbi(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("barkodbi"), QStringLiteral("Barkod Etiket Bilgileri"));

    auto *grid = new QGridLayout(this);
    for (int i = 0; i < kLabelSettingLines; ++i) {
        auto *label = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1_.append(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
    }
    command1_ = new QPushButton(QStringLiteral("Kaydet"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("Menüye Dön"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(command1_, kLabelSettingLines, 0);
    grid->addWidget(command2_, kLabelSettingLines, 1);
    connect(command1_, &QPushButton::clicked, this, [this] { save(); });
    connect(command2_, &QPushButton::clicked, this, [this] { close(); });

    // Load: a missing file leaves the boxes empty.
    const QStringList items = readLabelItems(labelSettingsPath());
    // The file may hold fewer items than there are boxes; the boxes left over stay empty.
    for (int i = 0; i < items.size() && i < text1_.size(); ++i)
        text1_[i]->setText(items[i]);
    text1_[0]->setFocus();
}

// An index outside the boxes gives null, so callers must check the result.
QLineEdit *Barkodbi::text1(int i) const
{
    return i >= 0 && i < text1_.size() ? text1_[i] : nullptr;
}

void Barkodbi::save()
{
    // The label counts are whole: a fraction would be printed as another count.
    for (int i = 0; i < 2; ++i)
        if (!wholeNumberText(text1_[i]->text())) {
            refuse(wholeNumberMessage(QStringLiteral("E t i k e t   S a y ı s ı")));
            // The first box that fails ends the save before anything is written, and the focus
            // shows which one it was.
            text1_[i]->setFocus();
            return;
        }
    // Empty boxes are collected too: leaving one out would move each later value up a line and so
    // to another setting.
    QStringList values;
    for (QLineEdit *box : text1_)
        values.append(box->text().trimmed());
    // Success gives no message. On failure the typed values remain in the boxes for another
    // attempt.
    QString error;
    if (!writeLabelSettings(labelSettingsPath(), values, &error))
        refuse(QStringLiteral("B a r k o d   E t i k e t   B i l g i l e r i   K a y d e d i l e m e d i.") +
                            QStringLiteral("\n\n") + labelSettingsPath() + QStringLiteral("\n") + error);
}

} // namespace melvork
