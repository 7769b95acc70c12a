#pragma once
// The small code tables kept by a list over an edit panel: the projects (`proje`) and the
// withholding rates (`tevkifat`). Each row is a code (the key, field `kod`) and a few free
// texts, stored as typed.
//
// The window edits a row as its list shows it (codeRowShown): a save that finds the row
// changed or deleted by another workstation since writes nothing.
#include "core/loadedrows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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

// The stored row `row` with the values the list shows for it (`shown`: the table's fields, in
// their order): what the panel loads for editing and its save compares.
LoadedRow codeRowShown(const CodeTableDef &def, qint64 row, const std::vector<Value> &shown);

// Why the save of an edited row wrote nothing: the row is no longer there, or another
// workstation changed it since the panel loaded it.
QString codeRowGoneMessage();
QString codeRowChangedMessage();

// Writes the panel's texts as they stand, in one transaction: a new row (`edited` empty) or the
// row shown in the panel (codeRowShown; its code is not changed). Refuses, writing nothing: an
// empty code, a code that is already stored, a text longer than its field, a row that is no
// longer there or no longer stored as the panel loaded it.
CodeSaveResult saveCodeRow(Database &company, const CodeTableDef &def, const std::optional<LoadedRow> &edited,
                           const QStringList &texts);

} // namespace melvork
