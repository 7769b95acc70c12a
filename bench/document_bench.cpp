// The posting of a trade document.
//
// 1. Saving a new sales invoice of 10 lines (header, number stored back, account card and
//    movement, 10 lines with their stock cards, last prices and stock movements, the running
//    balances of the customer) against plain prepared SQLite statements making the same writes
//    on the same connection in one transaction: goal <= 1.3.
// 2. The same save followed by the delete of the invoice, in a company of 1,000,000 stock
//    movements and 1,000,000 invoice lines against one of 10,000 of each: goal <= 1.5.
//
//   build/bench/document_bench [runs]     (default 101 runs each)
// MELVORK_BENCH_DIR=<folder> keeps the companies there and reuses them on the next run.
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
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
#include <vector>

using namespace melvork;

namespace {

constexpr int kLines = 10;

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
    sqlite3 *db = bench::openPlainBare(folder);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bench::checkRc(sqlite3_exec(db, "INSERT INTO cari (kod,adi,brc,alc,bak) VALUES ('C1','MÜŞTERİ',0,0,0)", nullptr,
                       nullptr, nullptr),
          db, "cari");
    for (int s = 0; s < kLines; ++s) {
        const QByteArray sql = QStringLiteral("INSERT INTO stok (kod,adi,kdv,brc,alc,bak) VALUES ('S%1','STOK %1',18,0,0,0)")
                                   .arg(s, 2, 10, QLatin1Char('0'))
                                   .toUtf8();
        bench::checkRc(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, "stok");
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
        bench::checkRc(sqlite3_step(line), db, "sathar");
        sqlite3_reset(line);
        sqlite3_bind_int64(move, 1, i + 1);
        sqlite3_bind_text(move, 2, eno.constData(), int(eno.size()), SQLITE_TRANSIENT);
        bench::checkRc(sqlite3_step(move), db, "stokhar");
        sqlite3_reset(move);
    }
    sqlite3_finalize(line);
    sqlite3_finalize(move);
    bench::checkRc(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return folder;
}

Document invoice(const QString &number)
{
    Document d;
    d.kind = DocumentKind::SalesInvoice;
    d.VatRates = {18, 0, 0, 0, 0}; // a new company's rates; the stocks are at 18 %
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
struct PlainSave : bench::PlainInvoiceSave
{
    sqlite3_stmt *header;

    explicit PlainSave(sqlite3 *h) : PlainInvoiceSave(h)
    {
        header = prep("INSERT INTO satis (eno,tar,ckod,PrjK,vade,TevTip,TevAck,TevPay,TevPayda,top,isk1,isk2,isk3,"
                      "SIsk,AIsk,IlkKdv,TevTut,kdv,gtop,Ack,Dtop,FKdv,IrsNo,IrsTar,SipNo,FIrs,FKes) "
                      "VALUES (?,?,?,'','30','0','Yok','','',400,0,0,0,0,0,0,0,72,472,'',0,'H','','','','Y','E')");
    }

    void run(const QString &number)
    {
        const QByteArray no = number.toUtf8();
        const double tar = dateSerial(QDate(2015, 1, 5));
        exec("BEGIN IMMEDIATE");
        text(header, 1, no);
        sqlite3_bind_double(header, 2, tar);
        text(header, 3, "C1");
        step(header);
        storeNumber(no);
        postToCustomer(no, tar, 472);
        const qint64 lineRef = lastLineRef();
        for (int r = 0; r < kLines; ++r)
            line(lineRef + r + 1, no, tar, QStringLiteral("S%1").arg(r, 2, 10, QLatin1Char('0')).toUtf8(), 4);
        rewriteBalances();
        exec("COMMIT");
    }
};

// A question through the program's message service is answered No.
bench::AnswerAlways programMessages(mbr::No);

void saveOnce(Database &db, int n, bench::WallAndCpu &into)
{
    bench::AnswerAlways no(mbr::No);
    Document d = invoice(QString::number(n));
    into.time([&] { evrakkaydet(db, d, no); });
    if (!d.SavedOk) {
        std::fprintf(stderr, "the save of %d was refused\n", n);
        std::exit(2);
    }
}

double saveAndDelete(Database &db, int n)
{
    bench::AnswerAlways no(mbr::No), yes(mbr::Yes);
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
    melvork::keepNumericLocaleC();
    setMessageService(&programMessages);
    const int runs = bench::runsArg(argc, argv, 101);
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("MELVORK_BENCH_DIR");
    bench::startProgramAt(keep.isEmpty() ? temp.path() : keep);
    const QString root = withTrailingSeparator(paramFolder());

    // 1. The save against plain statements, in a small company.
    {
        const QString folder = makeCompany(temp.path(), QStringLiteral("P"), 100);
        auto db = openCompanyDatabase(folder);
        PlainSave plain(db->handle());
        bench::WallAndCpu posting, raw, warm;
        saveOnce(*db, 2000000, warm);
        plain.run(QStringLiteral("3000000"));
        for (int r = 0; r < runs; ++r) {
            saveOnce(*db, 2000001 + r, posting);
            raw.time([&] { plain.run(QString::number(3000001 + r)); });
        }
        bench::reportPostingAgainstPlain("save of a 10-line sales invoice", posting, raw);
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
