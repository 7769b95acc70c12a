#include "maintenance/carryover.h"

#include "core/genel.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

namespace melvork::maintenance {

namespace {

struct CarryFiles
{
    QString cards;      // card file
    QString movements;  // movement file
    QString codeField;  // the card code in a movement
    const char *debitTip, *creditTip, *debitText, *creditText;
    int decimals;       // of the totals: kMoneyDecimals, or kQuantityDecimals
};

CarryFiles carryFilesOf(CarryKind kind)
{
    switch (kind) {
    case CarryKind::Accounts:
        return {tables::cari, tables::carihar, QStringLiteral("ckod"), "BD", "AD",
                "Devreden Borç Bakiye", "Devreden Alacak Bakiye", kMoneyDecimals};
    case CarryKind::Personnel:
        return {tables::personel, tables::perhar, QStringLiteral("ckod"), "BD", "AD",
                "Devreden Borç Bakiye", "Devreden Alacak Bakiye", kMoneyDecimals};
    case CarryKind::Stock: break;
    }
    return {tables::stok, tables::stokhar, QStringLiteral("skod"), "GD", "CD", "Devreden Stok",
            "Devreden Stok", kQuantityDecimals};
}

const QStringList &carryCopiedFields(CarryKind kind)
{
    static const QStringList personnel = {"kod", "adi",  "not1", "adr1", "adr2", "ilc", "il",  "ikod",
                                          "pkod", "vda", "vno", "not2", "not3", "tel", "cep", "epos"};
    if (kind == CarryKind::Personnel)
        return personnel;
    return transferCopiedFields(kind == CarryKind::Accounts ? TransferKind::Accounts : TransferKind::Stock);
}

// A code as the collation sees it, blanks around it left out.
QByteArray carryKey(const QString &code)
{
    return trSortKey(code.trimmed());
}

struct CarrySums
{
    double debit = 0;  // before the cut-off: carried
    double credit = 0;
    LeftBehind later;  // on or after it: left behind
};

// For each code, the sums of `brc` and `alc` of its movements dated before `cutOff`, and the
// count and sums of those dated on or after it, in one pass over the movements.
QHash<QByteArray, CarrySums> carrySourceSums(Database &source, const CarryFiles &files, double cutOff)
{
    QHash<QByteArray, CarrySums> out;
    const Cond before = F("tar") < cutOff, later = F("tar") >= cutOff;
    const QString brc = QStringLiteral("brc"), alc = QStringLiteral("alc");
    const std::vector<Recordset::SumTerm> terms = {
        {brc, {}, false, before}, {alc, {}, false, before}, {{}, {}, false, later},
        {brc, {}, false, later},  {alc, {}, false, later},
    };
    // Sums of figures typed with at most `decimals` decimals, kept as those decimals: no binary
    // remainder of the additions is carried.
    const auto add = [&files](double &sum, double more) { sum = cardTotal(sum + more, files.decimals); };
    for (const auto &g : source.openQuery(Query(files.movements))->groupTotals(files.codeField, terms)) {
        if (g.key.isNull())
            continue;
        CarrySums &s = out[carryKey(g.key.toString())];
        add(s.debit, g.sums[0]);
        add(s.credit, g.sums[1]);
        s.later.count += qint64(g.sums[2]);
        add(s.later.debit, g.sums[3]);
        add(s.later.credit, g.sums[4]);
    }
    return out;
}

// A target card as the run sees it: its stored code and totals as they stand now.
struct CarryCard
{
    Value code;
    double brc = 0;
    double alc = 0;
    bool changed = false; // an existing card whose totals the run changed
};

// One source card's balance as the run carries it.
struct CarryBalance
{
    bool carried = false; // an opening row is written
    bool debit = false;   // on the debit side ("BD", "GD"), else the credit side ("AD", "CD")
    double amount = 0;    // positive
};

// What a run works on inside the target's transaction.
struct CarryRun
{
    Database &target;
    Recordset &from; // the source cards in code order, on the current card
    CarryKind kind;
    const CarryOptions &options;
    const CarryFiles &files;
    double cutOff = 0;
    // The texts of the opening rows.
    QString eno = QStringLiteral("E");
    QString debitTip, creditTip, debitText, creditText;

    QHash<QByteArray, CarryCard> cards; // the target's cards
    QSet<QByteArray> withRows;          // accounts: the codes that have movements already
    std::shared_ptr<Recordset> to, moves;
    std::vector<int> fromFields, toFields;
    int fKod = -1;
    int mRef = -1, mEno = -1, mTar = -1, mCode = -1, mTip = -1, mAck = -1, mBrc = -1, mAlc = -1, mBak = -1;
    qint64 ref = 0;       // the highest `ref` of the target's movement file
    QStringList rewrite;  // accounts whose earlier rows need their running balances again
    int created = 0;

    CarryRun(Database &t, Recordset &f, CarryKind k, const CarryOptions &o, const CarryFiles &fs, double c)
        : target(t), from(f), kind(k), options(o), files(fs), cutOff(c), debitTip(QString::fromLatin1(fs.debitTip)),
          creditTip(QString::fromLatin1(fs.creditTip)), debitText(QString::fromUtf8(fs.debitText)),
          creditText(QString::fromUtf8(fs.creditText))
    {
    }
};

// The target's cards and, for accounts, the codes that have movements already.
void readTarget(CarryRun &r)
{
    auto rs = r.target.openQuery(
        Query(r.files.cards).select({QStringLiteral("kod"), QStringLiteral("brc"), QStringLiteral("alc")}));
    const int fKod = rs->fieldIndex(QStringLiteral("kod")), fBrc = rs->fieldIndex(QStringLiteral("brc")),
              fAlc = rs->fieldIndex(QStringLiteral("alc"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const Value code = rs->value(fKod);
        r.cards.insert(carryKey(code.toString()), CarryCard{code, rs->value(fBrc).toDouble(), rs->value(fAlc).toDouble(), false});
    }
    if (r.kind == CarryKind::Accounts) {
        for (const auto &g : r.target.openQuery(Query(r.files.movements))->groupTotals(r.files.codeField, QStringList()))
            if (!g.key.isNull())
                r.withRows.insert(carryKey(g.key.toString()));
    }
}

// The target's card and movement files, their fields, and the highest `ref`.
void openTargetFiles(CarryRun &r)
{
    r.to = r.target.openTable(r.files.cards);
    r.moves = r.target.openTable(r.files.movements);
    r.moves->setIndex(QStringLiteral("ref"));
    r.moves->moveLast();
    r.ref = r.moves->eof() ? 0 : r.moves->value(QStringLiteral("ref")).toInt();
    for (const QString &f : carryCopiedFields(r.kind)) {
        r.fromFields.push_back(r.from.fieldIndex(f));
        r.toFields.push_back(r.to->fieldIndex(f));
    }
    r.fKod = r.from.fieldIndex(QStringLiteral("kod"));
    const Recordset &m = *r.moves;
    r.mRef = m.fieldIndex(QStringLiteral("ref"));
    r.mEno = m.fieldIndex(QStringLiteral("eno"));
    r.mTar = m.fieldIndex(QStringLiteral("tar"));
    r.mCode = m.fieldIndex(r.files.codeField);
    r.mTip = m.fieldIndex(QStringLiteral("tip"));
    r.mAck = m.fieldIndex(QStringLiteral("ack"));
    r.mBrc = m.fieldIndex(QStringLiteral("brc"));
    r.mAlc = m.fieldIndex(QStringLiteral("alc"));
    r.mBak = m.fieldIndex(QStringLiteral("bak"));
}

// The balance of the source movements before the cut-off, worked out on whole units of the
// decimals the totals are kept to (a stock's thousandths: 0.004 on hand is carried as it is); a balance that is
// zero as decimals carries nothing. Stock whose issues exceed its receipts only when the run
// carries those too.
CarryBalance balanceOf(const CarryRun &r, const CarrySums &s)
{
    CarryBalance b;
    const double surplus = cardBalance(s.debit, s.credit, r.files.decimals);
    b.debit = surplus > 0;
    b.carried = surplus != 0 && (b.debit || r.kind != CarryKind::Stock || r.options.carryNegative);
    b.amount = b.debit ? surplus : -surplus;
    return b;
}

// The target card of the source card: created (the copied fields, its totals the carried
// balance, in the same write) when the target lacks the code; an existing card's totals take
// the balance, written once at the end (writeCardTotals).
void carryCard(CarryRun &r, const QByteArray &key, const CarryBalance &b)
{
    auto card = r.cards.find(key);
    if (card == r.cards.end()) {
        const double brc = b.carried && b.debit ? b.amount : 0.0;
        const double alc = b.carried && !b.debit ? b.amount : 0.0;
        r.to->addNew();
        for (size_t i = 0; i < r.fromFields.size(); ++i)
            r.to->setValue(r.toFields[i], r.from.value(r.fromFields[i]));
        r.to->setValue(QStringLiteral("brc"), brc);
        r.to->setValue(QStringLiteral("alc"), alc);
        r.to->setValue(QStringLiteral("bak"), cardBalance(brc, alc, r.files.decimals));
        r.to->update();
        ++r.created;
        r.cards.insert(key, CarryCard{r.from.value(r.fKod), brc, alc, false});
    } else if (b.carried) {
        double &total = b.debit ? card->brc : card->alc;
        total = cardTotal(total + b.amount, r.files.decimals);
        card->changed = true;
    }
}

// The opening row of a carried balance, numbered after the highest `ref`, `eno` "E", dated the
// cut-off.
void writeOpeningRow(CarryRun &r, const QString &code, const QByteArray &key, const CarryBalance &b)
{
    Recordset &moves = *r.moves;
    moves.addNew();
    moves.setValue(r.mRef, ++r.ref);
    moves.setValue(r.mEno, r.eno);
    moves.setValue(r.mTar, r.cutOff);
    moves.setValue(r.mCode, code.trimmed());
    if (r.kind == CarryKind::Stock) {
        moves.setValue(QStringLiteral("ckod"), QString());
        moves.setValue(QStringLiteral("bfiy"), 0.0);
    }
    moves.setValue(r.mTip, b.debit ? r.debitTip : r.creditTip);
    moves.setValue(r.mAck, b.debit ? r.debitText : r.creditText);
    moves.setValue(r.mBrc, b.debit ? b.amount : 0.0);
    moves.setValue(r.mAlc, b.debit ? 0.0 : b.amount);
    if (r.kind == CarryKind::Accounts) {
        // The only row of its account has its own amount as balance; an account with rows
        // already has them all rewritten at the end (rewriteBalances).
        if (r.withRows.contains(key))
            r.rewrite << code.trimmed();
        else
            moves.setValue(r.mBak, b.debit ? b.amount : -b.amount);
        r.withRows.insert(key);
    }
    moves.update();
}

// The new totals of the existing cards the run changed, in one pass.
void writeCardTotals(CarryRun &r)
{
    std::vector<Recordset::KeyedValues> totals;
    for (const CarryCard &c : std::as_const(r.cards))
        if (c.changed)
            totals.push_back({c.code, {c.brc, c.alc, cardBalance(c.brc, c.alc, r.files.decimals)}});
    if (!totals.empty())
        r.target.openQuery(Query(r.files.cards))
            ->updateByKey(QStringLiteral("kod"), {QStringLiteral("brc"), QStringLiteral("alc"), QStringLiteral("bak")},
                          totals);
}

// The running balances of every account that got a row beside rows it had.
void rewriteBalances(CarryRun &r)
{
    r.rewrite.removeDuplicates();
    for (const QString &code : std::as_const(r.rewrite))
        bakiyehesap(r.target, code);
}

} // namespace

CarryResult carryOver(Database &target, Database &source, CarryKind kind, const CarryOptions &options)
{
    const CarryFiles files = carryFilesOf(kind);
    const double cutOff = dateSerial(QDate(options.workingYear, 1, 1));
    CarryResult failed;
    failed.outcome = TransferResult::Outcome::Failed;
    try {
        auto from = source.openTable(files.cards);
        from->setIndex(QStringLiteral("kod"));
        from->moveFirst();
        if (from->eof()) {
            CarryResult r;
            r.outcome = TransferResult::Outcome::SourceEmpty;
            return r;
        }
        QHash<QByteArray, CarrySums> sums = carrySourceSums(source, files, cutOff);
        std::vector<LeftBehind> left;
        CarryResult result;
        static_cast<TransferResult &>(result) = runTransferAlone(target, [&] {
            CarryRun run(target, *from, kind, options, files, cutOff);
            readTarget(run);
            openTargetFiles(run);
            for (; !from->eof(); from->moveNext()) {
                const QString code = from->value(run.fKod).toString();
                const QByteArray key = carryKey(code);
                static const CarrySums none;
                const auto s = sums.find(key);
                const CarryBalance balance = balanceOf(run, s == sums.end() ? none : *s);
                carryCard(run, key, balance);
                if (balance.carried)
                    writeOpeningRow(run, code, key, balance);
                // Named once, under the first card of its code.
                if (s != sums.end() && s->later.count > 0) {
                    left.push_back(s->later);
                    left.back().code = code.trimmed();
                    s->later = LeftBehind();
                }
            }
            writeCardTotals(run);
            rewriteBalances(run);

            TransferResult r;
            r.outcome = TransferResult::Outcome::Done;
            r.copied = run.created;
            return r;
        });
        if (result.outcome == TransferResult::Outcome::Done)
            result.left = std::move(left);
        return result;
    } catch (const DbError &e) {
        failed.error = e.message();
        return failed;
    }
}

QString leftBehindMessage(CarryKind kind, int workingYear, const std::vector<LeftBehind> &left)
{
    if (left.empty())
        return {};
    const bool stock = kind == CarryKind::Stock;
    const auto figure = [stock](double v) { return stock ? binlikayir(decimalText(v)) : sayibicim(v); };
    const QString debitWord = stock ? QStringLiteral("Giriş") : QStringLiteral("Borç");
    const QString creditWord = stock ? QStringLiteral("Çıkış") : QStringLiteral("Alacak");
    qint64 count = 0;
    double debit = 0, credit = 0;
    const int decimals = carryFilesOf(kind).decimals;
    for (const LeftBehind &l : left) {
        count += l.count;
        debit = cardTotal(debit + l.debit, decimals);
        credit = cardTotal(credit + l.credit, decimals);
    }
    QString text = QStringLiteral("U Y A R I -> Bakiyenin Alındığı Firmada %1 ve Sonrası Tarihli %2 Hareket "
                                  "Devredilmedi.\n%3 Toplamı: %4   %5 Toplamı: %6\n")
                       .arg(dateText(QDate(workingYear, 1, 1)))
                       .arg(count)
                       .arg(debitWord, figure(debit), creditWord, figure(credit));
    const size_t listed = std::min(left.size(), size_t(kLeftBehindListed));
    for (size_t i = 0; i < listed; ++i) {
        const LeftBehind &l = left[i];
        text += QStringLiteral("\n%1: %2 Hareket, %3 %4, %5 %6")
                    .arg(l.code)
                    .arg(l.count)
                    .arg(debitWord, figure(l.debit), creditWord, figure(l.credit));
    }
    if (left.size() > listed)
        text += QStringLiteral("\n... ve %1 Kart Daha").arg(left.size() - listed);
    text += QStringLiteral("\n\nBu Hareketleri Yeni Yılın Firmasına Ayrıca Giriniz.");
    return text;
}

} // namespace melvork::maintenance
