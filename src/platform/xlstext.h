#pragma once
// What FreeXL does not tell of an .xls workbook, found by walking the workbook's own records (the
// compound file's "Workbook" or "Book" stream, its shared strings, its sheets' cell records):
// the longest text cell, which the workbook reader asks for only when FreeXL opened a file but
// could not read it, which a text of many thousands of characters makes it do, so the user is
// told which cell to shorten; and the cells that hold an error or a formula. Every read is
// checked against the file's end: a damaged file gives nothing, never a crash.
#include <QByteArray>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace melvork::detail {

struct WorkbookTextCell
{
    int sheet = 0;     // 1-based position
    QString sheetName;
    int row = 0;       // 1-based, as Excel shows it
    int column = 0;    // 1-based (1 is column A)
    qint64 length = 0; // characters
};

std::optional<WorkbookTextCell> longestTextCell(const QByteArray &fileName);

// What the records tell of a cell that FreeXL reads otherwise: an error cell (FreeXL reads it as
// the number 1 or 0, as it reads TRUE and FALSE), or a formula's last result (FreeXL reads every
// formula as an empty cell).
struct WorkbookRecordCell
{
    enum class Kind : unsigned char { Error, Number, Date, DateTime, Time, Text, Boolean, Empty };
    Kind kind = Kind::Empty;
    unsigned char code = 0; // Error: the error's code (0x07 #DIV/0! ...); Boolean: 1 or 0
    double number = 0;      // Number
    // Text: the text; Date, DateTime, Time: "YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss" and "hh:mm:ss",
    // as FreeXL gives a number cell of the same format.
    QString text;
};

// Those cells of one sheet, by recordCellKey of their 0-based row and column.
struct WorkbookRecordSheet
{
    QString name;
    std::unordered_map<quint32, WorkbookRecordCell> cells;
};
inline quint32 recordCellKey(unsigned row, unsigned column)
{
    return quint32(row) << 16 | (column & 0xFFFF);
}

// The error cells and formula cells of every sheet, in the order of the workbook's sheets, found
// by walking the workbook's records. A formula's result reads as its record keeps it (Excel keeps
// the last result with the formula): a number as a number cell of the same cell format reads (a
// date format makes it a date, found as FreeXL finds it), a text as its text, TRUE and FALSE as
// the numbers 1 and 0 as FreeXL reads a boolean cell, an empty text as an empty cell; the text
// result of a BIFF5 workbook (Excel 5.0/95, its texts in the workbook's code page) is not read.
// A workbook stream under 4096 bytes is read from the compound file's mini stream. Empty for a
// file whose records cannot be walked.
std::vector<WorkbookRecordSheet> recordCells(const QByteArray &fileName);

} // namespace melvork::detail
