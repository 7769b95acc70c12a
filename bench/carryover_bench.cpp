// The year-end carry-over of account cards `caridevir`: 100,000 account
// cards of last year's company over its 1,000,000 account movements (about two thirds of them
// dated before the cut-off) into an empty company of the new year, alone in the target and in
// one transaction, against plain SQLite doing the same work: one aggregate of the source
// movements grouped by code (the sums before the cut-off, the count and sums of the movements on
// or after it, which the run names), the source cards in code order, and in one transaction the
// inserts of the cards (totals set) and of an opening row for each balance.
// The ratio is to stay <= 2.
//
//   build/bench/carryover_bench [runs]     (default 5 runs of each)
// MELVORK_BENCH_DIR=<folder> keeps the source company there and reuses it on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"

#include "company/companies.h"
#include "data/company.h"
#include "data/dates.h"
#include "maintenance/carryover.h"
#include "maintenance/othercompany.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace melvork;
using bench::median;
using bench::seconds;

namespace {

constexpr int kCarryCards = 100000;
constexpr int kCarryMovements = 1000000;
constexpr int kCarryYear = 2015;

const char *const kCarryCardColumns =
    "kod,adi,unv,adr1,adr2,ilc,il,ikod,pkod,vda,vno,yet,tel,fax,cep,epos,site,isk1,isk2,isk3,gun,gr1,gr2,fiyT,risk,drm";
constexpr int kCarryCardColumnCount = 26;

// Last year's company: the cards with an address each, the movements spread over them and
// over 300 days around the cut-off.
QString makeCarrySource(const QString &root)
{
    const QString folder = companyFolder(root, QStringLiteral("ESK"));
    if (QFile::exists(companyDbPath(folder)))
        return folder;
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlain(folder);
    bench::exec(db, "BEGIN");
    bench::insertEach(db,
                      "INSERT INTO cari (kod,adi,unv,adr1,il,tel,epos,isk1,gun,risk,drm,brc,alc,bak) "
                      "VALUES (?,?,?,'Cumhuriyet Cad. 12','İzmir','0232 555 00 00','bilgi@example.com',5,'30',"
                      "25000,'2',0,0,0)",
                      0, kCarryCards - 1, [](sqlite3_stmt *st, int i) {
                          bench::bindText(st, 1, bench::benchCardCode(i));
                          bench::bindText(st, 2, QStringLiteral("Müşteri %1").arg(i));
                          bench::bindText(st, 3, QStringLiteral("Müşteri %1 Ticaret Ltd. Şti.").arg(i));
                      });
    const double cutOff = dateSerial(QDate(kCarryYear, 1, 1));
    quint32 seed = 12345;
    bench::insertEach(db, bench::kAccountMovementInsert, 1, kCarryMovements, [&](sqlite3_stmt *st, int r) {
        seed = seed * 1103515245u + 12345u;
        bench::bindAccountMovement(st, r, cutOff - 200 + r % 300, bench::benchCardCode(int((seed >> 8) % kCarryCards)),
                                   r % 2 ? "SF" : "TH", r % 2 ? 100.25 + r % 7 : 0.0, r % 2 ? 0.0 : 40.5 + r % 11);
    });
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// An empty company of the new year, made afresh for each run.
QString makeCarryTarget(const QString &root, const QString &code)
{
    const QString folder = companyFolder(root, code);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    return folder;
}

struct PlainCarrySums
{
    double debit = 0, credit = 0;                // before the cut-off
    qint64 laterCount = 0;                       // on or after it: left behind and named
    double laterDebit = 0, laterCredit = 0;
};

// The plain form: the same aggregate (the sums before the cut-off, the count and sums of the
// movements on or after it), the cards in code order, and the inserts in one transaction of the
// target.
void plainCarryOver(sqlite3 *source, sqlite3 *target)
{
    const double cutOff = dateSerial(QDate(kCarryYear, 1, 1));
    QHash<QByteArray, PlainCarrySums> sums;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(source,
                       "SELECT ckod,TOTAL(CASE WHEN tar<?1 THEN brc END),TOTAL(CASE WHEN tar<?1 THEN alc END),"
                       "COUNT(CASE WHEN tar>=?1 THEN 1 END),TOTAL(CASE WHEN tar>=?1 THEN brc END),"
                       "TOTAL(CASE WHEN tar>=?1 THEN alc END) FROM carihar GROUP BY ckod",
                       -1, &st, nullptr);
    sqlite3_bind_double(st, 1, cutOff);
    while (sqlite3_step(st) == SQLITE_ROW)
        sums.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)),
                    {sqlite3_column_double(st, 1), sqlite3_column_double(st, 2), sqlite3_column_int64(st, 3),
                     sqlite3_column_double(st, 4), sqlite3_column_double(st, 5)});
    sqlite3_finalize(st);
    std::vector<std::pair<QByteArray, PlainCarrySums>> left;

    bench::exec(target, "BEGIN IMMEDIATE");
    sqlite3_stmt *cards = nullptr, *card = nullptr, *move = nullptr;
    const QByteArray select = QByteArray("SELECT ") + kCarryCardColumns + " FROM cari ORDER BY kod";
    sqlite3_prepare_v2(source, select.constData(), -1, &cards, nullptr);
    const QByteArray insert = QByteArray("INSERT INTO cari (") + kCarryCardColumns +
                              ",brc,alc,bak) VALUES (" + QByteArray("?,").repeated(kCarryCardColumnCount + 2) + "?)";
    sqlite3_prepare_v2(target, insert.constData(), -1, &card, nullptr);
    sqlite3_prepare_v2(target, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,bak) VALUES (?,'E',?,?,?,?,?,?,?)",
                       -1, &move, nullptr);
    qint64 ref = 0;
    while (sqlite3_step(cards) == SQLITE_ROW) {
        const QByteArray code(reinterpret_cast<const char *>(sqlite3_column_text(cards, 0)), sqlite3_column_bytes(cards, 0));
        const PlainCarrySums s = sums.value(code);
        if (s.laterCount > 0)
            left.emplace_back(code, s);
        const double surplus = s.debit - s.credit;
        for (int c = 0; c < kCarryCardColumnCount; ++c)
            sqlite3_bind_value(card, c + 1, sqlite3_column_value(cards, c));
        sqlite3_bind_double(card, kCarryCardColumnCount + 1, surplus > 0 ? surplus : 0.0);
        sqlite3_bind_double(card, kCarryCardColumnCount + 2, surplus < 0 ? -surplus : 0.0);
        sqlite3_bind_double(card, kCarryCardColumnCount + 3, surplus);
        bench::step(target, card);
        if (surplus == 0)
            continue;
        sqlite3_bind_int64(move, 1, ++ref);
        sqlite3_bind_double(move, 2, cutOff);
        sqlite3_bind_text(move, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(move, 4, surplus > 0 ? "BD" : "AD", -1, SQLITE_STATIC);
        sqlite3_bind_text(move, 5, surplus > 0 ? "Devreden Borç Bakiye" : "Devreden Alacak Bakiye", -1, SQLITE_STATIC);
        sqlite3_bind_double(move, 6, surplus > 0 ? surplus : 0.0);
        sqlite3_bind_double(move, 7, surplus < 0 ? -surplus : 0.0);
        sqlite3_bind_double(move, 8, surplus);
        bench::step(target, move);
    }
    sqlite3_finalize(cards);
    sqlite3_finalize(card);
    sqlite3_finalize(move);
    bench::exec(target, "COMMIT");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    std::printf("making the source company (%d cards, %d movements)...\n", kCarryCards, kCarryMovements);
    const QString sourceFolder = makeCarrySource(root);
    sqlite3 *plainSource = bench::openPlain(sourceFolder);

    std::vector<double> ours, theirs;
    for (int i = 0; i < runs; ++i) {
        {
            const QString folder = makeCarryTarget(root, QStringLiteral("PLN"));
            sqlite3 *plain = bench::openPlainReadWrite(folder);
            theirs.push_back(seconds([&] { plainCarryOver(plainSource, plain); }));
            sqlite3_close(plain);
        }
        {
            auto target = openCompanyDatabase(makeCarryTarget(root, QStringLiteral("YNI")));
            maintenance::OtherCompany source(root, QStringLiteral("ESK"));
            maintenance::TransferResult r;
            ours.push_back(seconds([&] {
                r = maintenance::caridevir(*target, source.db(), kCarryYear);
            }));
            if (r.outcome != maintenance::TransferResult::Outcome::Done || r.copied != kCarryCards)
                std::fprintf(stderr, "carry-over: outcome %d, %d cards, %s\n", int(r.outcome), r.copied,
                             qPrintable(r.error));
        }
    }
    std::printf("caridevir, %d cards over %d movements: %.3f s, plain SQLite %.3f s, ratio %.2f (goal <= 2)\n",
                kCarryCards, kCarryMovements, median(ours), median(theirs), median(ours) / median(theirs));
    sqlite3_close(plainSource);
    return 0;
}
