// Writes over many rows: one UPDATE over a cursor's rows, updates and deletes by key (a field
// through its collation, or the row id), each value checked as a row write checks it, and a
// cursor open on the table seeing the change; amounts added to the fields of a row found by key.
#include "dbtest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace melvork;

namespace {

std::shared_ptr<Database> bulkTable(test::TempDb &t)
{
    TableDecl d;
    d.name = QStringLiteral("kart");
    d.fields = {txt("kod", 5), txt("grp", 3), dbl("tut")};
    d.indexes = {QStringLiteral("kod")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("kart"));
    for (const char *kod : {"A1", "B1", "İ1", "C1"}) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromUtf8(kod));
        rs->setValue(QStringLiteral("grp"), QStringLiteral("X"));
        rs->setValue(QStringLiteral("tut"), 1.0);
        rs->update();
    }
    return t.db;
}

QString bulkRows(Database &db)
{
    QStringList out;
    auto rs = db.openTable(QStringLiteral("kart"));
    rs->setIndex(QStringLiteral("kod"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out << rs->text(QStringLiteral("kod")) + u':' + rs->text(QStringLiteral("grp")) + u':' + rs->text(QStringLiteral("tut"));
    return out.join(u' ');
}

} // namespace

TEST(BulkWrites, UpdateAndDeleteByConditionAndKey)
{
    test::TempDb t;
    auto db = bulkTable(t);
    auto watching = db->openTable(QStringLiteral("kart"));
    watching->setIndex(QStringLiteral("kod"));
    watching->moveFirst();

    EXPECT_EQ(db->openQuery(Query("kart").where(F("kod") >= "B1"))->updateAll({QStringLiteral("grp")}, {"Y"}), 3);
    // Keys through the collation: "i1" finds "İ1"; a key that matches nothing changes nothing.
    EXPECT_EQ(db->openQuery(Query("kart"))
                  ->updateByKey(QStringLiteral("kod"), {QStringLiteral("tut")}, {{"a1", {5.0}}, {"i1", {7.0}}, {"Z9", {9.0}}}),
              2);
    EXPECT_EQ(bulkRows(*db), "A1:X:5 B1:Y:1 C1:Y:1 İ1:Y:7");
    EXPECT_EQ(watching->text(QStringLiteral("tut")), "5");

    // A value the field refuses writes nothing; so does a key taken by another row.
    EXPECT_THROW(db->openQuery(Query("kart"))->updateAll({QStringLiteral("grp")}, {"UZUN"}), DbError);
    EXPECT_THROW(db->openQuery(Query("kart").where(F("kod") == "A1"))->updateAll({QStringLiteral("kod")}, {"b1"}), DbError);
    EXPECT_EQ(bulkRows(*db), "A1:X:5 B1:Y:1 C1:Y:1 İ1:Y:7");

    auto c1 = db->openQuery(Query("kart").where(F("kod") == "C1"));
    c1->moveFirst();
    EXPECT_EQ(db->openQuery(Query("kart").where(F("grp") == "Y"))->deleteByKey(QString(), {Value(c1->bookmark())}), 1);
    EXPECT_EQ(db->openQuery(Query("kart"))->deleteByKey(QStringLiteral("kod"), {"a1"}), 1);
    EXPECT_EQ(bulkRows(*db), "B1:Y:1 İ1:Y:7");
}

TEST(BulkWrites, AmountsAreAddedToTheRowOfTheirKeyAndAMissingSideCountsAsZero)
{
    test::TempDb t;
    TableDecl d;
    d.name = QStringLiteral("hesap");
    d.fields = {txt("kod", 5), dbl("brc"), dbl("alc"), dbl("bak"), dbl("son")};
    d.indexes = {QStringLiteral("kod")};
    t.db->createTable(d);
    auto rs = t.db->openTable(QStringLiteral("hesap"));
    // "İ1" has no amounts yet: its Null sides count as 0.
    for (const char *kod : {"A1", "İ1"}) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QString::fromUtf8(kod));
        if (QString::fromUtf8(kod) == u"A1") {
            rs->setValue(QStringLiteral("brc"), 10.0);
            rs->setValue(QStringLiteral("alc"), 4.0);
        }
        rs->update();
    }
    auto watching = t.db->openTable(QStringLiteral("hesap"));
    watching->setIndex(QStringLiteral("kod"));
    watching->moveFirst();

    auto cards = t.db->openQuery(Query("hesap"));
    const int kod = cards->fieldIndex("kod"), brc = cards->fieldIndex("brc"), alc = cards->fieldIndex("alc"),
              bak = cards->fieldIndex("bak"), son = cards->fieldIndex("son");
    const auto row = [&](const char *key) {
        auto r = t.db->openQuery(Query("hesap").where(F("kod") == QString::fromUtf8(key)));
        r->moveFirst();
        return r->text("brc") + u'/' + r->text("alc") + u'/' + r->text("bak") + u'/' + r->text("son");
    };

    EXPECT_EQ(cards->addByKey(kod, "A1", {brc, alc}, {2.5, 0.0}, bak), 1);
    EXPECT_EQ(row("A1"), "12.5/4/8.5/");
    EXPECT_EQ(watching->text("brc"), "12.5");
    // Through the collation ("i1" finds "İ1"), a negative amount takes back, a set field in the
    // same write.
    EXPECT_EQ(cards->addByKey(kod, "i1", {brc, alc}, {0.0, -3.0}, bak, {son}, {Value(7.25)}), 1);
    EXPECT_EQ(row("İ1"), "0/-3/3/7.25");
    // Only a field set, no amounts.
    EXPECT_EQ(cards->addByKey(kod, "A1", {}, {}, -1, {son}, {Value(1.0)}), 1);
    EXPECT_EQ(row("A1"), "12.5/4/8.5/1");

    // No row with that key changes nothing; a value the field refuses writes nothing.
    EXPECT_EQ(cards->addByKey(kod, "Z9", {brc, alc}, {1.0, 1.0}, bak), 0);
    EXPECT_THROW(cards->addByKey(kod, "A1", {brc}, {std::nan("")}), DbError);
    EXPECT_THROW(cards->addByKey(kod, "A1", {brc}, {1.0, 2.0}), DbError);
    EXPECT_EQ(row("A1"), "12.5/4/8.5/1");
}
