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
};

CarryFiles carryFilesOf(CarryKind kind)
{
    switch (kind) {
    case CarryKind::Accounts:
        return {tables::cari, tables::carihar, QStringLiteral("ckod"), "BD", "AD",
                "Devreden Borç Bakiye", "Devreden Alacak Bakiye"};
    case CarryKind::Personnel:
        return {tables::personel, tables::perhar, QStringLiteral("ckod"), "BD", "AD",
                "Devreden Borç Bakiye", "Devreden Alacak Bakiye"};
    case CarryKind::Stock: break;
    }
    return {tables::stok, tables::stokhar, QStringLiteral("skod"), "GD", "CD", "Devreden Stok",
            "Devreden Stok"};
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
    double debit = 0;
    double credit = 0;
};

// The sums of `brc` and `alc` of the movements of each code dated before `cutOff`, in one
// aggregate query.
QHash<QByteArray, CarrySums> carrySourceSums(Database &source, const CarryFiles &files, double cutOff)
{
    QHash<QByteArray, CarrySums> out;
    const auto groups = source.openQuery(Query(files.movements).where(F("tar") < cutOff).unindexed(QStringLiteral("tar")))
                            ->groupTotals(files.codeField, {QStringLiteral("brc"), QStringLiteral("alc")});
    for (const auto &g : groups) {
        if (g.key.isNull())
            continue;
        CarrySums &s = out[carryKey(g.key.toString())];
        s.debit += g.sums[0];
        s.credit += g.sums[1];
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

} // namespace

TransferResult carryOver(Database &target, Database &source, CarryKind kind, const CarryOptions &options)
{
    const CarryFiles files = carryFilesOf(kind);
    const QStringList &copied = carryCopiedFields(kind);
    const double cutOff = dateSerial(QDate(options.workingYear, 1, 1));
    TransferResult failed;
    failed.outcome = TransferResult::Outcome::Failed;
    try {
        auto from = source.openTable(files.cards);
        from->setIndex(QStringLiteral("kod"));
        from->moveFirst();
        if (from->eof()) {
            TransferResult r;
            r.outcome = TransferResult::Outcome::SourceEmpty;
            return r;
        }
        const QHash<QByteArray, CarrySums> sums = carrySourceSums(source, files, cutOff);
        return runTransferAlone(target, [&] {
            // The target's cards, and (accounts) the codes that have movements already.
            QHash<QByteArray, CarryCard> cards;
            {
                auto rs = target.openQuery(
                    Query(files.cards).select({QStringLiteral("kod"), QStringLiteral("brc"), QStringLiteral("alc")}));
                const int fKod = rs->fieldIndex(QStringLiteral("kod")), fBrc = rs->fieldIndex(QStringLiteral("brc")),
                          fAlc = rs->fieldIndex(QStringLiteral("alc"));
                for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                    const Value code = rs->value(fKod);
                    cards.insert(carryKey(code.toString()),
                                 CarryCard{code, rs->value(fBrc).toDouble(), rs->value(fAlc).toDouble(), false});
                }
            }
            QSet<QByteArray> withRows;
            if (kind == CarryKind::Accounts) {
                for (const auto &g : target.openQuery(Query(files.movements))
                                         ->groupTotals(files.codeField, QStringList()))
                    if (!g.key.isNull())
                        withRows.insert(carryKey(g.key.toString()));
            }

            auto to = target.openTable(files.cards);
            auto moves = target.openTable(files.movements);
            moves->setIndex(QStringLiteral("ref"));
            moves->moveLast();
            qint64 ref = moves->eof() ? 0 : moves->value(QStringLiteral("ref")).toInt();

            std::vector<int> fromFields, toFields;
            for (const QString &f : copied) {
                fromFields.push_back(from->fieldIndex(f));
                toFields.push_back(to->fieldIndex(f));
            }
            const int fKod = from->fieldIndex(QStringLiteral("kod"));
            const int mRef = moves->fieldIndex(QStringLiteral("ref")), mEno = moves->fieldIndex(QStringLiteral("eno")),
                      mTar = moves->fieldIndex(QStringLiteral("tar")), mCode = moves->fieldIndex(files.codeField),
                      mTip = moves->fieldIndex(QStringLiteral("tip")), mAck = moves->fieldIndex(QStringLiteral("ack")),
                      mBrc = moves->fieldIndex(QStringLiteral("brc")), mAlc = moves->fieldIndex(QStringLiteral("alc")),
                      mBak = moves->fieldIndex(QStringLiteral("bak"));
            const QString eno = QStringLiteral("E");
            const QString debitTip = QString::fromLatin1(files.debitTip), creditTip = QString::fromLatin1(files.creditTip);
            const QString debitText = QString::fromUtf8(files.debitText), creditText = QString::fromUtf8(files.creditText);

            QStringList rewrite; // accounts whose earlier rows need their running balances again
            int created = 0;
            for (; !from->eof(); from->moveNext()) {
                const QString code = from->value(fKod).toString();
                const QByteArray key = carryKey(code);
                const CarrySums s = sums.value(key);
                const double surplus = yuvarla(s.debit - s.credit);
                const bool debit = surplus > 0;
                const bool carried = surplus != 0 && (debit || kind != CarryKind::Stock || options.carryNegative);
                const double amount = debit ? surplus : -surplus;

                auto card = cards.find(key);
                if (card == cards.end()) {
                    // A new card gets its totals in the same write.
                    const double brc = carried && debit ? amount : 0.0;
                    const double alc = carried && !debit ? amount : 0.0;
                    to->addNew();
                    for (size_t i = 0; i < fromFields.size(); ++i)
                        to->setValue(toFields[i], from->value(fromFields[i]));
                    to->setValue(QStringLiteral("brc"), brc);
                    to->setValue(QStringLiteral("alc"), alc);
                    to->setValue(QStringLiteral("bak"), brc - alc);
                    to->update();
                    ++created;
                    cards.insert(key, CarryCard{from->value(fKod), brc, alc, false});
                } else if (carried) {
                    (debit ? card->brc : card->alc) += amount;
                    card->changed = true;
                }
                if (!carried)
                    continue;

                moves->addNew();
                moves->setValue(mRef, ++ref);
                moves->setValue(mEno, eno);
                moves->setValue(mTar, cutOff);
                moves->setValue(mCode, code.trimmed());
                if (kind == CarryKind::Stock) {
                    moves->setValue(QStringLiteral("ckod"), QString());
                    moves->setValue(QStringLiteral("bfiy"), 0.0);
                }
                moves->setValue(mTip, debit ? debitTip : creditTip);
                moves->setValue(mAck, debit ? debitText : creditText);
                moves->setValue(mBrc, debit ? amount : 0.0);
                moves->setValue(mAlc, debit ? 0.0 : amount);
                if (kind == CarryKind::Accounts) {
                    // The only row of its account has its own amount as balance; an account with
                    // rows already has them all rewritten below.
                    if (withRows.contains(key))
                        rewrite << code.trimmed();
                    else
                        moves->setValue(mBak, debit ? amount : -amount);
                    withRows.insert(key);
                }
                moves->update();
            }

            std::vector<Recordset::KeyedValues> totals;
            for (const CarryCard &c : std::as_const(cards))
                if (c.changed)
                    totals.push_back({c.code, {c.brc, c.alc, c.brc - c.alc}});
            if (!totals.empty())
                target.openQuery(Query(files.cards))
                    ->updateByKey(QStringLiteral("kod"), {QStringLiteral("brc"), QStringLiteral("alc"), QStringLiteral("bak")},
                                  totals);
            rewrite.removeDuplicates();
            for (const QString &code : std::as_const(rewrite))
                bakiyehesap(target, code);

            TransferResult r;
            r.outcome = TransferResult::Outcome::Done;
            r.copied = created;
            return r;
        });
    } catch (const DbError &e) {
        failed.error = e.message();
        return failed;
    }
}

} // namespace melvork::maintenance
