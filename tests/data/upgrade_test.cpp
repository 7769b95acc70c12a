#include "data/company.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace melvork;

namespace {

// The names of the indexes the file holds on `table`, in name order.
QStringList indexesInFile(Database &db, const char *table)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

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

// A company file made before the program kept an index of its own on the cash and bank
// movement numbers gets it when it is opened: its rows untouched, the tables' declared indexes
// those of the layout.
TEST(CompanyUpgrade, OlderFileGetsTheNumberIndexesWhenOpened)
{
    QTemporaryDir dir;
    createCompanyDatabase(dir.path());
    const QStringList made = indexesInFile(*Database::open(companyDbPath(dir.path())), "kasahar");
    ASSERT_TRUE(made.contains("kasahar.own.eno.number"));
    {
        auto db = Database::open(companyDbPath(dir.path()));
        for (const char *table : {"kasahar", "bankahar"})
            db->exec(QStringLiteral("DROP INDEX \"%1.own.eno.number\"").arg(QLatin1String(table)));
        auto rs = db->openTable("kasahar");
        int ref = 0;
        for (const char *eno : {"99", "100007", "ABC", "0999999"}) {
            rs->addNew();
            rs->setValue("ref", qint64(++ref));
            rs->setValue("eno", eno);
            rs->update();
        }
    }
    ASSERT_FALSE(indexesInFile(*Database::open(companyDbPath(dir.path())), "kasahar").contains("kasahar.own.eno.number"));

    auto db = openCompanyDatabase(dir.path());
    EXPECT_EQ(indexesInFile(*db, "kasahar"), made);
    EXPECT_TRUE(indexesInFile(*db, "bankahar").contains("bankahar.own.eno.number"));
    for (const char *table : {"kasahar", "bankahar"})
        EXPECT_EQ(db->table(table).decl.indexes, companyTable(table)->indexes) << table;
    EXPECT_EQ(db->integrityCheck(), "ok");
    auto rs = db->openQuery(Query("kasahar").orderBy("ref"));
    QStringList numbers;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        numbers << rs->text("eno");
    EXPECT_EQ(numbers, QStringList({"99", "100007", "ABC", "0999999"}));
    EXPECT_EQ(highestNumber(*db, "kasahar", "eno"), 100007);
    EXPECT_EQ(highestNumber(*db, "bankahar", "eno"), std::nullopt);
}

// Every row of a table with its id, as stored.
std::vector<std::pair<qint64, std::vector<Value>>> storedRows(Database &db, const QString &table)
{
    std::vector<std::pair<qint64, std::vector<Value>>> out;
    db.openQuery(Query(table))->forEachRow([&](qint64 id, const std::vector<Value> &v) { out.emplace_back(id, v); });
    return out;
}

// A company file made before the program's own indexes (by this version's layouts) gets them
// when it opens, in one transaction, its rows and its layout's indexes as they were, and an own
// index of an earlier version is dropped; a new company has them from its creation.
TEST(CompanyUpgrade, AFileWithoutTheProgramsOwnIndexesGetsThemWhenItOpens)
{
    QTemporaryDir dir;
    std::vector<TableDecl> before = companyTables();
    for (TableDecl &t : before)
        t.ownIndexes.clear();
    createCompanyDatabase(dir.path(), before);
    const QStringList filled = {"carihar", "perhar", "stokhar", "kasahar", "bankahar"};
    std::map<QString, std::vector<std::pair<qint64, std::vector<Value>>>> was;
    QStringList own;
    {
        auto db = Database::open(companyDbPath(dir.path()));
        for (const QString &name : filled) {
            const TableDecl &decl = *companyTable(name);
            for (const QStringList &fields : decl.ownIndexes)
                own << ownIndexName(name, fields);
            auto rs = db->openTable(name);
            const QString code = decl.fieldIndex("kkod") >= 0 ? "kkod" : decl.fieldIndex("bkod") >= 0 ? "bkod"
                                 : decl.fieldIndex("skod") >= 0                                      ? "skod"
                                                                                                     : "ckod";
            for (int i = 0; i < 3; ++i) {
                rs->addNew();
                rs->setValue("ref", 3 - i);
                rs->setValue(code, i == 1 ? QStringLiteral("K1") : QStringLiteral("K2"));
                rs->setValue("tar", 45000.0 + i);
                rs->update();
            }
            was[name] = storedRows(*db, name);
        }
        for (const QString &name : own)
            EXPECT_FALSE(db->indexNames().contains(name));
        // An own index of an earlier version, over other fields.
        db->exec(QStringLiteral("CREATE INDEX \"%1\" ON carihar (ckod, tip)").arg(ownIndexName("carihar", {"ckod", "tip"})));
    }
    ASSERT_EQ(own.size(), 5);

    auto db = openCompanyDatabase(dir.path());
    const QStringList have = db->indexNames();
    for (const QString &name : own)
        EXPECT_TRUE(have.contains(name)) << name.toStdString();
    EXPECT_FALSE(have.contains(ownIndexName("carihar", {"ckod", "tip"})));
    for (const QString &name : filled) {
        EXPECT_EQ(storedRows(*db, name), was[name]) << name.toStdString();
        EXPECT_EQ(db->table(name).decl.indexes, companyTable(name)->indexes);
    }
    EXPECT_EQ(db->userVersion(), kCompanySchemaVersion);
    EXPECT_EQ(db->integrityCheck(), "ok");
    EXPECT_EQ(db->addOwnIndexes(companyTables()), 0); // nothing left to add

    QTemporaryDir fresh;
    createCompanyDatabase(fresh.path());
    const QStringList made = Database::open(companyDbPath(fresh.path()))->indexNames();
    for (const QString &name : own)
        EXPECT_TRUE(made.contains(name)) << name.toStdString();
}

} // namespace
