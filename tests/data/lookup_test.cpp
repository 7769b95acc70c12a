// The look-up of a row by its key: how a key is read (trimmed, its case left to the collation,
// an empty one finding nothing), on a code index and on a number index.
#include "data/lookup.h"
#include "data/tables.h"

#include "dbtest.h"

#include <gtest/gtest.h>

using namespace melvork;
using melvork::test::TempDb;

namespace {

void addAccount(Recordset &rs, const QString &kod, const QString &adi)
{
    rs.addNew();
    rs.setValue("kod", kod);
    rs.setValue("adi", adi);
    rs.update();
}

} // namespace

TEST(KeyedLookup, KeyIsTrimmedAndItsCaseLeftToTheCollation)
{
    TempDb t;
    t.db->createTable(*companyTable(tables::cari));
    {
        auto rs = t.db->openTable(tables::cari);
        addAccount(*rs, QStringLiteral("İZMİR"), QStringLiteral("dotted"));
        addAccount(*rs, QStringLiteral("IRMAK"), QStringLiteral("dotless"));
        addAccount(*rs, QStringLiteral("C1"), QStringLiteral("plain"));
    }
    const struct
    {
        Value key;
        const char *found; // the `adi` of the row found; nullptr: none
    } cases[] = {
        {QStringLiteral("C1"), "plain"},
        {QStringLiteral("c1"), "plain"},          // case ignored
        {QStringLiteral("  C1  "), "plain"},      // blanks around the key are not part of it
        {QStringLiteral("C1\t"), "plain"},
        {QStringLiteral("izmir"), "dotted"},      // i is the small İ
        {QStringLiteral("İzmir"), "dotted"},
        {QStringLiteral("ırmak"), "dotless"},     // ı is the small I
        {QStringLiteral("irmak"), nullptr},       // i is not the small I
        {QStringLiteral("IZMIR"), nullptr},       // I is not the capital i
        {QStringLiteral("C 1"), nullptr},         // a blank inside counts
        {QStringLiteral("C"), nullptr},           // whole keys only
        {QString(), nullptr},                     // an empty key finds nothing
        {QStringLiteral("   "), nullptr},
        {Value(), nullptr},
    };
    for (const auto &c : cases) {
        const auto rs = findByKey(*t.db, tables::cari, QStringLiteral("kod"), c.key);
        if (!c.found) {
            EXPECT_EQ(rs, nullptr) << c.key.toString().toStdString();
            continue;
        }
        ASSERT_NE(rs, nullptr) << c.key.toString().toStdString();
        EXPECT_EQ(rs->text("adi"), QString::fromUtf8(c.found)) << c.key.toString().toStdString();
    }

    // A cursor kept open over many look-ups reads the key the same way, and a miss leaves it
    // without a current row.
    auto rs = t.db->openTable(tables::cari);
    rs->setIndex(QStringLiteral("kod"));
    for (const auto &c : cases) {
        EXPECT_EQ(seekKey(*rs, c.key), c.found != nullptr) << c.key.toString().toStdString();
        EXPECT_EQ(rs->hasCurrent(), c.found != nullptr) << c.key.toString().toStdString();
    }
}

TEST(KeyedLookup, NumberKeyIsSoughtAsItIs)
{
    TempDb t;
    t.db->createTable(*companyTable(tables::cekhar));
    {
        auto rs = t.db->openTable(tables::cekhar);
        rs->addNew();
        rs->setValue("ref", 7);
        rs->setValue("cekn", QStringLiteral("A-1"));
        rs->update();
    }
    EXPECT_NE(findByKey(*t.db, tables::cekhar, QStringLiteral("ref"), 7), nullptr);
    EXPECT_NE(findByKey(*t.db, tables::cekhar, QStringLiteral("ref"), QStringLiteral(" 7 ")), nullptr);
    EXPECT_EQ(findByKey(*t.db, tables::cekhar, QStringLiteral("ref"), 8), nullptr);
    EXPECT_EQ(findByKey(*t.db, tables::cekhar, QStringLiteral("ref"), QStringLiteral("x")), nullptr);
    EXPECT_NE(findByKey(*t.db, tables::cekhar, QStringLiteral("cekn"), QStringLiteral("a-1 ")), nullptr);
}
