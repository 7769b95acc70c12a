// The parameter file param.db and the password hash.
#include "shell/paramfile.h"

#include "data/database.h"
#include "data/recordset.h"
#include "platform/settings.h"
#include "startfixture.h"

#include <QFile>

using namespace melvork;

namespace {

class ParamFile : public test::StartFixture
{
protected:
    void SetUp() override
    {
        StartFixture::SetUp();
        hadInitial = qEnvironmentVariableIsSet("MELVORK_INITIAL_PASSWORD");
        savedInitial = qgetenv("MELVORK_INITIAL_PASSWORD");
        qunsetenv("MELVORK_INITIAL_PASSWORD");
        paryolu();
    }
    void TearDown() override
    {
        if (hadInitial)
            qputenv("MELVORK_INITIAL_PASSWORD", savedInitial);
        else
            qunsetenv("MELVORK_INITIAL_PASSWORD");
        StartFixture::TearDown();
    }

    static qint64 rows()
    {
        return Database::open(paramDbPath())->openTable(QStringLiteral("kart"))->recordCount();
    }

    bool hadInitial = false;
    QByteArray savedInitial;
};

} // namespace

TEST_F(ParamFile, NewFileGetsTheDefaultRowWithAHashedPassword)
{
    ASSERT_TRUE(QDir().mkpath(g().paramFolder));
    EXPECT_EQ(paramDbPath(), g().paramFolder + QStringLiteral("param.db"));
    EXPECT_FALSE(readParam()); // no file yet: nothing, and nothing made
    EXPECT_FALSE(QFile::exists(paramDbPath()));

    ASSERT_EQ(createParamDb(), QString());
    EXPECT_FALSE(readParam()); // the table is empty until the first opening
    openParamDb();
    openParamDb(); // a second opening adds no second row
    EXPECT_EQ(rows(), 1);

    const auto r = readParam();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->yol, g().paramFolder);
    EXPECT_EQ(r->sifrevar, QStringLiteral("H"));
    EXPECT_FALSE(passwordSwitchOn(r->sifrevar));
    EXPECT_FALSE(r->sifre.contains(QStringLiteral("kzt")));
    EXPECT_TRUE(r->sifre.startsWith(QStringLiteral("$argon2")));
    EXPECT_TRUE(checkPassword(QStringLiteral("kzt"), r->sifre));
    EXPECT_TRUE(checkPassword(QStringLiteral("  kzt "), r->sifre)); // typed text is trimmed
    EXPECT_FALSE(checkPassword(QStringLiteral("KZT"), r->sifre));
    EXPECT_FALSE(checkPassword(QString(), r->sifre));

    // The file holds the hash only.
    QFile f(paramDbPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("kzt"));

    // An existing file is left as it is.
    EXPECT_EQ(createParamDb(), QString());
    EXPECT_EQ(rows(), 1);
}

TEST_F(ParamFile, InitialPasswordComesFromTheSetting)
{
    EXPECT_EQ(initialPassword(), QStringLiteral("kzt"));
    qputenv("MELVORK_INITIAL_PASSWORD", "   ");
    EXPECT_EQ(initialPassword(), QStringLiteral("kzt"));
    qputenv("MELVORK_INITIAL_PASSWORD", "gizli9");
    EXPECT_EQ(initialPassword(), QStringLiteral("gizli9"));

    ASSERT_TRUE(QDir().mkpath(g().paramFolder));
    ASSERT_EQ(createParamDb(), QString());
    openParamDb();
    const auto r = readParam();
    ASSERT_TRUE(r);
    EXPECT_TRUE(checkPassword(QStringLiteral("gizli9"), r->sifre));
    EXPECT_FALSE(checkPassword(QStringLiteral("kzt"), r->sifre));
}

TEST_F(ParamFile, PasswordChecks)
{
    const QString h = hashPassword(QStringLiteral(" abc "));
    ASSERT_FALSE(h.isEmpty());
    EXPECT_NE(h, hashPassword(QStringLiteral("abc"))); // salted
    EXPECT_TRUE(checkPassword(QStringLiteral("abc"), h));
    EXPECT_TRUE(checkPassword(QStringLiteral("abc"), QStringLiteral("  ") + h + QStringLiteral(" ")));
    EXPECT_FALSE(checkPassword(QStringLiteral("abd"), h));
    // A clear text in the field is no hash and never matches, not even itself.
    EXPECT_FALSE(checkPassword(QStringLiteral("kzt"), QStringLiteral("kzt")));
    EXPECT_FALSE(checkPassword(QString(), QString()));
    // Turkish letters are hashed as they are.
    const QString tr = hashPassword(QStringLiteral("şİfre"));
    EXPECT_TRUE(checkPassword(QStringLiteral("şİfre"), tr));
    EXPECT_FALSE(checkPassword(QStringLiteral("sIfre"), tr));
}

TEST_F(ParamFile, WritesChangeTheOneRowAndNeverAddOne)
{
    // No file: the writes fail and make nothing.
    ASSERT_TRUE(QDir().mkpath(g().paramFolder));
    EXPECT_THROW(writeParamSettings(QStringLiteral("/x/"), QStringLiteral("E")), DbError);
    EXPECT_THROW(writeParamPassword(QStringLiteral("yeni")), DbError);
    EXPECT_FALSE(QFile::exists(paramDbPath()));

    // A file without a row: no row is added.
    ASSERT_EQ(createParamDb(), QString());
    EXPECT_THROW(writeParamSettings(QStringLiteral("/x/"), QStringLiteral("E")), DbError);
    EXPECT_THROW(writeParamPassword(QStringLiteral("yeni")), DbError);
    EXPECT_EQ(rows(), 0);

    openParamDb();
    writeParamSettings(QStringLiteral("  /veri/kok  "), QStringLiteral(" e "));
    writeParamPassword(QStringLiteral("  yeni1 "));
    EXPECT_EQ(rows(), 1);
    auto r = readParam();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->yol, QStringLiteral("/veri/kok"));
    EXPECT_EQ(r->sifrevar, QStringLiteral("e"));
    EXPECT_TRUE(passwordSwitchOn(r->sifrevar));
    EXPECT_TRUE(checkPassword(QStringLiteral("yeni1"), r->sifre));
    EXPECT_FALSE(checkPassword(QStringLiteral("kzt"), r->sifre));

    // Refused values change nothing: an empty password, an empty switch.
    EXPECT_THROW(writeParamPassword(QStringLiteral("   ")), DbError);
    EXPECT_THROW(writeParamSettings(QStringLiteral("/baska/"), QString()), DbError);
    r = readParam();
    EXPECT_EQ(r->yol, QStringLiteral("/veri/kok"));
    EXPECT_EQ(r->sifrevar, QStringLiteral("e"));
    EXPECT_TRUE(checkPassword(QStringLiteral("yeni1"), r->sifre));
}

TEST_F(ParamFile, CreationProblems)
{
    // The data folder is missing: the reason comes back, nothing is made.
    EXPECT_FALSE(createParamDb().isEmpty());
    EXPECT_FALSE(QFile::exists(paramDbPath()));

    // A file left without its table gets it.
    ASSERT_TRUE(QDir().mkpath(g().paramFolder));
    Database::create(paramDbPath());
    EXPECT_EQ(createParamDb(), QString());
    openParamDb();
    EXPECT_EQ(rows(), 1);
}
