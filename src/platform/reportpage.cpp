#include "platform/reportpage.h"

#include "platform/printfonts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace melvork {

namespace {

// A name or description, cut where its room ends.
bool cutColumn(const ReportColumn &c)
{
    return c.width == 0 && (c.text == ColumnText::Cut || c.text == ColumnText::Kept);
}

// A last column of texts that ends at the page's edge.
bool toEdge(const ReportColumn &c)
{
    return c.width == 0 && c.text == ColumnText::ToEdge;
}

// The blanks a text begins with.
qsizetype leadingBlanks(const QString &t)
{
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isSpace())
        ++n;
    return n;
}

// The characters of `blank` twips a room holds, 0 to `most`.
int charsIn(double room, double blank, int most)
{
    return std::clamp(int(std::floor(room / blank + 1e-9)), 0, most);
}

} // namespace

int WidestTexts::printedChars(const QString &text, int room)
{
    qsizetype size = text.size();
    while (size > 0 && text.at(size - 1).isSpace())
        --size;
    // What the print keeps of the room: printCut, the one cut (ReportPage::cutText prints
    // through it), its trailing blanks aside; where that is nothing of a text that has ink,
    // the whole text.
    QString kept = printCut(text.left(size), room);
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept.trimmed().isEmpty() ? int(size) : int(kept.size());
}

void WidestTexts::takeText(qsizetype column, const QString &text)
{
    qsizetype size = text.size();
    while (size > 0 && text.at(size - 1).isSpace())
        --size;
    const int chars = int(size);
    takeChars(column, chars);
    QList<int> &printed = printed_[column];
    // Past its end a room prints the widest text taken so far whole.
    if (printed.size() < chars + 1)
        printed.resize(chars + 1, printed.isEmpty() ? 0 : printed.back());
    for (int n = 0; n < printed.size(); ++n)
        printed[n] = std::max(printed[n], printedChars(text, n));
}

int WidestTexts::printedOf(qsizetype column, int room) const
{
    const QList<int> &printed = printed_.at(column);
    if (printed.isEmpty() || room < 0)
        return 0;
    return printed.at(std::min<qsizetype>(room, printed.size() - 1));
}

ReportPage::ReportPage(PrintSurface &surface, ReportPageLayout layout, Hook header, Hook totals)
    : surface_(surface), layout_(std::move(layout)), header_(std::move(header)), totals_(std::move(totals))
{
}

void ReportPage::keep(const PrintResult &r)
{
    if (result_.ok && !r.ok)
        result_ = r;
}

void ReportPage::startDocument(int page)
{
    // A report printed a document a page names each job with its page, so that the queue tells
    // one page from another.
    std::optional<PrintJobName> named;
    if (layout_.documentPerPage)
        named.emplace(PrintJobName::current() + QStringLiteral(" - Sayfa ") + QString::number(page));
    keep(surface_.beginDocument(layout_.setup));
}

void ReportPage::begin()
{
    line_ = 0;
    page_ = 1;
    result_ = PrintResult::success();
    lineY_.reset();
    lineTexts_.clear();
    surface_.setFont(layout_.fontName, layout_.fontSize);
    startDocument(1);
    if (header_)
        header_(*this);
}

bool ReportPage::fullAfter(int lines) const
{
    const int line = line_ + lines;
    if (line >= layout_.linesPerPage)
        return true;
    // The next line and the totals block under it must end on the printable area.
    return layout_.footLines > 0
           && yOfLine(line + 1 + layout_.footLines) + surface_.textHeight() > commonPrintableSize(layout_.setup).height();
}

double ReportPage::nextLine()
{
    endLine();
    ++line_;
    return lineY();
}

void ReportPage::breakPage()
{
    endLine();
    if (totals_)
        totals_(*this);
    endLine();
    if (layout_.documentPerPage) {
        keep(surface_.endDocument());
        // A printer that failed gets no further document: the print ends there.
        if (result_.ok)
            startDocument(page_ + 1);
    } else {
        keep(surface_.newPage());
    }
    line_ = 0;
    ++page_;
    if (!result_.ok)
        return;
    surface_.setFontSize(layout_.fontSize);
    if (header_)
        header_(*this);
}

void ReportPage::finish()
{
    endLine();
    if (!result_.ok) {
        if (surface_.documentOpen())
            surface_.endDocument();
        return;
    }
    if (totals_)
        totals_(*this);
    endLine();
    keep(surface_.endDocument());
}

void ReportPage::onLine(double y)
{
    if (lineY_ && *lineY_ != y)
        endLine();
    lineY_ = y;
}

void ReportPage::endLine()
{
    std::vector<LineText> line = std::move(lineTexts_);
    lineTexts_.clear();
    lineY_.reset();
    if (!result_.ok)
        return;
    const auto measure = [](const LineText &t, const QString &s) { return printTextWidth(t.fontName, t.size, s); };
    // Where each text's ink begins (its leading blanks are no item), a cut text once cut.
    const auto inkAt = [&](const LineText &t) { return t.x + measure(t, t.text.left(leadingBlanks(t.text))); };
    // From the line's end: each cut text ends within its column's room (the same on every line)
    // and a blank before the next text printed after it (a cut text that keeps nothing is none),
    // at the printable width at the latest.
    std::vector<size_t> cuts;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i].cut)
            cuts.push_back(i);
    std::stable_sort(cuts.begin(), cuts.end(), [&](size_t a, size_t b) { return line[a].x > line[b].x; });
    const double width = printFrame(surface_).width();
    for (size_t i : cuts) {
        LineText &c = line[i];
        double end = c.end > 0 ? std::min(c.end, width) : width;
        for (const LineText &next : line)
            if ((!next.cut || next.kept) && leadingBlanks(next.text) < next.text.size() && inkAt(next) > c.x + 0.5)
                end = std::min(end, inkAt(next) - measure(c, QStringLiteral(" ")));
        // A twip to spare for the rounding of widths: a text laid out to end a blank before the
        // next keeps its last character.
        constexpr double kRounding = 1;
        c.text = fittedText(c.text, end - c.x + kRounding, [&](const QString &s) { return measure(c, s); });
        c.kept = !c.text.trimmed().isEmpty();
    }
    // The line's texts in the order they were given.
    const QString name = surface_.fontName();
    const double size = surface_.fontSize();
    for (const LineText &t : line) {
        if (t.cut && !t.kept)
            continue;
        surface_.setFont(t.fontName, t.size);
        surface_.printAt(t.x, t.y, t.text);
    }
    surface_.setFont(name, size);
}

void ReportPage::text(double x, double y, const QString &t)
{
    if (!result_.ok)
        return;
    onLine(y);
    lineTexts_.push_back({x, y, surface_.fontName(), surface_.fontSize(), t, false, false, 0});
}

void ReportPage::cutText(double x, double y, const QString &t, double end)
{
    if (!result_.ok || t.trimmed().isEmpty())
        return;
    onLine(y);
    lineTexts_.push_back({x, y, surface_.fontName(), surface_.fontSize(), t, true, false, end});
}

double ReportPage::pageNumberX(double x, const QString &t) const
{
    if (layout_.setup.orientation != PageOrientation::Landscape)
        return x;
    double right = printFrame(surface_).width();
    if (layout_.columnsEnd > 0)
        right = std::min(right, layout_.columnsEnd);
    return right - surface_.textWidth(t);
}

void ReportPage::pageNumber(double x, double y, const QString &t)
{
    text(pageNumberX(x, t), y, t);
}

void ReportPage::textBefore(double x, double next, double y, const QString &t)
{
    text(x, y, fitted(t, next - x - surface_.textWidth(QStringLiteral(" "))));
}

void ReportPage::right(double x, double y, int chars, const QString &t)
{
    if (!result_.ok)
        return;
    const double edge = x + surface_.textWidth(QString(chars, QLatin1Char(' ')));
    text(edge - surface_.textWidth(t), y, t);
}

void ReportPage::cell(const ReportColumn &c, double y, const QString &t)
{
    if (c.width > 0)
        right(c.x, y, c.width, t);
    else if (cutColumn(c))
        // Its rule is its room: the report's widest figures leave it the same on every line.
        cutText(c.x, y, t, c.x + c.rule * surface_.textWidth(QStringLiteral(" ")));
    else if (toEdge(c))
        cutText(c.x, y, t);
    else
        text(c.x, y, t);
}

void ReportPage::headings(const QList<ReportColumn> &cols, double y)
{
    for (const ReportColumn &c : cols) {
        if (c.width > 0)
            right(c.x, y, c.width, c.heading);
        else if (toEdge(c))
            text(c.x, y, fitted(c.heading, printFrame(surface_).width() - c.x));
        else
            text(c.x, y, c.heading);
    }
}

void ReportPage::rules(const QList<ReportColumn> &cols, double y)
{
    for (const ReportColumn &c : cols) {
        int chars = c.rule;
        // On the printer's own printable width, where it is narrower than the common one.
        if (toEdge(c))
            chars = charsIn(printFrame(surface_).width() - c.x, surface_.textWidth(QStringLiteral(" ")), chars);
        text(c.x, y, QString(chars, QLatin1Char('-')));
    }
}

QString ReportPage::fitted(const QString &t, double room) const
{
    return fittedText(surface_, t, room);
}

namespace {

PageSetup turned(PageSetup setup)
{
    setup.orientation = PageOrientation::Landscape;
    return setup;
}

// The width a portrait page gains turned landscape.
double widthGained(const PageSetup &portrait)
{
    return commonPrintableSize(turned(portrait)).width() - commonPrintableSize(portrait).width();
}

} // namespace

QList<ReportColumn> ReportPage::turnedLandscape(QList<ReportColumn> cols, const PageSetup &portrait)
{
    const double gained = widthGained(portrait);
    qsizetype i = cols.size();
    while (i > 0 && !cutColumn(cols[i - 1]))
        --i;
    for (; i > 0 && i < cols.size(); ++i)
        cols[i].x += gained;
    return cols;
}

int ReportPage::landscapeLines(const ReportPageLayout &portrait)
{
    const double ratio =
        commonPrintableSize(turned(portrait.setup)).height() / commonPrintableSize(portrait.setup).height();
    return int(std::floor(portrait.linesPerPage * ratio + 1e-9));
}

LaidOutReport ReportPage::laidOutOnItsPage(const ReportPageLayout &layout, const QList<ReportColumn> &design,
                                           const QList<int> &chars, double points, const TextRooms &rooms)
{
    // Where the columns end, the right edge of the report's frame.
    const auto framed = [points](LaidOutReport r) {
        const double blank =
            printTextWidth(r.layout.fontName, points > 0 ? points : r.layout.fontSize, QStringLiteral(" "));
        r.layout.columnsEnd = 0;
        for (const ReportColumn &c : r.cols)
            r.layout.columnsEnd = std::max(r.layout.columnsEnd, c.x + (c.width > 0 ? c.width : c.rule) * blank);
        return r;
    };
    LaidOutReport r{layout, laidOut(layout, design, chars, points), 0};
    if (layout.setup.orientation == PageOrientation::Landscape)
        return framed(r);
    // The room each text has on the report's own page where its figures fit their fields: what
    // wider figures may not take from it.
    QList<int> fitting = chars;
    for (qsizetype i = 0; i < fitting.size() && i < design.size(); ++i)
        if (design[i].width > 0)
            fitting[i] = std::min(fitting[i], design[i].width);
    const QList<ReportColumn> fitted = laidOut(layout, design, fitting, points);
    bool shorter = false;
    for (qsizetype i = 0; i < design.size(); ++i)
        if (cutColumn(design[i])) {
            const int room = rooms.printed ? rooms.printed(i, std::max(design[i].rule, fitted[i].rule))
                                           : std::min(design[i].rule, fitted[i].rule);
            shorter = shorter || r.cols[i].rule < room;
        }
    if (!shorter)
        return framed(r);
    QList<ReportColumn> landscape = turnedLandscape(design, layout.setup);
    for (qsizetype i = 0; i < landscape.size(); ++i)
        if (rooms.turnedRules.value(i) > 0)
            landscape[i].rule = rooms.turnedRules.value(i);
    r.layout.setup = turned(layout.setup);
    r.layout.linesPerPage = landscapeLines(layout);
    r.cols = laidOut(r.layout, landscape, chars, points);
    r.moved = widthGained(layout.setup);
    return framed(r);
}

QList<ReportColumn> ReportPage::laidOut(const ReportPageLayout &layout, QList<ReportColumn> cols,
                                        const QList<int> &chars, double points)
{
    // Measured in the font the columns' lines are printed in.
    const double blank = printTextWidth(layout.fontName, points > 0 ? points : layout.fontSize, QStringLiteral(" "));
    const QList<ReportColumn> design = cols;
    const qsizetype n = cols.size();
    const auto designedEnd = [&](qsizetype i) {
        const ReportColumn &c = design[i];
        return c.x + (c.width > 0 ? c.width : c.rule) * blank;
    };
    // The room between a column and the next: the design's where it reads as a blank (at most a
    // blank), else a blank; a cut text ends a blank before what follows it.
    constexpr double kReadable = 0.85; // of a blank
    QList<double> designedGap(n, 0), gap(n, blank);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        designedGap[i] = std::clamp(design[i + 1].x - designedEnd(i), 0.0, blank);
        if (design[i].text == ColumnText::Whole && designedGap[i] >= kReadable * blank)
            gap[i] = designedGap[i];
    }

    for (qsizetype i = 0; i < n; ++i) {
        ReportColumn &c = cols[i];
        const int widest = int(chars.value(i));
        if (c.width > 0 && widest > c.width) {
            c.width = widest;
            c.rule = std::max(c.rule, widest);
        } else if (c.width == 0 && c.text == ColumnText::Whole) {
            c.rule = std::max(c.rule, widest);
        }
    }

    // Right to left: a figure keeps its right edge, unless the column after it moved left;
    // a whole column before a column that moved left moves with it. A cut text takes up what
    // the columns after it need. No column moves left of the first column's place, the
    // report's left edge.
    const double leftEdge = n > 0 ? design[0].x : 0;
    bool nextPlaced = false; // a column after this one has its place: `nextLeft`
    double nextLeft = 0;
    for (qsizetype i = n - 1; i >= 0; --i) {
        ReportColumn &c = cols[i];
        if (c.width > 0) {
            double right = designedEnd(i);
            if (nextPlaced)
                right = std::min(right, nextLeft - designedGap[i]);
            c.x = std::max(right - c.width * blank, leftEdge);
            nextLeft = c.x;
            nextPlaced = true;
        } else if (c.text == ColumnText::Whole) {
            if (nextPlaced)
                c.x = std::max(std::min(c.x, nextLeft - designedGap[i] - design[i].rule * blank), leftEdge);
            nextLeft = c.x;
            nextPlaced = true;
        } else {
            nextPlaced = false;
        }
    }

    // Left to right: a column starts no earlier than the room after the column before it.
    const auto end = [&](const ReportColumn &c) {
        return c.width > 0 ? c.x + c.width * blank : c.text == ColumnText::Whole ? c.x + c.rule * blank : c.x;
    };
    for (qsizetype i = 1; i < n; ++i)
        cols[i].x = std::max(cols[i].x, end(cols[i - 1]) + gap[i - 1]);

    // The page's printable width: the columns after the last cut text move back left, first
    // closing what room between them is wider than they keep apart (a blank, or the design's
    // less), then into the text's room; or, with no cut text, every column.
    const double limit = commonPrintableSize(layout.setup).width();
    if (n > 0 && end(cols[n - 1]) > limit) {
        double over = end(cols[n - 1]) - limit;
        qsizetype text = n - 2;
        while (text >= 0 && !cutColumn(cols[text]))
            --text;
        for (qsizetype i = n - 1; text >= 0 && i > text + 1 && over > 0; --i) {
            const double closed = std::min(over, cols[i].x - end(cols[i - 1]) - gap[i - 1]);
            if (closed <= 0)
                continue;
            for (qsizetype k = i; k < n; ++k)
                cols[k].x -= closed;
            over -= closed;
        }
        const double room = text >= 0 ? cols[text + 1].x - gap[text] - cols[text].x : cols[0].x;
        const double shift = std::min(over, std::max(0.0, room));
        for (qsizetype i = text + 1; i < n; ++i)
            cols[i].x -= shift;
    }

    // The room a text asks for: its design's rule, a kept text's widest text where that is wider
    // (`more`).
    const auto asked = [&](qsizetype i, bool more = true) {
        return more && design[i].text == ColumnText::Kept ? std::max(design[i].rule, int(chars.value(i)))
                                                          : design[i].rule;
    };
    // A text that the columns after it leave less than the room it asks for keeps it where the
    // line has room further right: every column after it moves right, as far as the page's
    // printable width allows once the last column has its own room (a text what it asks for, a
    // column to the page's edge nothing). Every text has its design's rule first, then a kept
    // text what it asks more, so that no text's room goes to another's longer text.
    for (const bool more : {false, true}) {
        if (n == 0)
            break;
        double slack =
            limit - (cutColumn(cols[n - 1]) ? cols[n - 1].x + (asked(n - 1, more) + 1) * blank : end(cols[n - 1]));
        for (qsizetype i = 0; i + 1 < n && slack > 0; ++i) {
            if (!cutColumn(cols[i]))
                continue;
            const double shift = std::min(cols[i].x + (asked(i, more) + 1) * blank - cols[i + 1].x, slack);
            if (shift <= 0)
                continue;
            for (qsizetype k = i + 1; k < n; ++k)
                cols[k].x += shift;
            slack -= shift;
        }
    }

    // A text's rule: the room before the next column, at most what it asks for; a column to
    // the page's edge, the room left to the edge, at most its design's rule.
    for (qsizetype i = 0; i < n; ++i) {
        ReportColumn &c = cols[i];
        if (toEdge(c)) {
            c.rule = charsIn(limit - c.x, blank, design[i].rule);
            continue;
        }
        if (!cutColumn(c))
            continue;
        const double room = (i + 1 < n ? cols[i + 1].x : limit) - blank - c.x;
        c.rule = charsIn(room, blank, asked(i));
    }
    return cols;
}

} // namespace melvork
