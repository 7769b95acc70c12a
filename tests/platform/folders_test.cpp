#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Points MELVORK_HOME at a fresh temporary folder for one test.
class TempHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("MELVORK_HOME");
        hadHome = qEnvironmentVariableIsSet("MELVORK_HOME");
        root = dir.filePath(QStringLiteral("prog"));
        qputenv("MELVORK_HOME", root.toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadHome)
            qputenv("MELVORK_HOME", saved);
        else
            qunsetenv("MELVORK_HOME");
    }

    QTemporaryDir dir;
    QString root;
    QByteArray saved;
    bool hadHome = false;
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Folders, JoinPathPutsExactlyOneSeparator)
{
    EXPECT_EQ(joinPath(QStringLiteral("/a/data"), QStringLiteral("firma.db")), QStringLiteral("/a/data/firma.db"));
    EXPECT_EQ(joinPath(QStringLiteral("/a/data/"), QStringLiteral("firma.db")), QStringLiteral("/a/data/firma.db"));
    EXPECT_EQ(joinPath(QStringLiteral("/a/data//"), QStringLiteral("/X1")), QStringLiteral("/a/data/X1"));
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
    EXPECT_EQ(joinPath(QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(joinPath(QStringLiteral("/a/"), QString()), QStringLiteral("/a/"));
    EXPECT_EQ(joinPath(QStringLiteral("/r/"), QStringLiteral("X1"), QStringLiteral("sirket.db")),
              QStringLiteral("/r/X1/sirket.db"));
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/r")), QStringLiteral("/r/"));
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/r//")), QStringLiteral("/r/"));
    EXPECT_EQ(withTrailingSeparator(QString()), QString());
}

TEST(Folders, CompanyCodesThatCouldLeaveTheDataRootAreRefused)
{
    for (const char *good : {"A1", "FIRMA", "12345", "A.B", " AB ", "ŞİRKT", "A B"})
        EXPECT_TRUE(isSafeCompanyCode(QString::fromUtf8(good))) << good;
    const QString bad[] = {QString(),
                           QStringLiteral("   "),
                           QStringLiteral("/"),
                           QStringLiteral("A/B"),
                           QStringLiteral("A\\B"),
                           QStringLiteral(".."),
                           QStringLiteral("A..B"),
                           QStringLiteral("."),
                           QStringLiteral(".AB"),
                           QStringLiteral(" .AB"),
                           QStringLiteral("A\tB"),
                           QStringLiteral("AB\n"),
                           QString(QChar(0)) + QStringLiteral("AB"),
                           QStringLiteral("A") + QChar(0x7F)};
    for (const QString &code : bad)
        EXPECT_FALSE(companyCodeProblem(code).isEmpty()) << code.toStdString();
    EXPECT_EQ(companyCodeProblem(QString()), QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z."));
}

TEST_F(TempHome, FoldersFollowMelvorkHome)
{
    EXPECT_EQ(programRoot(), root);
    EXPECT_EQ(paramFolder(), root + QStringLiteral("/data/"));
    EXPECT_EQ(imageFolder(), root + QStringLiteral("/image/"));
    EXPECT_EQ(backupFolder(), root + QStringLiteral("/yedek/"));
    EXPECT_EQ(serviceFolder(), root + QStringLiteral("/servis/"));
    EXPECT_EQ(importWorkbookPath(), root + QStringLiteral("/servis/Aktar.xls"));
    EXPECT_EQ(windowPicturePath(QStringLiteral("fatura")), root + QStringLiteral("/image/fatura/image1.jpg"));

    // A root given with a trailing separator gives the same folders.
    qputenv("MELVORK_HOME", (root + QStringLiteral("//")).toLocal8Bit());
    EXPECT_EQ(programRoot(), root);
    EXPECT_EQ(paramFolder(), root + QStringLiteral("/data/"));
}

TEST(Folders, WithoutMelvorkHomeTheRootIsInTheHomeFolder)
{
    const QByteArray saved = qgetenv("MELVORK_HOME");
    const bool had = qEnvironmentVariableIsSet("MELVORK_HOME");
    qunsetenv("MELVORK_HOME");
    EXPECT_EQ(programRoot(), QDir::homePath() + QStringLiteral("/Melvork"));
    if (had)
        qputenv("MELVORK_HOME", saved);
}

TEST_F(TempHome, FirstRunMakesTheTreeAndCopiesTheWorkbook)
{
    EXPECT_TRUE(isFirstRun());
    const QString source = installedImportWorkbookPath();
    ASSERT_TRUE(QFileInfo::exists(source)) << source.toStdString();

    EXPECT_TRUE(createProgramTree());
    for (const char *sub : {"data", "image", "yedek", "servis"})
        EXPECT_TRUE(QFileInfo(root + u'/' + QString::fromLatin1(sub)).isDir()) << sub;
    EXPECT_EQ(contents(importWorkbookPath()), contents(source));
    EXPECT_FALSE(isFirstRun());

    // Running it again over an existing tree works and renews the copy.
    QFile f(importWorkbookPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    EXPECT_TRUE(createProgramTree());
    EXPECT_EQ(contents(importWorkbookPath()), contents(source));
}

TEST_F(TempHome, FirstRunTreeGoesOnAfterAFailingStep)
{
    // "image" is taken by a file: that folder fails, the others and the copy are still made.
    ASSERT_TRUE(QDir().mkpath(root));
    QFile blocker(root + QStringLiteral("/image"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(createProgramTree());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/data")).isDir());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/yedek")).isDir());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/servis")).isDir());
    EXPECT_TRUE(QFileInfo::exists(importWorkbookPath()));
}

TEST_F(TempHome, OnlyAMissingDataFolderMeansFirstRun)
{
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/data")));
    EXPECT_FALSE(isFirstRun()); // the other folders may be missing
}
