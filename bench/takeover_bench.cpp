// The take-over of waybills into a sales invoice.
//
// 1. Saving a new sales invoice that took 10 waybills of 10 lines over (header, number, the
//    waybills closed, account card and movement, 100 lines with their stock cards and
//    movements, the waybills' 100 stock movements deleted and taken back from the cards, the
//    customer's running balances) against plain prepared SQLite statements making the same
//    inserts, updates and deletes on the same connection in one transaction: goal <= 1.5.
// 2. F9 up to its first offer in a company of 100,000 waybills against one of 1,000:
//    goal <= 1.5.
//
//   build/bench/takeover_bench [runs]     (default 51 runs each)
#include "benchsupport.h"
#include "data/collation.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "documents/posting.h"
#include "documents/takeover.h"
#include "documents/totals.h"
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

constexpr int kWaybills = 10;
constexpr int kLines = 10;

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(2);
    }
}

void exec(sqlite3 *db, const QString &sql)
{
    check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db, "exec");
}

QString stockCode(int i) { return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')); }

// A company with the customer C1, ten stocks and `others` waybill headers of other customers.
QString makeCompany(const QString &root, const QString &code, int others)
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
    exec(db, "BEGIN");
    exec(db, "INSERT INTO cari (kod,adi,brc,alc,bak) VALUES ('C1','MÜŞTERİ',0,0,0)");
    for (int s = 0; s < kLines; ++s)
        exec(db, QStringLiteral("INSERT INTO stok (kod,adi,kdv,brc,alc,bak) VALUES ('%1','STOK',18,0,0,0)").arg(stockCode(s)));
    sqlite3_stmt *header = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO satirs (eno,ckod,tar,vade,FKdv,FKes) VALUES (?,?,42000,'0','H','H')", -1, &header,
                       nullptr);
    for (int i = 0; i < others; ++i) {
        const QByteArray number = "W" + QByteArray::number(i);
        const QByteArray customer = "K" + QByteArray::number(i / 10);
        sqlite3_bind_text(header, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 2, customer.constData(), int(customer.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(header), db, "satirs");
        sqlite3_reset(header);
    }
    sqlite3_finalize(header);
    exec(db, "COMMIT");
    sqlite3_close(db);
    return folder;
}

// Ten open waybills of C1, numbered from `first`, each of ten lines with its stock movements,
// saved by the posting itself.
void addWaybills(Database &db, int first)
{
    class No : public MessageService
    {
    protected:
        int present(const QString &, int, const QString &) override { return mbr::No; }
    } no;
    for (int w = 0; w < kWaybills; ++w) {
        Document d;
        d.kind = DocumentKind::SalesWaybill;
        d.RowCount = kLines;
        d.clearGrid();
        d.Text1[docbox::Number] = QString::number(first + w);
        d.Text1[docbox::Date] = "05.01.2015";
        d.Text1[docbox::Customer] = "C1";
        d.fadi = "MÜŞTERİ";
        for (int r = 0; r < kLines; ++r)
            d.flex[size_t(r)] = {stockCode(r), "STOK", "2", "10.00", "20.00", "", "", "", "20.00", ""};
        d.Text1[docbox::LinesTotal] = d.Text1[docbox::GrandTotal] = "200.00";
        evrakkaydet(db, d, no);
        if (!d.SavedOk) {
            std::fprintf(stderr, "waybill %d not saved\n", first + w);
            std::exit(2);
        }
    }
}

// The invoice on screen after F9 took the ten waybills from `first` over.
Document takenInvoice(int number, int first)
{
    Document d;
    d.kind = DocumentKind::SalesInvoice;
    d.RowCount = kWaybills * kLines;
    d.clearGrid();
    d.Text1[docbox::Number] = QString::number(number);
    d.Text1[docbox::Date] = "05.01.2015";
    d.Text1[docbox::Customer] = "C1";
    d.fadi = "MÜŞTERİ";
    d.Text1[docbox::Term] = "0";
    for (int w = 0; w < kWaybills; ++w) {
        d.Irsaliye += QString::number(first + w) + u'-';
        d.TakenWaybills[size_t(w)] = QString::number(first + w);
        for (int r = 0; r < kLines; ++r)
            d.flex[size_t(w * kLines + r)] = {stockCode(r), "STOK", "2", "10.00", "20.00", "", "", "", "20.00", ""};
    }
    d.WaybillsTakenOver = true;
    d.LinesTakenOver = true;
    d.Text1[docbox::LinesTotal] = d.Text1[docbox::GrandTotal] = "2,000.00";
    d.Text1[docbox::DeclaredVat] = "0.00";
    return d;
}

// The same inserts, updates and deletes as the save of `takenInvoice(number, first)`.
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
    sqlite3_stmt *header, *param, *close, *cardRead, *cardWrite, *maxAccountRef, *accountMove, *maxLineRef, *lineIns,
        *stockRead, *stockWrite, *maxStockRef, *stockMove, *movesRead, *moveDelete, *balanceRead, *balanceWrite;

    explicit PlainSave(sqlite3 *h) : db(h)
    {
        header = prep("INSERT INTO satis (eno,tar,ckod,PrjK,vade,TevTip,TevAck,TevPay,TevPayda,top,isk1,isk2,isk3,"
                      "SIsk,AIsk,IlkKdv,TevTut,kdv,gtop,Ack,Dtop,FKdv,IrsNo,IrsTar,SipNo,FIrs,FKes) "
                      "VALUES (?,?,?,'','0','0','Yok','','',2000,0,0,0,0,0,0,0,0,2000,'',0,'H',?,'','','Y','E')");
        param = prep("UPDATE fatpar SET FatNo=? WHERE rowid=(SELECT min(rowid) FROM fatpar)");
        close = prep("UPDATE satirs SET FKes='E' WHERE eno=?");
        cardRead = prep("SELECT rowid,brc,alc FROM cari WHERE kod=?");
        cardWrite = prep("UPDATE cari SET brc=?,alc=?,bak=? WHERE rowid=?");
        maxAccountRef = prep("SELECT max(ref) FROM carihar");
        accountMove = prep("INSERT INTO carihar (ref,eno,tar,ckod,tip,ack,brc,alc,PrjK) VALUES (?,?,?,?,'SF',?,2000,0,'')");
        maxLineRef = prep("SELECT max(ref) FROM sathar");
        lineIns = prep("INSERT INTO sathar (ref,eno,ckod,tar,Stkod,adet,fiy,tut,isk1,isk2,isk3,PrjK) "
                       "VALUES (?,?,?,?,?,2,10,20,0,0,0,'')");
        stockRead = prep("SELECT rowid,brc,alc FROM stok WHERE kod=?");
        stockWrite = prep("UPDATE stok SET brc=?,alc=?,bak=?,son=? WHERE rowid=?");
        maxStockRef = prep("SELECT max(ref) FROM stokhar");
        stockMove = prep("INSERT INTO stokhar (ref,eno,tar,skod,ckod,bfiy,tip,ack,brc,alc,PrjK) "
                         "VALUES (?,?,?,?,?,10,'SF','MÜŞTERİ',0,2,'               ')");
        movesRead = prep("SELECT rowid,skod,alc FROM stokhar WHERE eno=? AND tip='IS' ORDER BY ref");
        moveDelete = prep("DELETE FROM stokhar WHERE rowid=?");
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
    // Adds to a stock card's out side (and its last price when given).
    void stockOut(const QByteArray &code, double quantity, double price)
    {
        text(stockRead, 1, code);
        sqlite3_step(stockRead);
        const qint64 row = sqlite3_column_int64(stockRead, 0);
        const double in = sqlite3_column_double(stockRead, 1), out = sqlite3_column_double(stockRead, 2) + quantity;
        sqlite3_reset(stockRead);
        sqlite3_bind_double(stockWrite, 1, in);
        sqlite3_bind_double(stockWrite, 2, out);
        sqlite3_bind_double(stockWrite, 3, in - out);
        sqlite3_bind_double(stockWrite, 4, price);
        sqlite3_bind_int64(stockWrite, 5, row);
        step(stockWrite);
    }

    void run(int number, int first)
    {
        const QByteArray no = QByteArray::number(number);
        const double tar = dateSerial(QDate(2015, 1, 5));
        QByteArray irsaliye;
        for (int w = 0; w < kWaybills; ++w)
            irsaliye += QByteArray::number(first + w) + '-';
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
        text(header, 1, no);
        sqlite3_bind_double(header, 2, tar);
        text(header, 3, "C1");
        text(header, 4, irsaliye);
        step(header);
        text(param, 1, no);
        step(param);
        for (int w = 0; w < kWaybills; ++w) {
            text(close, 1, QByteArray::number(first + w));
            step(close);
        }
        text(cardRead, 1, "C1");
        sqlite3_step(cardRead);
        const qint64 card = sqlite3_column_int64(cardRead, 0);
        const double brc = sqlite3_column_double(cardRead, 1) + 2000, alc = sqlite3_column_double(cardRead, 2);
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
        for (int r = 0; r < kWaybills * kLines; ++r) {
            const QByteArray code = stockCode(r % kLines).toUtf8();
            sqlite3_bind_int64(lineIns, 1, lineRef + r + 1);
            text(lineIns, 2, no);
            text(lineIns, 3, "C1");
            sqlite3_bind_double(lineIns, 4, tar);
            text(lineIns, 5, code);
            step(lineIns);
            stockOut(code, 2, 10);
            sqlite3_bind_int64(stockMove, 1, single(maxStockRef) + 1);
            text(stockMove, 2, "S" + no);
            sqlite3_bind_double(stockMove, 3, tar);
            text(stockMove, 4, code);
            text(stockMove, 5, "C1");
            step(stockMove);
        }
        // The waybills' own movements taken back.
        for (int w = 0; w < kWaybills; ++w) {
            text(movesRead, 1, "IS" + QByteArray::number(first + w));
            std::vector<std::tuple<qint64, QByteArray, double>> gone;
            while (sqlite3_step(movesRead) == SQLITE_ROW)
                gone.emplace_back(sqlite3_column_int64(movesRead, 0),
                                  QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(movesRead, 1))),
                                  sqlite3_column_double(movesRead, 2));
            sqlite3_reset(movesRead);
            for (const auto &[row, code, quantity] : gone) {
                sqlite3_bind_int64(moveDelete, 1, row);
                step(moveDelete);
                stockOut(code, -quantity, 10);
            }
        }
        text(balanceRead, 1, "C1");
        std::vector<std::pair<qint64, double>> balances;
        double balance = 0;
        while (sqlite3_step(balanceRead) == SQLITE_ROW) {
            balance += sqlite3_column_double(balanceRead, 1) - sqlite3_column_double(balanceRead, 2);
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

class NoToAll : public MessageService
{
protected:
    int present(const QString &, int, const QString &) override { return mbr::No; }
};

// F9's answers: Yes to the opening question, Cancel at the first source offered.
class FirstOffer : public MessageService
{
public:
    int offers = 0;

protected:
    int present(const QString &, int style, const QString &) override
    {
        if (style == (mb::YesNoCancel | mb::Critical | mb::DefaultButton2)) {
            ++offers;
            return mbr::Cancel;
        }
        return mbr::Yes;
    }
};

NoToAll programMessages;

// The processor time of the calling process, in seconds: the work without the waits for the
// disk, which vary far more from run to run than the work.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setMessageService(&programMessages);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 51;
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());

    // 1. The save of an invoice made from 10 waybills against plain statements.
    {
        const QString folder = makeCompany(temp.path(), QStringLiteral("P"), 100);
        auto db = openCompanyDatabase(folder);
        PlainSave plain(db->handle());
        std::vector<double> posting, raw, postingCpu, rawCpu;
        NoToAll no;
        int waybill = 200000;
        auto once = [&](int number) {
            addWaybills(*db, waybill);
            Document d = takenInvoice(number, waybill);
            waybill += kWaybills;
            const double c0 = cpuSeconds();
            const double s = bench::seconds([&] { evrakkaydet(*db, d, no); });
            postingCpu.push_back(cpuSeconds() - c0);
            if (!d.SavedOk) {
                std::fprintf(stderr, "the save of %d was refused\n", number);
                std::exit(2);
            }
            return s;
        };
        auto plainOnce = [&](int number) {
            addWaybills(*db, waybill);
            const int first = waybill;
            waybill += kWaybills;
            const double c0 = cpuSeconds();
            const double s = bench::seconds([&] { plain.run(number, first); });
            rawCpu.push_back(cpuSeconds() - c0);
            return s;
        };
        once(2000000); // warm-up
        plainOnce(3000000);
        postingCpu.clear();
        rawCpu.clear();
        for (int r = 0; r < runs; ++r) {
            posting.push_back(once(2000001 + r));
            raw.push_back(plainOnce(3000001 + r));
        }
        const double ratio = bench::median(posting) / bench::median(raw);
        std::printf("save of an invoice that took 10 waybills of 10 lines over: posting median %.3f ms, plain "
                    "statements %.3f ms\n",
                    bench::median(posting) * 1000, bench::median(raw) * 1000);
        std::printf("  processor time: posting median %.3f ms, plain statements %.3f ms (ratio %.2f)\n",
                    bench::median(postingCpu) * 1000, bench::median(rawCpu) * 1000,
                    bench::median(postingCpu) / bench::median(rawCpu));
        std::printf("ratio posting / plain: %.2f  (goal <= 1.5)%s\n", ratio, ratio <= 1.5 ? "" : "  OVER");
    }

    // 2. F9 up to its first offer at 1,000 and at 100,000 waybills.
    std::vector<bench::SizeCase> cases = {{1000, {}, {}}, {100000, {}, {}}};
    bench::prepareCases(cases, root, QStringLiteral("W"), "waybills", [](const QString &r, const QString &code, int rows) {
        const QString folder = makeCompany(r, code, rows);
        auto db = openCompanyDatabase(folder);
        addWaybills(*db, 200000);
        return folder;
    });
    std::vector<std::shared_ptr<Database>> dbs;
    for (const bench::SizeCase &c : cases)
        dbs.push_back(openCompanyDatabase(c.folder));
    bench::measureCases(cases, runs, [&](const bench::SizeCase &c) {
        Database &db = *dbs[size_t(&c - cases.data())];
        Document d = takenInvoice(100, 0);
        d.clearGrid();
        d.Irsaliye.clear();
        d.TakenWaybills = {};
        d.GridRow = 0;
        FirstOffer answers;
        const double s = bench::seconds([&] { irsaliyeaktar(db, d, answers); });
        if (answers.offers != 1) {
            std::fprintf(stderr, "no waybill offered\n");
            std::exit(2);
        }
        return s * 1000;
    });
    const double ratio = bench::reportCases(cases, "waybills", "F9 to the first offer");
    return ratio <= 1.5 ? 0 : 1;
}
