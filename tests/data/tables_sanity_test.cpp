// Structural rules of the table declarations: 43 company tables with
// unique names, indexes on existing fields, Text sizes in range, the totals.
#include "data/tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace melvork;

namespace {

// An ASSERT leaves only this function, so a table without fields skips its remaining checks while
// the caller goes on to the next table.
void expectWellFormed(const TableDecl &t)
{
    // The same checks run for every table, so each failure message needs the table's name, and
    // inside the loops the field's or index's too.
    SCOPED_TRACE(qPrintable(t.name));
    EXPECT_FALSE(t.name.isEmpty());
    ASSERT_FALSE(t.fields.empty());

    std::set<QString> names;
    for (const FieldDecl &f : t.fields) {
        SCOPED_TRACE(qPrintable(f.name));
        EXPECT_FALSE(f.name.isEmpty());
        // Names are compared in lower case, so two fields that differ only in case count as
        // duplicates; insert() gives false in `second` when the name is already there.
        EXPECT_TRUE(names.insert(f.name.toLower()).second) << "duplicate field";
        if (f.type == FieldType::Text) {
            EXPECT_GE(f.size, 1);
            EXPECT_LE(f.size, 255);
        } else {
            // Only Text fields carry a size, so a size left on another type fails here.
            EXPECT_EQ(f.size, 0);
            EXPECT_TRUE(f.allowEmpty) << "the empty-text rule is for Text fields only";
        }
    }

    std::set<QString> indexNames;
    for (const QString &ix : t.indexes) {
        SCOPED_TRACE(qPrintable(ix));
        EXPECT_NE(t.field(ix), nullptr) << "index on a missing field";
        EXPECT_TRUE(indexNames.insert(ix.toLower()).second) << "duplicate index";
    }
    if (!t.indexes.isEmpty()) {
        EXPECT_NE(t.field(t.indexes.first()), nullptr) << "primary index field missing";
    }
    // The program's own indexes: over fields of the table, several each or the number of one
    // text field, none twice, each named as the program's own.
    std::set<QString> own;
    for (const OwnIndex &o : t.ownIndexes) {
        if (o.number) {
            // These two must be ASSERTs: the next line reads fields[0] and dereferences the field
            // found.
            ASSERT_EQ(o.fields.size(), 1);
            ASSERT_NE(t.field(o.fields[0]), nullptr);
            EXPECT_EQ(t.field(o.fields[0])->type, FieldType::Text);
        } else {
            EXPECT_GE(o.fields.size(), 2);
        }
        for (const QString &f : o.fields)
            EXPECT_NE(t.field(f), nullptr) << "own index on a missing field " << qPrintable(f);
        // The name built from the table and the index must be recognised as an own index of that
        // same table, and no two indexes may build the same name.
        const QString name = ownIndexName(t.name, o);
        EXPECT_TRUE(isOwnIndexName(t.name, name));
        EXPECT_TRUE(own.insert(name).second);
    }
}

} // namespace

TEST(TablesSanity, FortyThreeCompanyTablesWithUniqueNames)
{
    const auto &tables = companyTables();
    // Stops the test on a wrong count, so front() and back() below never run on an empty list.
    ASSERT_EQ(tables.size(), 43u);
    std::set<QString> names;
    for (const TableDecl &t : tables) {
        EXPECT_TRUE(names.insert(t.name.toLower()).second) << qPrintable(t.name);
        EXPECT_EQ(t.name, t.name.toLower()) << "table names are lower case file names";
        EXPECT_FALSE(t.name.endsWith(QLatin1String(".mdb")));
    }
    EXPECT_EQ(tables.front().name, QStringLiteral("cari"));
    EXPECT_EQ(tables.back().name, QStringLiteral("siphar"));
}

TEST(TablesSanity, EveryTableIsWellFormed)
{
    for (const TableDecl &t : companyTables())
        expectWellFormed(t);
    // These two are not among the company tables: both are named "kart", which companyTable() does
    // not find, so they are checked separately.
    expectWellFormed(paramTable());
    expectWellFormed(firmaTable());
}

// The six type counts add up to the total: 316 + 235 + 67 + 37 + 17 + 1 = 673. A field changed
// from Text to Double keeps the total but fails two of the type counts.
TEST(TablesSanity, Totals)
{
    // 673 fields: Text 316, Double 235, Byte 67, Date 37, Long 17, Integer 1; eleven Text
    // fields refuse the empty text; 135 indexes; only reckal and fatpar have none.
    std::map<FieldType, int> byType;
    int fields = 0, noEmpty = 0, indexes = 0;
    std::set<QString> withoutIndex;
    for (const TableDecl &t : companyTables()) {
        for (const FieldDecl &f : t.fields) {
            ++fields;
            ++byType[f.type];
            if (f.type == FieldType::Text && !f.allowEmpty)
                ++noEmpty;
        }
        indexes += int(t.indexes.size());
        if (t.indexes.isEmpty())
            withoutIndex.insert(t.name);
    }
    EXPECT_EQ(fields, 673);
    EXPECT_EQ(byType[FieldType::Text], 316);
    EXPECT_EQ(byType[FieldType::Double], 235);
    EXPECT_EQ(byType[FieldType::Byte], 67);
    EXPECT_EQ(byType[FieldType::Date], 37);
    EXPECT_EQ(byType[FieldType::Long], 17);
    EXPECT_EQ(byType[FieldType::Integer], 1);
    EXPECT_EQ(noEmpty, 11);
    EXPECT_EQ(indexes, 135);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(withoutIndex, (std::set<QString>{QStringLiteral("reckal"), QStringLiteral("fatpar")}));
}

TEST(TablesSanity, Lookup)
{
    // Without this check the next comparison would also pass if both lookups gave null.
    ASSERT_NE(companyTable("cari"), nullptr);
    EXPECT_EQ(companyTable("CARI"), companyTable("cari"));
    EXPECT_EQ(companyTable("SatIrsHar")->name, QStringLiteral("satirshar"));
    EXPECT_EQ(companyTable("cari.mdb"), nullptr);
    EXPECT_EQ(companyTable("kart"), nullptr);
    EXPECT_EQ(companyTable(""), nullptr);
    for (const TableDecl &t : companyTables())
        EXPECT_EQ(companyTable(t.name), &t);
}

TEST(TablesSanity, ParamAndFirma)
{
    const TableDecl &p = paramTable();
    EXPECT_EQ(p.name, QStringLiteral("kart"));
    ASSERT_EQ(p.fields.size(), 3u);
    EXPECT_TRUE(p.indexes.isEmpty());
    const FieldDecl *sifre = p.field("sifre");
    ASSERT_NE(sifre, nullptr);
    EXPECT_EQ(sifre->type, FieldType::Text);
    // The constant is 128 in libsodium and counts the closing zero byte, so the longest hash text
    // has 127 characters.
    EXPECT_GE(sifre->size, 127); // crypto_pwhash_STRBYTES - 1
    EXPECT_FALSE(sifre->allowEmpty);

    const TableDecl &f = firmaTable();
    EXPECT_EQ(f.name, QStringLiteral("kart"));
    EXPECT_EQ(f.fields.size(), 19u);
    EXPECT_EQ(f.indexes, (QStringList{"kod", "adi"}));
}

TEST(TablesSanity, SharedLayoutsAreIdentical)
{
    // An ASSERT here leaves only the lambda, so the other pairs are still compared. The one on the
    // field counts keeps y->fields[i] within bounds.
    auto same = [](const char *a, const char *b) {
        const TableDecl *x = companyTable(a);
        const TableDecl *y = companyTable(b);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        ASSERT_EQ(x->fields.size(), y->fields.size()) << a << " " << b;
        for (size_t i = 0; i < x->fields.size(); ++i) {
            EXPECT_EQ(x->fields[i].name, y->fields[i].name) << a << " " << b;
            EXPECT_EQ(x->fields[i].type, y->fields[i].type);
            EXPECT_EQ(x->fields[i].size, y->fields[i].size);
            EXPECT_EQ(x->fields[i].allowEmpty, y->fields[i].allowEmpty);
        }
        // List equality includes the order, so the first index, the primary one, must match too.
        EXPECT_EQ(x->indexes, y->indexes);
    };
    // Each group is compared with one member only; equality carries over, so three comparisons
    // cover the four tables of a group.
    same("carihar", "perhar");
    for (const char *g : {"cgrp2", "sgrp1", "sgrp2"})
        same("cgrp1", g);
    for (const char *h : {"alis", "satipt", "alipt"})
        same("satis", h);
    for (const char *l : {"alhar", "satipthar", "alipthar"})
        same("sathar", l);
    same("satirs", "alirs");
    for (const char *l : {"alirshar", "siphar"})
        same("satirshar", l);
    for (const char *b : {"cekcik", "cekban"})
        same("cekbor", b);
}
