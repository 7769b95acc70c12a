#include "data/company.h"
#include "data/recordset.h"
#include "core/genel.h"
#include "core/state.h"

#include <algorithm>

namespace melvork {

void bakiyehesap(Database &company, const QString &code)
{
    const QString k = trUpper(code.trimmed());
    // The rows are read after the write lock is taken, so a movement another workstation
    // committed meanwhile is counted.
    Transaction tx(company);
    auto rs = company.openQuery(Query("carihar").where(F("ckod") == k).orderBy("tar"));
    struct Row
    {
        qint64 id;
        double tar;
        qint64 ref;
        double brc;
        double alc;
    };
    std::vector<Row> rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->text("ckod") == k) // the query ignores case, the balance does not
            rows.push_back({rs->bookmark(), rs->number("tar"), rs->value("ref").toInt(), rs->number("brc"),
                            rs->number("alc")});
    if (rows.empty())
        return;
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
        rs->setBookmark(r.id);
        rs->edit();
        rs->setValue("bak", balance);
        rs->update();
    }
    tx.commit();
}

void bakiyehesap(const QString &code)
{
    DbSlot &slot = g().pool.balance;
    slot.db = openCompanyDatabase(g().dataFolder.trimmed());
    slot.rs.reset();
    bakiyehesap(*slot.db, code);
}

} // namespace melvork
