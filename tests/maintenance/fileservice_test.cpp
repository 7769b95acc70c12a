// The file service without windows: the card rebuilds, the movement services, the waybill
// clean-up and the posting checks; the guard that keeps a bulk run alone in its company.
#include "maintenancefixture.h"

#include "common/child.h"
#include "common/desktopnumbers.h"
#include "core/genel.h"
#include "data/company.h"
#include "maintenance/bulkguard.h"
#include "maintenance/codechange.h"
#include "maintenance/fileservice.h"
#include "documents/document.h"
#include "documents/posting.h"
#include "documents/totals.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "stock_movements/recipes.h"

#include <QFileInfo>

#include <array>
#include <functional>
#include <iostream>
#include <string>

using namespace melvork;
using namespace melvork::maintenance;
using melvork::test::addRow;

namespace {

// The other program, one command a line: "mark" marks it present in the company folder it
// was given ("marked"), "drop" drops the mark ("dropped").
int presentElsewhere(const QStringList &args)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "mark")
            std::cout << (markCompanyOpen(args.value(0)).isEmpty() ? "marked" : "failed") << std::endl;
        else if (line == "drop") {
            dropCompanyMark();
            std::cout << "dropped" << std::endl;
        }
    }
    return 0;
}

const bool fileServiceChildren = test::registerChild("maint-present", presentElsewhere, false);

class FileService : public test::MaintenanceFixture
{
protected:
    void accountRow(qint64 ref, const char *code, const char *tip, double brc, double alc)
    {
        addRow(db(), "carihar", {{"ref", ref}, {"eno", "E1"}, {"ckod", code}, {"tip", tip}, {"brc", brc}, {"alc", alc}});
    }
    void stockRow(qint64 ref, const char *code, const char *tip, double brc, double alc, const char *eno = "E1")
    {
        addRow(db(), "stokhar", {{"ref", ref}, {"eno", eno}, {"skod", code}, {"tip", tip}, {"brc", brc}, {"alc", alc}});
    }
    // The account and the stock card `code` as an earlier version left them past the card limit,
    // with movements (refs 10 on) of the codes given that keep each as it stands.
    void cardsPastTheLimit(const char *code, const std::array<const char *, 3> &accountCodes,
                           const std::array<const char *, 2> &stockCodes)
    {
        test::addCard(db(), "cari", code, "Devreden", 209999999999998.03, 0);
        test::addCard(db(), "stok", code, "Eski", 9000000000000.0, 8999999999000.0);
        accountRow(10, accountCodes[0], "BD", 70000000000000.0, 0);
        accountRow(11, accountCodes[1], "BD", 70000000000000.0, 0);
        accountRow(12, accountCodes[2], "BD", 69999999999998.03, 0);
        stockRow(13, stockCodes[0], "AF", 9000000000000.0, 0);
        stockRow(14, stockCodes[1], "SF", 0, 8999999999000.0);
    }
    // The note of a rebuild that left one card past the limit: `code`, its total `shown`.
    static QString pastLimitNote(const CardTotalRule &rule, const char *code, const char *shown)
    {
        return QStringLiteral("U Y A R I -> En Büyük Kart Toplamını Aşan 1 Kart Var.\n"
                              "En Büyük Kart Toplamı %1 Olabilir.\n"
                              "\nKart Kodu: %2   Kart Toplamı: %3"
                              "\n\nBu Kartlar Bakiyeyi Sınırdan Uzaklaştıran Kayıt Almaz.")
            .arg(QLatin1String(rule.largestUnits == kQuantityTotals.largestUnits ? "8,796,093,022,207.999" : "70,368,744,177,663.99"),
                 QLatin1String(code), QLatin1String(shown));
    }
};

} // namespace

TEST_F(FileService, AccountRebuildCountsEveryMovementTypeOnBothSidesThroughTheCollation)
{
    test::addCard(db(), "cari", "C1", "Bir", 999, 1);
    test::addCard(db(), "cari", "C2", "İki", 5, 0);
    test::addCard(db(), "cari", "C3", "Üç", 7, 7);
    test::addCard(db(), "cari", "C4", "Dört", 1, 0);
    accountRow(1, "C1", "SF", 100, 0);
    accountRow(2, "C1", "TH", 0, 40);
    accountRow(3, "C2", "SF", 250, 250); // a closed invoice: its total on both sides
    accountRow(4, "C2", "ST", 30, 0);    // left out before: counted now
    accountRow(5, "c3", "FT", 10.1234, 0);
    accountRow(6, "X9", "SF", 5, 0); // no card
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(card("cari", "C1"), "100|40|60");
    EXPECT_EQ(card("cari", "C2"), "280|250|30");
    EXPECT_EQ(card("cari", "C3"), "10.123|0|10.123");
    EXPECT_EQ(card("cari", "C4"), "0|0|0");
    // A second run gives the same.
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(card("cari", "C1"), "100|40|60");
}

// On a Turkish desktop the account card rebuild set every card to 0 / 0 / 0 and said it was
// done: each sum was rounded through the C library's number reader, which stops at "." there.
TEST_F(FileService, OnATurkishDesktopTheAccountRebuildSetsEveryCardToItsMovements)
{
    test::DesktopNumbers desktop("tr_TR.UTF-8");
    ASSERT_TRUE(desktop.decimalCommaInForce()) << desktop.missing();
    test::addCard(db(), "cari", "C1", "Bir", 0, 0);
    test::addCard(db(), "cari", "C2", "İki", 0, 0);
    accountRow(1, "C1", "SF", 100, 0);
    accountRow(2, "C1", "TH", 0, 40);
    accountRow(3, "C1", "SF", 118, 118); // a closed invoice
    accountRow(4, "C1", "ST", 35, 0);
    accountRow(5, "C2", "FT", 10.1234, 0);
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(card("cari", "C1"), "253|158|95");
    EXPECT_EQ(card("cari", "C2"), "10.123|0|10.123");
}

TEST_F(FileService, RebuildsOfAnEmptyMovementFileZeroEveryCard)
{
    test::addCard(db(), "cari", "C1", "Bir", 10, 4);
    test::addCard(db(), "stok", "S1", "Bir", 10, 4);
    test::addCard(db(), "personel", "P1", "Bir", 10, 4);
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(personelhareketservis(db()), QString());
    EXPECT_EQ(card("cari", "C1"), "0|0|0");
    EXPECT_EQ(card("stok", "S1"), "0|0|0");
    EXPECT_EQ(card("personel", "P1"), "0|0|0");
}

TEST_F(FileService, StockRebuildAddsOneSideByTheFlowOfEveryType)
{
    test::addCard(db(), "stok", "S1", "Bir", 0, 0);
    test::addCard(db(), "stok", "S2", "İki", 0, 0);
    stockRow(1, "S1", "SF", 5, 5);     // out: its alc only
    stockRow(2, "S1", "AF", 10.25, 3); // in: its brc only
    stockRow(3, "S1", "SI", 2, 0);     // sales return, in
    stockRow(4, "s1", "U2", 0, 1.125); // consumed by a production run, out
    stockRow(5, "S2", "AI", 0, 4);     // purchase return, out
    stockRow(6, "S2", "U1", 0.1, 0);   // produced, in
    EXPECT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(card("stok", "S1"), "12.25|6.125|6.125");
    EXPECT_EQ(card("stok", "S2"), "0.1|4|-3.9");
}

// Each card's movements are added together, codes equal through the collation, rows without a
// code or an amount adding nothing; the same for the stock rebuild's two sides and the
// personnel rebuild. They are added as decimals, so their order does not matter: 1e16 + 1
// - 1e16 is 1, where doubles added in the order written lost the 1.
TEST_F(FileService, RebuildsAddACardsRowsAsDecimalsWhateverTheirOrder)
{
    test::addCard(db(), "cari", "C1", "Bir", 0, 0);
    test::addCard(db(), "stok", "S1", "Bir", 0, 0);
    test::addCard(db(), "personel", "P1", "Bir", 0, 0);
    const struct { const char *code; double amount; } rows[] = {
        {"C1", 1e16}, {"c1", 1.0}, {"C1", -1e16}, {"c1", 0.5}, {nullptr, 7.0}, {"C1", 0.25}};
    qint64 ref = 0;
    for (const auto &r : rows) {
        ++ref;
        const Value code = r.code ? Value(QString::fromLatin1(r.code)) : Value();
        const QString stock = r.code ? QString::fromLatin1(r.code).replace(u'C', u'S').replace(u'c', u's') : QString();
        const QString person = r.code ? QString::fromLatin1(r.code).replace(u'C', u'P').replace(u'c', u'p') : QString();
        addRow(db(), "carihar", {{"ref", ref}, {"ckod", code}, {"tip", "SF"}, {"brc", r.amount}, {"alc", r.amount}});
        addRow(db(), "stokhar", {{"ref", ref}, {"skod", r.code ? Value(stock) : Value()}, {"tip", "AF"}, {"brc", r.amount}, {"alc", 1.0}});
        addRow(db(), "stokhar", {{"ref", 100 + ref}, {"skod", r.code ? Value(stock) : Value()}, {"tip", "SF"}, {"brc", 1.0}, {"alc", r.amount}});
        addRow(db(), "perhar", {{"ref", ref}, {"ckod", r.code ? Value(person) : Value()}, {"tip", "M1"}, {"brc", r.amount}, {"alc", Value()}});
    }
    addRow(db(), "carihar", {{"ref", 9}, {"ckod", "C1"}, {"tip", "SF"}, {"brc", Value()}, {"alc", Value()}});
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(personelhareketservis(db()), QString());
    // 1e16 + 1 + -1e16 + 0.5 + 0.25, the in and out rows of the stock apart.
    EXPECT_EQ(card("cari", "C1"), "1.75|1.75|0");
    EXPECT_EQ(card("stok", "S1"), "1.75|1.75|0");
    EXPECT_EQ(card("personel", "P1"), "1.75|0|1.75");
}

// Fault: the stock rebuild met the in and out sums of a code by the code without its blanks, so
// the out-flow rows of "S1" went to the rows of "S1 " and were lost. A row of "S1 " is S1's, as
// a posting takes it: the card has every row of both.
TEST_F(FileService, StockRebuildKeepsTheOutFlowOfACodeBesideOneWithATrailingBlank)
{
    test::addCard(db(), "stok", "S1", "Bir", 0, 0);
    stockRow(1, "S1 ", "AF", 4, 0);
    stockRow(2, "S1", "SF", 0, 3);
    stockRow(3, "S1", "AF", 2, 0);
    EXPECT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(card("stok", "S1"), "6|3|3");
}

// A movement coded "Q1 " (from an import or an earlier version) was left out of card Q1's
// rebuilt totals: the rebuilds grouped the codes with their blanks. Codes are compared as
// everywhere, blanks around them left out, through the collation.
TEST_F(FileService, AMovementCodedWithATrailingBlankWasLeftOutOfItsCard)
{
    test::addCard(db(), "cari", "Q1", "Bir", 0, 0);
    test::addCard(db(), "stok", "Q1", "Bir", 0, 0);
    test::addCard(db(), "personel", "Q1", "Bir", 0, 0);
    accountRow(1, "Q1 ", "SF", 50, 0);
    accountRow(2, "Q1", "TH", 0, 20);
    accountRow(3, " q1  ", "FT", 7.5, 0);
    accountRow(4, "  ", "SF", 9, 0); // a code of blanks: no card's
    stockRow(1, "Q1 ", "AF", 5, 0);
    stockRow(2, "q1", "SF", 0, 1.5);
    addRow(db(), "perhar", {{"ref", 1}, {"ckod", "Q1 "}, {"tip", "M1"}, {"brc", 1000.0}, {"alc", 0.0}});
    addRow(db(), "perhar", {{"ref", 2}, {"ckod", "Q1"}, {"tip", "AO"}, {"brc", 0.0}, {"alc", 300.0}});
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(personelhareketservis(db()), QString());
    EXPECT_EQ(card("cari", "Q1"), "57.5|20|37.5");
    EXPECT_EQ(card("stok", "Q1"), "5|1.5|3.5");
    EXPECT_EQ(card("personel", "Q1"), "1000|300|700");
}

TEST_F(FileService, PersonnelRebuildCountsTheSalaryTypesAndTheCarriedOverBalances)
{
    test::addCard(db(), "personel", "P1", "Bir", 0, 0);
    addRow(db(), "perhar", {{"ref", 1}, {"ckod", "P1"}, {"tip", "M1"}, {"brc", 1000.0}, {"alc", 0.0}});
    addRow(db(), "perhar", {{"ref", 2}, {"ckod", "P1"}, {"tip", "M3"}, {"brc", 50.25}, {"alc", 0.0}});
    addRow(db(), "perhar", {{"ref", 3}, {"ckod", "P1"}, {"tip", "AO"}, {"brc", 0.0}, {"alc", 300.0}});
    addRow(db(), "perhar", {{"ref", 4}, {"ckod", "P1"}, {"tip", "BD"}, {"brc", 20.0}, {"alc", 0.0}});
    addRow(db(), "perhar", {{"ref", 5}, {"ckod", "P1"}, {"tip", "XX"}, {"brc", 7.0}, {"alc", 0.0}});
    EXPECT_EQ(personelhareketservis(db()), QString());
    EXPECT_EQ(card("personel", "P1"), "1070.25|300|770.25");
}

TEST_F(FileService, MovementServicesPutCodesInCapitalsAndRoundAmounts)
{
    addRow(db(), "carihar", {{"ref", 1}, {"ckod", "ıi1"}, {"tip", "SF"}, {"brc", 10.005}, {"alc", 2.0}});
    addRow(db(), "carihar", {{"ref", 2}, {"ckod", "C2"}, {"tip", "SF"}, {"brc", Value()}, {"alc", 3.0}});
    addRow(db(), "stokhar", {{"ref", 1}, {"skod", "s1"}, {"tip", "SF"}, {"bfiy", 2.344}, {"brc", 0.0}, {"alc", 1.5}});
    addRow(db(), "kasahar", {{"ref", 1}, {"kkod", "01"}, {"ckod", "abc"}});
    EXPECT_EQ(carihareketservis(db()), QString());
    EXPECT_EQ(stokhareketservis(db()), QString());
    EXPECT_EQ(kasakontrol(db()), QString());
    const QStringList cf{QStringLiteral("ckod"), QStringLiteral("brc"), QStringLiteral("alc")};
    EXPECT_EQ(test::rowText(db(), "carihar", "ref", "1", cf), "Iİ1|10.01|2");
    EXPECT_EQ(test::rowText(db(), "carihar", "ref", "2", cf), "C2|0|3"); // no amount counts as 0
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", "1", {"skod", "bfiy", "alc"}), "s1|2.344|1.5");
    EXPECT_EQ(test::rowText(db(), "kasahar", "ref", "1", {"ckod"}), "ABC");
}

// "Stok Kartları Hareket Kontrol" rewrote a sound company: an invoice's save stores a line's net
// unit price whole (13,400.00 less 5 % and 2 % over 400 is 31.1885), and the check rounded it
// to 31.19, so that the stock reports' 400 x 31.19 no longer gave the line's 12,475.40. Sales
// and purchase invoices saved as F3 saves them, lines with and without discounts: the check
// leaves every table as it was.
TEST_F(FileService, TheStockMovementCheckRoundedAnInvoicesNetUnitPriceAndRewroteASoundCompany)
{
    ensureParameterRow(db(), ParameterWriter::DocumentWindow);
    test::addCard(db(), "cari", "C1", "Birinci Müşteri", 0, 0);
    test::addCard(db(), "stok", "K1", "Kumaş", 0, 0);
    test::addCard(db(), "stok", "K2", "Astar", 0, 0);
    struct Line
    {
        const char *code, *quantity, *price, *disc1, *disc2;
    };
    const Line lines[] = {
        {"K1", "400", "33.50", "5", "2"}, {"K2", "3", "33.33", "5", ""}, {"K2", "7", "14.30", "10", ""},
        {"K1", "2.5", "10.00", "", ""},
    };
    for (const DocumentKind kind : {DocumentKind::PurchaseInvoice, DocumentKind::SalesInvoice}) {
        Document d;
        d.kind = kind;
        d.PrintCopies = 1;
        d.RowCount = 5;
        d.clearGrid();
        d.Text1[docbox::Number] = kind == DocumentKind::SalesInvoice ? "100001" : "200";
        d.Text1[docbox::Date] = "05.01.2015";
        d.Text1[docbox::Customer] = "C1";
        d.fadi = "Birinci Müşteri";
        d.Text1[docbox::Term] = "30";
        d.FtTipi = "Açık";
        for (size_t r = 0; r < std::size(lines); ++r) {
            const Line &l = lines[r];
            DocumentRow &row = d.flex[r];
            row[doccol::Code] = QString::fromLatin1(l.code);
            row[doccol::Name] = QStringLiteral("ad");
            row[doccol::Quantity] = QString::fromLatin1(l.quantity);
            row[doccol::Price] = QString::fromLatin1(l.price);
            const double amount = decimalProduct(readAmount(row[doccol::Quantity]), readAmount(row[doccol::Price]), 2);
            row[doccol::Amount] = sayibicim(amount);
            row[doccol::Disc1] = QString::fromLatin1(l.disc1);
            row[doccol::Disc2] = QString::fromLatin1(l.disc2);
            row[doccol::Net] = sayibicim(lineNet(amount, readLenient(row[doccol::Disc1]), readLenient(row[doccol::Disc2]), 0));
        }
        totalsOnLines(db(), d);
        ScriptedMessages boxes;
        boxes.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, boxes);
        ASSERT_TRUE(d.SavedOk) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    }
    EXPECT_EQ(test::rowText(db(), "stokhar", "eno", "A200", {"skod", "bfiy", "brc"}), "K1|31.1885|400");

    const QStringList tables = db().tableNames();
    const QString before = test::exactDump(db(), tables);
    EXPECT_EQ(stokhareketservis(db()), QString());
    EXPECT_EQ(test::exactDump(db(), tables), before);
}

// Fault: the rebuilds stored floating sums, 0.1 + 0.2 as 0.30000000000000004 against a credit
// of 0.3 and a balance of 5.55e-17. Each card gets two movements a + b on one side and their
// sum on the other, over a few hundred pairs (money in cents, quantities in thousandths): every
// total is the decimal sum exactly, every balance 0.
TEST_F(FileService, RebuildsStoreTheDecimalSumsSoMovementsThatCancelOutLeaveZero)
{
    constexpr int kPairs = 300;
    const auto code = [](char kind, int i) {
        return QLatin1Char(kind) + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    };
    qint64 ref = 0;
    {
        Transaction tx(db());
        for (int i = 0; i < kPairs; ++i) {
            const auto [a, b] = test::typedPair(i);
            for (const char kind : {'C', 'S', 'P'}) {
                // Typed amounts have cents, quantities thousandths.
                const int decimals = kind == 'S' ? kQuantityDecimals : 2;
                const double x = fromUnits(a, decimals), y = fromUnits(b, decimals), sum = fromUnits(a + b, decimals);
                const QString c = code(kind, i);
                const char *cards = kind == 'C' ? "cari" : kind == 'S' ? "stok" : "personel";
                const char *moves = kind == 'C' ? "carihar" : kind == 'S' ? "stokhar" : "perhar";
                const char *field = kind == 'S' ? "skod" : "ckod";
                test::addCard(db(), QString::fromLatin1(cards), c, QStringLiteral("Kapalı"), 0, 0);
                const char *in = kind == 'C' ? "SF" : kind == 'S' ? "AF" : "M1";
                const char *out = kind == 'C' ? "TH" : kind == 'S' ? "SF" : "AO";
                addRow(db(), moves, {{"ref", ++ref}, {field, c}, {"tip", in}, {"brc", x}, {"alc", 0.0}});
                addRow(db(), moves, {{"ref", ++ref}, {field, c}, {"tip", in}, {"brc", y}, {"alc", 0.0}});
                addRow(db(), moves, {{"ref", ++ref}, {field, c}, {"tip", out}, {"brc", 0.0}, {"alc", sum}});
            }
        }
        tx.commit();
    }
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(personelhareketservis(db()), QString());
    EXPECT_EQ(card("cari", "C000"), "0.3|0.3|0");
    EXPECT_EQ(card("stok", "S000"), "0.03|0.03|0");
    EXPECT_EQ(card("personel", "P000"), "0.3|0.3|0");
    int wrong = 0;
    for (const char *table : {"cari", "stok", "personel"}) {
        const int decimals = table[0] == 's' ? kQuantityDecimals : 2;
        auto rs = db().openTable(QString::fromLatin1(table));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const int i = rs->text("kod").mid(1).toInt();
            const auto [a, b] = test::typedPair(i);
            const double sum = fromUnits(a + b, decimals);
            if (rs->number("brc") != sum || rs->number("alc") != sum || rs->number("bak") != 0) {
                if (++wrong <= 5)
                    ADD_FAILURE() << table << " " << qPrintable(rs->text("kod")) << ": " << rs->number("brc") << " / "
                                  << rs->number("alc") << " / " << rs->number("bak") << ", wanted " << sum;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

namespace {

// Cards of the largest amounts: seventy on one side come to 69,999,999,999,999.30, thirty-five
// to 34,999,999,999,999.65, sixty to 59,999,999,999,999.40.
struct LargeCard
{
    const char *code;
    int count;
    bool debit;
    double total;
    const char *shown; // the card's `brc|alc|bak` to the thousandth
};
const LargeCard kLargeCards[] = {
    {"70", 70, true, 69999999999999.30, "69999999999999.300|0.000|69999999999999.300"},
    {"35", 35, false, 34999999999999.65, "0.000|34999999999999.650|-34999999999999.650"},
    {"60", 60, true, 59999999999999.40, "59999999999999.400|0.000|59999999999999.400"},
};

// Every run of the file service that writes, by its name.
struct ServiceRun
{
    const char *name;
    QString (*run)(Database &);
};
const ServiceRun kServiceRuns[] = {
    {"carikartservis", carikartservis},       {"stokkartservis", stokkartservis},
    {"personelhareketservis", personelhareketservis}, {"carihareketservis", carihareketservis},
    {"stokhareketservis", stokhareketservis}, {"kasakontrol", kasakontrol},
};

} // namespace

// The card rebuilds summed the movements as doubles and rewrote cards that equalled them:
// 69,999,999,999,999.30 became .34, 34,999,999,999,999.65 .62, and from 8 trillion a stock
// card's thousandths moved. Account and personnel cards of seventy, thirty-five and sixty
// largest amounts, stock cards of eight largest quantities with thousandths, one at the
// largest stock total, each equal to its movements: every rebuild and movement service leaves
// every card and every movement as it was.
TEST_F(FileService, RebuildsRewroteLargeCardsThatEqualledTheirMovements)
{
    qint64 ref = 0;
    const auto card = [this](const char *table, const QString &code, double brc, double alc, int decimals) {
        addRow(db(), table, {{"kod", code}, {"adi", "Büyük"}, {"brc", brc}, {"alc", alc},
                             {"bak", cardBalance(brc, alc, decimals)}});
    };
    {
        Transaction tx(db());
        for (const LargeCard &c : kLargeCards) {
            for (const char kind : {'C', 'P'}) {
                const bool account = kind == 'C';
                const QString code = QLatin1Char(kind) + QLatin1String(c.code);
                card(account ? "cari" : "personel", code, c.debit ? c.total : 0.0, c.debit ? 0.0 : c.total,
                     kMoneyDecimals);
                const char *tip = account ? (c.debit ? "SF" : "TH") : (c.debit ? "M1" : "AO");
                for (int i = 0; i < c.count; ++i)
                    addRow(db(), account ? "carihar" : "perhar",
                           {{"ref", ++ref}, {"ckod", code}, {"tip", tip}, {"brc", c.debit ? kLargestAmount : 0.0},
                            {"alc", c.debit ? 0.0 : kLargestAmount}});
            }
        }
        // Eight largest quantities in, 0.003 and 0.004 more, 0.005 out; and eight largest and
        // 796,093,022,208.079 in: the largest stock total.
        card("stok", "S8", 7999999999999.927, 0.005, kQuantityDecimals);
        card("stok", "S9", kLargestStockTotal, 0, kQuantityDecimals);
        const auto stock = [&](const char *code, const char *tip, double brc, double alc) {
            addRow(db(), "stokhar", {{"ref", ++ref}, {"eno", "E1"}, {"skod", code}, {"bfiy", 0.0}, {"tip", tip},
                                     {"brc", brc}, {"alc", alc}});
        };
        for (int i = 0; i < 8; ++i) {
            stock("S8", "AF", kLargestAmount, 0);
            stock("S9", "AF", kLargestAmount, 0);
        }
        stock("S8", "GS", 0.003, 0);
        stock("S8", "AF", 0.004, 0);
        stock("S8", "SF", 0, 0.005);
        stock("S9", "GS", 796093022208.079, 0);
        addRow(db(), "kasahar", {{"ref", 1}, {"kkod", "K1"}, {"ckod", "C70"}, {"tut", 69999999999999.30}});
        tx.commit();
    }
    const QStringList tables = {"cari", "personel", "stok", "carihar", "perhar", "stokhar", "kasahar"};
    const QString before = test::exactDump(db(), tables);
    for (const ServiceRun &r : kServiceRuns) {
        EXPECT_EQ(r.run(db()), QString()) << r.name;
        EXPECT_EQ(test::exactDump(db(), tables), before) << r.name;
    }
    for (const LargeCard &c : kLargeCards) {
        EXPECT_EQ(exactCard("cari", QStringLiteral("C") + QLatin1String(c.code)), c.shown);
        EXPECT_EQ(exactCard("personel", QStringLiteral("P") + QLatin1String(c.code)), c.shown);
    }
    EXPECT_EQ(exactCard("stok", "S8"), "7999999999999.927|0.005|7999999999999.922");
    EXPECT_EQ(exactCard("stok", "S9"), "8796093022207.999|0.000|8796093022207.999");
}

// A rebuild over movements that add up past the card limit (two opening rows of
// 69,999,999,999,999.30 an earlier carry-over wrote, a stock of sixty largest quantities) wrote
// a total past it, and from then on the card refused every posting. The rebuild is refused
// before it writes anything, in the program's words naming the card; every card and movement
// stays as it was. The stock movement service leaves such a stock alone while none of its
// quantities change, and is refused as the rebuild is once one does.
TEST_F(FileService, ARebuildPastTheCardLimitWroteATotalThatRefusedEveryPosting)
{
    {
        Transaction tx(db());
        test::addCard(db(), "cari", "C1", "Bir", 5, 0); // wrong, yet not rewritten by a refused run
        test::addCard(db(), "cari", "C140", "Büyük", 69999999999999.30, 0);
        test::addCard(db(), "personel", "P140", "Büyük", 69999999999999.30, 0);
        test::addCard(db(), "stok", "S60", "Büyük", 0, 0);
        accountRow(1, "C1", "SF", 100, 0);
        for (qint64 ref : {2, 3}) {
            accountRow(ref, "C140", "BD", 69999999999999.30, 0);
            addRow(db(), "perhar", {{"ref", ref}, {"ckod", "P140"}, {"tip", "BD"}, {"brc", 69999999999999.30}, {"alc", 0.0}});
        }
        for (int i = 0; i < 60; ++i)
            addRow(db(), "stokhar", {{"ref", 10 + i}, {"skod", "S60"}, {"bfiy", 0.0}, {"tip", "AF"},
                                     {"brc", kLargestAmount}, {"alc", 0.0}});
        tx.commit();
    }
    const QStringList tables = {"cari", "personel", "stok", "carihar", "perhar", "stokhar"};
    const QString before = test::exactDump(db(), tables);
    const QString tooLarge = QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: %1\n\nEn Büyük Kart Toplamı %2 Olabilir."
                                            "\n\nKart Kodu: %3");
    EXPECT_EQ(carikartservis(db()), tooLarge.arg("139,999,999,999,998.60", "70,368,744,177,663.99", "C140"));
    EXPECT_EQ(personelhareketservis(db()), tooLarge.arg("139,999,999,999,998.60", "70,368,744,177,663.99", "P140"));
    EXPECT_EQ(stokkartservis(db()), tooLarge.arg("59,999,999,999,999.400", "8,796,093,022,207.999", "S60"));
    EXPECT_EQ(stokhareketservis(db()), QString());
    EXPECT_EQ(test::exactDump(db(), tables), before);

    addRow(db(), "stokhar", {{"ref", 99}, {"skod", "S60"}, {"bfiy", 0.0}, {"tip", "SF"}, {"brc", 0.0}, {"alc", 0.1 + 0.2}});
    const QString withRemainder = test::exactDump(db(), tables);
    EXPECT_EQ(stokhareketservis(db()), tooLarge.arg("59,999,999,999,999.400", "8,796,093,022,207.999", "S60"));
    EXPECT_EQ(test::exactDump(db(), tables), withRemainder);
}

// A card an earlier version kept past today's limit could not be repaired: the rebuild refused
// it, and with it every other card. A card past the limit that its movements take no farther
// (as it stands, or nearer) is rebuilt, and the run names it; one its movements would carry
// farther still refuses the run, naming it.
TEST_F(FileService, ARebuildRefusedACardAnEarlierVersionLeftPastTheLimit)
{
    {
        Transaction tx(db());
        test::addCard(db(), "cari", "C1", "Bir", 5, 0); // wrong: rebuilt to its movements
        test::addCard(db(), "cari", "C210", "Devreden", 209999999999998.03, 0);
        test::addCard(db(), "stok", "S9", "Eski", 9000000000000.0, 8999999999000.0);
        test::addCard(db(), "stok", "S10", "Eski", 9000000000000.0, 8999999999000.0);
        accountRow(1, "C1", "SF", 100, 0);
        accountRow(2, "C210", "BD", 70000000000000.0, 0);
        accountRow(3, "C210", "BD", 70000000000000.0, 0);
        accountRow(4, "C210", "BD", 69999999999998.03, 0);
        stockRow(5, "S9", "AF", 9000000000000.0, 0);
        stockRow(6, "S9", "SF", 0, 8999999999000.0);
        stockRow(7, "S10", "AF", 8000000000000.0, 0); // nearer: receipts of 8 x 10^12
        stockRow(8, "S10", "SF", 0, 7999999999000.0);
        tx.commit();
    }
    const auto cardFigure = [this](const char *table, const char *code, const char *field) {
        auto rs = db().openTable(QString::fromLatin1(table));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), QString::fromLatin1(code));
        return test::thousandths(rs->number(QString::fromLatin1(field)));
    };
    QString note;
    EXPECT_EQ(carikartservis(db(), &note), QString());
    EXPECT_EQ(note, QStringLiteral("U Y A R I -> En Büyük Kart Toplamını Aşan 1 Kart Var.\n"
                                   "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir.\n"
                                   "\nKart Kodu: C210   Kart Toplamı: 209,999,999,999,998.03"
                                   "\n\nBu Kartlar Bakiyeyi Sınırdan Uzaklaştıran Kayıt Almaz."));
    EXPECT_EQ(cardFigure("cari", "C1", "brc"), "100.000");
    EXPECT_EQ(cardFigure("cari", "C210", "bak"), "209999999999998.030");
    EXPECT_EQ(stokkartservis(db(), &note), QString());
    EXPECT_EQ(note, QStringLiteral("U Y A R I -> En Büyük Kart Toplamını Aşan 1 Kart Var.\n"
                                   "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.\n"
                                   "\nKart Kodu: S9   Kart Toplamı: 9,000,000,000,000.000"
                                   "\n\nBu Kartlar Bakiyeyi Sınırdan Uzaklaştıran Kayıt Almaz."));
    EXPECT_EQ(cardFigure("stok", "S9", "alc"), "8999999999000.000");
    EXPECT_EQ(cardFigure("stok", "S10", "brc"), "8000000000000.000") << "brought back within the limit";
    EXPECT_EQ(cardFigure("stok", "S10", "bak"), "1000.000");
    // Movements that carry a card farther past the limit: refused, naming it.
    addRow(db(), "stokhar", {{"ref", 9}, {"eno", "E1"}, {"skod", "S9"}, {"tip", "AF"}, {"brc", 1.0}, {"alc", 0.0}});
    addRow(db(), "stokhar", {{"ref", 10}, {"eno", "E1"}, {"skod", "S9"}, {"tip", "AF"}, {"brc", 0.001}, {"alc", 0.0}});
    EXPECT_EQ(stokkartservis(db(), &note),
              QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 9,000,000,000,001.001\n\n"
                             "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.\n\nKart Kodu: S9"));
}

// A card an earlier version left past the limit, whose movements' codes end in a blank ("P4 "),
// refused the account card rebuild as a whole ("Kart Toplamı Çok Büyük ... Kart Kodu: P4"),
// and no other card was rebuilt: its stored totals were looked up by the code with its blank,
// which found no card. They are looked up, and written, as the card's code: the card is
// rebuilt as it stands and named, and the other cards are rebuilt; the stock rebuild alike.
TEST_F(FileService, ARebuildWasRefusedForACardPastTheLimitWhoseMovementsCodesEndInABlank)
{
    {
        Transaction tx(db());
        test::addCard(db(), "cari", "C1", "Bir", 5, 0); // wrong: rebuilt to its movements
        test::addCard(db(), "stok", "S1", "Bir", 5, 0);
        accountRow(1, "C1", "SF", 100, 0);
        stockRow(5, "S1", "AF", 2, 0);
        cardsPastTheLimit("P4", {"P4 ", "P4 ", "P4"}, {"P4 ", "P4 "});
        tx.commit();
    }
    QString note;
    EXPECT_EQ(carikartservis(db(), &note), QString());
    EXPECT_EQ(note, pastLimitNote(kMoneyTotals, "P4", "209,999,999,999,998.03"));
    EXPECT_EQ(card("cari", "C1"), "100|0|100");
    EXPECT_EQ(exactCard("cari", "P4"), "209999999999998.030|0.000|209999999999998.030");
    EXPECT_EQ(stokkartservis(db(), &note), QString());
    EXPECT_EQ(note, pastLimitNote(kQuantityTotals, "P4", "9,000,000,000,000.000"));
    EXPECT_EQ(card("stok", "S1"), "2|0|2");
    EXPECT_EQ(exactCard("stok", "P4"), "9000000000000.000|8999999999000.000|1000.000");
}

// The note of a rebuild that left a card past the limit named the card by its first movement's
// code ("px2", "px2 ") rather than by its own (PX2), and so did the refusal of movements that
// carry it farther: both name the card as it is stored, whichever spelling its movements have.
TEST_F(FileService, ThePastLimitNoteNamedTheCardByItsMovementsCode)
{
    {
        Transaction tx(db());
        cardsPastTheLimit("PX2", {"px2", "Px2 ", "PX2"}, {"px2 ", "PX2"});
        tx.commit();
    }
    QString note;
    EXPECT_EQ(carikartservis(db(), &note), QString());
    EXPECT_EQ(note, pastLimitNote(kMoneyTotals, "PX2", "209,999,999,999,998.03"));
    EXPECT_EQ(exactCard("cari", "PX2"), "209999999999998.030|0.000|209999999999998.030");
    EXPECT_EQ(stokkartservis(db(), &note), QString());
    EXPECT_EQ(note, pastLimitNote(kQuantityTotals, "PX2", "9,000,000,000,000.000"));
    EXPECT_EQ(exactCard("stok", "PX2"), "9000000000000.000|8999999999000.000|1000.000");
    // Movements that carry it farther: refused, naming the card as it is stored.
    stockRow(20, "px2", "AF", 0.001, 0);
    EXPECT_EQ(stokkartservis(db(), &note),
              QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 9,000,000,000,000.001\n\n"
                             "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.\n\nKart Kodu: PX2"));
}

// Fault: the stock movement service rounded quantities to two decimals (1.005 to 1.01, 0.004 to
// 0) and left the cards as they were. Every quantity 0.001 to 2.000, in and out, keeps its three
// decimals; the unit price is kept as stored; a quantity holding a binary remainder
// (a floating sum) is set to its thousandths and its card to its movements; the other cards
// stay as they were, each equal to its movements.
TEST_F(FileService, TheStockMovementServiceKeepsEveryThousandthAndTheCardsEqualTheirMovements)
{
    constexpr int kCount = 2000;
    {
        Transaction tx(db());
        for (int i = 1; i <= kCount; ++i) {
            const double q = fromUnits(i, kQuantityDecimals);
            addRow(db(), "stokhar",
                   {{"ref", 2 * i - 1}, {"skod", "S1"}, {"tip", "AF"}, {"bfiy", 2.344}, {"brc", q}, {"alc", 0.0}});
            addRow(db(), "stokhar",
                   {{"ref", 2 * i}, {"skod", "S2"}, {"tip", "SF"}, {"bfiy", 1.5}, {"brc", 0.0}, {"alc", q}});
        }
        stockRow(2 * kCount + 1, "S3", "AF", 0.1 + 0.2, 0);
        // The cards as their movements add up: 0.001 + 0.002 + ... + 2.000 is 2,001; S3's as a
        // floating sum.
        test::addCard(db(), "stok", "S1", "Bir", 2001, 0);
        test::addCard(db(), "stok", "S2", "İki", 0, 2001);
        test::addCard(db(), "stok", "S3", "Üç", 0.1 + 0.2, 0);
        tx.commit();
    }

    EXPECT_EQ(stokhareketservis(db()), QString());
    int wrong = 0;
    auto rs = db().openTable("stokhar");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const qint64 ref = qint64(rs->number("ref"));
        if (ref > 2 * kCount)
            continue;
        const double q = fromUnits((ref + 1) / 2, kQuantityDecimals);
        const bool in = ref % 2 == 1;
        if (rs->number(in ? "brc" : "alc") != q || rs->number(in ? "alc" : "brc") != 0 ||
            rs->number("bfiy") != (in ? 2.344 : 1.5)) {
            if (++wrong <= 5)
                ADD_FAILURE() << "ref " << ref << ": " << rs->number("brc") << " / " << rs->number("alc") << ", wanted "
                              << q;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", "2009", {"brc"}), "1.005");
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", "8", {"alc"}), "0.004");
    EXPECT_EQ(card("stok", "S1"), "2001|0|2001");
    EXPECT_EQ(card("stok", "S2"), "0|2001|-2001");
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", QString::number(2 * kCount + 1), {"brc"}), "0.3");
    EXPECT_EQ(card("stok", "S3"), "0.3|0|0.3");
    // The cards equal what the stock card rebuild makes of the movements.
    const QString before = test::dump(db(), "stok");
    ASSERT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(test::dump(db(), "stok"), before);
}

// Fault: a production run whose count had decimals wrote per-unit x count to its movement as the
// binary product (0.333 x 1.5 = 0.4995) while the card added it to the thousandth, so the card
// differed from its movements, the stock card rebuild set it to 0.999 and the stock movement
// service back to 1.000. Runs of per-unit quantities 0.001 to 12.345 by counts 0.003 to 7.000
// (whole counts among them) now write each quantity to the thousandth, halves up, the same on
// the movement and the card: each card equals its movements, and neither service changes a row.
TEST_F(FileService, ProductionRunsOfCountsWithDecimalsLeaveCardsThatTheServicesDoNotChange)
{
    // Per-unit quantities and counts in thousandths.
    std::vector<qint64> perUnits{1, 333, 1005, 1115, 700, 12345, 3333, 2675, 15, 45};
    for (qint64 k = 1; perUnits.size() < 20; ++k)
        perUnits.push_back(k * 1237 % 12345 + 1);
    const std::vector<qint64> counts{3, 500, 1500, 150, 125, 300, 5, 4321, 1000, 2000, 7000, 2500};
    const auto text = [](qint64 thousandths) { return decimalText(fromUnits(thousandths, kQuantityDecimals)); };
    {
        Transaction tx(db());
        test::addCard(db(), "stok", "K", "Hammadde", 0, 0);
        for (size_t i = 0; i < perUnits.size(); ++i) {
            const QString code = QStringLiteral("P%1").arg(i);
            test::addCard(db(), "stok", code, "Ürün " + code, 0, 0);
            addRow(db(), "recete", {{"kod", code}, {"ack", "Reçete " + code}});
            addRow(db(), "reckal", {{"RKod", code}, {"SKod", code}, {"BCrp", text(perUnits[i])}, {"Drm", "A"}});
            addRow(db(), "reckal", {{"RKod", code}, {"SKod", "K"}, {"BCrp", text(perUnits[i])}, {"Drm", "E"}});
        }
        tx.commit();
    }
    ScriptedMessages boxes;
    qint64 consumed = 0;
    int wrong = 0;
    for (size_t i = 0; i < perUnits.size(); ++i) {
        const QString code = QStringLiteral("P%1").arg(i);
        qint64 produced = 0;
        for (qint64 count : counts) {
            ProductionRun run;
            run.typedCode = run.lookedUp = code;
            run.description = "Reçete " + code;
            run.number = uretimno(db());
            run.date = "13.05.2017";
            run.quantity = text(count);
            run.text = productionDescription(run.date, code, run.quantity);
            run.items = kalemoku(db(), code, boxes);
            const ProductionResult r = uretimkaydet(db(), run, boxes);
            ASSERT_TRUE(r.posted) << code.toStdString();
            // per-unit x count in millionths, to the nearest thousandth, halves up
            const qint64 want = (perUnits[i] * count + 500) / 1000;
            const QString got = test::rowText(db(), "stokhar", "ref", QString::number(r.refs[0]), {"brc"});
            if (got != decimalText(fromUnits(want, kQuantityDecimals)) && ++wrong <= 5)
                ADD_FAILURE() << text(perUnits[i]).toStdString() << " x " << run.quantity.toStdString() << ": "
                              << got.toStdString() << ", wanted " << want << " thousandths";
            produced += want;
            consumed += want;
        }
        EXPECT_EQ(card("stok", code), QStringLiteral("%1|0|%1").arg(text(produced)));
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(card("stok", "K"), QStringLiteral("0|%1|-%1").arg(text(consumed)));
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", "1", {"brc"}), "0") << "0.001 x 0.003";
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", "5", {"brc"}), "0.002") << "0.001 x 1.500";
    EXPECT_EQ(test::rowText(db(), "stokhar", "ref", "29", {"brc"}), "0.5") << "0.333 x 1.500";

    const QString before = test::dumpTables(db(), {"stok", "stokhar"});
    ASSERT_EQ(stokhareketservis(db()), QString());
    EXPECT_EQ(test::dumpTables(db(), {"stok", "stokhar"}), before);
    ASSERT_EQ(stokkartservis(db()), QString());
    EXPECT_EQ(test::dumpTables(db(), {"stok", "stokhar"}), before);
}

TEST_F(FileService, WaybillCleanUpDeletesOnlyTheRowsOfTakenOverWaybillsOfItsKind)
{
    addRow(db(), "satirs", {{"eno", "5"}, {"ckod", "C1"}, {"FKes", "E"}});
    addRow(db(), "satirs", {{"eno", "6"}, {"ckod", "C1"}, {"FKes", "H"}});
    addRow(db(), "alirs", {{"eno", "5"}, {"ckod", "C1"}, {"FKes", "E"}});
    stockRow(1, "S1", "IS", 0, 1, "IS5");
    stockRow(2, "S1", "IS", 0, 2, "IS5");
    stockRow(3, "S1", "IS", 0, 3, "IS6");
    stockRow(4, "S1", "IA", 1, 0, "IA5");
    stockRow(5, "S1", "SF", 0, 1, "IS5");
    stockRow(6, "S1", "IS", 0, 1, "IS7"); // no such waybill
    qint64 deleted = -1;
    EXPECT_EQ(irsaliyestokservis(db(), 1, &deleted), QString());
    EXPECT_EQ(deleted, 2);
    QStringList left;
    auto rs = db().openTable("stokhar");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        left << rs->text("ref");
    EXPECT_EQ(left.join(u','), "3,4,5,6");
    EXPECT_EQ(irsaliyestokservis(db(), 2, &deleted), QString());
    EXPECT_EQ(deleted, 1);
}

TEST_F(FileService, ChecksMatchTheMovementTypeAndReportEveryMissingPosting)
{
    addRow(db(), "satis", {{"eno", "7"}, {"ckod", "C1"}});
    addRow(db(), "satis", {{"eno", "8"}, {"ckod", "C1"}});
    // An instalment sale with the number 7 does not stand for sales invoice 7.
    addRow(db(), "carihar", {{"ref", 1}, {"eno", "S7"}, {"ckod", "C1"}, {"tip", "S"}});
    addRow(db(), "carihar", {{"ref", 2}, {"eno", "S8"}, {"ckod", "ZZ"}, {"tip", "SF"}});
    EXPECT_EQ(evrakkontrol(db(), 3).findings,
              QStringList{"7 Numaralı Satış Faturası Müşteri Hesaplarına Geçmemiş."});

    // Return invoices are looked up as "AI" and "SI", waybills among the stock movements.
    addRow(db(), "alipt", {{"eno", "3"}, {"ckod", "C1"}});
    addRow(db(), "carihar", {{"ref", 3}, {"eno", "AI3"}, {"ckod", "C1"}, {"tip", "AI"}});
    EXPECT_TRUE(evrakkontrol(db(), 16).findings.isEmpty());
    addRow(db(), "satirs", {{"eno", "4"}, {"ckod", "C1"}, {"FKes", "E"}});
    EXPECT_EQ(evrakkontrol(db(), 11).findings,
              QStringList{"4 Numaralı Satış Irsaliyesi Stok Hesaplarına Geçmemiş."});

    // Three lines of a number without header: three findings.
    for (int ref : {1, 2, 3})
        addRow(db(), "sathar", {{"ref", ref}, {"eno", "9"}, {"Stkod", "S1"}});
    addRow(db(), "sathar", {{"ref", 4}, {"eno", "7"}, {"Stkod", "S1"}});
    const QString orphan = QStringLiteral("9 Numaralı Satış Faturası Hareketinde Problem Tespit Edildi.");
    EXPECT_EQ(hareketkontrol(db(), 5).findings, (QStringList{orphan, orphan, orphan}));
    EXPECT_TRUE(hareketkontrol(db(), 17).findings.isEmpty());

    addRow(db(), "cekbor", {{"bno", "11"}, {"ckod", "C1"}});
    addRow(db(), "cekbor", {{"bno", "12"}, {"ckod", "C1"}});
    addRow(db(), "carihar", {{"ref", 4}, {"eno", "M11"}, {"ckod", "C1"}, {"tip", "CG"}});
    addRow(db(), "carihar", {{"ref", 5}, {"eno", "C12"}, {"ckod", "C1"}, {"tip", "CC"}});
    EXPECT_EQ(bordrokontrol(db(), 7).findings,
              QStringList{"12 Numaralı Çek Bordrosu Müşteri Hesaplarına Geçmemiş."});
}

TEST_F(FileService, ARunIsRefusedWhileAnotherProgramHasTheCompanyOpenAndAFailureLeavesNothing)
{
    ASSERT_TRUE(fileServiceChildren);
    test::addCard(db(), "cari", "C1", "Bir", 10, 4);
    test::addCard(db(), "cari", "C2", "İki", 10, 4);
    accountRow(1, "C1", "SF", 100, 0);
    accountRow(2, "C2", "SF", 50, 0);
    const QString before = test::dump(db(), "cari");

    // This program's own mark does not count.
    const QString folder = QFileInfo(db().path()).absolutePath();
    ASSERT_EQ(markCompanyOpen(folder), QString());
    test::ChildSession other("maint-present", {folder});
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.ask(QStringLiteral("mark")), QStringLiteral("marked"));
    // Every run that writes is refused and writes nothing.
    const std::function<QString()> runs[] = {
        [&] { return carikartservis(db()); },
        [&] { return stokkartservis(db()); },
        [&] { return personelhareketservis(db()); },
        [&] { return carihareketservis(db()); },
        [&] { return stokhareketservis(db()); },
        [&] { return kasakontrol(db()); },
        [&] { return irsaliyestokservis(db(), 1); },
        [&] { return carikoddegis(db(), "C1", "C9"); },
        [&] { return stokkoddegis(db(), "S1", "S9"); },
        [&] { return carikodgenislet(db(), 3, "2").error; },
        [&] { return stokkodgenislet(db(), 3).error; },
    };
    for (const auto &run : runs)
        EXPECT_EQ(run(), bulkRunBusyText());
    EXPECT_EQ(test::dump(db(), "cari"), before);

    ASSERT_EQ(other.ask(QStringLiteral("drop")), QStringLiteral("dropped"));
    // An engine error at the last write rolls the zeroing back too.
    db().failRowWrite(2);
    EXPECT_FALSE(carikartservis(db()).isEmpty());
    EXPECT_EQ(test::dump(db(), "cari"), before);
    EXPECT_EQ(carikartservis(db()), QString());
    EXPECT_EQ(card("cari", "C2"), "50|0|50");
    dropCompanyMark();
}
