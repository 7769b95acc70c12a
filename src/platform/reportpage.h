#pragma once
// The pages of a printed report: fixed columns in twips on the print surface, N lines a page,
// a page header and a totals block on every page, and a new page either as a print document of
// its own or as a new page of one document. Every document is begun with the report's page
// setup, so its orientation holds on every page. Counters have no small limit.
//
//   ReportPage page(printSurface(), layout, header, totals);
//   page.begin();
//   for (each row) { page.nextLine(); page.text(x, ...); if (page.full()) page.breakPage(); }
//   page.finish();
#include "platform/printsurface.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace melvork {

// How a left-aligned column prints its texts: whole (a code, a document, bordro, cheque or
// note number, a date, a short fixed text), or cut (a name, a description): whole where its
// rule holds it, else ending with its last whole word within the rule (printCut), and never
// past the next text of its line. Laid out (laidOut), the rule is the room the report's widest
// figures leave before the next column, so a card's name prints the same on every line and
// ends before the next column's rule and text; where the line has room to spare, the columns
// after it move right rather than leave it less than its design's rule. A name or description
// may also keep the room its texts need (`Kept`): cut as `Cut`, but it asks for its widest text
// where that is wider than its design's rule (a name or description whole, or the words a
// report keeps of it, keptText), and the columns after it move right for that too, once every
// text of the line has its design's rule, so that it prints whole where the page has the room.
// A last column of texts may run to the page's edge (`ToEdge`): its heading and rule end at
// the printable width, its rule at most its design's, and its texts are cut as `Cut`; it yields
// its room to the texts before it, moving right as far as they need. A right-aligned column
// prints its figures whole.
enum class ColumnText { Whole, Cut, Kept, ToEdge };

// One column of a report: the left edge of its heading, rule, lines and totals; its heading
// text; its rule in "-" characters; a right-aligned field's width in characters (0: left); how
// a left-aligned column prints its texts.
struct ReportColumn
{
    double x = 0;
    QString heading;
    int rule = 0;
    int width = 0;
    ColumnText text = ColumnText::Whole;
};

struct ReportPageLayout
{
    PageSetup setup;
    QString fontName = QStringLiteral("Courier New Tur");
    double fontSize = 9;      // the body; the title line takes its own size through setSize
    double firstLineY = 1350; // Y of the first line of a page
    double lineStep = 200;
    int linesPerPage = 65;    // a page is full once it holds this many lines
    // The lines of the totals block under a page's last line: a page is full sooner when the
    // block would not end on the printable area of the page (the sheet less the common
    // margins), so that no total is lost at the foot of a full page.
    int footLines = 0;
    bool documentPerPage = true;
    // Where the report's columns end, their rules and figures (laidOutOnItsPage); 0 where not
    // told. A landscape page's number ends there, within the report's frame.
    double columnsEnd = 0;
};

// The sort key of a printout's rows, row by row: tells when a row's key differs from that of
// the row before it (never at the first row), where a printout that breaks on its key begins
// a new page and new totals.
class KeyChange
{
public:
    bool changes(const QString &key)
    {
        const bool changed = seen_ && key != previous_;
        seen_ = true;
        previous_ = key;
        return changed;
    }

private:
    bool seen_ = false;
    QString previous_;
};

// The widest text of each of a printout's columns, taken row by row (and total by total) before
// the printout lays its columns out, for ReportPage::laidOut; for a column of names or
// descriptions also what its texts print of every room (takeText, printedOf).
class WidestTexts
{
public:
    explicit WidestTexts(qsizetype columns) : chars_(columns, 0), printed_(columns) {}
    void take(qsizetype column, const QString &text)
    {
        takeChars(column, int(text.size()));
    }
    // A width in characters known apart from any row (a field's length).
    void takeChars(qsizetype column, int chars) { chars_[column] = std::max(chars_[column], chars); }
    // A name or a description: its width (its trailing blanks aside), and what it prints of a
    // room of each number of characters (printedChars).
    void takeText(qsizetype column, const QString &text);
    // The characters a name or description prints of a room of `room` characters, as the print
    // cuts it: what printCut keeps of it, its trailing blanks aside, or, where the cut keeps
    // nothing of it (a first word with a digit longer than the room), the whole text, which only
    // a wider room prints.
    static int printedChars(const QString &text, int room);
    const QList<int> &chars() const { return chars_; }
    // The most characters the texts of a column print of a room of `room` characters.
    int printedOf(qsizetype column, int room) const;

private:
    QList<int> chars_;
    QList<QList<int>> printed_; // a column's by room; past its end, its widest text whole
};

// A report's page and its columns laid out on it (ReportPage::laidOutOnItsPage).
struct LaidOutReport
{
    ReportPageLayout layout;
    QList<ReportColumn> cols;
    // How far the columns after the last column of cut texts moved right with the page turned
    // landscape (0 on the report's own page): a text the report places beside them (a totals
    // label) moves as far.
    double moved = 0;
};

// What a report's cut and kept texts ask of its page beyond their design's rules
// (ReportPage::laidOutOnItsPage).
struct TextRooms
{
    // What a column's texts print of a room of so many characters, where given (printedOf): on
    // the report's own page the column keeps what its texts print of the room that page gives
    // them beside figures that fit (its design's rule at least), in place of that room.
    std::function<int(qsizetype column, int room)> printed;
    // A column's rule on the landscape page, where above 0, in place of its design's.
    QList<int> turnedRules;
};

class ReportPage
{
public:
    using Hook = std::function<void(ReportPage &page)>;

    // `header` prints a page's header (page() tells which), `totals` its totals block (line()
    // tells how many lines the page holds; totalsY() is the line under the last).
    ReportPage(PrintSurface &surface, ReportPageLayout layout, Hook header, Hook totals);

    // Begins the first document and prints the header of page 1. A report printed a document a
    // page names each document's job after the job name in force with its page ("Müşteri
    // Hareket Raporu - Sayfa 2").
    void begin();
    // Counts the next line of the page and gives its Y.
    double nextLine();
    int line() const { return line_; }
    int page() const { return page_; }
    double lineY() const { return yOfLine(line_); }
    double yOfLine(int n) const { return layout_.firstLineY + (n - 1) * layout_.lineStep; }
    // The Y of the line under the last one printed on the page: where a totals block starts.
    double totalsY() const { return yOfLine(line_ + 1); }
    bool full() const { return fullAfter(0); }
    // Whether the page would be full once `lines` more lines are counted on it: a group that
    // must not stand alone at a page's foot asks this before its first line.
    bool fullAfter(int lines) const;
    // Prints the page's totals, ends the page (its document, or with a new page), and prints
    // the next page's header.
    void breakPage();
    // Prints the last totals and ends the document.
    void finish();
    // The first failure of the printer, or success. After a failure the print ends: no
    // further document is begun and nothing more is printed.
    const PrintResult &result() const { return result_; }

    PrintSurface &surface() { return surface_; }
    const ReportPageLayout &layout() const { return layout_; }
    void setSize(double points) { surface_.setFontSize(points); }

    // A text with its left edge at x.
    void text(double x, double y, const QString &t);
    // A name or a description with its left edge at x, cut (printCut) so that it ends by `end`
    // (where given: its column's room) and a blank before the next text its line holds right of
    // x, at the printable width at the latest. The texts of a line print once the line is
    // complete (the next line counted, a text at another Y, the page ended), in the order they
    // were given.
    void cutText(double x, double y, const QString &t, double end = 0);
    // The page number's text ("Sayfa: 2") of a page header: at x on a portrait page; on a
    // landscape page at the right edge of the report's frame, its text ending where the report's
    // columns end (ReportPageLayout::columnsEnd) and within the printable area less the common
    // margins (printFrame), whatever margins the printer declares, and whatever
    // x a portrait design gave it. pageNumberX gives that left edge, for the text before it.
    void pageNumber(double x, double y, const QString &t);
    double pageNumberX(double x, const QString &t) const;
    // A text with its left edge at x, cut (printCut) so that it ends at least one blank before
    // `next`, the left edge of the text printed after it on the line: it never runs into that
    // text.
    void textBefore(double x, double next, double y, const QString &t);
    // A text right-aligned in a field of `chars` characters from x; a longer text is never
    // cut: it reaches further left.
    void right(double x, double y, int chars, const QString &t);
    // A column's text: right-aligned when the column has a width, else from its left edge; a
    // column of cut or kept texts (ColumnText::Cut, Kept) prints its text through cutText in the
    // room of its rule (the same on every line), a column to the page's edge (ToEdge) up to the
    // page's edge: whole where that room holds it, else its words that end there, and a blank
    // before the line's next text in any case.
    void cell(const ReportColumn &c, double y, const QString &t);
    // The columns' headings, a right-aligned column's heading standing over its right end, and
    // their rules; a column to the page's edge ends its heading (as much of it as fits, fitted)
    // and rule there.
    void headings(const QList<ReportColumn> &cols, double y);
    void rules(const QList<ReportColumn> &cols, double y);

    // The longest beginning of a text that is no wider than `room` twips in the current font,
    // cut by printCut.
    QString fitted(const QString &t, double room) const;

    // A report's columns, given left to right as its design places them, laid out for the
    // widest text each column prints (`chars`, one entry a column, totals included), so that no
    // item of a line runs into another and no code, number, date or figure is cut:
    // - a right-aligned column is as wide as its widest figure; it keeps its right edge and
    //   reaches further left, and it and the whole columns before it move left as far as the
    //   column after it needs the room, never left of the first column's place (its heading
    //   standing over its right end, its rule under the whole field);
    // - a whole column is as wide as its widest text (its rule too), and where the column
    //   before it ends less than a blank before it, it gives way: it starts a blank after that
    //   end, and so do the columns after it, as far as they must;
    // - should the line then run past the page's printable width, the columns after the last
    //   column of cut texts move back left: first closing what room between them is wider than
    //   they keep apart, then into that column's room;
    // - a column of cut texts asks for its design's rule, a column of kept texts
    //   (ColumnText::Kept) for its widest text where that is wider (`chars`): where the columns
    //   after it would leave it less, every column after it moves right, as far as the page's
    //   printable width allows once the last column has its room (a text what it asks for);
    //   first every text its design's rule, left to right, then a kept text what it asks more;
    // - a column of cut texts gets, as its rule, the room left before the next column (or the
    //   page's edge) less a blank, at most its design's rule (a kept text at most what it
    //   asked for);
    // - a last column to the page's edge (ColumnText::ToEdge) asks for nothing: the texts before
    //   it take its room as they need it, moving it right, and it gets as its rule the room left
    //   to the page's edge, at most its design's rule.
    // Between two columns the design's room stays where it reads as a blank; a blank where it
    // is less. Measured in the body font, or at `points` when the lines print in another size.
    QList<ReportColumn> laidOut(QList<ReportColumn> cols, const QList<int> &chars, double points = 0) const
    {
        return laidOut(layout_, std::move(cols), chars, points);
    }
    // The same on a page of `layout`, for a report that chooses its page by the room its columns
    // leave before it makes the page.
    static QList<ReportColumn> laidOut(const ReportPageLayout &layout, QList<ReportColumn> cols,
                                       const QList<int> &chars, double points = 0);
    // A portrait design's columns for the landscape page of the same paper: the columns after
    // the last column of cut texts move right by the width the page gains, keeping their places
    // from the page's right edge, so that the cut text has that room more.
    static QList<ReportColumn> turnedLandscape(QList<ReportColumn> cols, const PageSetup &portrait);
    // A report's columns laid out (laidOut) on the page of `layout`, or, where that page is
    // portrait and its widest figures would leave a column of cut or kept texts less than its
    // design's rule (less than the page gives it where the figures fit their fields, where that
    // is less; or than what its texts print of the room they have there, `rooms`), on the
    // landscape page of the same paper: its
    // design turned (turnedLandscape) and laid out again, with as many lines a page as the
    // portrait page's in the proportion of the two pages' printable heights (65 lines, 45). So a
    // name or description keeps the room its report gives it, and a report whose figures fit
    // keeps its own page, as it was. The page to make the report on, and its columns.
    static LaidOutReport laidOutOnItsPage(const ReportPageLayout &layout, const QList<ReportColumn> &design,
                                          const QList<int> &chars, double points = 0, const TextRooms &rooms = {});
    // The lines a landscape page of a portrait report's paper holds: its lines a page in the
    // proportion of the landscape page's printable height to the portrait page's.
    static int landscapeLines(const ReportPageLayout &portrait);

private:
    void keep(const PrintResult &r);
    void startDocument(int page);
    // The line being printed (the texts at one Y): its texts print, in the order given, when it
    // ends (at a Y of another line, a new line counted or the page ended), its cut texts cut by
    // the texts after them.
    void onLine(double y);
    void endLine();

    struct LineText
    {
        double x = 0, y = 0;
        QString fontName;
        double size = 0;
        QString text;
        bool cut = false;  // a name or description, cut where its room ends
        bool kept = false; // a cut text that kept something
        double end = 0;    // a cut text: where its column's room ends (0: no column)
    };
    std::optional<double> lineY_;
    std::vector<LineText> lineTexts_;

    PrintSurface &surface_;
    ReportPageLayout layout_;
    Hook header_;
    Hook totals_;
    int line_ = 0;
    int page_ = 0;
    PrintResult result_;
};

} // namespace melvork
