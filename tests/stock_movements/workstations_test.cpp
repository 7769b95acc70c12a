// Manual stock movements corrected and deleted in one program while another program on the same
// company corrects the row, deletes it, or deletes it and enters a new movement that takes its
// freed `ref`: the older screen is refused with its message, the other program's change is what
// the file holds, and every stock card equals its movements.
#include "stock_movements/stockmovements.h"

#include "common/postingrows.h"
#include "common/workstations.h"
#include "core/movementrow.h"
#include "data/company.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace melvork;

namespace {

const char *const kStockProgram = "stock-movement-workstation";

// The row `ref` as a window loads it: the correction's dialog, or the list's row.
LoadedRows stockLoaded(Database &db, qint64 ref)
{
    return readMovementRow(db, tables::stokhar, ref);
}

StockEntry stockEntry(const QString &stock, const QString &type, const QString &quantity, const QString &description)
{
    StockEntry e;
    e.type = type;
    e.date = QStringLiteral("05.01.2015");
    e.number = QStringLiteral("1");
    e.description = description;
    e.quantity = quantity;
    e.price = QStringLiteral("2.50");
    e.stock = stock;
    return e;
}

// The save of the dialog: "saved", or its refusal; `ref` gets the row written.
QString stockSave(Database &db, const StockEntry &e, qint64 *ref = nullptr)
{
    ScriptedMessages boxes;
    const StockSaveResult r = hareketkaydet(db, e, boxes);
    if (ref)
        *ref = r.saved ? r.ref : 0;
    return r.saved ? QStringLiteral("saved") : r.refusal;
}

// A correction loaded earlier, saved as an incoming quantity with that description.
QString stockCorrect(Database &db, qint64 ref, const LoadedRows &loaded, const QString &quantity,
                     const QString &description)
{
    StockEntry e = stockEntry(QStringLiteral("A1"), QStringLiteral("GS-Giren"), quantity, description);
    e.ref = ref;
    e.loaded = loaded;
    return stockSave(db, e);
}

// The list's Delete of the row as it showed it: "deleted", or the message it showed.
QString stockDelete(Database &db, qint64 ref, const LoadedRows &shown)
{
    ScriptedMessages boxes;
    return test::postingOutcome(hareketsil(db, ref, shown, boxes), QStringLiteral("deleted"), boxes);
}

QString stockPostAtRandom(Database &db, QRandomGenerator &random)
{
    std::vector<qint64> refs;
    auto rs = db.openQuery(Query(tables::stokhar).orderBy("ref"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        refs.push_back(rs->value("ref").toInt());
    const QString stock = random.bounded(2) ? QStringLiteral("A1") : QStringLiteral("A2");
    const QString quantity = QString::number(1 + random.bounded(50));
    if (refs.size() < 4 || random.bounded(4) == 0)
        return stockSave(db, stockEntry(stock, random.bounded(2) ? QStringLiteral("GS-Giren") : QStringLiteral("CS-Çıkan"),
                                        quantity, QStringLiteral("Yeni")));
    const qint64 ref = refs[size_t(random.bounded(int(refs.size())))];
    const LoadedRows loaded = stockLoaded(db, ref);
    QThread::usleep(100); // the user's time between the load and F3 or Delete
    if (random.bounded(3) == 0)
        return stockDelete(db, ref, loaded);
    StockEntry e = stockEntry(stock, QStringLiteral("DC-Diğer Çıkan"), quantity, QStringLiteral("Düzeltme"));
    e.ref = ref;
    e.loaded = loaded;
    return stockSave(db, e);
}

// Another program on the company folder args[0], once: "correct <ref> <quantity>" (the
// description "B düzeltti"), "delete <ref>", "replace <ref> <quantity>" (deleted, then a new
// movement of A1 described "B yeni": says "replaced" and its ref); or "random <count> <seed>".
int stockWorkstation(const QStringList &args)
{
    baslikyaz();
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    const qint64 ref = args.value(2).toLongLong();
    if (what == u"correct") {
        std::printf("%s\n", qPrintable(stockCorrect(*db, ref, stockLoaded(*db, ref), args.value(3),
                                                    QStringLiteral("B düzeltti"))));
    } else if (what == u"delete") {
        std::printf("%s\n", qPrintable(stockDelete(*db, ref, stockLoaded(*db, ref))));
    } else if (what == u"replace") {
        const QString deleted = stockDelete(*db, ref, stockLoaded(*db, ref));
        qint64 written = 0;
        stockSave(*db, stockEntry(QStringLiteral("A1"), QStringLiteral("GS-Giren"), args.value(3), QStringLiteral("B yeni")),
                  &written);
        std::printf("%s %lld\n", deleted == u"deleted" ? "replaced" : qPrintable(deleted), written);
    } else if (what == u"random") {
        return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(),
                                  [&](QRandomGenerator &random) { return stockPostAtRandom(*db, random); });
    }
    return 0;
}

const bool stockProgramRegistered = test::registerChild(kStockProgram, stockWorkstation, false);

class StockMovementWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stockProgramRegistered);
        baslikyaz();
        test::addCard(db(), tables::stok, "A1", "Vida", 0, 0);
        test::addCard(db(), tables::stok, "A2", "Somun", 0, 0);
        ASSERT_EQ(stockSave(db(), stockEntry("A1", "GS-Giren", "100", "Birinci")), "saved");
        ASSERT_EQ(stockSave(db(), stockEntry("A1", "CS-Çıkan", "40", "İkinci")), "saved");
    }
    // The stored row of `ref`: its description and quantity on its side, or "gone".
    QString stored(qint64 ref)
    {
        auto rs = findByKey(db(), tables::stokhar, QStringLiteral("ref"), ref);
        if (!rs)
            return QStringLiteral("gone");
        return rs->text("ack") + u' ' + QString::number(rs->number("brc") + rs->number("alc"));
    }
    double stockBalance(const QString &code)
    {
        auto rs = findByKey(db(), tables::stok, QStringLiteral("kod"), code);
        return rs ? rs->number("bak") : -1;
    }
    QString other(const QStringList &args) { return test::runOtherProgram(kStockProgram, QStringList{folder()} + args); }
};

// What the other program did between this one's load and its save or delete, and what this
// one is then told. Each case works on a movement of its own, entered last, so a new entry of
// the other program takes its `ref`.
TEST_F(StockMovementWorkstations, ACorrectionOrDeleteOfARowChangedElsewhereSinceItsLoadIsRefused)
{
    struct Case
    {
        const char *what;
        const char *otherDid;
        QString correction; // what this program's correction is told
        QString afterOther; // the row as the other program left it
    };
    const Case cases[] = {
        {"corrected", "correct", stocktext::rowChanged(), "B düzeltti 7"},
        {"deleted and its ref taken by a new entry", "replace", stocktext::rowChanged(), "B yeni 7"},
        {"deleted", "delete", stocktext::rowGone(), "gone"},
    };
    for (const Case &c : cases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? ", then deleted here" : ", then corrected here"));
            qint64 ref = 0;
            ASSERT_EQ(stockSave(db(), stockEntry("A1", "CS-Çıkan", "3", "Bu program"), &ref), "saved");
            const LoadedRows loaded = stockLoaded(db(), ref);
            const QString did = other({QString::fromLatin1(c.otherDid), QString::number(ref), "7"});
            if (QByteArray(c.otherDid) == "replace")
                ASSERT_EQ(did, QStringLiteral("replaced %1").arg(ref)) << "the new entry takes the freed ref";
            else
                ASSERT_TRUE(did == u"saved" || did == u"deleted") << did.toStdString();
            if (deleting)
                EXPECT_EQ(stockDelete(db(), ref, loaded), stocktext::deleteChanged());
            else
                EXPECT_EQ(stockCorrect(db(), ref, loaded, "5", "A düzeltti"), c.correction);
            EXPECT_EQ(stored(ref), c.afterOther);
            EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
        }
    }
    EXPECT_DOUBLE_EQ(stockBalance("A1"), 100 - 40 + 4 * 7);
}

TEST_F(StockMovementWorkstations, ACorrectionAndADeleteWithNobodyElseChangingTheRowGoThrough)
{
    ASSERT_EQ(stockCorrect(db(), 2, stockLoaded(db(), 2), "30", "Düzeltme"), "saved");
    ASSERT_EQ(stockCorrect(db(), 2, stockLoaded(db(), 2), "35", "Düzeltme"), "saved");
    EXPECT_EQ(stored(2), "Düzeltme 35");
    EXPECT_DOUBLE_EQ(stockBalance("A1"), 135);
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
    EXPECT_EQ(stockDelete(db(), 2, stockLoaded(db(), 2)), "deleted");
    EXPECT_EQ(stored(2), "gone");
    EXPECT_DOUBLE_EQ(stockBalance("A1"), 100);
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

TEST_F(StockMovementWorkstations, MovementsCorrectedAndDeletedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kStockProgram, 400, "stock movement corrections and deletions"));
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

} // namespace
