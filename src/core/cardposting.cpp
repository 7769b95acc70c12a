#include "core/cardposting.h"

#include "data/database.h"
#include "data/recordset.h"
#include "core/genel.h"
#include "core/state.h"

namespace melvork {

namespace {

const QString kAccounts = QStringLiteral("cari");
const QString kAccountMovements = QStringLiteral("carihar");
const QString kStocks = QStringLiteral("stok");
const QString kStockMovements = QStringLiteral("stokhar");
const QString kPersonnel = QStringLiteral("personel");

std::optional<double> optionalNumber(const Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

AccountMovement readAccountMovement(Recordset &rs)
{
    AccountMovement m;
    m.ref = rs.value("ref").toInt();
    m.eno = rs.text("eno");
    m.tar = rs.number("tar");
    m.ckod = rs.text("ckod");
    const Value href = rs.value("href");
    if (!href.isNull())
        m.href = href.toInt();
    m.tip = rs.text("tip");
    m.ack = rs.text("ack");
    m.brc = optionalNumber(rs.value("brc"));
    m.alc = optionalNumber(rs.value("alc"));
    m.PrjK = rs.text("PrjK");
    return m;
}

StockMovement readStockMovement(Recordset &rs)
{
    StockMovement m;
    m.ref = rs.value("ref").toInt();
    m.eno = rs.text("eno");
    m.tar = rs.number("tar");
    m.skod = rs.text("skod");
    m.ckod = rs.text("ckod");
    m.bfiy = rs.number("bfiy");
    m.tip = rs.text("tip");
    m.ack = rs.text("ack");
    m.brc = rs.number("brc");
    m.alc = rs.number("alc");
    m.PrjK = rs.text("PrjK");
    return m;
}

// The rows of a movement file that carry the key. The query narrows by `eno` through its
// index; the exact comparison (the collation ignores case) is made here.
template <typename Row, typename Read>
std::vector<Row> collect(Database &db, const QString &table, const MovementKey &key, bool remove,
                         Read read)
{
    Cond c = F("eno") == key.eno && F("tip") == key.tip;
    if (key.href)
        c = c && F("href") == *key.href;
    if (key.ckod)
        c = c && F("ckod") == cardKey(*key.ckod);
    auto rs = db.openQuery(Query(table).where(c).orderBy("ref"));
    std::vector<Row> rows;
    std::vector<qint64> ids;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text("eno") != key.eno || rs->text("tip") != key.tip)
            continue;
        if (key.ckod && rs->text("ckod") != cardKey(*key.ckod))
            continue;
        rows.push_back(read(*rs));
        ids.push_back(rs->bookmark());
    }
    if (remove)
        for (qint64 id : ids) {
            rs->setBookmark(id);
            rs->deleteRow();
        }
    return rows;
}

} // namespace

QString cardKey(const QString &code)
{
    return trUpper(code.trimmed());
}

CardPosting::CardPosting(Database &company, MessageService &service, const QString &title)
    : db_(company), messages_(service), title_(title.isEmpty() ? g().messageTitle.value() : title)
{
}

CardPosting::~CardPosting() = default;

void CardPosting::requireTransaction() const
{
    if (db_.transactionDepth() == 0)
        throw DbError(DbError::Code::State, QStringLiteral("Kart kaydı bir işlem (transaction) içinde yapılmalı."));
}

Recordset &CardPosting::card(const QString &table, std::shared_ptr<Recordset> &slot, const QString &code)
{
    requireTransaction();
    if (!slot) {
        slot = db_.openTable(table);
        slot->setIndex(QStringLiteral("kod"));
    }
    slot->seek(QStringLiteral("="), cardKey(code));
    return *slot;
}

bool CardPosting::post(Recordset &rs, double debit, double credit, const QString &missingText,
                       const QString &priceField, double price)
{
    if (rs.noMatch()) {
        if (!missingText.isEmpty())
            messages_.show(missingText, mb::OkOnly, title_);
        return false;
    }
    const double brc = rs.number("brc") + debit;
    const double alc = rs.number("alc") + credit;
    rs.edit();
    rs.setValue("brc", brc);
    rs.setValue("alc", alc);
    rs.setValue("bak", brc - alc);
    if (!priceField.isEmpty())
        rs.setValue(priceField, price);
    rs.update();
    return true;
}

bool CardPosting::postAccount(const QString &code, double debit, double credit, const QString &missingText)
{
    return post(card(kAccounts, accountCards_, code), debit, credit, missingText);
}

bool CardPosting::postAccount(const QString &code, Side side, double amount, const QString &missingText)
{
    return postAccount(code, side == Side::Debit ? amount : 0.0, side == Side::Credit ? amount : 0.0,
                       missingText);
}

bool CardPosting::postStock(const QString &code, Flow flow, double quantity, const QString &missingText,
                            LastPrice which, double price)
{
    const QString priceField = which == LastPrice::Sale       ? QStringLiteral("son")
                               : which == LastPrice::Purchase ? QStringLiteral("Ason")
                                                              : QString();
    return post(card(kStocks, stockCards_, code), flow == Flow::In ? quantity : 0.0, flow == Flow::Out ? quantity : 0.0,
                missingText, priceField, price);
}

bool CardPosting::postPersonnel(const QString &code, Side side, double amount, const QString &missingText)
{
    return post(card(kPersonnel, personnelCards_, code), side == Side::Debit ? amount : 0.0,
                side == Side::Credit ? amount : 0.0, missingText);
}

int CardPosting::bookSlot(const CashBookInfo &book)
{
    return &book == &cashBooks()[0] || book.cardTable == cashBooks()[0].cardTable ? 0 : 1;
}

bool CardPosting::postCashBox(const CashBookInfo &book, const QString &code, Flow flow, double amount,
                              const QString &missingText)
{
    Recordset &rs = card(book.cardTable.toString(), boxCards_[bookSlot(book)], code);
    if (rs.noMatch()) {
        if (!missingText.isEmpty())
            messages_.show(missingText, mb::OkOnly, title_);
        return false;
    }
    if (flow == Flow::None)
        return true;
    const QString field = flow == Flow::In ? QStringLiteral("gir") : QStringLiteral("cik");
    const double total = rs.number(field) + amount;
    rs.edit();
    rs.setValue(field, total);
    rs.update();
    return true;
}

bool CardPosting::setLastPrice(const QString &code, LastPrice which, double price)
{
    if (which == LastPrice::None)
        return false;
    Recordset &rs = card(kStocks, stockCards_, code);
    if (rs.noMatch())
        return false;
    rs.edit();
    rs.setValue(which == LastPrice::Sale ? QStringLiteral("son") : QStringLiteral("Ason"), price);
    rs.update();
    return true;
}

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
    if (!file.highest || !(db_.stamp(*file.table) == file.stampAfter)) {
        file.rs->moveLast();
        file.highest = file.rs->eof() || file.rs->bof() ? 0 : file.rs->value("ref").toInt();
    }
    return nextRef(*file.highest);
}

void CardPosting::wrote(MovementFile &file, qint64 ref)
{
    file.highest = std::max(file.highest.value_or(0), ref);
    file.stampAfter = db_.stamp(*file.table);
}

qint64 CardPosting::addAccountMovement(AccountMovement m)
{
    Recordset &rs = movements(kAccountMovements, accountMoves_);
    m.ref = nextRefOf(accountMoves_);
    m.ckod = cardKey(m.ckod);
    rs.addNew();
    rs.setValue("ref", m.ref);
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
    rs.setValue("PrjK", m.PrjK);
    rs.update();
    wrote(accountMoves_, m.ref);
    touchAccount(m.ckod);
    return m.ref;
}

qint64 CardPosting::addStockMovement(StockMovement m)
{
    Recordset &rs = movements(kStockMovements, stockMoves_);
    m.ref = nextRefOf(stockMoves_);
    rs.addNew();
    rs.setValue("ref", m.ref);
    rs.setValue("eno", m.eno);
    rs.setValue("tar", m.tar);
    rs.setValue("skod", cardKey(m.skod));
    rs.setValue("ckod", cardKey(m.ckod));
    rs.setValue("bfiy", m.bfiy);
    rs.setValue("tip", m.tip);
    rs.setValue("ack", m.ack);
    rs.setValue("brc", m.brc);
    rs.setValue("alc", m.alc);
    rs.setValue("PrjK", m.PrjK);
    rs.update();
    wrote(stockMoves_, m.ref);
    return m.ref;
}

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
    return collect<AccountMovement>(db_, kAccountMovements, key, false, readAccountMovement);
}

std::vector<StockMovement> CardPosting::stockMovements(const MovementKey &key)
{
    requireTransaction();
    return collect<StockMovement>(db_, kStockMovements, key, false, readStockMovement);
}

std::vector<AccountMovement> CardPosting::deleteAccountMovements(const MovementKey &key)
{
    requireTransaction();
    auto rows = collect<AccountMovement>(db_, kAccountMovements, key, true, readAccountMovement);
    for (const AccountMovement &m : rows)
        touchAccount(m.ckod);
    return rows;
}

std::vector<StockMovement> CardPosting::deleteStockMovements(const MovementKey &key)
{
    requireTransaction();
    return collect<StockMovement>(db_, kStockMovements, key, true, readStockMovement);
}

std::optional<AccountMovement> CardPosting::deleteAccountMovement(qint64 ref)
{
    Recordset &rs = movements(kAccountMovements, accountMoves_);
    rs.seek(QStringLiteral("="), ref);
    if (rs.noMatch())
        return std::nullopt;
    AccountMovement m = readAccountMovement(rs);
    rs.deleteRow();
    touchAccount(m.ckod);
    return m;
}

std::optional<AccountMovement> CardPosting::accountMovement(qint64 ref)
{
    requireTransaction();
    auto rs = db_.openTable(kAccountMovements);
    rs->setIndex(QStringLiteral("ref"));
    rs->seek(QStringLiteral("="), ref);
    if (rs->noMatch())
        return std::nullopt;
    return readAccountMovement(*rs);
}

bool CardPosting::rewriteAccountMovement(AccountMovement m)
{
    requireTransaction();
    auto rs = db_.openTable(kAccountMovements);
    rs->setIndex(QStringLiteral("ref"));
    rs->seek(QStringLiteral("="), m.ref);
    if (rs->noMatch())
        return false;
    touchAccount(rs->text("ckod"));
    m.ckod = cardKey(m.ckod);
    rs->edit();
    rs->setValue("eno", m.eno);
    rs->setValue("tar", m.tar);
    rs->setValue("ckod", m.ckod);
    if (m.href)
        rs->setValue("href", *m.href);
    rs->setValue("tip", m.tip);
    rs->setValue("ack", m.ack);
    if (m.brc)
        rs->setValue("brc", *m.brc);
    if (m.alc)
        rs->setValue("alc", *m.alc);
    rs->setValue("PrjK", m.PrjK);
    rs->update();
    touchAccount(m.ckod);
    return true;
}

std::optional<StockMovement> CardPosting::stockMovement(qint64 ref)
{
    Recordset &rs = movements(kStockMovements, stockMoves_);
    rs.seek(QStringLiteral("="), ref);
    if (rs.noMatch())
        return std::nullopt;
    return readStockMovement(rs);
}

std::optional<StockMovement> CardPosting::deleteStockMovement(qint64 ref)
{
    Recordset &rs = movements(kStockMovements, stockMoves_);
    rs.seek(QStringLiteral("="), ref);
    if (rs.noMatch())
        return std::nullopt;
    StockMovement m = readStockMovement(rs);
    rs.deleteRow();
    return m;
}

bool CardPosting::rewriteStockMovement(StockMovement m)
{
    Recordset &rs = movements(kStockMovements, stockMoves_);
    rs.seek(QStringLiteral("="), m.ref);
    if (rs.noMatch())
        return false;
    rs.edit();
    rs.setValue("eno", m.eno);
    rs.setValue("tar", m.tar);
    rs.setValue("skod", cardKey(m.skod));
    rs.setValue("ckod", cardKey(m.ckod));
    rs.setValue("bfiy", m.bfiy);
    rs.setValue("tip", m.tip);
    rs.setValue("ack", m.ack);
    rs.setValue("brc", m.brc);
    rs.setValue("alc", m.alc);
    rs.setValue("PrjK", m.PrjK);
    rs.update();
    return true;
}

void CardPosting::touchAccount(const QString &code)
{
    if (!cardKey(code).isEmpty())
        touched_.insert(cardKey(code));
}

void CardPosting::finish()
{
    requireTransaction();
    for (const QString &code : touched_)
        bakiyehesap(db_, code);
}

} // namespace melvork
