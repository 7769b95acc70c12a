/*
 * Tests looking up a listed company by its typed code and reading its database beside the open
 * one. SetUp lists two companies and gives the second a folder, a database and a card. The tests
 * then either query the list with codes in several spellings, or build an OtherCompany from the
 * data root and a code and check what it reads and what it refuses.
 */
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "company/companies.h"
#include "data/collation.h"
#include "data/dberror.h"
#include "maintenance/listedcompanies.h"
#include "maintenance/othercompany.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <sqlite3.h>


using namespace melvork;
using namespace melvork::maintenance;

// The open company F01 and, in the same data root, the listed company "ABC" with one card.
struct OtherCompanyFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so the fixture lets go of both database handles
    // before the company itself goes.
    test::TempCompany company;
    std::shared_ptr<Database> firmaDb;
    std::shared_ptr<Database> sourceDb;

    void SetUp() override
    {
        firmaDb = test::listCompanies({{"F01", "Açık Firma", "2015"}, {"ABC", "Eski Firma", "2014"}});
        const QString folder = companyFolder(g().dataRoot, QStringLiteral("ABC"));
        QDir().mkpath(folder);
        test::copyEmptyCompanyDatabase(folder);
        sourceDb = openCompanyDatabase(folder);
        test::addCard(*sourceDb, QStringLiteral("cari"), QStringLiteral("C1"), QStringLiteral("Ali"), 900, 400);
    }
};

TEST_F(OtherCompanyFixture, TypedCodeFindsTheListedCompanyWhateverItsCase)
{
    for (const char *typed : {"ABC", "abc", "  aBc "}) {
        const auto found = findListedCompany(*firmaDb, QString::fromUtf8(typed));
        ASSERT_TRUE(found) << typed;
        EXPECT_EQ(found->code, QStringLiteral("ABC"));
        EXPECT_EQ(listedCompanyText(*found), QStringLiteral("Eski Firma-2014"));
    }
    // Blanks around a code are ignored, as "  aBc " shows above, but a code of blanks alone must
    // match no company.
    EXPECT_FALSE(findListedCompany(*firmaDb, QStringLiteral("   ")));
    EXPECT_FALSE(findListedCompany(*firmaDb, QStringLiteral("XYZ")));

    EXPECT_TRUE(sameCompanyCode(QStringLiteral("f01"), g().companyCode.value()));
    EXPECT_FALSE(sameCompanyCode(QStringLiteral("ABC"), g().companyCode.value()));
    // ı and I are one letter in two cases, i and I are not.
    EXPECT_TRUE(sameCompanyCode(QStringLiteral("ıx"), QStringLiteral("IX")));
    EXPECT_FALSE(sameCompanyCode(QStringLiteral("ix"), QStringLiteral("IX")));
}

TEST_F(OtherCompanyFixture, SourceOpensByTheStoredCodeReadsOneStateAndRefusesWrites)
{
    const auto found = findListedCompany(*firmaDb, QStringLiteral("abc"));
    ASSERT_TRUE(found);
    OtherCompany source(g().dataRoot, found->code);
    EXPECT_EQ(source.folder(), companyFolder(g().dataRoot, QStringLiteral("ABC")));
    // Read before the other program's update, so that the same dump afterwards proves the source
    // kept its state.
    const QString before = test::dump(source.db(), QStringLiteral("cari"));
    EXPECT_EQ(before.count(u'\n'), 1);

    // Another program commits meanwhile: the source still reads the state it began with.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(companyDbPath(source.folder())).constData(), &other), SQLITE_OK);
    // A raw sqlite3 connection knows just SQLite's built-in collations, so the Turkish one is
    // registered before a statement that may need it.
    registerTurkishCollation(other);
    // With no BEGIN, SQLite commits the statement by itself, so brc has gone from 900 to 5 on file
    // before the source is read again.
    EXPECT_EQ(sqlite3_exec(other, "UPDATE cari SET brc = 5 WHERE rowid = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(test::dump(source.db(), QStringLiteral("cari")), before);

    EXPECT_THROW(test::addCard(source.db(), QStringLiteral("cari"), QStringLiteral("C2"), QStringLiteral("Veli"), 1, 0),
                 DbError);
}

TEST_F(OtherCompanyFixture, MissingDatabaseIsReportedNotMade)
{
    const QString folder = companyFolder(g().dataRoot, QStringLiteral("YOK"));
    QDir().mkpath(folder);
    EXPECT_THROW(OtherCompany(g().dataRoot, QStringLiteral("YOK")), DbError);
    // A plain SQLite open creates a missing file, hence the check that the failed attempt left
    // none behind.
    EXPECT_FALSE(QFileInfo::exists(companyDbPath(folder)));
    EXPECT_THROW(OtherCompany(g().dataRoot, QStringLiteral("../F01")), DbError);
}
