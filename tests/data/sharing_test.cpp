// Two programs on one company database: what one commits, the other's cursors see; postings
// of both to one account keep its balance; a lock held too long gives a Turkish message.
#include "common/child.h"
#include "data/company.h"
#include "dbtest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

using namespace melvork;

namespace {

std::shared_ptr<Recordset> cardsOf(Database &db)
{
    auto rs = db.openTable("cari");
    rs->setIndex("kod");
    return rs;
}

std::shared_ptr<Recordset> movesOf(Database &db)
{
    auto rs = db.openTable("carihar");
    rs->setIndex("ref");
    return rs;
}

qint64 highestRef(Recordset &moves)
{
    moves.moveLast();
    return moves.eof() ? 0 : moves.value("ref").toInt();
}

void addMove(Recordset &moves, qint64 ref, const QString &code, double brc, const QString &eno)
{
    moves.addNew();
    moves.setValue("ref", ref);
    moves.setValue("eno", eno);
    moves.setValue("tar", 42000.0);
    moves.setValue("ckod", code);
    moves.setValue("tip", "MB");
    moves.setValue("brc", brc);
    moves.update();
}

void setBak(Recordset &cards, const QString &code, double bak)
{
    cards.seek("=", code);
    cards.edit();
    cards.setValue("bak", bak);
    cards.update();
}

// --- the other program ---

// path code bak: sets the card's balance in one transaction.
int setBalanceChild(const QStringList &a)
{
    auto db = Database::open(a.value(0));
    auto cards = cardsOf(*db);
    Transaction tx(db);
    setBak(*cards, a.value(1), a.value(2).toDouble());
    tx.commit();
    return 0;
}

// path code count program mode: `count` postings to the card, each in its own transaction:
// read the balance through a cursor opened before the loop, add the amount, write it back and
// write a movement row with the next ref. mode "seek" seeks the card in every posting, mode
// "stay" reads it from the row the cursor stands on.
int postingChild(const QStringList &a)
{
    try {
        auto db = Database::open(a.value(0));
        const QString code = a.value(1);
        const int count = a.value(2).toInt();
        const int program = a.value(3).toInt();
        const bool stay = a.value(4) == QLatin1String("stay");
        auto cards = cardsOf(*db);
        auto moves = movesOf(*db);
        cards->seek("=", code);
        for (int i = 0; i < count; ++i) {
            const double amount = program * 1000 + i % 97 + 0.25;
            Transaction tx(db);
            if (!stay)
                cards->seek("=", code);
            const double bak = cards->number("bak");
            cards->edit();
            cards->setValue("bak", bak + amount);
            cards->update();
            if (cards->number("bak") != bak + amount) // read back: the cursor now holds the row
                return 4;
            addMove(*moves, highestRef(*moves) + 1, code, amount, QStringLiteral("P%1-%2").arg(program).arg(i));
            tx.commit();
            QThread::usleep(1500); // leaves the other program room to take the lock
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 3;
    }
    return 0;
}

// path code bak ref holdMs: takes the write lock, sets the balance and writes a movement
// row, says "locked", then commits after holdMs; with holdMs 0 it waits for a line on its
// input and commits when the line is "commit", else rolls back.
int lockHolderChild(const QStringList &a)
{
    auto db = Database::open(a.value(0));
    auto cards = cardsOf(*db);
    auto moves = movesOf(*db);
    Transaction tx(db);
    setBak(*cards, a.value(1), a.value(2).toDouble());
    addMove(*moves, a.value(3).toLongLong(), a.value(1), a.value(2).toDouble(), QStringLiteral("KILIT"));
    std::printf("locked\n");
    std::fflush(stdout);
    const int holdMs = a.value(4).toInt();
    if (holdMs > 0) {
        QThread::msleep(holdMs);
        tx.commit();
        return 0;
    }
    std::string line;
    std::getline(std::cin, line);
    if (line == "commit")
        tx.commit();
    else
        tx.rollback();
    return 0;
}

const bool sharingRegistered = test::registerChild("share-set-balance", setBalanceChild, false) &&
                        test::registerChild("share-post", postingChild, false) &&
                        test::registerChild("share-hold-lock", lockHolderChild, false);

using test::readChildLine;
using test::startChild;

bool runChild(const char *name, const QStringList &args)
{
    auto p = startChild(name, args);
    return p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
}

// One company database for the whole suite; each test works on cards of its own.
class Sharing : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        createCompanyDatabase(dir_->path());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sharingRegistered);
        db = openCompanyDatabase(dir_->path());
        path = db->path();
    }
    void addCard(const QString &code)
    {
        auto cards = cardsOf(*db);
        cards->addNew();
        cards->setValue("kod", code);
        cards->setValue("bak", 0.0);
        cards->update();
    }

    static QTemporaryDir *dir_;
    std::shared_ptr<Database> db;
    QString path;
};

QTemporaryDir *Sharing::dir_ = nullptr;

} // namespace

TEST_F(Sharing, CursorSeesAnotherProgramsCommitWhereItReadsAfresh)
{
    addCard("G1");
    auto cards = cardsOf(*db);
    auto one = db->openQuery(Query("cari").where(F("kod") == "G1"));
    cards->seek("=", "G1");
    ASSERT_DOUBLE_EQ(cards->number("bak"), 0);
    ASSERT_DOUBLE_EQ(one->number("bak"), 0);

    struct Case
    {
        const char *move;
        std::function<double()> read;
    } cases[] = {
        {"seek", [&] { cards->seek("=", "G1"); return cards->number("bak"); }},
        {"moveFirst", [&] { one->moveFirst(); return one->number("bak"); }},
        {"moveLast", [&] { one->moveLast(); return one->number("bak"); }},
        {"requery", [&] { one->requery(); return one->number("bak"); }},
        // Inside a transaction the rows held before it are read again, without a move.
        {"transaction", [&] { Transaction tx(db); return cards->number("bak"); }},
    };
    double bak = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move);
        bak += 100;
        ASSERT_TRUE(runChild("share-set-balance", {path, "G1", QString::number(bak)}));
        EXPECT_DOUBLE_EQ(c.read(), bak);
    }
    EXPECT_DOUBLE_EQ(cards->number("bak"), bak);
}

TEST_F(Sharing, TwoProgramsPostingToOneAccountKeepItsBalance)
{
    addCard("G2");
    const int each = 1000;
    auto a = startChild("share-post", {path, "G2", QString::number(each), "1", "seek"});
    auto b = startChild("share-post", {path, "G2", QString::number(each), "2", "stay"});
    for (QProcess *p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    auto moves = db->openQuery(Query("carihar").where(F("ckod") == "G2").orderBy("ref"));
    double sum = 0;
    int rows = 0, turns = 0;
    QString last;
    for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
        sum += moves->number("brc");
        ++rows;
        const QString program = moves->text("eno").section(QLatin1Char('-'), 0, 0);
        turns += !last.isEmpty() && program != last;
        last = program;
    }
    EXPECT_EQ(rows, 2 * each);
    EXPECT_GT(turns, 50) << "the programs' postings alternate, each reading after the other's";
    auto cards = cardsOf(*db);
    cards->seek("=", "G2");
    EXPECT_DOUBLE_EQ(cards->number("bak"), sum);
    auto all = movesOf(*db);
    EXPECT_EQ(highestRef(*all), all->recordCount()) << "every posting took the next ref";
}

TEST_F(Sharing, ATransactionThatWaitsForTheLockReadsTheCommittedRows)
{
    addCard("G3");
    auto cards = cardsOf(*db);
    auto moves = movesOf(*db);
    cards->seek("=", "G3");
    ASSERT_DOUBLE_EQ(cards->number("bak"), 0);
    const qint64 ref = highestRef(*moves);

    auto holder = startChild("share-hold-lock", {path, "G3", "250", QString::number(ref + 1), "400"});
    ASSERT_EQ(readChildLine(*holder), "locked");
    QElapsedTimer waited;
    waited.start();
    {
        Transaction tx(db);
        EXPECT_GE(waited.elapsed(), 200) << "the transaction waited for the lock";
        EXPECT_DOUBLE_EQ(cards->number("bak"), 250) << "the row held before is read again";
        moves->moveNext();
        ASSERT_FALSE(moves->eof());
        EXPECT_EQ(moves->value("ref").toInt(), ref + 1);
        EXPECT_EQ(highestRef(*moves), ref + 1);
        cards->edit();
        cards->setValue("bak", cards->number("bak") + 10);
        cards->update();
        tx.commit();
    }
    holder->waitForFinished();
    cards->seek("=", "G3");
    EXPECT_DOUBLE_EQ(cards->number("bak"), 260);
}

TEST_F(Sharing, BusyDatabaseSaysSoInTurkishAndWritesNothing)
{
    addCard("G4");
    auto cards = cardsOf(*db);
    auto moves = movesOf(*db);
    const qint64 ref = highestRef(*moves);
    const qint64 before = moves->recordCount();

    auto holder = startChild("share-hold-lock", {path, "G4", "77", QString::number(ref + 1), "0"});
    ASSERT_EQ(readChildLine(*holder), "locked");
    db->setBusyTimeout(150);
    const QString want = QStringLiteral("Başka bir iş istasyonu veritabanına yazıyor. Lütfen biraz sonra yeniden deneyin.");
    auto expectBusy = [&](const char *what, const std::function<void()> &write) {
        SCOPED_TRACE(what);
        try {
            write();
            ADD_FAILURE() << "written while another program held the lock";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), DbError::Code::Busy);
            EXPECT_EQ(e.message(), want);
        }
    };
    expectBusy("posting", [&] {
        Transaction tx(db);
        setBak(*cards, "G4", 5);
        addMove(*moves, ref + 2, "G4", 5, "YAZILMAZ");
        tx.commit();
    });
    expectBusy("single write", [&] { setBak(*cards, "G4", 6); });
    cards->cancelUpdate();
    EXPECT_EQ(db->transactionDepth(), 0);

    holder->write("rollback\n");
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished());
    db->setBusyTimeout(10000);
    cards->seek("=", "G4");
    EXPECT_DOUBLE_EQ(cards->number("bak"), 0) << "neither program wrote";
    moves->requery();
    EXPECT_EQ(moves->recordCount(), before);
    setBak(*cards, "G4", 6); // once the lock is free the same write goes through
    cards->seek("=", "G4");
    EXPECT_DOUBLE_EQ(cards->number("bak"), 6);
}
