#pragma once
// The four group code tables (`cgrp1`, `cgrp2` of the accounts, `sgrp1`, `sgrp2` of the
// stock) without windows: their codes for the card windows' lists, the code check, saving a
// row and deleting a row that no card uses. The window `grup` calls these.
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

struct GroupSaveResult
{
    enum class Outcome { Saved, Skipped, Refused };
    Outcome outcome = Outcome::Skipped;
    QString message; // Refused: why nothing was written
    qint64 row = 0;
};

// Writes the panel: a new row (editRow empty) or the row `editRow`, code and description as
// typed. An empty code or description (after trimming) writes nothing and says nothing
// (Skipped). A new code that is already stored, a row that is gone, or a text the file
// refuses writes nothing (Refused, with the message).
GroupSaveResult saveGroupRow(Database &company, const QString &table, std::optional<qint64> editRow,
                             const QString &code, const QString &description);

// Deletes the group row `row` unless a card of the table's card file carries its code in the
// table's field (`gr1` or `gr2`).
enum class GroupDeleteOutcome { Deleted, InUse, Missing };
GroupDeleteOutcome deleteGroupRow(Database &company, const GroupTableInfo &group, qint64 row);

} // namespace melvork
