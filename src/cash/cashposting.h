#pragma once
// Cash and bank entries without windows: the book of the entry window, the look-ups its header
// and panels make (box card, account, portfolio cheque), the proposals (first box, receipt
// number, default description), the VAT split, and the four postings of an entry:
//   - account ("Cari", "Personel"): box card, movement "TH"/"TD", account card and account
//     movement with `eno` "K"/"B" & receipt number and `href` the movement's `ref`;
//   - cheque ("Çek"): box card, movement "CT" with the cheque number, the cheque to "T";
//   - invoice ("Fatura"): box card, movement "FT"/"FO" with VAT rate, base and VAT;
//   - other ("Diğer"): box card, movement "DT"/"DO".
// Each posting is one transaction through the card postings: a missing box, a date on or
// before the box's lock date, or a cheque that is gone or left the portfolio refuse it and
// nothing is written, and so does an account code that is no account card (deleted since its
// look-up). An amount of 0.00 is refused as an empty one, and an amount text that does not read
// as one amount, or has a third decimal, with the amount box's refusal.
#include "core/postingoutcome.h"
#include "data/codes.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cash {

// The book of a FormMode: 1 the cash boxes, 2 the bank accounts; nullptr for any other.
const CashBookInfo *bookOf(int formMode);
// The book of the program's current FormMode; the cash boxes when it names none.
const CashBookInfo &currentBook();
bool isBankBook(const CashBookInfo &book);

// "Kasa" or "Banka" letter-spaced into the messages that name the book.
QString spacedBookWord(const CashBookInfo &book);

// ---- Look-ups --------------------------------------------------------------------------

struct BoxCard
{
    QString code;
    QString name;
    std::optional<QDate> lock; // `kil`
    double in = 0;             // `gir`
    double out = 0;            // `cik`
};

// The box card of a code (trimmed; the one collation); nothing when there is none. Throws
// DbError.
std::optional<BoxCard> findBox(Database &company, const CashBookInfo &book, const QString &code);
// The code of the first card in code order; empty for an empty file (`ilkkasa`).
QString firstBoxCode(Database &company, const CashBookInfo &book);
// The box lock rule: true when `date` lies on or before the lock date (`kil`); no lock date, an
// invalid one or an invalid `date` lock nothing.
bool lockedOn(const std::optional<QDate> &lock, const QDate &date);
inline bool lockedOn(const BoxCard &box, const QDate &date) { return lockedOn(box.lock, date); }
// The lock refusal: the lock date, then "  T a r i h i n d e   K a s a   K i l i t l e n m i ş ".
QString lockMessage(const CashBookInfo &book, const QDate &lock);
// The lock date of the box `code` when it covers `date`: a movement of that date in that box is
// neither written, changed nor deleted. Nothing when the box has no card or its lock does not
// reach the date. Throws DbError.
std::optional<QDate> lockCovering(Database &company, const CashBookInfo &book, const QString &code,
                                  const QDate &date);

struct AccountCard
{
    QString code, name;
    double debit = 0, credit = 0, balance = 0;
};
std::optional<AccountCard> findAccount(Database &company, const QString &code);

struct PortfolioCheque
{
    qint64 ref = -1; // the cheque's `ref`
    QString number;  // `cekn`
    QString status;  // `dur`
    QString drawer, endorser, bank, account;
    std::optional<QDate> due;
    double amount = 0;
};
// The cheque panel's look-up of a number: the cheque picked in the list (`picked`, its `ref`)
// while it carries the number; otherwise the one cheque of the number in the portfolio, or,
// when none of them is there, the first of them (which the panel refuses). Several of the
// number in the portfolio settle nothing: the user chooses among them. Throws DbError.
struct ChequeLookUp
{
    std::optional<PortfolioCheque> cheque; // nothing when no cheque (or several) is meant
    bool several = false;
};
ChequeLookUp findCheque(Database &company, const QString &number, std::optional<qint64> picked = std::nullopt);

// ---- Proposals -------------------------------------------------------------------------

// The receipt number for a new account entry: the highest number (digits alone, no leading
// zero) among the book's movement numbers plus one, found on the book's number index whatever
// the file's size; "100000" for an empty file; empty when no row holds a number.
QString proposeReceiptNumber(Database &company, const CashBookInfo &book);
// The account panel's description: code "/" name (a bank's first 16 characters) and the
// suffix of book and side ("/Kasa Gir", "/Kasa Cik", "/Banka Gir", "/Banka Cik"), as the
// description box and the movement keep it: its first 30 characters (the save refuses a longer
// one rather than cut it).
QString defaultDescription(const CashBookInfo &book, const QString &code, const QString &name, const QString &side);

struct VatSplit
{
    double base = 0;
    double vat = 0;
};
// The gross amount split at a rate in percent: base = yuvarla(amount / ((100 + rate) / 100)),
// VAT = yuvarla(amount - base), each the double nearest to its cents (as shown and stored).
VatSplit vatSplit(double amount, int rate);

// ---- Postings --------------------------------------------------------------------------

inline const QString kIncome = QStringLiteral("Gelir");
inline const QString kExpense = QStringLiteral("Gider");

// What the header holds when a panel posts.
struct EntryHeader
{
    const CashBookInfo *book = nullptr;
    QString box;     // Text1(0)
    QString project; // Text1(1)
    QString date;    // Text1(2)
    QString side;    // `tip`: "Gelir" or "Gider"
};

struct AccountEntry
{
    QString account;     // cari1(0)
    QString number;      // cari1(1)
    QString description; // cari1(2)
    QString amount;      // cari1(3)
    QString name;        // cari1(4), as the look-up showed it (printed on the receipt)
    // The number the window proposed when the panel opened. While `number` still holds it, the
    // posting proposes again inside its transaction and writes that number, so two workstations
    // that were shown the same proposal never write it twice; a number the user typed is
    // written as typed.
    QString proposed;
};

struct ChequeEntry
{
    QString cheque;      // cek1(0)
    QString number;      // cek1(1)
    QString description; // cek1(2)
    QString amount;      // cek1(3)
    QString account;     // cek1(9)
    qint64 ref = -1;     // the cheque the look-up showed (its `ref`); -1 when none was looked up
};

struct InvoiceEntry
{
    QString number;      // fat1(0)
    QString description; // fat1(1)
    QString amount;      // fat1(2)
    QString rate;        // fat1(3)
};

struct OtherEntry
{
    QString number;      // diger1(0)
    QString description; // diger1(1)
    QString amount;      // diger1(2)
};

struct PostingResult
{
    PostingOutcome outcome = PostingOutcome::Refused;
    qint64 ref = 0;     // the movement's `ref`
    QString amountText; // the amount in display form, as the posting wrote it
    QString number;     // the account entry's receipt number, as the posting wrote it
    bool done() const { return outcome == PostingOutcome::Done; }
};

// Messages go through `service`, titled MessageTitle (the missing account card's notice bears
// the program's name).
PostingResult postAccountEntry(Database &company, const EntryHeader &header, const AccountEntry &entry,
                               MessageService &service = messages());
PostingResult postChequeEntry(Database &company, const EntryHeader &header, const ChequeEntry &entry,
                              MessageService &service = messages());
PostingResult postInvoiceEntry(Database &company, const EntryHeader &header, const InvoiceEntry &entry,
                               MessageService &service = messages());
PostingResult postOtherEntry(Database &company, const EntryHeader &header, const OtherEntry &entry,
                             MessageService &service = messages());

// The texts of the refusals the windows share with the postings.
QString missingBoxMessage(const CashBookInfo &book, bool accountKind);
QString chequeNotInPortfolioMessage();
QString chequeNotFoundMessage();

} // namespace melvork::cash
