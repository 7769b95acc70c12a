#include "parameters/dizayn.h"

#include "data/codes.h"
#include "data/company.h"
#include "data/dberror.h"
#include "parameters/printlayout.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <vector>

namespace melvork {

namespace {

// The window is laid out in twips, as designed (15 twips to a pixel), drawn wider where the
// font needs it (Scale).
constexpr int kBoxHeight = 200;
constexpr int kWindowWidth = 7995;
constexpr int kWindowHeight = 7350;
constexpr int kPositionWidth = 495;
constexpr int kRowStep = 210;

std::vector<int> rows(int first, int count)
{
    std::vector<int> r;
    for (int i = 0; i < count; ++i)
        r.push_back(first + i * kRowStep);
    return r;
}

// Where a block's labels and boxes stand.
struct BlockGeometry
{
    int labelLeft;
    int labelWidth;
    int boxLeft[3];        // the Satır, Sutun and third box columns
    std::vector<int> tops; // one per item, in order
    std::vector<int> headerTops;
};

BlockGeometry blockGeometry(LayoutBlock block)
{
    switch (block) {
    case LayoutBlock::Customer: return {120, 1500, {1650, 2160, -1}, rows(360, 8), {120}};
    case LayoutBlock::Document: return {2760, 1500, {4290, 4800, -1}, {360, 570, 1050, 1260, 1470}, {120, 810}};
    case LayoutBlock::TopRight: return {5460, 1395, {6870, 7380, 6870}, {360, 600, 810, 1020, 1230}, {120}};
    case LayoutBlock::Totals: return {5460, 1395, {6870, 7380, -1}, rows(3000, 12), {2790}};
    case LayoutBlock::VatRates: return {3180, 1095, {4290, 4800, -1}, rows(3420, 3), {3210}};
    case LayoutBlock::Footer: return {690, 1035, {1740, 2250, -1}, rows(3420, 5), {3210}};
    case LayoutBlock::Texts: return {690, 1395, {2100, 2610, 3120}, rows(4740, 10), {4530}};
    case LayoutBlock::Lines: break;
    }
    return {660, 1005, {1680, -1, -1}, {}, {}};
}

enum class LabelStyle { Item, Vat, Header };

// The design's twips in pixels, widened across by `x` and down by `y`, so that a text box
// shows its whole field and the rows keep their font's height.
struct Scale
{
    double x = 1, y = 1;
    int left(int twips) const { return int(twips * x / 15 + 0.5); }
    int top(int twips) const { return int(twips * y / 15 + 0.5); }
    QRect at(int leftTwips, int topTwips, int widthTwips) const
    {
        return QRect(left(leftTwips), top(topTwips), left(leftTwips + widthTwips) - left(leftTwips),
                     top(topTwips + kBoxHeight) - top(topTwips));
    }
};

// The scale of the window's font: the texts block's boxes of 20 characters end before the
// totals block, whose labels stand right of them on the same rows; the rows as high as the
// font's lines.
Scale scaleFor(QWidget *window)
{
    QLineEdit probe(window);
    probe.setFrame(false);
    probe.setTextMargins(0, 0, 0, 0);
    const int text20 = boxWidthForField(&probe, 20, false) * 15;
    constexpr int textLeft = 3120, totalsLeft = 5460, gap = 90;
    Scale s;
    s.x = std::max(1.0, double(text20 + gap) / (totalsLeft - textLeft));
    s.y = std::max(1.0, (probe.fontMetrics().height() + 2) * 15.0 / kBoxHeight);
    return s;
}

QLabel *makeLabel(QWidget *parent, const QString &text, LabelStyle style, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    const quint32 back = style == LabelStyle::Header ? 0x800000 : style == LabelStyle::Vat ? 0xC0 : 0x8080FF;
    p.setColor(QPalette::Window, vbColor(back));
    p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
    l->setPalette(p);
    l->setAlignment(style == LabelStyle::Header ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    l->setGeometry(at);
    return l;
}

bool same(const char *field, const char *name)
{
    return field && std::strcmp(field, name) == 0;
}

bool isVatLabel(const QString &label)
{
    return label.startsWith(u"Kdv Tutarı") || label.startsWith(u"Kdv Oranı");
}

} // namespace

Dizayn::Dizayn(QWidget *parent) : WorkingWindow(parent), kind_(g().formMode)
{
    // Captions by the layout kind.
    const PrintLayoutInfo *layout = printLayoutByMode(kind_);
    setUp(QStringLiteral("dizayn"), layout ? layout->title.toString() : QStringLiteral("Fatura Dizaynı"),
          QStringLiteral("dizayn"), windowFont(8.25, true));
    build();

    if (layout) {
        code_ = layout->code.toString();
        fontLabel_->setText(layout->textPage ? QStringLiteral("Satır Sayısı ") : QStringLiteral("Font Size "));
        boxes_->setWholeName(layoutBoxOf(QStringLiteral("FBuy")), layout->textPage ? QStringLiteral("S a t ı r   S a y ı s ı")
                                                                                   : QStringLiteral("F o n t   S i z e"));
        if (code_ == u"HS")
            waybillLabel_->setText(QStringLiteral("İşlem No "));
    }

    // Load: every error is passed over; the boxes then keep their designed contents.
    try {
        if (openCompany())
            ensureLayoutRows(*db_);
    } catch (const DbError &) {
    }
    dizaynoku();

    boxes_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        if (key == vbkey::F3) {
            if (dizaynkaydet())
                close();
            return true;
        }
        return false;
    });
    boxes_->focusBox(0);
}

Dizayn::~Dizayn() = default;

QLineEdit *Dizayn::text1(int i) const
{
    return i >= 0 && i < kLayoutBoxes ? text1_[size_t(i)] : nullptr;
}

void Dizayn::build()
{
    const auto &boxes = layoutBoxes();
    const Scale scale = scaleFor(this);
    int right = 0, bottom = 0;
    const auto makeLabel = [&](const QString &text, LabelStyle style, int left, int top, int width) {
        QLabel *l = melvork::makeLabel(this, text, style, scale.at(left, top, width));
        right = std::max(right, l->geometry().right());
        return l;
    };
    auto makeBox = [&](const LayoutBoxRef &ref, int left, int top, int width) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Text1_%1").arg(ref.index));
        e->setFrame(false);
        e->setTextMargins(0, 0, 0, 0);
        const LayoutBox &b = boxes[size_t(ref.index)];
        if (b.maxLength > 0)
            e->setMaxLength(b.maxLength);
        e->setReadOnly(b.readOnly);
        QRect at = scale.at(left, top, width);
        // A text box shows its whole field.
        if (b.maxLength > 0 && b.maxLength <= kWidestField)
            at.setWidth(std::max(at.width(), boxWidthForField(e, b.maxLength, false)));
        e->setGeometry(at);
        right = std::max(right, at.right());
        bottom = std::max(bottom, at.bottom());
        text1_[size_t(ref.index)] = e;
    };

    // The lines block stands apart: one row caption, seven column captions over their boxes.
    const int lineColumns[] = {660, 1680, 2790, 3810, 4830, 5850, 6870};
    int lineColumn = 0;
    makeLabel(QStringLiteral("Sutun"), LabelStyle::Header, 150, 2550, kPositionWidth);

    LayoutBlock block = LayoutBlock::Customer;
    int k = 0;
    bool first = true;
    for (const LayoutItem &item : layoutItems()) {
        if (first || item.block != block) {
            block = item.block;
            k = 0;
            first = false;
            const BlockGeometry geo = blockGeometry(block);
            for (int top : geo.headerTops) {
                makeLabel(QStringLiteral("Satır"), LabelStyle::Header, geo.boxLeft[0], top, kPositionWidth);
                makeLabel(QStringLiteral("Sutun"), LabelStyle::Header, geo.boxLeft[1], top, kPositionWidth);
                if (block == LayoutBlock::Texts)
                    makeLabel(QStringLiteral("Başlık"), LabelStyle::Header, geo.boxLeft[2], top, kPositionWidth);
            }
        }
        const QString label = QString::fromUtf8(item.label);

        if (block == LayoutBlock::Lines) {
            if (item.sat.index >= 0) { // "Satır " and the base row of the item lines
                makeLabel(label, LabelStyle::Header, 660, 2130, 1005);
                makeBox(item.sat, 1680, 2130, kPositionWidth);
            } else if (item.third.index >= 0) { // "Uzunluk "
                makeLabel(label, LabelStyle::Item, 660, 2760, 1005);
                makeBox(item.third, 1680, 2760, 1095);
            } else if (label.isEmpty()) { // the two quantity columns under "Miktar "
                makeBox(item.sut, 2790, same(item.sut.field, "HMikSut1") ? 2760 : 2970, 1005);
            } else {
                const int left = lineColumns[lineColumn];
                const int width = lineColumn == 1 ? 1095 : 1005;
                ++lineColumn;
                makeLabel(label, LabelStyle::Item, left, 2340, width);
                makeBox(item.sut, left, 2550, width);
            }
            continue;
        }

        const BlockGeometry geo = blockGeometry(block);
        const int top = geo.tops[size_t(k++)];
        const bool fontName = same(item.third.field, "FName");
        QLabel *l = makeLabel(label, isVatLabel(label) ? LabelStyle::Vat : LabelStyle::Item,
                              geo.labelLeft, top, fontName ? 585 : geo.labelWidth);
        if (same(item.third.field, "FBuy"))
            fontLabel_ = l;
        if (same(item.sat.field, "IrsSat"))
            waybillLabel_ = l;
        if (item.sat.index >= 0)
            makeBox(item.sat, geo.boxLeft[0], top, kPositionWidth);
        if (item.sut.index >= 0)
            makeBox(item.sut, geo.boxLeft[1], top, kPositionWidth);
        if (item.third.index >= 0) {
            if (fontName) {
                makeBox(item.third, 6060, top, 1815);
            } else if (block == LayoutBlock::Texts) {
                const bool wide = same(item.third.field, "Ack9") || same(item.third.field, "Ack10");
                makeBox(item.third, geo.boxLeft[2], top, wide ? 4635 : 1935);
            } else {
                makeBox(item.third, geo.boxLeft[2], top, kPositionWidth);
            }
        }
    }

    setFixedSize(std::max(scale.left(kWindowWidth), right + 1 + scale.left(120)),
                 std::max(scale.top(kWindowHeight), bottom + 1 + scale.top(210)));

    // The designed contents: all empty but the description text.
    text1_[size_t(layoutBoxOf(QStringLiteral("Ack6")))]->setText(QStringLiteral("Fatura Açıklaması"));

    // The array in index order: the focus follows the indexes, not the blocks.
    // The font size (the text page's row count) is a whole number, as the row keeps it: a
    // fraction typed is refused, never stored rounded.
    boxes_ = new BoxArray(this, true);
    for (int i = 0; i < kLayoutBoxes; ++i)
        boxes_->add(text1_[size_t(i)], layoutBoxes()[size_t(i)].kind == LayoutBoxKind::Byte ? BoxKind::Whole : BoxKind::Text);
}

void Dizayn::dizaynoku()
{
    if (!db_ || code_.isEmpty())
        return;
    try {
        LoadedLayout read = readLayoutBoxes(*db_, code_);
        loaded_ = std::move(read.loaded);
        if (!read.boxes)
            return;
        for (int i = 0; i < kLayoutBoxes; ++i)
            if (const auto &t = (*read.boxes)[size_t(i)])
                showStoredText(text1_[size_t(i)], *t); // whole, also past what its box takes from typing
    } catch (const DbError &) {
    }
}

bool Dizayn::dizaynkaydet()
{
    if (!db_ || code_.isEmpty() || !loaded_) {
        refuse(QStringLiteral("Dizayn Dosyası Açılamadı.\nKayıt Yapılamadı."));
        return false;
    }
    LayoutTexts texts;
    for (int i = 0; i < kLayoutBoxes; ++i)
        texts[size_t(i)] = text1_[size_t(i)]->text();
    const LayoutSaveResult r = saveLayoutBoxes(*db_, code_, texts, *loaded_);
    if (r.saved) {
        int box = -1;
        const QString notice = layoutSavedNotice(code_, texts, &box);
        if (notice.isEmpty())
            return true;
        // Saved, but one item begins inside another's width: the window stays on that item's
        // column, so that the user can move it and save again, or leave with Esc.
        try {
            loaded_ = readLayoutBoxes(*db_, code_).loaded;
        } catch (const DbError &) {
            loaded_.reset();
        }
        say(notice, mb::Exclamation);
        if (box >= 0)
            boxes_->focusBox(box);
        return false;
    }
    refuse(r.message);
    if (r.box >= 0)
        boxes_->focusBox(r.box);
    return false;
}

} // namespace melvork
