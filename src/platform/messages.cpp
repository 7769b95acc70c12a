#include "platform/messages.h"

#include "platform/windowfont.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace melvork {

namespace {

MessageService *g_service = nullptr;
// The windows in the order the user came to them: shown, or given the keys back by a box. The
// last one still on the screen is the window a box stands over while no window is active (the
// window manager activates a window a moment after it maps it, and again after a box).
QList<QPointer<QWidget>> g_windowsInUse;

void cameToWindow(QWidget *w)
{
    g_windowsInUse.removeIf([w](const QPointer<QWidget> &p) { return !p || p == w; });
    g_windowsInUse.append(w);
}

// Notes each window as it shows or becomes active: working windows, cards, dialogs; not popups,
// tooltips or boxes.
class ShownWindows : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
                !qobject_cast<QMessageBox *>(w))
                cameToWindow(w);
        }
        return false;
    }
};

void watchShownWindows()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new ShownWindows(app));
}
Q_COREAPP_STARTUP_FUNCTION(watchShownWindows)

const char *const kResultProperty = "melvorkResult";

// Cut at the first zero character, as the window system reads a text.
QString cutAtZero(const QString &s)
{
    const qsizetype z = s.indexOf(QChar(0));
    return z < 0 ? s : s.left(z);
}

QString normaliseLineBreaks(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    return s;
}

QMessageBox::ButtonRole roleOf(int result)
{
    switch (result) {
    case mbr::Ok: return QMessageBox::AcceptRole;
    case mbr::Cancel: return QMessageBox::RejectRole;
    case mbr::Abort: return QMessageBox::RejectRole;
    case mbr::Retry: return QMessageBox::AcceptRole;
    case mbr::Ignore: return QMessageBox::AcceptRole;
    case mbr::Yes: return QMessageBox::YesRole;
    case mbr::No: return QMessageBox::NoRole;
    }
    return QMessageBox::AcceptRole;
}

// Room a box keeps beside its text: the icon and the margins.
constexpr int kBesideBoxText = 130;
// The longest line a box too tall for the screen keeps whole.
constexpr int kLongestBoxLine = 400;
// What a wrapped line keeps free of the label's width, for the rounding of the glyphs' widths.
constexpr int kLabelSlack = 4;

// A word (a run of characters between blanks) wider than `room`, a figure in words or a path,
// gets a zero-width space where each line of it reaches the room, so that the box wraps it
// there instead of cutting it at its edge.
QString breakWiderWords(const QString &text, const QFontMetrics &fm, int room)
{
    QString out;
    qsizetype start = 0;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        if (k < text.size() && text.at(k) != u' ' && text.at(k) != u'\n')
            continue;
        const QString word = text.mid(start, k - start);
        if (room > 0 && fm.horizontalAdvance(word) > room) {
            QString line;
            for (const QChar c : word) {
                if (!line.isEmpty() && fm.horizontalAdvance(line + c) > room) {
                    out += line + QChar(0x200B);
                    line.clear();
                }
                line += c;
            }
            out += line;
        } else {
            out += word;
        }
        if (k < text.size())
            out += text.at(k);
        start = k + 1;
    }
    return out;
}

// The box of the Qt service: each line of its text whole where the screen has room for it
// (else wrapped at the gaps between words, a word wider than the box where it reaches the
// edge), wide enough for its title as the window manager draws it, the title bar's icon and
// buttons included, and centred over the window it speaks for at its final size.
class TitledBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
        // The box takes the width its text asks for, up to the widest it may grow.
        if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            const int widest = screenArea.width() <= 1024 ? screenArea.width() : std::min(screenArea.width() - 480, 1000);
            const int room = std::max(0, widest - kBesideBoxText);
            const QFontMetrics fm = label->fontMetrics();
            wordRoom_ = room - kLabelSlack;
            label->setText(breakWiderWords(label->text(), fm, wordRoom_));
            int longest = 0;
            for (const QString &line : label->text().split(u'\n'))
                longest = std::max(longest, fm.horizontalAdvance(line));
            label->setMinimumWidth(std::min(longest + 2, room));
        }
        QMessageBox::showEvent(e); // fixes the size for the text
        fitScreenHeight();
        const int wanted = std::min(titleBarWidth(windowTitle()), screenArea.width());
        if (width() < wanted) {
            // The label takes the room too, so that the box keeps the width when it works out
            // its size again (a layout request after it shows).
            if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                label->setMinimumWidth(label->width() + wanted - width());
            const int h = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : height();
            setFixedSize(wanted, h > 0 ? h : height());
        }
        centreOverParent();
        // A window that asks as it shows (the backup) is not framed yet: the window manager
        // frames and places it after the box is placed, and the box follows it.
        if (QWidget *p = parentWidget() ? parentWidget()->window() : nullptr; p && p != followed_) {
            p->installEventFilter(this);
            followed_ = p;
        }
    }
    // A box that works out its size again once shown (its text laid out anew) stays centred.
    void resizeEvent(QResizeEvent *e) override
    {
        QMessageBox::resizeEvent(e);
        if (isVisible())
            centreOverParent();
    }
    // Its window moved or framed while the box stands over it: the box is placed over it anew.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == followed_ && isVisible() && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
            centreOverParent();
        return QMessageBox::eventFilter(o, e);
    }

private:
    // The box, its frame included, centred over its parent's frame (else over the screen's
    // available area), clear of the parent's title bar (a box taller than the window stands
    // from the top of its client area down) and inside that area. Until the window manager
    // has framed the box, its frame is taken to be the parent's title bar and side borders,
    // and at the bottom its side border: a box has no resize handle. The box is placed by its
    // client area, which a window manager puts where it is asked whichever gravity it reads
    // (a frame position asked before the box maps was taken for the client's, the box
    // standing a title bar's height above the centre).
    void centreOverParent()
    {
        const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
        const auto frameOf = [](const QWidget *w) {
            const QRect outer = w->frameGeometry(), inner = w->geometry();
            return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
        };
        QRect over = area;
        int clientTop = area.top();
        // The box's own frame once the window manager shows it; before, what Qt tells of it is
        // no frame at all or a guess.
        const bool framed = windowHandle() && windowHandle()->isExposed();
        QMargins frame = framed ? frameOf(this) : QMargins();
        if (const QWidget *p = parentWidget() ? parentWidget()->window() : nullptr; p && p->isVisible()) {
            over = p->frameGeometry();
            clientTop = p->geometry().top();
            if (frame.isNull()) {
                frame = frameOf(p);
                frame.setBottom(frame.left());
            }
        }
        QRect outer(QPoint(), size().grownBy(frame));
        outer.moveCenter(over.center());
        outer.moveTop(std::max(outer.top(), clientTop));
        outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
        outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
        setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
    }

    // A text too tall for the screen's available area keeps its first and last lines and loses
    // those between, a line in their place saying how many, and a line too long for a few rows
    // of the box is cut: the box and its buttons stay on the screen. True when the text was cut.
    bool fitScreenHeight()
    {
        if (!screen())
            return false;
        // Room for the title bar and the frame the window manager puts round the box.
        const int room = screen()->availableGeometry().height() - 4 * fontMetrics().height();
        if (height() <= room)
            return false;
        QStringList lines = text().split(u'\n');
        for (QString &line : lines)
            if (line.size() > kLongestBoxLine)
                line = line.left(kLongestBoxLine - 3) + QStringLiteral("...");
        const auto leaveOut = [&](qsizetype n) {
            if (n == 0) {
                showText(lines.join(u'\n'));
                return;
            }
            const qsizetype kept = lines.size() - n, head = (kept + 1) / 2;
            showText((lines.mid(0, head) << QStringLiteral("(Aradaki %1 satır gösterilmedi.)").arg(n)
                                         << lines.mid(head + n))
                        .join(u'\n'));
        };
        // The fewest lines left out that let the box fit (the box shrinks as more go).
        qsizetype low = 0, high = lines.size();
        while (low < high) {
            const qsizetype mid = (low + high) / 2;
            leaveOut(mid);
            if (height() <= room)
                high = mid;
            else
                low = mid + 1;
        }
        leaveOut(low);
        return true;
    }

    // Sets the text as the box shows it, its words wider than the box broken where they reach
    // its edge.
    void showText(const QString &text)
    {
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        setText(label ? breakWiderWords(text, label->fontMetrics(), wordRoom_) : text);
    }

    int wordRoom_ = 0;
    QPointer<QWidget> followed_;
};

// After a message box the box or cell that keeps or takes the focus has its whole text
// selected, so that what the user types next replaces it. The selection is made once the
// program has handled the event that brought the box (a window may still put a text into the
// box after it), again whenever the focus comes back (the window manager hands the keys back
// to the window after the box has gone) and after a key release (a mask may have moved the
// caret); the user's next key or click ends it.
class SelectAfterBox : public QObject
{
public:
    static void arm()
    {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!app)
            return;
        static SelectAfterBox *instance = nullptr;
        if (!instance) {
            instance = new SelectAfterBox(app);
            app->installEventFilter(instance);
        }
        instance->armed_ = true;
        ++instance->turn_;
        instance->selectLater();
    }

protected:
    bool eventFilter(QObject *o, QEvent *event) override
    {
        if (!armed_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            armed_ = false;
            break;
        case QEvent::FocusIn:
            // Selected at once too: the user's next key may come before the event loop turns.
            if (o == QApplication::focusWidget())
                selectFocusedText();
            selectLater();
            break;
        case QEvent::KeyRelease: selectLater(); break;
        default: break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void selectLater()
    {
        QMetaObject::invokeMethod(
            this,
            [this, turn = turn_] {
                if (armed_ && turn == turn_)
                    selectFocusedText();
            },
            Qt::QueuedConnection);
    }
    static void selectFocusedText()
    {
        QWidget *w = QApplication::focusWidget();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            w = combo->lineEdit();
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            spin->selectAll();
    }

    bool armed_ = false;
    quint64 turn_ = 0;
};

} // namespace

QString keepLetterSpacedWords(const QString &text)
{
    // A token is a run of characters between blanks; a letter-spaced word is a chain of
    // one-character tokens (its last one may carry a full stop: "d ı ." or "d i."). A single
    // blank that touches a one-character token becomes a no-break space; the wider gaps between
    // the words stay breakable.
    auto tokenLength = [&](qsizetype from, int step) {
        qsizetype n = 0;
        for (qsizetype k = from; k >= 0 && k < text.size() && !text.at(k).isSpace(); k += step)
            ++n;
        return n;
    };
    QString out = text;
    for (qsizetype k = 1; k + 1 < text.size(); ++k) {
        if (text.at(k) != QLatin1Char(' ') || text.at(k - 1).isSpace() || text.at(k + 1).isSpace())
            continue;
        if (tokenLength(k - 1, -1) == 1 || tokenLength(k + 1, 1) == 1)
            out[k] = QChar(0x00A0);
    }
    return out;
}

BoxLayout decodeStyle(int style)
{
    BoxLayout l;
    switch (style & 0x0F) {
    case 1: l.buttons = {mbr::Ok, mbr::Cancel}; l.escapeButton = mbr::Cancel; break;
    case 2: l.buttons = {mbr::Abort, mbr::Retry, mbr::Ignore}; l.escapeButton = mbr::Abort; break;
    case 3: l.buttons = {mbr::Yes, mbr::No, mbr::Cancel}; l.escapeButton = mbr::Cancel; break;
    // A Yes/No box has no Cancel; Esc and the close box answer No, the answer that lets
    // nothing go on.
    case 4: l.buttons = {mbr::Yes, mbr::No}; l.escapeButton = mbr::No; break;
    case 5: l.buttons = {mbr::Retry, mbr::Cancel}; l.escapeButton = mbr::Cancel; break;
    default: l.buttons = {mbr::Ok}; l.escapeButton = mbr::Ok; break;
    }
    const int defaultIndex = (style >> 8) & 0x0F;
    l.defaultButton = defaultIndex < l.buttons.size() ? l.buttons[defaultIndex] : l.buttons[0];
    switch (style & 0x70) {
    case mb::Critical: l.icon = BoxLayout::Icon::Critical; break;
    case mb::Question: l.icon = BoxLayout::Icon::Question; break;
    case mb::Exclamation: l.icon = BoxLayout::Icon::Exclamation; break;
    case mb::Information: l.icon = BoxLayout::Icon::Information; break;
    default: l.icon = BoxLayout::Icon::None; break;
    }
    return l;
}

QString buttonText(int result)
{
    switch (result) {
    case mbr::Ok: return QStringLiteral("Tamam");
    case mbr::Cancel: return QStringLiteral("İptal");
    case mbr::Abort: return QStringLiteral("Durdur");
    case mbr::Retry: return QStringLiteral("Yeniden Dene");
    case mbr::Ignore: return QStringLiteral("Yoksay");
    case mbr::Yes: return QStringLiteral("Evet");
    case mbr::No: return QStringLiteral("Hayır");
    }
    return QString();
}

MessageService::~MessageService() = default;

int MessageService::show(const QString &text, int style, const QString &title)
{
    const int result = present(normaliseLineBreaks(cutAtZero(text)), style, cutAtZero(title));
    SelectAfterBox::arm();
    return result;
}

MessageService &messages()
{
    static QtMessageService qtService;
    return g_service ? *g_service : qtService;
}

void setMessageService(MessageService *service)
{
    g_service = service;
}

QWidget *windowInUse()
{
    QWidget *active = QApplication::activeWindow();
    // A window shown since the active one became active, which the window manager has not
    // activated yet (one that asks as soon as it shows, the backup), is the one in use.
    for (auto it = g_windowsInUse.crbegin(); it != g_windowsInUse.crend(); ++it) {
        if (active && *it == active)
            return active;
        if (*it && (*it)->isVisible() && !(*it)->isMinimized())
            return active && !g_windowsInUse.contains(active) ? active : it->data();
    }
    return active;
}

int msgbox(const QString &text, int style, const QString &title)
{
    return messages().show(text, style, title);
}

int msgbox(const QString &text, int style)
{
    return messages().show(text, style, kProgramName);
}

std::unique_ptr<QMessageBox> QtMessageService::build(const QString &text, int style,
                                                     const QString &title, QWidget *parent)
{
    if (!parent)
        parent = windowInUse();
    const BoxLayout l = decodeStyle(style);
    auto box = std::make_unique<TitledBox>(parent);
    // A title kept as a text of fixed width ends in blanks: the window manager would count them
    // in its title bar and cut the title short, so the box shows it without them.
    qsizetype titleEnd = title.size();
    while (titleEnd > 0 && title.at(titleEnd - 1) == u' ')
        --titleEnd;
    box->setWindowTitle(title.left(titleEnd));
    box->setText(keepLetterSpacedWords(text));
    box->setTextFormat(Qt::PlainText);
    switch (l.icon) {
    case BoxLayout::Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case BoxLayout::Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case BoxLayout::Icon::Question: box->setIcon(QMessageBox::Question); break;
    case BoxLayout::Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case BoxLayout::Icon::Information: box->setIcon(QMessageBox::Information); break;
    }
    for (int result : l.buttons) {
        QPushButton *b = box->addButton(buttonText(result), roleOf(result));
        b->setProperty(kResultProperty, result);
        if (result == l.defaultButton)
            box->setDefaultButton(b);
        if (result == l.escapeButton)
            box->setEscapeButton(b);
    }
    return box;
}

int QtMessageService::resultOf(const QMessageBox &box)
{
    const QAbstractButton *b = box.clickedButton();
    if (!b)
        b = box.escapeButton();
    return b ? b->property(kResultProperty).toInt() : mbr::Cancel;
}

int QtMessageService::present(const QString &text, int style, const QString &title)
{
    // The window the box stands over takes the keys again once the box closes, whatever the
    // window manager (or none) makes active then: the next key goes where it went before the
    // box. A box shown straight after another, before that window is active again, stands over
    // the same window.
    QPointer<QWidget> over = windowInUse();
    auto box = build(text, style, title, over);
    box->exec();
    const int result = resultOf(*box);
    box.reset();
    if (over && over->isVisible() && over->isEnabled()) {
        over->activateWindow();
        cameToWindow(over);
    }
    return result;
}

int ScriptedMessages::present(const QString &text, int style, const QString &title)
{
    int result = queue_.isEmpty() ? defaultAnswer_ : queue_.takeFirst();
    if (result == 0)
        result = decodeStyle(style).defaultButton;
    boxes_.append(Box{text, style, title, result});
    return result;
}

MessageServiceGuard::MessageServiceGuard(MessageService *service) : previous_(g_service)
{
    g_service = service;
}

MessageServiceGuard::~MessageServiceGuard()
{
    g_service = previous_;
}

} // namespace melvork
