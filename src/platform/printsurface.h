#pragma once
// The print surface: what the printed documents, labels and reports call on the page printer.
// Positions are in twips (1440 per inch) from the origin of the printable area; Y is the top of
// the text line, as the printer's current Y always was. Each document is begun with its page set
// explicitly (paper and orientation), so nothing carries over from one document to the next but
// the current font; ending it hands it to the printer as one job.
#include "platform/ean13.h"

#include <QLineF>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace melvork {

enum class PaperSize { A4, Letter, Legal, Custom };
enum class PageOrientation { Portrait, Landscape };

struct PageSetup
{
    PaperSize paper = PaperSize::A4;
    PageOrientation orientation = PageOrientation::Portrait;
    // Custom paper only: the sheet's width and height in inches, as it is fed (portrait).
    double widthInches = 0;
    double heightInches = 0;

    static PageSetup custom(double widthInches, double heightInches,
                            PageOrientation orientation = PageOrientation::Portrait);
    // Whether the sheet has a size to print on: custom paper needs a width and a height above 0.
    bool hasSize() const { return paper != PaperSize::Custom || (widthInches > 0 && heightInches > 0); }
    bool operator==(const PageSetup &) const = default;
};

// The sheet of a page setup in inches, turned for landscape: its width and height as printed on.
QSizeF sheetInches(const PageSetup &setup);

// Where a sheet's printable area begins when its printer does not tell (a PDF, a recorder): this
// far from each edge, as on a common laser printer.
inline constexpr double kCommonMarginInches = 0.25;
// The printable area of a page of that setup where no printer tells: the sheet less the common
// margins, in twips. The sheet is the smaller of its inches and its whole points (the page a
// printer or a PDF draws on), so the area ends at least the margin from the sheet's edge.
QSizeF commonPrintableSize(const PageSetup &setup);
// The sheet of a page setup as the printer is given it.
QPageSize pageSizeOf(const PageSetup &setup);
// The margins (inches) a page is printed with where its printer declares `declared`: each at
// least the common margin, so that nothing prints nearer the sheet's edge than that, whatever
// the printer declares (a printer that prints to the edge declares none).
QMarginsF printedMargins(const QMarginsF &declared);

class PrintSurface;
// The area a printout lays itself out in, in twips from the printable area's origin: the
// surface's printable area, and no wider or taller than the sheet less the common margins
// (commonPrintableSize), the frame its reports are laid out in, whatever margins the printer
// declares. For the open document's page, and for a page of `setup` before it begins.
QSizeF printFrame(const PrintSurface &surface);
QSizeF printFrameFor(const PrintSurface &surface, const PageSetup &setup);

// The result of a printer operation: ok, or a Turkish message for the user.
struct PrintResult
{
    bool ok = true;
    QString message;

    static PrintResult success() { return {}; }
    static PrintResult failure(const QString &message) { return {false, message}; }
    explicit operator bool() const { return ok; }
};

// Names the print jobs begun while it lives after what they print ("Fatura 100000002",
// "Müşteri Hareket Raporu"), so that the printer's queue tells one document from another; the
// innermost name holds. A job begun without one bears the program's name.
class PrintJobName
{
public:
    explicit PrintJobName(const QString &name);
    ~PrintJobName();
    PrintJobName(const PrintJobName &) = delete;
    PrintJobName &operator=(const PrintJobName &) = delete;

    // The name of a job begun now.
    static QString current();

private:
    QString previous_;
};

class PrintSurface
{
public:
    PrintSurface();
    virtual ~PrintSurface();
    PrintSurface(const PrintSurface &) = delete;
    PrintSurface &operator=(const PrintSurface &) = delete;

    // Begins a document on the printer with this page. A document still open is ended first.
    PrintResult beginDocument(const PageSetup &setup = {});
    bool documentOpen() const { return open_; }
    const PageSetup &pageSetup() const { return setup_; }
    int pageNumber() const { return page_; } // 1 for the first page of the document
    // The job name of the open (or last) document: PrintJobName::current() when it began.
    const QString &jobName() const { return jobName_; }

    // The current font: a Windows font name ("Courier New Tur", "Code EAN13" ...) and a size in
    // points. It stays set across documents, as on the printer.
    void setFontName(const QString &name) { fontName_ = name; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFont(const QString &name, double points);
    const QString &fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }

    void setCurrentX(double twips) { x_ = twips; }
    void setCurrentY(double twips) { y_ = twips; }
    double currentX() const { return x_; }
    double currentY() const { return y_; }

    // Prints a text at the current position, then moves to the start of the next text line.
    // In the barcode font the text (13 digits, or the font's 15-character text) is drawn as an
    // EAN-13 symbol; a text that is neither draws nothing.
    void print(const QString &text);
    void printAt(double x, double y, const QString &text);

    // The printable area of the open document's page, from its origin, in twips: a text whose
    // line ends below its height, or right of its width, does not reach the paper. The printer's
    // own area; the sheet less the common margins where no printer tells.
    virtual QSizeF printableSize() const;
    // The printable area a document of that page would have, asked before it begins: a print
    // that declines what does not fit the paper asks this first, so nothing reaches the printer.
    virtual QSizeF printableSizeFor(const PageSetup &setup) const;

    // Width of a text in the current font and the height of its text line, in twips; they are
    // the same on every surface, so right-aligned and centred texts land alike everywhere.
    double textWidth(const QString &text) const;
    double textHeight() const;

    // A line, and a box outline, between two corners (twips).
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);

    PrintResult newPage();
    // Ends the document: everything printed since its beginning goes to the printer as one job.
    PrintResult endDocument();
    // Drops the open document instead: nothing of it reaches the printer (a PDF leaves no file),
    // for a printout that cannot finish once begun (a page that does not turn). What does not fit
    // the paper is declined before beginning, by printableSizeFor.
    void cancelDocument();

protected:
    struct TextRun
    {
        QString fontName;
        double fontSize = 0;
        double x = 0;
        double y = 0; // top of the text line
        QString text;
    };

    virtual PrintResult startDocument(const PageSetup &setup) = 0;
    virtual void drawText(const TextRun &run) = 0;
    // The barcode printed with a run in the barcode font.
    virtual void drawBarcode(const TextRun &run, const Ean13Symbol &symbol) = 0;
    virtual void drawLine(const QLineF &line) = 0;
    virtual void drawBox(const QRectF &box) = 0;
    virtual PrintResult startPage() = 0;
    virtual PrintResult finishDocument() = 0;
    // Drops a document that could not be begun or ended; nothing reaches the printer.
    virtual void abandonDocument() {}

private:
    bool open_ = false;
    PageSetup setup_;
    QString jobName_;
    int page_ = 0;
    QString fontName_ = QStringLiteral("Courier New Tur");
    double fontSize_ = 10;
    double x_ = 0;
    double y_ = 0;
};

// The beginning of a name or a description that a printout keeps where only its first `n`
// characters have room: the one cut of every printed text. It ends with its last whole word,
// at the blank before the word the room ends in, so that no part of a word, a number, a code or
// a date prints as if it were whole. A text that fits is kept whole. A first word longer than
// the room (no whole word to keep) leaves nothing where it holds a digit, else the characters
// the room holds. A surrogate pair is never cut in two.
QString printCut(const QString &t, qsizetype n);

// The beginning of a name or a description that its room of `n` characters asks for where the
// line has room to spare: its first `n` characters, and where they end inside a word that holds a
// digit, that word whole, so that a text holding a number, a code or a date at its room's end
// has the room to print no shorter than its room.
QString keptText(const QString &t, qsizetype n);

// The longest beginning of a text that is no wider than `room` twips in the surface's current
// font, cut by printCut: a name or a description cut at a blank where its room on the paper ends.
QString fittedText(const PrintSurface &surface, const QString &t, double room);
// The same by any measure of a text's width (the text page counts characters).
QString fittedText(const QString &t, double room, const std::function<double(const QString &)> &width);
// A text on as many lines of `room` twips as it needs: each line broken at a blank where the room
// ends, and only a word longer than the whole room broken inside. Joined with blanks the lines
// give the text back, blanks at the breaks aside; an empty text gives no line.
QStringList wrappedText(const PrintSurface &surface, const QString &t, double room);
// The same by any measure of a text's width (the text page counts characters).
QStringList wrappedText(const QString &t, double room, const std::function<double(const QString &)> &width);
// A text given as its words, which stand as given (without blanks between them where the text
// has none: the amount in words), on as many lines of `room` twips as it needs: each line broken
// between two words, trimmed, and only a word longer than the whole room broken inside.
QStringList wrappedWords(const PrintSurface &surface, const QStringList &words, double room);
// The same by any measure of a text's width (the text page counts characters).
QStringList wrappedWords(const QStringList &words, double room, const std::function<double(const QString &)> &width);

// The surface the program prints on: the Qt printer with the target of the environment
// (PrintTarget::fromEnvironment) unless another surface was installed, as tests install a
// recorder. Installing nullptr returns to the Qt printer. The caller keeps ownership.
PrintSurface &printSurface();
void installPrintSurface(PrintSurface *surface);

} // namespace melvork
