#include "maintenance/carryover.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "maintenance/bulkguard.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace melvork::maintenance {

namespace {

struct CarryFiles
{
    QString cards;      // card file
    QString movements;  // movement file
    QString codeField;  // the card code in a movement
    const char *debitTip, *creditTip, *debitText, *creditText;
    CardTotalRule rule; // of the totals: kMoneyTotals, or kQuantityTotals
};

CarryFiles carryFilesOf(CarryKind kind)
{
    switch (kind) {
    case CarryKind::Accounts:
        return {tables::cari, tables::carihar, QStringLiteral("ckod"), "BD", "AD",
                "Devreden Borç Bakiye", "Devreden Alacak Bakiye", kMoneyTotals};
    case CarryKind::Personnel:
        return {tables::personel, tables::perhar, QStringLiteral("ckod"), "BD", "AD",
                "Devreden Borç Bakiye", "Devreden Alacak Bakiye", kMoneyTotals};
    case CarryKind::Stock: break;
    }
    return {tables::stok, tables::stokhar, QStringLiteral("skod"), "GD", "CD", "Devreden Stok",
            "Devreden Stok", kQuantityTotals};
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
    explicit CarrySums(const CardTotalRule &rule = kMoneyTotals)
        : debit(rule), credit(rule), laterDebit(rule), laterCredit(rule)
    {
    }
    CardSum debit;  // before the cut-off: carried
    CardSum credit;
    qint64 laterCount = 0; // on or after it: left behind
    CardSum laterDebit, laterCredit;
};

// For each code, the sums of `brc` and `alc` of its movements dated before `cutOff`, and the
// count and sums of those dated on or after it, in one pass over the movements, each sum added
// as the card adds it (whole units of its decimals: no binary remainder of the additions).
QHash<QByteArray, CarrySums> carrySourceSums(Database &source, const CarryFiles &files, double cutOff)
{
    QHash<QByteArray, CarrySums> out;
    const Cond before = F("tar") < cutOff, later = F("tar") >= cutOff;
    const QString brc = QStringLiteral("brc"), alc = QStringLiteral("alc");
    std::vector<Recordset::SumTerm> terms = {
        {brc, {}, false, before}, {alc, {}, false, before}, {{}, {}, false, later},
        {brc, {}, false, later},  {alc, {}, false, later},
    };
    for (const size_t i : {0, 1, 3, 4})
        terms[i].card = files.rule;
    for (const auto &g : source.openQuery(Query(files.movements))->groupTotals(files.codeField, terms)) {
        if (g.key.isNull())
            continue;
        const QByteArray key = carryKey(g.key.toString());
        auto s = out.find(key);
        if (s == out.end())
            s = out.insert(key, CarrySums(files.rule));
        s->debit.add(g.cards[0]);
        s->credit.add(g.cards[1]);
        s->laterCount += qint64(g.sums[2]);
        s->laterDebit.add(g.cards[3]);
        s->laterCredit.add(g.cards[4]);
    }
    return out;
}

// A target card as the run sees it: its stored code and totals, with what the run adds.
struct CarryCard
{
    Value code;
    CardSum brc;
    CardSum alc;
    bool created = false; // the run creates it (from the first source card of its code)
    bool changed = false; // an existing card whose totals the run changes
    // The totals it had before the run (0 for a card the run creates), which the card limit
    // judges the run's against.
    std::optional<std::pair<CardSum, CardSum>> before = {};
};

// One source card's balance as the run carries it.
struct CarryBalance
{
    bool carried = false; // an opening row is written
    bool debit = false;   // on the debit side ("BD", "GD"), else the credit side ("AD", "CD")
    CardSum amount;       // positive
};

// One source card in the run's plan: its code, its key and the balance carried.
struct CarryStep
{
    QString code;
    QByteArray key;
    CarryBalance balance;
    bool create = false;       // the target card is created here
    std::vector<Value> copied; // then the source card's copied fields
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
          creditText(QString::fromUtf8(fs.creditText)), fKod(f.fieldIndex(QStringLiteral("kod")))
    {
        for (const QString &field : carryCopiedFields(k))
            fromFields.push_back(f.fieldIndex(field));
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
        const CardSum brc = cardSumOf(rs->value(fBrc).toDouble(), r.files.rule),
                      alc = cardSumOf(rs->value(fAlc).toDouble(), r.files.rule);
        r.cards.insert(carryKey(code.toString()), CarryCard{code, brc, alc, false, false, std::pair{brc, alc}});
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
    for (const QString &f : carryCopiedFields(r.kind))
        r.toFields.push_back(r.to->fieldIndex(f));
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
// decimals the totals are kept to (a stock's thousandths: 0.004 on hand is carried as it is); a
// balance that is zero as decimals carries nothing. Stock whose issues exceed its receipts only
// when the run carries those too.
CarryBalance balanceOf(const CarryRun &r, const CarrySums &s)
{
    CarryBalance b;
    CardSum surplus = s.debit;
    surplus.subtract(s.credit);
    b.debit = surplus.sign() > 0;
    b.carried = surplus.sign() != 0 && (b.debit || r.kind != CarryKind::Stock || r.options.carryNegative);
    b.amount = CardSum(r.files.rule);
    if (b.debit)
        b.amount.add(surplus);
    else
        b.amount.subtract(surplus);
    return b;
}

// The plan of one source card: the target card it lands on (to be created when the target
// lacks the code, its totals 0) and the balance added to that card's totals, in memory.
CarryStep planCard(CarryRun &r, const QString &code, const QByteArray &key, const CarryBalance &b)
{
    CarryStep step{code, key, b, false, {}};
    auto card = r.cards.find(key);
    if (card == r.cards.end()) {
        card = r.cards.insert(key, CarryCard{r.from.value(r.fKod), CardSum(r.files.rule), CardSum(r.files.rule), true});
        step.create = true;
        step.copied.reserve(r.fromFields.size());
        for (const int f : r.fromFields)
            step.copied.push_back(r.from.value(f));
    }
    if (b.carried) {
        (b.debit ? card->brc : card->alc).add(b.amount);
        card->changed = !card->created;
    }
    return step;
}

// The totals the run leaves on a card; a total the card limit refuses (past the card's
// largest, and farther from it than the card was) refuses the run.
CardTotals plannedTotals(const CarryCard &c)
{
    CardTotals t = c.before ? cardTotalsOf(c.code.toString(), c.brc, c.alc, c.before->first, c.before->second)
                            : cardTotalsOf(c.code.toString(), c.brc, c.alc);
    if (!t.refusal.isEmpty())
        throw BulkRunRefusal{t.refusal};
    return t;
}

// A target card the run creates: the copied fields of its source card, its totals what the run
// carries onto it, in the same write.
void createCard(CarryRun &r, const CarryStep &step, const CarryCard &card)
{
    const CardTotals t = plannedTotals(card);
    r.to->addNew();
    for (size_t i = 0; i < step.copied.size(); ++i)
        r.to->setValue(r.toFields[i], step.copied[i]);
    // A new stock card's barcodes are left empty, for the automatic barcode run to fill.
    if (r.kind == CarryKind::Stock)
        for (const QString &f : transferEmptiedFields(TransferKind::Stock))
            r.to->setValue(f, QString());
    r.to->setValue(QStringLiteral("brc"), t.brc);
    r.to->setValue(QStringLiteral("alc"), t.alc);
    r.to->setValue(QStringLiteral("bak"), t.bak);
    r.to->update();
    ++r.created;
}

// The opening rows of a carried balance, numbered on after the highest `ref`, `eno` "E", dated
// the cut-off: one row, or, for a balance past the largest amount a movement's box takes,
// several within it that add up to the balance (openingRowAmounts).
void writeOpeningRow(CarryRun &r, const QString &code, const QByteArray &key, const CarryBalance &b)
{
    Recordset &moves = *r.moves;
    // The running balance of an account's rows, when they are its only ones.
    const bool rowsBefore = r.withRows.contains(key);
    CardSum running(r.files.rule);
    for (const double amount : openingRowAmounts(b.amount)) {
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
        moves.setValue(r.mBrc, b.debit ? amount : 0.0);
        moves.setValue(r.mAlc, b.debit ? 0.0 : amount);
        if (r.kind == CarryKind::Accounts) {
            // The only rows of their account have their own running balance; an account with
            // rows already has them all rewritten at the end (rewriteBalances).
            if (rowsBefore) {
                r.rewrite << code.trimmed();
            } else {
                if (b.debit)
                    running.add(amount);
                else
                    running.subtract(amount);
                moves.setValue(r.mBak, running.value());
            }
            r.withRows.insert(key);
        }
        moves.update();
    }
}

// The new totals of the existing cards the run changed, in one pass.
void writeCardTotals(CarryRun &r)
{
    std::vector<Recordset::KeyedValues> totals;
    for (const CarryCard &c : std::as_const(r.cards)) {
        if (!c.changed)
            continue;
        const CardTotals t = plannedTotals(c);
        totals.push_back({c.code, {t.brc, t.alc, t.bak}});
    }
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
            // The plan: every source card's balance and the totals it leaves on its target card,
            // each checked against the card's largest total before anything is written.
            std::vector<CarryStep> steps;
            const CarrySums none(files.rule);
            for (from->moveFirst(); !from->eof(); from->moveNext()) {
                const QString code = from->value(run.fKod).toString();
                const QByteArray key = carryKey(code);
                const auto s = sums.find(key);
                steps.push_back(planCard(run, code, key, balanceOf(run, s == sums.end() ? none : *s)));
                // Named once, under the first card of its code.
                if (s != sums.end() && s->laterCount > 0) {
                    left.push_back({code.trimmed(), s->laterCount, s->laterDebit, s->laterCredit});
                    s->laterCount = 0;
                }
            }
            for (const CarryCard &c : std::as_const(run.cards))
                if (c.created || c.changed)
                    plannedTotals(c);

            openTargetFiles(run);
            for (const CarryStep &step : steps) {
                if (step.create)
                    createCard(run, step, *run.cards.constFind(step.key));
                if (step.balance.carried)
                    writeOpeningRow(run, step.code, step.key, step.balance);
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
    const auto figure = [stock](const CardSum &v) { return stock ? groupedDecimalText(v) : quotedAmount(v); };
    const QString debitWord = stock ? QStringLiteral("Giriş") : QStringLiteral("Borç");
    const QString creditWord = stock ? QStringLiteral("Çıkış") : QStringLiteral("Alacak");
    qint64 count = 0;
    const CardTotalRule &rule = carryFilesOf(kind).rule;
    CardSum debit(rule), credit(rule);
    for (const LeftBehind &l : left) {
        count += l.count;
        debit.add(l.debit);
        credit.add(l.credit);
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
