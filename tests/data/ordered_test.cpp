// Cursors ordered by several fields (the program's own indexes serve them), the walk that stops
// and goes on, the grouped totals of one pass, the bounded count and the read snapshot.
#include "data/collation.h"

#include "dbtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

using namespace melvork;
using melvork::test::TempDb;

namespace {

// A movement file in small: a code, a date and a number that may be missing, an amount.
TableDecl orderedMovements()
{
    TableDecl d;
    d.name = QStringLiteral("har");
    d.fields = {lng("id"), txt("kod", 10), date("tar"), lng("ref"), dbl("tut"), txt("tip", 2)};
    d.indexes = {QStringLiteral("id"), QStringLiteral("kod")};
    d.ownIndexes = {{QStringLiteral("kod"), QStringLiteral("tar"), QStringLiteral("ref")}};
    return d;
}

struct OrderedRow
{
    qint64 id;
    std::optional<double> tar;
    std::optional<qint64> ref;
};

// Null first, then by value.
template <class T>
int orderedCompare(const std::optional<T> &a, const std::optional<T> &b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return *a < *b ? -1 : *b < *a ? 1 : 0;
}

QList<qint64> orderedIds(Recordset &rs, bool backwards)
{
    QList<qint64> out;
    if (backwards) {
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            out.prepend(rs.value("id").toInt());
    } else {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value("id").toInt();
    }
    return out;
}

} // namespace

// Rows of one code (in any letter case) in date, then `ref`, then storage order, each field's
// Nulls first: walked both ways in batches, jumped to, and streamed from any row on.
TEST(OrderedCursor, SeveralFieldsBothWaysAndFromAnyRow)
{
    TempDb t;
    t.db->createTable(orderedMovements());
    std::mt19937 rnd(11);
    std::vector<OrderedRow> mine;
    {
        Transaction tx(t.db);
        auto rs = t.db->openTable(QStringLiteral("har"));
        for (int i = 0; i < 3000; ++i) {
            const int r = int(rnd() % 100);
            const bool ours = r < 70;
            std::optional<double> tar;
            std::optional<qint64> ref;
            if (r % 13 != 0)
                tar = 45000.0 + double(rnd() % 40);
            if (r % 7 != 0)
                ref = qint64(rnd() % 30);
            rs->addNew();
            rs->setValue("id", i);
            rs->setValue("kod", ours ? (i % 2 ? QStringLiteral("ab") : QStringLiteral("AB")) : QStringLiteral("X"));
            rs->setValue("tar", tar ? Value(*tar) : Value());
            rs->setValue("ref", ref ? Value(*ref) : Value());
            rs->setValue("tut", double(i));
            rs->update();
            if (ours)
                mine.push_back({i, tar, ref});
        }
        tx.commit();
    }
    std::stable_sort(mine.begin(), mine.end(), [](const OrderedRow &a, const OrderedRow &b) {
        if (const int c = orderedCompare(a.tar, b.tar))
            return c < 0;
        return orderedCompare(a.ref, b.ref) < 0;
    });
    QList<qint64> want;
    for (const OrderedRow &r : mine)
        want << r.id;

    auto rs = t.db->openQuery(Query("har").where(F("kod") == "Ab").orderBy(QStringList{"tar", "ref"}));
    EXPECT_EQ(orderedIds(*rs, false), want);
    EXPECT_EQ(orderedIds(*rs, true), want);
    EXPECT_EQ(rs->recordCount(), want.size());
    for (const int at : {0, 1, 700, int(want.size()) - 2}) {
        rs->setAbsolutePosition(at);
        EXPECT_EQ(rs->value("id").toInt(), want[at]);
        rs->moveNext();
        EXPECT_EQ(rs->value("id").toInt(), want[at + 1]);
        rs->movePrevious();
        rs->movePrevious();
        if (at > 0) {
            EXPECT_EQ(rs->value("id").toInt(), want[at - 1]);
        }
    }
    // One statement from the first row, or from any row on, as few as its place needs.
    const auto streamed = [&](qint64 from) {
        QList<qint64> out;
        auto s = rs->stream(from);
        while (s->next())
            out << s->values()[0].toInt();
        return out;
    };
    EXPECT_EQ(streamed(-1), want);
    for (const int at : {0, 5, 1000, int(want.size()) - 1}) {
        rs->setAbsolutePosition(at);
        EXPECT_EQ(streamed(rs->bookmark()), want.mid(at)) << at;
    }
    // A stream stopped half way goes on after other reads of the same connection.
    auto half = rs->stream();
    QList<qint64> got;
    for (int i = 0; i < 100 && half->next(); ++i)
        got << half->values()[0].toInt();
    EXPECT_EQ(t.db->openQuery(Query("har"))->recordCount(), 3000);
    while (half->next())
        got << half->values()[0].toInt();
    EXPECT_EQ(got, want);

    // The movement after a deleted one, and the index of the file's own kind serves the order.
    rs->setAbsolutePosition(10);
    rs->deleteRow();
    rs->moveNext();
    EXPECT_EQ(rs->value("id").toInt(), want[11]);
    EXPECT_TRUE(t.db->indexNames().contains(ownIndexName(QStringLiteral("har"), orderedMovements().ownIndexes[0])));
    EXPECT_EQ(t.db->table(QStringLiteral("har")).decl.indexes, orderedMovements().indexes);
}

// The totals by code from one pass over the rows are those the engine's own sum gives for each
// code read through the code index: the same values added in the same order, codes equal
// through the collation one group spelled as its first row, Null codes a group of their own,
// Null amounts adding nothing, terms with conditions of their own.
TEST(GroupTotals, OnePassGivesTheEnginesSumsOfEachGroup)
{
    TempDb t;
    // The code index alone, so the engine reads a code's rows in storage order.
    TableDecl d = orderedMovements();
    d.ownIndexes.clear();
    t.db->createTable(d);
    std::mt19937 rnd(5);
    const QStringList spellings = {QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("Abc"),
                                   QStringLiteral("ıi"), QStringLiteral("II"), QStringLiteral("İİ"),
                                   QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("abc ")};
    {
        Transaction tx(t.db);
        auto rs = t.db->openTable(QStringLiteral("har"));
        for (int i = 0; i < 5000; ++i) {
            rs->addNew();
            rs->setValue("id", i);
            const int k = int(rnd() % (spellings.size() + 1));
            rs->setValue("kod", k == spellings.size() ? Value() : Value(spellings[k]));
            rs->setValue("ref", qint64(rnd() % 3));
            const char *tips[] = {"SF", "sf", "Sf", "TH", "ıi", "II"};
            const int tip = int(rnd() % 7);
            rs->setValue("tip", tip == 6 ? Value() : Value(tips[tip]));
            // Amounts whose sum depends on the order they are added in.
            const int a = int(rnd() % 6);
            const Value tut = a == 0 ? Value() : Value(a == 1 ? 1e16 : a == 2 ? -1e16 : 0.1 * double(rnd() % 1000) + 1e-7);
            rs->setValue("tut", tut);
            rs->update();
        }
        tx.commit();
    }
    const std::vector<Recordset::SumTerm> terms = {
        {QStringLiteral("tut"), QString(), false, F("ref") == 1},
        {QStringLiteral("tut"), QString(), false, F("ref") != 1},
        {QStringLiteral("tut"), QStringLiteral("tut"), true, {}},
        {QString(), QString(), false, F("ref") == 2},
    };
    // Conditions of their own on the rows, or on one text field only (decided once for each
    // text stored in it, a Null equal to none).
    const Cond some = F("id") != 17;
    const Cond types = F("tip") == "SF" || F("tip") == "ii" || F("tip") == "tH";
    const std::vector<Recordset::SumTerm> typed = {
        {QStringLiteral("tut"), QString(), false, F("tip") == "sf"},
        {QStringLiteral("tut"), QString(), false, F("tip") == "TH" || F("tip") == "II"},
        {QStringLiteral("tut"), QString(), true, {}},
        {QString(), QString(), false, F("tip") == "Sf"},
    };
    const struct { Cond where; const std::vector<Recordset::SumTerm> &terms; } cases[] = {
        {some, terms}, {types, typed}, {some, typed}, {types, terms}};
    for (const auto &c : cases) {
        const auto groups = t.db->openQuery(Query("har").where(c.where))->groupTotals(QStringLiteral("kod"), c.terms);
        // abc/ABC/Abc, ıi, II, İİ, 10, 9 and "abc " (a blank counts) with the Null group.
        ASSERT_EQ(groups.size(), 8u);
        EXPECT_TRUE(groups[0].key.isNull());
        QByteArray before;
        for (size_t g = 0; g < groups.size(); ++g) {
            Cond of = groups[g].key.isNull() ? F("kod").isNull() : F("kod") == groups[g].key;
            auto rs = t.db->openQuery(Query("har").where(of && c.where).orderBy("kod"));
            EXPECT_EQ(groups[g].sums, rs->sums(c.terms)) << g;
            EXPECT_EQ(groups[g].count, rs->recordCount());
            if (groups[g].key.isNull())
                continue;
            // Spelled as the group's first row; the groups in the collation's order.
            rs->moveFirst();
            EXPECT_EQ(groups[g].key.toString(), rs->text("kod"));
            const QByteArray key = trSortKey(groups[g].key.toString());
            EXPECT_LT(before, key);
            before = key;
        }
    }
}

// The bounded count stops at its limit; a snapshot connection keeps reading the state of its
// moment while the file's own connection writes, and refuses writes itself.
TEST(ReadSnapshot, SeesItsMomentAndWritesNothing)
{
    TempDb t;
    t.db->createTable(orderedMovements());
    const auto add = [&](int id) {
        auto rs = t.db->openTable(QStringLiteral("har"));
        rs->addNew();
        rs->setValue("id", id);
        rs->setValue("tut", 1.0);
        rs->update();
    };
    for (int i = 0; i < 5; ++i)
        add(i);
    EXPECT_EQ(t.db->openQuery(Query("har"))->countUpTo(3), 3);
    EXPECT_EQ(t.db->openQuery(Query("har").where(F("id") >= 3))->countUpTo(100), 2);

    auto snapshot = t.db->readSnapshot();
    ASSERT_NE(snapshot, t.db);
    add(5);
    EXPECT_EQ(t.db->openQuery(Query("har"))->recordCount(), 6);
    EXPECT_EQ(snapshot->openQuery(Query("har"))->recordCount(), 5);
    auto rs = snapshot->openTable(QStringLiteral("har"));
    rs->addNew();
    rs->setValue("id", 9);
    EXPECT_THROW(rs->update(), DbError);
    rs->cancelUpdate();
    snapshot.reset();
    add(6); // the file's own connection writes on
    EXPECT_EQ(t.db->openQuery(Query("har"))->recordCount(), 7);
}
