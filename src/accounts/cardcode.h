#pragma once
// Codes of the card tables (`cari`, `stok` ...): how a typed code is stored, the check a card
// runs on its code, and the proposal of a new card's code (Insert in the code box of a card
// window), which continues the numbering of the existing codes that begin with what the user
// has typed. Besides, what the card tables share without windows: their windows' texts, the
// fields only postings write, opening a card for editing, the frame of writing a card, and
// deleting one.
//
// Another workstation may change or delete a card while this one shows it. A card is opened
// for editing with a digest of its row (loadCard), and its save writes nothing when the row is
// no longer stored as it was opened; a list's Delete compares the row as the list shows it.
// The totals and the other fields postings keep are left out of both: a posting made meanwhile
// neither refuses the save nor is undone by it.
#include "core/loadedrows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace melvork {

class Database;
class DbError;
class Recordset;

// The texts of a card table's windows, in the system's words.
struct CardMessages
{
    QString codeUsed;       // the code check: the code is on file (style 16)
    QString codeEmpty;      // the code check: no code typed (style 16)
    QString notSaved;       // the first line of a save that wrote nothing
    QString deleteQuestion; // the list's question before a deletion (style 276)
    QString notDeleted;     // the first line of a deletion that deleted nothing
    QString deleteRefusal;  // a card that carries totals or movements stays
};

// The texts of a card table whose windows name its cards by `spacedNoun`, written letter by
// letter as those texts are ("M ü ş t e r i", "P e r s o n e l").
CardMessages spacedCardMessages(const QString &spacedNoun);

// What writing a card's boxes came to.
struct CardSaveResult
{
    bool saved = false;
    QString code;    // the code written
    qint64 row = 0;  // the row written
    QString message; // why nothing was written
    int box = -1;    // the box at fault, when the card names one
};

// The code as a card stores it: trimmed, in Turkish capitals.
QString storedCardCode(const QString &typed);

// The row of the card with that code ("=" on the index `kod`), nothing when there is none.
std::optional<qint64> cardRow(Database &company, const QString &table, const QString &code);

// The code check of a card (Enter or Down in the code box, and F3 on a new card). The code is
// looked up as it will be stored, so a code typed with blanks around it or in small letters
// meets the card it would collide with.
enum class CardCodeCheck { Free, Used, Empty };
CardCodeCheck checkCardCode(Database &company, const QString &table, const QString &typed);

// Row `row` of a card table, nullptr when it is no longer in the file.
std::shared_ptr<Recordset> cardAt(Database &company, const QString &table, qint64 row);

// The fields of a card table that only postings write: the totals `brc`, `alc` and `bak` of an
// account, a person or a stock, a stock's last prices `son` and `Ason`, a cash box's or bank
// account's sums `gir` and `cik`. A card save never writes them from its boxes (a new card
// gets 0) and never compares them.
QStringList postingFieldsOf(const QString &table);

// The card of that code opened for editing: its row, and the digest of its fields but the
// postings', read now, before the window reads its boxes. Nothing when no card has the code.
std::optional<LoadedRow> loadCard(Database &company, const QString &table, const QString &code);

// A card's boxes as its window shows them: the fields `fields` of row `row` of the card table,
// texts as stored, those from `firstAmount` on as amounts grouped with two or three decimals
// (".00" for zero), no value as an empty box. Nothing when the row is no longer in the file.
std::optional<QStringList> readCardBoxes(Database &company, const QString &table, qint64 row,
                                         const QStringList &fields, int firstAmount);

// Why the save of an edited card wrote nothing, after the card's `notSaved`: the card is no
// longer in the file, or another workstation changed it since it was opened.
QString cardGoneRefusal(const QString &notSaved);
QString cardChangedRefusal(const QString &notSaved);

// The frame of writing a card's boxes, one transaction: a new row (`edited` empty) or the card
// opened for editing. An edited card must still be stored as it was opened: when it is gone
// or was changed elsewhere, nothing is written and the result carries cardGoneRefusal or
// cardChangedRefusal. `fill` sets the fields from the boxes and none of postingFieldsOf(table):
// a new card gets those 0, an edited card keeps them as stored. A row the file refuses throws
// DbError, with nothing written.
CardSaveResult writeCardRow(Database &company, const QString &table, const std::optional<LoadedRow> &edited,
                            const QString &notSaved, const QString &code, const std::function<void(Recordset &)> &fill);

// Why a card write the file refused wrote nothing: the card's `codeUsed` for a code already on
// file, else its `notSaved` over the engine's reason.
QString cardWriteRefusal(const CardMessages &messages, const DbError &e);

// Deleting a card (row `row` of `table`): refused while one of its stored totals (debit and
// credit `brc`, `alc`, unless other fields are named) is not 0 or a row of `movements` carries
// its code in `movementCode`, since deleting it would orphan them; refused as Changed when the
// row is no longer stored as `shown` (the row as the list shows it; nothing shown: no
// comparison). The checks and the deletion run in one transaction.
enum class CardDeleteOutcome { Deleted, Refused, Changed, Missing };
CardDeleteOutcome deleteCard(Database &company, const QString &table, qint64 row, const QString &movements,
                             const QString &movementCode, const LoadedRows &shown = {},
                             const QStringList &totals = {QStringLiteral("brc"), QStringLiteral("alc")});
// Why a deletion refused as Changed deleted nothing: the card's `notDeleted` and the reason.
QString cardChangedDeleteRefusal(const CardMessages &messages);

// The code proposed for the text typed in the code box, looked up in the `kod` index of the
// card table (`cari`, `stok` ...):
//   - the prefix is the typed text trimmed and in capitals; the highest code in index order
//     that begins with it exactly (an empty prefix: with a digit) is continued: the number
//     following the prefix plus 1, filled with "0" to the width of that part (A0041 -> A0042;
//     a number outgrowing its width keeps its rightmost digits: A99 -> A00);
//   - with no such code (or a code equal to the prefix) the prefix followed by "0001", or the
//     empty text when that is longer than 10 characters.
// Only the first qualifying code from the top is read. Nothing is written or reserved.
QString proposeCardCode(Database &company, const QString &table, const QString &typed);

} // namespace melvork
