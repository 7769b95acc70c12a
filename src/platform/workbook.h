#pragma once
// Reading Excel 97-2003 workbooks (.xls, BIFF5/BIFF8 in an OLE2 compound file) through FreeXL.
//
// Counting follows Excel: sheets, rows and columns are all 1-based (sheet 1 is the first
// sheet, cell (1, 1) is A1). Cell values come back as the text the import windows list:
//   - text cells as stored (UTF-8 from the file, Turkish letters kept, nothing trimmed);
//   - whole numbers without a fraction or exponent ("12", "5321234567", "100000000000000000000");
//   - other numbers with "." as decimal and at most 15 significant digits, never with an
//     exponent ("12.5", "-0.1", "0.333333333333333", "0.0000001");
//   - dates "dd.mm.yyyy", date-times "dd.mm.yyyy hh:mm:ss" (midnight shows the date alone),
//     times "hh:mm:ss";
//   - an empty cell, or any cell outside the used range, as "".
// The number shown is the cell's value, not its formatting (a cell formatted "18%" holding
// 0.18 gives "0.18"), as a cell's Value does in Excel.
//
// A cell that holds no value reads as the error Turkish Excel shows in it: an error cell, and a
// formula whose last result was an error, as its error ("#SAYI/0!", "#YOK", "#DEĞER!", "#BAŞV!", "#AD?", "#SAYI!", "#BOŞ!"; "#HATA!" for a code
// Excel has no name for), and a number cell holding NaN or an infinity, which is no number, as
// "#SAYI!". The error cells are found in the workbook's own records (FreeXL reads them as
// numbers), in a workbook so small that it lies in the compound file's mini-stream as well.
//
// A formula cell reads as its last result, which the workbook keeps with the formula (FreeXL
// reads no formulas; the result is found in the workbook's records): a number as the same number
// typed in that cell reads (a whole number without ".0", in a date-formatted cell a date
// "dd.mm.yyyy"), a text as its text, TRUE and FALSE as the numbers 1 and 0, an empty text as an
// empty cell, in a workbook so small that it lies in the compound file's mini-stream too. In a
// BIFF5 workbook (Excel 5.0/95) a formula whose result is a text reads as an empty cell. Boolean
// cells read as the numbers 1 and 0.
//
// The child is watched, not timed: a slow read (a busy machine, a slow computer, a profiler)
// reads on however long it takes. Only a child that makes no progress, sending nothing and
// using no processor time, for 30 s of wall-clock time, or one that has used 10 minutes of
// processor time, is stopped, and the refusal says the read was stopped (WorkbookError::Stopped),
// not that the file is damaged.
//
// No function throws. Failures return false or an invalid object and, when asked for, a Turkish
// message fit to show to the user; the kind of failure is also kept (lastError()).
//
// Only regular files are read: a FIFO, device or socket under the name is refused at once,
// never waited on. The file is parsed in a child process, which sends every cell back (FreeXL
// can crash on some damaged files, and then only the child dies); the cells are kept in memory,
// and the file is never held open after open() returns. A Workbook and the sheets taken from it
// share those cells, which are never changed: a sheet stays readable after its workbook is
// closed or destroyed.
#include <QString>

#include <functional>
#include <memory>

namespace melvork {

namespace detail {
struct WorkbookReader;

// How the reading child is watched: stopped when it makes no progress (sends no byte and uses
// no processor time) for `stallMs` of wall-clock time, or once it has used `processorMs` of
// processor time.
struct WorkbookReadLimits
{
    int stallMs = 30000;
    qint64 processorMs = 600000;
};
// What the reading child does before it reads, for the tests of the watch: it reads at once; it
// stands still (uses no processor, sends nothing) for ever; it works (the processor busy,
// nothing sent) for three stall limits of wall-clock time and then reads; it works for ever.
enum class WorkbookReaderPace { Reads, StandsStill, WorksLong, WorksForEver };
// The limits and the pace of the reads that follow (the defaults above and Reads until set).
void setWorkbookReadWatch(const WorkbookReadLimits &limits, WorkbookReaderPace pace = WorkbookReaderPace::Reads);
} // namespace detail

enum class WorkbookError {
    None,
    FileMissing,  // no file at the path
    Unreadable,   // a folder, a FIFO, device or socket, or a file that may not be read
    NotWorkbook,  // not an .xls workbook (plain text, .xlsx, another OLE2 document ...)
    Damaged,      // an .xls whose structure is broken (truncated, overwritten)
    Protected,    // a workbook saved with a password
    NotOpen,      // a sheet was asked of a workbook that is not open
    SheetMissing, // no sheet at the asked position
    TextTooLong,  // a text cell longer than the reader takes (the message names the cell)
    Stopped,      // the read was stopped: no progress for the stall limit, or past the processor-time limit
};

enum class WorkbookCellKind { Empty, Text, Number, Date, DateTime, Time, Error };

struct WorkbookCell
{
    WorkbookCellKind kind = WorkbookCellKind::Empty;
    QString text;       // the value as text (see above); "" for an empty cell
    double number = 0;  // the value of a Number cell, 0 for every other kind

    // True only for a cell holding nothing; a text cell holding "" is not empty.
    bool isEmpty() const { return kind == WorkbookCellKind::Empty; }
};

// Whether a text is one an Error cell reads as ("#SAYI/0!" ...), blanks around it aside: a
// workbook cell that holds no value (or a text cell typed so).
bool workbookErrorText(const QString &text);

// A number in the plain text form described above (15 significant digits, "." decimal, no
// exponent, no trailing zeros, "0" for zero and for -0).
QString workbookNumberText(double value);

class WorkbookSheet
{
public:
    WorkbookSheet();
    ~WorkbookSheet();
    WorkbookSheet(const WorkbookSheet &);
    WorkbookSheet &operator=(const WorkbookSheet &);
    WorkbookSheet(WorkbookSheet &&) noexcept;
    WorkbookSheet &operator=(WorkbookSheet &&) noexcept;

    // False for a default-made sheet and for the result of a failed Workbook::sheet().
    bool isValid() const;
    int position() const; // 1-based position in its workbook; 0 when invalid
    QString name() const;

    // Rows of the used range counted from row 1: the number of the last row that holds a cell
    // (a formatted blank cell counts, as it does for Excel). For a sheet whose used range starts
    // at row 1 this is Excel's UsedRange.Rows.Count. 0 for a sheet without any cell (Excel says
    // 1 there, the empty A1; a loop from row 2 sees no row either way) and for an invalid sheet.
    int usedRowCount() const;
    // Columns of the used range counted from column A, likewise.
    int usedColumnCount() const;

    // The cell at a 1-based row and column; an Empty cell outside the used range, for a row or
    // column below 1, for an invalid sheet and for a cell the file does not let read.
    WorkbookCell cell(int row, int column) const;
    // cell(row, column).text
    QString text(int row, int column) const;

private:
    friend class Workbook;
    std::shared_ptr<detail::WorkbookReader> reader_;
    int position_ = 0;
    QString name_;
    int rows_ = 0;
    int columns_ = 0;
};

class Workbook
{
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;
    Workbook(Workbook &&) noexcept;
    Workbook &operator=(Workbook &&) noexcept;

    // Opens the workbook at path, closing the one open before. On failure the workbook is
    // closed, *error (when given) gets the message and lastError() its kind. `waiting` (when
    // given) is called about every 50 ms while the file is being parsed, so a window can show
    // that it works.
    bool open(const QString &path, QString *error = nullptr, const std::function<void()> &waiting = {});
    void close();
    bool isOpen() const;
    QString path() const; // as given to the last successful open(); "" when closed

    int sheetCount() const; // 0 when closed
    // The sheet at a 1-based position. On failure (closed workbook, no such sheet, a sheet that
    // cannot be read) an invalid sheet, with the message in *error and the kind in lastError().
    WorkbookSheet sheet(int position, QString *error = nullptr) const;

    // Kind of the last failure of open() or sheet(); None after a success.
    WorkbookError lastError() const;

private:
    std::shared_ptr<detail::WorkbookReader> reader_;
    QString path_;
    mutable WorkbookError lastError_ = WorkbookError::None;
};

} // namespace melvork
