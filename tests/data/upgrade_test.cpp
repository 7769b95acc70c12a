#include "data/company.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

int fieldSize(Database &db, const QString &table, const QString &field)
{
    const TableInfo &t = db.table(table);
    return t.decl.fields[size_t(t.decl.fieldIndex(field))].size;
}

// A company database of version 1, whose waybill headers hold 9 characters in `fno`, is
// widened when it opens: its rows, their order and the indexes stay.
TEST(CompanyUpgrade, WaybillHeadersGetTheWideOrderNumbers)
{
    QTemporaryDir dir;
    std::vector<TableDecl> old = companyTables();
    for (TableDecl &t : old)
        if (t.name == u"satirs" || t.name == u"alirs")
            t.fields[size_t(t.fieldIndex("fno"))].size = 9;
    createCompanyDatabase(dir.path(), old);
    {
        auto db = Database::open(companyDbPath(dir.path()));
        db->setUserVersion(1);
        auto rs = db->openTable("satirs");
        for (const char *eno : {"200", "100"}) {
            rs->addNew();
            rs->setValue("eno", eno);
            rs->setValue("fno", "123456789");
            rs->setValue("vade", "0");
            rs->update();
        }
        rs->addNew();
        rs->setValue("eno", "300");
        rs->setValue("fno", "1000001-1000002-");
        rs->setValue("vade", "0");
        EXPECT_THROW(rs->update(), DbError);
        rs->cancelUpdate();
    }

    auto db = openCompanyDatabase(dir.path());
    EXPECT_EQ(db->userVersion(), kCompanySchemaVersion);
    EXPECT_EQ(fieldSize(*db, "satirs", "fno"), 100);
    EXPECT_EQ(fieldSize(*db, "alirs", "fno"), 100);
    EXPECT_EQ(fieldSize(*db, "siparis", "fno"), 9);
    EXPECT_EQ(db->table("satirs").decl.indexes, companyTable("satirs")->indexes);
    EXPECT_EQ(db->integrityCheck(), "ok");

    auto rs = db->openTable("satirs");
    QStringList order;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        order << rs->text("eno");
    EXPECT_EQ(order, QStringList({"200", "100"}));
    rs->setIndex("eno");
    rs->seek("=", "100");
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("fno"), "123456789");
    rs->addNew();
    rs->setValue("eno", "300");
    rs->setValue("fno", "1000001-1000002-");
    rs->setValue("vade", "0");
    rs->update();
    rs->addNew();
    rs->setValue("eno", "100"); // the primary index is unique again
    rs->setValue("vade", "0");
    EXPECT_THROW(rs->update(), DbError);
    rs->cancelUpdate();
}

// Every row of a table with its id, as stored.
std::vector<std::pair<qint64, std::vector<Value>>> storedRows(Database &db, const QString &table)
{
    std::vector<std::pair<qint64, std::vector<Value>>> out;
    db.openQuery(Query(table))->forEachRow([&](qint64 id, const std::vector<Value> &v) { out.emplace_back(id, v); });
    return out;
}

// A company file of an earlier version gets the program's own indexes when it opens, in one
// transaction: the missing ones made (a file older still lacks some of the lists' indexes, the
// last version's lacks the number indexes under their present names), the stale ones dropped
// (the number indexes under their earlier names, an index over other fields), its rows and its
// layout's indexes as they were. It then holds the indexes of a new company.
TEST(CompanyUpgrade, AFileOfAnEarlierVersionGetsTheProgramsOwnIndexesWhenItOpens)
{
    QTemporaryDir dir;
    std::vector<TableDecl> before = companyTables();
    for (TableDecl &t : before)
        std::erase_if(t.ownIndexes, [&](const OwnIndex &own) {
            return own.number || t.name == u"perhar" || t.name == u"stokhar";
        });
    createCompanyDatabase(dir.path(), before);
    const QStringList filled = {"carihar", "perhar", "stokhar", "kasahar", "bankahar"};
    const QStringList stale = {"kasahar.own.eno.number", "bankahar.own.eno.number",
                               ownIndexName("carihar", {"ckod", "tip"})};
    std::map<QString, std::vector<std::pair<qint64, std::vector<Value>>>> was;
    {
        auto db = Database::open(companyDbPath(dir.path()));
        for (const char *table : {"kasahar", "bankahar"})
            db->exec(QStringLiteral("CREATE INDEX \"%1.own.eno.number\" ON %1 (CAST(eno AS INTEGER) COLLATE BINARY) "
                                    "WHERE eno GLOB '[0-9]*' AND eno NOT GLOB '*[^0-9]*'")
                         .arg(QLatin1String(table)));
        db->exec(QStringLiteral("CREATE INDEX \"%1\" ON carihar (ckod, tip)").arg(stale.last()));
        for (const QString &name : filled) {
            const TableDecl &decl = *companyTable(name);
            auto rs = db->openTable(name);
            const QString code = decl.fieldIndex("kkod") >= 0 ? "kkod" : decl.fieldIndex("bkod") >= 0 ? "bkod"
                                 : decl.fieldIndex("skod") >= 0                                      ? "skod"
                                                                                                     : "ckod";
            const char *numbers[] = {"99", "100007", "ABC", "0999999"};
            for (int i = 0; i < 4; ++i) {
                rs->addNew();
                rs->setValue("ref", 4 - i);
                rs->setValue(code, i == 1 ? QStringLiteral("K1") : QStringLiteral("K2"));
                rs->setValue("tar", 45000.0 + i);
                if (name == u"kasahar")
                    rs->setValue("eno", numbers[i]);
                rs->update();
            }
            was[name] = storedRows(*db, name);
        }
    }

    auto db = openCompanyDatabase(dir.path());
    QTemporaryDir fresh;
    createCompanyDatabase(fresh.path());
    QStringList made = Database::open(companyDbPath(fresh.path()))->indexNames(), have = db->indexNames();
    made.sort();
    have.sort();
    EXPECT_EQ(have.join(u' ').toStdString(), made.join(u' ').toStdString());
    for (const QString &name : stale)
        EXPECT_FALSE(have.contains(name, Qt::CaseInsensitive)) << name.toStdString();
    for (const QString &name : filled) {
        for (const OwnIndex &own : companyTable(name)->ownIndexes)
            EXPECT_TRUE(have.contains(ownIndexName(name, own))) << name.toStdString();
        EXPECT_EQ(storedRows(*db, name), was[name]) << name.toStdString();
        EXPECT_EQ(db->table(name).decl.indexes, companyTable(name)->indexes);
    }
    EXPECT_EQ(db->userVersion(), kCompanySchemaVersion);
    EXPECT_EQ(db->integrityCheck(), "ok");
    EXPECT_EQ(db->addOwnIndexes(companyTables()), 0); // nothing left to add or drop
    EXPECT_EQ(highestNumber(*db, "kasahar", "eno"), 100007);
    EXPECT_EQ(highestNumber(*db, "bankahar", "eno"), std::nullopt);
}

} // namespace
