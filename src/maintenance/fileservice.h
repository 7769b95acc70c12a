#pragma once
// The file service without windows: the card total rebuilds, the movement file services, the
// clean-up of taken-over waybills' stock movements (each a run alone in the company, in one
// transaction) and the read-only posting checks. The window `servis` asks, runs and shows.
#include <QString>
#include <QStringList>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

// ---- Runs that write (each returns the empty text, or why nothing was written) ------------

// The card rebuilds add a card's movements as its postings add them, on whole units of its
// decimals (CardSum: kMoneyTotals for accounts and personnel, kQuantityTotals for stock), and
// `bak` their difference on the same units: a card whose movements cancel out (0.1 + 0.2 in,
// 0.3 out) ends at 0, and a card that equals its movements is left as it is, however large.
// A run that would carry a card past its largest total is refused before it writes anything,
// with the card limit's message naming the card (cardTotalsOf, cardposting.h). The limit judges
// each card against the totals it holds (it refuses only what passes it): a card an earlier
// version left past it is rebuilt when its movements take it no farther (as it stands, or
// nearer), and `note` (when given) gets the warning that names such cards, empty when none is
// left past the limit.
//
// Account cards: `brc` and `alc` set to the sums of the card's movements of every account
// movement type. Cards without movements end at 0.
QString carikartservis(Database &company, QString *note);
inline QString carikartservis(Database &company) { return carikartservis(company, nullptr); }
// Stock cards: `brc` the sum of the in-flow movements' `brc`, `alc` of the out-flow ones'
// `alc`.
QString stokkartservis(Database &company, QString *note);
inline QString stokkartservis(Database &company) { return stokkartservis(company, nullptr); }
// Personnel cards: the sums of both amounts of the salary movement types and of the carried
// over "BD" (debit) and "AD" (credit) rows.
QString personelhareketservis(Database &company, QString *note);
inline QString personelhareketservis(Database &company) { return personelhareketservis(company, nullptr); }
// Account movements: code in Turkish capitals, amounts rounded to two decimals.
QString carihareketservis(Database &company);
// Stock movements: quantities kept to their three decimals (1.005 stays 1.005; a remainder of
// binary arithmetic goes), the unit price as it was stored (a document line's net unit price
// whole, as its save keeps it; no value at all becomes 0); the cards of the stock whose quantities
// changed are set to their movements as stokkartservis sets them (and refused as it refuses),
// so each still equals them.
QString stokhareketservis(Database &company, QString *note);
inline QString stokhareketservis(Database &company) { return stokhareketservis(company, nullptr); }
// Cash movements: account code in Turkish capitals.
QString kasakontrol(Database &company);
// Deletes the stock movements still left of waybills taken over into an invoice: kind 1
// sales ("IS" rows of `satirs`), 2 purchase ("IA" rows of `alirs`). `deleted` gets how many.
QString irsaliyestokservis(Database &company, int kind, qint64 *deleted = nullptr);

// ---- Checks (read only) -----------------------------------------------------------------

// The kind bytes of the checks: documents 3, 4, 15, 16, 11, 13; lines 5, 6, 17, 18, 12, 14;
// bordros 7, 8.
struct ServiceTexts
{
    QString confirm; // first line of the confirmation, before "Onaylıyor musunuz?"
    QString done;    // the end notice
};
ServiceTexts checkTexts(int kind);
// The texts of the runs that write, by the option's index in the window (0, 1, 17 ... 20)
// and of the clean-up (21, 22: the window's confirmation and the end notice).
ServiceTexts runTexts(int optionIndex);

struct CheckResult
{
    QStringList findings; // one text a finding, in walk order
    QString error;        // the engine's message when the check could not read
};
// Every invoice or return invoice whose account movement (its prefix and number, its type) or
// every waybill whose stock movements are missing.
CheckResult evrakkontrol(Database &company, int kind);
// Every document line whose header is missing, one finding a line.
CheckResult hareketkontrol(Database &company, int kind);
// Every cheque bordro whose account movement is missing.
CheckResult bordrokontrol(Database &company, int kind);

} // namespace melvork::maintenance
