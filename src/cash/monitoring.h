#pragma once
// Monitoring a cash box or bank account without windows: the box's movements up to a date
// (one query in `tar` and `ref` order, counted and totalled by side in one grouped aggregate),
// the texts of the balance boxes and lines, and the deletion of one movement with the reversal
// of what its posting did:
//   - the box card of the movement's own box (`gir` or `cik` less the amount);
//   - "CT": the cashed cheque back into the portfolio (`dur` "P", `tar1` emptied): the cheque of
//     the movement's number with its account and amount that is collected, never another of
//     the number;
//   - "TH"/"TD": the account card (`alc` or `brc` less the amount, `bak` rewritten) and the
//     account movement this very movement wrote (`href`, `tip`, `ckod` and `eno` "K"/"B" & the
//     movement's `eno`), the account's running balances recomputed.
// A deletion is one transaction: a movement dated on or before its own box's lock date
// (whatever the date the list runs up to), a cheque
// that has left the collected state or cannot be told from another of its number, account and
// amount, or a movement that is no longer the row the list showed
// (changed elsewhere since, or a new movement under its freed `ref`) refuse it and nothing is
// written.
#include "cash/cashposting.h"
#include "core/loadedrows.h"
#include "data/decimalform.h"
#include "data/query.h"

#include <QDate>
#include <QString>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cash {

// The box's movements dated on or before `until`, in `tar` order (one date by `ref`).
Query monitorQuery(const CashBookInfo &book, const QString &box, const QDate &until);

// `harsay` and the list totals: the number of listed rows and the sums of the money-in and
// money-out types; a row of another type is counted but adds to neither.
struct MonitorTotals
{
    qint64 count = 0;
    CardSum in; // summed on whole units
    CardSum out;
};
MonitorTotals monitorTotals(Database &company, const CashBookInfo &book, const QString &box, const QDate &until);

// "Gün Bakiyesi": the difference on the larger side, "0.00" on the other, ".00" on both when
// the totals are equal.
struct DayBalance
{
    QString in, out;
};
DayBalance dayBalance(const CardSum &in, const CardSum &out);
DayBalance dayBalance(double in, double out);

// The card's balance box and its negative-balance line. After a deletion a negative balance
// leaves the box empty; a look-up shows it with its sign.
struct CardBalance
{
    QString box;
    QString line;
};
CardBalance cardBalance(const CashBookInfo &book, double in, double out, bool afterDeletion);

// Texts of the monitoring window.
QString boxNotFoundMessage(const CashBookInfo &book); // " K a s a   K a y d ı   B u l u n a m a d ı "
QString lockLine(const CashBookInfo &book);           // "Kasa Kilitlenmiş. Sadece İzleme Yapabilirsiniz."
QString listLockedMessage(const CashBookInfo &book);  // " K a s a   K i l i t l e n m i ş ! " ...
QString deleteQuestion(const CashBookInfo &book);     // " K a s a   H a r e k e t i   S i l i n e c e k " ...
QString changedMessage(const CashBookInfo &book);     // "Kasa Hareketi Başka Bir İş İstasyonunda Değiştirilmiş ..."

enum class DeleteOutcome {
    Deleted,     // committed
    NotFound,    // no movement of that `ref`: told, nothing written
    Locked,      // dated on or before its box's lock date: told (lockMessage), nothing written
    ChequeMoved, // its cheque is no longer collected: told, nothing written
    ChequeNotToldApart, // several cheques of its number, account and amount: told, nothing written
    Changed,     // not the row the list showed: told, nothing written
    Failed,      // the database refused a write: everything rolled back, the error shown
};

// The lock date that holds the stored movement `ref` of the book: its own box's, when the
// movement is dated on or before it; nothing for a movement outside every lock, or gone. The
// window refuses such a Delete before it asks, as hareketsil refuses it. Throws DbError.
std::optional<QDate> movementLock(Database &company, const CashBookInfo &book, qint64 ref);

// `hareketsil` after the Yes: deletes the movement `ref` of the book and reverses its posting,
// once the row `shown`, as the list showed it (CursorModel::shownRow over movementRowPart,
// core/movementrow.h), is found to be what is stored (nothing loaded compares nothing).
DeleteOutcome hareketsil(Database &company, const CashBookInfo &book, qint64 ref, const LoadedRows &shown,
                         MessageService &service = messages());

} // namespace melvork::cash
