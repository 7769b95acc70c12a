// Saving a new instalment sale of 10 lines and 24 instalments (the collected-note test, the note
// set and 24 notes, the header, the customer card, the movements "S" and "P" with the customer's
// running balances, and 10 lines each with its stock card and stock movement), as a ratio to
// plain SQLite doing the same reads and writes by prepared statements in one transaction
// (goal: at most 1.5).
//
//   build/bench/instalments_bench [runs]     (default 15 runs; each run saves a new number)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
#include "data/company.h"
#include "data/dates.h"
#include "instalments/instalmentposting.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace melvork;
using namespace melvork::instalments;
using bench::exec;
using bench::rewriteEveryBalance;
using bench::scalar;

namespace {

constexpr int kLines = 10;
constexpr int kNotes = 24;

QString newCompany(const QString &root, const QString &code)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    sqlite3 *db = bench::openPlainBare(folder);
    exec(db, "BEGIN");
    exec(db, "INSERT INTO cari (kod,adi,drm,brc,alc,bak) VALUES ('C0001','MÜŞTERİ','2',0,0,0)");
    // One arg call fills both markers, since QString::arg replaces each occurrence of %1. The
    // stock of 1000 is ample: the largest line sells 10 of S9 per save, so its balance reaches 0
    // only after 100 saves.
    for (int s = 0; s < kLines; ++s)
        exec(db, QStringLiteral("INSERT INTO stok (kod,adi,fiy,brc,alc,bak) VALUES ('S%1','STOK %1',10,1000,0,1000)")
                     .arg(s).toUtf8().constData());
    exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// Fills in the sale as text, box by box. The dates, price, customer and down payment appear again
// as constants in rawSave, so changing one here means changing it there, or the two sides no
// longer write the same rows.
InstalmentSale saleOf(const QString &number)
{
    InstalmentSale s;
    s.lookedUp = true;
    s.LookedUp = number;
    s.Text1[salebox::Number] = number;
    s.Text1[salebox::Date] = QStringLiteral("15.01.2025");
    s.Text1[salebox::Customer] = QStringLiteral("C0001");
    s.fadi = QStringLiteral("MÜŞTERİ");
    s.Text1[salebox::Description] = QStringLiteral("TAKSİTLİ SATIŞ");
    s.Text1[salebox::Count] = QString::number(kNotes);
    s.Text1[salebox::FirstDue] = QStringLiteral("31.01.2025");
    s.Text1[salebox::DownPayment] = QStringLiteral("100.00");
    for (int r = 0; r < kLines; ++r) {
        SaleLine &l = s.flex[size_t(r)];
        l[salecol::Code] = QStringLiteral("S%1").arg(r);
        l[salecol::Quantity] = QString::number(r + 1);
        l[salecol::Price] = QStringLiteral("10.00");
        l[salecol::Amount] = lineTotalText(r + 1, 10);
    }
    toplamhesapla(s);
    return s;
}

// The same reads and writes by plain statements.
void rawSave(sqlite3 *db, const InstalmentSale &s)
{
    const QByteArray number = s.Text1[salebox::Number].toUtf8();
    const double tar = dateSerial(QDate(2025, 1, 15));
    const double total = readAmount(s.Text1[salebox::GrandTotal]);
    const double down = 100;
    // Taking the write lock here, before the highest numbers are looked up, keeps another writer
    // from using the same numbers before the inserts.
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    // The collected-note test and the number check.
    sqlite3_prepare_v2(db, "SELECT count(*) FROM takhar WHERE bno = ? AND (drm = '2' OR odenen <> 0)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, number.constData(), -1, SQLITE_TRANSIENT);
    // The answers of this test and the next are not looked at: they are run for their cost, and as
    // each run brings a new number there is nothing earlier to find.
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT 1 FROM taksat WHERE eno = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, number.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // The note set and the notes.
    sqlite3_prepare_v2(db, "INSERT INTO takbor (bno,tar,ckod,ack,tut,tsay,vbas,tip) VALUES (?,?,'C0001','TAKSİTLİ SATIŞ',?,?,?,'S')", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, number.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, tar);
    // The notes cover what is left after the down payment: without a discount the ten lines come
    // to 10 + 20 + ... + 100 = 550, and 550 - 100 leaves 450 for the 24 notes.
    sqlite3_bind_double(st, 3, total - down);
    sqlite3_bind_int(st, 4, kNotes);
    sqlite3_bind_double(st, 5, dateSerial(QDate(2025, 1, 31)));
    sqlite3_step(st);
    sqlite3_finalize(st);
    // senn is text, so it is cast before the maximum is taken; as text '999' would rank above
    // '1000'. With no notes yet the fallback 999 makes the first note 1000, the 24 of one sale
    // take 1000 to 1023, and the next sale starts at 1024.
    const sqlite3_int64 senn = scalar(db, "SELECT coalesce(max(CAST(senn AS INTEGER)), 999) FROM takhar");
    const sqlite3_int64 noteRef = scalar(db, "SELECT coalesce(max(ref), 0) FROM takhar");
    // Due dates and amounts come from the program's own functions, so this side does not carry a
    // second version of those rules. Both lists count from 0 while the notes count from 1, hence
    // the i - 1 in the loop.
    const std::vector<QString> due = dueDates(QStringLiteral("31.01.2025"), kNotes);
    const std::vector<double> amounts = noteAmounts(total - down, kNotes).value();
    sqlite3_prepare_v2(db, "INSERT INTO takhar (ref,bno,ckod,senn,vad,tut,odenen,drm) VALUES (?,?,'C0001',?,?,?,0,'1')", -1, &st, nullptr);
    for (int i = 1; i <= kNotes; ++i) {
        const QByteArray n = QByteArray::number(senn + i);
        sqlite3_bind_int64(st, 1, noteRef + i + 1);
        sqlite3_bind_text(st, 2, number.constData(), -1, SQLITE_TRANSIENT);
        // SQLITE_TRANSIENT makes SQLite copy the bytes. The buffer n ends with each pass while the
        // statement lives on, so a bare pointer would be left dangling.
        sqlite3_bind_text(st, 3, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, dateSerial(dateFromText(due[size_t(i - 1)])));
        sqlite3_bind_double(st, 5, amounts[size_t(i - 1)]);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The header, the card, the movements.
    sqlite3_prepare_v2(db, "INSERT INTO taksat (ckod,tar,eno,ack,tsay,vbas,pal,isk,top) VALUES ('C0001',?,?,'TAKSİTLİ SATIŞ',?,?,?,0,?)", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, tar);
    sqlite3_bind_text(st, 2, number.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, kNotes);
    sqlite3_bind_double(st, 4, dateSerial(QDate(2025, 1, 31)));
    sqlite3_bind_double(st, 5, down);
    sqlite3_bind_double(st, 6, total);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // The right-hand sides see the row as it was before the update, so bak must add the amounts
    // again and each is bound twice. From 0, a total of 550 with 100 down gives brc 550, alc 100
    // and bak 450.
    sqlite3_prepare_v2(db, "UPDATE cari SET brc = brc + ?, alc = alc + ?, bak = (brc + ?) - (alc + ?) WHERE kod = 'C0001'", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, total);
    sqlite3_bind_double(st, 2, down);
    sqlite3_bind_double(st, 3, total);
    sqlite3_bind_double(st, 4, down);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // The subquery runs again for each insert, so the second movement sees the first and gets the
    // next ref.
    sqlite3_prepare_v2(db, "INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc) "
                           "VALUES ((SELECT coalesce(max(ref),0)+1 FROM carihar),?,?,'C0001',?,?,?,?)", -1, &st, nullptr);
    // Pass 0 writes the sale as a debit, pass 1 the down payment as a credit. For sale 100001 the
    // numbers are S100001 and P100001, so the two can be told apart though they belong to one
    // sale.
    for (int m = 0; m < 2; ++m) {
        const QByteArray eno = ((m == 0 ? "S" : "P") + number);
        const QByteArray ack = ("ENo:" + number + (m == 0 ? " Satış İşlemi" : " Peşin Alınan"));
        sqlite3_bind_text(st, 1, eno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, tar);
        sqlite3_bind_text(st, 3, m == 0 ? "S" : "P", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, ack.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, m == 0 ? total : 0);
        sqlite3_bind_double(st, 6, m == 0 ? 0 : down);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The lines, their stock cards and stock movements.
    const sqlite3_int64 lineRef = scalar(db, "SELECT coalesce(max(ref), 0) FROM taksathar");
    const sqlite3_int64 moveRef = scalar(db, "SELECT coalesce(max(ref), 0) FROM stokhar");
    sqlite3_stmt *card = nullptr, *move = nullptr, *line = nullptr;
    sqlite3_prepare_v2(db, "UPDATE stok SET alc = alc + ?, bak = brc - (alc + ?) WHERE kod = ?", -1, &card, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc) VALUES (?,?,?,?,'C0001',10,'S','C0001-MÜŞTERİ',0,?)", -1, &move, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO taksathar (ref,eno,ckod,Stkod,tar,adet,fiy,tut) VALUES (?,?,'C0001',?,?,?,10,?)", -1, &line, nullptr);
    for (int r = 0; r < kLines; ++r) {
        // Has to match the codes newCompany gives its cards, S0 to S9; for an unknown code the
        // update would change no row and raise no error.
        const QByteArray code = QByteArray("S") + QByteArray::number(r);
        // The quantity is bound twice because bak is worked out from the old alc. In the first
        // sale row 2 takes 3 of S2: alc becomes 3 and bak 1000 - 3 = 997.
        sqlite3_bind_double(card, 1, r + 1);
        sqlite3_bind_double(card, 2, r + 1);
        sqlite3_bind_text(card, 3, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(card);
        sqlite3_reset(card);
        sqlite3_bind_int64(move, 1, moveRef + r + 1);
        sqlite3_bind_text(move, 2, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(move, 3, tar);
        sqlite3_bind_text(move, 4, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(move, 5, r + 1);
        sqlite3_step(move);
        sqlite3_reset(move);
        sqlite3_bind_int64(line, 1, lineRef + r + 1);
        sqlite3_bind_text(line, 2, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 3, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(line, 4, tar);
        sqlite3_bind_int(line, 5, r + 1);
        sqlite3_bind_double(line, 6, (r + 1) * 10.0);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(card);
    sqlite3_finalize(move);
    sqlite3_finalize(line);
    // The two movements were inserted without bak, so the customer's running balances are brought
    // up to date here, after both inserts and before the commit.
    rewriteEveryBalance(db, "C0001");
    exec(db, "COMMIT");
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenQuietly();
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 15);
    QTemporaryDir root;
    bench::startProgramAt(root.path());
    ScriptedMessages quiet;
    quiet.setDefaultAnswer(mbr::Yes);
    MessageServiceGuard guard(&quiet);

    // Two companies with the same content, one per side, so that both can save the same sale
    // number without clashing.
    const QString ours = newCompany(root.path(), QStringLiteral("T1"));
    const QString plain = newCompany(root.path(), QStringLiteral("T2"));
    auto db = openCompanyDatabase(ours);
    // The plain connection with the program's journal and sync settings, so that both sides
    // pay the same for a commit.
    sqlite3 *raw = bench::openPlainWriting(plain);
    // Filled by the third callback below, which must run before the other two dereference it; both
    // then save the same sale. Each i gives a number of its own, 100001 for 0, so no save meets an
    // earlier one.
    std::optional<InstalmentSale> s;
    const bench::AgainstPlain t = bench::timeAgainstPlain(
        runs, bench::PlainSide::Second,
        [&] {
            if (satiskaydet(*db, *s, quiet) != PostingOutcome::Done)
                std::fprintf(stderr, "save refused: %s\n", qPrintable(quiet.last().text));
        },
        [&] { rawSave(raw, *s); }, [&](int i) { s.emplace(saleOf(QString::number(100001 + i))); });
    sqlite3_close(raw);
    db.reset();
    bench::printAgainstPlain("save instalment sale, 10 lines, 24 notes", t, 1.5);
    return 0;
}
