// Sums over the rows a query selects: one aggregate, Nulls add nothing, no rows give 0.
#include "dbtest.h"

#include "data/collation.h"
#include "data/decimalform.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <string>

#include <gtest/gtest.h>

using namespace melvork;

TEST(QuerySums, SumsTheSelectedRows)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 10), dbl("brc"), dbl("alc")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    const struct { const char *kod; Value brc, alc; } rows[] = {
        {"A", 10.5, Value()}, {"B", 2.0, 3.0}, {"C", Value(), 4.0}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromLatin1(r.kod));
        rs->setValue(QStringLiteral("brc"), r.brc);
        rs->setValue(QStringLiteral("alc"), r.alc);
        rs->update();
    }
    auto all = t.db->openQuery(Query("kart"));
    EXPECT_EQ(all->sums({QStringLiteral("brc"), QStringLiteral("alc")}), (std::vector<double>{12.5, 7.0}));
    auto some = t.db->openQuery(Query("kart").where(F("kod") >= "B"));
    EXPECT_EQ(some->sums({QStringLiteral("alc")}), (std::vector<double>{7.0}));
    auto none = t.db->openQuery(Query("kart").where(F("kod") == "Z"));
    EXPECT_EQ(none->sums({QStringLiteral("brc")}), (std::vector<double>{0.0}));
    EXPECT_THROW(all->sums({QStringLiteral("yok")}), DbError);
}

// The longest text of a field over the rows a query selects, counted in characters (a Turkish
// letter one), by one query: what a list's short columns are measured by beyond the rows it reads.
TEST(QuerySums, TheLongestTextOfTheSelectedRows)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 10), txt("eno", 10)};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    const struct { const char *kod, *eno; } rows[] = {{"A", "12"}, {"B", "ŞÜĞİ"}, {"C", "12345"}, {"D", nullptr}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromLatin1(r.kod));
        rs->setValue(QStringLiteral("eno"), r.eno ? Value(QString::fromUtf8(r.eno)) : Value());
        rs->update();
    }
    EXPECT_EQ(t.db->openQuery(Query("kart"))->longestText(QStringLiteral("eno")), QStringLiteral("12345"));
    EXPECT_EQ(t.db->openQuery(Query("kart").where(F("kod") <= "B"))->longestText(QStringLiteral("eno")), QStringLiteral("ŞÜĞİ"));
    EXPECT_EQ(t.db->openQuery(Query("kart").where(F("kod") == "D"))->longestText(QStringLiteral("eno")), QString());
    EXPECT_THROW(t.db->openQuery(Query("kart"))->longestText(QStringLiteral("yok")), DbError);
}

// Terms that count and sum only the rows of their own condition, all in one aggregate.
TEST(QuerySums, TermsOfTheirOwnConditions)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("drm", 1), dbl("tut"), dbl("odenen")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    const struct { const char *drm; double tut, odenen; } rows[] = {
        {"1", 100, 40}, {"1", 50, 0}, {"2", 30, 30}, {"1", 20, 20}, {"3", 9, 1}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("drm"), QString::fromLatin1(r.drm));
        rs->setValue(QStringLiteral("tut"), r.tut);
        rs->setValue(QStringLiteral("odenen"), r.odenen);
        rs->update();
    }
    const Cond open = F("drm") == "1";
    const Cond partial = open && F("odenen") != 0.0 && F("odenen") != F("tut");
    using T = Recordset::SumTerm;
    auto some = t.db->openQuery(Query("kart").where(F("tut") >= 20.0));
    EXPECT_EQ(some->sums(std::vector<T>{{QString(), QString(), false, open},
                                        {QStringLiteral("tut"), QString(), false, open},
                                        {QString(), QString(), false, partial},
                                        {QStringLiteral("odenen"), QString(), false, partial},
                                        {QStringLiteral("tut"), QString(), false, F("drm") == "2"},
                                        {QString(), QString(), false, Cond()}}),
              (std::vector<double>{3, 170, 1, 40, 30, 4}));
}

// The engine's order of texts of digits (compared without the collator) is the collator's.
TEST(QuerySums, DigitTextsKeepTheCollationOrder)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 10)};
    d.indexes = {QStringLiteral("kod")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    QStringList codes = {"10", "9", "100", "09", "1", "2", "A1", "a2", "1a", "ı1", "001", "0"};
    for (const QString &c : codes) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), c);
        rs->update();
    }
    std::stable_sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) { return trCompare(a, b) < 0; });
    QStringList stored;
    auto ordered = t.db->openQuery(Query("kart").orderBy("kod"));
    for (ordered->moveFirst(); !ordered->eof(); ordered->moveNext())
        stored << ordered->text(QStringLiteral("kod"));
    EXPECT_EQ(stored, codes);
    auto some = t.db->openQuery(Query("kart").where(F("kod") >= "1" && F("kod") <= "10"));
    const auto inRange = std::count_if(codes.begin(), codes.end(), [](const QString &c) {
        return trCompare(c, QStringLiteral("1")) >= 0 && trCompare(c, QStringLiteral("10")) <= 0;
    });
    EXPECT_EQ(some->recordCount(), inRange);
}

// Every row of one key in index order, by one statement, the cursor staying where it was.
TEST(IndexMatches, GivesEveryRowOfTheKey)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {lng("ref"), txt("eno", 9), dbl("tut")};
    d.indexes = {QStringLiteral("ref"), QStringLiteral("eno")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    const struct { int ref; const char *eno; double tut; } rows[] = {{1, "a1", 1}, {2, "B2", 2}, {3, "A1", 3}, {4, "C3", 4}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), r.ref);
        rs->setValue(QStringLiteral("eno"), QString::fromLatin1(r.eno));
        rs->setValue(QStringLiteral("tut"), r.tut);
        rs->update();
    }
    rs->setIndex(QStringLiteral("eno"));
    rs->moveLast();
    const auto found = rs->matches(QStringLiteral("A1"));
    ASSERT_EQ(found.size(), 2u); // through the collation, in stored order
    EXPECT_EQ(found[0][2].toDouble(), 1);
    EXPECT_EQ(found[1][2].toDouble(), 3);
    EXPECT_TRUE(rs->matches(QStringLiteral("Z")).empty());
    EXPECT_TRUE(rs->matches(Value()).empty());
    EXPECT_EQ(rs->text(QStringLiteral("eno")), QStringLiteral("C3")); // the cursor did not move
}

namespace {

// The table "kart" of `ref` and `eno`, both indexed, and a table cursor on it.
std::shared_ptr<Recordset> refEnoTable(test::TempDb &t)
{
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {lng("ref"), txt("eno", 9)};
    d.indexes = {QStringLiteral("ref"), QStringLiteral("eno")};
    t.db->createTable(d);
    return t.db->openTable(QStringLiteral("kart"));
}

} // namespace

// The rows of many keys at once: a Null key finds nothing, and keys equal through the collation
// in different statements (a hundred keys each) find their rows once.
TEST(IndexMatches, RowsOfManyKeysEachOnce)
{
    test::TempDb t;
    auto rs = refEnoTable(t);
    const struct { int ref; const char *eno; } rows[] = {{1, "A1"}, {2, "B2"}, {3, "a1"}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), r.ref);
        rs->setValue(QStringLiteral("eno"), QString::fromLatin1(r.eno));
        rs->update();
    }
    std::vector<Value> keys = {QStringLiteral("a1"), Value()};
    for (int i = 0; i < 150; ++i)
        keys.emplace_back(QStringLiteral("X%1").arg(i));
    keys.emplace_back(QStringLiteral("A1"));
    auto byEno = t.db->openQuery(Query("kart").orderBy("eno"));
    std::vector<qint64> refs;
    for (const auto &row : byEno->matchesOfAny(keys))
        refs.push_back(row[0].toInt());
    EXPECT_EQ(refs, (std::vector<qint64>{1, 3}));
}

// One cursor asked for few keys, then many, then few again: each count finds every row of its
// keys and none of the keys before, whatever statement the count before it took.
TEST(IndexMatches, EachCountOfKeysFindsItsRowsOnOneCursor)
{
    test::TempDb t;
    auto rs = refEnoTable(t);
    for (int ref = 0; ref < 240; ++ref) {
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), ref);
        rs->setValue(QStringLiteral("eno"), QStringLiteral("E%1").arg(ref, 3, 10, QLatin1Char('0')));
        rs->update();
    }
    auto byEno = t.db->openQuery(Query("kart").orderBy("eno"));
    int from = 0;
    for (int count : {1, 10, 11, 25, 26, 50, 51, 3, 100, 101, 230, 49, 24, 9}) {
        from = (from + 7) % 10; // another stretch of rows each time
        std::vector<Value> keys;
        std::vector<qint64> expected;
        for (int i = 0; i < count; ++i) {
            const int ref = from + i;
            keys.emplace_back(QStringLiteral("E%1").arg(ref, 3, 10, QLatin1Char('0')));
            expected.push_back(ref);
        }
        std::vector<qint64> refs;
        for (const auto &row : byEno->matchesOfAny(keys))
            refs.push_back(row[0].toInt());
        std::sort(refs.begin(), refs.end());
        EXPECT_EQ(refs, expected) << count << " keys";
    }
}

// Rows found with their ids and deleted by id in one go: a row already gone is passed over,
// every other cursor sees the change, and each row counts as a write (a failure rolls back).
TEST(IndexMatches, RowsDeletedByTheirIds)
{
    test::TempDb t;
    auto rs = refEnoTable(t);
    rs->setIndex(QStringLiteral("ref"));
    for (int ref : {1, 2, 3, 4}) {
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), ref);
        rs->setValue(QStringLiteral("eno"), ref % 2 ? QStringLiteral("A") : QStringLiteral("B"));
        rs->update();
        if (ref == 1)
            rs->seek(QStringLiteral("="), 1); // row after row added while standing on the first
    }
    EXPECT_EQ(rs->value(QStringLiteral("ref")).toInt(), 1);
    auto other = t.db->openTable(QStringLiteral("kart"));
    other->setIndex(QStringLiteral("ref"));
    other->seek(QStringLiteral("="), 3);
    auto byEno = t.db->openQuery(Query("kart").orderBy("eno"));
    std::vector<qint64> ids;
    EXPECT_EQ(byEno->matches(QStringLiteral("a"), &ids).size(), 2u);
    ASSERT_EQ(ids.size(), 2u);
    {
        Transaction tx(*t.db);
        t.db->failRowWrite(2);
        EXPECT_THROW(byEno->deleteRows(ids), DbError);
        tx.rollback();
    }
    EXPECT_EQ(rs->recordCount(), 4);
    ids.push_back(ids.front() + 1000); // no such row
    byEno->deleteRows(ids);
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_FALSE(other->hasCurrent()) << "its row was deleted through the other cursor";
    other->moveNext();
    EXPECT_EQ(other->value(QStringLiteral("ref")).toInt(), 4);
}

// The count with the sums in one aggregate, and the same by the values of a text field:
// equal through the collation, Null a group of its own.
TEST(QuerySums, CountsAndGroups)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 10), txt("prj", 15), dbl("tut")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    const struct { const char *kod; Value prj, tut; } rows[] = {
        {"A", QStringLiteral("p1"), 10.0}, {"B", QStringLiteral("P1"), Value()}, {"C", QStringLiteral("İ2"), 4.0},
        {"D", Value(), 1.5}, {"E", QStringLiteral("i2"), 2.0}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromLatin1(r.kod));
        rs->setValue(QStringLiteral("prj"), r.prj);
        rs->setValue(QStringLiteral("tut"), r.tut);
        rs->update();
    }
    auto all = t.db->openQuery(Query("kart"));
    const Recordset::Totals totals = all->totals({QStringLiteral("tut")});
    EXPECT_EQ(totals.count, 5);
    EXPECT_EQ(totals.sums, (std::vector<double>{17.5}));
    EXPECT_EQ(t.db->openQuery(Query("kart").where(F("kod") == "Z"))->totals({QStringLiteral("tut")}).count, 0);

    const auto groups = t.db->openQuery(Query("kart").where(F("kod") != "E"))->groupTotals(QStringLiteral("prj"), {QStringLiteral("tut")});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].key.isNull());
    EXPECT_EQ(groups[1].key.toString(), QStringLiteral("İ2")); // İ before P; "i2" only with E, left out
    EXPECT_EQ(groups[1].sums, (std::vector<double>{4.0}));
    EXPECT_EQ(groups[2].key.toString().toUpper(), QStringLiteral("P1"));
    EXPECT_EQ(groups[2].count, 2);
    EXPECT_EQ(groups[2].sums, (std::vector<double>{10.0}));
    EXPECT_THROW(all->groupTotals(QStringLiteral("yok"), QStringList()), DbError);
}

// Codes grouped as the program compares them (GroupKey::Trimmed): blanks around a code left
// out before the collation, so "q1 ", " Q1" and "Q1" are one group keyed "q1" (its first row's
// code without the blanks), blanks alone join the empty text, and the groups come in the
// collation's order, as stored codes without the option keep apart.
TEST(QuerySums, CodesWithBlanksAreGroupedWithTheirCode)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("har");
    d.fields = {txt("kod", 10), dbl("tut")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("har"));
    const std::pair<const char *, double> rows[] = {{"q1 ", 1}, {"R2", 2}, {" Q1", 4}, {"   ", 8}, {"Q1", 16}, {"", 32}};
    for (const auto &[code, amount] : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromLatin1(code));
        rs->setValue(QStringLiteral("tut"), amount);
        rs->update();
    }
    std::vector<Recordset::SumTerm> terms(1);
    terms[0].field = QStringLiteral("tut");
    const auto groups =
        t.db->openQuery(Query("har"))->groupTotals(QStringLiteral("kod"), terms, Recordset::GroupKey::Trimmed);
    QStringList seen;
    for (const auto &g : groups)
        seen << QStringLiteral("%1=%2/%3").arg(g.key.isNull() ? QStringLiteral("<null>") : g.key.toString()).arg(g.count).arg(g.sums[0]);
    EXPECT_EQ(seen, (QStringList{"=2/40", "q1=3/21", "R2=1/2"}));
    EXPECT_EQ(t.db->openQuery(Query("har"))->groupTotals(QStringLiteral("kod"), terms).size(), 6u)
        << "as stored, each spelling with blanks is a group of its own";
}

// A group's sum of seventy largest amounts came to 69,999,999,999,999.34 added as doubles, of
// thirty-five to .62. A term added as a card's total (SumTerm::card) gives the decimal sum;
// and a keyed add that would carry a card past its largest total is refused with the card
// limit's own message and code, not as a "Veritabanı hatası", and changes nothing.
TEST(QuerySums, ACardSumOfSeventyLargestAmountsCameTo34Cents)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 10), dbl("brc"), dbl("alc"), dbl("bak")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    for (const auto &[code, count] : {std::pair{"A", 70}, std::pair{"B", 35}})
        for (int i = 0; i < count; ++i) {
            rs->addNew();
            rs->setValue(QStringLiteral("kod"), QString::fromLatin1(code));
            rs->setValue(QStringLiteral("brc"), 999999999999.99);
            rs->update();
        }
    std::vector<Recordset::SumTerm> terms(2);
    terms[0].field = terms[1].field = QStringLiteral("brc");
    terms[1].card = kMoneyTotals;
    const auto groups = t.db->openQuery(Query("kart"))->groupTotals(QStringLiteral("kod"), terms);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].cards[1].units(), __int128(69999999999999300));
    EXPECT_EQ(groups[0].sums[1], 69999999999999.30);
    EXPECT_EQ(groups[0].sums[0], 69999999999999.30); // a field's plain term adds on whole units too
    EXPECT_EQ(groups[1].cards[1].units(), __int128(34999999999999650));
    EXPECT_EQ(groups[1].sums[1], 34999999999999.65);

    auto cards = t.db->openQuery(Query("kart").where(F("kod") == "A").select({QStringLiteral("kod")}));
    cards->roundSumsTo(kMoneyTotals);
    const int kod = cards->fieldIndex("kod"), brc = cards->fieldIndex("brc"), alc = cards->fieldIndex("alc"),
              bak = cards->fieldIndex("bak");
    {
        Transaction tx(*t.db);
        t.db->openQuery(Query("kart"))->updateAll({QStringLiteral("brc")}, {69999999999999.30});
        tx.commit();
    }
    Transaction tx(*t.db);
    try {
        cards->addByKey(kod, QStringLiteral("A"), {brc, alc}, {999999999999.99, 0}, bak);
        ADD_FAILURE() << "added past the largest card total";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), DbError::Code::Refused);
        EXPECT_EQ(e.message(), QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 70,999,999,999,999.29\n\n"
                                              "En Büyük Kart Toplamı 70,368,744,177,663.99 Olabilir."));
    }
    EXPECT_EQ(t.db->openQuery(Query("kart"))->sums({QStringLiteral("alc")}), (std::vector<double>{0.0}));
    // A stock's total to its own largest: a total past it (left by an earlier version) stays as
    // it is, and grows only while the stored total keeps it exactly; its balance moves no
    // farther from the limit.
    cards->roundSumsTo(kQuantityTotals);
    EXPECT_GT(cards->addByKey(kod, QStringLiteral("A"), {brc, alc}, {0, 0}, bak), 0);
    EXPECT_THROW(cards->addByKey(kod, QStringLiteral("A"), {brc, alc}, {0.001, 0}, bak), DbError);
    EXPECT_THROW(cards->addByKey(kod, QStringLiteral("A"), {brc, alc}, {1, 0}, bak), DbError);
}

// A whole query walked by one statement: the rows and order the cursor gives (Null keys
// first, equal keys in stored order), the cursor staying where it was.
TEST(QueryWalk, GivesTheCursorsRowsInItsOrder)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 10), dbl("vad"), dbl("tut")};
    d.indexes = {QStringLiteral("kod"), QStringLiteral("vad")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    const struct { const char *kod; Value vad; double tut; } rows[] = {
        {"A", 5.0, 1}, {"B", Value(), 2}, {"C", 2.0, 3}, {"D", 5.0, 4}, {"E", 1.0, 5}, {"F", 9.0, 6}};
    for (const auto &r : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromLatin1(r.kod));
        rs->setValue(QStringLiteral("vad"), r.vad);
        rs->setValue(QStringLiteral("tut"), r.tut);
        rs->update();
    }
    auto q = t.db->openQuery(Query("kart").where(F("tut") < 6.0).orderBy("vad"));
    QStringList cursor, walked;
    for (q->moveFirst(); !q->eof(); q->moveNext())
        cursor << q->text(QStringLiteral("kod"));
    q->moveFirst();
    q->forEachRow([&](const std::vector<Value> &v) { walked << v[0].toString(); });
    EXPECT_EQ(walked, (QStringList{"B", "E", "C", "A", "D"}));
    EXPECT_EQ(walked, cursor);
    EXPECT_EQ(q->text(QStringLiteral("kod")), QStringLiteral("B"));
}

// A report's sums were the engine's sums of doubles: rows adding to 71,368,745,224,207.05 came to
// another cent, and past 2^46 cents no double tells the cents apart. Every sum of a field (the
// count with the sums, the terms, the groups) is now the exact sum on whole thousandths, also
// past 64 bits of them.
TEST(QuerySums, ASumOfAmountsAddedAsDoublesLostItsCents)
{
    constexpr qint64 kLargest = 99999999999999; // 999,999,999,999.99 in cents
    const struct
    {
        const char *what;
        std::vector<std::pair<int, qint64>> rows; // so many rows of so many cents
        __int128 thousandths;
    } cases[] = {
        {"a cash report's rows", {{71, kLargest}, {3, 12864196}, {1, 36874483828188}}, __int128(7136874522420705) * 10},
        {"past 64 bits of thousandths", {{10000, kLargest}, {1, 1}}, __int128(999999999999990001) * 10},
        {"a credit among them", {{2, kLargest}, {1, -1}}, __int128(199999999999997) * 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDb t;
        TableDecl d;
        d.name = QStringLiteral("har");
        d.fields = {txt("kod", 10), dbl("tut")};
        t.db->createTable(d);
        {
            Transaction tx(*t.db);
            auto rs = t.db->openTable(QStringLiteral("har"));
            for (const auto &[count, cents] : c.rows)
                for (int i = 0; i < count; ++i) {
                    rs->addNew();
                    rs->setValue(QStringLiteral("kod"), QStringLiteral("A"));
                    rs->setValue(QStringLiteral("tut"), fromUnits(cents, 2));
                    rs->update();
                }
            tx.commit();
        }
        auto all = t.db->openQuery(Query("har"));
        const Recordset::Totals totals = all->totals({QStringLiteral("tut")});
        EXPECT_TRUE(totals.cards[0].units() == c.thousandths);
        EXPECT_EQ(totals.sums[0], CardSum::ofUnits(c.thousandths).value());
        const std::vector<CardSum> terms = all->cardSums({{QStringLiteral("tut"), QString()}});
        EXPECT_TRUE(terms[0].units() == c.thousandths);
        const auto groups = all->groupTotals(QStringLiteral("kod"), {QStringLiteral("tut")});
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_TRUE(groups[0].cards[0].units() == c.thousandths);
    }
}

namespace {

// The reference reading of a stored figure, worked on text alone: the shortest decimal that
// reads back as `v` (std::to_chars in fixed notation), rounded to `decimals` halves away from
// zero, as a whole number of those units.
__int128 shortestUnits(double v, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    const bool negative = s.front() == '-';
    if (negative)
        s.erase(0, 1);
    const size_t point = s.find('.');
    const std::string whole = s.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
    fraction.resize(size_t(decimals) + 1, '0');
    __int128 units = 0;
    for (const char c : whole + fraction.substr(0, size_t(decimals)))
        units = units * 10 + (c - '0');
    if (fraction[size_t(decimals)] >= '5')
        ++units;
    return negative ? -units : units;
}

// The engine's own sum of one value, `select melvork_sum(?)` on the program's connection.
struct EngineSum
{
    test::TempDb t;
    sqlite3_stmt *st = nullptr;
    EngineSum() { sqlite3_prepare_v2(t.db->handle(), "select melvork_sum(?)", -1, &st, nullptr); }
    ~EngineSum() { sqlite3_finalize(st); }
    __int128 operator()(double v)
    {
        sqlite3_reset(st);
        sqlite3_bind_double(st, 1, v);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        const CardSum sum = summedColumn(st, 0);
        EXPECT_TRUE(sum.isNumber());
        return sum.units();
    }
};

std::string unitsText(__int128 units)
{
    return (units < 0 ? "-" : "") + magnitudeDigits(units);
}

// Every reading of `v` as thousandths and as cents: the engine's sum, CardSum and wholeUnits,
// each equal to the reference; the cents the thousandths rounded (one reading of the figure).
void expectOneReading(EngineSum &engine, double v, __int128 thousandths)
{
    SCOPED_TRACE(unitsText(thousandths));
    const __int128 cents = shortestUnits(v, 2);
    EXPECT_EQ(unitsText(engine(v)), unitsText(thousandths)) << "the engine's sum";
    EXPECT_EQ(unitsText(CardSum().add(v).units()), unitsText(thousandths)) << "CardSum";
    EXPECT_EQ(unitsText(wholeUnits(v, kMoneyDecimals)), unitsText(thousandths)) << "wholeUnits in thousandths";
    EXPECT_EQ(unitsText(wholeUnits(v, 2)), unitsText(cents)) << "wholeUnits in cents";
    EXPECT_EQ(unitsText(roundedShift(thousandths, 1)), unitsText(cents)) << "the thousandths to the cent";
    EXPECT_EQ(compareTotals(v, fromUnits(qint64(cents), 2), 2), 0);
}

} // namespace

// The engine's sum read a stored value past 2^43 by rounding it times a thousand and took the
// thousandth whose double it shared: 9,005,478,118,853.691 came back .692, 8,836,989,355,219.367
// as .368; wholeUnits read such figures by the same rule. Each is now read as the shortest
// decimal that reads back, by the sum, CardSum and wholeUnits alike, up to the card limits.
TEST(QuerySums, ASumOf9005478118853Point691CameBackAThousandthMore)
{
    EngineSum engine;
    const struct
    {
        double value;
        __int128 thousandths;
    } cases[] = {
        {9005478118853.691, __int128(9005478118853691)},
        {-9005478118853.691, -__int128(9005478118853691)},
        {8836989355219.367, __int128(8836989355219367)},
        // Past 2^43 a double holds two or three thousandths: it reads as the shortest of them
        // (the one nearest to it among those as short).
        {9007199254740.991, __int128(9007199254740990)},
        {8796093022208.001, __int128(8796093022208002)},
        {8796093022207.999, __int128(8796093022207999)}, // the largest stock total
        {kLargestCardTotal, __int128(70368744177663990)},
        {-kLargestCardTotal, -__int128(70368744177663990)},
        {70368744177663.98, __int128(70368744177663980)},
        {12345.67, __int128(12345670)},
        {0.1 + 0.2, __int128(300)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(unitsText(shortestUnits(c.value, 3)), unitsText(c.thousandths));
        expectOneReading(engine, c.value, c.thousandths);
    }
    // As typed into the engine's own statement.
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(engine.t.db->handle(), "select melvork_sum(9005478118853.691)", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(summedColumn(st, 0).shown(), "9,005,478,118,853.691");
    sqlite3_finalize(st);
}

// Of 20,000 figures of random thousandths between 8.80 and 9.01 x 10^12 the engine's sum read
// some 3,776 a thousandth off, and wholeUnits read many otherwise than the sum. Each figure of a
// fixed random sweep there, of cents up to the largest card total and of thousandths up to the
// largest stock total, is read as the shortest decimal that reads back, by every reader alike;
// below the limits each typed figure as itself.
TEST(QuerySums, FiguresNear9TrillionWereReadAThousandthOffAndTwoWays)
{
    EngineSum engine;
    std::mt19937_64 random(20261217);
    const auto sweep = [&](qint64 from, qint64 to, int decimals, bool typedReadsBack) {
        std::uniform_int_distribution<qint64> units(from, to);
        for (int i = 0; i < 20000; ++i) {
            const qint64 typed = units(random);
            const double v = fromUnits(typed, decimals);
            const __int128 thousandths = shortestUnits(v, kMoneyDecimals);
            if (typedReadsBack) {
                ASSERT_EQ(unitsText(thousandths), unitsText(__int128(typed) * (decimals == 2 ? 10 : 1)));
            }
            expectOneReading(engine, v, thousandths);
            if (HasFailure())
                return;
        }
    };
    sweep(8800000000000000, 9010000000000000, 3, false);
    sweep(3518437208883200, 7036874417766399, 2, true); // cents from 2^45 to the largest card total
    sweep(4398046511104000, 8796093022207999, 3, true); // thousandths from 2^42 to the largest stock total
}
