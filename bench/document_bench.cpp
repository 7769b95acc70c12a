// The posting of a trade document.
//
// 1. Saving a new sales invoice of 10 lines (header, number stored back, account card and
//    movement, 10 lines with their stock cards, last prices and stock movements, the running
//    balances of the customer) against plain prepared SQLite statements making the same writes
//    on the same connection in one transaction: goal <= 1.5.
// 2. The same save followed by the delete of the invoice, in a company of 1,000,000 stock
//    movements and 1,000,000 invoice lines against one of 10,000 of each: goal <= 1.5.
//
//   build/bench/document_bench [runs]     (default 101 runs each)
// MELVORK_BENCH_DIR=<folder> keeps the companies there and reuses them on the next run.
#include "benchsupport.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "documents/posting.h"
#include "parameters/companyparams.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/state.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace melvork;

namespace {

constexpr int kLines = 10;

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(2);
    }
}

// A company with one customer, ten stocks and `rows` invoice lines and stock movements of
// older documents, written by plain prepared statements (set-up only).
QString makeCompany(const QString &root, const QString &code, int rows)
{
    const QString folder = joinPath(root, code);
    QDir().mkpath(folder);
    createCompanyDatabase(folder);
    {
        auto company = openCompanyDatabase(folder);
        ensureParameterRow(*company, ParameterWriter::DocumentWindow);
        storeDocumentNumber(*company, DocumentKind::SalesInvoice, "1000000");
    }
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(companyDbPath(folder)).constData(), &db);
    registerTurkishCollation(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    check(sqlite3_exec(db, "INSERT INTO cari (kod,adi,brc,alc,bak) VALUES ('C1','MÜŞTERİ',0,0,0)", nullptr,
                       nullptr, nullptr),
          db, "cari");
    for (int s = 0; s < kLines; ++s) {
        const QByteArray sql = QStringLiteral("INSERT INTO stok (kod,adi,kdv,brc,alc,bak) VALUES ('S%1','STOK %1',18,0,0,0)")
                                   .arg(s, 2, 10, QLatin1Char('0'))
                                   .toUtf8();
        check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, "stok");
    }
    sqlite3_stmt *line = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO sathar (ref,eno,ckod,Stkod,tar,adet,fiy,tut,isk1,isk2,isk3,PrjK) "
                       "VALUES (?,?,'C0','S00',42000,1,1,1,0,0,0,'')",
                       -1, &line, nullptr);
    sqlite3_stmt *move = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc,PrjK) "
                       "VALUES (?,?,42000,'S00','C0',1,'SF','',0,1,'')",
                       -1, &move, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray number = QByteArray::number(i / 10);
        const QByteArray eno = "S" + number;
        sqlite3_bind_int64(line, 1, i + 1);
        sqlite3_bind_text(line, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(line), db, "sathar");
        sqlite3_reset(line);
        sqlite3_bind_int64(move, 1, i + 1);
        sqlite3_bind_text(move, 2, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(move), db, "stokhar");
        sqlite3_reset(move);
    }
    sqlite3_finalize(line);
    sqlite3_finalize(move);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return folder;
}

Document invoice(const QString &number)
{
    Document d;
    d.kind = DocumentKind::SalesInvoice;
    d.RowCount = kLines;
    d.clearGrid();
    d.Text1[docbox::Number] = number;
    d.Text1[docbox::Date] = "05.01.2015";
    d.Text1[docbox::Customer] = "C1";
    d.fadi = "MÜŞTERİ";
    d.Text1[docbox::Term] = "30";
    for (int r = 0; r < kLines; ++r)
        d.flex[size_t(r)] = {QStringLiteral("S%1").arg(r, 2, 10, QLatin1Char('0')), "STOK", "4", "10.00", "40.00", "", "",
                             "", "40.00", ""};
    d.Text1[docbox::LinesTotal] = "400.00";
    d.Text1[docbox::GrandTotal] = "472.00";
    d.Text1[docbox::DeclaredVat] = "72.00";
    return d;
}

// The same writes as the save of `invoice(number)`, by plain prepared statements.
struct PlainSave
{
    sqlite3 *db;
    std::vector<sqlite3_stmt *> all;
    sqlite3_stmt *prep(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr), db, sql);
        all.push_back(st);
        return st;
    }
    sqlite3_stmt *header, *param, *cardRead, *cardWrite, *maxAccountRef, *accountMove, *maxLineRef, *lineIns,
        *stockRead, *stockWrite, *maxStockRef, *stockMove, *balanceRead, *balanceWrite;

    explicit PlainSave(sqlite3 *h) : db(h)
    {
        header = prep("INSERT INTO satis (eno,tar,ckod,PrjK,vade,TevTip,TevAck,TevPay,TevPayda,top,isk1,isk2,isk3,"
                      "SIsk,AIsk,IlkKdv,TevTut,kdv,gtop,Ack,Dtop,FKdv,IrsNo,IrsTar,SipNo,FIrs,FKes) "
                      "VALUES (?,?,?,'','30','0','Yok','','',400,0,0,0,0,0,0,0,72,472,'',0,'H','','','','Y','E')");
        param = prep("UPDATE fatpar SET FatNo=? WHERE rowid=(SELECT min(rowid) FROM fatpar)");
        cardRead = prep("SELECT rowid,brc,alc FROM cari WHERE kod=?");
        cardWrite = prep("UPDATE cari SET brc=?,alc=?,bak=? WHERE rowid=?");
        maxAccountRef = prep("SELECT max(ref) FROM carihar");
        accountMove = prep("INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) VALUES (?,?,?,?,'SF',?,472,0,'')");
        maxLineRef = prep("SELECT max(ref) FROM sathar");
        lineIns = prep("INSERT INTO sathar (ref,eno,ckod,tar,Stkod,adet,fiy,tut,isk1,isk2,isk3,PrjK) "
                       "VALUES (?,?,?,?,?,4,10,40,0,0,0,'')");
        stockRead = prep("SELECT rowid,brc,alc FROM stok WHERE kod=?");
        stockWrite = prep("UPDATE stok SET brc=?,alc=?,bak=?,son=? WHERE rowid=?");
        maxStockRef = prep("SELECT max(ref) FROM stokhar");
        stockMove = prep("INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc,PrjK) "
                         "VALUES (?,?,?,?,?,10,'SF','MÜŞTERİ',0,4,'               ')");
        balanceRead = prep("SELECT rowid,brc,alc,bak FROM carihar WHERE ckod=? ORDER BY tar,ref");
        balanceWrite = prep("UPDATE carihar SET bak=? WHERE rowid=?");
    }
    ~PlainSave()
    {
        for (sqlite3_stmt *st : all)
            sqlite3_finalize(st);
    }
    static void text(sqlite3_stmt *st, int i, const QByteArray &t)
    {
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    static qint64 single(sqlite3_stmt *st)
    {
        sqlite3_step(st);
        const qint64 v = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        return v;
    }
    void step(sqlite3_stmt *st) { check(sqlite3_step(st), db, "step"), sqlite3_reset(st); }

    void run(const QString &number)
    {
        const QByteArray no = number.toUtf8();
        const double tar = dateSerial(QDate(2015, 1, 5));
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
        text(header, 1, no);
        sqlite3_bind_double(header, 2, tar);
        text(header, 3, "C1");
        step(header);
        text(param, 1, no);
        step(param);
        text(cardRead, 1, "C1");
        sqlite3_step(cardRead);
        const qint64 card = sqlite3_column_int64(cardRead, 0);
        const double brc = sqlite3_column_double(cardRead, 1) + 472, alc = sqlite3_column_double(cardRead, 2);
        sqlite3_reset(cardRead);
        sqlite3_bind_double(cardWrite, 1, brc);
        sqlite3_bind_double(cardWrite, 2, alc);
        sqlite3_bind_double(cardWrite, 3, brc - alc);
        sqlite3_bind_int64(cardWrite, 4, card);
        step(cardWrite);
        sqlite3_bind_int64(accountMove, 1, single(maxAccountRef) + 1);
        text(accountMove, 2, "S" + no);
        sqlite3_bind_double(accountMove, 3, tar);
        text(accountMove, 4, "C1");
        text(accountMove, 5, no + " Nolu Faturamız");
        step(accountMove);
        const qint64 lineRef = single(maxLineRef);
        for (int r = 0; r < kLines; ++r) {
            const QByteArray code = QStringLiteral("S%1").arg(r, 2, 10, QLatin1Char('0')).toUtf8();
            sqlite3_bind_int64(lineIns, 1, lineRef + r + 1);
            text(lineIns, 2, no);
            text(lineIns, 3, "C1");
            sqlite3_bind_double(lineIns, 4, tar);
            text(lineIns, 5, code);
            step(lineIns);
            text(stockRead, 1, code);
            sqlite3_step(stockRead);
            const qint64 row = sqlite3_column_int64(stockRead, 0);
            const double in = sqlite3_column_double(stockRead, 1), out = sqlite3_column_double(stockRead, 2) + 4;
            sqlite3_reset(stockRead);
            sqlite3_bind_double(stockWrite, 1, in);
            sqlite3_bind_double(stockWrite, 2, out);
            sqlite3_bind_double(stockWrite, 3, in - out);
            sqlite3_bind_double(stockWrite, 4, 10);
            sqlite3_bind_int64(stockWrite, 5, row);
            step(stockWrite);
            sqlite3_bind_int64(stockMove, 1, single(maxStockRef) + 1);
            text(stockMove, 2, "S" + no);
            sqlite3_bind_double(stockMove, 3, tar);
            text(stockMove, 4, code);
            text(stockMove, 5, "C1");
            step(stockMove);
        }
        text(balanceRead, 1, "C1");
        std::vector<std::pair<qint64, double>> balances;
        double balance = 0;
        while (sqlite3_step(balanceRead) == SQLITE_ROW) {
            balance += sqlite3_column_double(balanceRead, 1) - sqlite3_column_double(balanceRead, 2);
            // Only the rows whose balance changes are written, as the posting writes them.
            if (sqlite3_column_type(balanceRead, 3) == SQLITE_NULL || sqlite3_column_double(balanceRead, 3) != balance)
                balances.emplace_back(sqlite3_column_int64(balanceRead, 0), balance);
        }
        sqlite3_reset(balanceRead);
        for (const auto &[row, b] : balances) {
            sqlite3_bind_double(balanceWrite, 1, b);
            sqlite3_bind_int64(balanceWrite, 2, row);
            step(balanceWrite);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    }
};

// The answers of the save's print question and of the delete's confirmation.
class YesToAll : public MessageService
{
protected:
    int present(const QString &, int, const QString &) override { return mbr::Yes; }
};

class NoToAll : public MessageService
{
protected:
    int present(const QString &, int, const QString &) override { return mbr::No; }
};

// The processor time of the calling process, in seconds: the work without the waits for the
// disk, which vary far more from run to run than the work.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The print question after the save goes through the program's message service.
NoToAll programMessages;

double saveOnce(Database &db, int n, double *cpu)
{
    NoToAll no;
    Document d = invoice(QString::number(n));
    const double c0 = cpuSeconds();
    const double s = bench::seconds([&] { evrakkaydet(db, d, no); });
    *cpu = cpuSeconds() - c0;
    if (!d.SavedOk) {
        std::fprintf(stderr, "the save of %d was refused\n", n);
        std::exit(2);
    }
    return s;
}

double saveAndDelete(Database &db, int n)
{
    NoToAll no;
    YesToAll yes;
    return bench::seconds([&] {
        Document d = invoice(QString::number(n));
        evrakkaydet(db, d, no);
        Document l = invoice(QString::number(n));
        evrakgetir(db, l, QString::number(n));
        if (!d.SavedOk || !evraksil(db, l, yes)) {
            std::fprintf(stderr, "the save and delete of %d failed\n", n);
            std::exit(2);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setMessageService(&programMessages);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 101;
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("MELVORK_BENCH_DIR");
    bench::startProgramAt(keep.isEmpty() ? temp.path() : keep);
    const QString root = withTrailingSeparator(paramFolder());

    // 1. The save against plain statements, in a small company.
    {
        const QString folder = makeCompany(temp.path(), QStringLiteral("P"), 100);
        auto db = openCompanyDatabase(folder);
        PlainSave plain(db->handle());
        std::vector<double> posting, raw, postingCpu, rawCpu;
        double cpu = 0;
        saveOnce(*db, 2000000, &cpu); // warm-up
        plain.run(QStringLiteral("3000000"));
        for (int r = 0; r < runs; ++r) {
            posting.push_back(saveOnce(*db, 2000001 + r, &cpu));
            postingCpu.push_back(cpu);
            const double c0 = cpuSeconds();
            raw.push_back(bench::seconds([&] { plain.run(QString::number(3000001 + r)); }));
            rawCpu.push_back(cpuSeconds() - c0);
        }
        const double ratio = bench::median(posting) / bench::median(raw);
        std::printf("save of a 10-line sales invoice: posting median %.3f ms, plain statements %.3f ms\n",
                    bench::median(posting) * 1000, bench::median(raw) * 1000);
        std::printf("  processor time: posting median %.3f ms, plain statements %.3f ms (ratio %.2f)\n",
                    bench::median(postingCpu) * 1000, bench::median(rawCpu) * 1000,
                    bench::median(postingCpu) / bench::median(rawCpu));
        std::printf("ratio posting / plain: %.2f  (goal <= 1.5)%s\n", ratio, ratio <= 1.5 ? "" : "  OVER");
    }

    // 2. Save and delete at 10,000 and at 1,000,000 rows.
    struct Case
    {
        int rows;
        std::shared_ptr<Database> db;
        std::vector<double> times;
    };
    std::vector<Case> cases = {{10000, {}, {}}, {1000000, {}, {}}};
    for (Case &c : cases) {
        const QString code = QStringLiteral("D%1").arg(c.rows);
        QString folder = joinPath(root, code);
        if (keep.isEmpty() || !QFile::exists(companyDbPath(folder))) {
            const double made = bench::seconds([&] { folder = makeCompany(root, code, c.rows); });
            std::printf("company with %d lines and stock movements made in %.1f s\n", c.rows, made);
        }
        c.db = openCompanyDatabase(folder);
        saveAndDelete(*c.db, 5000000); // warm-up
    }
    for (int r = 0; r < runs; ++r)
        for (Case &c : cases)
            c.times.push_back(saveAndDelete(*c.db, 5000001 + r));
    for (const Case &c : cases)
        std::printf("%8d rows: save + delete median %7.2f ms  (min %.2f, max %.2f, %d runs)\n", c.rows,
                    bench::median(c.times) * 1000, *std::min_element(c.times.begin(), c.times.end()) * 1000,
                    *std::max_element(c.times.begin(), c.times.end()) * 1000, runs);
    const double ratio = bench::median(cases[1].times) / bench::median(cases[0].times);
    std::printf("ratio 1,000,000 / 10,000: %.2f  (goal <= 1.5)%s\n", ratio, ratio <= 1.5 ? "" : "  OVER");
    return ratio <= 1.5 ? 0 : 1;
}
