/*
 * Adds, rewrites, deletes and takes back movement rows of accounts, stock and cash books, and adds
 * their amounts to the totals on the matching cards, inside a transaction the caller has begun.
 * Writing a movement and posting to its card are separate calls; takeBackAccountMovements is the
 * one that does both. Accounts whose rows change collect in `touched_`, and finish() has to run
 * before the commit so that their running balances are rewritten. Cursors, the highest `ref` of a
 * movement table and the stock cards already read are kept between calls, the last two being
 * trusted only while the table's stamp is unchanged.
 */
#include "core/cardposting.h"

#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"
#include "core/state.h"

#include <algorithm>
#include <type_traits>

namespace melvork {

namespace {

// Keeps Null apart from 0, so a side that had no value is still without one when the movement is
// written back.
std::optional<double> optionalNumber(const Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

std::optional<QString> optionalText(const Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// A movement read through `get`, which gives the value of a field by name.
template <typename Get>
AccountMovement accountMovementOf(Get get)
{
    AccountMovement m;
    m.ref = get("ref").toInt();
    m.eno = get("eno").toString();
    m.tar = get("tar").toDouble();
    m.ckod = get("ckod").toString();
    const Value href = get("href");
    if (!href.isNull())
        m.href = href.toInt();
    m.tip = get("tip").toString();
    m.ack = get("ack").toString();
    m.brc = optionalNumber(get("brc"));
    m.alc = optionalNumber(get("alc"));
    m.PrjK = optionalText(get("PrjK"));
    return m;
}

// Quantities and price are plain numbers here, and writeStockMovementFields writes them all back;
// only `PrjK` keeps the difference between no value and an empty one.
template <typename Get>
StockMovement stockMovementOf(Get get)
{
    StockMovement m;
    m.ref = get("ref").toInt();
    m.eno = get("eno").toString();
    m.tar = get("tar").toDouble();
    m.skod = get("skod").toString();
    m.ckod = get("ckod").toString();
    m.bfiy = get("bfiy").toDouble();
    m.tip = get("tip").toString();
    m.ack = get("ack").toString();
    m.brc = get("brc").toDouble();
    m.alc = get("alc").toDouble();
    m.PrjK = optionalText(get("PrjK"));
    return m;
}

// Reads the row the cursor stands on, so the caller must have found it first.
StockMovement readStockMovement(Recordset &rs)
{
    return stockMovementOf([&rs](const char *f) { return rs.value(QString::fromLatin1(f)); });
}

// The fields of a movement row but `ref`, into the row being added or edited. An account
// movement's `ckod` is already a card key; `href`, `brc`, `alc` and `PrjK` without a value are
// not written (Null in a new row, as stored in an edited one).
void writeAccountMovementFields(Recordset &rs, const AccountMovement &m)
{
    rs.setValue("eno", m.eno);
    rs.setValue("tar", m.tar);
    rs.setValue("ckod", m.ckod);
    if (m.href)
        rs.setValue("href", *m.href);
    rs.setValue("tip", m.tip);
    rs.setValue("ack", m.ack);
    if (m.brc)
        rs.setValue("brc", *m.brc);
    if (m.alc)
        rs.setValue("alc", *m.alc);
    if (m.PrjK)
        rs.setValue("PrjK", *m.PrjK);
}

// A stock movement's `skod` is already its card's code (CardPosting::stockCode).
void writeStockMovementFields(Recordset &rs, const StockMovement &m)
{
    rs.setValue("eno", m.eno);
    rs.setValue("tar", m.tar);
    rs.setValue("skod", m.skod);
    // Brought to card key form here, while `skod` must arrive resolved, because finding the stored
    // spelling of a stock code takes a read of the card.
    rs.setValue("ckod", cardKey(m.ckod));
    rs.setValue("bfiy", m.bfiy);
    rs.setValue("tip", m.tip);
    rs.setValue("ack", m.ack);
    rs.setValue("brc", m.brc);
    rs.setValue("alc", m.alc);
    if (m.PrjK)
        rs.setValue("PrjK", *m.PrjK);
}

// The rows of a movement file that carry one of the keys: key by key, each key's rows in `ref`
// order (a row that two equal keys carry goes to the first). Each key is one statement on the
// `eno` index, which matches through the collation (it ignores case); the exact comparison is
// made here. With `remove` the rows are deleted, each a row write.
template <typename Row>
std::vector<Row> collect(Database &db, const QString &table, const std::vector<MovementKey> &keys, bool remove)
{
    std::vector<Row> rows;
    if (keys.empty())
        return rows;
    auto rs = db.openQuery(Query(table).orderBy("eno"));
    const size_t fEno = size_t(rs->fieldIndex(QStringLiteral("eno"))), fTip = size_t(rs->fieldIndex(QStringLiteral("tip")));
    std::set<qint64> taken;
    std::vector<qint64> ids;
    for (const MovementKey &key : keys) {
        // Named only when the key asks for them: not every movement file has both.
        const size_t fCkod = key.ckod ? size_t(rs->fieldIndex(QStringLiteral("ckod"))) : 0;
        const size_t fHref = key.href ? size_t(rs->fieldIndex(QStringLiteral("href"))) : 0;
        const QString code = key.ckod ? cardKey(*key.ckod) : QString();
        std::vector<qint64> found;
        // `found` is filled in step with `values`: found[i] is the row id of values[i], which the
        // deletion needs later.
        const auto values = rs->matches(key.eno, &found);
        std::vector<std::pair<Row, qint64>> mine;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::vector<Value> &v = values[i];
            // The index may bring rows that differ in case only: for the key "A1" also a row of
            // "a1", which is dropped here.
            if (v[fEno].toString() != key.eno || v[fTip].toString() != key.tip || taken.count(found[i]))
                continue;
            if (key.ckod && v[fCkod].toString() != code)
                continue;
            // A row without `href` never matches a key that asks for one, not even when the key
            // asks for 0.
            if (key.href && (v[fHref].isNull() || v[fHref].toInt() != *key.href))
                continue;
            const auto get = [&](const char *f) -> const Value & {
                return v[size_t(rs->fieldIndex(QLatin1StringView(f)))];
            };
            if constexpr (std::is_same_v<Row, StockMovement>)
                mine.emplace_back(stockMovementOf(get), found[i]);
            else
                mine.emplace_back(accountMovementOf(get), found[i]);
        }
        // Sorted within one key only, so the result follows the order of the keys first: a key
        // with refs 7 and 3, then a key with ref 1, gives 3, 7, 1.
        std::stable_sort(mine.begin(), mine.end(), [](const auto &a, const auto &b) { return a.first.ref < b.first.ref; });
        for (auto &[row, id] : mine) {
            taken.insert(id);
            ids.push_back(id);
            rows.push_back(std::move(row));
        }
    }
    // Deleted together once every key has been matched, so the cursor is not changed while it is
    // still being searched and the returned rows hold what was stored.
    if (remove)
        rs->deleteRows(ids);
    return rows;
}

// Runs a write to a card; the card limit's refusal (DbError::Code::Refused) comes back naming
// the card by `code`.
template <typename Write>
qint64 namingTheCard(const QString &code, Write write)
{
    try {
        return write();
    } catch (const DbError &e) {
        // Only the limit's refusal is reworded; any other database error goes on unchanged to the
        // caller.
        if (e.code() != DbError::Code::Refused)
            throw;
        throw DbError(DbError::Code::Refused, cardLimitRefusal(e.message(), code));
    }
}

} // namespace

// Reads the cursor's current row; a row must have been found before the call.
AccountMovement readAccountMovement(Recordset &rs)
{
    return accountMovementOf([&rs](const char *f) { return rs.value(QString::fromLatin1(f)); });
}

// The one form in which account codes are stored in movements and compared: " AB1 " and "AB1" give
// the same key. Code that compares exactly, such as collect, relies on both sides having gone
// through here.
QString cardKey(const QString &code)
{
    return trUpper(code.trimmed());
}

// Everything but the stock table counts as money, the cash box cards included.
const CardTotalRule &cardTotalRule(const QString &cardTable)
{
    return cardTable == tables::stok ? kQuantityTotals : kMoneyTotals;
}

namespace {

struct CardFileInfo
{
    TableName table;
    const char16_t *codeLabel;
    const char16_t *word; // what a posting cannot update without the card
};

// An account leaves the switch and takes the return below it, which also gives the function a
// result for a value outside the three cases.
CardFileInfo cardFileInfo(CardFile file)
{
    switch (file) {
    case CardFile::Stock:
        return {tables::stok, u"Stok Kodu", u"Stok Kartı Güncellenemiyor"};
    case CardFile::Personnel:
        return {tables::personel, u"Personel Kodu", u"Personel Kartı Güncellenemiyor"};
    case CardFile::Account:
        break;
    }
    return {tables::cari, u"Cari Kodu", u"Cari Hesap Kartı Güncellenemiyor"};
}

} // namespace

// The code stands between quotes just as the caller gave it, not as a card key, so a stray space
// in it can be seen in the message.
QString cardMissingRefusal(CardFile file, const QString &code)
{
    const CardFileInfo info = cardFileInfo(file);
    return QString::fromUtf16(info.word) +
           QStringLiteral("\n\n%1: \"%2\"\n\nK a y ı t   Y a p ı l a m a z.").arg(QString::fromUtf16(info.codeLabel), code);
}

// Needs no open transaction, unlike the members of CardPosting that look for a card. The code is
// brought to key form before the search.
bool cardExists(Database &company, CardFile file, const QString &code)
{
    return findByKey(company, cardFileInfo(file).table, QStringLiteral("kod"), cardKey(code)) !=
           nullptr;
}

QString cardLimitRefusal(const QString &refusal, const QString &code)
{
    return refusal + QStringLiteral("\n\nKart Kodu: ") + code.trimmed();
}

// Splits a balance too large for one row into several amounts of the same sign, none above the
// largest amount. If the largest were 100, a balance of -250 would give -100, -100 and -50. A
// balance of zero gives no rows at all.
std::vector<double> openingRowAmounts(const CardSum &balance)
{
    const int decimals = balance.rule().decimals;
    // Counted in 128 bits because a balance can be far larger than one amount; each piece is cut
    // to `largest` before it is narrowed to qint64, so the narrowing loses nothing.
    const __int128 largest = wholeUnits(kLargestAmount, decimals);
    const bool negative = balance.units() < 0;
    __int128 rest = negative ? -balance.units() : balance.units();
    std::vector<double> rows;
    // The last piece is the rest itself, so the subtraction ends at exactly 0 and the loop stops.
    for (; rest > 0; rest -= std::min(rest, largest)) {
        const double piece = fromUnits(qint64(std::min(rest, largest)), decimals);
        rows.push_back(negative ? -piece : piece);
    }
    return rows;
}

CardTotals cardTotalsOf(const QString &code, const CardSum &debit, const CardSum &credit)
{
    // Before the run the card stood at nothing: every total past the limit passes it.
    return cardTotalsOf(code, debit, credit, CardSum(debit.rule()), CardSum(debit.rule()));
}

// Compares a card's three totals after a run with those before it. The balance is debit less
// credit on both sides, worked out on CardSum rather than on doubles: debit 500 and credit 480
// give 20. The first total that passes the limit gives the refusal, in the order debit, credit,
// balance.
CardTotals cardTotalsOf(const QString &code, const CardSum &debit, const CardSum &credit, const CardSum &beforeDebit,
                        const CardSum &beforeCredit)
{
    CardSum balance = debit;
    balance.subtract(credit);
    CardSum beforeBalance = beforeDebit;
    beforeBalance.subtract(beforeCredit);
    CardTotals t{debit.value(), credit.value(), balance.value(), {}, false};
    const struct
    {
        const CardSum &after, &before;
        CardTotalKind kind;
    } totals[] = {{debit, beforeDebit, CardTotalKind::Side},
                  {credit, beforeCredit, CardTotalKind::Side},
                  {balance, beforeBalance, CardTotalKind::Balance}};
    for (const auto &total : totals) {
        if (const std::optional<std::string> refusal = total.after.passedFrom(total.before, total.kind)) {
            t.refusal = cardLimitRefusal(QString::fromStdString(*refusal), code);
            break;
        }
        // Reached only by a total that is not refused: one that is too large all the same is
        // marked, without a refusal. After a refusal the loop has ended, so the mark then tells
        // only of the totals looked at earlier.
        t.pastLimit = t.pastLimit || total.after.tooLarge();
    }
    return t;
}

// Without a title of its own, the posting takes the program's message title as it stands at
// construction.
CardPosting::CardPosting(Database &company, MessageService &service, const QString &title)
    : db_(company), messages_(service), title_(title.isEmpty() ? g().messageTitle.value() : title)
{
}

// Destroying a posting rewrites no running balance; accounts still in `touched_` are simply
// forgotten unless finish() was called.
CardPosting::~CardPosting() = default;

// Cards and movements are written by separate statements, and a `ref` is read before it is used.
// Only a surrounding transaction makes them succeed or fail together and keeps others from writing
// in between, so a call without one is refused by an exception.
void CardPosting::requireTransaction() const
{
    if (db_.transactionDepth() == 0)
        throw DbError(DbError::Code::State, QStringLiteral("Kart kaydı bir işlem (transaction) içinde yapılmalı."));
}

// Opens the card cursor on first use and keeps it in `slot`. Once the slot is filled `table` is no
// longer looked at, so a slot must always be passed with the same table.
Recordset &CardPosting::cards(const QString &table, std::shared_ptr<Recordset> &slot)
{
    requireTransaction();
    // A card is sought by `kod`; postings add to it through one statement by that key.
    if (!slot) {
        slot = db_.openQuery(Query(table).select({QStringLiteral("kod")}).orderBy("kod"));
        // Totals are stored as the decimal sums of what was posted, to the thousandth of an
        // amount or a quantity, so that no binary remainder builds up on a card, and never past
        // the card's largest total.
        slot->roundSumsTo(cardTotalRule(table));
    }
    return *slot;
}

// Adds to `brc` and `alc` of one card, with `bak` as its balance, and sets a price field in the
// same statement when one is named. A missing card is not an exception: the result is false and
// the transaction stays open, so the caller decides whether to go on.
bool CardPosting::post(Recordset &cards, const QString &key, double debit, double credit,
                       const QString &missingText, const QString &priceField, double price, std::optional<qint64> row,
                       const QString &named)
{
    // One statement adds to both sides and writes the balance, found by the card's code (or by
    // its row, found before). The card limit's refusal names the card.
    const int brc = cards.fieldIndex("brc"), alc = cards.fieldIndex("alc"), bak = cards.fieldIndex("bak");
    // `named` is the spelling shown in a refusal; without it the search key is shown.
    const qint64 changed = namingTheCard(named.isEmpty() ? key : named, [&] {
        if (priceField.isEmpty())
            return row ? cards.addByRowid(*row, {brc, alc}, {debit, credit}, bak)
                       : cards.addByKey(cards.fieldIndex("kod"), key, {brc, alc}, {debit, credit}, bak);
        if (row)
            return cards.addByRowid(*row, {brc, alc}, {debit, credit}, bak, {cards.fieldIndex(priceField)},
                                    {Value(price)});
        return cards.addByKey(cards.fieldIndex("kod"), key, {brc, alc}, {debit, credit}, bak,
                              {cards.fieldIndex(priceField)}, {Value(price)});
    });
    if (changed == 0) {
        // An empty text means the caller wants no message; it still learns of the missing card
        // from the result.
        if (!missingText.isEmpty())
            messages_.show(missingText, mb::OkOnly, title_);
        return false;
    }
    return true;
}

bool CardPosting::postAccount(const QString &code, double debit, double credit, const QString &missingText)
{
    return post(cards(tables::cari, accountCards_), cardKey(code), debit, credit, missingText);
}

// The other side gets 0: a credit of 50 is posted as debit 0 and credit 50.
bool CardPosting::postAccount(const QString &code, Side side, double amount, const QString &missingText)
{
    return postAccount(code, side == Side::Debit ? amount : 0.0, side == Side::Credit ? amount : 0.0,
                       missingText);
}

// Posts incoming quantity to `brc` and outgoing quantity to `alc`, and stores the last price if
// one is chosen. With Flow::None both additions are 0, yet the card is still looked for and the
// price still written.
bool CardPosting::postStock(const QString &code, Flow flow, double quantity, const QString &missingText,
                            LastPrice which, double price)
{
    const QString priceField = which == LastPrice::Sale       ? QStringLiteral("son")
                               : which == LastPrice::Purchase ? QStringLiteral("Ason")
                                                              : QString();
    Recordset &stocks = cards(tables::stok, stockCards_);
    const QString key = cardKey(code);
    // Has to come before the cache is searched below, because this call empties the cache when the
    // table was written by someone else.
    const std::optional<qint64> row = stockRowRead(key);
    // The refusal names the card by its code as stored where it was read.
    const auto read = stocksRead_.constFind(key);
    const bool found = post(stocks, key, flow == Flow::In ? quantity : 0.0, flow == Flow::Out ? quantity : 0.0,
                            missingText, priceField, price, row,
                            row && read != stocksRead_.constEnd() ? read->code : QString());
    stockWritten();
    return found;
}

// Reads a stock card once and then answers from the cache for as long as the table's stamp stays
// the same. A code without a card is remembered too, with no `row`, so asking again costs no
// second search.
const CardPosting::StockCardRead &CardPosting::stockRead(const QString &key)
{
    requireTransaction();
    if (!stockReader_) {
        // The code as stored and the rates, by the card's code.
        stockReader_ = db_.openQuery(Query(tables::stok)
                                         .select({QStringLiteral("kod"), QStringLiteral("kdv"), QStringLiteral("Akdv")})
                                         .orderBy("kod"));
        stockTable_ = &db_.table(tables::stok);
    }
    // One foreign write makes every remembered card doubtful, so the whole cache goes, not just
    // the card asked for.
    if (!stocksRead_.empty() && !(db_.stamp(*stockTable_) == stockStamp_))
        stocksRead_.clear();
    auto it = stocksRead_.constFind(key);
    if (it == stocksRead_.constEnd()) {
        StockCardRead read;
        if (seekKey(*stockReader_, key)) {
            read.row = stockReader_->bookmark();
            read.code = stockReader_->text("kod");
            read.rates = {int(stockReader_->number("kdv")), int(stockReader_->number("Akdv"))};
        }
        it = stocksRead_.insert(key, read);
        // The stamp belongs to the cache as a whole; that is why stale entries are cleared above
        // before a new one is added under it.
        stockStamp_ = db_.stamp(*stockTable_);
    }
    // Refers into the cache, so it holds only until the next call that may add to it or clear it;
    // callers copy what they need at once.
    return *it;
}

// No value means there is no such card, which is different from a card whose rates are both 0.
std::optional<CardPosting::StockRates> CardPosting::stockCard(const QString &code)
{
    const StockCardRead &read = stockRead(cardKey(code));
    if (!read.row)
        return std::nullopt;
    return read.rates;
}

// Gives the code as the card spells it, so that movements carry the card's own spelling. If there
// is no card, the key form of the given code is used, and a blank code comes back empty without a
// read.
QString CardPosting::stockCode(const QString &code)
{
    const QString key = cardKey(code);
    if (key.isEmpty())
        return key;
    const StockCardRead &read = stockRead(key);
    return read.row ? read.code : key;
}

// No value covers three cases: nothing read yet, a stale cache, or a card known to be missing. The
// callers then search by code, so none of these is an error.
std::optional<qint64> CardPosting::stockRowRead(const QString &key)
{
    // Also guards the stamp check below: `stockTable_` is set by stockRead, and an empty cache may
    // mean that it has never run.
    if (stocksRead_.empty())
        return std::nullopt;
    if (!(db_.stamp(*stockTable_) == stockStamp_)) {
        stocksRead_.clear();
        return std::nullopt;
    }
    const auto it = stocksRead_.constFind(key);
    return it == stocksRead_.constEnd() ? std::nullopt : it->row;
}

// Moves the cache's stamp past the posting's own write, which changes totals or a last price but
// not the remembered code and rates. Without it each posted line would throw the cache away. It is
// right only if stockRowRead ran just before the write; otherwise a foreign change would be taken
// for our own.
void CardPosting::stockWritten()
{
    if (!stocksRead_.empty())
        stockStamp_ = db_.stamp(*stockTable_);
}

bool CardPosting::postPersonnel(const QString &code, Side side, double amount, const QString &missingText)
{
    return post(cards(tables::personel, personnelCards_), cardKey(code), side == Side::Debit ? amount : 0.0,
                side == Side::Credit ? amount : 0.0, missingText);
}

// Maps a cash book to its place in `boxCards_` and `cashMoves_`: 0 for the first book, 1 for any
// other. The card table is compared as well as the address, so a copy of the first book's
// description still gets slot 0.
int CardPosting::bookSlot(const CashBookInfo &book)
{
    return &book == &cashBooks()[0] || book.cardTable == cashBooks()[0].cardTable ? 0 : 1;
}

// Adds the amount to `gir` for money coming in or to `cik` for money going out. Flow::None writes
// nothing and only tells whether the box exists.
bool CardPosting::postCashBox(const CashBookInfo &book, const QString &code, Flow flow, double amount,
                              const QString &missingText)
{
    Recordset &boxes = cards(book.cardTable.toString(), boxCards_[bookSlot(book)]);
    bool found = false;
    if (flow == Flow::None) {
        found = seekKey(boxes, code);
    } else {
        const int field = boxes.fieldIndex(flow == Flow::In ? QLatin1StringView("gir") : QLatin1StringView("cik"));
        found = namingTheCard(cardKey(code), [&] {
                    return boxes.addByKey(boxes.fieldIndex("kod"), cardKey(code), {field}, {amount});
                }) > 0;
    }
    if (!found && !missingText.isEmpty())
        messages_.show(missingText, mb::OkOnly, title_);
    return found;
}

bool CardPosting::setLastPrice(const QString &code, LastPrice which, double price)
{
    // Nothing to store, so the card is not even looked for; false does not mean here that it is
    // missing.
    if (which == LastPrice::None)
        return false;
    Recordset &stocks = cards(tables::stok, stockCards_);
    const int field = stocks.fieldIndex(which == LastPrice::Sale ? QLatin1StringView("son") : QLatin1StringView("Ason"));
    const QString key = cardKey(code);
    const std::optional<qint64> row = stockRowRead(key);
    // The empty lists add to no total, and -1 stands where post gives the index of `bak`, so the
    // price is the only field written.
    const bool found = (row ? stocks.addByRowid(*row, {}, {}, -1, {field}, {Value(price)})
                            : stocks.addByKey(stocks.fieldIndex("kod"), key, {}, {}, -1, {field}, {Value(price)})) > 0;
    stockWritten();
    return found;
}

// Opens the movement table once, on the `ref` index, so that the seeks by number work on it. It
// also fills in `rs` and `table`, which nextRefOf and wrote use, so it must be called before
// either of them.
Recordset &CardPosting::movements(const QString &table, MovementFile &file)
{
    requireTransaction();
    if (!file.rs) {
        file.rs = db_.openTable(table);
        file.rs->setIndex(QStringLiteral("ref"));
        file.table = &db_.table(table);
    }
    return *file.rs;
}

qint64 CardPosting::nextRefOf(MovementFile &file)
{
    // Read under the write lock the transaction holds, so no other workstation can take it; a
    // posting that writes several rows reads it once, unless another cursor wrote meanwhile.
    if (!file.highest || !(db_.stamp(*file.table) == file.stampAfter))
        file.highest = highestRefOf(*file.rs);
    return nextRef(*file.highest);
}

// Called after update(), so the stamp already covers the row just written and the next number
// needs no fresh read of the table. A stamp taken earlier would differ at the next call.
void CardPosting::wrote(MovementFile &file, qint64 ref)
{
    file.highest = std::max(file.highest.value_or(0), ref);
    file.stampAfter = db_.stamp(*file.table);
}

// Adds the row only; the account's card is changed by postAccount. The code is stored as a card
// key, and the account is noted because a row added at an earlier date shifts the balances of the
// rows after it.
qint64 CardPosting::addAccountMovement(AccountMovement m)
{
    Recordset &rs = movements(tables::carihar, accountMoves_);
    m.ref = nextRefOf(accountMoves_);
    m.ckod = cardKey(m.ckod);
    rs.addNew();
    rs.setValue("ref", m.ref);
    writeAccountMovementFields(rs, m);
    rs.update();
    wrote(accountMoves_, m.ref);
    if (!m.ckod.isEmpty()) // already a card key
        touched_.insert(m.ckod);
    return m.ref;
}

// Adds the row under the card's own spelling of the code and leaves the card's quantities to
// postStock. No account is noted, since finish() rewrites account balances only.
qint64 CardPosting::addStockMovement(StockMovement m)
{
    Recordset &rs = movements(tables::stokhar, stockMoves_);
    m.skod = stockCode(m.skod);
    m.ref = nextRefOf(stockMoves_);
    rs.addNew();
    rs.setValue("ref", m.ref);
    writeStockMovementFields(rs, m);
    rs.update();
    wrote(stockMoves_, m.ref);
    return m.ref;
}

// Each book keeps its own cursor and its own numbering through its slot, and names the box field
// itself, so that field is written by the name taken from `book`.
qint64 CardPosting::addCashMovement(const CashBookInfo &book, CashMovement m)
{
    MovementFile &file = cashMoves_[bookSlot(book)];
    Recordset &rs = movements(book.movementTable.toString(), file);
    m.ref = nextRefOf(file);
    rs.addNew();
    rs.setValue("ref", m.ref);
    rs.setValue(book.codeField.toString(), cardKey(m.box));
    rs.setValue("ckod", cardKey(m.ckod));
    rs.setValue("tar", m.tar);
    rs.setValue("eno", m.eno);
    rs.setValue("tip", m.tip);
    rs.setValue("ack", m.ack);
    rs.setValue("tut", m.tut);
    if (m.cekn)
        rs.setValue("cekn", *m.cekn);
    rs.setValue("kdvO", qint64(m.kdvO));
    rs.setValue("mat", m.mat);
    rs.setValue("kdvT", m.kdvT);
    rs.setValue("PrjK", m.PrjK);
    rs.update();
    wrote(file, m.ref);
    return m.ref;
}

std::vector<AccountMovement> CardPosting::accountMovements(const MovementKey &key)
{
    requireTransaction();
    return collect<AccountMovement>(db_, tables::carihar, {key}, false);
}

std::vector<StockMovement> CardPosting::stockMovements(const MovementKey &key)
{
    requireTransaction();
    return collect<StockMovement>(db_, tables::stokhar, {key}, false);
}

// Deletes the rows but leaves the amounts on the cards; the returned rows let the caller take them
// back. takeBackAccountMovements does both.
std::vector<AccountMovement> CardPosting::deleteAccountMovements(const MovementKey &key)
{
    requireTransaction();
    auto rows = collect<AccountMovement>(db_, tables::carihar, {key}, true);
    for (const AccountMovement &m : rows)
        touchAccount(m.ckod);
    return rows;
}

std::vector<StockMovement> CardPosting::deleteStockMovements(const MovementKey &key)
{
    requireTransaction();
    return collect<StockMovement>(db_, tables::stokhar, {key}, true);
}

// All keys go through one collect, so a row that two keys share is deleted and returned once.
std::vector<StockMovement> CardPosting::deleteStockMovementsOfEach(const std::vector<MovementKey> &keys)
{
    requireTransaction();
    return collect<StockMovement>(db_, tables::stokhar, keys, true);
}

std::vector<AccountMovement> CardPosting::takeBackAccountMovements(const std::vector<MovementKey> &keys,
                                                                   const QString &missingText)
{
    requireTransaction();
    auto rows = collect<AccountMovement>(db_, tables::carihar, keys, true);
    bool told = false;
    for (const AccountMovement &m : rows) {
        touchAccount(m.ckod);
        // The amounts are posted with their signs turned, on the same sides: a row with debit 120
        // and no credit adds -120 to the debit and 0 to the credit. A missing card does not stop
        // the rest, and only the first one shows the message.
        if (!postAccount(m.ckod, -m.brc.value_or(0), -m.alc.value_or(0), told ? QString() : missingText))
            told = true;
    }
    return rows;
}

std::vector<AccountMovement> CardPosting::takeBackAccountMovements(const MovementKey &key, const QString &missingText)
{
    return takeBackAccountMovements(std::vector<MovementKey>{key}, missingText);
}

std::optional<AccountMovement> CardPosting::deleteAccountMovement(qint64 ref)
{
    Recordset &rs = movements(tables::carihar, accountMoves_);
    if (!seekKey(rs, ref))
        return std::nullopt;
    // Copied out before the deletion, because the row is what the caller gets back.
    AccountMovement m = readAccountMovement(rs);
    rs.deleteRow();
    touchAccount(m.ckod);
    return m;
}

// Uses a cursor of its own, so the shared movement cursor stays where it is.
std::optional<AccountMovement> CardPosting::accountMovement(qint64 ref)
{
    requireTransaction();
    auto rs = findByKey(db_, tables::carihar, QStringLiteral("ref"), ref);
    if (!rs)
        return std::nullopt;
    return readAccountMovement(*rs);
}

// Replaces the fields of the row with the same `ref` and leaves the card totals alone. Optional
// fields without a value keep what is stored; they are not cleared.
bool CardPosting::rewriteAccountMovement(AccountMovement m)
{
    requireTransaction();
    auto rs = findByKey(db_, tables::carihar, QStringLiteral("ref"), m.ref);
    if (!rs)
        return false;
    // The old account is noted before its code is overwritten, the new one after. If a row moves
    // from account A to account B, both need their running balances rewritten.
    touchAccount(rs->text("ckod"));
    m.ckod = cardKey(m.ckod);
    rs->edit();
    writeAccountMovementFields(*rs, m);
    rs->update();
    touchAccount(m.ckod);
    return true;
}

std::optional<StockMovement> CardPosting::stockMovement(qint64 ref)
{
    Recordset &rs = movements(tables::stokhar, stockMoves_);
    if (!seekKey(rs, ref))
        return std::nullopt;
    return readStockMovement(rs);
}

std::optional<StockMovement> CardPosting::deleteStockMovement(qint64 ref)
{
    Recordset &rs = movements(tables::stokhar, stockMoves_);
    if (!seekKey(rs, ref))
        return std::nullopt;
    StockMovement m = readStockMovement(rs);
    rs.deleteRow();
    return m;
}

// Returns false and writes nothing when no row has this `ref`. The quantities on the old and the
// new card are not adjusted here.
bool CardPosting::rewriteStockMovement(StockMovement m)
{
    Recordset &rs = movements(tables::stokhar, stockMoves_);
    m.skod = stockCode(m.skod);
    if (!seekKey(rs, m.ref))
        return false;
    rs.edit();
    writeStockMovementFields(rs, m);
    rs.update();
    return true;
}

// Blank codes are left out, and as `touched_` is a set of card keys, an account with many changed
// rows is rewritten once.
void CardPosting::touchAccount(const QString &code)
{
    const QString k = cardKey(code);
    if (!k.isEmpty())
        touched_.insert(k);
}

// Call it after the last movement change and before the commit, which it does not do itself. As a
// transaction is already open, bakiyehesap works inside it, and a failure takes back the whole
// posting. `touched_` is not emptied, so a second call goes through the same accounts again.
void CardPosting::finish()
{
    requireTransaction();
    for (const QString &code : touched_)
        bakiyehesap(db_, code);
}

} // namespace melvork
