#include "data/company.h"
#include "data/recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

// A query that reads a few fields: the others read as Null, the order field is read anyway,
// and an edit through it writes only what it sets.
TEST(QuerySelect, ReadsTheChosenFieldsAndWritesOnlyWhatIsSet)
{
    QTemporaryDir dir;
    createCompanyDatabase(dir.path());
    auto db = openCompanyDatabase(dir.path());
    auto rs = db->openTable("carihar");
    for (int ref : {3, 1, 2}) {
        rs->addNew();
        rs->setValue("ref", ref);
        rs->setValue("eno", QStringLiteral("E%1").arg(ref));
        rs->setValue("ckod", "C1");
        rs->setValue("tar", 42000.0 + ref);
        rs->setValue("brc", 10.0 * ref);
        rs->update();
    }
    auto q = db->openQuery(Query("carihar").where(F("ckod") == "C1").orderBy("tar").select({"brc"}));
    std::vector<double> tars, brcs;
    for (q->moveFirst(); !q->eof(); q->moveNext()) {
        tars.push_back(q->number("tar"));
        brcs.push_back(q->number("brc"));
        EXPECT_TRUE(q->value("eno").isNull());
        EXPECT_TRUE(q->value("ckod").isNull());
    }
    EXPECT_EQ(tars, (std::vector<double>{42001, 42002, 42003}));
    EXPECT_EQ(brcs, (std::vector<double>{10, 20, 30}));

    q->moveFirst();
    q->edit();
    q->setValue("bak", 5.0);
    q->update();
    rs->setIndex("ref");
    rs->seek("=", 1);
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("eno"), "E1");
    EXPECT_EQ(rs->text("ckod"), "C1");
    EXPECT_DOUBLE_EQ(rs->number("bak"), 5.0);
    EXPECT_THROW(db->openQuery(Query("carihar").select({"yok"})), DbError);
}

// Totals compared as their decimals: a debit total 0.1 + 0.2 (0.30000000000000004) equals a
// credit of 0.3 in cents, and 1.005 (a double a little below it) rounds up to 1.01 as its
// decimal form does, while a cent's difference still counts; a field compared with a value
// rounds the field, unrounded fields compare as stored.
TEST(QueryRounded, FieldsCompareAsTheirDecimals)
{
    QTemporaryDir dir;
    createCompanyDatabase(dir.path());
    auto db = openCompanyDatabase(dir.path());
    auto rs = db->openTable("cari");
    const struct { const char *kod; double brc, alc; } cards[] = {
        {"A", 0.1 + 0.2, 0.3}, {"B", 0.31, 0.3}, {"C", 1e-17, 0}, {"D", 527.65 + 587.19, 1114.84}, {"E", 1.005, 1.01}};
    for (const auto &c : cards) {
        rs->addNew();
        rs->setValue("kod", c.kod);
        rs->setValue("brc", c.brc);
        rs->setValue("alc", c.alc);
        rs->update();
    }
    const auto codes = [&](const Cond &c) {
        QStringList out;
        auto q = db->openQuery(Query("cari").where(c).orderBy("kod"));
        for (q->moveFirst(); !q->eof(); q->moveNext())
            out << q->text("kod");
        return out;
    };
    const F brc = F("brc").rounded(2), alc = F("alc").rounded(2);
    EXPECT_EQ(codes(brc == alc), (QStringList{"A", "C", "D", "E"}));
    EXPECT_EQ(codes(brc > alc), QStringList{"B"});
    EXPECT_EQ(codes((brc == 0.0) && (F("alc") == 0.0)), QStringList{"C"});
    EXPECT_EQ(codes(F("brc") == F("alc")), QStringList{}) << "unrounded, as stored";
    EXPECT_EQ(codes(F("brc") > F("alc")), (QStringList{"A", "B", "C", "D"}));
}

} // namespace
