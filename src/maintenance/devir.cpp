/*
 * Runs five tasks in one window, picked by the mode number given to the constructor, which builds
 * all the widgets and hides those the mode does not use. In modes 1, 2 and 10 control starts at
 * Enter in the code box: sourceEntered looks the company up, shows its name, asks, and passes its
 * code to runTransfer, which opens both databases and turns the TransferResult into a message. In
 * modes 3 and 4 it starts at the first show event, which queues becomeActive to call sablonbas or
 * yedekle. The procedures take the open company's folder, code and year from the shared state g(),
 * and end in kapat.
 */
#include "maintenance/devir.h"

#include "core/state.h"
#include "data/company.h"
#include "data/dberror.h"
#include "company/companies.h"
#include "core/titledmessage.h"
#include "maintenance/backup.h"
#include "maintenance/devirtransfer.h"
#include "maintenance/othercompany.h"
#include "maintenance/template.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windowkeys.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace melvork::maintenance {

namespace {

// The texts of one mode, kept as UTF-8 literals, so they must be read back with QString::fromUtf8.
// The two check boxes are shown only where their text is set; the heading follows the frame-only
// test of the constructor instead, so a new mode without a heading text would still show an empty
// label.
struct DevirModeTexts
{
    quint8 mode;
    const char *caption;
    const char *heading;  // Label3(1); nullptr: hidden
    const char *bosmu;    // nullptr: hidden
    const char *aktarsor; // nullptr: hidden
};

// Searched by the mode number, so the order of the rows is free. Mode 10 has no check box texts
// because transferNotes takes no options.
const DevirModeTexts kDevirModes[] = {
    {1, "Müşteri Kartları Aktarma İşlemleri", "Müşteri Kartlarının Alınacağı Firma",
     "Müşteri Kartları Devir Bakiyeleri Aktarılsın.", "Bakiyeleri 0 (sıfır) Olan Müşteri Kartları Aktarılsın."},
    {2, "Stok Kartları Aktarma İşlemleri", "Stok Kartlarının Alınacağı Firma",
     "Stok Kartları Devir Bakiyeleri Aktarılsın.", "Bakiyeleri 0 (sıfır) Olan Stok Kartları Aktarılsın."},
    {10, "Taksit Devir İşlemleri", "Taksit Bilgilerinin Alınacağı Firma", nullptr, nullptr},
    {3, "Yazıcı Şablon Basımı", nullptr, nullptr, nullptr},
    {4, "Firma Bilgileri Yedekleme", nullptr, nullptr, nullptr},
};

// Returns a pointer into the static table, so the caller owns nothing. For a mode the table lacks
// it returns nullptr, and the constructor then leaves the caption empty and hides both check
// boxes.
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

// Closes the refusal messages and opens the failure message. The TargetNotEmpty text of mode 1 has
// its own spacing of this sentence, so using the constant there would change what is shown.
const QString kDevirNotDone = QStringLiteral("D e v i r   İ ş l e m i   Y a p ı l a m a d ı.");

// The message of a transfer's outcome in a mode (1 accounts, 2 stock, 10 notes), and its style.
std::pair<QString, int> devirOutcomeMessage(quint8 mode, const TransferResult &r)
{
    using Outcome = TransferResult::Outcome;
    const QString twoLines = QStringLiteral("\n\n");
    switch (r.outcome) {
    case Outcome::Done:
        // The number of copied cards or notes is not shown: a run that left every card out reports
        // the same success as one that copied them all.
        return {mode == 1    ? QStringLiteral("İ ş l e m    B a ş a r ı y l a   T a m a m l a n d ı.")
                : mode == 2 ? QStringLiteral("İ ş l e m    B a ş a r ı y l a    T a m a m l a n d ı.")
                            : QStringLiteral("İ ş l e m   B a ş a r ı y l a   T a m a m l a n d ı."),
                mb::OkOnly};
    // Two texts are enough here, because transferNotes never returns this outcome: a company
    // without notes ends as Done.
    case Outcome::SourceEmpty:
        return {(mode == 1 ? QStringLiteral("G i r i l e n   F i r m a d a   M ü ş t e r i   K a r t ı   B u l u n a m a d ı.")
                           : QStringLiteral("G i r i l e n   F i r m a d a   S t o k   K a r t ı   B u l u n a m a d ı.")) +
                    twoLines + kDevirNotDone,
                mb::Critical};
    case Outcome::TargetNotEmpty:
        if (mode == 1)
            return {QStringLiteral("Y e n i   F i r m a d a   M ü ş t e r i   K a r t l a r ı   V a r.") + twoLines +
                        QStringLiteral("D ev i r   İ ş l e m i   Y a p ı l a m a d ı."),
                    mb::Critical};
        return {(mode == 2 ? QStringLiteral("Y e n i   F i r m a d a   S t o k   K a r t l a r ı   V a r.")
                           : QStringLiteral("Y e n i   F i r m a d a   T a k s i t   B i l g i l e r i   V a r.")) +
                    twoLines + kDevirNotDone,
                mb::Critical};
    case Outcome::InUse:
        return {QStringLiteral("F i r m a   B a ş k a   B i r   İ ş   İ s t a s y o n u n d a   A ç ı k.") + twoLines +
                    kDevirNotDone,
                mb::Critical};
    // Leaves the switch for the return below it, the one message that carries the engine's reason.
    case Outcome::Failed: break;
    }
    return {kDevirNotDone + twoLines + r.error, mb::Critical};
}

} // namespace

QWidget *transferWarningPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("uyari"));
    // A plain child widget does not paint its palette's Window colour unless this is set; without
    // it the white lines would stand on the parent's background.
    panel->setAutoFillBackground(true);
    QPalette red = panel->palette();
    // The colour number holds red in its lowest byte, so 0xFF is pure red and not blue.
    red.setColor(QPalette::Window, vbColor(0xFF));
    panel->setPalette(red);
    auto *lines = new QVBoxLayout(panel);
    lines->addWidget(devirWarningLine(QStringLiteral("D İ K K A T !   Bu seçenek çalıştırılmadan önce;"), panel));
    lines->addWidget(devirWarningLine(QStringLiteral("diğer terminallerde programın çalışmadığından"), panel));
    lines->addWidget(devirWarningLine(QStringLiteral("emin olunuz ve mutlaka YEDEK alınız."), panel));
    return panel;
}

// Checks in order: blank text before the list is opened, then the list, then the code. A read
// error keeps the typed text so that Enter can simply be pressed again, while an unknown code
// empties both boxes.
std::optional<ListedCompany> typedSourceCompany(QLineEdit *code, QLineEdit *name,
                                                            const QString &blankText, const QString &unknownText)
{
    const QString typed = code->text().trimmed();
    if (typed.isEmpty()) {
        refuse(blankText);
        code->setFocus();
        return std::nullopt;
    }
    // Declared outside the try block because the result must outlive the list's database, which is
    // needed only for the search.
    std::optional<ListedCompany> found;
    try {
        auto firmaDb = openFirmaDb(g().dataRoot);
        found = findListedCompany(*firmaDb, typed);
    } catch (const DbError &e) {
        refuse(e.message());
        code->setFocus();
        return std::nullopt;
    }
    if (!found) {
        refuse(unknownText);
        code->clear();
        name->clear();
        code->setFocus();
    }
    // Still empty after an unknown code, so callers need only one test for every refusal.
    return found;
}

// Creates every widget in every mode, so the accessors and runTransfer, which reads the check
// boxes, never meet a null pointer, whatever is hidden.
Devir::Devir(quint8 formMode, QWidget *parent) : WorkingWindow(parent), formMode_(formMode)
{
    const DevirModeTexts *texts = devirModeTexts(formMode_);
    setUp(QStringLiteral("devir"), texts ? QString::fromUtf8(texts->caption) : QString(), QStringLiteral("ek"));

    auto *layout = new QVBoxLayout(this);

    warning_ = transferWarningPanel(this);
    layout->addWidget(warning_);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("Label3_1"));
    layout->addWidget(heading_);

    auto *boxes = new QGridLayout;
    codeLabel_ = new QLabel(QStringLiteral("Kodu "), this);
    nameLabel_ = new QLabel(QStringLiteral("Adı "), this);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    setIdleBackground(text1_);
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    // Only displays the name that sourceEntered writes; the company is chosen by code alone.
    text2_->setEnabled(false);
    boxes->addWidget(codeLabel_, 0, 0);
    boxes->addWidget(text1_, 0, 1);
    boxes->addWidget(nameLabel_, 1, 0);
    boxes->addWidget(text2_, 1, 1);
    layout->addLayout(boxes);

    bosmu_ = new QCheckBox(this);
    bosmu_->setObjectName(QStringLiteral("bosmu"));
    // Both boxes start ticked, which matches the defaults of TransferOptions: balances are carried
    // and zero cards are copied unless the user says otherwise.
    bosmu_->setChecked(true);
    aktarsor_ = new QCheckBox(this);
    aktarsor_->setObjectName(QStringLiteral("aktarsor"));
    aktarsor_->setChecked(true);
    layout->addWidget(bosmu_);
    layout->addWidget(aktarsor_);
    layout->addStretch();

    if (texts) {
        if (texts->heading)
            heading_->setText(QString::fromUtf8(texts->heading));
        if (texts->bosmu)
            bosmu_->setText(QString::fromUtf8(texts->bosmu));
        if (texts->aktarsor)
            aktarsor_->setText(QString::fromUtf8(texts->aktarsor));
    }
    // The template and the backup use the window only as a frame.
    const bool frameOnly = formMode_ == 3 || formMode_ == 4;
    // The casts give the braced list one element type; without them the loop could not deduce it
    // from the mixed widget pointers.
    for (QWidget *w : {static_cast<QWidget *>(warning_), static_cast<QWidget *>(heading_),
                       static_cast<QWidget *>(codeLabel_), static_cast<QWidget *>(nameLabel_),
                       static_cast<QWidget *>(text1_), static_cast<QWidget *>(text2_)})
        w->setVisible(!frameOnly);
    // Decided by the table and not by frameOnly: mode 10 shows the code boxes but neither check
    // box.
    bosmu_->setVisible(texts && texts->bosmu);
    aktarsor_->setVisible(texts && texts->aktarsor);
    connect(text1_, &QLineEdit::returnPressed, this, [this] { sourceEntered(); });
    bosmu_->installEventFilter(this);
    if (!frameOnly)
        text1_->setFocus();
    resize(frameOnly ? QSize(420, 160) : QSize(520, 300));
}

bool Devir::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in `bosmu` gives the focus back to the code box.
    if (watched == bosmu_ && event->type() == QEvent::KeyPress &&
        isEnterKey(static_cast<QKeyEvent *>(event)->key())) {
        // Only moves the focus: the transfer itself starts from Enter in the code box, after the
        // options are set. Returning true keeps the key from the check box.
        text1_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Nothing is written before the user answers Yes. The question shows the code as typed, but the
// transfer gets the code found in the list.
void Devir::sourceEntered()
{
    const QString typed = text1_->text().trimmed();
    const std::optional<ListedCompany> found = typedSourceCompany(
        text1_, text2_, QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z."),
        QStringLiteral("G i r i l e n   F i r m a   K o d u   B u l u n a m a d ı.") + QLatin1Char('\n') +
            QStringLiteral("L ü t f e n   Y e n i   B i r   F i r m a   K o d u   G i r i n i z."));
    // typedSourceCompany has already shown the refusal and placed the focus.
    if (!found)
        return;
    text2_->setText(listedCompanyText(*found));
    const QString question =
        QStringLiteral("D e v r e d e n   F i r m a   B i l g i l e r i :\n\nF i r m a   K o d u : ") + typed +
        QStringLiteral("\n\nF i r m a   A d ı : ") + text2_->text().trimmed() +
        QStringLiteral("\n\n\n D e v i r   İ ş l e m i   B a ş l a y a c a k.\n\n O n a y l ı y o r   m u s u n u z?");
    // The second button, No, is the default, so an extra Enter cannot start the transfer. After No
    // the boxes keep their text and the window stays open for another code.
    if (!ask(question, mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        text1_->setFocus();
        return;
    }
    runTransfer(found->code);
}

// Opens the target, then the source, and picks the transfer by mode. Whatever the outcome, the
// message is shown and the window closes, so another attempt needs the window opened again.
void Devir::runTransfer(const QString &sourceCode)
{
    const QString folder = g().dataFolder.trimmed();
    TransferResult result;
    try {
        auto target = openCompanyDatabase(folder);
        // The open company named as its own source is read through its own connection: the
        // transfer's refusals stop it before anything is written.
        std::unique_ptr<OtherCompany> other;
        // `source` only borrows: it points into `target` or `other`, both of which live to the end
        // of the try block and so through the whole transfer.
        Database *source = target.get();
        // With the open company as its own source, card transfers end as SourceEmpty when it has
        // no cards and as TargetNotEmpty when it has some. Notes end as TargetNotEmpty, or as Done
        // with 0 copied when there are none.
        if (!sameCompanyCode(sourceCode, g().companyCode.value())) {
            other = std::make_unique<OtherCompany>(g().dataRoot, sourceCode);
            source = &other->db();
        }
        if (formMode_ == 10) {
            result = transferNotes(*target, *source);
        } else {
            const QString year = g().workingYear.trimmed();
            // Filled by position: carryBalances, includeZero, openingYear. Swapping the two flags
            // in the struct would still compile and exchange the meaning of the check boxes. A
            // working year of "2024" dates the opening rows 1 January 2024; a blank one takes the
            // current year.
            const TransferOptions options{
                bosmu_->isChecked(), aktarsor_->isChecked(),
                year.isEmpty() ? QDate::currentDate().year() : year.toInt()};
            result = transferCards(*target, *source,
                                                formMode_ == 1 ? TransferKind::Accounts
                                                               : TransferKind::Stock,
                                                options);
        }
    } catch (const DbError &e) {
        // Serves the opening of the two databases; transferCards and transferNotes turn their own
        // DbErrors into a result.
        result.outcome = TransferResult::Outcome::Failed;
        result.error = e.message();
    }
    const auto [text, style] = devirOutcomeMessage(formMode_, result);
    say(text, style);
    kapat();
}

void Devir::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!activated_) {
        // Set before the timer is queued, so a later show event, as after hiding and showing the
        // window again, cannot run the backup or the print a second time.
        activated_ = true;
        // Once the window is up, as its activation ran the procedure.
        QTimer::singleShot(0, this, [this] { becomeActive(); });
    }
}

void Devir::becomeActive()
{
    // The window can be closed between the show event and the queued call; its procedure must not
    // start then. In modes 1, 2 and 10 nothing happens here.
    if (isClosed())
        return;
    if (formMode_ == 4)
        yedekle();
    else if (formMode_ == 3)
        sablonbas();
}

// The window closes after No as well, since this mode has nothing else to offer.
void Devir::yedekle()
{
    const QString question =
        QStringLiteral("D i ğ e r   T e r m i n a l l e r d e   P r o g r a m ı n   Ç a l ı ş m a d ı ğ ı n d a n   E m i n   O l u n u z.") +
        QStringLiteral("\n\n") + QStringLiteral("Y e d e k l e m e   İ ş l e m i   B a ş l a y a c a k.") +
        QStringLiteral("\n\n\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
    if (ask(question, mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        const QString folder = g().dataFolder.trimmed();
        BackupResult done;
        try {
            auto db = openCompanyDatabase(folder);
            done = backupCompany(*db, folder, backupFolder(), g().companyCode.trimmed(),
                                              QDateTime::currentDateTime());
        } catch (const DbError &e) {
            // Only the reason is set here: the choice of message below relies on `ok` being false
            // in a fresh BackupResult.
            done.error = e.message();
        }
        if (done.ok)
            say(QStringLiteral("Y e d e k l e m e   İ ş l e m i   T a m a m l a n d ı."));
        else
            refuse(QStringLiteral("Y e d e k l e m e   Y a p ı l a m a d ı.") + QStringLiteral("\n\n") + done.error);
    }
    kapat();
}

void Devir::sablonbas()
{
    const QString question = QStringLiteral("Y a z ı c ı   Ş a b l o n   B a s ı m ı   Y a p ı l a c a k.") +
                             QStringLiteral("\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z?") +
                             QStringLiteral("\n\n") + QStringLiteral("Yazıcınızı Açınız.");
    if (ask(question, mb::YesNo | mb::DefaultButton2)) {
        // A successful print shows no message; only a failure is reported, with the reason the
        // result carries.
        const PrintResult printed = printAlignmentTemplate(printSurface());
        if (!printed)
            refuse(printed.message);
    }
    kapat();
}

// The last step of runTransfer, yedekle and sablonbas, called after their message has been shown.
void Devir::kapat()
{
    close();
}

} // namespace melvork::maintenance
