/*
 * Checks a text type of fixed width, the program's shared state, and the opening of the current
 * company. g() hands out the same State each time, so values set by one test stay until reset() or
 * another assignment. The folder procedures fill that state from MELVORK_HOME, which therefore has
 * to be set before they run. openCurrentCompany() looks in the state's dataFolder.
 */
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
    // An assigned empty text becomes ten spaces, unlike the zero characters of a value never
    // assigned.
    t = QString();
    EXPECT_EQ(t.value(), QString(10, u' '));

    // A character of two UTF-16 units is never cut in two: it stays whole or goes whole.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Eight letters and the two units of the smile fill all ten places, so only the X is cut. With
    // nine letters the smile would need place eleven, so it is dropped and a space fills place
    // ten.
    t = QStringLiteral("ABCDEFGH") + smile + QStringLiteral("X");
    EXPECT_EQ(t.value(), QStringLiteral("ABCDEFGH") + smile);
    t = QStringLiteral("ABCDEFGHI") + smile;
    EXPECT_EQ(t.value(), QStringLiteral("ABCDEFGHI "));
    EXPECT_EQ(t.trimmed(), QStringLiteral("ABCDEFGHI"));
}

TEST(State, StartValuesAndTheFixedProcedures)
{
    QTemporaryDir dir;
    // Kept apart from the value, because a variable that was unset must be removed again at the
    // end, not left set to an empty text.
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
    // The spaced title has 13 characters, padded with 7 spaces to the width of 20.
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
