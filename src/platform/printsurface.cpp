/*
 * Prints text, lines and boxes on whichever surface is installed, and cuts or wraps text to the
 * room it has on the paper. A document opens in beginDocument, takes drawing and page turns that
 * move one shared current position, and closes in endDocument or cancelDocument; the virtual
 * methods do the device's part of each step. fittedText and wrappedText share one search for the
 * longest beginning that fits and one cut at a word's end. Page sizes start from a PageSetup and
 * come out in twips, less the margins.
 */
#include "platform/printsurface.h"

#include "platform/printfonts.h"
#include "platform/qtprinter.h"

#include <QPageSize>

#include <algorithm>
#include <memory>

namespace melvork {

PageSetup PageSetup::custom(double widthInches, double heightInches, PageOrientation orientation)
{
    PageSetup s;
    s.paper = PaperSize::Custom;
    s.orientation = orientation;
    s.widthInches = widthInches;
    s.heightInches = heightInches;
    return s;
}

QSizeF sheetInches(const PageSetup &setup)
{
    QSizeF sheet(setup.widthInches, setup.heightInches);
    switch (setup.paper) {
    case PaperSize::A4: sheet = QPageSize(QPageSize::A4).size(QPageSize::Inch); break;
    case PaperSize::Letter: sheet = QPageSize(QPageSize::Letter).size(QPageSize::Inch); break;
    case PaperSize::Legal: sheet = QPageSize(QPageSize::Legal).size(QPageSize::Inch); break;
    case PaperSize::Custom: break;
    }
    // Custom sizes are given as fed, so landscape swaps them too: a 4 x 6 inch sheet comes back as
    // 6 x 4.
    return setup.orientation == PageOrientation::Landscape ? sheet.transposed() : sheet;
}

namespace {

// Shared by the whole program; each PrintJobName saves the value it replaces, so the guards must
// end in the reverse order of their beginning.
QString g_jobName;

} // namespace

PrintJobName::PrintJobName(const QString &name) : previous_(g_jobName)
{
    g_jobName = name;
}

PrintJobName::~PrintJobName()
{
    g_jobName = previous_;
}

QString PrintJobName::current()
{
    // A blank name counts as none: a guard given one hides the outer name, and the job bears the
    // program's name.
    return g_jobName.trimmed().isEmpty() ? QStringLiteral("Melvork") : g_jobName.trimmed();
}

PrintSurface::PrintSurface() = default;
PrintSurface::~PrintSurface() = default;

PrintResult PrintSurface::beginDocument(const PageSetup &setup)
{
    // The earlier document is closed before the new page is even checked, so a bad custom size
    // still ends it. If ending it fails, the new one is not begun.
    if (open_) {
        const PrintResult ended = endDocument();
        if (!ended)
            return ended;
    }
    if (!setup.hasSize())
        return PrintResult::failure(
            QStringLiteral("Kağıt boyu hatalı: genişlik ve yükseklik sıfırdan büyük olmalı."));
    // Set before startDocument, so that a surface can read jobName() while it starts the job.
    // pageSetup() still gives the previous page at that point; the new one comes as the argument.
    jobName_ = PrintJobName::current();
    const PrintResult started = startDocument(setup);
    if (!started) {
        // open_ is still false here, so a later cancelDocument would do nothing; whatever a failed
        // start left behind has to be dropped now.
        abandonDocument();
        return started;
    }
    open_ = true;
    setup_ = setup;
    page_ = 1;
    x_ = 0;
    y_ = 0;
    return started;
}

void PrintSurface::setFont(const QString &name, double points)
{
    fontName_ = name;
    fontSize_ = points;
}

void PrintSurface::print(const QString &text)
{
    // Without an open document nothing is drawn, but the position below still advances. An empty
    // text draws nothing either and so acts as a blank line.
    if (open_) {
        const TextRun run{fontName_, fontSize_, x_, y_, text};
        if (isBarcodeFontName(fontName_)) {
            const Ean13Symbol symbol = ean13Symbol(ean13DigitsFromText(text), x_, y_, fontSize_);
            if (!symbol.digits.isEmpty())
                drawBarcode(run, symbol);
        } else if (!text.isEmpty()) {
            drawText(run);
        }
    }
    // The next line starts at the origin, even after printAt with another x. Its distance depends
    // on the font set at this moment.
    x_ = 0;
    y_ += textHeight();
}

void PrintSurface::printAt(double x, double y, const QString &text)
{
    x_ = x;
    y_ = y;
    print(text);
}

QString fittedText(const PrintSurface &surface, const QString &t, double room)
{
    return fittedText(t, room, [&surface](const QString &s) { return surface.textWidth(s); });
}

namespace {

// How many characters of a text are no wider than `room`, a surrogate pair never cut in two.
qsizetype charactersWithin(const QString &t, double room, const std::function<double(const QString &)> &width)
{
    // Tries the whole text first and shortens it from the end, so the first length that fits is
    // the longest. When the cut leaves the first half of a surrogate pair at the end, that half
    // goes too, and the shorter text is measured again.
    qsizetype n = t.size();
    while (n > 0 && width(t.left(n)) > room) {
        --n;
        if (n > 0 && t.at(n - 1).isHighSurrogate())
            --n;
    }
    return n;
}

} // namespace

QString fittedText(const QString &t, double room, const std::function<double(const QString &)> &width)
{
    // A text exactly as wide as the room is kept whole.
    if (width(t) <= room)
        return t;
    return printCut(t, charactersWithin(t, room, width));
}

QStringList wrappedText(const PrintSurface &surface, const QString &t, double room)
{
    return wrappedText(t, room, [&surface](const QString &s) { return surface.textWidth(s); });
}

QStringList wrappedText(const QString &t, double room, const std::function<double(const QString &)> &width)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < t.size() && t.at(start).isSpace())
        ++start;
    // Each round takes at least one character off the rest, so the loop ends even when the room
    // holds none. Trimming the rest drops the blanks at the break, and a text of blanks alone
    // gives no line.
    for (QString rest = t.mid(start); !rest.trimmed().isEmpty();) {
        const qsizetype n = charactersWithin(rest, room, width);
        // With room for 5 characters, "12345678" gets nothing from printCut, as its only word
        // holds digits; the fallback then takes "12345" and leaves "678" for the next line.
        QString line = n >= rest.size() ? rest : printCut(rest, n);
        // A word longer than the room: as much of it as the room holds, at least a character.
        if (line.trimmed().isEmpty())
            line = rest.left(std::max<qsizetype>(n, rest.at(0).isHighSurrogate() ? 2 : 1));
        lines << line;
        rest = rest.mid(line.size()).trimmed();
    }
    return lines;
}

QStringList wrappedWords(const PrintSurface &surface, const QStringList &words, double room)
{
    return wrappedWords(words, room, [&surface](const QString &s) { return surface.textWidth(s); });
}

QStringList wrappedWords(const QStringList &words, double room, const std::function<double(const QString &)> &width)
{
    QStringList lines;
    QString line;
    for (const QString &word : words) {
        // The blanks at the ends are not measured, since the line is trimmed when it is stored; a
        // word ending in a blank is not pushed down for that blank.
        if (!line.trimmed().isEmpty() && width((line + word).trimmed()) > room) {
            lines << line.trimmed();
            line.clear();
        }
        line += word;
        if (width(line.trimmed()) > room) {
            // Only the full pieces are stored; the last stays open for the words that follow. With
            // room for 5 characters, "abcdefg" and "hi" give "abcde" and "fghi".
            QStringList broken = wrappedText(line, room, width);
            line = broken.takeLast();
            lines += broken;
        }
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

QString printCut(const QString &t, qsizetype n)
{
    if (n >= t.size())
        return t;
    if (n <= 0)
        return {};
    // The words that end within the room: up to the last blank at or before the room's end.
    qsizetype end = n;
    // A blank at n means that the word before it ends exactly there and stays. Otherwise the cut
    // goes back to the start of the broken word: "Blue paper" with n = 7 falls back to 5, and
    // dropping the blank leaves "Blue".
    if (!t.at(n).isSpace())
        while (end > 0 && !t.at(end - 1).isSpace())
            --end;
    while (end > 0 && t.at(end - 1).isSpace())
        --end;
    if (end > 0)
        return t.left(end);
    // No whole word: a first word longer than the room. One with a digit leaves nothing; one
    // without keeps what the room holds.
    qsizetype begin = 0;
    while (begin < t.size() && t.at(begin).isSpace())
        ++begin;
    qsizetype wordEnd = begin;
    while (wordEnd < t.size() && !t.at(wordEnd).isSpace())
        ++wordEnd;
    // The whole word is searched, past n as well, so a digit beyond the room also counts. With n =
    // 4, "Envelopes" gives "Enve" and "Envelope7" gives nothing.
    const auto word = QStringView(t).sliced(begin, wordEnd - begin);
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    if (t.at(n - 1).isHighSurrogate())
        --n;
    return t.left(n);
}

QString keptText(const QString &t, qsizetype n)
{
    if (n >= t.size())
        return t;
    if (n <= 0)
        return {};
    // The room ends inside a word when it falls between two non-blank characters: a word with a
    // digit goes whole.
    if (!t.at(n - 1).isSpace() && !t.at(n).isSpace()) {
        qsizetype begin = n - 1, end = n;
        while (begin > 0 && !t.at(begin - 1).isSpace())
            --begin;
        while (end < t.size() && !t.at(end).isSpace())
            ++end;
        const auto word = QStringView(t).sliced(begin, end - begin);
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            return t.left(end);
    }
    if (t.at(n - 1).isHighSurrogate())
        --n;
    return t.left(n);
}

QPageSize pageSizeOf(const PageSetup &setup)
{
    switch (setup.paper) {
    case PaperSize::A4:
        return QPageSize(QPageSize::A4);
    case PaperSize::Letter:
        return QPageSize(QPageSize::Letter);
    case PaperSize::Legal:
        return QPageSize(QPageSize::Legal);
    case PaperSize::Custom:
        break;
    }
    // The size is the sheet as fed; orientation is left to the caller. ExactMatch keeps a size
    // close to a standard one from being taken for it.
    return QPageSize(QSizeF(setup.widthInches, setup.heightInches), QPageSize::Inch, QStringLiteral("Özel"),
                     QPageSize::ExactMatch);
}

QSizeF commonPrintableSize(const PageSetup &setup)
{
    // The printer's page is the sheet in whole points (A4 is 595 x 842 points, 8.264 inches
    // wide, where its inches read 8.27): the smaller of the two, so that the area ends at least
    // the margin from the edge by either measure.
    QSizeF sheet = sheetInches(setup);
    // A custom page without a size skips the comparison in points; a side of 0 then comes out
    // negative after the margins. For portrait A4 the points decide the width: (595 / 72 - 0.5) *
    // 1440 = 11180 twips.
    if (setup.hasSize()) {
        QSizeF points = QSizeF(pageSizeOf(setup).sizePoints()) / 72.0;
        if (setup.orientation == PageOrientation::Landscape)
            points.transpose();
        sheet = sheet.boundedTo(points);
    }
    return QSizeF(sheet.width() - 2 * kCommonMarginInches, sheet.height() - 2 * kCommonMarginInches) * kTwipsPerInch;
}

QMarginsF printedMargins(const QMarginsF &declared)
{
    const double m = kCommonMarginInches;
    // Each side is settled by itself: a declared 0.1 becomes 0.25, a declared 0.5 stays.
    return QMarginsF(std::max(declared.left(), m), std::max(declared.top(), m), std::max(declared.right(), m),
                     std::max(declared.bottom(), m));
}

QSizeF printFrame(const PrintSurface &surface)
{
    return surface.printableSize().boundedTo(commonPrintableSize(surface.pageSetup()));
}

QSizeF printFrameFor(const PrintSurface &surface, const PageSetup &setup)
{
    return surface.printableSizeFor(setup).boundedTo(commonPrintableSize(setup));
}

QSizeF PrintSurface::printableSize() const
{
    return commonPrintableSize(setup_);
}

QSizeF PrintSurface::printableSizeFor(const PageSetup &setup) const
{
    return commonPrintableSize(setup);
}

double PrintSurface::textWidth(const QString &text) const
{
    if (isBarcodeFontName(fontName_)) {
        const Ean13Symbol symbol = ean13Symbol(ean13DigitsFromText(text), 0, 0, fontSize_);
        // A text that makes no barcode has no width, in step with print, which draws nothing for
        // it.
        return symbol.digits.isEmpty() ? 0 : symbol.bounds.width();
    }
    return printTextWidth(fontName_, fontSize_, text);
}

double PrintSurface::textHeight() const
{
    if (isBarcodeFontName(fontName_))
        return ean13SymbolHeight(fontSize_);
    return printFontMetrics(fontName_, fontSize_).height;
}

void PrintSurface::line(double x1, double y1, double x2, double y2)
{
    if (open_)
        drawLine(QLineF(x1, y1, x2, y2));
    x_ = x2;
    y_ = y2;
}

void PrintSurface::box(double x1, double y1, double x2, double y2)
{
    // The corners may come in any order, as the rectangle is normalized; the current position
    // still becomes the second corner as given.
    if (open_)
        drawBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    x_ = x2;
    y_ = y2;
}

PrintResult PrintSurface::newPage()
{
    if (!open_)
        return PrintResult::failure(QStringLiteral("Yazıcıda açık belge yok: yeni sayfa açılamadı."));
    const PrintResult r = startPage();
    // When the page does not turn, the number and position stay and the document remains open, so
    // the caller can still cancel it.
    if (r) {
        ++page_;
        x_ = 0;
        y_ = 0;
    }
    return r;
}

PrintResult PrintSurface::endDocument()
{
    if (!open_)
        return PrintResult::failure(QStringLiteral("Yazıcıda açık belge yok: belge bitirilemedi."));
    // The state is cleared before the device finishes, so the surface is closed whatever the
    // outcome and a new document can begin. pageSetup() and jobName() keep the values of the ended
    // document.
    open_ = false;
    page_ = 0;
    x_ = 0;
    y_ = 0;
    const PrintResult r = finishDocument();
    if (!r)
        abandonDocument();
    return r;
}

void PrintSurface::cancelDocument()
{
    if (!open_)
        return;
    open_ = false;
    page_ = 0;
    x_ = 0;
    y_ = 0;
    abandonDocument();
}

namespace {

PrintSurface *installedSurface = nullptr;

} // namespace

PrintSurface &printSurface()
{
    if (installedSurface)
        return *installedSurface;
    // Built at the first call that finds no installed surface, and kept from then on; the
    // environment is read only at that moment.
    static std::unique_ptr<QtPrintSurface> qtSurface;
    if (!qtSurface)
        qtSurface = std::make_unique<QtPrintSurface>(PrintTarget::fromEnvironment());
    return *qtSurface;
}

void installPrintSurface(PrintSurface *surface)
{
    // Only the pointer is kept, so the surface must outlive its installation.
    installedSurface = surface;
}

} // namespace melvork
