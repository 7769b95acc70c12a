/*
 * Exercises the carry-over of account cards, stock cards and open notes from company ESK into F01,
 * first by direct calls to transferCards and transferNotes, then through the Devir window with
 * scripted answers to its message boxes. A test writes its source rows through sourceDb, then the
 * transfer opens ESK a second time through OtherCompany, so the rows have to be stored before that
 * point. Results are read back from the target by key or compared as whole-table dumps taken
 * before and after. One test also starts a child process that holds F01 open, to reach the in-use
 * refusal.
 */
#include "common/child.h"
#include "common/pictures.h"
#include "common/mainwindowstandin.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "maintenancefixture.h"
#include "twocompanies.h"
#include "company/companies.h"
#include "data/dates.h"
#include "maintenance/devir.h"
#include "maintenance/devirtransfer.h"
#include "maintenance/listedcompanies.h"
#include "maintenance/othercompany.h"
#include "platform/messages.h"
#include "stock/autobarcode.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <iostream>
#include <string>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::maintenance;

namespace {

// Another program: "open" opens the company folder given and keeps it open until its input ends.
int transferOtherProgram(const QStringList &args)
{
    std::string line;
    // The parent waits for one answer per command, so the answer is flushed with std::endl; left
    // in the buffer it would keep both processes waiting. An empty text from markCompanyOpen means
    // success.
    while (std::getline(std::cin, line))
        if (line == "open")
            std::cout << (markCompanyOpen(args.value(0)).isEmpty() ? "opened" : "refused") << std::endl;
    return 0;
}

// The registration runs during static initialization, before the tests start, and its result is
// kept so that the test using the child can assert it took place.
const bool transferOtherRegistered = test::registerChild("transfer-other-program", transferOtherProgram, false);

} // namespace

// The open company F01 (the target, empty) and the company ESK of the same data root (the
// source), filled by each test before it opens it read only.
struct TransferFixture : test::TwoCompaniesFixture
{
    // Set when the fixture object is built, after the base class constructor and before SetUp. The
    // child process receives this text as its folder argument.
    QString targetFolder = g().dataFolder.trimmed();

    // Stores a movement without amounts. The tests use it to give the target a highest `ref`: with
    // 740 present, the opening rows have to start at 741.
    void addMovement(Database &db, const QString &table, qint64 ref, const QString &code)
    {
        auto rs = db.openTable(table);
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), ref);
        rs->setValue(QStringLiteral("eno"), QStringLiteral("X1"));
        // The card code is in `skod` for stock movements and in `ckod` otherwise, so a table name
        // other than stokhar is treated as an account movement file.
        rs->setValue(table == QLatin1String("stokhar") ? QStringLiteral("skod") : QStringLiteral("ckod"), code);
        rs->setValue(QStringLiteral("tip"), QStringLiteral("ST"));
        rs->update();
    }
    // The row of `table` whose `key` field is `code`, its fields by name.
    static QString field(Database &db, const QString &table, const QString &key, const QString &code,
                         const QString &name)
    {
        auto rs = db.openTable(table);
        // The index has to be chosen before the seek, which looks the code up in the current
        // index. Callers pass one name for both the index and the field it covers.
        rs->setIndex(key);
        rs->seek(QStringLiteral("="), Value(code));
        return rs->noMatch() ? QStringLiteral("<none>") : rs->value(name).toString();
    }

    TransferResult run(TransferKind kind, bool carry, bool includeZero)
    {
        // The source stays open for this one call only. The result is returned by value, so it can
        // still be read after the source has closed.
        OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
        // With `carry` the net balances and opening rows are written, and `includeZero` also takes
        // cards whose balance is zero. The year 2015 dates the opening rows 1 January 2015.
        return transferCards(target(), source.db(), kind, TransferOptions{carry, includeZero, 2015});
    }
};

TEST_F(TransferFixture, AccountsGetTheirNetBalanceAndOpeningRowsAfterTheHighestRef)
{
    // The three cards cover the three signs of a balance: 900 - 400 leaves 500 on the debit side,
    // 200 - 950 leaves 750 on the credit side, and 300 - 300 leaves nothing, so A3 is skipped.
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 900, 400);
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A2"), QStringLiteral("Veli"), 200, 950);
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A3"), QStringLiteral("Sıfır"), 300, 300);
    // The movement belongs to a code without a card, which shows that numbering looks at the whole
    // movement file and not at the copied cards' rows.
    addMovement(target(), QStringLiteral("carihar"), 740, QStringLiteral("ZZ"));

    const TransferResult r = run(TransferKind::Accounts, true, false);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(field(target(), "cari", "kod", "A1", "brc"), "500");
    EXPECT_EQ(field(target(), "cari", "kod", "A1", "bak"), "500");
    EXPECT_EQ(field(target(), "cari", "kod", "A2", "alc"), "750");
    EXPECT_EQ(field(target(), "cari", "kod", "A2", "bak"), "-750");
    EXPECT_EQ(field(target(), "cari", "kod", "A2", "adi"), "Veli");
    // Asking for the key field itself is the check for absence: a copied A3 would return "A3".
    EXPECT_EQ(field(target(), "cari", "kod", "A3", "kod"), "<none>");

    const double jan1 = dateSerial(QDate(2015, 1, 1));
    struct Row { qint64 ref; const char *ckod, *tip, *ack; double brc, alc; };
    for (const Row &row : {Row{741, "A1", "BD", "Devreden Borç Bakiye", 500, 0},
                           Row{742, "A2", "AD", "Devreden Alacak Bakiye", 0, 750}}) {
        auto rs = target().openTable(QStringLiteral("carihar"));
        rs->setIndex(QStringLiteral("ref"));
        rs->seek(QStringLiteral("="), Value(row.ref));
        // Stops the test when the row is missing, since the reads below need a current record.
        ASSERT_FALSE(rs->noMatch()) << row.ref;
        EXPECT_EQ(rs->text("ckod"), QString::fromUtf8(row.ckod));
        EXPECT_EQ(rs->text("eno"), QStringLiteral("E"));
        EXPECT_EQ(rs->text("tip"), QString::fromUtf8(row.tip));
        EXPECT_EQ(rs->text("ack"), QString::fromUtf8(row.ack));
        EXPECT_EQ(rs->number("tar"), jan1);
        EXPECT_EQ(rs->number("brc"), row.brc);
        EXPECT_EQ(rs->number("alc"), row.alc);
    }

    // Nothing but the opening rows was written to the movement file.
    EXPECT_EQ(test::dump(target(), QStringLiteral("carihar")).count(u'\n'), 3);
}

TEST_F(TransferFixture, OptionsDecideWhichCardsAndWhatTotals)
{
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 900, 400);
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A3"), QStringLiteral("Sıfır"), 300, 300);
    // Without `carry` a copied card starts from zero whatever it held: A1 has a balance of 500 in
    // the source and still arrives with 0 in its three totals, and no opening row is written.
    const TransferResult r = run(TransferKind::Accounts, false, true);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done);
    EXPECT_EQ(r.copied, 2);
    for (const char *code : {"A1", "A3"})
        for (const char *total : {"brc", "alc", "bak"})
            EXPECT_EQ(field(target(), "cari", "kod", code, total), "0") << code << total;
    EXPECT_TRUE(test::dump(target(), QStringLiteral("carihar")).isEmpty());
}

// Fault: a card whose movements cancel out was copied with an opening row of 5.55e-17 (its
// totals stored as floating sums), and the balance of the others carried the remainder. A few
// hundred accounts hold two debits a + b as one floating sum against a credit of their sum:
// each is zero as cents and is left out; the same with a cent more on the debit side is
// carried as exactly 0.01. A stock received 0.1 + 0.2 and issued 0.3 is left out too, one with
// 0.004 on hand is carried as 0.004.
TEST_F(TransferFixture, CardsWhoseMovementsCancelOutAreLeftOutAndBalancesAreExactDecimals)
{
    const QString cari = QStringLiteral("cari"), stok = QStringLiteral("stok");
    constexpr int kPairs = 300;
    // Pads the number to three digits, so code(7, 'K') is "K007". Codes with K cancel out, and
    // codes with B keep one cent on the debit side.
    const auto code = [](int i, char side) {
        return QLatin1Char(side) + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    };
    int remainders = 0;
    {
        // The cards go in under one transaction, and the enclosing braces end it before the
        // transfer opens the source again.
        Transaction tx(*sourceDb);
        for (int i = 0; i < kPairs; ++i) {
            const auto [a, b] = test::typedPair(i);
            const double debit = fromUnits(a, kMoneyDecimals) + fromUnits(b, kMoneyDecimals);
            const double credit = fromUnits(a + b, kMoneyDecimals);
            // Counts the pairs where adding two doubles gives another value than the double
            // nearest to the decimal sum.
            remainders += debit != credit;
            test::addCard(*sourceDb, cari, code(i, 'K'), QStringLiteral("Kapalı"), debit, credit);
            test::addCard(*sourceDb, cari, code(i, 'B'), QStringLiteral("Kuruş"), debit, credit - 0.01);
        }
        test::addCard(*sourceDb, stok, QStringLiteral("S1"), QStringLiteral("Biten"), 0.1 + 0.2, 0.3);
        // 0.1 + 0.204 - 0.3 is 0.004, which is lost if a stock balance is rounded to two decimals
        // as money is.
        test::addCard(*sourceDb, stok, QStringLiteral("S2"), QStringLiteral("Tartılan"), 0.1 + 0.204, 0.3);
        tx.commit();
    }
    // Guards the test itself. If 30 or fewer of the 300 pairs left a remainder, a transfer that
    // simply compared doubles could pass unnoticed.
    ASSERT_GT(remainders, kPairs / 10); // the pairs do leave floating remainders

    TransferResult r = run(TransferKind::Accounts, true, false);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    // Of the 600 accounts only the 300 with a cent left are copied.
    EXPECT_EQ(r.copied, kPairs);
    // Bad rows are counted and checked once at the end, so a general failure gives one message
    // rather than hundreds. The comparisons are exact on purpose: 0.01 has to be the double 0.01,
    // not a value near it.
    int wrong = 0;
    auto cards = target().openTable(cari);
    for (cards->moveFirst(); !cards->eof(); cards->moveNext())
        wrong += !cards->text("kod").startsWith(u'B') || cards->number("brc") != 0.01 || cards->number("alc") != 0 ||
                 cards->number("bak") != 0.01;
    auto rows = target().openTable(QStringLiteral("carihar"));
    int rowCount = 0;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++rowCount)
        wrong += rows->text("tip") != QStringLiteral("BD") || rows->number("brc") != 0.01 || rows->number("alc") != 0;
    EXPECT_EQ(rowCount, kPairs);
    EXPECT_EQ(wrong, 0);

    r = run(TransferKind::Stock, true, false);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(field(target(), "stok", "kod", "S1", "kod"), "<none>");
    EXPECT_EQ(field(target(), "stok", "kod", "S2", "brc"), "0.004");
    EXPECT_EQ(field(target(), "stok", "kod", "S2", "bak"), "0.004");
    // Stock opening rows are numbered within their own file: the first one is 1 although the
    // account run has just written 300 rows to carihar.
    EXPECT_EQ(field(target(), "stokhar", "ref", "1", "brc"), "0.004");
}

TEST_F(TransferFixture, StockCardsWithoutBarcodesAndQuantityRows)
{
    // S1 nets to 120 - 45 = 75 on hand and gets a GD row on the `brc` side; S2 nets to 10 - 25 =
    // -15 and gets a CD row with 15 on the `alc` side. Amounts are stored positive, and the side
    // carries the sign.
    test::addCard(*sourceDb, QStringLiteral("stok"), QStringLiteral("S1"), QStringLiteral("Vida"), 120, 45);
    test::addCard(*sourceDb, QStringLiteral("stok"), QStringLiteral("S2"), QStringLiteral("Somun"), 10, 25);
    {
        auto rs = sourceDb->openTable(QStringLiteral("stok"));
        rs->moveFirst();
        rs->edit();
        // Gives the source a barcode that could be copied, so the empty Barkod1 expected below
        // proves that it was dropped.
        rs->setValue(QStringLiteral("Barkod1"), QStringLiteral("8690000000001"));
        rs->update();
    }
    const TransferResult r = run(TransferKind::Stock, true, true);
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    EXPECT_EQ(field(target(), "stok", "kod", "S1", "bak"), "75");
    EXPECT_EQ(field(target(), "stok", "kod", "S1", "Barkod1"), "");
    EXPECT_EQ(field(target(), "stok", "kod", "S2", "alc"), "15");
    EXPECT_EQ(field(target(), "stok", "kod", "S2", "bak"), "-15");
    EXPECT_EQ(field(target(), "stokhar", "ref", "1", "tip"), "GD");
    EXPECT_EQ(field(target(), "stokhar", "ref", "1", "brc"), "75");
    EXPECT_EQ(field(target(), "stokhar", "ref", "2", "tip"), "CD");
    EXPECT_EQ(field(target(), "stokhar", "ref", "2", "alc"), "15");
    EXPECT_EQ(field(target(), "stokhar", "ref", "2", "ack"), "Devreden Stok");
    EXPECT_EQ(field(target(), "stokhar", "ref", "2", "skod"), "S2");
    // A stock opening row names no account.
    EXPECT_EQ(field(target(), "stokhar", "ref", "2", "ckod"), "");
    // The new cards' barcodes are the empty text the automatic barcode run fills.
    EXPECT_EQ(assignBarcodes(target(), 1), 2);
    // The barcode now comes from the card's own code and not from the one the source card had.
    EXPECT_EQ(field(target(), "stok", "kod", "S1", "Barkod1"), barcodeForCode(QStringLiteral("S1")));
}

// A card whose balance is two largest amounts was transferred with one opening row of
// 1,999,999,999,999.98, which the movement windows then refused to save again. The balance
// goes in rows the box takes, each at most the largest amount, numbered on from the highest
// `ref`, adding up to the balance exactly: accounts and stock alike.
TEST_F(TransferFixture, TheTransferWroteAnOpeningRowNoBoxTakes)
{
    // One case runs on the debit side with accounts and the other on the credit side with stock,
    // so both the splitting and the sign are checked in both movement files.
    const struct
    {
        TransferKind kind;
        const char *cards, *moves, *tip;
        bool debit;
    } cases[] = {
        {TransferKind::Accounts, "cari", "carihar", "BD", true},
        {TransferKind::Stock, "stok", "stokhar", "CD", false},
    };
    // Twice 999,999,999,999.99, so the split has to give exactly two full rows with no rest.
    const double twoLargest = 1999999999999.98;
    for (const auto &c : cases) {
        const QString cards = QString::fromLatin1(c.cards), moves = QString::fromLatin1(c.moves);
        // Both cases share the checks below; the trace puts the card table's name into a failure
        // message.
        SCOPED_TRACE(c.cards);
        test::addCard(*sourceDb, cards, QStringLiteral("L2"), QStringLiteral("İki En Büyük"), c.debit ? twoLargest : 0,
                      c.debit ? 0 : twoLargest);
        addMovement(target(), moves, 740, QStringLiteral("ZZ"));
        const TransferResult r = run(c.kind, true, true);
        ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
        const QStringList written = test::openingRows(target(), moves, QStringLiteral("L2"));
        auto rows = target().openTable(moves);
        rows->setIndex(QStringLiteral("ref"));
        const QString amount = QStringLiteral("999999999999.990"), none = QStringLiteral("0.000");
        // The expected text lists the debit amount before the credit amount, so the zero changes
        // place with the side.
        const QString side = c.debit ? amount + u' ' + none : none + u' ' + amount;
        EXPECT_EQ(written, QStringList({QStringLiteral("741 %1 %2").arg(QLatin1String(c.tip), side),
                                        QStringLiteral("742 %1 %2").arg(QLatin1String(c.tip), side)}));
        EXPECT_EQ(test::thousandths(field(target(), cards, "kod", "L2", "bak").toDouble()),
                  c.debit ? QStringLiteral("1999999999999.980") : QStringLiteral("-1999999999999.980"));
        if (c.kind == TransferKind::Accounts) {
            // The second account row carries the balance after both rows, 1,999,999,999,999.98,
            // and not its own amount. The seek relies on the `ref` index chosen above.
            rows->seek(QStringLiteral("="), Value(qint64(742)));
            EXPECT_EQ(test::thousandths(rows->number("bak")), "1999999999999.980") << "the running balance";
        }
    }
}

TEST_F(TransferFixture, RefusalsAndFailuresWriteNothing)
{
    // A source without cards.
    EXPECT_EQ(run(TransferKind::Accounts, true, true).outcome, TransferResult::Outcome::SourceEmpty);

    // Added only after the empty-source check, which needs ESK without accounts.
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 900, 400);
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A2"), QStringLiteral("Veli"), 200, 950);
    const QStringList tables = {QStringLiteral("cari"), QStringLiteral("carihar")};

    // A failure at each write of the run leaves the target as it was.
    const QString before = test::dumpTables(target(), tables);
    // Makes the nth row write of the run fail. A position beyond the last write would let the run
    // finish and break the expectation of Failed, so the loop also requires at least six writes
    // for two accounts with their opening rows.
    for (int nth = 1; nth <= 6; ++nth) {
        target().failRowWrite(nth);
        const TransferResult r = run(TransferKind::Accounts, true, true);
        // The failure is switched off before anything else is written, so it cannot reach a later
        // step.
        target().failRowWrite(0);
        EXPECT_EQ(r.outcome, TransferResult::Outcome::Failed) << nth;
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(test::dumpTables(target(), tables), before) << nth;
    }

    // A target that has cards already.
    test::addCard(target(), QStringLiteral("cari"), QStringLiteral("X"), QStringLiteral("Var"), 0, 0);
    // A new snapshot is needed because X now belongs to the target. X has no balance, so the
    // refusal depends on a card being there and not on its totals.
    const QString withCard = test::dumpTables(target(), tables);
    EXPECT_EQ(run(TransferKind::Accounts, true, true).outcome, TransferResult::Outcome::TargetNotEmpty);
    EXPECT_EQ(test::dumpTables(target(), tables), withCard);
}

TEST_F(TransferFixture, TargetOpenInAnotherProgramIsRefused)
{
    ASSERT_TRUE(transferOtherRegistered);
    test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 900, 400);
    test::ChildSession other("transfer-other-program", {targetFolder});
    // The answer is awaited before the transfer starts; otherwise the run could finish before the
    // child has opened the company.
    ASSERT_EQ(other.ask(QStringLiteral("open")), QStringLiteral("opened"));
    EXPECT_EQ(run(TransferKind::Accounts, true, true).outcome, TransferResult::Outcome::InUse);
    OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
    // Notes are refused in the same way as cards while another program has the target open.
    EXPECT_EQ(transferNotes(target(), source.db()).outcome, TransferResult::Outcome::InUse);
    EXPECT_TRUE(test::dump(target(), QStringLiteral("cari")).isEmpty());
    EXPECT_TRUE(other.end());
}

TEST_F(TransferFixture, OpenNotesAreRenumbered)
{
    struct Note { qint64 ref; const char *drm; double tut, odenen; };
    // Notes 5 and 9 have `drm` 1 and are carried as 1 and 2. Note 7 has `drm` 2 and is also paid
    // in full, so this data does not show which of the two keeps it out.
    for (const Note &n : {Note{5, "1", 100, 0}, Note{7, "2", 200, 200}, Note{9, "1", 300, 120}}) {
        auto rs = sourceDb->openTable(QStringLiteral("takhar"));
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), n.ref);
        rs->setValue(QStringLiteral("bno"), QStringLiteral("S44"));
        rs->setValue(QStringLiteral("ckod"), QStringLiteral("M1"));
        // Keeps the old number as text, so a note can still be recognised once its `ref` has
        // changed.
        rs->setValue(QStringLiteral("senn"), QString::number(n.ref));
        rs->setValue(QStringLiteral("tut"), n.tut);
        rs->setValue(QStringLiteral("odenen"), n.odenen);
        rs->setValue(QStringLiteral("drm"), QString::fromUtf8(n.drm));
        rs->update();
    }
    TransferResult r;
    {
        // The braces close the source before it is opened again for the second run; the result is
        // declared outside them because it is checked afterwards.
        OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
        r = transferNotes(target(), source.db());
    }
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(field(target(), "takhar", "ref", "1", "senn"), "5");
    EXPECT_EQ(field(target(), "takhar", "ref", "2", "senn"), "9");
    // A part payment travels with its note: 120 of the 300 remain recorded as paid.
    EXPECT_EQ(field(target(), "takhar", "ref", "2", "odenen"), "120");
    EXPECT_EQ(field(target(), "takhar", "ref", "3", "senn"), "<none>");

    // The target has notes now: a second run is refused.
    OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
    EXPECT_EQ(transferNotes(target(), source.db()).outcome, TransferResult::Outcome::TargetNotEmpty);
}

// An open note whose collections were deleted under an earlier version kept a paid amount of
// -3.47e-18 or 8.67e-18; it is carried as the 0 it stands for, a paid part as its cents.
TEST_F(TransferFixture, ANotePaidWithABinaryRemainderIsCarriedInCents)
{
    // The third value is 0.30000000000000004 as a double, so it differs from the 0.3 expected in
    // the target.
    const double paid[] = {-3.47e-18, 8.67e-18, 0.1 + 0.2};
    for (int i = 0; i < 3; ++i) {
        auto rs = sourceDb->openTable(QStringLiteral("takhar"));
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), i + 1);
        rs->setValue(QStringLiteral("bno"), QStringLiteral("S45"));
        rs->setValue(QStringLiteral("ckod"), QStringLiteral("M1"));
        rs->setValue(QStringLiteral("senn"), QString::number(100 + i));
        rs->setValue(QStringLiteral("tut"), 10.0);
        rs->setValue(QStringLiteral("odenen"), paid[i]);
        rs->setValue(QStringLiteral("drm"), QStringLiteral("1"));
        rs->update();
    }
    TransferResult r;
    {
        OtherCompany source(g().dataRoot, QStringLiteral("ESK"));
        r = transferNotes(target(), source.db());
    }
    ASSERT_EQ(r.outcome, TransferResult::Outcome::Done) << qPrintable(r.error);
    auto rs = target().openTable(QStringLiteral("takhar"));
    // Reading in `ref` order fixes the sequence of the expected list.
    rs->setIndex(QStringLiteral("ref"));
    QStringList carried;
    // Seventeen significant digits tell any two doubles apart. With the default six,
    // 0.30000000000000004 and 0.3 would both print as 0.3.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        carried << QString::number(rs->number(QStringLiteral("odenen")), 'g', 17);
    EXPECT_EQ(carried, (QStringList{"0", "0", "0.29999999999999999"})); // the double 0.3
}

// The window in a transfer mode, the company list holding F01 (open) and ESK.
struct TransferWindowFixture : test::CompanyCodeWindowFixture<TransferFixture, Devir>
{
    void SetUp() override
    {
        // The base set-up comes first because the steps below work on the companies it prepares.
        CompanyCodeWindowFixture::SetUp();
        test::listCompanies({{"F01", "Yeni Firma", "2014"}, {"ESK", "Eski Firma", "2014"}});
        // One account keeps the source from being refused as empty, so an answer of Yes leads to a
        // real transfer with a balance of 500.
        test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("A1"), QStringLiteral("Ali"), 900, 400);
    }
};

TEST_F(TransferWindowFixture, SmallLettersFindTheCompanyAndYesTransfers)
{
    // The answer is queued before the code is entered, because the question is asked while the
    // entry is being handled.
    msgs.answer(mbr::Yes);
    QPointer<Devir> w = enter(1, QStringLiteral(" esk "));
    // The QPointer becomes null once the window is destroyed. The macro runs the event loop while
    // it waits, which a deferred deletion needs.
    QTRY_VERIFY(w.isNull());
    EXPECT_EQ(unlocks, 1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    // The question shows the code as typed, in small letters but without its blanks, while the
    // name and year come from the company list.
    EXPECT_TRUE(msgs.boxes()[0].text.contains(QStringLiteral("F i r m a   K o d u : esk\n\nF i r m a   A d ı : Eski Firma-2014")))
        << qPrintable(msgs.boxes()[0].text);
    EXPECT_EQ(msgs.last().text, QStringLiteral("İ ş l e m    B a ş a r ı y l a   T a m a m l a n d ı."));
    EXPECT_EQ(field(target(), "cari", "kod", "A1", "bak"), "500");
}

TEST_F(TransferWindowFixture, PromptRefusalsAndNo)
{
    // One window goes through three prompts in turn, so the message count grows from 1 to 3.
    QPointer<Devir> w = enter(1, QStringLiteral("  "));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z."));

    // Puts an old name in the second box, so that the check for an empty box after an unknown code
    // proves it was cleared.
    w->text2()->setText(QStringLiteral("önceki"));
    w->text1()->setText(QStringLiteral("YOK"));
    QTest::keyClick(w->text1(), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("G i r i l e n   F i r m a   K o d u   B u l u n a m a d ı.")));
    EXPECT_TRUE(w->text1()->text().isEmpty() && w->text2()->text().isEmpty());

    msgs.answer(mbr::No);
    w->text1()->setText(QStringLiteral("ESK"));
    QTest::keyClick(w->text1(), Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 3);
    // After No the window has to remain open; the assertion also protects the use of the pointer
    // on the next line.
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->text2()->text(), QStringLiteral("Eski Firma-2014"));
    EXPECT_EQ(field(target(), "cari", "kod", "A1", "kod"), "<none>");
    // The menu unlock is counted when the window goes away, as the test answering Yes shows, so
    // here it is still 0.
    EXPECT_EQ(unlocks, 0);
}

TEST_F(TransferWindowFixture, OwnCodeInSmallLettersCopiesNothing)
{
    // With its own code the company is both source and target. This card makes the target
    // non-empty, and that is what the refusal reports.
    test::addCard(target(), QStringLiteral("cari"), QStringLiteral("X"), QStringLiteral("Var"), 5, 0);
    const QString before = test::dumpTables(target(), {QStringLiteral("cari"), QStringLiteral("carihar")});
    // The question is answered with Yes, so only the check on the target stands between the entry
    // and a copy.
    msgs.answer(mbr::Yes);
    QPointer<Devir> w = enter(1, QStringLiteral("f01"));
    // The window closes after this refusal, unlike after an empty or unknown code.
    QTRY_VERIFY(w.isNull());
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Y e n i   F i r m a d a   M ü ş t e r i   K a r t l a r ı   V a r.")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(test::dumpTables(target(), {QStringLiteral("cari"), QStringLiteral("carihar")}), before);
}

TEST_F(TransferWindowFixture, TransferWindowShowsTheMaintenancePicture)
{
    // The picture has to exist before a window is shown, and it is removed at the end so that
    // later tests do not find it.
    test::makeWindowPicture(QStringLiteral("ek"));
    for (quint8 mode : {1, 2, 10}) {
        QPointer<Devir> w = showWindow<Devir>(mode);
        // The mode is converted to int because a quint8 would be printed as a character.
        EXPECT_TRUE(test::windowPicture(w)) << int(mode);
        w->close();
        // Closing may only post the deletion. Sending those events now destroys the window before
        // the next mode opens its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    test::removeWindowPicture(QStringLiteral("ek"));
}
