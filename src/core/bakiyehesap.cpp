#include "data/company.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"
#include "core/state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace melvork {

MovementTotals rewriteRunningBalances(Database &company, const QString &movementTable, const QString &code,
                                      CodeMatch match)
{
    const QString k = trUpper(code.trimmed());
    // The rows are read after the write lock is taken, so a movement another workstation
    // committed meanwhile is counted. Inside a posting the lock is held already, and a failure
    // takes back the whole posting: no savepoint of its own.
    std::optional<Transaction> tx;
    if (company.transactionDepth() == 0)
        tx.emplace(company);
    // Read by one statement from the program's own index over code, date, `ref` and the amounts
    // with the balance: the rows come in date and `ref` order, without a look-up of each row.
    // The index finds the code through the collation, which ignores case; an exact match is
    // decided by the same statement on the index's code.
    Cond ofCode = F("ckod") == k;
    if (match == CodeMatch::ExactCase)
        ofCode = ofCode && F("ckod").sameLetters(k);
    auto rs = company.openQuery(
        Query(movementTable).where(ofCode).orderBy(QStringList{"tar", "ref"}).select({"tar", "ref", "brc", "alc", "bak"}));
    struct Row
    {
        qint64 id;
        double tar;
        qint64 ref;
        qint64 brc; // whole units of kMoneyDecimals
        qint64 alc;
        std::optional<qint64> bak; // whole units; nothing when the row has no balance yet
    };
    std::vector<Row> rows;
    MovementTotals totals;
    qint64 debitUnits = 0, creditUnits = 0;
    const size_t fTar = size_t(rs->fieldIndex("tar")), fRef = size_t(rs->fieldIndex("ref")),
                 fBrc = size_t(rs->fieldIndex("brc")), fAlc = size_t(rs->fieldIndex("alc")),
                 fBak = size_t(rs->fieldIndex("bak"));
    rs->forEachRow([&](qint64 id, const std::vector<Value> &v) {
        const Value &bak = v[fBak];
        rows.push_back({id, v[fTar].toDouble(), v[fRef].toInt(), wholeUnits(v[fBrc].toDouble(), kMoneyDecimals),
                        wholeUnits(v[fAlc].toDouble(), kMoneyDecimals),
                        bak.isNull() ? std::nullopt : std::optional<qint64>(wholeUnits(bak.toDouble(), kMoneyDecimals))});
        debitUnits += rows.back().brc;
        creditUnits += rows.back().alc;
    });
    // Summed in whole units of the last decimal, so the totals and balances are the decimal
    // sums of the amounts.
    totals.debit = fromUnits(debitUnits, kMoneyDecimals);
    totals.credit = fromUnits(creditUnits, kMoneyDecimals);
    // One day's rows in the order they were numbered, so a balance is always the same (they
    // come so already; a row without a date or `ref` counts as day or number 0).
    const auto before = [](const Row &a, const Row &b) { return a.tar != b.tar ? a.tar < b.tar : a.ref < b.ref; };
    if (!std::is_sorted(rows.begin(), rows.end(), before))
        std::stable_sort(rows.begin(), rows.end(), before);
    // The balances that changed go out through one prepared statement by row id, without
    // reading each row back first. A stored balance is compared as the decimal it holds, so a
    // balance summed in floating point by an earlier version (100.00000000000001 for 100.00)
    // counts as right and is not rewritten.
    std::vector<Recordset::KeyedValues> changed;
    qint64 units = 0;
    for (const Row &r : rows) {
        if (r.brc > 0)
            units += r.brc;
        if (r.alc > 0)
            units -= r.alc;
        if (r.bak == units)
            continue;
        changed.push_back({Value(r.id), {Value(fromUnits(units, kMoneyDecimals))}});
    }
    // Written by row id through the cursor that read them (the rows are the ones just read).
    if (!changed.empty())
        rs->updateByKey(QString(), {QStringLiteral("bak")}, changed);
    if (tx)
        tx->commit();
    return totals;
}

TotalTexts totalTexts(const MovementTotals &t)
{
    TotalTexts s;
    s.debit = formatAmount(t.debit);
    s.credit = formatAmount(t.credit);
    // The balance on the decimals money is kept to, on the larger side: totals equal as
    // decimals have none.
    const double balance = cardBalance(t.debit, t.credit, kMoneyDecimals);
    if (balance != 0)
        (balance > 0 ? s.debitBalance : s.creditBalance) = formatAmount(std::abs(balance));
    return s;
}

void bakiyehesap(Database &company, const QString &code)
{
    rewriteRunningBalances(company, tables::carihar, code, CodeMatch::ExactCase);
}

void bakiyehesap(const QString &code)
{
    bakiyehesap(*openCompanyDatabase(g().dataFolder.trimmed()), code);
}

} // namespace melvork
