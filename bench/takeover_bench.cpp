// The take-over of waybills into a sales invoice.
//
// 1. Saving a new sales invoice that took 10 waybills of 10 lines over (the waybills read
//    again and compared with what F9 read of them, header, number, the waybills closed,
//    account card and movement, 100 lines with their stock cards and movements, the
//    waybills' 100 stock movements deleted and taken back from the cards, the customer's
//    running balances) against plain prepared SQLite statements making the same reads,
//    inserts, updates and deletes on the same connection in one transaction: goal <= 1.3.
// 2. F9 up to its first offer in a company of 100,000 waybills against one of 1,000:
//    goal <= 1.5.
//
//   build/bench/takeover_bench [runs]     (default 51 runs each)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "plainsqlite.h"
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
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

using namespace melvork;

namespace {

constexpr int kWaybills = 10;
constexpr int kLines = 10;

void exec(sqlite3 *db, const QString &sql)
{
    bench::checkRc(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db, "exec");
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
    sqlite3 *db = bench::openPlainBare(folder);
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
        bench::checkRc(sqlite3_step(header), db, "satirs");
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
    bench::AnswerAlways no(mbr::No);
    for (int w = 0; w < kWaybills; ++w) {
        Document d;
        d.kind = DocumentKind::SalesWaybill;
        d.VatRates = {18, 0, 0, 0, 0}; // a new company's rates; the stocks are at 18 %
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
    d.VatRates = {18, 0, 0, 0, 0}; // a new company's rates; the stocks are at 18 %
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

// What F9 keeps of each waybill it takes over, for the save to compare before it closes them.
void rememberTaken(Database &db, Document &d)
{
    for (const QString &number : d.TakenWaybills)
        if (!number.isEmpty())
            d.TakenSources.push_back(
                {DocumentKind::SalesWaybill, number, readDocumentRows(db, DocumentKind::SalesWaybill, number)});
}

// The same inserts, updates and deletes as the save of `takenInvoice(number, first)`.
struct PlainSave : bench::PlainInvoiceSave
{
    sqlite3_stmt *header, *close, *movesRead, *moveDelete, *sourceHeader, *sourceLines;

    explicit PlainSave(sqlite3 *h) : PlainInvoiceSave(h)
    {
        header = prep("INSERT INTO satis (eno,tar,ckod,PrjK,vade,TevTip,TevAck,TevPay,TevPayda,top,isk1,isk2,isk3,"
                      "SIsk,AIsk,IlkKdv,TevTut,kdv,gtop,Ack,Dtop,FKdv,IrsNo,IrsTar,SipNo,FIrs,FKes) "
                      "VALUES (?,?,?,'','0','0','Yok','','',2000,0,0,0,0,0,0,0,0,2000,'',0,'H',?,'','','Y','E')");
        close = prep("UPDATE satirs SET FKes='E' WHERE eno=?");
        movesRead = prep("SELECT rowid,skod,alc FROM stokhar WHERE eno=? AND tip='IS' ORDER BY ref");
        moveDelete = prep("DELETE FROM stokhar WHERE rowid=?");
        sourceHeader = prep("SELECT * FROM satirs WHERE eno=?");
        sourceLines = prep("SELECT * FROM satirshar WHERE eno=? ORDER BY ref");
    }

    // The rows of the waybill `number` read whole and digested, as the save compares what F9
    // read of it.
    QByteArray digestOf(const QByteArray &number)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (sqlite3_stmt *st : {sourceHeader, sourceLines}) {
            text(st, 1, number);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const char type = char(sqlite3_column_type(st, c));
                    hash.addData(QByteArrayView(&type, 1));
                    if (type == SQLITE_TEXT) {
                        hash.addData(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                    sqlite3_column_bytes(st, c)));
                    } else {
                        const double v = sqlite3_column_double(st, c);
                        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
                    }
                }
            sqlite3_reset(st);
        }
        return hash.result();
    }

    void run(int number, int first)
    {
        const QByteArray no = QByteArray::number(number);
        const double tar = dateSerial(QDate(2015, 1, 5));
        QByteArray irsaliye;
        for (int w = 0; w < kWaybills; ++w)
            irsaliye += QByteArray::number(first + w) + '-';
        exec("BEGIN IMMEDIATE");
        for (int w = 0; w < kWaybills; ++w)
            if (digestOf(QByteArray::number(first + w)).isEmpty())
                std::exit(2);
        text(header, 1, no);
        sqlite3_bind_double(header, 2, tar);
        text(header, 3, "C1");
        text(header, 4, irsaliye);
        step(header);
        storeNumber(no);
        for (int w = 0; w < kWaybills; ++w) {
            text(close, 1, QByteArray::number(first + w));
            step(close);
        }
        postToCustomer(no, tar, 2000);
        const qint64 lineRef = lastLineRef();
        for (int r = 0; r < kWaybills * kLines; ++r)
            line(lineRef + r + 1, no, tar, stockCode(r % kLines).toUtf8(), 2);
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
        rewriteBalances();
        exec("COMMIT");
    }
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

bench::AnswerAlways programMessages(mbr::No);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    setMessageService(&programMessages);
    const int runs = bench::runsArg(argc, argv, 51);
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());

    // 1. The save of an invoice made from 10 waybills against plain statements.
    {
        const QString folder = makeCompany(temp.path(), QStringLiteral("P"), 100);
        auto db = openCompanyDatabase(folder);
        PlainSave plain(db->handle());
        bench::AnswerAlways no(mbr::No);
        bench::WallAndCpu posting, raw, warm;
        int waybill = 200000;
        auto once = [&](int number, bench::WallAndCpu &into) {
            addWaybills(*db, waybill);
            Document d = takenInvoice(number, waybill);
            rememberTaken(*db, d);
            waybill += kWaybills;
            into.time([&] { evrakkaydet(*db, d, no); });
            if (!d.SavedOk) {
                std::fprintf(stderr, "the save of %d was refused\n", number);
                std::exit(2);
            }
        };
        auto plainOnce = [&](int number, bench::WallAndCpu &into) {
            addWaybills(*db, waybill);
            const int first = waybill;
            waybill += kWaybills;
            into.time([&] { plain.run(number, first); });
        };
        once(2000000, warm);
        plainOnce(3000000, warm);
        for (int r = 0; r < runs; ++r) {
            once(2000001 + r, posting);
            plainOnce(3000001 + r, raw);
        }
        bench::reportPostingAgainstPlain("save of an invoice that took 10 waybills of 10 lines over", posting, raw);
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
