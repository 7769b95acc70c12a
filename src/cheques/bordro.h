#pragma once
// What the two bordro windows share as plain code: the grid of 50 cheque rows held as the texts
// the window shows, the bordro totals with the weighted average due date, the number proposal
// and reading a stored bordro with its cheques.
#include "core/loadedrows.h"
#include "core/postingoutcome.h"
#include "data/codes.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace melvork {
class CardPosting;
class Database;
class DbError;
class Recordset;
struct MovementKey;
} // namespace melvork

namespace melvork::cheques {

inline constexpr int kGridRows = 50;

// The grid columns; the cheque-out bordro adds the cheque's `ref` in column 7.
enum Column { ColD = 0, ColDrawer, ColEndorser, ColBank, ColNumber, ColDue, ColAmount, ColRef, kColumns };
inline constexpr int kChequeColumns = 7; // columns 0 to 6: what a row dialog writes and prints

// One grid row as its cell texts. A row counts as filled when its column "D" is not empty.
struct ChequeLine
{
    std::array<QString, kColumns> cells;

    QString &operator[](int column) { return cells[column]; }
    const QString &operator[](int column) const { return cells[column]; }
    bool filled() const { return !cells[ColD].isEmpty(); }
    void clear() { cells = {}; }
};
using BordroGrid = std::array<ChequeLine, kGridRows>;

// Removes row `row` and moves every row below it up by one; the last row ends empty.
void removeRow(BordroGrid &grid, int row);
// The number of filled rows.
int filledRows(const BordroGrid &grid);

// The four total boxes: count, average days, average due date, total in display form.
struct BordroTotals
{
    QString count, days, dueDate, total;
    bool empty() const { return count.isEmpty(); }
};

// One cheque as the totals weigh it.
struct WeightedCheque
{
    QDate due;
    double amount = 0;
};

// Count, total and the weighted average due date of the cheques against the reference date:
// the average days are Σ(cents × days) / Σ cents rounded down, worked out in whole numbers, so
// cheques due on one day give that day; the due date is the reference date plus those days.
// What every bordro, its picker and its print show and store. No cheques: every box empty.
// Cents adding up to 0 (or past 2^100), no valid reference date or a cheque without a valid due
// date: the count and the total as usual, the days "0" and the due date empty.
BordroTotals weightedTotals(const QDate &reference, const std::vector<WeightedCheque> &cheques);
// The same over the filled rows of a grid (`AltToplam`): the due date from the first 10
// characters of column 5, the amount read back from column 6.
BordroTotals bordroTotals(const QString &referenceDate, const BordroGrid &grid);
// The average days as the header's `ogun` keeps them: the last 3 characters of the box's text
// ("-254" is kept as "254", 1234 as "234").
QString storedDays(const QString &days);

// The number proposed for the next bordro of a kind: the numerically highest stored `bno` plus
// one (texts that are no numbers are passed over), the kind's first number when none is stored.
// Throws DbError.
QString proposeBordroNumber(Database &company, const ChequeBordroInfo &bordro);

// A cheque row of `cekhar` as the grid shows it.
ChequeLine chequeLine(const QString &drm, const QString &asl, const QString &cir, const QString &bnk,
                      const QString &cekn, double vad, double tut);

// A stored bordro as its window loads it.
struct StoredBordro
{
    QString number;      // `bno`
    QString date;        // `tar` as date text
    QString project;     // `PrjK`
    QString customer;    // `ckod`: the customer of a cheque-in bordro, the receiving account of a cheque-out one
    QString customerName; // `adi` of the card; empty when the card is missing
    // As stored in the header, but the average days: those worked out again from the bordro's
    // cheques (weightedTotals, as the window shows them while the bordro is built) when their
    // stored form is what the header holds, so that a sign or a fourth digit the 3 characters
    // of `ogun` lose shows again; else the text stored.
    BordroTotals totals;
    double total = 0;    // `tut`
    BordroGrid grid;     // a cheque-out bordro's rows carry the cheque's `ref` in column 7
    int chequeCount = 0; // cheque rows of the bordro, also those beyond the grid
    // A cheque is no longer in the state the bordro gave it, or the bordro holds more cheques
    // than the grid shows: no change, save or cancel.
    bool locked = false;
    // The header and the cheque rows as they were read, for the save and the cancel to compare
    // with what is stored then.
    LoadedRows loaded;
};

// Reads the header of `number` from the bordro file of `bordro` and its cheques; nothing when no
// header has that number. A cheque-in bordro's cheques are those with the number in `bno`; a
// cheque-out bordro's those with the number in `bno1` and the header's account in `ckod1` (the
// same number can stand in both cheque-out files), the company's own cheques first. The digest
// of the rows (`loaded`) is taken before the values are read. Throws DbError.
std::optional<StoredBordro> loadBordro(Database &company, const ChequeBordroInfo &bordro, const QString &number);
std::optional<StoredBordro> loadChequeInBordro(Database &company, const QString &number);

// The account (`ckod`) and total (`tut`) of the header `number` of the bordro file as stored
// now; nothing when there is none (another workstation deleted it since it was loaded).
struct BordroHeader
{
    QString account;
    double total = 0;
};
std::optional<BordroHeader> storedBordroHeader(Database &company, const ChequeBordroInfo &bordro, const QString &number);
// The refusal of a loaded bordro that another workstation deleted meanwhile.
QString bordroGoneMessage(const QString &number);
// The refusals of a loaded bordro that another workstation changed since the load: of its save
// and of its cancel.
QString bordroChangedSaveMessage(const QString &number);
QString bordroChangedCancelMessage(const QString &number);

// What a bordro window shows: the header boxes, the account's name, the totals and the grid.
struct BordroForm
{
    QString number;       // Text1(0)
    QString date;         // Text1(1)
    QString project;      // Text1(2)
    QString customer;     // Text1(3)
    QString customerName; // MusName
    BordroTotals totals;  // Text1(4) .. Text1(7)
    BordroGrid grid;
};

// What the last lookup of a number found (NewBordro, BordroLocked and the Loaded values).
struct BordroLookup
{
    QString number;       // the number looked up, trimmed
    bool isNew = true;
    bool locked = false;
    QString loadedAccount; // LoadedAccount
    LoadedRows loaded;     // the bordro's header and cheque rows as the lookup read them

    static BordroLookup of(const QString &number, const std::optional<StoredBordro> &found);
};

// The cheque of `ref` in the cheque file, current in a table cursor; nullptr when there is none.
std::shared_ptr<Recordset> chequeByRef(Database &db, qint64 ref);

// A text of the form longer than its field, named for the user; empty when everything fits.
// The cells are checked on the rows the save writes from the grid: every filled row without a
// cheque `ref` in column 7.
QString bordroTooLong(const BordroForm &form);
// The refusal of a new bordro whose number another save has taken meanwhile.
QString numberTakenMessage(const QString &number);

// The cancel's last step: deletes the header `number` of the bordro file, or reports it missing
// ("Çek Bordrosu Kartı Güncellenemiyor", "KRİTİK HATA") titled `title`.
void deleteBordroHeader(Database &company, const ChequeBordroInfo &bordro, const QString &number,
                        MessageService &service, const QString &title);

// ---- What the two bordro postings share -------------------------------------------------

// A refusal a save finds inside its transaction (the number taken meanwhile, the stored bordro
// changed): the transaction rolls back and the text is shown.
struct BordroRefusal
{
    QString text;
};

// The values a bordro save writes, read from the form once its checks passed.
struct BordroValues
{
    QString number;  // trimmed
    double tar = 0;  // the bordro's date as a day serial
    QString account; // the customer or receiving account, as cards store codes
    QString project; // trimmed
    double total = 0;
    QString days;    // the days box as `ogun` keeps it (storedDays)
    QDate due;       // the average due date; invalid when the box is empty
};
BordroValues bordroValues(const BordroForm &form);

// The checks of a save before its transaction opens, in this order: a required box empty
// (Incomplete, nothing said), the number box no longer the number looked up, a loaded bordro
// where the kind saves new bordros only, a new number with anything but digits, a locked bordro, a
// text too long for its field, a cheque amount the save writes or the total the money box would
// not take (figureRefusal: no one amount, a third decimal, a "-"; naming the row). Nothing when the save may go on.
std::optional<PostingOutcome> refuseBeforeSave(const ChequeBordroInfo &bordro, const BordroForm &form,
                                               const BordroLookup &lookup, MessageService &service);
// The refusal of a bordro one of whose cheques has moved on: the kind's own text.
QString lockedBordroMessage(const ChequeBordroInfo &bordro);
// The save's refusal of a bordro number with anything but digits.
QString bordroNumberNotDigitsMessage();

// The cheque fields a grid line gives to its row of `cekhar` (the row added or edited):
// `drm` in Turkish capitals, drawer, endorser, bank and number trimmed, the due date from the
// first ten characters, the amount read back.
void writeChequeFields(Recordset &row, const ChequeLine &line);

// A stored bordro's cheque rows: a cheque-in bordro's by `bno`, a cheque-out bordro's by `bno1`
// and its account in `ckod1`, compared exactly (the collation ignores case), in `ref` order.
// `allInState`: every one is still in the state the bordro gave it (else the bordro is locked).
struct BordroCheque
{
    qint64 row = 0; // its row id
    qint64 ref = 0;
    QString tip;
};
struct BordroCheques
{
    std::vector<BordroCheque> rows;
    bool allInState = true;
};
BordroCheques storedBordroCheques(Database &company, const ChequeBordroInfo &bordro, const QString &number,
                                  const QString &account = {});

// Inside the transaction of a save or cancel of a loaded bordro, before any write: whether the
// bordro is stored as the lookup read it. The refusal when not, in this order: the header
// deleted (bordroGoneMessage), a cheque of `stored` (its cheques as stored now) no longer in the
// bordro's state (lockedBordroMessage), anything else of the header or its cheque rows changed
// (`changed`). Nothing when it is unchanged.
std::optional<QString> loadedBordroRefusal(Database &company, const ChequeBordroInfo &bordro, const BordroLookup &lookup,
                                           const BordroCheques &stored, const QString &changed);

// The key of a bordro's one account movement: `eno` the kind's prefix and the number, `tip` its type.
MovementKey bordroMovementKey(const ChequeBordroInfo &bordro, const QString &number);
// The bordro's one account movement ("CG" credit, "CC" debit) with the text `ack`; throws
// DbError when it cannot be found once written.
void postBordroMovement(CardPosting &posting, const ChequeBordroInfo &bordro, const BordroValues &v, const QString &ack);
// The cancel: what the stored movement carries comes off its account; a missing card and a
// missing movement are reported ("KRİTİK HATA") and the cancel goes on.
void takeBackBordroMovement(CardPosting &posting, const ChequeBordroInfo &bordro, const QString &number,
                            MessageService &service);

} // namespace melvork::cheques
