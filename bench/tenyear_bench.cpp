// A company the size a busy small business reaches after ten years (5,000 accounts, 10,000
// stock cards, 60,000 invoices with 600,000 lines, 400,000 account movements, 1,000,000 stock
// movements, 200,000 cash and bank movements, 30,000 cheques, 5,000 instalment sales with
// 60,000 notes, 200 personnel with 24,000 salary movements), made by a seeded generator through
// the program's creation code and data layer, and the actions of a day on it, each against
// plain SQLite doing the least work that gives the same result on the same file:
//   1. the detailed report over every account and the ten years with invoice details and notes
//      (1.1 million grid rows), from its button to its first screen painted with its totals,
//      against the plain carried and period sums and the first screen's rows: goal <= 2;
//   2. the stock, account and personnel card rebuilds, against one plain storage-order
//      aggregate summed by code and the same card writes: goal <= 2;
//   3. the first opening of the movement list of the busiest account, stock and cash box after
//      the company is opened (the window built on a fresh connection, the code looked up, the
//      last screen painted), against a plain query on a fresh connection reading all of those
//      rows through an index in order: goal <= 3;
//   4. the receipt number proposal at 1,000,000 against 10,000 cash movements: goal <= 1.5;
//   5. the highest private memory (RssAnon, read after each action) against the private
//      memory once the company is open: goal <= 1.7. The detailed report is read a hundred
//      screens down before its memory is read; its End (every row in the grid, whose header
//      keeps 8 bytes a row) is timed and its memory printed apart.
// The first run and the median of every action are printed, ours and plain.
//
//   build/bench/tenyear_bench [runs] [actions]   (default 5 runs of each; `actions` the numbers
//                                                 of the actions to run, "1234" by default;
//                                                 offscreen unless QT_QPA_PLATFORM is set)
// MELVORK_BENCH_DIR=<folder> keeps the companies there and reuses them on the next run.
#include "platform/numericlocale.h"
#include "account_movements/hargir.h"
#include "account_reports/caridetay.h"
#include "benchsupport.h"
#include "cash/cashposting.h"
#include "cash/kasaiz.h"
#include "company/companies.h"
#include "data/codes.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "maintenance/fileservice.h"
#include "plainsqlite.h"
#include "platform/memory.h"
#include "shell/ana.h"
#include "shell/shellwiring.h"
#include "stock_movements/shargir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <unordered_map>

using namespace melvork;
using bench::median;

namespace {

constexpr int kAccounts = 5000;
constexpr int kStocks = 10000;
constexpr int kInvoices = 60000;
constexpr int kLinesPerInvoice = 10;
constexpr int kAccountMovements = 400000;
constexpr int kStockMovements = 1000000;
constexpr int kCashMovements = 120000;
constexpr int kBankMovements = 80000;
constexpr int kCheques = 30000;
constexpr int kChequesPerBordro = 10;
constexpr int kSales = 5000;
constexpr int kNotesPerSale = 12;
constexpr int kPersonnel = 200;
constexpr int kSalaryMonths = 120;
// Of every thousand, how many go to the busiest card.
constexpr int kBusyAccount = 21, kBusyStock = 20, kBusyBox = 735;

const QDate kFirstDay(2016, 1, 1);
const QDate kLastDay(2025, 12, 31);

QString accountCode(int i) { return QStringLiteral("M%1").arg(i + 1, 5, 10, QLatin1Char('0')); }
QString stockCode(int i) { return QStringLiteral("S%1").arg(i + 1, 6, 10, QLatin1Char('0')); }
QString personCode(int i) { return QStringLiteral("P%1").arg(i + 1, 4, 10, QLatin1Char('0')); }

// Private memory of the process (heap and anonymous maps), in MB.
double rssAnonMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// ---- The generator -------------------------------------------------------------------------

// Rows of one table written through a data-layer cursor, its fields named once.
class Rows
{
public:
    Rows(Database &db, const char *table, std::initializer_list<const char *> fields) : rs_(db.openTable(QString::fromLatin1(table)))
    {
        for (const char *f : fields)
            fields_.push_back(rs_->fieldIndex(QString::fromLatin1(f)));
    }
    void add(std::initializer_list<Value> values)
    {
        rs_->addNew();
        size_t i = 0;
        for (const Value &v : values)
            rs_->setValue(fields_[i++], v);
        rs_->update();
    }

private:
    std::shared_ptr<Recordset> rs_;
    std::vector<int> fields_;
};

struct CardSums
{
    // Kept in whole thousandths, as the program keeps a card's totals and works its running
    // balances, so the company holds what the program would have written: a list's first
    // opening finds every balance right and writes none.
    int decimals = kMoneyDecimals; // a stock card's quantities: kQuantityDecimals
    qint64 debitUnits = 0, creditUnits = 0, runningUnits = 0;
    double add(double debit, double credit)
    {
        const qint64 d = wholeUnits(debit, decimals), c = wholeUnits(credit, decimals);
        debitUnits += d;
        creditUnits += c;
        if (d > 0)
            runningUnits += d;
        if (c > 0)
            runningUnits -= c;
        return fromUnits(runningUnits, decimals);
    }
    double brc() const { return fromUnits(debitUnits, decimals); }
    double alc() const { return fromUnits(creditUnits, decimals); }
    double bak() const { return fromUnits(debitUnits - creditUnits, decimals); }
};

// The ten years day by day, each kind of business spread evenly over the days, so every file
// holds its rows in date order as a company writes them.
class TenYears
{
public:
    explicit TenYears(Database &db) : db_(db), rnd_(20250101) {}

    void make()
    {
        const int days = int(kFirstDay.daysTo(kLastDay)) + 1;
        int year = -1;
        std::optional<Transaction> tx;
        openFiles();
        for (int d = 0; d < days; ++d) {
            const QDate day = kFirstDay.addDays(d);
            if (day.year() != year) {
                if (tx)
                    tx->commit();
                tx.reset();
                tx.emplace(db_);
                year = day.year();
            }
            const double serial = dateSerial(day);
            const auto due = [&](qint64 total, qint64 done) { return qint64(double(total) * (d + 1) / days) - done; };
            for (qint64 n = due(kInvoices, invoices_); n > 0; --n)
                invoice(serial);
            for (qint64 n = due(kCashMovements, cash_); n > 0; --n)
                cashMovement(false, serial);
            for (qint64 n = due(kBankMovements, bank_); n > 0; --n)
                cashMovement(true, serial);
            for (qint64 n = due(kCheques / kChequesPerBordro, bordros_); n > 0; --n)
                bordro(serial);
            for (qint64 n = due(kSales, sales_); n > 0; --n)
                sale(serial);
            for (qint64 n = due(kSales * kNotesPerSale / 2, collections_); n > 0; --n)
                collection(serial);
            for (qint64 n = due(kStockMovements - kInvoices * kLinesPerInvoice, manualStock_); n > 0; --n)
                manualStockMovement(serial);
            if (day.day() == 1)
                salaries(serial, day);
            // The hand-entered account movements fill the file up to its size.
            const qint64 otherAccount = kAccountMovements - kInvoices - kCashMovements / 2 - kBankMovements / 2 -
                                        kCheques / kChequesPerBordro - 2 * kSales - kSales * kNotesPerSale / 2;
            for (qint64 n = due(otherAccount, manualAccount_); n > 0; --n)
                manualAccountMovement(serial);
        }
        cards();
        tx->commit();
    }

    qint64 accountRows(int i) const { return accountRows_[size_t(i)]; }
    qint64 stockRows(int i) const { return stockRows_[size_t(i)]; }

private:
    int pick(int busyPerMille, int count)
    {
        return int(rnd_() % 1000) < busyPerMille ? 0 : 1 + int(rnd_() % unsigned(count - 1));
    }
    double amount(int upTo) { return double(rnd_() % unsigned(upTo * 100)) / 100.0 + 1; }

    void openFiles()
    {
        carihar_ = std::make_unique<Rows>(db_, "carihar", std::initializer_list<const char *>{"ref", "eno", "tar", "ckod", "href", "tip", "ack", "brc", "alc", "bak"});
        stokhar_ = std::make_unique<Rows>(db_, "stokhar", std::initializer_list<const char *>{"ref", "eno", "tar", "skod", "ckod", "bfiy", "tip", "ack", "brc", "alc"});
        for (int k = 0; k < 4; ++k) {
            headers_[k] = std::make_unique<Rows>(db_, kKinds[k].header, std::initializer_list<const char *>{"ckod", "tar", "eno", "top", "kdv", "gtop", "vade", "FKes", "Ack"});
            lines_[k] = std::make_unique<Rows>(db_, kKinds[k].lines, std::initializer_list<const char *>{"ref", "eno", "ckod", "Stkod", "tar", "adet", "fiy", "tut", "isk1", "isk2", "isk3"});
        }
        kasahar_ = std::make_unique<Rows>(db_, "kasahar", std::initializer_list<const char *>{"ref", "kkod", "ckod", "tar", "eno", "tip", "ack", "tut"});
        bankahar_ = std::make_unique<Rows>(db_, "bankahar", std::initializer_list<const char *>{"ref", "bkod", "ckod", "tar", "eno", "tip", "ack", "tut"});
        cekbor_ = std::make_unique<Rows>(db_, "cekbor", std::initializer_list<const char *>{"bno", "tar", "ckod", "csay", "ogun", "tut"});
        cekhar_ = std::make_unique<Rows>(db_, "cekhar", std::initializer_list<const char *>{"ref", "bno", "ckod", "tar", "dur", "tip", "cekn", "vad", "tut", "asl", "bnk"});
        taksat_ = std::make_unique<Rows>(db_, "taksat", std::initializer_list<const char *>{"ckod", "tar", "eno", "ack", "tsay", "vbas", "pal", "top"});
        takbor_ = std::make_unique<Rows>(db_, "takbor", std::initializer_list<const char *>{"bno", "tar", "ckod", "tut", "tsay", "vbas", "tip"});
        takhar_ = std::make_unique<Rows>(db_, "takhar", std::initializer_list<const char *>{"ref", "bno", "ckod", "senn", "vad", "tut", "odenen", "drm"});
        perhar_ = std::make_unique<Rows>(db_, "perhar", std::initializer_list<const char *>{"ref", "eno", "tar", "ckod", "tip", "ack", "brc", "alc", "bak"});
        accounts_.assign(kAccounts, {});
        accountRows_.assign(kAccounts, 0);
        stocks_.assign(kStocks, CardSums{.decimals = kQuantityDecimals});
        stockRows_.assign(kStocks, 0);
        persons_.assign(kPersonnel, {});
    }

    void accountMovement(int a, const QString &eno, double tar, qint64 href, const char *tip, const QString &ack, double brc,
                         double alc)
    {
        const double bak = accounts_[size_t(a)].add(brc, alc);
        ++accountRows_[size_t(a)];
        carihar_->add({++accountRef_, eno, tar, accountCode(a), href ? Value(href) : Value(), tip, ack, brc, alc, bak});
    }
    void stockMovement(int s, const QString &eno, double tar, int a, double price, const char *tip, double in, double out)
    {
        stocks_[size_t(s)].add(in, out);
        ++stockRows_[size_t(s)];
        stokhar_->add({++stockRef_, eno, tar, stockCode(s), a >= 0 ? Value(accountCode(a)) : Value(), price, tip,
                       QStringLiteral("Hareket"), in, out});
    }

    struct Kind
    {
        const char *header, *lines, *accountType, *accountPrefix, *stockType;
        bool sales; // debit on the account, stock out
    };
    static constexpr Kind kKinds[4] = {{"satis", "sathar", "SF", "S", "SF", true},
                                       {"alis", "alhar", "AF", "A", "AF", false},
                                       {"satipt", "satipthar", "SI", "SI", "SI", false},
                                       {"alipt", "alipthar", "AI", "AI", "AI", true}};

    void invoice(double tar)
    {
        const unsigned r = rnd_() % 100;
        const int k = r < 60 ? 0 : r < 90 ? 1 : r < 96 ? 2 : 3;
        const Kind &kind = kKinds[k];
        const QString number = QString::number(100001 + numbers_[k]++);
        const int a = pick(kBusyAccount, kAccounts);
        double total = 0;
        for (int l = 0; l < kLinesPerInvoice; ++l) {
            const int s = pick(kBusyStock, kStocks);
            const double adet = double(1 + rnd_() % 20), fiy = amount(500);
            const int isk = int(rnd_() % 3) * 5;
            const double tut = adet * fiy;
            total += tut - tut * isk / 100;
            lines_[k]->add({++lineRefs_[k], number, accountCode(a), stockCode(s), tar, adet, fiy, tut, isk, 0, 0});
            stockMovement(s, QString::fromLatin1(kind.accountPrefix) + number, tar, a, fiy, kind.stockType,
                          kind.sales ? 0.0 : adet, kind.sales ? adet : 0.0);
        }
        const double vat = std::round(total * 18) / 100, gross = total + vat;
        headers_[k]->add({accountCode(a), tar, number, total, vat, gross, QStringLiteral("30"), QStringLiteral("H"),
                          QStringLiteral("Fatura notu %1").arg(number)});
        accountMovement(a, QString::fromLatin1(kind.accountPrefix) + number, tar, 0, kind.accountType,
                        QStringLiteral("Fatura"), kind.sales ? gross : 0.0, kind.sales ? 0.0 : gross);
        ++invoices_;
    }

    void cashMovement(bool bank, double tar)
    {
        const qint64 ref = bank ? ++bank_ : ++cash_;
        const QString box = bank ? QStringLiteral("B%1").arg(1 + rnd_() % 5)
                                 : int(rnd_() % 1000) < kBusyBox ? QStringLiteral("01")
                                                                  : QStringLiteral("0%1").arg(2 + rnd_() % 2);
        const QString eno = QString::number(100000 + ref);
        const double tut = amount(2000);
        // Every other movement is a collection or payment of an account.
        const bool account = ref % 2 == 0;
        const char *tip = account ? (rnd_() % 2 ? "TH" : "TD") : kOtherCashTypes[rnd_() % 5];
        const int a = account ? pick(kBusyAccount, kAccounts) : -1;
        (bank ? bankahar_ : kasahar_)->add({ref, box, a >= 0 ? Value(accountCode(a)) : Value(), tar, eno, tip,
                                            QStringLiteral("Kasa hareketi"), tut});
        CardSums &sums = bank ? banks_[box] : boxes_[box];
        const bool flowsIn = cashMovementFlow(QString::fromLatin1(tip)) == Flow::In;
        sums.add(flowsIn ? tut : 0.0, flowsIn ? 0.0 : tut);
        if (account) {
            const bool in = tip[1] == 'H';
            accountMovement(a, (bank ? QStringLiteral("B") : QStringLiteral("K")) + eno, tar, ref, tip,
                            QStringLiteral("Kasa"), in ? 0.0 : tut, in ? tut : 0.0);
        }
    }
    static constexpr const char *kOtherCashTypes[5] = {"DT", "DO", "FT", "FO", "CT"};

    void bordro(double tar)
    {
        const QString bno = QString::number(1001 + bordros_++);
        const int a = pick(kBusyAccount, kAccounts);
        double total = 0;
        for (int c = 0; c < kChequesPerBordro; ++c) {
            const double tut = amount(5000);
            total += tut;
            static const char *states = "PCBTK";
            cekhar_->add({++chequeRef_, bno, accountCode(a), tar, QString(QLatin1Char(states[rnd_() % 5])), "M",
                          QString::number(500000 + chequeRef_), tar + 30 + rnd_() % 90, tut, QStringLiteral("Keşideci"),
                          QStringLiteral("Banka")});
        }
        cekbor_->add({bno, tar, accountCode(a), kChequesPerBordro, QStringLiteral("60"), total});
        accountMovement(a, QStringLiteral("M") + bno, tar, 0, "CG", QStringLiteral("Çek Girişi"), 0.0, total);
    }

    void sale(double tar)
    {
        const QString eno = QString::number(300001 + sales_++);
        const int a = pick(kBusyAccount, kAccounts);
        const double total = amount(20000) + 1000, down = std::round(total * 0.2 * 100) / 100;
        const double note = std::round((total - down) / kNotesPerSale * 100) / 100;
        taksat_->add({accountCode(a), tar, eno, QStringLiteral("Taksitli satış"), kNotesPerSale, tar + 30, down, total});
        takbor_->add({eno, tar, accountCode(a), total - down, kNotesPerSale, tar + 30, QStringLiteral("T")});
        for (int n = 0; n < kNotesPerSale; ++n) {
            const double vad = tar + 30.0 * (n + 1);
            const bool paid = vad < dateSerial(kLastDay) && rnd_() % 4 != 0;
            takhar_->add({++noteRef_, eno, accountCode(a), QString::number(noteRef_), vad, note, paid ? note : 0.0,
                          paid ? QStringLiteral("2") : QStringLiteral("1")});
        }
        openSales_.push_back({a, note, eno});
        accountMovement(a, QStringLiteral("S") + eno, tar, 0, "S", QStringLiteral("Taksitli satış"), total, 0.0);
        accountMovement(a, QStringLiteral("P") + eno, tar, 0, "P", QStringLiteral("Peşinat"), 0.0, down);
    }

    void collection(double tar)
    {
        ++collections_;
        if (openSales_.empty())
            return manualAccountMovement(tar);
        const OpenSale &s = openSales_[rnd_() % openSales_.size()];
        accountMovement(s.account, QStringLiteral("T") + s.eno, tar, 0, "T", QStringLiteral("Senet tahsilatı"), 0.0, s.note);
    }

    void manualAccountMovement(double tar)
    {
        ++manualAccount_;
        static const char *types[] = {"DB", "DA", "TH", "TD", "KC", "SC"};
        const char *tip = types[rnd_() % 6];
        const bool debit = accountMovementSide(QString::fromLatin1(tip)) == Side::Debit;
        const double tut = amount(3000);
        accountMovement(pick(kBusyAccount, kAccounts), QStringLiteral("E%1").arg(manualAccount_), tar, 0, tip,
                        QStringLiteral("Elle girilen"), debit ? tut : 0.0, debit ? 0.0 : tut);
    }

    void manualStockMovement(double tar)
    {
        ++manualStock_;
        static const char *types[] = {"GS", "CS", "DG", "DC"};
        const char *tip = types[rnd_() % 4];
        const bool in = stockMovementFlow(QString::fromLatin1(tip)) == Flow::In;
        const double adet = double(1 + rnd_() % 50);
        stockMovement(pick(kBusyStock, kStocks), QStringLiteral("E%1").arg(manualStock_), tar, -1, amount(300), tip,
                      in ? adet : 0.0, in ? 0.0 : adet);
    }

    void salaries(double tar, const QDate &day)
    {
        const int month = int(kFirstDay.daysTo(day) / 30);
        for (int p = 0; p < kPersonnel; ++p) {
            const bool accrual = month % 2 == 0;
            const double tut = 20000 + p * 10;
            const double bak = persons_[size_t(p)].add(accrual ? tut : 0.0, accrual ? 0.0 : tut);
            perhar_->add({++salaryRef_, QStringLiteral("E%1").arg(salaryRef_), tar, personCode(p), accrual ? "M1" : "MO",
                          QStringLiteral("Maaş"), accrual ? tut : 0.0, accrual ? 0.0 : tut, bak});
        }
    }

    // The cards with the totals of their movements.
    void cards()
    {
        Rows cari(db_, "cari", {"kod", "adi", "drm", "brc", "alc", "bak"});
        for (int a = 0; a < kAccounts; ++a) {
            const CardSums &s = accounts_[size_t(a)];
            cari.add({accountCode(a), QStringLiteral("MÜŞTERİ %1 TİCARET").arg(a + 1), "2", s.brc(), s.alc(), s.bak()});
        }
        Rows stok(db_, "stok", {"kod", "adi", "brm", "kdv", "fiy", "brc", "alc", "bak"});
        for (int i = 0; i < kStocks; ++i) {
            const CardSums &s = stocks_[size_t(i)];
            stok.add({stockCode(i), QStringLiteral("STOK KARTI %1").arg(i + 1), "AD", 18, 10.0, s.brc(), s.alc(), s.bak()});
        }
        Rows personel(db_, "personel", {"kod", "adi", "brc", "alc", "bak"});
        for (int p = 0; p < kPersonnel; ++p) {
            const CardSums &s = persons_[size_t(p)];
            personel.add({personCode(p), QStringLiteral("PERSONEL %1").arg(p + 1), s.brc(), s.alc(), s.bak()});
        }
        Rows kasa(db_, "kasa", {"kod", "adi", "gir", "cik"});
        for (const auto &[kod, s] : boxes_)
            kasa.add({kod, QStringLiteral("KASA ") + kod, s.brc(), s.alc()});
        Rows banka(db_, "banka", {"kod", "adi", "gir", "cik"});
        for (const auto &[kod, s] : banks_)
            banka.add({kod, QStringLiteral("BANKA ") + kod, s.brc(), s.alc()});
    }

    struct OpenSale
    {
        int account;
        double note;
        QString eno;
    };

    Database &db_;
    std::mt19937 rnd_;
    std::unique_ptr<Rows> carihar_, stokhar_, headers_[4], lines_[4], kasahar_, bankahar_, cekbor_, cekhar_, taksat_,
        takbor_, takhar_, perhar_;
    std::vector<CardSums> accounts_, stocks_, persons_;
    std::vector<qint64> accountRows_, stockRows_;
    std::map<QString, CardSums> boxes_, banks_;
    std::vector<OpenSale> openSales_;
    qint64 accountRef_ = 0, stockRef_ = 0, lineRefs_[4] = {}, numbers_[4] = {}, chequeRef_ = 0, noteRef_ = 0,
           salaryRef_ = 0;
    qint64 invoices_ = 0, cash_ = 0, bank_ = 0, bordros_ = 0, sales_ = 0, collections_ = 0, manualStock_ = 0,
           manualAccount_ = 0;
};

// A company of `rows` cash movements of box "01" alone, numbered 100001 on.
void makeCashCompany(const QString &folder, int rows)
{
    auto db = openCompanyDatabase(folder);
    Transaction tx(db);
    Rows kasahar(*db, "kasahar", {"ref", "kkod", "ckod", "tar", "eno", "tip", "ack", "tut"});
    const double start = dateSerial(kFirstDay);
    for (int i = 0; i < rows; ++i)
        kasahar.add({i + 1, "01", accountCode(i % kAccounts), start + double(i) * 3650 / rows, QString::number(100001 + i),
                     i % 2 ? "TH" : "TD", QStringLiteral("Kasa"), 100.0});
    Rows kasa(*db, "kasa", {"kod", "adi", "gir", "cik"});
    kasa.add({"01", "MERKEZ", 0.0, 0.0});
    tx.commit();
}

// `fill` run in a child process: what a generation leaves in the heap (a large store of free
// blocks the measured actions would then be served from) is no part of the program.
std::function<void(const QString &)> inChild(std::function<void(const QString &)> fill)
{
    return [fill](const QString &folder) {
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            fill(folder);
            std::fflush(stdout);
            ::_exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the generation failed\n");
            std::exit(2);
        }
    };
}

// ---- Measures ------------------------------------------------------------------------------

struct Measure
{
    const char *what;
    std::vector<double> ours, plain; // seconds, the first run first
    double goal;
};

std::vector<Measure> measures;
double baseMemory = 0, peakMemory = 0;
const char *peakAfter = "";
std::vector<std::pair<const char *, double>> memoryAfter; // the highest after each action

void noteMemory(const char *after)
{
    const double m = rssAnonMb();
    if (m > peakMemory) {
        peakMemory = m;
        peakAfter = after;
    }
    for (auto &[what, highest] : memoryAfter)
        if (qstrcmp(what, after) == 0) {
            highest = std::max(highest, m);
            return;
        }
    memoryAfter.emplace_back(after, m);
}

void printMeasure(const Measure &m)
{
    const double ratio = median(m.ours) / median(m.plain);
    std::printf("%s: first run %.1f ms, median %.1f ms; plain SQLite first run %.1f ms, median %.1f ms; "
                "ratio %.2f (goal <= %g)%s\n",
                m.what, m.ours.front() * 1000, median(m.ours) * 1000, m.plain.front() * 1000, median(m.plain) * 1000, ratio,
                m.goal, ratio <= m.goal ? "" : "  OVER");
}

// Sends a key to a widget as the keyboard would.
void press(QWidget *w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The plain detailed report to its first screen: the sums before the first date and of the
// period (the range holds every code, so none is asked for), then the first screen's movements
// in date order with their accounts' names, their invoices' terms and notes and the lines with
// their stock names.
void plainDetailed(const QString &folder, double from, double to, int screen)
{
    sqlite3 *db = bench::openPlain(folder);
    sqlite3_stmt *carried = bench::prepared(db, "SELECT total(brc),total(alc) FROM carihar WHERE tar>=? AND tar<?");
    sqlite3_bind_double(carried, 1, dateSerial(QDate(1000, 1, 1)));
    sqlite3_bind_double(carried, 2, from);
    sqlite3_step(carried);
    sqlite3_stmt *period = bench::prepared(db, "SELECT count(*),total(brc),total(alc) FROM carihar WHERE +tar>=? AND +tar<?");
    sqlite3_bind_double(period, 1, from);
    sqlite3_bind_double(period, 2, to);
    sqlite3_step(period);
    sqlite3_stmt *first = bench::prepared(
        db, "SELECT m.tar,m.eno,m.ack,m.ckod,m.tip,m.brc,m.alc,c.adi FROM carihar m LEFT JOIN cari c ON c.kod=m.ckod "
            "WHERE m.tar>=? AND m.tar<? ORDER BY m.tar LIMIT ?");
    sqlite3_bind_double(first, 1, from);
    sqlite3_bind_double(first, 2, to);
    sqlite3_bind_int(first, 3, screen);
    const char *kinds[][4] = {{"SF", "S", "satis", "sathar"}, {"AF", "A", "alis", "alhar"},
                              {"SI", "SI", "satipt", "satipthar"}, {"AI", "AI", "alipt", "alipthar"}};
    sqlite3_stmt *headers[4], *lines[4];
    for (int k = 0; k < 4; ++k) {
        headers[k] = bench::prepared(db, QStringLiteral("SELECT vade,Ack FROM %1 WHERE eno=?").arg(QLatin1String(kinds[k][2])));
        lines[k] = bench::prepared(db, QStringLiteral("SELECT l.Stkod,s.adi,l.adet,l.fiy,l.tut,l.isk1,l.isk2,l.isk3 FROM %1 l "
                                                      "LEFT JOIN stok s ON s.kod=l.Stkod WHERE l.eno=? ORDER BY l.rowid")
                                           .arg(QLatin1String(kinds[k][3])));
    }
    int rows = 0;
    while (rows < screen && sqlite3_step(first) == SQLITE_ROW) {
        ++rows;
        const QByteArray tip(reinterpret_cast<const char *>(sqlite3_column_text(first, 4)));
        const QByteArray eno(reinterpret_cast<const char *>(sqlite3_column_text(first, 1)));
        for (int k = 0; k < 4; ++k)
            if (tip == kinds[k][0] && eno.startsWith(kinds[k][1])) {
                const QByteArray key = eno.mid(int(qstrlen(kinds[k][1])));
                for (sqlite3_stmt *st : {headers[k], lines[k]}) {
                    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                    while (sqlite3_step(st) == SQLITE_ROW)
                        if (st == lines[k])
                            ++rows;
                    sqlite3_reset(st);
                }
                rows += 2;
            }
    }
    for (sqlite3_stmt *st : {carried, period, first})
        sqlite3_finalize(st);
    for (int k = 0; k < 4; ++k) {
        sqlite3_finalize(headers[k]);
        sqlite3_finalize(lines[k]);
    }
    sqlite3_close(db);
}

// A plain card rebuild: the movements read once in storage order, summed by code as stored (the
// codes of the bench are one spelling each), the cards zeroed and then written by code.
void plainRebuild(const QString &folder, const char *movements, const char *codeField, const char *cards,
                  const QStringList &brcTypes, const QStringList &alcTypes)
{
    sqlite3 *db = bench::openPlainReadWrite(folder);
    bench::exec(db, "BEGIN IMMEDIATE");
    bench::exec(db, QStringLiteral("UPDATE %1 SET brc=0,alc=0,bak=0").arg(QLatin1String(cards)).toUtf8().constData());
    const auto list = [](const QStringList &types) {
        QStringList quoted;
        for (const QString &t : types)
            quoted << QLatin1Char('\'') + t + QLatin1Char('\'');
        return quoted.join(u',');
    };
    const QString sql = QStringLiteral("SELECT %1, CASE WHEN tip IN (%2) THEN brc END, CASE WHEN tip IN (%3) THEN alc END "
                                       "FROM %4 WHERE tip IN (%2) OR tip IN (%3)")
                            .arg(QLatin1String(codeField), list(brcTypes), list(alcTypes), QLatin1String(movements));
    sqlite3_stmt *read = bench::prepared(db, sql);
    struct PlainSums
    {
        double brc = 0, alc = 0;
    };
    std::unordered_map<std::string, PlainSums> sums;
    std::string code;
    while (sqlite3_step(read) == SQLITE_ROW) {
        if (sqlite3_column_type(read, 0) == SQLITE_NULL)
            continue;
        code.assign(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)), size_t(sqlite3_column_bytes(read, 0)));
        PlainSums &s = sums[code];
        s.brc += sqlite3_column_double(read, 1);
        s.alc += sqlite3_column_double(read, 2);
    }
    sqlite3_finalize(read);
    sqlite3_stmt *write =
        bench::prepared(db, QStringLiteral("UPDATE %1 SET brc=?,alc=?,bak=? WHERE kod=?").arg(QLatin1String(cards)));
    for (const auto &[k, s] : sums) {
        sqlite3_bind_double(write, 1, s.brc);
        sqlite3_bind_double(write, 2, s.alc);
        sqlite3_bind_double(write, 3, s.brc - s.alc);
        sqlite3_bind_text(write, 4, k.data(), int(k.size()), SQLITE_STATIC);
        bench::step(db, write);
    }
    sqlite3_finalize(write);
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
}

// One opening of the movement list W on card `code`, in seconds, its memory noted while it shows
// the list; says so when the list does not show `rows` rows standing on the last.
template <class W>
double timeList(const QString &code, int rows, const char *what)
{
    return bench::timeOpening<W>(
               [&](W *w) {
                   w->codeBox()->setText(code);
                   w->lookup();
               },
               [&](W *w) {
                   noteMemory(what);
                   if (w->rowCount() != rows || w->currentRow() != rows - 1)
                       std::fprintf(stderr, "the list shows %d rows, not %d\n", w->rowCount(), rows);
               }) /
           1000;
}

// A plain opening of a card's movements: a fresh connection, every row of the card read through
// an index in date and `ref` order.
qint64 plainList(const QString &folder, const char *sql, const QString &code, double until = 0)
{
    sqlite3 *db = bench::openPlainBare(folder);
    bench::exec(db, "PRAGMA cache_size=-16384");
    sqlite3_stmt *st = bench::prepared(db, sql);
    bench::bindText(st, 1, code);
    if (until > 0)
        sqlite3_bind_double(st, 2, until);
    qint64 rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenQuietly();
    returnLargeBlocksToTheSystem(); // as the program does at its start
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    keepDrawnPicturesFew();
    const int runs = bench::runsArg(argc, argv, 5);
    const QByteArray actions = argc > 2 ? QByteArray(argv[2]) : QByteArray("1234");
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    qint64 busyAccountRows = 0, busyStockRows = 0;
    const QString folder = bench::companyFilledOnce(
        root, QStringLiteral("T10"), QStringLiteral("making the ten-year company ..."), inChild([](const QString &f) {
            auto db = openCompanyDatabase(f);
            TenYears years(*db);
            years.make();
        }));
    std::printf("company file: %.0f MB\n", double(QFileInfo(companyDbPath(folder)).size()) / 1e6);

    // The program with the company open, as after its choice in the company list: the main
    // window shown, the company opened. Its private memory is what every action is measured
    // against.
    wireWindows();
    Ana main;
    main.show();
    main.start(); // the company list, as at every start
    settle();
    const OpenResult opened = firmaac(root, QStringLiteral("T10"), QStringLiteral("ON YILLIK FİRMA"), QStringLiteral("2025"));
    if (opened.outcome != OpenResult::Outcome::Opened) {
        std::fprintf(stderr, "the company did not open: %s\n", qPrintable(opened.error));
        return 2;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible())
            w->close();
    settle();
    main.unlockMenu();
    g().formMode = 1;
    auto company = openCompanyDatabase(folder);
    {
        auto count = [&](const char *table, const char *field, const QString &code) {
            return company->openQuery(Query(table).where(F(field) == code))->recordCount();
        };
        busyAccountRows = count("carihar", "ckod", accountCode(0));
        busyStockRows = count("stokhar", "skod", stockCode(0));
    }
    const qint64 busyBoxRows = company->openQuery(Query("kasahar").where(F("kkod") == "01"))->recordCount();
    std::printf("busiest account %lld, stock %lld, cash box %lld movements\n", busyAccountRows, busyStockRows, busyBoxRows);
    settle();
    baseMemory = peakMemory = rssAnonMb();

    // 1. The detailed report over every account and the ten years, with invoice details.
    if (actions.contains('1')) {
        Measure m{"detailed report over every account to its first screen with its totals", {}, {}, 2};
        const double from = dateSerial(kFirstDay), to = dateSerial(kLastDay) + 1;
        for (int r = 0; r < runs; ++r) {
            m.plain.push_back(bench::seconds([&] { plainDetailed(folder, from, to, 40); }));
            auto *w = showWindow<CariDetay>();
            settle();
            w->box(2)->setText(dateText(kFirstDay));
            w->box(3)->setText(dateText(kLastDay));
            w->invoiceDetails()->setChecked(true);
            w->invoiceNote()->setChecked(true);
            m.ours.push_back(bench::seconds([&] {
                w->raporOl();
                w->grid()->viewport()->repaint();
            }));
            if (r == 0)
                std::printf("  grid: %d rows at once (first account %s, last %s)\n", w->rows()->rowCount(),
                            qPrintable(w->box(0)->text()), qPrintable(w->box(1)->text()));
            // The rows counted to the end while the user looks, and read screen by screen: the
            // rows join the grid as it reaches them.
            const double counted = bench::seconds([&] {
                while (!w->rows()->complete())
                    QApplication::processEvents(QEventLoop::AllEvents, 100);
            });
            w->grid()->setCurrentIndex(w->rows()->index(1, 0));
            for (int page = 0; page < 100; ++page) {
                press(w->grid(), Qt::Key_PageDown);
                w->grid()->viewport()->repaint();
                settle();
            }
            const int reached = w->grid()->currentIndex().row(), inGrid = w->rows()->rowCount();
            noteMemory("the detailed report");
            // End: every row in the grid, the totals last.
            const double end = bench::seconds([&] {
                press(w->grid(), Qt::Key_End);
                w->grid()->viewport()->repaint();
            });
            if (r == 0) {
                std::printf("  every row counted in %.2f s more; a hundred pages down: row %d, %d rows in the grid\n",
                            counted, reached, inGrid);
                std::printf("  End: %.0f ms to row %d of %d grid rows, private memory %.1f MB (not in the goal: the "
                            "grid's header keeps 8 bytes a row)\n",
                            end * 1000, w->grid()->currentIndex().row(), w->rows()->rowCount(), rssAnonMb());
            }
            w->close();
            settle();
            noteMemory("the detailed report closed");
        }
        printMeasure(m);
        measures.push_back(m);
    }

    // 2. The card rebuilds.
    if (actions.contains('2')) {
        QStringList accountTypes, in, out, salary;
        for (const AccountMovementTypeInfo &t : accountMovementTypes())
            accountTypes << t.code.toString();
        for (const StockMovementTypeInfo &t : stockMovementTypes())
            (t.flow == Flow::In ? in : t.flow == Flow::Out ? out : salary) << t.code.toString();
        salary.clear();
        for (const PersonnelMovementTypeInfo &t : personnelMovementTypes())
            salary << t.code.toString();
        salary << QStringLiteral("BD") << QStringLiteral("AD");
        const struct
        {
            const char *what;
            QString (*run)(Database &);
            const char *movements, *code, *cards;
            QStringList brc, alc;
        } rebuilds[] = {
            {"stock card rebuild (1,000,000 movements)", maintenance::stokkartservis, "stokhar", "skod", "stok", in, out},
            {"account card rebuild (400,000 movements)", maintenance::carikartservis, "carihar", "ckod", "cari", accountTypes, accountTypes},
            {"personnel rebuild (24,000 movements)", maintenance::personelhareketservis, "perhar", "ckod", "personel", salary, salary},
        };
        for (const auto &rb : rebuilds) {
            Measure m{rb.what, {}, {}, 2};
            for (int r = 0; r < runs; ++r) {
                m.plain.push_back(bench::seconds([&] { plainRebuild(folder, rb.movements, rb.code, rb.cards, rb.brc, rb.alc); }));
                m.ours.push_back(bench::seconds([&] {
                    const QString e = rb.run(*company);
                    if (!e.isEmpty())
                        std::fprintf(stderr, "%s\n", qPrintable(e));
                }));
                noteMemory(rb.what);
            }
            printMeasure(m);
            measures.push_back(m);
        }
    }

    // 3. The first opening of the busiest cards' movement lists after the company is opened:
    // nothing holds the company's connection between the runs, so each window opens it afresh.
    company.reset();
    settle();
    if (actions.contains('3')) {
        Measure account{"account movement list of the busiest account, first opening", {}, {}, 3};
        Measure stock{"stock movement list of the busiest stock, first opening", {}, {}, 3};
        Measure box{"cash monitoring of the busiest cash box, first opening", {}, {}, 3};
        const double until = dateSerial(kLastDay) + 1;
        for (int r = 0; r < runs; ++r) {
            account.plain.push_back(bench::seconds([&] {
                plainList(folder, "SELECT * FROM carihar WHERE ckod=? ORDER BY tar,ref", accountCode(0));
            }));
            account.ours.push_back(timeList<Hargir>(accountCode(0), int(busyAccountRows), "the account movement list"));
            stock.plain.push_back(bench::seconds([&] {
                plainList(folder, "SELECT * FROM stokhar WHERE skod=? ORDER BY tar,ref", stockCode(0));
            }));
            stock.ours.push_back(timeList<Shargir>(stockCode(0), int(busyStockRows), "the stock movement list"));
            box.plain.push_back(bench::seconds([&] {
                plainList(folder, "SELECT * FROM kasahar WHERE kkod=? AND tar<? ORDER BY tar,ref", QStringLiteral("01"), until);
            }));
            box.ours.push_back(bench::timeOpening<cash::Kasaiz>(
                                   [&](cash::Kasaiz *w) {
                                       w->text1(0)->setText(QStringLiteral("01"));
                                       w->text1(0)->setFocus();
                                       press(w->text1(0), Qt::Key_Return);
                                       w->text1(1)->setText(dateText(kLastDay));
                                       press(w->text1(1), Qt::Key_Return);
                                   },
                                   [&](cash::Kasaiz *w) {
                                       noteMemory("cash monitoring");
                                       if (w->grid()->model() == nullptr || w->grid()->model()->rowCount() != busyBoxRows)
                                           std::fprintf(stderr, "the monitoring list shows %d rows, not %lld\n",
                                                        w->grid()->model() ? w->grid()->model()->rowCount() : -1,
                                                        busyBoxRows);
                                   }) /
                               1000);
        }
        for (const Measure *m : {&account, &stock, &box}) {
            printMeasure(*m);
            measures.push_back(*m);
        }
    }

    // 4. The receipt number proposal at 1,000,000 against 10,000 cash movements.
    if (actions.contains('4')) {
        const QString big = bench::companyFilledOnce(root, QStringLiteral("R1M"), QStringLiteral("writing 1,000,000 cash movements ..."),
                                                     inChild([](const QString &f) { makeCashCompany(f, 1000000); }));
        const QString small = bench::companyFilledOnce(root, QStringLiteral("R10K"), QStringLiteral("writing 10,000 cash movements ..."),
                                                       inChild([](const QString &f) { makeCashCompany(f, 10000); }));
        auto bigDb = openCompanyDatabase(big);
        auto smallDb = openCompanyDatabase(small);
        Measure m{"receipt number proposal, 1,000,000 against 10,000 cash movements", {}, {}, 1.5};
        QString a, b;
        for (int r = 0; r < runs; ++r) {
            m.plain.push_back(bench::seconds([&] { b = cash::proposeReceiptNumber(*smallDb, *cash::bookOf(1)); }));
            m.ours.push_back(bench::seconds([&] { a = cash::proposeReceiptNumber(*bigDb, *cash::bookOf(1)); }));
            noteMemory("the receipt number proposal");
        }
        std::printf("  proposed %s and %s\n", qPrintable(a), qPrintable(b));
        const double ratio = median(m.ours) / median(m.plain);
        std::printf("%s: first run %.2f ms, median %.2f ms at 1,000,000; first run %.2f ms, median %.2f ms at 10,000; "
                    "ratio %.2f (goal <= 1.5)%s\n",
                    m.what, m.ours.front() * 1000, median(m.ours) * 1000, m.plain.front() * 1000, median(m.plain) * 1000,
                    ratio, ratio <= 1.5 ? "" : "  OVER");
    }

    // 5. Memory.
    for (const auto &[what, highest] : memoryAfter)
        std::printf("  private memory after %s: %.1f MB\n", what, highest);
    const double ratio = peakMemory / baseMemory;
    constexpr double kMemoryGoal = 1.7;
    std::printf("private memory (RssAnon): %.1f MB once the company is open, highest %.1f MB (after %s); "
                "ratio %.2f (goal <= %g)%s\n",
                baseMemory, peakMemory, peakAfter, ratio, kMemoryGoal, ratio <= kMemoryGoal ? "" : "  OVER");
    // The program's files closed before it ends, as its exit closes them.
    closeCompany();
    g().reset();
    return 0;
}
