#include "core/state.h"
#include "common/tempcompany.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvork;

TEST(FixedText, CutsPadsAndStartsWithZeroCharacters)
{
    FixedText<10> t;
    EXPECT_EQ(t.value(), QString(10, QChar(0)));
    EXPECT_EQ(t.trimmed(), QString());

    t = QStringLiteral("ABCDEFGHIJKL"); // a 12-character search text
    EXPECT_EQ(t.value(), QStringLiteral("ABCDEFGHIJ"));
    t = QStringLiteral("AB");
    EXPECT_EQ(t.value(), QStringLiteral("AB        "));
    EXPECT_EQ(t.trimmed(), QStringLiteral("AB"));
    t = QStringLiteral("  X Y ");
    EXPECT_EQ(t.trimmed(), QStringLiteral("X Y"));
    t = QString();
    EXPECT_EQ(t.value(), QString(10, u' '));

    // A character of two UTF-16 units is never cut in two: it stays whole or goes whole.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    t = QStringLiteral("ABCDEFGH") + smile + QStringLiteral("X");
    EXPECT_EQ(t.value(), QStringLiteral("ABCDEFGH") + smile);
    t = QStringLiteral("ABCDEFGHI") + smile;
    EXPECT_EQ(t.value(), QStringLiteral("ABCDEFGHI "));
    EXPECT_EQ(t.trimmed(), QStringLiteral("ABCDEFGHI"));
}

TEST(State, StartValuesAndTheFixedProcedures)
{
    QTemporaryDir dir;
    const bool hadHome = qEnvironmentVariableIsSet("MELVORK_HOME");
    const QByteArray saved = qgetenv("MELVORK_HOME");
    qputenv("MELVORK_HOME", dir.path().toLocal8Bit());

    State &s = g();
    s.reset();
    EXPECT_EQ(&s, &g());
    // Before the main window sets it, the title holds zero characters only.
    EXPECT_EQ(s.messageTitle.value(), QString(20, QChar(0)));
    EXPECT_TRUE(s.dataFolder.isEmpty());
    EXPECT_FALSE(s.passwordRequired);
    EXPECT_EQ(s.formMode, 0);

    prgadi();
    paryolu();
    resimyolu();
    baslikyaz();
    EXPECT_EQ(s.programFolderName, QStringLiteral("Melvork"));
    EXPECT_EQ(s.paramFolder, dir.path() + QStringLiteral("/data/"));
    EXPECT_EQ(s.imageFolder, dir.path() + QStringLiteral("/image/"));
    EXPECT_EQ(s.messageTitle.value(), QStringLiteral("M E L V O R K       "));

    s.pickerCode = QStringLiteral("ABCDEFGHIJKL");
    s.formMode = 50;
    s.reset();
    EXPECT_EQ(s.pickerCode.value(), QString(10, QChar(0)));
    EXPECT_EQ(s.formMode, 0);
    EXPECT_TRUE(s.paramFolder.isEmpty());

    if (hadHome)
        qputenv("MELVORK_HOME", saved);
    else
        qunsetenv("MELVORK_HOME");
}

TEST(State, ASlotReleasesWhatItHeld)
{
    // Handles with a counting deleter stand in for open files. They share ownership with an
    // int, so that no Database is ever built or touched through them.
    int released = 0;
    auto handle = [&released](int tag) {
        static int tags[8];
        std::shared_ptr<int> owner(&tags[tag], [&released](int *) { ++released; });
        return std::shared_ptr<Database>(owner, reinterpret_cast<Database *>(&tags[tag]));
    };
    DbPool &pool = g().pool;
    pool.main().db = handle(1);
    pool.slot[2].db = handle(2);
    pool.companyList.db = handle(3);
    EXPECT_TRUE(pool.main().isOpen());

    pool.main().db = handle(4); // opening into a slot replaces what it held
    EXPECT_EQ(released, 1);
    pool.slot[2].reset();
    EXPECT_EQ(released, 2);
    EXPECT_FALSE(pool.slot[2].isOpen());

    g().reset(); // every slot
    EXPECT_EQ(released, 4);
    EXPECT_FALSE(pool.main().isOpen());
    EXPECT_FALSE(pool.companyList.isOpen());
}

TEST(State, TheOpenCompanyOpensOrComesBackEmpty)
{
    test::TempCompany company;
    const auto db = openCurrentCompany();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->openTable(QStringLiteral("cari")));

    // A folder without a company database: no exception, an empty pointer.
    QTemporaryDir empty;
    g().dataFolder = withTrailingSeparator(empty.path());
    EXPECT_FALSE(openCurrentCompany());
}
