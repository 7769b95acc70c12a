#pragma once
// The four group code tables (`cgrp1`, `cgrp2` of the accounts, `sgrp1`, `sgrp2` of the
// stock) without windows: their codes for the card windows' lists, the code check, saving a
// row and deleting a row that no card uses. The window `grup` calls these.
//
// The window edits and deletes a row as its list shows it (groupRowShown): a row another
// workstation changed or deleted meanwhile is neither written over nor deleted.
#include "core/loadedrows.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace melvork {

class Database;
struct GroupTableInfo;

// The codes of a group table in code order (the lists of the card windows); an empty list
// when the table cannot be read.
QStringList groupCodes(Database &company, const QString &table);

// The row whose code equals the code without its surrounding blanks; nothing when none.
std::optional<qint64> groupRow(Database &company, const QString &table, const QString &code);

// The window's caption and the refusal of a delete, by FormMode (1 to 4).
QString groupCaption(int formMode);
QString groupInUseRefusal(int formMode);
QString groupCodeUsedMessage();
QString groupDeleteQuestion();
// A row edited or deleted from the list that another workstation changed since.
QString groupChangedMessage();
QString groupChangedDeleteRefusal();

// The group row `row` with the code and description the list shows for it: what the edit
// panel loads, and what a Delete on the list's row acts on.
LoadedRow groupRowShown(const QString &table, qint64 row, const Value &code, const Value &description);

struct GroupSaveResult
{
    enum class Outcome { Saved, Skipped, Refused };
    Outcome outcome = Outcome::Skipped;
    QString message; // Refused: why nothing was written
    qint64 row = 0;
};

// Writes the panel in one transaction: a new row (`edited` empty) or the row the panel shows
// (groupRowShown), code and description as typed. An empty code or description (after
// trimming) writes nothing and says nothing (Skipped). A new code that is already stored, a
// row that is gone or no longer stored as the panel loaded it, or a text the file refuses
// writes nothing (Refused, with the message).
GroupSaveResult saveGroupRow(Database &company, const QString &table, const std::optional<LoadedRow> &edited,
                             const QString &code, const QString &description);

// Deletes the group row `shown` (groupRowShown) unless a card of the table's card file carries
// its code in the table's field (`gr1` or `gr2`), or the row is no longer stored as the list
// shows it (Changed).
enum class GroupDeleteOutcome { Deleted, InUse, Changed, Missing };
GroupDeleteOutcome deleteGroupRow(Database &company, const GroupTableInfo &group, const LoadedRow &shown);

} // namespace melvork
