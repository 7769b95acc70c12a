#pragma once
// The document's one list of checks on what its save stores, and what the save and its checks
// share: the texts of its refusals and what it reads from the document before its transaction.
// The save (posting.h) runs the list inside its transaction before any write; the keys and F5
// ask the same list without writing (saveRefusal, paperRefusal).
#include "core/cardposting.h"
#include "documents/document.h"
#include "documents/totals.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace melvork {

class Database;
class MessageService;
class Recordset;

// The filled rows are complete: there is at least one, they follow one another from row 0,
// and each has a stock code, a name and a quantity.
bool satirkontrol(const Document &doc);

// True when the save refuses the number on screen: a kind the program numbers (sales invoices,
// sales waybills, orders) takes a new number of digits only, however it came into the box; a
// document loaded under its number keeps that number, whatever an earlier build let it hold.
bool newNumberNotDigits(const Document &doc);
// The refusal of such a number, naming the kind's number box ("F a t u r a   N o").
QString documentNumberNotDigitsText(DocumentKind kind);

// A new document whose number another workstation saved a document under since it was proposed
// ("B u   N u m a r a y l a   K a y ı t l ı   B i r   B e l g e   V a r."): the save refuses it
// (Document::NumberRefused) and the window opens the number box to mend it, whose Enter refuses
// such a number again. A loaded document keeps its number.
QString numberTakenText();
bool numberSavedElsewhere(Database &company, const Document &doc);

// The most characters a document number of the kind keeps: 9, less where the letters before it
// in its movements' `eno` leave fewer (8 for the returns, "SI" and "AI"). A longer number is
// refused in the number box as it is typed (Enter) and by the save.
int documentNumberLimit(DocumentKind kind);
bool numberTooLong(const Document &doc);
// "B e l g e   N u m a r a s ı   E n   F a z l a   8   K a r a k t e r   O l a b i l i r."
QString documentNumberTooLongText(DocumentKind kind);

// The word the save would refuse the document on screen with, found without writing anything:
// incomplete lines, a date that is none, a field past its limit, a line's quantity or price its
// cell would not take (no one number, a fourth decimal, a "-": figureRefusal), discounts past the
// lines or off their rates, a line whose code finds no stock card, a line without the price its
// kind requires or taken over without a quantity, a line outside the VAT buckets (a billed
// rate since taken out of the parameters too), footer discounts over several rates, a waybill or
// order taken over and billed in part (takeover.h), a customer code of no card, of any kind (the
// miscellaneous customer aside): the save's list of checks, each marked whether it also
// refuses the paper (paperRefusal). Empty when the save would go on (or stop without a word, a
// required box empty). A document locked by its take-over is not refused here: its save is, not
// the paper of what it stores. What another workstation did meanwhile is the save's own to find.
// The lines' stock cards are read in one query.
QString saveRefusal(Database &company, const Document &doc);

// The totals the document on screen shows, in cents, in the order of Document::StoredTotals.
std::array<qint64, 7> totalsShown(const Document &doc);
// A stored document whose totals on screen are other than the ones it stores: its lines give
// other totals than it was billed at (stored so by an earlier version), or a key changed them
// since the load. Its paper would print what the books hold nowhere.
bool differsFromStored(const Document &doc);
// The word for such a document, naming the first total that differs, stored and shown: told by
// the window when the load shows it ("... Kaydedilmedikçe Yazdırılamaz."), and F5's refusal.
QString differsFromStoredText(const Document &doc, bool printing);

// F5's check, asked of the save's own list (saveRefusal): a stored document that differs from
// what it stores (differsFromStored) prints nothing until it is saved; one shown as it was
// billed prints its billed figures, so the checks of the lines' rates (a rate no longer in the
// parameters, footer discounts over lines of several rates) refuse its save but not its paper;
// every other check refuses the paper as it refuses the save, and is told first. What another
// workstation did meanwhile refuses the paper as the save: a new document's number saved there
// (numberTakenText), a loaded document changed or deleted since its load (loadedDocumentRefusal).
// A loaded document whose lines' billed rates its stored totals do not tell
// (Document::BilledRatesUnread) and that differs is told so (billedRatesUnreadText). Empty when
// the paper may print.
QString paperRefusal(Database &company, const Document &doc);
// The line and cell (row, column from 0) that the paper's first refusal names, as a refused save
// marks them (Document::RefusedRow, RefusedColumn); {-1, -1} where it names no line.
std::pair<int, int> paperRefusedCell(Database &company, const Document &doc);

// The refusal of the customer box as the save's list words it: an invoice's or return's
// customer code of no account card (deleted since its look-up, or typed past it), the
// miscellaneous customer aside; empty while it has a card. A save so refused marks the document
// (Document::CustomerRefused): the window reaches the box again, the lines kept.
QString customerBoxRefusal(Database &company, const Document &doc);

// What the save and its checks share; not for the windows.
namespace documentsave {

// ---- texts -------------------------------------------------------------------------------------

inline const QString kCritical = QStringLiteral("KRİTİK HATA: PINDAREX'İ ARAYIN");
inline const QString kLf = QStringLiteral("\n");
inline const QString kLfLf = QStringLiteral("\n\n");
inline const QString kNotSaved = QStringLiteral("K a y ı t   Y a p ı l a m a z.");
inline const QString kDocumentGone = QStringLiteral("B e l g e   B a ş k a   B i r   Y e r d e   S i l i n m i ş.");

// A refusal found inside the transaction (the number taken meanwhile, the loaded document
// gone): the transaction rolls back and the text is shown.
struct Refusal
{
    QString text;
    bool number = false; // the number on screen is refused: the window opens its box to mend it
    int row = -1, column = -1; // the line's cell it names (Document::RefusedRow, RefusedColumn)
    bool customer = false;     // the customer code is refused (Document::CustomerRefused)
};

// A refusal of the list with the cell of the line it names (row and column from 0), -1 where it
// names no line or no cell of it; no text when the check passes.
struct Fault
{
    Fault(QString refusal = {}, int atRow = -1, int atColumn = -1)
        : text(std::move(refusal)), row(atRow), column(atColumn)
    {
    }
    QString text;
    int row;
    int column;
    bool customer = false; // the customer code is no card: the window reaches its box again
};

// A document or source another workstation changed since this window read it.
QString changedElsewhere(const QString &what, const QString &number, const QString &notDone, const QString &remedy);
// A box of the window too long for its field: named, with its limit.
QString tooLongText(const QString &box, int limit);
// A line whose stock code finds no stock card, naming the row and the code as it stands.
QString lineStockMissingText(int row, const QString &code);
// A discount rate box or cell past what the file keeps, naming it.
QString rateText(const QString &box);

// The number of a discount rate box or cell: its leading number, without comma removal.
double rateOf(const QString &text);
bool rateFits(double rate);
// A kind that posts to the customer's account (invoices and returns).
bool accountPosting(const DocumentKindInfo &k);
// The header table cursor on the row of that number, or nothing.
std::shared_ptr<Recordset> headerRow(Database &db, const QString &table, const QString &number);

// What the save writes, read from the document once, before the transaction.
struct Save
{
    Database &db;
    Document &doc;
    const DocumentKindInfo &kind;
    CardPosting cards;

    QString number;
    double tar = 0;
    QString ckod;
    QString name;
    double gtop = 0;
    double dtop = 0;
    std::array<double, 3> footerRates{};
    // The rate of each line (from row 0) as the totals took it, which its line stores.
    std::vector<std::optional<int>> lineRates;

    Save(Database &company, Document &d, MessageService &messages)
        : db(company), doc(d), kind(d.kindInfo()), cards(company, messages)
    {
    }
};

// The save goes on, stops without a word (a required box empty) or is refused with `text`.
enum class Verdict { Goes, Silent, Refused };
struct Check
{
    Verdict verdict = Verdict::Goes;
    QString text;
    int row = -1, column = -1; // the line's cell a refusal names (Fault)
    bool customer = false;     // the customer code is refused (Fault)
};

// What the save refuses before its transaction: incomplete lines, a locked document (`lock`),
// an empty required box, a date that is none, and limitProblem; the fields it reads into `s` on
// the way. Complete lines drop the taken-over marker.
Check checkBeforeWriting(Save &s, bool lock);

// Inside the transaction, before any write: the loaded document of a re-save is stored as it
// was loaded, and every source the save closes as its take-over read it.
void checkWhatWasRead(Save &s);

// The lines' cards as the save reads them: each stock card once, by the card posting, whose
// writes of the lines then find the card by its row; a line's rate is the one it was billed at,
// else its card's, and it is the rate its line stores (s.lineRates).
std::vector<LineCard> savedLineCards(Save &s);

// The document's one list of checks on what it stores, in order, the first that fails with its
// word (documentchecks.cpp tells the list). `cards` holds each line's card as read (lineCards).
// With `paperAsBilled` (the paper of a stored document shown as billed) a check marked
// PrintsAsBilled passes.
Fault contentRefusal(Database &db, const Document &d, const QString &ckod, const std::vector<LineCard> &cards,
                     bool paperAsBilled);

} // namespace documentsave

} // namespace melvork
