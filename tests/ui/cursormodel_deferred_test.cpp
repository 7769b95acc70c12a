// The list model with a deferred count: the rows near the end come without a count, and the
// count is put right (at the top of the rows) when something needs absolute positions.
#include "data/database.h"
#include "data/recordset.h"
#include "ui/cursormodel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

struct Table
{
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    explicit Table(int n)
    {
        db = Database::create(dir.filePath("d.db"));
        TableDecl t;
        t.name = "kart";
        t.fields = {txt("kod", 10), txt("adi", 30)};
        t.indexes = {"kod"};
        db->createTable(t);
        auto rs = db->openTable("kart");
        Transaction tx(db);
        for (int i = 0; i < n; ++i) {
            rs->addNew();
            rs->setValue("kod", QStringLiteral("K%1").arg(i, 5, 10, QChar('0')));
            rs->update();
        }
        tx.commit();
    }
    // Deletes the rows of codes [from, to).
    void remove(int from, int to)
    {
        auto rs = db->openTable("kart");
        rs->setIndex("kod");
        for (int i = from; i < to; ++i) {
            rs->seek("=", QStringLiteral("K%1").arg(i, 5, 10, QChar('0')));
            rs->deleteRow();
        }
    }
    static QString code(int i) { return QStringLiteral("K%1").arg(i, 5, 10, QChar('0')); }
};

QString cell(const CursorModel &m, int r)
{
    return m.data(m.index(r, 0)).toString();
}

} // namespace

TEST(CursorModelDeferred, EndRowsComeWithoutACountAndTheCountIsPutRightAtTheTop)
{
    Table t(5000);
    t.remove(100, 400); // 300 gaps in the row ids, far from the end
    CursorModel m(t.db, Query("kart").orderBy("kod"), {{"kod", "Kod", Qt::AlignLeft, {}}}, CursorModel::Count::Deferred);
    ASSERT_FALSE(m.countIsExact());
    EXPECT_EQ(m.rowCount(), 5000) << "the estimate from the first and last row ids";
    // The end is right while the count is an estimate.
    for (int back = 0; back < 300; ++back)
        ASSERT_EQ(cell(m, 4999 - back), Table::code(4999 - back)) << back;
    EXPECT_FALSE(m.countIsExact());

    // A row far from the end is not read by a painting view: the count is made afterwards,
    // and the 300 missing rows leave at the top.
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    EXPECT_FALSE(m.data(m.index(10, 0)).isValid());
    QCoreApplication::processEvents();
    ASSERT_TRUE(m.countIsExact());
    EXPECT_EQ(m.rowCount(), 4700);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 0);
    EXPECT_EQ(removed.first().at(2).toInt(), 299);
    EXPECT_EQ(cell(m, 4699), Table::code(4999));
    EXPECT_EQ(cell(m, 10), Table::code(10));
    EXPECT_EQ(cell(m, 100), Table::code(400));
    EXPECT_EQ(m.rowAtLeast(Table::code(400)), 100);
}

TEST(CursorModelDeferred, ValuesAndSearchesCountFirstAndSmallOrFilteredTablesAreCounted)
{
    Table t(3000);
    t.remove(0, 50);
    {
        CursorModel m(t.db, Query("kart").orderBy("kod"), {{"kod", "Kod", Qt::AlignLeft, {}}}, CursorModel::Count::Deferred);
        EXPECT_EQ(m.value(0, "kod").toString(), Table::code(50)) << "a window asking a far row gets the exact row";
        EXPECT_TRUE(m.countIsExact());
        EXPECT_EQ(m.rowCount(), 2950);
    }
    {
        CursorModel m(t.db, Query("kart").orderBy("kod"), {{"kod", "Kod", Qt::AlignLeft, {}}}, CursorModel::Count::Deferred);
        EXPECT_EQ(m.rowAtLeast(Table::code(2000)), 1950);
        EXPECT_TRUE(m.countIsExact());
    }
    CursorModel filtered(t.db, Query("kart").where(F("kod") >= Table::code(1000)).orderBy("kod"),
                         {{"kod", "Kod", Qt::AlignLeft, {}}}, CursorModel::Count::Deferred);
    EXPECT_TRUE(filtered.countIsExact());
    EXPECT_EQ(filtered.rowCount(), 2000);
    Table small(30);
    small.remove(0, 10);
    CursorModel few(small.db, Query("kart"), {{"kod", "Kod", Qt::AlignLeft, {}}}, CursorModel::Count::Deferred);
    EXPECT_TRUE(few.countIsExact());
    EXPECT_EQ(few.rowCount(), 20);
}

TEST(CursorModelDeferred, ATableThatBeginsSoonerThanTheEstimateShowsEmptyRowsUntilCounted)
{
    Table t(1100);
    t.remove(10, 1090); // 20 rows whose ids span 1100
    CursorModel m(t.db, Query("kart"), {{"kod", "Kod", Qt::AlignLeft, {}}}, CursorModel::Count::Deferred);
    ASSERT_FALSE(m.countIsExact());
    EXPECT_EQ(cell(m, 1099), Table::code(1099));
    EXPECT_EQ(cell(m, 1090), Table::code(1090));
    EXPECT_EQ(cell(m, 1089), Table::code(9)) << "each row keeps its distance from the end";
    EXPECT_EQ(cell(m, 1080), Table::code(0));
    EXPECT_FALSE(m.data(m.index(1079, 0)).isValid());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.countIsExact());
    EXPECT_EQ(m.rowCount(), 20);
    EXPECT_EQ(cell(m, 0), Table::code(0));
    EXPECT_EQ(cell(m, 19), Table::code(1099));
}
