/*
 * These tests check how paths are joined, which company codes are accepted and what folder each
 * one gets, and how the program's folder tree is located and first created. The tests that need a
 * root of their own use a fixture that points MELVORK_HOME into a temporary folder and puts the
 * variable back afterwards. The environment belongs to the whole process, so a value left behind
 * would reach the tests that run later.
 */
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
    // The old value is read before the new one is put in its place, otherwise TearDown would
    // restore the test's own folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("MELVORK_HOME");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so this
        // flag is what tells them apart.
        hadHome = qEnvironmentVariableIsSet("MELVORK_HOME");
        // Only the path is set here. The folder "prog" is not created, so each test starts without
        // a tree.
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

    // Deletes the temporary folder with everything a test made in it when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString root;
    QByteArray saved;
    bool hadHome = false;
};

// A file that cannot be opened gives the same empty array as an empty file, so compare two results
// only when one file is known to exist.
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
    // Separators on both sides of the joint collapse: two at the end and one at the start still
    // give one.
    EXPECT_EQ(joinPath(QStringLiteral("/a/data//"), QStringLiteral("/X1")), QStringLiteral("/a/data/X1"));
    // The file system root keeps its only separator.
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
    // An empty folder adds no separator, which would turn the relative name into an absolute path.
    EXPECT_EQ(joinPath(QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(joinPath(QStringLiteral("/a/"), QString()), QStringLiteral("/a/"));
    EXPECT_EQ(joinPath(QStringLiteral("/r/"), QStringLiteral("X1"), QStringLiteral("sirket.db")),
              QStringLiteral("/r/X1/sirket.db"));
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/r")), QStringLiteral("/r/"));
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/r//")), QStringLiteral("/r/"));
    // Empty stays empty, since "/" would mean the file system root.
    EXPECT_EQ(withTrailingSeparator(QString()), QString());
}

TEST(Folders, CompanyCodesAreCheckedAndNamedWithOneTrim)
{
    const QString empty = QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z.");
    const QString control = QStringLiteral("Firma Kodunda Kontrol Karakteri Kullanılamaz.");
    const QString invisible = QStringLiteral("Firma Kodunda Görünmeyen Karakter Kullanılamaz.");
    const QString slash = QStringLiteral("Firma Kodunda \"/\" ve \"\\\" Kullanılamaz.");
    const QString dots = QStringLiteral("Firma Kodunda \"..\" Kullanılamaz.");
    const QString dot = QStringLiteral("Firma Kodu \".\" İle Başlayamaz.");
    const QString nbsp(QChar(0x00A0));
    // The expected message also fixes which rule wins. A tab in front is reported as a control
    // character, so that check must see the code before trimming, which would remove the tab. The
    // "/" and "." rules apply to the trimmed code, so " .AB" is refused for its dot. ".." also
    // starts with a dot but must get the ".." message, so that rule comes before the leading-dot
    // rule.
    const struct
    {
        QString code;
        QString problem; // empty: accepted
        QString folder;  // the folder name of an accepted code
    } cases[] = {
        {QStringLiteral("A1"), {}, QStringLiteral("A1")},
        {QStringLiteral("12345"), {}, QStringLiteral("12345")},
        {QStringLiteral("A.B"), {}, QStringLiteral("A.B")},
        {QStringLiteral("ŞİRKT"), {}, QStringLiteral("ŞİRKT")},
        {QStringLiteral(" AB "), {}, QStringLiteral("AB")},
        {QStringLiteral("A B"), {}, QStringLiteral("A B")},
        {nbsp + QStringLiteral("AB") + nbsp, {}, QStringLiteral("AB")},         // no-break spaces
        {QStringLiteral("\u3000\u2003AB\u202F"), {}, QStringLiteral("AB")},     // other Unicode spaces
        {QStringLiteral("A") + nbsp + QStringLiteral("B"), {}, QStringLiteral("A") + nbsp + QStringLiteral("B")},
        {QStringLiteral("A\U0001F600"), {}, QStringLiteral("A\U0001F600")},     // a visible pair of UTF-16 units
        {QString(), empty, {}},
        {QStringLiteral("   "), empty, {}},
        {nbsp + QStringLiteral("\u3000"), empty, {}},
        {QStringLiteral("/"), slash, {}},
        {QStringLiteral("A/B"), slash, {}},
        {QStringLiteral("A\\B"), slash, {}},
        {QStringLiteral(".."), dots, {}},
        {QStringLiteral("A..B"), dots, {}},
        {QStringLiteral("\u2003.."), dots, {}},
        {QStringLiteral("."), dot, {}},
        {QStringLiteral(".AB"), dot, {}},
        {QStringLiteral(" .AB"), dot, {}},
        {nbsp + QStringLiteral(".x"), dot, {}}, // would be the hidden folder ".x"
        {QStringLiteral("A\tB"), control, {}},
        {QStringLiteral("\tAB"), control, {}}, // refused, not trimmed away
        {QStringLiteral("AB\n"), control, {}},
        {QString(QChar(0)) + QStringLiteral("AB"), control, {}},
        {QStringLiteral("A") + QChar(0x7F), control, {}},
        {QStringLiteral("A\u0085"), control, {}},
        {QStringLiteral("A\u200BB"), invisible, {}}, // zero-width space
        {QStringLiteral("\u200B"), invisible, {}},
        {QStringLiteral("A\u200DB"), invisible, {}}, // zero-width joiner
        {QStringLiteral("\u200EAB"), invisible, {}}, // direction mark
        {QStringLiteral("AB\u202E"), invisible, {}}, // direction override
        {QStringLiteral("\u2066AB"), invisible, {}}, // direction isolate
        {QStringLiteral("\uFEFFAB"), invisible, {}}, // byte order mark
        {QStringLiteral("A\u00ADB"), invisible, {}}, // soft hyphen
        {QStringLiteral("A\u034FB"), invisible, {}}, // combining grapheme joiner
        {QStringLiteral("\u3164"), invisible, {}},   // Hangul filler
        {QStringLiteral("A\u2028B"), invisible, {}}, // line separator
        {QStringLiteral("A") + QChar(0xD800), invisible, {}}, // a lone surrogate
    };
    for (const auto &c : cases) {
        QString units; // the code as UTF-16 units, for the failure report
        // "A\tB" is reported as " 0041 0009 0042", which makes invisible characters readable.
        for (const QChar ch : c.code)
            units += QStringLiteral(" %1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        const std::string shown = units.toStdString();
        EXPECT_EQ(companyCodeProblem(c.code), c.problem) << shown;
        EXPECT_EQ(isSafeCompanyCode(c.code), c.problem.isEmpty()) << shown;
        // A folder name is asked for only when the code was accepted.
        if (c.problem.isEmpty()) {
            EXPECT_EQ(companyFolderName(c.code), c.folder) << shown;
        }
    }
}

TEST_F(TempHome, FoldersFollowMelvorkHome)
{
    // Nothing has been created yet, so the paths must come out without their folders existing.
    EXPECT_EQ(programRoot(), root);
    EXPECT_EQ(paramFolder(), root + QStringLiteral("/data/"));
    EXPECT_EQ(imageFolder(), root + QStringLiteral("/image/"));
    EXPECT_EQ(backupFolder(), root + QStringLiteral("/yedek/"));
    EXPECT_EQ(serviceFolder(), root + QStringLiteral("/servis/"));
    EXPECT_EQ(importWorkbookPath(), root + QStringLiteral("/servis/Aktar.xls"));
    EXPECT_EQ(windowPicturePath(QStringLiteral("fatura")), root + QStringLiteral("/image/fatura/image1.jpg"));

    // A root given with a trailing separator gives the same folders.
    qputenv("MELVORK_HOME", (root + QStringLiteral("//")).toLocal8Bit());
    // The variable changed within the same process, so a root remembered from the first call would
    // miss this case.
    EXPECT_EQ(programRoot(), root);
    EXPECT_EQ(paramFolder(), root + QStringLiteral("/data/"));
}

TEST(Folders, WithoutMelvorkHomeTheRootIsInTheHomeFolder)
{
    const QByteArray saved = qgetenv("MELVORK_HOME");
    const bool had = qEnvironmentVariableIsSet("MELVORK_HOME");
    qunsetenv("MELVORK_HOME");
    // EXPECT goes on after a failure, so the variable is still restored below; ASSERT would leave
    // the test before that.
    EXPECT_EQ(programRoot(), QDir::homePath() + QStringLiteral("/Melvork"));
    if (had)
        qputenv("MELVORK_HOME", saved);
}

TEST_F(TempHome, FirstRunMakesTheTreeAndCopiesTheWorkbook)
{
    EXPECT_TRUE(isFirstRun());
    const QString source = installedImportWorkbookPath();
    // Without the source, contents() would be empty on that side, and the comparison below could
    // pass with nothing copied.
    ASSERT_TRUE(QFileInfo::exists(source)) << source.toStdString();

    EXPECT_TRUE(createProgramTree());
    for (const char *sub : {"data", "image", "yedek", "servis"})
        EXPECT_TRUE(QFileInfo(root + u'/' + QString::fromLatin1(sub)).isDir()) << sub;
    EXPECT_EQ(contents(importWorkbookPath()), contents(source));
    EXPECT_FALSE(isFirstRun());

    // Running it again over an existing tree works and renews the copy.
    QFile f(importWorkbookPath());
    // WriteOnly empties the file first, so it then holds just "old".
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // QFile::copy does not overwrite an existing file, so a plain copy would leave "old" in place.
    EXPECT_TRUE(createProgramTree());
    EXPECT_EQ(contents(importWorkbookPath()), contents(source));
}

TEST_F(TempHome, FirstRunTreeGoesOnAfterAFailingStep)
{
    // "image" is taken by a file: that folder fails, the others and the copy are still made.
    ASSERT_TRUE(QDir().mkpath(root));
    // An empty file is enough: no folder can be made where a file has the same name.
    QFile blocker(root + QStringLiteral("/image"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The result reports the one failed step, while the checks below show that the remaining steps
    // were still carried out.
    EXPECT_FALSE(createProgramTree());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/data")).isDir());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/yedek")).isDir());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/servis")).isDir());
    EXPECT_TRUE(QFileInfo::exists(importWorkbookPath()));
}

TEST_F(TempHome, OnlyAMissingDataFolderMeansFirstRun)
{
    // mkpath also makes the missing parent, so the root exists here with "data" as its only
    // folder.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/data")));
    EXPECT_FALSE(isFirstRun()); // the other folders may be missing
}
