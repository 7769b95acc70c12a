#pragma once
// What FreeXL does not tell of an .xls workbook, found by walking the workbook's own records (the
// compound file's "Workbook" or "Book" stream, its shared strings, its sheets' cell records):
// the longest text cell, which the workbook reader asks for only when FreeXL opened a file but
// could not read it, which a text of many thousands of characters makes it do, so the user is
// told which cell to shorten; and the cells that hold an error. Every read is checked against the
// file's end: a damaged file gives nothing, never a crash.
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

// The error cells of one sheet (a cell holding an error such as #DIV/0! rather than a value, or a
// formula whose last result was one), by
// errorCellKey of their 0-based row and column, each with its error code (0x07 #DIV/0! ...).
struct WorkbookErrorSheet
{
    QString name;
    std::unordered_map<quint32, unsigned char> cells;
};
inline quint32 errorCellKey(unsigned row, unsigned column)
{
    return quint32(row) << 16 | (column & 0xFFFF);
}

// The error cells of every sheet, in the order of the workbook's sheets, found by walking the
// workbook's records: FreeXL reads an error as the number 1 or 0, as it reads TRUE and FALSE,
// and a formula as an empty cell.
// Empty for a file whose records cannot be walked (its workbook stream in the compound file's
// mini-stream, under 4096 bytes, is not read).
std::vector<WorkbookErrorSheet> errorCells(const QByteArray &fileName);

} // namespace melvork::detail
