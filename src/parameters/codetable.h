#pragma once
// The small code tables kept by a list over an edit panel: the projects (`proje`) and the
// withholding rates (`tevkifat`). Each row is a code (the key, field `kod`) and a few free
// texts, stored as typed.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace melvork {

class Database;

struct CodeTableField
{
    QString field;
    QString heading;    // the list's heading over its column
    int columnTwips;    // the list column's width
    QString panelLabel; // the caption over its box in the edit panel
    int boxLength;      // what its box lets be typed
    QString name;       // how a message names it
};

struct CodeTableDef
{
    QString table;   // the company table
    QString window;  // the window's name
    QString caption; // its caption
    QList<CodeTableField> fields; // the code first
    QString duplicateMessage;     // a code that is already stored
    int clearedByDuplicate = 2;   // the boxes a refused code empties, from the first
    QString pickerList;           // the list name a picker registers under; empty: no picker
};

const CodeTableDef &projectTable();     // `proje`
const CodeTableDef &withholdingTable(); // `tevkifat`

// The stored row whose code equals the trimmed code (by the table's collation), as its row
// id; nothing when there is none. Throws DbError.
std::optional<qint64> storedCodeRow(Database &company, const CodeTableDef &def, const QString &code);

struct CodeSaveResult
{
    bool saved = false;
    QString message; // the refusal, for a box of style 16
    int box = -1;    // the box at fault, when one can be named
    qint64 row = 0;  // the row written
};

// Writes the panel's texts as they stand: a new row (editRow empty) or the row shown in the
// panel (editRow, whose code is not changed). Refuses, writing nothing: an empty code, a code
// that is already stored, a text longer than its field, a row that is no longer there.
CodeSaveResult saveCodeRow(Database &company, const CodeTableDef &def,
                           std::optional<qint64> editRow, const QStringList &texts);

} // namespace melvork
