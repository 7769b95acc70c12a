/*
 * Carries cards and balances from another company into the open one. Enter in the code box starts
 * `sourceEntered`, which resolves the typed code, turns down the open company itself, asks, and
 * hands the stored code to `runCarryOver`; that opens both databases, picks the routine by mode
 * and reports the outcome. Window texts and carry-over kind come from the same table row, so what
 * the user reads matches what runs. The constructor reads the working year into `year_`, and a
 * blank one is acted on when the window is first shown.
 */
#include "maintenance/senedevret.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "data/dberror.h"
#include "maintenance/carryover.h"
#include "maintenance/devir.h"
#include "maintenance/othercompany.h"
#include "platform/messages.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace melvork::maintenance {

namespace {

// One row for each FormMode, tying the window texts to the kind of carry-over that will run.
struct DevretModeTexts
{
    quint8 mode;
    CarryKind kind;
    const char *caption;
    const char *heading;   // Label3(1)
    const char *noSource;  // the refusal when the source has no card
};

const DevretModeTexts kDevretModes[] = {
    {1, CarryKind::Accounts, "Cari Kartları Devir İşlemleri", "Cari Kartlarının Alınacağı Firma",
     " G i r i l e n   F i r m a d a   M ü ş t e r i   K a r t ı   B u l u n a m a d ı "},
    {2, CarryKind::Personnel, "Personel Kartları Devir İşlemleri", "Personel Kartlarının Alınacağı Firma",
     " G i r i l e n   F i r m a d a   P e r s o n e l   K a r t ı   B u l u n a m a d ı "},
    {3, CarryKind::Stock, "Stok Kartları Devir İşlemleri", "Stok Kartlarının Alınacağı Firma",
     " G i r i l e n   F i r m a d a   S t o k   K a r t ı   B u l u n a m a d ı "},
};

// A mode that is not in the table falls back to the first row, so mode 7, for example, would be
// treated as accounts. The reference points into a static table and stays valid.
const DevretModeTexts &devretModeTexts(quint8 mode)
{
    for (const DevretModeTexts &m : kDevretModes)
        if (m.mode == mode)
            return m;
    return kDevretModes[0];
}

const QString kDevretNotDone = QStringLiteral(" D e v i r   İ ş l e m i   Y a p ı l a m a d ı ");

} // namespace

Senedevret::Senedevret(quint8 formMode, QWidget *parent) : WorkingWindow(parent), formMode_(formMode)
{
    const DevretModeTexts &texts = devretModeTexts(formMode_);
    setUp(QStringLiteral("senedevret"), QString::fromUtf8(texts.caption));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(transferWarningPanel(this));
    heading_ = new QLabel(QString::fromUtf8(texts.heading), this);
    heading_->setObjectName(QStringLiteral("Label3_1"));
    layout->addWidget(heading_);

    auto *boxes = new QGridLayout;
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    // Filled by `sourceEntered` once a company has been found; the user cannot type here.
    text2_->setEnabled(false);
    text3_ = new QLineEdit(this);
    text3_->setObjectName(QStringLiteral("Text3"));
    text3_->setEnabled(false);
    boxes->addWidget(new QLabel(QStringLiteral("Kodu "), this), 0, 0);
    boxes->addWidget(text1_, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Adı "), this), 1, 0);
    boxes->addWidget(text2_, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Devir Tarihi "), this), 2, 0);
    boxes->addWidget(text3_, 2, 1);
    layout->addLayout(boxes);

    // Ticked each time the window opens; only the stock mode shows and reads it.
    aktarsor_ = new QCheckBox(this);
    aktarsor_->setObjectName(QStringLiteral("aktarsor"));
    aktarsor_->setChecked(true);
    const bool stock = texts.kind == CarryKind::Stock;
    if (stock)
        aktarsor_->setText(QStringLiteral("Eksi Bakiyeli Stok Kartları Aktarılsın."));
    aktarsor_->setVisible(stock);
    layout->addWidget(aktarsor_);
    layout->addStretch();

    // The cut-off: 1 January of the working year, shown with the date separator.
    const QString year = g().workingYear.trimmed();
    // With the year "2024" and the separator "." the box shows 01.01.2024 and `year_` becomes
    // 2024. A blank year leaves the box empty and `year_` at 0.
    if (!year.isEmpty()) {
        const QString sep = tarihayrac();
        text3_->setText(QStringLiteral("01") + sep + QStringLiteral("01") + sep + year);
        year_ = year.toInt();
    }
    connect(text1_, &QLineEdit::returnPressed, this, [this] { sourceEntered(); });
    text1_->setFocus();
    resize(520, 320);
}

void Senedevret::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can get several show events, for example after being hidden, so the flag limits the
    // year check to the first.
    if (activated_)
        return;
    activated_ = true;
    if (g().workingYear.trimmed().isEmpty()) {
        // Once the window is up, as its load runs: the message, then the window goes.
        QTimer::singleShot(0, this, [this] {
            // The window may have been closed before the timer fires; then there is nothing left
            // to announce or close.
            if (isClosed())
                return;
            say(QStringLiteral(" F i r m a   Ç a l ı ş m a   Y ı l ı   G i r i l m e m i ş "));
            kapat();
        });
    }
}

// A code that fails a check, or a No to the question, ends the method with the window still open,
// so another code can be tried. After a Yes the window closes whatever the outcome of the run.
void Senedevret::sourceEntered()
{
    const QString typed = text1_->text().trimmed();
    const std::optional<ListedCompany> found = typedSourceCompany(
        text1_, text2_, QStringLiteral(" F i r m a   K o d u   B o ş   G e ç i l e m e z "),
        QStringLiteral(" G i r i l e n   F i r m a   K o d u   B u l u n a m a d ı ") + QLatin1Char('\n') +
            QStringLiteral(" L ü t f e n   Y e n i   B i r   F i r m a   K o d u   G i r i n i z "));
    if (!found)
        return;
    // The open company itself, in any letter case, as the lookup found it.
    if (sameCompanyCode(found->code, g().companyCode.value())) {
        say(QStringLiteral(" A y n ı   F i r m a d a n   B a k i y e   A k t a r ı m ı   Y a p ı l a m a z "));
        text1_->clear();
        text1_->setFocus();
        return;
    }
    text2_->setText(listedCompanyText(*found));
    // The question quotes the code as typed, while the run gets the stored one: "abc" may be shown
    // here where "ABC" is opened.
    const QString question = QStringLiteral(" B a k i y e n i n   A l ı n a c a ğ ı \n\n F i r m a   K o d u : ") + typed +
                             QStringLiteral("\n\n F i r m a   A d ı : ") + text2_->text().trimmed() +
                             QStringLiteral("\n\n\n B a k i y e   A k t a r ı m ı   B a ş l a y a c a k \n\n O n a y l ı y o r   m u s u n u z ? ");
    if (!ask(question, mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        text1_->setFocus();
        return;
    }
    runCarryOver(found->code);
}

void Senedevret::runCarryOver(const QString &sourceCode)
{
    const DevretModeTexts &texts = devretModeTexts(formMode_);
    CarryResult result;
    // A DbError from opening either company or from the carry-over itself becomes a Failed result,
    // so it is reported by the same branches below as a failure the routine returns.
    try {
        auto target = openCompanyDatabase(g().dataFolder.trimmed());
        // Living inside the try block, the source ends its read transaction before a message is
        // shown and the user is waited for.
        OtherCompany source(g().dataRoot, sourceCode);
        switch (texts.kind) {
        case CarryKind::Accounts: result = caridevir(*target, source.db(), year_); break;
        case CarryKind::Personnel: result = personeldevir(*target, source.db(), year_); break;
        case CarryKind::Stock:
            result = stokdevir(*target, source.db(), year_, aktarsor_->isChecked());
            break;
        }
    } catch (const DbError &e) {
        result.outcome = TransferResult::Outcome::Failed;
        result.error = e.message();
    }
    using Outcome = TransferResult::Outcome;
    // Done shows the success text plus anything left behind, SourceEmpty shows the refusal of the
    // mode, and other outcomes show the error text.
    if (result.outcome == Outcome::Done) {
        // What the carry-over left behind (movements dated in the new year) is named after it.
        QString text = QStringLiteral(" İ ş l e m    B a ş a r ı y l a   T a m a m l a n d ı ");
        if (const QString left = leftBehindMessage(texts.kind, year_, result.left); !left.isEmpty())
            text += QStringLiteral("\n\n") + left;
        say(text);
    }
    else if (result.outcome == Outcome::SourceEmpty)
        refuse(QString::fromUtf8(texts.noSource) + QStringLiteral("\n\n") + kDevretNotDone);
    else
        refuse(kDevretNotDone + QStringLiteral("\n\n") + result.error);
    kapat();
}

void Senedevret::kapat()
{
    close();
}

} // namespace melvork::maintenance
