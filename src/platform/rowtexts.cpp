#include "platform/rowtexts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace melvork {

RowMeasure surfaceRows(const PrintSurface &surface)
{
    return RowMeasure{[&surface](const QString &t) { return surface.textWidth(t); },
                      surface.textWidth(QStringLiteral(" ")), 0, printFrame(surface).width()};
}

void RowTexts::add(RowItem kind, double x, double y, const QString &text, double place)
{
    if (!text.isEmpty())
        items_.push_back({kind, x, y, place, text});
}

void RowTexts::addInColumn(int column, RowItem kind, double x, double y, const QString &text, double place)
{
    if (!text.isEmpty())
        items_.push_back({kind, x, y, place, text, column});
}

bool RowTexts::isClear(double x, double y, double width, double rowHeight) const
{
    if (x < measure_.left || x + width > measure_.right)
        return false;
    for (const Item &it : items_) {
        if (std::abs(it.y - y) >= rowHeight)
            continue;
        if (it.x < x + width + measure_.blank && it.x + measure_.width(it.text) + measure_.blank > x)
            return false;
    }
    return true;
}

double RowTexts::roomUpTo(double from, bool byPlace, double y, double rowHeight) const
{
    double end = measure_.right;
    for (const Item &it : items_)
        if (std::abs(it.y - y) < rowHeight && (byPlace ? it.place : it.x) > from)
            end = std::min(end, it.x - measure_.blank);
    return end;
}

QString entriesCut(const QString &text, const std::function<bool(const QString &)> &fits)
{
    if (fits(text))
        return text;
    // The longest run of whole entries that fits with the sign that more follow; the first
    // entry in any case.
    qsizetype cut = text.indexOf(u'-');
    if (cut < 0)
        return text;
    qsizetype best = cut + 1;
    while ((cut = text.indexOf(u'-', cut + 1)) >= 0 && fits(text.left(cut + 1) + kListGoesOn))
        best = cut + 1;
    return best < text.size() ? text.left(best) + kListGoesOn : text;
}

QString RowTexts::entriesFitted(const QString &text, double room) const
{
    return entriesCut(text, [&](const QString &t) { return measure_.width(t) <= room; });
}

double RowTexts::leastWidth(const Item &item) const
{
    switch (item.kind) {
    case RowItem::Text: return 0;
    case RowItem::Entries: {
        // The first entry, and the sign when more follow it.
        const qsizetype dash = item.text.indexOf(u'-');
        if (dash < 0 || dash + 1 == item.text.size())
            return measure_.width(item.text);
        return measure_.width(item.text.left(dash + 1) + kListGoesOn);
    }
    case RowItem::Whole:
    case RowItem::Figure: break;
    }
    return measure_.width(item.text);
}

void RowTexts::setApart(std::vector<Item> &items, std::vector<PlacedText> *lostAtRowEnd) const
{
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return items[a].y != items[b].y ? items[a].y < items[b].y : items[a].place < items[b].place;
    });
    const double blank = measure_.blank;
    for (size_t end = order.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && items[order[begin - 1]].y == items[order[end - 1]].y)
            --begin;
        // From the row's end: a figure that would run into what follows it moves left; a whole
        // value moves left only as far as the row's end needs.
        double next = measure_.right + blank;
        for (size_t k = end; k > begin; --k) {
            Item &it = items[order[k - 1]];
            const double least = leastWidth(it);
            if (it.kind == RowItem::Figure && it.x + least + blank > next)
                it.x = next - blank - least;
            else if ((it.kind == RowItem::Whole || it.kind == RowItem::Entries) && it.x + least > measure_.right)
                it.x = measure_.right - least;
            it.x = std::max(it.x, measure_.left);
            next = it.x;
        }
        // From the row's start: what begins before a whole value (or a figure) ends, a blank
        // after it, gives way and starts there.
        double floor = measure_.left;
        for (size_t k = begin; k < end; ++k) {
            Item &it = items[order[k]];
            it.x = std::max(it.x, floor);
            if (it.kind != RowItem::Text)
                floor = it.x + leastWidth(it) + blank;
        }
        // From the row's end again: each text ends a blank before what follows it.
        const double rowEnd = measure_.right + blank;
        next = rowEnd;
        for (size_t k = end; k > begin; --k) {
            Item &it = items[order[k - 1]];
            if (it.kind == RowItem::Text) {
                const QString given = it.text;
                it.text = fittedText(it.text, next - blank - it.x, measure_.width);
                if (it.text.isEmpty() && next == rowEnd && lostAtRowEnd)
                    lostAtRowEnd->push_back({it.x, it.y, given});
            }
            else if (it.kind == RowItem::Entries)
                it.text = entriesFitted(it.text, next - blank - it.x);
            if (!it.text.isEmpty())
                next = it.x;
        }
        end = begin;
    }
}

std::vector<PlacedText> RowTexts::composed(std::vector<PlacedText> *lostAtRowEnd) const
{
    // The rows set apart; then each column whose items moved left unevenly moves them all as far
    // as the one that moved most, and the rows are set apart again from there (a column moved
    // left may move the one before it). Columns only ever move left, so a few rounds settle them.
    constexpr double kSame = 1e-6;
    std::vector<Item> given = items_;
    std::vector<Item> items;
    std::vector<PlacedText> lost;
    for (size_t round = 0;; ++round) {
        items = given;
        lost.clear();
        setApart(items, &lost);
        std::map<int, double> shift; // column -> how far its items move left together
        for (size_t i = 0; i < items.size(); ++i)
            if (given[i].column >= 0)
                shift[given[i].column] = std::min(shift[given[i].column], items[i].x - given[i].x);
        bool uneven = false;
        for (size_t i = 0; i < items.size(); ++i)
            if (given[i].column >= 0 && shift[given[i].column] < -kSame &&
                items[i].x - given[i].x > shift[given[i].column] + kSame)
                uneven = true;
        if (!uneven || round > 2 * shift.size() + 2)
            break;
        for (Item &it : given)
            if (it.column >= 0)
                it.x += shift[it.column];
    }
    if (lostAtRowEnd)
        lostAtRowEnd->insert(lostAtRowEnd->end(), lost.begin(), lost.end());
    std::vector<PlacedText> out;
    for (const Item &it : items)
        if (!it.text.isEmpty())
            out.push_back({it.x, it.y, it.text});
    return out;
}

void printRows(PrintSurface &surface, const RowTexts &rows)
{
    for (const PlacedText &t : rows.composed())
        surface.printAt(t.x, t.y, t.text);
}

} // namespace melvork
