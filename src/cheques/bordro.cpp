#include "cheques/bordro.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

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

std::optional<StoredBordro> loadBordro(Database &company, const ChequeBordroInfo &bordro, const QString &number)
{
    const QString key = number.trimmed();
    auto head = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), key);
    if (!head)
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

    auto cards = findByKey(company, tables::cari, QStringLiteral("kod"), b.customer);
    if (cards)
        b.customerName = cards->text("adi");

    // A cheque-in bordro links its cheques by `bno`, a cheque-out bordro by `bno1` and `ckod1`.
    const bool out = !bordro.chequeOutMode.isNull();
    const char *numberField = out ? "bno1" : "bno";
    Cond which = F(numberField) == key;
    if (out)
        which = which && F("ckod1") == b.customer;
    const QString given = chequeStatusCode(bordro.statusGiven.value_or(ChequeStatus::InPortfolio));
    auto rows = company.openQuery(Query(tables::cekhar).where(which).orderBy("bno"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        // The collation ignores case; numbers and codes compare exactly.
        if (rows->text(numberField) != key || (out && rows->text("ckod1") != b.customer))
            continue;
        if (b.chequeCount < kGridRows) {
            ChequeLine &line = b.grid[b.chequeCount];
            line = chequeLine(rows->text("drm"), rows->text("asl"), rows->text("cir"), rows->text("bnk"),
                              rows->text("cekn"), rows->number("vad"), rows->number("tut"));
            if (out)
                line[ColRef] = rows->value("ref").toString();
        }
        ++b.chequeCount;
        if (rows->text("dur") != given)
            b.locked = true;
    }
    if (b.chequeCount > kGridRows)
        b.locked = true;
    return b;
}

std::optional<StoredBordro> loadChequeInBordro(Database &company, const QString &number)
{
    return loadBordro(company, *chequeBordro(tables::cekbor), number);
}

std::optional<BordroHeader> storedBordroHeader(Database &company, const ChequeBordroInfo &bordro, const QString &number)
{
    auto head = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), number);
    if (!head)
        return std::nullopt;
    return BordroHeader{head->text("ckod"), head->number("tut")};
}

QString bordroGoneMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Bulunamadı; Başka Bir Kayıtta Silinmiş.").arg(number);
}

BordroLookup BordroLookup::of(const QString &number, const std::optional<StoredBordro> &found)
{
    BordroLookup l;
    l.number = number.trimmed();
    l.isNew = !found.has_value();
    if (found) {
        l.locked = found->locked;
        l.loadedAccount = found->customer;
        l.loadedTotal = found->total;
    }
    return l;
}

QString bordroTooLong(const BordroForm &f)
{
    struct Limit { const QString *text; int max; const char *what; };
    const Limit header[] = {{&f.number, 9, "Bordro No"}, {&f.project, 15, "Proje Kodu"}};
    for (const Limit &l : header) {
        if (l.text->trimmed().size() > l.max)
            return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(QString::fromUtf8(l.what)).arg(l.max);
    }
    const struct { int column; int max; const char *what; } cells[] = {
        {ColD, 1, "(C)iro / (A)sıl"}, {ColDrawer, 40, "Asıl Borçlu"}, {ColEndorser, 40, "Ciro Eden"},
        {ColBank, 15, "Çekin Bankası"}, {ColNumber, 10, "Çek No"}};
    for (int r = 0; r < kGridRows; ++r) {
        if (!f.grid[r].filled() || !f.grid[r][ColRef].trimmed().isEmpty())
            continue;
        for (const auto &c : cells) {
            if (f.grid[r][c.column].trimmed().size() > c.max)
                return QStringLiteral("%1. satırın %2 bilgisi en fazla %3 karakter olabilir.")
                    .arg(r + 1).arg(QString::fromUtf8(c.what)).arg(c.max);
        }
        if (!dateFromText(f.grid[r][ColDue].left(10)).isValid())
            return QStringLiteral("%1. satırın vade tarihi geçerli bir tarih değil.").arg(r + 1);
    }
    return {};
}

QString numberTakenMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Başka Bir Kayıtta Kullanılmış.\n\nBordro Kaydedilmedi; Numarayı Değiştiriniz.")
        .arg(number);
}

PostingOutcome postingFailed(MessageService &service, const DbError &e)
{
    service.show(QStringLiteral("Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\n\n") + e.message(), mb::Critical,
                 g().messageTitle.value());
    return PostingOutcome::Failed;
}

void deleteBordroHeader(Database &company, const ChequeBordroInfo &bordro, const QString &number,
                        MessageService &service, const QString &title)
{
    auto heads = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), number);
    if (!heads)
        service.show(QStringLiteral("Çek Bordrosu Kartı Güncellenemiyor\nKRİTİK HATA"), mb::OkOnly, title);
    else
        heads->deleteRow();
}

PostingOutcome refusePosting(MessageService &service, const QString &text)
{
    service.show(text, mb::Critical, g().messageTitle.value());
    return PostingOutcome::Refused;
}

std::shared_ptr<Recordset> chequeByRef(Database &db, qint64 ref)
{
    return findByKey(db, tables::cekhar, QStringLiteral("ref"), ref);
}

} // namespace melvork::cheques
