#include "ui/look.h"

#include "platform/folders.h"

#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/vbcolor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <map>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QScreen>

namespace melvork {

namespace {
const char *const kBackgroundName = "backgroundPicture";

// The focus mark: a frame in the focus colour with a white line inside it, seen on a grey
// button as on a coloured caption.
void drawFocusMark(QPainter *p, const QRect &r)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(vbColor(focuscolor::Back), kFocusMarkWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const int half = kFocusMarkWidth / 2;
    p->drawRect(r.adjusted(half, half, -half, -half));
    p->setPen(QPen(Qt::white, 1));
    p->drawRect(r.adjusted(kFocusMarkWidth, kFocusMarkWidth, -kFocusMarkWidth - 1, -kFocusMarkWidth - 1));
    p->restore();
}

// The combo box whose open list `view` is (the list stands in a popup frame of the combo box).
const QComboBox *comboOf(const QWidget *view)
{
    const QWidget *frame = view->parentWidget();
    return frame ? qobject_cast<const QComboBox *>(frame->parentWidget()) : nullptr;
}

// The desktop's colours of a list and of its current item, each set, so that none follows the
// colours of the widget the list stands in.
QPalette desktopListPalette()
{
    const QPalette desktop = QApplication::palette();
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText,
                                         QPalette::Highlight, QPalette::HighlightedText, QPalette::AlternateBase})
            p.setColor(group, role, desktop.color(group, role));
    return p;
}

// The desktop's style, marking the list box, button, check box, option button or grid that has
// the focus (drawFocusMark), whether the focus came by a key or the program gave it: the style's
// own focus frame shows only after a key moved the focus, and only faintly. The mark runs along
// the control's edge, never around its caption: a check box or option button keeps
// kFocusMarkRoom free inside its edge, its box and caption drawn within, and a grid's frame is as
// wide as the mark, its cells within; so the mark crosses no letter.
class FocusMarkStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        // A button is marked along its edge (drawControl), not by the style's frame round its
        // caption.
        if (pe == PE_FrameFocusRect && qobject_cast<const QAbstractButton *>(w))
            return;
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (ce == CE_CheckBox || ce == CE_RadioButton) {
            if (const auto *b = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
                QStyleOptionButton inside = *b;
                inside.rect = b->rect.adjusted(kFocusMarkRoom, kFocusMarkRoom, -kFocusMarkRoom, -kFocusMarkRoom);
                QProxyStyle::drawControl(ce, &inside, p, w);
                if (opt->state & State_HasFocus)
                    drawFocusMark(p, opt->rect);
                return;
            }
        }
        QProxyStyle::drawControl(ce, opt, p, w);
        if (ce == CE_PushButtonBevel && (opt->state & State_HasFocus))
            drawFocusMark(p, opt->rect);
        // A grid, empty or not: on its frame, outside its cells and headings.
        if (ce == CE_ShapedFrame && qobject_cast<const QAbstractItemView *>(w) && w->hasFocus())
            drawFocusMark(p, opt->rect);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        // A list box that takes no typing; a box that does shows its focus by its colours.
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
        if (cc == CC_ComboBox && combo && !combo->editable && (opt->state & State_HasFocus))
            drawFocusMark(p, opt->rect);
    }
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &size, const QWidget *w) const override
    {
        QSize s = QProxyStyle::sizeFromContents(ct, opt, size, w);
        if (ct == CT_CheckBox || ct == CT_RadioButton)
            s += QSize(2 * kFocusMarkRoom, 2 * kFocusMarkRoom);
        return s;
    }
    QRect subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const override
    {
        // Where a click or the style finds the box and caption: inside the room the mark keeps.
        switch (se) {
        case SE_CheckBoxIndicator:
        case SE_CheckBoxContents:
        case SE_CheckBoxFocusRect:
        case SE_RadioButtonIndicator:
        case SE_RadioButtonContents:
        case SE_RadioButtonFocusRect:
            if (w && opt->rect == w->rect()) {
                QStyleOption inside = *opt;
                inside.rect = opt->rect.adjusted(kFocusMarkRoom, kFocusMarkRoom, -kFocusMarkRoom, -kFocusMarkRoom);
                return QProxyStyle::subElementRect(se, &inside, w);
            }
            break;
        default:
            break;
        }
        return QProxyStyle::subElementRect(se, opt, w);
    }
    void polish(QWidget *w) override
    {
        QProxyStyle::polish(w);
        // The open list of a combo box draws in the desktop's colours, not in those its box
        // takes with the focus (white on red), so that its current item stands out whatever
        // the box's colours.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && comboOf(view))
            view->setPalette(desktopListPalette());
    }
    int pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const override
    {
        const int m = QProxyStyle::pixelMetric(pm, opt, w);
        // A grid's frame holds the mark and its white line.
        if (pm == PM_DefaultFrameWidth && qobject_cast<const QAbstractItemView *>(w))
            return std::max(m, kFocusMarkWidth + 1);
        return m;
    }
};

} // namespace

void installFocusMarks()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || dynamic_cast<FocusMarkStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/melvork/melvork-%1.png").arg(size), QSize(size, size));
    return icon;
}

void setGridBackground(QAbstractItemView *grid, quint32 bbggrr)
{
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, vbColor(bbggrr));
    // Dimmed, but far from the background: the rows must not vanish.
    p.setColor(QPalette::Disabled, QPalette::Text, vbColor(focuscolor::InactiveText));
    grid->setPalette(p);
}

QLineEdit *readOnlyBox(QWidget *parent, Qt::Alignment align)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(align);
    return e;
}

namespace {
// The widest a box grows to: wider texts scroll.
constexpr int kWidestBox = 900;
const char *const kFitsProperty = "melvorkFitsText";
const char *const kAtFieldProperty = "melvorkAtField";
const char *const kLongFieldProperty = "melvorkLongField";
const char *const kWidestProperty = "melvorkWidestText";
const char *const kDateProperty = "melvorkDateBox";
const char *const kTypingLimitProperty = "melvorkTypingLimit";

bool holds(QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && holds(item->layout(), w)))
            return true;
    }
    return false;
}

} // namespace

bool isLaidOut(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), w);
}

namespace {

// The room the style and the box take beside its text: the frame, the text margins, the 2
// pixels the box keeps free on either side, and the caret and the font's largest overhangs on
// the left and the right, which the box keeps free too before it shows a text from its start
// to its end whatever its caret (boxRoomFor).
int besideText(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = QRect(0, 0, 1000, box->height());
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins m = box->textMargins();
    return 1000 - box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() + m.left() + m.right() +
           2 * 2 + boxRoomFor(box, QString());
}

// A box placed by hand that grew past the right edge of the widget holding it: that widget
// widens with it, keeping the room it had beside the box, and so on up to the window (within
// the widest window); a widget a layout places gets its minimum width and leaves the rest to
// the layout.
void widenHolders(QWidget *box, int oldRight)
{
    QWidget *w = box;
    while (!w->isWindow() && !isLaidOut(w)) {
        QWidget *holder = w->parentWidget();
        if (!holder)
            return;
        const int right = w->geometry().x() + w->width();
        const int oldWidth = holder->width();
        if (right <= oldWidth)
            return;
        const int need = std::min(kWidestWindow, right + std::max(0, oldWidth - oldRight));
        if (need <= oldWidth)
            return;
        if (isLaidOut(holder) || holder->minimumWidth() == holder->maximumWidth()) {
            holder->setMinimumWidth(need);
            if (holder->maximumWidth() < need)
                holder->setMaximumWidth(need);
        } else if (holder->maximumWidth() < need) {
            holder->setMaximumWidth(need);
        }
        holder->resize(need, holder->height());
        oldRight = oldWidth;
        w = holder;
    }
}

// Widens a box to `need` pixels: in its layout, or in place.
void growBox(QLineEdit *box, int need)
{
    need = std::min(kWidestBox, need);
    if (need <= box->minimumWidth() || (!isLaidOut(box) && need <= box->width()))
        return;
    if (box->maximumWidth() < need)
        box->setMaximumWidth(need);
    if (isLaidOut(box)) {
        box->setMinimumWidth(need);
    } else if (need > box->width()) {
        const int oldRight = box->geometry().x() + box->width();
        box->resize(need, box->height());
        widenHolders(box, oldRight);
    }
}

// Whether the boxes of `kinds` take digits alone (amounts, dates, numbers).
bool takesDigits(BoxKind kind)
{
    return kind != BoxKind::Text && kind != BoxKind::Code;
}

} // namespace

int boxWidthForText(const QLineEdit *box)
{
    if (box->text().isEmpty())
        return 0;
    const QString shown =
        box->echoMode() == QLineEdit::Normal ? box->text() : QString(box->text().size(), QChar(0x25CF));
    return boxWidthFor(box, shown);
}

int boxRoomFor(const QLineEdit *box, const QString &text)
{
    const QFontMetrics fm = box->fontMetrics();
    return fm.horizontalAdvance(text) + 1 + std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
}

int boxWidthFor(const QLineEdit *box, const QString &text)
{
    return box->fontMetrics().horizontalAdvance(text) + besideText(box);
}

namespace {

// The character of `among` that `font` draws widest, measured over a run of it (advances are
// fractional). Measuring takes a run of each character, so a font's answer is kept: every box
// of a window asks it.
QChar widestOf(const QFont &font, QStringView among)
{
    static QHash<QString, QChar> known;
    const QString key = font.key() + u'|' + among.toString();
    if (const auto k = known.constFind(key); k != known.cend())
        return *k;
    const QFontMetrics fm(font);
    QChar widest = among.front();
    int most = -1;
    for (const QChar c : among)
        if (const int w = fm.horizontalAdvance(QString(8, c)); w > most) {
            most = w;
            widest = c;
        }
    known.insert(key, widest);
    return widest;
}

} // namespace

QChar widestDigit(const QFont &font)
{
    return widestOf(font, u"0123456789");
}

QChar widestLetter(const QFont &font)
{
    return widestOf(font, u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZabcçdefgğhıijklmnoöpqrsştuüvwxyz");
}

QString widestForm(const QFont &font, const QString &text)
{
    const QChar digit = widestDigit(font);
    QString out = text;
    for (QChar &c : out)
        if (c >= u'0' && c <= u'9')
            c = digit;
    return out;
}

QString widestField(const QFont &font, int chars, bool digits)
{
    return QString(std::max(0, chars), digits ? widestDigit(font) : widestLetter(font));
}

int boxWidthForField(const QLineEdit *box, int chars, bool digits)
{
    return boxWidthFor(box, widestField(box->font(), chars, digits));
}

int boxWidthForWidest(const QLineEdit *box, const QString &widest)
{
    return boxWidthFor(box, widestForm(box->font(), widest));
}

int typingLimit(const QLineEdit *box)
{
    const QVariant own = box->property(kTypingLimitProperty);
    return own.isValid() ? own.toInt() : box->maxLength();
}

void showStoredText(QLineEdit *box, const QString &text)
{
    if (!box->property(kTypingLimitProperty).isValid())
        box->setProperty(kTypingLimitProperty, box->maxLength());
    // The limit never stands under a text the box holds: a limit lowered under the text cuts it.
    const int limit = std::max(typingLimit(box), int(text.size()));
    if (limit > box->maxLength())
        box->setMaxLength(limit);
    box->setText(text);
    // The limit set again leaves the caret where the text put it (showFromStart: at its start).
    const int caret = box->cursorPosition();
    box->setMaxLength(limit);
    box->setCursorPosition(caret);
}

void showFromStart(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus() && !box->isModified())
            box->setCursorPosition(0);
    });
}

void roomPastTypingLimit(QLineEdit *box, int chars)
{
    if (!box->property(kTypingLimitProperty).isValid())
        box->setProperty(kTypingLimitProperty, box->maxLength());
    box->setMaxLength(std::max(box->maxLength(), int(box->text().size()) + chars));
}

void restoreTypingLimit(QLineEdit *box)
{
    const int own = typingLimit(box);
    if (box->maxLength() > own && box->text().size() <= own)
        box->setMaxLength(own);
}

void groupedTypingLimit(QLineEdit *box, int fieldChars)
{
    const int limit = fieldChars + std::max(0, fieldChars - 1) / 3;
    if (box->property(kTypingLimitProperty).isValid())
        box->setProperty(kTypingLimitProperty, limit);
    box->setMaxLength(std::max(limit, int(box->text().size())));
}

void keepAtField(QLineEdit *box)
{
    box->setProperty(kAtFieldProperty, true);
}

void showsText(QLineEdit *box, const QString &widest)
{
    box->setProperty(kWidestProperty, widest);
}

QString widestTextOf(const QLineEdit *box)
{
    return box->property(kWidestProperty).toString();
}

void showsDate(QLineEdit *box)
{
    box->setProperty(kDateProperty, true);
    showsText(box, kWidestDate);
}

bool isDateBox(const QLineEdit *box)
{
    return box && box->property(kDateProperty).toBool();
}

void showsDigits(QLineEdit *box, int digits)
{
    showsText(box, QString(digits, u'0'));
}

void showsField(QLineEdit *box, const FieldDecl &field)
{
    const int chars = fieldChars(field);
    if (field.type == FieldType::Date)
        showsDate(box);
    else if (chars < 0)
        showsDigits(box, -chars);
    else if (chars > 0)
        box->setMaxLength(chars);
}

void sizedByOwner(QLineEdit *box)
{
    box->setProperty(kFitsProperty, true);
}

void keepReadable(QWidget *w)
{
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, vbColor(focuscolor::InactiveText));
    w->setPalette(p);
}

void keepBoxesReadable(QWidget *window)
{
    if (!window)
        return;
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        keepReadable(box);
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        keepReadable(view);
}

void fitBoxToText(QLineEdit *box)
{
    if (!box || box->property(kOverlayProperty).toBool() || box->text().isEmpty())
        return;
    growBox(box, boxWidthForText(box));
}

void fitBoxToField(QLineEdit *box, bool digits)
{
    if (!box)
        return;
    // A date box is as wide as its date (fitBoxesToText), not as ten of the widest character.
    if (isDateBox(box))
        return;
    int n = typingLimit(box);
    if (n > kWidestField && box->property(kLongFieldProperty).toBool())
        n = kWidestField;
    if (box->property(kOverlayProperty).toBool() || n <= 0 || n > kWidestField || box->echoMode() != QLineEdit::Normal)
        return;
    growBox(box, boxWidthForField(box, n, digits));
}

void sizeForLongField(QLineEdit *box)
{
    box->setProperty(kLongFieldProperty, true);
}

void fitBoxesToText(QWidget *window)
{
    if (!window)
        return;
    std::map<const QWidget *, BoxKind> kinds;
    for (BoxArray *a : window->findChildren<BoxArray *>())
        for (int i = 0; i < a->count(); ++i)
            if (const QWidget *b = a->box(i))
                kinds[b] = a->kind(i);
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (box->property(kFitsProperty).toBool() || box->property(kOverlayProperty).toBool())
            continue;
        // A combo box's own line edit follows its combo box.
        if (qobject_cast<QComboBox *>(box->parentWidget()))
            continue;
        box->setProperty(kFitsProperty, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            if (!box->hasFocus())
                fitBoxToText(box);
        });
        const auto kind = kinds.find(box);
        const bool digits = kind != kinds.end() && takesDigits(kind->second);
        fitBoxToField(box, digits);
        const int field = typingLimit(box) > kWidestField && box->property(kLongFieldProperty).toBool()
                              ? kWidestField
                              : typingLimit(box);
        if (box->property(kAtFieldProperty).toBool() && field <= kWidestField && !isDateBox(box))
            box->setMaximumWidth(std::max(box->minimumWidth(), boxWidthForField(box, field, digits)));
        if (const QString widest = box->property(kWidestProperty).toString(); !widest.isEmpty()) {
            const int need = boxWidthForWidest(box, widest);
            growBox(box, need);
            if (box->property(kAtFieldProperty).toBool() || isDateBox(box))
                box->setMaximumWidth(std::max(box->minimumWidth(), need));
        }
        fitBoxToText(box);
    }
}

namespace {

class TitleFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto *w = static_cast<QWidget *>(watched);
            int need = std::min(titleBarWidth(w->windowTitle()), kWidestWindow);
            if (const QScreen *s = w->screen())
                need = std::min(need, s->availableGeometry().width());
            if (w->width() < need) {
                if (w->maximumWidth() < need)
                    w->setMaximumWidth(need);
                w->resize(need, w->height());
            }
        }
        return false;
    }
};

} // namespace

void fitWindowToTitle(QWidget *window)
{
    const QString name = QStringLiteral("melvorkTitleFit");
    if (!window || !window->isWindow() || window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *fit = new TitleFit(window);
    fit->setObjectName(name);
    window->installEventFilter(fit);
}

void markOverlay(QWidget *w)
{
    w->setProperty(kOverlayProperty, true);
}

void markTotalsBlock(QWidget *w)
{
    w->setProperty(kTotalsBlockProperty, true);
}

void setIdleBackground(QWidget *box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, vbColor(focuscolor::IdleBack));
    // A list that takes no typing is drawn as a button.
    if (qobject_cast<QComboBox *>(box))
        p.setColor(QPalette::Button, vbColor(focuscolor::IdleBack));
    box->setPalette(p);
}

void setCaptionBackground(QWidget *caption, quint32 bbggrr, quint32 text)
{
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, vbColor(bbggrr));
    p.setColor(QPalette::WindowText, vbColor(text));
    // The style fills a check box's box with the base colour and draws the tick in the text
    // colour.
    if (qobject_cast<QAbstractButton *>(caption)) {
        caption->setBackgroundRole(QPalette::Window);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
    }
    caption->setPalette(p);
}

QToolButton *pickerImage(QWidget *parent, const QString &name, std::function<void()> pick)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QToolButton::clicked, parent, std::move(pick));
    return b;
}

QLabel *sectionHeading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(windowFont(8.25, true));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, vbColor(0xC0));
    p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
    l->setPalette(p);
    return l;
}

bool isBackgroundPicture(const QWidget *w)
{
    return w && w->objectName() == QLatin1String(kBackgroundName);
}

bool loadBackgroundPicture(QWidget *w, const QString &window)
{
    QPixmap pm;
    if (!w || !pm.load(windowPicturePath(window)))
        return false;
    auto *back = w->findChild<QLabel *>(QLatin1String(kBackgroundName), Qt::FindDirectChildrenOnly);
    if (!back) {
        back = new QLabel(w);
        back->setObjectName(QLatin1String(kBackgroundName));
        back->setAttribute(Qt::WA_TransparentForMouseEvents);
        back->setFocusPolicy(Qt::NoFocus);
    }
    back->setPixmap(pm);
    back->setGeometry(0, 0, pm.width(), pm.height());
    back->lower();
    back->show();
    return true;
}

bool loadPicture(QLabel *box, const QString &window)
{
    QPixmap pm;
    if (!box || !pm.load(windowPicturePath(window)))
        return false;
    box->setPixmap(pm);
    box->resize(pm.size());
    return true;
}

} // namespace melvork
