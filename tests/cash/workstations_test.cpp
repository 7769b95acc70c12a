// Two programs taking cash receipts in one company at the same time.
#include "cash/cashposting.h"

#include "common/child.h"
#include "common/tempcompany.h"
#include "data/query.h"
#include "data/recordset.h"
#include "platform/messages.h"

#include <QHash>
#include <QSet>

#include <cstdio>

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cash;

namespace {

constexpr int kReceiptAccounts = 10;

// One workstation's entries: each proposes the receipt number as the account panel does when it
// opens, then posts the entry with the proposal kept. Accounts and sides take turns; the
// description names the program.
bool takeReceipts(Database &db, int program, int count)
{
    ScriptedMessages quiet;
    // Each commit waits for no disk sync: the locking between the programs is the same.
    db.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const CashBookInfo &book = *bookOf(1);
    for (int i = 0; i < count; ++i) {
        const QString number = proposeReceiptNumber(db, book);
        const EntryHeader h{&book, QStringLiteral("01"), QString(), QStringLiteral("15.01.2015"),
                            i % 3 ? kIncome : kExpense};
        const AccountEntry e{QStringLiteral("C%1").arg(i % kReceiptAccounts), number, QStringLiteral("P%1").arg(program),
                             QString::number(program * 100 + i % 50 + 0.25, 'f', 2), QString(), number};
        if (!postAccountEntry(db, h, e, quiet).done()) {
            std::fprintf(stderr, "entry %d of program %d refused: %s\n", i, program,
                         quiet.count() ? qPrintable(quiet.last().text) : "");
            return false;
        }
    }
    return true;
}

// folder count: says "ready" once the company is open, then takes its receipts as program 2.
int receiptWorkstation(const QStringList &args)
{
    try {
        auto db = openCompanyDatabase(args.value(0));
        std::printf("ready\n");
        std::fflush(stdout);
        return takeReceipts(*db, 2, args.value(1).toInt()) ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 3;
    }
}

const bool receiptWorkstationRegistered = test::registerChild("cash-receipt-workstation", receiptWorkstation, false);

} // namespace

// The proposal was read before the posting and written as it was: of 2,000 entries from two
// programs, dozens got a number another entry already had.
TEST(CashWorkstations, ReceiptNumbersStayUniqueWithTwoWorkstations)
{
    ASSERT_TRUE(receiptWorkstationRegistered);
    test::TempCompany company;
    Database &db = *company.db;
    {
        auto kasa = company.table("kasa");
        kasa->addNew();
        kasa->setValue("kod", "01");
        kasa->setValue("adi", QStringLiteral("Merkez Kasa"));
        kasa->setValue("gir", 0.0);
        kasa->setValue("cik", 0.0);
        kasa->update();
        auto cari = company.table("cari");
        for (int a = 0; a < kReceiptAccounts; ++a) {
            cari->addNew();
            cari->setValue("kod", QStringLiteral("C%1").arg(a));
            cari->setValue("brc", 0.0);
            cari->setValue("alc", 0.0);
            cari->setValue("bak", 0.0);
            cari->update();
        }
    }
    const int each = 1000;
    auto other = test::startChild("cash-receipt-workstation", {g().dataFolder, QString::number(each)});
    ASSERT_EQ(test::readChildLine(*other), "ready");
    EXPECT_TRUE(takeReceipts(db, 1, each));
    ASSERT_TRUE(other->waitForFinished(300000));
    ASSERT_EQ(other->exitCode(), 0);

    // Every receipt number once, each with the account movement that bears it.
    QHash<qint64, QString> numberOfRef;
    QSet<QString> numbers;
    double in = 0, out = 0;
    int turns = 0;
    QString lastProgram;
    auto cash = db.openQuery(Query("kasahar").orderBy("ref"));
    for (cash->moveFirst(); !cash->eof(); cash->moveNext()) {
        const QString eno = cash->text("eno");
        EXPECT_FALSE(numbers.contains(eno)) << "receipt number " << eno.toStdString() << " twice";
        numbers.insert(eno);
        numberOfRef.insert(cash->value("ref").toInt(), eno);
        (cash->text("tip") == u"TH" ? in : out) += cash->number("tut");
        turns += !lastProgram.isEmpty() && cash->text("ack") != lastProgram;
        lastProgram = cash->text("ack");
    }
    EXPECT_EQ(numbers.size(), 2 * each);
    EXPECT_GT(turns, 10) << "the two programs' entries alternate";
    auto kasa = company.table("kasa");
    kasa->setIndex("kod");
    kasa->seek("=", "01");
    EXPECT_NEAR(kasa->number("gir"), in, 1e-6);
    EXPECT_NEAR(kasa->number("cik"), out, 1e-6);

    struct Sums
    {
        double brc = 0, alc = 0, lastBalance = 0;
    };
    QHash<QString, Sums> accounts;
    int accountRows = 0;
    auto moves = db.openQuery(Query("carihar").orderBy("ref"));
    for (moves->moveFirst(); !moves->eof(); moves->moveNext(), ++accountRows) {
        EXPECT_EQ(moves->text("eno"), u'K' + numberOfRef.value(moves->value("href").toInt()));
        Sums &s = accounts[moves->text("ckod")];
        s.brc += moves->number("brc");
        s.alc += moves->number("alc");
        s.lastBalance = moves->number("bak"); // one date: the running balance in `ref` order
    }
    EXPECT_EQ(accountRows, 2 * each);
    auto cari = company.table("cari");
    cari->setIndex("kod");
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        cari->seek("=", it.key());
        ASSERT_FALSE(cari->noMatch());
        EXPECT_NEAR(cari->number("brc"), it->brc, 1e-6) << it.key().toStdString();
        EXPECT_NEAR(cari->number("alc"), it->alc, 1e-6) << it.key().toStdString();
        EXPECT_NEAR(cari->number("bak"), it->brc - it->alc, 1e-6) << it.key().toStdString();
        EXPECT_NEAR(it->lastBalance, it->brc - it->alc, 1e-6) << it.key().toStdString();
    }
}
