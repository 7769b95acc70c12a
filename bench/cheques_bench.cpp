// Three measurements of the cheque bordros, each as a ratio to plain SQLite doing the same work:
//   1. saving a new cheque-in bordro of 50 cheques (header, customer card, 50 cheque rows, the
//      "CG" movement and the running balances of the customer) against the same writes made by
//      plain prepared statements in one transaction (goal: at most 1.5);
//   2. opening the cheque picker in mode "1" over 1,000,000 cheques, 1,000 of them in the
//      portfolio, against one plain query with the same condition and order read to its end
//      (goal: at most 2);
//   3. saving a cheque-out bordro of mode "1" of 50 picked cheques (header, account card, 50
//      cheque rows edited, the "CC" movement and the running balances of the account) against
//      the same writes by plain prepared statements in one transaction (goal: at most 1.5).
//
//   build/bench/cheques_bench [runs]     (default 9 runs each; offscreen unless QT_QPA_PLATFORM
//                                         is set)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "cheques/cekbak.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// The bordro's account movement by `insert` (its eno, date and amount bound), the account's
// running balances, and the commit of the save.
void rawMovementAndCommit(sqlite3 *db, const char *insert, const QByteArray &eno, double tar, double total,
                          const char *account)
{
    // `insert` must take its three parameters in the order eno, date, amount, and work out its own
    // ref, as both callers' statements do. The caller must already have opened the transaction,
    // because the COMMIT below ends it; nothing that belongs to the save can follow this call.
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, insert, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, eno.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_double(st, 3, total);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // Runs after the new movement is in the table and before the COMMIT, so the movement and the
    // rewritten balances land in the same transaction.
    bench::rewriteEveryBalance(db, account);
    bench::exec(db, "COMMIT");
}

// Builds a complete cheque-in form where just the number differs from call to call, so each run
// saves the same amount of data. Both the program's save and rawSave read this form.
ChequeInForm bordro(const QString &number)
{
    ChequeInForm f;
    f.number = number;
    f.date = QStringLiteral("01.03.2017");
    f.customer = QStringLiteral("C0001");
    f.customerName = QStringLiteral("MÜŞTERİ");
    for (int r = 0; r < kGridRows; ++r) {
        ChequeLine &l = f.grid[r];
        l[ColD] = QStringLiteral("A");
        l[ColDrawer] = QStringLiteral("ASIL BORÇLU %1").arg(r);
        l[ColBank] = QStringLiteral("BANKA");
        l[ColNumber] = QStringLiteral("N%1").arg(r);
        // Due dates start the day after the bordro date and go up by one day: row 0 is due on
        // 02.03.2017 and row 49 on 20.04.2017.
        l[ColDue] = dateText(QDate(2017, 3, 1).addDays(r + 1));
        // Grid cells hold text, so the amount is formatted here and rawSave turns it back with
        // readAmount. Over 50 rows the amounts run from 100 to 149 and add up to 6225.
        l[ColAmount] = sayibicim(100.0 + r);
    }
    // Has to come after the loop, since the totals are worked out from the filled grid. rawSave
    // takes the bordro amount from here instead of adding up the rows.
    f.totals = bordroTotals(f.date, f.grid);
    return f;
}

// The same writes by plain statements: header, card, 50 cheques, movement, running balances.
void rawSave(sqlite3 *db, const ChequeInForm &f)
{
    // IMMEDIATE takes the write lock at once, not at the first INSERT. The matching COMMIT is in
    // rawMovementAndCommit, the last call of this function.
    bench::exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    const QByteArray bno = f.number.toUtf8();
    // The date is fixed here, not parsed from the form, so it has to stay equal to the one
    // bordro() puts in f.date.
    const double tar = dateSerial(QDate(2017, 3, 1));
    const double total = readAmount(f.totals.total);
    sqlite3_prepare_v2(db, "INSERT INTO cekbor (bno,tar,ckod,csay,ogun,ovad,tut,tip,PrjK) VALUES (?,?,?,?,?,?,?,'M','')", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, bno.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_text(st, 3, "C0001", -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 4, 50);
    // The day count and the average due date are constants here; of the form's totals, just the
    // amount is used.
    sqlite3_bind_text(st, 5, "25", -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 6, tar + 25);
    sqlite3_bind_double(st, 7, total);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // The right-hand sides of an SQLite UPDATE see the row as it was before, so bak must add the
    // total itself and the amount is bound twice. From a card of zeros, a total of 6225 gives alc
    // 6225 and bak -6225.
    sqlite3_prepare_v2(db, "UPDATE cari SET alc = alc + ?, bak = brc - (alc + ?) WHERE kod = ?", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, total);
    sqlite3_bind_double(st, 2, total);
    sqlite3_bind_text(st, 3, "C0001", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_int64 last = 0;
    // On an empty table max(ref) still returns one row, holding NULL, which is read as 0. The
    // first bordro then gets refs 1 to 50 and the next one 51 to 100.
    sqlite3_prepare_v2(db, "SELECT max(ref) FROM cekhar", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        last = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO cekhar (ref,bno,bno1,ckod,ckod1,tar,dur,tip,drm,asl,cir,bnk,cekn,vad,tut) "
                           "VALUES (?,?,'','C0001','',?,'P','M','A',?,'',?,?,?,?)", -1, &st, nullptr);
    for (int r = 0; r < kGridRows; ++r) {
        const ChequeLine &l = f.grid[r];
        const QByteArray asl = l[ColDrawer].toUtf8(), bnk = l[ColBank].toUtf8(), cekn = l[ColNumber].toUtf8();
        sqlite3_bind_int64(st, 1, last + r + 1);
        sqlite3_bind_text(st, 2, bno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, tar);
        sqlite3_bind_text(st, 4, asl.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, bnk.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, cekn.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, dateSerial(dateFromText(l[ColDue])));
        sqlite3_bind_double(st, 8, readAmount(l[ColAmount]));
        sqlite3_step(st);
        // A statement that has been stepped must be reset before new values can be bound to it.
        // The reset keeps the old bindings, so a parameter left unbound would carry over the
        // previous cheque's value.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The movement's eno is the bordro number behind an "M", for example "M50001". A cheque-in
    // goes to the alc side, with brc 0, in line with the card update above.
    rawMovementAndCommit(db,
                         "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) "
                         "VALUES ((SELECT coalesce(max(ref),0)+1 FROM carihar),?,?,'C0001','CG','Çek Girişi',0,?,'')",
                         ("M" + f.number).toUtf8(), tar, total, "C0001");
}

// 50 picked cheques ("C", on no bordro) for each of `runs` bordros, refs from 1.
void fillPicked(const QString &folder, int runs)
{
    // Must run on both companies with the same `runs`, before the timing, so that both sides start
    // from equal rows. Each bordro uses up its own 50 cheques, which is why runs * kGridRows of
    // them are made.
    sqlite3 *db = bench::openPlainBare(folder);
    bench::exec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO cekhar (ref,bno,bno1,ckod,ckod1,tar,dur,tip,drm,asl,cir,bnk,cekn,vad,tut) "
                           "VALUES (?,'50001','','C0001','',42795,'C','M','A','ASIL','','BANKA',?,?,?)", -1, &st, nullptr);
    for (int i = 1; i <= runs * kGridRows; ++i) {
        const QByteArray cekn = "N" + QByteArray::number(i);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, cekn.constData(), -1, SQLITE_TRANSIENT);
        // Number, due date and amount follow from i by the same formulas as in pickedBordro, and
        // the two must be changed together. Cheque 51, for example, is N51 with vad 42846 and tut
        // 101.
        sqlite3_bind_double(st, 3, 42795 + i % 90);
        sqlite3_bind_double(st, 4, 100.0 + i % 50);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // newCompany adds just the account C0001, so the account that the cheque-out bordros are made
    // out to is added here.
    bench::exec(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES ('S0001','SATICI','1',0,0,0)");
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
}

// The cheque-out bordro `run` (0-based) as the window holds it: 50 picked cheques.
BordroForm pickedBordro(int run)
{
    BordroForm f;
    f.number = QString::number(60001 + run);
    f.date = QStringLiteral("01.03.2017");
    f.customer = QStringLiteral("S0001");
    f.customerName = QStringLiteral("SATICI");
    for (int r = 0; r < kGridRows; ++r) {
        // Gives each run its own block of refs: run 0 takes 1 to 50, run 2 takes 101 to 150. A
        // cheque is therefore not picked by two bordros, and `run` must stay below the count given
        // to fillPicked.
        const int i = run * kGridRows + r + 1;
        ChequeLine &l = f.grid[r];
        l = chequeLine("A", "ASIL", "", "BANKA", QStringLiteral("N%1").arg(i), 42795 + i % 90, 100.0 + i % 50);
        // The ref ties the grid row to its stored cheque; rawChequeOut finds the row by it. It is
        // set after the assignment above, which replaces the whole line.
        l[ColRef] = QString::number(i);
    }
    // A block of 50 consecutive refs covers each value of i % 50 once, so the amounts add up to
    // 6225 in each run.
    f.totals = bordroTotals(f.date, f.grid);
    return f;
}

// The same writes by plain statements: the refs read back, header, card, 50 cheque rows, the
// movement, the running balances.
void rawChequeOut(sqlite3 *db, const BordroForm &f)
{
    bench::exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    const QByteArray bno = f.number.toUtf8();
    const double tar = dateSerial(QDate(2017, 3, 1));
    const double total = readAmount(f.totals.total);
    // The values read are dropped. The lookups are here so that the plain side also pays for
    // reading each picked cheque before changing it.
    sqlite3_prepare_v2(db, "SELECT dur, bno1 FROM cekhar WHERE ref = ?", -1, &st, nullptr);
    for (int r = 0; r < kGridRows; ++r) {
        sqlite3_bind_int64(st, 1, f.grid[r][ColRef].toLongLong());
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO cekcik (bno,tar,ckod,csay,ogun,ovad,tut,PrjK) VALUES (?,?,'S0001',50,?,?,?,'')", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, bno.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, tar);
    sqlite3_bind_text(st, 3, "45", -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 4, tar + 45);
    sqlite3_bind_double(st, 5, total);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // The mirror image of the cheque-in card: the total goes to brc. bak is again worked out from
    // the old brc, so from zeros a total of 6225 gives brc 6225 and bak 6225.
    sqlite3_prepare_v2(db, "UPDATE cari SET brc = brc + ?, bak = brc + ? - alc WHERE kod = 'S0001'", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, total);
    sqlite3_bind_double(st, 2, total);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // The cheques already exist, so they are edited in place: bno1, ckod1 and tar1 take the
    // outgoing bordro, while bno and ckod keep the incoming one.
    sqlite3_prepare_v2(db, "UPDATE cekhar SET bno1 = ?, ckod1 = 'S0001', tar1 = ?, dur = 'C' WHERE ref = ?", -1, &st, nullptr);
    for (int r = 0; r < kGridRows; ++r) {
        sqlite3_bind_text(st, 1, bno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, tar);
        sqlite3_bind_int64(st, 3, f.grid[r][ColRef].toLongLong());
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Here eno is the bordro number behind a "C", such as "C60001", and the amount is on the brc
    // side, with alc 0.
    rawMovementAndCommit(db,
                         "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) "
                         "VALUES ((SELECT coalesce(max(ref),0)+1 FROM carihar),?,?,'S0001','CC','Çek Çıkışı ->Cari',?,0,'')",
                         ("C" + f.number).toUtf8(), tar, total, "S0001");
}

// Makes a company folder under `root`, creates its database and adds the customer C0001 that the
// cheque-in bordros use. Each measurement needs codes of its own, as the INSERT expects a fresh
// database. The connection is closed before returning, so the caller opens its own.
QString newCompany(const QString &root, const QString &code)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainBare(folder);
    bench::exec(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES ('C0001','MÜŞTERİ','2',0,0,0)");
    sqlite3_close(db);
    return folder;
}

// 1,000,000 cheques, every 1,000th in the portfolio, the rest endorsed or collected.
void fillCheques(const QString &folder)
{
    sqlite3 *db = bench::openPlainBare(folder);
    // One transaction around the whole fill; without it each of the million inserts would be a
    // commit of its own.
    bench::exec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO cekhar (ref,bno,ckod,tar,dur,tip,drm,asl,bnk,cekn,vad,tut) "
                           "VALUES (?,'50001','C0001',42795,?,'M','A','ASIL','BANKA',?,?,?)", -1, &st, nullptr);
    for (int i = 1; i <= 1000000; ++i) {
        const QByteArray cekn = QByteArray::number(i);
        sqlite3_bind_int64(st, 1, i);
        // Cheque 1000 gets "P", 1001 gets "C" and 1002 gets "T". That makes exactly 1000 "P" rows,
        // the number both sides of the picker measurement check for.
        sqlite3_bind_text(st, 2, i % 1000 == 0 ? "P" : (i % 2 ? "C" : "T"), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, cekn.constData(), -1, SQLITE_TRANSIENT);
        // Scatters the due dates so that their order differs from the order of the refs: cheque
        // 1000 gets 44945 and cheque 2000 the earlier 43445. The product reaches 7,919,000,000,
        // which does not fit in 32 bits, hence the qint64.
        sqlite3_bind_double(st, 4, 42795 + (qint64(i) * 7919) % 3650);
        sqlite3_bind_double(st, 5, 100.0 + i % 900);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    bench::offscreenQuietly();
    QApplication app(argc, argv);
    // Must come after the QApplication: on Unix its constructor loads the system locale, which can
    // change the decimal separator the C library uses.
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 9);
    QTemporaryDir root;
    bench::startProgramAt(root.path());
    ScriptedMessages quiet;
    MessageServiceGuard guard(&quiet);

    // 1. Saving a 50-cheque bordro.
    const QString ours = newCompany(root.path(), QStringLiteral("B1"));
    // Two separate companies, because a save changes the data: each side must write to a database
    // that has seen just its own earlier bordros.
    const QString plain = newCompany(root.path(), QStringLiteral("B2"));
    auto db = openCompanyDatabase(ours);
    sqlite3 *raw = bench::openPlainBare(plain);
    std::optional<ChequeInForm> f;
    // The last callback fills `f` for run i and both timed callbacks dereference it, so it has to
    // run before either of them. Numbers start at 50001 and rise by one, so no run meets a bordro
    // that is already stored.
    const bench::AgainstPlain save = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            // A refused save is reported on stderr but does not stop the run, so the ratio means
            // something just when no such line appears.
            if (saveChequeInBordro(*db, *f, BordroLookup::of(f->number, std::nullopt), quiet) != PostingOutcome::Done)
                std::fprintf(stderr, "save refused\n");
        },
        [&] { rawSave(raw, *f); }, [&](int i) { f.emplace(bordro(QString::number(50001 + i))); });
    sqlite3_close(raw);
    db.reset();
    bench::printAgainstPlain("save 50-cheque bordro", save, 1.5);

    // 3. Saving a cheque-out bordro of 50 picked cheques.
    {
        const QString ours3 = newCompany(root.path(), QStringLiteral("B4"));
        const QString plain3 = newCompany(root.path(), QStringLiteral("B5"));
        // Kept outside the timed callbacks; the cheques of all runs are in place before the first
        // save.
        fillPicked(ours3, runs);
        fillPicked(plain3, runs);
        auto db3 = openCompanyDatabase(ours3);
        sqlite3 *raw3 = bench::openPlainBare(plain3);
        std::optional<BordroForm> f3;
        const bench::AgainstPlain out = bench::timeAgainstPlain(
            runs, bench::PlainSide::Second,
            [&] {
                if (saveChequeOutBordro(*db3, QStringLiteral("1"), *f3, BordroLookup::of(f3->number, std::nullopt), quiet)
                    != PostingOutcome::Done)
                    std::fprintf(stderr, "cheque-out save refused\n");
            },
            [&] { rawChequeOut(raw3, *f3); }, [&](int i) { f3.emplace(pickedBordro(i)); });
        sqlite3_close(raw3);
        db3.reset();
        bench::printAgainstPlain("save cheque-out bordro of 50 picked cheques", out, 1.5);
    }

    // 2. Opening the picker over 1,000,000 cheques.
    const QString big = newCompany(root.path(), QStringLiteral("B3"));
    fillCheques(big);
    // openChequePicker is given a parent and a mode but no database, so the company is chosen
    // through this shared setting before the first window opens.
    g().dataFolder = withTrailingSeparator(big);
    // Both sides can use the same company here, since the plain side just reads and the picker is
    // opened and closed without an edit.
    raw = bench::openPlainBare(big);
    const bench::AgainstPlain open = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            Cekbak *w = openChequePicker(nullptr, QStringLiteral("1"));
            QApplication::processEvents();
            // repaint() paints at once instead of queueing an update, so drawing the visible rows
            // is part of the measured time.
            w->grid()->viewport()->repaint();
            if (w->model()->rowCount() != 1000)
                std::fprintf(stderr, "picker lists %d cheques\n", w->model()->rowCount());
            w->close();
            // Delivers pending deleteLater() requests, which processEvents() may leave waiting
            // when no event loop runs. Without it closed windows could pile up from run to run;
            // `w` must not be used after this.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [&] {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(raw, "SELECT * FROM cekhar WHERE dur = 'P' OR dur = 'X' ORDER BY vad", -1, &st, nullptr);
            int n = 0;
            // Stepping to the end makes SQLite fetch and order the complete result; the columns
            // themselves are not read.
            while (sqlite3_step(st) == SQLITE_ROW)
                ++n;
            sqlite3_finalize(st);
            if (n != 1000)
                std::fprintf(stderr, "plain query gives %d\n", n);
        });
    sqlite3_close(raw);
    bench::printAgainstPlain("open picker mode 1 over 1,000,000 cheques", open, 2, 1);
    return 0;
}
