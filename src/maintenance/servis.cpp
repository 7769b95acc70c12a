/*
 * Offers the file services as a column of radio buttons and runs the one chosen by click or Enter.
 * `choose` splits them: indexes 2 to 15 go to `runCheck`, which lists findings, and the rest to
 * `runWriting`, which reports an error or an end notice. Both confirm first and work on the
 * company database opened by the constructor. A button has two positions, its index in `options_`
 * and its place on screen in `screenOrder_`, and the arrow keys translate between them.
 */
#include "maintenance/servis.h"

#include "core/state.h"
#include "core/titledmessage.h"
#include "maintenance/fileservice.h"
#include "platform/messages.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace melvork::maintenance {

namespace {

// The heading occupies index 16 in the middle of the range, so indexes run from 0 to 22 and 22 of
// the 23 buttons are services.
constexpr int kServisHeading = 16;
constexpr int kServisCount = 23;

// The options top to bottom: index and caption.
struct ServisRow
{
    int index;
    const char *caption;
};

// Row order is screen order, which differs from index order: 21 and 22 stand right after 13. Each
// index from 0 to 22 must appear exactly once, because the constructor fills `options_` from these
// rows and then uses every slot for the tab order.
const ServisRow kServisRows[kServisCount] = {
    {16, " <--  Servis Seçeneğini İşaretleyiniz."},
    {0, "Müşteri Kartları Servis"},
    {1, "Stok Kartları Servis"},
    {2, "Satış Faturaları Kontrol"},
    {3, "Alış Faturaları Kontrol"},
    {4, "Satış İade Faturaları Kontrol"},
    {5, "Alış İade  Faturaları Kontrol"},
    {6, "Satış İrsaliyeleri Kontrol"},
    {7, "Alış İrsaliyeleri Kontrol"},
    {8, "Satış Faturaları Hareket Kontrol"},
    {9, "Alış Faturaları Hareket Kontrol"},
    {10, "Satış İade Faturaları Hareket Kontrol"},
    {11, "Alış İade Faturaları Hareket Kontrol"},
    {12, "Satış İrsaliyeleri Hareket Kontrol"},
    {13, "Alış İrsaliyeleri Hareket Kontrol"},
    {21, "Satış İrsaliyesi / Stok Hareket Kontrol"},
    {22, "Alış İrsaliyesi / Stok Hareket Kontrol"},
    {14, "Çek Giriş Bordroları Kontrol"},
    {15, "Çek Çıkış Bordroları Kontrol"},
    {17, "Kasa İşlemleri Kontrol"},
    {18, "Müşteri Kartları Hareket Kontrol"},
    {19, "Stok Kartları Hareket Kontrol"},
    {20, "Personel Kartları Hareket Kontrol"},
};

// The kind byte of the check of options 2 to 15.
int servisCheckKind(int index)
{
    // Index 2 reads the first entry, 3, and index 15 the last, 8. There is no range test, so
    // callers must stay within 2 to 15, as `choose` does.
    static const int kinds[] = {3, 4, 15, 16, 11, 13, 5, 6, 17, 18, 12, 14, 7, 8};
    return kinds[index - 2];
}

const QString kServisAsk = QStringLiteral("\nOnaylıyor musunuz?");

} // namespace

Servis::Servis(QWidget *parent) : MaintenanceWindow(parent)
{
    setUp(QStringLiteral("servis"), QStringLiteral("Dosya Servis İşlemleri"), QStringLiteral("ek"), windowFont(9.75));
    openCompany();
    // Sized in advance because the rows arrive in screen order but are stored by index.
    options_.assign(kServisCount, nullptr);
    int top = 60 / 15;
    for (const ServisRow &row : kServisRows) {
        auto *b = new QRadioButton(QString::fromUtf8(row.caption), this);
        b->setObjectName(QStringLiteral("servis1_%1").arg(row.index));
        // As high as its caption and the focus mark around it need, the rows one step apart.
        const int height = std::max(255 / 15, b->sizeHint().height());
        b->setGeometry(60 / 15, top, 4600 / 15, height);
        b->setAutoFillBackground(true);
        QPalette p = b->palette();
        p.setColor(QPalette::Window, vbColor(row.index == kServisHeading ? 0xFF : 0x8080FF));
        p.setColor(QPalette::Button, p.color(QPalette::Window));
        if (row.index == kServisHeading)
            p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
        b->setPalette(p);
        // The keys are the window's: the arrows move the mark in screen order.
        b->installEventFilter(this);
        // Qt does not emit `clicked` for `setChecked`, so marking a button from code does not
        // start a run.
        connect(b, &QRadioButton::clicked, this, [this, i = row.index] { choose(i); });
        options_[size_t(row.index)] = b;
        screenOrder_.push_back(row.index);
        // With a height of 20, the first row starts at 4 and the next at 4 + 20 + 1 = 25.
        top += height + (270 - 255) / 15;
    }
    // Tab order: the heading, then the options by index.
    QWidget *prev = options_[kServisHeading];
    for (int i = 0; i < kServisCount; ++i)
        if (i != kServisHeading) {
            setTabOrder(prev, options_[size_t(i)]);
            prev = options_[size_t(i)];
        }
    resize(4800 / 15, top + 400 / 15);
    // Starting on the heading means that no service is marked until the user picks one.
    options_[kServisHeading]->setChecked(true);
    options_[kServisHeading]->setFocus();
    // Queued, so the warning comes from the event loop after the constructor has returned.
    QTimer::singleShot(0, this, [this] { warn(); });
}

Servis::~Servis() = default;

QRadioButton *Servis::servis1(int index) const
{
    return index >= 0 && index < kServisCount ? options_[size_t(index)] : nullptr;
}

void Servis::warn()
{
    refuse(QStringLiteral("D İ K K A T\n\n"
                          "D o s y a   S e r v i s   S e ç e n e k l e r i   Ç a l ı ş t ı r ı l m a d a n    Ö n c e;\n\n"
                          "P r o g r a m ı n   D i ğ e r   T e r m i n a l l e r d e   Ç a l ı ş m a d ı ğ ı n d a n   "
                          "E m i n   O l u n u z,\n\n"
                          "v e   M U T L A K A   Y E D E K   a l ı n ı z."));
}

// Returning true keeps the radio button from also acting on a key handled here; other keys and
// events go on to the base class.
bool Servis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return MaintenanceWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        serviskapat();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
        // The inner search turns the button into its index, the outer one turns the index into its
        // screen place. An object that is not one of the buttons gives 23, which no row has, and
        // the key is swallowed.
        const auto at = std::find(screenOrder_.begin(), screenOrder_.end(),
                                  int(std::find(options_.begin(), options_.end(), watched) - options_.begin()));
        if (at == screenOrder_.end())
            return true;
        const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
        const qsizetype n = qsizetype(screenOrder_.size());
        const qsizetype here = at - screenOrder_.begin();
        // Wraps at both ends with n = 23: Up from place 0 gives (0 + 22) % 23 = 22, the last row,
        // and Down from 22 gives 0. Adding n - 1 avoids the negative remainder that subtracting 1
        // would give at place 0.
        const int next = screenOrder_[size_t((here + (back ? n - 1 : 1)) % n)];
        // Moving the mark only marks: a run starts when it is asked for.
        options_[size_t(next)]->setFocus();
        options_[size_t(next)]->setChecked(true);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const auto at = std::find(options_.begin(), options_.end(), watched);
        if (at != options_.end())
            choose(int(at - options_.begin()));
        return true;
    }
    return MaintenanceWindow::eventFilter(watched, event);
}

void Servis::choose(int index)
{
    if (index < 0 || index >= kServisCount || index == kServisHeading)
        return;
    // Enter arrives here without a click, so the mark is set to match what is about to run.
    options_[size_t(index)]->setChecked(true);
    if (!db_) {
        refuse(QStringLiteral("Firma veritabanı açılamıyor."));
        return;
    }
    if (index >= 2 && index <= 15)
        runCheck(index);
    else
        runWriting(index);
}

// The services return an error text, empty on success. An error is shown alone; otherwise the end
// notice appears, followed by the note if the service left one.
void Servis::runWriting(int index)
{
    const ServiceTexts texts = runTexts(index);
    if (!ask(texts.confirm + kServisAsk, mb::YesNo | mb::Critical | mb::DefaultButton2))
        return;
    QString error, note;
    {
        // The pointer returns to normal at the end of this block, before the result message.
        MaintenanceBusy busy;
        switch (index) {
        case 0: error = carikartservis(*db_, &note); break;
        case 1: error = stokkartservis(*db_, &note); break;
        case 17: error = kasakontrol(*db_); break;
        case 18: error = carihareketservis(*db_); break;
        case 19: error = stokhareketservis(*db_, &note); break;
        case 20: error = personelhareketservis(*db_, &note); break;
        case 21: error = irsaliyestokservis(*db_, 1); break;
        case 22: error = irsaliyestokservis(*db_, 2); break;
        default: return;
        }
    }
    // A run that left cards past the card limit names them after its end notice.
    refuse(!error.isEmpty() ? error : note.isEmpty() ? texts.done : texts.done + QStringLiteral("\n\n") + note);
}

// Findings are results, not errors: each gets its own message and the end notice follows. An error
// stops the method before either.
void Servis::runCheck(int index)
{
    const int kind = servisCheckKind(index);
    const ServiceTexts texts = checkTexts(kind);
    if (!ask(texts.confirm + kServisAsk, mb::YesNo | mb::Critical | mb::DefaultButton2))
        return;
    CheckResult result;
    {
        MaintenanceBusy busy;
        // Indexes 2 to 7, 8 to 13 and 14 to 15 go to different routines, which receive the kind
        // and not the index: option 8 calls `hareketkontrol` with 5.
        if (index <= 7)
            result = evrakkontrol(*db_, kind);
        else if (index <= 13)
            result = hareketkontrol(*db_, kind);
        else
            result = bordrokontrol(*db_, kind);
    }
    if (!result.error.isEmpty()) {
        refuse(result.error);
        return;
    }
    for (const QString &finding : result.findings)
        refuse(finding);
    refuse(texts.done);
}

void Servis::serviskapat()
{
    close();
}

} // namespace melvork::maintenance
