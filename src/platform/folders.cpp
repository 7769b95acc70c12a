/*
 * Builds the paths of the program's folders, makes their tree for a first run and checks a company
 * code before it names a folder. Paths below the root start from programRoot, which reads the
 * environment again at each call, and are put together by joinPath, so callers need not count
 * slashes. isFirstRun looks at the data folder alone, so its answer changes once createProgramTree
 * has made that folder. companyCodeProblem tests the characters of the code as typed, then the
 * shape of the trimmed name.
 */
#include "platform/folders.h"

#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unicode/uchar.h>

namespace melvork {

namespace {

// Stops at one character, so the file system root stays "/" instead of becoming empty.
QString stripTrailing(QString s)
{
    while (s.size() > 1 && s.endsWith(u'/'))
        s.chop(1);
    return s;
}

QString stripLeading(QString s)
{
    while (s.startsWith(u'/'))
        s.remove(0, 1);
    return s;
}

} // namespace

QString joinPath(const QString &base, const QString &name)
{
    if (base.isEmpty())
        return name;
    if (name.isEmpty())
        return base;
    const QString b = stripTrailing(base);
    const QString n = stripLeading(name);
    // A name with a leading slash still lands below the base: "/a/" and "/b" give "/a/b". The base
    // "/" already ends in its separator, so "/" and "b" give "/b", not "//b".
    return b == QStringLiteral("/") ? b + n : b + u'/' + n;
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    const QString f = stripTrailing(folder);
    return f.endsWith(u'/') ? f : f + u'/';
}

QString programRoot()
{
    const QString home = qEnvironmentVariable("MELVORK_HOME");
    const QString root = home.isEmpty() ? joinPath(QDir::homePath(), QStringLiteral("Melvork")) : home;
    // A relative MELVORK_HOME is resolved against the working directory of the moment, so a change
    // of that directory moves the root.
    return stripTrailing(QDir::cleanPath(QDir(root).absolutePath()));
}

QString paramFolder() { return withTrailingSeparator(joinPath(programRoot(), QStringLiteral("data"))); }
QString imageFolder() { return withTrailingSeparator(joinPath(programRoot(), QStringLiteral("image"))); }
QString backupFolder() { return withTrailingSeparator(joinPath(programRoot(), QStringLiteral("yedek"))); }
QString serviceFolder() { return withTrailingSeparator(joinPath(programRoot(), QStringLiteral("servis"))); }

QString importWorkbookPath()
{
    return joinPath(serviceFolder(), QStringLiteral("Aktar.xls"));
}

QString installedImportWorkbookPath()
{
    return joinPath(installedDataDir(), QStringLiteral("Aktar.xls"));
}

QString windowPicturePath(const QString &window)
{
    return joinPath(imageFolder(), window, QStringLiteral("image1.jpg"));
}

bool isFirstRun()
{
    return !QFileInfo(joinPath(programRoot(), QStringLiteral("data"))).isDir();
}

bool createProgramTree()
{
    const QString root = programRoot();
    bool ok = QDir().mkpath(root);
    // The mkpath call stands before "&& ok", so an earlier failure does not skip it.
    for (const char *sub : {"data", "image", "yedek", "servis"})
        ok = QDir().mkpath(joinPath(root, QString::fromLatin1(sub))) && ok;
    const QString source = installedImportWorkbookPath();
    const QString target = importWorkbookPath();
    // QFile::copy does not overwrite, so the old workbook has to go first. It is removed only when
    // there is a source to replace it; with no source it stays and the result is false.
    if (QFileInfo::exists(source) && QFileInfo::exists(target))
        QFile::remove(target);
    ok = QFile::copy(source, target) && ok;
    return ok;
}

QString companyFolderName(const QString &code)
{
    return code.trimmed(); // QChar::isSpace: every Unicode space and line end
}

QString companyCodeProblem(const QString &code)
{
    // Control and invisible characters are refused anywhere in the typed code, also among the
    // white space that the trim would drop.
    for (qsizetype i = 0; i < code.size(); ++i) {
        char32_t ch = code[i].unicode();
        // A valid surrogate pair is judged as one code point; a lone half keeps the surrogate
        // category and is refused below.
        if (QChar::isHighSurrogate(ch) && i + 1 < code.size() && code[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(code[i], code[i + 1]);
            ++i;
        }
        const QChar::Category cat = QChar::category(ch);
        if (cat == QChar::Other_Control)
            return QStringLiteral("Firma Kodunda Kontrol Karakteri Kullanılamaz.");
        // The ICU property catches what the categories miss: U+3164 counts as a letter but shows
        // as a blank.
        if (cat == QChar::Other_Format || cat == QChar::Other_Surrogate || cat == QChar::Other_NotAssigned ||
            cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph ||
            u_hasBinaryProperty(UChar32(ch), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            return QStringLiteral("Firma Kodunda Görünmeyen Karakter Kullanılamaz.");
    }
    // From here on the trimmed name is tested, so " .a" is refused for its dot although the typed
    // code begins with a blank.
    const QString c = companyFolderName(code);
    if (c.isEmpty())
        return QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z.");
    if (c.contains(u'/') || c.contains(u'\\'))
        return QStringLiteral("Firma Kodunda \"/\" ve \"\\\" Kullanılamaz.");
    // Refused anywhere in the name, so "a..b" fails too.
    if (c.contains(QStringLiteral("..")))
        return QStringLiteral("Firma Kodunda \"..\" Kullanılamaz.");
    if (c.startsWith(u'.'))
        return QStringLiteral("Firma Kodu \".\" İle Başlayamaz.");
    return QString();
}

} // namespace melvork
