#include "look/lookcheck.h"

#include "ui/boxarray.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/screenfit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace melvork::test {

namespace {

QString shortText(QString s)
{
    s.replace(u'\n', u' ');
    if (s.size() > 40)
        s = s.left(37) + QStringLiteral("...");
    return s;
}

QString textOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    return QString();
}

QString nameOf(const QWidget *w)
{
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += u'#' + w->objectName();
    const QString t = textOf(w);
    if (!t.isEmpty())
        s += QStringLiteral(" \"") + shortText(t) + u'"';
    return s;
}

QString plain(const QString &text)
{
    QString t = text;
    // "&&" stays one "&"; a single "&" marks the access key and is not drawn.
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

int textWidth(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// Widgets whose children are their own parts, not the window's.
bool isCompound(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QHeaderView *>(w);
}

bool isBackground(const QWidget *w)
{
    return w->objectName() == QLatin1String("backgroundPicture");
}

bool isOverlay(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (p->property(kOverlayProperty).toBool())
            return true;
    return false;
}

// An amount or a quantity as the program shows them: "1,234.56", "-12.5", "123,456".
bool looksLikeNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?$|^-?\\d+\\.\\d+$"));
    const QString t = text.trimmed();
    return !t.isEmpty() && number.match(t).hasMatch() && (t.contains(u'.') || t.contains(u','));
}

// The value of a number as the program shows it ("1,234.56" is 1234.56).
double numberOf(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    return t.toDouble();
}

bool looksLikeDate(const QString &text)
{
    static const QRegularExpression date(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    return date.match(text.trimmed()).hasMatch();
}

// The frame a window is drawn in: its sub-window inside the main window, or itself.
QWidget *frameOf(QWidget *top)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(top->parentWidget()))
        return sub;
    return top;
}

// A text box of the window's own, not a part of a combo box nor laid over others on purpose.
bool isOwnBox(const QLineEdit *e)
{
    return !qobject_cast<const QComboBox *>(e->parentWidget()) && !isOverlay(e);
}

// How far a total may end from the end of its column, in pixels.
constexpr int kTotalSlack = 4;
// The least room between a box and a caption after it, in pixels.
constexpr int kCaptionClearance = 3;
// How far apart (in one of red, green and blue) a check box's inside and its surroundings are
// at least.
constexpr int kCheckBoxApart = 12;

class Checker
{
public:
    explicit Checker(QWidget *top) : top_(top), slack_(roundingSlack(top))
    {
        for (BoxArray *a : top->findChildren<BoxArray *>())
            for (int i = 0; i < a->count(); ++i)
                if (QWidget *b = a->box(i))
                    kinds_[b] = a->kind(i);
    }

    QList<LookFault> run()
    {
        title();
        walk(top_);
        for (QTableView *grid : grids_) {
            totalsUnder(grid);
            figuresInView(grid);
        }
        captionsInLine();
        captionsClearOfBoxesBefore();
        return faults_;
    }

private:
    void fault(const QWidget *w, const QString &what) { faults_.append({nameOf(w), what}); }

    QRect inTop(const QWidget *w) const { return QRect(w->mapTo(top_, QPoint(0, 0)), w->size()); }

    void title()
    {
        QWidget *frame = top_;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(top_->parentWidget()))
            frame = sub;
        // Its frame (title bar and borders, where the window system draws them) inside the
        // screen it stands on.
        const QSize framed = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
        QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (const QScreen *screen = frame->screen())
            room = screen->availableGeometry().size();
        if (framed.width() > room.width() || framed.height() > room.height())
            faults_.append({QStringLiteral("window"), QStringLiteral("the window is %1x%2 px (its frame %3x%4), larger than "
                                                                     "the screen (%5x%6)")
                                                          .arg(frame->width())
                                                          .arg(frame->height())
                                                          .arg(framed.width())
                                                          .arg(framed.height())
                                                          .arg(room.width())
                                                          .arg(room.height())});
        // As drawn, before any fitting to a smaller screen: within the screen the windows are
        // drawn for, no wider than the widest window the program makes.
        const QSize drawn = frame == top_ ? windows::drawnSizeOf(top_) : frame->size();
        const QSize drawnFramed = drawn + (framed - frame->size());
        if (drawn.width() > kWidestWindow || drawnFramed.width() > kDrawnForScreen.width() ||
            drawnFramed.height() > kDrawnForScreen.height())
            faults_.append({QStringLiteral("window"), QStringLiteral("the window as drawn is %1x%2 px (with its frame %3x%4), "
                                                                     "larger than the screen the windows are drawn for "
                                                                     "(%5x%6) or the widest window (%7 px)")
                                                          .arg(drawn.width())
                                                          .arg(drawn.height())
                                                          .arg(drawnFramed.width())
                                                          .arg(drawnFramed.height())
                                                          .arg(kDrawnForScreen.width())
                                                          .arg(kDrawnForScreen.height())
                                                          .arg(kWidestWindow)});
        // A window that fits the screen it stands on, as drawn and with its frame, is shown as
        // drawn: it neither scrolls nor gives up room (the pixel a screen scaled by a fraction
        // rounds a frame by left aside).
        const qreal scale = top_->devicePixelRatio();
        const QSize rounding = scale == std::floor(scale) ? QSize(0, 0) : QSize(1, 1);
        if (frame == top_ && drawnFramed.width() + rounding.width() <= room.width() &&
            drawnFramed.height() + rounding.height() <= room.height() &&
            (windows::fitScrollOf(top_) || drawn != top_->size()))
            faults_.append({QStringLiteral("window"), QStringLiteral("the window fits the screen (%1x%2 px with its frame, the "
                                                                     "screen %3x%4) but %5")
                                                          .arg(drawnFramed.width())
                                                          .arg(drawnFramed.height())
                                                          .arg(room.width())
                                                          .arg(room.height())
                                                          .arg(windows::fitScrollOf(top_)
                                                                   ? QStringLiteral("scrolls")
                                                                   : QStringLiteral("gave up room (%1x%2 px shown)")
                                                                         .arg(top_->width())
                                                                         .arg(top_->height()))});
        const QString t = frame->windowTitle();
        if (t.isEmpty())
            return;
        const int need = titleBarWidth(t);
        if (need > frame->width() + slack_)
            faults_.append({QStringLiteral("title \"") + t + u'"',
                            QStringLiteral("the window title needs %1 px with the title bar's buttons, the window is %2 px wide")
                                .arg(need)
                                .arg(frame->width())});
    }

    void walk(QWidget *parent)
    {
        QList<QWidget *> shown;
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(top_) || isBackground(w))
                continue;
            shown.append(w);
            inside(w, parent);
            fits(w);
            if (auto *grid = qobject_cast<QTableView *>(w)) {
                checkGrid(grid);
                grids_.append(grid);
            }
            else if (auto *list = qobject_cast<QListView *>(w))
                checkList(list);
            else if (auto *box = qobject_cast<QCheckBox *>(w))
                checkBoxShows(box);
            // A window larger than its screen holds its widgets in a scroll area: they are
            // the window's own.
            if (auto *scroll = qobject_cast<QScrollArea *>(w); scroll && scroll == windows::fitScrollOf(top_))
                walk(scroll->widget());
            else if (!isCompound(w))
                walk(w);
        }
        overlaps(shown);
    }

    // A widget that reaches past its parent (or its window) is cut there.
    void inside(QWidget *w, QWidget *parent)
    {
        // A heading over a column is cut where its column is (checked with the grid).
        if (isOverlay(w) || qobject_cast<ColumnHeadings *>(parent) || qobject_cast<ColumnFooter *>(parent))
            return;
        const QRect r = w->geometry();
        const QRect room = parent->rect();
        if (!room.contains(r)) {
            const bool window = parent == top_;
            fault(w, QStringLiteral("lies outside its %1 (%2,%3 %4x%5 in %6x%7)")
                         .arg(window ? QStringLiteral("window") : QStringLiteral("parent ") + nameOf(parent))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(room.width())
                         .arg(room.height()));
        }
    }

    void overlaps(const QList<QWidget *> &shown)
    {
        for (int i = 0; i < shown.size(); ++i) {
            const QWidget *a = shown[i];
            if (isOverlay(a) || a->objectName().startsWith(QLatin1String("qt_")))
                continue;
            for (int j = i + 1; j < shown.size(); ++j) {
                const QWidget *b = shown[j];
                if (isOverlay(b) || b->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                const QRect x = a->geometry().intersected(b->geometry());
                if (x.width() > 2 && x.height() > 2)
                    fault(a, QStringLiteral("lies over %1 (%2x%3 px)").arg(nameOf(b)).arg(x.width()).arg(x.height()));
            }
        }
    }

    void fits(QWidget *w)
    {
        const QFontMetrics fm = w->fontMetrics();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull())
                return;
            const QSize hint = l->sizeHint();
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height() + 1)
                    fault(w, QStringLiteral("text needs %1 px of height, the label has %2")
                                 .arg(l->heightForWidth(l->width()))
                                 .arg(l->height()));
            } else if (hint.width() > l->width() + 1 || fm.height() > l->height() + 1) {
                fault(w, QStringLiteral("text needs %1x%2 px, the label has %3x%4")
                             .arg(hint.width())
                             .arg(fm.height())
                             .arg(l->width())
                             .arg(l->height()));
            }
            return;
        }
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width() + 1)
                fault(w, QStringLiteral("text needs %1 px, the button has %2").arg(b->sizeHint().width()).arg(b->width()));
            return;
        }
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text().isEmpty()) {
                if (b->icon().isNull())
                    fault(w, QStringLiteral("a button showing neither text nor picture"));
                return;
            }
            const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            const int need = textWidth(fm, plain(b->text())) + 2 * frame + 6 +
                             (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            if (need > b->width() + slack_)
                fault(w, QStringLiteral("text needs %1 px, the button has %2").arg(need).arg(b->width()));
            return;
        }
        if (auto *g = qobject_cast<QGroupBox *>(w)) {
            const QFontMetrics gfm(g->font());
            const int need = gfm.horizontalAdvance(plain(g->title())) + 16 + (g->isCheckable() ? 20 : 0);
            if (!g->title().isEmpty() && need > g->width())
                fault(w, QStringLiteral("title needs %1 px, the frame has %2").arg(need).arg(g->width()));
            return;
        }
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const QString shown =
                e->echoMode() == QLineEdit::Normal ? e->text() : QString(e->text().size(), QChar(0x25CF));
            QStyleOptionFrame opt;
            opt.initFrom(e);
            opt.rect = e->rect();
            opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
            const QMargins m = e->textMargins();
            const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() -
                             m.right() - 2 * 2;
            widestFits(e, room);
            if (shown.isEmpty())
                return;
            const int need = fm.horizontalAdvance(shown);
            if (need > room)
                fault(w, QStringLiteral("text needs %1 px, the box shows %2").arg(need).arg(room));
            if (looksLikeNumber(shown) && !(e->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
                fault(w, QStringLiteral("number \"%1\" stands left in its box").arg(shown));
            return;
        }
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // Whichever item is chosen shows whole in the box.
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.rect = c->rect();
            opt.editable = c->isEditable();
            const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
            QStringList texts;
            for (int i = 0; i < std::min(c->count(), 200); ++i)
                texts << c->itemText(i);
            if (!c->isEditable())
                texts << c->currentText();
            for (const QString &t : texts) {
                const int need = fm.horizontalAdvance(t) + (c->isEditable() ? 8 : 4);
                if (need > room) {
                    fault(w, QStringLiteral("item \"%1\" needs %2 px, the box shows %3").arg(shortText(t)).arg(need).arg(room));
                    break;
                }
            }
        }
    }

    // A box shows the widest text it takes from its first to its last character, whatever its
    // caret: N characters of its field (its typing limit, up to kWidestField) as N of its
    // font's widest letter, or of its widest digit in a box that takes digits only; an amount
    // box the largest amount with its sign and grouping, a display sized for a widest text
    // (showsText: an amount, a date) that text, each digit the font's widest. `room` is what
    // the box has for its text inside its margins.
    void widestFits(QLineEdit *e, int room)
    {
        if (!isOwnBox(e) || e->echoMode() != QLineEdit::Normal)
            return;
        const QFontMetrics fm = e->fontMetrics();
        const auto kind = kinds_.find(e);
        const bool digits = kind != kinds_.end() && kind->second != BoxKind::Text && kind->second != BoxKind::Code;
        const auto check = [&](const QString &widest, const QString &what) {
            // The box draws its text whole from its start to its end only with room for the
            // text, its caret and the font's largest overhangs on either side; with less it
            // scrolls the text to its caret, and with the caret at the end the first character
            // goes out of view.
            const int need = fm.horizontalAdvance(widest) + 1 + std::max(0, -fm.minLeftBearing()) +
                             std::max(0, -fm.minRightBearing());
            if (need > room)
                fault(e, QStringLiteral("%1 needs %2 px to show from its first to its last character (\"%3\"), the box shows %4")
                             .arg(what)
                             .arg(need)
                             .arg(shortText(widest))
                             .arg(room));
        };
        const int n = typingLimit(e);
        if (isDateBox(e)) {
            // A date box shows a date (its text widest as kWidestDate), and no more: a box wider
            // than its date by a digit's width takes room it never fills.
            const int need = fm.horizontalAdvance(widestForm(e->font(), kWidestDate)) + 1 +
                             std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
            const int digit = fm.horizontalAdvance(widestDigit(e->font()));
            if (room > need + digit)
                fault(e, QStringLiteral("a date box shows %1 px, its date needs %2").arg(room).arg(need));
        } else if (n > 0 && n <= kWidestField) {
            check(widestField(e->font(), n, digits), QStringLiteral("a field of %1 characters").arg(n));
        }
        QString widest = widestTextOf(e);
        if (widest.isEmpty() && kind != kinds_.end() && kind->second == BoxKind::Amount && n >= kWidestAmount.size())
            widest = kWidestAmount;
        if (!widest.isEmpty())
            check(widestForm(e->font(), widest), widest == kWidestAmount ? QStringLiteral("the largest amount") : QStringLiteral("its widest text"));
    }

    // Whether a label stands in a row of boxes as their caption: not a heading over a grid's
    // columns, nor the background.
    bool isCaption(const QLabel *l) const
    {
        return l->isVisibleTo(top_) && !l->text().trimmed().isEmpty() && l->pixmap().isNull() && !isBackground(l) &&
               !isOverlay(l) && !qobject_cast<const ColumnHeadings *>(l->parentWidget());
    }

    // The text boxes of the window as they stand, in its coordinates.
    std::vector<std::pair<const QLineEdit *, QRect>> shownBoxes() const
    {
        std::vector<std::pair<const QLineEdit *, QRect>> out;
        for (const QLineEdit *e : top_->findChildren<QLineEdit *>())
            if (e->isVisibleTo(top_) && isOwnBox(e))
                out.emplace_back(e, inTop(e));
        return out;
    }

    static bool sameRow(const QRect &a, const QRect &b)
    {
        return std::abs(a.center().y() - b.center().y()) < std::max(4, std::min(a.height(), b.height()) / 2);
    }

    // Captions on a colour of their own standing one under another before boxes of one left
    // edge line up: their bands start and end at one edge.
    void captionsInLine()
    {
        const auto boxes = shownBoxes();
        struct Caption
        {
            const QLabel *label;
            QRect at;
            int boxEdge;
        };
        std::vector<Caption> captions;
        for (const QLabel *l : top_->findChildren<QLabel *>()) {
            if (!isCaption(l) || !l->autoFillBackground())
                continue;
            const QRect r = inTop(l);
            int next = -1;
            for (const auto &[e, b] : boxes)
                if (sameRow(r, b) && b.left() > r.right() - 2 && b.left() - r.right() <= 16 && (next < 0 || b.left() < next))
                    next = b.left();
            if (next >= 0)
                captions.push_back({l, r, next});
        }
        std::sort(captions.begin(), captions.end(), [](const Caption &a, const Caption &b) { return a.at.top() < b.at.top(); });
        // A column: captions of one colour before boxes of one edge, each row right under the
        // one before.
        std::vector<bool> seen(captions.size());
        for (size_t i = 0; i < captions.size(); ++i) {
            if (seen[i])
                continue;
            const Caption &first = captions[i];
            const QColor colour = first.label->palette().color(first.label->backgroundRole());
            QRect last = first.at;
            for (size_t j = i + 1; j < captions.size(); ++j) {
                const Caption &c = captions[j];
                if (seen[j] || std::abs(c.boxEdge - first.boxEdge) > 2 ||
                    c.label->palette().color(c.label->backgroundRole()) != colour || c.at.top() - last.bottom() > 10)
                    continue;
                seen[j] = true;
                last = c.at;
                if (std::abs(c.at.left() - first.at.left()) > 2 || std::abs(c.at.right() - first.at.right()) > 2)
                    fault(c.label, QStringLiteral("captions of one column do not line up: this one at %1..%2, \"%3\" at %4..%5")
                                       .arg(c.at.left())
                                       .arg(c.at.right() + 1)
                                       .arg(shortText(first.label->text()))
                                       .arg(first.at.left())
                                       .arg(first.at.right() + 1));
            }
        }
    }

    // A caption's text stands clear of the box before it in its row.
    void captionsClearOfBoxesBefore()
    {
        const auto boxes = shownBoxes();
        for (const QLabel *l : top_->findChildren<QLabel *>()) {
            if (!isCaption(l))
                continue;
            const QRect r = inTop(l);
            const int text = textSpan(l).first;
            for (const auto &[e, b] : boxes)
                if (sameRow(r, b) && b.left() < text && b.right() < text + 2 && text - b.right() <= kCaptionClearance) {
                    fault(l, QStringLiteral("caption touches the box before it (%1 px after %2)")
                                 .arg(text - b.right() - 1)
                                 .arg(nameOf(e)));
                    break;
                }
        }
    }

    // An unticked check box on a colour of its own shows its box: the box's inside is not the
    // colour around it.
    void checkBoxShows(QCheckBox *box)
    {
        // A check box on the window's own background shows its box by the style's frame; one
        // on a caption's colour shows it by its inside.
        if (!box->autoFillBackground() && box->styleSheet().isEmpty())
            return;
        QImage picture;
        {
            const QSignalBlocker quiet(box);
            const Qt::CheckState was = box->checkState();
            box->setCheckState(Qt::Unchecked);
            picture = box->grab().toImage();
            box->setCheckState(was);
        }
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.rect = box->rect();
        opt.text = box->text();
        const QRect ind = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
        const qreal ratio = picture.devicePixelRatio();
        const auto at = [&](int x, int y) { return picture.pixelColor(QPoint(int(x * ratio), int(y * ratio))); };
        // Around the box: beside it, between it and its text, or before it.
        int x = ind.right() + 2;
        if (x >= box->width())
            x = ind.left() - 2;
        if (ind.isEmpty() || x < 0 || x >= box->width())
            return;
        const QColor inside = at(ind.center().x(), ind.center().y());
        const QColor around = at(x, ind.center().y());
        const int apart = std::max({std::abs(inside.red() - around.red()), std::abs(inside.green() - around.green()),
                                    std::abs(inside.blue() - around.blue())});
        if (apart < kCheckBoxApart)
            fault(box, QStringLiteral("an unticked check box does not show: its box is %1 on %2").arg(inside.name(), around.name()));
    }

    // The visible columns of a grid whose cells hold numbers, with each one's sum over the rows
    // (no more than the first 2,000) and how many of its cells are not zero.
    struct ColumnSum
    {
        int column;
        double sum = 0;
        int nonZero = 0;
    };
    std::vector<ColumnSum> numberColumns(QTableView *grid) const
    {
        std::vector<ColumnSum> out;
        QAbstractItemModel *m = grid->model();
        if (!m)
            return out;
        const int rows = std::min(m->rowCount(), 2000);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
                continue;
            ColumnSum s{c};
            bool numbers = false;
            for (int r = 0; r < rows; ++r) {
                const QString t = m->index(r, c).data(Qt::DisplayRole).toString();
                if (t.trimmed().isEmpty())
                    continue;
                if (!looksLikeNumber(t)) {
                    numbers = false;
                    break;
                }
                numbers = true;
                const double v = numberOf(t);
                s.sum += v;
                if (v != 0)
                    ++s.nonZero;
            }
            if (numbers)
                out.push_back(s);
        }
        return out;
    }

    // A box under the grid that shows the sum of one of its number columns ends where that
    // column ends (the grid at its leftmost scroll).
    void totalsUnder(QTableView *grid)
    {
        const std::vector<ColumnSum> sums = numberColumns(grid);
        if (sums.empty())
            return;
        QScrollBar *bar = grid->horizontalScrollBar();
        const int was = bar->value();
        bar->setValue(bar->minimum());
        QApplication::processEvents();
        const QRect g = inTop(grid);
        const QRect shown = inTop(grid->viewport());
        for (QLineEdit *e : top_->findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(top_) || !isOwnBox(e) || grid->isAncestorOf(e) || !looksLikeNumber(e->text()) ||
                e->property(kTotalsBlockProperty).toBool())
                continue;
            const QRect r = inTop(e);
            if (r.top() < g.bottom() - 2 || r.right() < g.left() || r.left() > g.right())
                continue;
            const double v = numberOf(e->text());
            if (v == 0)
                continue;
            std::vector<int> columns;
            for (const ColumnSum &s : sums)
                if (s.nonZero >= 2 && std::abs(s.sum - v) < 0.005)
                    columns.push_back(s.column);
            if (columns.empty())
                continue;
            bool under = false;
            QString where;
            for (int c : columns) {
                const QRect col = columnRect(grid, c);
                const int end = col.right();
                if (end <= shown.right() && std::abs(end - r.right()) <= kTotalSlack)
                    under = true;
                where += QStringLiteral(" %1 at %2..%3%4")
                             .arg(c)
                             .arg(col.left() - g.left())
                             .arg(end + 1 - g.left())
                             .arg(end > shown.right() ? QStringLiteral(" (out of view)") : QString());
            }
            if (!under)
                fault(e, QStringLiteral("total %1 ends at %2, not where the column it adds up ends (column%3)")
                             .arg(e->text().trimmed())
                             .arg(r.right() + 1 - g.left())
                             .arg(where));
        }
        bar->setValue(was);
        QApplication::processEvents();
    }

    // The figures of a report stay in view: a column of amounts or dates, or of states, that
    // lies beyond the grid's right edge at its leftmost scroll while other columns are shown.
    void figuresInView(QTableView *grid)
    {
        QAbstractItemModel *m = grid->model();
        QScrollBar *bar = grid->horizontalScrollBar();
        if (!m || m->rowCount() == 0 || bar->maximum() <= 0)
            return;
        const int room = grid->viewport()->width();
        const int rows = std::min(m->rowCount(), 50);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
                continue;
            const QString heading = m->headerData(c, Qt::Horizontal).toString().trimmed();
            bool figure = heading == QLatin1String("?") || heading.startsWith(QStringLiteral("Durum"));
            for (int r = 0; r < rows && !figure; ++r) {
                const QString t = m->index(r, c).data(Qt::DisplayRole).toString();
                if (!t.trimmed().isEmpty())
                    figure = looksLikeNumber(t) || looksLikeDate(t);
            }
            const int end = grid->columnViewportPosition(c) + bar->value() - bar->minimum() + grid->columnWidth(c);
            if (figure && end > room)
                faults_.append({nameOf(grid), QStringLiteral("column %1%2 of figures is out of view: it ends at %3 px, the grid shows %4")
                                                  .arg(c)
                                                  .arg(heading.isEmpty() ? QString() : QStringLiteral(" \"") + heading + u'"')
                                                  .arg(end)
                                                  .arg(room)});
        }
    }

    // The items of a plain list each fit its width.
    void checkList(QListView *list)
    {
        QAbstractItemModel *m = list->model();
        if (!m)
            return;
        const int room = list->viewport()->width();
        const QFontMetrics fm = list->fontMetrics();
        for (int r = 0; r < std::min(m->rowCount(), 200); ++r) {
            const QString t = m->index(r, list->modelColumn()).data().toString();
            const int need = fm.horizontalAdvance(t) + 8;
            if (need > room) {
                fault(list, QStringLiteral("item \"%1\" needs %2 px, the list shows %3").arg(shortText(t)).arg(need).arg(room));
                return;
            }
        }
    }

    struct Heading
    {
        QLabel *label;
        int column; // -1: matched by order
        int span = 1;
    };

    // The labels standing as headings over `grid`: those of the kit's heading row when the
    // grid has one, else the labels right above the grid across its width.
    std::vector<Heading> headingsOf(QTableView *grid)
    {
        std::vector<Heading> out;
        if (ColumnHeadings *h = ColumnHeadings::of(grid)) {
            if (!h->isVisibleTo(top_))
                return out;
            for (QLabel *l : h->labels())
                if (l->isVisibleTo(top_))
                    out.push_back({l, h->columnOf(l), h->spanOf(l)});
            return out;
        }
        const QRect g = inTop(grid);
        for (QLabel *l : top_->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(top_) || l->text().trimmed().isEmpty() || isBackground(l) || grid->isAncestorOf(l))
                continue;
            const QRect r = inTop(l);
            if (r.bottom() > g.top() + 2 || r.bottom() < g.top() - 16 || r.right() < g.left() || r.left() > g.right())
                continue;
            out.push_back({l, -1});
        }
        std::sort(out.begin(), out.end(), [this](const Heading &a, const Heading &b) {
            return inTop(a.label).left() < inTop(b.label).left();
        });
        return out;
    }

    // Where a column stands, in the window's coordinates; empty when it is hidden.
    QRect columnRect(QTableView *grid, int c) const
    {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
            return QRect();
        const QPoint at = grid->viewport()->mapTo(top_, QPoint(grid->columnViewportPosition(c), 0));
        return QRect(at.x(), at.y(), grid->columnWidth(c), grid->viewport()->height());
    }

    // The span of a label's text in the window's coordinates.
    std::pair<int, int> textSpan(const QLabel *l) const
    {
        const QRect cr = l->contentsRect();
        const int w = std::min(textWidth(l->fontMetrics(), plain(l->text())), cr.width());
        const int x0 = l->mapTo(top_, cr.topLeft()).x() + l->margin() + std::max(0, l->indent());
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignRight)
            return {x0 + cr.width() - w, x0 + cr.width()};
        if (a & Qt::AlignHCenter)
            return {x0 + (cr.width() - w) / 2, x0 + (cr.width() + w) / 2};
        return {x0, x0 + w};
    }

    void checkHeadings(QTableView *grid, const std::vector<int> &columns, const std::vector<Heading> &heads,
                       const QString &when)
    {
        for (size_t k = 0; k < heads.size(); ++k) {
            const Heading &h = heads[k];
            int c = h.column;
            int span = h.span;
            if (c < 0) {
                if (k >= columns.size()) {
                    fault(h.label, QStringLiteral("heading without a column under it") + when);
                    continue;
                }
                c = columns[k];
                span = 1;
            }
            QRect col = columnRect(grid, c);
            for (int s = 1; s < span; ++s)
                col = col.united(columnRect(grid, c + s));
            if (col.isEmpty())
                continue;
            const auto [x0, x1] = textSpan(h.label);
            if (span == 1 && when.isEmpty()) {
                const Qt::Alignment cells = columnAlignment(grid, c);
                const bool headRight = h.label->alignment() & Qt::AlignRight;
                if (cells && bool(cells & Qt::AlignRight) != headRight)
                    fault(h.label, QStringLiteral("heading stands %1 over cells that stand %2 (column %3)")
                                       .arg(headRight ? QStringLiteral("right") : QStringLiteral("left"),
                                            cells & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left"))
                                       .arg(c));
            }
            const QRect shownGrid = inTop(grid->viewport());
            // A column scrolled out of sight takes its heading with it.
            if (col.right() < shownGrid.left() || col.left() > shownGrid.right()) {
                if (x1 > shownGrid.left() && x0 < shownGrid.right() && inTop(h.label).intersects(shownGrid.adjusted(0, -200, 0, 0)))
                    fault(h.label, QStringLiteral("heading stays in sight while its column %1 is scrolled away").arg(c) + when);
                continue;
            }
            // A heading over several columns heads each: its text reaches over every one of
            // them that shows (a code and a name under "Müşteri Kodu ve Adı").
            for (int s = 0; s < span && span == 2; ++s) {
                const QRect one = columnRect(grid, c + s);
                if (one.isEmpty() || one.right() < shownGrid.left() || one.left() > shownGrid.right())
                    continue;
                const int on = std::min(x1, one.right() + 1) - std::max(x0, one.left());
                if (on < std::min(8, one.width())) {
                    fault(h.label, QStringLiteral("heading over columns %1..%2 leaves column %3 without it (text at %4..%5, column at %6..%7)")
                                       .arg(c)
                                       .arg(c + span - 1)
                                       .arg(c + s)
                                       .arg(x0 - inTop(grid).left())
                                       .arg(x1 - inTop(grid).left())
                                       .arg(one.left() - inTop(grid).left())
                                       .arg(one.right() + 1 - inTop(grid).left()) +
                                       when);
                    break;
                }
            }
            const int over = std::min(x1, col.right() + 1) - std::max(x0, col.left());
            if (over * 2 < (x1 - x0))
                fault(h.label, QStringLiteral("heading does not stand over its column %1 (text at %2..%3, column at %4..%5)")
                                   .arg(c)
                                   .arg(x0 - inTop(grid).left())
                                   .arg(x1 - inTop(grid).left())
                                   .arg(col.left() - inTop(grid).left())
                                   .arg(col.right() + 1 - inTop(grid).left()) +
                                   when);
        }
    }

    // The horizontal alignment of a column's cells that show a text; none without such a cell.
    Qt::Alignment columnAlignment(QTableView *grid, int c) const
    {
        QAbstractItemModel *m = grid->model();
        for (int r = 0; r < std::min(m->rowCount(), 50); ++r) {
            const QModelIndex i = m->index(r, c);
            if (i.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            const Qt::Alignment a = Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
            return a ? a : Qt::AlignLeft;
        }
        return {};
    }

    // Headings of a grid without columns yet stand apart, as over columns.
    void checkHeadingsWithoutColumns(QTableView *grid)
    {
        ColumnHeadings *h = ColumnHeadings::of(grid);
        if (!h || !h->isVisibleTo(top_))
            return;
        std::vector<std::pair<int, int>> spans;
        for (QLabel *l : h->labels())
            if (l->isVisibleTo(top_) && !l->text().trimmed().isEmpty() && h->spanOf(l) == 1)
                spans.push_back(textSpan(l));
        std::sort(spans.begin(), spans.end());
        for (size_t k = 1; k < spans.size(); ++k)
            if (spans[k].first - spans[k - 1].second < 12 && spans[k].first >= spans[k - 1].first) {
                faults_.append({nameOf(grid), QStringLiteral("headings stand cramped before the grid has columns (%1 px apart)")
                                                  .arg(spans[k].first - spans[k - 1].second)});
                return;
            }
    }

    // Every grid's rows as high as a list's: one line of its font and a little room.
    void rowHeight(QTableView *grid)
    {
        QAbstractItemModel *m = grid->model();
        const int most = grid->fontMetrics().height() + 8;
        const int h = m && m->rowCount() > 0 ? grid->rowHeight(0) : grid->verticalHeader()->defaultSectionSize();
        if (h > most)
            faults_.append({nameOf(grid), QStringLiteral("rows are %1 px high, a list's are at most %2").arg(h).arg(most)});
    }

    // Whether row r of a grid shows no text in any column.
    static bool emptyRow(const QTableView *grid, int r)
    {
        const QAbstractItemModel *m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && !m->index(r, c).data(Qt::DisplayRole).toString().trimmed().isEmpty())
                return false;
        return true;
    }

    // A list (rows selected whole) neither shows an empty row selected nor stands on an empty
    // row while it has rows of text: the boxes that show the current row's texts would be
    // empty.
    void emptyCurrentRow(QTableView *grid)
    {
        QAbstractItemModel *m = grid->model();
        if (grid->selectionBehavior() != QAbstractItemView::SelectRows || !grid->selectionModel())
            return;
        std::set<int> selected;
        for (const QModelIndex &i : grid->selectionModel()->selectedIndexes())
            selected.insert(i.row());
        for (int r : selected)
            if (emptyRow(grid, r)) {
                faults_.append({nameOf(grid), QStringLiteral("row %1, an empty row, is shown selected").arg(r)});
                break;
            }
        const QModelIndex now = grid->currentIndex();
        if (!now.isValid() || !emptyRow(grid, now.row()))
            return;
        for (int r = 0; r < std::min(m->rowCount(), 400); ++r)
            if (!emptyRow(grid, r)) {
                faults_.append({nameOf(grid), QStringLiteral("the current row %1 is empty while row %2 and others show texts")
                                                  .arg(now.row())
                                                  .arg(r)});
                return;
            }
    }

    void checkGrid(QTableView *grid)
    {
        rowHeight(grid);
        QAbstractItemModel *m = grid->model();
        if (!m || m->columnCount() == 0) {
            checkHeadingsWithoutColumns(grid);
            return;
        }
        emptyCurrentRow(grid);
        std::vector<int> columns; // visible columns, left to right
        QHeaderView *header = grid->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
                columns.push_back(c);
        }
        const QString gridName = nameOf(grid);
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        const bool headerShown = header->isVisibleTo(top_);
        const std::vector<Heading> heads = headerShown ? std::vector<Heading>() : headingsOf(grid);
        std::map<int, const Heading *> headOf;
        for (size_t k = 0; k < heads.size(); ++k)
            headOf[heads[k].column >= 0 ? heads[k].column : (k < columns.size() ? columns[k] : -1)] = &heads[k];

        const int rows = std::min(m->rowCount(), 400);
        const QList<int> givenWay = givenWayColumns(grid);
        for (int c : columns) {
            const int width = grid->columnWidth(c);
            QString heading;
            if (headerShown) {
                heading = m->headerData(c, Qt::Horizontal).toString();
                if (!heading.trimmed().isEmpty()) {
                    const int need = headerSectionWidth(header, c);
                    if (need > width)
                        faults_.append({gridName, QStringLiteral("column %1 \"%2\": heading needs %3 px, the column is %4")
                                                      .arg(c)
                                                      .arg(heading)
                                                      .arg(need)
                                                      .arg(width)});
                }
            } else if (auto it = headOf.find(c); it != headOf.end() && it->second->span <= 1) {
                heading = it->second->label->text();
                const int need = textWidth(it->second->label->fontMetrics(), plain(heading));
                if (need > width + 2)
                    faults_.append({gridName, QStringLiteral("column %1 \"%2\": heading needs %3 px, the column is %4")
                                                  .arg(c)
                                                  .arg(heading.trimmed())
                                                  .arg(need)
                                                  .arg(width)});
            } else if (headOf.count(c)) {
                heading = headOf[c]->label->text();
            }
            bool cells = false;
            for (int r = 0; r < rows && !cells; ++r)
                cells = !m->index(r, c).data(Qt::DisplayRole).toString().isEmpty();
            if (heading.trimmed().isEmpty() && columns.size() > 1 && cells) {
                bool spanned = false;
                for (const Heading &h : heads)
                    if (h.column >= 0 && c > h.column && c < h.column + h.span)
                        spanned = true;
                if (!spanned)
                    faults_.append({gridName, QStringLiteral("column %1 shows values without a heading (an internal column?)").arg(c)});
            }
            const QString label = heading.trimmed().isEmpty() ? QString::number(c) : QString::number(c) + QStringLiteral(" \"") + heading.trimmed() + u'"';
            int worst = 0;
            QString worstText;
            bool leftNumber = false;
            QString leftNumberText;
            for (int r = 0; r < rows; ++r) {
                const QModelIndex i = m->index(r, c);
                const QString t = i.data(Qt::DisplayRole).toString();
                if (t.isEmpty())
                    continue;
                const QVariant f = i.data(Qt::FontRole);
                const QFontMetrics fm = f.isValid() ? QFontMetrics(f.value<QFont>()) : grid->fontMetrics();
                const int need = fm.horizontalAdvance(t) + 2 * margin;
                if (need > width && need > worst) {
                    worst = need;
                    worstText = t;
                }
                if (looksLikeNumber(t) && !leftNumber) {
                    const Qt::Alignment a = Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt());
                    if (!(a & Qt::AlignRight)) {
                        leftNumber = true;
                        leftNumberText = t;
                    }
                }
            }
            if (worst > 0 && givenWay.contains(c)) {
                // A column that gave way may cut its names, when the window shows the current
                // row's whole text in a box of its own.
                const QModelIndex now = grid->currentIndex();
                const QString t = now.isValid() ? m->index(now.row(), c).data(Qt::DisplayRole).toString().trimmed() : QString();
                bool shownWhole = t.isEmpty();
                for (const QLineEdit *e : top_->findChildren<QLineEdit *>())
                    if (!shownWhole && e->isVisibleTo(top_) && e->text().trimmed() == t)
                        shownWhole = true;
                if (!shownWhole)
                    faults_.append({gridName, QStringLiteral("column %1 gave way, but no box shows the current row's \"%2\" whole")
                                                  .arg(label, shortText(t))});
                worst = 0;
            }
            if (worst > 0)
                faults_.append({gridName, QStringLiteral("column %1: cell \"%2\" needs %3 px, the column is %4")
                                              .arg(label)
                                              .arg(shortText(worstText))
                                              .arg(worst)
                                              .arg(width)});
            if (leftNumber)
                faults_.append({gridName, QStringLiteral("column %1: number \"%2\" is not right-aligned").arg(label, leftNumberText)});
        }

        QScrollBar *bar = grid->horizontalScrollBar();
        const int beyond = header->length() - grid->viewport()->width();
        if (bar->maximum() > 0 && beyond > 0 && top_->width() < kWidestWindow)
            faults_.append({gridName, QStringLiteral("columns need %1 px more than the grid shows: the grid scrolls sideways (grid %2 px, least %3)")
                                          .arg(beyond)
                                          .arg(grid->width())
                                          .arg(grid->minimumWidth())});

        if (!heads.empty()) {
            checkHeadings(grid, columns, heads, QString());
            if (bar->maximum() > 0) {
                const int was = bar->value();
                bar->setValue(bar->maximum());
                QApplication::processEvents();
                checkHeadings(grid, columns, heads, QStringLiteral(" (grid scrolled sideways)"));
                bar->setValue(was);
                QApplication::processEvents();
            }
        }
    }

    // A window system on a screen scaled by a fraction gives a window back its size in whole
    // screen pixels, which may round to one logical pixel under the size the program gave it:
    // a window's width, and the width of what its layout stretches with it, may fall short by
    // that pixel there.
    static int roundingSlack(const QWidget *top)
    {
        const qreal scale = top->devicePixelRatio();
        return scale != std::floor(scale) && QGuiApplication::platformName() != QLatin1String("offscreen") ? 1 : 0;
    }

    QWidget *top_;
    const int slack_;
    QList<LookFault> faults_;
    QList<QTableView *> grids_;
    std::map<const QWidget *, BoxKind> kinds_;
};

} // namespace

namespace {

QList<LookFault> &cutTexts()
{
    static QList<LookFault> cuts;
    return cuts;
}

// A text of `length` characters that the box's limit cuts to `limit`.
void recordCut(const QLineEdit *box, const QString &text, int limit)
{
    if (text.size() <= limit || !box->inputMask().isEmpty())
        return;
    QString where = nameOf(box);
    if (const QWidget *window = box->window(); window && window != box)
        where += QStringLiteral(" of ") + QString::fromLatin1(window->metaObject()->className()) + u'#' + window->objectName();
    cutTexts().append({where, QStringLiteral("the program put \"%1\" (%2 characters) into a box that takes %3: it shows \"%4\"")
                                  .arg(text)
                                  .arg(text.size())
                                  .arg(limit)
                                  .arg(text.left(limit))});
}

} // namespace

QList<LookFault> takeCutTexts()
{
    return std::exchange(cutTexts(), {});
}

} // namespace melvork::test

// The linker hands every call of QLineEdit::setText and QLineEdit::setMaxLength in the look test
// (the program's libraries and the test's own code) to these first (--wrap in
// tests/CMakeLists.txt); they record a cut and go on with Qt's own.
extern "C" {
void __real__ZN9QLineEdit7setTextERK7QString(QLineEdit *box, const QString &text);
void __real__ZN9QLineEdit12setMaxLengthEi(QLineEdit *box, int limit);

void __wrap__ZN9QLineEdit7setTextERK7QString(QLineEdit *box, const QString &text)
{
    melvork::test::recordCut(box, text, box->maxLength());
    __real__ZN9QLineEdit7setTextERK7QString(box, text);
}

void __wrap__ZN9QLineEdit12setMaxLengthEi(QLineEdit *box, int limit)
{
    melvork::test::recordCut(box, box->text(), limit);
    __real__ZN9QLineEdit12setMaxLengthEi(box, limit);
}
}

namespace melvork::test {

QList<LookFault> lookFaults(QWidget *top)
{
    return Checker(top).run();
}

QList<LookFault> fontFaults(QWidget *top)
{
    QList<LookFault> faults;
    const QString family = QFontInfo(windowFont()).family();
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(top) || isBackground(w) || isOverlay(w))
            continue;
        const bool texts = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                           qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                           qobject_cast<QGroupBox *>(w) || qobject_cast<QAbstractItemView *>(w);
        if (!texts)
            continue;
        const QString drawn = QFontInfo(w->font()).family();
        if (drawn != family)
            faults.append({nameOf(w), QStringLiteral("draws in %1, the windows in %2").arg(drawn, family)});
    }
    return faults;
}

WindowShape shapeOf(QWidget *top)
{
    WindowShape shape;
    shape.width = frameOf(top)->width();
    for (QLineEdit *e : top->findChildren<QLineEdit *>())
        if (e->isVisibleTo(top) && isOwnBox(e))
            shape.boxes.emplace_back(e, QRect(e->mapTo(windows::contentOf(top), QPoint(0, 0)), e->size()));
    return shape;
}

QList<LookFault> shapeFaults(QWidget *top, const WindowShape &first)
{
    QList<LookFault> faults;
    const int width = frameOf(top)->width();
    if (width > first.width + 2)
        faults.append({QStringLiteral("window"), QStringLiteral("the window grew from %1 to %2 px wide once shown")
                                                     .arg(first.width)
                                                     .arg(width)});
    for (const auto &[box, was] : first.boxes) {
        if (!box || !box->isVisibleTo(top))
            continue;
        const QRect now(box->mapTo(windows::contentOf(top), QPoint(0, 0)), box->size());
        if (std::abs(now.left() - was.left()) > 2 || std::abs(now.top() - was.top()) > 2 ||
            std::abs(now.width() - was.width()) > 2)
            faults.append({nameOf(box), QStringLiteral("the box moved or changed width once shown (%1,%2 %3 px wide, now %4,%5 %6 px)")
                                            .arg(was.left())
                                            .arg(was.top())
                                            .arg(was.width())
                                            .arg(now.left())
                                            .arg(now.top())
                                            .arg(now.width())});
    }
    return faults;
}

namespace {

// The pixels of the caption of `f` (a button's text, a list box's shown item): where its
// picture differs from the same control drawn without the caption. Empty for a control
// without one.
std::vector<bool> captionPixels(QWidget *f, const QImage &drawn)
{
    QImage bare;
    if (auto *b = qobject_cast<QAbstractButton *>(f)) {
        const QString text = b->text();
        const QSignalBlocker quiet(b);
        b->setText(QString());
        bare = f->grab().toImage();
        b->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(f)) {
        const QSignalBlocker quiet(combo);
        const int item = combo->currentIndex();
        combo->setCurrentIndex(-1);
        bare = f->grab().toImage();
        combo->setCurrentIndex(item);
    }
    if (bare.size() != drawn.size())
        return {};
    std::vector<bool> caption(size_t(drawn.width()) * size_t(drawn.height()), false);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            caption[size_t(y) * size_t(drawn.width()) + size_t(x)] = drawn.pixel(x, y) != bare.pixel(x, y);
    return caption;
}

// The control of `top` that has the focus of the application, or nullptr. A window inside the
// main window (the company list) has it while its sub-window is the active one.
QWidget *focusIn(QWidget *top)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == top || top->isAncestorOf(f)) && top->isActiveWindow() ? f : nullptr;
}

} // namespace

namespace {

// The pixels of `image` (a window's picture, drawn at its screen's scale) that `r`, in the
// window's own coordinates, covers.
QRect inPixels(const QRect &r, const QImage &image)
{
    const qreal scale = image.devicePixelRatio();
    return QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toAlignedRect();
}

// Whether `top` is ready to be seen: shown on an exposed window, in the active window, the
// control it gives the focus to holding the application's focus (a window without such a
// control: active).
bool readyToSee(QWidget *top)
{
    const QWindow *handle = frameOf(top)->window()->windowHandle();
    if (!top->isVisible() || !handle || !handle->isExposed())
        return false;
    QWidget *intended = top->focusWidget();
    return intended ? focusIn(top) == intended : top->isActiveWindow();
}

// Sees the paint events a window or any widget of it gets while it is watched (a window whose
// children cover it whole paints them alone).
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *w) : watched_(w) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && watched_ && o->isWidgetType() &&
            (o == watched_ || watched_->isAncestorOf(static_cast<QWidget *>(o))))
            painted = true;
        return false;
    }

private:
    QPointer<QWidget> watched_;
};

// What `top` shows of the focus when it did not get ready in time.
QString focusNow(QWidget *top)
{
    QWidget *f = QApplication::focusWidget();
    QWidget *intended = top->focusWidget();
    const QWindow *handle = frameOf(top)->window()->windowHandle();
    QString s = f ? nameOf(f) + QStringLiteral(" has the focus") : QStringLiteral("no control has the focus");
    if (intended && f != intended)
        s += QStringLiteral(", not ") + nameOf(intended);
    if (!top->isActiveWindow())
        s += QStringLiteral(", the window is not the active one");
    if (!handle || !handle->isExposed())
        s += QStringLiteral(", the window is not exposed");
    return s;
}

// Why the focus of `f` (the control of `top` with the focus) is not measured by its mark; empty
// for the list box (a combo that takes no typing), button, check box, option button or grid,
// whose mark is looked for.
QString whyNotMarked(QWidget *top, QWidget *f)
{
    if (!f)
        return QStringLiteral("no control has it");
    if (f == top)
        return QStringLiteral("the window itself has it, no control of it");
    if (!f->isVisible())
        return nameOf(f) + QStringLiteral(" has it, hidden");
    auto *combo = qobject_cast<QComboBox *>(f);
    if (qobject_cast<QAbstractButton *>(f) || (combo && !combo->isEditable()) || qobject_cast<QAbstractItemView *>(f))
        return QString();
    if (qobject_cast<QLineEdit *>(f) || combo || qobject_cast<QAbstractSpinBox *>(f) ||
        qobject_cast<QAbstractScrollArea *>(f))
        return nameOf(f) + QStringLiteral(" has it, a box, which shows the focus by its colours");
    return nameOf(f) + QStringLiteral(" has it, which is no list box, button, check box, option button or grid");
}

} // namespace

bool awaitShown(QWidget *top, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    const auto left = [&] { return int(std::max<qint64>(deadline.remainingTime(), 0)); };
    QWidget *frame = frameOf(top);
    PaintWatch watch(frame);
    for (;;) {
        if (!readyToSee(top) && !QTest::qWaitFor([top] { return readyToSee(top); }, left()))
            return false;
        // Painted as it stands now: a paint asked for and done while it stays ready.
        watch.painted = false;
        frame->update();
        if (QTest::qWaitFor([&] { return watch.painted || !readyToSee(top); }, left()) && watch.painted &&
            readyToSee(top))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

WindowPicture pictureOf(QWidget *top)
{
    WindowPicture out;
    QWidget *frame = frameOf(top);
    const bool ready = awaitShown(top, kShowingBound);
    // From here on no event is let in: the picture and what is measured of the focus are of one
    // moment, and nothing the window system sends (an activation coming late, the focus given
    // back) comes between the two pictures the mark is seen by.
    out.image = frame->grab().toImage();
    if (!ready) {
        out.faults.append({nameOf(top), QStringLiteral("was not active and painted within %1 s of showing (%2)")
                                            .arg(kShowingBound / 1000)
                                            .arg(focusNow(top))});
        out.focus = QStringLiteral("not checked: the window did not get ready (%1)").arg(focusNow(top));
        return out;
    }
    QWidget *f = focusIn(top);
    if (const QString why = whyNotMarked(top, f); !why.isEmpty()) {
        out.focus = QStringLiteral("not checked: ") + why;
        return out;
    }
    const QRect inFrame = inPixels(QRect(f->mapTo(frame, QPoint(0, 0)), f->size()), out.image);
    const QImage focused = f->grab().toImage();
    f->clearFocus();
    const QImage unfocused = f->grab().toImage();
    const QImage frameUnfocused = frame->grab().toImage();
    const std::vector<bool> caption =
        qobject_cast<QAbstractItemView *>(f) ? std::vector<bool>() : captionPixels(f, unfocused);
    f->setFocus(Qt::OtherFocusReason);
    out.checked = true;
    out.focus = QStringLiteral("checked: ") + nameOf(f);
    // The mark is looked for in the picture saved: the window with the focus against the window
    // without it, where the control stands.
    if (out.image.copy(inFrame) == frameUnfocused.copy(inFrame)) {
        out.faults.append({nameOf(f), QStringLiteral("has the focus and shows no mark of it")});
        return out;
    }
    if (caption.empty() || focused.size() != unfocused.size())
        return out;
    // The mark: what the focus changed. It neither covers a pixel of the caption nor touches
    // one, side or corner.
    const int w = focused.width();
    const int h = focused.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int cx = x + dx;
                    const int cy = y + dy;
                    if (cx >= 0 && cy >= 0 && cx < w && cy < h && caption[size_t(cy) * size_t(w) + size_t(cx)]) {
                        out.faults.append({nameOf(f), QStringLiteral("has a focus mark that touches its caption at %1, %2")
                                                          .arg(cx)
                                                          .arg(cy)});
                        return out;
                    }
                }
        }
    return out;
}

WindowPicture takePicture(QWidget *top, const QString &folder, const QString &name)
{
    WindowPicture picture = pictureOf(top);
    std::printf("%s: focus %s\n", qPrintable(name), qPrintable(picture.focus));
    std::fflush(stdout);
    QDir().mkpath(folder);
    if (!picture.image.save(QDir(folder).filePath(name + QStringLiteral(".png"))))
        picture.faults.append({QStringLiteral("picture"), QStringLiteral("could not be saved in %1").arg(folder)});
    return picture;
}

QString faultText(const QString &window, const QList<LookFault> &faults)
{
    QString out;
    for (const LookFault &f : faults)
        out += window + QStringLiteral(": ") + f.widget + QStringLiteral(": ") + f.what + u'\n';
    return out;
}

} // namespace melvork::test
