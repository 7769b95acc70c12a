#include "maintenance/devir.h"

#include "core/state.h"
#include "data/company.h"
#include "data/dberror.h"
#include "maintenance/backup.h"
#include "maintenance/template.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/vbcolor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace melvork {

namespace {

struct DevirModeTexts
{
    quint8 mode;
    const char *caption;
    const char *heading;  // Label3(1); nullptr: hidden
    const char *bosmu;    // nullptr: hidden
    const char *aktarsor; // nullptr: hidden
};

const DevirModeTexts kDevirModes[] = {
    {1, "Müşteri Kartları Aktarma İşlemleri", "Müşteri Kartlarının Alınacağı Firma",
     "Müşteri Kartları Devir Bakiyeleri Aktarılsın.", "Bakiyeleri 0 (sıfır) Olan Müşteri Kartları Aktarılsın."},
    {2, "Stok Kartları Aktarma İşlemleri", "Stok Kartlarının Alınacağı Firma",
     "Stok Kartları Devir Bakiyeleri Aktarılsın.", "Bakiyeleri 0 (sıfır) Olan Stok Kartları Aktarılsın."},
    {10, "Taksit Devir İşlemleri", "Taksit Bilgilerinin Alınacağı Firma", nullptr, nullptr},
    {3, "Yazıcı Şablon Basımı", nullptr, nullptr, nullptr},
    {4, "Firma Bilgileri Yedekleme", nullptr, nullptr, nullptr},
};

const DevirModeTexts *devirModeTexts(quint8 mode)
{
    for (const DevirModeTexts &m : kDevirModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

QLabel *devirWarningLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
    label->setPalette(p);
    label->setFont(windowFont(9.75, true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

Devir::Devir(quint8 formMode, QWidget *parent) : QWidget(parent), formMode_(formMode)
{
    setObjectName(QStringLiteral("devir"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("devir"));

    auto *layout = new QVBoxLayout(this);

    // The warning panel: white text on a red label.
    warning_ = new QWidget(this);
    warning_->setObjectName(QStringLiteral("uyari"));
    warning_->setAutoFillBackground(true);
    QPalette red = warning_->palette();
    red.setColor(QPalette::Window, vbColor(0xFF));
    warning_->setPalette(red);
    auto *warningLines = new QVBoxLayout(warning_);
    warningLines->addWidget(devirWarningLine(QStringLiteral("D İ K K A T !   Bu seçenek çalıştırılmadan önce;"), warning_));
    warningLines->addWidget(devirWarningLine(QStringLiteral("diğer terminallerde programın çalışmadığından"), warning_));
    warningLines->addWidget(devirWarningLine(QStringLiteral("emin olunuz ve mutlaka YEDEK alınız."), warning_));
    layout->addWidget(warning_);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("Label3_1"));
    layout->addWidget(heading_);

    auto *boxes = new QGridLayout;
    codeLabel_ = new QLabel(QStringLiteral("Kodu "), this);
    nameLabel_ = new QLabel(QStringLiteral("Adı "), this);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    QPalette idle = text1_->palette();
    idle.setColor(QPalette::Base, vbColor(focuscolor::IdleBack));
    text1_->setPalette(idle);
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setEnabled(false);
    boxes->addWidget(codeLabel_, 0, 0);
    boxes->addWidget(text1_, 0, 1);
    boxes->addWidget(nameLabel_, 1, 0);
    boxes->addWidget(text2_, 1, 1);
    layout->addLayout(boxes);

    bosmu_ = new QCheckBox(this);
    bosmu_->setObjectName(QStringLiteral("bosmu"));
    bosmu_->setChecked(true);
    aktarsor_ = new QCheckBox(this);
    aktarsor_->setObjectName(QStringLiteral("aktarsor"));
    aktarsor_->setChecked(true);
    layout->addWidget(bosmu_);
    layout->addWidget(aktarsor_);
    layout->addStretch();

    const DevirModeTexts *texts = devirModeTexts(formMode_);
    if (texts) {
        setWindowTitle(QString::fromUtf8(texts->caption));
        if (texts->heading)
            heading_->setText(QString::fromUtf8(texts->heading));
        if (texts->bosmu)
            bosmu_->setText(QString::fromUtf8(texts->bosmu));
        if (texts->aktarsor)
            aktarsor_->setText(QString::fromUtf8(texts->aktarsor));
    }
    // The template and the backup use the window only as a frame.
    const bool frameOnly = formMode_ == 3 || formMode_ == 4;
    for (QWidget *w : {static_cast<QWidget *>(warning_), static_cast<QWidget *>(heading_),
                       static_cast<QWidget *>(codeLabel_), static_cast<QWidget *>(nameLabel_),
                       static_cast<QWidget *>(text1_), static_cast<QWidget *>(text2_)})
        w->setVisible(!frameOnly);
    bosmu_->setVisible(texts && texts->bosmu);
    aktarsor_->setVisible(texts && texts->aktarsor);
    if (!frameOnly)
        text1_->setFocus();
    resize(frameOnly ? QSize(420, 160) : QSize(520, 300));
}

void Devir::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!activated_) {
        activated_ = true;
        // Once the window is up, as its activation ran the procedure.
        QTimer::singleShot(0, this, [this] { becomeActive(); });
    }
}

void Devir::becomeActive()
{
    if (closed_)
        return;
    if (formMode_ == 4)
        yedekle();
    else if (formMode_ == 3)
        sablonbas();
}

void Devir::yedekle()
{
    const QString title = g().messageTitle.value();
    const QString question =
        QStringLiteral("D i ğ e r   T e r m i n a l l e r d e   P r o g r a m ı n   Ç a l ı ş m a d ı ğ ı n d a n   E m i n   O l u n u z.") +
        QStringLiteral("\n\n") + QStringLiteral("Y e d e k l e m e   İ ş l e m i   B a ş l a y a c a k.") +
        QStringLiteral("\n\n\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
    if (messages().show(question, mb::YesNo | mb::Critical | mb::DefaultButton2, title) == mbr::Yes) {
        const QString folder = g().dataFolder.trimmed();
        maintenance::BackupResult done;
        try {
            auto db = openCompanyDatabase(folder);
            done = maintenance::backupCompany(*db, folder, backupFolder(), g().companyCode.trimmed(),
                                              QDateTime::currentDateTime());
        } catch (const DbError &e) {
            done.error = e.message();
        }
        if (done.ok)
            messages().show(QStringLiteral("Y e d e k l e m e   İ ş l e m i   T a m a m l a n d ı."), mb::OkOnly, title);
        else
            showRefusal(QStringLiteral("Y e d e k l e m e   Y a p ı l a m a d ı.") + QStringLiteral("\n\n") + done.error);
    }
    kapat();
}

void Devir::sablonbas()
{
    const QString title = g().messageTitle.value();
    const QString question = QStringLiteral("Y a z ı c ı   Ş a b l o n   B a s ı m ı   Y a p ı l a c a k.") +
                             QStringLiteral("\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z?") +
                             QStringLiteral("\n\n") + QStringLiteral("Yazıcınızı Açınız.");
    if (messages().show(question, mb::YesNo | mb::DefaultButton2, title) == mbr::Yes) {
        const PrintResult printed = maintenance::printAlignmentTemplate(printSurface());
        if (!printed)
            showRefusal(printed.message);
    }
    kapat();
}

void Devir::kapat()
{
    close();
}

void Devir::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        menuUnlock();
    }
    event->accept();
}

} // namespace melvork
