/*
 * Widens the codes of account or stock cards from a one-digit width typed by the user. The
 * constructor builds one layout for both modes and adapts it for stock. `start` turns `formMode_`
 * into the code kind, confirms, checks the width and then calls the matching widening routine,
 * which reports back through a callback that writes to `label2_`. A failure leaves the window open
 * for another try, while a success closes it.
 */
#include "maintenance/kodgenis.h"

#include "core/state.h"
#include "core/titledmessage.h"
#include "platform/messages.h"
#include "ui/look.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace melvork::maintenance {

namespace {

// The account kind of Option1 .. Option4.
const char *const kKodgenisKinds[4] = {"2", "1", "3", "4"};

} // namespace

Kodgenis::Kodgenis(int formMode, QWidget *parent) : MaintenanceWindow(parent), formMode_(formMode)
{
    setUp(QStringLiteral("kodgenis"),
          formMode == 1   ? QStringLiteral("Müşteri Kartı Kod Genişliği Artırma")
          : formMode == 2 ? QStringLiteral("Stok Kartı Kod Genişliği Artırma")
                          : QStringLiteral("kodgenis"),
          QStringLiteral("ek"));
    // Other modes open no company and get a bare title, and `start` returns at once for them.
    if (formMode == 1 || formMode == 2)
        openCompany();
    width_ = new QLineEdit(this);
    width_->setObjectName(QStringLiteral("Text1_0"));
    width_->setMaxLength(1);
    setIdleBackground(width_);
    width_->installEventFilter(this);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(QStringLiteral("Kod Karakter Sayısı "), this));
    widthRow->addWidget(width_);
    widthRow->addWidget(new QLabel(QStringLiteral("DİKKAT! Alfabetik Kod Başlangıçları Hariç"), this));
    command1_ = new QPushButton(QStringLiteral("İşleme Başla"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    connect(command1_, &QPushButton::clicked, this, [this] { start(); });
    const char *captions[4] = {"Tüm Müşteriler", "Tüm Satıcılar", "Tüm Bankalar", "Tüm Diğer Müşteriler"};
    auto *page = new QVBoxLayout(this);
    page->addLayout(widthRow);
    page->addWidget(command1_);
    for (int i = 0; i < 4; ++i) {
        options_[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        page->addWidget(options_[i]);
    }
    // The stock mode has a single choice, so the first button is relabelled and stays checked
    // while the others are hidden.
    if (formMode == 2) {
        options_[0]->setText(QStringLiteral("Tüm Stoklar"));
        for (int i = 1; i < 4; ++i)
            options_[i]->hide();
    }
    options_[0]->setChecked(true);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    page->addWidget(label2_);
    addMaintenanceWarnings(page, this);
    width_->setFocus();
}

Kodgenis::~Kodgenis() = default;

bool Kodgenis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == width_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return MaintenanceWindow::eventFilter(watched, event);
}

void Kodgenis::start()
{
    if (formMode_ != 1 && formMode_ != 2)
        return;
    const CodeKind kind = formMode_ == 1 ? CodeKind::Account : CodeKind::Stock;
    const QString typed = width_->text().trimmed();
    if (!ask(widenConfirmText(kind, typed), mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        width_->setFocus();
        return;
    }
    // This test runs after the confirmation, so a blank box is asked about first as well. Only one
    // digit counts: "7" gives 7, while "x", an empty box and "0" all end as 0 and are refused.
    const int width = typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9' ? typed.toInt() : 0;
    if (width == 0 || !db_) {
        refuse(widenWidthRefusalText());
        width_->setFocus();
        return;
    }
    // The button number is not the kind: Option1 gives "2" and Option2 gives "1". Only the account
    // routine receives this value.
    QString kindCode;
    for (int i = 0; i < 4; ++i)
        if (options_[i]->isChecked())
            kindCode = QString::fromLatin1(kKodgenisKinds[i]);
    const auto progress = [this](const QString &label) {
        label2_->setText(label);
        // The run does not return to the event loop between files, so the label is painted at
        // once; `setText` alone would only schedule it.
        label2_->repaint();
    };
    WidenResult r;
    {
        // The inner block ends the busy pointer before a result message appears.
        MaintenanceBusy busy;
        r = kind == CodeKind::Account ? carikodgenislet(*db_, width, kindCode, progress)
                                      : stokkodgenislet(*db_, width, progress);
    }
    label2_->clear();
    if (!r.error.isEmpty()) {
        refuse(r.error);
        width_->setFocus();
        return;
    }
    refuse(widenSummaryText(r.counts));
    close();
}

} // namespace melvork::maintenance
