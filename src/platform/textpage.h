#pragma once
// The text page for the text printer: a page of 136-character lines, 66 unless its layout asks
// for another length, written byte for byte to a file (rapor.prn) in code page 1254 with the
// printer's control characters, and handed to the text-printing program.
#include "platform/printsurface.h"
#include "platform/rowtexts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace melvork {

// Control characters of the common dot-matrix printer command set.
inline constexpr char16_t kCondensedOn = 15;  // SI
inline constexpr char16_t kCondensedOff = 18; // DC2
inline constexpr char16_t kFormFeed = 12;     // FF

class TextPage
{
public:
    static constexpr int kLines = 66;
    static constexpr int kColumns = 136;
    // The longest page a layout can ask for (its page length is a byte).
    static constexpr int kMostLines = 255;

    // Every line blank: 66 lines, or `lines` (1 to kMostLines).
    TextPage();
    explicit TextPage(int lines);
    int lineCount() const { return int(lines_.size()); }

    // Line n (1 to lineCount()), always 136 characters; an empty text for a line outside the page.
    QString line(int n) const;
    // Sets line n: a shorter text is padded with blanks, a longer one cut (printCut) to 136
    // characters.
    void setLine(int n, const QString &text);
    // Blanks lines 1 to count (at most the page's lines).
    void clear(int count = kLines);

    // Places the first count characters of a text at line, column (both from 1), overwriting
    // what stands there; nothing is shifted, and what would pass column 136 is cut. Both cuts
    // are printCut's. A line or column outside the page, a count of 0 or an empty text writes
    // nothing.
    void place(int line, int column, const QString &text, int count);
    void place(int line, int column, const QString &text) { place(line, column, text, text.size()); }

    // The rows of the page for RowTexts: columns 1 to 136, a character each, a line a row.
    static RowMeasure rows();
    // Places the texts of `rows`, set apart on each line, at their lines and columns.
    void place(const RowTexts &rows);
    // Places texts a RowTexts has set apart (RowTexts::composed).
    void place(const std::vector<PlacedText> &texts);

    // The file of lines 1 to pageLength (at most the page's lines), each followed by CR LF. The lines go out
    // as they stand: the caller makes the Turkish capitals plain first where the page wants
    // that. Condensed: the
    // file begins with the condensed-on character (taking the place of line 1's last
    // character) and the condensed-off character stands before the last line's CR LF.
    QByteArray toPrn(int pageLength, bool condensed) const;

private:
    QStringList lines_;
};

// A text in Windows code page 1254 (Turkish), through ICU; control characters pass unchanged and
// a character the code page lacks becomes "?".
QByteArray toCodePage1254(const QString &text);
QString fromCodePage1254(const QByteArray &bytes);

// Writes the bytes of a page to a file: through a temporary file renamed into place, so a text
// printer still reading the previous page keeps reading it whole.
PrintResult writeTextPageFile(const QString &path, const QByteArray &bytes);

// How a page file reaches the text printer: <ParamFolder>/xprn when it is there, else
// "lp -o raw" to `printer` (the default destination when empty), the job named after what it
// prints (PrintJobName); the page's path is one argument of an argument list, never a shell line.
struct TextPrintCommand
{
    QString program;
    QStringList arguments;
    bool external = false; // the program of the parameter folder
};
TextPrintCommand textPrintCommand(const QString &paramFolder, const QString &pagePath,
                                  const QString &printer = QString());

// How long the text printer's command may take to end: it only queues the page.
inline constexpr int kTextPrinterTimeoutMs = 30000;

// What the program shows while it waits for the text printer's command.
inline const QString kSendingToPrinter =
    QStringLiteral("Y a z ı c ı y a   G ö n d e r i l i y o r.\n\nL ü t f e n   B e k l e y i n i z.");

// Hands the page file to the text printer and waits for its command to end, at most `timeoutMs`,
// the windows drawn meanwhile under the busy cursor and kSendingToPrinter, taking no input (see
// busywait.h); the page is printed only when the command ended well (exit code 0). Before lp
// the print system is asked whether its default printer takes jobs (a printer that does not, a
// print service out of reach or no default printer is the failure, and lp is not run). A command that cannot be
// started, ends with an error or does not end in time (it is then stopped) gives a failure to
// show the user, in Turkish, with the command's own words below: the parameter folder's program's
// as it wrote them, lp's after one "lp: " under the cause the print system tells; of words that
// run long, the last lines, a line above them saying how many were left out. A page asked for
// while another is being sent is neither written nor sent.
PrintResult runTextPrinter(const QString &paramFolder, const QString &pagePath,
                           int timeoutMs = kTextPrinterTimeoutMs);

// Writes the page to <ParamFolder>/rapor.prn and hands it to the text printer; a page that
// cannot be written is not printed.
PrintResult printTextPage(const QString &paramFolder, const QByteArray &bytes);

} // namespace melvork
