#pragma once
// The longest text cell of an .xls workbook, found by walking the workbook's own records (the
// compound file's "Workbook" or "Book" stream, its shared strings, its sheets' text cells). The
// workbook reader asks for it only when FreeXL opened a file but could not read it, which a text
// of many thousands of characters makes it do, so the user is told which cell to shorten.
// Every read is checked against the file's end: a damaged file gives nothing, never a crash.
#include <QByteArray>
#include <QString>

#include <optional>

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

} // namespace melvork::detail
