#pragma once
// Card postings: what every posting does to the account, stock and personnel cards and their
// movement files, in one place. A posting (a document save or delete, a manual movement, a cash or
// cheque entry ...) opens one Transaction and hands its company database to a CardPosting;
// through it the posting
//   - adds an amount to an account card's debit (`brc`) or credit (`alc`) side, or takes it
//     back with a negative amount, the card's `bak` = `brc` - `alc` written each time;
//   - adds or takes back a quantity on a stock card, by the movement's flow (in: `brc`,
//     out: `alc`), its `bak` = `brc` - `alc` written each time;
//   - writes account and stock movement rows, each with the next `ref` read inside the
//     transaction, a stock movement with its card's code as the card stores it;
//   - finds and deletes movements by `eno` together with `tip` (never by `eno` alone: several
//     movement kinds share a letter before the number), and takes the stored amounts of the
//     account movements it deletes back from their own cards;
//   - at the end, runs `bakiyehesap` once for every account whose movements it wrote or
//     deleted, still inside the transaction (finish()).
//
// A card that is missing is no error: the posting shows its own message (style 0, OK only)
// and goes on; the call tells the caller whether the card was there. An empty message text
// shows nothing.
//
// The card limit. Every writer of card totals (these postings, the card and movement rebuilds,
// the carry-over) adds on whole units through one place, CardSum (data/decimalform.h), and
// keeps the card limit: an account's, person's or cash box's totals are kept to the cent up to
// kLargestCardTotal (70,368,744,177,663.99), a stock card's to the thousandth up to
// kLargestStockTotal (8,796,093,022,207.999, below 2^43 units, where a stored double still
// tells every thousandth from the next). The limit refuses only what passes it, each total
// judged against what it was before (CardSum::passedFrom):
//   - a total that ends within the limit goes through;
//   - the balance `bak` past the limit (a card an earlier version left there) goes through when
//     it ends no farther from zero than it was: a collection that brings an account of
//     209,999,999,999,998.03 down is taken, a sale to it is not;
//   - a side's running sum (`brc` received or debited, `alc` issued or credited) only grows as
//     the card is used, so once an earlier version left it past the limit no posting brings it
//     back: it stays as it is when the posting adds nothing to it, and grows while the stored
//     total still reads back as its exact decimal sum (a stock received 9,000,000,000,000 over
//     its life, 1,000 on hand, sells 1: `alc` grows to 8,999,999,999,001, `bak` comes down);
//     a side within the limit may not pass it.
// A posting the limit refuses fails inside its transaction with DbError::Code::Refused, whose
// message is the refusal as the user reads it ("U Y A R I -> Kart Toplamı Çok Büyük: ...",
// a blank line and "Kart Kodu: <code>"), and writes nothing; a rebuild or carry-over works out
// every card's totals first (cardTotalsOf, against the totals the card had) and refuses before
// it writes anything.
#include "data/codes.h"
#include "data/database.h"
#include "data/decimalform.h"
#include "platform/messages.h"

#include <QHash>
#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace melvork {

class Recordset;

// One account movement row (`carihar`). `ref` is given by the posting when it is written.
// `brc` and `alc` without a value stay Null, as a movement whose type has no side leaves them;
// so does `PrjK` without a value, for postings that carry no project (a movement written with
// a project box, even an empty one, stores the box's text).
struct AccountMovement
{
    qint64 ref = 0;
    QString eno;
    double tar = 0; // day serial
    QString ckod;   // stored trimmed and in Turkish capitals
    std::optional<qint64> href;
    QString tip;
    QString ack;
    std::optional<double> brc;
    std::optional<double> alc;
    std::optional<QString> PrjK;
};

// The account movement of the row a cursor of `carihar` stands on.
AccountMovement readAccountMovement(Recordset &rs);

// One stock movement row (`stokhar`).
struct StockMovement
{
    qint64 ref = 0;
    QString eno;
    double tar = 0; // day serial
    QString skod;   // stored as its stock card stores it (stockCode)
    QString ckod;   // stored trimmed and in Turkish capitals
    double bfiy = 0;
    QString tip;
    QString ack;
    double brc = 0;
    double alc = 0;
    // As given (document postings pad it to 15 blanks); without a value it stays Null, for
    // postings that carry no project.
    std::optional<QString> PrjK;
};

// One cash or bank movement row (`kasahar` with the box code in `kkod`, `bankahar` with it in
// `bkod`). `ref` is given by the posting when it is written.
struct CashMovement
{
    qint64 ref = 0;
    QString box;  // stored trimmed and in Turkish capitals
    QString ckod; // stored trimmed and in Turkish capitals
    double tar = 0; // day serial
    QString eno;
    QString tip;
    QString ack;
    double tut = 0;
    std::optional<QString> cekn; // written only when given (cashed cheques)
    int kdvO = 0;
    double mat = 0;
    double kdvT = 0;
    QString PrjK;
};

// Which movements a lookup or delete takes: `eno` and `tip` always; for the links of cash
// entries also the twin's `href` and the account code.
struct MovementKey
{
    QString eno;
    QString tip;
    std::optional<qint64> href;
    std::optional<QString> ckod;
};

// The last prices kept on a stock card: `son` (sales) and `Ason` (purchases).
enum class LastPrice { None, Sale, Purchase };

// A card code as cards and movements store it: trimmed, in Turkish capitals.
QString cardKey(const QString &code);

// The rule of a card file's totals: kQuantityTotals for `stok`, kMoneyTotals for the others.
const CardTotalRule &cardTotalRule(const QString &cardTable);

// A card's totals as it stores them, from the sums of its two sides: `brc`, `alc` and
// `bak` = `brc` - `alc`, each worked on whole units. `refusal` is empty, or, where the card
// limit refuses one of them (CardSum::passedFrom against the card's totals before the run,
// nothing without them), the card limit's message naming the card `code` (a run over many
// cards says which): "U Y A R I -> Kart Toplamı Çok Büyük: ...\n\nKart Kodu: <code>".
// `pastLimit`: the limit lets a total stay past the largest (a card an earlier version left
// there, no farther from it than it was).
struct CardTotals
{
    double brc = 0;
    double alc = 0;
    double bak = 0;
    QString refusal;
    bool pastLimit = false;
};
CardTotals cardTotalsOf(const QString &code, const CardSum &debit, const CardSum &credit);
CardTotals cardTotalsOf(const QString &code, const CardSum &debit, const CardSum &credit, const CardSum &beforeDebit,
                        const CardSum &beforeCredit);
// A balance carried onto a card as opening rows (the carry-over, the transfer from another
// company), as the amounts of those rows: no movement is written that its box cannot take, so
// a balance past the largest amount a box takes (kLargestAmount, 999,999,999,999.99; the
// quantity box takes the same) goes in several rows, each the largest but the last, which
// holds the rest, all in whole units of the balance's decimals, so that they add up to it
// exactly. One row for a balance within it; none for 0. Every amount has the balance's sign.
std::vector<double> openingRowAmounts(const CardSum &balance);
// The card limit's refusal naming the card: the refusal, a blank line and "Kart Kodu: <code>".
QString cardLimitRefusal(const QString &refusal, const QString &code);
// The card files a posting asks for its card before it writes: accounts (`cari`), stock
// (`stok`) and personnel (`personel`).
enum class CardFile { Account, Stock, Personnel };
// The refusal of a posting to a card whose code is no card of its file (deleted since its
// look-up, or typed past it), in one wording for every posting: the file's word for the card it
// cannot update ("Cari Hesap Kartı Güncellenemiyor", "Stok Kartı Güncellenemiyor", "Personel
// Kartı Güncellenemiyor"), a blank line, the code as it stands named by its file ("Cari Kodu:
// \"C9\""), a blank line and "K a y ı t   Y a p ı l a m a z.". Every posting that moves money or
// goods to a card asks for the card (cardExists) inside its transaction before it writes anything.
QString cardMissingRefusal(CardFile file, const QString &code);
// Whether a card of that code is stored in the file now. Throws DbError.
bool cardExists(Database &company, CardFile file, const QString &code);

class CardPosting
{
public:
    // The caller has opened a Transaction on `company` and keeps it open until after finish();
    // every call below throws DbError when no transaction is open. Missing-card messages go
    // through `service` and carry `title` (the program-wide message title when empty).
    explicit CardPosting(Database &company, MessageService &service = messages(), const QString &title = {});
    ~CardPosting();
    CardPosting(const CardPosting &) = delete;
    CardPosting &operator=(const CardPosting &) = delete;

    // ---- account cards (`cari`) ----
    // Adds `debit` to `brc` and `credit` to `alc` (negative amounts take back) and writes
    // `bak` = `brc` - `alc`. A missing card shows `missingText` and changes nothing; returns
    // whether the card was found.
    bool postAccount(const QString &code, double debit, double credit, const QString &missingText);
    // The same by the side of a movement type: `amount` on `brc` (Side::Debit) or `alc`
    // (Side::Credit); Side::None writes only `bak`.
    bool postAccount(const QString &code, Side side, double amount, const QString &missingText);

    // ---- stock cards (`stok`) ----
    // Adds `quantity` to `brc` (Flow::In) or `alc` (Flow::Out); a negative quantity takes back.
    // Flow::None writes only `bak`. With a last price, sets it in the same write. A missing card
    // shows `missingText` and changes nothing.
    bool postStock(const QString &code, Flow flow, double quantity, const QString &missingText,
                   LastPrice which = LastPrice::None, double price = 0);
    // Sets the card's last sales or purchase price; a missing card is passed over silently.
    bool setLastPrice(const QString &code, LastPrice which, double price);

    // The VAT rates of a stock card: sales (`kdv`) and purchase (`Akdv`).
    struct StockRates
    {
        int sales = 0;
        int purchase = 0;
    };
    // The stock card of that code, read once per posting (a later call for the same card gives
    // what was read): its VAT rates; nothing when there is none. postStock and setLastPrice of
    // a card read so write its row without seeking its code again, while no other cursor has
    // written to `stok` since.
    std::optional<StockRates> stockCard(const QString &code);
    // The code of the stock card of that code (found through the collation, which ignores
    // case) as the card stores it, read as stockCard reads it: an imported card keeps the letters
    // it was typed in ("xs-001"). The code trimmed and in Turkish capitals when there is no card.
    // Stock movements are written with it, and the document lines with it, so that a card and
    // its movements carry one code letter for letter.
    QString stockCode(const QString &code);

    // ---- personnel cards (`personel`) ----
    // `amount` on the salary owed (`brc`, Side::Debit) or paid (`alc`, Side::Credit); a
    // negative amount takes back; Side::None writes only `bak`. A missing card shows
    // `missingText` and changes nothing; returns whether the card was found.
    bool postPersonnel(const QString &code, Side side, double amount, const QString &missingText);

    // ---- cash boxes and bank accounts (`kasa`, `banka`) ----
    // Adds `amount` to the box's money in (`gir`, Flow::In) or out (`cik`, Flow::Out); a
    // negative amount takes back. A missing box shows `missingText` and changes nothing;
    // returns whether the box was found.
    bool postCashBox(const CashBookInfo &book, const QString &code, Flow flow, double amount,
                     const QString &missingText);

    // ---- movements ----
    // Writes the row with `ref` = the highest `ref` in the file + 1 (read now, inside the
    // transaction) and returns that `ref`. The account's running balances are recomputed by
    // finish().
    qint64 addAccountMovement(AccountMovement m);
    // `skod` is written as stockCode gives it.
    qint64 addStockMovement(StockMovement m);
    // A row of the book's movement file (`kasahar` or `bankahar`).
    qint64 addCashMovement(const CashBookInfo &book, CashMovement m);

    // The movements of that key, in `ref` order. `eno` and `tip` match exactly (case and
    // trailing blanks count).
    std::vector<AccountMovement> accountMovements(const MovementKey &key);
    std::vector<StockMovement> stockMovements(const MovementKey &key);
    // Deletes them and returns what was deleted, so the caller can take their amounts back
    // from the cards it chooses. The accounts of deleted account movements are recomputed by
    // finish().
    std::vector<AccountMovement> deleteAccountMovements(const MovementKey &key);
    std::vector<StockMovement> deleteStockMovements(const MovementKey &key);
    // The same for several keys through one query: the rows key by key, each key's in `ref` order.
    std::vector<StockMovement> deleteStockMovementsOfEach(const std::vector<MovementKey> &keys);
    // Deletes the account movements of the keys and takes each one's stored amounts back from
    // the card of its own account. A re-save, deletion or cancel of a posting takes back this
    // way what is stored now, read under the transaction's write lock, never the amounts a
    // window loaded before (another workstation may have changed the posting since), so every
    // card keeps equal to its movements. A missing card shows `missingText` once; its movements
    // are deleted all the same. Returns the rows deleted, key by key.
    std::vector<AccountMovement> takeBackAccountMovements(const std::vector<MovementKey> &keys,
                                                          const QString &missingText);
    std::vector<AccountMovement> takeBackAccountMovements(const MovementKey &key, const QString &missingText);
    // Deletes the account movement of that `ref`, if any.
    std::optional<AccountMovement> deleteAccountMovement(qint64 ref);
    // The account movement of that `ref`, if any.
    std::optional<AccountMovement> accountMovement(qint64 ref);
    // Rewrites the row of `m.ref` with the fields of `m` (`ref` kept; `href`, `brc`, `alc` and
    // `PrjK` without a value are left as stored) and returns false, writing nothing, when the row is gone.
    // The accounts before and after are recomputed by finish().
    bool rewriteAccountMovement(AccountMovement m);

    // The stock movement of that `ref`, if any.
    std::optional<StockMovement> stockMovement(qint64 ref);
    // Deletes the stock movement of that `ref` and returns it, if any.
    std::optional<StockMovement> deleteStockMovement(qint64 ref);
    // Rewrites every field of the stock movement of `m.ref` but `ref` and `bak` (a correction;
    // `PrjK` without a value is left as stored; `skod` as stockCode gives it); false, writing
    // nothing, when the row is gone.
    bool rewriteStockMovement(StockMovement m);

    // An account whose balances must be recomputed although no movement of it went through
    // this posting (a movement changed by hand).
    void touchAccount(const QString &code);
    // The accounts touched so far, in code order.
    const std::set<QString> &touchedAccounts() const { return touched_; }

    // Runs `bakiyehesap` once for every touched account. Call it last, before the commit.
    void finish();

private:
    void requireTransaction() const;
    // The cursor of a card file (`kod` order), opened once per posting.
    Recordset &cards(const QString &table, std::shared_ptr<Recordset> &slot);
    // A movement file's cursor (index `ref`) and the highest `ref` this posting last wrote
    // there, valid while nothing else wrote to the file since.
    struct MovementFile
    {
        std::shared_ptr<Recordset> rs;
        const TableInfo *table = nullptr;
        std::optional<qint64> highest;
        Database::Stamp stampAfter;
    };
    Recordset &movements(const QString &table, MovementFile &file);
    qint64 nextRefOf(MovementFile &file);
    void wrote(MovementFile &file, qint64 ref);

    Database &db_;
    MessageService &messages_;
    QString title_;
    // Adds to the `brc` and `alc` of the card of that key (a cardKey) and writes `bak`; with a
    // price field, sets it in the same write; with `row`, the card's row found before. A missing
    // card shows the text.
    // A refusal of the card limit names the card by `named` (the key when empty).
    bool post(Recordset &cards, const QString &key, double debit, double credit, const QString &missingText,
              const QString &priceField = {}, double price = 0, std::optional<qint64> row = {},
              const QString &named = {});
    // The row of the stock card of that key read by stockCard, while no other cursor has written
    // to `stok` since; nothing otherwise.
    std::optional<qint64> stockRowRead(const QString &key);
    // After a write of this posting to `stok`: what stockCard read stays valid.
    void stockWritten();

    std::shared_ptr<Recordset> accountCards_, stockCards_, personnelCards_;
    // The stock cards stockCard read, by card key: the row (nothing for a missing card), the
    // code as stored and the rates; valid while `stok` carries the stamp stockStamp_.
    struct StockCardRead
    {
        std::optional<qint64> row;
        QString code;
        StockRates rates;
    };
    // The read of the card of that key, reading it now unless read before.
    const StockCardRead &stockRead(const QString &key);
    QHash<QString, StockCardRead> stocksRead_;
    std::shared_ptr<Recordset> stockReader_;
    const TableInfo *stockTable_ = nullptr;
    Database::Stamp stockStamp_;
    MovementFile accountMoves_, stockMoves_;
    // Per book, in the order of cashBooks(): the box cards and the movement file.
    std::shared_ptr<Recordset> boxCards_[2];
    MovementFile cashMoves_[2];
    static int bookSlot(const CashBookInfo &book);
    std::set<QString> touched_;
};

} // namespace melvork
