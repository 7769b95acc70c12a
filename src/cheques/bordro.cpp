#include "cheques/bordro.h"

#include "core/genel.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/numberkeys.h"
#include "data/recordset.h"

#include <cmath>

namespace melvork::cheques {

void removeRow(BordroGrid &grid, int row)
{
    if (row < 0 || row >= kGridRows)
        return;
    for (int r = row; r + 1 < kGridRows; ++r)
        grid[r] = grid[r + 1];
    grid[kGridRows - 1].clear();
}

int filledRows(const BordroGrid &grid)
{
    int n = 0;
    for (const ChequeLine &line : grid)
        n += line.filled() ? 1 : 0;
    return n;
}

BordroTotals weightedTotals(const QDate &reference, const std::vector<WeightedCheque> &cheques)
{
    BordroTotals t;
    if (cheques.empty())
        return t;
    double total = 0, weighted = 0;
    bool datesValid = reference.isValid();
    for (const WeightedCheque &c : cheques) {
        total += c.amount;
        if (!c.due.isValid())
            datesValid = false;
        else if (reference.isValid())
            weighted += double(reference.daysTo(c.due)) * c.amount;
    }
    t.count = QString::number(cheques.size());
    t.total = sayibicim(total);
    if (!datesValid || total == 0) {
        // No average to take: the days box must not stay empty (the header field refuses it).
        t.days = QStringLiteral("0");
        return t;
    }
    const double days = std::floor(weighted / total);
    t.days = QString::number(qint64(days));
    t.dueDate = dateText(reference.addDays(qint64(days)));
    return t;
}

BordroTotals bordroTotals(const QString &referenceDate, const BordroGrid &grid)
{
    std::vector<WeightedCheque> cheques;
    for (const ChequeLine &line : grid) {
        if (line.filled())
            cheques.push_back({dateFromText(line[ColDue].left(10)), readAmount(line[ColAmount])});
    }
    return weightedTotals(dateFromText(referenceDate.trimmed()), cheques);
}

QString proposeBordroNumber(Database &company, const ChequeBordroInfo &bordro)
{
    // The text order of the index puts "99999" after "100000": take the greatest number.
    const std::optional<qint64> highest = highestNumber(company, bordro.table.toString(), QStringLiteral("bno"));
    return nextBordroNumber(bordro, highest ? std::optional<QString>(QString::number(*highest)) : std::nullopt);
}

ChequeLine chequeLine(const QString &drm, const QString &asl, const QString &cir, const QString &bnk,
                      const QString &cekn, double vad, double tut)
{
    ChequeLine line;
    line[ColD] = drm;
    line[ColDrawer] = asl;
    line[ColEndorser] = cir;
    line[ColBank] = bnk;
    line[ColNumber] = cekn;
    line[ColDue] = dateText(dateFromSerial(vad));
    line[ColAmount] = sayibicim(tut);
    return line;
}

std::optional<StoredBordro> loadChequeInBordro(Database &company, const QString &number)
{
    const QString key = number.trimmed();
    auto head = company.openTable(QStringLiteral("cekbor"));
    head->setIndex(QStringLiteral("bno"));
    head->seek(QStringLiteral("="), key);
    if (key.isEmpty() || head->noMatch())
        return std::nullopt;

    StoredBordro b;
    b.number = key;
    const Value tar = head->value("tar");
    b.date = tar.isNull() ? QString() : dateText(dateFromSerial(tar.toDouble()));
    b.project = head->text("PrjK");
    b.customer = head->text("ckod");
    const Value csay = head->value("csay");
    b.totals.count = csay.isNull() ? QString() : csay.toString();
    b.totals.days = head->text("ogun");
    const Value ovad = head->value("ovad");
    b.totals.dueDate = ovad.isNull() ? QString() : dateText(dateFromSerial(ovad.toDouble()));
    b.total = head->number("tut");
    b.totals.total = sayibicim(b.total);

    auto cards = company.openTable(QStringLiteral("cari"));
    cards->setIndex(QStringLiteral("kod"));
    cards->seek(QStringLiteral("="), b.customer);
    if (!b.customer.isEmpty() && !cards->noMatch())
        b.customerName = cards->text("adi");

    auto rows = company.openQuery(Query("cekhar").where(F("bno") == key).orderBy("bno"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (rows->text("bno") != key) // the collation ignores case; numbers compare exactly
            continue;
        if (b.chequeCount < kGridRows)
            b.grid[b.chequeCount] = chequeLine(rows->text("drm"), rows->text("asl"), rows->text("cir"),
                                               rows->text("bnk"), rows->text("cekn"), rows->number("vad"),
                                               rows->number("tut"));
        ++b.chequeCount;
        if (rows->text("dur") != chequeStatusCode(ChequeStatus::InPortfolio))
            b.locked = true;
    }
    if (b.chequeCount > kGridRows)
        b.locked = true;
    return b;
}

} // namespace melvork::cheques
