#pragma once
// The program's folders. The program root is $MELVORK_HOME when set, else ~/Melvork; below it
// the lower-case folders data (parameters, and by default the data root), image (one folder of
// pictures per window), yedek (backups) and servis (the import workbook).
#include <QString>

namespace melvork {

// Joins two path parts with exactly one "/", whatever separators they already carry at the
// join; an empty part gives the other one unchanged.
QString joinPath(const QString &base, const QString &name);
template <typename... Rest>
QString joinPath(const QString &base, const QString &name, const Rest &...rest)
{
    return joinPath(joinPath(base, name), rest...);
}
// The folder with one trailing "/" (for the Folder variables that end in a separator); an
// empty text stays empty.
QString withTrailingSeparator(const QString &folder);

QString programRoot();   // absolute, cleaned, without a trailing separator
QString paramFolder();   // <root>/data/
QString imageFolder();   // <root>/image/
QString backupFolder();  // <root>/yedek/
QString serviceFolder(); // <root>/servis/
QString importWorkbookPath();          // <root>/servis/Aktar.xls
QString installedImportWorkbookPath(); // Aktar.xls of the installed data folder
QString windowPicturePath(const QString &window); // <root>/image/<window>/image1.jpg

// True when <root>/data is not a folder: the program runs for the first time.
bool isFirstRun();
// Makes the first-run tree: the root, then data, image, yedek and servis, and copies the
// installed Aktar.xls into servis (an older copy there is replaced). Every step runs even when
// an earlier one failed; the result tells whether all of them worked.
bool createProgramTree();

// The name of a company's folder: the code without the white space around it (blanks,
// no-break and other Unicode spaces, line ends). The code check and the folder use this one trim.
QString companyFolderName(const QString &code);

// A company code names a folder inside the data root. Codes that could leave it or give an
// unusable or misleading name are refused: empty (after the trim of companyFolderName), holding
// "/" or "\", "..", a control character or an invisible one (zero-width characters, direction
// marks and overrides, other format characters, other code points that are ignored when shown),
// or beginning with ".". Returns the Turkish reason, empty for a good code.
QString companyCodeProblem(const QString &code);
inline bool isSafeCompanyCode(const QString &code) { return companyCodeProblem(code).isEmpty(); }

} // namespace melvork
