#pragma once
// Companies without windows: the company list file `firma.db`, the code check of a new card,
// creating a company's folder and database (`firmaolustur`), saving a card's row, deleting a
// company (`firmasil`) and opening one (`firmaac`). The windows `firmalar` and `firma` call
// these and show the messages.
//
// Two programs may keep the company list open at once. The card loads a company's row with a
// digest of it (readListedCompany), and its save writes nothing over a row another program
// changed or deleted since; the list's Delete compares the row as the list shows it.
#include "core/loadedrows.h"
#include "data/query.h"
#include "data/schema.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace melvork {

class Database;

// ---- The company list file -----------------------------------------------------------------

// <DataRoot>/firma.db
QString firmaDbPath(const QString &dataRoot);
// Creates firma.db with its table when it is missing (a file left without its table gets the
// table). Returns the empty text on success, else the reason.
QString firmadosyaolustur(const QString &dataRoot);
// Opens firma.db. Throws DbError when it is missing or no database.
std::shared_ptr<Database> openFirmaDb(const QString &dataRoot);
// The listed companies (`kont` = "V") in code order.
Query listedCompaniesQuery();

// The 18 fields of the card, in box order (`kod`, `adi`, `unv`, `yil`, `adr1` ... `site`).
const QStringList &companyCardFields();

// A company's row of the company list: the card's fields by name (companyCardFields) as stored.
using CompanyRow = QHash<QString, QString>;
// The row of the company `code` (its first index, the trimmed code) in firma.db of `dataRoot`;
// nothing when the list cannot be read or holds no such row. The open company's row is
// companyListRow(g().dataRoot, g().companyCode.trimmed()).
std::optional<CompanyRow> companyListRow(const QString &dataRoot, const QString &code);

// Hides (`kont` "V" to "Y") or lists again ("Y" to "V") every company whose `vda` is "yok": the
// rows whose `kont` is `from` get `to`, all together in one transaction or none. False when no
// row changed, or the list could not be opened or written.
bool changeCompanyListing(const QString &dataRoot, const QString &from, const QString &to);

// ---- A new company -------------------------------------------------------------------------

// The code check of a new card: the refusal message, empty when the code may be used. A code
// already in firma.db (as typed or without its blanks, listed or hidden), an empty one and one
// that could not name a folder inside the data root are refused.
QString companyCodeRefusal(Database &firmaDb, const QString &typedCode);

// The company's folder: the data root without surrounding blanks and the code trimmed by
// companyFolderName, the trim the code check uses.
QString companyFolder(const QString &dataRoot, const QString &code);

struct CreateResult
{
    enum class Outcome {
        Made,   // the company database was made (in a new folder, or in one without a database)
        Kept,   // the folder holds a company database already (sound or not): nothing touched
        Failed, // nothing it made is left
    };
    Outcome outcome = Outcome::Failed;
    QString error; // Failed: the reason; Kept: the report that the folder was there
    bool ok() const { return outcome != Outcome::Failed; }
};

// Makes the company folder inside the data root when it is missing and creates in it the
// company database with all its tables. A folder that is there already is kept with whatever
// it holds: a company database in it is left as it is; one without gets a new database (a
// stale temporary file of an interrupted creation is replaced). On failure nothing it made is
// left, and nothing that was there is touched.
CreateResult firmaolustur(const QString &dataRoot, const QString &code);
CreateResult firmaolustur(const QString &dataRoot, const QString &code, const std::vector<TableDecl> &tables);

struct SaveResult
{
    bool ok = false;
    QString error;       // the reason when !ok
    QString notice;      // ok: the creation's report about a folder that was there, else empty
    qint64 bookmark = -1; // the company's row
    // !ok: the edited row was changed or deleted elsewhere since the card loaded it; nothing
    // was written and the card keeps what was typed.
    bool refused = false;
};

// Saves a new company: its folder and database (firmaolustur), then its row (the 18 box texts
// as typed, `kont` = "V"). A folder that holds a company database already becomes a listed
// company with its database as it is. The row and what the creation made go together: when
// the row cannot be written, what was made for it is removed again. The code check is the
// caller's.
SaveResult saveNewCompany(Database &firmaDb, const QString &dataRoot, const QStringList &boxes);
// The company list's row the card edits: the texts of companyCardFields(), and the row with
// the digest of all its fields, read before the texts.
struct ListedCompany
{
    QStringList texts;
    LoadedRow row;
};
// The row at `bookmark`. Throws DbError when the row is gone or the file cannot be read.
ListedCompany readListedCompany(Database &firmaDb, qint64 bookmark);
// Rewrites the row of an existing company from the boxes, `kont` = "V", in one transaction.
// Refused, changing nothing: the row is gone (the engine's reason), or another program changed
// it since it was loaded (companyChangedMessage).
SaveResult saveCompanyEdit(Database &firmaDb, const LoadedRow &edited, const QStringList &boxes);
// Why the save of a card another program changed since it was loaded wrote nothing.
QString companyChangedMessage();

// ---- Deleting --------------------------------------------------------------------------------

struct DeleteResult
{
    // Changed: the row is no longer stored as the list showed it.
    enum class Outcome { Deleted, NotFound, InUse, Changed, Failed };
    Outcome outcome = Outcome::Failed;
    // InUse, Changed and Failed: why nothing was deleted (InUse: the message to show)
    QString error;
    QString leftover; // Deleted: a set-aside folder that could not be emptied (normally empty)
};

// Deletes the company `code` (its first five characters are sought): its folder with
// everything in it and its row go together, or neither goes. A company that another running
// program has open is not deleted (InUse); the deletion holds the company alone meanwhile, so
// no program opens it half-way. The folder is first set aside
// under a hidden name, then the row is deleted, then the set-aside folder is removed. A
// company whose folder is missing loses its row. After a deletion no company is open:
// DataFolder is emptied, the caption line asks for a choice and the data root becomes the
// current folder. The row must still be stored as `shown`, the row as the list showed it
// (listedCompanyPart; nothing shown compares nothing): the check and the deletion hold the
// list's write lock together, so no other program changes the row in between.
DeleteResult firmasil(Database &firmaDb, const QString &dataRoot, const QString &code, const LoadedRows &shown);
// The company list's row of that stored code, compared in the fields the list shows and its
// listing mark `kont`.
LoadedPart listedCompanyPart(const Value &kod);
// Why a deletion refused as Changed deleted nothing.
QString companyChangedDeleteMessage();

// ---- Opening -----------------------------------------------------------------------------------

// The caption line of an open company, from the list's cells as they stand.
QString companyCaptionText(const QString &code, const QString &name, const QString &year);
// The caption line while no company is open.
QString noCompanyCaptionText();

struct OpenResult
{
    enum class Outcome { Opened, NoCode, Failed };
    Outcome outcome = Outcome::Failed;
    QString error; // Failed: the reason
};

// Opens the company of a list row (its cells as the list shows them). An empty code opens
// none. A company whose database is missing or damaged is not opened, nor one that another
// program holds alone (being created, deleted or maintained). Opened: WorkingYear, CompanyCode
// and DataFolder are set, the caption line names the company, its folder is the current folder,
// its parameter table has its first row, and the company folder marks this program present
// (markCompanyOpen) until the company is closed. NoCode and Failed: no company is open
// (DataFolder empty, no mark, caption line asking for a choice); CompanyCode and WorkingYear
// keep their values.
OpenResult firmaac(const QString &dataRoot, const QString &code, const QString &name, const QString &year);

// No company open: DataFolder emptied, this program's mark dropped, the caption line asks for
// a choice.
void closeCompany();

} // namespace melvork
