#include "shell/param.h"

#include "data/dberror.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "shell/ana.h"
#include "shell/flow.h"
#include "core/genel.h"
#include "shell/paramfile.h"
#include "shell/passwordbox.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

Param::Param(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("param"));
    setWindowTitle(QStringLiteral("Genel Parametreler"));
    setFont(windowFont(8.25, true));
    loadBackgroundPicture(this, QStringLiteral("rapor"));

    // Index = order of Enter and Down; all four boxes take part, the two fixed ones too.
    text1_ = new BoxArray(this, true);
    text1_->setFocusColours(false);
    auto *grid = new QGridLayout(this);
    const struct
    {
        const char *label;
        int maxLength;
    } layout[] = {{"Parametre Data Path ", 0}, {"Image Data Path ", 0}, {"Data Path ", 50},
                  {"Şifre Kontrolü (E/H) ", 1}};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The two fixed folders take no typing: no limit cuts a long path.
        if (layout[i].maxLength > 0)
            box->setMaxLength(layout[i].maxLength);
        grid->addWidget(new QLabel(QString::fromUtf8(layout[i].label), this), i, 0);
        grid->addWidget(box, i, 1);
        text1_->add(box, BoxKind::Text);
    }
    grid->setColumnMinimumWidth(1, 320);
    // Tab order: the first fixed box, then the data path.
    setTabOrder(text1_->box(0), text1_->box(2));
    setTabOrder(text1_->box(2), text1_->box(3));
    setTabOrder(text1_->box(3), text1_->box(1));

    // The folders of the program, fixed: shown only.
    text1_->setText(0, withTrailingSeparator(programRoot()));
    text1_->setText(1, imageFolder());
    text1_->edit(0)->setReadOnly(true);
    text1_->edit(1)->setReadOnly(true);

    // The present password, asked only when the switch is to change.
    sifreLabel_ = new QLabel(QStringLiteral(" Şifre Kontrolü İçin Lütfen Şifrenizi Giriniz -> "), this);
    sifre_ = new QLineEdit(this);
    sifre_->setObjectName(QStringLiteral("sifre"));
    makePasswordBox(sifre_);
    sifre_->installEventFilter(this);
    grid->addWidget(sifreLabel_, 4, 0);
    grid->addWidget(sifre_, 4, 1);
    // The row keeps its room while hidden: the window is laid out for it from the start, so
    // that it keeps its size and its boxes their places when the row appears and goes.
    for (QWidget *w : {static_cast<QWidget *>(sifreLabel_), static_cast<QWidget *>(sifre_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }

    // Load: the stored row; a row that cannot be read leaves the two boxes empty.
    if (const std::optional<ParamRecord> r = readParam()) {
        // A stored data root longer than the box takes from typing shows, and is saved, whole.
        showStoredText(text1_->edit(2), r->yol);
        text1_->setText(3, r->sifrevar);
    }

    text1_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        if (key == vbkey::F3) {
            if (save())
                close();
            return true;
        }
        return false;
    });
    text1_->focusBox(0);
}

bool Param::save()
{
    const QString yol = text1_->text(2).trimmed();
    if (yol.isEmpty()) {
        refuse(QStringLiteral("D a ta   P a t h   B o ş   G e ç i l e m e z."));
        text1_->focusBox(2);
        return false;
    }
    // The switch field takes no empty text.
    const QString sifrevar = text1_->text(3).trimmed();
    if (sifrevar.isEmpty()) {
        refuse(QStringLiteral("Ş i f r e   K o n t r o l ü   B o ş   G e ç i l e m e z."));
        text1_->focusBox(3);
        return false;
    }
    const std::optional<ParamRecord> stored = readParam();
    if (!stored) {
        refuse(QStringLiteral("Genel Parametre Kaydı Bulunamadı."));
        return false;
    }
    if (passwordSwitchOn(stored->sifrevar) != passwordSwitchOn(sifrevar)) {
        askPassword(true);
        return false;
    }
    return write();
}

bool Param::write()
{
    try {
        writeParamSettings(text1_->text(2).trimmed(), text1_->text(3).trimmed());
        return true;
    } catch (const DbError &e) {
        refuse(QStringLiteral("Genel Parametre Dosyası Yazılamıyor -> ") + e.message());
        return false;
    }
}

void Param::askPassword(bool ask)
{
    sifre_->clear();
    sifreLabel_->setVisible(ask);
    sifre_->setVisible(ask);
    for (int i = 0; i < text1_->count(); ++i)
        text1_->box(i)->setEnabled(!ask);
    if (ask)
        sifre_->setFocus();
    else
        text1_->focusBox(3);
}

void Param::passwordEntered()
{
    const std::optional<ParamRecord> stored = readParam();
    if (stored && checkPassword(sifre_->text(), stored->sifre)) {
        sifre_->clear();
        if (write()) {
            close();
            return;
        }
        askPassword(false);
        return;
    }
    refuse(QStringLiteral("Ş i f r e n i z   H a t a l ı ."));
    sifre_->clear();
    sifre_->setFocus();
}

bool Param::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sifre_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            passwordEntered();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Back to the boxes, nothing written, the edits kept.
            askPassword(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Param::closeEvent(QCloseEvent *event)
{
    menuac();
    event->accept();
}

void showProgramParameters()
{
    showWindow<Param>();
}

} // namespace melvork
