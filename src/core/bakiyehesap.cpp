#include "data/company.h"
#include "data/recordset.h"
#include "core/genel.h"
#include "core/state.h"

#include <algorithm>
#include <optional>

namespace melvork {

MovementTotals rewriteRunningBalances(Database &company, const QString &movementTable, const QString &code,
                                      CodeMatch match)
{
    const QString k = trUpper(code.trimmed());
    // The rows are read after the write lock is taken, so a movement another workstation
    // committed meanwhile is counted.
    Transaction tx(company);
    // Only the fields the balance needs are read: an account may have many movements.
    auto rs = company.openQuery(
        Query(movementTable).where(F("ckod") == k).orderBy("tar").select({"ckod", "ref", "brc", "alc", "bak"}));
    struct Row
    {
        qint64 id;
        double tar;
        qint64 ref;
        double brc;
        double alc;
        std::optional<double> bak; // nothing when the row has no balance yet
    };
    std::vector<Row> rows;
    MovementTotals totals;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // The query compares through the collation, which ignores case.
        if (match == CodeMatch::ExactCase && rs->text("ckod") != k)
            continue;
        const Value bak = rs->value("bak");
        rows.push_back({rs->bookmark(), rs->number("tar"), rs->value("ref").toInt(), rs->number("brc"),
                        rs->number("alc"), bak.isNull() ? std::nullopt : std::optional<double>(bak.toDouble())});
        totals.debit += rows.back().brc;
        totals.credit += rows.back().alc;
    }
    // One day's rows in the order they were numbered, so a balance is always the same.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.tar != b.tar ? a.tar < b.tar : a.ref < b.ref;
    });
    double balance = 0;
    for (const Row &r : rows) {
        if (r.brc > 0)
            balance += r.brc;
        if (r.alc > 0)
            balance -= r.alc;
        if (r.bak == balance)
            continue;
        rs->setBookmark(r.id);
        rs->edit();
        rs->setValue("bak", balance);
        rs->update();
    }
    tx.commit();
    return totals;
}

void bakiyehesap(Database &company, const QString &code)
{
    rewriteRunningBalances(company, QStringLiteral("carihar"), code, CodeMatch::ExactCase);
}

void bakiyehesap(const QString &code)
{
    DbSlot &slot = g().pool.balance;
    slot.db = openCompanyDatabase(g().dataFolder.trimmed());
    slot.rs.reset();
    bakiyehesap(*slot.db, code);
}

} // namespace melvork
