#include "maintenance/fileservice.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "data/codes.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "maintenance/bulkguard.h"

#include <QSet>

#include <algorithm>
#include <functional>

#include <vector>

namespace melvork::maintenance {

namespace {

using KeyedRows = std::vector<Recordset::KeyedValues>;

// Rows whose `field` is one of `codes`.
Cond serviceAnyOf(const char *field, const QStringList &codes)
{
    Cond c;
    for (const QString &code : codes)
        c = c.isEmpty() ? (F(field) == code) : (c || (F(field) == code));
    return c;
}

QStringList serviceAccountTypes()
{
    QStringList out;
    for (const AccountMovementTypeInfo &t : accountMovementTypes())
        out << t.code.toString();
    return out;
}

QStringList serviceStockTypes(Flow flow)
{
    QStringList out;
    for (const StockMovementTypeInfo &t : stockMovementTypes())
        if (t.flow == flow)
            out << t.code.toString();
    return out;
}

// A code as the collation sees it, blanks around it left out.
QByteArray serviceKey(const QString &code)
{
    return trSortKey(code.trimmed());
}

// Writes `rows` (keyed by `kod`) over `brc`, `alc` and `bak` of the cards of `cardTable`; with
// `zeroFirst` every card's totals are set to 0 before.
void serviceWriteCards(Database &company, TableName cardTable, const KeyedRows &rows, bool zeroFirst = true)
{
    const QStringList totals = {QStringLiteral("brc"), QStringLiteral("alc"), QStringLiteral("bak")};
    auto cards = company.openQuery(Query(cardTable));
    if (zeroFirst)
        cards->updateAll(totals, {0.0, 0.0, 0.0});
    cards->updateByKey(QStringLiteral("kod"), totals, rows);
}

// A walk over every row of `table` reading `fields`; `fix` returns true with the new values when
// the row must change. The changed rows are written by their row ids after the walk, once
// `beforeWrite` (when given) has run: what it throws stops the run before anything is written.
void serviceFixRows(Database &company, TableName table, const QStringList &fields,
                    const std::function<bool(std::vector<Value> &)> &fix,
                    const std::function<void()> &beforeWrite = {})
{
    auto rs = company.openQuery(Query(table).select(fields));
    KeyedRows changed;
    std::vector<Value> vals(size_t(fields.size()));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        for (qsizetype i = 0; i < fields.size(); ++i)
            vals[size_t(i)] = rs->value(fields[i]);
        if (fix(vals))
            changed.push_back({Value(rs->bookmark()), vals});
    }
    if (beforeWrite)
        beforeWrite();
    rs->updateByKey(QString(), fields, changed);
}

// Rounds an amount in place by yuvarla, or a quantity to its three decimals (a quantity loses
// none of the thousandths typed); a missing figure becomes 0. True when it changed.
enum class Figure { Amount, Quantity };
bool serviceRound(Value &v, Figure figure = Figure::Amount)
{
    const double was = v.isNull() ? 0.0 : v.toDouble();
    const double r = figure == Figure::Amount ? yuvarla(was) : cardTotal(was, kQuantityDecimals);
    if (!v.isNull() && was == r)
        return false;
    v = r;
    return true;
}

// The terms of a card's two sums, `brc` and `alc` of every row, added as the card adds them.
std::vector<Recordset::SumTerm> serviceCardTerms(const CardTotalRule &rule)
{
    std::vector<Recordset::SumTerm> terms(2);
    terms[0].field = QStringLiteral("brc");
    terms[1].field = QStringLiteral("alc");
    for (Recordset::SumTerm &t : terms)
        t.card = rule;
    return terms;
}

// The cards a rebuild left past the card limit (cards an earlier version kept there, no
// farther from it than they were), by code, with the total shown.
struct ServicePast
{
    CardTotalRule rule;
    std::vector<std::pair<QString, QString>> cards;
};

// The card of `code` in `cardTable` as it stands, matched as the writing matches it: its own
// code as stored (a movement's "px2" is the card PX2) and its totals as the card adds them;
// the movement's code and 0 for a code without a card.
struct ServiceStoredCard
{
    QString code;
    CardSum brc, alc;
};
ServiceStoredCard serviceStoredCard(Database &company, TableName cardTable, const CardTotalRule &rule, const Value &code)
{
    auto card = company.openQuery(Query(cardTable).where(F("kod") == code).select({QStringLiteral("kod")}));
    const std::vector<CardSum> sums = card->cardSums(serviceCardTerms(rule));
    card->moveFirst();
    return {card->eof() ? code.toString() : card->text(QStringLiteral("kod")).trimmed(), CardSum(rule).add(sums[0]),
            CardSum(rule).add(sums[1])};
}

// The rebuilt totals of the cards of `groups` (each code's two sums, added on whole units of
// the card's decimals) as the cards keep them, the balance worked out on the same units: the
// sums of typed figures carry no binary remainder (0.1 + 0.2 is stored 0.3), and a card that
// equals its movements is written as it stands. The card limit judges each card against the
// totals it holds now (cardTotalsOf): a card whose totals would pass its largest refuses the
// run, before it writes anything, naming the card; a card an earlier version left past it is
// written when the rebuild takes it no farther (as it stands, or nearer) and named in `past`.
// `groups` are the movements' sums by code as the program compares codes (serviceGroups): a
// movement of "P4 " belongs to P4, whose totals it is judged against and written to. Rows
// without a code (Null, or blanks alone) belong to no card; with `wanted`, only the cards it
// takes are worked out.
using ServiceWanted = std::function<bool(const Value &code)>;
KeyedRows serviceCardTotals(Database &company, TableName cardTable, const CardTotalRule &rule,
                            const std::vector<Recordset::GroupTotals> &groups, ServicePast *past,
                            const ServiceWanted &wanted = {})
{
    KeyedRows rows;
    for (const auto &g : groups) {
        if (g.key.isNull() || g.key.toString().isEmpty() || (wanted && !wanted(g.key)))
            continue;
        CardTotals t = cardTotalsOf(g.key.toString(), g.cards[0], g.cards[1]);
        // Totals past the limit (which it refuses from nothing) are judged against the ones the
        // card holds, read for that card alone: a card within the limit needs no look-up. The
        // refusal and the note name the card by its own code.
        QString name = g.key.toString();
        if (!t.refusal.isEmpty()) {
            const ServiceStoredCard card = serviceStoredCard(company, cardTable, rule, g.key);
            name = card.code;
            t = cardTotalsOf(name, g.cards[0], g.cards[1], card.brc, card.alc);
        }
        if (!t.refusal.isEmpty())
            throw BulkRunRefusal{t.refusal};
        if (t.pastLimit && past) {
            CardSum balance = g.cards[0];
            balance.subtract(g.cards[1]);
            // The largest of its totals, the one the limit is past.
            const CardSum *shown = &g.cards[0];
            for (const CardSum *sum : {&g.cards[1], static_cast<const CardSum *>(&balance)})
                if ((sum->units() < 0 ? -sum->units() : sum->units()) > (shown->units() < 0 ? -shown->units() : shown->units()))
                    shown = sum;
            past->cards.emplace_back(name, QString::fromStdString(shown->shown()));
        }
        rows.push_back({g.key, {t.brc, t.alc, t.bak}});
    }
    return rows;
}

// The sums of `terms` over the rows `movements` selects, one group a code as the program
// compares codes: blanks around a code left out, through the collation ("Q1 " and "q1" are
// Q1), each keyed by its code without the blanks, in the codes' order.
std::vector<Recordset::GroupTotals> serviceGroups(Database &company, const Query &movements, const char *codeField,
                                                  const std::vector<Recordset::SumTerm> &terms)
{
    return company.openQuery(movements)->groupTotals(QString::fromLatin1(codeField), terms,
                                                     Recordset::GroupKey::Trimmed);
}

// Each stock code's sums from its movements: the in-flow rows' `brc` and the out-flow rows'
// `alc`, in one pass, as the stock card keeps them.
KeyedRows serviceStockTotals(Database &company, ServicePast *past, const ServiceWanted &wanted = {})
{
    const QStringList in = serviceStockTypes(Flow::In), out = serviceStockTypes(Flow::Out);
    std::vector<Recordset::SumTerm> terms = serviceCardTerms(kQuantityTotals);
    terms[0].when = serviceAnyOf("tip", in);
    terms[1].when = serviceAnyOf("tip", out);
    return serviceCardTotals(company, tables::stok, kQuantityTotals,
                             serviceGroups(company, Query(tables::stokhar).where(serviceAnyOf("tip", in + out)), "skod", terms),
                             past, wanted);
}

// The totals of the account or personnel cards from both amounts of their movements of the
// types counted.
KeyedRows serviceMoneyTotals(Database &company, TableName cards, TableName movements, const QStringList &types,
                             ServicePast *past)
{
    return serviceCardTotals(company, cards, kMoneyTotals,
                             serviceGroups(company, Query(movements).where(serviceAnyOf("tip", types)), "ckod",
                                           serviceCardTerms(kMoneyTotals)),
                             past);
}

// The warning of a run that left cards past the card limit; empty when it left none.
QString servicePastNote(const ServicePast &past)
{
    if (past.cards.empty())
        return {};
    constexpr size_t kListed = 10;
    QString text = QStringLiteral("U Y A R I -> En Büyük Kart Toplamını Aşan %1 Kart Var.\n"
                                  "En Büyük Kart Toplamı %2 Olabilir.\n")
                       .arg(past.cards.size())
                       .arg(QString::fromStdString(CardSum(past.rule).add(fromUnits(past.rule.largestUnits,
                                                                                     past.rule.decimals)).shown()));
    for (size_t i = 0; i < std::min(past.cards.size(), kListed); ++i)
        text += QStringLiteral("\nKart Kodu: %1   Kart Toplamı: %2").arg(past.cards[i].first, past.cards[i].second);
    if (past.cards.size() > kListed)
        text += QStringLiteral("\n... ve %1 Kart Daha").arg(past.cards.size() - kListed);
    return text + QStringLiteral("\n\nBu Kartlar Bakiyeyi Sınırdan Uzaklaştıran Kayıt Almaz.");
}

// Runs `work` alone; a run that left cards past the card limit names them in `note`.
QString serviceRunNaming(Database &company, const CardTotalRule &rule, QString *note,
                         const std::function<void(ServicePast *)> &work)
{
    ServicePast past{rule, {}};
    const QString error = runAlone(company, [&] { work(&past); });
    if (note)
        *note = error.isEmpty() ? servicePastNote(past) : QString();
    return error;
}

// A code in Turkish capitals in place. True when it changed.
bool serviceUpper(Value &v)
{
    if (v.isNull())
        return false;
    const QString up = trUpper(v.toString());
    if (up == v.toString())
        return false;
    v = up;
    return true;
}

// The set of `eno` keys of the rows of `table` whose `tip` is `type`.
QSet<QByteArray> servicePostedNumbers(Database &company, const QString &table, const QString &type)
{
    QSet<QByteArray> out;
    auto rs = company.openQuery(Query(table).where(F("tip") == type).select({QStringLiteral("eno")}));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out.insert(serviceKey(rs->text(QStringLiteral("eno"))));
    return out;
}

struct ServiceCheckRow
{
    int kind;
    const char *confirm;
    const char *done;
    const char *report;
    TableName walked; // the header, line or bordro table walked
};

const ServiceCheckRow kServiceChecks[] = {
    {3, "Satış Faturaları Kontrol Edilecek.", "Satış Faturaları Kontrolü Tamamlandı.",
     " Numaralı Satış Faturası Müşteri Hesaplarına Geçmemiş.", tables::satis},
    {4, "Alış Faturaları Kontrol Edilecek.", "Alış Faturaları Kontrolü Tamamlandı.",
     " Numaralı Alış Faturası Müşteri Hesaplarına Geçmemiş.", tables::alis},
    {15, "Satış İade Faturaları Kontrol Edilecek.", "Satış İade Faturaları Kontrolü Tamamlandı.",
     " Numaralı Satış İade Faturası Müşteri Hesaplarına Geçmemiş.", tables::satipt},
    {16, "Alış İade Faturaları Kontrol Edilecek.", "Alış İade Faturaları Kontrolü Tamamlandı.",
     " Numaralı Alış İade Faturası Müşteri Hesaplarına Geçmemiş.", tables::alipt},
    {11, "Satış Irsaliyeleri Kontrol Edilecek.", "Satış Irsaliyeleri Kontrolü Tamamlandı.",
     " Numaralı Satış Irsaliyesi Stok Hesaplarına Geçmemiş.", tables::satirs},
    {13, "Alış Irsaliyeleri Kontrol Edilecek.", "Alış Irsaliyeleri Kontrolü Tamamlandı.",
     " Numaralı Alış Irsaliyesi Stok Hesaplarına Geçmemiş.", tables::alirs},
    {5, "Satış  Faturaları Hareketleri Kontrol Edilecek.", "Satış Faturaları Hareket Kontrolü Tamamlandı.",
     " Numaralı Satış Faturası Hareketinde Problem Tespit Edildi.", tables::sathar},
    {6, "Alış Faturaları Hareketleri Kontrol Edilecek.", "Alış Faturaları Hareket Kontrolü Tamamlandı.",
     " Numaralı Alış Faturası Hareketinde Problem Tespit Edildi.", tables::alhar},
    {17, "Satış İade Faturaları Hareketleri Kontrol Edilecek.", "Satış İade Faturaları Hareket Kontrolü Tamamlandı.",
     " Numaralı Satış İade Faturası Hareketinde Problem Tespit Edildi.", tables::satipthar},
    {18, "Alış İade Faturaları Hareketleri Kontrol Edilecek.", "Alış İade Faturaları Hareket Kontrolü Tamamlandı.",
     " Numaralı Alış İade Faturası Hareketinde Problem Tespit Edildi.", tables::alipthar},
    {12, "Satış Irsaliyeleri Hareketleri Kontrol Edilecek.", "Satış Irsaliyeleri Hareket Kontrolü Tamamlandı.",
     " Numaralı Satış Irsaliyesi Hareketinde Problem Tespit Edildi.", tables::satirshar},
    {14, "Alış Irsaliyeleri Hareketleri Kontrol Edilecek.", "Alış Irsaliyeleri Hareket Kontrolü Tamamlandı.",
     " Numaralı Alış Irsaliyesi Hareketinde Problem Tespit Edildi.", tables::alirshar},
    {7, "Çek Giriş Bordroları Kontrol Edilecek.", "Çek Giriş Bordroları Kontrolü Tamamlandı.",
     " Numaralı Çek Bordrosu Müşteri Hesaplarına Geçmemiş.", tables::cekbor},
    {8, "Çek Çıkış Bordroları Kontrol Edilecek.", "Çek Çıkış Bordroları Kontrolü Tamamlandı.",
     " Numaralı Çek Bordrosu Müşteri Hesaplarına Geçmemiş.", tables::cekcik},
};

const ServiceCheckRow *serviceCheck(int kind)
{
    for (const ServiceCheckRow &r : kServiceChecks)
        if (r.kind == kind)
            return &r;
    return nullptr;
}

// Walks `walked` in the order of `orderField` and reports every row whose `numberField`,
// made a key by `key`, is not in `found`.
CheckResult serviceWalk(Database &company, const ServiceCheckRow &row, const char *orderField,
                        const char *numberField, const std::function<QSet<QByteArray>()> &found,
                        const QString &prefix)
{
    CheckResult out;
    try {
        const QSet<QByteArray> keys = found();
        auto rs = company.openQuery(Query(row.walked).orderBy(orderField).select({QString::fromLatin1(numberField)}));
        const QString report = QString::fromUtf8(row.report);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const QString number = rs->text(QString::fromLatin1(numberField));
            if (!keys.contains(serviceKey(prefix + number)))
                out.findings << number + report;
        }
    } catch (const DbError &e) {
        out.findings.clear();
        out.error = e.message();
    }
    return out;
}

} // namespace

// ---- Runs ----------------------------------------------------------------------------------

QString carikartservis(Database &company, QString *note)
{
    return serviceRunNaming(company, kMoneyTotals, note, [&](ServicePast *past) {
        serviceWriteCards(company, tables::cari,
                          serviceMoneyTotals(company, tables::cari, tables::carihar, serviceAccountTypes(), past));
    });
}

QString stokkartservis(Database &company, QString *note)
{
    return serviceRunNaming(company, kQuantityTotals, note, [&](ServicePast *past) {
        serviceWriteCards(company, tables::stok, serviceStockTotals(company, past));
    });
}

QString personelhareketservis(Database &company, QString *note)
{
    return serviceRunNaming(company, kMoneyTotals, note, [&](ServicePast *past) {
        QStringList types;
        for (const PersonnelMovementTypeInfo &t : personnelMovementTypes())
            types << t.code.toString();
        // The carried-over balances: "BD" holds its amount in `brc`, "AD" in `alc`.
        types << QStringLiteral("BD") << QStringLiteral("AD");
        serviceWriteCards(company, tables::personel,
                          serviceMoneyTotals(company, tables::personel, tables::perhar, types, past));
    });
}

QString carihareketservis(Database &company)
{
    return runAlone(company, [&] {
        serviceFixRows(company, tables::carihar, {QStringLiteral("ckod"), QStringLiteral("brc"), QStringLiteral("alc")},
                       [](std::vector<Value> &v) {
                           const bool c = serviceUpper(v[0]);
                           const bool b = serviceRound(v[1]);
                           const bool a = serviceRound(v[2]);
                           return c || b || a;
                       });
    });
}

QString stokhareketservis(Database &company, QString *note)
{
    return serviceRunNaming(company, kQuantityTotals, note, [&](ServicePast *past) {
        // The quantities to their thousandths. The unit price is kept as its writer stored it: a
        // document line's net unit price is its net over its quantity whole (31.1885 of 12,475.40
        // for 400), so that quantity x price gives the line's net back in the stock reports; a
        // typed price keeps its thousandths. Only a price with no value at all gets 0.
        QSet<QByteArray> changed;
        KeyedRows cards;
        serviceFixRows(
            company, tables::stokhar,
            {QStringLiteral("skod"), QStringLiteral("bfiy"), QStringLiteral("brc"), QStringLiteral("alc")},
            [&changed](std::vector<Value> &v) {
                const bool p = v[1].isNull();
                if (p)
                    v[1] = 0.0;
                const bool b = serviceRound(v[2], Figure::Quantity);
                const bool a = serviceRound(v[3], Figure::Quantity);
                if ((b || a) && !v[0].isNull())
                    changed.insert(serviceKey(v[0].toString()));
                return p || b || a;
            },
            // The cards of the stock whose quantities change are set to their movements again,
            // so each still equals them: worked out from the movements as they stand, read as
            // the thousandths the walk keeps, and a card past its largest refused, before
            // anything is written.
            [&] {
                if (!changed.isEmpty())
                    cards = serviceStockTotals(company, past, [&changed](const Value &code) {
                        return changed.contains(serviceKey(code.toString()));
                    });
            });
        if (!cards.empty())
            serviceWriteCards(company, tables::stok, cards, false);
    });
}

QString kasakontrol(Database &company)
{
    return runAlone(company, [&] {
        serviceFixRows(company, tables::kasahar, {QStringLiteral("ckod")},
                       [](std::vector<Value> &v) { return serviceUpper(v[0]); });
    });
}

QString irsaliyestokservis(Database &company, int kind, qint64 *deleted)
{
    const DocumentKindInfo &doc =
        documentKindInfo(kind == 2 ? DocumentKind::PurchaseWaybill : DocumentKind::SalesWaybill);
    qint64 gone = 0;
    const QString error = runAlone(company, [&] {
        QSet<QByteArray> closed;
        auto headers = company.openQuery(Query(doc.headerTable.toString())
                                             .where(F("FKes") == kYes.toString())
                                             .select({QStringLiteral("eno")}));
        for (headers->moveFirst(); !headers->eof(); headers->moveNext())
            closed.insert(serviceKey(headers->text(QStringLiteral("eno"))));
        auto rows = company.openQuery(
            Query(tables::stokhar).where(F("tip") == doc.stockMovementType.toString()).select({QStringLiteral("eno")}));
        std::vector<Value> ids;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            if (closed.contains(serviceKey(rows->text(QStringLiteral("eno")).mid(2))))
                ids.emplace_back(rows->bookmark());
        gone = rows->deleteByKey(QString(), ids);
    });
    if (deleted)
        *deleted = error.isEmpty() ? gone : 0;
    return error;
}

// ---- Checks --------------------------------------------------------------------------------

ServiceTexts checkTexts(int kind)
{
    const ServiceCheckRow *r = serviceCheck(kind);
    if (!r)
        return {};
    return {QString::fromUtf8(r->confirm), QString::fromUtf8(r->done)};
}

ServiceTexts runTexts(int optionIndex)
{
    switch (optionIndex) {
    case 0: return {QStringLiteral("Müşteri Kartları Dosyası Servise Alınacak."), QStringLiteral("Müşteri Kartları Dosyası Tekrar Oluşturuldu.")};
    case 1: return {QStringLiteral("Stok Kartları Dosyası Servise Alınacak."), QStringLiteral("Stok Kartları Dosyası Tekrar Oluşturuldu.")};
    case 17: return {QStringLiteral("Kasa İşlemleri Dosyaları Servise Alınacak."), QStringLiteral("Kasa İşlemleri Dosyaları Kontrolü Tamamlandı.")};
    case 18: return {QStringLiteral("Müşteri Kartları Hareket Dosyası Servise Alınacak."), QStringLiteral("Müşteri Kartları Hareket Dosyası Tekrar Oluşturuldu.")};
    case 19: return {QStringLiteral("Stok Kartları Hareket Dosyası Servise Alınacak."), QStringLiteral("Stok Kartları Hareket Dosyası Tekrar Oluşturuldu.")};
    case 20: return {QStringLiteral("Personel Kartları Hareket Dosyası Servise Alınacak."), QStringLiteral("Personel Kartları Hareket Dosyası Tekrar Oluşturuldu.")};
    case 21: return {QStringLiteral("Satış Irsaliyesi ve Stok Hareket Dosyası Servise Alınacak."), QStringLiteral("Satış Irsaliyesi ve Stok Hareket Dosyası Tekrar Oluşturuldu.")};
    case 22: return {QStringLiteral("Alış Irsaliyesi ve Stok Hareket Dosyası Servise Alınacak."), QStringLiteral("Alış Irsaliyesi ve Stok Hareket Dosyası Tekrar Oluşturuldu.")};
    default: return {};
    }
}

CheckResult evrakkontrol(Database &company, int kind)
{
    const ServiceCheckRow *row = serviceCheck(kind);
    const DocumentKindInfo *doc = row ? documentKindByHeaderTable(row->walked) : nullptr;
    if (!doc)
        return {};
    const bool waybill = doc->accountEnoPrefix.isNull();
    const QString movements = waybill ? tables::stokhar : tables::carihar;
    const QString prefix = (waybill ? doc->stockEnoPrefix : doc->accountEnoPrefix).toString();
    const QString type = (waybill ? doc->stockMovementType : doc->accountMovementType).toString();
    return serviceWalk(company, *row, "eno", "eno",
                       [&] { return servicePostedNumbers(company, movements, type); }, prefix);
}

CheckResult hareketkontrol(Database &company, int kind)
{
    const ServiceCheckRow *row = serviceCheck(kind);
    const DocumentKindInfo *doc = nullptr;
    if (row)
        for (const DocumentKindInfo &d : documentKinds())
            if (d.lineTable == row->walked.view())
                doc = &d;
    if (!doc)
        return {};
    const QString headers = doc->headerTable.toString();
    return serviceWalk(company, *row, "ref", "eno",
                       [&] {
                           QSet<QByteArray> out;
                           auto rs = company.openQuery(Query(headers).select({QStringLiteral("eno")}));
                           for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                               out.insert(serviceKey(rs->text(QStringLiteral("eno"))));
                           return out;
                       },
                       QString());
}

CheckResult bordrokontrol(Database &company, int kind)
{
    const ServiceCheckRow *row = serviceCheck(kind);
    const ChequeBordroInfo *bordro = row ? chequeBordro(row->walked) : nullptr;
    if (!bordro || bordro->accountEnoPrefix.isNull())
        return {};
    const QString type = bordro->accountMovementType.toString();
    return serviceWalk(company, *row, "bno", "bno",
                       [&] { return servicePostedNumbers(company, tables::carihar, type); },
                       bordro->accountEnoPrefix.toString());
}

} // namespace melvork::maintenance
