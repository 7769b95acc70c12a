// An account entry of the cash book (box card, cash movement, account card, account movement
// and the running balances of the account, whose card already has 200 movements) as a ratio to
// plain SQLite making the same writes by prepared statements in one transaction (goal: at most
// 1.5).
//
//   build/bench/cash_bench [runs]     (default 51 entries)
#include "benchsupport.h"
#include "plainsqlite.h"
#include "cash/cashposting.h"
#include "data/company.h"
#include "data/dates.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace melvork;
using namespace melvork::cash;
using bench::exec;
using bench::rewriteEveryBalance;
using bench::scalar;

namespace {

// A company with cash box "01", account "C0001" with 200 movements, and 1,000 other accounts'
// movements around them.
QString newCompany(const QString &root, const QString &code)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainWriting(folder);
    exec(db, "BEGIN");
    exec(db, "INSERT INTO kasa (kod,adi,gir,cik) VALUES ('01','MERKEZ',0,0)");
    exec(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES ('C0001','MÜŞTERİ','2',0,0,0)");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc) VALUES (?,?,?,?,'SF','',?,0)", -1, &st,
                       nullptr);
    for (int i = 1; i <= 1200; ++i) {
        const QByteArray eno = "S" + QByteArray::number(i);
        const QByteArray ckod = i % 6 == 0 ? QByteArray("C0001") : "D" + QByteArray::number(i % 100);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, eno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 42000 + i);
        sqlite3_bind_text(st, 4, ckod.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, 10.0 + i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// The same writes by plain statements.
void rawEntry(sqlite3 *db, double tar, const QByteArray &number, double amount)
{
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE kasa SET gir = gir + ? WHERE kod = '01'", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const sqlite3_int64 ref = scalar(db, "SELECT coalesce(max(ref),0)+1 FROM kasahar");
    sqlite3_prepare_v2(db, "INSERT INTO kasahar (ref,kkod,ckod,tar,eno,tip,ack,tut,kdvO,mat,kdvT,PrjK) "
                           "VALUES (?,'01','C0001',?,?,'TH','01/MERKEZ/Kasa Gir',?,0,0,0,'')", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, ref);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_text(st, 3, number.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 4, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "UPDATE cari SET alc = alc + ?, bak = brc - (alc + ?) WHERE kod = 'C0001'", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, amount);
    sqlite3_bind_double(st, 2, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const QByteArray eno = "K" + number;
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,href,tip,ack,brc,alc,PrjK) "
                           "VALUES ((SELECT coalesce(max(ref),0)+1 FROM carihar),?,?,'C0001',?,'TH','01/MERKEZ/Kasa Gir',0,?,'')",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, eno.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_int64(st, 3, ref);
    sqlite3_bind_double(st, 4, amount);
    sqlite3_step(st);
    sqlite3_finalize(st);
    rewriteEveryBalance(db, "C0001");
    exec(db, "COMMIT");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsArg(argc, argv, 51);
    QTemporaryDir root;
    bench::startProgramAt(root.path());
    ScriptedMessages quiet;
    MessageServiceGuard guard(&quiet);

    const QString ours = newCompany(root.path(), QStringLiteral("K1"));
    const QString plain = newCompany(root.path(), QStringLiteral("K2"));
    auto db = openCompanyDatabase(ours);
    sqlite3 *raw = bench::openPlainWriting(plain);
    QDate date;
    QString number;
    std::optional<EntryHeader> header;
    std::optional<AccountEntry> entry;
    const bench::AgainstPlain t = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            if (!postAccountEntry(*db, *header, *entry, quiet).done())
                std::fprintf(stderr, "entry refused\n");
        },
        [&] { rawEntry(raw, dateSerial(date), number.toUtf8(), 1250.50); },
        [&](int i) {
            date = QDate(2015, 1, 1).addDays(i);
            number = QString::number(100000 + i);
            header.emplace(EntryHeader{bookOf(1), QStringLiteral("01"), QString(), dateText(date), kIncome});
            entry.emplace(AccountEntry{QStringLiteral("C0001"), number, QStringLiteral("01/MERKEZ/Kasa Gir"),
                                       QStringLiteral("1,250.50"), QString()});
        });
    sqlite3_close(raw);
    db.reset();
    bench::printAgainstPlain("cash account entry (card, movement, account, balances of 200+ rows)", t, 1.5);
    return 0;
}
