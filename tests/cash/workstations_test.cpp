// Two programs on one company at the same time: taking cash receipts, and deleting from the
// monitoring a movement that the other program deleted or replaced.
#include "cash/cashposting.h"
#include "cash/kasaiz.h"
#include "cash/monitoring.h"

#include "common/child.h"
#include "common/keyboard.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "common/workstations.h"
#include "core/movementrow.h"
#include "data/lookup.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/messages.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QThread>

#include <cmath>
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
        // The user's time between two entries: on a busy machine the other program still gets
        // its turns in between, so the two keep racing for the next number.
        QThread::usleep(200);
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

// ---- A movement deleted from the monitoring while another program changed the box ----------
// One program monitors a box and deletes a movement it lists; meanwhile another program on the
// same company deleted that movement, or deleted it and took a new receipt that got its freed
// `ref`: the deletion is refused with its message, the other program's movement stays, and
// every box and account card equals its movements.

namespace {

const char *const kCashDelProgram = "cash-deletion-workstation";

// The movement `ref` of the book as the monitoring list shows it.
LoadedRows cashDelListed(Database &db, const CashBookInfo &book, qint64 ref)
{
    return readMovementRow(db, book.movementTable.toString(), ref);
}

QString cashDelBox(const CashBookInfo &book)
{
    return isBankBook(book) ? QStringLiteral("B1") : QStringLiteral("01");
}

// A collection of `amount` from C1 into the book's box, described `description`: its `ref`.
qint64 cashDelCollect(Database &db, const CashBookInfo &book, const QString &amount, const QString &description)
{
    ScriptedMessages quiet;
    const EntryHeader h{&book, cashDelBox(book), QString(), QStringLiteral("15.01.2015"), kIncome};
    const PostingResult r = postAccountEntry(db, h, {QStringLiteral("C1"), QString(), description, amount, QString(), {}}, quiet);
    return r.done() ? r.ref : 0;
}

// The monitoring's delete after the Yes: "deleted", or the message it showed.
QString cashDelDelete(Database &db, const CashBookInfo &book, qint64 ref, const LoadedRows &shown)
{
    ScriptedMessages boxes;
    return test::postingOutcome(hareketsil(db, book, ref, shown, boxes) == DeleteOutcome::Deleted,
                                QStringLiteral("deleted"), boxes);
}

// The boxes of the book whose `gir` or `cik` differ from the sums of their movements, a line
// each; empty when every box equals its movements.
std::string cashDelBoxesOff(Database &db, const CashBookInfo &book)
{
    QHash<QString, std::pair<double, double>> sums;
    auto moves = db.openTable(book.movementTable.toString());
    for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
        auto &s = sums[moves->text(book.codeField.toString())];
        const Flow flow = cashMovementFlow(moves->text("tip").trimmed());
        (flow == Flow::In ? s.first : s.second) += flow == Flow::None ? 0 : moves->number("tut");
    }
    QStringList off;
    auto cards = db.openTable(book.cardTable.toString());
    for (cards->moveFirst(); !cards->eof(); cards->moveNext()) {
        const auto [in, out] = sums.value(cards->text("kod"));
        if (std::abs(cards->number("gir") - in) > 0.001 || std::abs(cards->number("cik") - out) > 0.001)
            off << QStringLiteral("%1 card %2/%3 movements %4/%5")
                       .arg(cards->text("kod"))
                       .arg(cards->number("gir"))
                       .arg(cards->number("cik"))
                       .arg(in)
                       .arg(out);
    }
    return off.join(u'\n').toStdString();
}

// Another program on the company folder args[0], once, on the book of FormMode args[2]:
// "delete <book> <ref>" (from its own monitoring list), or "replace <book> <ref> <amount>"
// (deleted, then a new collection described "B yeni": says "replaced" and its ref).
int cashDelWorkstation(const QStringList &args)
{
    baslikyaz();
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    const CashBookInfo &book = *bookOf(args.value(2).toInt());
    const qint64 ref = args.value(3).toLongLong();
    const QString deleted = cashDelDelete(*db, book, ref, cashDelListed(*db, book, ref));
    if (what == u"delete") {
        std::printf("%s\n", qPrintable(deleted));
    } else if (what == u"replace") {
        const qint64 written = cashDelCollect(*db, book, args.value(4), QStringLiteral("B yeni"));
        std::printf("%s %lld\n", deleted == u"deleted" ? "replaced" : qPrintable(deleted), written);
    }
    return 0;
}

const bool cashDelProgramRegistered = test::registerChild(kCashDelProgram, cashDelWorkstation, false);

class CashDeletionWorkstations : public test::WorkstationsTest, public test::KeyboardDriver
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cashDelProgramRegistered);
        baslikyaz();
        for (const char *table : {"kasa", "banka"}) {
            auto rs = company.table(QString::fromLatin1(table));
            rs->addNew();
            rs->setValue("kod", QByteArray(table) == "kasa" ? "01" : "B1");
            rs->setValue("adi", QStringLiteral("Merkez"));
            rs->setValue("gir", 0.0);
            rs->setValue("cik", 0.0);
            rs->update();
        }
        test::addCard(db(), tables::cari, "C1", "Müşteri Bir", 0, 0);
        for (int book = 1; book <= 2; ++book) {
            ASSERT_GT(cashDelCollect(db(), *bookOf(book), "100", "Birinci"), 0);
            ASSERT_GT(cashDelCollect(db(), *bookOf(book), "40", "İkinci"), 0);
        }
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The stored movement `ref` of the book: its description and amount, or "gone".
    QString stored(const CashBookInfo &book, qint64 ref)
    {
        auto rs = findByKey(db(), book.movementTable.toString(), QStringLiteral("ref"), ref);
        if (!rs)
            return QStringLiteral("gone");
        return rs->text("ack") + u' ' + QString::number(rs->number("tut"));
    }
    std::string everyCardOff()
    {
        return cashDelBoxesOff(db(), *bookOf(1)) + cashDelBoxesOff(db(), *bookOf(2))
            + test::accountCardsOffTheirMovements(db());
    }
    QString other(const QStringList &args) { return test::runOtherProgram(kCashDelProgram, QStringList{folder()} + args); }

    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
};

TEST_F(CashDeletionWorkstations, DeletingAMovementDeletedOrReplacedElsewhereSinceItWasListedIsRefused)
{
    struct Case
    {
        int book;
        const char *otherDid;
        QString told;       // what this program's deletion shows
        QString afterOther; // the movement as the other program left it
    };
    const Case cases[] = {
        {1, "replace", changedMessage(*bookOf(1)), "B yeni 70"},
        {2, "replace", changedMessage(*bookOf(2)), "B yeni 70"},
        {1, "delete", "Kasa Hareket Kaydına Ulaşılamıyor. (KRİTİK HATA)", "gone"},
        {2, "delete", "Banka Hareket Kaydına Ulaşılamıyor. (KRİTİK HATA)", "gone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.otherDid) + " in book " + std::to_string(c.book));
        const CashBookInfo &book = *bookOf(c.book);
        const qint64 ref = cashDelCollect(db(), book, "25", "Bu program");
        ASSERT_GT(ref, 0);
        const LoadedRows listed = cashDelListed(db(), book, ref);
        const QString did = other({QString::fromLatin1(c.otherDid), QString::number(c.book), QString::number(ref), "70"});
        if (QByteArray(c.otherDid) == "replace")
            ASSERT_EQ(did, QStringLiteral("replaced %1").arg(ref)) << "the new receipt takes the freed ref";
        else
            ASSERT_EQ(did, "deleted");
        EXPECT_EQ(cashDelDelete(db(), book, ref, listed), c.told);
        EXPECT_EQ(stored(book, ref), c.afterOther);
        EXPECT_EQ(everyCardOff(), "");
    }
    EXPECT_DOUBLE_EQ(card("C1"), -(2 * 140 + 2 * 70));
}

TEST_F(CashDeletionWorkstations, DeletingAMovementNobodyElseChangedGoesThrough)
{
    for (int book = 1; book <= 2; ++book) {
        EXPECT_EQ(cashDelDelete(db(), *bookOf(book), 2, cashDelListed(db(), *bookOf(book), 2)), "deleted");
        EXPECT_EQ(stored(*bookOf(book), 2), "gone");
    }
    EXPECT_DOUBLE_EQ(card("C1"), -2 * 100);
    EXPECT_EQ(everyCardOff(), "");
}

// The monitoring read its row again at the Delete once the program had noticed the other
// program's commit, and deleted the new receipt written under the listed movement's freed `ref`.
TEST_F(CashDeletionWorkstations, DeleteInTheMonitoringNeverTakesANewReceiptWrittenElsewhereUnderTheListedRef)
{
    g().formMode = 1;
    Kasaiz *w = showWindow<Kasaiz>();
    activate(w);
    key(Qt::Key_Return);
    w->text1(1)->setText("15.01.2015");
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->grid());
    const QAbstractItemModel *model = w->grid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    w->grid()->setCurrentIndex(model->index(1, 0));
    ASSERT_EQ(model->index(1, 3).data().toString(), "İkinci");
    ASSERT_EQ(other({"replace", "1", "2", "70"}), "replaced 2");
    // Any read of this program's connection notices the commit; the list still shows its rows.
    db().noticeOtherCommits();
    EXPECT_EQ(model->index(1, 3).data().toString(), "İkinci");

    msgs.answer(mbr::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, changedMessage(*bookOf(1)));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(stored(*bookOf(1), 2), "B yeni 70");
    EXPECT_EQ(w->grid()->model()->index(1, 3).data().toString(), "B yeni") << "listed again";
    EXPECT_EQ(everyCardOff(), "");
}

} // namespace
