#include "data/database.h"
#include "data/recordset.h"
#include "ui/cursormodel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace melvork;

namespace {

struct Fixture
{
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    std::shared_ptr<Recordset> rs;
    explicit Fixture(int n)
    {
        db = Database::create(dir.filePath("m.db"));
        TableDecl t;
        t.name = "kart";
        t.fields = {txt("kod", 10), txt("adi", 30), txt("kont", 1), dbl("bak")};
        t.indexes = {"kod", "adi"};
        db->createTable(t);
        rs = db->openTable("kart");
        Transaction tx(db);
        for (int i = 0; i < n; ++i)
            add(QStringLiteral("K%1").arg(i, 5, 10, QChar('0')), i % 3 ? "V" : "Y", i);
        tx.commit();
    }
    void add(const QString &kod, const char *kont, double bak)
    {
        rs->addNew();
        rs->setValue("kod", kod);
        rs->setValue("adi", QStringLiteral("Firma ") + kod);
        rs->setValue("kont", kont);
        rs->setValue("bak", bak);
        rs->update();
    }
};

QString cell(const CursorModel &m, int r, int c)
{
    return m.data(m.index(r, c)).toString();
}

} // namespace

TEST(CursorModel, ReadsAnyRowInQueryOrder)
{
    Fixture f(2000);
    CursorModel m(f.db, Query("kart").where(F("kont") == "V").orderBy("kod"),
                  {{"kod", "Kod"}, {"bak", "Bakiye", Qt::AlignRight, [](const Value &v) { return QString::number(v.toDouble(), 'f', 2); }}});
    ASSERT_EQ(m.rowCount(), 1333);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bakiye"));
    // Row r is the (r)th listed code: codes i with i % 3 != 0.
    auto code = [](int r) { const int i = r / 2 * 3 + 1 + r % 2; return QStringLiteral("K%1").arg(i, 5, 10, QChar('0')); };
    std::mt19937 rnd(3);
    std::vector<int> rows = {0, 1, 127, 128, 129, 1332, 1331, 700};
    for (int i = 0; i < 40; ++i)
        rows.push_back(int(rnd() % 1333));
    for (int r = 1332; r >= 1000; --r) // scrolling back up from the end
        rows.push_back(r);
    for (int r : rows)
        ASSERT_EQ(cell(m, r, 0), code(r)) << r;
    EXPECT_EQ(cell(m, 1, 1), QStringLiteral("2.00"));
    EXPECT_FALSE(m.data(m.index(1333, 0)).isValid());
    EXPECT_EQ(m.rowAtLeast("K00005"), 3); // K00005 is listed, row 3
    EXPECT_EQ(m.rowAtLeast("K00006"), 4); // K00006 is hidden: next listed is K00007
    EXPECT_EQ(m.rowAtLeast("ZZZ"), 1332);
    EXPECT_EQ(m.rowOf(m.bookmark(900)), 900);
    EXPECT_EQ(m.value(900, "adi").toString(), QStringLiteral("Firma ") + code(900));

    // A count the caller made with its totals is taken as it stands; the rows are the same.
    CursorModel known(f.db, Query("kart").where(F("kont") == "V").orderBy("kod"), {{"kod", "Kod"}}, qint64(1333));
    ASSERT_EQ(known.rowCount(), 1333);
    for (int r : {1332, 1000, 129, 0})
        ASSERT_EQ(cell(known, r, 0), code(r)) << r;
}

// Rows read block by block, downwards, upwards from the end and by jumps, are the rows one
// statement reads in the query's order, also where the order field repeats across the blocks'
// edges and where it is empty.
TEST(CursorModel, BlocksMeetWhereTheOrderFieldRepeats)
{
    Fixture f(0);
    {
        Transaction tx(f.db);
        for (int i = 0; i < 4000; ++i) {
            f.rs->addNew();
            f.rs->setValue("kod", QStringLiteral("K%1").arg(i, 5, 10, QChar('0')));
            if (i % 11)
                f.rs->setValue("adi", QStringLiteral("Firma %1").arg(i * 7 % 37 / 5));
            f.rs->setValue("kont", i % 4 ? "V" : "Y");
            f.rs->update();
        }
        tx.commit();
    }
    const Query q = Query("kart").where(F("kont") == "V").orderBy("adi");
    std::vector<QString> codes;
    f.db->openQuery(q)->forEachRow([&](const std::vector<Value> &v) { codes.push_back(v[0].toString()); });
    const int n = int(codes.size());
    std::vector<int> down, up, jumps = {600, 599, 601, 700, 300, 1000, 40, 1700, 1750, 1663, n - 200};
    for (int r = 0; r < n; ++r) {
        down.push_back(r);
        up.push_back(n - 1 - r);
    }
    for (const std::vector<int> &rows : {down, up, jumps}) {
        CursorModel m(f.db, q, {{"kod", "Kod"}});
        ASSERT_EQ(m.rowCount(), n);
        for (int r : rows)
            ASSERT_EQ(cell(m, r, 0), codes[size_t(r)]) << r;
    }
}

TEST(CursorModel, SeesChangesAndRefreshes)
{
    Fixture f(10);
    CursorModel m(f.db, Query("kart").orderBy("kod"), {{"kod", "Kod"}, {"adi", "Ad"}});
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_EQ(cell(m, 0, 1), QStringLiteral("Firma K00000"));
    f.rs->setIndex("kod");
    f.rs->seek("=", "K00000");
    f.rs->edit();
    f.rs->setValue("adi", "Değişti");
    f.rs->update();
    EXPECT_EQ(cell(m, 0, 1), QStringLiteral("Değişti")) << "an edit shows without a refresh";
    f.add("A0000", "V", 0);
    m.refresh();
    EXPECT_EQ(m.rowCount(), 11);
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("A0000"));
    EXPECT_EQ(m.rowOf(f.rs->lastModified()), 0);
}

// A list whose row the user acts on keeps its rows as it read them, though another program
// committed a change since and this program noticed it; the row it shows is then not the stored
// one. A list that does not hold them reads the row again.
TEST(CursorModel, HeldRowsStayAsReadUntilARefreshAndShowWhatIsNoLongerStored)
{
    Fixture f(10);
    CursorModel held(f.db, Query("kart").orderBy("kod"), {{"kod", "Kod"}, {"adi", "Ad"}});
    held.setHoldsRows(true);
    CursorModel live(f.db, Query("kart").orderBy("kod"), {{"kod", "Kod"}, {"adi", "Ad"}});
    ASSERT_EQ(cell(held, 0, 1), QStringLiteral("Firma K00000"));
    ASSERT_EQ(cell(live, 0, 1), QStringLiteral("Firma K00000"));
    const LoadedPart first{Query("kart").where(F("kod") == "K00000"), {}, {"bak"}};
    {
        Transaction tx(f.db);
        EXPECT_TRUE(held.shownRow(0, first).unchanged(*f.db)) << "as listed and as stored";
    }

    auto other = Database::open(f.dir.filePath("m.db"));
    {
        auto rs = other->openTable("kart");
        rs->setIndex("kod");
        rs->seek("=", "K00000");
        rs->edit();
        rs->setValue("adi", "Başka");
        rs->update();
    }
    f.db->noticeOtherCommits();
    EXPECT_EQ(cell(held, 0, 1), QStringLiteral("Firma K00000"));
    EXPECT_EQ(cell(live, 0, 1), QStringLiteral("Başka"));
    {
        Transaction tx(f.db);
        EXPECT_FALSE(held.shownRow(0, first).unchanged(*f.db));
        EXPECT_TRUE(live.shownRow(0, first).unchanged(*f.db));
        EXPECT_FALSE(held.shownRow(0, {Query("kart").where(F("kod") == "K00000"), {"kod", "adi"}}).unchanged(*f.db))
            << "in the fields named";
    }
    held.refresh();
    EXPECT_EQ(cell(held, 0, 1), QStringLiteral("Başka"));
}
