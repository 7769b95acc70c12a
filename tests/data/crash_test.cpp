// A writer killed at random moments never leaves half a transaction or a damaged file.
#include "common/child.h"
#include "dbtest.h"

#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>

using namespace melvork;

namespace {

constexpr int kRowsPerTx = 25;

TableDecl movements()
{
    TableDecl t;
    t.name = QStringLiteral("carihar");
    t.fields = {lng("ref"), txt("eno", 10), dbl("tar"), txt("ckod", 10), txt("ack", 30), dbl("brc")};
    t.indexes = {QStringLiteral("ref"), QStringLiteral("eno"), QStringLiteral("ckod")};
    return t;
}

// The child: writes transactions of kRowsPerTx rows, each row carrying its transaction's
// number in `eno`, until it is killed.
int writer(const QStringList &args)
{
    auto db = Database::open(args.value(0));
    auto rs = db->openTable("carihar");
    rs->setIndex("ref");
    qint64 ref = 0;
    rs->moveLast();
    if (!rs->eof())
        ref = rs->value("ref").toInt();
    std::printf("ready\n"); // the kill's moment is counted from here, whatever the start-up took
    std::fflush(stdout);
    for (;;) {
        Transaction tx(db);
        const QString eno = QStringLiteral("T%1").arg(ref / kRowsPerTx);
        for (int i = 0; i < kRowsPerTx; ++i) {
            rs->addNew();
            rs->setValue("ref", ++ref);
            rs->setValue("eno", eno);
            rs->setValue("ckod", QStringLiteral("C%1").arg(ref % 97));
            rs->setValue("ack", QStringLiteral("hareket açıklaması %1").arg(ref));
            rs->setValue("brc", double(ref) / 3);
            rs->update();
        }
        tx.commit();
    }
}

const bool crashRegistered = test::registerChild("crash-writer", writer, false);

} // namespace

TEST(Crash, KilledWriterLeavesWholeTransactions)
{
    ASSERT_TRUE(crashRegistered);
    QTemporaryDir dir;
    const QString path = dir.filePath("crash.db");
    Database::create(path)->createTable(movements());

    std::mt19937 rnd(20261214);
    for (int kill = 0; kill < 24; ++kill) {
        SCOPED_TRACE(kill);
        auto child = test::startChild("crash-writer", {path});
        ASSERT_EQ(test::readChildLine(*child), "ready");
        QThread::msleep(60 + rnd() % 250);
        ::kill(pid_t(child->processId()), SIGKILL);
        child->waitForFinished();

        // Reopen as a fresh connection and check the file and the transactions.
        auto db = Database::open(path);
        EXPECT_EQ(db->integrityCheck(), QStringLiteral("ok"));
        auto rs = db->openTable("carihar");
        rs->setIndex("ref");
        qint64 rows = 0, expectRef = 0;
        std::map<QString, int> perTx;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            ++rows;
            EXPECT_EQ(rs->value("ref").toInt(), ++expectRef) << "refs are contiguous";
            ++perTx[rs->text("eno")];
        }
        EXPECT_EQ(rows % kRowsPerTx, 0) << "a transaction is there whole or not at all";
        for (const auto &[eno, n] : perTx)
            EXPECT_EQ(n, kRowsPerTx) << eno.toStdString();
        if (kill == 23) {
            EXPECT_GT(rows, 0) << "the writer got some transactions in";
        }
    }
}
