/*
 * Lets the user pick one of three barcode fields and starts the assignment for it. The constructor
 * builds the controls and opens the company's data; run() asks, calls assignBarcodes() and reports
 * the outcome. A refusal or an error leaves the window open, a finished run closes it.
 */
#include "stock/barkodot.h"

#include "data/dberror.h"
#include "platform/messages.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "stock/autobarcode.h"
#include "ui/look.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace melvork {

Barkodot::Barkodot(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("barkodot"), QStringLiteral("Otomatik Barkod Tanımlama"));

    auto *group = new QButtonGroup(this);
    auto *optionRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(QStringLiteral("Barkod %1").arg(i + 1), this);
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // The array counts from 0, while the captions, object names, group ids and chosenField()
        // count from 1.
        group->addButton(options_[i], i + 1);
        optionRow->addWidget(options_[i]);
    }
    options_[0]->setChecked(true);
    command1_ = new QPushButton(QStringLiteral("Barkodu Olmayan Stoklara Otomatik Barkod Tanımla  ( EAN13 )"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("Menüye Dön"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    auto *page = new QVBoxLayout(this);
    page->addLayout(optionRow);
    page->addWidget(command1_);
    page->addWidget(command2_);
    // Each call places its second widget behind its first, so the chain has to be built in this
    // order: run, back, then the three options.
    setTabOrder(command1_, command2_);
    setTabOrder(command2_, options_[0]);
    setTabOrder(options_[0], options_[1]);
    setTabOrder(options_[1], options_[2]);
    connect(command1_, &QPushButton::clicked, this, [this] { run(); });
    connect(command2_, &QPushButton::clicked, this, [this] { close(); });

    // Load: the stock file; the run reports it when it could not be opened.
    openCompany();
    command1_->setFocus();
}

Barkodot::~Barkodot() = default;

QRadioButton *Barkodot::option(int which) const
{
    return which >= 1 && which <= 3 ? options_[which - 1] : nullptr;
}

// The group lets only one option be checked; 1 is the fallback when none is.
int Barkodot::chosenField() const
{
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked())
            return i + 1;
    return 1;
}

// DefaultButton2 preselects No, so a hasty Enter does not start the run.
void Barkodot::run()
{
    // The run writes many cards at once: it goes on only after Yes.
    if (!ask(barcodeAssignQuestion(), mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        command1_->setFocus();
        return;
    }
    int written = 0;
    try {
        // requireCompany() stands inside the try so that a DbError from it is reported in the same
        // way as a failed write.
        written = assignBarcodes(requireCompany(), chosenField());
    } catch (const DbError &e) {
        // The last sentence tells the user that no card was changed. It holds because
        // assignBarcodes() commits once, after the last card; committing in portions would make it
        // untrue.
        refuse(QStringLiteral("B a r k o d l a r   Y a z ı l a m a d ı.") + QStringLiteral("\n\n") + e.message() +
                            QStringLiteral("\n\n") + QStringLiteral("Hiçbir stok kartı değiştirilmedi."));
        command1_->setFocus();
        return;
    }
    // A count of 0 is reported as well, for instance when no card had an empty field.
    say(barcodeAssignedMessage(written));
    close();
}

} // namespace melvork
