#include "data/company.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <QTemporaryDir>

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

} // namespace
