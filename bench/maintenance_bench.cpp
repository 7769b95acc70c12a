// The maintenance runs at scale, in a company of 100,000 account cards and 1,000,000 account
// movements (10,000 of them of the account A0000001):
//   1. the account card rebuild `carikartservis` (alone in the company, one transaction)
//      against one plain SQLite aggregate update doing the same (cards zeroed, then set from the
//      sums of their movements grouped by code): the ratio is to stay <= 1.2;
//   2. the code change of A0000001 (every registered code column and the card, one
//      transaction) against plain SQL updates of the same columns and the card in one
//      transaction: the ratio is to stay <= 1.5.
//
//   build/bench/maintenance_bench [runs]     (default 5 runs of each)
// MELVORK_BENCH_DIR=<folder> keeps the company there and reuses it on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"

#include "data/codes.h"
#include "data/company.h"
#include "data/tables.h"
#include "maintenance/codechange.h"
#include "maintenance/fileservice.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace melvork;
using bench::median;

namespace {

constexpr int kCards = 100000;
constexpr int kMovements = 1000000;
constexpr int kFocusRows = 10000;

QString makeMaintenanceCompany(const QString &root)
{
    const QString folder = joinPath(root, QStringLiteral("MB1"));
    if (QFile::exists(companyDbPath(folder)))
        return folder;
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlain(folder);
    bench::exec(db, "BEGIN");
    bench::insertEach(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES (?,?,'2',0,0,0)", 0, kCards - 1,
                      [](sqlite3_stmt *st, int i) {
                          bench::bindText(st, 1, bench::benchCardCode(i));
                          bench::bindText(st, 2, QStringLiteral("Müşteri %1").arg(i));
                      });
    const char *types[] = {"SF", "TH", "FT", "ST", "AF", "TD"};
    quint32 seed = 12345;
    bench::insertEach(db, bench::kAccountMovementInsert, 1, kMovements, [&](sqlite3_stmt *st, int r) {
        seed = seed * 1103515245u + 12345u;
        const int card = r % (kMovements / kFocusRows) == 0 ? 1 : int((seed >> 8) % kCards);
        bench::bindAccountMovement(st, r, 42000 + r % 365, bench::benchCardCode(card), types[r % 6],
                                   r % 2 ? 100.25 : 0.0, r % 2 ? 0.0 : 40.5);
    });
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// The plain rebuild: every card zeroed, then set from its movements' sums in one statement.
void plainRebuild(sqlite3 *db)
{
    QStringList types;
    for (const AccountMovementTypeInfo &t : accountMovementTypes())
        types << QStringLiteral("'%1'").arg(t.code.toString());
    const QByteArray sql =
        QStringLiteral("BEGIN IMMEDIATE; UPDATE cari SET brc=0,alc=0,bak=0; "
                       "UPDATE cari SET brc=s.b,alc=s.a,bak=s.b-s.a FROM (SELECT ckod,SUM(brc) b,SUM(alc) a FROM carihar "
                       "WHERE tip IN (%1) GROUP BY ckod) s WHERE cari.kod=s.ckod; COMMIT;")
            .arg(types.join(u','))
            .toUtf8();
    bench::exec(db, sql.constData());
}

// The plain code change: one UPDATE a registered column, then the card, in one transaction.
void plainCodeChange(sqlite3 *db, const QString &from, const QString &to)
{
    bench::exec(db, "BEGIN IMMEDIATE");
    std::vector<std::pair<QString, QString>> columns;
    for (const CodeColumn &c : accountCodeColumns())
        columns.emplace_back(QString(c.table), QString::fromLatin1(c.field));
    columns.emplace_back(QStringLiteral("cari"), QStringLiteral("kod"));
    for (const auto &[table, field] : columns) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QStringLiteral("UPDATE \"%1\" SET \"%2\"=? WHERE \"%2\"=?").arg(table, field).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        bench::bindText(st, 1, to);
        bench::bindText(st, 2, from);
        bench::step(db, st);
        sqlite3_finalize(st);
    }
    bench::exec(db, "COMMIT");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 5);
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    std::printf("making the company (%d cards, %d movements)...\n", kCards, kMovements);
    const QString folder = makeMaintenanceCompany(root);
    auto company = openCompanyDatabase(folder);
    sqlite3 *plain = bench::openPlainReadWrite(folder);

    const bench::AgainstPlain rebuild = bench::timeAgainstPlain(
        runs, bench::PlainSide::First,
        [&] {
            const QString e = maintenance::carikartservis(*company);
            if (!e.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(e));
        },
        [&] { plainRebuild(plain); });
    constexpr double kRebuildGoal = 1.2;
    std::printf("carikartservis, %d cards, %d movements: %.3f s, plain SQLite %.3f s, ratio %.2f (goal <= %g)%s\n",
                kCards, kMovements, median(rebuild.ours), median(rebuild.plain), rebuild.ratio(), kRebuildGoal,
                rebuild.ratio() <= kRebuildGoal ? "" : "  OVER");

    const QString a = bench::benchCardCode(1), b = QStringLiteral("Y0000001");
    const bench::AgainstPlain codeChange = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            const QString e = maintenance::carikoddegis(*company, a, b);
            if (!e.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(e));
        },
        [&] { plainCodeChange(plain, b, a); });
    std::printf("code change of an account of %d rows in %d rows: %.4f s, plain SQL updates %.4f s, ratio %.2f "
                "(goal <= 1.5)\n",
                kFocusRows, kMovements, median(codeChange.ours), median(codeChange.plain), codeChange.ratio());
    sqlite3_close(plain);
    company.reset();
    return 0;
}
