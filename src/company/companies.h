#pragma once
// Companies without windows: the company list file `firma.db`, the code check of a new card,
// creating a company's folder and database (`firmaolustur`), saving a card's row, deleting a
// company (`firmasil`) and opening one (`firmaac`). The windows `firmalar` and `firma` call
// these and show the messages.
#include "data/query.h"
#include "data/schema.h"

#include <QString>
#include <QStringList>

#include <memory>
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

// ---- A new company -------------------------------------------------------------------------

// The code check of a new card: the refusal message, empty when the code may be used. A code
// already in firma.db (as typed or without its blanks, listed or hidden), an empty one and one
// that could not name a folder inside the data root are refused.
QString companyCodeRefusal(Database &firmaDb, const QString &typedCode);

// The company's folder: the data root and the code, each without surrounding blanks.
QString companyFolder(const QString &dataRoot, const QString &code);

// Makes the company folder inside the data root and creates in it the company database with
// all its tables. Returns the empty text on success, else the reason; on failure nothing it
// made is left (a folder that was there already is never touched).
QString firmaolustur(const QString &dataRoot, const QString &code);
QString firmaolustur(const QString &dataRoot, const QString &code, const std::vector<TableDecl> &tables);

struct SaveResult
{
    bool ok = false;
    QString error;       // the reason when !ok
    qint64 bookmark = -1; // the company's row
};

// Saves a new company: its folder and database, then its row (the 18 box texts as typed,
// `kont` = "V"). The row and the folder go together: when the row cannot be written the
// folder made for it is removed again. The code check is the caller's.
SaveResult saveNewCompany(Database &firmaDb, const QString &dataRoot, const QStringList &boxes);
// Rewrites the row `bookmark` of an existing company from the boxes, `kont` = "V". Fails,
// changing nothing, when the row is gone.
SaveResult saveCompanyEdit(Database &firmaDb, qint64 bookmark, const QStringList &boxes);

// ---- Deleting --------------------------------------------------------------------------------

struct DeleteResult
{
    enum class Outcome { Deleted, NotFound, Failed };
    Outcome outcome = Outcome::Failed;
    QString error;    // Failed: why nothing was deleted
    QString leftover; // Deleted: a set-aside folder that could not be emptied (normally empty)
};

// Deletes the company `code` (its first five characters are sought): its folder with
// everything in it and its row go together, or neither goes. The folder is first set aside
// under a hidden name, then the row is deleted, then the set-aside folder is removed. A
// company whose folder is missing loses its row. After a deletion no company is open:
// DataFolder is emptied, the caption line asks for a choice and the data root becomes the
// current folder.
DeleteResult firmasil(Database &firmaDb, const QString &dataRoot, const QString &code);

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
// none. A company whose database is missing or damaged is not opened. Opened: WorkingYear,
// CompanyCode and DataFolder are set, the caption line names the company, its folder is the
// current folder and its parameter table has its first row. NoCode and Failed: no company is
// open (DataFolder empty, caption line asking for a choice); CompanyCode and WorkingYear keep
// their values.
OpenResult firmaac(const QString &dataRoot, const QString &code, const QString &name, const QString &year);

// No company open: DataFolder emptied, the caption line asks for a choice.
void closeCompany();

} // namespace melvork
